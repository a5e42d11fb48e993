/*
 * Drives the settings pages through a TestDriver against a farm file in temporary folders, and
 * compares three places: the controls, the record BetriebsEinstellungen and the stored tables.
 * Stored values are written with setzen before oeffnen, because oeffnen loads the record and then
 * opens the page through its tree node. After the clicks and keys, wert and zahl read the file
 * back over their own connection. The record, the language and other globals outlive a single
 * test, so the fixture resets them at both ends. A derived fixture adds the data for the nitrogen
 * take-over.
 */
#include "data/Datenquellen.h"
#include "data/Datenzugriff.h"
#include "data/Kennwort.h"
#include "farms/Kennwortfenster.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Bar.h"
#include "platform/tiles/TileSource.h"
#include "settings/EinstBaum.h"
#include "settings/EinstAuswertung.h"
#include "settings/EinstBeschraenkungen.h"
#include "settings/EinstDuengungen.h"
#include "settings/EinstKarte.h"
#include "settings/EinstKontrollen.h"
#include "settings/EinstMassnahmenerfassungen.h"
#include "settings/EinstOEPUL2007.h"
#include "settings/EinstSonstiges.h"
#include "settings/tests/Hauptfenster.h"
#include "shell/Betriebseinstellungen.h"
#include "testsupport/Geoeffnet.h"
#include "testsupport/Programmzustand.h"
#include "testsupport/TempFolders.h"
#include "testsupport/TestDriver.h"
#include "ui/Einstellungen.h"
#include "ui/Globals.h"
#include "ui/Texte.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace fq::test {
namespace {

// A farm made from the master-data template, its settings loaded into the record as at the start, and the
// settings window open on its first page.
class EinstellungenTest : public ::testing::Test {
protected:
    // Leaves a farm file and a shown main window, but opens no settings page: that is left to
    // oeffnen, so that a test can change stored values first. The globals are reset before
    // anything else, as the titles and the farm set up below would otherwise be mixed with what an
    // earlier test left.
    EinstellungenTest()
    {
        GlobaleZuruecksetzen();
        HinweisTitel = QStringLiteral("Flurantis - Hinweis");
        InfoTitel = QStringLiteral("Flurantis - Information");
        TestbetriebAnlegen(folders, QStringLiteral("Muster.0801"));
        // The column Emailadresse holds the farm's password store; KeinKennwort is the value that
        // stands for a farm without a password, so the tests start unprotected.
        setzen(QStringLiteral("Einstellungenspeziell"), QStringLiteral("Emailadresse"), Variant(KeinKennwort));
        Hauptfenster& haupt = app().form<Hauptfenster>();
        app().setMainForm(haupt);
        haupt.Show();
    }
    // Takes things down in the reverse order of their use: first the window, whose pages still
    // touch the tree when they unload, then the data source and the connections to the farm and
    // the texts, and last the globals.
    ~EinstellungenTest() override
    {
        // A test may have closed the settings window itself, in which case loadedForm gives null
        // and there is nothing to unload.
        if (EinstBaum* baum = app().loadedForm<EinstBaum>())
            baum->Unload();
        Hauptdaten().datTemp.release();
        DatenbankFreigeben(app());
        TextquelleFreigeben();
        GlobaleZuruecksetzen();
    }

    Application& app() { return driver.app(); }
    QString farm() const { return folders.dataFile(QStringLiteral("Muster.0801")); }

    // Changes the current row of a freshly opened recordset, which is the first one, so the table
    // must have a row. It writes past the record in memory: a page shows the value only after the
    // next oeffnen.
    void setzen(const QString& tabelle, const QString& spalte, const Variant& wert)
    {
        Database db = Database::open(farm());
        auto rs = db.openRecordset(QStringLiteral("Select * from ") + tabelle);
        rs->Edit();
        rs->Fields(spalte).setValue(wert);
        rs->Update();
    }
    // Reads the first row over a new connection, so a test sees what reached the file and not what
    // the page or the record holds.
    Variant wert(const QString& tabelle, const QString& spalte)
    {
        Database db = Database::open(farm());
        auto rs = db.openRecordset(QStringLiteral("Select * from ") + tabelle);
        return rs->Fields(spalte).Value();
    }
    // Keeps the sign, so a switch stored as -1 can be told from one stored as 1.
    int zahl(const QString& tabelle, const QString& spalte) { return int(wert(tabelle, spalte).toDouble()); }

    // The record as the start loads it, then the settings window on the page of `knoten`.
    template <class Seite> Seite& oeffnen(const QString& knoten)
    {
        // Loads the record anew on each call, which is how values written by setzen reach the
        // page.
        einstellungenladen(app(), Hauptdaten().datTemp);
        Hauptdaten().datTemp.release();
        EinstBaum& baum = app().form<EinstBaum>();
        // The tree is locked while a page holds changes, so a test has to save, cancel or close a
        // changed page before it opens the next one.
        driver.chooseNode(baum.tveinstellungen, knoten);
        return geoeffnet(app().loadedForm<Seite>(), QStringLiteral("choosing \"%1\"").arg(knoten));
    }
    // Dereferences without a check: call it only while the settings window is loaded. Tests that
    // expect the window to be gone ask loadedForm instead.
    EinstBaum& baum() { return *app().loadedForm<EinstBaum>(); }

