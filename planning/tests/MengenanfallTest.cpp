// The farm-manure accumulation tab of the fertiliser-planning window: its list, the nitrogen and phosphorus runs
// with what they store and say, the run as one transaction, and its print buttons.

#include "planning/tests/PlanungTest.h"

#include "planning/Duengerplanung.h"
#include "planning/Mengenanfallseite.h"
#include "platform/pages/PageRender.h"
#include "reports/tests/support/Vorschauaufnahme.h"
#include "ui/frmaus0.h"
#include "testsupport/Schreibfehler.h"

namespace fq::test {
namespace {

// Checks the two calculations of the tab against figures worked out by hand from a few Dünger and
// Vieh rows. A run multiplies the average head by the yield per head, adds this up per fertiliser
// into AnfallZ, and divides it by the yearly quantity times the unit's factor to get the content
// in per cent. Both runs write the same AnfallZ, so it belongs to whichever button was clicked
// last. The tests insert their rows first, then open the window with seite() and read the results
// from the database. Previews are caught by the Vorschauaufnahme member.
class MengenanfallTest : public PlanungTest {
protected:
    MengenanfallTest()
    {
        m3 = wert(QStringLiteral("Select Lnummer from Einheiten where nummer = 7"));
        if (Form* hauptfenster = app().mainForm())
            hauptfenster->Unload();
        app().setMainForm(app().form<Vorschauhauptfenster>());
        VorschauHostSetzen(&vorschauen);
    }
    // The host set in the constructor is a pointer to the member vorschauen. It is withdrawn here,
    // before the members are destroyed, so that no later preview reaches an object that is gone.
    ~MengenanfallTest() override { VorschauHostSetzen(nullptr); }

    // The defaults give an active farm manure with 0.5 N and 0.25 p; art 0 makes it a mineral
    // fertiliser. anfall is the yearly quantity in the given unit and ends up in the divisor of
    // the content. The returned key is what vieh expects.
    Variant wirtschaftsduenger(int nummer, const QString& name, double anfall, const Variant& einheit,
                               double n = 0.5, double p = 0.25, int art = 1, int aktiv = 1)
    {
        return anfuegen(QStringLiteral("Dünger"), {{QStringLiteral("nummer"), Variant(std::int16_t(nummer))},
                                                   {QStringLiteral("bezeichnung"), name},
                                                   {QStringLiteral("Art"), Variant(std::int16_t(art))},
                                                   {QStringLiteral("Aktiv"), Variant(std::int16_t(aktiv))},
                                                   {QStringLiteral("einheit"), einheit},
                                                   {QStringLiteral("anfall"), anfall},
                                                   {QStringLiteral("N"), n},
                                                   {QStringLiteral("p"), p}});
    }
    // stueck, the head on the reference day, only decides whether the row counts at all; the
    // yields are multiplied by stueck2, the average. A row can feed two manures, each with its own
    // N and P per head, and a d2 of 0 means there is no second one.
    void vieh(int nummer, double stueck, double stueck2, const Variant& d1, double n1, double p1,
              const Variant& d2 = Variant(0), double n2 = 0, double p2 = 0, int jahr = 2026)
    {
        anfuegen(QStringLiteral("Vieh"), {{QStringLiteral("Jahr"), jahr},
                                          {QStringLiteral("nummer"), nummer},
                                          {QStringLiteral("bezeichnung"), QStringLiteral("Tier %1").arg(nummer)},
                                          {QStringLiteral("stück"), stueck},
                                          {QStringLiteral("stück2"), stueck2},
                                          {QStringLiteral("dünger"), d1},
                                          {QStringLiteral("AnfallN"), n1},
                                          {QStringLiteral("AnfallP"), p1},
                                          {QStringLiteral("Dünger2"), d2},
                                          {QStringLiteral("Anfall2N"), n2},
                                          {QStringLiteral("Anfall2P"), p2}});
    }
    // The window on the year 2026 and its accumulation tab.
    Mengenanfallseite& seite()
    {
        // The crop gives 2026 a record of its own, even in the test whose livestock is all in
        // 2025.
        anbau(2026, kultur(QStringLiteral("Weizen")));
        auto& f = static_cast<Duengerplanung&>(FensterLaden(app(), QStringLiteral("Duengerplanung")));
        f.Show();
        f.cbojahr.setText(QStringLiteral("2026"));
        driver.chooseTab(f.tab0, Duengerplanung::SeiteAnfall);
        // The cast is right only as long as SeiteAnfall is the index of this page type.
        return *static_cast<Mengenanfallseite*>(f.seite(Duengerplanung::SeiteAnfall));
    }
    double feld(const Variant& duenger, const QString& name)
    {
        // Reads the stored value, so a figure that had only reached the screen would not pass.
        return CDbl(wert(QStringLiteral("Select [%1] from Dünger where Lnummer = %2").arg(name).arg(CLng(duenger))));
    }
    // Every fertiliser row's fields, to compare before and after.
    std::vector<QString> alleDuenger() { return zeilenTexte(QStringLiteral("Select * from Dünger order by Lnummer")); }

