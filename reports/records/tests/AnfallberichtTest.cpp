// The nitrogen and phosphorus sheets of the farm-manure accumulation on fixture farms, read back from the recorded
// preview: what they list against what the calculation stores, the coding filter, the page test before table 2,
// row breaks with repeated heads, the header and the margins.

#include "reports/records/tests/AufzeichnungTest.h"

#include "data/Mengenanfall.h"
#include "platform/runtime/Conversions.h"
#include "reports/records/Anfallbericht.h"
#include "ui/Globals.h"
#include "ui/frmaus0.h"

#include <QRegularExpression>

namespace fq::test {
namespace {

// Tests build their farm with duenger() and vieh(), draw it with blatt() and compare the lines of
// the sheet through zeile() and abschnitt(), or the stored totals through gespeichert(). A manure
// has to be added before the livestock that refers to it, because vieh() stores the key that
// duenger() returned.
class Anfallberichte : public AufzeichnungTest {
protected:
    Anfallberichte()
    {
        // Manures refer to their unit by Lnummer, not by nummer, so the keys are looked up once
        // for all rows a test adds.
        m3 = wertLesen("Select Lnummer from Einheiten where nummer = 7");
        tonne = wertLesen("Select Lnummer from Einheiten where nummer = 3");
    }
    Variant wertLesen(const char* sql)
    {
        auto rs = db.openRecordset(QString::fromUtf8(sql));
        return rs->Fields(0).Value();
    }
    // Returns the new row's key, which vieh() stores and gespeichert() searches by. The contents
    // 0.5 and 0.25 are start values: a sheet that prints 0,50 or 0,25 shows that no run has
    // replaced them.
    Variant duenger(int nummer, const QString& name, const Variant& einheit, double anfall, int art = 1, int aktiv = 1)
    {
        return anfuegen("Dünger", {{"nummer", Variant(std::int16_t(nummer))}, {"bezeichnung", Variant(name)},
                                   {"Art", Variant(std::int16_t(art))}, {"Aktiv", Variant(std::int16_t(aktiv))},
                                   {"einheit", einheit}, {"anfall", anfall}, {"N", 0.5}, {"p", 0.25}});
    }
    // One livestock row, filled by position in the tests, so the order of the fields matters.
    // stueck is the head count on the reference day and decides whether the row is listed; stueck2
    // is the average count that the kilograms are worked out with. n1 and p1 belong to the first
    // manure, n2 and p2 to the second.
    struct Tier {
        double stueck = 1, stueck2 = 1;
        Variant duenger1 = Variant(0);
        double n1 = 0, p1 = 0;
        Variant duenger2 = Variant(0);
        double n2 = 0, p2 = 0;
        int system = 1;
        QString codierung;
    };
    // An empty coding is stored as Null, not as an empty text.
    void vieh(int nummer, const QString& name, const Tier& t, int jahr = 2026)
    {
        anfuegen("Vieh", {{"Jahr", jahr}, {"nummer", nummer}, {"bezeichnung", Variant(name)}, {"stück", t.stueck},
                          {"stück2", t.stueck2}, {"entmistungssystem", Variant(std::int16_t(t.system))},
                          {"dünger", t.duenger1}, {"AnfallN", t.n1}, {"AnfallP", t.p1}, {"Dünger2", t.duenger2},
                          {"Anfall2N", t.n2}, {"Anfall2P", t.p2},
                          {"Codierung", t.codierung.isEmpty() ? Variant::null() : Variant(t.codierung)}});
    }
    void blatt(Naehrstoff n, const QString& codierung = QString())
    {
        const size_t vorher = vorschauen.gezeigt.size();
        AnfallberichtZeichnen(app(), n, Aufzeichnungsauswahl{2026, QStringLiteral("2026"), codierung});
        ASSERT_EQ(vorschauen.gezeigt.size(), vorher + 1);
    }
    // Reads a manure by its key, by default the total in AnfallZ. That column holds the nutrient
    // of the last run, be it nitrogen or phosphorus.
    double gespeichert(const Variant& duenger, const char* feld = "AnfallZ")
    {
        auto rs = db.openRecordset(QStringLiteral("Select %1 from Dünger where Lnummer = ?").arg(QString::fromUtf8(feld)),
                                   {duenger});
        return CDbl(rs->Fields(0).Value());
    }
    // Compares whole lines: a text that is only part of a line is not found.
    bool zeile(const QString& text) const { return zeilen().contains(text); }
    // The lines from `von` up to the line before `bis`.
    QStringList abschnitt(const QString& von, const QString& bis) const
    {
        const QStringList z = zeilen();
        const qsizetype a = z.indexOf(von);
        const qsizetype b = z.indexOf(bis, a + 1);
        return a < 0 || b < 0 ? QStringList() : z.mid(a + 1, b - a - 1);
    }