    // Declared before the driver and therefore destroyed after it, so the folders still exist
    // while the driver goes.
    TempFolders folders;
    TestDriver driver;
};

// Every number field has its two error texts, and the dialog its own messages.
TEST_F(EinstellungenTest, TextsOfTheNumberFieldsAndMessages)
{
    // The element names are the text database's keys and keep their umlauts, as in
    // txtWirtschaftsdünger, where the C++ member is spelled with ue. They must go through
    // fromUtf8, or the lookup would ask for another key.
    const struct {
        const char* formular;
        const char* element;
        const char* eigenschaft;
    } texte[] = {
        {"EinstSonstiges", "txtkontrollesicherung", "fehler1"}, {"EinstBeschraenkungen", "txtWirtschaftsdünger", "fehler2"},
        {"EinstDuengungen", "txtDüngerFe", "fehler1"},          {"EinstAuswertung", "txtrandquerunten", "fehler2"},
        {"EinstAuswertung", "LLAuswertung", "keinFormular2"},   {"EinstBeschraenkungen", "cmdUebernahme", "fehler"},
        {"EinstSonstiges", "cmdkenn2", "gelöscht"},             {"EinstBaum", "cmdschliessen", "abbrechen"},
        {"EinstKarte", "txtKachelalter", "fehler1"},            {"EinstKarte", "txtKachelalter", "fehler2"},
    };
    for (const auto& t : texte)
        EXPECT_FALSE(TextHolen(QString::fromUtf8(t.formular), QString::fromUtf8(t.element), QString(),
                               QString::fromUtf8(t.eigenschaft))
                         .isEmpty())
            << t.formular << " " << t.element << " " << t.eigenschaft;
}

// Covers both directions of the check box table: any stored value but 0 shows as 1, and a ticked
// box writes its own on value, which is 1 for Kontrolle1 and -1 for Kontrolle9.
TEST_F(EinstellungenTest, ChecksShowAnyNonZeroTickedAndStoreTheirOwnOnValue)
{
    setzen(QStringLiteral("Allgemein"), QStringLiteral("Kontrolle1"), Variant(-1));
    setzen(QStringLiteral("Allgemein"), QStringLiteral("Kontrolle2"), Variant(7));
    setzen(QStringLiteral("Allgemein"), QStringLiteral("Kontrolle3"), Variant(0));
    setzen(QStringLiteral("Allgemein"), QStringLiteral("Kontrolle9"), Variant(0));
    auto& s = oeffnen<EinstKontrollen>(QStringLiteral("Kontrolle"));
    EXPECT_EQ(s.chkMineralduenger.value(), 1);
    EXPECT_EQ(s.chkErnterueckstaende.value(), 0);

    // Entering the box marks the page changed and enables OK; with the state still 0, speichern
    // would return without writing.
    driver.focus(s.chkKontrolle9);
    driver.click(s.chkKontrolle9);
    ASSERT_EQ(s.chkKontrolle9.value(), 1);
    driver.click(s.cmdOK);
    // This box was not touched, yet the save rewrites it: -1 was loaded, shown as ticked and
    // stored as 1.
    EXPECT_EQ(zahl(QStringLiteral("Allgemein"), QStringLiteral("Kontrolle1")), 1);
    EXPECT_EQ(zahl(QStringLiteral("Allgemein"), QStringLiteral("Kontrolle9")), -1);
    EXPECT_EQ(zahl(QStringLiteral("Allgemein"), QStringLiteral("Kontrolle2")), 7) << "no box edits it";
    EXPECT_EQ(s.SpeicherStatus(), 0);
    EXPECT_FALSE(s.cmdOK.enabled());
}

// The box of the farm's fertilisation check bears the name of its law: the ordinance's for a German farm, the
// guidelines for an Austrian one.
TEST_F(EinstellungenTest, TheFertilisationChecksBoxIsNamedByTheFarmsLaw)
{
    const struct {
        const char* land;
        const char* name;
    } faelle[] = {{"DE-BY", "Düngeverordnung"}, {"AT-3", "Richtlinien der sachgerechten Düngung / CC"}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.land);
        // The law is set before the page opens, because the test expects the caption to be right
        // as soon as the page is loaded.
        setzen(QStringLiteral("Allgemein"), QStringLiteral("Rechtsland"), Variant(QString::fromUtf8(fall.land)));
        auto& s = oeffnen<EinstKontrollen>(QStringLiteral("Kontrolle"));
        EXPECT_EQ(s.chkErnterueckstaende.caption(), QString::fromUtf8(fall.name));
        // Removes the page but keeps the settings window, so the next round builds the page again
        // under the other law.
        s.Unload();
    }
}

// Follows the entry mode from the stored value to the option buttons and, on OK, into both the
// table and the globals HaEingabe and HaEinstellung. The globals have to change with the save,
// without a new load.
TEST_F(EinstellungenTest, MeasureEntryModeReachesTheEditorAtOnce)
{
    // None of these is 1, so each shows optEingabeSchlag, and a save that leaves the option alone
    // turns -1 and 5 into 0.
    for (int gespeichert : {0, -1, 5}) {
        SCOPED_TRACE(gespeichert);
        setzen(QStringLiteral("Einstellungenspeziell"), QStringLiteral("EinstellungHaEingabe"), Variant(gespeichert));
        auto& s = oeffnen<EinstMassnahmenerfassungen>(QStringLiteral("Massnahmenerfassung"));
        EXPECT_TRUE(s.optEingabeSchlag.value());
        // Entering an unrelated box is enough to enable OK; the option itself stays as it was
        // loaded.
        driver.focus(s.chkTextEingeben);
        driver.click(s.cmdOK);
        EXPECT_EQ(zahl(QStringLiteral("Einstellungenspeziell"), QStringLiteral("EinstellungHaEingabe")), 0);
        baum().Unload();
    }

    auto& s = oeffnen<EinstMassnahmenerfassungen>(QStringLiteral("Massnahmenerfassung"));
    // Cleared so that the ones expected further down can come only from the save.
    HaEinstellung = {0, 0};
    driver.focus(s.optEingabeHektar);
    driver.click(s.optEingabeHektar);
    // Setting the values from code raises no focus event; that is enough here because entering the
    // option button has already marked the page changed.
    for (CheckBox* c : {&s.chkTextEingeben, &s.chkEntwicklungsstadium, &s.chkLagerverwaltung,
                        &s.chkArbeitszeitenStunde, &s.chkArbeitszeitMaschine, &s.chkArbeitszeitArbeitskraft})
        c->setValue(1);
    driver.click(s.cmdOK);
    const QString t = QStringLiteral("Einstellungenspeziell");
    EXPECT_EQ(zahl(t, QStringLiteral("EinstellungHaEingabe")), 1);
    EXPECT_EQ(HaEinstellung[0], 1);
    EXPECT_EQ(HaEingabe, 1);
    // This switch stores 1 and is mirrored in HaEinstellung[1], while the five columns in the loop
    // below store -1 when ticked.
    EXPECT_EQ(zahl(t, QStringLiteral("EinstellungFaktor1")), 1);
    EXPECT_EQ(HaEinstellung[1], 1);
    for (const char* feld : {"EinstellungTextEingabe", "EinstellungECEingabe", "Einstallunglager",
                             "EinstellungMinuten", "EinstellungFaktor2"})
        EXPECT_EQ(zahl(t, QString::fromLatin1(feld)), -1) << feld;
}

// A save writes all nine switches of the page and not just the one clicked, so the stored -1 of
// the third measure also comes back as 1.
TEST_F(EinstellungenTest, OepulOpensOn2015AndWritesAllNine)
{
    setzen(QStringLiteral("Allgemein"), QStringLiteral("ÖPUL2007M3"), Variant(-1));
    setzen(QStringLiteral("Allgemein"), QStringLiteral("ÖPUL2015M1"), Variant(0));
    auto& s = oeffnen<EinstOEPUL2007>(QStringLiteral("OEPUL2007"));
    // Tabs count from 0, so 1 is the second tab.
    EXPECT_EQ(s.tabAllgemein.currentTab(), 1);
    // The array starts at 0: chkM[2] is the box of ÖPUL2007M3.
    EXPECT_EQ(s.chkM[2].value(), 1);
    driver.focus(s.chk2015M1);
    driver.click(s.chk2015M1);
    driver.click(s.cmdOK);
    for (int i = 1; i <= 8; ++i)
        EXPECT_EQ(zahl(QStringLiteral("Allgemein"), QStringLiteral("ÖPUL2007M%1").arg(i)), i == 3 ? 1 : 0) << i;
    EXPECT_EQ(zahl(QStringLiteral("Allgemein"), QStringLiteral("ÖPUL2015M1")), 1);
}

