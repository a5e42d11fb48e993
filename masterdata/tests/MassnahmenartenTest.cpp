// The measure types window: the number proposal, a new type on the built-in rows, the costs-or-revenues kind,
// the hour fields' range, the fifteen slots with their pages and searches, the BALIS pairs, the Enter walk, the
// rows that keep a type, the bulk change under a filter and Esc.

#include "masterdata/frmMassnahmenarten.h"
#include "masterdata/tests/StammdatenTest.h"
#include "platform/runtime/Conversions.h"

namespace fq::test {
namespace {

using R = frmMassnahmenarten::Ressource;

// Drives the measure types window as a user would and checks both what it shows and what it
// stores. The fixture clears its own rows, reads the keys of the built-in rows and adds a few
// machines, workers and assessments, whose keys the tests put into slots. Apart from the number
// proposal, the tests add their types before opening the window, since it loads the first row as
// it opens. Choosing another grid row saves the record being left, so the checks often move in the
// grid first and then query the table.
class MassnahmenartenTest : public StammdatenTest {
protected:
    MassnahmenartenTest()
    {
        // The old rows go first, so that the numbers given below and the row counts in the tests
        // start from a known state.
        for (const QString& t : {tabelle, QStringLiteral("Maschinen"), QString::fromUtf8("Arbeitskräfte"),
                                 QStringLiteral("Bonituren")})
            eigeneZeilenLoeschen(t);
        // The row with number 0 is the built-in one in these three tables. Its key is read here
        // because art needs it for the slots of the types it adds.
        keine[R::Maschinen] = wert(QStringLiteral("Select Lnummer from Maschinen where nummer = 0"), QStringLiteral("Lnummer"));
        keine[R::Arbeitskraefte] =
            wert(QString::fromUtf8("Select Lnummer from Arbeitskräfte where nummer = 0"), QStringLiteral("Lnummer"));
        keine[R::Bezeichnungen] = wert(QStringLiteral("Select Lnummer from Bonituren where nummer = 0"), QStringLiteral("Lnummer"));
        pflug = stamm(QStringLiteral("Maschinen"), QStringLiteral("bezeichnung"), 7, QStringLiteral("Pflug"));
        huber = stamm(QString::fromUtf8("Arbeitskräfte"), QStringLiteral("Name"), 3, QStringLiteral("Huber"));
        // Hofer shares the first letter with Huber, so a search for a worker by name needs two
        // letters to tell them apart.
        stamm(QString::fromUtf8("Arbeitskräfte"), QStringLiteral("Name"), 4, QStringLiteral("Hofer"));
        befall = stamm(QStringLiteral("Bonituren"), QStringLiteral("bezeichnung"), 2, QStringLiteral("Befall"));
    }
    // The name column is a parameter because workers keep theirs in Name, machines and assessments
    // in bezeichnung. The result is the new row's key, which can go straight into a slot column.
    Variant stamm(const QString& t, const QString& namensfeld, int nummer, const QString& name, int aktiv = 1)
    {
        return anfuegen(t, {{QStringLiteral("Status"), 0},
                            {QStringLiteral("Aktiv"), aktiv},
                            {QStringLiteral("nummer"), nummer},
                            {namensfeld, name}});
    }
    // A type on the built-in rows, with the values given over them.
    Variant art(int nummer, const QString& name, const Werte& mehr = {})
    {
        Werte w{{QStringLiteral("Status"), 0},      {QStringLiteral("Aktiv"), 1}, {QStringLiteral("Nummer"), nummer},
                {QStringLiteral("Bezeichnung"), name}, {QStringLiteral("Art"), 1}, {QStringLiteral("Gruppe"), 0},
                {QStringLiteral("Anmerkung"), QStringLiteral(" ")}};
        // An unused slot holds the key of the built-in row, not null and not 0. The hour columns
        // are left out here, so a test that needs hours passes them in mehr.
        for (int i = 1; i <= frmMassnahmenarten::SLOTS; ++i) {
            w.push_back({QStringLiteral("Maschine%1").arg(i), keine[R::Maschinen]});
            w.push_back({QStringLiteral("Ak%1").arg(i), keine[R::Arbeitskraefte]});
            w.push_back({QStringLiteral("Bonitur%1").arg(i), keine[R::Bezeichnungen]});
        }
        // The overrides go to the end, so a column can stand twice in w, first with the default
        // and then with the test's value. The tests need the later one to be stored: Art is 1
        // above, and a type added with Art 0 must load as revenues.
        w.insert(w.end(), mehr.begin(), mehr.end());
        return anfuegen(tabelle, w);
    }
    // Rows the test wants in the list must be added before this call, as the window shows its
    // first row at once.
    frmMassnahmenarten& fenster() { return oeffnen<frmMassnahmenarten>(tabelle); }
    // Gives the query text and not a result, so the same call serves wert for one column and
    // anzahl for the row count.
    QString zeile(int nummer)
    {
        return QString::fromUtf8("Select * from Maßnahmenarten where Nummer = %1").arg(nummer);
    }

