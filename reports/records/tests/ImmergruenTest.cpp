// The green-cover sheet: its year axis, the cover period of a crop against the year, the day grid, and the sheet
// as the report tree's window draws it on small farms: plot rows with their neighbours, bars, gaps, the totals
// with the 15 % test and the day table, read back from the recorded preview in millimetres and colours.

#include "reports/records/tests/AufzeichnungTest.h"

#include "platform/pages/ClassicColor.h"
#include "platform/pages/PageRender.h"
#include "reports/records/AusImmergruen.h"
#include "reports/records/Aufzeichnungsblatt.h"
#include "reports/records/Immergruenbericht.h"
#include "testsupport/Programmzustand.h"
#include "ui/Einstellungen.h"
#include "ui/Globals.h"

#include <cmath>
#include <optional>
#include <vector>

namespace fq::test {
namespace {

// --- the pieces apart from the drawing -------------------------------------------------------------------------

TEST(Jahresachse, PlacesEachDayInItsMonthColumn)
{
    struct Fall {
        const char* datum;
        double x;
    };
    for (const Fall& f : {Fall{"20260101", 26}, Fall{"20261201", 246}, Fall{"20261231", 266},
                          Fall{"20260720", 146 + 19 * 20.0 / 31}, Fall{"20240229", 46 + 28 * 20.0 / 29},
                          Fall{"20150228", 46 + 27 * 20.0 / 28}, Fall{"20260401", 86},
                          Fall{"20261130", 226 + 29 * 20.0 / 30}})
        EXPECT_NEAR(Jahresachse(f.datum), f.x, 1e-4) << f.datum;
}

TEST(Bedeckung, StartAndEndAgainstTheYear)
{
    struct Fall {
        const char* beginn;
        const char* ende;
        int beginnLage, endeLage;
        const char* bedeckungBeginn;
        const char* bedeckungEnde;
    };
    for (const Fall& f : {Fall{"20250915", "20260720", 2, 1, "20260101", "20260720"},
                          Fall{"20260301", "20270715", 1, 2, "20260301", "20261231"},
                          Fall{"00000000", "20260720", -1, 1, "00000000", "20260720"},
                          Fall{"20270301", "20270720", 0, 2, "20270301", "20261231"},
                          Fall{"20260301", "20250720", 1, 0, "20260301", "20250720"},
                          Fall{"20260101", "20261231", 1, 1, "20260101", "20261231"}}) {
        const Bedeckung b = BedeckungEinordnen(f.beginn, f.ende, 2026);
        EXPECT_EQ(b.beginnLage, f.beginnLage) << f.beginn;
        EXPECT_EQ(b.endeLage, f.endeLage) << f.ende;
        EXPECT_EQ(b.bedeckungBeginn, f.bedeckungBeginn) << f.beginn;
        EXPECT_EQ(b.bedeckungEnde, f.bedeckungEnde) << f.ende;
        EXPECT_EQ(b.sichtbar(), f.beginnLage > 0 && f.endeLage > 0) << f.beginn;
    }
    EXPECT_EQ(BedeckungEinordnen("20250915", "20260720", 2026).tage(), 308);
}

TEST(Tagesraster, AddsTheDaysOfTheYearFromTheEarlierDateUpToTheDayBeforeTheLater)
{
    const Currency ha = Currency::fromDouble(1.5);
    // Dates in either order; the later date itself is not covered.
    Tagesraster r(2026);
    r.summieren("20260105", "20251220", ha);
    for (int d = 1; d <= 4; ++d)
        EXPECT_EQ(r.zelle(1, d), ha) << d;
    EXPECT_EQ(r.zelle(1, 5), Currency{});
    r.summieren("20260315", "20260315", ha);
    r.summieren("20260316", "20260315", ha);
    EXPECT_EQ(r.zelle(3, 15).toDouble(), 3.0);
    EXPECT_EQ(r.zelle(3, 16), Currency{});
    // A range reaching into the next year covers up to 31 December; one outside the year nothing.
    r.summieren("20261230", "20270301", ha);
    EXPECT_EQ(r.zelle(12, 30), ha);
    EXPECT_EQ(r.zelle(12, 31), ha);
    r.summieren("20270101", "20270301", ha);
    r.summieren("20250101", "20251231", ha);
    EXPECT_EQ(r.zelle(1, 1), ha);
}

TEST(Tagesraster, TwentyNinthFebruaryOnlyInLeapYears)
{
    const Currency ha = Currency::fromDouble(1);
    struct Fall {
        int jahr;
        bool schalttag;
    };
    for (const Fall& f : {Fall{2024, true}, Fall{2026, false}, Fall{2000, true}, Fall{2100, false}}) {
        Tagesraster r(f.jahr);
        r.summieren(QString::number(f.jahr) + "0228", QString::number(f.jahr) + "0301", ha);
        EXPECT_EQ(r.zelle(2, 28), ha) << f.jahr;
        EXPECT_EQ(r.zelle(2, 29) == ha, f.schalttag) << f.jahr;
        EXPECT_EQ(r.zelle(3, 1), Currency{}) << f.jahr;
        EXPECT_EQ(r.tageImMonat(2), f.schalttag ? 29 : 28) << f.jahr;
    }
}

TEST(Tagesraster, TheUncoveredAreaAndTheLargestOfAMonthNeverBelowZero)
{
    Tagesraster r(2026);
    r.summieren("20260101", "20260201", Currency::fromDouble(3));
    r.summieren("20260110", "20260111", Currency::fromDouble(3));
    r.summieren("20260201", "20260210", Currency::fromDouble(1));
    r.unbedeckt(Currency::fromDouble(2));
    EXPECT_EQ(r.zelle(1, 10).toDouble(), -4.0);
    EXPECT_EQ(r.maximum(1), Currency{});
    EXPECT_EQ(r.maximum(2).toDouble(), 2.0);
}

TEST(Beschriftungszeile, ADayLabelMovesAlongItsBarAwayFromTheTextsOfItsRowOrIsLeftOut)
{
    struct Fall {
        const char* was;
        std::vector<std::pair<double, double>> belegt;
        double beginn, ende;
        bool amEnde;
        std::optional<double> x;
    };
    // Labels 4 mm wide, a blank of 1 mm between texts.
    const Fall faelle[] = {
        {"a free start label at its mark", {{60, 68}}, 100, 150, false, 100},
        {"a free end label ends at its mark", {}, 100, 150, true, 146},
        {"an end label meeting the next bar's start label on the same day", {{100, 104}}, 50, 100, true, 95},
        {"a start label a day after an end label", {{96, 100}}, 100.645, 150, false, 101},
        {"past an end label and the bar's day count", {{-3, 1}, {2, 6}}, 0, 50, false, 7},
        {"an end label past the count and the start label", {{44, 48}, {50, 54}}, 0, 50, true, 39},
        {"a short bar without room", {{103, 107}}, 100, 103, true, std::nullopt},
        {"at its mark a label may run past a short bar", {}, 100, 101, false, 100},
        {"a bar from the later to the earlier date", {{80, 84}}, 100, 80, true, 85},
    };
    for (const Fall& f : faelle) {
        Beschriftungszeile zeile(1);
        for (const auto& [von, bis] : f.belegt)
            zeile.belegen(von, bis);
        const std::optional<double> x = zeile.platzieren(4, f.beginn, f.ende, f.amEnde);
        ASSERT_EQ(x.has_value(), f.x.has_value()) << f.was;
        if (x)
            EXPECT_NEAR(*x, *f.x, 1e-9) << f.was;
    }
    // A label placed takes its room: the next one keeps clear of it.
    Beschriftungszeile zeile(1);
    EXPECT_EQ(zeile.platzieren(4, 100, 150, false), 100.0);
    EXPECT_EQ(zeile.platzieren(4, 60, 100, true), 95.0);
    EXPECT_EQ(zeile.platzieren(4, 90, 100, true), 90.0);
    EXPECT_EQ(zeile.platzieren(4, 92, 100, true), std::nullopt);
}

// --- the sheet -------------------------------------------------------------------------------------------------

class Immergruen : public AufzeichnungTest {
protected:
    Immergruen()
    {
        aussaat = art(1, "Aussaat");
        ernte = art(5, "Mähdrusch");
        umbruch = art(6, "Umbruch");
        weizen = kulturstamm(1, "Weizen", 0);
        senf = kulturstamm(2, "Senf", 0);
    }