// Checks the two things EnterAlsTab and the Enter table decide: where the key leads from a field,
// and which button is the default. With EnterAlsTab at 1 neither button is; with 0 it is OK on a
// changed page and the close button on an unchanged one.
TEST_F(EinstellungenTest, EnterChainsAndTheEnterOption)
{
    setzen(QStringLiteral("Einstellungenspeziell"), QStringLiteral("EinstellungEnter"), Variant(1));
    setzen(QStringLiteral("Einstellungenspeziell"), QStringLiteral("EinstellungHaEingabe"), Variant(0));
    auto& m = oeffnen<EinstMassnahmenerfassungen>(QStringLiteral("Massnahmenerfassung"));
    EXPECT_FALSE(m.cmdOK.isDefault());
    EXPECT_FALSE(m.cmdschliessen.isDefault());
    driver.focus(m.chkLagerverwaltung);
    // 13 is the key code of Enter. The successor is a function called at the key press, so it can
    // lead to whichever option is selected at that moment.
    driver.pressKey(13);
    EXPECT_EQ(app().activeForm()->activeControl(), &m.optEingabeSchlag) << "the selected option, not the first";
    // Entering the box has changed the page, so this click cancels and frees the tree; it does not
    // close the window.
    driver.click(m.cmdschliessen);

    auto& o = oeffnen<EinstOEPUL2007>(QStringLiteral("OEPUL2007"));
    // The page opens on its second tab, so the first has to be chosen before one of its boxes can
    // take the focus.
    driver.chooseTab(o.tabAllgemein, 0);
    driver.focus(o.chkM[7]);
    driver.pressKey(13);
    // The last box of the tab ends the chain. OK is the target because entering the box has
    // enabled it; on an unchanged page it would be the close button.
    EXPECT_EQ(app().activeForm()->activeControl(), &o.cmdOK) << "never on to chk2015M1";
    driver.click(o.cmdschliessen);

    setzen(QStringLiteral("Einstellungenspeziell"), QStringLiteral("EinstellungEnter"), Variant(0));
    auto& s = oeffnen<EinstSonstiges>(QStringLiteral("Sonstiges"));
    EXPECT_TRUE(s.optenter.value());
    EXPECT_TRUE(s.cmdschliessen.isDefault());
    driver.focus(s.optweiter);
    driver.click(s.optweiter);
    // The option is already clicked, but EnterAlsTab is still 0 until the save, so the changed
    // page makes OK its default button.
    EXPECT_TRUE(s.cmdOK.isDefault());
    driver.click(s.cmdOK);
    EXPECT_EQ(EnterAlsTab, 1);
    EXPECT_EQ(zahl(QStringLiteral("Einstellungenspeziell"), QStringLiteral("EinstellungEnter")), 1);
    // After the save SpeicherStatusSetzen reads the new value 1 and takes the default from both
    // buttons.
    EXPECT_FALSE(s.cmdOK.isDefault());
    EXPECT_FALSE(s.cmdschliessen.isDefault());
}

// Walks the field through a value above its range, its lower bound and no value at all. The
// accepted range is 0 to 999, so 1000 is the first whole number refused.
TEST_F(EinstellungenTest, ReminderDaysRangeAndEmptiedField)
{
    setzen(QStringLiteral("Einstellungenspeziell"), QStringLiteral("KontrolleSicherung"), Variant(30));
    auto& s = oeffnen<EinstSonstiges>(QStringLiteral("Sonstiges"));
    EXPECT_EQ(s.txtkontrollesicherung.value().toDouble(), 30);

    driver.focus(s.txtkontrollesicherung);
    driver.editText(s.txtkontrollesicherung, QStringLiteral("1000"));
    // Moving the focus away is what triggers the check of the field.
    driver.focus(s.optenter);
    ASSERT_GE(driver.boxCount(), 1);
    // Compares only the beginning, so the message may go on after the first error text.
    EXPECT_TRUE(driver.lastBox().prompt.startsWith(
        TextHolen(QStringLiteral("EinstSonstiges"), QStringLiteral("txtkontrollesicherung"), QString(),
                  QStringLiteral("fehler1"))));
    EXPECT_EQ(s.txtkontrollesicherung.value().toDouble(), 30) << "the refused entry leaves the old value";
    driver.clearBoxes();

    driver.focus(s.txtkontrollesicherung);
    // 0 is the lower bound itself and has to pass without a message.
    driver.editText(s.txtkontrollesicherung, QStringLiteral("0"));
    driver.click(s.cmdOK);
    EXPECT_EQ(driver.boxCount(), 0);
    EXPECT_EQ(zahl(QStringLiteral("Einstellungenspeziell"), QStringLiteral("KontrolleSicherung")), 0);

    // The save has set the state back to 0; the field is entered again so that the next OK has
    // something to save.
    driver.focus(s.txtkontrollesicherung);
    driver.editText(s.txtkontrollesicherung, QStringLiteral("12"));
    driver.click(s.cmdOK);
    // With 12 stored first, the 0 expected below can come only from the emptied field.
    EXPECT_EQ(BetriebsEinstellungen.KontrolleSicherung, 12);
    driver.focus(s.txtkontrollesicherung);
    driver.editText(s.txtkontrollesicherung, QString());
    driver.click(s.cmdOK);
    EXPECT_EQ(zahl(QStringLiteral("Einstellungenspeziell"), QStringLiteral("KontrolleSicherung")), 0)
        << "an emptied field saves 0";
}

// Follows the save state through a page's life: unchanged, changed by mere entry, kept across a
// window switch, dropped by cancel, and closed. The OK button, the caption of the close button and
// the lock on the tree have to change together with it.
TEST_F(EinstellungenTest, FrameStateCancelCloseAndWindowSwitch)
{
    auto& s = oeffnen<EinstKontrollen>(QStringLiteral("Kontrolle"));
    const QString abbrechen = TextHolen(QStringLiteral("EinstBaum"), QStringLiteral("cmdschliessen"), QString(),
                                        QStringLiteral("abbrechen"));
    ASSERT_FALSE(abbrechen.isEmpty());
    EXPECT_FALSE(s.cmdOK.enabled());
    EXPECT_TRUE(baum().tveinstellungen.enabled());

    driver.focus(s.chkKontrolle10);
    EXPECT_TRUE(s.cmdOK.enabled()) << "entering a field counts as a change";
    EXPECT_EQ(s.cmdschliessen.caption(), abbrechen);
    EXPECT_FALSE(baum().tveinstellungen.enabled());
    driver.click(s.chkKontrolle10);
    // The value depends on what the template stores, so the test remembers the result of the click
    // and expects no fixed number.
    const int getickt = s.chkKontrolle10.value();

    // Another window active in between: the edit stays.
    driver.activate(baum());
    // Activating a page stops its timer but does not load it again; a reload here would lose the
    // edit.
    driver.activate(s);
    EXPECT_EQ(s.chkKontrolle10.value(), getickt);
    EXPECT_EQ(s.SpeicherStatus(), 1);

    // On a changed page this button runs Laden and leaves the window open. The record still has
    // the old value, since the click changed only the control.
    driver.click(s.cmdschliessen);
    EXPECT_EQ(s.chkKontrolle10.value(), BetriebsEinstellungen.Kontrolle10 != 0 ? 1 : 0) << "cancel reloads";
    EXPECT_EQ(s.SpeicherStatus(), 0);
    EXPECT_TRUE(baum().tveinstellungen.enabled());
    EXPECT_NE(app().loadedForm<EinstBaum>(), nullptr);
    driver.click(s.cmdschliessen);
    EXPECT_EQ(app().loadedForm<EinstBaum>(), nullptr) << "the second click closes the dialog";
    EXPECT_EQ(app().loadedForm<EinstKontrollen>(), nullptr);
}

