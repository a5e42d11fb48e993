// The master-data frame, driven through the stores window as a user drives it.

#include "masterdata/frmLagerstellen.h"
#include "masterdata/tests/StammdatenTest.h"

namespace fq::test {
namespace {

class LagerstellenTest : public StammdatenTest {
protected:
    void lager(int nummer, const QString& name, int aktiv = 1)
    {
        anfuegen(QStringLiteral("Lagerstellen"), {{QStringLiteral("Status"), 0},
                                                 {QStringLiteral("Aktiv"), aktiv},
                                                 {QStringLiteral("nummer"), nummer},
                                                 {QStringLiteral("bezeichnung"), name},
                                                 {QStringLiteral("Anmerkung"), QStringLiteral(" ")}});
    }
    frmLagerstellen& fenster() { return oeffnen<frmLagerstellen>(QStringLiteral("Lagerstellen")); }
    QString name(int nummer)
    {
        return wert(QStringLiteral("Select * from Lagerstellen where nummer = ?"), QStringLiteral("bezeichnung"),
                    {nummer})
            .toString();
    }
    // Types a field's new text as the user does: into the field, then the focus leaves with the next action.
    void eingeben(Control& feld, const QString& text)
    {
        driver.focus(feld);
        driver.editText(feld, text);
    }
};

TEST_F(LagerstellenTest, OpensDockedBesideTheHubWithActiveRowsByNumber)
{
    lager(2, QStringLiteral("Halle"));
    lager(1, QStringLiteral("Silo"));
    lager(3, QStringLiteral("Keller"), 0);
    auto& f = fenster();
    EXPECT_EQ(f.left(), hub().left() + hub().width() + 10);
    EXPECT_EQ(f.top(), hub().top());
    EXPECT_EQ(f.caption(), texte("frmLagerstellen", "bearbeiten", "", ""));
    EXPECT_EQ(listenNummern(f.grdListe), (std::vector<int>{1, 2}));
    EXPECT_EQ(f.txtBezeichnung.text(), QStringLiteral("Silo"));
    EXPECT_FALSE(f.cmdOK.enabled());
    EXPECT_TRUE(f.grdListe.filterBar());
    EXPECT_EQ(driver.focused(), &f.grdListe);

    // The built-in store (Aktiv -1) is never listed, not even under "all".
    driver.chooseListEntry(f.cboAktivitaet, 2);
    EXPECT_EQ(listenNummern(f.grdListe), (std::vector<int>{1, 2, 3}));
    driver.chooseListEntry(f.cboAktivitaet, 1);
    EXPECT_EQ(listenNummern(f.grdListe), (std::vector<int>{3}));

    // While the user works in the hub, the window follows it.
    hub().Move(500, 700);
    driver.activate(hub());
    driver.advance(100);
    EXPECT_EQ(f.left(), 500 + hub().width() + 10);
    EXPECT_EQ(f.top(), 700);
}

TEST_F(LagerstellenTest, EmptyTableDisablesTheFieldsUntilNew)
{
    // Only the built-in row is there: nothing is listed.
    auto& f = fenster();
    EXPECT_EQ(f.grdListe.rowCount(), 0);
    for (Control* c : std::initializer_list<Control*>{&f.chkAktiv, &f.txtNummer, &f.txtBezeichnung, &f.txtAnmerkung,
                                                     &f.cmdLoeschen, &f.cmdKopieren})
        EXPECT_FALSE(c->enabled()) << c->name().toStdString();

    driver.click(f.cmdNeu);
    EXPECT_TRUE(f.txtNummer.enabled());
    EXPECT_EQ(f.txtNummer.text(), QStringLiteral("1"));
    EXPECT_EQ(f.Bearbeitungsmodus, Stammdatenfenster::ModusNeu);
    EXPECT_EQ(f.cmdschliessen.caption(), QStringLiteral("&Abbrechen"));
    EXPECT_FALSE(hub().tvStammdaten.enabled());
    EXPECT_EQ(driver.focused(), &f.txtNummer);
    // Cancelled, the new row leaves nothing behind: no row, so no values on show.
    eingeben(f.txtBezeichnung, QStringLiteral("Halle Süd"));
    driver.click(f.cmdschliessen);
    EXPECT_EQ(f.Bearbeitungsmodus, Stammdatenfenster::ModusBlaettern);
    EXPECT_EQ(f.txtNummer.text(), QString());
    EXPECT_EQ(f.txtBezeichnung.text(), QString());
    EXPECT_FALSE(f.txtBezeichnung.enabled());

    driver.click(f.cmdNeu);
    eingeben(f.txtBezeichnung, QStringLiteral("Halle Nord"));
    driver.click(f.cmdOK);
    EXPECT_EQ(driver.boxCount(), 0);
    EXPECT_EQ(f.Bearbeitungsmodus, Stammdatenfenster::ModusBlaettern);
    EXPECT_TRUE(hub().tvStammdaten.enabled());
    EXPECT_EQ(f.grdListe.rowCount(), 1);
    EXPECT_EQ(f.grdListe.row(), 0);
    EXPECT_EQ(f.txtBezeichnung.text(), QStringLiteral("Halle Nord"));
    // An empty note is stored as one blank.
    EXPECT_EQ(wert(QStringLiteral("Select * from Lagerstellen where nummer = 1"), QStringLiteral("Anmerkung")).toString(),
              QStringLiteral(" "));
    EXPECT_EQ(wert(QStringLiteral("Select * from Lagerstellen where nummer = 1"), QStringLiteral("Aktiv")).toLong(), 1);
}

TEST_F(LagerstellenTest, NewProposesTheNumberAfterTheHighest)
{
    struct Fall {
        int hoechste;
        QString vorschlag;
    };
    // At the highest number the lowest free one from 1 is proposed: 0 is the built-in row's.
    for (const Fall& fall : {Fall{5, "6"}, Fall{998, "999"}, Fall{999, "1"}, Fall{1, "2"}}) {
        SCOPED_TRACE(fall.hoechste);
        lager(fall.hoechste, QStringLiteral("Lager %1").arg(fall.hoechste), 0);   // inactive rows count too
        auto& f = fenster();
        driver.click(f.cmdNeu);
        EXPECT_EQ(f.txtNummer.text(), fall.vorschlag);
        driver.click(f.cmdschliessen);
        hub().Unload();
    }
}

TEST_F(LagerstellenTest, DuplicateNumberOnOkKeepsTheNewRowWithTheInput)
{
    lager(1, QStringLiteral("Silo"));
    auto& f = fenster();
    driver.click(f.cmdNeu);
    eingeben(f.txtNummer, QStringLiteral("1"));
    eingeben(f.txtBezeichnung, QStringLiteral("Zweites Silo"));
    driver.click(f.cmdOK);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt, texte("frmLagerstellen", "Allgemein", "speichern", "vorhanden1") + "\n\n" +
                                           texte("frmLagerstellen", "Allgemein", "speichern", "vorhanden2"));
    EXPECT_EQ(driver.lastBox().title, HinweisTitel);
    EXPECT_EQ(f.Bearbeitungsmodus, Stammdatenfenster::ModusNeu);
    EXPECT_EQ(driver.focused(), &f.txtNummer);
    EXPECT_EQ(f.txtBezeichnung.text(), QStringLiteral("Zweites Silo"));

