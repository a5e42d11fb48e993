#include "KontrolleTest.h"

#include "checks/Stickstoffregeln.h"

#include <QDate>
#include <vector>

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

const QString LF = u"\n"_s;
// The sources the findings cite: the first wording of 2023, and § 2 Abs. 1 Z 1 as the amendment of 2024 gave it
// from 11 July 2024, the autumn of crop year 2025.
const QString Z1 = u"BGBl. II Nr. 495/2022, § 2 Abs. 1 Z 1"_s;
const QString Z1neu = u"BGBl. II Nr. 495/2022 idF BGBl. II Nr. 198/2024, § 2 Abs. 1 Z 1"_s;
const QString Z2 = u"BGBl. II Nr. 495/2022, § 2 Abs. 1 Z 2"_s;
const QString Abs2 = u"BGBl. II Nr. 495/2022, § 2 Abs. 2"_s;
const QString LitAneu = Z1neu + u" lit. a"_s;
const QString Novelle = Z1neu + u" lit. b bis d"_s;
// The regulation as a whole: the rule on mineral N for catch crops and the arable autumn limit name no paragraph.
const QString Mineral = u"BGBl. II Nr. 495/2022"_s;

// The spreading bans by the law of each crop year, on both sides of every change: the grassland window's end in
// 2018, the Nitrate Action Programme Regulation of 2023 and its amendment of 2024. The measures confirm the ground
// state unless a case says otherwise, so that the bans' findings stand alone.
class Napv : public KlassenKontrolleTest {
protected:
    Napv()
    {
        schalten({"Kontrolle3"});
        massnahmenwerte = {{u"Bodenzustand"_s, -1}};
    }

    Variant nac = duenger(u"NAC 27"_s, 0, 12, u"mineralisch"_s);
};

