// The whole-farm nitrogen record on fixture farms, read back from the recorded preview: the frame (numbering,
// margins, page tests, boxes), each section's figures with their rounding, the verdicts and their colours.

#include "reports/records/tests/AufzeichnungTest.h"

#include "checks/StickstoffKontrolle.h"

#include "platform/pages/ClassicColor.h"
#include "platform/runtime/Conversions.h"
#include "reports/records/Aufzeichnungsblatt.h"
#include "reports/records/Napvaufzeichnung.h"
#include "reports/records/Stickstoffbilanz.h"
#include "ui/Einstellungen.h"
#include "ui/Globals.h"
#include "ui/frmaus0.h"

namespace fq::test {
namespace {

// Builds a farm's rows in the fixture database, runs the nitrogen preview through its window and
// compares the drawn lines, colours and page positions with figures worked out by hand. The row
// helpers file their data under `erntejahr`, and `bericht` then picks that year in the window, so
// the year has to be settled before the first row goes in. `zeile`, `kasten` and `farbe` read what
// the last run drew. The derived fixture at the end switches the same helpers to the second window
// and its own rules. Amounts are chosen close to rounding edges and limits, so a change in
// rounding order shows up as a changed digit.
class Stickstoffbericht : public AufzeichnungTest {
protected:
    // The result is the new row's key, which `vieh` takes as `TierartL`. The kind steers the
    // manure column: in the livestock test kind 1 lands in the second column, while kinds 0 and 3
    // and a missing kind share the first.
    Variant tierart(int art)
    {
        return anfuegen("Tierarten", {{"nummer", Variant(std::int16_t(art + 1))}, {"bezeichnung", Variant("Art")},
                                      {"Art", Variant(std::int16_t(art))}});
    }
    // `stück` and `stück2` get the same count, so a row made here does not show which of the two a
    // run reads; a test that cares about the difference has to write its own row. `anfallN` and
    // `anfall2N` are per head.
    void vieh(int nummer, const QString& name, double stueck, int system, double anfallN, double anfall2N = 0,
              const Variant& art = Variant::null(), const QString& codierung = QString())
    {
        anfuegen("Vieh", {{"Jahr", erntejahr}, {"nummer", nummer}, {"bezeichnung", Variant(name)},
                          {"stück", stueck}, {"stück2", stueck}, {"GVE1", 0.6},
                          {"entmistungssystem", Variant(std::int16_t(system))}, {"AnfallN", anfallN},
                          {"Anfall2N", anfall2N}, {"TierartL", art},
                          {"Codierung", codierung.isEmpty() ? Variant::null() : Variant(codierung)}});
    }
    // `wdart` decides the column a transfer with this fertiliser goes to, and `n` is its nitrogen
    // in percent. The mineral fertilisers of these tests use art 0 with a null `wdart`.
    Variant duenger(int nummer, const QString& name, int art, const Variant& wdart, double n = 0)
    {
        return anfuegen("Dünger", {{"nummer", Variant(std::int16_t(nummer))}, {"bezeichnung", Variant(name)},
                                   {"Art", Variant(std::int16_t(art))}, {"wdart", wdart}, {"N", n}});
    }
    // `art` 1 enters a transfer of manure, where the N figures are kilograms per unit of `menge`;
    // `art` 2 enters a planned purchase, where `anfall1N` is a percentage. So 12.5 at 3 gives 37.5
    // kg under art 1, while 1,250 kg at 27 gives 337.5 kg under art 2.
    void transfer(int art, int nummer, const QString& name, double menge, double anfall1N, const Variant& duenger,
                  double anfall2N = 0, double anfall3N = 0)
    {
        anfuegen("Dtrans", {{"Jahr", erntejahr}, {"Art", Variant(std::int16_t(art))}, {"nummer", Variant(std::int16_t(nummer))},
                            {"bezeichnung", Variant(name)}, {"menge", menge}, {"Anfall1N", anfall1N},
                            {"Anfall2N", anfall2N}, {"Anfall3N", anfall3N}, {"dünger", duenger}});
    }
    // A main crop of `jahr` (0: the fixture's crop year) on its own field piece.
    void flaeche(double ha, int feldstueck = 1, const Variant& kultur = Variant(0), int jahr = 0,
                 double ertrag = 0, double vorfrucht = 0)
    {
        anbauAnlegen(jahr ? jahr : erntejahr, feldstueck, "Feld", 0, 1, ha, kultur, 1, "Kultur");
        // `anbauAnlegen` takes neither yield nor pre-crop effect, so both are written afterwards.
        // The descending order puts the row with the highest `Lnummer` first, and that has to be
        // the one just added.
        auto rs = db.openRecordset("Select * from Anbau order by Lnummer desc");
        rs->Edit();
        rs->Fields("Erntegutmenge").setValue(Currency::fromDouble(ertrag));
        rs->Fields("VorfruchtwirkungN").setValue(Currency::fromDouble(vorfrucht));
        rs->Update();
    }
    void bericht(bool stichtag = false, bool geplant = true)
    {
        // Both windows are driven through `AusCCNDuengung`, so one run helper serves both rule
        // sets.
        AusCCNDuengung& f = oepul ? oepulFenster() : fenster();
        f.cbojahr.setText(QString::number(erntejahr));
        driver.click(stichtag ? f.optstichtag : f.optdurchschnitt);
        driver.click(geplant ? f.optgeplant : f.opttatsaechlich);
        vorschau(f);
        // A fatal assertion inside a helper leaves just the helper. The calling test goes on, so
        // its later checks may fail as well; this is the failure to look at first.
        ASSERT_FALSE(vorschauen.gezeigt.empty());
    }
    // Compares complete lines, not parts of them: a figure with one digit more, or an additional
    // column, does not match.
    bool zeile(const QString& text) const { return zeilen().contains(text); }
    // The lines of the box under `titel`, up to its verdict.
    QStringList kasten(const QString& titel, int zeilenZahl = 5) const
    {
        const QStringList z = zeilen();
        const qsizetype i = z.indexOf(titel);
        // Without this test a title that is not found would give index -1, and `mid(0, …)` would
        // return the first lines of the document as if they were the box.
        return i < 0 ? QStringList() : z.mid(i + 1, zeilenZahl);
    }
    bool oepul = false;   // the ÖPUL 2007 window draws the record
    int erntejahr = 2022;  // the crop year of the rows the fixture adds and of its runs: the record's last
    QColor farbe(const QString& text) const
    {
        // Text that was not drawn gives an invalid `QColor` in place of a null dereference, so the
        // comparison fails and the test carries on.
        const TextRun* t = lauf(text);
        return t ? t->color : QColor();
    }
};

// --- frame ---------------------------------------------------------------------------------------------------

TEST_F(Stickstoffbericht, TheNewWindowTakesTheNumberAfterTheLargestOpenOne)
{
    // `offen` holds the tags of the windows already open, `naechste` the number the next one must
    // get.
    struct Fall {
        std::vector<const char*> offen;
        std::int16_t naechste;
    };
    // The largest number counts, not the first gap: with 01 and 03 open the next is 4, and with
    // just 02 open it is 3. Tags reading as zero, even with letters behind, leave the count at 1.
    for (const Fall& fall : {Fall{{}, 1}, Fall{{"01"}, 2}, Fall{{"01", "03"}, 4}, Fall{{"02"}, 3}, Fall{{"0", "0abc"}, 1}}) {
        // The list is global, so windows from the round before would raise the next number.
        Vorschaufenster.clear();
        for (const char* tag : fall.offen) {
            auto w = std::make_shared<frmaus0>();
            w->Tag = QString::fromUtf8(tag);
            Vorschaufenster.push_back(w);
        }
        EXPECT_EQ(Aufzeichnungsblatt::NaechsteVorschaunummer(), fall.naechste) << fall.offen.size();
    }
    // Emptied again so that the sheet built next is the first window and must carry the two-digit
    // tag 01.
    Vorschaufenster.clear();
    Aufzeichnungsblatt blatt(app(), Blattformat{false, "Titel"});
    EXPECT_EQ(AktuellesVorschaufenster().Tag, "01");
}

TEST_F(Stickstoffbericht, MarginsAreMillimetresAndTheRightOneNeverNegative)
{
    struct Fall {
        double links, oben;
        double randLinks, randOben, randRechts;
    };
    // The figures follow left = setting + 10, top = setting + 20 and right = 23 - left setting,
    // not below 0. A left setting of 10 gives 20 and 13; 30 gives 40 and, in place of -7, 0. The
    // top setting 1.5 gives 21.5, which is rounded to 22.
    for (const Fall& fall : {Fall{10, 10, 20, 30, 13}, Fall{30, 0, 40, 20, 0}, Fall{2, 1.5, 12, 22, 21}}) {
        einstellen("Einstellungenallgemein", "Druckseitelinks", fall.links);
        einstellen("Einstellungenallgemein", "Druckseiteoben", fall.oben);
        Aufzeichnungsblatt blatt(app(), Blattformat{false, "Titel"});
        const PageSurface& s = AktuellesVorschaufenster().vsp1;
        EXPECT_EQ(s.MarginLeft(), fall.randLinks) << fall.links;
        EXPECT_EQ(s.MarginTop(), fall.randOben) << fall.oben;
        EXPECT_EQ(s.MarginRight(), fall.randRechts) << fall.links;
        EXPECT_EQ(s.MarginBottom(), 15);
        // The left margin is also kept in a global, which other tests here use to find the rules
        // on the page.
        EXPECT_EQ(DruckRandLinks, fall.randLinks);
    }
}

TEST_F(Stickstoffbericht, APageTestKeepsItsLimitAndTheBoxOpensFiveBelowTheNewPagesTop)
{
    Aufzeichnungsblatt blatt(app(), Blattformat{false, "Titel"});
    blatt.y = 150;
    // The limit itself still fits: a position equal to it must not start a page, and the smallest
    // step beyond it must.
    blatt.Seitentest(150);
    EXPECT_EQ(AktuellesVorschaufenster().vsp1.PageCount(), 1);
    blatt.y = 150.0001;
    blatt.Seitentest(150);
    EXPECT_EQ(AktuellesVorschaufenster().vsp1.PageCount(), 2);
    // Built after the page break, so its top is measured on the new page and no longer from the
    // old `y` of 150.0001.
    Kasten kasten(blatt, {{0}}, {});
    EXPECT_EQ(kasten.oben(), 5);
    const auto linien = AktuellesVorschaufenster().vsp1.document()->pages.back().lines();
    // At this point the new page holds nothing but the box's top rule, which makes `linien[0]`
    // below the right one.
    ASSERT_EQ(linien.size(), 1u);
    EXPECT_NEAR(linien[0]->from.y(), DruckRandOben + 5, 1e-9);
}

TEST_F(Stickstoffbericht, HeaderFirstPageBlockAndTheAreasBoxWithoutCrops)
{
    // Blanks around the stored name and number test the trimming; neither may show up in the
    // header line or the number line.
    einstellen("Allgemein", "Betriebname", Variant("  Huber  "));
    einstellen("Allgemein", "Betriebsnummer", Variant(" 1234567 "));
    bericht();
    const Page& erste = dokument().pages[0];
    // The header's parts come back as one text line, because they share a height on the page. The
    // 14 blanks belong to the centre part and depend on its title; the other rule set's title has
    // 16.
    QStringList kopf = pageTextLines(erste).mid(0, 3);
    // The header's centre part keeps its leading blanks.
    EXPECT_EQ(kopf, (QStringList{"Huber " + QString(14, ' ') + "Cross Compliance Stickstoffdüngung Seite 1",
                                 "Betriebsnummer: 1234567", "Erntejahr: 2022"}));
    EXPECT_TRUE(zeile("Landwirtschaftliche Nutzfläche 0,00"));
    EXPECT_TRUE(zeile("Düngungswürdige Fläche 0,00"));
    // The box's side rule runs from its top at 20 to its last rule at 44; the livestock box starts at 49.
    bool seite = false;
    bool naechster = false;
    for (const LineItem* l : erste.lines()) {
        // Both ends at the left margin make this a vertical rule, and the start at 20 picks the
        // areas box from the others. The start is compared exactly, the end with a tolerance,
        // since it is the sum of several line heights.
        if (l->from.x() == DruckRandLinks && l->to.x() == DruckRandLinks && l->from.y() == DruckRandOben + 20)
            seite = std::abs(l->to.y() - (DruckRandOben + 44)) < 1e-9;
        if (l->from.y() == DruckRandOben + 49 && l->to.y() == DruckRandOben + 49)
            naechster = true;
    }
    EXPECT_TRUE(seite);
    EXPECT_TRUE(naechster);
    EXPECT_EQ(lauf("Huber")->font.bold, true);
}

TEST_F(Stickstoffbericht, WithoutAFarmNameThePagesHaveNoHeader)
{
    // Null, not an empty text: the settings row exists but its fields hold no value.
    einstellen("Allgemein", "Betriebname", Variant::null());
    einstellen("Allgemein", "Betriebsnummer", Variant::null());
    bericht();
    // With no header drawn, the first page's own block becomes the first text. The number line
    // keeps its label with nothing behind it.
    EXPECT_EQ(pageTextLines(dokument().pages[0]).mid(0, 2), (QStringList{"Betriebsnummer:", "Erntejahr: 2022"}));
    EXPECT_EQ(lauf("Seite 1"), nullptr);
}

// --- areas ----------------------------------------------------------------------------------------------------

TEST_F(Stickstoffbericht, CropsNotToBeFertilisedAreSubtractedFromTheAgriculturalArea)
{
    const Variant weizen = kulturAnlegen(1, "Weizen", "WW", 0);
    const Variant brache = kulturAnlegen(2, "Brache", "BR", 0);
    const Variant hecke = kulturAnlegen(3, "Hecke", "HE", 0);
    // A `Dwürdig` of 0 takes a crop out of the area to be fertilised, though it stays in the
    // agricultural area: 26.25 + 2.5 + 1.25 = 30, then 30 - 2.5 - 1.25 = 26.25.
    for (const Variant& k : {brache, hecke}) {
        auto rs = db.openRecordset("Select * from Kulturen where Lnummer = ?", {k});
        rs->Edit();
        rs->Fields("Dwürdig").setValue(Variant(std::int16_t(0)));
        rs->Update();
    }
    flaeche(26.25, 1, weizen);
    flaeche(2.5, 2, brache);
    flaeche(1.25, 3, hecke);
    anbauAnlegen(erntejahr, 4, "Zwischen", 0, 3, 5, weizen, 1, "Weizen");            // a catch crop does not count
    // The trailing 1 makes this a planning variant, which is left out too. Had this row or the
    // catch crop counted, the agricultural area would read 35 instead of 30.
    anbauAnlegen(erntejahr, 5, "Variante", 0, 1, 5, weizen, 1, "Weizen", QString(), 1);
    bericht();
    EXPECT_TRUE(zeile("Landwirtschaftliche Nutzfläche 30,00"));
    EXPECT_TRUE(zeile("- Brache -2,50"));
    EXPECT_TRUE(zeile("- Hecke -1,25"));
    EXPECT_TRUE(zeile("Düngungswürdige Fläche 26,25"));
}

// --- livestock and transfers ------------------------------------------------------------------------------------

TEST_F(Stickstoffbericht, LivestockRowsAreRoundedOneByOneIntoTheirManureColumns)
{
    const Variant rinder = tierart(0);
    const Variant schweine = tierart(1);
    const Variant sonstige = tierart(3);
    // Half kilograms go up row by row: 3 × 12.5 = 37.5 becomes 38. The first column is the sum of
    // rounded rows, 38 + 38 + 10 = 86, whereas rounding the sum of 37.5 + 37.5 + 10 would give 85.
    vieh(1, "Mastrind", 3, 1, 12.5, 0, rinder);
    vieh(2, "Ziege", 3, 1, 12.5, 0, sonstige);
    vieh(3, "Ohne Tierart", 1, 1, 10, 0);
    // 2 × 10.25 = 20.5 must give 21; rounding halves to the even number would give 20.
    vieh(4, "Schwein", 2, 1, 10.25, 0, schweine);
    // System 2 splits the animal's nitrogen over two columns: 21 × 5.265 = 110.565 goes to the
    // fourth as 111, and 21 × 9.945 = 208.845 to the fifth as 209.
    vieh(5, "Kalb", 21, 2, 9.945, 5.265, rinder);
    // System 0 has the sixth column to itself here: 11 × 36.45 = 400.95, so 401. In the carry-over
    // to the spreading losses, which has fewer columns, such a row appears in the fifth.
    vieh(6, "Kalbin", 11, 0, 36.45, 0, rinder);
    bericht();
    EXPECT_TRUE(zeile("Mastrind 12,50 38"));
    EXPECT_TRUE(zeile("Ziege 12,50 38"));
    EXPECT_TRUE(zeile("Kalb 111 209"));
    EXPECT_TRUE(zeile("Teilsummen N-Anfall aus eigener Tierhaltung 86 21 0 111 209 401"));
    // The total adds the rounded columns: 86 + 21 + 0 + 111 + 209 + 401 = 828.
    EXPECT_TRUE(zeile("Gesamtsumme N-Anfall aus eigener Tierhaltung 828"));
    EXPECT_NE(lauf("Durchschnittsbestand"), nullptr);
    // The average stock is printed with two decimals, unlike the whole heads of the reference day.
    EXPECT_NE(lauf("21,00"), nullptr);
}

TEST_F(Stickstoffbericht, TheReferenceDayCountsWholeHeads)
{
    // Written by hand because the two counts must differ: with `stück2` at 0, the 40 kg can come
    // from nothing but `stück`.
    anfuegen("Vieh", {{"Jahr", erntejahr}, {"nummer", 1}, {"bezeichnung", Variant("Rind")}, {"stück", 4.0},
                      {"stück2", 0.0}, {"entmistungssystem", Variant(std::int16_t(1))}, {"AnfallN", 10.0}});
    bericht(true);
    EXPECT_NE(lauf("Stichtagsbestand"), nullptr);
    EXPECT_TRUE(zeile("Rind 10,00 40"));
    EXPECT_NE(lauf("4"), nullptr);
}

TEST_F(Stickstoffbericht, TransfersGoToTheColumnOfTheirFertilisersKind)
{
    const Variant guelle = duenger(1, "Rindergülle", 1, Variant(std::int16_t(5)));
    const Variant frischkot = duenger(2, "Frischkot", 1, Variant(std::int16_t(8)));
    transfer(1, 1, "Zukauf Gülle", 12.5, 3, guelle);
    // Rounding is symmetrical around zero: -37.5 becomes -38, so purchase and delivery of the same
    // amount cancel and the first column ends at 0.
    transfer(1, 2, "Abgabe Gülle", -12.5, 3, guelle);
    // 12.5 × 5.1 = 63.75, printed as 64 in the third column, where `wdart` 8 belongs.
    transfer(1, 3, "Hühnerkot", 12.5, 5.1, frischkot);
    // No fertiliser has the key 999. The transfer must still be listed, and its 2 × 3 = 6 kg are
    // counted in the last column, so the total is 64 + 6 = 70.
    transfer(1, 4, "Verschwunden", 2, 3, Variant(999));
    bericht();
    EXPECT_TRUE(zeile("Zukauf Gülle 12,50 38"));
    EXPECT_TRUE(zeile("Abgabe Gülle -12,50 -38"));
    EXPECT_TRUE(zeile("Hühnerkot 12,50 64"));
    EXPECT_TRUE(zeile("Verschwunden 2,00 6"));
    EXPECT_TRUE(zeile("Teilsummen N-Anfall aus Wirtschaftsdüngertransfer 0 0 64 0 6"));
    EXPECT_TRUE(zeile("Gesamtsumme N-Anfall Tierhaltung incl. WD-Transfer 70"));
}

// --- checks ------------------------------------------------------------------------------------------------------

TEST_F(Stickstoffbericht, StoredNitrogenPerHectareAgainst170And230)
{
    struct Fall {
        double anfallN;
        const char* wert;
        const char* urteil;
        std::uint32_t farbe;
    };
    // A limit still belongs to the milder verdict: exactly 170 passes and exactly 230 can still be
    // applied for. Half a kilogram more moves each to the next verdict, with 170.5 printed as 171
    // and 230.5 as 231.
    for (const Fall& fall : {Fall{170, "170", "CC-Richtlinien eingehalten!", Fenstertextfarbe},
                             Fall{170.5, "171", "Ausnahmeantrag erforderlich!", FarbeRot},
                             Fall{230, "230", "Ausnahmeantrag erforderlich!", FarbeRot},
                             Fall{230.5, "231", "CC-Richtlinien nicht eingehalten!", FarbeRot}}) {
        db.openRecordset("Select * from Vieh");
        auto alt = db.openRecordset("Select * from Vieh");
        // The animals of the round before would add to this round's nitrogen.
        while (!alt->IsEOF())
            alt->Delete(), alt->MoveNext();
        // The area is entered in the first round, while nothing has been drawn yet. Adding it
        // again each round would make it 200 ha and halve the result.
        if (zeilen().isEmpty())
            flaeche(100);
        vieh(1, "Rind", 100, 1, fall.anfallN);
        bericht();
        // 100 head on 100 ha: the total is 100 times the yield per head, and the quotient is that
        // yield again.
        const QString summe = fall.anfallN == 170 ? "17.000" : fall.anfallN == 170.5 ? "17.050"
                              : fall.anfallN == 230 ? "23.000" : "23.050";
        EXPECT_TRUE(zeile(summe + " : 100,00 = " + fall.wert)) << fall.wert;
        EXPECT_TRUE(zeile(fall.urteil)) << fall.wert;
        EXPECT_EQ(farbe(fall.urteil), classicColor(fall.farbe)) << fall.wert;
    }
}

TEST_F(Stickstoffbericht, FieldAppliedNitrogenPerHectareAgainst175And210)
{
    flaeche(20);
    // With 100 percent nitrogen the amount is also its kilograms of N. On 20 ha, 3,500 gives 175
    // and passes, 3,510 gives 175.5, printed as 176, and 4,210 gives 210.5, printed as 211.
    for (const auto& [menge, wert, urteil] :
         {std::tuple{3500.0, "175", "CC-Richtlinien eingehalten!"},
          std::tuple{3510.0, "176", "Stickstoffzehrende Fruchtfolge erforderlich!"},
          std::tuple{4210.0, "211", "Wasserrechtliche Bewilligung erforderlich!"}}) {
        // Purchases add up, so the row of the round before has to go first.
        auto alt = db.openRecordset("Select * from Dtrans");
        while (!alt->IsEOF())
            alt->Delete(), alt->MoveNext();
        transfer(2, 1, "NAC", menge, 100, Variant(0));
        bericht();
        EXPECT_TRUE(zeile(Format(Variant(menge), "###,##0") + " : 20,00 = " + wert)) << wert;
        EXPECT_TRUE(zeile(urteil)) << wert;
    }
    // Stands after the loop and therefore looks at the last run, where 211 is the quotient. The
    // figure is a text run of its own, apart from the rest of its line.
    EXPECT_EQ(farbe("211"), classicColor(FarbeRot));
}

TEST_F(Stickstoffbericht, WithoutAreaBothChecksSayTheAreaIsMissing)
{
    vieh(1, "Rind", 10, 1, 10);
    bericht();
    int gefunden = 0;
    // Both checks print the same words, and `lauf` returns a single run, so the pages are searched
    // by hand to prove that there are two.
    for (const Page& seite : dokument().pages)
        for (const TextRun* t : seite.texts())
            if (t->text == "Flächenangaben fehlen!") {
                ++gefunden;
                EXPECT_EQ(t->color, classicColor(FarbeDunkelrot));
            }
    EXPECT_EQ(gefunden, 2);
    // With no area the quotient is shown as 0, not divided by zero; the 10 × 10 = 100 kg still
    // appear.
    EXPECT_TRUE(zeile("100 : 0,00 = 0"));
}

// --- organic and mineral nitrogen ----------------------------------------------------------------------------------

TEST_F(Stickstoffbericht, SpreadingLossesPerColumnAndTheSharesOfTransfers)
{
    vieh(1, "Rind", 1, 1, 50);
    vieh(2, "Schwein", 1, 1, 1150, 0, tierart(1));
    vieh(3, "Kalbin", 1, 0, 150);
    const Variant kompost = duenger(1, "Kompost", 1, Variant(std::int16_t(11)));
    const Variant rotte = duenger(2, "Rottemist", 1, Variant(std::int16_t(10)));
    // A transfer can bring several shares. Here 20 kg of `Anfall2N` join the fifth column, making
    // 150 + 20 = 170, and 16 kg of `Anfall3N` go to the seventh because the fertiliser has `wdart`
    // 11.
    transfer(1, 1, "Biogas", 1, 0, kompost, 20, 16);
    // With `wdart` 10 the third share goes to the sixth column instead.
    transfer(1, 2, "Rotte", 1, 0, rotte, 0, 10);
    bericht();
    EXPECT_TRUE(zeile("Übertrag N-Anfall Tierhaltung inkl. WD-Transfer 50 1.150 0 0 150"));
    EXPECT_TRUE(zeile("org.Sek.Rohstoff: Biogas 16"));
    EXPECT_TRUE(zeile("org.Sek.Rohstoff: Rotte 10"));
    EXPECT_TRUE(zeile("nicht WD-Anteil: Biogas 20"));
    EXPECT_TRUE(zeile("Teilsummen organischer N-Anfall ab Lager 50 1.150 0 0 170 10 16"));
    EXPECT_TRUE(zeile("Faktor für Ausbringungsverluste 0,87 0,87 0,87 0,87 0,91 0,91 0,91"));
    // Each column is multiplied and rounded by itself: 50 × 0.87 = 43.5 gives 44, 1,150 × 0.87 =
    // 1,000.5 gives 1,001, 170 × 0.91 = 154.7 gives 155, 10 × 0.91 gives 9 and 16 × 0.91 gives 15.
    // The total of 1,224 is the sum of these.
    EXPECT_TRUE(zeile("Teilsummen organischer N-Anfall feldfallend 44 1.001 0 0 155 9 15"));
    EXPECT_TRUE(zeile("Gesamtsumme organischer N-feldfallend 1.224"));
    // The annual effect of the same columns.
    EXPECT_TRUE(zeile("Teilsummen organischer N jahreswirksam 31 801 0 0 78 3 2"));
}

TEST_F(Stickstoffbericht, FarmManureOfFiftyAndMistOf150)
{
    vieh(1, "Rind", 1, 1, 50);
    vieh(2, "Kalbin", 1, 0, 50);
    bericht();
    // Two amounts of 50 that part by their column's factor: × 0.87 = 43.5 gives 44, × 0.91 = 45.5
    // gives 46.
    EXPECT_TRUE(zeile("Teilsummen organischer N-Anfall feldfallend 44 0 0 0 46 0 0"));
    // The stored row is changed between two runs, so the second preview must read the database
    // afresh. 150 × 0.91 = 136.5 gives 137, and 44 + 137 = 181.
    auto rs = db.openRecordset("Select * from Vieh where nummer = 2");
    rs->Edit();
    rs->Fields("AnfallN").setValue(150.0);
    rs->Update();
    bericht();
    EXPECT_TRUE(zeile("Teilsummen organischer N-Anfall feldfallend 44 0 0 0 137 0 0"));
    EXPECT_TRUE(zeile("Gesamtsumme organischer N-feldfallend 181"));
    EXPECT_TRUE(zeile("+Summe N aus organischen Düngern feldfallend 181"));
}

TEST_F(Stickstoffbericht, PlannedPurchasesRoundEachRow)
{
    transfer(2, 1, "NAC 27", 1250, 27, Variant(0));
    transfer(2, 2, "Harnstoff", 1000, 46, Variant(0));
    bericht();
    // 27 percent of 1,250 kg is 337.5, rounded to 338 in the row itself; the total is then 338 +
    // 460 = 798.
    EXPECT_TRUE(zeile("NAC 27 1.250 27,00 338"));
    EXPECT_TRUE(zeile("Harnstoff 1.000 46,00 460"));
    EXPECT_TRUE(zeile("Summe N aus Mineraldünger 798"));
    EXPECT_TRUE(zeile("=Gesamtsumme N feldfallend 798"));
    EXPECT_NE(lauf("geplanter Zukauf"), nullptr);
}

TEST_F(Stickstoffbericht, AppliedAmountsOfTheYearsActualPlan)
{
    const Variant kultur = kulturAnlegen(1, "Weizen", "WW", 0);
    const Variant nac = duenger(1, "NAC", 0, Variant::null(), 27);
    const Variant mix = duenger(2, "Mischung", 0, Variant::null(), 25);
    // `faktor` is the unit's weight in kilograms: one "dt" counts 100, one "kg" counts 1.
    const Variant sack = anfuegen("Einheiten", {{"nummer", Variant(std::int16_t(90))}, {"bezeichnung", Variant("dt")},
                                                {"faktor", Variant(Currency::fromDouble(100))}});
    const Variant kg = anfuegen("Einheiten", {{"nummer", Variant(std::int16_t(91))}, {"bezeichnung", Variant("kg")},
                                              {"faktor", Variant(Currency::fromDouble(1))}});
    // Gives back the key of the row just added, so that a measure can be hung on it. `frucht` 1 is
    // a main crop and 3 a catch crop; a `variante` other than 0 is a planning variant.
    const auto anbau = [&](int jahr, int variante, int frucht) {
        anbauAnlegen(jahr, 1, "Feld", 0, frucht, 3.5, kultur, 1, "Weizen", QString(), variante);
        return db.openRecordset("Select Lnummer from Anbau order by Lnummer desc")->Fields("Lnummer").Value();
    };
    const auto massnahme = [&](const Variant& a, double bflaeche) {
        return anfuegen("Maßnahmen", {{"anbau", a}, {"BFläche", Variant(Currency::fromDouble(bflaeche))}});
    };
    // `eingabe` 1 means an amount per hectare, 0 an amount for the whole plot. 2 dt per hectare on
    // 3.5 ha make 700 kg, while 1 dt for the plot stays 100 kg.
    const auto linie = [&](const Variant& m, const Variant& d, double menge, const Variant& einheit, double n,
                           int eingabe) {
        anfuegen("Maßnahmendünger", {{"Maßnahme", m}, {"dünger", d}, {"menge", menge}, {"einheit", einheit},
                                      {"N", n}, {"Preiseingabe", Variant(std::int16_t(eingabe))}});
    };
    const Variant haupt = massnahme(anbau(erntejahr, 0, 1), 3.5);
    linie(haupt, nac, 2, sack, 27, 1);                                      // 189 kg N on 700 kg
    linie(massnahme(anbau(erntejahr, 0, 3), 3.5), nac, 1, sack, 27, 0);          // a catch crop counts: 27 kg N
    linie(massnahme(anbau(erntejahr, 1, 1), 3.5), nac, 10, sack, 27, 0);         // a planning variant does not
    linie(massnahme(anbau(erntejahr - 1, 0, 1), 3.5), nac, 10, sack, 27, 0);         // nor another year
    // Two lines of one fertiliser with different contents become one row: 20 + 30 = 50 kg N on 200
    // kg, so 25 percent is worked out from the sums.
    linie(haupt, mix, 100, kg, 20, 0);
    linie(haupt, mix, 100, kg, 30, 0);
    bericht(false, false);
    EXPECT_NE(lauf("ausgebrachte Mengen"), nullptr);
    // The main crop's 700 kg and the catch crop's 100 kg, with 189 + 27 = 216 kg N. Either of the
    // left-out plots would add 1,000 kg.
    EXPECT_TRUE(zeile("NAC 800 27,00 216"));
    EXPECT_TRUE(zeile("Mischung 200 25,00 50"));
    EXPECT_TRUE(zeile("Summe N aus Mineraldünger 266"));
}

// Packs ("Pk", with the factor 1 they were delivered with) have no weight: a line in packs adds neither kilograms
// nor nitrogen to its fertiliser's row.
TEST_F(Stickstoffbericht, ALineInPacksAddsNoKilogramsNorNitrogen)
{
    const Variant kultur = kulturAnlegen(1, "Weizen", "WW", 0);
    const Variant mix = duenger(2, "Mischung", 0, Variant::null(), 25);
    const Variant kg = anfuegen("Einheiten", {{"nummer", Variant(std::int16_t(91))}, {"faktor", Variant(Currency::fromDouble(1))}});
    // The unit is looked up among the rows the database already has, not created, so the test runs
    // against its real factor of 1. Taken as a weight, that factor would turn 100 packs into 100
    // kg.
    const Variant pk = db.openRecordset("Select Lnummer from Einheiten where Kurzbezeichnung = 'Pk'")->Fields("Lnummer").Value();
    anbauAnlegen(erntejahr, 1, "Feld", 0, 1, 3.5, kultur, 1, "Weizen");
    const Variant a = db.openRecordset("Select Lnummer from Anbau order by Lnummer desc")->Fields("Lnummer").Value();
    const Variant m = anfuegen("Maßnahmen", {{"anbau", a}, {"BFläche", Variant(Currency::fromDouble(3.5))}});
    for (const Variant& einheit : {kg, pk})
        anfuegen("Maßnahmendünger", {{"Maßnahme", m}, {"dünger", mix}, {"menge", 100.0}, {"einheit", einheit},
                                      {"N", 20.0}, {"Preiseingabe", Variant(std::int16_t(0))}});
    bericht(false, false);
    EXPECT_NE(lauf("ausgebrachte Mengen"), nullptr);
    // The 20 percent come from the line; the fertiliser's own 25 are not used. If the pack line
    // counted, the row would read 200 kg and 40 kg N.
    EXPECT_TRUE(zeile("Mischung 100 20,00 20"));
    EXPECT_TRUE(zeile("Summe N aus Mineraldünger 20"));
}

// The fertilisers with nitrogen that lines in a unit without weight left out are named in one printed note under
// the last box, each with its unit once however many lines it has; a long note goes on on further lines within
// the margins, and the figures stay what the weighed lines bring.
TEST_F(Stickstoffbericht, OneNoteNamesEachFertiliserLeftOutForWantOfAWeight)
{
    const Variant kultur = kulturAnlegen(1, "Weizen", "WW", 0);
    const Variant nac = duenger(1, "NAC", 0, Variant::null(), 27);
    const Variant mix = duenger(2, "Mischung", 0, Variant::null(), 25);
    const Variant kg = anfuegen("Einheiten", {{"nummer", Variant(std::int16_t(91))}, {"faktor", Variant(Currency::fromDouble(1))}});
    const Variant pk = db.openRecordset("Select Lnummer from Einheiten where Kurzbezeichnung = 'Pk'")->Fields("Lnummer").Value();
    const Variant eh = db.openRecordset("Select Lnummer from Einheiten where Kurzbezeichnung = 'EH'")->Fields("Lnummer").Value();
    anbauAnlegen(erntejahr, 1, "Feld", 0, 1, 3.5, kultur, 1, "Weizen");
    const Variant a = db.openRecordset("Select Lnummer from Anbau order by Lnummer desc")->Fields("Lnummer").Value();
    const Variant m = anfuegen("Maßnahmen", {{"anbau", a}, {"BFläche", Variant(Currency::fromDouble(3.5))}});
    const auto linie = [&](const Variant& d, const Variant& einheit, double n) {
        anfuegen("Maßnahmendünger", {{"Maßnahme", m}, {"dünger", d}, {"menge", 100.0}, {"einheit", einheit},
                                      {"N", n}, {"Preiseingabe", Variant(std::int16_t(0))}});
    };
    // One weighed line and two in packs: the fertiliser keeps its row from the first and is still
    // named in the note, once for both of the others.
    for (const Variant& einheit : {kg, pk, pk})
        linie(mix, einheit, 20);
    linie(nac, eh, 27);
    linie(nac, eh, 27);
    bericht(false, false);
    EXPECT_TRUE(zeile("Mischung 100 20,00 20"));
    EXPECT_TRUE(zeile("Summe N aus Mineraldünger 20"));
    EXPECT_EQ(zeilen().filter(QRegularExpression(QStringLiteral("^NAC "))), QStringList())
        << "a fertiliser without a weighed line has no row";
    // NAC comes first although its lines were entered last, so the note does not follow the order
    // of entry, nor the alphabet.
    const QString hinweis = QStringLiteral("Nicht gerechnet, Einheit ohne Gewicht: NAC (EH), Mischung (Pk)");
    EXPECT_EQ(zeilen().filter(QStringLiteral("Nicht gerechnet")), QStringList{hinweis});
    EXPECT_EQ(zeilen().last(), hinweis) << "under the last box";

    // Nine more fertilisers with long names make the note too wide for one line.
    for (int i = 3; i < 12; ++i)
        linie(duenger(i, QStringLiteral("Blattdünger Spurenelemente %1").arg(i), 0, Variant::null(), 10), pk,
              10);
    bericht(false, false);
    // Takes everything from the note's first line to the end of the document. This works because
    // the note is the last thing printed.
    const QStringList hinweise = zeilen().mid(zeilen().indexOf(QRegularExpression(QStringLiteral("^Nicht gerechnet.*"))));
    ASSERT_GT(hinweise.size(), 1) << seitentext().toStdString();
    // A line break can fall inside a name, so the pieces are joined with a blank before searching.
    // The count of 1 shows that nothing is lost or repeated at the breaks.
    EXPECT_EQ(hinweise.join(QLatin1Char(' ')).count(QStringLiteral("Spurenelemente 7 (Pk)")), 1);
    EXPECT_TRUE(hinweise.last().endsWith(QStringLiteral("Spurenelemente 11 (Pk)"))) << hinweise.join(u'|').toStdString();
    EXPECT_EQ(ausserhalbDerRaender(dokument()), QStringList());
}

TEST_F(Stickstoffbericht, NegativeAmountsThatCancelLeaveThePercentageEmpty)
{
    const Variant kultur = kulturAnlegen(1, "Weizen", "WW", 0);
    const Variant d = duenger(1, "NAC", 0, Variant::null(), 27);
    const Variant kg = anfuegen("Einheiten", {{"nummer", Variant(std::int16_t(91))}, {"faktor", Variant(Currency::fromDouble(1))}});
    anbauAnlegen(erntejahr, 1, "Feld", 0, 1, 1, kultur, 1, "Weizen");
    const Variant a = db.openRecordset("Select Lnummer from Anbau")->Fields("Lnummer").Value();
    const Variant m = anfuegen("Maßnahmen", {{"anbau", a}, {"BFläche", Variant(Currency::fromDouble(1))}});
    // The two lines cancel in weight but not in nitrogen: 100 kg at 40 percent less 100 kg at 20
    // percent leaves 0 kg and 20 kg N.
    anfuegen("Maßnahmendünger", {{"Maßnahme", m}, {"dünger", d}, {"menge", 100.0}, {"einheit", kg}, {"N", 40.0},
                                  {"Preiseingabe", Variant(std::int16_t(0))}});
    anfuegen("Maßnahmendünger", {{"Maßnahme", m}, {"dünger", d}, {"menge", -100.0}, {"einheit", kg}, {"N", 20.0},
                                  {"Preiseingabe", Variant(std::int16_t(0))}});
    bericht(false, false);
    // A percentage would need a division by 0 kg, so its cell stays blank and the line has just
    // two figures.
    EXPECT_TRUE(zeile("NAC 0 20")) << seitentext().toStdString();
}

// --- annual effect, pre-crops, demand, balance -------------------------------------------------------------------

TEST_F(Stickstoffbericht, AnnualEffectPerColumn)
{
    vieh(1, "Rind", 1, 1, 1149);      // 1.149 × 0,87 → 1.000 field-applied
    vieh(2, "Kalbin", 1, 0, 1098);    // 1.098 × 0,91 → 999
    const Variant kompost = duenger(1, "Kompost", 1, Variant(std::int16_t(11)));
    transfer(1, 1, "Kompost", 1, 0, kompost, 0, 16);   // 16 × 0,91 → 15
    bericht();
    EXPECT_TRUE(zeile("Übertrag Organischer N-Anfall feldfallend 1.000 0 0 0 999 0 15"));
    EXPECT_TRUE(zeile("Faktor für Jahreswirkung 0,70 0,80 0,85 1,00 0,50 0,30 0,10"));
    // Rounded twice, once per step: 999 × 0.50 = 499.5 gives 500 and 15 × 0.10 = 1.5 gives 2,
    // which makes 700 + 500 + 2 = 1,202.
    EXPECT_TRUE(zeile("Teilsummen organischer N jahreswirksam 700 0 0 0 500 0 2"));
    EXPECT_TRUE(zeile("Gesamtsumme organischer N jahreswirksam 1.202"));
    int seite = 0;
    ASSERT_NE(lauf("Jahreswirksamer Stickstoff", &seite), nullptr);
    // Always at the top of a page of its own.
    EXPECT_GT(seite, 1);
    // The 5 is the distance at which a box opens below the top of a new page, so the heading
    // stands in the first box of its page.
    EXPECT_NEAR(lauf("Jahreswirksamer Stickstoff")->y(), DruckRandOben + 5 + 2 + 1.5, 1e-9);
}

// One dressing of slurry and one of solid manure: the nitrogen check of each plot, the NAPV whole-farm record and
// the field-level balance count the same annual-effective N, from the law's factors of the crop year, whatever
// factors the fertiliser lines carry from the master data (the shipped rows': solid cattle manure 77 % field-applied, cattle slurry 50 %
// annual-effective).
TEST_F(Stickstoffbericht, TheCheckTheRecordAndTheFieldBalanceCountTheSameAnnualEffectiveNitrogen)
{
    // Returns the first field of the first record. The query has to find a row, as an empty result
    // is not handled here.
    const auto wert = [&](const QString& sql) {
        auto rs = db.openRecordset(sql);
        rs->MoveFirst();
        return rs->Fields(0).Value();
    };
    // Has to stand before the first helper call: `transfer` and `flaeche` file their rows under
    // this year, and the checks below read 2026.
    erntejahr = 2026;   // the law's factors of a year from 2023
    const Variant kg = wert("Select Lnummer from Einheiten where nummer = 1");
    einstellen("Allgemein", "Kontrolle3", Variant(std::int16_t(-1)));
    const Variant weizen = anfuegen("Kulturen", {{"nummer", Variant(std::int16_t(1))},
                                                 {"bezeichnung", Variant("Winterweizen")},
                                                 {"Nutzungsart", Variant(std::int16_t(0))},
                                                 {"Duengeklasse", Variant("Acker")}});
    struct Fall {
        const char* duenger;
        int wdart;
        double kgN;        // ex store, on one hectare
        double erwartet;   // × 0.87 × 0.70 for slurry, × 0.91 × 0.50 for solid manure
    };
    const Fall faelle[] = {{"Rindergülle", 5, 1000, 609}, {"Rindermist", 0, 200, 91}};
    int feldstueck = 0;
    std::map<std::int32_t, double> jeSchlag;
    for (const Fall& f : faelle) {
        ++feldstueck;
        // With 100 percent N, kilograms of fertiliser and kilograms of nitrogen are the same
        // figure.
        const Variant d = duenger(feldstueck, f.duenger, 1, Variant(std::int16_t(f.wdart)), 100);
        // The manure is entered twice: as a transfer, which the whole-farm record reads, and below
        // as a line on the plot, which the check and the field balance read. Both must carry the
        // same `kgN`, otherwise the three results cannot agree.
        transfer(1, feldstueck, f.duenger, 1, f.kgN, d);
        flaeche(1, feldstueck, weizen);
        const Variant satz = wert("Select max(Lnummer) from Anbau");
        const Variant massnahme = anfuegen("Maßnahmen", {{"anbau", satz}, {"datum", Variant("20260401")},
                                                          {"fläche", 1.0}, {"BFläche", 1.0}});
        // The two factors on the line are decoys. Multiplied in, they would turn 1,000 kg into
        // 1,000 × 0.77 × 0.50 = 385 instead of 609, and 200 kg into 77 instead of 91.
        anfuegen("Maßnahmendünger", {{"Maßnahme", massnahme}, {"dünger", d}, {"menge", f.kgN}, {"N", 100.0},
                                      {"einheit", kg}, {"Preiseingabe", Variant(std::int16_t(1))},
                                      {"FaktorAÖPUL2007", Variant(std::int16_t(77))},
                                      {"FaktorCC", Variant(std::int16_t(50))}});
        const Variant stueck = wert("Select feldstück from Anbau where Lnummer = " + CStr(satz));
        const Stickstoffbefund b = StickstoffKontrolle(app(), CLng(satz), 2026, CLng(stueck), 0, 2);
        EXPECT_DOUBLE_EQ(b.werte.ausgebrachtJahreswirksamCC.toDouble(), f.erwartet) << f.duenger;
        // Kept by plot so that the balance, which is worked out once for the whole farm after the
        // loop, can be compared plot by plot.
        jeSchlag[CLng(satz)] = f.erwartet;
    }
    // The farm's whole-farm record of a year from 2023 is the NAPV record.
    EXPECT_DOUBLE_EQ(NapvAufzeichnungRechnen(NapvBestandLesen(app(), db, 2026), 2026, QDate(2027, 2, 1)).jahreswirksam, 609 + 91);
    const NbBestand bestand = StickstoffbilanzBestandLesen(db, 2026, 2026);
    const std::vector<NbEintrag> bilanz =
        StickstoffbilanzRechnen(bestand, 2026, {{2026, StickstoffbilanzRegeln(2026, bestand.kulturen)}});
    for (const auto& [schlag, erwartet] : jeSchlag) {
        // Matched by the plot's key, so the order of the balance entries does not matter.
        const auto e = std::find_if(bilanz.begin(), bilanz.end(), [&](const NbEintrag& x) { return x.anbau == schlag; });
        ASSERT_NE(e, bilanz.end()) << schlag;
        // The amount is optional and is dereferenced next, so an entry without one has to stop the
        // test here.
        ASSERT_TRUE(e->ausgebracht) << schlag;
        EXPECT_NEAR(*e->ausgebracht, erwartet, 1e-9) << schlag;
    }
}

TEST_F(Stickstoffbericht, PreCropsCountTheirPlotsAreaOnFieldPiecesCroppedAgain)
{
    const Variant erbse = kulturAnlegen(1, "Erbse", "ER", 0);
    const Variant weizen = kulturAnlegen(2, "Weizen", "WW", 0);
    // Two plots of field piece 1 in the year before (5 ha each, 20 and 40 kg N/ha), field piece 1 cropped again.
    anbauAnlegen(erntejahr - 1, 1, "Acker", 1, 1, 5, erbse, 1, "Erbse");
    anbauAnlegen(erntejahr - 1, 1, "Acker", 2, 1, 5, erbse, 1, "Erbse");
    // Its 4 ha at 60 would add 240 kg. They stay out because field piece 2 has no crop in the
    // record's year.
    anbauAnlegen(erntejahr - 1, 2, "Brache", 0, 1, 4, erbse, 1, "Erbse");   // field piece 2 is not cropped again
    // The order by `Lnummer` ties the three effects to the plots in the order they were created:
    // 20, 40, 60.
    auto rs = db.openRecordset("Select * from Anbau where Jahr = " + CStr(erntejahr - 1) + " order by Lnummer");
    for (double wirkung : {20.0, 40.0, 60.0}) {
        rs->Edit();
        rs->Fields("VorfruchtwirkungN").setValue(Currency::fromDouble(wirkung));
        rs->Update();
        rs->MoveNext();
    }
    flaeche(10, 1, weizen);
    bericht();
    // Both plots merge into one row: 5 × 20 + 5 × 40 = 300 kg on 10 ha, a mean of 30. The field
    // piece's new 10 ha must not be counted for each of the two plots.
    EXPECT_TRUE(zeile("Erbse 10,00 30,0000 300")) << seitentext().toStdString();
    EXPECT_TRUE(zeile("Summe N aus Vorfrucht 300"));
}

TEST_F(Stickstoffbericht, DemandByYieldLevelAndTheBalance)
{
    const Variant weizen = kulturAnlegen(1, "Weizen", "WW", 0);
    auto k = db.openRecordset("Select * from Kulturen where Lnummer = ?", {weizen});
    k->Edit();
    // `Ertragvon` and `Ertragbis` part the yield levels, and the `NCC` fields hold the need per
    // hectare of each level. `NCC4` and `NCC5` are filled with higher values so that a wrongly
    // chosen level would show in the figures.
    for (const auto& [feld, wert] : {std::pair{"Ertragvon", 50.0}, {"Ertragbis", 70.0}, {"Ertragbis1", 0.0},
                                     {"NCC", 100.0}, {"NCC2", 140.0}, {"NCC3", 180.0}, {"NCC4", 200.0},
                                     {"NCC5", 500.0}})
        k->Fields(feld).setValue(wert);
    k->Update();
    const Variant erbse = kulturAnlegen(2, "Erbse", "ER", 0);
    flaeche(3, 1, weizen, erntejahr, 60);     // mittel: 3 × 140 = 420
    flaeche(2, 2, weizen, erntejahr, 80);     // hoch 1 (Ertragbis1 0 is not tested): 360
    flaeche(1, 3, weizen, erntejahr, 40);     // niedrig: 100
    flaeche(1, 4, weizen, erntejahr, 0);      // no yield: nowhere
    // Lies on field piece 1, which is cropped again, so its 1 ha at 80 kg counts as pre-crop
    // nitrogen.
    anbauAnlegen(erntejahr - 1, 1, "Feld", 0, 1, 1, erbse, 2, "Erbse");
    auto v = db.openRecordset("Select * from Anbau where Jahr = " + CStr(erntejahr - 1));
    v->Edit();
    v->Fields("VorfruchtwirkungN").setValue(Currency::fromDouble(80));
    v->Update();
    transfer(2, 1, "NAC", 1000, 100, Variant(0));
    bericht();
    EXPECT_TRUE(zeile("Weizen 1,00 100 100"));
    EXPECT_TRUE(zeile("Weizen 3,00 140 420"));
    EXPECT_TRUE(zeile("Weizen 2,00 180 360"));
    // 100 + 420 + 360 = 880. The plot without a yield adds nothing and has no row.
    EXPECT_TRUE(zeile("Gesamtbetrieblicher Stickstoffbedarf in kg 880"));
    EXPECT_TRUE(zeile("- Summe N aus Vorfrucht -80"));
    EXPECT_TRUE(zeile("= max. gesamtbetrieblicher N-Bedarf minus Vorfrucht 800"));
    EXPECT_TRUE(zeile("Jahreswirksamer Stickstoff am Betrieb 1.000"));
    EXPECT_TRUE(zeile("- max. gesamtbetrieblicher N-Bedarf minus Vorfrucht 800"));
    // The need left after the pre-crops is 880 - 80 = 800; against 1,000 kg effective nitrogen
    // that leaves 200 too much.
    EXPECT_TRUE(zeile("= N-Saldo gesamtbetrieblich 200"));
    EXPECT_EQ(farbe("200"), classicColor(FarbeRot));
    EXPECT_EQ(farbe("Düngervorgaben NICHT eingehalten!"), classicColor(FarbeRot));
}

TEST_F(Stickstoffbericht, ABalanceAboveZeroFailsTheRules)
{
    // Demand 5.000 (10 ha at 500), pre-crops 800 (10 ha at 80), effective nitrogen 4.300 (mineral).
    const Variant kultur = kulturAnlegen(1, "Weizen", "WW", 0);
    auto k = db.openRecordset("Select * from Kulturen where Lnummer = ?", {kultur});
    k->Edit();
    // Just the middle level gets this need; the plot's yield of 60 must therefore fall into that
    // level for the 5,000 to come out.
    k->Fields("NCC2").setValue(500.0);
    k->Update();
    flaeche(10, 1, kultur, erntejahr - 1, 0, 80);
    flaeche(10, 1, kultur, erntejahr, 60);
    transfer(2, 1, "NAC", 4300, 100, Variant(0));
    bericht();
    const QStringList z = zeilen();
    const qsizetype bedarf = z.indexOf("Gesamtbetrieblicher Stickstoffbedarf in kg 5.000");
    ASSERT_GE(bedarf, 0) << seitentext().toStdString();
    // Compares neighbouring lines as a block, so their order counts as well as their figures.
    EXPECT_EQ(z.mid(bedarf + 1, 2), (QStringList{"- Summe N aus Vorfrucht -800",
                                                 "= max. gesamtbetrieblicher N-Bedarf minus Vorfrucht 4.200"}));
    const qsizetype saldo = z.indexOf("Jahreswirksamer Stickstoff am Betrieb 4.300");
    ASSERT_GE(saldo, 0);
    // 4,300 - 4,200 = 100, and any surplus fails, in contrast to a balance of exactly 0 in the
    // next test.
    EXPECT_EQ(z.mid(saldo + 1, 3), (QStringList{"- max. gesamtbetrieblicher N-Bedarf minus Vorfrucht 4.200",
                                                "= N-Saldo gesamtbetrieblich 100",
                                                "Düngervorgaben NICHT eingehalten!"}));
    EXPECT_EQ(farbe("100"), classicColor(FarbeRot));
}

TEST_F(Stickstoffbericht, ABalanceOfZeroMeetsTheRules)
{
    // Run on an empty farm: the sections have no rows, the balance is 0 - 0, and zero still
    // passes.
    bericht();
    EXPECT_TRUE(zeile("= N-Saldo gesamtbetrieblich 0"));
    EXPECT_TRUE(zeile("Düngervorgaben eingehalten."));
    EXPECT_EQ(farbe("Düngervorgaben eingehalten."), classicColor(Fenstertextfarbe));
}

// --- long lists ----------------------------------------------------------------------------------------------------

TEST_F(Stickstoffbericht, ALongLivestockListBreaksUnderRepeatedHeadsWithinTheMargins)
{
    for (int i = 1; i <= 40; ++i)
        vieh(i, QStringLiteral("Tier %1").arg(i), 1, 1, 10);
    bericht();
    int koepfe = 0;
    for (const Page& seite : dokument().pages)
        for (const TextRun* t : seite.texts())
            if (t->text == "N-Anfall ab Lager aus Wirtschaftsdüngern")
                ++koepfe;
    // Once on each page the list covers: the column heads are drawn again after the break.
    EXPECT_EQ(koepfe, 2);
    int seite40 = 0;
    ASSERT_NE(lauf("Tier 40", &seite40), nullptr);
    // Page numbers from `lauf` start at 1, so this is the second page.
    EXPECT_EQ(seite40, 2);
    EXPECT_TRUE(zeile("Gesamtsumme N-Anfall aus eigener Tierhaltung 400"));
    EXPECT_EQ(ausserhalbDerRaender(dokument()), QStringList());
}

// --- the ÖPUL 2007 rule set ----------------------------------------------------------------------------------------

class Oepul2007Stickstoffbericht : public Stickstoffbericht {
protected:
    // The programme's record is offered for its own crop years only.
    Oepul2007Stickstoffbericht()
    {
        // Set in the constructor so that both are in place before a test adds its first row. 2014
        // is the last year the window offers.
        oepul = true;
        erntejahr = 2014;
    }
    void tier(int nummer, double stueck, double gve1)
    {
        // The nitrogen per head is 0, so these animals change the livestock units and leave the
        // nitrogen checks alone.
        anfuegen("Vieh", {{"Jahr", erntejahr}, {"nummer", nummer}, {"bezeichnung", Variant("Tier")}, {"stück", stueck},
                          {"stück2", stueck}, {"GVE1", gve1}, {"entmistungssystem", Variant(std::int16_t(1))},
                          {"AnfallN", 0.0}});
    }
    void leeren(const QString& tabelle)
    {
        // Empties the table row by row. Tests that loop over cases call it so that rows of the
        // case before do not add to the next.
        auto alt = db.openRecordset(QStringLiteral("Select * from ") + tabelle);
        while (!alt->IsEOF())
            alt->Delete(), alt->MoveNext();
    }
    Variant kultur(int nummer, const QString& name, std::initializer_list<std::pair<const char*, double>> felder)
    {
        const Variant k = kulturAnlegen(nummer, name, name.left(2), 0);
        auto rs = db.openRecordset("Select * from Kulturen where Lnummer = ?", {k});
        rs->Edit();
        // Only the named fields are written; the others stay as `kulturAnlegen` left them.
        for (const auto& [feld, wert] : felder)
            rs->Fields(feld).setValue(wert);
        rs->Update();
        return k;
    }
};

TEST_F(Oepul2007Stickstoffbericht, TheTreeNodeOpensTheWindowOnNitrogenWithTheRememberedYearAndSwitchesToPhosphorus)
{
    // The remembered year has to be stored before the window is opened, because it is read for the
    // year box at that point.
    EinstellungSpeichern("FQ", "EinstellungJahr", "2014");
    AusOepul2007& f = oepulFenster();
    EXPECT_EQ(f.caption(), " Auswertung ÖPUL 2007 - gesamtbetriebliche Auswertung");
    EXPECT_EQ(f.Auswertungsart(), 1);
    EXPECT_TRUE(f.optdurchschnitt.value());
    EXPECT_TRUE(f.optgeplant.value());
    EXPECT_EQ(f.cbojahr.text(), "2014");
    // The programme's crop years only.
    EXPECT_EQ(f.cbojahr.listCount(), 8);
    EXPECT_EQ(f.cbojahr.list(0), "2007");
    EXPECT_EQ(f.cbojahr.list(f.cbojahr.listCount() - 1), "2014");
    // Chosen before the switch to show that the button keeps its state. Under phosphorus the same
    // control carries another caption and stands for another choice.
    driver.click(f.optstichtag);
    f.optP.setValue(true);
    EXPECT_EQ(f.Auswertungsart(), 2);
    EXPECT_EQ(f.panentmistungssystem.caption(), " Wirtschaftsdünger:");
    EXPECT_EQ(f.optstichtag.caption(), "geplanter Anfall");
    EXPECT_TRUE(f.optstichtag.value());
}

TEST_F(Oepul2007Stickstoffbericht, AFailedTranslationStillChoosesNitrogenAndThePreviewDraws)
{
    // A window still loaded would not read its texts again, so it is unloaded before the language
    // changes.
    oepulFenster().Unload();
    // A language the text table has no column for: the window's first text row cannot be read.
    const std::int16_t sprache = Sprache;
    Sprache = 9;
    AusOepul2007& f = app().form<AusOepul2007>();
    f.Show();
    // `Sprache` is global. It is put back before the first assertion, so a failing test cannot
    // leave later ones with the wrong language.
    Sprache = sprache;
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_TRUE(driver.lastBox().prompt.contains(QStringLiteral("3265"))) << driver.lastBox().prompt.toStdString();
    // The error interrupts the translation of the captions, yet the default choice must be made
    // all the same; without it the preview would not know which record to draw.
    EXPECT_TRUE(f.optN.value());
    EXPECT_EQ(f.Auswertungsart(), 1);
    vorschau(f);
    ASSERT_EQ(vorschauen.gezeigt.size(), 1u);
    EXPECT_NE(lauf("Jahreswirksamer Stickstoff"), nullptr);
}

TEST_F(Oepul2007Stickstoffbericht, WithoutTheGeneralSettingsRowTheRunShowsItsErrorAndNoWindow)
{
    leeren(QStringLiteral("Einstellungenallgemein"));
    AusOepul2007& f = oepulFenster();
    vorschau(f, true);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().title, FehlerTitel);
    EXPECT_TRUE(vorschauen.gezeigt.empty());
    // The run that failed leaves no half-made window in the list, as the next number would
    // otherwise be 2.
    EXPECT_EQ(Aufzeichnungsblatt::NaechsteVorschaunummer(), 1);
}

TEST_F(Oepul2007Stickstoffbericht, ItsTitleAndTheAnnualEffectOnAPageOfItsOwn)
{
    einstellen("Allgemein", "Betriebname", Variant("Huber"));
    bericht();
    EXPECT_EQ(pageTextLines(dokument().pages[0]).value(0),
              "Huber " + QString(16, ' ') + "Stickstoffdüngung im ÖPUL 2007 Seite 1");
    int seite = 0;
    ASSERT_NE(lauf("Jahreswirksamer Stickstoff", &seite), nullptr);
    EXPECT_GT(seite, 1);
    EXPECT_NEAR(lauf("Jahreswirksamer Stickstoff")->y(), DruckRandOben + 5 + 2 + 1.5, 1e-9);
}

TEST_F(Oepul2007Stickstoffbericht, LivestockUnitsPerHectareAgainstTwo)
{
    struct Fall {
        std::vector<std::pair<double, double>> tiere;   // head count, livestock units per head
        double ha;
        const char* zeile;
        const char* urteil;
        std::uint32_t farbe;
    };
    const char* moeglich = "Teilnahme BIO / UBAG möglich!";
    const char* unmoeglich = "Teilnahme BIO / UBAG nicht möglich!";
    // 3 × 1.2 + 2 × 0.15 = 3.90. The verdict goes by the rounded quotient: 200.4 on 100 ha is
    // 2.004, above two, yet passes as 2.00, whereas 2.005 is shown as 2.01 and fails. 2.005 lies
    // slightly lower as a double, so plain binary rounding would give 2.00.
    for (const Fall& fall : {Fall{{{3, 1.2}, {2, 0.15}}, 1, "3,90 : 1,00 = 3,90", unmoeglich, FarbeRot},
                             Fall{{{200.5, 1}}, 100, "200,50 : 100,00 = 2,01", unmoeglich, FarbeRot},
                             Fall{{{200.4, 1}}, 100, "200,40 : 100,00 = 2,00", moeglich, Fenstertextfarbe},
                             Fall{{}, 100, "0,00 : 100,00 = 0,00", moeglich, Fenstertextfarbe}}) {
        leeren("Vieh");
        // The area has to go as well as the animals, because it changes from case to case.
        leeren("Anbau");
        flaeche(fall.ha);
        int nummer = 0;
        for (const auto& [stueck, gve] : fall.tiere)
            tier(++nummer, stueck, gve);
        bericht();
        const QStringList k = kasten("Kontrolle: max. 2GVE / ha LN");
        EXPECT_TRUE(k.contains(fall.zeile)) << fall.zeile << "\n" << k.join('\n').toStdString();
        EXPECT_TRUE(k.contains(fall.urteil)) << fall.zeile;
        EXPECT_EQ(farbe(fall.urteil), classicColor(fall.farbe)) << fall.zeile;
    }
    // The stored-nitrogen check of every set follows it.
    leeren("Vieh");
    // The 100 ha of the last case are still stored, so 17,050 kg give 170.5, shown as 171.
    vieh(1, "Rind", 100, 1, 170.5);
    bericht();
    const QStringList k = kasten("Kontrolle: N-Anfall am Lager/ha LN");
    EXPECT_TRUE(k.contains("17.050 : 100,00 = 171"));
    EXPECT_TRUE(k.contains("Ausnahmeantrag erforderlich!"));
}

TEST_F(Oepul2007Stickstoffbericht, FieldAppliedNitrogenPerFertilisableHectareAgainst150AndTheCrossComplianceCheck)
{
    struct Fall {
        double ha;
        double menge;
        const char* titel;
        const char* zeile;
        const char* urteil;
    };
    const char* bio = "Kontrolle: max 150 kg N /ha LN für BIO / UBAG";
    const char* cc = "Kontrolle: Feldfallender Stickstoff/ha LN lt. CC";
    // Here too the rounded quotient decides: 15,049 on 100 ha is 150.49 and passes as 150, while
    // 15,050 gives 150.5, shown as 151, and fails.
    for (const Fall& fall : {Fall{100, 15049, bio, "15.049 : 100,00 = 150", "Teilnahme BIO / UBAG möglich!"},
                             Fall{100, 15050, bio, "15.050 : 100,00 = 151", "Teilnahme BIO / UBAG nicht möglich!"},
                             Fall{20, 3510, cc, "3.510 : 20,00 = 176", "Stickstoffzehrende Fruchtfolge erforderlich!"},
                             Fall{20, 4210, cc, "4.210 : 20,00 = 211", "Wasserrechtliche Bewilligung erforderlich!"}}) {
        leeren("Dtrans");
        leeren("Anbau");
        flaeche(fall.ha);
        transfer(2, 1, "NAC", fall.menge, 100, Variant(0));
        bericht();
        // The lines are looked for inside the named box, because both checks print the same kind
        // of quotient and could otherwise satisfy each other's test.
        const QStringList k = kasten(fall.titel);
        EXPECT_TRUE(k.contains(fall.zeile)) << fall.zeile << "\n" << k.join('\n').toStdString();
        EXPECT_TRUE(k.contains(fall.urteil)) << fall.zeile;
    }
    EXPECT_EQ(farbe("Wasserrechtliche Bewilligung erforderlich!"), classicColor(FarbeRot));
}

TEST_F(Oepul2007Stickstoffbericht, TheBioCheckDividesByTheAreaToBeFertilised)
{
    const Variant brache = kulturAnlegen(1, "Brache", "BR", 0);
    auto rs = db.openRecordset("Select * from Kulturen where Lnummer = ?", {brache});
    rs->Edit();
    rs->Fields("Dwürdig").setValue(Variant(std::int16_t(0)));
    rs->Update();
    flaeche(50, 1);
    flaeche(50, 2, brache);
    // Between the two areas the results differ clearly: 7,600 on the 50 ha to be fertilised is 152
    // and fails, while the cross-compliance check takes all 100 ha and gets 76.
    transfer(2, 1, "NAC", 7600, 100, Variant(0));
    bericht();
    const QStringList bio = kasten("Kontrolle: max 150 kg N /ha LN für BIO / UBAG");
    EXPECT_TRUE(bio.contains("7.600 : 50,00 = 152")) << bio.join('\n').toStdString();
    EXPECT_TRUE(bio.contains("Teilnahme BIO / UBAG nicht möglich!"));
    EXPECT_TRUE(kasten("Kontrolle: Feldfallender Stickstoff/ha LN lt. CC").contains("7.600 : 100,00 = 76"));
}

TEST_F(Oepul2007Stickstoffbericht, AnnualEffectByTheProgrammesFactorsColumnByColumn)
{
    vieh(1, "Rind", 1, 1, 1151);                    // 1.151 × 0,87 → 1.001 field-applied → 751
    vieh(2, "Schwein", 1, 1, 12, 0, tierart(1));    // 12 × 0,87 → 10 → 9
    vieh(3, "Kalbin", 1, 0, 1);                     // Tiefstallmist 1 × 0,91 → 1 → 1
    const Variant kompost = duenger(1, "Kompost", 1, Variant(std::int16_t(11)));
    transfer(1, 1, "Kompost", 1, 0, kompost, 0, 3);   // 3 × 0,91 → 3 → 1
    bericht();
    EXPECT_TRUE(zeile("Übertrag Organischer N-Anfall feldfallend 1.001 10 0 0 1 0 3"));
    EXPECT_TRUE(zeile("Faktor für Jahreswirkung 0,75 0,85 0,90 1,00 0,60 0,40 0,20"));
    // Each column is rounded after its own factor: 1,001 × 0.75 = 750.75 gives 751, 10 × 0.85 =
    // 8.5 gives 9, and 1 × 0.60 and 3 × 0.20 both give 1.
    EXPECT_TRUE(zeile("Teilsummen organischer N jahreswirksam 751 9 0 0 1 0 1"));
    // The sum of the rounded columns, not the rounded sum of the products (760).
    EXPECT_TRUE(zeile("Gesamtsumme organischer N jahreswirksam 762"));
}

TEST_F(Oepul2007Stickstoffbericht, NeedByFourYieldLevels)
{
    const Variant weizen = kultur(1, "Weizen", {{"Ertragvon", 50}, {"Ertragbis", 70}, {"Ertragbis1", 90},
                                                {"NÖPUL", 100}, {"NÖPUL2", 200}, {"NÖPUL3", 300}, {"NÖPUL4", 400},
                                                {"NCC5", 900}});
    // No yield bounds are set, and the yield of 10 still falls into the middle level, whose need
    // is the one filled in.
    const Variant erbse = kultur(2, "Erbse", {{"NÖPUL2", 172.4}});
    int feldstueck = 0;
    // The yields sit on both sides of each bound. A bound belongs to the level above it: 49 is
    // low, 50 and 69 are medium, 70 and 89 high 1, 90 and 120 high 2.
    for (double ertrag : {49, 50, 69, 70, 89, 90, 120})
        flaeche(1, ++feldstueck, weizen, erntejahr, ertrag);
    flaeche(1, ++feldstueck, erbse, erntejahr, 10);
    flaeche(1, ++feldstueck, erbse, erntejahr, 10);
    bericht();
    // The need is multiplied before it is rounded: 2 × 172.4 = 344.8 gives 345, although the row
    // shows 172 per hectare. The total is 100 + 400 + 600 + 800 + 345 = 2,245.
    for (const char* z : {"Weizen 1,00 100 100", "Weizen 2,00 200 400", "Weizen 2,00 300 600", "Weizen 2,00 400 800",
                          "Erbse 2,00 172 345", "Gesamtbetrieblicher Stickstoffbedarf in kg 2.245"})
        EXPECT_TRUE(zeile(z)) << z << "\n" << seitentext().toStdString();
    for (const char* stufe : {"niedrig", "mittel", "hoch 1", "hoch 2"})
        EXPECT_NE(lauf(stufe), nullptr) << stufe;
    // `NCC5` is filled with 900, but this rule set stops at four levels, so no fifth one may
    // appear.
    EXPECT_EQ(lauf("hoch 3"), nullptr);
}

TEST_F(Oepul2007Stickstoffbericht, TheBalanceAgainstTheProgrammesVerdicts)
{
    const Variant weizen = kultur(1, "Weizen", {{"NÖPUL2", 800}});
    // Last year's crop on the same field piece brings 1 × 50 kg, which lowers the need from 800 to
    // 750.
    flaeche(1, 1, weizen, erntejahr - 1, 0, 50);
    flaeche(1, 1, weizen, erntejahr, 60);
    struct Fall {
        double wirksam;
        const char* saldo;
        const char* urteil;
        std::uint32_t farbe;
    };
    // One kilogram above the need is enough to fail: 751 - 750 = 1. With 700 the balance is -50,
    // shown with its sign, and passes.
    for (const Fall& fall : {Fall{700, "-50", "Düngervorgaben im ÖPUL eingehalten.", Fenstertextfarbe},
                             Fall{751, "1", "Düngervorgaben im ÖPUL NICHT eingehalten!", FarbeRot}}) {
        leeren("Dtrans");
        transfer(2, 1, "NAC", fall.wirksam, 100, Variant(0));
        bericht();
        EXPECT_TRUE(zeile(QStringLiteral("= N-Saldo gesamtbetrieblich ") + fall.saldo)) << seitentext().toStdString();
        EXPECT_TRUE(zeile("= max. gesamtbetrieblicher N-Bedarf minus Vorfrucht 750"));
        EXPECT_TRUE(zeile(fall.urteil)) << fall.saldo;
        EXPECT_EQ(farbe(fall.urteil), classicColor(fall.farbe)) << fall.saldo;
    }
}

} // namespace
} // namespace fq::test
