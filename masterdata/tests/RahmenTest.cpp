// A master-data window that is nothing but its settings and field table, and has no texts of its own: the frame
// builds, loads, checks and saves its fields and speaks with its own texts.

#include "data/Tabellenmeldung.h"
#include "masterdata/Stammdatenfenster.h"
#include "masterdata/frmEinheiten.h"
#include "masterdata/tests/StammdatenTest.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"

namespace fq::test {
namespace {

// Tests the frame Stammdatenfenster through a small window that adds nothing but settings, a field
// table and a hook for dependent rows. RahmenTest registers this window under the name Einheiten,
// so opening that entry leads to the probe, and its destructor registers frmEinheiten again. The
// tests then work through the driver and compare boxes, focus and table contents with what the
// settings promise. The hook records the keys it receives and can be told to fail, which shows
// whether a save is undone as a whole.
class frmEinheitenProbe : public Stammdatenfenster {
public:
    explicit frmEinheitenProbe(Application& app) : Stammdatenfenster(app, einstellungen()) {}
    // These two pass the frame's lookup by name on to the tests. The name must be in the field
    // table and of the matching kind, or the lookup throws RuntimeError.
    TextBox& textfeldPublic(const QString& name) { return textfeld(name); }
    NumberBox& zahlPublic(const QString& name) { return zahl(name); }

    // The rows that belong to a unit, written in the save's transaction; a test makes their write fail.
    bool abhaengigeScheitern = false;
    // Holds one key for each call of the hook, in call order, including calls that end in an
    // error.
    QList<Variant> geschrieben;

protected:
    void abhaengigeSchreiben(const Variant& lnummer) override
    {
        // The key is noted before the error is raised, so a failed save also leaves a trace that
        // the hook was reached.
        geschrieben << lnummer;
        if (abhaengigeScheitern)
            raise(err::DbFieldTooSmall);
    }