    const QString tabelle = QString::fromUtf8("Maßnahmenarten");
    const QString formular = QStringLiteral("frmMassnahmenarten");
    // keine is indexed by the Ressource value, so the three kinds must stay within 0 to 2. The
    // other three are keys as well, not numbers: pflug is the key of machine 7.
    Variant keine[3], pflug, huber, befall;
};

TEST_F(MassnahmenartenTest, TheProposalFollowsTheHighestNumberAndTakesTheLowestFreeOneAtTheTop)
{
    auto& f = fenster();
    struct Fall {
        std::vector<int> dazu;
        const char* vorschlag;
    };
    // The rows add up from round to round. The empty table gives 1, then 1, 2 and 5 give 5 + 1 =
    // 6. With 999 added there is no higher number left, and the lowest gap in 1, 2, 5, 999 is 3.
    for (const Fall& fall : {Fall{{}, "1"}, Fall{{1, 2, 5}, "6"}, Fall{{999}, "3"}}) {
        SCOPED_TRACE(fall.vorschlag);
        for (int n : fall.dazu)
            art(n, QStringLiteral("Art %1").arg(n));
        driver.click(f.cmdNeu);
        EXPECT_EQ(f.txtNummer.text(), QString::fromUtf8(fall.vorschlag));
        // Ends the new entry but leaves the window loaded, as the next round goes on with the same
        // f.
        driver.click(f.cmdschliessen);
    }
}

TEST_F(MassnahmenartenTest, ANewTypeStartsOnTheBuiltInRowsAndAStoredKindOtherThanZeroIsCosts)
{
    // Kind 2 is neither of the two values the window writes. It shows as costs and is stored as 1
    // once the record is left.
    art(1, QStringLiteral("Ernten"), {{QStringLiteral("Art"), 2}, {QStringLiteral("Gruppe"), 5}});
    art(2, QStringLiteral("Verkauf"), {{QStringLiteral("Art"), 0}});
    auto& f = fenster();
    EXPECT_TRUE(f.optMassnahme1.value());
    EXPECT_EQ(f.liste(QString::fromUtf8("cboMaßnahmengruppe")).listIndex(), 5);
    // The focus goes into the record first, so that the move to the second row leaves a record and
    // saves it.
    driver.focus(f.txtBezeichnung);
    ASSERT_TRUE(driver.chooseGridCell(f.grdListe, 1, 2));
    EXPECT_EQ(wert(zeile(1), QStringLiteral("Art")).toLong(), 1);
    EXPECT_TRUE(f.optMassnahme2.value());

    driver.click(f.cmdNeu);
    for (R r : {R::Maschinen, R::Arbeitskraefte, R::Bezeichnungen})
        for (int i = 1; i <= frmMassnahmenarten::SLOTS; ++i) {
            // The combo's tag carries the key of the chosen row as text, which is why the stored
            // key goes through CStr before the comparison.
            EXPECT_EQ(f.combo(r, i).tag(), CStr(keine[r])) << r << i;
            // Assessments have no hour field, so stunden is asked for machines and workers alone.
            if (r != R::Bezeichnungen)
                EXPECT_EQ(f.stunden(r, i).value().toDouble(), 0.0) << r << i;
        }
    EXPECT_TRUE(f.optMassnahme1.value());
    eingeben(f.txtBezeichnung, QStringLiteral("Grubbern"));
    driver.click(f.cmdOK);
    EXPECT_EQ(driver.boxCount(), 0);
    // The two types above are numbered 1 and 2, so the proposal for the new one is 3 and the saved
    // row is found under it.
    const QString sql = zeile(3);
    for (const auto& [feld, soll] : std::initializer_list<std::pair<const char*, Variant>>{
             {"Aktiv", 1}, {"Gruppe", 0}, {"Art", 1}, {"Balisnummer", 0}, {"balistext", QString()},
             {"Balisnummerzw", 0}, {"Balistextzw", QString()}, {"Maschineh5", 0.0}, {"Akh1", 0.0}, {"Status", 0}})
        EXPECT_EQ(CStr(wert(sql, QString::fromUtf8(feld))), CStr(soll)) << feld;
    // A slot the user never touched is saved with the key of the built-in row, the same state art
    // gives its rows.
    EXPECT_EQ(wert(sql, QStringLiteral("Maschine5")), keine[R::Maschinen]);
    EXPECT_EQ(wert(sql, QStringLiteral("Ak3")), keine[R::Arbeitskraefte]);
    EXPECT_EQ(wert(sql, QStringLiteral("Bonitur5")), keine[R::Bezeichnungen]);
}

TEST_F(MassnahmenartenTest, HoursRunFromZeroTo999Point99AndAnEmptiedFieldIsSavedEmpty)
{
    art(1, QStringLiteral("Pflügen"));
    // Written straight to the table, past the field checks. This is how a record comes to hold
    // hours that could not be typed in.
    art(2, QStringLiteral("Eggen"), {{QStringLiteral("Akh1"), 1000.0}, {QStringLiteral("Maschineh2"), 1000.0}});
    auto& f = fenster();
    struct Fall {
        const char* eingabe;
        bool gut;
    };
    // Both ends of the range are tried with their nearest neighbours outside: 0 and 999,99 pass,
    // -0,01 and 1000 are refused. The decimal sign is the comma.
    for (const Fall& fall : {Fall{"0", true}, Fall{"999,99", true}, Fall{"1000", false}, Fall{"-0,01", false}}) {
        SCOPED_TRACE(fall.eingabe);
        driver.clearBoxes();
        eingeben(f.stunden(R::Maschinen, 3), QString::fromUtf8(fall.eingabe));
        // The range is checked when the field is left, so the focus has to move before the boxes
        // are counted.
        driver.focus(f.combo(R::Maschinen, 4));
        EXPECT_EQ(driver.boxCount(), fall.gut ? 0 : 1);
        if (!fall.gut) {
            EXPECT_EQ(driver.lastBox().prompt, feldmeldung(formular, QStringLiteral("txtMaschinen3")));
            // A refused value keeps the focus in its field, so the next round types over it there.
            EXPECT_EQ(driver.focused(), &f.stunden(R::Maschinen, 3));
        }
    }
    // The last round left -0,01 in the field. Emptying it lets the focus move on and tests that no
    // hours are a permitted entry.
    eingeben(f.stunden(R::Maschinen, 3), QString());
    driver.focus(f.combo(R::Maschinen, 4));
    ASSERT_TRUE(driver.chooseGridCell(f.grdListe, 1, 2));
    // An emptied field must come back as null, since a stored 0 would be a different statement.
    EXPECT_TRUE(wert(zeile(1), QStringLiteral("Maschineh3")).isNull());

    // The record check stops at the first hour field left wrong in its order, machines before workers, and
    // brings the first page to the front.
    driver.clearBoxes();
    // The third page is brought to the front so that the return to the first one, checked below,
    // is a visible change.
    driver.chooseTab(f.tabSeiten, 2);
    driver.focus(f.txtAnmerkung);
    // False means the move was refused: the window stays on the second type because its record
    // does not pass.
    EXPECT_FALSE(driver.chooseGridCell(f.grdListe, 0, 2));
    ASSERT_EQ(driver.boxCount(), 1);
    // Worker slot 1 is wrong too, but machine slot 2 comes earlier in the order, so it alone is
    // reported.
    EXPECT_EQ(driver.lastBox().prompt, feldmeldung(formular, QStringLiteral("txtMaschinen2")));
    EXPECT_EQ(f.tabSeiten.currentTab(), 0);
}

TEST_F(MassnahmenartenTest, SlotsLoadTheirOwnRowsWorkersAreFoundByNameAndAGoneAssessmentIsAskedForOnItsPage)
{
    // Inactive, and numbered 123 so that its number fills the three places a slot shows.
    const Variant alt = stamm(QStringLiteral("Maschinen"), QStringLiteral("bezeichnung"), 123, QStringLiteral("Egge"), 0);
    art(1, QStringLiteral("Eggen"), {{QStringLiteral("Maschine2"), alt}, {QStringLiteral("Bonitur1"), befall}});
    // No assessment has this key, so the slot points to a row that is gone.
    art(2, QStringLiteral("Spritzen"), {{QStringLiteral("Bonitur3"), 99999}});
    auto& f = fenster();
    // The inactive machine still shows in the slot that stores it; otherwise saving the type could
    // lose it.
    EXPECT_EQ(f.combo(R::Maschinen, 2).text(), QStringLiteral("123 Egge"));
    // Numbers are padded on the left to three places, so 2 becomes two blanks and the digit, then
    // the name.
    EXPECT_EQ(f.combo(R::Bezeichnungen, 1).text(), QStringLiteral("  2 Befall"));
    tippen(f.combo(R::Arbeitskraefte, 1), QStringLiteral("Hu"));
    driver.focus(f.stunden(R::Arbeitskraefte, 1));
    EXPECT_EQ(driver.boxCount(), 0);
    EXPECT_EQ(f.combo(R::Arbeitskraefte, 1).text(), QStringLiteral("  3 Huber"));
    // An inactive machine is no choice where the slot does not hold it; a number keeps three characters.
    tippen(f.combo(R::Maschinen, 1), QStringLiteral("1234"));
    // The typed 1234 is cut to 123, the number of the inactive Egge. Slot 2 holds that machine but
    // slot 1 does not, so leaving slot 1 brings the message.
    driver.focus(f.stunden(R::Maschinen, 1));
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt, feldmeldung(formular, QStringLiteral("cboMaschinen1")));
    tippen(f.combo(R::Maschinen, 1), QStringLiteral("7"));
    ASSERT_TRUE(driver.chooseGridCell(f.grdListe, 1, 2));
    EXPECT_EQ(wert(zeile(1), QStringLiteral("Ak1")), huber);
    EXPECT_EQ(wert(zeile(1), QStringLiteral("Maschine1")), pflug);
    EXPECT_EQ(wert(zeile(1), QStringLiteral("Maschine2")), alt);

