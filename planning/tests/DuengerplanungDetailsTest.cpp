// The fertiliser plan editor: a line's nutrients and contents, the plot's balance, the fill to the remaining need,
// the field and fertiliser checks, the save of every row, the overview with the manures' accumulation, and the
// printed lists' lines.

#include "planning/tests/PlanungTest.h"

#include "planning/Duengerbilanz.h"
#include "planning/Duengerplanung.h"
#include "data/Rechtsstand.h"
#include "planning/Planlistendruck.h"
#include "reports/records/Stickstoffbilanz.h"
#include "testsupport/Schreibfehler.h"

#include <QRegularExpression>
#include <gmock/gmock.h>

namespace fq::test {
namespace {

using ::testing::ElementsAre;

// Nutrient contents in percent, with the two N factors in percent. The tests fill it by position,
// so {27} is 27 % N with nothing lost and {27, 0, 0, 70, 50} also sets the factors. A field
// inserted in the middle would silently shift those values. The default of 100 leaves N unreduced
// from store to field to annual effect.
struct Gehalt {
    double n = 0, p = 0, k = 0;
    int faktorA = 100, faktorJ = 100;
};

// Builds a plan line in memory, so that the arithmetic can be tested without a database. With kz 0
// the quantity is per hectare, with kz 1 it is for the whole plot and has to be divided by the
// area. faktor is the weight in kg of one unit of the fertiliser: 1 for goods counted in kg, 100
// for a unit of 100 kg.
Planzeile linie(double menge, std::int16_t kz, double flaeche, const Gehalt& g, double faktor = 1)
{
    Planzeile z;
    z.Menge = menge;
    z.kz = kz;
    z.Teilflaeche = flaeche;
    z.Faktor = faktor;
    z.N = g.n;
    z.P = g.p;
    z.K = g.k;
    z.FaktorA = std::int16_t(g.faktorA);
    z.FaktorJ = std::int16_t(g.faktorJ);
    return z;
}

TEST(Duengerzeile, NaehrstoffeJeHektarUndGehaltstext)
{
    // One line with its expected nutrients in kg per hectare. N comes in three stages, each
    // derived from the one before, while P and K have a single figure.
    struct Fall {
        Planzeile zeile;
        double nLager, nFeld, nJahr, p, k;
        const char* text;
    };
    // In the second case 100 kg at 27 % are 27 kg N ex store; 70 % of that is 18.9 in the field,
    // and 50 % of the 18.9 is 9.45 in the year. The factors multiply, they are not both taken from
    // the store figure. In the fourth case 3 units of 100 kg at 15 % give 45.
    for (const Fall& f : {
             Fall{linie(100, 0, 2, {27}), 27, 27, 27, 0, 0, "27 : 0 : 0"},
             Fall{linie(100, 0, 2, {27, 0, 0, 70, 50}), 27, 18.9, 9.45, 0, 0, "27 (70/50)  : 0 : 0"},
             // 500 for the plot on 5 ha is 100 per hectare.
             Fall{linie(500, 1, 5, {27}), 27, 27, 27, 0, 0, "27 : 0 : 0"},
             Fall{linie(3, 0, 1, {15, 15, 15}, 100), 45, 45, 45, 45, 45, "15 : 15 : 15"},
             // A plot's quantity on a plot without area brings nothing.
             Fall{linie(300, 1, 0, {27, 10, 5}), 0, 0, 0, 0, 0, "27 : 10 : 5"},
             Fall{linie(100, 0, 1, {3.5, 0.25, 0}), 3.5, 3.5, 3.5, 0.25, 0, "3,5 : 0,25 : 0"},
         }) {
        const Naehrstoffmengen m = ZeileNaehrstoffe(f.zeile);
        EXPECT_DOUBLE_EQ(m.nLager, f.nLager) << f.text;
        EXPECT_DOUBLE_EQ(m.nFeld, f.nFeld) << f.text;
        EXPECT_DOUBLE_EQ(m.nJahr, f.nJahr) << f.text;
        EXPECT_DOUBLE_EQ(m.p, f.p) << f.text;
        EXPECT_DOUBLE_EQ(m.k, f.k) << f.text;
        // The text uses the decimal comma and drops trailing zeros. The factors stand in brackets
        // after N in the one case where they differ from 100, followed by two blanks; the
        // comparison is exact, so the spacing counts.
        EXPECT_EQ(Gehaltstext(f.zeile), QString::fromUtf8(f.text));
    }
    // ZeileBerechnen turns the plot's 500 on 5 ha into the per-hectare quantity, the same figure
    // the nutrients above were reckoned from.
    EXPECT_DOUBLE_EQ(ZeileBerechnen(linie(500, 1, 5, {27})).ha, 100);
}

TEST(Duengerzeile, AuffuellenAufDenRestbedarf)
{
    // The remaining need of each nutrient, the quantity already on the line, and what the call
    // returns and leaves in that quantity.
    struct Fall {
        Planzeile zeile;
        double restN, restP, restK, vorher;
        Auffuellung ergebnis;
        double nachher;
    };
    // The fill goes by the annual-effective N: with factors 50 and 50, one kg at 27 % brings 0.27
    // × 0.5 × 0.5 = 0.0675 kg, so 27 kg need 400. For 15/15/15 the P need of 30 is the smallest
    // and gives 30 / 0.15 = 200. The result is cut to two decimals, not rounded: 37037.037 becomes
    // 37037.03, so a fill does not overshoot the need.
    for (const Fall& f : {
             // 100 kg N with 27 %: 370,3704 kg, cut to 370,37.
             Fall{linie(0, 0, 2, {27}), 100, 0, 0, 0, Auffuellung::Aufgefuellt, 370.37},
             // A nutrient the fertiliser lacks does not limit it; the smallest need of those it holds does.
             Fall{linie(0, 0, 2, {27}), 10000, -50, -50, 0, Auffuellung::Aufgefuellt, 37037.03},
             Fall{linie(0, 0, 2, {15, 15, 15}), 90, 30, 60, 0, Auffuellung::Aufgefuellt, 200},
             // On top of what is there, in the fertiliser's unit.
             Fall{linie(0, 0, 2, {27}, 100), 27, 0, 0, 1.5, Auffuellung::Aufgefuellt, 2.5},
             Fall{linie(0, 0, 2, {27, 0, 0, 50, 50}), 27, 0, 0, 0, Auffuellung::Aufgefuellt, 400},
             Fall{linie(0, 0, 2, {15, 15, 15}), 90, 0, 60, 0, Auffuellung::Gedeckt, 0},
             Fall{linie(0, 0, 2, {}), 100, 100, 100, 0, Auffuellung::OhneNaehrstoffe, 0},
             Fall{linie(0, 0, 2, {27}, 0), 100, 0, 0, 0, Auffuellung::OhneGewicht, 0},
         }) {
        // The quantity is passed by reference and changed in place, hence a copy of the case's
        // starting value. In the three cases that are not filled it has to come back unchanged.
        double menge = f.vorher;
        EXPECT_EQ(RestbedarfAuffuellen(f.zeile, f.restN, f.restP, f.restK, menge), f.ergebnis) << f.restN;
        EXPECT_DOUBLE_EQ(menge, f.nachher) << f.restN;
    }
}

TEST(Duengerbilanz, BodenanteilUndSummeBedarf)
{
    // The soil share is the need times the factor's distance from 100 %: 60 × (150 − 100) / 100 =
    // 30 more, and with 50 it is 30 less.
    for (const auto& [faktor, anteil] : {std::pair{150, 30.0}, std::pair{50, -30.0}, std::pair{100, 0.0}})
        EXPECT_EQ(Bodenanteil(60.0, faktor), std::optional<double>(anteil)) << faktor;
    // A missing need gives no share at all, which is different from a share of 0: the result stays
    // empty.
    EXPECT_EQ(Bodenanteil(std::nullopt, 150), std::nullopt);

    // The arrays run N, P2O5, K2O. Credits are stored as negative figures, so the sum simply adds
    // all four parts and treats empty ones as nothing. For K2O that is 80 + 40 − 200 = −80, which
    // is raised to 0.
    Duengerbilanz b;
    b.bedarf = {120.0, std::nullopt, 80.0};
    b.boden = {std::nullopt, 0.0, 40.0};
    b.vorfrucht = {-40.0, std::nullopt, std::nullopt};
    b.rueckstaende = {-10.0, -5.0, -200.0};
    // 120 - 40 - 10; the empty P2O5 need counts nothing; credits above the need give 0.
    EXPECT_THAT(BedarfSummieren(b), ElementsAre(70.0, 0.0, 0.0));
}

// Sets up one crop, a few fertilisers, two plots and an empty plan of 2015. The tests add plan
// lines and then go either through the window or straight to the model and the balance functions.
class DuengerplanungDetailsTest : public PlanungTest {
protected:
    // The rows are inserted in order of dependence: the harvested good before the crop that refers
    // to it, and the crop before the plots. The keys returned by the inserts are kept in the
    // members.
    DuengerplanungDetailsTest()
    {
        // Both variables are declared outside this class; setting them here gives each test the
        // same start.
        DuengerplanAufruf = DuengerplanModus = 0;
        korn = anfuegen(QStringLiteral("Erntegüter"), {{QStringLiteral("bezeichnung"), QStringLiteral("Korn")},
                                                       {QStringLiteral("einheit"), kg}});
        // Need figures for several yield levels, with a different number in each column, so that
        // reading the wrong column shows up as a wrong figure. Level 2 takes NCC2, PÖPUL2 and
        // KÖPUL2; level 5 takes N from NÖPUL4 with ÖPUL and from NCC5 without it, and P from
        // PÖPUL3 in both.
        weizen = kultur(QStringLiteral("Weizen"), {{QStringLiteral("Erntegut"), korn}, {QStringLiteral("NCC2"), 120},
                                                   {QStringLiteral("PÖPUL2"), 60}, {QStringLiteral("KÖPUL2"), 80},
                                                   {QStringLiteral("NÖPUL4"), 140}, {QStringLiteral("NCC5"), 160},
                                                   {QStringLiteral("PÖPUL3"), 70}, {QStringLiteral("KÖPUL3"), 90}});
        kas = duengermittel(7, QStringLiteral("Kalkammonsalpeter"), {27}, 0.45);
        npk = duengermittel(12, QStringLiteral("NPK 15/15/15"), {15, 15, 15}, 0.55);
        // Its number 123 is what the entry "1234" has to find in the test of the fertiliser
        // choice.
        duengermittel(123, QStringLiteral("Kornkali"), {0, 0, 40}, 0.42);
        // The row with number 0 stands for a line without a fertiliser. It is already in the test
        // database, so its key is looked up and not made here.
        leer = CLng(wert(QStringLiteral("Select Lnummer from Dünger where nummer = 0")));
        // Plot 1 has 3.5 ha and yield level 2 with 8 units of harvest, so its need can be worked
        // out. The odd area makes per-hectare and per-plot quantities clearly differ.
        a1 = anbau(2015, weizen, {{QStringLiteral("teilfläche"), 3.5}, {QStringLiteral("feldstücknummer"), 1},
                                  {QStringLiteral("Ertragserwartung"), 2}, {QStringLiteral("Erntegutmenge"), 8}});
        // Yield level 0 leaves plot 2 without a need; the balance test relies on that. Its 2 ha
        // are used in the cost figures.
        a2 = anbau(2015, weizen, {{QStringLiteral("teilfläche"), 2}, {QStringLiteral("feldstücknummer"), 2},
                                  {QStringLiteral("feldstück"), 2}, {QStringLiteral("Ertragserwartung"), 0}});
        plan = duengerplan(3, 2015);
    }