// A page closed by its own title-bar close goes with its unsaved values, as its cancel drops them, and leaves the
// tree as the cancel does: free, so that any node opens its page again.
TEST_F(EinstellungenTest, APageClosedByItsTitleBarLeavesTheTreeAsItsCancelDoes)
{
    setzen(QStringLiteral("Einstellungenspeziell"), QStringLiteral("KontrolleSicherung"), Variant(30));
    auto& s = oeffnen<EinstSonstiges>(QStringLiteral("Sonstiges"));
    driver.focus(s.txtkontrollesicherung);
    driver.editText(s.txtkontrollesicherung, QStringLiteral("12"));
    // Leaving the field makes 12 its accepted value, so the test covers a finished entry and not
    // just text still being typed.
    driver.tab();
    ASSERT_FALSE(baum().tveinstellungen.enabled()) << "the changed page locks the tree";
    EXPECT_TRUE(driver.closeWindow(s));
    EXPECT_EQ(app().loadedForm<EinstSonstiges>(), nullptr);
    ASSERT_NE(app().loadedForm<EinstBaum>(), nullptr) << "the page goes alone";
    EXPECT_TRUE(baum().tveinstellungen.enabled());
    // Neither the record nor the file may have taken the 12; a value left in the record would be
    // stored by the next save of any page.
    EXPECT_EQ(BetriebsEinstellungen.KontrolleSicherung, 30);
    EXPECT_EQ(zahl(QStringLiteral("Einstellungenspeziell"), QStringLiteral("KontrolleSicherung")), 30);
    driver.chooseNode(baum().tveinstellungen, QStringLiteral("Sonstiges"));
    EinstSonstiges& wieder = geoeffnet(app().loadedForm<EinstSonstiges>(), QStringLiteral("choosing \"Sonstiges\""));
    EXPECT_EQ(wieder.txtkontrollesicherung.value().toDouble(), 30);

    // Every page, changed by entering its first field, then closed by its title bar; the next node opens its own.
    const struct {
        // Each entry pairs a node with a lookup of its page class. The lookup is a function
        // because the page does not exist until the node is chosen and must give null again after
        // the close.
        const char* knoten;
        Einstellungsseite* (*seite)(Application&);
    } seiten[] = {
        {"Auswertung", [](Application& a) -> Einstellungsseite* { return a.loadedForm<EinstAuswertung>(); }},
        {"Beschraenkung", [](Application& a) -> Einstellungsseite* { return a.loadedForm<EinstBeschraenkungen>(); }},
        {"Duengung", [](Application& a) -> Einstellungsseite* { return a.loadedForm<EinstDuengungen>(); }},
        {"Karte", [](Application& a) -> Einstellungsseite* { return a.loadedForm<EinstKarte>(); }},
        {"Kontrolle", [](Application& a) -> Einstellungsseite* { return a.loadedForm<EinstKontrollen>(); }},
        {"Massnahmenerfassung",
         [](Application& a) -> Einstellungsseite* { return a.loadedForm<EinstMassnahmenerfassungen>(); }},
        {"OEPUL2007", [](Application& a) -> Einstellungsseite* { return a.loadedForm<EinstOEPUL2007>(); }},
        {"Sonstiges", [](Application& a) -> Einstellungsseite* { return a.loadedForm<EinstSonstiges>(); }},
    };
    for (const auto& fall : seiten) {
        SCOPED_TRACE(fall.knoten);
        driver.chooseNode(baum().tveinstellungen, QString::fromUtf8(fall.knoten));
        Einstellungsseite& seite =
            geoeffnet(fall.seite(app()), QStringLiteral("choosing \"%1\"").arg(QString::fromUtf8(fall.knoten)));
        // Enters the controls one after another until the page reports a change. Controls without
        // the frame's focus handler leave the state at 0 and the loop goes on; the two buttons are
        // skipped because they are no inputs.
        for (Control* c : seite.tabOrder())
            if (c != &seite.cmdOK && c != &seite.cmdschliessen && seite.SpeicherStatus() == 0)
                driver.focus(*c);
        ASSERT_EQ(seite.SpeicherStatus(), 1);
        ASSERT_FALSE(baum().tveinstellungen.enabled());
        // The close has to succeed and free the tree, otherwise the next round could not choose
        // its node.
        EXPECT_TRUE(driver.closeWindow(seite));
        EXPECT_EQ(fall.seite(app()), nullptr);
        EXPECT_TRUE(baum().tveinstellungen.enabled());
    }
    // None of the closes may have asked or reported anything.
    EXPECT_EQ(driver.boxCount(), 0);
}

// The root node has no page of its own: it shows EinstAuswertung while the selection stays on the
// root.
TEST_F(EinstellungenTest, RootNodeAndEsc)
{
    auto& a = oeffnen<EinstAuswertung>(QStringLiteral("Einstellungen"));
    EXPECT_EQ(baum().tveinstellungen.selectedKey(), QStringLiteral("Einstellungen"));
    EXPECT_TRUE(a.visible());

    // Esc on a changed page cancels it; on an unchanged one it closes the dialog.
    driver.focus(a.txtrandhochlinks);
    driver.editText(a.txtrandhochlinks, QStringLiteral("3"));
    // 27 is the key code of Esc. The page's key handler calls schliessen, so the first press
    // reloads the record's value in place of the 3, and the second, now with state 0, closes the
    // window.
    driver.pressKey(27);
    EXPECT_EQ(a.SpeicherStatus(), 0);
    EXPECT_EQ(a.txtrandhochlinks.value().toDouble(), BetriebsEinstellungen.Druckseitelinks.toDouble());
    ASSERT_NE(app().loadedForm<EinstBaum>(), nullptr);
    driver.pressKey(27);
    EXPECT_EQ(app().loadedForm<EinstBaum>(), nullptr);
}

