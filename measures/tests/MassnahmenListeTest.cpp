/*
 * Drives the measures list window against stored rows and checks its filters, sorting, remembered
 * choices, deletion and the call of the editor. Tests store their measures first, either as bare
 * rows through zeile() or by saving the measure m, and then open the window, which reads rows and
 * settings while it loads. Results are taken from the grid, from the query the window has built
 * and from the tables themselves. Window registrations and the language live outside the window,
 * so the fixtures put them back when a test ends.
 */
#include "measures/tests/MassnahmeTest.h"

#include "measures/Massnahmen.h"
#include "measures/Massnahmenverwaltung.h"
#include "testsupport/VolleFestplatte.h"
#include "shell/Fensterverzeichnis.h"
#include "ui/Einstellungen.h"
#include "ui/Globals.h"
#include "ui/Texte.h"
#include "testsupport/Schreibfehler.h"

#include <gmock/gmock.h>

#include <sqlite3.h>

namespace fq::test {
namespace {

using ::testing::ElementsAre;

// Registers the measure windows for each test, opens the list by its registered name and can store
// measure rows directly, without going through the measure m.
class ListeTest : public MassnahmeTest {
protected:
    ListeTest()
    {
        // The register outlives a single test, so entries of an earlier one are removed before
        // MassnahmenEinrichten() adds its own.
        AngemeldeteFenster().clear();
        MassnahmenEinrichten();
        FrageTitel = QStringLiteral("Frage");
    }
    ~ListeTest() override
    {
        // The windows are unloaded first, while the text source and the register are still there;
        // both are released afterwards.
        for (Form* f : app().forms())
            f->Unload();
        TextquelleFreigeben();
        AngemeldeteFenster().clear();
    }
    Massnahmen& oeffnen()
    {
        // FensterLaden() gives a plain Form. The cast at the end holds as long as the name
        // "Maßnahmen" is registered for the class Massnahmen.
        Form& f = FensterLaden(app(), QStringLiteral("Maßnahmen"));
        f.Show();
        return static_cast<Massnahmen&>(f);
    }
    // A stored measure row: number, year, field piece, part, crop kind and names.
    std::int32_t zeile(int nummer, int jahr, int feldstueck, int teil, const Werte& mehr = {})
    {
        // The date is made of the year, 041 and the last digit of the number: number 2 in 2014
        // gives 20140412, the 12th of April. The day stays between 10 and 19, so it is valid for
        // any number from 0 up, but numbers 1 and 11 share a date.
        Werte werte{{QStringLiteral("Nummer"), nummer},
                    {QStringLiteral("Jahr"), jahr},
                    {QStringLiteral("datum"), QString::number(jahr) + QStringLiteral("041") + QString::number(nummer % 10)},
                    {QStringLiteral("MaßnahmenArt"), kostenart},
                    {QStringLiteral("Maßnahmenartbezeichnung"), QStringLiteral("Pflügen")},
                    {QStringLiteral("feldstück"), 100 + feldstueck},
                    {QStringLiteral("feldstücknummer"), feldstueck},
                    {QStringLiteral("feldstückbezeichnung"), QStringLiteral("Feld %1").arg(feldstueck)},
                    {QStringLiteral("Teil"), teil},
                    {QStringLiteral("frucht"), 1},
                    {QStringLiteral("kultur"), StandardKultur},
                    {QStringLiteral("BFläche"), 1},
                    {QStringLiteral("fläche"), 1}};
        // Values in mehr replace the defaults of the same column or add further columns, so a test
        // names just what differs.
        ueberschreiben(werte, mehr);
        return CLng(anfuegen(QStringLiteral("Maßnahmen"), werte));
    }
    int zeilen(Massnahmen& l) { return l.grdMassnahmen.rowCount(); }
};

// The year list reaches one year beyond the stored ones on both sides: rows from 2013 and 2015
// give 2012 to 2016. The plot list is sorted by field number, not by the order of storing, and
// part 0 gets no part suffix.
TEST_F(ListeTest, JahreSchlaegeUndFilter)
{
    zeile(1, 2013, 7, 1);
    zeile(2, 2015, 7, 1);
    zeile(3, 2015, 7, 2, {{QStringLiteral("frucht"), 2}});
    zeile(4, 2015, 9, 12, {{QStringLiteral("Text"), QStringLiteral("O'Brien")}});
    zeile(5, 2015, 3, 0, {{QStringLiteral("frucht"), 3}});
    Massnahmen& l = oeffnen();
    EXPECT_THAT(eintraege(l.cbojahr), ElementsAre("2012", "2013", "2014", "2015", "2016"));
    EXPECT_EQ(l.cbojahr.text(), QStringLiteral("2015"));
    EXPECT_EQ(l.caption(), QStringLiteral("Maßnahmen 2015"));
    EXPECT_THAT(eintraege(l.cboSchlag), ElementsAre("Alle", "    3 Feld 3", "    7 Feld 7 Teil 1", "    7 Feld 7 Teil 2",
                                                    "    9 Feld 9 Teil 12"));
    EXPECT_EQ(zeilen(l), 4);

    // Main and catch crops only.
    l.chkNebenfrucht.setValue(0);
    // Row 3 is the one with Frucht 2, so three of the four rows of 2015 remain.
    EXPECT_TRUE(l.Abfrage.contains(QStringLiteral(" and Frucht<>2 "))) << l.Abfrage.toStdString();
    EXPECT_EQ(zeilen(l), 3);
    l.chkNebenfrucht.setValue(1);

    // The part of the entry, not its last character.
    l.cboSchlag.setListIndex(4);
    // The part goes into the query as a bound value. The chosen entry is field 9, part 12; its
    // last digit alone would ask for part 2, which field 9 does not have.
    EXPECT_TRUE(l.Abfrage.contains(QStringLiteral(" and Teil = ?"))) << l.Abfrage.toStdString();
    EXPECT_THAT(l.AbfrageWerte, ::testing::Contains(Variant(12)));
    EXPECT_EQ(zeilen(l), 1);
    l.cboSchlag.setListIndex(0);

    // The last ticked box cannot be unticked: the window ticks another.
    l.chkHauptfrucht.setValue(0);
    l.chkNebenfrucht.setValue(0);
    l.chkZwischenfrucht.setValue(0);
    // The box that steps in depends on the one just cleared: Hauptfrucht comes back when
    // Zwischenfrucht was the last, and Zwischenfrucht when Hauptfrucht was.
    EXPECT_EQ(l.chkHauptfrucht.value(), 1);
    l.chkHauptfrucht.setValue(0);
    EXPECT_EQ(l.chkZwischenfrucht.value(), 1);
    for (CheckBox* c : {&l.chkHauptfrucht, &l.chkNebenfrucht, &l.chkZwischenfrucht})
        c->setValue(1);

    // A quote in a filter text narrows the list like any other character.
    l.grdMassnahmen.userEditFilter(13, QStringLiteral("O'B"));
    // The match is the row with O'Brien. If the quote ended the SQL text early, the query would
    // fail instead of finding one row; the check for no boxes at the end covers that too.
    EXPECT_EQ(zeilen(l), 1);
    l.grdMassnahmen.userEditFilter(13, QStringLiteral("O'X"));
    EXPECT_EQ(zeilen(l), 0);
    // Delete follows what the list shows: the rows are still in the table, but the filter leaves
    // none to act on.
    EXPECT_FALSE(l.cmdDelete.enabled());
    EXPECT_EQ(driver.boxCount(), 0) << meldungen();
}

// A click on the head of the text column puts Text in front of the other sort columns. Row 2 with
// "a" then comes before row 1 with "b", which is why the top row shows 12.04.2014.
TEST_F(ListeTest, SortierungUndGemerkteWahl)
{
    zeile(1, 2014, 7, 0, {{QStringLiteral("Text"), QStringLiteral("b")}});
    zeile(2, 2014, 8, 0, {{QStringLiteral("Text"), QStringLiteral("a")}});
    const Variant egge = wert(QStringLiteral("Select Lnummer from Maßnahmenarten where Nummer = 3"));
    zeile(3, 2015, 8, 0, {{QStringLiteral("MaßnahmenArt"), egge}});
    Massnahmen& l = oeffnen();
    l.cbojahr.setText(QStringLiteral("2014"));
    l.grdMassnahmen.userHeadClick(13);
    EXPECT_EQ(l.Sortierung, QStringLiteral("Text,Nummer,Datum,Maßnahmenart,Maßnahmenartbezeichnung"));
    EXPECT_EQ(l.grdMassnahmen.cellText(0, 13), QStringLiteral("a"));
    EXPECT_EQ(l.grdMassnahmen.cellText(0, 1), QStringLiteral("12.04.2014"));
    EXPECT_EQ(l.grdMassnahmen.cellText(0, 2), QStringLiteral("1"));
    l.cbojahr.setText(QStringLiteral("2015"));
    l.cboMassnahme.setListIndex(1);
    // The choices must outlast the window: the one opened next has to come up with the same sort
    // order, year and measure type.
    l.Unload();

    Massnahmen& wieder = oeffnen();
    EXPECT_EQ(wieder.Sortierung, QStringLiteral("Text,Nummer,Datum,Maßnahmenart,Maßnahmenartbezeichnung"));
    EXPECT_EQ(wieder.cbojahr.text(), QStringLiteral("2015"));
    // Compared by the key behind the entry, not by its position, because the second window builds
    // its list anew.
    EXPECT_EQ(wieder.cboMassnahme.itemData(wieder.cboMassnahme.listIndex()), CLng(egge));
    EXPECT_EQ(wieder.cboSchlag.listIndex(), 0);
}

// The stage column names a stage within the group its crop offers: the crop's own group, or the general BBCH scale
// where that group has no stage; a number neither knows stands as stored.
TEST_F(ListeTest, DieStadienspalteNenntDasStadiumDerGruppeDieDieKulturAnbietet)
{
    // Stages and crops refer to a group by the key that stamm() returns, whereas the measure rows
    // below name their crop by its number, 71 or 72.
    const std::int32_t eigene = stamm("Entwicklungsstadiengruppen", 50, QStringLiteral("Testgetreide"), {{QStringLiteral("aktiv"), -1}});
    anfuegen(QStringLiteral("Entwicklungsstadien"),
             {{QStringLiteral("Aktiv"), 1}, {QStringLiteral("Gruppe"), eigene}, {QStringLiteral("Nummer"), 31},
              {QStringLiteral("bezeichnung"), QStringLiteral("Schossen")}});
    const std::int32_t ohne = stamm("Entwicklungsstadiengruppen", 51, QStringLiteral("ohne Stadien"), {{QStringLiteral("aktiv"), -1}});
    stamm("Kulturen", 71, QStringLiteral("Testweizen"), {{QStringLiteral("ECGruppe"), eigene}});
    stamm("Kulturen", 72, QStringLiteral("Testhirse"), {{QStringLiteral("ECGruppe"), ohne}});
    // Each row stands for one case. Stage 31 is found in the crop's own group. The group of crop
    // 72 has no stages, so 65 is named from the general scale. The group of crop 71 has stages but
    // not 65, so there is no fallback and the bare number shows.
    zeile(1, 2014, 1, 0, {{QStringLiteral("Kulturnummer"), 71}, {QStringLiteral("EC"), 31}});
    zeile(2, 2014, 2, 0, {{QStringLiteral("Kulturnummer"), 72}, {QStringLiteral("EC"), 65}});
    zeile(3, 2014, 3, 0, {{QStringLiteral("Kulturnummer"), 71}, {QStringLiteral("EC"), 65}});
    Massnahmen& l = oeffnen();
    l.cbojahr.setText(QStringLiteral("2014"));
    ASSERT_EQ(zeilen(l), 3);
    QStringList stadien;
    for (int z = 0; z < zeilen(l); ++z)
        stadien << l.grdMassnahmen.cellText(z, 12);
    EXPECT_THAT(stadien, ::testing::UnorderedElementsAre(QStringLiteral("  31  Schossen"),
                                                         QStringLiteral("  65  Vollblüte: 50 % der Blüten offen"),
                                                         QStringLiteral("65")));
}

// The summary describes a single plot, so its panel is hidden at entry 0, which stands for all
// plots, and appears once a plot is chosen.
TEST_F(ListeTest, UebersichtNurFuerEinenSchlag)
{
    const Variant k = kultur(QStringLiteral("Weizen"));
    const Variant a14 = anbau(2014, k);
    const Variant a15 = anbau(2015, k);
    zeile(1, 2014, 1, 0, {{QStringLiteral("anbau"), a14}, {QStringLiteral("feldstück"), 1}});
    zeile(2, 2015, 1, 0, {{QStringLiteral("anbau"), a15}, {QStringLiteral("feldstück"), 1}});
    Massnahmen& l = oeffnen();
    EXPECT_FALSE(l.panUebersicht.visible());
    l.cboSchlag.setListIndex(1);
    EXPECT_TRUE(l.panUebersicht.visible());
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(l.txtUebersicht[i]->text().isEmpty()) << i;
    // The fourth box stays empty for 2015, which has no later cropping record, and is filled for
    // 2014, which is followed by the one of 2015.
    EXPECT_TRUE(l.txtUebersicht[3]->text().isEmpty());

    l.cbojahr.setText(QStringLiteral("2014"));
    l.cboSchlag.setListIndex(1);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(l.txtUebersicht[i]->text().isEmpty()) << i;
    l.cboSchlag.setListIndex(0);
    EXPECT_FALSE(l.panUebersicht.visible());
}

// A measure saved over three plots has three rows in Maßnahmen and three in Maßnahmensaatgut.
// Deleting it from one row of the list removes all of them along with its stock booking, or
// nothing at all.
TEST_F(ListeTest, LoeschenAllerSchlaegeEinerMassnahme)
{
    const std::int32_t sorte = stamm("Sorten", 3, QStringLiteral("Rübsen"));
    for (double ha : {1.0, 1.5, 1.5})
        schlag(ha, 100, 2014);
    auffuellen();
    // The qualification is needed because the fixture's own zeile(), which stores a table row,
    // hides the one of the base class, which returns a cost line.
    Kostenzeile& z = MassnahmeTest::zeile(1, sorte, 10, 1, CLng(lager));
    z.ArtikelBezeichnung = QStringLiteral("Rübsen");
    ASSERT_TRUE(m.speichern(app())) << meldungen();
    // This booking belongs to no measure and must survive the deletion; at the end number 9 is the
    // one booking left.
    anfuegen(QStringLiteral("Lagerbuchungen"), {{QStringLiteral("Nummer"), 9}, {QStringLiteral("Maßnahme"), 0}});
    Massnahmen& l = oeffnen();
    ASSERT_EQ(zeilen(l), 3);
    EXPECT_TRUE(l.cmdEdit.enabled()) << "the editor is announced";
    EXPECT_TRUE(l.cmdNew.enabled());

    // The answer has to be set before the click, because the question is asked while the click is
    // being handled.
    driver.answer(msg::No);
    driver.click(l.cmdDelete);
    const auto& frage = driver.lastBox();
    EXPECT_TRUE(frage.prompt.endsWith(QStringLiteral("\n\nACHTUNG: Diese Maßnahme erstreckt sich über insgesamt 3 Schläge.")));
    EXPECT_EQ(frage.defaultButton, 1) << "No is the default";
    EXPECT_EQ(anzahl(QStringLiteral("Maßnahmen")), 3);

    // A failure in the middle deletes nothing.
    sqlite3* roh = nullptr;
    ASSERT_EQ(sqlite3_open(folders.dataFile(BetriebDatei).toUtf8().constData(), &roh), SQLITE_OK);
    // The trigger makes any delete on Lagerbuchungen fail. In SQLite, RAISE(ABORT) undoes the
    // failing statement alone and keeps the transaction open, so rows deleted before it come back
    // only if the whole transaction is rolled back.
    ASSERT_EQ(sqlite3_exec(roh, "CREATE TRIGGER sperre BEFORE DELETE ON Lagerbuchungen BEGIN SELECT RAISE(ABORT, 'gesperrt'); END",
                           nullptr, nullptr, nullptr), SQLITE_OK);
    // Kept in a local variable so that it lives through the delete below.
    const Database triggerfaehig = TriggerAusfuehren(folders.dataFile(BetriebDatei));
    driver.answer(msg::Yes);
    driver.click(l.cmdDelete);
    EXPECT_TRUE(driver.lastBox().prompt.startsWith(QStringLiteral("Fehler: "))) << meldungen();
    EXPECT_EQ(anzahl(QStringLiteral("Maßnahmen")), 3);
    EXPECT_EQ(anzahl(QStringLiteral("Maßnahmensaatgut")), 3);
    EXPECT_EQ(zeilen(l), 3);
    // With the trigger gone the same delete has to succeed, which also shows that the failed
    // attempt left no lock behind.
    ASSERT_EQ(sqlite3_exec(roh, "DROP TRIGGER sperre", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(roh);

    driver.answer(msg::Yes);
    driver.click(l.cmdDelete);
    EXPECT_EQ(anzahl(QStringLiteral("Maßnahmen")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("Maßnahmensaatgut")), 0);
    EXPECT_THAT(spalte(QStringLiteral("Select Nummer from Lagerbuchungen")), ElementsAre(9));
    EXPECT_EQ(zeilen(l), 0);
    // The plot list is rebuilt after the deletion; without any rows just the entry for all plots
    // is left.
    EXPECT_THAT(eintraege(l.cboSchlag), ElementsAre("Alle"));
}

TEST_F(ListeTest, LoeschenAufVollerPlatteMeldetDenFehlerUndLaesstDieMassnahme)
{
    const std::int32_t sorte = stamm("Sorten", 3, QStringLiteral("Rübsen"));
    for (double ha : {1.0, 1.5})
        schlag(ha, 100, 2014);
    auffuellen();
    MassnahmeTest::zeile(1, sorte, 10, 1, CLng(lager)).ArtikelBezeichnung = QStringLiteral("Rübsen");
    ASSERT_TRUE(m.speichern(app())) << meldungen();
    Massnahmen& l = oeffnen();
    ASSERT_EQ(zeilen(l), 2);

    driver.clearBoxes();
    driver.answer(msg::Yes);
    {
        // The inner block limits the full disk to the click, so the counts below are read under
        // normal conditions.
        VolleFestplatte voll;
        driver.click(l.cmdDelete);
    }
    // The two boxes are the question and then the error; the boxes were cleared before the click
    // so that earlier ones do not count.
    ASSERT_EQ(driver.boxCount(), 2) << meldungen();
    EXPECT_TRUE(driver.lastBox().prompt.startsWith(QStringLiteral("Fehler: "))) << meldungen();
    EXPECT_EQ(anzahl(QStringLiteral("Maßnahmen")), 2);
    EXPECT_EQ(anzahl(QStringLiteral("Maßnahmensaatgut")), 2);
    // Two plots share one stock booking, while the other two tables have a row for each plot. All
    // of them must still be there, so no part of the delete may take effect.
    EXPECT_EQ(anzahl(QStringLiteral("Lagerbuchungen")), 1);
    EXPECT_EQ(zeilen(l), 2);
}

} // namespace
} // namespace fq::test

namespace fq::test {
namespace {

// A remembered year is used only if the list offers it. One row in 2014 makes the list start at
// 2013; 2030 is not in it, so the window falls back to the first entry, a year without rows.
TEST_F(ListeTest, GemerktesJahrAusserhalbDerListeNimmtDasErste)
{
    zeile(1, 2014, 7, 0);
    // Has to be written before the window opens, because the remembered year is applied then.
    EinstellungSpeichern(QStringLiteral("FQ"), QStringLiteral("EinstellungJahr"), QStringLiteral("2030"));
    Massnahmen& l = oeffnen();
    EXPECT_EQ(l.cbojahr.listIndex(), 0);
    EXPECT_EQ(l.caption(), QStringLiteral("Maßnahmen 2013"));
    EXPECT_EQ(zeilen(l), 0);
    EXPECT_FALSE(l.panUebersicht.visible());
    // A year without measures and without cropping records: nothing to edit, delete or start.
    EXPECT_FALSE(l.cmdDelete.enabled());
    EXPECT_FALSE(l.cmdNew.enabled());
    l.cbojahr.setText(QStringLiteral("2014"));
    EXPECT_EQ(zeilen(l), 1);
    EXPECT_TRUE(l.cmdDelete.enabled());
}

} // namespace
} // namespace fq::test

namespace fq::test {
namespace {

// Stands in for the measure editor, which is announced by its own window later.
class EditorAttrappe : public Form {
public:
    // Carries the name under which the list looks for the editor. It sets neither caption nor mode
    // itself, so the values checked below come from the list.
    explicit EditorAttrappe(Application& app) : Form(app, QStringLiteral("MaßnahmenDetails")) {}
};

TEST_F(ListeTest, MitAngemeldetemEditorUebergibtDieListeIhreZeile)
{
    // Registered before the list opens, so that the list finds this form under the editor's name.
    FensterAnmelden(QStringLiteral("MaßnahmenDetails"), [](Application& a) -> Form& { return a.form<EditorAttrappe>(); });
    zeile(1, 2014, 7, 0);
    // Gives 2015 a cropping record but no measure, the case in which New is offered and Edit is
    // not.
    anbau(2015, StandardKultur);
    Massnahmen& l = oeffnen();
    ASSERT_TRUE(l.cmdEdit.enabled());
    driver.click(l.cmdEdit);
    // The list passes its request on in global variables: mode 3 means editing the current row,
    // mode 4 a new measure.
    EXPECT_EQ(MassnahmeModus, 3);
    EXPECT_EQ(MassnahmeAufruf, 1);
    Form* editor = app().findForm(QStringLiteral("MaßnahmenDetails"));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->caption(), QStringLiteral("Maßnahme bearbeiten"));