    // Static because the constructor calls it to supply the base class's argument, at a time when
    // no part of the probe exists yet.
    static StammdatenEinstellungen einstellungen()
    {
        StammdatenEinstellungen e;
        e.formular = QStringLiteral("frmEinheitenProbe");
        e.wort = QStringLiteral("Einheiten");
        e.tabelle = QStringLiteral("Einheiten");
        e.entwurfstitel = QStringLiteral("Einheiten");
        // These three entries belong to the keys cboEinheiten/0 to cboEinheiten/2, which the first
        // test expects to find without a text.
        e.aktivitaet = {QStringLiteral("aktive"), QStringLiteral("inaktive"), QStringLiteral("alle")};
        e.spalten = {{QStringLiteral("Nr."), QStringLiteral("Nummer"), QStringLiteral("nummer"), QStringLiteral("Nummer")},
                     {QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung"), QStringLiteral("bezeichnung"),
                      QStringLiteral("Bezeichnung,Nummer")}};
        e.seiten = {QStringLiteral("Allgemein"), QStringLiteral("Anmerkungen")};
        // Start of the Enter chain: the name leads to txtKurz, and the row of txtKurz below names
        // txtFaktor as the next stop.
        e.namen.bezeichnungEnterNach = QStringLiteral("txtKurz");
        // The factor's bounds are 0 and 9999.9999, so 10000 is refused and 500 passes. The length
        // of two characters that the test expects for txtKurz is not given here.
        e.felder = {
            {"txtKurz", "Kurzbezeichnung", Feldart::TextOderBlank, 0, Pruefart::Pflicht, 0, 0, "", "txtFaktor",
             " Kurzbezeichnung:"},
            {"txtFaktor", "faktor", Feldart::Zahl, 0, Pruefart::Bereich, 0, 9999.9999, "#,##0.0000", "",
             " Faktor zu kg:"},
        };
        return e;
    }
};

class RahmenTest : public StammdatenTest {
protected:
    RahmenTest()
    {
        // The registration is a pair of functions, one to show the window and one to close it. The
        // second returns true when the window is closed afterwards: either it was not loaded, or
        // Unload agreed. loadedForm gives null for a window that is not loaded, hence the test
        // before the call.
        stammFensterAnmelden(QStringLiteral("Einheiten"), Stammfenster{[](Application& a) {
                                                              a.form<frmEinheitenProbe>().Show();
                                                          },
                                                          [](Application& a) {
                                                              auto* f = a.loadedForm<frmEinheitenProbe>();
                                                              return !f || f->Unload();
                                                          }});
    }
    // The hub's own units window again, for the tests after this one.
    ~RahmenTest() override
    {
        stammFensterAnmelden(QStringLiteral("Einheiten"),
                             Stammfenster{[](Application& a) { a.form<frmEinheiten>().Show(); },
                                          [](Application& a) {
                                              auto* f = a.loadedForm<frmEinheiten>();
                                              return !f || f->Unload();
                                          }});
    }
    // Opens by the registered name, so it yields the probe only because the constructor has
    // replaced the entry.
    frmEinheitenProbe& fenster() { return oeffnen<frmEinheitenProbe>(QStringLiteral("Einheiten")); }
    void eingeben(Control& feld, const QString& text)
    {
        driver.focus(feld);
        driver.editText(feld, text);
    }
    // Looks a text up under the frame's own name instead of the probe's, as the probe has none.
    QString rahmen(const char* e, const char* t, const char* p) { return texte("Stammdatenfenster", e, t, p); }
};

TEST_F(RahmenTest, AWindowWithoutTextsOfItsOwnSpeaksWithTheFramesTexts)
{
    auto& f = fenster();
    EXPECT_EQ(f.caption(), rahmen("bearbeiten", "", ""));
    // Needed beside the comparison above, which would also hold if both sides were empty.
    EXPECT_FALSE(f.caption().isEmpty());
    // The frame's keys all resolve; the only ones missing are the window's own: its activity filter's entries and
    // its own fields' messages, which the walk over every window finds.
    QStringList fehlend;
    for (const Textschluessel& k : f.rahmenTexte())
        if (!f.hatText(k.element, k.teil, k.eigenschaft))
            fehlend << k.element + u'/' + k.teil + u'/' + k.eigenschaft;
    // Three keys come from the filter, and two from each of the two table fields. An empty middle
    // part leaves the double slash. The comparison includes the order, so a new field in the table
    // changes this list.
    EXPECT_EQ(fehlend, (QStringList{"cboEinheiten/0/eintrag", "cboEinheiten/1/eintrag", "cboEinheiten/2/eintrag",
                                    "txtKurz//fehler1", "txtKurz//fehler2", "txtFaktor//fehler1",
                                    "txtFaktor//fehler2"}));
    driver.click(f.cmdNeu);
    EXPECT_EQ(f.caption(), rahmen("neu", "", ""));
    // The short name is required: its own texts are missing, and the window shows its number's and name's.
    eingeben(f.txtBezeichnung, QStringLiteral("1 Sack"));
    // Leaving the name with "1 Sack" in it brings the box. The prompt is the frame's pair for
    // txtBezeichnung and the focus returns there, so txtKurz is not entered.
    driver.focus(f.textfeldPublic(QStringLiteral("txtKurz")));
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt, rahmen("txtBezeichnung", "", "fehler1") + "\n\n" +
                                           rahmen("txtBezeichnung", "", "fehler2"));
    EXPECT_EQ(driver.focused(), &f.txtBezeichnung);
}

TEST_F(RahmenTest, TheTableFieldsLoadCheckAndSaveByTheirKindWithTheCataloguesLengths)
{
    anfuegen(QStringLiteral("Einheiten"), {{QStringLiteral("Status"), 0}, {QStringLiteral("Aktiv"), 1},
                                           {QStringLiteral("nummer"), 55}, {QStringLiteral("bezeichnung"), QStringLiteral("Tonne")},
                                           {QStringLiteral("Kurzbezeichnung"), QStringLiteral("t")},
                                           {QStringLiteral("faktor"), 1000.0}, {QStringLiteral("Anmerkung"), QStringLiteral(" ")}});
    auto& f = fenster();
    const std::vector<int> nummern = listenNummern(f.grdListe);
    // The row is looked up by its number because the table may hold other units. The distance from
    // the start of the list is the grid row, and the assertion keeps the end position from being
    // used as one.
    const auto zeile = std::find(nummern.begin(), nummern.end(), 55);
    ASSERT_NE(zeile, nummern.end());
    driver.chooseGridCell(f.grdListe, int(zeile - nummern.begin()), 1);
    TextBox& kurz = f.textfeldPublic(QStringLiteral("txtKurz"));
    NumberBox& faktor = f.zahlPublic(QStringLiteral("txtFaktor"));
    EXPECT_EQ(kurz.text(), QStringLiteral("t"));
    EXPECT_DOUBLE_EQ(faktor.value().toDouble(), 1000.0);
    // The lengths are the table's: two characters for the short name, twenty for the name.
    EXPECT_EQ(kurz.maxLength(), 2);
    EXPECT_EQ(f.txtNummer.displayFormat(), QStringLiteral("##0")) << "three digits for the highest number 999";
    EXPECT_EQ(f.txtBezeichnung.maxLength(), 20);
    // Each entry of the field table must have been tied to a control when the window was built.
    for (const auto& t : f.tabellenfelder())
        EXPECT_NE(t.feld, nullptr) << t.spalte.toStdString();

    // Enter runs the chain the table gives: name, short name, factor, then OK or the list.
    EnterAlsTab = 1;
    driver.focus(f.txtBezeichnung);
    driver.pressKey(key::Return);
    EXPECT_EQ(driver.focused(), &kurz);
    driver.pressKey(key::Return);
    EXPECT_EQ(driver.focused(), &faktor);

    // A factor out of range is refused on its page; a blank short name is stored as one blank once allowed.
    driver.editText(faktor, QStringLiteral("10000"));
    driver.focus(kurz);
    EXPECT_GE(driver.boxCount(), 1);
    EXPECT_EQ(driver.focused(), &faktor);
    // The boxes of the refused 10000 have to go first, since the count is expected to be zero
    // after closing.
    driver.clearBoxes();
    driver.editText(faktor, QStringLiteral("500"));
    driver.focus(f.txtBezeichnung);
    driver.click(f.cmdschliessen);   // the touched row is checked and saved as the window closes
    EXPECT_EQ(driver.boxCount(), 0);
    EXPECT_EQ(app().loadedForm<frmEinheitenProbe>(), nullptr);
    // The window is no longer loaded at this point, so the saved factor is read from the table and
    // not from the field.
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("Select * from Einheiten where nummer = 55"), QStringLiteral("faktor")).toDouble(),
                     500.0);
}

