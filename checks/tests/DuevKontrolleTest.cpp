#include "KontrolleTest.h"

#include "data/Betriebslage.h"
#include "data/Rechtsstand.h"

#include <QDate>
#include <tuple>
#include <vector>

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

const QString LF = u"\n"_s;
// The sources the findings cite: the ordinance as made in 2017 and as amended in 2020.
const QString V17 = u"DüV 2017 (BGBl. I 2017 S. 1305), "_s;
const QString V20 = u"DüV idF BGBl. I 2020 S. 846, "_s;

// A Hessian farm checked by the fertiliser ordinance of each dressing's day, its plot inside a red area under
// § 13a DüV or not: Hesse's own rules are not shipped, so the federal rows judge it alone.
class Duev : public KlassenKontrolleTest {
protected:
    Duev()
    {
        schalten({"Kontrolle3"});
        aendern(u"Select * from Allgemein"_s, {{u"Bundesland"_s, u"Hessen"_s}});
    }

    // The farm of one record, and the harvest of a main crop of the year the harvest's date names on the plot,
    // where one is given, the crop "Vorfrucht" of the need row given.
    Variant fallAnlegen(int jahr, int frucht, const char* klasse, int nutzung, const char* saat, const char* ernte,
                        const char* vorfrucht = "")
    {
        const Variant satz = KlassenKontrolleTest::fallAnlegen(jahr, frucht, klasse, nutzung, saat);
        if (*ernte)
            massnahme(anbau(QString::fromUtf8(ernte).left(4).toInt(),
                            kultur(u"Vorfrucht"_s, {{u"Bedarfszeile"_s, QString::fromUtf8(vorfrucht)}})),
                      QString::fromUtf8(ernte), {{u"MaßnahmenArt"_s, art(5)}});
        return satz;
    }

    // The check as the measure list runs it, the plot's field piece in the red area of the record's year or in none.
    Stickstoffbefund pruefen(const Variant& satz, bool rot)
    {
        auto rs = db.openRecordset(u"Select * from Anbau where Lnummer = ?"_s, {satz});
        rs->MoveFirst();
        const int jahr = CInt(rs->Fields(u"Jahr"_s).Value());
        const long feldstueck = CLng(rs->Fields(u"feldstück"_s).Value());
        db.beginTrans();
        FeldstueckgebietSchreiben(db, feldstueck, jahr, rot ? u"rot"_s : QString());
        db.commitTrans();
        return KontrolleTest::pruefen(satz);
    }

    Variant tsp = duenger(u"Triplesuperphosphat"_s, 0, 12, u"mineralisch"_s);
    // Cattle slurry whose N is to 50 and 70 % NH4-N.
    Variant guelle50 = mitAnteil(u"Rindergülle"_s, 50);
    Variant guelle70 = mitAnteil(u"Rindergülle"_s, 70);

private:
    Variant mitAnteil(const QString& name, int prozent)
    {
        const Variant d = duenger(name, 1, 5, u"leicht"_s);
        aendern(u"Select * from Dünger where Lnummer = "_s + QString::number(CLng(d)), {{u"Schnellwirksam"_s, prozent}});
        return d;
    }
};