TEST_F(Napv, TheBansOfEachCropYear)
{
    struct Fall {
        const char* was;
        int jahr;
        const char* datum;
        const char* klasse;    // the crop's class
        int nutzung;           // 1 grassland
        char duenger;          // 'g' slurry, 'm' solid manure, 'n' mineral
        double kgN;
        const char* saat;      // the record's sowing, "" none
        const char* ernte;     // the harvest of the previous year's main crop on the plot, "" none
        QString befund;        // the rule line after the finding's head; "" allowed
    };
    const QString gruenland2015 = u"Ausbringungsverbot lt. Nitratrichtlinie zw. 30.11 und "_s;
    const Fall faelle[] = {
        // The grassland window ends on 28 February up to 2017, on 15 February from 2018.
        {"grassland 2017, 20 February", 2017, "20170220", "Gruenland", 1, 'g', 20, "", "", gruenland2015 + u"28.02"_s},
        {"grassland 2018, 20 February", 2018, "20180220", "Gruenland", 1, 'g', 20, "", "", {}},
        {"grassland 2018, 14 February", 2018, "20180214", "Gruenland", 1, 'g', 20, "", "", gruenland2015 + u"15.02"_s},
        {"grassland 2025, 20 February", 2025, "20250220", "Gruenland", 1, 'g', 20, "", "", {}},
        {"grassland 2025, 1 December", 2025, "20241201", "Gruenland", 1, 'g', 20, "", "",
         u"Ausbringungsverbot zw. 30.11 und 15.02 ("_s + Abs2 + u")"_s},
        // Up to 2022 the ban began on 15 October; from 2023 at the harvest of the last main crop.
        {"wheat 2022 after the harvest", 2022, "20210910", "Acker", 0, 'g', 20, "20211005", "20210720", {}},
        {"wheat 2023 after the harvest", 2023, "20220910", "Acker", 0, 'g', 20, "20221005", "20220720",
         u"Verbot leichtlöslicher Stickstoff ab der Ernte der letzten Hauptfrucht am 20.07.2022, spätestens ab "_s
             u"16.10, bis 15.02 ("_s + Z1 + u")"_s},
        {"wheat 2025 after the harvest", 2025, "20240910", "Acker", 0, 'g', 20, "20241005", "20240720",
         u"Verbot leichtlöslicher Stickstoff ab der Ernte der letzten Hauptfrucht am 20.07.2024, spätestens ab "_s
             u"16.10, bis 15.02 ("_s + Z1neu + u")"_s},
        {"wheat 2025 before the harvest", 2025, "20240710", "Acker", 0, 'g', 20, "20241005", "20240720", {}},
        {"wheat 2025, harvest after 16 October", 2025, "20241018", "Acker", 0, 'g', 20, "20241105", "20241025",
         u"Verbot leichtlöslicher Stickstoff spätestens ab 16.10 bis 15.02 ("_s + Z1neu + u")"_s},
        {"wheat 2025 on 10 February", 2025, "20250210", "Acker", 0, 'g', 20, "20241005", "20240720",
         u"Verbot leichtlöslicher Stickstoff bis 15.02 ("_s + Z1neu + u")"_s},
        {"wheat 2025 on 16 February", 2025, "20250216", "Acker", 0, 'g', 20, "20241005", "20240720", {}},
        // Rape sown by 15 October: to 31 October; up to 2022 it was green cover with its ban from 15 November.
        {"rape 2025 on 20 September", 2025, "20240920", "Raps", 0, 'g', 20, "20240820", "20240715", {}},
        {"rape 2025 on 31 October", 2025, "20241031", "Raps", 0, 'g', 20, "20240820", "20240715", {}},
        {"rape 2025 on 5 November", 2025, "20241105", "Raps", 0, 'g', 20, "20240820", "20240715",
         u"Ausnahme bei Anbau bis 15.10 nur bis 31.10, danach Verbot bis 31.01 ("_s + LitAneu + u")"_s},
        {"rape 2022 on 5 November", 2022, "20211105", "Raps", 0, 'g', 20, "20210820", "20210715", {}},
        {"rape 2025 sown late", 2025, "20241020", "Raps", 0, 'g', 20, "20241016", "20240715",
         u"Verbot leichtlöslicher Stickstoff ab der Ernte der letzten Hauptfrucht am 15.07.2024, spätestens ab "_s
             u"16.10, bis 31.01 ("_s + Z1neu + u")"_s},
        {"barley 2025 on 31 January", 2025, "20250131", "Gerste", 0, 'g', 20, "20241001", "20240715",
         u"Verbot leichtlöslicher Stickstoff bis 31.01 ("_s + Z1neu + u")"_s},
        {"barley 2025 on 1 February", 2025, "20250201", "Gerste", 0, 'g', 20, "20241001", "20240715", {}},
        {"crop under fleece on 5 February", 2025, "20250205", "Vlies", 0, 'g', 20, "20241001", "20240715", {}},
        // Overwintering vegetables sown by 31 August: to 31 October from the amendment of 2024.
        {"vegetables 2024 on 25 October", 2024, "20231025", "Gemuese", 0, 'g', 20, "20230820", "20230710",
         u"Verbot leichtlöslicher Stickstoff ab der Ernte der letzten Hauptfrucht am 10.07.2023, spätestens ab "_s
             u"16.10, bis 15.02 ("_s + Z1 + u")"_s},
        {"vegetables 2025 on 25 October", 2025, "20241025", "Gemuese", 0, 'g', 20, "20240820", "20240710", {}},
        // The exceptions are those of the dressing's day: a record of crop year 2024 sown in August 2024 has the
        // amendment's exception for vegetables in its autumn, though its crop year began under the first wording.
        {"vegetables 2024 sown in August 2024, on 25 October 2024", 2024, "20241025", "Gemuese", 0, 'g', 20, "20240820",
         "", {}},
        {"vegetables 2024 sown in August 2024, on 2 November 2024", 2024, "20241102", "Gemuese", 0, 'g', 20, "20240820",
         "", u"Ausnahme bei Anbau bis 31.08 nur bis 31.10, danach Verbot bis 15.02 ("_s + Novelle + u")"_s},
        {"vegetables 2025 sown in September", 2025, "20241025", "Gemuese", 0, 'g', 20, "20240905", "20240710",
         u"Verbot leichtlöslicher Stickstoff ab der Ernte der letzten Hauptfrucht am 10.07.2024, spätestens ab "_s
             u"16.10, bis 15.02 ("_s + Z1neu + u")"_s},
        {"strawberries 2025 on 2 November", 2025, "20241102", "Erdbeere", 0, 'g', 20, "20240820", "20240710",
         u"Ausnahme bei Anbau bis 31.08 nur bis 31.10, danach Verbot bis 15.02 ("_s + Novelle + u")"_s},
        // Catch crops: no mineral N; arable forage and slowly soluble N from 30 November.
        {"mineral N on a catch crop", 2025, "20240820", "Zwischenfrucht", 0, 'n', 20, "20240801", "20240720",
         u"Kein mineralischer Stickstoff zu Zwischenfrüchten ("_s + Mineral + u")"_s},
        {"slurry on a catch crop", 2025, "20240820", "Zwischenfrucht", 0, 'g', 20, "20240801", "20240720", {}},
        {"arable forage on 20 November", 2025, "20241120", "Ackerfutter", 0, 'g', 20, "", "", {}},
        {"arable forage on 1 December", 2025, "20241201", "Ackerfutter", 0, 'g', 20, "", "",
         u"Ausbringungsverbot zw. 30.11 und 15.02 ("_s + Abs2 + u")"_s},
        {"solid manure after the harvest", 2025, "20241120", "Acker", 0, 'm', 20, "20241005", "20240720", {}},
        {"solid manure on 1 December", 2025, "20241201", "Acker", 0, 'm', 20, "20241005", "20240720",
         u"Ausbringungsverbot zw. 30.11 und 15.02 ("_s + Z2 + u")"_s},
        {"no harvest recorded after 16 October", 2025, "20241020", "Acker", 0, 'g', 20, "20241005", "",
         u"Verbot leichtlöslicher Stickstoff spätestens ab 16.10 bis 15.02 ("_s + Z1neu + u")"_s},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const Variant satz = fallAnlegen(f.jahr, 1, f.klasse, f.nutzung, f.saat);
        if (*f.ernte)
            massnahme(anbau(f.jahr - 1, kultur(u"Vorfrucht"_s)), QString::fromUtf8(f.ernte), {{u"MaßnahmenArt"_s, art(5)}});
        const Variant& d = f.duenger == 'g' ? guelle : f.duenger == 'm' ? mist : nac;
        zeile(massnahme(satz, QString::fromUtf8(f.datum)), d, f.kgN * 5, 20);
        const QString name = f.duenger == 'g' ? u"Rindergülle"_s : f.duenger == 'm' ? u"Rindermist"_s : u"NAC 27"_s;
        EXPECT_EQ(pruefen(satz).befund, f.befund.isEmpty() ? QString()
                                                           : u"Unerlaubtes Ausbringungsdatum "_s + tag(f.datum) + u" für "_s
                                                                 + name + LF + f.befund + LF + LF);
    }
}

