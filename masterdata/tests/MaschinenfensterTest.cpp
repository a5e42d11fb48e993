// The machines window driven as a user drives it: loading and saving every kind of field, new machines, the
// field checks, the own-cost table and its take-over buttons, the tractor and driver lookups, the ÖKL reference
// machine and the delete of a machine that is still in use.

#include "masterdata/frmMaschinen.h"
#include "masterdata/tests/StammdatenTest.h"
#include "platform/runtime/Conversions.h"

#include <sqlite3.h>

namespace fq::test {
namespace {

// Helpers put rows straight into the tables, the driver then works the window like a user, and
// gespeichert reads back what the window wrote. Two kinds of number must be kept apart:
// Zugmaschine and Fahrer hold the key that maschine, kraft and eingebaut return, while nummer is
// the visible number by which gespeichert finds a machine.
class MaschinenfensterTest : public StammdatenTest {
protected:
    // Rows that the list or the lookups are to show are added before this call; the window then
    // opens on the first machine of its list, or with its fields off when there is none.
    frmMaschinen& fenster() { return oeffnen<frmMaschinen>(QStringLiteral("Maschinen")); }

    // A machine as the window saves one: with the built-in tractor and driver unless others are given.
    Variant maschine(int nummer, const QString& name, const Werte& weitere = {}, int aktiv = 1)
    {
        // The defaults form a complete machine, so a test names just the fields it is about. Both
        // references point to the rows numbered 0, which stand for no machine and no worker.
        Werte w{{QStringLiteral("Status"), 0},
                {QStringLiteral("Aktiv"), aktiv},
                {QStringLiteral("nummer"), nummer},
                {QStringLiteral("bezeichnung"), name},
                {QStringLiteral("Zugmaschine"), eingebaut(QStringLiteral("Maschinen"))},
                {QStringLiteral("Fahrer"), eingebaut(QStringLiteral("Arbeitskräfte"))},
                {QStringLiteral("Anmerkung"), QStringLiteral(" ")}};
        // A given field replaces its default. Without the erase a machine with its own Zugmaschine
        // would carry that column twice in one insert. A null given here also replaces the
        // default, which is how a test gets a machine without tractor or driver.
        for (const auto& [feld, wert] : weitere) {
            std::erase_if(w, [&](const auto& x) { return x.first == feld; });
            w.emplace_back(feld, wert);
        }
        return anfuegen(QStringLiteral("Maschinen"), w);
    }
    Variant kraft(int nummer, const QString& name, int aktiv = 1)
    {
        // The result is the new row's key, which a machine stores in Fahrer; the visible number
        // serves for choosing the driver in the window.
        return anfuegen(QStringLiteral("Arbeitskräfte"), {{QStringLiteral("Status"), 0},
                                                          {QStringLiteral("Aktiv"), aktiv},
                                                          {QStringLiteral("nummer"), nummer},
                                                          {QStringLiteral("Name"), name},
                                                          {QStringLiteral("Anmerkung"), QStringLiteral(" ")}});
    }
    void gruppe(int nummer, const QString& name)
    {
        // The name is filled up with blanks to 100 characters, so the tests also show that the
        // window copes with padded names: group 2 reads "  2 Eggen" in the combo. Machines refer
        // to a group by this nummer, not by a key.
        anfuegen(QStringLiteral("OEKLGruppen"), {{QStringLiteral("nummer"), nummer},
                                                 {QStringLiteral("bezeichnung"), name.leftJustified(100)},
                                                 {QStringLiteral("Untergruppe"), QStringLiteral(" ")}});
    }
    // A reference machine: new value a, hours h, fixed-cost rate p, then spalte5 to spalte10.
    void referenz(int gruppe, const QString& name, std::vector<double> spalten)
    {
        // The name is padded here, while a machine keeps it unpadded in Oeklwert; the window has
        // to match the two in spite of the blanks.
        Werte w{{QStringLiteral("gruppe"), gruppe}, {QStringLiteral("bezeichnung"), name.leftJustified(100)}};
        // The first value belongs to spalte2, so index i goes to spalte i + 2: nine values fill
        // spalte2 to spalte10, and 50000 at index 0 lands in spalte2.
        for (size_t i = 0; i < spalten.size(); ++i)
            w.emplace_back(QStringLiteral("spalte%1").arg(i + 2), spalten[i]);
        anfuegen(QStringLiteral("OEKLWerte"), w);
    }
    Variant gespeichert(int nummer, const QString& feld)
    {
        // Reads the table anew, so it shows what was saved and not what stands in the window. The
        // search goes by the visible number, which therefore has to be unique in the test.
        return wert(QStringLiteral("Select * from Maschinen where nummer = ?"), feld, {nummer});
    }
    Variant eingebaut(const QString& tabelle)
    {
        // The brackets let a table name with an umlaut, such as Arbeitskräfte, stand in the query.
        // Lnummer is the key that references store, whereas 0 is only the visible number.
        return wert(QStringLiteral("Select * from [%1] where nummer = 0").arg(tabelle), QStringLiteral("Lnummer"));
    }
    void eingeben(Control& feld, const QString& text)
    {
        // Taking the focus first makes the field left behind run its checks. The new text itself
        // is checked only when the focus moves on, so a test that expects a message has to leave
        // the field afterwards.
        driver.focus(feld);
        driver.editText(feld, text);
    }
    // Captions are compared as shown, with German separators and two blanks at the end, as in
    // "1.000,00  "; an unfilled cell is an empty string.
    QString zelle(frmMaschinen& f, const QString& name) { return f.zelle(name).caption(); }
};

TEST_F(MaschinenfensterTest, LoadsEveryKindOfFieldAndSavesItBack)
{
    // Driver and tractor come first because the plough stores their keys.
    const Variant fahrer = kraft(3, QStringLiteral("Huber Franz"));
    const Variant zug = maschine(5, QStringLiteral("Traktor"));
    maschine(7, QStringLiteral("Pflug"),
             {{QStringLiteral("Zugmaschine"), zug},
              {QStringLiteral("Fahrer"), fahrer},
              {QStringLiteral("Kennzeichen"), QStringLiteral("  W-123  ")},
              {QStringLiteral("Kosten"), 12.5},
              {QStringLiteral("Verkaufdatum"), QStringLiteral("20050315")},
              {QStringLiteral("Gekauftam"), QStringLiteral("________")},
              {QStringLiteral("Kaufpreis"), 10000},
              {QStringLiteral("Restwert"), 1000},
              {QStringLiteral("Nutzungsdauer"), 9},
              {QStringLiteral("Anmerkung"), QStringLiteral("  alt  ")}});
    auto& f = fenster();
    // The list runs by number and leaves out the row numbered 0, so row 0 is the tractor (5) and
    // row 1 the plough (7).
    driver.chooseGridCell(f.grdListe, 1, 1);
    EXPECT_EQ(f.txtBezeichnung.text(), QStringLiteral("Pflug"));
    // The combo shows the number right-aligned in three places, a blank and the name.
    EXPECT_EQ(f.cboZugmaschine.text(), QStringLiteral("  5 Traktor"));
    // The tag carries the key of the chosen row, and this key is what goes into the reference
    // column, not the 5 in the text.
    EXPECT_EQ(f.cboZugmaschine.tag(), CStr(zug));
    EXPECT_EQ(f.cboFahrer.text(), QStringLiteral("  3 Huber Franz"));
    EXPECT_EQ(f.textfeld(QStringLiteral("txtKennzeichen")).text(), QStringLiteral("W-123"));
    EXPECT_EQ(f.zahl(QStringLiteral("txtVariableKosten")).text(), QStringLiteral("12,50"));
    EXPECT_EQ(f.datum(QStringLiteral("txtVerkaufDat")).text(), QStringLiteral("15.03.2005"));
    // Eight underscores are the stored form of "no date" and must come up as an empty field.
    EXPECT_EQ(f.datum(QStringLiteral("txtKaufdatum")).text(), QString());
    EXPECT_EQ(f.txtAnmerkung.text(), QStringLiteral("alt"));
    // The loaded inputs are calculated at once.
    EXPECT_EQ(zelle(f, QStringLiteral("panEigenJahr1")), QStringLiteral("1.000,00  "));

    // Edited in place: a date emptied, a remark emptied, then the list leaves the row.
    eingeben(f.datum(QStringLiteral("txtVerkaufDat")), QString());
    eingeben(f.txtAnmerkung, QString());
    eingeben(f.datum(QStringLiteral("txtKaufdatum")), QStringLiteral("01.02.2003"));
    // Choosing another row saves the pending changes of the one being left; no button is needed.
    driver.chooseGridCell(f.grdListe, 0, 1);
    EXPECT_EQ(driver.boxCount(), 0);
    // Empty input has its own stored form by kind of field: a date becomes eight underscores, a
    // remark a single blank.
    EXPECT_EQ(gespeichert(7, QStringLiteral("Verkaufdatum")).toString(), QStringLiteral("________"));
    EXPECT_EQ(gespeichert(7, QStringLiteral("Gekauftam")).toString(), QStringLiteral("20030201"));
    EXPECT_EQ(gespeichert(7, QStringLiteral("Anmerkung")).toString(), QStringLiteral(" "));
    // Fields that were not touched must come through the save unchanged, the references as keys
    // and the cost with its decimals.
    EXPECT_EQ(gespeichert(7, QStringLiteral("Zugmaschine")).toLong(), zug.toLong());
    EXPECT_EQ(gespeichert(7, QStringLiteral("Fahrer")).toLong(), fahrer.toLong());
    EXPECT_DOUBLE_EQ(gespeichert(7, QStringLiteral("Kosten")).toDouble(), 12.5);
}

// A field without a value shows empty, never the value of the machine shown before, and is saved empty.
TEST_F(MaschinenfensterTest, AMachineWithoutValuesNeverInheritsThePreviousOne)
{
    // The full machine needs a real group and reference row, or the ÖKL combos and cells would be
    // empty from the start and could not show a value left over.
    gruppe(1, QStringLiteral("Traktoren"));
    referenz(1, QStringLiteral("Allrad 60 kW"), {50000, 500, 15, 7500, 15, 6, 4, 5, 24});
    const Variant fahrer = kraft(3, QStringLiteral("Huber Franz"));
    const Variant zug = maschine(5, QStringLiteral("Traktor"));
    maschine(6, QStringLiteral("Voll"), {{QStringLiteral("Zugmaschine"), zug},
                                         {QStringLiteral("Fahrer"), fahrer},
                                         {QStringLiteral("Oeklgruppe"), 1},
                                         {QStringLiteral("Oeklwert"), QStringLiteral("Allrad 60 kW")},
                                         {QStringLiteral("Kennzeichen"), QStringLiteral("W-1")},
                                         {QStringLiteral("Kaufpreis"), 5000},
                                         {QStringLiteral("Verkaufdatum"), QStringLiteral("20050315")}});
    maschine(7, QStringLiteral("Leer"), {{QStringLiteral("Zugmaschine"), Variant::null()},
                                         {QStringLiteral("Fahrer"), Variant::null()}});
    auto& f = fenster();
    // The full machine is shown before the empty one, so that each field has something it could
    // wrongly keep.
    driver.chooseGridCell(f.grdListe, 1, 1);
    // These two conditions make sure the ÖKL part was really filled; otherwise the checks for
    // emptiness below would prove nothing.
    ASSERT_EQ(f.cboOEKLZuordnung.text(), QStringLiteral("  1 Traktoren"));
    ASSERT_FALSE(zelle(f, QStringLiteral("panNeuwerth")).isEmpty());
    driver.chooseGridCell(f.grdListe, 2, 1);
    EXPECT_EQ(f.txtBezeichnung.text(), QStringLiteral("Leer"));
    for (LookupCombo* c : {&f.cboZugmaschine, &f.cboFahrer, &f.cboOEKLZuordnung, &f.cboDetailZuordnung}) {
        EXPECT_EQ(c->text(), QString()) << c->name().toStdString();
        // The tag has to be emptied along with the text: a key left behind in it could be saved as
        // the reference although the combo looks empty.
        EXPECT_EQ(c->tag(), QString()) << c->name().toStdString();
    }
    EXPECT_EQ(f.textfeld(QStringLiteral("txtKennzeichen")).text(), QString());
    EXPECT_EQ(f.zahl(QStringLiteral("txtKaufpreis")).text(), QString());
    EXPECT_EQ(f.datum(QStringLiteral("txtVerkaufDat")).text(), QString());
    EXPECT_EQ(zelle(f, QStringLiteral("panNeuwerth")), QString());
    // The own-cost table counts missing inputs as zero and shows "0,00", unlike the ÖKL column,
    // which stays blank without a reference machine.
    EXPECT_EQ(zelle(f, QStringLiteral("panEigenJahr1")), QStringLiteral("0,00  "));

    // Touched and saved, the empty fields stay empty: only the required references are chosen.
    eingeben(f.cboZugmaschine, QStringLiteral("0"));
    // "0" picks the row numbered 0 by its number. An empty combo would be refused, so both
    // references need a choice before the row can be left.
    eingeben(f.cboFahrer, QStringLiteral("0"));
    eingeben(f.cboOEKLZuordnung, QStringLiteral("1"));
    driver.chooseGridCell(f.grdListe, 0, 1);
    EXPECT_EQ(driver.boxCount(), 0) << (driver.boxCount() ? driver.lastBox().prompt.toStdString() : "");
    EXPECT_EQ(gespeichert(7, QStringLiteral("Zugmaschine")).toLong(), eingebaut(QStringLiteral("Maschinen")).toLong());
    EXPECT_EQ(gespeichert(7, QStringLiteral("Oeklgruppe")).toLong(), 1);
    // With a group but no reference machine chosen, the name is saved empty and not filled with
    // the group's first row.
    EXPECT_EQ(gespeichert(7, QStringLiteral("Oeklwert")).toString(), QString());
    // An empty number field is saved as null, which keeps "not entered" apart from a price of 0.
    EXPECT_TRUE(gespeichert(7, QStringLiteral("Kaufpreis")).isNull());
    EXPECT_EQ(gespeichert(7, QStringLiteral("Verkaufdatum")).toString(), QStringLiteral("________"));
}

TEST_F(MaschinenfensterTest, NewMachineStartsWithTheFirstOfferedRowsAndZeroCosts)
{
    // The groups are added in the order 4, 2, so that the preset "  2 Eggen" shows that the combo
    // goes by number and not by order of entry.
    gruppe(4, QStringLiteral("Pflüge"));
    gruppe(2, QStringLiteral("Eggen"));
    auto& f = fenster();
    // The row numbered 0 exists in the table but is not listed, so the window starts without a
    // machine to show.
    EXPECT_EQ(f.grdListe.rowCount(), 0);
    // The element type is written out because the controls are of different classes, from which a
    // plain braced list could not deduce one pointer type.
    for (Control* c : std::initializer_list<Control*>{&f.txtNummer, &f.zahl(QStringLiteral("txtKaufpreis")),
                                                     &f.cboZugmaschine, &f.cboOEKLZuordnung, &f.cboDetailZuordnung,
                                                     &f.cmdFix, &f.cmdVar, &f.cmdGesamt, &f.txtBalisCode,
                                                     &f.cmdLoeschen, &f.cmdKopieren})
        EXPECT_FALSE(c->enabled()) << c->name().toStdString();

    driver.click(f.cmdNeu);
    EXPECT_TRUE(f.cmdGesamt.enabled());
    EXPECT_TRUE(f.cboDetailZuordnung.enabled());
    // Only the built-in row (number 0) is there: the next number is 1.
    EXPECT_EQ(f.txtNummer.text(), QStringLiteral("1"));
    EXPECT_EQ(f.cboZugmaschine.text(), QStringLiteral("  0 keine Maschine"));
    EXPECT_EQ(f.cboFahrer.text(), QStringLiteral("  0 keine Arbeitskraft"));
    EXPECT_EQ(f.cboOEKLZuordnung.text(), QStringLiteral("  2 Eggen"));
    EXPECT_EQ(f.zahl(QStringLiteral("txtEinsatzdauer")).text(), QStringLiteral("0"));
    // The code is shown with four digits, yet saved as the number 0 in Balisnummer.
    EXPECT_EQ(f.txtBalisCode.text(), QStringLiteral("0000"));
    EXPECT_EQ(zelle(f, QStringLiteral("panEigenStunde10")), QStringLiteral("0,00  "));

    eingeben(f.txtBezeichnung, QStringLiteral("Grubber"));
    driver.click(f.cmdOK);
    EXPECT_EQ(driver.boxCount(), 0) << (driver.boxCount() ? driver.lastBox().prompt.toStdString() : "");
    // A successful save ends the new mode and returns to browsing; the refused save further down
    // stays in the new mode instead.
    EXPECT_EQ(f.Bearbeitungsmodus, Stammdatenfenster::ModusBlaettern);
    EXPECT_EQ(gespeichert(1, QStringLiteral("bezeichnung")).toString(), QStringLiteral("Grubber"));
    EXPECT_EQ(gespeichert(1, QStringLiteral("Zugmaschine")).toLong(), eingebaut(QStringLiteral("Maschinen")).toLong());
    // Oeklgruppe holds the visible number of the group, whereas Zugmaschine holds a key.
    EXPECT_EQ(gespeichert(1, QStringLiteral("Oeklgruppe")).toLong(), 2);
    EXPECT_EQ(gespeichert(1, QStringLiteral("Gekauftam")).toString(), QStringLiteral("________"));
    EXPECT_EQ(gespeichert(1, QStringLiteral("Balisnummer")).toLong(), 0);

    // A number another machine has: the two duplicate texts, focus on the number, still a new row.
    driver.click(f.cmdNeu);
    // The proposed number is overwritten with 1, which the machine just saved already has.
    driver.editText(f.txtNummer, QStringLiteral("1"));
    eingeben(f.txtBezeichnung, QStringLiteral("Egge"));
    driver.click(f.cmdOK);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt, texte("frmMaschinen", "Allgemein", "speichern", "vorhanden1") + "\n\n" +
                                           texte("frmMaschinen", "Allgemein", "speichern", "vorhanden2"));
    EXPECT_EQ(driver.focused(), &f.txtNummer);
    EXPECT_EQ(f.Bearbeitungsmodus, Stammdatenfenster::ModusNeu);
}

// A number proposal that fails says so and proposes 1.
TEST_F(MaschinenfensterTest, AFailedNumberProposalSaysSoAndProposesOne)
{
    maschine(7, QStringLiteral("Pflug"));
    // The window opens while the number is still 7, so its list loads without trouble and only the
    // later number proposal meets the text.
    auto& f = fenster();
    // A number the database holds as text cannot be read as one.
    {
        // A connection of its own writes past the program's database layer. SQLite keeps text that
        // cannot be converted even in a numeric column, which makes such a row possible.
        sqlite3* roh = nullptr;
        ASSERT_EQ(sqlite3_open(folders.dataFile(BetriebDatei).toUtf8().constData(), &roh), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(roh, "UPDATE Maschinen SET nummer = 'sieben' WHERE nummer = 7", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        // The statement commits by itself, and closing the connection here leaves no second one
        // open while the window works on the same file.
        sqlite3_close(roh);
    }
    // Emptied so that the count below covers only what the click on cmdNeu brings up.
    driver.clearBoxes();
    driver.click(f.cmdNeu);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt, texte("frmMaschinen", "NeueNummer", "", "fehler1") + "\n\n" +
                                           texte("frmMaschinen", "NeueNummer", "", "fehler2"));
    EXPECT_EQ(driver.lastBox().icon, MsgIcon::Critical);
    EXPECT_EQ(driver.lastBox().title, FehlerTitel);
    EXPECT_EQ(f.txtNummer.text(), QStringLiteral("1"));
    // The failure does not stop the new machine: the window still enters the new mode, with 1 as a
    // number the user can change.
    EXPECT_EQ(f.Bearbeitungsmodus, Stammdatenfenster::ModusNeu);
}

TEST_F(MaschinenfensterTest, NumberFieldsKeepTheirLimitsAndShowTheirPage)
{
    // With an empty list the number fields are off, so one machine is needed to have them enabled.
    maschine(1, QStringLiteral("Traktor"));
    auto& f = fenster();
    // gut says that the field can be left without a message; seite is the tab page on which the
    // field stands.
    struct Fall {
        const char* feld;
        const char* eingabe;
        bool gut;
        int seite;
    };
    // Upper limits are tested on both sides where it matters: 100 is still accepted for the
    // interest rate and 100,01 is not, 999999 hours pass and 1000000 do not. An empty field is
    // accepted too.
    const std::vector<Fall> faelle{
        {"txtZinsanspruch", "100", true, 1},     {"txtZinsanspruch", "100,01", false, 1},
        {"txtEigentumsanteil", "100", true, 1},  {"txtEinsatzdauer", "999999", true, 1},
        {"txtEinsatzdauer", "1000000", false, 1}, {"txtLänge", "1000", false, 1},
        {"txtRestWert", "1000000", false, 0},    {"txtKaufpreis", "9999999,99", true, 1},
        {"txtVariableKosten", "", true, 0},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(std::string(fall.feld) + " " + fall.eingabe);
        driver.clearBoxes();
        NumberBox& feld = f.zahl(QString::fromUtf8(fall.feld));
        // None of the fields stands on page 2, so finding the field's own page in front afterwards
        // proves that the failed check turned to it.
        f.tabSeiten.setCurrentTab(2);
        eingeben(feld, QString::fromUtf8(fall.eingabe));
        // Leaving the field starts the check; up to here the text is merely typed.
        driver.focus(f.txtBezeichnung);
        if (fall.gut) {
            EXPECT_EQ(driver.boxCount(), 0);
            continue;
        }
        ASSERT_EQ(driver.boxCount(), 1);
        // The texts are looked up under the field's own name, so each refused field must bring its
        // own message.
        EXPECT_EQ(driver.lastBox().prompt, texte("frmMaschinen", fall.feld, "", "fehler1") + "\n\n" +
                                               texte("frmMaschinen", fall.feld, "", "fehler2"));
        EXPECT_EQ(f.tabSeiten.currentTab(), fall.seite);
        EXPECT_EQ(driver.focused(), &feld);
        // The refused field still has the focus. Without a valid value in it, the next case would
        // leave it with the bad one and count that message as its own.
        driver.editText(feld, QStringLiteral("1"));
    }
}

TEST_F(MaschinenfensterTest, DatesKeepToTheYears1900To2200)
{
    maschine(1, QStringLiteral("Traktor"));
    auto& f = fenster();
    // The sale date stands on the first page and the purchase date on the second, so the check has
    // to turn to a different page for each.
    for (auto [feld, seite] : std::vector<std::pair<const char*, int>>{{"txtVerkaufDat", 0}, {"txtKaufdatum", 1}}) {
        SCOPED_TRACE(feld);
        DateBox& datum = f.datum(QString::fromUtf8(feld));
        // Both end dates are still allowed, the day before and the day after are not, and an empty
        // date passes because a machine need not have one.
        for (auto [text, gut] : std::vector<std::pair<const char*, bool>>{
                 {"01.01.1900", true}, {"31.12.2200", true}, {"", true}, {"31.12.1899", false}, {"01.01.2201", false}}) {
            SCOPED_TRACE(text);
            driver.clearBoxes();
            f.tabSeiten.setCurrentTab(2);
            eingeben(datum, QString::fromUtf8(text));
            driver.focus(f.txtBezeichnung);
            EXPECT_EQ(driver.boxCount(), gut ? 0 : 1);
            if (!gut) {
                EXPECT_EQ(driver.lastBox().prompt, texte("frmMaschinen", feld, "", "fehler1") + "\n\n" +
                                                       texte("frmMaschinen", feld, "", "fehler2"));
                EXPECT_EQ(f.tabSeiten.currentTab(), seite);
                EXPECT_EQ(driver.focused(), &datum);
                // An empty date is valid, so the next case can take the focus away from here
                // without a second message.
                driver.editText(datum, QString());
            }
        }
    }
}

TEST_F(MaschinenfensterTest, OwnCostsFollowTheSecondPageAndAreTakenOver)
{
    maschine(1, QStringLiteral("Traktor"));
    auto& f = fenster();
    f.tabSeiten.setCurrentTab(1);
    eingeben(f.zahl(QStringLiteral("txtKaufpreis")), QStringLiteral("50000"));
    eingeben(f.zahl(QStringLiteral("txtRepKosten")), QStringLiteral("8"));
    eingeben(f.zahl(QStringLiteral("txtEinsatzdauer")), QStringLiteral("200"));
    eingeben(f.zahl(QStringLiteral("txtPreisL")), QStringLiteral("1,2"));
    eingeben(f.zahl(QStringLiteral("txtTreibst")), QStringLiteral("10"));
    eingeben(f.zahl(QStringLiteral("txtNDJ")), QStringLiteral("10"));
    // The last number entered counts only once its field is left, hence the step to the purchase
    // date before the cells are read.
    driver.focus(f.datum(QStringLiteral("txtKaufdatum")));
    // At 200 hours a year, 8000 per year make 40 per hour.
    EXPECT_EQ(zelle(f, QStringLiteral("panEigenJahr6")), QStringLiteral("8.000,00  "));
    EXPECT_EQ(zelle(f, QStringLiteral("panEigenStunde6")), QStringLiteral("40,00  "));
    // Fuel costs 1,2 × 10 = 12 per hour, which is 2400 for 200 hours; with the 40 from above the
    // hourly sum is 52. Depreciation is 50000 / 10 = 5000, as no residual value is entered yet.
    EXPECT_EQ(zelle(f, QStringLiteral("panEigenJahr7")), QStringLiteral("2.400,00  "));
    EXPECT_EQ(zelle(f, QStringLiteral("panEigenStunde9")), QStringLiteral("52,00  "));
    EXPECT_EQ(zelle(f, QStringLiteral("panEigenJahr1")), QStringLiteral("5.000,00  "));

    // The residual value on the first page reaches the table only when a field of the second page is left.
    f.tabSeiten.setCurrentTab(0);
    eingeben(f.zahl(QStringLiteral("txtRestWert")), QStringLiteral("10000"));
    // Leaving a field of the first page does not recalculate, so the old amount still stands.
    driver.focus(f.txtBezeichnung);
    EXPECT_EQ(zelle(f, QStringLiteral("panEigenJahr1")), QStringLiteral("5.000,00  "));
    driver.focus(f.datum(QStringLiteral("txtKaufdatum")));
    // Moving from the purchase date to this field leaves a field of the second page, and that
    // brings the residual value in: (50000 - 10000) / 10 = 4000.
    driver.focus(f.zahl(QStringLiteral("txtNDJ")));
    EXPECT_EQ(zelle(f, QStringLiteral("panEigenJahr1")), QStringLiteral("4.000,00  "));

    // No changes nothing, Yes takes both hourly sums; the focus goes to the purchase date either way.
    driver.answer(msg::No);
    // The answer has to be set before the click, because the question comes up and is answered
    // while the click runs.
    driver.click(f.cmdGesamt);
    EXPECT_EQ(driver.lastBox().prompt, texte("frmMaschinen", "cmdGesamt", "", "frage1"));
    // Null rather than 0 shows that No left the field untouched.
    EXPECT_TRUE(f.zahl(QStringLiteral("txtVariableKosten")).value().isNull());
    EXPECT_EQ(driver.focused(), &f.datum(QStringLiteral("txtKaufdatum")));
    driver.answer(msg::Yes);
    driver.click(f.cmdGesamt);
    EXPECT_DOUBLE_EQ(f.zahl(QStringLiteral("txtVariableKosten")).value().toDouble(), 52);
    // The fixed part is the depreciation per hour, 4000 / 200 = 20; the variable part is the 52
    // from the table.
    EXPECT_DOUBLE_EQ(f.zahl(QStringLiteral("txtFixeKosten")).value().toDouble(), 20);
    // Changing the list's selection saves the machine first, as choosing another row does, so the
    // value can be read from the table next.
    driver.chooseListEntry(f.cboAktivitaet, 2);
    EXPECT_DOUBLE_EQ(gespeichert(1, QStringLiteral("FKosten")).toDouble(), 20);
}

TEST_F(MaschinenfensterTest, TractorAndDriverAreChosenByNameOrNumber)
{
    const Variant anna = kraft(2, QStringLiteral("Maier Anna"));
    kraft(4, QStringLiteral("Berger Max"));
    maschine(5, QStringLiteral("Traktor"));
    maschine(12, QStringLiteral("12er Egge"));
    // The last argument makes the machine inactive; its key is still needed as the reference of
    // the plough.
    const Variant alt = maschine(8, QStringLiteral("Alter Traktor"), {}, 0);
    maschine(1, QStringLiteral("Pflug"), {{QStringLiteral("Zugmaschine"), alt}, {QStringLiteral("Fahrer"), anna}});
    auto& f = fenster();
    // An inactive tractor that the machine references is still offered and shown.
    EXPECT_EQ(f.cboZugmaschine.text(), QStringLiteral("  8 Alter Traktor"));

    // A bare number is enough: on leaving the combo it is replaced by the full entry.
    eingeben(f.cboZugmaschine, QStringLiteral("5"));
    driver.focus(f.cboFahrer);
    EXPECT_EQ(f.cboZugmaschine.text(), QStringLiteral("  5 Traktor"));
    // An exact name comes before the number it begins with.
    eingeben(f.cboZugmaschine, QStringLiteral("12er Egge"));
    driver.focus(f.cboFahrer);
    // The three places for the number leave one blank before 12 and two before 5.
    EXPECT_EQ(f.cboZugmaschine.text(), QStringLiteral(" 12 12er Egge"));
    // The driver is found by number; an empty tractor is refused with the combo's texts.
    eingeben(f.cboFahrer, QStringLiteral("4"));
    driver.focus(f.cboZugmaschine);
    EXPECT_EQ(f.cboFahrer.text(), QStringLiteral("  4 Berger Max"));
    EXPECT_EQ(driver.boxCount(), 0);
    eingeben(f.cboZugmaschine, QString());
    driver.focus(f.cboFahrer);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt, texte("frmMaschinen", "cboZugmaschine", "", "fehler1") + "\n\n" +
                                           texte("frmMaschinen", "cboZugmaschine", "", "fehler2"));
    // The refused combo takes the focus back, so the user cannot go on without a tractor.
    EXPECT_EQ(driver.focused(), &f.cboZugmaschine);
}

TEST_F(MaschinenfensterTest, OeklReferenceMachineFillsTheComparisonColumn)
{
    gruppe(7, QStringLiteral("Traktoren"));
    gruppe(9, QStringLiteral("Pflüge"));
    // new value 50000, 500 hours, 15 % fixed-cost rate, then the costs with cents.
    referenz(7, QStringLiteral("Allrad 60 kW"), {50000, 500, 15, 7500, 15.35, 6, 4.25, 5.5, 24.1});
    // Added after the 60 kW row but offered before it, so row 0 of the lookup is this one: the
    // reference machines are sorted by name.
    referenz(7, QStringLiteral("Allrad 45 kW"), {40000, 0, 4, 6000, 12, 6, 4, 5, 20});
    referenz(9, QStringLiteral("Dreischar"), {9000, 150, 12, 900, 6, 8, 3, 1, 10});
    maschine(1, QStringLiteral("Traktor"), {{QStringLiteral("Oeklgruppe"), 7},
                                            {QStringLiteral("Oeklwert"), QStringLiteral("Allrad 60 kW")}});
    auto& f = fenster();
    EXPECT_EQ(f.cboOEKLZuordnung.text(), QStringLiteral("  7 Traktoren"));
    EXPECT_EQ(f.cboDetailZuordnung.text(), QStringLiteral("Allrad 60 kW"));
    // The column reads the amounts with their cents.
    for (const auto& [name, text] : std::vector<std::pair<const char*, const char*>>{
             {"panNeuwerth", "50.000,00  "}, {"panOKLProz4", "15,35  "}, {"panOKLJahr8", "12.050,00  "}})
        EXPECT_EQ(zelle(f, QString::fromUtf8(name)), QString::fromUtf8(text)) << name;

    // A reference row without hours and with a rate below 5: zero per hour, negative depreciation.
    f.tabSeiten.setCurrentTab(1);
    // The combo gets the focus before a row is chosen, as it would when a user opens it.
    driver.focus(f.cboDetailZuordnung);
    driver.chooseLookupRow(f.cboDetailZuordnung, 0);
    // Trimmed, so that blanks from the padded name do not count in the comparison.
    EXPECT_EQ(Trim(f.cboDetailZuordnung.text()), QStringLiteral("Allrad 45 kW"));
    // The row has 0 hours, so the amount per hour is set to zero instead of being divided by them.
    EXPECT_EQ(zelle(f, QStringLiteral("panOKLStunde1")), QStringLiteral("0,00  "));
    // The depreciation rate is the fixed-cost rate less 5 points: 4 - 5 = -1 %, and 1 % of 40000
    // is 400.
    EXPECT_EQ(zelle(f, QStringLiteral("panOKLJahr1")), QStringLiteral("-400,00  "));
    // A yearly amount made from an hourly one is multiplied by the hours, so 20 × 0 gives zero.
    EXPECT_EQ(zelle(f, QStringLiteral("panOKLJahr8")), QStringLiteral("0,00  "));

    // Choosing another group lists only its rows and empties the reference machine and the column.
    driver.focus(f.cboOEKLZuordnung);
    driver.chooseLookupRow(f.cboOEKLZuordnung, 1);
    EXPECT_EQ(f.cboOEKLZuordnung.text(), QStringLiteral("  9 Pflüge"));
    EXPECT_EQ(f.cboDetailZuordnung.text(), QString());
    // Only the plough row belongs to group 9; the two tractors must be gone from the lookup.
    EXPECT_EQ(f.cboDetailZuordnung.rowCount(), 1);
    EXPECT_EQ(zelle(f, QStringLiteral("panNeuwerth")), QString());
    // Leaving the value combo with a name of another group is refused.
    eingeben(f.cboDetailZuordnung, QStringLiteral("Allrad 60 kW"));
    // The name exists, but in group 7. The check therefore has to search within the chosen group,
    // not in the whole table.
    driver.focus(f.zahl(QStringLiteral("txtKaufpreis")));
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt, texte("frmMaschinen", "cboDetailZuordnung", "", "fehler1") + "\n\n" +
                                           texte("frmMaschinen", "cboDetailZuordnung", "", "fehler2"));
    eingeben(f.cboDetailZuordnung, QStringLiteral("Dreischar"));
    driver.focus(f.zahl(QStringLiteral("txtKaufpreis")));
    // The count is still 1 from the refusal before, so the valid name brought no further message.
    EXPECT_EQ(driver.boxCount(), 1);
    driver.chooseListEntry(f.cboAktivitaet, 2);
    EXPECT_EQ(gespeichert(1, QStringLiteral("Oeklgruppe")).toLong(), 9);
    EXPECT_EQ(gespeichert(1, QStringLiteral("Oeklwert")).toString(), QStringLiteral("Dreischar"));
}