    // A crop as the crop window saves it: not permanent unless told.
    Variant kulturstamm(int nummer, const char* name, int nutzungsart, int dauerkultur = 0)
    {
        const Variant k = kulturAnlegen(nummer, QString::fromUtf8(name), QString::fromUtf8(name).left(2), nutzungsart);
        aendern("Select * from Kulturen where Lnummer = " + QString::number(k.toLong()), "Dauerkultur",
                Variant(std::int16_t(dauerkultur)));
        return k;
    }

    Variant art(int gruppe, const char* name)
    {
        static int nummer = 900;
        return anfuegen("Maßnahmenarten", {{"Nummer", ++nummer}, {"Bezeichnung", QString::fromUtf8(name)},
                                           {"gruppe", std::int16_t(gruppe)}, {"Art", 0}, {"Aktiv", 1}});
    }

    // A cropping record of 2026's actual plan unless told otherwise; its key.
    Variant anbau(int feld, int teil, double ha, const Variant& kultur = Variant(), int lauf = 1, int frucht = 1,
                  int jahr = 2026, const QString& name = QStringLiteral("Weizen"))
    {
        return anfuegen("Anbau", {{"Jahr", Variant(std::int16_t(jahr))},
                                  {"Variante", Variant(std::int16_t(0))},
                                  {"feldstück", Variant(std::int32_t(feld))},
                                  {"feldstücknummer", Variant(std::int16_t(feld))},
                                  {"feldstückbezeichnung", Variant(QStringLiteral("Feld"))},
                                  {"Teil", Variant(std::int16_t(teil))},
                                  {"frucht", Variant(std::int16_t(frucht))},
                                  {"teilfläche", Variant(Currency::fromDouble(ha))},
                                  {"kultur", kultur.isEmpty() ? weizen : kultur},
                                  {"kulturbezeichnung", Variant(name)},
                                  {"Kulturlaufnummer", Variant(std::int16_t(lauf))}});
    }

    void massnahme(const Variant& anbau, const Variant& art, const char* datum)
    {
        anfuegen("Maßnahmen", {{"Nummer", 1}, {"datum", QString::fromLatin1(datum)}, {"MaßnahmenArt", art},
                               {"anbau", anbau}, {"Jahr", 2026}, {"BFläche", 1.0}, {"fläche", 1.0}});
    }

    // A crop from sowing to harvest.
    Variant kultur(int feld, int teil, double ha, const char* von, const char* bis, int lauf = 1, int frucht = 1,
                   int jahr = 2026, const Variant& k = Variant(), const QString& name = QStringLiteral("Weizen"))
    {
        const Variant a = anbau(feld, teil, ha, k, lauf, frucht, jahr, name);
        if (von)
            massnahme(a, aussaat, von);
        if (bis)
            massnahme(a, ernte, bis);
        return a;
    }

    AusImmergruen& fenster()
    {
        AusImmergruen* f = ausDemBaum<AusImmergruen>(QStringLiteral("Immergrün"));
        EXPECT_NE(f, nullptr);
        for (const auto& box : driver.boxes())
            ADD_FAILURE() << "load: " << box.prompt.toStdString();
        return *f;
    }