    // The missing assessment leaves the tag empty. It does not fall back to the built-in row, and
    // that is what the check below catches.
    EXPECT_EQ(f.combo(R::Bezeichnungen, 3).tag(), QString());
    driver.clearBoxes();
    driver.chooseTab(f.tabSeiten, 2);
    driver.focus(f.txtAnmerkung);
    EXPECT_FALSE(driver.chooseGridCell(f.grdListe, 0, 2));
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt, feldmeldung(formular, QStringLiteral("cboBezeichnungen3")));
    // The slot in error lies on the second page, so that page must come forward before the focus
    // can go to it.
    EXPECT_EQ(f.tabSeiten.currentTab(), 1);
    EXPECT_EQ(driver.focused(), &f.combo(R::Bezeichnungen, 3));
}

TEST_F(MassnahmenartenTest, ARowOfNullsAfterAFullOneShowsNothingOfItAndACopyCarriesEverySlot)
{
    art(1, QStringLiteral("Pflegen"), {{QStringLiteral("Maschine3"), pflug}, {QStringLiteral("Maschineh3"), 2.5},
                                        {QStringLiteral("Ak5"), huber}, {QStringLiteral("Akh5"), 1.25},
                                        {QStringLiteral("Bonitur4"), befall}, {QStringLiteral("Art"), 0},
                                        {QStringLiteral("Gruppe"), 4}, {QStringLiteral("Balisnummerzw"), 13},
                                        {QStringLiteral("Balistextzw"), QStringLiteral("Hacken und Pflege")}});
    // Just these two columns are given, so slots, hours, kind, group and codes have no value.
    anfuegen(tabelle, {{QStringLiteral("Aktiv"), 1}, {QStringLiteral("Nummer"), 2}});
    auto& f = fenster();
    // The window opened on the full first row. Anything the load does not reset for the second row
    // would still show here.
    ASSERT_TRUE(driver.chooseGridCell(f.grdListe, 1, 2));
    for (R r : {R::Maschinen, R::Arbeitskraefte, R::Bezeichnungen})
        for (int i = 1; i <= frmMassnahmenarten::SLOTS; ++i) {
            // A null slot shows empty, unlike a new record, where the slots start on the built-in
            // row.
            EXPECT_EQ(f.combo(r, i).tag(), QString()) << r << i;
            if (r != R::Bezeichnungen)
                EXPECT_EQ(f.stunden(r, i).text(), QString()) << r << i;
        }
    // A null kind counts as costs, as any stored kind other than 0 does. The type before it was
    // revenues, so the button has to change.
    EXPECT_TRUE(f.optMassnahme1.value());
    // Nothing selected is -1. Index 0 would be wrong, because 0 is a group code of its own.
    EXPECT_EQ(f.liste(QString::fromUtf8("cboMaßnahmengruppe")).listIndex(), -1);
    EXPECT_EQ(f.balisZF.txtBalisCode.text(), QString());

    ASSERT_TRUE(driver.chooseGridCell(f.grdListe, 0, 2));
    driver.click(f.cmdKopieren);
    // The copy gets a number of its own by the usual rule: 2 is the highest, so 3.
    EXPECT_EQ(f.txtNummer.text(), QStringLiteral("3"));
    driver.click(f.cmdOK);
    EXPECT_EQ(driver.boxCount(), 0);
    // Source and copy are compared with each other and not with fixed values. Maschine1 stands for
    // the slots left on the built-in row.
    for (const char* feld : {"Maschine3", "Maschineh3", "Ak5", "Akh5", "Bonitur4", "Art", "Gruppe", "Balisnummerzw",
                             "Balistextzw", "Maschine1"})
        EXPECT_EQ(CStr(wert(zeile(3), QString::fromUtf8(feld))), CStr(wert(zeile(1), QString::fromUtf8(feld)))) << feld;
}