    // Adds a fertiliser and returns its key. The annual factor goes into both FaktorJÖPUL2007 and
    // FaktorCC. Columns in mehr are added to the fixed ones, so mehr is for columns not already
    // listed; tests that need another unit than kg change the row by an UPDATE afterwards.
    Variant duengermittel(int nummer, const QString& name, const Gehalt& g, double preis, const Werte& mehr = {})
    {
        Werte werte{{QStringLiteral("nummer"), nummer},     {QStringLiteral("bezeichnung"), name},
                    {QStringLiteral("aktiv"), 1},           {QStringLiteral("Art"), 0},
                    {QStringLiteral("einheit"), kg},        {QStringLiteral("preis"), preis},
                    {QStringLiteral("N"), g.n},             {QStringLiteral("p"), g.p},
                    {QStringLiteral("k"), g.k},             {QStringLiteral("FaktorAÖPUL2007"), g.faktorA},
                    {QStringLiteral("FaktorJÖPUL2007"), g.faktorJ}, {QStringLiteral("FaktorCC"), g.faktorJ}};
        for (const auto& m : mehr)
            werte.push_back(m);
        return anfuegen(QStringLiteral("Dünger"), werte);
    }
    // Adds a plan header and returns its key without making it the current plan: a test that wants
    // its lines there has to assign the result to plan first. ÖPUL and the two month columns are
    // left out, and the tests expect them to read as no and 0.
    std::int32_t duengerplan(int nummer, int jahr)
    {
        return CLng(anfuegen(QStringLiteral("Düngerplan"),
                             {{QStringLiteral("Status"), 0},
                              {QStringLiteral("nummer"), nummer},
                              {QStringLiteral("bezeichnung"), QStringLiteral("Plan %1").arg(nummer)},
                              {QStringLiteral("Jahr"), jahr},
                              {QStringLiteral("datum"), QStringLiteral("20150301")},
                              {QStringLiteral("GW"), 1},
                              {QStringLiteral("Anmerkung"), QStringLiteral("Frühjahr")}}));
    }
    // Adds a line to the plan whose key is in the member plan at that moment. Every line gets
    // number 1, so a save has to renumber them to make them distinct. Jahr stays 2015 even for
    // plans of 2022 and 2023; the factors expected there follow the plan's year, not this column.
    void dzeile(const Variant& anbau, const Variant& duenger, double menge, double preis, int kz = 0,
                const QString& datum = QStringLiteral("20150320"))
    {
        anfuegen(QStringLiteral("Düngerplandetails"),
                 {{QStringLiteral("Status"), 0}, {QStringLiteral("Düngerplan"), plan}, {QStringLiteral("Anbau"), anbau},
                  {QStringLiteral("dünger"), duenger}, {QStringLiteral("Jahr"), 2015}, {QStringLiteral("datum"), datum},
                  {QStringLiteral("menge"), menge}, {QStringLiteral("preis"), preis}, {QStringLiteral("nummer"), 1},
                  {QStringLiteral("kz"), kz}});
    }
    // Opens the planning window on the plans tab for 2015, the year of the constructor's plan.
    // Plans of other years are tested through the model, without this window.
    Duengerplanung& dliste()
    {
        Form& f = FensterLaden(app(), QStringLiteral("Duengerplanung"));
        f.Show();
        auto& l = static_cast<Duengerplanung&>(f);
        l.cbojahr.setText(QStringLiteral("2015"));
        driver.chooseTab(l.tab0, Duengerplanung::SeitePlaene);
        return l;
    }
    // Null when no editor is loaded; the tests use that to tell a save that closed the editor from
    // one that left it open.
    DuengerplanungDetails* deditor() { return app().loadedForm<DuengerplanungDetails>(); }
    // Opens the editor the way a user does, through the list's edit button. Tests write their plan
    // lines to the database beforehand, so that the editor has them when it loads. The check for
    // null is an EXPECT because ASSERT returns without a value and cannot be used in a function
    // that returns a reference.
    DuengerplanungDetails& oeffnen()
    {
        Duengerplanung& l = dliste();
        EXPECT_TRUE(l.cmdEditieren.enabled());
        driver.click(l.cmdEditieren);
        DuengerplanungDetails* e = deditor();
        EXPECT_NE(e, nullptr);
        return *e;
    }
    // Columns 0 to 2 are N ex store, in the field and annual-effective, 3 is P2O5 and 4 is K2O.
    // Among the rows, 0 is the crop's need, 4 the summed need, 5 what is planned and 6 what
    // remains. Ask only for positions that hold a cell, as the pointer is used unchecked.
    static QString zelle(const Bilanzblock& b, int spalte, int zeile) { return b.zelle(spalte, zeile)->text(); }