    void bericht(bool tagestabelle = false, int jahr = 2026, const QString& codierung = QString())
    {
        AusImmergruen& f = fenster();
        f.heute = QStringLiteral("20261231");
        f.cbojahr.setText(QString::number(jahr));
        if (!codierung.isEmpty())
            f.cbocodierung.setText(codierung);
        if (tagestabelle)
            driver.click(f.chktag);
        driver.clearBoxes();
        const size_t vorher = vorschauen.gezeigt.size();
        driver.click(f.cmdvorschau);
        for (const auto& box : driver.boxes())
            ADD_FAILURE() << box.prompt.toStdString();
        ASSERT_EQ(vorschauen.gezeigt.size(), vorher + 1);
    }

    // Sheet coordinates of the last preview: mm from the margins.
    double sx(double x) const { return x - DruckRandLinks; }
    double sy(double y) const { return y - DruckRandOben; }

    // The bars of a page, left to right as drawn.
    std::vector<const RectItem*> balken(int seite = 0) const { return dokument().pages[size_t(seite)].rects(); }

    // The month maxima on the "15 %" line.
    QStringList maxima() const
    {
        for (const QString& z : zeilen())
            if (z.startsWith("15 % "))
                return z.split(' ').mid(3);
        return {};
    }
    // The values of day `tag` in the day table.
    QStringList tageszeile(int tag) const
    {
        const Page& seite = dokument().pages.back();
        for (const QString& z : pageTextLines(seite))
            if (z.startsWith(QString::number(tag) + ". "))
                return z.split(' ').mid(1);
        return {};
    }
    QColor farbe(const QString& text) const
    {
        const TextRun* t = lauf(text);
        return t ? t->color : QColor();
    }
    // Lines of the given colour at sheet height y.
    std::vector<const LineItem*> waagrechte(double y, std::uint32_t farbe, int seite = 0) const
    {
        std::vector<const LineItem*> l;
        for (const LineItem* i : dokument().pages[size_t(seite)].lines())
            if (std::abs(sy(i->from.y()) - y) < 1e-6 && std::abs(sy(i->to.y()) - y) < 1e-6
                && i->color == classicColor(farbe) && i->from.x() != i->to.x())
                l.push_back(i);
        return l;
    }

    // Sets a field in every row a query selects.
    void aendern(const QString& select, const QString& feld, const Variant& wert)
    {
        auto rs = db.openRecordset(select);
        for (; !rs->IsEOF(); rs->MoveNext()) {
            rs->Edit();
            rs->Fields(feld).setValue(wert);
            rs->Update();
        }
    }
    void leeren(const QString& tabelle)
    {
        auto rs = db.openRecordset("Select * from " + tabelle);
        while (!rs->IsEOF())
            rs->Delete(), rs->MoveNext();
    }