TEST_F(MaschinenfensterTest, WithoutOeklGroupsTheOeklPartStaysOff)
{
    EnterAlsTab = 1;
    // No groups are added in this test, so the stored group 3 has nothing to match, and the combos
    // stay off even though the machine has values.
    maschine(1, QStringLiteral("Traktor"), {{QStringLiteral("Oeklgruppe"), 3},
                                            {QStringLiteral("Oeklwert"), QStringLiteral("Alt")}});
    auto& f = fenster();
    EXPECT_FALSE(f.cboOEKLZuordnung.enabled());
    EXPECT_FALSE(f.cboDetailZuordnung.enabled());
    driver.click(f.cmdNeu);
    EXPECT_FALSE(f.cboOEKLZuordnung.enabled());
    // In the new mode this button gives up the new machine and leaves the window open, which the
    // steps below go on using.
    driver.click(f.cmdschliessen);

    // Enter in the fuel price goes straight to the purchase price.
    f.tabSeiten.setCurrentTab(1);
    driver.focus(f.zahl(QStringLiteral("txtPreisL")));
    driver.pressKey(key::Return);
    EXPECT_EQ(driver.focused(), &f.zahl(QStringLiteral("txtKaufpreis")));
    // Saving writes neither ÖKL field.
    eingeben(f.zahl(QStringLiteral("txtKaufpreis")), QStringLiteral("100"));
    driver.chooseListEntry(f.cboAktivitaet, 2);
    EXPECT_EQ(driver.boxCount(), 0);
    // The price shows that the save really took place; only then do the unchanged ÖKL values mean
    // that they were left out of it.
    EXPECT_DOUBLE_EQ(gespeichert(1, QStringLiteral("Kaufpreis")).toDouble(), 100);
    EXPECT_EQ(gespeichert(1, QStringLiteral("Oeklgruppe")).toLong(), 3);
    EXPECT_EQ(gespeichert(1, QStringLiteral("Oeklwert")).toString(), QStringLiteral("Alt"));
}