    // Corrected, the same OK appends it once.
    driver.editText(f.txtNummer, QStringLiteral("7"));
    driver.click(f.cmdOK);
    EXPECT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(name(7), QStringLiteral("Zweites Silo"));
    EXPECT_EQ(anzahl(QStringLiteral("Select * from Lagerstellen where Aktiv <> -1")), 2);
    EXPECT_EQ(f.txtNummer.text(), QStringLiteral("7"));
}

TEST_F(LagerstellenTest, NameCheckRefusesEmptyAndLeadingNumbers)
{
    lager(1, QStringLiteral("Silo"));
    struct Fall {
        QString name;
        bool gut;
    };
    auto& f = fenster();
    for (const Fall& fall : {Fall{"", false}, Fall{"   ", false}, Fall{"12 Lager", false}, Fall{"7", false},
                             Fall{"Lager 12", true}, Fall{"0 Lager", true}, Fall{"Äußeres Lager", true}}) {
        SCOPED_TRACE(fall.name.toStdString());
        driver.clearBoxes();
        eingeben(f.txtBezeichnung, fall.name);
        driver.focus(f.chkAktiv);
        if (fall.gut) {
            EXPECT_EQ(driver.boxCount(), 0);
            EXPECT_EQ(driver.focused(), &f.chkAktiv);
        } else {
            ASSERT_EQ(driver.boxCount(), 1);
            EXPECT_EQ(driver.lastBox().prompt, texte("frmLagerstellen", "txtBezeichnung", "", "fehler1") + "\n\n" +
                                                   texte("frmLagerstellen", "txtBezeichnung", "", "fehler2"));
            EXPECT_EQ(driver.lastBox().icon, MsgIcon::Information);
            EXPECT_TRUE(f.pruefung.failed());
            EXPECT_EQ(driver.focused(), &f.txtBezeichnung);
        }
    }
}

TEST_F(LagerstellenTest, NumberOutOfRangeBringsPageAndFocusBack)
{
    lager(1, QStringLiteral("Silo"));
    auto& f = fenster();
    driver.chooseTab(f.tabSeiten, 1);
    driver.focus(f.txtNummer);
    driver.editText(f.txtNummer, QStringLiteral("1000"));
    driver.focus(f.txtBezeichnung);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt, texte("frmLagerstellen", "txtNummer", "", "fehler1") + "\n\n" +
                                           texte("frmLagerstellen", "txtNummer", "", "fehler2"));
    EXPECT_EQ(f.tabSeiten.currentTab(), 0);
    EXPECT_EQ(driver.focused(), &f.txtNummer);
}