// The autumn by the crop year the crop grows in: the ban from the harvest of the plot's last main crop whichever
// record the dressing is booked on, a catch crop in the crop year it is sown (or, recorded the other way, known by
// its sowing in the year before), the autumn limit of grassland and arable forage, and the autumn limit only for
// crops with an autumn allowance. Each on both sides of its day and limit, by the law of 2015 and of 2023.
TEST_F(Napv, TheAutumnOfTheCropYearTheCropGrowsIn)
{
    struct Gabe {
        const char* datum;
        char duenger;   // 'g' slurry, 'n' mineral
        double kgN;
    };
    struct Fall {
        const char* was;
        int jahr;
        int frucht;             // 1 main crop, 3 catch crop
        const char* klasse;     // the crop's class
        int nutzung;            // 1 grassland
        const char* saat;       // the record's sowing, "" none
        int erntejahr;          // the crop year whose main crop on the plot was harvested on `ernte`
        const char* ernte;      // "" none
        std::vector<Gabe> gaben;
        QString befund;         // the whole finding; "" none
    };
    const auto verbot = [](const char* datum, const QString& name, const QString& text) {
        return u"Unerlaubtes Ausbringungsdatum "_s + tag(datum) + u" für "_s + name + LF + text + LF + LF;
    };
    const auto abErnte = [](const char* ernte) {
        return u"Verbot leichtlöslicher Stickstoff ab der Ernte der letzten Hauptfrucht am "_s + QString::fromUtf8(ernte)
               + u", spätestens ab 16.10, bis 15.02 ("_s + Z1neu + u")"_s;
    };
    const QString herbst = u"Erlaubter Stickstoff ab Lager im Herbst"_s + LF;
    const QString futter = herbst + u"vom 01.10 bis 29.11: 60 kg, ausgebracht: 70,00 kg ("_s + Abs2 + u")."_s + LF + LF;
    const QString guelle2015 = u"Unerlaubtes Ausbringungsdatum "_s;
    const Fall faelle[] = {
        // The crop's own stubble.
        {"wheat 2025 on its stubble", 2025, 1, "Acker", 0, "20241005", 2025, "20250720", {{"20250901", 'g', 20}},
         verbot("20250901", u"Rindergülle"_s, abErnte("20.07.2025"))},
        {"wheat 2025 before its harvest", 2025, 1, "Acker", 0, "20241005", 2025, "20250720", {{"20250710", 'g', 20}}, {}},
        {"rape 2025 on its stubble", 2025, 1, "Raps", 0, "20240820", 2025, "20250715", {{"20250901", 'g', 20}},
         verbot("20250901", u"Rindergülle"_s,
                u"Verbot leichtlöslicher Stickstoff ab der Ernte der letzten Hauptfrucht am 15.07.2025, spätestens ab "_s
                    u"16.10, bis 31.01 ("_s + Z1neu + u")"_s)},
        // A dressing after the amendment of 11 July 2024 on the stubble of crop year 2024 cites the amended wording,
        // one before it the first.
        {"wheat 2024 on its stubble after the amendment", 2024, 1, "Acker", 0, "20231005", 2024, "20240720",
         {{"20240901", 'g', 20}}, verbot("20240901", u"Rindergülle"_s, abErnte("20.07.2024"))},
        {"wheat 2024 on its stubble before the amendment", 2024, 1, "Acker", 0, "20231005", 2024, "20240701",
         {{"20240710", 'g', 20}},
         verbot("20240710", u"Rindergülle"_s,
                u"Verbot leichtlöslicher Stickstoff ab der Ernte der letzten Hauptfrucht am 01.07.2024, spätestens ab "_s
                    u"16.10, bis 15.02 ("_s + Z1 + u")"_s)},
        // A catch crop recorded in the crop year it is sown, after the main crop of that year.
        {"mineral N on a catch crop of its sowing year", 2025, 3, "Zwischenfrucht", 0, "20250808", 2025, "20250720",
         {{"20250820", 'n', 20}},
         verbot("20250820", u"NAC 27"_s, u"Kein mineralischer Stickstoff zu Zwischenfrüchten ("_s + Mineral + u")"_s)},
        {"70 kg slurry on a catch crop of its sowing year", 2025, 3, "Zwischenfrucht", 0, "20250808", 2025, "20250720",
         {{"20250825", 'g', 70}}, herbst + u"im Herbst 2025: 60 kg, ausgebracht: 70,00 kg ("_s + Mineral + u")."_s + LF + LF},
        {"60 kg slurry on a catch crop of its sowing year", 2025, 3, "Zwischenfrucht", 0, "20250808", 2025, "20250720",
         {{"20250825", 'g', 60}}, {}},
        {"a catch crop of its sowing year on 1 November", 2025, 3, "Zwischenfrucht", 0, "20250808", 2025, "20250720",
         {{"20251101", 'g', 20}},
         verbot("20251101", u"Rindergülle"_s,
                u"Ausnahme bei Anbau bis 15.10 nur bis 31.10, danach Verbot bis 15.02 ("_s + LitAneu + u")"_s)},
        {"a catch crop of its sowing year on 31 October", 2025, 3, "Zwischenfrucht", 0, "20250808", 2025, "20250720",
         {{"20251031", 'g', 20}}, {}},
        {"a catch crop sown after 15 October", 2025, 3, "Zwischenfrucht", 0, "20251016", 2025, "20250720",
         {{"20251020", 'g', 20}}, verbot("20251020", u"Rindergülle"_s, abErnte("20.07.2025"))},
        // The same catch crop recorded in the crop year after, known by its sowing.
        {"70 kg slurry on a catch crop recorded the year after", 2026, 3, "Zwischenfrucht", 0, "20250808", 2025,
         "20250720", {{"20250825", 'g', 70}},
         herbst + u"im Herbst des Vorjahres: 60 kg, ausgebracht: 70,00 kg ("_s + Mineral + u")."_s + LF + LF},
        {"mineral N on a catch crop recorded the year after", 2026, 3, "Zwischenfrucht", 0, "20250808", 2025,
         "20250720", {{"20250820", 'n', 20}},
         verbot("20250820", u"NAC 27"_s, u"Kein mineralischer Stickstoff zu Zwischenfrüchten ("_s + Mineral + u")"_s)},
        // A crop without an autumn allowance: the ban alone, and no autumn limit before it.
        {"maize 2026 on the stubble in December", 2026, 1, "Acker", 0, "20260420", 2025, "20250720",
         {{"20251210", 'g', 70}}, verbot("20251210", u"Rindergülle"_s, abErnte("20.07.2025"))},
        {"maize 2026 before the previous harvest", 2026, 1, "Acker", 0, "20260420", 2025, "20251001",
         {{"20250920", 'g', 70}}, {}},
        // Grassland and arable forage from 1 October to 29 November: 60 kg ex store.
        {"meadow 2025 in autumn", 2025, 1, "Gruenland", 1, "", 0, "", {{"20251015", 'g', 30}, {"20251129", 'g', 40}},
         futter},
        {"meadow 2025 from 30 September", 2025, 1, "Gruenland", 1, "", 0, "", {{"20250930", 'g', 30}, {"20251129", 'g', 40}},
         {}},
        {"meadow 2026 in autumn", 2026, 1, "Gruenland", 1, "", 0, "", {{"20261001", 'g', 30}, {"20261129", 'g', 40}},
         futter},
        {"clover grass 2025 with 80 kg", 2025, 1, "Ackerfutter", 0, "", 0, "", {{"20251015", 'g', 80}},
         herbst + u"vom 01.10 bis 29.11: 60 kg, ausgebracht: 80,00 kg ("_s + Abs2 + u")."_s + LF + LF},
        {"clover grass 2025 with 60 kg", 2025, 1, "Ackerfutter", 0, "", 0, "", {{"20251015", 'g', 60}}, {}},
        // Clover grass of 2026 sown in August 2025 holds two autumns, each judged on its own.
        {"clover grass 2026 with 30 kg in one autumn and 40 kg in the next", 2026, 1, "Ackerfutter", 0, "20250815", 0,
         "", {{"20251010", 'g', 30}, {"20261005", 'g', 40}}, {}},
        {"clover grass 2026 with 70 kg in the autumn of its sowing", 2026, 1, "Ackerfutter", 0, "20250815", 0, "",
         {{"20251010", 'g', 30}, {"20251110", 'g', 40}}, futter},
        {"clover grass 2026 with 70 kg in its own autumn", 2026, 1, "Ackerfutter", 0, "20250815", 0, "",
         {{"20261005", 'g', 30}, {"20261110", 'g', 40}, {"20251010", 'g', 10}}, futter},
        {"clover grass 2026 with 60 kg in each autumn", 2026, 1, "Ackerfutter", 0, "20250815", 0, "",
         {{"20251010", 'g', 60}, {"20261005", 'g', 60}}, {}},
        {"clover grass 2026 with 61 kg in the autumn of its sowing", 2026, 1, "Ackerfutter", 0, "20250815", 0, "",
         {{"20251010", 'g', 61}, {"20261005", 'g', 10}},
         herbst + u"vom 01.10 bis 29.11: 60 kg, ausgebracht: 61,00 kg ("_s + Abs2 + u")."_s + LF + LF},
        // Up to 2022 green cover is a crop sown by 15 October of the autumn it grows in: its ban begins on 15
        // November; the grassland's autumn allows 60 kg field-applied from 1 October.
        {"a catch crop of 2015 on 1 November", 2015, 3, "Zwischenfrucht", 0, "20150808", 0, "", {{"20151101", 'g', 20}},
         {}},
        {"a catch crop of 2015 on 15 November", 2015, 3, "Zwischenfrucht", 0, "20150808", 0, "", {{"20151115", 'g', 20}},
         guelle2015 + u"15.11.2015 für Rindergülle"_s + LF + u"Ausbringungsverbot lt. Nitratrichtlinie zw. 15.11 und 15.02"_s
             + LF + LF},
        {"a catch crop of 2016 sown in 2015, on 1 November", 2016, 3, "Zwischenfrucht", 0, "20150808", 0, "",
         {{"20151101", 'g', 20}}, {}},
        {"a catch crop of 2015 sown after 15 October", 2015, 3, "Zwischenfrucht", 0, "20151016", 0, "",
         {{"20151101", 'g', 20}},
         guelle2015 + u"01.11.2015 für Rindergülle"_s + LF + u"Ausbringungsverbot lt. Nitratrichtlinie zw. 15.10 und 15.02"_s
             + LF + LF},
        {"meadow 2015 in autumn", 2015, 1, "Gruenland", 1, "", 0, "", {{"20151015", 'g', 30}, {"20151129", 'g', 40}},
         u"Erlaubter feldfallender Stickstoff"_s + LF + u"ab 1.10 bis Verbotsbeginn: 60 kg, ausgebracht: 70,00 kg."_s + LF
             + LF},
        {"meadow 2016 in autumn", 2016, 1, "Gruenland", 1, "", 0, "", {{"20161015", 'g', 30}, {"20161129", 'g', 30}}, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const Variant satz = fallAnlegen(f.jahr, f.frucht, f.klasse, f.nutzung, f.saat);
        if (*f.ernte) {
            // The harvest of the record's own crop, or of the main crop on the plot that year.
            const Variant hauptfrucht = f.erntejahr == f.jahr && f.frucht == 1 ? satz : anbau(f.erntejahr, kultur(u"Vorfrucht"_s));
            massnahme(hauptfrucht, QString::fromUtf8(f.ernte), {{u"MaßnahmenArt"_s, art(5)}});
        }
        for (const Gabe& g : f.gaben)
            zeile(massnahme(satz, QString::fromUtf8(g.datum)), g.duenger == 'g' ? guelle : nac, g.kgN * 5, 20);
        EXPECT_EQ(pruefen(satz).befund, f.befund);
    }
}

// Each autumn's window takes the limit and source of the rules valid on its days: a farm's deviation of the limit
// from June 2026 holds for the autumn 2026 of a clover grass of 2026, not for the autumn of its sowing.
TEST_F(Napv, EachAutumnsLimitIsThatOfItsOwnDays)
{
    anfuegen(u"Rechtsabweichungen"_s, {{u"Regel"_s, u"Herbst.Gruenland.Grenze"_s}, {u"Wert"_s, u"80"_s},
                                        {u"Ab"_s, u"20260601"_s}, {u"Bis"_s, u""_s}, {u"Bescheid"_s, u"B-7/2026"_s}});
    struct Fall {
        const char* was;
        double kg2025, kg2026;
        QString befund;
    };
    const QString herbst = u"Erlaubter Stickstoff ab Lager im Herbst"_s + LF + u"vom 01.10 bis 29.11: "_s;
    const Fall faelle[] = {
        {"75 kg in the autumn of the deviation", 30, 75, {}},
        {"85 kg in the autumn of the deviation", 30, 85, herbst + u"80 kg, ausgebracht: 85,00 kg (B-7/2026)."_s + LF + LF},
        {"65 kg in the autumn before it", 65, 10, herbst + u"60 kg, ausgebracht: 65,00 kg ("_s + Abs2 + u")."_s + LF + LF},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        loeschen(u"Select * from Maßnahmen"_s);
        loeschen(u"Select * from Anbau"_s);
        const Variant satz = fallAnlegen(2026, 1, "Ackerfutter", 0, "20250815");
        zeile(massnahme(satz, u"20251010"_s), guelle, f.kg2025 * 5, 20);
        zeile(massnahme(satz, u"20261005"_s), guelle, f.kg2026 * 5, 20);
        EXPECT_EQ(pruefen(satz).befund, f.befund);
    }
}

// The deviation for the districts St. Pölten, St. Pölten Land and Tulln (BGBl. II Nr. 277/2024): farm manure to
// 31 October 2024 on rape, barley, catch crops and winter wheat, rye and triticale sown by then, in force from
// 16 October to 31 December 2024; the farm's district decides.
TEST_F(Napv, TheDistrictDeviationOfAutumn2024)
{
    struct Fall {
        const char* was;
        const char* bezirk;
        int jahr;
        const char* datum;
        const char* eppo;      // the crop's EPPO code; its class is other arable land, rape with "BRSNW"
        char duenger;
        const char* saat;
        QString befund;        // "" allowed
    };
    const auto abErnte = [](const char* ernte, const QString& quelle) {
        return u"Verbot leichtlöslicher Stickstoff ab der Ernte der letzten Hauptfrucht am "_s + QString::fromUtf8(ernte)
               + u", spätestens ab 16.10, bis "_s + u"15.02 ("_s + quelle + u")"_s;
    };
    const Fall faelle[] = {
        {"wheat in Tulln on 25 October 2024", "Tulln", 2025, "20241025", "TRZAW", 'g', "20241028", {}},
        {"wheat in St. Pölten Land, any case", " st. pölten land ", 2025, "20241025", "TRZAW", 'g', "20241028", {}},
        {"rye in St. Pölten", "St. Pölten", 2025, "20241031", "SECCE", 'g', "20241020", {}},
        {"wheat in Melk", "Melk", 2025, "20241025", "TRZAW", 'g', "20241028", abErnte("20.07.2024", Z1neu)},
        {"wheat in Tulln on 1 November", "Tulln", 2025, "20241101", "TRZAW", 'g', "20241028",
         abErnte("20.07.2024", Z1neu)},
        {"wheat in Tulln sown in November", "Tulln", 2025, "20241025", "TRZAW", 'g', "20241105",
         abErnte("20.07.2024", Z1neu)},
        {"mineral N on wheat in Tulln", "Tulln", 2025, "20241025", "TRZAW", 'n', "20241028",
         abErnte("20.07.2024", Z1neu)},
        {"maize in Tulln", "Tulln", 2025, "20241025", "ZEAMX", 'g', "20241028", abErnte("20.07.2024", Z1neu)},
        {"wheat in Tulln in the autumn 2025", "Tulln", 2026, "20251025", "TRZAW", 'g', "20251028",
         abErnte("20.07.2025", Z1neu)},
        {"wheat in Tulln in the autumn 2023", "Tulln", 2024, "20231025", "TRZAW", 'g', "20231028",
         abErnte("20.07.2023", Z1)},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        loeschen(u"Select * from Maßnahmen"_s);
        loeschen(u"Select * from Anbau"_s);
        aendern(u"Select * from Allgemein"_s, {{u"Bezirk"_s, QString::fromUtf8(f.bezirk)}});
        const Variant k = kultur(u"Winterung"_s, {{u"Duengeklasse"_s, u"Acker"_s}, {u"EPPOCode"_s, QString::fromUtf8(f.eppo)}});
        const Variant satz = anbau(f.jahr, k);
        massnahme(satz, QString::fromUtf8(f.saat), {{u"MaßnahmenArt"_s, art(1)}});
        massnahme(anbau(f.jahr - 1, kultur(u"Vorfrucht"_s)), QString::number(f.jahr - 1) + u"0720"_s,
                  {{u"MaßnahmenArt"_s, art(5)}});
        zeile(massnahme(satz, QString::fromUtf8(f.datum)), f.duenger == 'g' ? guelle : nac, 100, 20);
        const QString name = f.duenger == 'g' ? u"Rindergülle"_s : u"NAC 27"_s;
        EXPECT_EQ(pruefen(satz).befund, f.befund.isEmpty() ? QString()
                                                           : u"Unerlaubtes Ausbringungsdatum "_s + tag(f.datum) + u" für "_s
                                                                 + name + LF + f.befund + LF + LF);
    }
}

// The autumn limit: up to 2022 60 kg field-applied, after the spreading losses; from 2023 60 kg ex store.
TEST_F(Napv, TheAutumnLimitCountsExStoreFrom2023)
{
    struct Fall {
        int jahr;
        double herbst;      // the autumn's N the limit counts
        QString befund;
    };
    const QString ueber = u"Erlaubter Stickstoff ab Lager im Herbst"_s + LF
                          + u"im Herbst des Vorjahres: 60 kg, ausgebracht: 65,00 kg ("_s + Mineral + u")."_s + LF + LF;
    const Fall faelle[] = {{2022, 56.55, QString()}, {2023, 65, ueber}, {2025, 65, ueber}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.jahr);
        loeschen(u"Select * from Maßnahmen"_s);
        loeschen(u"Select * from Anbau"_s);
        const Variant raps = kultur(u"Winterraps"_s, {{u"Duengeklasse"_s, u"Raps"_s}});
        const Variant satz = anbau(f.jahr, raps);
        const QString vorjahr = QString::number(f.jahr - 1);
        massnahme(satz, vorjahr + u"0820"_s, {{u"MaßnahmenArt"_s, art(1)}});
        massnahme(anbau(f.jahr - 1, kultur(u"Vorfrucht"_s)), vorjahr + u"0715"_s, {{u"MaßnahmenArt"_s, art(5)}});
        // 65 kg ex store of which 87 % reach the field.
        zeile(massnahme(satz, vorjahr + u"0920"_s), guelle, 65 * 5, 20, {{u"FaktorAÖPUL2007"_s, 87}});
        const Stickstoffbefund b = pruefen(satz);
        EXPECT_DOUBLE_EQ(betrag(b.werte.ausgebrachtHerbst), f.herbst);
        EXPECT_EQ(b.befund, f.befund);
    }
}