    // The member plan below hides the base class's function of the same name, which therefore has
    // to be called as PlanungTest::plan.
    Variant korn, weizen, kas, npk, a1, a2;
    std::int32_t leer = 0, plan = 0;
};

TEST_F(DuengerplanungDetailsTest, ZeilenZeigenGehaltUndNaehrstoffeDieBilanzDenRestbedarf)
{
    dzeile(a1, kas, 100, 0.45);
    dzeile(a1, npk, 200, 0.55);
    // The empty line is there to bring the second plot into the plan; without a line it would have
    // no row to choose below.
    dzeile(a2, leer, 0, 0);
    DuengerplanungDetails& e = oeffnen();
    EXPECT_EQ(e.caption(), QStringLiteral("Düngerplanung bearbeiten"));
    EXPECT_EQ(e.chkgw->value(), 1);
    EXPECT_EQ(e.panoepul->caption(), QStringLiteral("ÖPUL Teilnahme: Nein"));
    Planreihe& r0 = e.reihe(0);
    // The number is padded to three places in front of the name, so 7 shows with two leading
    // blanks.
    EXPECT_EQ(r0.cboduenger.text(), QStringLiteral("  7 Kalkammonsalpeter"));
    EXPECT_EQ(r0.txtnaehrstoffe->text(), QStringLiteral("27 : 0 : 0"));
    // The nutrient fields of a row follow the balance's columns: index 2 is the annual-effective
    // N, index 3 the P2O5, here 200 kg at 15 % = 30.
    EXPECT_EQ(r0.naehrstoffe[2]->text(), QStringLiteral("27,00"));
    EXPECT_EQ(e.reihe(1).naehrstoffe[3]->text(), QStringLiteral("30,00"));
    const Bilanzblock& b = *e.bilanz;
    // Level 2 of a farm without ÖPUL: NCC2, PÖPUL2, KÖPUL2.
    EXPECT_EQ(b.panentzug.caption(), QStringLiteral(" Bedarf für 8,00 kg Korn (mittel)"));
    EXPECT_EQ(zelle(b, 0, 0), QStringLiteral("120,00"));
    EXPECT_EQ(zelle(b, 3, 0), QStringLiteral("60,00"));
    EXPECT_EQ(zelle(b, 4, 4), QStringLiteral("80,00"));
    // Planned: 27 + 30 N jahreswirksam, 30 P2O5 and K2O; remaining need 120 - 57, 60 - 30, 80 - 30.
    EXPECT_EQ(zelle(b, 2, 5), QStringLiteral("57,00"));
    EXPECT_EQ(zelle(b, 2, 6), QStringLiteral("63,00"));
    EXPECT_EQ(zelle(b, 3, 6), QStringLiteral("30,00"));
    EXPECT_EQ(zelle(b, 4, 6), QStringLiteral("50,00"));

    // Fill the fertiliser of line 0 up to the remaining need: 63 kg N more with 27 % is 233,33 kg.
    driver.focus(r0.cboopt);
    ASSERT_GT(r0.cboopt.listCount(), 0);
    EXPECT_EQ(r0.cboopt.list(0), QStringLiteral("Menge auf den Restbedarf auffüllen"));
    driver.chooseListEntry(r0.cboopt, 0);
    EXPECT_EQ(r0.txtEinheitHa.text(), QStringLiteral("333,33"));
    // Filling writes a per-hectare quantity, so the line keeps kz 0.
    EXPECT_EQ(e.zeile(0).kz, 0);
    // The cut quantity leaves a trace: 333.33 × 0.27 + 30 = 119.9991 of 120, which shows as 0,00.
    EXPECT_EQ(zelle(b, 2, 6), QStringLiteral("0,00"));

    // The plot without need data: an empty need row that says why.
    e.grdschlaege.userChooseCell(1, 1);
    // An unknown need shows as an empty cell, while the summed need in row 4 shows 0,00, in line
    // with BedarfSummieren, which counts an empty need as nothing.
    EXPECT_EQ(zelle(b, 0, 0), QString());
    EXPECT_EQ(b.panentzug.caption(), QStringLiteral(" Bedarf: Kultur, Erntegut, Einheit oder Ertragsstufe fehlt"));
    EXPECT_EQ(zelle(b, 0, 4), QStringLiteral("0,00"));
    EXPECT_EQ(driver.boxCount(), 0) << meldungen();
}

TEST_F(DuengerplanungDetailsTest, BedarfNachErtragsstufeUndOepulUndBereitsAusgebracht)
{
    // A yield level with or without ÖPUL, the ending of the need's caption, and the N and P2O5
    // need expected from the crop's columns.
    struct Fall {
        int stufe;
        bool oepul;
        const char* ende;
        double n, p;
    };
    // Level 5 appears twice on purpose: with ÖPUL it reads as "hoch2" with 140 N, without it as
    // "hoch3" with 160 N, while P2O5 is 70 in both.
    for (const Fall& f : {Fall{2, false, " (mittel)", 120, 60}, Fall{5, true, " (hoch2)", 140, 70},
                          Fall{5, false, " (hoch3)", 160, 70}}) {
        const Variant a = anbau(2015, weizen, {{QStringLiteral("Ertragserwartung"), f.stufe}});
        const Duengerbilanz b = DuengerbilanzBerechnen(app(), CLng(a), f.oepul);
        EXPECT_TRUE(b.bedarfstext.endsWith(QString::fromUtf8(f.ende))) << b.bedarfstext.toStdString();
        EXPECT_EQ(b.bedarf[0], std::optional<double>(f.n)) << f.stufe;
        EXPECT_EQ(b.bedarf[1], std::optional<double>(f.p)) << f.stufe;
    }
    // 300 kg for the plot with 27 % N on 2 ha: 40,5 kg N/ha; 150 kg/ha on 1 of the plot's 2 ha: 20,25.
    const Variant a = anbau(2015, weizen);
    // Preiseingabe 0 makes the 300 a quantity for the whole plot; the lines further down leave it
    // out and are counted per hectare. The fertiliser's factors are 100, so all three N stages
    // give the same 40.5.
    zeile(massnahme(a, QStringLiteral("20150301")), kas, 300, 27, {{QStringLiteral("Preiseingabe"), 0}});
    Duengerbilanz b = DuengerbilanzBerechnen(app(), CLng(a), false);
    EXPECT_DOUBLE_EQ(b.ausgebracht.nLager, 40.5);
    EXPECT_DOUBLE_EQ(b.ausgebracht.nFeld, 40.5);
    EXPECT_DOUBLE_EQ(b.ausgebracht.nJahr, 40.5);
    // A fresh plot, so that the 300 kg recorded on the first one do not enter its sum. BFläche 1
    // of the 2 ha halves the 150 × 0.27 = 40.5 kg.
    const Variant a3 = anbau(2015, weizen);
    zeile(massnahme(a3, QStringLiteral("20150301"), {{QStringLiteral("BFläche"), 1}}), kas, 150, 27);
    // A measure without area adds nothing.
    zeile(massnahme(a3, QStringLiteral("20150302"), {{QStringLiteral("fläche"), 0}}), kas, 150, 27);
    b = DuengerbilanzBerechnen(app(), CLng(a3), false);
    EXPECT_DOUBLE_EQ(b.ausgebracht.nLager, 20.25);
    EXPECT_EQ(driver.boxCount(), 0) << meldungen();
}

// On a farm in Bavaria the plot's applied N counts cattle slurry by DüV Anlage 3 of each dressing's day and the
// crop's land use: 100 kg/ha of 5 % N (5 kg N/ha ex store, all field-applied) works 50 % on grassland before
// 1 February 2025 and 60 % from then, 60 % on arable land in both; an Austrian farm's line of the same year counts
// by the NAPV's 87 % and 70 %.
TEST_F(DuengerplanungDetailsTest, TheAppliedNOfAGermanPlotCountsByTheOrdinanceOfEachDressingsDayAndItsLandUse)
{
    const Variant guelle = duenger(QStringLiteral("Rindergülle"), 1, 5);
    const Variant wiese = kultur(QStringLiteral("Wiese"), {{QStringLiteral("Nutzungsart"), 1}});
    // The crop is given by pointer because the meadow is made in this test and the wheat is a
    // member of the fixture; the crop decides the land use.
    struct Fall {
        const char* bundesland;   // "": the test farm's Austria
        const Variant* kultur;
        const char* datum;
        double feldfallend, jahreswirksam;
    };
    // The order of the cases matters. The Austrian one has to come first, because the federal
    // state is written to the database and stays Bavaria for all that follow. Its figures are 5 ×
    // 0.87 = 4.35 and 4.35 × 0.7 = 3.045.
    for (const Fall& f : {Fall{"", &wiese, "20250130", 4.35, 3.045}, Fall{"Bayern", &wiese, "20250130", 5, 2.5},
                          Fall{"Bayern", &wiese, "20250202", 5, 3}, Fall{"Bayern", &weizen, "20250130", 5, 3}}) {
        SCOPED_TRACE(std::string(f.bundesland) + " " + f.datum);
        if (*f.bundesland)
            aendern(QStringLiteral("Select * from Allgemein"), {{QStringLiteral("Bundesland"), QString::fromUtf8(f.bundesland)}});
        // A new plot for each case keeps the earlier dressings out of the sum.
        const Variant a = anbau(2025, *f.kultur);
        zeile(massnahme(a, QString::fromUtf8(f.datum)), guelle, 100, 5);
        const Duengerbilanz b = DuengerbilanzBerechnen(app(), CLng(a), false);
        EXPECT_DOUBLE_EQ(b.ausgebracht.nLager, 5);
        EXPECT_NEAR(b.ausgebracht.nFeld, f.feldfallend, 0.01);
        EXPECT_NEAR(b.ausgebracht.nJahr, f.jahreswirksam, 0.01);
    }
    EXPECT_EQ(driver.boxCount(), 0) << meldungen();
}

// A fertiliser in packs ("Pk", with the factor 1 it was delivered with) has no weight: neither its plan line nor a
// line of it applied brings nutrients. Packs the user weighed (5 kg) bring them by that weight.
TEST_F(DuengerplanungDetailsTest, EinDuengerInPackungenOhneGewichtBringtKeineNaehrstoffe)
{
    // Read before the next insert, which adds a second unit with the same short name; afterwards
    // this query would match two rows.
    const Variant pk = wert(QStringLiteral("Select Lnummer from Einheiten where Kurzbezeichnung = 'Pk'"));
    // It shares the short name "Pk" with the shipped unit and differs in its factor, so the test
    // shows that the weight decides and not the name.
    const Variant gewogen = anfuegen(QStringLiteral("Einheiten"), {{QStringLiteral("nummer"), 98},
                                                                   {QStringLiteral("Kurzbezeichnung"), QStringLiteral("Pk")},
                                                                   {QStringLiteral("faktor"), 5}});
    const Variant blatt = duengermittel(40, QStringLiteral("Blattdünger"), {20}, 5);
    // duengermittel enters kg for each fertiliser, so the unit is changed afterwards, directly in
    // the database.
    FremdAusfuehren(db.path(), QStringLiteral("UPDATE Dünger SET einheit = %1 WHERE Lnummer = %2").arg(CLng(pk)).arg(CLng(blatt)));
    // 2 packs per hectare of 20 % N.
    dzeile(a1, blatt, 2, 5);
    DuengerplanungDetails& e = oeffnen();
    EXPECT_EQ(e.reihe(0).naehrstoffe[2]->text(), QStringLiteral("0,00"));
    EXPECT_EQ(zelle(*e.bilanz, 2, 5), QStringLiteral("0,00"));

    const Variant a = anbau(2015, weizen);
    const Variant m = massnahme(a, QStringLiteral("20150301"));
    // A recorded line carries its own unit, so the same fertiliser can be entered once in
    // unweighed and once in weighed packs.
    zeile(m, blatt, 2, 20, {{QStringLiteral("einheit"), pk}});
    EXPECT_DOUBLE_EQ(DuengerbilanzBerechnen(app(), CLng(a), false).ausgebracht.nLager, 0);
    zeile(m, blatt, 2, 20, {{QStringLiteral("einheit"), gewogen}});
    // The unweighed line is still there and adds nothing; the new one brings 2 packs × 5 kg × 20 %
    // = 2 kg N.
    EXPECT_DOUBLE_EQ(DuengerbilanzBerechnen(app(), CLng(a), false).ausgebracht.nLager, 2);
    EXPECT_EQ(driver.boxCount(), 0) << meldungen();
}

// The fertilisers with nutrients that brought none for want of a weight, in the plot's plan lines and in its
// recorded measures, are named in one note beside the remaining need, each with its unit once however many lines
// it has; the figures stay what the weighed lines bring, and a plot without such lines shows no note.
TEST_F(DuengerplanungDetailsTest, DerHinweisNenntJedenDuengerOhneGewichtEinmalMitSeinerEinheit)
{
    const Variant pk = wert(QStringLiteral("Select Lnummer from Einheiten where Kurzbezeichnung = 'Pk'"));
    const Variant eh = wert(QStringLiteral("Select Lnummer from Einheiten where Kurzbezeichnung = 'EH'"));
    const Variant blatt = duengermittel(40, QStringLiteral("Blattdünger"), {20}, 5);
    const Variant fluessig = duengermittel(41, QStringLiteral("Flüssigdünger"), {10}, 5);
    // Also counted in packs without weight, but it holds no nutrients. Nothing is lost by leaving
    // it out, so the note must not name it.
    const Variant kalk = duengermittel(42, QStringLiteral("Kalk"), {0}, 5);
    for (const Variant& d : {blatt, kalk})
        FremdAusfuehren(db.path(), QStringLiteral("UPDATE Dünger SET einheit = %1 WHERE Lnummer = %2").arg(CLng(pk)).arg(CLng(d)));
    // Blattdünger stands in two plan lines and in one recorded line, Flüssigdünger in two recorded
    // lines only. The note has to merge both sources and still list each once.
    dzeile(a1, blatt, 2, 5);
    dzeile(a1, kas, 100, 0.45);
    dzeile(a1, blatt, 3, 5);
    dzeile(a1, kalk, 3, 5);
    dzeile(a2, kas, 100, 0.45);
    const Variant m = massnahme(a1, QStringLiteral("20150301"));
    // The fertiliser's own row stays in kg; the unit EH is on the recorded line alone. The note
    // must therefore take the unit from the line for recorded measures.
    zeile(m, fluessig, 2, 10, {{QStringLiteral("einheit"), eh}});
    zeile(m, fluessig, 4, 10, {{QStringLiteral("einheit"), eh}});
    zeile(m, blatt, 4, 20, {{QStringLiteral("einheit"), pk}});
    DuengerplanungDetails& e = oeffnen();
    const Bilanzblock& b = *e.bilanz;
    const QString hinweis = QStringLiteral("Nicht gerechnet, Einheit ohne Gewicht: Blattdünger (Pk), Flüssigdünger (EH)");
    EXPECT_EQ(b.panUngewogen.caption(), hinweis);
    EXPECT_EQ(zelle(b, 2, 5), QStringLiteral("27,00")) << "the weighed line alone";
    EXPECT_EQ(zelle(b, 0, 7), QStringLiteral("0,00"));

    EXPECT_TRUE(b.panUngewogen.visible());
    // The second plot has only a weighed line, so the note has to vanish. Going back to the first
    // plot then shows that it is set anew for each plot and not merely hidden once.
    e.grdschlaege.userChooseCell(1, 1);
    EXPECT_EQ(b.panUngewogen.caption(), QString());
    EXPECT_FALSE(b.panUngewogen.visible()) << "no empty note";
    e.grdschlaege.userChooseCell(0, 1);
    EXPECT_EQ(b.panUngewogen.caption(), hinweis);
    EXPECT_TRUE(b.panUngewogen.visible());
    EXPECT_EQ(driver.boxCount(), 0) << meldungen();
}

// Entries are typed and then the focus moves to another field, because leaving the field is what
// makes the editor check and take over the text.
TEST_F(DuengerplanungDetailsTest, MengeJeHektarUndJeSchlagUndDieDuengerwahl)
{
    dzeile(a1, kas, 0, 0.45);
    DuengerplanungDetails& e = oeffnen();
    Planreihe& r = e.reihe(0);
    driver.focus(r.txtEinheitHa);
    driver.editText(r.txtEinheitHa, QStringLiteral("2"));
    driver.focus(r.txtKostenEinheit);
    // 2 per hectare on the plot's 3.5 ha are 7 for the plot.
    EXPECT_EQ(r.txtEinheitSchlag.text(), QStringLiteral("7,00"));
    driver.focus(r.txtEinheitSchlag);
    driver.editText(r.txtEinheitSchlag, QStringLiteral("7"));
    driver.focus(r.txtKostenEinheit);
    EXPECT_EQ(r.txtEinheitHa.text(), QStringLiteral("2,00"));
    // Typing the plot's quantity turns the line into a whole-plot one, and the per-hectare figure
    // becomes the derived one: 7 / 3.5 = 2. The plot field's back colour shows which of the two
    // was entered.
    EXPECT_EQ(e.zeile(0).kz, 1);
    EXPECT_EQ(r.txtEinheitSchlag.backColor(), 0x00C0FFFFu);

    struct Fall {
        const char* text;
        int nummer;    // 0: refused
    };
    // Leading zeros and blanks do not matter, a longer run of digits is read by its first three,
    // and the full name works as well as the number.
    for (const Fall& f : {Fall{"7", 7}, Fall{"007", 7}, Fall{"1234", 123}, Fall{" 12", 12}, Fall{"xyz", 0},
                          Fall{"NPK 15/15/15", 12}}) {
        // Earlier messages are dropped so that the count below belongs to this case alone.
        driver.clearBoxes();
        driver.focus(r.cboduenger);
        driver.editText(r.cboduenger, QString::fromUtf8(f.text));
        driver.focus(r.txtausbringdatum);
        EXPECT_EQ(driver.boxCount(), f.nummer == 0 ? 1 : 0) << f.text << meldungen();
        if (f.nummer == 0) {
            EXPECT_EQ(driver.lastBox().prompt,
                      QStringLiteral("Sie haben einen ungültigen Dünger eingegeben.\n\nGeben Sie die Nummer oder die "
                                     "Bezeichnung eines Düngers ein bzw. wählen Sie aus der Liste einen Dünger aus."));
            // A valid fertiliser replaces the refused text before the next case, so that the row
            // is in order again and the focus can move on.
            driver.editText(r.cboduenger, QStringLiteral("7"));
            driver.focus(r.txtausbringdatum);
            continue;
        }
        EXPECT_EQ(e.zeile(0).Nummer, f.nummer) << f.text;
    }
    // The plan's number has to lie between 1 and 999; both ends and the values just outside them
    // are tried.
    for (const auto& [text, angenommen] : {std::pair{"0", false}, std::pair{"1000", false}, std::pair{"1", true},
                                           std::pair{"999", true}}) {
        driver.clearBoxes();
        driver.focus(e.txtNummer);
        driver.editText(e.txtNummer, QString::fromUtf8(text));
        driver.focus(e.txtBezeichnung);
        EXPECT_EQ(driver.boxCount(), angenommen ? 0 : 1) << text;
        // Puts back the plan's own number, so the refused text does not disturb the next case.
        if (!angenommen)
            driver.editText(e.txtNummer, QStringLiteral("3"));
    }
}

// The quantity for the whole plot: up to 999.999,99 in a fertiliser plan, as its message says; the plant-protection
// plans keep 9.999.999,99.
TEST_F(DuengerplanungDetailsTest, DieMengeJeSchlagHatDieGrenzeIhrerPlanart)
{
    dzeile(a1, kas, 100, 0.45);
    // The qualified name is needed because the fixture's member plan hides the base function.
    const std::int32_t psm = PlanungTest::plan(4, 2015);
    planzeile(psm, a1, produkt(3, QStringLiteral("Fungizid"), 10), 2, 10);
    const QString duengerGrenze = QStringLiteral("Sie haben eine ungültige Menge eingegeben.\n\nGeben Sie eine Menge "
                                                 "zwischen 0 und 999.999,99 ein.");
    const QString psmGrenze = QStringLiteral("Sie haben eine ungültige Menge eingegeben.\n\nGeben Sie eine Menge "
                                             "zwischen 0 und 9.999.999,99 ein.");
    // The expected message is a pointer, so that null can stand for an accepted quantity.
    struct Fall {
        bool duenger;
        const char* menge;
        const QString* meldung;   // nullptr: taken
    };
    // 5000000 is beyond the fertiliser plan's limit and must still be accepted in the
    // plant-protection plan, which proves that the two editors do not share one limit.
    for (const Fall& f : {Fall{true, "999999", nullptr}, Fall{true, "1000000", &duengerGrenze},
                          Fall{false, "5000000", nullptr}, Fall{false, "10000000", &psmGrenze}}) {
        SCOPED_TRACE(f.menge);
        // The two editors have different types; the cast to their common base lets one reference
        // serve both, and the rest of the loop treats them alike.
        Planeditor& e = f.duenger ? static_cast<Planeditor&>(oeffnen()) : bearbeiten();
        Planreihe& r = e.reihe(0);
        driver.clearBoxes();
        driver.focus(r.txtEinheitSchlag);
        driver.editText(r.txtEinheitSchlag, QString::fromUtf8(f.menge));
        driver.focus(r.txtKostenEinheit);
        if (f.meldung) {
            ASSERT_EQ(driver.boxCount(), 1);
            EXPECT_EQ(driver.lastBox().prompt, *f.meldung);
            // A refused quantity keeps the focus in its field, so the user can correct it there.
            EXPECT_TRUE(r.txtEinheitSchlag.hasFocus());
        } else {
            EXPECT_EQ(driver.boxCount(), 0) << meldungen();
            EXPECT_DOUBLE_EQ(e.zeile(0).Menge, CDbl(QString::fromUtf8(f.menge)));
        }
        // Leaves the editor without saving, even with a refused text still in the field, so that
        // the next case can open an editor afresh.
        driver.mouseDown(e.cmdAbbrechen);
        driver.click(e.cmdAbbrechen);
    }
}

TEST_F(DuengerplanungDetailsTest, SpeichernNummeriertDieZeilenUndBehaeltKopfUndAnmerkung)
{
    // The empty date here and the unfilled mask "________" two lines below are both stored as 0.
    // All lines start with number 1 from dzeile.
    dzeile(a1, kas, 100, 0.45, 0, QString());
    dzeile(a1, npk, 200, 0.55);
    dzeile(a1, leer, 0, 0, 1, QStringLiteral("________"));
    dzeile(a2, kas, 50, 0.45, 1);
    DuengerplanungDetails& e = oeffnen();
    driver.click(e.cmdOK);
    EXPECT_EQ(deditor(), nullptr) << meldungen();
    // The numbers run 1, 2, 3 within the first plot and start again at 1 for the second. The line
    // without a fertiliser is kept, including its kz 1. Ordering by Lnummer also checks that the
    // rows were written in the order of plots and lines.
    EXPECT_THAT(zeilenTexte(QStringLiteral("Select Anbau, dünger, nummer, datum, menge, kz from Düngerplandetails "
                                           "order by Lnummer")),
                ElementsAre(QStringLiteral("%1|%2|1|0|100|0").arg(CLng(a1)).arg(CLng(kas)),
                            QStringLiteral("%1|%2|2|20150320|200|0").arg(CLng(a1)).arg(CLng(npk)),
                            QStringLiteral("%1|%2|3|0|0|1").arg(CLng(a1)).arg(leer),
                            QStringLiteral("%1|%2|1|20150320|50|1").arg(CLng(a2)).arg(CLng(kas))));
    EXPECT_THAT(zeilenTexte(QStringLiteral("Select nummer, bezeichnung, GW, ÖPUL, Anmerkung, monatvon, monatbis, Jahr "
                                           "from Düngerplan")),
                ElementsAre(QStringLiteral("3|Plan 3|1|0|Frühjahr|0|0|2015")));

    // The first plan of an empty table: number 1 and its name.
    FremdAusfuehren(db.path(), QStringLiteral("DELETE FROM Düngerplandetails; DELETE FROM Düngerplan"));
    Planmodell m(Duengerplanart());
    EXPECT_EQ(m.naechsteNummer(), 1);
}

// One slurry and one solid-manure line whose rows carry other factors than the law's (as the shipped rows do:
// cattle slurry 87 / 50, solid cattle manure 77 / 30). A plan of 2022 counts them by the rows' own factors, as
// before; a plan of 2023 by the law's of their kind (slurry 87 × 70 %, solid manure 91 × 50 %), and there its
// annual-effective N per hectare is the nitrogen check's, the field balance's and the whole-farm record's for the
// same dressing applied.
TEST_F(DuengerplanungDetailsTest, GuelleUndMistZaehlenAb2023NachDenFaktorenDesGesetzesWieDiePruefung)
{
    aendern(QStringLiteral("Select * from Allgemein"), {{QStringLiteral("Kontrolle3"), -1}});
    aendern(QStringLiteral("Select * from Kulturen where Lnummer = ") + CStr(weizen),
            {{QStringLiteral("Duengeklasse"), QStringLiteral("Acker")}});
    // A manure with its kind, the factors stored in its own row, and the column under which the
    // whole-farm record looks up its effect.
    struct Duenger {
        const char* name;
        int wdart;
        Gehalt gehalt;
        Wirkungsspalte spalte;
    };
    const Duenger duenger[] = {{"Rindergülle", 5, {0.5, 0, 0, 87, 50}, Wirkungsspalte::Rinderguelle},
                               {"Rindermist", 0, {0.5, 0, 0, 77, 30}, Wirkungsspalte::Mist}};
    // Two expected figures per year, in the order of the manures above. With the rows' own factors
    // 50 kg give 50 × 0.87 × 0.5 = 21.75 and 50 × 0.77 × 0.3 = 11.55; with the law's they give 50
    // × 0.87 × 0.7 = 30.45 and 50 × 0.91 × 0.5 = 22.75.
    struct Fall {
        int jahr;
        double jahreswirksam[2];   // 10 t/ha × 0,5 % N = 50 kg N ex store each
        const char* gehalt[2];
        bool nachGesetz;   // the year counts by the law's factors and keeps the field balance
    };
    const Fall faelle[] = {{2022, {21.75, 11.55}, {"0,5 (87/50)  : 0 : 0", "0,5 (77/30)  : 0 : 0"}, false},
                           {2023, {30.45, 22.75}, {"0,5 (87/70)  : 0 : 0", "0,5 (91/50)  : 0 : 0"}, true}};
    // Counts on across both years, since it numbers the fertilisers and also the field pieces,
    // which have to stay distinct.
    int nummer = 40;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.jahr);
        // Assigned to the member, because dzeile writes to whatever plan it names.
        plan = duengerplan(f.jahr - 2000, f.jahr);
        const Wirkungstabelle aufzeichnung = StickstoffwirkungNach(RegelnAm(Erntejahrstichtag(f.jahr)));
        std::vector<std::int32_t> schlaege;
        for (std::size_t i = 0; i < std::size(duenger); ++i) {
            const Duenger& d = duenger[i];
            const Variant posten = duengermittel(++nummer, QString::fromUtf8(d.name), d.gehalt, 0,
                                                 {{QStringLiteral("Art"), 1}, {QStringLiteral("wdart"), d.wdart}});
            // One hectare, so that the 10000 kg of the plan line and of the recorded line are also
            // the quantity per hectare.
            const Variant a = anbau(f.jahr, weizen, {{QStringLiteral("teilfläche"), 1}, {QStringLiteral("feldstück"), nummer}});
            schlaege.push_back(CLng(a));
            dzeile(a, posten, 10000, 0);
            // The same dressing applied, its line carrying the row's factors as the measure entry takes them.
            zeile(massnahme(a, QString::number(f.jahr) + QStringLiteral("0401"),
                            {{QStringLiteral("fläche"), 1}, {QStringLiteral("BFläche"), 1}}),
                  posten, 10000, 0.5,
                  {{QStringLiteral("FaktorAÖPUL2007"), d.gehalt.faktorA}, {QStringLiteral("FaktorCC"), d.gehalt.faktorJ}});
            // The nitrogen check and the plot balance both read the recorded measure, not the plan
            // line; agreement with the plan is tested after the model is loaded.
            const Stickstoffbefund b = pruefen(a);
            EXPECT_NEAR(betrag(b.werte.ausgebrachtJahreswirksamCC), f.jahreswirksam[i], 1e-9) << d.name;
            const Duengerbilanz bilanz = DuengerbilanzBerechnen(app(), CLng(a), false);
            EXPECT_NEAR(bilanz.ausgebracht.nJahr, f.jahreswirksam[i], 1e-9) << d.name;
            // The whole-farm record's factors of the year for the fertiliser's column.
            if (f.nachGesetz) {
                // The record holds percentages only, so the 50 kg ex store are run through them
                // here by hand.
                const Stickstoffwirkung& w = aufzeichnung[std::size_t(d.spalte)];
                EXPECT_NEAR(50 * w.feldfallend / 100 * w.jahreswirksam / 100, f.jahreswirksam[i], 1e-9) << d.name;
            }
        }
        Planmodell m(Duengerplanart());
        m.laden(plan);
        ASSERT_EQ(m.schlaege.size(), 2u);
        // The model has to return the plots in the order in which they were made, as the expected
        // figures are picked by the same index.
        for (std::size_t i = 0; i < m.schlaege.size(); ++i) {
            ASSERT_EQ(m.schlaege[i].zeilen.size(), 1u);
            const Planzeile& z = m.schlaege[i].zeilen[0];
            EXPECT_EQ(Gehaltstext(z), QString::fromUtf8(f.gehalt[i]));
            EXPECT_NEAR(ZeileNaehrstoffe(z).nJahr, f.jahreswirksam[i], 1e-9) << duenger[i].name;
        }
        // The field balance is kept from 2023.
        if (!f.nachGesetz)
            continue;
        const NbBestand bestand = StickstoffbilanzBestandLesen(db, f.jahr, f.jahr);
        const std::vector<NbEintrag> feldbilanz =
            StickstoffbilanzRechnen(bestand, f.jahr, {{f.jahr, StickstoffbilanzRegeln(f.jahr, bestand.kulturen)}});
        for (std::size_t i = 0; i < schlaege.size(); ++i) {
            // The entry is found by the plot's key, so the test does not depend on the order of
            // the field balance. Both the entry and its figure are asserted before they are read.
            const auto e = std::find_if(feldbilanz.begin(), feldbilanz.end(),
                                        [&](const NbEintrag& x) { return x.anbau == schlaege[i]; });
            ASSERT_NE(e, feldbilanz.end());
            ASSERT_TRUE(e->ausgebracht);
            EXPECT_NEAR(*e->ausgebracht, f.jahreswirksam[i], 1e-9) << duenger[i].name;
        }
    }
}