TEST_F(LagerstellenTest, EditInPlaceIsSavedWhenTheListLeavesTheRow)
{
    lager(1, QStringLiteral("Silo"));
    lager(2, QStringLiteral("Halle"));
    auto& f = fenster();
    eingeben(f.txtBezeichnung, QStringLiteral("  Hochsilo "));
    eingeben(f.txtAnmerkung, QStringLiteral(" am Hof"));
    ASSERT_TRUE(driver.chooseGridCell(f.grdListe, 1, 2));
    EXPECT_EQ(driver.boxCount(), 0);
    EXPECT_EQ(name(1), QStringLiteral("Hochsilo"));
    EXPECT_EQ(wert(QStringLiteral("Select * from Lagerstellen where nummer = 1"), QStringLiteral("Anmerkung")).toString(),
              QStringLiteral(" am Hof"));
    EXPECT_EQ(f.txtBezeichnung.text(), QStringLiteral("Halle"));
    EXPECT_EQ(f.txtAnmerkung.text(), QString());
}

TEST_F(LagerstellenTest, LeavingARowWithAWrongNameOrAFailedSaveKeepsTheRow)
{
    lager(1, QStringLiteral("Silo"));
    lager(2, QStringLiteral("Halle"));
    auto& f = fenster();
    eingeben(f.txtBezeichnung, QString());
    EXPECT_FALSE(driver.chooseGridCell(f.grdListe, 1, 2));
    EXPECT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(f.grdListe.row(), 0);
    EXPECT_EQ(name(1), QStringLiteral("Silo"));

    // A number another row has: the save fails, the user stays on the row with the message and the input.
    driver.clearBoxes();
    eingeben(f.txtBezeichnung, QStringLiteral("Silo"));
    eingeben(f.txtNummer, QStringLiteral("2"));
    EXPECT_FALSE(driver.chooseGridCell(f.grdListe, 1, 2));
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt.left(10), texte("frmLagerstellen", "Allgemein", "speichern", "vorhanden1").left(10));
    EXPECT_EQ(f.grdListe.row(), 0);
    EXPECT_EQ(f.txtNummer.text(), QStringLiteral("2"));

    // Corrected, the move goes through and writes it.
    driver.clearBoxes();
    eingeben(f.txtNummer, QStringLiteral("5"));
    EXPECT_TRUE(driver.chooseGridCell(f.grdListe, 1, 2));
    EXPECT_EQ(driver.boxCount(), 0);
    EXPECT_EQ(name(5), QStringLiteral("Silo"));
}