// From 2023 the irrigation water's N is deducted from the crop's need: it counts with the crop's annual-effective N
// against the limit (per hectare of the plot, over the area the measure treated), and the finding names it; up to
// 2022 it does not count. 95 kg mineral N against a limit of 100; 1200 m³/ha with 40 mg NO₃/l bring 10.8387 kg N.
// The wheat has no row of the law's table of maxima: from 2023 it keeps its own and is named.
TEST_F(Napv, TheIrrigationWatersNitrogenCountsAgainstTheCropsLimitFrom2023)
{
    struct Fall {
        const char* was;
        int jahr;
        Variant nitrat;
        double behandelt;    // ha of the plot's 2 the irrigation treated
        double beregnung;    // kg N/ha the check counts
        QString befund;
    };
    const QString ueber = u"Erlaubter jahreswirksamer Stickstoff"_s + LF + u"in der Kultur Weizen: 100 kg, ausgebracht: 105,84 kg."_s
                          + LF + u"davon Stickstoff im Beregnungswasser 10,84 kg (BGBl. II Nr. 495/2022, Anlage 3 Abschnitt I)"_s
                          + LF + LF;
    const QString ohneZeile = u"Die Kultur Weizen hat für ihre Ertragslage keine Zeile der N-Obergrenzen (NAPV Anlage 3 "_s
                              u"Tabelle 1): es gilt ihr eigener Höchstwert."_s
                              + LF + LF;
    const Fall faelle[] = {
        {"2025", 2025, 40, 2, 10.8387, ohneZeile + ueber},
        {"2023, the first year", 2023, 40, 2, 10.8387, ohneZeile + ueber},
        {"2022, before the law", 2022, 40, 2, 0, QString()},
        // 5.42 kg/ha: below the 10 kg/ha from which the law deducts the water's N.
        {"2025, half of the plot irrigated", 2025, 40, 1, 0, ohneZeile},
        {"2025, no nitrate value", 2025, Variant::null(), 2, 0, ohneZeile},
    };
    const Variant beregnung = anfuegen(u"Maßnahmenarten"_s, {{u"Nummer"_s, 82}, {u"Bezeichnung"_s, u"Beregnung"_s},
                                                            {u"Art"_s, 1}, {u"Gruppe"_s, 8}, {u"Balisnummer"_s, 10}});
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        loeschen(u"Select * from Maßnahmen"_s);
        loeschen(u"Select * from Anbau"_s);
        // Its own maximum, as the law's table of Anlage 3 gives a crop without a row.
        const Variant satz = anbau(f.jahr, kultur(u"Weizen"_s, {{u"Duengeklasse"_s, u"Acker"_s}, {u"NCC3"_s, 100},
                                                                {u"Obergrenzenzeile"_s, Variant::null()}}));
        zeile(massnahme(satz, QString::number(f.jahr) + u"0401"_s), nac, 475, 20);
        massnahme(satz, QString::number(f.jahr) + u"0610"_s,
                  {{u"MaßnahmenArt"_s, beregnung}, {u"BFläche"_s, f.behandelt}, {u"Wassermenge"_s, 1200},
                   {u"Nitratgehalt"_s, f.nitrat}});
        const Stickstoffbefund b = pruefen(satz);
        EXPECT_DOUBLE_EQ(betrag(b.werte.beregnung), f.beregnung);
        EXPECT_DOUBLE_EQ(betrag(b.werte.ausgebrachtJahreswirksamCC), 95 + f.beregnung);
        EXPECT_EQ(b.befund, f.befund);
    }
}

