// The correction window through the test driver: its steps and their buttons, the price grid with its paging and
// price checks, the two measure filters, and "Ok" with its questions.

#include "correction/tests/KorrekturTest.h"

#include "platform/runtime/Conversions.h"
#include "masterdata/frmDuenger.h"
#include "masterdata/stamm.h"
#include "shell/Fensterverzeichnis.h"
#include "ui/Globals.h"
#include "testsupport/Schreibfehler.h"

#include <gmock/gmock.h>
#include <sqlite3.h>

namespace fq::test {
namespace {

using ::testing::ElementsAre;

// The range test and the paging test compare the whole text, blank line included. Its limits are
// the ones the range test types: 0 and 999.999,99 pass, while -1 and 1.000.000,00 bring this
// message.
const QString Preismeldung = QStringLiteral(
    "Sie haben einen ungültigen Preis eingegeben.\n\nGeben Sie einen Preis zwischen 0 und 999.999,99 ein.");

// Gives the selected entries in list order, whatever order they were clicked in. The texts keep
// their padding, so expected values carry the leading blanks of the right-aligned numbers.
std::vector<QString> gewaehlt(const ListControl& liste)
{
    std::vector<QString> e;
    for (int i = 0; i < liste.listCount(); ++i)
        if (liste.selected(i))
            e.push_back(liste.list(i));
    return e;
}
// Gives every entry, selected or not. Comparing the result with ElementsAre therefore checks order
// and number of entries as well as their texts.
std::vector<QString> eintraege(const ListControl& liste)
{
    std::vector<QString> e;
    for (int i = 0; i < liste.listCount(); ++i)
        e.push_back(liste.list(i));
    return e;
}

// Two ways of counting meet in these tests: the form's `zeilen` start at 0, the model's
// `Korrekturauswahl` starts at 1. On the first page row 0 shows `Korrekturauswahl[1]`.
class Fenster : public KorrekturTest {
protected:
    // Adds numbers 1 to `anzahl`, each with a cost of its own: machine 1 costs 11, machine 2 costs
    // 12. A second call in one test would add the same numbers again.
    void maschinen(int anzahl)
    {
        for (int i = 1; i <= anzahl; ++i)
            stamm("Maschinen", i, QStringLiteral("Maschine %1").arg(i), {{QStringLiteral("Kosten"), 10 + i}});
    }
    // Start values and target the master data only: step 1 goes straight to the grid.
    void nurStammdaten(Korrektur& k)
    {
        // The order of the two target clicks matters, because unticking the only ticked target
        // ticks the other. From the start state (measures on, master data off) the reverse order
        // would switch master data on by itself, then off again, and end where it began.
        driver.click(k.optstammdaten);
        driver.click(k.chkstammdaten);
        driver.click(k.chkmassnahmen);
        // A failed ASSERT leaves only this helper; the calling test runs on with the wrong targets
        // and fails at its own checks.
        ASSERT_EQ(k.chkstammdaten.value(), 1);
        ASSERT_EQ(k.chkmassnahmen.value(), 0);
    }
    // `zeile` is a place on the screen, not an item: once the grid has paged to 2, row 0 holds the
    // second item.
    NumberBox& preis(Korrektur& k, int zeile) { return k.zeilen[size_t(zeile)]->txtpreis; }
    // A row is in use when its price field is enabled and also has the input colour. If either is
    // missing the row counts as unused, so the empty-grid check would not notice a row that is
    // merely enabled.
    bool aktiv(Korrektur& k, int zeile) { return preis(k, zeile).enabled() && preis(k, zeile).backColor() == 0x00C0FFFFu; }
    // Types a price into the row and leaves the field towards the next one.
    void tippen(Korrektur& k, int zeile, const char* text)
    {
        driver.focus(preis(k, zeile));
        driver.editText(preis(k, zeile), QString::fromUtf8(text));
        // Focusing the button does not press it, so the step stays. Leaving the field is what
        // starts the price check and hands the price to the model.
        driver.focus(k.cmdzurueck);
    }
};

// One measure line exists, and it belongs to machine 2. Machine 1 has none, which is how the grid
// shows whether items without lines are dropped or kept.
TEST_F(Fenster, StepsFollowTheStartValuesAndTheTargets)
{
    maschinen(2);
    const std::int32_t a = plan(2026, 1);
    // `maschinen` returns no keys, so the key of machine 2 is looked up by its number. The line
    // costs 30 while the master row says 12, which keeps an average apart from a master price.
    linie("Maßnahmenmaschinen", {{QStringLiteral("Maßnahme"), mass(a, "20260301")},
                                 {QStringLiteral("Maschine"), CLng(wert(QStringLiteral("Select Lnummer from Maschinen where nummer = 2")))},
                                 {QStringLiteral("Stunden"), 2}, {QStringLiteral("Kosten"), 30}});
    Korrektur& k = fenster();
    EXPECT_EQ(k.caption(), QStringLiteral(" Preis- und Kostenkorrektur"));
    EXPECT_EQ(k.Schritt, 1);
    EXPECT_TRUE(k.pan1.visible());
    EXPECT_FALSE(k.pan4.visible());
    EXPECT_FALSE(k.cmdzurueck.enabled());
    EXPECT_FALSE(k.cmdOK.enabled());
    // The window opens with start values from the master data and the measures as the only target.
    // The click sequences in the other tests count on this state.
    EXPECT_TRUE(k.optMaschinen.value());
    EXPECT_TRUE(k.optstammdaten.value());
    EXPECT_EQ(k.chkmassnahmen.value(), 1);
    EXPECT_EQ(k.chkstammdaten.value(), 0);
    EXPECT_THAT(eintraege(k.lstmodus), ElementsAre("    1 Maschine 1", "    2 Maschine 2"));
    EXPECT_EQ(k.lstmodus.selCount(), 2);

    // One target always stays ticked.
    driver.click(k.chkmassnahmen);
    EXPECT_EQ(k.chkstammdaten.value(), 1);
    // The first click moved the tick to master data, this one moves it back, so the steps below
    // start again with measures as the only target.
    driver.click(k.chkstammdaten);
    EXPECT_EQ(k.chkmassnahmen.value(), 1);
    EXPECT_EQ(k.chkstammdaten.value(), 0);

    // Measures only: step 3, then the grid without the item that has no line.
    driver.click(k.cmdweiter);
    // Step 2 chooses the measures for the average. With start values from the master data there is
    // nothing to average, so the way leads from 1 to 3.
    EXPECT_EQ(k.Schritt, 3);
    EXPECT_TRUE(k.pan3.visible());
    driver.click(k.cmdweiter);
    EXPECT_EQ(k.Schritt, 4);
    EXPECT_FALSE(k.cmdweiter.enabled());
    EXPECT_TRUE(k.cmdOK.enabled());
    ASSERT_EQ(k.modell.AnzahlAuswahl(), 1);
    // Machine 1 was dropped, so machine 2 moves up to the first row. Its price source is named as
    // master data, and the correction side shows one line with 2 hours.
    EXPECT_EQ(k.zeilen[0]->panBezeichnung.caption(), QStringLiteral("    2 Maschine 2 "));
    EXPECT_EQ(k.zeilen[0]->pands1.caption(), QStringLiteral("Stammdaten   "));
    EXPECT_EQ(k.zeilen[0]->pands2.caption(), QStringLiteral("1 "));
    EXPECT_EQ(k.zeilen[0]->pankg2.caption(), QStringLiteral("2,00 "));
    EXPECT_EQ(k.zeilen[0]->paneinheit.caption(), QStringLiteral("h"));
    driver.click(k.cmdzurueck);
    EXPECT_EQ(k.Schritt, 3);
    driver.click(k.cmdzurueck);
    EXPECT_EQ(k.Schritt, 1);

    // Averages from measures: steps 2, 3 and 4, and back the same way.
    driver.click(k.optmassnahmen);
    // With averages as start values no step is left out, and the way back passes the same steps in
    // reverse.
    for (int schritt : {2, 3, 4}) {
        driver.click(k.cmdweiter);
        EXPECT_EQ(k.Schritt, schritt);
    }
    // The cell now holds the number of averaged lines instead of the master-data text. The price
    // is 2 h at 30 divided by 2 h, which is 30 and not the 12 of the master row.
    EXPECT_EQ(k.zeilen[0]->pands1.caption(), QStringLiteral("1 "));
    EXPECT_DOUBLE_EQ(CDbl(preis(k, 0).value()), 30);
    for (int schritt : {3, 2, 1}) {
        driver.click(k.cmdzurueck);
        EXPECT_EQ(k.Schritt, schritt);
    }

    // Master data to master data: straight to the grid, every item shown.
    nurStammdaten(k);
    driver.click(k.cmdweiter);
    EXPECT_EQ(k.Schritt, 4);
    // With no measures as target, having no line is no reason to drop an item: machine 1 is back,
    // and machine 2 stands in row 1 again.
    EXPECT_EQ(k.modell.AnzahlAuswahl(), 2);
    EXPECT_EQ(k.zeilen[1]->pankg2.caption(), QStringLiteral("Stammdaten   "));
    driver.click(k.cmdzurueck);
    EXPECT_EQ(k.Schritt, 1);
    // The whole walk has to pass without a message. If one appears, its text is printed with the
    // failure.
    EXPECT_EQ(driver.boxCount(), 0) << meldungen().join(u'|').toStdString();
}

TEST_F(Fenster, TheItemColumnIsHeadedByTheChosenCategory)
{
    Korrektur& k = fenster();
    nurStammdaten(k);
    // Machines are already chosen when the window opens. They stand last so that their heading,
    // too, comes from a change of category.
    const std::pair<OptionButton*, const char*> faelle[] = {
        {&k.optDuenger, "Dünger"},
        {&k.optSaatgut, "Saatgut"},
        {&k.optarbeitskraefte, "Arbeitskräfte"},
        {&k.optPflanzenschutzmittel, "Pflanzenschutzmittel"},
        {&k.optSonstigeArtikel, "Sonstige Artikel"},
        {&k.opterntegueter, "Erntegüter"},
        {&k.opternterueckstaende, "Ernterückstände"},
        {&k.optnebenleistungen, "Nebenleistungen"},
        {&k.optausgleichszahlungen, "Ausgleichszahlungen"},
        {&k.optMaschinen, "Maschine"},
    };
    for (const auto& [knopf, kopf] : faelle) {
        driver.click(*knopf);
        driver.click(k.cmdweiter);
        // Stops at the first category that misses the grid; otherwise the click on back would
        // shift the step of each category after it.
        ASSERT_EQ(k.Schritt, 4) << kopf;
        EXPECT_EQ(k.SSPanel9.caption(), QString::fromUtf8(kopf));
        driver.click(k.cmdzurueck);
    }
    EXPECT_EQ(driver.boxCount(), 0) << meldungen().join(u'|').toStdString();
}

TEST_F(Fenster, TheGridShowsEighteenRowsAndPagesOverMore)
{
    Korrektur& k = fenster();
    nurStammdaten(k);
    driver.click(k.cmdweiter);
    // An empty category still opens the grid, with its 18 rows unused. The bar then has the single
    // position 1 and leaves the tab order.
    for (int i = 0; i < Korrektur::Zeilen; ++i)
        EXPECT_FALSE(aktiv(k, i)) << i;
    EXPECT_EQ(k.vsb1.min(), 1);
    EXPECT_EQ(k.vsb1.max(), 1);
    EXPECT_FALSE(k.vsb1.tabStop());
    driver.click(k.cmdzurueck);

    maschinen(18);
    // The window read its machine list while the table was empty. Switching to another category
    // and back loads the list again, which brings in the new rows.
    driver.click(k.optSaatgut);
    driver.click(k.optMaschinen);
    driver.click(k.cmdweiter);
    // Eighteen items fill the grid exactly, so the bar keeps one position and the last row, index
    // 17, is in use.
    EXPECT_EQ(k.vsb1.max(), 1);
    EXPECT_TRUE(aktiv(k, 17));
    driver.click(k.cmdzurueck);

    stamm("Maschinen", 19, QStringLiteral("Maschine 19"));
    driver.click(k.optSaatgut);
    driver.click(k.optMaschinen);
    driver.click(k.cmdweiter);
    // The bar moves by single items, not whole pages: 19 items less 18 rows leave one step, so it
    // runs from 1 to 2 and becomes a tab stop.
    EXPECT_EQ(k.vsb1.max(), 2);
    EXPECT_TRUE(k.vsb1.tabStop());
    // A price typed on the first page stays with its item when the grid pages.
    tippen(k, 1, "55,5");
    driver.scroll(k.vsb1, 2);
    // The bar value is the number of the item in the top row. From 2 the rows hold items 2 to 19,
    // so the price typed into row 1 now shows in row 0.
    EXPECT_EQ(k.Seitenanfang(), 2);
    EXPECT_EQ(k.zeilen[0]->panBezeichnung.caption(), QStringLiteral("    2 Maschine 2 "));
    EXPECT_EQ(k.zeilen[17]->panBezeichnung.caption(), QStringLiteral("   19 Maschine 19 "));
    EXPECT_DOUBLE_EQ(CDbl(preis(k, 0).value()), 55.5);

    // A wrong price stops the paging and the bar goes back.
    driver.focus(preis(k, 3));
    // The field is edited but not left, so the attempt to page is what has to start the price
    // check.
    driver.editText(preis(k, 3), QStringLiteral("1.000.000,00"));
    driver.scroll(k.vsb1, 1);
    EXPECT_EQ(driver.lastBox().prompt, Preismeldung);
    // The refused move is undone completely: bar and page stay at 2, the bar can still be used,
    // and the focus returns to the wrong price.
    EXPECT_EQ(k.vsb1.value(), 2);
    EXPECT_EQ(k.Seitenanfang(), 2);
    EXPECT_TRUE(k.vsb1.enabled());
    EXPECT_TRUE(preis(k, 3).hasFocus());

    // Enter with Enter-as-Tab moves down the prices; from the last row to "Ok".
    EnterAlsTab = 1;
    // Row 16 is the last but one. The first Enter reaches row 17, and the second finds no further
    // row and goes on to the button.
    driver.focus(preis(k, 16));
    driver.pressKey(key::Return);
    EXPECT_TRUE(preis(k, 17).hasFocus());
    driver.pressKey(key::Return);
    EXPECT_TRUE(k.cmdOK.hasFocus());
}

// The cases share one window and build on each other: a refused entry leaves the model at
// 999999.99, the price accepted just before it. Changing the order changes the expected prices.
TEST_F(Fenster, PricesFromZeroTo999999_99)
{
    maschinen(1);
    Korrektur& k = fenster();
    nurStammdaten(k);
    driver.click(k.cmdweiter);
    struct Fall {
        const char* getippt;
        bool gut;
        double preis;
    };
    for (const Fall& f : {Fall{"0", true, 0}, Fall{"999.999,99", true, 999999.99}, Fall{"1.000.000,00", false, 999999.99},
                          Fall{"-1", false, 999999.99}}) {
        SCOPED_TRACE(f.getippt);
        // Boxes pile up in the driver, so they are cleared to count the messages of one case
        // alone.
        driver.clearBoxes();
        tippen(k, 0, f.getippt);
        // Exactly one message is expected for a wrong price; putting the focus back into the field
        // must not raise a second one.
        EXPECT_EQ(driver.boxCount(), f.gut ? 0 : 1);
        if (!f.gut) {
            EXPECT_EQ(driver.lastBox().prompt, Preismeldung);
            EXPECT_EQ(driver.lastBox().title, HinweisTitel);
            EXPECT_TRUE(preis(k, 0).hasFocus());
        }
        EXPECT_DOUBLE_EQ(k.modell.Korrekturauswahl[1].Preis.toDouble(), f.preis);
    }
}

// The four rounds cover each pair of answers on the same rows, so prices carry over. Yes to master
// data alone gives 22 and 20, then yes to measures alone gives 22 and 23.
TEST_F(Fenster, OkAsksPerTargetAndWritesWhatWasAnsweredYes)
{
    const std::int32_t a = plan(2026, 1);
    const std::int32_t m = stamm("Maschinen", 1, QStringLiteral("Traktor"), {{QStringLiteral("Kosten"), 20}});
    const std::int32_t z = linie("Maßnahmenmaschinen", {{QStringLiteral("Maßnahme"), mass(a, "20260301")},
                                                        {QStringLiteral("Maschine"), m}, {QStringLiteral("Stunden"), 2},
                                                        {QStringLiteral("Kosten"), 20}});
    struct Fall {
        int stamm, massnahmen;    // the answers
        double stammpreis, zeilenpreis;
    };
    double vorher = 20;
    int runde = 0;
    for (const Fall& f : {Fall{msg::No, msg::No, 20, 20}, Fall{msg::Yes, msg::No, 22, 20}, Fall{msg::No, msg::Yes, 22, 23},
                          Fall{msg::Yes, msg::Yes, 24, 24}}) {
        SCOPED_TRACE(runde);
        // Each round types a price not used before, 21 to 24, so a write that failed to happen, or
        // happened despite a No, shows in the stored values.
        const double neu = 20 + ++runde;
        Korrektur& k = fenster();
        // Ticks master data in addition to the measures. With both targets set, the button asks
        // both questions.
        driver.click(k.chkstammdaten);
        driver.click(k.cmdweiter);
        driver.click(k.cmdweiter);
        ASSERT_EQ(k.Schritt, 4);
        EXPECT_DOUBLE_EQ(CDbl(preis(k, 0).value()), vorher);
        tippen(k, 0, QString::number(neu).toUtf8().constData());
        driver.clearBoxes();
        // The answers are queued before the click and used up in the order of the questions:
        // master data first, then measures.
        driver.answer({f.stamm, f.massnahmen});
        driver.click(k.cmdOK);
        ASSERT_EQ(driver.boxCount(), 2);
        EXPECT_EQ(driver.boxes()[0].prompt, QStringLiteral("Wollen Sie die korrigierten Werte in die Stammdaten speichern?"));
        EXPECT_EQ(driver.boxes()[1].prompt,
                  QStringLiteral("Wollen Sie die korrigierten Werte in die ausgewählten Maßnahmen speichern?"));
        // No is the preselected button, so an Enter pressed without reading does not save.
        EXPECT_EQ(driver.boxes()[0].defaultButton, 1) << "No";
        // The window closes after two refusals as well. `k` is not used beyond this point; the
        // next round fetches its own window.
        EXPECT_EQ(app().findForm(QStringLiteral("Korrektur")), nullptr);
        EXPECT_DOUBLE_EQ(zahl(QStringLiteral("Select Kosten from Maschinen where Lnummer = %1").arg(m)), f.stammpreis);
        EXPECT_DOUBLE_EQ(zahl(QStringLiteral("Select Kosten from Maßnahmenmaschinen where Lnummer = %1").arg(z)), f.zeilenpreis);
        // Start values come from the master data, so the next round must open with the price that
        // is stored there now.
        vorher = f.stammpreis;
    }
}

TEST_F(Fenster, AFailedSaveKeepsTheWindowAndThePrices)
{
    const std::int32_t a = plan(2026, 1);
    const std::int32_t m = stamm("Maschinen", 1, QStringLiteral("Traktor"), {{QStringLiteral("Kosten"), 20}});
    linie("Maßnahmenmaschinen", {{QStringLiteral("Maßnahme"), mass(a, "20260301")}, {QStringLiteral("Maschine"), m},
                                 {QStringLiteral("Stunden"), 2}, {QStringLiteral("Kosten"), 20}});
    // The trigger is created over a separate connection and stays in the database file after that
    // is closed. It refuses updates of the machine lines only; the master table can still be
    // written.
    sqlite3* roh = nullptr;
    ASSERT_EQ(sqlite3_open(folders.dataFile(BetriebDatei).toUtf8().constData(), &roh), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(roh, "CREATE TRIGGER sperre BEFORE UPDATE ON Maßnahmenmaschinen BEGIN SELECT RAISE(ABORT, 'gesperrt'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(roh);
    // Held in a local until the end of the test, so that the connection that runs the trigger is
    // there when the save happens.
    const Database triggerfaehig = TriggerAusfuehren(folders.dataFile(BetriebDatei));
    Korrektur& k = fenster();
    driver.click(k.chkstammdaten);
    driver.click(k.cmdweiter);
    driver.click(k.cmdweiter);
    tippen(k, 0, "25");
    driver.answer({msg::Yes, msg::Yes});
    driver.click(k.cmdOK);
    // Only the beginning and the separator are compared, which leaves the database's own wording
    // free.
    EXPECT_TRUE(driver.lastBox().prompt.startsWith(QStringLiteral("Fehler: "))) << driver.lastBox().prompt.toStdString();
    EXPECT_TRUE(driver.lastBox().prompt.contains(QStringLiteral(" / ")));
    EXPECT_NE(app().findForm(QStringLiteral("Korrektur")), nullptr);
    // The typed price and both buttons stay available, so the user can try again or cancel without
    // entering anything twice.
    EXPECT_DOUBLE_EQ(CDbl(preis(k, 0).value()), 25);
    EXPECT_TRUE(k.cmdOK.enabled());
    EXPECT_TRUE(k.cmdAbbrechen.enabled());
    // The master row could have been written, since no trigger guards it. Finding 20 here shows
    // that both targets are saved together or not at all.
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("Select Kosten from Maschinen where Lnummer = %1").arg(m)), 20);
}

// A master-data window open on the item shows the price the correction saved.
TEST_F(Fenster, AnOpenMasterDataWindowShowsTheSavedPrice)
{
    const std::int32_t kas = stamm("Dünger", 1, QStringLiteral("KAS"), {{QStringLiteral("einheit"), kg}, {QStringLiteral("preis"), 0.3}});
    Korrektur& k = fenster();
    StammdatenZeigen(app());
    // Inside the fixture the bare name `stamm` is the function that adds master rows, so the form
    // class has to be named with its namespace.
    driver.chooseNode(app().loadedForm<fq::stamm>()->tvStammdaten, QStringLiteral("Dünger"));
    frmDuenger* duenger = app().loadedForm<frmDuenger>();
    ASSERT_NE(duenger, nullptr);
    duenger->datListe.recordset().FindFirst(QStringLiteral("Lnummer = ?"), {kas});
    // The reference is taken before the save and read again after it, so this very control has to
    // change without the user moving to another record.
    NumberBox& preisfeld = duenger->zahl(QStringLiteral("txtDüngerPreis"));
    ASSERT_DOUBLE_EQ(CDbl(preisfeld.value()), 0.3);

    driver.click(k.optDuenger);
    nurStammdaten(k);
    driver.click(k.cmdweiter);
    tippen(k, 0, "0,45");
    // One answer is enough, because only the master-data target is ticked and only its question
    // appears.
    driver.answer(msg::Yes);
    driver.click(k.cmdOK);
    EXPECT_EQ(app().findForm(QStringLiteral("Korrektur")), nullptr);
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("Select preis from Dünger where Lnummer = %1").arg(kas)), 0.45);
    EXPECT_DOUBLE_EQ(CDbl(preisfeld.value()), 0.45);
    // Showing the new price must not move the window to another record; it still stands on the
    // item found before the save.
    EXPECT_EQ(CLng(duenger->datListe.recordset().Fields(QStringLiteral("Lnummer")).Value()), kas);
}

