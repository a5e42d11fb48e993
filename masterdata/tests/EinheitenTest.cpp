// The units window: the short name, the factor to kilograms and the tables that keep a unit from being deleted.

#include "masterdata/frmEinheiten.h"
#include "masterdata/tests/StammdatenTest.h"

namespace fq::test {
namespace {

// Works the units window the way a user would and checks what it shows, refuses and stores. The
// template's own units are removed before each test, so the next free number and the grid rows
// depend on what the test inserts. Entries are judged once the focus leaves the field, so a case
// types, moves on and then counts the message boxes. The key returned for an inserted unit is what
// rows in other tables use to refer to it.
class EinheitenTest : public StammdatenTest {
protected:
    // The template's units give way to each test's own; the built-in one stays.
    EinheitenTest()
    {
        eigeneZeilenLoeschen(QStringLiteral("Einheiten"));
    }
    // The defaults make a unit that passes the window's checks, so a test spells out a short name
    // and factor just where they matter.
    Variant einheit(int nummer, const QString& name, const QString& kurz = QStringLiteral("kg"),
                    const Variant& faktor = 1.0)
    {
        return anfuegen(QStringLiteral("Einheiten"), {{QStringLiteral("Status"), 0},
                                                     {QStringLiteral("Aktiv"), 1},
                                                     {QStringLiteral("nummer"), nummer},
                                                     {QStringLiteral("bezeichnung"), name},
                                                     {QStringLiteral("Kurzbezeichnung"), kurz},
                                                     {QStringLiteral("faktor"), faktor},
                                                     {QStringLiteral("Anmerkung"), QStringLiteral(" ")}});
    }
    frmEinheiten& fenster() { return oeffnen<frmEinheiten>(QStringLiteral("Einheiten")); }
    // The cast is not checked at run time: the name must belong to a text box on this window, and
    // a name that finds no control would be dereferenced as null. The same holds for the number
    // box below.
    TextBox& kurz(frmEinheiten& f) { return static_cast<TextBox&>(*f.control(QStringLiteral("txtKurzbezeichnung"))); }
    NumberBox& faktor(frmEinheiten& f) { return static_cast<NumberBox&>(*f.control(QStringLiteral("txtUmrechnung"))); }
    // A message in this window has two parts with a blank line between them, both looked up under
    // the name of the control.
    QString meldung(const char* element)
    {
        return texte("frmEinheiten", element, "", "fehler1") + "\n\n" + texte("frmEinheiten", element, "", "fehler2");
    }
    // Leaves the focus in the field, so the entry is not judged until the caller moves on.
    void eingeben(Control& feld, const QString& text)
    {
        driver.focus(feld);
        driver.editText(feld, text);
    }
};

TEST_F(EinheitenTest, ANewUnitWeighsOneKilogramAndIsSavedWithItsShortName)
{
    einheit(1, QStringLiteral("Kilogramm"));
    auto& f = fenster();
    EXPECT_EQ(f.caption(), texte("frmEinheiten", "bearbeiten", "", ""));
    EXPECT_EQ(kurz(f).text(), QStringLiteral("kg"));
    driver.click(f.cmdNeu);
    // The next number follows the highest one in use, here 1.
    EXPECT_EQ(f.txtNummer.text(), QStringLiteral("2"));
    EXPECT_EQ(kurz(f).text(), QString());
    // The factor is preset to 1 while the short name starts empty, so a new unit cannot be saved
    // with just its name.
    EXPECT_DOUBLE_EQ(faktor(f).value().toDouble(), 1.0);
    eingeben(f.txtBezeichnung, QStringLiteral("Tonne"));
    eingeben(kurz(f), QStringLiteral("t"));
    eingeben(faktor(f), QStringLiteral("1000"));
    driver.click(f.cmdOK);
    EXPECT_EQ(driver.boxCount(), 0);
    const QString zeile = QStringLiteral("Select * from Einheiten where nummer = 2");
    EXPECT_EQ(wert(zeile, QStringLiteral("bezeichnung")).toString(), QStringLiteral("Tonne"));
    EXPECT_EQ(wert(zeile, QStringLiteral("Kurzbezeichnung")).toString(), QStringLiteral("t"));
    EXPECT_DOUBLE_EQ(wert(zeile, QStringLiteral("faktor")).toDouble(), 1000.0);
}

TEST_F(EinheitenTest, ShortNameAndFactorAreChecked)
{
    einheit(1, QStringLiteral("Kilogramm"));
    auto& f = fenster();
    // A leading number other than zero spoils a short name, so "1t" is refused and "0t" passes.
    // The factor must be above 0, with 0,0001 still accepted, and below 1000000000, with
    // 999999999,9999 still accepted.
    struct Fall {
        const char* feld;
        QString text;
        bool gut;
    };
    // The short name follows the name's rule; the factor is required, since every reader multiplies or divides
    // by it.
    for (const Fall& fall : {Fall{"txtKurzbezeichnung", "", false}, Fall{"txtKurzbezeichnung", "1t", false},
                             Fall{"txtKurzbezeichnung", "0t", true}, Fall{"txtKurzbezeichnung", "dt", true},
                             Fall{"txtUmrechnung", "", false}, Fall{"txtUmrechnung", "0", false},
                             Fall{"txtUmrechnung", "0,0001", true}, Fall{"txtUmrechnung", "999999999,9999", true},
                             Fall{"txtUmrechnung", "1000000000", false}}) {
        SCOPED_TRACE(std::string(fall.feld) + " " + fall.text.toStdString());
        driver.clearBoxes();
        Control& feld = *f.control(QString::fromUtf8(fall.feld));
        eingeben(feld, fall.text);
        // The check box takes no text, so going there just ends the entry and sets off the check.
        driver.focus(f.chkAktiv);
        if (fall.gut) {
            EXPECT_EQ(driver.boxCount(), 0);
        } else {
            ASSERT_EQ(driver.boxCount(), 1);
            EXPECT_EQ(driver.lastBox().prompt, meldung(fall.feld));
            // The refused field must have the focus again, ready for the correction.
            EXPECT_EQ(driver.focused(), &feld);
            // Put right again, so that the next case starts from a sound row.
            driver.editText(feld, QString::fromUtf8(std::string(fall.feld) == "txtUmrechnung" ? "1" : "kg"));
            driver.focus(f.chkAktiv);
        }
    }
}

TEST_F(EinheitenTest, AUnitThatARowRefersToIsNotDeleted)
{
    // Sack is referred to from two tables below, while Fass stays unused and serves as the
    // counterexample that can be deleted.
    const Variant sack = einheit(1, QStringLiteral("Sack"), QStringLiteral("Sa"), 50.0);
    einheit(2, QStringLiteral("Fass"), QStringLiteral("Fa"), 200.0);
    anfuegen(QStringLiteral("Sorten"), {{QStringLiteral("Aktiv"), 1},
                                        {QStringLiteral("nummer"), 5},
                                        {QStringLiteral("bezeichnung"), QStringLiteral("Capo")},
                                        {QStringLiteral("einheit"), sack}});
    anfuegen(QStringLiteral("Maßnahmendünger"), {{QStringLiteral("einheit"), sack}});
    auto& f = fenster();
    // The window opens on the first unit, Sack, so no row has to be chosen before deleting.
    driver.click(f.cmdLoeschen);
    ASSERT_EQ(driver.boxCount(), 1);
    // One message names both tables, a line for each. Maßnahmendünger stands before Sorten
    // although its row was inserted later, so the order does not come from the inserts.
    EXPECT_EQ(driver.lastBox().prompt, texte("frmEinheiten", "Allgemein", "löschen", "verwendet") + "\n\n" +
                                           texte("stamm", "verwendet", "Maßnahmendünger", "text") + "\n" +
                                           texte("stamm", "verwendet", "Sorten", "text"));
    EXPECT_EQ(anzahl(QStringLiteral("Select * from Einheiten where nummer = 1")), 1);

    // Row 1 is the second unit, Fass, as the grid counts from 0.
    driver.chooseGridCell(f.grdListe, 1, 1);
    // The answer has to be set before the click, because the question comes up while the click is
    // being handled.
    driver.answer(msg::Yes);
    driver.click(f.cmdLoeschen);
    EXPECT_EQ(anzahl(QStringLiteral("Select * from Einheiten where nummer = 2")), 0);
}

} // namespace
} // namespace fq::test