// The model reads the law's factors once per load and crop year: a line's fertiliser set after the header's year
// changed counts by the new year's, and a deviation the farm saved counts from the plan's next load.
TEST_F(DuengerplanungDetailsTest, DieFaktorenDesGesetzesFolgenDemJahrUndDerLageBeimNaechstenLaden)
{
    // The row's own annual factor of 50 differs from the law's 70 and from the deviation's 60, so
    // each text below tells which source was used.
    const Variant guelle = duengermittel(40, QStringLiteral("Rindergülle"), {0.5, 0, 0, 87, 50}, 0,
                                         {{QStringLiteral("Art"), 1}, {QStringLiteral("wdart"), 5}});
    const Variant a = anbau(2023, weizen, {{QStringLiteral("teilfläche"), 1}, {QStringLiteral("feldstück"), 40}});
    plan = duengerplan(23, 2023);
    dzeile(a, guelle, 10000, 0);
    Planmodell m(Duengerplanart());
    m.laden(plan);
    ASSERT_EQ(m.schlaege.size(), 1u);
    ASSERT_EQ(m.schlaege[0].zeilen.size(), 1u);
    EXPECT_EQ(Gehaltstext(m.schlaege[0].zeilen[0]), QStringLiteral("0,5 (87/70)  : 0 : 0"));

    // Only the year in memory changes, nothing is reloaded. The line set next belongs to no plot;
    // it shows that postenSetzen goes by the model's current year, and for 2022 that means the
    // row's own factors.
    m.Jahr = 2022;
    Planzeile z;
    ASSERT_TRUE(m.postenSetzen(z, CLng(guelle)));
    EXPECT_EQ(Gehaltstext(z), QStringLiteral("0,5 (87/50)  : 0 : 0"));

    // Sets the annual effect of cattle slurry to 60 % for 2023. The field factor has no deviation,
    // so it must stay at 87.
    anfuegen(QStringLiteral("Rechtsabweichungen"),
             {{QStringLiteral("Regel"), QStringLiteral("Wirkung.jahreswirksam.Rinderguelle")},
              {QStringLiteral("Wert"), QStringLiteral("60")},
              {QStringLiteral("Ab"), QStringLiteral("20230101")},
              {QStringLiteral("Bis"), QStringLiteral("20231231")},
              {QStringLiteral("Bescheid"), QStringLiteral("BH Tulln, TUW-1/2025")}});
    m.laden(plan);
    ASSERT_EQ(m.schlaege.size(), 1u);
    ASSERT_EQ(m.schlaege[0].zeilen.size(), 1u);
    EXPECT_EQ(Gehaltstext(m.schlaege[0].zeilen[0]), QStringLiteral("0,5 (87/60)  : 0 : 0"));
    // Loading has also set the model's year back from 2022 to the plan's 2023; otherwise this line
    // would again show 87/50.
    ASSERT_TRUE(m.postenSetzen(z, CLng(guelle)));
    EXPECT_EQ(Gehaltstext(z), QStringLiteral("0,5 (87/60)  : 0 : 0"));
}