TEST_F(Fenster, EscClosesWithoutStoring)
{
    const std::int32_t m = stamm("Maschinen", 1, QStringLiteral("Traktor"), {{QStringLiteral("Kosten"), 20}});
    Korrektur& k = fenster();
    nurStammdaten(k);
    driver.click(k.cmdweiter);
    tippen(k, 0, "30");
    // The price 30 was accepted when the field was left, so the model already holds it. The 20
    // still stored at the end shows that Esc throws it away.
    driver.focus(preis(k, 0));
    driver.pressKey(key::Escape);
    EXPECT_EQ(app().findForm(QStringLiteral("Korrektur")), nullptr);
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("Select Kosten from Maschinen where Lnummer = %1").arg(m)), 20);
}

// The filter sides: the latest year, the cascade of lists, the crop kinds.
TEST_F(Fenster, TheFiltersNarrowTheCroppingRecordsInCascade)
{
    // This is the only measure in the test, so the start date further down can come from nowhere
    // else.
    mass(plan(2025, 3), "20250301");
    plan(2026, 12, {{QStringLiteral("Teil"), 2}, {QStringLiteral("feldstückbezeichnung"), QStringLiteral(" Acker ")}});
    plan(2026, 5);
    // A second record on plot 5 with another crop kind. The plot list has one entry per cropping
    // record, so the same text appears twice.
    plan(2026, 5, {{QStringLiteral("frucht"), 3}});
    Korrektur& k = fenster();
    // Both filters start out alike. The latest year alone is preselected, and the plots are sorted
    // by number, with blanks around the name removed and the part added.
    for (Massnahmenfilter* s : {&k.seite1, &k.seite2}) {
        EXPECT_THAT(eintraege(s->liste(Massnahmenfilter::Jahre)), ElementsAre("2025", "2026"));
        EXPECT_THAT(gewaehlt(s->liste(Massnahmenfilter::Jahre)), ElementsAre("2026"));
        EXPECT_THAT(gewaehlt(s->liste(Massnahmenfilter::Nutzungsarten)), ElementsAre("Acker"));
        EXPECT_THAT(gewaehlt(s->liste(Massnahmenfilter::Kulturen)), ElementsAre("   11 Weizen"));
        EXPECT_THAT(gewaehlt(s->liste(Massnahmenfilter::Schlaege)),
                    ElementsAre("    5 Feld 5", "    5 Feld 5", "   12 Acker Teil 2"));
        EXPECT_EQ(s->chkHauptfrucht.value() + s->chkNebenfrucht.value() + s->chkZwischenfrucht.value(), 3);
        // The date comes from the 2025 measure although only 2026 is selected, so the choice of
        // year does not limit it.
        EXPECT_EQ(s->txtDatumVon.storedText(), QStringLiteral("20250301"));
    }
    Massnahmenfilter& s = k.seite1;
    // Only catch crops.
    driver.click(s.chkHauptfrucht);
    driver.click(s.chkNebenfrucht);
    EXPECT_EQ(s.AuswahlFrucht(), QStringLiteral(" and Frucht=3 "));
    EXPECT_THAT(eintraege(s.liste(Massnahmenfilter::Schlaege)), ElementsAre("    5 Feld 5"));
    EXPECT_THAT(eintraege(k.seite2.liste(Massnahmenfilter::Schlaege)).size(), 3u) << "the other side stays";
    // The last crop kind cannot be unticked: the main crops come back.
    driver.click(s.chkZwischenfrucht);
    EXPECT_EQ(s.chkHauptfrucht.value(), 1);
    EXPECT_EQ(s.AuswahlFrucht(), QStringLiteral(" and Frucht=1 "));
    // Ticks the two missing crop kinds again. Without them the catch-crop record would be absent
    // and the count of three plots below would not be reached.
    driver.click(s.chkNebenfrucht);
    driver.click(s.chkZwischenfrucht);

    // Removing the last usage type empties and switches off the lists below it.
    driver.toggleListEntry(s.liste(Massnahmenfilter::Nutzungsarten), 0);
    for (auto l : {Massnahmenfilter::Kulturen, Massnahmenfilter::Sorten, Massnahmenfilter::Codes, Massnahmenfilter::Schlaege}) {
        EXPECT_EQ(s.liste(l).listCount(), 0) << l;
        EXPECT_FALSE(s.liste(l).enabled()) << l;
    }
    // Selecting the usage type again refills the lists below it, down to all three plots of 2026.
    driver.click(s.alleKnopf(Massnahmenfilter::Nutzungsarten));
    EXPECT_EQ(s.liste(Massnahmenfilter::Schlaege).listCount(), 3);

    // "Alle" on the year list leaves the first year, and the lists follow it.
    driver.click(s.alleKnopf(Massnahmenfilter::Jahre));
    EXPECT_THAT(gewaehlt(s.liste(Massnahmenfilter::Jahre)), ElementsAre("2025"));
    EXPECT_THAT(eintraege(s.liste(Massnahmenfilter::Schlaege)), ElementsAre("    3 Feld 3"));
    // The second filter is still on 2026, since a click on one side does not touch the other.
    driver.click(k.seite2.alleKnopf(Massnahmenfilter::Jahre));
    EXPECT_THAT(gewaehlt(k.seite2.liste(Massnahmenfilter::Jahre)), ElementsAre("2025"));
}