// The copy into the record comes before the write, so a failed write has to undo that copy. The
// page stays changed, and the user can try OK again.
TEST_F(EinstellungenTest, AFailedWriteKeepsThePageChangedAndTheRecordAsBefore)
{
    auto& s = oeffnen<EinstKontrollen>(QStringLiteral("Kontrolle"));
    const auto vorher = BetriebsEinstellungen.Kontrolle9;
    // The farm file gives way to one without the settings tables.
    ASSERT_TRUE(QFile::remove(farm()));
    // The new file opens normally but has no tables, so the failure comes from the write itself.
    Database::create(farm()).close();
    driver.focus(s.chkKontrolle9);
    driver.click(s.chkKontrolle9);
    driver.click(s.cmdOK);
    EXPECT_GE(driver.boxCount(), 1) << "the failure is reported";
    EXPECT_EQ(s.SpeicherStatus(), 1);
    EXPECT_TRUE(s.cmdOK.enabled());
    // speichern had already put the ticked value into the record; this shows that the copy it took
    // beforehand was put back.
    EXPECT_EQ(BetriebsEinstellungen.Kontrolle9, vorher);
}

// Covers removal with a cancelled, a wrong and a correct password, and then the refusal for a
// master-data set. Success is judged by the stored value and by the confirmation, which may appear
// only after the removal was written.
TEST_F(EinstellungenTest, PasswordButtons)
{
    auto& s = oeffnen<EinstSonstiges>(QStringLiteral("Sonstiges"));
    const QString geloescht = TextHolen(QStringLiteral("EinstSonstiges"), QStringLiteral("cmdkenn2"), QString(),
                                        QStringLiteral("gelöscht"));

    // A protected farm: the removal asks the current password; a cancel or a wrong entry keeps it.
    const QString geschuetzt = KennwortSpeicher(QStringLiteral("Hof1"));
    setzen(QStringLiteral("Einstellungenspeziell"), QStringLiteral("Emailadresse"), Variant(geschuetzt));
    const auto entfernen = [&](const QString& eingabe, bool ok) {
        // The handler has to be registered before the click: the click opens a modal window and
        // does not return until that window is closed.
        driver.onModal(QStringLiteral("kneu"), [&](Form& f) {
            auto& k = static_cast<kneu&>(f);
            EXPECT_TRUE(k.txtAlt.visible());
            driver.focus(k.txtAlt);
            driver.editText(k.txtAlt, eingabe);
            driver.click(ok ? static_cast<Control&>(k.cmd1) : k.cmd2);
            // A refused password leaves the window open. It is cancelled here, or the modal call
            // would not end.
            if (k.loaded())
                driver.click(k.cmd2);
        });
        driver.click(s.cmdkenn2);
    };
    // The correct password, but cancelled; the next call gives a wrong one and confirms it. Both
    // must leave the store as it was.
    entfernen(QStringLiteral("Hof1"), false);
    entfernen(QStringLiteral("falsch"), true);
    EXPECT_EQ(wert(QStringLiteral("Einstellungenspeziell"), QStringLiteral("Emailadresse")).toString(), geschuetzt);
    // A wrong entry may well show a message of its own, so the test excludes only the confirmation
    // and does not demand that there are no boxes.
    for (const auto& b : driver.boxes())
        EXPECT_NE(b.prompt, geloescht);
    EXPECT_EQ(s.SpeicherStatus(), 0) << "the buttons are no edit of the page";
    driver.clearBoxes();

    entfernen(QStringLiteral("Hof1"), true);
    EXPECT_EQ(wert(QStringLiteral("Einstellungenspeziell"), QStringLiteral("Emailadresse")).toString().trimmed(),
              KeinKennwort);
    EXPECT_EQ(driver.lastBox().prompt, geloescht);

    // A later save of the page writes the removal again, not the old store.
    driver.focus(s.optenter);
    driver.click(s.cmdOK);
    EXPECT_EQ(wert(QStringLiteral("Einstellungenspeziell"), QStringLiteral("Emailadresse")).toString().trimmed(),
              KeinKennwort);

    // A master-data set refuses both buttons.
    BetriebDatei = QStringLiteral("Stammdaten allgemein.0800");
    driver.clearBoxes();
    driver.click(s.cmdkenn1);
    driver.click(s.cmdkenn2);
    // One message for each button. Both buttons ask StammdatenbetriebSperre first and return when
    // it is not 0, so the password window does not open.
    ASSERT_EQ(driver.boxCount(), 2);
    const QString leider = TextHolen(QStringLiteral("Allgemein"), QStringLiteral("leiderstamm"));
    EXPECT_EQ(driver.boxes()[0].prompt, leider);
    EXPECT_EQ(driver.boxes()[1].prompt, leider);
}

// Checks bounds and stored forms on three pages: a coding text padded to a fixed length, page
// margins at and just above their upper limits, and prices up to 999,99.
TEST_F(EinstellungenTest, NumberRangesCodingsAndPrices)
{
    auto& b = oeffnen<EinstBeschraenkungen>(QStringLiteral("Beschraenkung"));
    driver.focus(b.txtCode[0]);
    driver.editText(b.txtCode[0], QStringLiteral("ab"));
    driver.click(b.cmdOK);
    // The code is filled up to three characters: "ab" is stored as "ab " and shown again without
    // the blank.
    EXPECT_EQ(BetriebsEinstellungen.Codierung1, QStringLiteral("ab "));
    EXPECT_EQ(wert(QStringLiteral("Allgemein"), QStringLiteral("Codierung1")).toString(), QStringLiteral("ab "));
    b.Laden();
    EXPECT_EQ(b.txtCode[0].text(), QStringLiteral("ab"));
    // The page is unchanged after its save, so this click closes the whole settings window; the
    // next oeffnen opens it again.
    driver.click(b.cmdschliessen);

    auto& a = oeffnen<EinstAuswertung>(QStringLiteral("Auswertung"));
    // Each margin is tried at its upper limit and one hundredth above it: 10 passes and 10,01 does
    // not, 99 passes and 99,01 does not. The comma is the decimal sign the field expects.
    const struct {
        NumberBox* feld;
        const char* text;
        bool gut;
    } faelle[] = {
        {&a.txtrandhochlinks, "10", true},   {&a.txtrandhochlinks, "10,01", false},
        {&a.txtrandquerunten, "99", true},   {&a.txtrandquerunten, "99,01", false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.text);
        driver.clearBoxes();
        driver.focus(*f.feld);
        driver.editText(*f.feld, QString::fromLatin1(f.text));
        driver.click(a.cmdOK);
        // A refused value must give exactly one message, although both leaving the field and OK
        // check it.
        EXPECT_EQ(driver.boxCount(), f.gut ? 0 : 1);
        // An accepted value is saved and leaves the state at 0. A refused one keeps the page
        // changed, so it is cancelled to give the next case a fresh start.
        if (f.gut)
            EXPECT_EQ(a.SpeicherStatus(), 0);
        else
            driver.click(a.cmdschliessen);
    }
    // The file keeps the accepted limits; the refused values that followed did not replace them.
    EXPECT_EQ(wert(QStringLiteral("Einstellungenallgemein"), QStringLiteral("Druckseitelinks")).toDouble(), 10.0);
    EXPECT_EQ(wert(QStringLiteral("Einstellungenallgemein"), QStringLiteral("DruckQuerformatunten")).toDouble(), 99.0);
    driver.click(a.cmdschliessen);

    auto& d = oeffnen<EinstDuengungen>(QStringLiteral("Duengung"));
    driver.clearBoxes();
    driver.focus(d.txtDuenger[0]);
    driver.editText(d.txtDuenger[0], QStringLiteral("999,99"));
    driver.click(d.cmdOK);
    EXPECT_EQ(driver.boxCount(), 0);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("Einstellungenspeziell"), QStringLiteral("PreisN")).toDouble(), 999.99);
    // Index 10 is the field behind PreisFE, as index 0 is the one behind PreisN.
    driver.focus(d.txtDuenger[10]);
    driver.editText(d.txtDuenger[10], QStringLiteral("1000"));
    driver.click(d.cmdOK);
    EXPECT_EQ(driver.boxCount(), 1) << "OK refuses the price";
    EXPECT_NE(wert(QStringLiteral("Einstellungenspeziell"), QStringLiteral("PreisFE")).toDouble(), 1000.0);
}