TEST_F(DuengerplanungDetailsTest, EinFehlerBeimSpeichernLaesstDenPlanWieErWar)
{
    dzeile(a1, kas, 100, 0.45);
    dzeile(a2, npk, 200, 0.55);
    const std::vector<QString> vorher = zeilenTexte(QStringLiteral("Select * from Düngerplandetails order by Lnummer"));
    // The trigger lets an insert pass only while the table is empty. A save that clears the plan's
    // rows and writes them anew gets one row in and fails at the second, so there is a
    // half-finished state to undo.
    FremdAusfuehren(db.path(), QStringLiteral("CREATE TRIGGER zweiteZeile BEFORE INSERT ON Düngerplandetails "
                                              "WHEN (SELECT count(*) FROM Düngerplandetails) >= 1 "
                                              "BEGIN SELECT RAISE(ABORT, 'Testfehler'); END"));
    // Kept in a variable until the end of the test; an unused result would be destroyed before the
    // save.
    const Database triggerfaehig = TriggerAusfuehren(db.path());
    DuengerplanungDetails& e = oeffnen();
    driver.focus(e.txtBezeichnung);
    driver.editText(e.txtBezeichnung, QStringLiteral("Neuer Name"));
    driver.click(e.cmdOK);
    EXPECT_EQ(driver.boxCount(), 1);
    // The editor stays open with both plots in its model, so the user's input is not lost with the
    // failed save.
    ASSERT_NE(deditor(), nullptr);
    EXPECT_EQ(e.modell.schlaege.size(), 2u);
    // The header was changed too and has to be undone along with the rows. The comparison of all
    // columns below includes the keys, so the old rows must still be the same ones, not equal
    // copies.
    EXPECT_EQ(wert(QStringLiteral("Select bezeichnung from Düngerplan")).toString(), QStringLiteral("Plan 3"));
    EXPECT_EQ(zeilenTexte(QStringLiteral("Select * from Düngerplandetails order by Lnummer")), vorher);
}