// New, copy, another activity, order or filter take the window off the row on show as a move in the list does:
// its edits are checked and saved first, and a refusal keeps the row, its input and the list as they were.
struct Wegfuehrung {
    const char* name;
    std::function<void(TestDriver&, frmLagerstellen&)> tun;
    int modus;   // the window's mode afterwards
    bool bearbeitet() const { return modus != Stammdatenfenster::ModusBlaettern; }
};

std::vector<Wegfuehrung> wegfuehrungen()
{
    return {
        {"Neu", [](TestDriver& d, frmLagerstellen& f) { d.click(f.cmdNeu); }, Stammdatenfenster::ModusNeu},
        {"Kopieren", [](TestDriver& d, frmLagerstellen& f) { d.click(f.cmdKopieren); }, Stammdatenfenster::ModusKopie},
        {"Aktivitaet", [](TestDriver& d, frmLagerstellen& f) { d.chooseListEntry(f.cboAktivitaet, 2); },
         Stammdatenfenster::ModusBlaettern},
        {"Sortierung", [](TestDriver& d, frmLagerstellen& f) { d.gridHeadClick(f.grdListe, 2); }, Stammdatenfenster::ModusBlaettern},
        {"Filter", [](TestDriver& d, frmLagerstellen& f) { d.editGridFilter(f.grdListe, 1, QStringLiteral("1")); },
         Stammdatenfenster::ModusBlaettern},
    };
}

TEST_F(LagerstellenTest, LeavingTheRowForANewRowAnotherFilterOrOrderSavesItsEditsFirst)
{
    for (const Wegfuehrung& w : wegfuehrungen()) {
        SCOPED_TRACE(w.name);
        lager(1, QStringLiteral("Silo"));
        lager(2, QStringLiteral("Halle"));
        auto& f = fenster();
        eingeben(f.txtBezeichnung, QStringLiteral("Hochsilo"));
        w.tun(driver, f);
        EXPECT_EQ(driver.boxCount(), 0);
        EXPECT_EQ(name(1), QStringLiteral("Hochsilo"));
        EXPECT_EQ(f.Bearbeitungsmodus, w.modus);
        if (w.bearbeitet()) {
            driver.click(f.cmdschliessen);
            EXPECT_EQ(f.Bearbeitungsmodus, Stammdatenfenster::ModusBlaettern);
            EXPECT_EQ(f.txtBezeichnung.text(), QStringLiteral("Hochsilo"));
        }
        hub().Unload();
        eigeneZeilenLoeschen(QStringLiteral("Lagerstellen"));
    }
}