    Variant m3, tonne;
};

// A farm of two cattle kinds whose second manure is counted outside "Mist+Jauche" too, one row without a head on the
// reference day and one without an average count.
class AnfallberichtRinder : public Anfallberichte {
protected:
    AnfallberichtRinder()
    {
        guelle = duenger(11, "Rindergülle", m3, 600);
        mist = duenger(13, "Rindermist", tonne, 170);
        jauche = duenger(15, "Rinderjauche", m3, 25);
        // The values run reference day, average, manure, N, P: 62 average head × 37.8 = 2,343.6 kg
        // N. The 64 of the reference day only puts the row on the sheet.
        vieh(1, "Mastrind", {64, 62, guelle, 37.8, 19});
        vieh(2, "Kalb", {22, 21, mist, 10, 5, jauche, 5.5, 2});
        // The closing 0 is the system, which puts this row's second manure outside "Mist+Jauche";
        // the other rows keep 1.
        vieh(3, "Kalbin", {12, 11, mist, 36.45, 20, guelle, 4, 1, 0});
        // Counted by mistake, this row would add 5 × 40 = 200 kg N to the slurry, and the 2025 row
        // below 10 × 40 = 400, so either would show in the totals.
        vieh(4, "Ochse abgegangen", {0, 5, guelle, 40, 20});
        vieh(5, "Stier ohne Durchschnitt", {3, 0, guelle, 40, 20});
        vieh(6, "Mastrind 2025", {10, 10, guelle, 40, 20}, 2025);
    }
    Variant guelle, mist, jauche;
};

// Both runs write AnfallZ, so after a phosphorus run it holds 62 × 19 + 11 × 1 = 1,189 kg P for
// the slurry. The nitrogen sheet therefore has to work out its kilograms from the livestock
// instead of reading that column. The content stays at 0,50, as this run does not touch N.
TEST_F(AnfallberichtRinder, AfterAPhosphorusRunTheNitrogenSheetShowsNitrogenTotals)
{
    ASSERT_TRUE(MengenanfallSpeichern(2026, Naehrstoff::Phosphor).isEmpty());
    EXPECT_NEAR(gespeichert(guelle), 62 * 19 + 11 * 1, 1e-9);
    blatt(Naehrstoff::Stickstoff);
    // 62 × 37,8 + 11 × 4 = 2.387,6; 21 × 10 + 11 × 36,45 = 610,95; 21 × 5,5 = 115,5; the contents as stored.
    EXPECT_EQ(abschnitt("Rindergülle m³ 600 2.388 0,50", "Kontrollsumme 3.115"),
              (QStringList{"Rindermist t 170 611 0,50", "Rinderjauche m³ 25 116 0,50"}))
        << seitentext().toStdString();
    EXPECT_TRUE(zeile("N-Anfall aus der Tierhaltung"));
}

TEST_F(AnfallberichtRinder, ItListsTheRowsTheCalculationUsesAndItsSumsAreTheStoredTotals)
{
    ASSERT_TRUE(MengenanfallSpeichern(2026, Naehrstoff::Stickstoff).isEmpty());
    // The sums add the rounded figures of the lines: 2,344 + 210 + 116 + 401 + 44 + 0 = 3,115. The
    // unrounded total is 3,114.05 and would print as 3.114. Table 2 reaches the same 3,115 from
    // 2,388 + 611 + 116.
    blatt(Naehrstoff::Stickstoff);
    EXPECT_EQ(abschnitt("kg/Tier kg/Jahr", "Summe 3.115"),
              (QStringList{"Mastrind 62,00 37,80 2.344 Rindergülle",
                           // The calves' liquid manure goes on its own line, below their solid manure.
                           "Kalb 21,00 10,00 210 Rindermist", "5,50 116 Rinderjauche",
                           // A second manure outside "Mist+Jauche" prints where the calculation counts it.
                           "Kalbin 11,00 36,45 401 Rindermist", "4,00 44 Rindergülle",
                           // No head on the reference day: left out; no average count: listed with 0.
                           "Stier ohne Durchschnitt 0,00 40,00 0 Rindergülle"}))
        << seitentext().toStdString();
    // The stored totals 2.387,6, 610,95 and 115,5, rounded, and their control sum, which the livestock sum equals.
    EXPECT_NEAR(gespeichert(guelle), 2387.6, 1e-9);
    EXPECT_NEAR(gespeichert(mist), 610.95, 1e-9);
    EXPECT_NEAR(gespeichert(jauche), 115.5, 1e-9);
    // After the run the contents are the total divided by ten times the yearly amount: 2,387.6 /
    // 6,000 = 0.398, printed as 0,40, and 115.5 / 250 = 0.462, printed as 0,46.
    EXPECT_EQ(abschnitt("Einheiten/Jahr Tierhaltung in %", "Kontrollsumme 3.115"),
              (QStringList{"Rindergülle m³ 600 2.388 0,40", "Rindermist t 170 611 0,36", "Rinderjauche m³ 25 116 0,46"}))
        << seitentext().toStdString();
}

TEST_F(AnfallberichtRinder, ThePhosphorusSheetHasItsOwnHeadsAndFigures)
{
    // No run precedes this sheet, so the contents are still the 0,25 of duenger(), while the
    // kilograms come from the livestock: 1,178 + 105 + 42 + 220 + 11 = 1,556.
    blatt(Naehrstoff::Phosphor);
    EXPECT_TRUE(AktuellesVorschaufenster().vsp1.Header().endsWith("|            P-Berechnung Wirtschaftsdünger|Seite %d"));
    EXPECT_TRUE(zeile("P-Anfall aus der Tierhaltung"));
    EXPECT_TRUE(zeile("Mastrind 62,00 19,00 1.178 Rindergülle"));
    EXPECT_TRUE(zeile("Summe 1.556"));
    EXPECT_TRUE(zeile("Rindergülle m³ 600 1.189 0,25"));
    EXPECT_TRUE(zeile("Kontrollsumme 1.556"));
    for (const char* kopf : {"P-Anfall", "kg P aus", "P-Gehalt"})
        EXPECT_NE(lauf(QString::fromUtf8(kopf)), nullptr) << kopf;
    // The N head must be gone, not merely joined by the P head.
    EXPECT_EQ(lauf("N-Gehalt"), nullptr);
}

TEST_F(Anfallberichte, ACodingWithAQuoteMatchesOnlyItselfWhileTable2CoversAllCodings)
{
    const Variant guelle = duenger(11, "Gülle", m3, 100);
    // One animal row is reused and only its coding changes, so each of the five kinds brings 2 ×
    // 10 = 20 kg. The filtered table 1 then sums to 20, while table 2 shows 100 for all five.
    Tier t{2, 2, guelle, 10};
    for (const auto& [nummer, codierung] : std::vector<std::pair<int, QString>>{
             {1, "O'D"}, {2, "OD"}, {3, "O''D"}, {4, "'"}, {5, "O'D'"}}) {
        t.codierung = codierung;
        vieh(nummer, "Tier " + codierung, t);
    }
    // The quote would end a text literal in a query, and the neighbours OD, O''D and O'D' would
    // show up if it were dropped, doubled or matched loosely.
    blatt(Naehrstoff::Stickstoff, QStringLiteral("O'D"));
    EXPECT_EQ(abschnitt("kg/Tier kg/Jahr", "Summe 20"),
              QStringList{"Tier O'D 2,00 10,00 20 Gülle"})
        << seitentext().toStdString();
    EXPECT_TRUE(zeile("Gülle m³ 100 100 0,50"));
    EXPECT_TRUE(zeile("Kontrollsumme 100"));
}

TEST_F(Anfallberichte, Table2StaysOnThePageUpTo150AndMovesOnAbove)
{
    for (const double y : {150.0, 151.0}) {
        Anfallbericht bericht(app(), Naehrstoff::Stickstoff, Aufzeichnungsauswahl{2026, QStringLiteral("2026"), {}});
        bericht.Tierhaltung();
        // Set between the two tables, because Tierhaltung() moves y itself and Verteilung()
        // decides from it whether a new page is needed. 150 is the last position that stays on
        // page 1.
        bericht.blatt.y = y;
        bericht.Verteilung();
        // Comes before the checks, which read the last sheet shown.
        bericht.Ende();
        int seite = 0;
        ASSERT_NE(lauf("Verteilung auf Wirtschaftsdünger", &seite), nullptr);
        EXPECT_EQ(seite, y > 150 ? 2 : 1) << y;
        EXPECT_EQ(dokument().pageCount(), y > 150 ? 2 : 1) << y;
    }
}

TEST_F(Anfallberichte, ManyLivestockRowsBreakWithRepeatedHeadsInsideTheMargins)
{
    const Variant mist = duenger(13, "Mist", tonne, 500);
    const Variant jauche = duenger(15, "Jauche", m3, 100);
    for (int i = 1; i <= 80; ++i) {
        Tier t{1, 1, mist, 1};
        // Odd animals get a second manure and thus a second line: 80 + 40 = 120 lines of 1 kg
        // each, hence the sums of 120 and at least three pages.
        if (i % 2) {
            t.duenger2 = jauche;
            t.n2 = 1;
        }
        vieh(i, QStringLiteral("Tier %1").arg(i), t);
    }
    blatt(Naehrstoff::Stickstoff);
    ASSERT_GE(dokument().pageCount(), 3);
    EXPECT_EQ(ausserhalbDerRaender(dokument()), QStringList());
    int mitTieren = 0;
    for (int p = 0; p < dokument().pageCount(); ++p) {
        const QStringList z = pageTextLines(dokument().pages[size_t(p)]);
        EXPECT_TRUE(z.first().endsWith("Seite " + QString::number(p + 1))) << p;
        // Every page that lists livestock opens under the table's title and heads.
        if (!z.filter(QRegularExpression("^Tier \\d+ ")).isEmpty()) {
            // Counted so that the checks on heads cannot pass by finding no page with livestock.
            ++mitTieren;
            EXPECT_TRUE(z.contains("N-Anfall aus der Tierhaltung")) << p;
            EXPECT_TRUE(z.contains("kg/Tier kg/Jahr")) << p;
        }
    }
    EXPECT_GE(mitTieren, 3);
    EXPECT_TRUE(zeile("Summe 120"));
    EXPECT_TRUE(zeile("Kontrollsumme 120"));
}

TEST_F(Anfallberichte, TheHeaderKeepsItsTwelveBlanksAndTheMarginsOfANewFarm)
{
    einstellen("Allgemein", "Betriebname", Variant("  Huber  "));
    einstellen("Einstellungenallgemein", "Druckseitelinks", 2.0);
    einstellen("Einstellungenallgemein", "Druckseiteoben", 1.5);
    blatt(Naehrstoff::Stickstoff);
    const PageSurface& s = AktuellesVorschaufenster().vsp1;
    // The farm name loses its outer blanks, whereas the twelve before the title stay. The bars
    // part the header into left, middle and right, and %d becomes the page number, as the first
    // line of the page shows.
    EXPECT_EQ(s.Header(), "Huber|" + QString(12, ' ') + "N-Berechnung Wirtschaftsdünger|Seite %d");
    EXPECT_EQ(pageTextLines(dokument().pages[0]).first(),
              "Huber " + QString(12, ' ') + "N-Berechnung Wirtschaftsdünger Seite 1");
    EXPECT_EQ(s.MarginLeft(), 12);
    EXPECT_EQ(s.MarginTop(), 22);
    EXPECT_EQ(s.MarginRight(), 21);
    // Without livestock and manures: the heads, the sums 0 and the frame.
    EXPECT_TRUE(zeile("Summe 0"));
    // An empty farm still gets both sum lines instead of a sheet that breaks off.
    EXPECT_TRUE(zeile("Kontrollsumme 0"));
    EXPECT_EQ(AktuellesVorschaufenster().Tag, "01");
}

} // namespace
} // namespace fq::test