// A delete and a load that fail name the table by its display name.
TEST_F(DuengerplanungDetailsTest, LoeschenUndLadenNennenDieTabelleDuengerplanung)
{
    dzeile(a1, kas, 100, 0.45);
    // The error number is left open in the patterns; only the wording and the table's display name
    // are fixed.
    const QRegularExpression loeschen(QStringLiteral("^Fehler \\d+ beim Löschen des Datensatzes der Tabelle: Düngerplanung\\.$"));
    const QRegularExpression laden(QStringLiteral("^Fehler \\d+ beim Laden des Datensatzes der Tabelle: Düngerplanung\\.$"));
    FremdAusfuehren(db.path(), QStringLiteral("CREATE TRIGGER keinLoeschen BEFORE DELETE ON Düngerplandetails "
                                              "BEGIN SELECT RAISE(ABORT, 'Testfehler'); END"));
    const Database triggerfaehig = TriggerAusfuehren(db.path());
    Duengerplanung& l = dliste();
    driver.clearBoxes();
    // The answer has to be queued before the click, because the delete asks first. That question
    // and the error message make the two boxes expected below.
    driver.answer(msg::Yes);
    driver.click(l.cmdLoeschen);
    ASSERT_EQ(driver.boxCount(), 2) << meldungen();
    EXPECT_TRUE(loeschen.match(driver.lastBox().prompt).hasMatch()) << meldungen();
    // The lines could not be deleted, so the header must not be gone either.
    EXPECT_EQ(anzahl(QStringLiteral("from Düngerplan")), 1);
    // With the table renamed, reading the plan's lines fails. Further messages may follow, so only
    // the first one is compared.
    FremdAusfuehren(db.path(), QStringLiteral("ALTER TABLE Düngerplandetails RENAME TO Weg"));
    driver.clearBoxes();
    driver.click(l.cmdEditieren);
    ASSERT_GE(driver.boxCount(), 1);
    EXPECT_TRUE(laden.match(driver.boxes().front().prompt).hasMatch()) << meldungen();
}