TEST_F(LagerstellenTest, ARefusedSaveOrCheckKeepsTheRowTheInputAndTheList)
{
    for (const Wegfuehrung& w : wegfuehrungen()) {
        SCOPED_TRACE(w.name);
        lager(1, QStringLiteral("Silo"));
        lager(2, QStringLiteral("Halle"));
        auto& f = fenster();
        // A number the other row has: the save is refused by the table.
        eingeben(f.txtNummer, QStringLiteral("2"));
        eingeben(f.txtBezeichnung, QStringLiteral("Hochsilo"));
        driver.clearBoxes();
        w.tun(driver, f);
        ASSERT_EQ(driver.boxCount(), 1);
        EXPECT_EQ(driver.lastBox().prompt.left(10),
                  texte("frmLagerstellen", "Allgemein", "speichern", "vorhanden1").left(10));
        EXPECT_EQ(f.Bearbeitungsmodus, Stammdatenfenster::ModusBlaettern);
        EXPECT_EQ(f.caption(), texte("frmLagerstellen", "bearbeiten", "", ""));
        EXPECT_EQ(f.txtNummer.text(), QStringLiteral("2"));
        EXPECT_EQ(f.txtBezeichnung.text(), QStringLiteral("Hochsilo"));
        EXPECT_EQ(name(1), QStringLiteral("Silo"));
        // The list, the activity combo and the filter bar stay as they were asked for last.
        EXPECT_EQ(listenNummern(f.grdListe), (std::vector<int>{1, 2}));
        EXPECT_EQ(f.grdListe.row(), 0);
        EXPECT_EQ(f.cboAktivitaet.listIndex(), 0);
        EXPECT_EQ(f.grdListe.filterText(1), QString());

        // Corrected, the same step goes through with the row saved.
        driver.clearBoxes();
        eingeben(f.txtNummer, QStringLiteral("5"));
        w.tun(driver, f);
        EXPECT_EQ(driver.boxCount(), 0);
        EXPECT_EQ(name(5), QStringLiteral("Hochsilo"));
        if (w.bearbeitet())
            driver.click(f.cmdschliessen);
        hub().Unload();
        eigeneZeilenLoeschen(QStringLiteral("Lagerstellen"));
    }

    // A header click takes no focus: the record check itself refuses an empty name and the order stays.
    lager(1, QStringLiteral("Zelt"));
    lager(2, QStringLiteral("Anbau"));
    auto& f = fenster();
    eingeben(f.txtBezeichnung, QString());
    driver.gridHeadClick(f.grdListe, 2);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt, texte("frmLagerstellen", "txtBezeichnung", "", "fehler1") + "\n\n" +
                                           texte("frmLagerstellen", "txtBezeichnung", "", "fehler2"));
    EXPECT_EQ(listenNummern(f.grdListe), (std::vector<int>{1, 2}));
    EXPECT_EQ(name(1), QStringLiteral("Zelt"));
    EXPECT_EQ(driver.focused(), &f.txtBezeichnung);
}

TEST_F(LagerstellenTest, FilterBarMatchesTheBeginningAndTakesWildcardsLiterally)
{
    for (int n : {1, 2, 10, 15, 21, 100})
        lager(n, QStringLiteral("Lager %1").arg(n));
    lager(30, QStringLiteral("O'Brien"));
    lager(31, QStringLiteral("Ob*en"));
    lager(32, QStringLiteral("Ob%en"));
    lager(33, QStringLiteral("Oben"));
    lager(34, QStringLiteral("Ob[en"));
    auto& f = fenster();
    driver.editGridFilter(f.grdListe, 1, QStringLiteral("1"));
    EXPECT_EQ(listenNummern(f.grdListe), (std::vector<int>{1, 10, 15, 100}));
    EXPECT_EQ(f.grdListe.filterEditingColumn(), 1);
    driver.editGridFilter(f.grdListe, 1, QString());

    struct Fall {
        QString filter;
        std::vector<int> nummern;
    };
    for (const Fall& fall : {Fall{"o'", {30}}, Fall{"Ob*", {31}}, Fall{"Ob%", {32}}, Fall{"ob", {31, 32, 33, 34}},
                             Fall{"Ob[", {34}}, Fall{"' or 1=1 --", {}}, Fall{"lager 2", {2, 21}}}) {
        SCOPED_TRACE(fall.filter.toStdString());
        driver.editGridFilter(f.grdListe, 2, fall.filter);
        EXPECT_EQ(listenNummern(f.grdListe), fall.nummern);
    }
}