    // A year without measures but with cropping records offers New.
    l.cbojahr.setText(QStringLiteral("2015"));
    EXPECT_FALSE(l.cmdEdit.enabled());
    EXPECT_TRUE(l.cmdNew.enabled());
    driver.click(l.cmdNew);
    EXPECT_EQ(MassnahmeModus, 4);
    // New reuses the loaded form: the pointer found after Edit is still valid and now shows the
    // other caption.
    EXPECT_EQ(editor->caption(), QStringLiteral("Neue Maßnahme"));
}

// The list speaks the language chosen at the start: its caption, buttons, column heads, fixed entries and the
// delete question; German keeps today's texts.
struct Listensprache {
    std::int16_t sprache;
    const char* titel;
    const char* bearbeiten;
    const char* artSpalte;
    const char* alle;
    // Compared with the end of the last plot entry, leading blank included. The whole suffix is
    // given because the number may come first: " Teil 2" in German, " 2. rész" in Hungarian.
    const char* teil;
    // The end of the delete question from its empty line on, with the number of plots the measure
    // covers.
    const char* schlaege;
};

class ListeSprache : public ListeTest, public ::testing::WithParamInterface<Listensprache> {
protected:
    // The destructor also runs when an ASSERT ends the test early, so the next test starts in
    // German in any case.
    ~ListeSprache() override { Sprache = 1; }
};

TEST_P(ListeSprache, CaptionsEntriesAndTheDeleteQuestion)
{
    const Listensprache& f = GetParam();
    for (double ha : {1.0, 1.5})
        schlag(ha, 100, 2014);
    auffuellen();
    ASSERT_TRUE(m.speichern(app())) << meldungen();
    // Adds a plot with part 2, which ends up last in the plot list, so that the last entry has a
    // part suffix to compare.
    zeile(7, 2014, 8, 2);
    // The language must be set before the window opens, since the window takes up its texts while
    // loading.
    Sprache = f.sprache;
    Massnahmen& l = oeffnen();
    EXPECT_EQ(l.caption(), QString::fromUtf8(f.titel));
    EXPECT_EQ(l.cmdEdit.caption(), QString::fromUtf8(f.bearbeiten));
    EXPECT_EQ(l.grdMassnahmen.column(3).caption, QString::fromUtf8(f.artSpalte));
    ASSERT_GE(l.cboSchlag.listCount(), 2);
    EXPECT_EQ(l.cboSchlag.list(0), QString::fromUtf8(f.alle));
    EXPECT_TRUE(l.cboSchlag.list(l.cboSchlag.listCount() - 1).endsWith(QString::fromUtf8(f.teil)))
        << l.cboSchlag.list(l.cboSchlag.listCount() - 1).toStdString();
    EXPECT_EQ(l.cboKultur.list(0), QString::fromUtf8(f.alle));

    driver.answer(msg::No);
    // The question concerns the current record. It has to be one of the measure saved over two
    // plots; row 7 lies on a single plot and could not give the count of 2.
    l.datMassnahmen.recordset().MoveFirst();
    driver.click(l.cmdDelete);
    EXPECT_TRUE(driver.lastBox().prompt.endsWith(QString::fromUtf8(f.schlaege))) << meldungen();
}

// The function at the end names the cases Sprache1, Sprache2 and Sprache5. GoogleTest requires
// these names to be unique and to consist of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Sprachen, ListeSprache,
    ::testing::Values(Listensprache{1, "Maßnahmen 2014", "&Editieren", "Maßnahmenart", "Alle", " Teil 2",
                                    "\n\nACHTUNG: Diese Maßnahme erstreckt sich über insgesamt 2 Schläge."},
                      Listensprache{2, "Measures 2014", "&Edit", "Measure type", "All", " part 2",
                                    "\n\nCAUTION: This measure extends over 2 plots in all."},
                      Listensprache{5, "Műveletek 2014", "&Szerkesztés", "Művelettípus", "Mind", " 2. rész",
                                    "\n\nFIGYELEM: ez a művelet összesen 2 táblára terjed ki."}),
    [](const ::testing::TestParamInfo<Listensprache>& i) { return "Sprache" + std::to_string(i.param.sprache); });

} // namespace
} // namespace fq::test