// The closed periods, exceptions and limits on both sides of every day the ordinance changed (2 June 2017,
// 1 May 2020, 1 January 2021; 1 January 2025 changed the records only), inside a red area and beside it.
TEST_F(Duev, TheClosedPeriodsAndLimitsByTheDressingsDay)
{
    struct Gabe {
        const char* datum;
        char duenger;   // 'g' cattle slurry, 'a' and 'h' cattle slurry of 50 and 70 % NH4-N, 'm' solid manure,
                        // 'p' phosphate without N
        double kg;      // kg N per hectare, for 'p' kg P
        bool boden;     // the ground state confirmed
    };
    struct Fall {
        const char* was;
        int jahr;
        int frucht;           // 1 main crop, 3 catch crop
        const char* klasse;   // the crop's class
        int nutzung;          // 1 grassland
        const char* saat;     // the record's sowing, "" none
        const char* ernte;    // the harvest of the year's main crop before the record's crop, "" none
        bool rot;
        std::vector<Gabe> gaben;
        QString befund;       // the whole finding, "" none
        const char* vorfrucht = "";   // the need row of the harvested main crop, "" none
        double nmin = -1;             // kg N/ha of a sample 0-90 cm on 1 September of the first dressing's year
    };
    const auto verbot = [](const char* datum, const QString& name, const QString& text) {
        return u"Unerlaubtes Ausbringungsdatum "_s + tag(datum) + u" für "_s + name + LF + text + LF + LF;
    };
    const auto gruenland = [](const char* von, const QString& quelle) {
        return u"Auf Grünland, Dauergrünland und auf Ackerland mit mehrjährigem Feldfutterbau dürfen Düngemittel mit "_s
               u"wesentlichem Gehalt an Stickstoff in der Zeit vom "_s + QString::fromUtf8(von) + u" bis zum Ablauf des 31.01 "_s
               u"nicht aufgebracht werden ("_s + quelle + u")."_s;
    };
    const auto festmist = [](const char* von, const char* bis, const QString& quelle) {
        return u"Festmist von Huftieren oder Klauentieren oder Komposte dürfen in der Zeit vom "_s + QString::fromUtf8(von)
               + u" bis zum Ablauf des "_s + QString::fromUtf8(bis) + u" nicht aufgebracht werden ("_s + quelle + u")."_s;
    };
    const QString abErnte = u"Auf Ackerland dürfen Düngemittel mit wesentlichem Gehalt an Stickstoff ab dem Zeitpunkt, ab "_s
                            u"dem die Ernte der letzten Hauptfrucht abgeschlossen ist (%1), bis zum Ablauf des 31.01 nicht "_s
                            u"aufgebracht werden (%2)."_s;
    const QString ausnahme = u"Ausnahme bei einer Aussaat bis zum Ablauf des 15.09 nur bis zum Ablauf des 01.10, danach "_s
                             u"Verbot bis zum Ablauf des 31.01 ("_s + V20 + u"§ 6 Abs. 9 Satz 1 Nr. 1)."_s;
    const QString boden = u"Für die Düngung am %1 ist nicht bestätigt, dass der Boden nicht überschwemmt, wassergesättigt, "_s
                          u"gefroren oder schneebedeckt war (%2§ 5 Abs. 1 Satz 1)."_s;
    const QString rotHerbst = u"In ausgewiesenen Gebieten dürfen Düngemittel mit einem wesentlichen Gehalt an Stickstoff zu "_s;
    const QString rotQuelle = V20 + u"§ 13a Abs. 2 Nr. 5"_s;
    const QString rotRaps = rotHerbst + u"Winterraps nur aufgebracht werden, wenn eine repräsentative Bodenprobe höchstens "_s
                                        u"45 kg verfügbaren Stickstoff je Hektar nachweist ("_s + rotQuelle + u")."_s + LF;
    const auto ammonium = [](const char* jahr, const char* kg, const QString& quelle) {
        return u"Stickstoff zu Zwischenfrüchten, Winterraps, Feldfutter und Wintergerste nach der Ernte der Hauptfrucht"_s + LF
               + u"im Herbst "_s + QString::fromUtf8(jahr) + u" insgesamt nicht mehr als 30 kg Ammoniumstickstoff je Hektar, "_s
               u"aufgebracht: "_s + QString::fromUtf8(kg) + u" kg ("_s + quelle + u"§ 6 Abs. 9 Satz 1 Nr. 1)."_s + LF + LF;
    };
    const auto vorfrucht = [](const char* name, const QString& quelle) {
        return u"Ausnahme zu Wintergerste nur nach Getreidevorfrucht; die Vorfrucht "_s + QString::fromUtf8(name)
               + u" ist nach ihrer Zeile des Düngebedarfs kein Getreide: Verbot bis zum Ablauf des 31.01 ("_s + quelle
               + u"§ 6 Abs. 9 Satz 1 Nr. 1)."_s;
    };
    const Fall faelle[] = {
        // Before the ordinance of 2017 nothing is checked; from 2 June 2017 its grassland window.
        {"grassland on 1 June 2017", 2017, 1, "Gruenland", 1, "", "", false, {{"20170601", 'g', 20, true}},
         u"Die Düngung am 01.06.2017 liegt vor der Düngeverordnung 2017, der ersten, deren Regeln das Programm kennt: "_s
         u"sie ist nicht nach der Düngeverordnung geprüft."_s + LF + LF},
        {"grassland on 2 June 2017", 2017, 1, "Gruenland", 1, "", "", false, {{"20170602", 'g', 20, true}}, {}},
        {"grassland on 5 November 2017", 2017, 1, "Gruenland", 1, "", "", false, {{"20171105", 'g', 20, true}},
         verbot("20171105", u"Rindergülle"_s, gruenland("01.11", V17 + u"§ 6 Abs. 8 Satz 1 Nr. 2"_s))},
        // Grassland on 10 October: banned on a red plot from 2021, allowed beside it and before.
        {"grassland on 10 October 2021, red", 2021, 1, "Gruenland", 1, "", "", true, {{"20211010", 'g', 20, true}},
         verbot("20211010", u"Rindergülle"_s, gruenland("01.10", V20 + u"§ 13a Abs. 2 Nr. 3"_s))},
        {"grassland on 10 October 2021, not red", 2021, 1, "Gruenland", 1, "", "", false, {{"20211010", 'g', 20, true}}, {}},
        {"grassland on 10 October 2020, red", 2020, 1, "Gruenland", 1, "", "", true, {{"20201010", 'g', 20, true}}, {}},
        // The autumn limit of liquid organic fertilisers on grassland from 1 May 2020: 80 kg, red 60 kg.
        {"grassland 90 kg in September 2020", 2020, 1, "Gruenland", 1, "", "", false, {{"20200915", 'g', 90, true}},
         u"Flüssige organische Düngemittel auf Grünland und mehrjährigem Feldfutterbau im Herbst"_s + LF
             + u"im Herbst 2020 bis zum Beginn des Verbotszeitraums nicht mehr als 80 kg Gesamtstickstoff je Hektar, "_s
               u"aufgebracht: 90,00 kg ("_s + V20 + u"§ 6 Abs. 11)."_s + LF + LF},
        {"grassland 90 kg in September 2019", 2019, 1, "Gruenland", 1, "", "", false, {{"20190915", 'g', 90, true}}, {}},
        {"grassland 70 kg in September 2021, red", 2021, 1, "Gruenland", 1, "", "", true, {{"20210915", 'g', 70, true}},
         u"Flüssige organische Düngemittel auf Grünland und mehrjährigem Feldfutterbau im Herbst"_s + LF
             + u"im Herbst 2021 bis zum Beginn des Verbotszeitraums nicht mehr als 60 kg Gesamtstickstoff je Hektar, "_s
               u"aufgebracht: 70,00 kg ("_s + V20 + u"§ 13a Abs. 2 Nr. 6)."_s + LF + LF},
        {"grassland 70 kg in September 2021, not red", 2021, 1, "Gruenland", 1, "", "", false, {{"20210915", 'g', 70, true}}, {}},
        // Solid manure: 15 December in 2017, 1 December from 1 May 2020, 1 November to 31 January in red areas.
        {"solid manure on 10 December 2019", 2020, 1, "Acker", 0, "20191005", "20190720", false, {{"20191210", 'm', 20, true}}, {}},
        {"solid manure on 16 December 2019", 2020, 1, "Acker", 0, "20191005", "20190720", false, {{"20191216", 'm', 20, true}},
         verbot("20191216", u"Rindermist"_s, festmist("15.12", "15.01", V17 + u"§ 6 Abs. 8 Satz 2"_s))},
        {"solid manure on 10 December 2020", 2021, 1, "Acker", 0, "20201005", "20200720", false, {{"20201210", 'm', 20, true}},
         verbot("20201210", u"Rindermist"_s, festmist("01.12", "15.01", V20 + u"§ 6 Abs. 8 Satz 2"_s))},
        {"solid manure on 5 November 2021, red", 2022, 1, "Acker", 0, "20211005", "20210720", true, {{"20211105", 'm', 20, true}},
         verbot("20211105", u"Rindermist"_s, festmist("01.11", "31.01", V20 + u"§ 13a Abs. 2 Nr. 4"_s))},
        {"solid manure on 5 November 2021, not red", 2022, 1, "Acker", 0, "20211005", "20210720", false, {{"20211105", 'm', 20, true}}, {}},
        // Phosphate from 1 May 2020.
        {"phosphate on 5 December 2019", 2020, 1, "Acker", 0, "20191005", "20190720", false, {{"20191205", 'p', 20, true}}, {}},
        {"phosphate on 5 December 2020", 2021, 1, "Acker", 0, "20201005", "20200720", false, {{"20201205", 'p', 20, true}},
         verbot("20201205", u"Triplesuperphosphat"_s,
                u"Düngemittel mit wesentlichem Gehalt an Phosphat dürfen in der Zeit vom 01.12 bis zum Ablauf des 15.01 "_s
                u"nicht aufgebracht werden ("_s + V20 + u"§ 6 Abs. 8 Satz 3)."_s)},
        // Arable land from the harvest of the last main crop to 31 January.
        {"wheat after the harvest", 2021, 1, "Acker", 0, "20201005", "20200720", false, {{"20200910", 'g', 20, true}},
         verbot("20200910", u"Rindergülle"_s, abErnte.arg(u"20.07.2020"_s, V20 + u"§ 6 Abs. 8 Satz 1 Nr. 1"_s))},
        {"wheat before the harvest", 2021, 1, "Acker", 0, "20201005", "20200720", false, {{"20200710", 'g', 20, true}}, {}},
        {"wheat on 31 December 2024", 2025, 1, "Acker", 0, "20241005", "20240720", false, {{"20241231", 'g', 20, true}},
         verbot("20241231", u"Rindergülle"_s, abErnte.arg(u"20.07.2024"_s, V20 + u"§ 6 Abs. 8 Satz 1 Nr. 1"_s))},
        {"wheat on 20 January 2025", 2025, 1, "Acker", 0, "20241005", "20240720", false, {{"20250120", 'g', 20, true}},
         verbot("20250120", u"Rindergülle"_s,
                u"Auf Ackerland dürfen Düngemittel mit wesentlichem Gehalt an Stickstoff bis zum Ablauf des 31.01 nicht "_s
                u"aufgebracht werden ("_s + V20 + u"§ 6 Abs. 8 Satz 1 Nr. 1)."_s)},
        {"wheat on 2 February 2025", 2025, 1, "Acker", 0, "20241005", "20240720", false, {{"20250202", 'g', 20, true}}, {}},
        // The exceptions to 1 October, at most 60 kg; none to rape, barley and catch crops in red areas.
        {"rape on 20 September 2020", 2021, 1, "Raps", 0, "20200820", "20200715", false, {{"20200920", 'g', 20, true}}, {}},
        {"rape on 5 October 2020", 2021, 1, "Raps", 0, "20200820", "20200715", false, {{"20201005", 'g', 20, true}},
         verbot("20201005", u"Rindergülle"_s, ausnahme)},
        {"rape 70 kg in September 2020", 2021, 1, "Raps", 0, "20200820", "20200715", false,
         {{"20200910", 'g', 40, true}, {"20200925", 'g', 30, true}},
         u"Stickstoff zu Zwischenfrüchten, Winterraps, Feldfutter und Wintergerste nach der Ernte der Hauptfrucht"_s + LF
             + u"im Herbst 2020 insgesamt nicht mehr als 60 kg Gesamtstickstoff je Hektar, aufgebracht: 70,00 kg ("_s + V20
             + u"§ 6 Abs. 9 Satz 1 Nr. 1)."_s + LF + LF},
        {"rape sown on 20 September 2020", 2021, 1, "Raps", 0, "20200920", "20200715", false, {{"20200925", 'g', 20, true}},
         verbot("20200925", u"Rindergülle"_s, abErnte.arg(u"15.07.2020"_s, V20 + u"§ 6 Abs. 8 Satz 1 Nr. 1"_s))},
        // The NH4-N of the exceptions: at most 30 kg beside the 60 kg of total N, from 2 June 2017.
        {"rape 50 kg with 25 kg NH4-N in September 2020", 2021, 1, "Raps", 0, "20200820", "20200715", false,
         {{"20200910", 'a', 50, true}}, {}},
        {"rape 50 kg with 35 kg NH4-N in September 2020", 2021, 1, "Raps", 0, "20200820", "20200715", false,
         {{"20200910", 'h', 50, true}}, ammonium("2020", "35,00", V20)},
        {"rape 50 kg with 35 kg NH4-N in September 2017", 2018, 1, "Raps", 0, "20170820", "20170715", false,
         {{"20170910", 'h', 50, true}}, ammonium("2017", "35,00", V17)},
        // Winter barley after cereals: after wheat, not after rape.
        {"barley after wheat in September 2020", 2021, 1, "Gerste", 0, "20200920", "20200715", false,
         {{"20200925", 'g', 20, true}}, {}, "Acker.winterweizen_ab"},
        {"barley after rape in September 2020", 2021, 1, "Gerste", 0, "20200920", "20200715", false,
         {{"20200925", 'g', 20, true}}, verbot("20200925", u"Rindergülle"_s, vorfrucht("Vorfrucht", V20)), "Acker.winterraps"},
        {"barley after rape in September 2017", 2018, 1, "Gerste", 0, "20170920", "20170715", false,
         {{"20170925", 'g', 20, true}}, verbot("20170925", u"Rindergülle"_s, vorfrucht("Vorfrucht", V17)), "Acker.winterraps"},
        // Rape in a red area from 2021 only with a recorded Nmin of at most 45 kg.
        {"rape in September 2021, red", 2022, 1, "Raps", 0, "20210820", "20210715", true, {{"20210910", 'g', 20, true}},
         verbot("20210910", u"Rindergülle"_s,
                rotRaps + u"Für das Feldstück ist seit dem 15.07.2021 bis zum Tag der Gabe keine Nmin-Probe bis 90 cm erfasst."_s)},
        {"rape in September 2021, red, Nmin 40 kg", 2022, 1, "Raps", 0, "20210820", "20210715", true,
         {{"20210910", 'g', 20, true}}, {}, "", 40},
        {"rape in September 2021, red, Nmin 50 kg", 2022, 1, "Raps", 0, "20210820", "20210715", true,
         {{"20210910", 'g', 20, true}},
         verbot("20210910", u"Rindergülle"_s,
                rotRaps + u"Die Nmin-Probe vom 01.09.2021 weist 50,00 kg verfügbaren Stickstoff je Hektar bis 90 cm nach, "_s
                          u"mehr als 45 kg."_s), "", 50},
        {"rape in September 2021, not red, Nmin 50 kg", 2022, 1, "Raps", 0, "20210820", "20210715", false,
         {{"20210910", 'g', 20, true}}, {}, "", 50},
        {"rape in September 2020, red", 2021, 1, "Raps", 0, "20200820", "20200715", true, {{"20200910", 'g', 20, true}}, {}},
        {"rape in September 2021, not red", 2022, 1, "Raps", 0, "20210820", "20210715", false, {{"20210910", 'g', 20, true}}, {}},
        {"barley in September 2020, red", 2021, 1, "Gerste", 0, "20200920", "20200715", true, {{"20200925", 'g', 20, true}}, {},
         "Acker.winterweizen_ab"},
        {"barley in September 2021, red", 2022, 1, "Gerste", 0, "20210920", "20210715", true, {{"20210925", 'g', 20, true}},
         verbot("20210925", u"Rindergülle"_s,
                rotHerbst + u"Winterraps, Wintergerste und Zwischenfrüchten ohne Futternutzung nicht aufgebracht werden ("_s
                    + rotQuelle + u")."_s)},
        {"solid manure 130 kg to a catch crop, red", 2021, 3, "Zwischenfrucht", 0, "20210801", "20210720", true,
         {{"20210810", 'm', 130, true}},
         u"Festmist und Kompost zu Zwischenfrüchten ohne Futternutzung in ausgewiesenen Gebieten"_s + LF
             + u"im Herbst 2021 nicht mehr als 120 kg Gesamtstickstoff je Hektar, aufgebracht: 130,00 kg ("_s + rotQuelle
             + u")."_s + LF + LF},
        {"solid manure 110 kg to a catch crop, red", 2021, 3, "Zwischenfrucht", 0, "20210801", "20210720", true,
         {{"20210810", 'm', 110, true}}, {}},
        // 170 kg of organic N: the farm's average, on a red plot the plot's.
        {"180 kg organic N in 2020", 2020, 1, "Acker", 0, "", "", false, {{"20200310", 'g', 90, true}, {"20200410", 'g', 90, true}},
         u"Gesamtstickstoff aus organischen und organisch-mineralischen Düngemitteln"_s + LF
             + u"im Durchschnitt der landwirtschaftlich genutzten Flächen des Betriebes im Erntejahr 2020 nicht mehr als "_s
               u"170 kg Gesamtstickstoff je Hektar und Jahr, aufgebracht: 180,00 kg ("_s + V20 + u"§ 6 Abs. 4 Satz 1)."_s
             + LF + LF},
        {"180 kg organic N in 2021, red", 2021, 1, "Acker", 0, "", "", true, {{"20210310", 'g', 90, true}, {"20210410", 'g', 90, true}},
         u"Gesamtstickstoff aus organischen und organisch-mineralischen Düngemitteln"_s + LF
             + u"je Schlag im Erntejahr 2021 nicht mehr als 170 kg Gesamtstickstoff je Hektar und Jahr, aufgebracht: "_s
               u"180,00 kg ("_s + V20 + u"§ 13a Abs. 2 Nr. 2)."_s + LF + LF},
        // The ground state asked for from November to March, once per measure.
        {"grassland on 20 February 2025 without the ground state", 2025, 1, "Gruenland", 1, "", "", false,
         {{"20250220", 'g', 20, false}, {"20250220", 'g', 20, false}},
         boden.arg(u"20.02.2025"_s, V20) + LF + LF},
        {"grassland on 20 April 2025 without the ground state", 2025, 1, "Gruenland", 1, "", "", false,
         {{"20250420", 'g', 20, false}}, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const Variant satz = fallAnlegen(f.jahr, f.frucht, f.klasse, f.nutzung, f.saat, f.ernte, f.vorfrucht);
        loeschen(u"Select * from Nminproben"_s);
        if (f.nmin >= 0)
            for (int schicht = 0; schicht < 3; ++schicht)
                anfuegen(u"Nminproben"_s, {{u"feldstück"_s, 1}, {u"Datum"_s, QString::fromUtf8(f.gaben.front().datum).left(4) + u"0901"_s},
                                          {u"Tiefevon"_s, 30 * schicht}, {u"Tiefebis"_s, 30 * schicht + 30},
                                          {u"Nmin"_s, f.nmin / 3}});
        Variant massnahmeDerGabe;
        QString letztesDatum;
        for (const Gabe& g : f.gaben) {
            // Two dressings of one day are two lines of one measure.
            if (letztesDatum != QString::fromUtf8(g.datum))
                massnahmeDerGabe = massnahme(satz, QString::fromUtf8(g.datum), {{u"Bodenzustand"_s, g.boden ? -1 : 0}});
            letztesDatum = QString::fromUtf8(g.datum);
            if (g.duenger == 'p')
                zeile(massnahmeDerGabe, tsp, g.kg * 5, 0, {{u"P"_s, 20}});
            else
                zeile(massnahmeDerGabe, g.duenger == 'g' ? guelle : g.duenger == 'a' ? guelle50 : g.duenger == 'h' ? guelle70 : mist,
                      g.kg * 5, 20);
        }
        EXPECT_EQ(pruefen(satz, f.rot).befund, f.befund);
    }
}

// The 170 kg of organic N on the farm's average: 180 kg on a plot of 2 ha beside another of 2 ha are 90 kg on the
// average; from 1 May 2020 a set-aside plot leaves the area (§ 6 Abs. 4 Satz 5), so that the 180 kg stand alone.
TEST_F(Duev, TheFarmsAverageLeavesOutTheSetAsideArea)
{
    struct Fall {
        int jahr;
        bool stillgelegt;   // the other plot set aside
        QString befund;
    };
    const auto befund = [](const char* jahr, const QString& quelle) {
        return u"Gesamtstickstoff aus organischen und organisch-mineralischen Düngemitteln"_s + LF
               + u"im Durchschnitt der landwirtschaftlich genutzten Flächen des Betriebes im Erntejahr "_s + QString::fromUtf8(jahr)
               + u" nicht mehr als 170 kg Gesamtstickstoff je Hektar und Jahr, aufgebracht: 180,00 kg ("_s + quelle
               + u"§ 6 Abs. 4 Satz 1)."_s + LF + LF;
    };
    const Fall faelle[] = {
        {2019, true, {}},
        {2021, false, {}},
        {2021, true, befund("2021", V20)},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.jahr) + (f.stillgelegt ? " set aside" : ""));
        const Variant satz = fallAnlegen(f.jahr, 1, "Acker", 0, "", "");
        anbau(f.jahr, kultur(u"Brache"_s), {{u"feldstück"_s, 2}, {u"Stillegung"_s, f.stillgelegt ? 1 : 0}});
        for (const char* tag : {"0310", "0410"})
            zeile(massnahme(satz, QString::number(f.jahr) + QString::fromUtf8(tag), {{u"Bodenzustand"_s, -1}}), guelle, 450, 20);
        EXPECT_EQ(pruefen(satz, false).befund, f.befund);
    }
}