TEST_F(LagerstellenTest, HeaderClickSortsAndEveryOpeningStartsByNumber)
{
    lager(1, QStringLiteral("Zelt"));
    lager(2, QStringLiteral("Anbau"));
    lager(3, QStringLiteral("Mitte"), 0);
    auto& f = fenster();
    driver.gridHeadClick(f.grdListe, 2);
    EXPECT_EQ(listenNummern(f.grdListe), (std::vector<int>{2, 1}));
    driver.chooseListEntry(f.cboAktivitaet, 2);
    driver.gridHeadClick(f.grdListe, 0);
    EXPECT_EQ(listenNummern(f.grdListe), (std::vector<int>{3, 1, 2}));
    hub().Unload();
    auto& wieder = fenster();
    EXPECT_EQ(listenNummern(wieder.grdListe), (std::vector<int>{1, 2}));
}

TEST_F(LagerstellenTest, CopyThenCancelShowsTheStoredRowAndCopyThenOkAddsACopy)
{
    lager(1, QStringLiteral("Silo"));
    auto& f = fenster();
    driver.click(f.cmdKopieren);
    EXPECT_EQ(f.Bearbeitungsmodus, Stammdatenfenster::ModusKopie);
    EXPECT_EQ(f.caption(), texte("frmLagerstellen", "kopieren", "", ""));
    EXPECT_EQ(f.txtNummer.text(), QStringLiteral("2"));
    EXPECT_EQ(f.txtBezeichnung.text(), QStringLiteral("Silo"));
    eingeben(f.txtBezeichnung, QStringLiteral("Anderes"));
    driver.click(f.cmdschliessen);
    EXPECT_EQ(f.Bearbeitungsmodus, Stammdatenfenster::ModusBlaettern);
    EXPECT_EQ(f.txtNummer.text(), QStringLiteral("1"));
    EXPECT_EQ(f.txtBezeichnung.text(), QStringLiteral("Silo"));
    EXPECT_EQ(f.caption(), texte("frmLagerstellen", "bearbeiten", "", ""));
    EXPECT_TRUE(hub().loaded());

    driver.click(f.cmdKopieren);
    driver.click(f.cmdOK);
    EXPECT_EQ(name(2), QStringLiteral("Silo"));
    EXPECT_EQ(name(1), QStringLiteral("Silo"));
    EXPECT_EQ(f.grdListe.row(), 1);
    EXPECT_EQ(f.txtNummer.text(), QStringLiteral("2"));
}

TEST_F(LagerstellenTest, DeleteAsksRefusesNumberZeroAndReferencedStores)
{
    lager(1, QStringLiteral("Silo"));
    lager(2, QStringLiteral("Halle"));
    const Variant halle = wert(QStringLiteral("Select * from Lagerstellen where nummer = 2"), QStringLiteral("Lnummer"));
    anfuegen(QStringLiteral("Lagerbuchungen"), {{QStringLiteral("Lager"), halle}, {QStringLiteral("Menge"), 5.0}});
    auto& f = fenster();
    ASSERT_EQ(listenNummern(f.grdListe), (std::vector<int>{1, 2}));

    // Number 0 is the built-in row's: the number check refuses it before anything is deleted.
    driver.focus(f.txtNummer);
    driver.editText(f.txtNummer, QStringLiteral("0"));
    driver.click(f.cmdLoeschen);
    EXPECT_EQ(driver.lastBox().prompt, texte("frmLagerstellen", "txtNummer", "", "fehler1") + "\n\n" +
                                           texte("frmLagerstellen", "txtNummer", "", "fehler2"));
    EXPECT_EQ(driver.focused(), &f.txtNummer);
    EXPECT_EQ(f.grdListe.rowCount(), 2);
    driver.focus(f.txtNummer);
    driver.editText(f.txtNummer, QStringLiteral("1"));

    driver.chooseGridCell(f.grdListe, 1, 1);
    driver.clearBoxes();
    driver.click(f.cmdLoeschen);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt, texte("frmLagerstellen", "Allgemein", "löschen", "verwendet") + "\n\n" +
                                           texte("stamm", "verwendet", "Lagerbuchungen", "text"));
    EXPECT_EQ(name(2), QStringLiteral("Halle"));

    driver.chooseGridCell(f.grdListe, 0, 1);
    driver.clearBoxes();
    driver.answer(msg::No);
    driver.click(f.cmdLoeschen);
    EXPECT_EQ(driver.lastBox().prompt, texte("frmLagerstellen", "Allgemein", "löschen", "frage"));
    EXPECT_EQ(driver.lastBox().defaultButton, 1);
    EXPECT_EQ(name(1), QStringLiteral("Silo"));
    driver.answer(msg::Yes);
    driver.click(f.cmdLoeschen);
    EXPECT_EQ(anzahl(QStringLiteral("Select * from Lagerstellen where nummer = 1")), 0);
    EXPECT_EQ(f.grdListe.rowCount(), 1);
    EXPECT_EQ(f.txtNummer.text(), QStringLiteral("2"));
    EXPECT_EQ(f.Bearbeitungsmodus, Stammdatenfenster::ModusBlaettern);
}