TEST_F(Fenster, DatesComeFromTheMeasuresAndAnEmptyPlotChoiceIsNamed)
{
    const std::int32_t a = plan(2026, 1);
    // Both measures belong to the 2026 record, yet one lies in 2025. The range runs from the
    // earliest to the latest measure date, not over the calendar year of the plan.
    mass(a, "20250910");
    mass(a, "20260720");
    const std::int32_t m = stamm("Maschinen", 1, QStringLiteral("Traktor"));
    (void)m;
    Korrektur& k = fenster();
    EXPECT_EQ(k.seite1.txtDatumVon.storedText(), QStringLiteral("20250910"));
    EXPECT_EQ(k.seite2.txtDatumBis.storedText(), QStringLiteral("20260720"));
    // Selecting everything first makes the state known; toggling the only plot then surely leaves
    // none selected.
    driver.click(k.seite2.alleKnopf(Massnahmenfilter::Schlaege));
    driver.toggleListEntry(k.seite2.liste(Massnahmenfilter::Schlaege), 0);
    EXPECT_EQ(k.seite2.liste(Massnahmenfilter::Schlaege).selCount(), 0);
    driver.click(k.cmdweiter);
    driver.click(k.cmdweiter);
    // The notice appears once and does not hold the user back: the grid is reached all the same.
    EXPECT_EQ(k.Schritt, 4);
    EXPECT_THAT(meldungen(), ElementsAre(QStringLiteral("Für die Korrektur ist kein Schlag ausgewählt: die korrigierten "
                                                        "Werte werden in keine Maßnahme gespeichert.")));
}