// On a red plot the 170 kg of organic N do not hold for a farm whose red plots get on average no more than 160 kg
// of total N and 80 kg of mineral N (§ 13a Abs. 2 Nr. 2 second half-sentence): 180 kg on a red plot of 2 ha beside
// an unfertilised red plot of 2 ha are 90 kg on the average; 200 kg of mineral N on the other plot make an average
// of 100 kg mineral N and end the exemption; beside a plot that is not red the 180 kg stand alone.
TEST_F(Duev, TheRedPlotsLimitGivesWayWithin160And80KgOnAverage)
{
    struct Fall {
        const char* was;
        bool andererRot;
        double mineralisch;   // kg N/ha of mineral N on the other plot
        bool befund;
    };
    const Fall faelle[] = {
        {"the other plot not red", false, 0, true},
        {"the other plot red", true, 0, false},
        {"the other plot red with 200 kg mineral N", true, 200, true},
    };
    const QString befund = u"Gesamtstickstoff aus organischen und organisch-mineralischen Düngemitteln"_s + LF
                           + u"je Schlag im Erntejahr 2021 nicht mehr als 170 kg Gesamtstickstoff je Hektar und Jahr, "_s
                             u"aufgebracht: 180,00 kg ("_s + V20 + u"§ 13a Abs. 2 Nr. 2)."_s + LF + LF;
    const Variant kas = duenger(u"Kalkammonsalpeter"_s, 0, 12, u"mineralisch"_s);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const Variant satz = fallAnlegen(2021, 1, "Acker", 0, "", "");
        for (const char* tag : {"0310", "0410"})
            zeile(massnahme(satz, u"2021"_s + QString::fromUtf8(tag), {{u"Bodenzustand"_s, -1}}), guelle, 450, 20);
        const Variant anderer = anbau(2021, kultur(u"Weizen"_s), {{u"feldstück"_s, 2}, {u"feldstücknummer"_s, 8}});
        if (f.mineralisch > 0)
            zeile(massnahme(anderer, u"20210415"_s, {{u"Bodenzustand"_s, -1}}), kas, f.mineralisch * 5, 20);
        db.beginTrans();
        FeldstueckgebietSchreiben(db, 2, 2021, f.andererRot ? u"rot"_s : QString());
        db.commitTrans();
        EXPECT_EQ(pruefen(satz, true).befund, f.befund ? befund : QString());
    }
}