TEST_F(DuengerplanungDetailsTest, UebersichtUndKostenJeHektar)
{
    // Together the plots cover 2, 3 and 3.5 ha and one plot of 0 ha, on which a whole-plot
    // quantity cannot be converted to hectares.
    const Variant a3 = anbau(2015, weizen, {{QStringLiteral("teilfläche"), 3}, {QStringLiteral("feldstücknummer"), 3},
                                            {QStringLiteral("feldstück"), 3}});
    const Variant a4 = anbau(2015, weizen, {{QStringLiteral("teilfläche"), 0}, {QStringLiteral("feldstücknummer"), 4},
                                            {QStringLiteral("feldstück"), 4}});
    // 100 per ha on 2 and 3 ha and 50 for a plot: 550; the manure that accumulates but is not planned: 0.
    duengermittel(30, QStringLiteral("Rindergülle"), {0.4}, 0, {{QStringLiteral("anfall"), 570.4}});
    dzeile(a2, npk, 100, 0.55);
    dzeile(a3, npk, 100, 0.55);
    dzeile(a1, npk, 50, 0.55, 1);
    dzeile(a2, kas, 400, 0.5, 1);
    dzeile(a4, kas, 400, 0.5, 1);
    DuengerplanungDetails& e = oeffnen();
    // Column 3 holds what accumulates on the farm and column 4 what is planned over all plots. The
    // slurry is in no plan line and is listed because of its accumulation alone.
    ASSERT_EQ(e.grduebersicht.rowCount(), 4);
    EXPECT_EQ(e.grduebersicht.cellText(0, 1), QStringLiteral("Kalkammonsalpeter"));
    EXPECT_EQ(e.grduebersicht.cellText(1, 1), QStringLiteral("NPK 15/15/15"));
    EXPECT_EQ(e.grduebersicht.cellText(1, 4), QStringLiteral("550,00"));
    EXPECT_EQ(e.grduebersicht.cellText(2, 1), QStringLiteral("Rindergülle"));
    EXPECT_EQ(e.grduebersicht.cellText(2, 3), QStringLiteral("570,40"));
    EXPECT_EQ(e.grduebersicht.cellText(2, 4), QStringLiteral("0,00"));
    // Plot 2 on 2 ha: 100 × 0,55 and 400 for the plot at 0,5, which is 100 per ha more; the plot without area adds
    // nothing.
    e.grdschlaege.userChooseCell(1, 1);
    EXPECT_EQ(e.txtKostenSumme.text(), QStringLiteral("155,00"));
    e.grdschlaege.userChooseCell(3, 1);
    EXPECT_EQ(e.txtKostenSumme.text(), QStringLiteral("0,00"));
    EXPECT_EQ(driver.boxCount(), 0) << meldungen();
}

