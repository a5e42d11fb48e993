// The land-owners window: address, cadastral community, lease price and the two lease lookups.

#include "masterdata/frmEigentuemer.h"
#include "masterdata/stamm.h"
#include "masterdata/tests/StammdatenTest.h"
#include "platform/runtime/Conversions.h"

#include <functional>
#include <map>
#include <string>

namespace fq::test {
namespace {

// Drives the land-owners window from the hub with simulated clicks, typing and focus moves, then
// compares the controls, the message boxes and the stored rows. Rows a test needs go into the
// database before the window opens, lease items first, because an owner row stores the keys that
// inserting them returned. A field's check shows itself when the focus leaves the field, on OK or
// on closing, so the tests type first and then do one of these. Message boxes pile up in the
// driver, which is why they are cleared before the step whose boxes are counted.
class EigentuemerTest : public StammdatenTest {
protected:
    // The two lease arguments are keys as returned by posten, not the numbers the user sees. The
    // fixed values matter to the tests: the community is filled so that the row passes its checks,
    // and the price of 250 is what a refused price must leave in place.
    Variant eigentuemer(int nummer, const QString& name, const Variant& nebenleistung, const Variant& aufwand,
                        int aktiv = 1)
    {
        return anfuegen(QStringLiteral("Eigentümer"), {{QStringLiteral("Status"), 0},
                                                       {QStringLiteral("Aktiv"), aktiv},
                                                       {QStringLiteral("nummer"), nummer},
                                                       {QStringLiteral("Name"), name},
                                                       {QStringLiteral("Katgemeinde"), QStringLiteral("Au")},
                                                       {QStringLiteral("Nebenleistung"), nebenleistung},
                                                       {QStringLiteral("Aufwand"), aufwand},
                                                       {QStringLiteral("preis"), 250.0},
                                                       {QStringLiteral("Anmerkung"), QStringLiteral(" ")}});
    }
    // Returns the key of the new row, which owners refer to; the number is just what the user sees
    // and searches by.
    Variant posten(const QString& tabelle, int nummer, const QString& name, int aktiv = 1)
    {
        return anfuegen(tabelle, {{QStringLiteral("Aktiv"), aktiv},
                                  {QStringLiteral("nummer"), nummer},
                                  {QStringLiteral("bezeichnung"), name}});
    }
    frmEigentuemer& fenster() { return oeffnen<frmEigentuemer>(QStringLiteral("Grundstückseigentümer")); }
    // Reads from the table and not from the window, so a value that was typed but never saved does
    // not show up here.
    Variant gespeichert(int nummer, const QString& feld)
    {
        return wert(QStringLiteral("Select * from Eigentümer where nummer = ?"), feld, {nummer});
    }
    QString meldung(const char* element) { return feldmeldung(QStringLiteral("frmEigentuemer"), QString::fromUtf8(element)); }
};

TEST_F(EigentuemerTest, OpensDockedFromTheHubWithoutTheFarmsOwnRow)
{
    const Variant pacht = posten(QStringLiteral("Nebenleistungen"), 5, QStringLiteral("Pachterlös"));
    const Variant artikel = posten(QStringLiteral("Artikel"), 123, QStringLiteral("Pachtaufwand"));
    eigentuemer(2, QStringLiteral("Huber"), pacht, artikel);
    // The last argument makes this owner inactive, so the list must leave him out until the
    // activity filter is changed.
    eigentuemer(1, QStringLiteral("Maier"), pacht, artikel, 0);
    StammdatenZeigen(app());
    hub().Move(1200, 300);
    auto& f = fenster();
    // The window docks to the hub's right edge with a gap of 10 and takes over its top, so moving
    // the hub first proves that the position is worked out from the hub.
    EXPECT_EQ(f.left(), 1200 + hub().width() + 10);
    EXPECT_EQ(f.top(), 300);
    EXPECT_EQ(f.caption(), texte("frmEigentuemer", "bearbeiten", "", ""));
    // The shared name field goes by txtName in this window, and its messages are looked up under
    // that name.
    EXPECT_EQ(f.txtBezeichnung.name(), QStringLiteral("txtName"));
    EXPECT_EQ(listenNummern(f.grdListe), (std::vector<int>{2}));
    // This entry of the filter brings in the inactive owner as well. The list runs by number, so 1
    // comes before 2 although 2 was inserted first.
    driver.chooseListEntry(f.cboAktivitaet, 2);
    EXPECT_EQ(listenNummern(f.grdListe), (std::vector<int>{1, 2}));
    // The display text pads the number to three places, so 5 gets two leading blanks and 123 gets
    // none.
    EXPECT_EQ(f.cboPacht.text(), QStringLiteral("  5 Pachterlös"));
    EXPECT_EQ(f.cboPacht1.text(), QStringLiteral("123 Pachtaufwand"));
    // The tag carries the key of the chosen row as text, apart from the number that is displayed.
    EXPECT_EQ(f.cboPacht.tag(), CStr(pacht));
}

TEST_F(EigentuemerTest, NewOwnerStartsWithTheFirstLeaseItemsAndIsSaved)
{
    posten(QStringLiteral("Nebenleistungen"), 5, QStringLiteral("Pachterlös"));
    auto& f = fenster();
    // With no owner in the table there is no row to edit, so the name stays locked until a new one
    // is begun.
    EXPECT_FALSE(f.txtBezeichnung.enabled());
    driver.click(f.cmdNeu);
    EXPECT_EQ(f.txtNummer.text(), QStringLiteral("1"));
    // The built-in rows (number 0) come first.
    EXPECT_EQ(f.cboPacht.text(), QStringLiteral("  0 keine Nebenleistung"));
    EXPECT_EQ(f.cboPacht1.text(), QStringLiteral("  0 kein Artikel"));
    eingeben(f.txtBezeichnung, QStringLiteral("Huber"));
    // The cadastral community is required.
    driver.click(f.cmdOK);
    // The refused OK must also leave the table untouched, hence the count of 0 that follows.
    EXPECT_EQ(driver.lastBox().prompt, meldung("txtKatgemeinde"));
    EXPECT_EQ(anzahl(QStringLiteral("Select * from Eigentümer where nummer = 1")), 0);
    // Drops the message about the community, so that the later counts of 0 cover just the steps
    // after it.
    driver.clearBoxes();
    eingeben(f.textfeld(QStringLiteral("txtKatgemeinde")), QStringLiteral("A"));
    // The lease revenue is chosen by the number in the display text: a first digit searches by number.
    eingeben(f.cboPacht, QStringLiteral("5"));
    // The text no longer matches any display text exactly, yet its number still finds item 5.
    // Leaving the field then puts the full text back without a message.
    driver.editText(f.cboPacht, QStringLiteral("  5 x"));
    driver.focus(f.cboPacht1);
    EXPECT_EQ(driver.boxCount(), 0);
    EXPECT_EQ(f.cboPacht.text(), QStringLiteral("  5 Pachterlös"));
    driver.click(f.cmdOK);
    EXPECT_EQ(driver.boxCount(), 0);
    EXPECT_EQ(gespeichert(1, QStringLiteral("Name")).toString(), QStringLiteral("Huber"));
    EXPECT_EQ(gespeichert(1, QStringLiteral("Katgemeinde")).toString(), QStringLiteral("A"));
    // What is stored is the item's Lnummer, not the 5 that was typed.
    EXPECT_EQ(gespeichert(1, QStringLiteral("Nebenleistung")),
              wert(QStringLiteral("Select * from Nebenleistungen where nummer = 5"), QStringLiteral("Lnummer")));
    // Nobody typed a price, and the new row is saved with 0 and not refused.
    EXPECT_DOUBLE_EQ(gespeichert(1, QStringLiteral("preis")).toDouble(), 0);
}

TEST_F(EigentuemerTest, FieldChecks)
{
    const Variant pacht = posten(QStringLiteral("Nebenleistungen"), 5, QStringLiteral("Pachterlös"));
    const Variant artikel = posten(QStringLiteral("Artikel"), 7, QStringLiteral("Pachtaufwand"));
    eigentuemer(1, QStringLiteral("Huber"), pacht, artikel);
    auto& f = fenster();
    struct Fall {
        const char* feld;
        QString eingabe;
        bool gut;
    };
    // The price may be empty or reach 999999,99 either way, and 1000000 is already too much. A
    // name is refused when it starts with a number other than zero, as 1 or 0815 do, while "0
    // Huber" passes. Blanks alone do not count as a community. A lease item is found by its name
    // as well as by its number, but may not be left empty.
    const std::vector<Fall> faelle{
        {"txtPachtpreis", QStringLiteral("999999,99"), true},  {"txtPachtpreis", QStringLiteral("-999999,99"), true},
        {"txtPachtpreis", QStringLiteral("1000000"), false},   {"txtPachtpreis", QString(), true},
        {"txtKatgemeinde", QStringLiteral("   "), false},      {"txtKatgemeinde", QStringLiteral("B"), true},
        {"txtName", QStringLiteral("1. Huber"), false},        {"txtName", QStringLiteral("0815 Huber"), false},
        {"txtName", QStringLiteral("0 Huber"), true},          {"cboPacht", QString(), false},
        {"cboPacht", QStringLiteral("Kein Posten"), false},    {"cboPacht", QStringLiteral("Pachterlös"), true},
        {"cboPacht1", QStringLiteral("7"), true},              {"txtNummer", QStringLiteral("0"), false},
    };
    // Needs an entry for every field with a refused case above, because at() throws on a missing
    // key. The second lease lookup has none, as its one case is accepted.
    const std::map<std::string, QString> gut{{"txtPachtpreis", QStringLiteral("1")},
                                             {"txtKatgemeinde", QStringLiteral("Au")},
                                             {"txtName", QStringLiteral("Huber")},
                                             {"cboPacht", QStringLiteral("Pachterlös")},
                                             {"txtNummer", QStringLiteral("1")}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(QStringLiteral("%1 '%2'").arg(QString::fromUtf8(fall.feld), fall.eingabe).toStdString());
        driver.clearBoxes();
        Control& feld = *f.control(QString::fromUtf8(fall.feld));
        eingeben(feld, fall.eingabe);
        // Moving on to a neutral field is what sets off the check of the entry.
        driver.focus(f.textfeld(QStringLiteral("txtVereinbarungen")));
        if (fall.gut) {
            EXPECT_EQ(driver.boxCount(), 0);
        } else {
            // Stops the test here if no box came, since the lines below look at the last one.
            ASSERT_EQ(driver.boxCount(), 1);
            EXPECT_EQ(driver.lastBox().prompt, meldung(fall.feld));
            // An entry to put right is a notice: its title and the notice's icon.
            EXPECT_EQ(driver.lastBox().title, HinweisTitel);
            EXPECT_EQ(driver.lastBox().icon, MsgIcon::Information);
            // A refused entry takes the focus back to its field.
            EXPECT_EQ(driver.focused(), &feld);
            // Put a good value back so that the next case starts clean.
            driver.clearBoxes();
            driver.editText(feld, gut.at(fall.feld));
            driver.focus(f.textfeld(QStringLiteral("txtVereinbarungen")));
            EXPECT_EQ(driver.boxCount(), 0);
        }
    }
}

// A touched row is left as on a move to another row however the window goes: the hub's own close (its title bar,
// Esc), the window's title bar or a click on another node of the tree. A row whose check fails keeps the window and
// the hub, with the message and both typed values, and nothing is written; a row that passes is saved and both go.
TEST_F(EigentuemerTest, EveryCloseLeavesTheTouchedRowOrKeepsTheWindowWithWhatWasTyped)
{
    const Variant pacht = posten(QStringLiteral("Nebenleistungen"), 5, QStringLiteral("Pachterlös"));
    const Variant artikel = posten(QStringLiteral("Artikel"), 7, QStringLiteral("Pachtaufwand"));
    eigentuemer(1, QStringLiteral("Huber"), pacht, artikel);
    struct Fall {
        const char* name;
        std::function<void()> schliessen;
        bool hubGeht;   // the hub closes with the window (not so after a click on another node)
    };
    // The actions look up the hub and the window when they run, not when the table is built,
    // because both are closed and opened again between the rounds.
    const Fall faelle[] = {
        {"the hub's title bar", [this] { driver.closeWindow(hub()); }, true},
        {"Esc in the hub",
         [this] {
             driver.focus(hub().tvStammdaten);
             driver.pressKey(key::Escape);
         },
         true},
        {"the window's title bar", [this] { driver.closeWindow(*app().loadedForm<frmEigentuemer>()); }, false},
        {"another node", [this] { driver.chooseNode(hub().tvStammdaten, QStringLiteral("Feldstücke")); }, false},
    };
    // Two passes over four ways to close make eight rounds, each starting from the same stored row
    // with an empty address.
    for (const bool gueltig : {false, true}) {
        for (const Fall& fall : faelle) {
            SCOPED_TRACE(std::string(fall.name) + (gueltig ? ", valid" : ", the name emptied"));
            auto& f = fenster();
            TextBox& strasse = f.textfeld(QStringLiteral("txtStraße"));
            eingeben(strasse, QStringLiteral("Neue Gasse 5"));
            if (!gueltig)
                eingeben(f.txtBezeichnung, QString());
            driver.clearBoxes();
            fall.schliessen();
            if (gueltig) {
                EXPECT_EQ(driver.boxCount(), 0);
                EXPECT_EQ(app().loadedForm<frmEigentuemer>(), nullptr);
                // The hub must be gone exactly when the case says so; after the other two ways it
                // has to be still there.
                EXPECT_EQ(app().loadedForm<stamm>() == nullptr, fall.hubGeht);
                EXPECT_EQ(CStr(gespeichert(1, QStringLiteral("Adresse1"))), QStringLiteral("Neue Gasse 5"));
            } else {
                ASSERT_EQ(driver.boxCount(), 1);
                EXPECT_EQ(driver.lastBox().prompt, meldung("txtName"));
                // Comparing addresses shows that it is the same window and not a freshly opened
                // one. The test has to stop otherwise, because the references used below would
                // point into a window that is gone.
                ASSERT_EQ(app().loadedForm<frmEigentuemer>(), &f);
                EXPECT_NE(app().loadedForm<stamm>(), nullptr);
                EXPECT_EQ(app().findForm(QStringLiteral("frmFeldstuecke")), nullptr) << "no other window opens";
                // After the click on another node the tree must go back to the owners' node, to
                // match the window that stayed.
                EXPECT_EQ(hub().tvStammdaten.selectedKey(), QStringLiteral("Grundstückseigentümer"));
                EXPECT_EQ(strasse.text(), QStringLiteral("Neue Gasse 5"));
                EXPECT_EQ(f.txtBezeichnung.text(), QString());
                // The stored address is Null here, and Nz turns it into an empty string for the
                // comparison.
                EXPECT_EQ(Nz(gespeichert(1, QStringLiteral("Adresse1")), QString()).toString(), QString());
                EXPECT_EQ(CStr(gespeichert(1, QStringLiteral("Name"))), QStringLiteral("Huber"));
                // Undoes both entries, so that the hub can be closed below without another
                // message.
                driver.editText(f.txtBezeichnung, QStringLiteral("Huber"));
                driver.editText(strasse, QString());
            }
            driver.clearBoxes();
            if (stamm* h = app().loadedForm<stamm>())
                EXPECT_TRUE(driver.closeWindow(*h));
            EXPECT_EQ(driver.boxCount(), 0);
            // Puts the address back to Null after every round. Otherwise the text saved by one
            // valid round would still be there in the next, and its check would pass even if
            // nothing had been saved.
            auto rs = db.openRecordset(QStringLiteral("Select * from Eigentümer where nummer = 1"));
            rs->Edit();
            rs->Fields(QStringLiteral("Adresse1")).setValue(Variant());
            rs->Update();
        }
    }
}

// A number typed into the price and not yet left goes with the row when the window closes: a price in range is
// saved, one out of range gets the field's message and keeps the window.
TEST_F(EigentuemerTest, APriceTypedAndNotLeftIsTakenWhenTheWindowCloses)
{
    const Variant pacht = posten(QStringLiteral("Nebenleistungen"), 5, QStringLiteral("Pachterlös"));
    const Variant artikel = posten(QStringLiteral("Artikel"), 7, QStringLiteral("Pachtaufwand"));
    eigentuemer(1, QStringLiteral("Huber"), pacht, artikel);
    // The refused price comes first, while the stored price is still 250; the second round
    // replaces it with 123.5.
    for (const bool imBereich : {false, true}) {
        SCOPED_TRACE(imBereich ? "in range" : "out of range");
        auto& f = fenster();
        eingeben(f.zahl(QStringLiteral("txtPachtpreis")), imBereich ? QStringLiteral("123,5") : QStringLiteral("1000000"));
        driver.clearBoxes();
        // closeWindow reports whether the window really closed, so it must be true just for the
        // price in range.
        EXPECT_EQ(driver.closeWindow(hub()), imBereich);
        if (imBereich) {
            EXPECT_EQ(driver.boxCount(), 0);
            EXPECT_EQ(CDbl(gespeichert(1, QStringLiteral("preis"))), 123.5);
        } else {
            ASSERT_EQ(driver.boxCount(), 1);
            EXPECT_EQ(driver.lastBox().prompt, meldung("txtPachtpreis"));
            EXPECT_EQ(app().loadedForm<frmEigentuemer>(), &f);
            EXPECT_EQ(CDbl(gespeichert(1, QStringLiteral("preis"))), 250.0);
            EXPECT_TRUE(driver.closeWindow(hub())) << "the field shows the stored price again";
        }
    }
}

TEST_F(EigentuemerTest, NullOrMissingLeaseItemsLoadEmptyAndAnOwnerOfParcelsIsNotDeleted)
{
    const Variant pacht = posten(QStringLiteral("Nebenleistungen"), 5, QStringLiteral("Pachterlös"));
    const Variant artikel = posten(QStringLiteral("Artikel"), 7, QStringLiteral("Pachtaufwand"));
    const Variant huber = eigentuemer(1, QStringLiteral("Huber"), pacht, artikel);
    // One lease item is Null and the other a key that no lease item is meant to have; both lookups
    // must come up empty.
    eigentuemer(2, QStringLiteral("Maier"), Variant::null(), 99999);
    // This parcel refers to Huber by his key, which is what later blocks his deletion.
    anfuegen(QStringLiteral("Grundstücke"), {{QStringLiteral("Aktiv"), 1}, {QStringLiteral("Eigentümer"), huber}});
    auto& f = fenster();
    EXPECT_EQ(f.cboPacht.text(), QStringLiteral("  5 Pachterlös"));
    // Grid rows count from 0, so this is Maier, the second owner by number.
    driver.chooseGridCell(f.grdListe, 1, 1);
    EXPECT_EQ(f.cboPacht.text(), QString());
    EXPECT_EQ(f.cboPacht.tag(), QString());
    EXPECT_EQ(f.cboPacht1.text(), QString());

    driver.chooseGridCell(f.grdListe, 0, 1);
    driver.clearBoxes();
    driver.click(f.cmdLoeschen);
    // The refusal is a single message that names the table still using the owner, and the row must
    // survive it.
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt, texte("frmEigentuemer", "Allgemein", "löschen", "verwendet") + "\n\n" +
                                           texte("stamm", "verwendet", "Grundstücke", "text"));
    EXPECT_EQ(anzahl(QStringLiteral("Select * from Eigentümer where nummer = 1")), 1);
}

} // namespace
} // namespace fq::test