// A state's own rule outranks none of the federal ones but adds its own: in Bavaria's red areas an arable plot
// needs an Nmin sample of the year before the dressing that passes 50 kg of N (AVDüV § 1 Abs. 2 with § 13a Abs. 3
// Satz 3 Nr. 3 DüV), from 2021; grassland and plots outside the red area need none, nor does Hesse.
TEST_F(Duev, InBavariasRedAreasAnArablePlotNeedsItsNminSampleOfTheYear)
{
    struct Fall {
        const char* was;
        const char* bundesland;
        int jahr;
        const char* klasse;
        int nutzung;
        bool rot;
        const char* probe;   // the day of an Nmin sample of the field piece, "" none
        bool befund;
    };
    const Fall faelle[] = {
        {"Bavaria, red, no sample", "Bayern", 2022, "Acker", 0, true, "", true},
        {"Bavaria, red, sample in March", "Bayern", 2022, "Acker", 0, true, "20220301", false},
        {"Bavaria, red, sample after the dressing", "Bayern", 2022, "Acker", 0, true, "20220501", true},
        {"Bavaria, red, sample of the year before", "Bayern", 2022, "Acker", 0, true, "20211101", true},
        {"Bavaria, not red", "Bayern", 2022, "Acker", 0, false, "", false},
        {"Bavaria, red grassland", "Bayern", 2022, "Gruenland", 1, true, "", false},
        {"Bavaria, red, 2020", "Bayern", 2020, "Acker", 0, true, "", false},
        {"Hesse, red", "Hessen", 2022, "Acker", 0, true, "", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        aendern(u"Select * from Allgemein"_s, {{u"Bundesland"_s, QString::fromUtf8(f.bundesland)}});
        const Variant satz = fallAnlegen(f.jahr, 1, f.klasse, f.nutzung, "", "");
        loeschen(u"Select * from Nminproben"_s);
        if (*f.probe)
            anfuegen(u"Nminproben"_s, {{u"feldstück"_s, 1}, {u"Datum"_s, QString::fromUtf8(f.probe)}, {u"Tiefevon"_s, 0},
                                      {u"Tiefebis"_s, 90}, {u"Nmin"_s, 40}});
        // 40 kg on 10 March, 40 kg more on 10 April pass the 50 kg.
        for (const char* tag : {"0310", "0410"})
            zeile(massnahme(satz, QString::number(f.jahr) + QString::fromUtf8(tag), {{u"Bodenzustand"_s, -1}}), guelle,
                  200, 20);
        const QString befund = pruefen(satz, f.rot).befund;
        EXPECT_EQ(befund.contains(u"Nmin-Untersuchung in ausgewiesenen Gebieten"_s), f.befund) << befund.toStdString();
        if (f.befund)
            EXPECT_TRUE(befund.contains(u"AVDüV (Bayern) vom 22.12.2020 (BayMBl. Nr. 783), § 1 Abs. 2"_s));
    }
}

// The other states whose ordinances ask the same sample in their red areas (§ 13a Abs. 3 Satz 3 Nr. 3 DüV), each on
// both sides of its first day: Brandenburg and Saxony from 1 January 2021, Lower Saxony from 7 May 2021, its
// dressings of March and April 2021 before it. The rule asks a sample's analysis: the state's published value or a
// calculation recorded in March (§ 4 Abs. 4 Satz 1 Nr. 1 b) does not stand for it, a sample does.
TEST_F(Duev, TheStatesRedAreasAskTheNminSampleFromTheirOrdinancesDay)
{
    struct Fall {
        const char* bundesland;
        int jahr;
        const char* methode;   // the method of an Nmin recorded on 1 March, nullptr none
        const char* quelle;    // the ordinance the finding cites, nullptr no finding
    };
    const Fall faelle[] = {
        {"Brandenburg", 2020, nullptr, nullptr},
        {"Brandenburg", 2021, nullptr, "BbgDüV (Brandenburg) vom 21.12.2020 (GVBl. II Nr. 126)"},
        {"Sachsen", 2020, nullptr, nullptr},
        {"Sachsen", 2021, nullptr, "SächsDüReVO (Sachsen) vom 30.12.2020 (SächsGVBl. S. 750)"},
        {"Niedersachsen", 2021, nullptr, nullptr},
        {"Niedersachsen", 2022, nullptr, "NDüngGewNPVO (Niedersachsen) vom 3.5.2021 (Nds. GVBl. S. 246), § 3 Nr. 1"},
        {"Bayern", 2022, "Richtwert", "AVDüV (Bayern) vom 22.12.2020"},
        {"Bayern", 2022, "Berechnung", "AVDüV (Bayern) vom 22.12.2020"},
        {"Bayern", 2022, "Probe", nullptr},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.bundesland) + " " + std::to_string(f.jahr) + " " + (f.methode ? f.methode : ""));
        aendern(u"Select * from Allgemein"_s, {{u"Bundesland"_s, QString::fromUtf8(f.bundesland)}, {u"Rechtsland"_s, Variant()}});
        const Variant satz = fallAnlegen(f.jahr, 1, "Acker", 0, "", "");
        loeschen(u"Select * from Nminproben"_s);
        if (f.methode)
            anfuegen(u"Nminproben"_s, {{u"feldstück"_s, 1}, {u"Datum"_s, QString::number(f.jahr) + u"0301"_s}, {u"Tiefevon"_s, 0},
                                      {u"Tiefebis"_s, 90}, {u"Nmin"_s, 40}, {u"Methode"_s, QString::fromUtf8(f.methode)},
                                      {u"Anmerkung"_s, u"LfL, Nmin-Richtwerte 2022"_s}});
        for (const char* tag : {"0310", "0410"})
            zeile(massnahme(satz, QString::number(f.jahr) + QString::fromUtf8(tag), {{u"Bodenzustand"_s, -1}}), guelle,
                  200, 20);
        const QString befund = pruefen(satz, true).befund;
        EXPECT_EQ(befund.contains(u"Nmin-Untersuchung in ausgewiesenen Gebieten"_s), f.quelle != nullptr)
            << befund.toStdString();
        if (f.quelle)
            EXPECT_TRUE(befund.contains(QString::fromUtf8(f.quelle))) << befund.toStdString();
    }
}

