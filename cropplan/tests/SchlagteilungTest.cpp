/*
 * Drives the split and merge windows of the cropping plan through simulated clicks and typing,
 * then checks the outcome in the farm's tables. A test writes its Anbau rows, opens the plan,
 * selects a row and opens a window from there. Both windows take their plot from the plan's
 * current row, so some tests move the list while a window is open and call driver.activate() to
 * hand over the new row. Refusals are read from the last message box, and row counts show that
 * nothing was written. The failure tests make one write fail and expect the rows as they were
 * before.
 */
#include "cropplan/AnbauplanTeilen.h"
#include "cropplan/AnbauplanZ.h"
#include "cropplan/tests/AnbauplanTestSupport.h"
#include "testsupport/FeindlicheWerte.h"

#include "ui/Einstellungen.h"
#include "testsupport/Schreibfehler.h"

namespace fq::test {

namespace {

// Holds the crop the tests share and the way into both windows. teilen() and zusammenlegen()
// select the row before they click, because the buttons act on the plan's current row.
class SchlagteilungTest : public AnbauplanTest {
protected:
    SchlagteilungTest()
    {
        // Has to be stored before a test opens the plan; the split window's header later reads
        // "Erntejahr: 2015".
        EinstellungSpeichern("FQ", "EinstellungJahr", "2015");
        weizen = kultur(10, "Weizen", 0);
    }

    // The window belongs to the application, not to the caller. A successful OK unloads it, so
    // read its fields before that click and afterwards look at the plan and the tables.
    AnbauplanTeilen& teilen(Anbauplan& plan, std::int32_t schluessel)
    {
        waehlen(plan, schluessel);
        driver.click(plan.cmdTeilen);
        AnbauplanTeilen* t = app().loadedForm<AnbauplanTeilen>();
        EXPECT_NE(t, nullptr);
        return *t;
    }
    // Types the new part's area and presses OK.
    void neueFlaeche(AnbauplanTeilen& t, const QString& flaeche)
    {
        driver.editText(t.txtSchlag2, flaeche);
        driver.click(t.cmdOK);
    }
    // Returns a pointer where teilen() gives a reference, because no window is an expected outcome
    // here: a plot without a fitting partner gets a message and the result is null.
    AnbauplanZ* zusammenlegen(Anbauplan& plan, std::int32_t schluessel)
    {
        waehlen(plan, schluessel);
        driver.click(plan.cmdZusammenlegen);
        return app().loadedForm<AnbauplanZ>();
    }
    double zahl(std::int32_t schluessel, const QString& feld) { return anbauWert(schluessel, feld).toDouble(); }
    // A split adds one row, so the highest key is the new part's as long as keys are handed out in
    // ascending order. Call it before inserting anything else into Anbau.
    std::int32_t neuesterAnbau() { return wert("select Max(Lnummer) AS m from Anbau", "m").toLong(); }