TEST_F(RahmenTest, EveryWriteOfTheTableEndsWithOneChangeNotice)
{
    int einheiten = 0;
    int andere = 0;
    // The name is written in capitals on purpose of the comparison: notices for "Einheiten" still
    // arrive, so case does not matter. The counters are declared before the observations that
    // refer to them and therefore outlive them.
    Tabellenbeobachtung beobachtet(QStringLiteral("EINHEITEN"), [&] { ++einheiten; });
    Tabellenbeobachtung fremd(QStringLiteral("Lagerstellen"), [&] { ++andere; });
    auto& f = fenster();
    driver.click(f.cmdNeu);
    eingeben(f.txtBezeichnung, QStringLiteral("Kiste"));
    eingeben(f.textfeldPublic(QStringLiteral("txtKurz")), QStringLiteral("Ki"));
    driver.click(f.cmdOK);
    // The prompt after the assertion is read only if it fails, so no box has to exist in the good
    // case.
    ASSERT_EQ(driver.boxCount(), 0) << driver.lastBox().prompt.toStdString();
    EXPECT_EQ(einheiten, 1);
    driver.answer(msg::Yes);
    driver.click(f.cmdDeaktivieren);
    // One notice came from saving the new unit and one from deactivating it. The direct call of
    // TabelleGeaendert below makes it three, while the observer of the other table stays at zero.
    EXPECT_EQ(einheiten, 2);
    {
        // An observation that has ended hears nothing more.
        int kurz = 0;
        { Tabellenbeobachtung einmal(QStringLiteral("Einheiten"), [&] { ++kurz; }); }
        TabelleGeaendert(QStringLiteral("Einheiten"));
        EXPECT_EQ(kurz, 0);
    }
    EXPECT_EQ(einheiten, 3);
    EXPECT_EQ(andere, 0);
}