    Variant aussaat, ernte, umbruch, weizen, senf;
};

TEST_F(Immergruen, TheWindowOffersTheCalendarYearTheCropCodingsAndTheDayTableOff)
{
    const Variant a = anbau(1, 0, 1);
    aendern("Select * from Anbau where Lnummer = " + QString::number(a.toLong()), "Codierung1", Variant(" BB"));
    anfuegen("Vieh", {{"Jahr", 2026}, {"nummer", 1}, {"Codierung", Variant("XY")}, {"stück", 1.0}});
    AusImmergruen& f = fenster();
    // Named by the programme of the year it opens on, the first here.
    EXPECT_EQ(f.cbojahr.text(), "2015");
    EXPECT_EQ(f.caption(), " Auswertung ÖPUL 2015 - Immergrün");
    EXPECT_EQ(f.panb0.caption(), " Kalenderjahr:");
    EXPECT_EQ(f.chktag.caption(), "taggenaue Summierung");
    EXPECT_EQ(f.chktag.value(), 0);
    QStringList eintraege;
    for (int i = 0; i < f.cbocodierung.listCount(); ++i)
        eintraege << f.cbocodierung.list(i);
    EXPECT_EQ(eintraege, (QStringList{"", "BB"}));
    // The years of the programmes' green-cover rules: ÖPUL 2015 from 2015, ÖPUL 2023 since 2023.
    EXPECT_EQ(f.cbojahr.list(0), "2015");
    EXPECT_EQ(f.cbojahr.listCount(), 86);
    // Ticked and opened again: off.
    driver.click(f.chktag);
    f.Unload();
    EXPECT_EQ(fenster().chktag.value(), 0);
}

TEST_F(Immergruen, TheLandscapeSheetWithItsHeaderHeadAndPlotRow)
{
    einstellen("Allgemein", "Betriebname", Variant("Hof Grün"));
    einstellen("Allgemein", "Betriebsnummer", Variant("123"));
    einstellen("Einstellungenallgemein", "DruckQuerformatLinks", 0);
    einstellen("Einstellungenallgemein", "DruckQuerformatoben", 0);
    kultur(12, 2, 1234.5, "20250915", "20260720");
    bericht();
    EXPECT_EQ(DruckRandLinks, 10);
    EXPECT_EQ(DruckRandOben, 20);
    ASSERT_EQ(dokument().pageCount(), 1);
    EXPECT_EQ(dokument().pages[0].orientation, PageOrientation::Landscape);
    const QStringList z = zeilen();
    EXPECT_TRUE(z.contains("Betriebsnummer: 123, Antragsjahr: 2026")) << z.join('\n').toStdString();
    EXPECT_TRUE(z.contains("Hof Grün ÖPUL 2023 - System Immergrün - Aufzeichnungsblatt Seite 1"))
        << z.join('\n').toStdString();
    const TextRun* nr = lauf("12/2");
    ASSERT_NE(nr, nullptr);
    EXPECT_NEAR(sx(nr->x()), 2, 1e-6);
    EXPECT_NEAR(sy(nr->y()), 22, 1e-6);
    const TextRun* ha = lauf("1.234,50");
    ASSERT_NE(ha, nullptr);
    EXPECT_NEAR(sx(ha->box.left() + textWidthMm(ha->font, ha->text)), 25, 0.01);
    // The row's grey line, the bar with a left arrow from 26, its length and its end day.
    EXPECT_EQ(waagrechte(29, FarbeGrau).size(), 1u);
    ASSERT_EQ(balken().size(), 1u);
    const RectItem* b = balken()[0];
    EXPECT_NEAR(sx(b->rect.left()), 26, 1e-4);
    EXPECT_NEAR(sx(b->rect.right()), 146 + 19 * 20.0 / 31, 1e-3);
    EXPECT_NEAR(sy(b->rect.top()), 20, 1e-6);
    EXPECT_NEAR(sy(b->rect.bottom()), 24, 1e-6);
    EXPECT_EQ(b->brushColor, classicColor(FarbeGrau));
    EXPECT_EQ(b->penColor, classicColor(Fenstertextfarbe));
    EXPECT_NE(lauf("308 Tage"), nullptr);
    EXPECT_NE(lauf("20."), nullptr);
    EXPECT_EQ(lauf("15."), nullptr);
    bool pfeil = false;
    for (const LineItem* l : dokument().pages[0].lines())
        pfeil |= std::abs(sx(l->from.x()) - 26) < 1e-4 && std::abs(sx(l->to.x()) - 29) < 1e-4
                 && std::abs(l->widthMm - 0.3) < 1e-9;
    EXPECT_TRUE(pfeil);
}

TEST_F(Immergruen, TheCoverPeriodFromTheMeasures)
{
    // Two sowings: the later; harvest and breaking up: the earlier.
    const Variant a = kultur(1, 0, 1, "20260301", "20260801");
    massnahme(a, aussaat, "20260310");
    massnahme(a, umbruch, "20260720");
    // No measures: nothing drawn.
    anbau(2, 0, 1);
    // A permanent crop without sowing: from before the year to today.
    const Variant wiese = kulturstamm(3, "Luzerne", 0, 1);
    anbau(3, 0, 1, wiese, 1, 1, 2026, "Luzerne");
    bericht();
    const auto b = balken();
    ASSERT_EQ(b.size(), 2u);
    EXPECT_NEAR(sx(b[0]->rect.left()), Jahresachse("20260310"), 1e-4);
    EXPECT_NEAR(sx(b[0]->rect.right()), Jahresachse("20260720"), 1e-4);
    EXPECT_NE(lauf("132 Tage"), nullptr);
    EXPECT_NEAR(sx(b[1]->rect.left()), 26, 1e-4);
    EXPECT_NEAR(sx(b[1]->rect.right()), 266, 1e-4);
    EXPECT_NE(lauf("365 Tage"), nullptr);
    // The permanent crop ends on "today" without an end mark.
    EXPECT_EQ(lauf("31."), nullptr);
}

TEST_F(Immergruen, AHarvestBeforeItsSowingIsRedAndAddsNothing)
{
    kultur(1, 0, 1, "20260601", "20260501");
    bericht(true);
    ASSERT_EQ(balken().size(), 1u);
    EXPECT_EQ(balken()[0]->penColor, classicColor(FarbeRot));
    EXPECT_EQ(farbe("-31 Tage"), classicColor(FarbeRot));
    EXPECT_EQ(tageszeile(15).value(4), "1,00");
}

TEST_F(Immergruen, DayCountsAndShortCatchCrops)
{
    struct Fall {
        int tage;
        int frucht;
        const char* text;
        bool rot;
    };
    for (const Fall& f : {Fall{34, 3, "34 Tage", true}, Fall{35, 3, "35 Tage", false}, Fall{10, 1, "10", false},
                          Fall{11, 1, "11 T", false}, Fall{24, 1, "24 T", false}, Fall{25, 1, "25 Tage", false},
                          Fall{5, 3, "5", true}}) {
        leeren("Maßnahmen");
        leeren("Anbau");
        const QString ende = QDate(2026, 3, 1).addDays(f.tage).toString("yyyyMMdd");
        // A catch crop is no plot row of its own: it follows the row's main crop.
        if (f.frucht == 3)
            kultur(1, 0, 1, "20250901", "20260201", 1);
        kultur(1, 0, 1, "20260301", ende.toLatin1().constData(), 2, f.frucht);
        bericht(true);
        EXPECT_EQ(farbe(f.text), classicColor(f.rot ? FarbeRot : Fenstertextfarbe)) << f.text;
        // 2 March lies inside the crop: counted unless red.
        EXPECT_EQ(tageszeile(2).value(2), f.rot ? "1,00" : "0,00") << f.text;
    }
}

// A catch crop belongs to the autumn it is sown in: recorded in the crop year of the main crop it follows (with
// that crop's running number, as the sample farm has it), it is drawn after that crop; recorded in the year of the
// crop it goes before, it is known by its sowing in the autumn before and drawn ahead of it.
TEST_F(Immergruen, ACatchCropStandsInTheAutumnItIsSownIn)
{
    kultur(1, 0, 1, "20251001", "20260720", 1);
    kultur(1, 0, 1, "20260808", nullptr, 1, 3, 2026, senf, "Senf");
    kultur(2, 0, 1, "20260410", "20260915", 1);
    const Variant vorher = kultur(2, 0, 1, "20250808", nullptr, 2, 3, 2026, senf, "Phacelia");
    massnahme(vorher, umbruch, "20260301");
    bericht();
    // Field 1: 19 days from the wheat's harvest to the catch crop's sowing, then covered to the year's end.
    EXPECT_NE(lauf("Senf"), nullptr);
    EXPECT_NE(lauf("19 T"), nullptr);
    // Field 2: the catch crop of the autumn before, broken up on 1 March, 40 days before the main crop's sowing.
    EXPECT_NE(lauf("Phacelia"), nullptr);
    EXPECT_NE(lauf("40 Tage"), nullptr);
}

TEST_F(Immergruen, GapsTheirLabelsColoursAndWhatTheyCount)
{
    struct Fall {
        int tage;
        int frucht;   // of the following crop
        const char* text;
        bool rot;
        bool gezaehlt;
    };
    for (const Fall& f : {Fall{10, 1, "10", false, true}, Fall{19, 1, "19 T", false, true},
                          Fall{30, 1, "30 Tage", false, true}, Fall{50, 1, "50 Tage", false, true},
                          Fall{51, 1, "51 Tage", true, false}, Fall{31, 3, "31 Tage", true, true},
                          Fall{50, 3, "50 Tage", true, true}}) {
        leeren("Maßnahmen");
        leeren("Anbau");
        kultur(1, 0, 1, "20250901", "20260601", 1);
        const QString beginn = QDate(2026, 6, 1).addDays(f.tage).toString("yyyyMMdd");
        // The following crop lasts long enough to count itself.
        kultur(1, 0, 1, beginn.toLatin1().constData(), "20261220", 2, f.frucht, 2026, senf, "Senf");
        bericht(true);
        const TextRun* t = lauf(f.text);
        ASSERT_NE(t, nullptr) << f.text;
        EXPECT_EQ(t->color, classicColor(f.rot ? FarbeRot : Fenstertextfarbe)) << f.text;
        const auto linien = waagrechte(20, f.rot ? FarbeRot : Fenstertextfarbe);
        ASSERT_EQ(linien.size(), 1u) << f.text;
        EXPECT_NEAR(sx(linien[0]->from.x()), Jahresachse("20260601"), 1e-4) << f.text;
        EXPECT_NEAR(sx(linien[0]->to.x()), Jahresachse(beginn), 1e-4) << f.text;
        // 1 June is the first day of the gap; a following main crop is a plot row of its own, whose gap back to
        // the first crop counts the same way.
        EXPECT_EQ(tageszeile(1).value(5), f.gezaehlt ? "0,00" : f.frucht == 1 ? "2,00" : "1,00") << f.text;
    }
}

TEST_F(Immergruen, AGapIntoTheNextYearRunsTo266WithAnArrowAndOneOnTheEndDayIsNone)
{
    kultur(1, 0, 1, "20250901", "20261201", 1);
    kultur(1, 0, 1, "20270301", "20270720", 1, 1, 2027);
    kultur(2, 0, 1, "20250901", "20260601", 1);
    kultur(2, 0, 1, "20260601", "20261220", 2, 1, 2026, senf, "Senf");
    bericht();
    const auto linien = waagrechte(20, FarbeRot);
    ASSERT_EQ(linien.size(), 1u);
    EXPECT_NEAR(sx(linien[0]->from.x()), 246, 1e-4);
    EXPECT_NEAR(sx(linien[0]->to.x()), 266, 1e-4);
    EXPECT_EQ(farbe("90 Tage"), classicColor(FarbeRot));
    int pfeil = 0;
    for (const LineItem* l : dokument().pages[0].lines())
        if (std::abs(sx(l->from.x()) - 266) < 1e-6 && std::abs(sx(l->to.x()) - 264.5) < 1e-6)
            ++pfeil;
    EXPECT_EQ(pfeil, 2);
    // The second plot's following crop starts on the end day: no gap in its row.
    EXPECT_TRUE(waagrechte(30, Fenstertextfarbe).empty());
    // Field 1's crop of 2027 starts after the year: no bar; field 2's following crop is a row of its own too.
    EXPECT_EQ(balken().size(), 5u);
}

TEST_F(Immergruen, NeighboursOnOtherPartsAndExtraRows)
{
    // Part 1 takes the whole field's following crop into its row; part 2 passes it over.
    kultur(1, 1, 2, "20250901", "20260601", 1);
    kultur(1, 2, 2, "20250901", "20260601", 2);
    kultur(1, 0, 4, "20260610", "20261220", 3, 1, 2026, senf, "Senf");
    // A whole-field row with following crops on parts 1 to 3: one plot row and two extra rows.
    kultur(2, 0, 3, "20250901", "20260601", 1);
    kultur(2, 1, 2.5, "20260610", "20261220", 2, 1, 2026, senf, "Senf");
    kultur(2, 2, 0.5, "20260610", "20261220", 3, 1, 2026, senf, "Senf");
    kultur(2, 3, 3, "20260610", "20261220", 4, 1, 2026, senf, "Senf");
    bericht(true);
    // Rows: 1/1 with the neighbour, 1/2 alone, 1 (the whole field itself, 4 ha), 2 with part 1, two extra rows,
    // 2/1, 2/2, 2/3 as rows of their own.
    EXPECT_NE(lauf("Senf 2,50 ha"), nullptr);
    EXPECT_NE(lauf("Senf 0,50 ha"), nullptr);
    EXPECT_NE(lauf("Senf 4,00 ha"), nullptr);
    const QStringList z = zeilen();
    EXPECT_TRUE(z.contains("Summe 17,00")) << z.join('\n').toStdString();
    // The grey row lines: 1 with an extra row for the earlier crop of part 2, 1/1, 1/2, 2 with two extra rows,
    // 2/1, 2/2, 2/3.
    int reihen = 0;
    for (double y = 29; y < 200; y += 10)
        reihen += int(waagrechte(y, FarbeGrau).size());
    EXPECT_EQ(reihen, 10);
    // Before the second crops, parts 2 and 3 of field 2 (3,5 ha) have no crop: their earlier crop is the whole
    // field's, which they pass over. From 1 June the part-2 row of field 1 is open too (2 ha), and row 2 covers
    // 2,5 of its 3 ha in its gap of 9 days.
    EXPECT_EQ(tageszeile(5).value(0), "3,50");
    EXPECT_EQ(tageszeile(5).value(5), "6,00");
}

TEST_F(Immergruen, FourteenRowsAPageAndTheTotalsWithTheFifteenPercentTest)
{
    // Field 15 is open from 1 July: 1 ha of 15, below the 2,25 ha of 15 %.
    for (int feld = 1; feld <= 15; ++feld)
        kultur(feld, 0, 1, "20250901", feld == 15 ? "20260701" : "20261220");
    bericht(true);
    ASSERT_EQ(dokument().pageCount(), 3);
    EXPECT_NE(lauf("14", nullptr), nullptr);
    int seite = 0;
    lauf("14", &seite);
    EXPECT_EQ(seite, 1);
    EXPECT_NEAR(sy(lauf("14")->y()), 152, 1e-6);
    lauf("15", &seite);
    EXPECT_EQ(seite, 2);
    EXPECT_EQ(maxima().value(6), "1,00");
    EXPECT_EQ(farbe("2,25"), classicColor(Fenstertextfarbe));
    // The day table on a page of its own ending at 164.5.
    bool boden = false;
    for (const LineItem* l : dokument().pages[2].lines())
        boden |= std::abs(sy(l->from.y()) - 164.5) < 1e-6 && sy(l->from.y()) == sy(l->to.y());
    EXPECT_TRUE(boden);
    EXPECT_TRUE(tageszeile(29).value(1).isEmpty() || tageszeile(29).size() == 11);
}

TEST_F(Immergruen, ExactlyFifteenPercentIsWindowTextAboveIsRed)
{
    // 20 ha: a plot of 3 ha open in July and August (a gap of 62 days before its catch crop) is exactly 15 %,
    // one of 3.5 ha open from September above it.
    kultur(1, 0, 13.5, "20250901", "20261220");
    kultur(2, 0, 3, "20250901", "20260701");
    kultur(2, 0, 3, "20260901", "20261220", 2, 3);
    kultur(3, 0, 3.5, "20250901", "20260901");
    bericht();
    EXPECT_EQ(maxima().value(6), "3,00");
    EXPECT_TRUE(zeilen().contains("Summe 20,00"));
    const TextRun* juli = nullptr;
    const TextRun* sept = nullptr;
    for (const TextRun* t : dokument().pages[0].texts()) {
        if (t->text == "3,00")
            juli = t;
        if (t->text == "3,50")
            sept = t;
    }
    ASSERT_NE(juli, nullptr);
    ASSERT_NE(sept, nullptr);
    EXPECT_EQ(juli->color, classicColor(Fenstertextfarbe));
    EXPECT_EQ(sept->color, classicColor(FarbeRot));
    EXPECT_EQ(dokument().pageCount(), 1);
}

TEST_F(Immergruen, ACropWithoutItsMasterRowIsPassedOverAndANullFarmNumberLeavesOutTheFarmLine)
{
    einstellen("Allgemein", "Betriebsnummer", Variant::null());
    kultur(1, 0, 1, "20250901", "20261220", 1, 1, 2026, Variant(std::int32_t(999999)));
    kultur(2, 0, 2, "20250901", "20261220");
    const Variant wiese = kulturstamm(4, "Wiese", 1);
    kultur(3, 0, 5, "20250901", "20261220", 1, 1, 2026, wiese, "Wiese");
    bericht();
    const QStringList z = zeilen();
    EXPECT_TRUE(z.contains("Summe 2,00")) << z.join('\n').toStdString();
    EXPECT_EQ(lauf("1"), nullptr);
    EXPECT_EQ(lauf("3"), nullptr);
    for (const QString& zeile : z)
        EXPECT_FALSE(zeile.startsWith("Betriebsnummer")) << zeile.toStdString();
}

// A crop before the row's crop with no harvest or break-up of its own (a catch crop killed by the frost) ended at
// the latest on the day the row's crop was sown: its bar and its days stop there, the row's crop keeps its caption
// in sight and no day counts twice. One that was broken up earlier keeps its end and the gap to the row's crop.
TEST_F(Immergruen, AnEarlierCropWithoutItsEndEndsWhereTheRowsCropBegins)
{
    struct Fall {
        const char* umbruch;
        const char* tage;
        const char* ende;
        int luecken;
    };
    for (const Fall& f : {Fall{nullptr, "260 Tage", "20260425", 0}, Fall{"20260401", "236 Tage", "20260401", 1}}) {
        leeren("Maßnahmen");
        leeren("Anbau");
        kultur(1, 0, 1, "20260425", "20261020", 1, 1, 2026, Variant(), QStringLiteral("Körnermais"));
        const Variant zwischenfrucht = kultur(1, 0, 1, "20250808", nullptr, 1, 3, 2025, senf, "Senf");
        if (f.umbruch)
            massnahme(zwischenfrucht, umbruch, f.umbruch);
        bericht(true);
        const std::string fall = f.tage;
        EXPECT_NE(lauf(f.tage), nullptr) << fall;
        EXPECT_NE(lauf("178 Tage"), nullptr) << fall;
        const auto b = balken();
        ASSERT_EQ(b.size(), 2u) << fall;
        EXPECT_NEAR(sx(b[0]->rect.left()), Jahresachse("20260425"), 1e-4) << fall;
        EXPECT_NEAR(sx(b[1]->rect.left()), 26.0, 1e-4) << fall;
        EXPECT_NEAR(sx(b[1]->rect.right()), Jahresachse(f.ende), 1e-4) << fall;
        const TextRun* koernermais = lauf("Körnermais");
        ASSERT_NE(koernermais, nullptr) << fall;
        EXPECT_GE(sx(koernermais->box.left()), sx(b[1]->rect.right())) << "the caption lies beside the catch crop";
        EXPECT_EQ(waagrechte(20, Fenstertextfarbe).size() + waagrechte(20, FarbeRot).size(), size_t(f.luecken))
            << fall;
        // 24 April is covered (by the catch crop, or after the break-up by the short gap), 25 April by the maize.
        EXPECT_EQ(tageszeile(24).value(3), "0,00") << fall;
        EXPECT_EQ(tageszeile(25).value(3), "0,00") << fall;
    }
}

// A catch crop without its end ends at the latest where the next crop on its field begins, not on the day the
// sheet is printed (31 December 2026 here): sown on 8 August 2025 after the wheat, 260 days to the maize's sowing
// of 25 April 2026; broken up on 1 March, 205 days; only without a crop after it it stands to the printing day.
TEST_F(Immergruen, ACatchCropWithoutItsEndEndsWhereTheNextCropBegins)
{
    struct Fall {
        const char* umbruch;
        const char* mais;   // the next crop's sowing; nullptr: none
        const char* tage;
    };
    for (const Fall& f : {Fall{nullptr, "20260425", "260 Tage"}, Fall{"20260301", "20260425", "205 Tage"},
                          Fall{nullptr, nullptr, "510 Tage"}}) {
        SCOPED_TRACE(f.tage);
        leeren("Maßnahmen");
        leeren("Anbau");
        kultur(1, 0, 1, "20241001", "20250720", 1, 1, 2025);
        const Variant zwischenfrucht = kultur(1, 0, 1, "20250808", nullptr, 2, 3, 2025, senf, "Senf");
        if (f.umbruch)
            massnahme(zwischenfrucht, umbruch, f.umbruch);
        if (f.mais)
            kultur(1, 0, 1, f.mais, "20261020", 1, 1, 2026, Variant(), QStringLiteral("Körnermais"));
        bericht(false, 2025);
        EXPECT_NE(lauf(f.tage), nullptr);
        if (f.mais)
            EXPECT_EQ(lauf("510 Tage"), nullptr);
    }
}

TEST_F(Immergruen, ADayCoveredTwiceShowsZeroInTheDayTable)
{
    kultur(1, 0, 1, "20250901", "20261220");
    kultur(1, 0, 1, "20260101", "20260301", 2);
    bericht(true);
    EXPECT_EQ(tageszeile(10).value(0), "0,00");
    EXPECT_EQ(farbe("Tag"), classicColor(Fenstertextfarbe));
}

} // namespace
} // namespace fq::test