// Adds the data of the nitrogen take-over. A test writes cropping records with anbau, opens the
// page with its three amounts through seite, clicks cmdUebernahme and compares the amounts that
// mengen reads back. The harvest year comes from the program's own settings under EinstellungJahr
// and not from the farm, so it has to be stored before the click.
class Uebernahme : public EinstellungenTest {
protected:
    // Sets only the first of the three amounts. A record the take-over has not touched therefore
    // reads as 1, -1, -1 in mengen.
    void anbau(int jahr, int variante)
    {
        Database db = Database::open(farm());
        auto rs = db.openRecordset(QStringLiteral("Select * from Anbau"));
        rs->AddNew();
        rs->Fields(QStringLiteral("Jahr")).setValue(Variant(jahr));
        rs->Fields(QStringLiteral("Variante")).setValue(Variant(variante));
        rs->Fields(QStringLiteral("Stickstoffmenge")).setValue(Variant(1));
        rs->Update();
    }
    // The three amounts of every row of a table (of a year, for Anbau).
    QList<double> mengen(const QString& sql)
    {
        // Returns one flat list with three numbers for each row, in the order of the query. A null
        // amount becomes -1, which keeps it apart from a stored 0.
        Database db = Database::open(farm());
        auto rs = db.openRecordset(sql);
        QList<double> l;
        for (; !rs->IsEOF(); rs->MoveNext())
            for (const char* f : {"Stickstoffmenge", "Stickstoffmenge2", "Stickstoffmenge3"})
                l.append(rs->Fields(QString::fromLatin1(f)).Value().isNull()
                             ? -1.0 : rs->Fields(QString::fromLatin1(f)).Value().toDouble());
        return l;
    }
    // Sets the amounts from code, without entering the fields, so the page still counts as
    // unchanged. The check that the take-over is no edit of the page depends on this.
    EinstBeschraenkungen& seite()
    {
        auto& b = oeffnen<EinstBeschraenkungen>(QStringLiteral("Beschraenkung"));
        b.txtWirtschaftsduenger.setValue(Variant(150));
        b.txtMineralduenger.setValue(Variant(90));
        b.txtGesamt.setValue(Variant(200));
        return b;
    }
};

// The pages speak the language chosen at the start: the shared OK button, a page's tab, the panels the
// translation does not reach by their names, and a message.
TEST_F(Uebernahme, ThePagesSpeakTheChosenLanguage)
{
    const struct {
        std::int16_t sprache;
        const char *ok, *tab, *nach, *tagen, *jahr;
    } faelle[] = {
        {1, "&Ok", "Allgemeine Einstellungen", " nach:", " Tagen", "Sie haben kein gültiges Erntejahr ausgewählt!"},
        {2, "&OK", "General settings", " after:", " days", "You have not chosen a valid year!"},
        {5, "&OK", "Általános beállítások", " után:", " nap", "Nem választott érvényes betakarítási évet!"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.sprache);
        // Has to be set before the page opens, since the captions are translated while it loads.
        Sprache = f.sprache;
        auto& s = oeffnen<EinstSonstiges>(QStringLiteral("Sonstiges"));
        EXPECT_EQ(s.cmdOK.caption(), QString::fromUtf8(f.ok));
        EXPECT_EQ(s.tabAllgemein.tabCaption(0), QString::fromUtf8(f.tab));
        EXPECT_EQ(s.SSPanel11.caption(), QString::fromUtf8(f.nach));
        // This caption is built by tageAnzeigen, which lets TextZaehlen pick the form for the
        // loaded number of days.
        EXPECT_EQ(s.SSPanel12.caption(), QString::fromUtf8(f.tagen));
        auto& b = seite();
        driver.clearBoxes();
        // No harvest year has been stored, so the click ends at the message about the year, which
        // serves here as the sample of a translated message.
        driver.click(b.cmdUebernahme);
        ASSERT_EQ(driver.boxCount(), 1);
        EXPECT_EQ(driver.lastBox().prompt, QString::fromUtf8(f.jahr));
        // Closes the window with its pages, so the next round loads them in its own language.
        baum().Unload();
    }
}

// The take-over overwrites amounts throughout the farm, so it needs a complete year and a Yes.
// Each way out before that must leave the tables as they were.
TEST_F(Uebernahme, NeedsAWholeYearAndAYes)
{
    anbau(2015, 0);
    const auto vorher = mengen(QStringLiteral("Select * from Feldstücke"));
    auto& b = seite();
    for (const char* jahr : {"", "2015x"}) {
        SCOPED_TRACE(jahr);
        // The empty case stores nothing at all and so stands for a year that was never chosen;
        // "2015x" starts with a year but is no whole number.
        if (*jahr)
            EinstellungSpeichern(QStringLiteral("FQ"), QStringLiteral("EinstellungJahr"), QString::fromLatin1(jahr));
        driver.clearBoxes();
        driver.click(b.cmdUebernahme);
        ASSERT_EQ(driver.boxCount(), 1);
        EXPECT_EQ(driver.lastBox().prompt, QStringLiteral("Sie haben kein gültiges Erntejahr ausgewählt!"));
    }
    EinstellungSpeichern(QStringLiteral("FQ"), QStringLiteral("EinstellungJahr"), QStringLiteral("2015"));
    driver.clearBoxes();
    // The answer is given in advance, because the question appears during the click.
    driver.answer(msg::No);
    driver.click(b.cmdUebernahme);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_TRUE(driver.lastBox().prompt.contains(QStringLiteral("2015")));
    EXPECT_EQ(driver.lastBox().defaultButton, 1) << "No is the default";
    EXPECT_EQ(mengen(QStringLiteral("Select * from Feldstücke")), vorher);
    // The record still reads as anbau wrote it: first amount 1, the other two null.
    EXPECT_EQ(mengen(QStringLiteral("Select * from Anbau")), (QList<double>{1, -1, -1}));
}