// § 3 Abs. 6: on a plot whose soil analysis of the crop year or the five before shows more than 20 mg P2O5 per
// 100 g by CAL (25 mg by DL), the year's phosphate may reach the expected removal only, the phosphate need its
// determination stored; at the limit itself the soil is not above it. An analysis naming no method, or a plot
// without a removal determined, is named as a note; an analysis older than six crop years judges nothing.
TEST_F(Duev, OnSoilsHighInPhosphateTheDressingReachesTheRemovalOnly)
{
    const QString titel = u"Phosphat auf Böden mit hohem Phosphatgehalt"_s + LF;
    struct Fall {
        const char* was;
        int jahr;             // the crop year of the record and its dressing of 92 kg P2O5/ha on 10 March
        int probejahr;        // the crop year whose record keeps the analysis of 1 March
        int p;                // mg P2O5 per 100 g
        const char* methode;  // "" none named
        double abfuhr;        // the stored phosphate need, 0 none determined
        QString befund;
    };
    const QString grenze20 = u"Die Bodenuntersuchung vom 01.03.2024 weist 21 mg P2O5 je 100 g Boden nach dem CAL-Verfahren "_s
                             u"aus, mehr als 20 mg ("_s + V20 + u"§ 3 Abs. 6 Satz 1): phosphathaltige Düngemittel höchstens bis "_s
                             u"in Höhe der voraussichtlichen Phosphatabfuhr. "_s;
    const Fall faelle[] = {
        {"CAL below", 2025, 2024, 18, "CAL", 60, {}},
        {"CAL at the limit", 2025, 2024, 20, "CAL", 60, {}},
        {"CAL above, over the removal", 2025, 2024, 21, "CAL", 60,
         titel + grenze20 + u"In der Kultur Acker: voraussichtliche Phosphatabfuhr 60,00 kg P2O5/ha, aufgebracht: 92,00 kg "_s
             u"P2O5/ha. Eine Fruchtfolge von höchstens drei Jahren, die der Betrieb stattdessen zu Grunde legen kann, "_s
             u"prüft das Programm nicht."_s + LF + LF},
        {"CAL above, within the removal", 2025, 2024, 21, "CAL", 100, {}},
        {"DL within its limit", 2025, 2024, 24, "DL", 60, {}},
        {"DL above", 2025, 2024, 26, "DL", 60, u"mehr als 25 mg"_s},
        {"no method", 2025, 2024, 30, "", 60, u"aber kein Untersuchungsverfahren (CAL oder DL)"_s},
        {"no removal determined", 2025, 2024, 21, "CAL", 0,
         titel + grenze20 + u"Für die Kultur ist keine Phosphatabfuhr ermittelt (der Phosphatbedarf im Fenster "_s
             u"Düngebedarf); aufgebracht: 92,00 kg P2O5/ha."_s + LF + LF},
        {"the analysis of the sixth year back", 2025, 2020, 30, "CAL", 60, u"mehr als 20 mg"_s},
        {"the analysis of the seventh year back", 2025, 2019, 30, "CAL", 60, {}},
        {"the ordinance of 2017", 2019, 2018, 30, "CAL", 0, V17 + u"§ 3 Abs. 6 Satz 1"_s},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const Variant satz = fallAnlegen(f.jahr, 1, "Acker", 0, "", "");
        const Werte analyse{{u"Datum1"_s, QString::number(f.probejahr) + u"0301"_s}, {u"P1"_s, f.p},
                            {u"Phosphatmethode"_s, *f.methode ? Variant(QString::fromUtf8(f.methode)) : Variant()}};
        if (f.probejahr == f.jahr)
            aendern(u"Select * from Anbau where Lnummer = "_s + QString::number(CLng(satz)), analyse);
        else
            anbau(f.probejahr, kultur(u"Vorfrucht"_s), analyse);
        loeschen(u"Select * from Duengebedarf"_s);
        if (f.abfuhr > 0)
            anfuegen(u"Duengebedarf"_s, {{u"Anbau"_s, satz}, {u"Jahr"_s, f.jahr}, {u"Datum"_s, QString::number(f.jahr) + u"0301"_s},
                                         {u"Bedarf"_s, 200}, {u"Phosphat"_s, f.abfuhr}});
        zeile(massnahme(satz, QString::number(f.jahr) + u"0310"_s, {{u"Bodenzustand"_s, -1}}), tsp, 200, 0, {{u"P"_s, 46}});
        const QString befund = pruefen(satz, false).befund;
        if (f.befund.isEmpty() || f.befund.startsWith(titel))
            EXPECT_EQ(befund, f.befund);
        else
            EXPECT_TRUE(befund.contains(f.befund)) << befund.toStdString();
    }
}