TEST_F(DuengerplanungDetailsTest, MassenfuellungNimmtDieLeereZeileUndDieGrenzeGilt)
{
    dzeile(a1, kas, 100, 0.45);
    dzeile(a2, leer, 0, 0);
    Planmodell m(Duengerplanart());
    // No editor is opened here, so the test itself tells the model which fertiliser key means an
    // empty line. It has to be set for the filling to recognise the second plot's line as free.
    PlanLeerEintrag = leer;
    m.laden(plan);
    ASSERT_EQ(m.schlaege.size(), 2u);
    // The crop's other plot takes the fertiliser into its empty line, then a further line with its quantity.
    EXPECT_EQ(m.massenfuellen(0, 0, Massenfuellung::Kultur, 0), 0);
    ASSERT_EQ(m.schlaege[1].zeilen.size(), 1u);
    EXPECT_EQ(m.schlaege[1].zeilen[0].Posten, CLng(kas));
    EXPECT_DOUBLE_EQ(m.schlaege[1].zeilen[0].N, 27);
    // With a quantity of its own the line counts as used; the next fill must leave it alone and
    // add a second one.
    m.schlaege[1].zeilen[0].Menge = 5;
    EXPECT_EQ(m.massenfuellen(0, 0, Massenfuellung::KulturMitMenge, 100), 0);
    ASSERT_EQ(m.schlaege[1].zeilen.size(), 2u);
    EXPECT_DOUBLE_EQ(ZeileNaehrstoffe(m.schlaege[1].zeilen[1]).nJahr, 27);
    // zeileAnfuegen reports false once the plot is full, which ends the loop; the count must then
    // be exactly the limit.
    while (m.zeileAnfuegen(1)) {
    }
    EXPECT_EQ(m.schlaege[1].zeilen.size(), std::size_t(PlanHoechsteZeilen));
}

TEST_F(DuengerplanungDetailsTest, AusbringungsplanUndEinkaufsliste)
{
    const Variant dt = anfuegen(QStringLiteral("Einheiten"), {{QStringLiteral("nummer"), 99},
                                                              {QStringLiteral("bezeichnung"), QStringLiteral("Dezitonne")},
                                                              {QStringLiteral("Kurzbezeichnung"), QStringLiteral("dt")},
                                                              {QStringLiteral("faktor"), 100}});
    const Variant a3 = anbau(2015, weizen, {{QStringLiteral("teilfläche"), 3}, {QStringLiteral("feldstücknummer"), 3},
                                            {QStringLiteral("feldstück"), 3}});
    const Variant dtDuenger = duengermittel(40, QStringLiteral("Kalk"), {0, 0, 0}, 30,
                                            {{QStringLiteral("M"), 10}});
    FremdAusfuehren(db.path(), QStringLiteral("UPDATE Dünger SET einheit = %1 WHERE Lnummer = %2").arg(CLng(dt)).arg(CLng(dtDuenger)));
    // Both lines mean the same amount on the 3 ha plot, once as 2 per hectare and once as 6 for
    // the plot. The loop below can therefore expect equal figures for both, and with 100 kg per
    // unit 200 and 600 kg.
    dzeile(a3, dtDuenger, 2, 30);
    dzeile(a3, dtDuenger, 6, 32, 1);
    const std::vector<PlanListenZeile> plan1 = DuengerPlanListenZeilen(plan, 2015, Planlistenart::Ausbringungsplan);
    ASSERT_EQ(plan1.size(), 2u);
    for (const PlanListenZeile& z : plan1) {
        EXPECT_DOUBLE_EQ(z.MengeProHa, 2);
        EXPECT_DOUBLE_EQ(z.MengeProSchlag, 6);
        EXPECT_DOUBLE_EQ(z.MengeProHaKg.value(), 200);
        EXPECT_DOUBLE_EQ(z.MengeProSchlagKg.value(), 600);
        EXPECT_DOUBLE_EQ(z.MgO, 10);
    }
    // 2 per hectare × 3 ha × 30 = 180.
    EXPECT_DOUBLE_EQ(plan1[0].Kosten, 180);
    // The shopping list: 2 per ha on 3 ha at 30 and 5 for the plot at 32.
    FremdAusfuehren(db.path(), QStringLiteral("UPDATE Düngerplandetails SET menge = 5 WHERE kz = 1"));
    const std::vector<PlanListenZeile> einkauf = DuengerPlanListenZeilen(plan, 2015, Planlistenart::Einkaufsliste);
    // The shopping list joins both lines of the fertiliser into one: 6 + 5 = 11 units for 6 × 30 +
    // 5 × 32 = 340. The unit price is the average weighted by quantity, 340 / 11, not the mean of
    // 30 and 32.
    ASSERT_EQ(einkauf.size(), 1u);
    EXPECT_DOUBLE_EQ(einkauf[0].MengeProSchlag, 11);
    EXPECT_DOUBLE_EQ(einkauf[0].Kosten, 340);
    EXPECT_DOUBLE_EQ(einkauf[0].PreisProEinheit, 340.0 / 11);
    EXPECT_DOUBLE_EQ(einkauf[0].MengeProSchlagKg.value(), 1100);
}

} // namespace
} // namespace fq::test