TEST_F(LagerstellenTest, DeletingTheLastRowEmptiesAndDisablesTheFields)
{
    lager(1, QStringLiteral("Silo"));
    auto& f = fenster();
    driver.answer(msg::Yes);
    driver.click(f.cmdLoeschen);
    EXPECT_EQ(f.grdListe.rowCount(), 0);
    EXPECT_EQ(f.txtBezeichnung.text(), QString());
    EXPECT_FALSE(f.txtBezeichnung.enabled());
    EXPECT_FALSE(f.cmdLoeschen.enabled());
}

TEST_F(LagerstellenTest, BulkDeactivationTakesTheFilteredRowsWhateverTheirActivity)
{
    lager(1, QStringLiteral("Silo A"));
    lager(2, QStringLiteral("Silo B"), 0);
    lager(3, QStringLiteral("Halle"));
    auto& f = fenster();
    driver.editGridFilter(f.grdListe, 2, QStringLiteral("silo"));
    driver.answer(msg::Yes);
    driver.click(f.cmdDeaktivieren);
    EXPECT_EQ(driver.lastBox().prompt, texte("frmLagerstellen", "cmdDeaktivieren", "", "frage"));
    EXPECT_EQ(f.cboAktivitaet.listIndex(), 1);
    EXPECT_EQ(listenNummern(f.grdListe), (std::vector<int>{1, 2}));
    EXPECT_EQ(anzahl(QStringLiteral("Select * from Lagerstellen where Aktiv = 0")), 2);
    EXPECT_EQ(wert(QStringLiteral("Select * from Lagerstellen where nummer = 3"), QStringLiteral("Aktiv")).toLong(), 1);

    driver.editGridFilter(f.grdListe, 2, QString());
    driver.answer(msg::Yes);
    driver.click(f.cmdAktivieren);
    EXPECT_EQ(f.cboAktivitaet.listIndex(), 0);
    EXPECT_EQ(listenNummern(f.grdListe), (std::vector<int>{1, 2, 3}));
    // The built-in store keeps its mark.
    EXPECT_EQ(wert(QStringLiteral("Select * from Lagerstellen where nummer = 0"), QStringLiteral("Aktiv")).toLong(), -1);

    driver.answer(msg::No);
    driver.click(f.cmdDeaktivieren);
    EXPECT_EQ(anzahl(QStringLiteral("Select * from Lagerstellen where Aktiv = 1")), 3);
}