    Variant m3;
    Vorschauaufnahme vorschauen;
};

TEST_F(MengenanfallTest, TheNitrogenRunStoresTotalAndContentAndTheListShowsThem)
{
    const Variant guelle = wirtschaftsduenger(1, QStringLiteral("Gülle"), 1000, m3);
    const Variant mineral = wirtschaftsduenger(2, QStringLiteral("Mineral"), 1000, kg, 27, 0, 0);
    wirtschaftsduenger(3, QStringLiteral("Alte Gülle"), 10, m3, 0.5, 0.25, 1, 0);
    vieh(1, 22, 20, guelle, 100, 40);
    // No head on the reference day: nothing, whatever the average.
    vieh(2, 0, 5, guelle, 100, 40);
    // A mineral fertiliser a livestock row names gets its total and content too.
    vieh(3, 1, 1, mineral, 0.5, 0);
    Mengenanfallseite& f = seite();
    // One row out of three: the mineral fertiliser has Art 0 and Alte Gülle is not active.
    ASSERT_EQ(f.grdDuenger.rowCount(), 1);
    EXPECT_EQ(f.grdDuenger.cellText(0, 3), QStringLiteral("0,50"));
    driver.click(f.cmdberechnen);
    EXPECT_EQ(driver.boxCount(), 0) << meldungen();
    // 20 head times 100 is 2000; the 22 of the reference day would give 2200. A cubic metre counts
    // as 1000 kg, so the content is 2000 / (1000 * 1000) * 100 = 0.2.
    EXPECT_DOUBLE_EQ(feld(guelle, QStringLiteral("AnfallZ")), 2000);
    EXPECT_DOUBLE_EQ(feld(guelle, QStringLiteral("N")), 0.2);
    EXPECT_DOUBLE_EQ(feld(guelle, QStringLiteral("p")), 0.25);
    // The run is not limited to the fertilisers in the list. With kg as the unit the content is
    // 0.5 / 1000 * 100 = 0.05, which replaces the 27.
    EXPECT_DOUBLE_EQ(feld(mineral, QStringLiteral("AnfallZ")), 0.5);
    EXPECT_DOUBLE_EQ(feld(mineral, QStringLiteral("N")), 0.05);
    // The list follows the notice on "Dünger": the new content, the quantity with its two decimals.
    ASSERT_EQ(f.grdDuenger.rowCount(), 1);
    EXPECT_EQ(f.grdDuenger.cellText(0, 1), QStringLiteral("Gülle"));
    EXPECT_EQ(f.grdDuenger.cellText(0, 2), QStringLiteral("1.000,00"));
    EXPECT_EQ(f.grdDuenger.cellText(0, 3), QStringLiteral("0,20"));
    EXPECT_EQ(f.grdDuenger.cellText(0, 4), QStringLiteral("0,25"));
}

TEST_F(MengenanfallTest, ThePhosphorusRunWritesPAndKeepsN)
{
    const Variant mist = wirtschaftsduenger(1, QStringLiteral("Mist"), 10, tonne);
    const Variant jauche = wirtschaftsduenger(2, QStringLiteral("Jauche"), 5, m3);
    // First and second manure both count; the same manure twice gets both amounts.
    vieh(1, 10, 10, mist, 8, 3, jauche, 2, 1);
    vieh(2, 2, 2, jauche, 1, 2, jauche, 1, 0.5);
    Mengenanfallseite& f = seite();
    // The nitrogen run comes first so that the second run has something to keep and something to
    // replace: N stays at 80 / 10000 * 100 = 0.8 for Mist, while AnfallZ changes from 80 to 30.
    driver.click(f.cmdberechnen);
    driver.click(f.cmdberechnenp);
    EXPECT_EQ(driver.boxCount(), 0) << meldungen();
    EXPECT_DOUBLE_EQ(feld(mist, QStringLiteral("AnfallZ")), 30);
    EXPECT_DOUBLE_EQ(feld(mist, QStringLiteral("p")), 0.3);
    EXPECT_DOUBLE_EQ(feld(mist, QStringLiteral("N")), 0.8);
    // Phosphorus for Jauche is 10 * 1 from the first row and 2 * 2 + 2 * 0.5 from the second, 15
    // in all, and 15 / 5000 * 100 = 0.3. Nitrogen adds up to 20 + 2 + 2 = 24 in the same way.
    EXPECT_DOUBLE_EQ(feld(jauche, QStringLiteral("AnfallZ")), 15);
    EXPECT_DOUBLE_EQ(feld(jauche, QStringLiteral("p")), 0.3);
    EXPECT_DOUBLE_EQ(feld(jauche, QStringLiteral("N")), 24.0 / 5000 * 100);
}

TEST_F(MengenanfallTest, AManureWithoutItsQuantityIsNamedOnceAfterTheRunAndKeepsItsContent)
{
    // Three ways to end up without a divisor: a quantity of 0, a unit key that does not exist, and
    // a unit whose factor is 0.
    const Variant ohneAnfall = wirtschaftsduenger(1, QStringLiteral("  Gülle ohne Anfall "), 0, m3);
    const Variant ohneEinheit = wirtschaftsduenger(2, QStringLiteral("Mist ohne Einheit"), 10, Variant(987654));
    const Variant nullfaktor = wirtschaftsduenger(
        3, QStringLiteral("Jauche mit Faktor 0"), 10,
        anfuegen(QStringLiteral("Einheiten"), {{QStringLiteral("nummer"), 50}, {QStringLiteral("faktor"), 0}}));
    const Variant gut = wirtschaftsduenger(4, QStringLiteral("Gülle"), 10, m3);
    // Each row names its manure as first and second, 50 + 50 = 100, and must still bring only one
    // message per manure.
    for (const Variant& d : {ohneAnfall, ohneEinheit, nullfaktor, gut})
        vieh(CLng(d), 1, 1, d, 50, 0, d, 50);
    Mengenanfallseite& f = seite();
    driver.click(f.cmdberechnen);
    ASSERT_EQ(driver.boxCount(), 3) << meldungen();
    // The first name is expected without the blanks it was stored with.
    const QStringList namen{QStringLiteral("Gülle ohne Anfall"), QStringLiteral("Mist ohne Einheit"),
                            QStringLiteral("Jauche mit Faktor 0")};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(driver.boxes()[size_t(i)].prompt,
                  QStringLiteral("Beim Wirtschaftsdünger %1 ist kein Mengenanfall eingetragen!").arg(namen[i]));
        EXPECT_EQ(driver.boxes()[size_t(i)].icon, MsgIcon::Exclamation);
        EXPECT_EQ(driver.boxes()[size_t(i)].title, FehlerTitel);
    }
    // The total is stored even where no content can be worked out; only N keeps its old value.
    for (const Variant& d : {ohneAnfall, ohneEinheit, nullfaktor}) {
        EXPECT_DOUBLE_EQ(feld(d, QStringLiteral("AnfallZ")), 100);
        EXPECT_DOUBLE_EQ(feld(d, QStringLiteral("N")), 0.5);
    }
    // 100 / (10 * 1000) * 100 = 1, so the three manures before it do not stop the calculation for
    // this one.
    EXPECT_DOUBLE_EQ(feld(gut, QStringLiteral("N")), 1);
}

TEST_F(MengenanfallTest, AYearWithoutLivestockClearsEveryTotalAndSaysNothing)
{
    const Variant guelle = wirtschaftsduenger(1, QStringLiteral("Gülle"), 10, m3);
    // Inactive, mineral and without a quantity: its old total must be cleared like the others, and
    // as no livestock names it, the missing quantity brings no message.
    const Variant mineral = wirtschaftsduenger(2, QStringLiteral("Mineral"), 0, kg, 27, 0, 0, 0);
    aendern(QStringLiteral("Select * from Dünger"), {{QStringLiteral("AnfallZ"), 77.0}});
    vieh(1, 5, 5, guelle, 10, 10, Variant(0), 0, 0, 2025);
    Mengenanfallseite& f = seite();
    driver.click(f.cmdberechnen);
    EXPECT_EQ(driver.boxCount(), 0) << meldungen();
    EXPECT_EQ(anzahl(QStringLiteral("from Dünger where AnfallZ <> 0")), 0);
    EXPECT_DOUBLE_EQ(feld(guelle, QStringLiteral("N")), 0.5);
    EXPECT_DOUBLE_EQ(feld(mineral, QStringLiteral("N")), 27);
}

TEST_F(MengenanfallTest, AFailureAtTheThirdManureLeavesEveryFertiliserAsItWas)
{
    std::vector<Variant> d;
    for (int i = 1; i <= 4; ++i)
        d.push_back(wirtschaftsduenger(i, QStringLiteral("Dünger %1").arg(i), 10, m3));
    // A total of 5 in every row makes the clearing visible. If the run's clearing outlived the
    // failure, the comparison with vorher would show it.
    aendern(QStringLiteral("Select * from Dünger"), {{QStringLiteral("AnfallZ"), 5.0}});
    for (int i = 0; i < 4; ++i)
        vieh(i + 1, 1, 1, d[size_t(i)], 10, 1);
    const std::vector<QString> vorher = alleDuenger();
    // The trigger aborts any update of the third row, whichever column it changes. Whatever the
    // run has written to other rows by then has to be undone with it.
    FremdAusfuehren(db.path(), QStringLiteral("CREATE TRIGGER dritter BEFORE UPDATE ON Dünger WHEN NEW.Lnummer = %1 "
                              "BEGIN SELECT RAISE(ABORT, 'Testfehler'); END")
                   .arg(CLng(d[2])));
    const Database triggerfaehig = TriggerAusfuehren(db.path());
    Mengenanfallseite& f = seite();
    driver.click(f.cmdberechnen);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_TRUE(driver.lastBox().prompt.startsWith(
        QStringLiteral("Beim Speichern in die Tabelle 'Dünger' ist folgender Fehler aufgetreten:")))
        << meldungen();
    EXPECT_EQ(alleDuenger(), vorher);
    // The finished run would have shown 10 / (10 * 1000) * 100 = 0,10 here.
    EXPECT_EQ(f.grdDuenger.cellText(0, 3), QStringLiteral("0,50"));
}

TEST_F(MengenanfallTest, TheTabOffersOnlyClosingOnTheButtonRow)
{
    Mengenanfallseite& f = seite();
    auto& fenster = static_cast<Duengerplanung&>(f.grdDuenger.form());
    EXPECT_EQ(fenster.caption(), QStringLiteral("Mengenanfall Wirtschaftsdünger bearbeiten"));
    // These buttons belong to the window and not to the page, so their state depends on the tab
    // that seite() has chosen.
    for (Control* c : std::initializer_list<Control*>{&fenster.cmdNeu, &fenster.cmdKopieren, &fenster.cmdLoeschen,
                                                      &fenster.cmdOK})
        EXPECT_FALSE(c->enabled()) << c->name().toStdString();
    EXPECT_TRUE(fenster.cmdschliessen.enabled());
    EXPECT_EQ(f.grdDuenger.columnCount(), 5);
    EXPECT_EQ(f.grdDuenger.column(2).caption, QStringLiteral("Anfall pro Jahr in t/m3"));
}

TEST_F(MengenanfallTest, ThePrintButtonsDrawTheWindowsYearAndCodingOnNewPreviews)
{
    const Variant guelle = wirtschaftsduenger(1, QStringLiteral("Gülle"), 10, m3);
    vieh(1, 1, 1, guelle, 10, 4);
    vieh(2, 3, 3, guelle, 10, 4);
    aendern(QStringLiteral("Select * from Vieh where nummer = 2"), {{QStringLiteral("Codierung"), QStringLiteral("OD")}});
    Mengenanfallseite& f = seite();
    auto& fenster = static_cast<Duengerplanung&>(f.grdDuenger.form());
    driver.click(f.cmdauswertung);
    // The coding is set between the two clicks. The first preview therefore covers all 4 head at
    // 10 kg N, which is 40, and the second only the 3 head coded OD at 4 kg P, which is 12. Its
    // control sum still takes all 4 head, 4 * 4 = 16.
    fenster.cbocodierung.setText(QStringLiteral("OD"));
    driver.click(f.cmdauswertungp);
    EXPECT_EQ(driver.boxCount(), 0) << meldungen();
    ASSERT_EQ(vorschauen.gezeigt.size(), 2u);
    // The second click opens a preview of its own and does not reuse the first.
    EXPECT_EQ(Vorschaufenster.back()->Tag, QStringLiteral("02"));
    const auto zeilen = [&](size_t i) {
        QStringList z;
        // The lines of all pages are joined, so the checks do not depend on where a page breaks.
        for (const Page& p : vorschauen.gezeigt[i].dokument->pages)
            z += pageTextLines(p);
        return z;
    };
    EXPECT_TRUE(zeilen(0).contains(QStringLiteral("Erntejahr: 2026")));
    EXPECT_TRUE(zeilen(0).contains(QStringLiteral("Summe 40")));
    EXPECT_TRUE(zeilen(1).contains(QStringLiteral("P-Anfall aus der Tierhaltung")));
    // The coding narrows the livestock; the distribution keeps every coding's total.
    EXPECT_TRUE(zeilen(1).contains(QStringLiteral("Summe 12")));
    EXPECT_TRUE(zeilen(1).contains(QStringLiteral("Kontrollsumme 16")));
}

} // namespace
} // namespace fq::test