// Two variants of 2015 must both be written, while the record of 2016 shows that other years are
// left out. Field pieces and crops are compared in full, because the take-over does not pick them
// by year.
TEST_F(Uebernahme, WritesEveryFieldPieceCropAndVariantOfTheYear)
{
    anbau(2015, 0);
    anbau(2015, 3);
    anbau(2016, 0);
    EinstellungSpeichern(QStringLiteral("FQ"), QStringLiteral("EinstellungJahr"), QStringLiteral("2015"));
    auto& b = seite();
    driver.answer(msg::Yes);
    driver.click(b.cmdUebernahme);
    const QList<double> neu = {150, 90, 200};
    // Builds the expected list by repeating the three amounts once per row; two rows give 150, 90,
    // 200, 150, 90, 200.
    const auto alle = [&](const QString& sql, int zeilen) {
        QList<double> l;
        for (int i = 0; i < zeilen; ++i)
            l += neu;
        EXPECT_EQ(mengen(sql), l) << sql.toStdString();
    };
    Database db = Database::open(farm());
    alle(QStringLiteral("Select * from Feldstücke"), db.openRecordset(QStringLiteral("Select * from Feldstücke"))->RecordCount());
    alle(QStringLiteral("Select * from Kulturen"), db.openRecordset(QStringLiteral("Select * from Kulturen"))->RecordCount());
    alle(QStringLiteral("Select * from Anbau where Jahr = 2015"), 2);
    EXPECT_EQ(mengen(QStringLiteral("Select * from Anbau where Jahr = 2016")), (QList<double>{1, -1, -1}));
    EXPECT_EQ(b.SpeicherStatus(), 0) << "the take-over is no edit of the page";
    // The amounts went into the three tables only. The record takes them from the fields when the
    // page is saved.
    EXPECT_NE(BetriebsEinstellungen.Stickstoffmenge.toDouble(), 150.0) << "the defaults wait for OK";
    EXPECT_TRUE(driver.lastBox().prompt.contains(QStringLiteral("2 ")));
}

// The three tables are written as one unit: when the last one fails, the changes already made to
// the first two must be gone.
TEST_F(Uebernahme, AFailureLeavesAllThreeTablesAsTheyWere)
{
    EinstellungSpeichern(QStringLiteral("FQ"), QStringLiteral("EinstellungJahr"), QStringLiteral("2015"));
    // The page is opened while the farm is still complete, because loading the settings needs
    // tables that the replacement file lacks.
    auto& b = seite();
    // A farm whose cropping records lack the third amount: the last pass fails.
    Hauptdaten().datTemp.release();
    // The connections are given up before the file is removed and another takes its place under
    // the same name.
    DatenbankFreigeben(app());
    ASSERT_TRUE(QFile::remove(farm()));
    {
        Database db = Database::create(farm());
        for (const char* t : {"Feldstücke", "Kulturen", "Anbau"}) {
            TableDef def{QString::fromUtf8(t)};
            def.fields.append(FieldDef::counter(QStringLiteral("Lnummer")));
            def.fields.append(FieldDef::of(QStringLiteral("Jahr"), FieldType::Integer));
            def.fields.append(FieldDef::of(QStringLiteral("Stickstoffmenge"), FieldType::Currency));
            def.fields.append(FieldDef::of(QStringLiteral("Stickstoffmenge2"), FieldType::Currency));
            // Anbau is the one table left without Stickstoffmenge3, so the other two can be
            // written in full before the failure.
            if (QString::fromUtf8(t) != QLatin1String("Anbau"))
                def.fields.append(FieldDef::of(QStringLiteral("Stickstoffmenge3"), FieldType::Currency));
            db.createTable(def);
            auto rs = db.openRecordset(QStringLiteral("Select * from [%1]").arg(def.name));
            rs->AddNew();
            rs->Fields(QStringLiteral("Jahr")).setValue(Variant(2015));
            rs->Fields(QStringLiteral("Stickstoffmenge")).setValue(Variant(1));
            rs->Update();
        }
    }
    driver.answer(msg::Yes);
    driver.clearBoxes();
    driver.click(b.cmdUebernahme);
    // The first box is the question answered with Yes, the second reports the failure and names
    // the table.
    ASSERT_EQ(driver.boxCount(), 2);
    EXPECT_TRUE(driver.lastBox().prompt.contains(QStringLiteral("'Anbau'")));
    for (const char* t : {"Feldstücke", "Kulturen"}) {
        Database db = Database::open(farm());
        auto rs = db.openRecordset(QStringLiteral("Select * from [%1]").arg(QString::fromUtf8(t)));
        // The old 1 and the null second amount show that nothing of 150 and 90 remained in the
        // tables written before the failure.
        EXPECT_EQ(rs->Fields(QStringLiteral("Stickstoffmenge")).Value().toDouble(), 1.0) << t;
        EXPECT_TRUE(rs->Fields(QStringLiteral("Stickstoffmenge2")).Value().isNull()) << t;
    }
}

// Tries a cancelled choice, a folder without a report file and one with an .lst file. The chosen
// path stays in the text field until OK, like any other edit of the page.
TEST_F(EinstellungenTest, ReportFolderChoice)
{
    // Emptied so that "/alt" in the field can come only from the load in oeffnen.
    BetriebsEinstellungen.AuswertungPfad.clear();
    setzen(QStringLiteral("Einstellungenallgemein"), QStringLiteral("AuswertungPfad"), Variant(QStringLiteral("/alt")));
    auto& a = oeffnen<EinstAuswertung>(QStringLiteral("Auswertung"));
    EXPECT_EQ(a.txtAuswertungPfad.text(), QStringLiteral("/alt"));
    const QString leer = folders.dataFile(QStringLiteral("leer"));
    const QString reporte = folders.dataFile(QStringLiteral("reporte"));
    QDir().mkpath(leer);
    QDir().mkpath(reporte);
    // Opening for writing creates an empty file, which is enough here: the check is expected to
    // tell the folders apart by the file's ending.
    QFile(leer + QStringLiteral("/liste.txt")).open(QIODevice::WriteOnly);
    QFile(reporte + QStringLiteral("/Eigene.lst")).open(QIODevice::WriteOnly);

    // Cancelled: nothing at all.
    driver.answerFolder(std::nullopt);
    driver.click(a.cmdAuswertungPfad);
    EXPECT_EQ(driver.boxCount(), 0);
    EXPECT_EQ(a.SpeicherStatus(), 0);

    // This folder holds only a .txt file, so the choice is refused with a message and the field
    // keeps its old path.
    driver.answerFolder(leer);
    driver.click(a.cmdAuswertungPfad);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_TRUE(driver.lastBox().prompt.contains(QStringLiteral("\n\n")));
    EXPECT_EQ(a.txtAuswertungPfad.text(), QStringLiteral("/alt"));

    // The folder comes with a slash at its end, which the page has to cut off before it shows and
    // stores the path.
    driver.answerFolder(reporte + QStringLiteral("/"));
    driver.click(a.cmdAuswertungPfad);
    EXPECT_EQ(a.txtAuswertungPfad.text(), reporte);
    EXPECT_EQ(BetriebsEinstellungen.AuswertungPfad, QStringLiteral("/alt")) << "the choice waits for OK";
    // The choice has marked the page changed, so this click cancels it and brings back the path
    // from the record.
    driver.click(a.cmdschliessen);
    EXPECT_EQ(a.txtAuswertungPfad.text(), QStringLiteral("/alt"));
    EXPECT_EQ(wert(QStringLiteral("Einstellungenallgemein"), QStringLiteral("AuswertungPfad")).toString(),
              QStringLiteral("/alt"));

    driver.answerFolder(reporte + QStringLiteral("/"));
    driver.click(a.cmdAuswertungPfad);
    driver.click(a.cmdOK);
    EXPECT_EQ(BetriebsEinstellungen.AuswertungPfad, reporte);
    EXPECT_EQ(wert(QStringLiteral("Einstellungenallgemein"), QStringLiteral("AuswertungPfad")).toString(), reporte);
}

