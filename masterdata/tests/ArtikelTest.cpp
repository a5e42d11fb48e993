// The articles window driven as a user drives it: cost kind and group, the unit lookup, negative amounts, the
// one BALIS entry and the references that keep an article.

#include "masterdata/frmArtikel.h"
#include "masterdata/tests/StammdatenTest.h"
#include "platform/runtime/Conversions.h"

namespace fq::test {
namespace {

// Puts units and articles into the tables, drives the window through typing, row changes, Enter
// and buttons, and checks both what it shows and what it stores. A unit appears on screen as
// number and name, but the article row holds the key that `einheit()` returns, so the tests
// compare stored units with that key. Changes are written by choosing another row or by OK, and a
// value out of range stops the row change. Units and articles have to exist before `fenster()` is
// called.
class ArtikelTest : public StammdatenTest {
protected:
    // Clears the units so that each test knows which numbers are on offer. The built-in unit with
    // number 0 survives this, and a new article starts with it.
    ArtikelTest() { eigeneZeilenLoeschen(QStringLiteral("Einheiten")); }

    Variant einheit(int nummer, const QString& name, const QString& kurz, int aktiv = 1)
    {
        return anfuegen(QStringLiteral("Einheiten"), {{QStringLiteral("Status"), 0},
                                                     {QStringLiteral("Aktiv"), aktiv},
                                                     {QStringLiteral("nummer"), nummer},
                                                     {QStringLiteral("bezeichnung"), name},
                                                     {QStringLiteral("Kurzbezeichnung"), kurz},
                                                     {QStringLiteral("Anmerkung"), QStringLiteral(" ")}});
    }
    // Starts from a plain active article of group 0 with variable costs and no unit, then lets
    // `weitere` replace or add fields. With `{Kostenart, 2}` the default 0 is taken out and 2 is
    // appended.
    Variant artikel(int nummer, const QString& name, const Werte& weitere = {})
    {
        Werte w{{QStringLiteral("Status"), 0},
                {QStringLiteral("Aktiv"), 1},
                {QStringLiteral("nummer"), nummer},
                {QStringLiteral("bezeichnung"), name},
                {QStringLiteral("gruppe"), 0},
                {QStringLiteral("Kostenart"), 0},
                {QStringLiteral("Anmerkung"), QStringLiteral(" ")}};
        for (const auto& [feld, wert] : weitere) {
            // Removing the default first keeps a field from being listed twice in the insert.
            // Names are compared exactly, so an override must be spelled with the same capitals as
            // the default.
            std::erase_if(w, [&](const auto& x) { return x.first == feld; });
            w.emplace_back(feld, wert);
        }
        return anfuegen(QStringLiteral("Artikel"), w);
    }
    frmArtikel& fenster() { return oeffnen<frmArtikel>(QStringLiteral("Artikel")); }
    Variant gespeichert(int nummer, const QString& feld)
    {
        return wert(QStringLiteral("Select * from Artikel where nummer = ?"), feld, {nummer});
    }
    // Gives the expected message for a field of this window, so that the tests need not repeat the
    // wording.
    QString meldung(const QString& element) { return feldmeldung(QStringLiteral("frmArtikel"), element); }
};

TEST_F(ArtikelTest, LoadsAndSavesCostKindUnitAndNegativeAmounts)
{
    const Variant kg = einheit(5, QStringLiteral("kg"), QStringLiteral("kg"));
    // Four digits are used on purpose: the unit box shows three places, which the check further
    // down relies on.
    const Variant gross = einheit(1234, QStringLiteral("Palette"), QStringLiteral("P"));
    artikel(1, QStringLiteral("Folie"), {{QStringLiteral("einheit"), kg}, {QStringLiteral("Kostenart"), 2},
                                        {QStringLiteral("Aufwandmenge"), 1.5}});
    artikel(2, QStringLiteral("Gutschrift"), {{QStringLiteral("einheit"), gross}});
    auto& f = fenster();
    EXPECT_EQ(f.grdListe.cellText(0, 3), QStringLiteral("Allgemein"));
    // The number is set right-aligned in three places, so 5 comes with two blanks before it.
    EXPECT_EQ(f.cboArtikelEinheit.text(), QStringLiteral("  5 kg"));
    // Any stored kind but 0 is fixed costs, which the save writes as 1.
    EXPECT_TRUE(f.optArtikelFixeKosten.value());
    EXPECT_EQ(f.cboArtikelgruppe.text(), QStringLiteral("Allgemein"));
    // This is an accepted value close to the lower limit; -1000000 in the other amount field is
    // refused below.
    eingeben(f.zahl(QStringLiteral("txtArtikelPreis")), QStringLiteral("-999999,99"));
    // Choosing the second row is what saves the first, including the cost kind, which was never
    // touched here.
    driver.chooseGridCell(f.grdListe, 1, 1);
    EXPECT_EQ(driver.boxCount(), 0);
    EXPECT_EQ(gespeichert(1, QStringLiteral("Kostenart")).toLong(), 1);
    EXPECT_DOUBLE_EQ(gespeichert(1, QStringLiteral("preis")).toDouble(), -999999.99);
    EXPECT_EQ(gespeichert(1, QStringLiteral("einheit")).toLong(), kg.toLong());
    // A unit number of four digits keeps its last three.
    EXPECT_EQ(f.cboArtikelEinheit.text(), QStringLiteral("234 Palette"));

    // Below the range: the message of the rate, the focus back in the field, the row stays.
    eingeben(f.zahl(QStringLiteral("txtArtikelAufwandmenge")), QStringLiteral("-1000000"));
    // The row change is tried while the rate is out of range. The window has to refuse it, so the
    // name still reads Gutschrift, the second row.
    driver.chooseGridCell(f.grdListe, 0, 1);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt, meldung(QStringLiteral("txtArtikelAufwandmenge")));
    EXPECT_EQ(driver.lastBox().title, HinweisTitel);
    EXPECT_EQ(f.txtBezeichnung.text(), QStringLiteral("Gutschrift"));
    EXPECT_EQ(driver.focused(), &f.zahl(QStringLiteral("txtArtikelAufwandmenge")));
}

TEST_F(ArtikelTest, ANewArticleStartsWithVariableCostsTheFirstUnitAndTheNextNumber)
{
    // Unit 3 is added before unit 1, so the order of insertion differs from the order of the
    // numbers.
    einheit(3, QStringLiteral("Stück"), QStringLiteral("St"));
    const Variant kg = einheit(1, QStringLiteral("kg"), QStringLiteral("kg"));
    artikel(998, QStringLiteral("Folie"), {{QStringLiteral("Kostenart"), 1}});
    auto& f = fenster();
    // The open article has fixed costs. This makes the next check meaningful: the new article must
    // not take over the kind shown before it.
    ASSERT_TRUE(f.optArtikelFixeKosten.value());
    driver.click(f.cmdNeu);
    EXPECT_TRUE(f.optArtikelVariableKosten.value());
    // The proposal is the highest number plus one: 998 gives 999.
    EXPECT_EQ(f.txtNummer.text(), QStringLiteral("999"));
    // The built-in unit (number 0) heads the offer and so is the new article's first unit.
    EXPECT_EQ(f.cboArtikelEinheit.text(), QStringLiteral("  0 keine Einheit"));
    eingeben(f.txtBezeichnung, QStringLiteral("Netz"));
    // The unit can be typed by its number alone. 1 finds kg, and its key is what gets stored.
    eingeben(f.cboArtikelEinheit, QStringLiteral("1"));
    driver.click(f.cmdOK);
    EXPECT_EQ(driver.boxCount(), 0) << driver.lastBox().prompt.toStdString();
    EXPECT_EQ(gespeichert(999, QStringLiteral("einheit")).toLong(), kg.toLong());
    EXPECT_EQ(gespeichert(999, QStringLiteral("Kostenart")).toLong(), 0);
    EXPECT_EQ(gespeichert(999, QStringLiteral("gruppe")).toLong(), 0);

    // At the highest number the proposal takes the lowest free one; a copy takes all but key and number.
    driver.click(f.cmdKopieren);
    // 999 is taken by now and cannot be raised within three digits, so the search starts from
    // below and finds 1.
    EXPECT_EQ(f.txtNummer.text(), QStringLiteral("1"));
    driver.click(f.cmdOK);
    EXPECT_EQ(gespeichert(1, QStringLiteral("bezeichnung")).toString(), QStringLiteral("Netz"));
    EXPECT_EQ(gespeichert(1, QStringLiteral("einheit")).toLong(), kg.toLong());
}

TEST_F(ArtikelTest, TheOneBalisEntryIsOfferedOnlyWithTheCatalogue)
{
    artikel(1, QStringLiteral("Folie"), {{QStringLiteral("Balisnummer"), 400}});
    {
        auto& f = fenster();
        // Without a catalogue there is nothing to choose, but the stored code still shows, filled
        // up to four digits.
        EXPECT_EQ(f.cboArtikelBalisZuordnung.listCount(), 0);
        EXPECT_EQ(f.txtArtikelBalisCode.text(), QStringLiteral("0400"));
        // The window is closed here so that the next one is opened after the catalogue exists.
        hub().Unload();
    }
    // What the catalogue holds does not matter. Its only line is Saatgut with code 7, yet the list
    // offers Kosten with 400.
    katalog({balis("7", "Saatgut", "303")});
    auto& f = fenster();
    ASSERT_EQ(f.cboArtikelBalisZuordnung.listCount(), 1);
    EXPECT_EQ(f.cboArtikelBalisZuordnung.list(0), QStringLiteral("Kosten"));
    EXPECT_EQ(f.cboArtikelBalisZuordnung.listIndex(), 0);
    driver.click(f.cmdNeu);
    // A new article starts without a BALIS choice, even though the article shown before had one.
    EXPECT_EQ(f.cboArtikelBalisZuordnung.listIndex(), -1);
    driver.focus(f.cboArtikelBalisZuordnung);
    driver.chooseListEntry(f.cboArtikelBalisZuordnung, 0);
    EXPECT_EQ(f.txtArtikelBalisCode.text(), QStringLiteral("0400"));
    eingeben(f.txtBezeichnung, QStringLiteral("Netz"));
    driver.click(f.cmdOK);
    EXPECT_EQ(gespeichert(2, QStringLiteral("balistext")).toString(), QStringLiteral("Kosten"));
    EXPECT_EQ(gespeichert(2, QStringLiteral("Balisnummer")).toLong(), 400);
}

TEST_F(ArtikelTest, AnArticleInUseIsNotDeleted)
{
    const Variant folie = artikel(1, QStringLiteral("Folie"));
    const Variant netz = artikel(2, QStringLiteral("Netz"));
    // Each article is held by a different table: Folie by a measure, Netz by the expense field of
    // an owner.
    anfuegen(QString::fromUtf8("Maßnahmenartikel"), {{QStringLiteral("Artikel"), folie}});
    anfuegen(QString::fromUtf8("Eigentümer"), {{QStringLiteral("Aktiv"), 1},
                                               {QStringLiteral("nummer"), 5},
                                               {QStringLiteral("Name"), QStringLiteral("Huber")},
                                               {QStringLiteral("Aufwand"), netz}});
    auto& f = fenster();
    for (int zeile : {0, 1}) {
        driver.chooseGridCell(f.grdListe, zeile, 1);
        // Both rounds expect exactly one box, so the message of the first article has to be
        // cleared before the second.
        driver.clearBoxes();
        driver.click(f.cmdLoeschen);
        ASSERT_EQ(driver.boxCount(), 1);
        // Only the beginning is compared, since what follows depends on the table that uses the
        // article.
        EXPECT_TRUE(driver.lastBox().prompt.startsWith(
            texte("frmArtikel", "Allgemein", QString::fromUtf8("löschenArtikel"), "verwendet")));
    }
    // Rows marked with -1 are left out of the count, so an article that was merely marked as
    // deleted would be noticed as well.
    EXPECT_EQ(anzahl(QStringLiteral("Select * from Artikel where Aktiv <> -1")), 2);
}


// Enter runs name, group, unit, the amounts, then OK or the list; from the list it reaches the chosen cost kind.
TEST_F(ArtikelTest, EnterRunsTheFieldsAndLeadsFromTheListToTheChosenCostKind)
{
    // The setting is made before the window opens and turns Enter into a step to the next field.
    EnterAlsTab = 1;
    const Variant kg = einheit(1, QStringLiteral("kg"), QStringLiteral("kg"));
    artikel(1, QStringLiteral("Folie"), {{QStringLiteral("Kostenart"), 1}, {QStringLiteral("einheit"), kg}});
    artikel(2, QStringLiteral("Netz"), {{QStringLiteral("einheit"), kg}});
    auto& f = fenster();
    driver.focus(f.grdListe);
    driver.pressKey(key::Return);
    EXPECT_EQ(driver.focused(), &f.optArtikelFixeKosten);
    driver.focus(f.txtBezeichnung);
    // The price comes between the rate and its lower and upper bounds. Nothing is edited on the
    // way, and the last step leads to the list.
    for (Control* naechstes : std::initializer_list<Control*>{
             &f.cboArtikelgruppe, &f.cboArtikelEinheit, &f.zahl(QStringLiteral("txtArtikelAufwandmenge")),
             &f.zahl(QStringLiteral("txtArtikelPreis")), &f.zahl(QStringLiteral("txtArtikelAufwandmengeMin")),
             &f.zahl(QStringLiteral("txtArtikelAufwandmengeMax")), &f.grdListe}) {
        driver.pressKey(key::Return);
        EXPECT_EQ(driver.focused(), naechstes) << naechstes->name().toStdString();
    }
    EXPECT_EQ(driver.boxCount(), 0);
    // Netz has the default kind 0, so the same key now has to lead to the variable costs.
    driver.chooseGridCell(f.grdListe, 1, 1);
    driver.focus(f.grdListe);
    driver.pressKey(key::Return);
    EXPECT_EQ(driver.focused(), &f.optArtikelVariableKosten);
}


TEST_F(ArtikelTest, ADuplicateNumberKeepsTheNewArticleOpen)
{
    // Article 4 is inactive but still occupies its number, so typing 4 for a new article must be
    // refused.
    artikel(4, QStringLiteral("Folie"), {{QStringLiteral("Aktiv"), 0}});
    artikel(5, QStringLiteral("Netz"));
    auto& f = fenster();
    driver.click(f.cmdNeu);
    driver.editText(f.txtNummer, QStringLiteral("4"));
    eingeben(f.txtBezeichnung, QStringLiteral("Garn"));
    driver.click(f.cmdOK);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt,
              texte("frmArtikel", "Allgemein", "speichernArtikel", "vorhanden1") + QStringLiteral("\n\n") +
                  texte("frmArtikel", "Allgemein", "speichernArtikel", "vorhanden2"));
    // The window stays in the mode for new rows with the typed name intact, and the focus goes to
    // the number, the field to be changed.
    EXPECT_EQ(f.Bearbeitungsmodus, Stammdatenfenster::ModusNeu);
    EXPECT_EQ(f.txtBezeichnung.text(), QStringLiteral("Garn"));
    EXPECT_EQ(driver.focused(), &f.txtNummer);
    EXPECT_EQ(anzahl(QStringLiteral("Select * from Artikel where bezeichnung = 'Garn'")), 0);
}

} // namespace
} // namespace fq::test