TEST_F(MaschinenfensterTest, AMachineStillInUseIsNotDeleted)
{
    // Each machine stands for one case: the first is the tractor of the second, the second is used
    // in a measure, and the third refers only to itself.
    const Variant traktor = maschine(1, QStringLiteral("Traktor"));
    const Variant egge = maschine(2, QStringLiteral("Egge"), {{QStringLiteral("Zugmaschine"), traktor}});
    const Variant selbst = maschine(3, QStringLiteral("Mähdrescher"));
    {
        // A machine's own key exists only after it has been added, so the reference to itself is
        // set in a second step. The recordset is gone at the end of the block, before the window
        // opens.
        auto rs = db.openRecordset(QStringLiteral("Select * from Maschinen where nummer = 3"));
        rs->MoveFirst();
        // The value can be set only between Edit and Update, and Update writes it to the table.
        rs->Edit();
        rs->Fields(QStringLiteral("Zugmaschine")).setValue(selbst);
        rs->Update();
    }
    anfuegen(QStringLiteral("Maßnahmenmaschinen"), {{QStringLiteral("maschine"), egge}, {QStringLiteral("Stunden"), 2}});
    auto& f = fenster();
    const QString verwendet = texte("frmMaschinen", "Allgemein", "löschen", "verwendet");
    struct Fall {
        int zeile;
        const char* ort;   // where it is used; nullptr: deleted after the question
    };
    // The list rows 0 and 1 are the machines numbered 1 and 2, each with the table that still
    // refers to it.
    for (const Fall& fall : std::vector<Fall>{{0, "Maschinen"}, {1, "Maßnahmenmaschinen"}}) {
        SCOPED_TRACE(fall.zeile);
        driver.clearBoxes();
        driver.chooseGridCell(f.grdListe, fall.zeile, 1);
        driver.click(f.cmdLoeschen);
        // Exactly one box means the refusal comes instead of the question, not after it.
        ASSERT_EQ(driver.boxCount(), 1);
        EXPECT_EQ(driver.lastBox().prompt,
                  verwendet + "\n\n" + texte("stamm", "verwendet", QString::fromUtf8(fall.ort), "text"));
    }
    // All three are still there. The row numbered 0 does not count here, as it is not marked
    // active.
    EXPECT_EQ(anzahl(QStringLiteral("Select * from Maschinen where aktiv = 1")), 3);
    // A machine that is only its own tractor goes after the question.
    driver.clearBoxes();
    driver.chooseGridCell(f.grdListe, 2, 1);
    // The delete asks first, so the Yes has to be ready before the click.
    driver.answer(msg::Yes);
    driver.click(f.cmdLoeschen);
    EXPECT_EQ(driver.lastBox().prompt, texte("frmMaschinen", "Allgemein", "löschen", "frage"));
    EXPECT_EQ(anzahl(QStringLiteral("Select * from Maschinen where aktiv = 1")), 2);
}

