// The master-data hub: its tree, opening one window at a time, and closing.

#include "masterdata/frmArbeitskraefte.h"
#include "masterdata/frmLagerstellen.h"
#include "masterdata/tests/StammdatenTest.h"
#include "platform/os/Settings.h"

namespace fq::test {
namespace {

using StammTest = StammdatenTest;

// StammdatenZeigen opens the hub with the windows registered at that moment, and the tree is then
// read directly, so no node is chosen here.
TEST_F(StammTest, TreeHoldsTheFourGroupsAndTheirTablesInOrder)
{
    StammdatenZeigen(app());
    const TreeView& tree = hub().tvStammdaten;
    // The count takes in groups as well as tables: 4 groups, 5 nodes under Betriebsdaten and 8
    // under Basisdaten leave 8 for the other two groups.
    ASSERT_EQ(tree.nodeCount(), 25);
    std::vector<QString> gruppen;
    // The empty key stands for the root, so its children are the groups. Comparing vectors checks
    // the order along with the keys.
    for (const auto* n : tree.children(QString()))
        gruppen.push_back(n->key);
    EXPECT_EQ(gruppen, (std::vector<QString>{"Betriebsdaten", "Betriebsmittel", "Betriebserträge", "Basisdaten"}));
    std::vector<QString> betrieb;
    for (const auto* n : tree.children(QStringLiteral("Betriebsdaten")))
        betrieb.push_back(n->key);
    EXPECT_EQ(betrieb, (std::vector<QString>{"Grundstückseigentümer", "Feldstücke", "Arbeitskräfte", "Maschinen",
                                             "Lagerstellen"}));
    EXPECT_EQ(tree.children(QStringLiteral("Basisdaten")).size(), 8u);
    // A node's key stays the same while its text comes from the text table, so code finds and
    // chooses nodes by key.
    EXPECT_EQ(tree.find(QStringLiteral("Maßnahmenarten"))->text, texte("stamm", "Maßnahmenarten", "", ""));
    EXPECT_EQ(hub().caption(), QStringLiteral(" ") + texte("stamm", "stamm", "", "caption"));
    // The hub starts on the first table, not on the group above it, and that group has to be
    // expanded for the selection to show.
    EXPECT_EQ(tree.selectedKey(), QStringLiteral("Grundstückseigentümer"));
    EXPECT_TRUE(tree.find(QStringLiteral("Betriebsdaten"))->expanded);
    // Every node is shown and groups are never disabled (a table whose window is not announced is: below).
    EXPECT_TRUE(stamm::knotenHatFenster(QStringLiteral("Grundstückseigentümer")));
    for (const char* k : {"Betriebsdaten", "Basisdaten", "Grundstückseigentümer", "Feldstücke", "Arbeitskräfte",
                          "Maschinen", "Lagerstellen", "Kulturen", "Einheiten", "Bonituren", "Saatstufen",
                          "Qualitätskriterium", "Dünger", "Tierarten", "Fruchtfolgen", "Maßnahmenarten"})
        EXPECT_TRUE(tree.find(QString::fromUtf8(k))->enabled) << k;
}

TEST_F(StammTest, ADisabledNodeIsNoChoiceAndTheOpenWindowStays)
{
    // The crop rotations' window withdrawn: its node has none.
    const Stammfenster fruchtfolgen = stammFensterAnmelden(QStringLiteral("Fruchtfolgen"), Stammfenster{});
    StammdatenZeigen(app());
    EXPECT_FALSE(hub().tvStammdaten.find(QStringLiteral("Fruchtfolgen"))->enabled);
    // This gives the refused choice something to disturb: an open window and a selection that both
    // have to survive it.
    driver.chooseNode(hub().tvStammdaten, QStringLiteral("Lagerstellen"));
    driver.chooseNode(hub().tvStammdaten, QStringLiteral("Fruchtfolgen"));
    EXPECT_NE(app().loadedForm<frmLagerstellen>(), nullptr);
    EXPECT_EQ(hub().tvStammdaten.selectedKey(), QStringLiteral("Lagerstellen"));

    // A window announced before the hub opens enables its node, which then opens it.
    hub().Unload();
    // A counter takes the place of a real window. The callback holds a reference to this local, so
    // the registration must not outlast the test.
    int gezeigt = 0;
    stammFensterAnmelden(QStringLiteral("Fruchtfolgen"), Stammfenster{[&](Application&) { ++gezeigt; }, {}});
    StammdatenZeigen(app());
    EXPECT_TRUE(hub().tvStammdaten.find(QStringLiteral("Fruchtfolgen"))->enabled);
    driver.chooseNode(hub().tvStammdaten, QStringLiteral("Fruchtfolgen"));
    EXPECT_EQ(gezeigt, 1);
    // Puts back the registration saved at the start, for the tests that follow. The checks above
    // are EXPECT, which carry on after a failure, so this line is still reached.
    stammFensterAnmelden(QStringLiteral("Fruchtfolgen"), fruchtfolgen);
}

TEST_F(StammTest, ANodeOpensItsWindowAfreshAndOnlyOneAtATime)
{
    StammdatenZeigen(app());
    driver.chooseNode(hub().tvStammdaten, QStringLiteral("Lagerstellen"));
    auto* lager = app().loadedForm<frmLagerstellen>();
    ASSERT_NE(lager, nullptr);
    EXPECT_TRUE(lager->visible());
    EXPECT_EQ(driver.focused(), &lager->grdListe);
    // Leaves the first page on purpose; otherwise a window that had merely stayed open would pass
    // the check for page 0 below.
    driver.chooseTab(lager->tabSeiten, 1);

    // The same node again: closed and opened afresh, on its first page.
    driver.chooseNode(hub().tvStammdaten, QStringLiteral("Lagerstellen"));
    // Fetched again because the earlier pointer belongs to the window that the second choice
    // closed.
    lager = app().loadedForm<frmLagerstellen>();
    ASSERT_NE(lager, nullptr);
    EXPECT_EQ(lager->tabSeiten.currentTab(), 0);

    driver.chooseNode(hub().tvStammdaten, QStringLiteral("Arbeitskräfte"));
    EXPECT_EQ(app().loadedForm<frmLagerstellen>(), nullptr);
    EXPECT_NE(app().loadedForm<frmArbeitskraefte>(), nullptr);

    // A group node closes the open window and opens none.
    driver.chooseNode(hub().tvStammdaten, QStringLiteral("Basisdaten"));
    EXPECT_EQ(app().loadedForm<frmArbeitskraefte>(), nullptr);
    // Unlike a disabled node, a group is a valid choice, so the selection moves to it.
    EXPECT_EQ(hub().tvStammdaten.selectedKey(), QStringLiteral("Basisdaten"));
}

TEST_F(StammTest, EscapeInTheHubClosesItWithTheWindowAndDropsTheNewRow)
{
    StammdatenZeigen(app());
    driver.chooseNode(hub().tvStammdaten, QStringLiteral("Lagerstellen"));
    auto& lager = *app().loadedForm<frmLagerstellen>();
    // The table starts with one row from the template, so a new row that was kept would make the
    // final count 2.
    driver.click(lager.cmdNeu);
    // While the new row is unconfirmed the tree is locked, so no other node can be chosen.
    EXPECT_FALSE(hub().tvStammdaten.enabled());
    // The click left the storage window in front; the hub must be active for Escape to reach it.
    driver.activate(hub());
    driver.pressKey(key::Escape);
    EXPECT_EQ(app().loadedForm<stamm>(), nullptr);
    EXPECT_EQ(app().loadedForm<frmLagerstellen>(), nullptr);
    // The unconfirmed new row is dropped.
    EXPECT_EQ(anzahl(QStringLiteral("Select * from Lagerstellen")), 1);
}

TEST_F(StammTest, ShowingTheHubAgainOnlyActivatesItInNormalState)
{
    StammdatenZeigen(app());
    driver.chooseNode(hub().tvStammdaten, QStringLiteral("Lagerstellen"));
    // Minimized and with another window activated, the hub can only end up in normal state through
    // the second call.
    hub().setWindowState(WindowState::Minimized);
    driver.activate(*app().loadedForm<frmLagerstellen>());
    StammdatenZeigen(app());
    EXPECT_EQ(hub().windowState(), WindowState::Normal);
    // Reopening the hub would have closed its window, so a window still loaded shows that the same
    // hub was kept.
    EXPECT_NE(app().loadedForm<frmLagerstellen>(), nullptr);
}

TEST_F(StammTest, AMasterDataSetGetsTheNoticeFirst)
{
    // Set before the hub opens, as the notice comes on opening. The file is a copy of the ordinary
    // test farm, so the name alone brings the notice. The fixture's destructor resets the global.
    BetriebDatei = QStringLiteral("Stammdaten allgemein.0800");
    ASSERT_TRUE(QFile::copy(folders.dataFile(QStringLiteral("Testbetrieb.mdb")), folders.dataFile(BetriebDatei)));
    StammdatenZeigen(app());
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt, texte("Allgemein", "infostamm", "", ""));
    // The notice only informs: the hub opens all the same.
    EXPECT_NE(app().loadedForm<stamm>(), nullptr);
}

} // namespace
} // namespace fq::test

namespace fq::test {
namespace {

TEST_F(StammTest, ThePlacementOfTheHubIsKeptForTheNextOpening)
{
    StammdatenZeigen(app());
    hub().Move(700, 900, 3000, 8000);
    // Without this the next call would just activate the open hub, and the values would match
    // without ever having been stored.
    hub().Unload();
    StammdatenZeigen(app());
    EXPECT_EQ(hub().left(), 700);
    EXPECT_EQ(hub().top(), 900);
    EXPECT_EQ(hub().width(), 3000);
}

} // namespace
} // namespace fq::test