// In English the notice of an empty plot choice, the master-data figure of the grid and the questions of "Ok" come
// from the text table.
TEST_F(Fenster, InEnglishTheNoticeTheGridAndTheQuestionsAreTranslated)
{
    const std::int32_t a = plan(2026, 1);
    mass(a, "20260301");
    stamm("Maschinen", 1, QStringLiteral("Traktor"), {{QStringLiteral("Kosten"), 20}});
    // Set before the window is opened, so that its texts are built in English from the start.
    Sprache = 2;
    Korrektur& k = fenster();
    driver.click(k.seite2.alleKnopf(Massnahmenfilter::Schlaege));
    driver.toggleListEntry(k.seite2.liste(Massnahmenfilter::Schlaege), 0);
    // With master data as a second target, the button asks both questions, the one about measures
    // even though no plot is chosen.
    driver.click(k.chkstammdaten);
    driver.click(k.cmdweiter);
    driver.click(k.cmdweiter);
    ASSERT_EQ(k.Schritt, 4);
    EXPECT_THAT(meldungen(), ElementsAre(QStringLiteral("No plot is chosen for the correction: the corrected values are "
                                                        "saved into no measure.")));
    EXPECT_EQ(k.zeilen[0]->pands1.caption(), QStringLiteral("Master data   "));
    // Removes the notice, so that the two questions are boxes 0 and 1.
    driver.clearBoxes();
    driver.answer({msg::No, msg::No});
    driver.click(k.cmdOK);
    ASSERT_EQ(driver.boxCount(), 2);
    EXPECT_EQ(driver.boxes()[0].prompt, QStringLiteral("Do you want to save the corrected values into the master data?"));
    EXPECT_EQ(driver.boxes()[1].prompt, QStringLiteral("Do you want to save the corrected values into the chosen measures?"));
    // `Sprache` is global, so German is set back for tests that run later in the same process.
    Sprache = 1;
}

TEST_F(Fenster, TheMenuEntryOpensTheWindow)
{
    // The list of registered windows is global. Clearing it first proves that the entry comes from
    // the call below; clearing it at the end leaves nothing behind for other tests.
    AngemeldeteFenster().clear();
    KorrekturEinrichten();
    EXPECT_TRUE(FensterAngemeldet(QStringLiteral("Korrektur")));
    Korrektur& k = fenster();
    // Compares addresses: loading by name must hand back the window that is already open, not a
    // second one.
    EXPECT_EQ(&FensterLaden(app(), QStringLiteral("Korrektur")), &k);
    EXPECT_TRUE(k.mdiChild());
    AngemeldeteFenster().clear();
}

} // namespace
} // namespace fq::test