TEST_F(MaschinenfensterTest, EnterInTheListFollowsThePage)
{
    EnterAlsTab = 1;
    // Without a machine the fields are off and cannot take the focus, so Enter in the empty list
    // leads to the close button.
    auto& leer = fenster();
    driver.focus(leer.grdListe);
    driver.pressKey(key::Return);
    EXPECT_EQ(driver.focused(), &leer.cmdschliessen);
    // Window and hub are both unloaded so that the next fenster() loads the list afresh and finds
    // the machine added below; leer must not be used after this.
    leer.Unload();
    hub().Unload();

    maschine(1, QStringLiteral("Traktor"));
    auto& f = fenster();
    for (auto [seite, ziel] : std::vector<std::pair<int, Control*>>{
             {0, &f.txtNummer}, {1, &f.datum(QStringLiteral("txtKaufdatum"))}, {2, &f.grdListe}}) {
        // The page is turned before the list takes the focus, since the target depends on the page
        // in front: the number on the first, the purchase date on the second, and on the third the
        // list keeps the focus.
        f.tabSeiten.setCurrentTab(seite);
        driver.focus(f.grdListe);
        driver.pressKey(key::Return);
        EXPECT_EQ(driver.focused(), ziel) << seite;
    }
}

} // namespace
} // namespace fq::test