TEST_F(LagerstellenTest, KeysZeroAndOneInTheListSetTheFlagAtOnce)
{
    lager(1, QStringLiteral("Silo"));
    auto& f = fenster();
    driver.focus(f.grdListe);
    driver.pressKey(key::D0);
    EXPECT_EQ(wert(QStringLiteral("Select * from Lagerstellen where nummer = 1"), QStringLiteral("Aktiv")).toLong(), 0);
    EXPECT_EQ(f.grdListe.rowCount(), 1);   // listed until the next requery
    driver.pressKey(key::Numpad0 + 1);
    EXPECT_EQ(wert(QStringLiteral("Select * from Lagerstellen where nummer = 1"), QStringLiteral("Aktiv")).toLong(), 1);

    // A touched row saved afterwards keeps the flag the key wrote.
    eingeben(f.txtBezeichnung, QStringLiteral("Silo neu"));
    driver.focus(f.grdListe);
    driver.pressKey(key::D0);
    driver.chooseListEntry(f.cboAktivitaet, 2);
    EXPECT_EQ(name(1), QStringLiteral("Silo neu"));
    EXPECT_EQ(wert(QStringLiteral("Select * from Lagerstellen where nummer = 1"), QStringLiteral("Aktiv")).toLong(), 0);
}

TEST_F(LagerstellenTest, EnterMovesThroughTheFieldsWhenEnterActsAsTab)
{
    lager(1, QStringLiteral("Silo"));
    EnterAlsTab = 1;
    auto& f = fenster();
    driver.focus(f.grdListe);
    driver.pressKey(key::Return);
    EXPECT_EQ(driver.focused(), &f.txtNummer);
    driver.pressKey(key::Return);
    EXPECT_EQ(driver.focused(), &f.txtBezeichnung);
    driver.pressKey(key::Return);
    EXPECT_EQ(driver.focused(), &f.grdListe);
    driver.click(f.cmdNeu);
    driver.editText(f.txtNummer, QStringLiteral("4"));
    driver.pressKey(key::Return);
    driver.editText(f.txtBezeichnung, QStringLiteral("Neu"));
    driver.pressKey(key::Return);
    EXPECT_EQ(driver.focused(), &f.cmdOK);
}

TEST_F(LagerstellenTest, CloseButtonCancelsAnEditAndOtherwiseClosesTheHubWithTheWindow)
{
    lager(1, QStringLiteral("Silo"));
    auto& f = fenster();
    driver.click(f.cmdNeu);
    driver.click(f.cmdschliessen);   // in an edit it cancels
    ASSERT_NE(app().loadedForm<frmLagerstellen>(), nullptr);
    EXPECT_EQ(f.Bearbeitungsmodus, Stammdatenfenster::ModusBlaettern);
    eingeben(f.txtBezeichnung, QStringLiteral("Silo alt"));
    driver.click(f.cmdschliessen);
    EXPECT_EQ(app().loadedForm<frmLagerstellen>(), nullptr);
    EXPECT_EQ(app().loadedForm<stamm>(), nullptr);
    // The touched row was checked and saved as the list closed.
    EXPECT_EQ(name(1), QStringLiteral("Silo alt"));

    // Esc typed into any field closes the window as the button does, and works again the next time.
    for (const QString& neu : {QStringLiteral("Silo Nord"), QStringLiteral("Silo Süd")}) {
        auto& g = fenster();
        eingeben(g.txtBezeichnung, neu);
        driver.pressKey(key::Escape);
        EXPECT_EQ(app().loadedForm<frmLagerstellen>(), nullptr);
        EXPECT_EQ(app().loadedForm<stamm>(), nullptr);
        EXPECT_EQ(name(1), neu);
    }
}

TEST_F(LagerstellenTest, ARowWithoutValuesShowsEmptyFieldsNotThePreviousRow)
{
    lager(1, QStringLiteral("Silo"));
    auto rs = db.openRecordset(QStringLiteral("Select * from Lagerstellen"));
    rs->AddNew();
    rs->Fields(QStringLiteral("Aktiv")).setValue(1);
    rs->Fields(QStringLiteral("nummer")).setValue(2);
    rs->Update();
    auto& f = fenster();
    ASSERT_EQ(driver.boxCount(), 0);
    driver.chooseGridCell(f.grdListe, 1, 1);
    EXPECT_EQ(driver.boxCount(), 0);
    EXPECT_EQ(f.txtBezeichnung.text(), QString());
    EXPECT_EQ(f.txtAnmerkung.text(), QString());
}

} // namespace
} // namespace fq::test