namespace fq::test {
namespace {

TEST_F(Immergruen, TheDayTableIsExactlyOneMorePageAndAFixtureSheetAsTheReferenceText)
{
    kultur(1, 0, 2, "20250915", "20260720", 1);
    kultur(1, 0, 2, "20260801", "20261010", 2, 3, 2026, senf, "Senf");
    kultur(2, 1, 1.5, "20260310", "20260805", 1);
    kultur(2, 0, 3, "20260901", "20270715", 2, 1, 2026, senf, "Senf");
    bericht(false);
    EXPECT_EQ(dokument().pageCount(), 1);
    bericht(true);
    ASSERT_EQ(dokument().pageCount(), 2);
    referenzVergleichen(seitentext(), QStringLiteral("/reports/records/tests/Immergruen_Testbetrieb_2026.txt"));
}

} // namespace
} // namespace fq::test

namespace fq::test {
namespace {

// Every item of the last preview with its place, size, text, font and colours, one a line: the whole drawing,
// so that two runs compared by it are the same to the last stroke.
QString zeichnungstext(const PageDocument& dokument)
{
    const auto zahl = [](double z) { return QString::number(z, 'f', 4); };
    const auto rechteck = [&](const QRectF& r) {
        return zahl(r.left()) + u' ' + zahl(r.top()) + u' ' + zahl(r.width()) + u' ' + zahl(r.height());
    };
    QStringList zeilen{dokument.title};
    for (const Page& seite : dokument.pages) {
        zeilen << QStringLiteral("Seite %1 x %2").arg(zahl(seite.size().width()), zahl(seite.size().height()));
        for (const PageItem& item : seite.items) {
            if (const auto* t = std::get_if<TextRun>(&item))
                zeilen << QStringLiteral("T %1 %2 %3 %4 %5 %6")
                              .arg(rechteck(t->box), t->font.family, zahl(t->font.sizePt),
                                   QString::number(int(t->font.bold) + 2 * int(t->font.italic)
                                                   + 4 * int(t->font.underline)),
                                   t->color.name(), t->text);
            else if (const auto* l = std::get_if<LineItem>(&item))
                zeilen << QStringLiteral("L %1 %2 %3 %4 %5 %6")
                              .arg(zahl(l->from.x()), zahl(l->from.y()), zahl(l->to.x()), zahl(l->to.y()),
                                   zahl(l->widthMm), l->color.name());
            else if (const auto* r = std::get_if<RectItem>(&item))
                zeilen << QStringLiteral("R %1 %2 %3 %4").arg(rechteck(r->rect), zahl(r->penWidthMm),
                                                              r->penColor.name(), r->brushColor.name());
        }
    }
    return zeilen.join(u'\n') + u'\n';
}

// A crop year of the programme before 2023 draws its sheet exactly as the program always drew it: the drawing of
// each such year, kept beside this test from before the programme of 2023 joined the sheet.
TEST_F(Immergruen, AYearUpTo2022DrawsItsSheetAsBefore)
{
    for (int jahr : {2016, 2022}) {
        SCOPED_TRACE(jahr);
        leeren(QStringLiteral("Maßnahmen"));
        leeren(QStringLiteral("Anbau"));
        const auto tag = [jahr](int versatz, const char* monatTag) {
            return (QString::number(jahr + versatz) + QString::fromLatin1(monatTag)).toLatin1();
        };
        kultur(1, 0, 2, tag(-1, "0915").constData(), tag(0, "0720").constData(), 1, 1, jahr);
        kultur(1, 0, 2, tag(0, "0801").constData(), tag(0, "1010").constData(), 2, 3, jahr, senf, "Senf");
        kultur(2, 1, 1.5, tag(0, "0310").constData(), tag(0, "0805").constData(), 1, 1, jahr);
        kultur(2, 0, 3, tag(0, "0901").constData(), tag(1, "0715").constData(), 2, 1, jahr, senf, "Senf");
        bericht(true, jahr);
        referenzVergleichen(zeichnungstext(dokument()),
                            QStringLiteral("/reports/records/tests/Immergruen_Zeichnung_%1.txt").arg(jahr));
    }
}

} // namespace
} // namespace fq::test