TEST_F(MassnahmenartenTest, ACategoryPutsItsCodeAndAStoredCodeWithoutOneShowsAlone)
{
    art(1, QStringLiteral("Beregnen"), {{QStringLiteral("Balisnummer"), 9}, {QStringLiteral("Balisnummerzw"), 12}});
    art(2, QStringLiteral("Hacken"));
    auto& f = fenster();
    // The code is shown with four digits, so the stored 9 reads 0009. It belongs to no entry in
    // the list, and the list therefore has no selection.
    EXPECT_EQ(f.balisHF.txtBalisCode.text(), QStringLiteral("0009"));
    EXPECT_EQ(f.balisHF.cboBalisZuordnung.listIndex(), -1);
    EXPECT_EQ(f.balisZF.cboBalisZuordnung.text(), QString::fromUtf8("Aussaat Zwischenfrüchte"));
    EXPECT_EQ(f.balisHF.cboBalisZuordnung.listCount(), 12);
    driver.chooseTab(f.tabSeiten, 2);
    driver.focus(f.balisHF.cboBalisZuordnung);
    // The list position is not the code: entry 8, counted from 0, puts 10 into the code field.
    driver.chooseListEntry(f.balisHF.cboBalisZuordnung, 8);
    EXPECT_EQ(f.balisHF.txtBalisCode.text(), QStringLiteral("0010"));
    ASSERT_TRUE(driver.chooseGridCell(f.grdListe, 1, 2));
    EXPECT_EQ(wert(zeile(1), QStringLiteral("Balisnummer")).toLong(), 10);
    EXPECT_EQ(wert(zeile(1), QStringLiteral("balistext")).toString(), QStringLiteral("Beregnung"));
    // The two pairs are stored apart, so a choice in balisHF must leave the code of balisZF as it
    // was.
    EXPECT_EQ(wert(zeile(1), QStringLiteral("Balisnummerzw")).toLong(), 12);
}