// Where the ban's start needs the previous crop's harvest and none is recorded, the check says so, once, and
// checks from 16 October; a crop without a class is named and checked as other arable land.
// Frozen, snow-covered or water-logged ground: from 2023 the NAPV (§ 4) bans N on it all year, and the check asks
// the measure's confirmation of the ground state in the months of its rows (1 November to 15 March), as the German
// check asks it by the DüV's rows, once per measure and as a note, not a breach; before 2023 an Austrian farm is not
// asked. The same meadow dressed on 10 March 2026 on a farm in Hessen cites the DüV.
TEST_F(Napv, TheGroundStateIsAskedOnAnAustrianFarmAsOnAGermanOne)
{
    struct Fall {
        const char* was;
        const char* bundesland;
        int jahr;
        std::vector<std::pair<const char*, bool>> gaben;   // the day of 20 kg N of slurry to the meadow, ground confirmed
        QString quelle;   // the source the note cites; "" no note
    };
    const QString napv = u"BGBl. II Nr. 495/2022, § 4"_s;
    const QString duev = u"DüV idF BGBl. I 2020 S. 846, § 5 Abs. 1 Satz 1"_s;
    const Fall faelle[] = {
        {"Austria, 10 March, not confirmed", "Niederösterreich", 2026, {{"20260310", false}}, napv},
        {"Austria, 10 March, confirmed", "Niederösterreich", 2026, {{"20260310", true}}, {}},
        {"Austria, 15 March, not confirmed", "Niederösterreich", 2026, {{"20260315", false}}, napv},
        {"Austria, 16 March, not confirmed", "Niederösterreich", 2026, {{"20260316", false}}, {}},
        {"Austria, 1 November, not confirmed", "Niederösterreich", 2026, {{"20261101", false}}, napv},
        {"Austria, 31 October, not confirmed", "Niederösterreich", 2026, {{"20261031", false}}, {}},
        {"Austria before the regulation", "Niederösterreich", 2022, {{"20220310", false}}, {}},
        {"Hessen, 10 March, not confirmed", "Hessen", 2026, {{"20260310", false}}, duev},
        {"Hessen, 10 March, confirmed", "Hessen", 2026, {{"20260310", true}}, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        aendern(u"Select * from Allgemein"_s, {{u"Bundesland"_s, QString::fromUtf8(f.bundesland)}});
        const Variant satz = fallAnlegen(f.jahr, 1, "Gruenland", 1, "");
        for (const auto& [datum, boden] : f.gaben)
            zeile(massnahme(satz, QString::fromUtf8(datum), {{u"Bodenzustand"_s, boden ? -1 : 0}}), guelle, 100, 20);
        const Stickstoffbefund b = pruefen(satz);
        const QString hinweis = u"Für die Düngung am "_s + tag(f.gaben.front().first)
                                + u" ist nicht bestätigt, dass der Boden nicht überschwemmt, wassergesättigt, gefroren "_s
                                  u"oder schneebedeckt war ("_s
                                + f.quelle + u")."_s + LF + LF;
        EXPECT_EQ(b.befund, f.quelle.isEmpty() ? QString() : hinweis);
        EXPECT_FALSE(b.verstoss);
    }
}

TEST_F(Napv, AMissingHarvestOrClassIsNamed)
{
    const Variant weizen = kultur(u"Winterweizen"_s, {{u"Duengeklasse"_s, u"Acker"_s}});
    const Variant satz = anbau(2025, weizen);
    zeile(massnahme(satz, u"20240910"_s), guelle, 100, 20);
    zeile(massnahme(satz, u"20240915"_s), guelle, 100, 20);
    const QString fehlt = u"Erntedatum fehlt"_s + LF
                          + u"Die Ernte der Vorfrucht auf diesem Feldstück ist nicht erfasst: das Verbot ab der Ernte "_s
                                u"der letzten Hauptfrucht (spätestens ab 16.10) ist nur ab diesem Tag geprüft ("_s
                          + Z1neu + u")."_s + LF + LF;
    EXPECT_EQ(pruefen(satz).befund, fehlt);

    loeschen(u"Select * from Maßnahmen"_s);
    loeschen(u"Select * from Anbau"_s);
    const Variant ohne = anbau(2025, kultur(u"Dinkel"_s));
    zeile(massnahme(ohne, u"20250210"_s), guelle, 100, 20);
    EXPECT_EQ(pruefen(ohne).befund,
              u"Die Kultur Dinkel hat keine Düngeklasse: sie ist als sonstige Ackerkultur geprüft."_s + LF + LF
                  + u"Unerlaubtes Ausbringungsdatum 10.02.2025 für Rindergülle"_s + LF
                  + u"Verbot leichtlöslicher Stickstoff bis 15.02 ("_s + Z1neu + u")"_s + LF + LF);

    // Without the crop block's check no ban is judged, and no class asked for.
    schalten({"Kontrolle3"}, 0);
    EXPECT_EQ(pruefen(ohne).befund, QString());
    schalten({"Kontrolle3"});

    // Up to 2022 the class is not asked for.
    const Variant alt = anbau(2022, kultur(u"Dinkel"_s));
    EXPECT_EQ(pruefen(alt).befund, QString());
}

// The set of a crop year is data: every shipped row names a set the check knows; one it does not know is refused
// with its row and never taken for the set of 2023. Austria's rows are three.
TEST_F(Napv, AnUnknownRuleSetIsRefusedWithItsRow)
{
    int zeilen = 0;
    for (const Rechtszeile& z : Rechtsregeln())
        if (z.regel == Regelwerksregel) {
            EXPECT_EQ(RegelwerkFehler(z), QString()) << z.zeile;
            if (z.land != u"AT"_s)
                continue;
            ++zeilen;
        }
    EXPECT_EQ(zeilen, 3);

    Rechtszeile falsch;
    falsch.zeile = 4;
    falsch.ab = QDate(2023, 1, 1);
    falsch.regel = Regelwerksregel;
    falsch.wert = u"2024"_s;
    EXPECT_EQ(RegelwerkFehler(falsch),
              u"Die Rechtstabelle Stickstoffkontrolle nennt in Zeile 4 für Kontrolle.Regelwerk (gültig 01.01.2023 bis …) "_s
              u"den Regelsatz „2024“, den die Stickstoffkontrolle nicht kennt; bekannt sind 2014, 2015, 2023, DueV. Die "_s
              u"Kontrolle prüft nach keinem anderen."_s);

    // A farm's deviation to an unknown set is refused by its rule's kind and never read: the check keeps the law's.
    Betriebslage lage;
    lage.abweichungen.push_back({Regelwerksregel, u"2024"_s, {}, {}, u"B-1"_s});
    EXPECT_EQ(AbweichungPruefen(lage.abweichungen.front()),
              u"Die Regel Kontrolle.Regelwerk erwartet eines von 2014, 2015, 2023, DueV, nicht 2024."_s);
    EXPECT_NO_THROW(RegelnFuer(2025, lage));
    EXPECT_NO_THROW(RegelnFuer(2025, Betriebslage{}));
}

} // namespace
} // namespace fq::test