namespace fq::test {
namespace {

// The sheet offers the years its rules were valid in and chooses the remembered year, else the farm's working year,
// else the nearest year it offers.
TEST_F(Immergruen, TheYearListOffersTheYearsOfTheProgrammesRules)
{
    struct Fall {
        Variant arbeitsjahr;
        const char* gemerkt;   // nullptr: nothing stored
        const char* gewaehlt;
    };
    // The cases without a stored year first: the store keeps what a case stored.
    const Fall faelle[] = {{Variant(std::int16_t(2026)), nullptr, "2026"}, {Variant::null(), nullptr, "2015"},
                           {Variant(std::int16_t(2014)), nullptr, "2015"}, {Variant(std::int16_t(2101)), nullptr, "2100"},
                           {Variant(std::int16_t(2026)), "2010", "2015"},  {Variant(std::int16_t(2026)), "2022", "2022"}};
    for (const Fall& fall : faelle) {
        einstellen("Einstellungenspeziell", "EinstellungJahr", fall.arbeitsjahr);
        if (fall.gemerkt)
            EinstellungSpeichern("FQ", "EinstellungJahr", fall.gemerkt);
        AusImmergruen& f = fenster();
        QStringList jahre;
        for (int i = 0; i < f.cbojahr.listCount(); ++i)
            jahre << f.cbojahr.list(i);
        EXPECT_EQ(jahre.first(), "2015");
        EXPECT_EQ(jahre.last(), "2100");
        EXPECT_EQ(jahre.size(), 86);
        EXPECT_EQ(f.cbojahr.text(), fall.gewaehlt) << debugText(fall.arbeitsjahr).toStdString() << " "
                                                   << (fall.gemerkt ? fall.gemerkt : "-");
        f.Unload();
    }
}

// Which record windows offer which crop years, by the rows of the law tables.
TEST(Aufzeichnungsjahre, EachSheetForTheYearsOfItsRules)
{
    GlobaleZuruecksetzen();
    struct Fall {
        const char* regel;   // the window's rule, "" none
        int jahr;
        bool angeboten;
    };
    const Fall faelle[] = {
        {"Immergruen.Programm", 1990, false}, {"Immergruen.Programm", 2014, false},
        {"Immergruen.Programm", 2015, true},  {"Immergruen.Programm", 2022, true},
        {"Immergruen.Programm", 2023, true},  {"Immergruen.Programm", 2100, true},
        {"Programm.Name", 2006, false},       {"Programm.Name", 2007, true},
        {"OEPUL2007.Aufzeichnung", 2006, false}, {"OEPUL2007.Aufzeichnung", 2007, true},
        {"OEPUL2007.Aufzeichnung", 2014, true},  {"OEPUL2007.Aufzeichnung", 2015, false},
        {"OEPUL2007.Aufzeichnung", 2026, false},
        {"CC.Aufzeichnung", 2004, false},        {"CC.Aufzeichnung", 2005, true},
        {"CC.Aufzeichnung", 2022, true},         {"CC.Aufzeichnung", 2023, false},
        {"Bilanz.Uebertrag", 2022, false},       {"Bilanz.Uebertrag", 2023, true},
        {"", 1990, true},                     {"", 2100, true},
    };
    for (const Fall& f : faelle) {
        Aufzeichnungsfensterart art;
        art.jahresregel = QString::fromUtf8(f.regel);
        EXPECT_EQ(JahrAngeboten(art, f.jahr), f.angeboten) << f.regel << " " << f.jahr;
    }
}

// The sheet is titled by the programme of its year; from 2023 it adds the least share covered from 1 November,
// against the 80 % the conditionality asks, red below it.
TEST_F(Immergruen, TheProgrammeOfTheYearTitlesTheSheetAndTheSoilCoverShareFrom2023)
{
    struct Fall {
        int jahr;
        const char* programm;
        bool gloez;
    };
    for (const Fall& f : {Fall{2022, "ÖPUL 2015", false}, Fall{2023, "ÖPUL 2023", true}, Fall{2026, "ÖPUL 2023", true}}) {
        SCOPED_TRACE(f.jahr);
        leeren(QStringLiteral("Maßnahmen"));
        leeren(QStringLiteral("Anbau"));
        const QString j = QString::number(f.jahr);
        // 3 ha covered all autumn, 1 ha harvested on 10 October and left bare.
        kultur(1, 0, 3, (QString::number(f.jahr - 1) + "0915").toLatin1().constData(),
               (QString::number(f.jahr + 1) + "0720").toLatin1().constData(), 1, 1, f.jahr);
        kultur(2, 0, 1, (j + "0310").toLatin1().constData(), (j + "1010").toLatin1().constData(), 1, 1, f.jahr);
        bericht(false, f.jahr);
        EXPECT_EQ(dokument().title, QString::fromUtf8(f.programm) + " - System Immergrün - Aufzeichnungsblatt " + j);
        const QString zeile = "GLÖZ 6 Mindestbodenbedeckung ab 01.11.: bedeckt mindestens 75,0 %, verlangt 80 %";
        EXPECT_EQ(lauf(zeile) != nullptr, f.gloez) << zeilen().join('\n').toStdString();
        if (f.gloez)
            EXPECT_EQ(farbe(zeile), classicColor(FarbeRot));
    }
    // Every plot covered: the line in the window's text colour.
    leeren(QStringLiteral("Maßnahmen"));
    leeren(QStringLiteral("Anbau"));
    kultur(1, 0, 3, "20250915", "20270720", 1, 1, 2026);
    bericht(false, 2026);
    const QString zeile = "GLÖZ 6 Mindestbodenbedeckung ab 01.11.: bedeckt mindestens 100,0 %, verlangt 80 %";
    ASSERT_NE(lauf(zeile), nullptr) << zeilen().join('\n').toStdString();
    EXPECT_EQ(farbe(zeile), classicColor(Fenstertextfarbe));
}

} // namespace
} // namespace fq::test