// The map page keeps the tile source in the user's settings store, not in the farm: none by default, a template
// the map could not load refused with its reason and the page left changed, a usable one or none written at OK.
TEST_F(EinstellungenTest, TheMapPageKeepsAUsableTileSourceInTheUsersSettings)
{
    auto& k = oeffnen<EinstKarte>(QStringLiteral("Karte"));
    EXPECT_EQ(KachelquelleLesen(), Kachelquelle{}) << "no base map unless the user sets one";
    EXPECT_TRUE(k.txtKachelquelle.text().isEmpty());

    // Two templates are refused: one for its scheme, one because the placeholder {x} is absent.
    // The names {TileMatrix}, {TileRow} and {TileCol} are accepted as well, and an empty template
    // means no base map.
    const struct {
        const char* vorlage;
        const char* teil;       // the message's key part, none for a template that is taken
    } faelle[] = {
        {"ftp://tiles.example.org/{z}/{x}/{y}.png", "schema"},
        {"https://tiles.example.org/{z}/{y}.png", "platzhalter"},
        {"https://mapsneu.wien.gv.at/basemap/geolandbasemap/normal/google3857/{TileMatrix}/{TileRow}/{TileCol}.png", nullptr},
        {"", nullptr},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.vorlage);
        const QString vorlage = QString::fromUtf8(f.vorlage);
        driver.focus(k.txtKachelquelle);
        driver.editText(k.txtKachelquelle, vorlage);
        driver.focus(k.txtNamensnennung);
        driver.editText(k.txtNamensnennung, QStringLiteral("Grundkarte: basemap.at"));
        ASSERT_EQ(k.SpeicherStatus(), 1);
        // Read anew in each round, since an accepted case changes what is stored and the refused
        // one is compared with the state just before its click.
        const Kachelquelle vorher = KachelquelleLesen();
        driver.clearBoxes();
        driver.click(k.cmdOK);
        if (f.teil) {
            ASSERT_EQ(driver.boxCount(), 1);
            EXPECT_EQ(driver.lastBox().prompt,
                      TextHolen(QStringLiteral("EinstKarte"), QStringLiteral("txtKachelquelle"),
                                QString::fromLatin1(f.teil), QStringLiteral("text"))
                          .arg(vorlage));
            EXPECT_EQ(k.SpeicherStatus(), 1) << "the page keeps what was typed";
            EXPECT_EQ(KachelquelleLesen(), vorher);
            // Drops the refused text, so the next case starts from an unchanged page.
            driver.click(k.cmdschliessen);
        } else {
            EXPECT_EQ(driver.boxCount(), 0) << driver.lastBox().prompt.toStdString();
            EXPECT_EQ(k.SpeicherStatus(), 0);
            // The third member, the tile age, is left out and so has its default. With the empty
            // template the attribution is still stored.
            EXPECT_EQ(KachelquelleLesen(), (Kachelquelle{vorlage, QStringLiteral("Grundkarte: basemap.at")}));
        }
    }
}

// The preset of Austria's base map fills the template and the attribution basemap.at asks for, and saves nothing
// until OK: the map fetches nothing from it before. The days after which a tile its server gave no expiry is
// fetched again keep their default until the user sets others, within 1 to 3650; an emptied field is the default.
TEST_F(EinstellungenTest, TheBasemapPresetFillsTheFieldsAndTheTileAgeIsKeptWithTheSource)
{
    auto& k = oeffnen<EinstKarte>(QStringLiteral("Karte"));
    EXPECT_EQ(k.txtKachelalter.value().toDouble(), KachelalterStandard);

    driver.click(k.cmdBasemap);
    EXPECT_EQ(k.txtKachelquelle.text(), QString::fromLatin1(BasemapVorlage));
    EXPECT_EQ(k.txtNamensnennung.text(), QString::fromLatin1(BasemapNamensnennung));
    EXPECT_EQ(tiles::checkTemplate(k.txtKachelquelle.text()), tiles::TemplateProblem::None);
    // Worked example of the order in this template: zoom 16, column 35748 and row 22724 give an
    // address that ends in 16/22724/35748, the row before the column.
    EXPECT_EQ(tiles::tileUrl(k.txtKachelquelle.text(), {16, 35748, 22724}).toString(),
              QStringLiteral("https://mapsneu.wien.gv.at/basemap/geolandbasemap/normal/google3857/16/22724/35748.png"));
    // The preset marks the page changed by itself, without any field having been entered.
    EXPECT_EQ(k.SpeicherStatus(), 1);
    EXPECT_EQ(KachelquelleLesen(), Kachelquelle{}) << "nothing is saved, so nothing fetched, before OK";

    driver.focus(k.txtKachelalter);
    // 0 lies just below the smallest age of 1, so OK must refuse it and store nothing, the
    // preset's fields included.
    driver.editText(k.txtKachelalter, QStringLiteral("0"));
    driver.click(k.cmdOK);
    ASSERT_GE(driver.boxCount(), 1);
    EXPECT_TRUE(driver.lastBox().prompt.startsWith(
        TextHolen(QStringLiteral("EinstKarte"), QStringLiteral("txtKachelalter"), QString(), QStringLiteral("fehler1"))));
    EXPECT_EQ(KachelquelleLesen(), Kachelquelle{});
    driver.clearBoxes();

    driver.focus(k.txtKachelalter);
    driver.editText(k.txtKachelalter, QStringLiteral("7"));
    driver.click(k.cmdOK);
    EXPECT_EQ(driver.boxCount(), 0) << driver.lastBox().prompt.toStdString();
    EXPECT_EQ(KachelquelleLesen(), (Kachelquelle{QString::fromLatin1(BasemapVorlage),
                                                  QString::fromLatin1(BasemapNamensnennung), 7}));

    driver.focus(k.txtKachelalter);
    // Follows on the stored 7, so the default can come only from the emptied field. This differs
    // from the farm's number fields, where an emptied field stores 0.
    driver.editText(k.txtKachelalter, QString());
    driver.click(k.cmdOK);
    EXPECT_EQ(KachelquelleLesen().kachelalter, KachelalterStandard);
}

} // namespace
} // namespace fq::test