// The available N by DüV Anlage 3: cattle slurry 50 % up to 30 April 2020, then 60 % on arable land and 50 % on
// grassland, and 60 % on both from 1 February 2025.
TEST_F(Duev, CattleSlurryCountsByAnnex3OnTheDressingsDay)
{
    struct Fall {
        const char* datum;
        int nutzung;   // 0 arable, 1 grassland
        double verfuegbar;
    };
    const Fall faelle[] = {
        {"20180301", 0, 50}, {"20180301", 1, 50}, {"20200501", 0, 60}, {"20200501", 1, 50},
        {"20250130", 0, 60}, {"20250130", 1, 50}, {"20250202", 0, 60}, {"20250202", 1, 60},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.datum) + (f.nutzung ? " grassland" : " arable land"));
        const int jahr = QString::fromUtf8(f.datum).left(4).toInt();
        const Variant satz = fallAnlegen(jahr, 1, f.nutzung ? "Gruenland" : "Acker", f.nutzung, "", "");
        zeile(massnahme(satz, QString::fromUtf8(f.datum), {{u"Bodenzustand"_s, -1}}), guelle, 500, 20);
        EXPECT_DOUBLE_EQ(betrag(pruefen(satz, false).werte.ausgebrachtJahreswirksamCC), f.verfuegbar);
    }
}

// A fertiliser's row of DüV Anlage 3 outranks the guess from its farm-manure kind: liquid digestate counts 50 % up
// to 30 April 2020, then 60 % on arable land and 50 % on grassland, and 60 % on both from 1 February 2025; solid
// digestate 30 %; a digestate without its row is taken for solid manure by its kind, 25 %.
TEST_F(Duev, TheFertilisersRowOfAnnex3OutranksItsManureKind)
{
    struct Fall {
        const char* datum;
        int nutzung;          // 0 arable, 1 grassland
        const char* stoff;    // the fertiliser's row of Anlage 3, "" none
        double verfuegbar;
    };
    const Fall faelle[] = {
        {"20180301", 0, "GaerrestFluessig", 50}, {"20180301", 1, "GaerrestFluessig", 50},
        {"20250130", 0, "GaerrestFluessig", 60}, {"20250130", 1, "GaerrestFluessig", 50},
        {"20250202", 0, "GaerrestFluessig", 60}, {"20250202", 1, "GaerrestFluessig", 60},
        {"20250202", 1, "GaerrestFest", 30},     {"20250202", 1, "", 25},
        {"20250202", 0, "Pferdefestmist", 25},   {"20250202", 0, "Huehnertrockenkot", 60},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.datum) + (f.nutzung ? " grassland " : " arable land ") + f.stoff);
        const int jahr = QString::fromUtf8(f.datum).left(4).toInt();
        const Variant satz = fallAnlegen(jahr, 1, f.nutzung ? "Gruenland" : "Acker", f.nutzung, "", "");
        // Digestate kept as the farm-manure kind "Sonstiges".
        const Variant gaerrest = duenger(u"Gärrest"_s, 1, 12, u"leicht"_s);
        aendern(u"Select * from Dünger where Lnummer = "_s + QString::number(CLng(gaerrest)),
                {{u"Anlage3"_s, *f.stoff ? Variant(QString::fromUtf8(f.stoff)) : Variant::null()}});
        zeile(massnahme(satz, QString::fromUtf8(f.datum), {{u"Bodenzustand"_s, -1}}), gaerrest, 500, 20);
        EXPECT_DOUBLE_EQ(betrag(pruefen(satz, false).werte.ausgebrachtJahreswirksamCC), f.verfuegbar);
    }
}