TEST_F(MassnahmenartenTest, EnterRunsThroughGroupKindMachinesAndWorkersToTheListOrOk)
{
    // Kind 0 loads with optMassnahme2 set, and Enter from the group goes to the button that is
    // set.
    art(1, QStringLiteral("Verkauf"), {{QStringLiteral("Art"), 0}});
    auto& f = fenster();
    // Turns on the Enter walk, which the steps below depend on.
    EnterAlsTab = 1;
    struct Schritt {
        Control* von;
        Control* nach;
    };
    // A machine or worker slot leads to its hours and then to the next slot; the assessments have
    // no hours, so slot 4 leads straight to slot 5. The last worker hours and the last assessment
    // both end at the list.
    for (const Schritt& s : {Schritt{&f.liste(QString::fromUtf8("cboMaßnahmengruppe")), &f.optMassnahme2},
                             Schritt{&f.optMassnahme2, &f.combo(R::Maschinen, 1)},
                             Schritt{&f.combo(R::Maschinen, 2), &f.stunden(R::Maschinen, 2)},
                             Schritt{&f.stunden(R::Maschinen, 2), &f.combo(R::Maschinen, 3)},
                             Schritt{&f.stunden(R::Maschinen, 5), &f.combo(R::Arbeitskraefte, 1)},
                             Schritt{&f.stunden(R::Arbeitskraefte, 5), &f.grdListe},
                             Schritt{&f.combo(R::Bezeichnungen, 4), &f.combo(R::Bezeichnungen, 5)},
                             Schritt{&f.combo(R::Bezeichnungen, 5), &f.grdListe}}) {
        SCOPED_TRACE(s.von->name().toStdString());
        driver.focus(*s.von);
        driver.pressKey(key::Return);
        EXPECT_EQ(driver.focused(), s.nach);
    }
    // In a new record the same last slot leads to cmdOK, because the entry still has to be
    // confirmed.
    driver.click(f.cmdNeu);
    driver.focus(f.combo(R::Bezeichnungen, 5));
    driver.pressKey(key::Return);
    EXPECT_EQ(driver.focused(), &f.cmdOK);
}