    std::int32_t weizen = 0;
};

} // namespace

// Splits 4 ha into 3 and 1, so the new part gets a quarter: BFläche 3,8 becomes 0,95 and 2,85,
// labour 10 hours become 2,5 and 7,5, fertiliser 400 becomes 100 and 300. The price per unit, the
// machine hours and the stock booking are not divided.
TEST_F(SchlagteilungTest, SplitDividesThePlotAndItsMeasures)
{
    // Part 0 is the undivided plot, whose caption has no part suffix. The split turns this row
    // into part 1 and adds part 2.
    const std::int32_t alt = anbau(7, 0, 4.0, weizen);
    // The measure's first-save time goes with its copy on the new part: the dressing was recorded then.
    const std::int32_t m = anfuegen("Maßnahmen", {{"anbau", alt}, {"Nummer", 5}, {"Teil", 0}, {"fläche", 4.0},
                                                  {"BFläche", Variant(Currency::fromDouble(3.8))},
                                                  {"Erfasst", QStringLiteral("20250110183000")}});
    // Has no BFläche and no Erfasst: the split must carry both over as null and not turn them into
    // 0 or a new time.
    const std::int32_t ohneB = anfuegen("Maßnahmen", {{"anbau", alt}, {"Nummer", 6}, {"fläche", 4.0},
                                                      {"BFläche", Variant::null()}});
    anfuegen("Maßnahmenarbeitskräfte", {{"Maßnahme", m}, {"Stunden", 10.0}, {"Kosteneingabe", 0}});
    // Kosteneingabe is 1 here and 0 in the labour row; with 1 the 10 hours stand undivided on both
    // parts afterwards.
    anfuegen("Maßnahmenmaschinen", {{"Maßnahme", m}, {"Stunden", 10.0}, {"Kosteneingabe", 1}});
    anfuegen("Maßnahmendünger", {{"Maßnahme", m}, {"menge", 400.0}, {"preis", Variant(Currency::fromDouble(0.5))},
                                 {"Preiseingabe", 0}});
    // Has to stay a single row: a copy for the new part would book the 400 twice.
    anfuegen("Lagerbuchungen", {{"Maßnahme", m}, {"Menge", 400.0}});
    Anbauplan& plan = oeffnen();
    AnbauplanTeilen& t = teilen(plan, alt);
    EXPECT_EQ(t.txtFeldstueck1.text(), "   7 Feld 7");
    EXPECT_EQ(t.txtFeldstueck2.text(), "   7 Feld 7 Teil 2");
    EXPECT_EQ(t.txtFeldstueck3.text(), "   7 Feld 7 Teil 1");
    EXPECT_EQ(t.panHeader.caption(), "Erntejahr: 2015 ,  Variante: IST-Variante");
    // Typing alone updates the remainder, before OK: 4 - 1 gives "3,00".
    driver.editText(t.txtSchlag2, "1");
    EXPECT_EQ(t.txtSchlag3.text(), "3,00");
    driver.click(t.cmdOK);
    EXPECT_EQ(app().loadedForm<AnbauplanTeilen>(), nullptr);

    const std::int32_t neu = neuesterAnbau();
    EXPECT_EQ(anbauWert(alt, "Teil").toLong(), 1);
    EXPECT_EQ(anbauWert(neu, "Teil").toLong(), 2);
    EXPECT_DOUBLE_EQ(zahl(alt, "teilfläche"), 3.0);
    EXPECT_DOUBLE_EQ(zahl(neu, "teilfläche"), 1.0);
    // Checks the sum of both parts, so that the split neither loses nor adds area.
    EXPECT_DOUBLE_EQ(zahl(alt, "Teilflächeqm") + zahl(neu, "Teilflächeqm"), 4.0);
    // A single blank, neither empty nor null.
    EXPECT_EQ(anbauWert(neu, "Teilbezeichnung").toString(), " ");
    EXPECT_EQ(plan.grdAnbauplan.rowCount(), 2);
    // The list now shows both parts but stays on the old plot, which kept its key.
    EXPECT_EQ(plan.aktuellerSchluessel(), alt);

    // Looks a measure up by plot and number: the copy has a key of its own but keeps the number of
    // its original.
    const auto massnahme = [&](std::int32_t anbauSchluessel, int nummer, const QString& feld) {
        return wert("select * from Maßnahmen where anbau = ? and Nummer = ?", feld, {anbauSchluessel, nummer});
    };
    EXPECT_DOUBLE_EQ(massnahme(neu, 5, "BFläche").toDouble(), 0.95);
    EXPECT_DOUBLE_EQ(massnahme(alt, 5, "BFläche").toDouble(), 2.85);
    EXPECT_DOUBLE_EQ(massnahme(neu, 5, "fläche").toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(massnahme(alt, 5, "fläche").toDouble(), 3.0);
    EXPECT_EQ(massnahme(neu, 5, "Teil").toLong(), 2);
    EXPECT_EQ(massnahme(neu, 5, "Erfasst").toString(), "20250110183000");
    EXPECT_EQ(massnahme(alt, 5, "Erfasst").toString(), "20250110183000");
    EXPECT_TRUE(massnahme(neu, 6, "Erfasst").isNull()) << "a measure saved before the time was kept has none";
    EXPECT_TRUE(massnahme(neu, 6, "BFläche").isNull());
    EXPECT_TRUE(massnahme(alt, 6, "BFläche").isNull());
    const std::int32_t neueM = massnahme(neu, 5, "Lnummer").toLong();
    // The table name is put into the text because a name cannot be a bound parameter; the key is
    // bound.
    const auto detail = [&](const char* tabelle, std::int32_t mSchluessel, const QString& feld) {
        return wert(QStringLiteral("select * from [%1] where Maßnahme = ?").arg(QString::fromUtf8(tabelle)), feld,
                    {mSchluessel})
            .toDouble();
    };
    EXPECT_DOUBLE_EQ(detail("Maßnahmenarbeitskräfte", neueM, "Stunden"), 2.5);
    EXPECT_DOUBLE_EQ(detail("Maßnahmenarbeitskräfte", m, "Stunden"), 7.5);
    EXPECT_DOUBLE_EQ(detail("Maßnahmenmaschinen", neueM, "Stunden"), 10.0);
    EXPECT_DOUBLE_EQ(detail("Maßnahmenmaschinen", m, "Stunden"), 10.0);
    EXPECT_DOUBLE_EQ(detail("Maßnahmendünger", neueM, "menge"), 100.0);
    EXPECT_DOUBLE_EQ(detail("Maßnahmendünger", m, "menge"), 300.0);
    EXPECT_DOUBLE_EQ(detail("Maßnahmendünger", neueM, "preis"), 0.5);
    EXPECT_EQ(anzahl("select * from Lagerbuchungen"), 1);
    // The original measure keeps its key and its plot; what the new part has is a copy.
    EXPECT_EQ(anzahl("select * from Maßnahmen where Lnummer = ? and anbau = ?", {ohneB, alt}), 1);
}

// Both ends are excluded: 0 leaves no new part, and 4, the whole plot, leaves no remainder.
TEST_F(SchlagteilungTest, SplitRefusesAreasOutsideThePlot)
{
    const std::int32_t alt = anbau(7, 0, 4.0, weizen);
    Anbauplan& plan = oeffnen();
    AnbauplanTeilen& t = teilen(plan, alt);
    // Each text that is no area between 0,01 ha and the plot's, also those beyond the field's range and the
    // number format, gets the area's message and writes nothing; none raises an error out of the change handler.
    // A text that is no number of the program's format ("2.5", which would read as 25) has the format after it.
    const QStringList keineZahl{"abc", "1,5.3", "2.5", "NaN", "inf", "-inf"};
    // The empty text and "1e308" are not in keineZahl and get the area's message without the
    // format hint. "0,001" is a valid number but lies below 0,01.
    for (const char* flaeche : {"0", "4", "5", "", "-1", "abc", "1,5.3", "2.5", "99999999", "1e308", "-1e308",
                                "100000000000000000", "NaN", "inf", "-inf", "0,001"}) {
        // Without this the boxes of earlier texts would count too; now the count of one covers
        // typing and OK together.
        driver.clearBoxes();
        neueFlaeche(t, QString::fromUtf8(flaeche));
        ASSERT_EQ(driver.boxCount(), 1) << flaeche;
        QString meldung = text("AnbauplanTeilen", "txtSchlag2", "", "fehler1") + "\n\n"
                          + text("AnbauplanTeilen", "txtSchlag2", "", "fehler2");
        if (keineZahl.contains(QString::fromUtf8(flaeche)))
            meldung += "\n\n" + text("Allgemein", "Zahlformat", "", "hinweis");
        EXPECT_EQ(driver.lastBox().prompt, meldung) << flaeche;
        EXPECT_EQ(anzahl("select * from Anbau"), 1);
    }
    // The same window still works after the refusals and takes the smallest area: 4 - 0,01 leaves
    // 3,99.
    neueFlaeche(t, "0,01");
    EXPECT_EQ(anzahl("select * from Anbau"), 2);
    EXPECT_DOUBLE_EQ(zahl(alt, "teilfläche"), 3.99);
}

TEST_F(SchlagteilungTest, TheAreaTakesOrRefusesHostileValues)
{
    AnbauplanTeilen& t = teilen(oeffnen(), anbau(7, 0, 4.0, weizen));
    const FeindlicheEingabe eingabe = FeindlicheWerteEintippen(driver, t, t.cmdOK);
    // If no field had been tried, the empty error list below would prove nothing.
    EXPECT_GE(eingabe.felder, 1);
    EXPECT_TRUE(eingabe.fehler.isEmpty()) << eingabe.fehler.join(u'\n').toStdString();
    // Still one row, so none of the values led to a split.
    EXPECT_EQ(anzahl("select * from Anbau"), 1);
}

TEST_F(SchlagteilungTest, SplitFindsTheNextPartByTheFieldPieceAndFollowsTheList)
{
    anbau(3, 1, 1.0, weizen);
    const std::int32_t zwei = anbau(3, 2, 2.0, weizen);
    // Differs in frucht but still counts for the next part number: after parts 1, 2 and 3 the new
    // one is 4. Part 9 below lies on another Feldstück and is passed over.
    anbau(3, 3, 1.0, weizen, {{"frucht", 3}});
    // Another field piece with the same number does not count.
    anbau(3, 9, 1.0, weizen, {{"feldstück", 5000}});
    const std::int32_t anderer = anbau(4, 0, 5.0, weizen);
    Anbauplan& plan = oeffnen();
    AnbauplanTeilen& t = teilen(plan, anderer);
    driver.editText(t.txtSchlag2, "1");
    EXPECT_EQ(t.txtSchlag3.text(), "4,00");
    // The list moves on while the window stays open: the window follows the list, the remainder its plot.
    waehlen(plan, zwei);
    // The typed 1 stays, while the remainder is worked out anew from the plot now current: 2 - 1
    // gives "1,00" instead of 4,00.
    driver.activate(t);
    EXPECT_EQ(t.txtFeldstueck2.text(), "   3 Feld 3 Teil 4");
    EXPECT_EQ(t.txtFeldstueck3.text(), "   3 Feld 3 Teil 2");
    EXPECT_EQ(t.txtSchlag3.text(), "1,00");
    driver.click(t.cmdOK);
    EXPECT_DOUBLE_EQ(zahl(zwei, "teilfläche"), 1.0);
    EXPECT_EQ(anbauWert(neuesterAnbau(), "Teil").toLong(), 4);
}

// The write fails in a detail table, yet the plot, its measure and the fertiliser row must all
// read as before, so the split has to be one transaction.
TEST_F(SchlagteilungTest, FailedSplitLeavesNothingWritten)
{
    const std::int32_t alt = anbau(7, 0, 4.0, weizen);
    const std::int32_t m = anfuegen("Maßnahmen", {{"anbau", alt}, {"Nummer", 5}, {"fläche", 4.0}});
    anfuegen("Maßnahmendünger", {{"Maßnahme", m}, {"menge", 400.0}, {"Preiseingabe", 0}});
    schreibenScheitertIn("Maßnahmendünger");
    Anbauplan& plan = oeffnen();
    AnbauplanTeilen& t = teilen(plan, alt);
    neueFlaeche(t, "1");
    EXPECT_TRUE(driver.lastBox().prompt.startsWith("Bei der 'Schlagteilung' ist folgender Fehler aufgetreten:"))
        << driver.lastBox().prompt.toStdString();
    EXPECT_EQ(anzahl("select * from Anbau"), 1);
    EXPECT_EQ(anzahl("select * from Maßnahmen"), 1);
    EXPECT_DOUBLE_EQ(zahl(alt, "teilfläche"), 4.0);
    EXPECT_EQ(anbauWert(alt, "Teil").toLong(), 0);
    EXPECT_DOUBLE_EQ(wert("select * from Maßnahmendünger", "menge").toDouble(), 400.0);
    // The window closes after a successful split; here it stays open with the input.
    EXPECT_NE(app().loadedForm<AnbauplanTeilen>(), nullptr);
}

// Areas add up, 1,25 + 0,75 = 2,00, and so does Teilertragsmeßzahl, 30 + 20 = 50, with no
// averaging. As no other part is left, the merged plot goes back to part 0 and loses its suffix.
TEST_F(SchlagteilungTest, MergeSumsTwoPartsIntoOne)
{
    const std::int32_t eins = anbau(5, 1, 1.25, weizen, {{"Teilertragsmeßzahl", 30.0}});
    const std::int32_t zwei = anbau(5, 2, 0.75, weizen, {{"Teilertragsmeßzahl", 20.0}});
    Anbauplan& plan = oeffnen();
    AnbauplanZ* z = zusammenlegen(plan, eins);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->txtSchlag3.text(), "2,00");
    EXPECT_EQ(z->txtFeldstueck3.text(), "   5 Feld 5");
    // The partner is already chosen when the window opens, so OK works at once.
    EXPECT_EQ(z->cboSchlag.text(), "   5 Feld 5 Teil 2");
    driver.click(z->cmdOK);
    EXPECT_EQ(app().loadedForm<AnbauplanZ>(), nullptr);
    // The partner's row goes; the row selected in the plan survives with its key.
    EXPECT_EQ(anzahl("select * from Anbau where Lnummer = ?", {zwei}), 0);
    EXPECT_EQ(anbauWert(eins, "Teil").toLong(), 0);
    EXPECT_DOUBLE_EQ(zahl(eins, "teilfläche"), 2.0);
    EXPECT_DOUBLE_EQ(zahl(eins, "Teilflächeqm"), 2.0);
    EXPECT_DOUBLE_EQ(zahl(eins, "Teilertragsmeßzahl"), 50.0);
    EXPECT_EQ(plan.aktuellerSchluessel(), eins);
}

// Part 3 takes in part 1 while part 2 remains. The surviving row is that of part 3, but it gets
// the lower number, 1.
TEST_F(SchlagteilungTest, MergeKeepsTheLowerPartWhileOthersRemain)
{
    const std::int32_t eins = anbau(5, 1, 1.0, weizen);
    anbau(5, 2, 1.0, weizen);
    const std::int32_t drei = anbau(5, 3, 1.0, weizen);
    Anbauplan& plan = oeffnen();
    AnbauplanZ* z = zusammenlegen(plan, drei);
    ASSERT_NE(z, nullptr);
    driver.chooseLookupRow(z->cboSchlag, 0);
    EXPECT_EQ(z->txtFeldstueck3.text(), "   5 Feld 5 Teil 1");
    driver.click(z->cmdOK);
    EXPECT_EQ(anzahl("select * from Anbau where Lnummer = ?", {eins}), 0);
    EXPECT_EQ(anbauWert(drei, "Teil").toLong(), 1);
}

// Each pair shares a field but fails on one point: no variety on either side, another crop,
// another frucht, another year. Two missing varieties do not count as equal.
TEST_F(SchlagteilungTest, MergeOffersOnlyPlotsOfTheSameCrop)
{
    const std::int32_t gerste = kultur(11, "Gerste", 0);
    const std::int32_t ohneSorte = anbau(1, 1, 1.0, weizen, {{"Sorte", Variant::null()}});
    anbau(1, 2, 1.0, weizen, {{"Sorte", Variant::null()}});
    const std::int32_t andereKultur = anbau(2, 1, 1.0, weizen);
    anbau(2, 2, 1.0, gerste);
    const std::int32_t andereArt = anbau(3, 1, 1.0, weizen);
    anbau(3, 2, 1.0, weizen, {{"frucht", 3}});
    const std::int32_t anderesJahr = anbau(4, 1, 1.0, weizen);
    anbau(4, 2, 1.0, weizen, {{"Jahr", 2014}});
    Anbauplan& plan = oeffnen();
    for (std::int32_t k : {ohneSorte, andereKultur, andereArt, anderesJahr}) {
        driver.clearBoxes();
        EXPECT_EQ(zusammenlegen(plan, k), nullptr);
        ASSERT_EQ(driver.boxCount(), 1);
        EXPECT_TRUE(driver.lastBox().prompt.startsWith("Dieser Schlag kann nicht mit einem anderen Schlag"));
    }
    EXPECT_EQ(anzahl("select * from Anbau"), 8);
}

// Measures on either plot block the merge, and the message names which one has them. The measure
// starts on the second plot and is then moved to the first with the window still open.
TEST_F(SchlagteilungTest, MergeRefusesPlotsWithMeasures)
{
    const std::int32_t eins = anbau(5, 1, 1.0, weizen);
    const std::int32_t zwei = anbau(5, 2, 1.0, weizen);
    const std::int32_t m = anfuegen("Maßnahmen", {{"anbau", zwei}, {"Nummer", 1}});
    Anbauplan& plan = oeffnen();
    AnbauplanZ* z = zusammenlegen(plan, eins);
    ASSERT_NE(z, nullptr);
    driver.click(z->cmdOK);
    EXPECT_EQ(driver.lastBox().prompt, "Sie können diese beiden Schläge nicht zusammenlegen, da dem zweiten Schlag "
                                       "bereits Maßnahmen zugeordnet sind.");
    {
        // The block lets the recordset go out of scope before the next click runs its own queries.
        auto rs = db.openRecordset("select * from Maßnahmen where Lnummer = ?", {m});
        rs->MoveFirst();
        rs->Edit();
        rs->Fields("anbau").setValue(eins);
        rs->Update();
    }
    driver.click(z->cmdOK);
    EXPECT_EQ(driver.lastBox().prompt, "Sie können diese beiden Schläge nicht zusammenlegen, da dem ersten Schlag "
                                       "bereits Maßnahmen zugeordnet sind.");
    EXPECT_EQ(anzahl("select * from Anbau"), 2);
    EXPECT_NE(app().loadedForm<AnbauplanZ>(), nullptr);
}

TEST_F(SchlagteilungTest, MergeWithoutPartnerDoesNothingAndAFailureRollsBack)
{
    const std::int32_t eins = anbau(5, 1, 1.0, weizen);
    const std::int32_t zwei = anbau(5, 2, 1.0, weizen);
    const std::int32_t allein = anbau(6, 0, 1.0, weizen);
    Anbauplan& plan = oeffnen();
    AnbauplanZ* z = zusammenlegen(plan, eins);
    ASSERT_NE(z, nullptr);
    // The list moves to a plot without partner while the window is open: OK does nothing.
    waehlen(plan, allein);
    driver.activate(*z);
    driver.clearBoxes();
    driver.click(z->cmdOK);
    // Not even a message appears.
    EXPECT_EQ(driver.boxCount(), 0);
    EXPECT_EQ(anzahl("select * from Anbau"), 3);

    // A failing update after the delete: the second plot is back.
    waehlen(plan, eins);
    driver.activate(*z);
    // The trigger goes into the data file through a connection of its own. It stops updates and
    // lets deletes pass, so the failure comes after the partner's row is gone, and finding that
    // row again proves the rollback.
    sqlite3* roh = nullptr;
    ASSERT_EQ(sqlite3_open(folders.dataFile(BetriebDatei).toUtf8().constData(), &roh), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(roh, "CREATE TRIGGER scheitern BEFORE UPDATE ON Anbau BEGIN SELECT RAISE(ABORT, 'x'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(roh);
    // Kept in a variable so that it lives through the click below.
    const Database triggerfaehig = TriggerAusfuehren(folders.dataFile(BetriebDatei));
    driver.click(z->cmdOK);
    EXPECT_TRUE(driver.lastBox().prompt.startsWith("Bei der 'Schlagzusammenlegung' ist folgender Fehler aufgetreten:"));
    EXPECT_EQ(anzahl("select * from Anbau where Lnummer = ?", {zwei}), 1);
    EXPECT_DOUBLE_EQ(zahl(eins, "teilfläche"), 1.0);
}

} // namespace fq::test