// A plot's available N against the need its determination stored: 150 kg of cattle slurry in March 2025 are 90 kg
// available on arable land, over a need of 80 kg and within one of 100 kg; without a determination nothing is
// compared.
TEST_F(Duev, TheAvailableNitrogenAgainstTheDeterminedNeed)
{
    struct Fall {
        double bedarf;   // 0: no determination
        QString befund;
    };
    const Fall faelle[] = {
        {80, u"Ermittelter Düngebedarf überschritten"_s + LF
                 + u"in der Kultur Acker: Düngebedarf 80 kg, verfügbarer Stickstoff aufgebracht: 90,00 kg ("_s + V20
                 + u"§ 3 Abs. 3 Satz 1 und Abs. 5 Satz 1)."_s + LF + LF},
        {100, {}},
        {0, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.bedarf);
        const Variant satz = fallAnlegen(2025, 1, "Acker", 0, "", "");
        loeschen(u"Select * from Duengebedarf"_s);
        if (f.bedarf > 0)
            anfuegen(u"Duengebedarf"_s, {{u"Anbau"_s, satz}, {u"Jahr"_s, 2025}, {u"Datum"_s, u"20250301"_s},
                                         {u"Bedarf"_s, f.bedarf}});
        zeile(massnahme(satz, u"20250310"_s, {{u"Bodenzustand"_s, -1}}), guelle, 750, 20);
        const Stickstoffbefund befund = pruefen(satz, false);
        EXPECT_EQ(befund.befund, f.befund);
        EXPECT_DOUBLE_EQ(betrag(befund.werte.ausgebrachtJahreswirksamCC), 90);
    }
}

// The German rows beside the Austrian: a rule may stand in a table of each country; the land-use key of Anlage 3
// outranks the programme's pattern; Anlagen 1 and 2 read from 2 June 2017 with "-" where the annex has no value.
TEST_F(Duev, TheGermanRowsBesideTheAustrianAndTheAnnexes)
{
    const QByteArray kopf = "ab\tbis\tland\tgebiet\tregel\twert\tquelle\thinweis\n";
    const auto tabelle = [&](const char* land) {
        return kopf + "\t\t" + land + "\talle\tHerbst.Grenze\t60\tQuelle\t\n";
    };
    EXPECT_TRUE(RechtstabellenLesen({{u"at.tsv"_s, tabelle("AT")}, {u"de.tsv"_s, tabelle("DE")}}).fehler.isEmpty());
    EXPECT_EQ(RechtstabellenLesen({{u"at.tsv"_s, tabelle("AT")}, {u"at2.tsv"_s, tabelle("AT")}}).fehler.size(), 1);

    EXPECT_EQ(RegelartVon(u"Wirkung.jahreswirksam.Acker.Rinderguelle"_s)->muster, u"Wirkung.jahreswirksam.Acker.*"_s);
    EXPECT_EQ(RegelartVon(u"Wirkung.jahreswirksam.OEPUL2007.Mist"_s)->muster, u"Wirkung.jahreswirksam.*.*"_s);

    Betriebslage lage;
    lage.land = u"DE"_s;
    EXPECT_FALSE(RegelnAm(QDate(2017, 6, 1), lage).hat(u"Ausscheidung.10"_s));
    const Rechtsstand recht = RegelnAm(QDate(2021, 3, 1), lage);
    EXPECT_EQ(recht.werte(u"Ausscheidung.10"_s), (std::vector<std::optional<double>>{114, 36}));
    EXPECT_EQ(recht.werte(u"Ausscheidung.118"_s), (std::vector<std::optional<double>>{0.764, 0.396}));
    EXPECT_EQ(recht.werte(u"Lagerverluste.Rinder"_s), (std::vector<std::optional<double>>{85, 70}));
    EXPECT_EQ(recht.werte(u"Lagerverluste.Gefluegel"_s), (std::vector<std::optional<double>>{std::nullopt, 60}));
    EXPECT_EQ(recht.quelle(u"Lagerverluste.Gefluegel"_s), V20 + u"Anlage 2 Zeile 7 Spalte 2 und 3"_s);
}