TEST_F(MassnahmenartenTest, ATypeMeasuresRecordIsKeptTheBulkChangeTakesTheFilteredRowsAndEscCloses)
{
    const Variant pfluegen = art(1, QString::fromUtf8("Pflügen"));
    art(2, QString::fromUtf8("Pflanzenschutz"));
    art(3, QStringLiteral("Eggen"));
    // One measure that refers to the type by its key is enough to keep it.
    anfuegen(QString::fromUtf8("Maßnahmen"), {{QString::fromUtf8("MaßnahmenArt"), pfluegen}});
    auto& f = fenster();
    // No answer is prepared, since the refusal is a plain message and must be the one box that
    // appears.
    driver.click(f.cmdLoeschen);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt, texte("frmMassnahmenarten", "Allgemein", "löschen", "verwendet") + "\n\n" +
                                           texte("stamm", "verwendet", "Maßnahmen", "text"));
    EXPECT_EQ(anzahl(zeile(1)), 1);

    // The filter on the name column leaves Pflügen and Pflanzenschutz in the list and hides Eggen,
    // so the bulk change must reach two rows and spare the third.
    driver.editGridFilter(f.grdListe, 2, QStringLiteral("Pfl"));
    // The answer is prepared before the click, because the question comes up while the click is
    // still being handled.
    driver.answer(msg::Yes);
    driver.click(f.cmdDeaktivieren);
    EXPECT_EQ(anzahl(QString::fromUtf8("Select * from Maßnahmenarten where Aktiv = 0")), 2);
    EXPECT_EQ(wert(zeile(3), QStringLiteral("Aktiv")).toLong(), 1);
    EXPECT_EQ(f.cboAktivitaet.listIndex(), 1);

    driver.click(f.cmdNeu);
    // Esc works in two steps: the first ends the new entry and returns to browsing, the next one
    // closes the window.
    driver.pressKey(key::Escape);
    EXPECT_EQ(f.Bearbeitungsmodus, Stammdatenfenster::ModusBlaettern);
    driver.focus(f.stunden(R::Maschinen, 1));
    driver.pressKey(key::Escape);
    // The window behind f is gone by now, so the check asks the application for it and does not
    // touch f again.
    EXPECT_EQ(app().loadedForm<frmMassnahmenarten>(), nullptr);
    EXPECT_EQ(app().loadedForm<fq::stamm>(), nullptr);
}

} // namespace
} // namespace fq::test