TEST_F(RahmenTest, ARowAndItsDependentRowsAreSavedWholeOrNotAtAll)
{
    auto& f = fenster();
    const int vorher = anzahl(QStringLiteral("Select * from Einheiten"));
    // Set before OK is clicked, so the hook raises its error in the middle of the save, after the
    // unit's row has been written.
    f.abhaengigeScheitern = true;
    driver.click(f.cmdNeu);
    eingeben(f.txtBezeichnung, QStringLiteral("Fass"));
    eingeben(f.textfeldPublic(QStringLiteral("txtKurz")), QStringLiteral("Fa"));
    driver.click(f.cmdOK);
    ASSERT_EQ(driver.boxCount(), 1);
    // Only the beginning is compared, which leaves room for further text after the frame's own
    // sentence.
    EXPECT_TRUE(driver.lastBox().prompt.startsWith(rahmen("Allgemein", "speichern", "fehler")))
        << driver.lastBox().prompt.toStdString();
    EXPECT_EQ(f.geschrieben.size(), 1) << "the hook ran after the row, with its key";
    // value(0) returns a default Variant when the list is empty, so this line can still run if the
    // size check above has failed.
    EXPECT_FALSE(f.geschrieben.value(0).isNull());
    EXPECT_EQ(anzahl(QStringLiteral("Select * from Einheiten")), vorher) << "the row went with its dependents";
    EXPECT_EQ(f.Bearbeitungsmodus, Stammdatenfenster::ModusNeu) << "the new row stays open with the input";
    EXPECT_EQ(f.grdListe.rowCount(), anzahl(QStringLiteral("Select * from Einheiten where Aktiv = 1")))
        << "the list shows no row that is not there";
    EXPECT_EQ(f.txtBezeichnung.text(), QStringLiteral("Fass"));

    f.abhaengigeScheitern = false;
    driver.clearBoxes();
    // Saves again with the input that stayed in the window; nothing is typed anew, and the one
    // thing changed is the flag.
    driver.click(f.cmdOK);
    EXPECT_EQ(driver.boxCount(), 0) << driver.lastBox().prompt.toStdString();
    EXPECT_EQ(anzahl(QStringLiteral("Select * from Einheiten")), vorher + 1);
    // The list now also holds the key of the failed attempt. The last entry is therefore the one
    // that must equal the Lnummer of the stored row.
    EXPECT_TRUE(f.geschrieben.back().sameAs(
        wert(QStringLiteral("Select * from Einheiten where bezeichnung = 'Fass'"), QStringLiteral("Lnummer"))));
}

TEST_F(RahmenTest, AWrongNameInTheFieldTableFailsAtOnce)
{
    auto& f = fenster();
    // txtKurz is in the table but as a text field, while the next name is not there at all. Both
    // count as wrong names.
    EXPECT_THROW(f.zahlPublic(QStringLiteral("txtKurz")), RuntimeError) << "a text field is no number field";
    EXPECT_THROW(f.textfeldPublic(QStringLiteral("txtGibtEsNicht")), RuntimeError);
}

} // namespace
} // namespace fq::test