// The red plots together may get no more available N than the sum of their needs cut by 20 % (§ 13a Abs. 2 Nr. 1),
// in the ended crop year 2021: two red plots of 2 ha with the needs given and mineral N (counted whole) on both
// sides of the reduced total; a farm within 160 kg total and 80 kg mineral N on its red plots' average is exempt; a
// plot beside the area counts nothing; a red plot given N without a determination leaves the total unknown.
TEST_F(Duev, TheRedPlotsAvailableNitrogenAgainstTheirReducedTotal)
{
    struct Fall {
        const char* was;
        double bedarfA, bedarfB;   // kg N/ha of the stored determinations, 0: none
        double kgA, kgB;           // kg mineral N/ha
        bool bRot;
        const char* verringert;    // the finding's reduced total and applied amount, "" none
        const char* aufgebracht;
    };
    const Fall faelle[] = {
        {"exactly the reduced total", 200, 200, 160, 160, true, "", ""},
        {"just over the reduced total", 200, 200, 160, 160.01, true, "640,00", "640,02"},
        {"within 160 and 80 on average", 50, 50, 40, 40, true, "", ""},
        {"the other plot beside the area", 200, 200, 170, 300, false, "320,00", "340,00"},
        {"a red plot given N without a determination", 200, 0, 170, 300, true, "", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const Variant a = fallAnlegen(2021, 1, "Acker", 0, "", "");
        const Variant b = anbau(2021, wert(u"Select kultur from Anbau"_s), {{u"feldstück"_s, 2}, {u"feldstücknummer"_s, 8}});
        loeschen(u"Select * from Duengebedarf"_s);
        for (const auto& [satz, bedarf, kg] : {std::tuple{a, f.bedarfA, f.kgA}, std::tuple{b, f.bedarfB, f.kgB}}) {
            if (bedarf > 0)
                anfuegen(u"Duengebedarf"_s, {{u"Anbau"_s, satz}, {u"Jahr"_s, 2021}, {u"Datum"_s, u"20210301"_s},
                                             {u"Bedarf"_s, bedarf}});
            zeile(massnahme(satz, u"20210310"_s, {{u"Bodenzustand"_s, -1}}), tsp, kg * 5, 20);
        }
        db.beginTrans();
        FeldstueckgebietSchreiben(db, 2, 2021, f.bRot ? u"rot"_s : QString());
        db.commitTrans();
        const QString befund =
            *f.verringert ? u"Verringerter Düngebedarf der Flächen in den Gebieten nach § 13a DüV überschritten"_s + LF
                                + u"im Erntejahr 2021 zusammen nicht mehr verfügbarer Stickstoff als die Summe ihrer "_s
                                  u"Düngebedarfe, um 20 Prozent verringert: "_s + QString::fromUtf8(f.verringert)
                                + u" kg N, verfügbarer Stickstoff aufgebracht: "_s + QString::fromUtf8(f.aufgebracht)
                                + u" kg N ("_s + V20 + u"§ 13a Abs. 2 Nr. 1)."_s + LF + LF
                          : QString();
        EXPECT_EQ(pruefen(a, true).befund, befund);
        // The plot beside the area tells nothing of the red plots' total (its own need it exceeds).
        if (!f.bRot)
            EXPECT_FALSE(KontrolleTest::pruefen(b).befund.contains(u"Verringerter"_s));
    }
}

// In a red area a main crop sown after 1 February gets N only after a catch crop in the autumn before that was not
// broken up before 15 January (§ 13a Abs. 2 Nr. 7, from 2021): maize of 2022 on a red plot, 50 kg mineral N on
// 1 May, on both sides of each day; a pre-crop harvested after 1 October and the farm's statement of a yearly
// rainfall below the limit lift it.
TEST_F(Duev, ACropSownAfterFebruaryNeedsTheCatchCropOfTheAutumnBefore)
{
    struct Fall {
        const char* was;
        int jahr;
        const char* saat;
        const char* zwischenfrucht;   // the catch crop's sowing, "" none
        const char* umbruch;          // its break-up, "" none
        const char* vorernte;         // the harvest of the previous main crop, "" none
        bool rot, trocken, befund;
    };
    const Fall faelle[] = {
        {"sown on 1 February", 2022, "20220201", "", "", "", true, false, false},
        {"sown on 2 February without a catch crop", 2022, "20220202", "", "", "", true, false, true},
        {"after a catch crop broken up on 15 January", 2022, "20220420", "20210901", "20220115", "", true, false, false},
        {"after a catch crop broken up on 14 January", 2022, "20220420", "20210901", "20220114", "", true, false, true},
        {"after a catch crop not broken up", 2022, "20220420", "20210901", "", "", true, false, false},
        {"after a catch crop of the autumn two years before", 2022, "20220420", "20200901", "", "", true, false, true},
        {"the pre-crop harvested on 1 October", 2022, "20220420", "", "", "20211001", true, false, true},
        {"the pre-crop harvested on 2 October", 2022, "20220420", "", "", "20211002", true, false, false},
        {"the farm states a rainfall below the limit", 2022, "20220420", "", "", "", true, true, false},
        {"beside the red area", 2022, "20220420", "", "", "", false, false, false},
        {"before 2021", 2020, "20200420", "", "", "", true, false, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        schalten({"DuevTrockengebiet"}, f.trocken ? -1 : 0);
        const Variant satz = fallAnlegen(f.jahr, 1, "Acker", 0, f.saat, f.vorernte);
        const QString jahr = QString::number(f.jahr);
        // The maize's own harvest, so that its spring lies before the closed period of its autumn.
        massnahme(satz, jahr + u"1010"_s, {{u"MaßnahmenArt"_s, art(5)}});
        if (*f.zwischenfrucht) {
            const Variant zf = anbau(f.jahr, kultur(u"Senf"_s), {{u"frucht"_s, 3}});
            massnahme(zf, QString::fromUtf8(f.zwischenfrucht), {{u"MaßnahmenArt"_s, art(1)}});
            if (*f.umbruch)
                massnahme(zf, QString::fromUtf8(f.umbruch), {{u"MaßnahmenArt"_s, art(5)}});
        }
        zeile(massnahme(satz, jahr + u"0501"_s, {{u"Bodenzustand"_s, -1}}), tsp, 250, 20);
        const QString befund =
            f.befund ? u"Unerlaubtes Ausbringungsdatum 01.05."_s + jahr + u" für Triplesuperphosphat"_s + LF
                           + u"In ausgewiesenen Gebieten Stickstoffdüngung zu Kulturen mit Aussaat nach dem 01.02 nur nach "_s
                             u"einer Zwischenfrucht im Herbst "_s + QString::number(f.jahr - 1)
                           + u", nicht vor dem 15.01 umgebrochen; gesät am "_s + tag(f.saat)
                           + u", keine solche Zwischenfrucht erfasst ("_s + V20 + u"§ 13a Abs. 2 Nr. 7)."_s + LF + LF
                     : QString();
        EXPECT_EQ(pruefen(satz, f.rot).befund, befund);
    }
}

// The box is headed by what it tells: a breach by the head's warning, findings that are notes alone (a dressing
// before the ordinance of 2017, a ground state not confirmed) by a note's title, in every language.
TEST_F(Duev, TheBoxIsHeadedByWhatItTells)
{
    struct Fall {
        const char* was;
        int jahr;
        std::vector<std::pair<const char*, bool>> gaben;   // the day of 20 kg N of slurry to grassland, ground confirmed
        bool verstoss;
    };
    const Fall faelle[] = {
        {"before the ordinance", 2017, {{"20170601", true}}, false},
        {"the ground state not confirmed", 2021, {{"20210301", false}}, false},
        {"a closed period", 2021, {{"20211110", true}}, true},
        {"a closed period beside a note", 2021, {{"20210301", false}, {"20211110", true}}, true},
    };
    const std::pair<int, QString> titel[] = {
        {1, u"HINWEIS zur Düngung, kein Verstoß:"_s}, {2, u"NOTE on the fertilisation, no breach:"_s},
        {3, u"REMARQUE sur la fertilisation, aucune infraction :"_s}, {4, u"NOTA sulla concimazione, nessuna violazione:"_s},
        {5, u"MEGJEGYZÉS a trágyázáshoz, nincs szabálysértés:"_s}};
    for (const Fall& f : faelle) {
        const Variant satz = fallAnlegen(f.jahr, 1, "Gruenland", 1, "", "");
        for (const auto& [datum, boden] : f.gaben)
            zeile(massnahme(satz, QString::fromUtf8(datum), {{u"Bodenzustand"_s, boden ? -1 : 0}}), guelle, 100, 20);
        for (const auto& [sprache, hinweis] : titel) {
            SCOPED_TRACE(std::string(f.was) + " in language " + std::to_string(sprache));
            Sprache = std::int16_t(sprache);
            const Stickstoffbefund b = KontrolleTest::pruefen(satz, 1);
            ASSERT_FALSE(b.befund.isEmpty());
            EXPECT_EQ(b.verstoss, f.verstoss);
            ASSERT_GT(driver.boxCount(), 0);
            const QString kopf = b.meldungskopf.section(LF, 0, 0);
            const QString schlag = b.meldungskopf.mid(kopf.size() + 2);
            EXPECT_EQ(driver.lastBox().prompt, (f.verstoss ? b.meldungskopf : hinweis + LF + LF + schlag) + b.befund);
            if (f.verstoss && sprache == 1)
                EXPECT_EQ(kopf, u"ACHTUNG Stickstoffgrenze/Verbotszeitraum überschritten:"_s);
        }
        Sprache = 1;
    }
}

} // namespace
} // namespace fq::test
