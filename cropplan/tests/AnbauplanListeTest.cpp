/*
 * Drives the cropping-plan list window as a user would and checks what then shows in its filters,
 * grids, footers and message boxes, and what is left in the database. googletest gives each test a
 * fixture of its own. A test first writes its farm and settings, then calls oeffnen(), because the
 * window picks its first year, variant and sort order from what is stored by then. From there the
 * driver clicks, types and chooses entries. State carries on from step to step within a test, so
 * moving one step changes what the later ones see.
 */
#include "cropplan/tests/AnbauplanTestSupport.h"
#include "cropplan/AnbauplanAssistent.h"

#include "platform/os/Settings.h"
#include "ui/Einstellungen.h"

#include <QDate>

namespace fq::test {

namespace {

// Copies the entries in display order, so comparing the result checks number, order and text of
// the entries at once.
std::vector<QString> eintraege(const ListControl& liste)
{
    std::vector<QString> e;
    for (int i = 0; i < liste.listCount(); ++i)
        e.push_back(liste.list(i));
    return e;
}

} // namespace

TEST_F(AnbauplanTest, YearListWithoutRecordsOffersThisYear)
{
    Anbauplan& plan = oeffnen();
    const QString jahr = QString::number(QDate::currentDate().year());
    // "Alle" stands at index 0, so index 1 below means that the current year is chosen and not the
    // unfiltered list.
    EXPECT_EQ(eintraege(plan.cbojahr), (std::vector<QString>{"Alle", jahr}));
    EXPECT_EQ(plan.cbojahr.listIndex(), 1);
    EXPECT_EQ(plan.grdAnbauplan.column(1).footerText, "Summe:");
}

// The offered years run from one before the earliest record to one after the latest: 2012 and 2014
// give 2011 to 2015. Without a remembered year the latest record year is chosen. A remembered year
// counts if it is in that range, even without records (2013), and falls back to "Alle" if it is
// not (2020).
TEST_F(AnbauplanTest, YearListFollowsTheRecordsAndTheRememberedYear)
{
    const std::int32_t k = kultur(10, "Weizen", 0, 2);
    anbau(1, 0, 1.0, k, {{"Jahr", 2012}});
    anbau(2, 0, 1.0, k, {{"Jahr", 2014}});
    struct Fall {
        const char* gemerkt;
        QString gewaehlt;
    };
    // The case without a remembered year has to come first: closing the window stores a year, so
    // after the first Unload() the setting is no longer empty.
    for (const Fall& f : {Fall{nullptr, "2014"}, Fall{"2013", "2013"}, Fall{"2015", "2015"}, Fall{"2020", "Alle"}}) {
        if (f.gemerkt)
            EinstellungSpeichern("FQ", "EinstellungJahr", f.gemerkt);
        Anbauplan& plan = oeffnen();
        EXPECT_EQ(eintraege(plan.cbojahr), (std::vector<QString>{"Alle", "2011", "2012", "2013", "2014", "2015"}));
        EXPECT_EQ(plan.cbojahr.text(), f.gewaehlt) << (f.gemerkt ? f.gemerkt : "none");
        plan.Unload();
    }
    // Closing keeps the last real year, also after "Alle".
    Anbauplan& plan = oeffnen();
    // Entry 2 is "2012", after "Alle" and "2011". Choosing "Alle" next must not replace it as the
    // remembered year.
    driver.chooseListEntry(plan.cbojahr, 2);
    driver.chooseListEntry(plan.cbojahr, 0);
    plan.Unload();
    EXPECT_EQ(EinstellungLesen("FQ", "EinstellungJahr"), "2012");
}

TEST_F(AnbauplanTest, ListOverviewsAndFooterShowTheChosenPlan)
{
    // Only Weizen gets a colour of its own. The crop cell of row 0 must take it over as
    // background, while Gerste in row 1 must have no background value at all.
    const std::int32_t weizen = kultur(10, "Weizen", 0, 2, 0.0, Variant(0x0000FF00));
    const std::int32_t gerste = kultur(11, "Gerste", 0, 5);
    const std::int32_t wiese = kultur(20, "Wiese", 1);
    anbau(1, 0, 1.5, weizen);
    anbau(2, 0, 2.0, gerste, {{"Stillegung", 1}});
    anbau(3, 0, 0.25, wiese);
    // The last two records must stay out: one belongs to another year, the other to another
    // variant. Their 9 ha each would show at once in the total, which is 1.5 + 2.0 + 0.25 = 3.75.
    anbau(4, 0, 9.0, weizen, {{"Jahr", 2014}});
    anbau(5, 0, 9.0, weizen, {{"Variante", 1}});
    EinstellungSpeichern("FQ", "EinstellungJahr", "2015");
    Anbauplan& plan = oeffnen();

    EXPECT_EQ(plan.grdAnbauplan.rowCount(), 3);
    EXPECT_EQ(plan.caption(), "Anbauplan 2015");
    EXPECT_EQ(plan.grdAnbauplan.column(1).footerText, "Summe (3 Schläge):");
    EXPECT_EQ(plan.grdAnbauplan.column(3).footerText, "3,75");
    EXPECT_EQ(plan.grdAnbauplan.cellText(0, 2), "");
    EXPECT_EQ(plan.grdAnbauplan.cellText(0, 3), "1,50");
    EXPECT_EQ(plan.grdAnbauplan.cellText(0, 9), "HF");
    EXPECT_EQ(plan.grdAnbauplan.cellStyle(0, 4).backColor, std::optional<OleColor>(0x0000FF00));
    EXPECT_FALSE(plan.grdAnbauplan.cellStyle(1, 4).backColor.has_value());

    // Arable: Gerste 2 of 3.5 ha, Weizen 1.5; grassland: Wiese alone.
    const Grid& acker = plan.grdAnbauUebersicht;
    // Shares are taken within one usage type, so the 0.25 ha of Wiese do not count here: 2 / 3.5 =
    // 57.14 % and 1.5 / 3.5 = 42.86 %. The rows are expected by crop name, as Gerste comes first
    // although its number is higher. The row count is asserted because the lines below read both
    // rows.
    ASSERT_EQ(acker.rowCount(), 2);
    EXPECT_EQ(acker.cellText(0, 0), "Gerste");
    EXPECT_EQ(acker.cellText(0, 1), "1");
    EXPECT_EQ(acker.cellText(0, 3), "2,00");
    EXPECT_EQ(acker.cellText(0, 4), "57,14");
    EXPECT_EQ(acker.cellText(1, 4), "42,86");
    ASSERT_EQ(plan.grdanbauuebersicht2.rowCount(), 1);
    EXPECT_EQ(plan.grdanbauuebersicht2.cellText(0, 4), "100,00");

    // Square metres: the list and the overviews show four decimals, the footer sums the same field.
    plan.chkM2.setValue(1);
    // anbau() writes the same figure into teilfläche and Teilflächeqm, so switching the unit
    // changes only the number of decimals here. The reference acker stays valid, as the grid is
    // refilled and not replaced.
    EXPECT_EQ(plan.grdAnbauplan.cellText(0, 3), "1,5000");
    EXPECT_EQ(acker.cellText(0, 3), "2,0000");
    EXPECT_EQ(plan.grdAnbauplan.column(3).footerText, "3,7500");
    plan.chkM2.setValue(0);

    // A name filter: its text is a value and a prefix; "*" keeps its meaning, a quote matches itself.
    driver.editGridFilter(plan.grdAnbauplan, 1, "Feld 2");
    EXPECT_EQ(plan.grdAnbauplan.rowCount(), 1);
    driver.editGridFilter(plan.grdAnbauplan, 1, "*3");
    EXPECT_EQ(plan.grdAnbauplan.rowCount(), 1);
    // "F" alone would be a prefix of all three names. No row for "F'" shows that the quote is
    // searched for as a character and does not break the query.
    driver.editGridFilter(plan.grdAnbauplan, 1, "F'");
    EXPECT_EQ(plan.grdAnbauplan.rowCount(), 0);
    // With no row left the footer drops its count and the area is blank, not "0,00". The commands
    // that need a current record are disabled along with the overview.
    EXPECT_EQ(plan.grdAnbauplan.column(1).footerText, "Summe:");
    EXPECT_EQ(plan.grdAnbauplan.column(3).footerText, "");
    EXPECT_FALSE(plan.cmdNeueKultur.enabled());
    EXPECT_FALSE(plan.cmdTeilen.enabled());
    EXPECT_FALSE(plan.grdAnbauUebersicht.enabled());
    // The name filter would also apply to the usage types below, so it is cleared first.
    driver.editGridFilter(plan.grdAnbauplan, 1, "");
    EXPECT_EQ(plan.grdAnbauplan.rowCount(), 3);

    // A usage type without crops: an empty list and zero figures.
    driver.chooseListEntry(plan.cboNutzungsart, 3);
    EXPECT_EQ(plan.grdAnbauplan.rowCount(), 0);
    EXPECT_EQ(plan.txtAcker.text(), "0,00");
    EXPECT_FALSE(plan.cmdDelete.enabled());
    // "Alle" takes entry 0, so an entry lies one above the stored Nutzungsart: entry 2 stands for
    // 1, the value of Wiese.
    driver.chooseListEntry(plan.cboNutzungsart, 2);
    EXPECT_EQ(plan.grdAnbauplan.rowCount(), 1);
}

// Thirds make the rounding visible: 33.333 goes down to 33,33 and 66.667 up to 66,67, where
// cutting off would give 66,66. The smaller area stands first, so the overview is not sorted by
// size.
TEST_F(AnbauplanTest, OverviewShareIsRoundedHalfAwayFromZero)
{
    const std::int32_t a = kultur(10, "Acker A", 0);
    const std::int32_t b = kultur(11, "Acker B", 0);
    anbau(1, 0, 1.0, a);
    anbau(2, 0, 2.0, b);
    EinstellungSpeichern("FQ", "EinstellungJahr", "2015");
    Anbauplan& plan = oeffnen();
    EXPECT_EQ(plan.grdAnbauUebersicht.cellText(0, 4), "33,33");
    EXPECT_EQ(plan.grdAnbauUebersicht.cellText(1, 4), "66,67");
}

// One record of each crop kind, 1 ha apiece and all of the same crop, lets the row count tell
// which kinds pass. The overview stays at 1,00 and not 3,00, because only the main crop's area
// goes into it, whatever the boxes say.
TEST_F(AnbauplanTest, CropKindBoxesFilterTheListButNotTheOverviewAreas)
{
    const std::int32_t k = kultur(10, "Weizen", 0);
    anbau(1, 0, 1.0, k, {{"frucht", 1}});
    anbau(2, 0, 1.0, k, {{"frucht", 2}});
    anbau(3, 0, 1.0, k, {{"frucht", 3}});
    EinstellungSpeichern("FQ", "EinstellungJahr", "2015");
    Anbauplan& plan = oeffnen();
    struct Fall {
        int h, n, z;
        const char* bedingung;
        int zeilen;
    };
    // Two ticked boxes exclude the third kind, a single one demands its own kind, and all three
    // add no condition. In the last case the row count of 3 therefore carries the check.
    for (const Fall& f : {Fall{1, 1, 0, " and Frucht<>3 ", 2}, Fall{1, 0, 0, " and Frucht=1 ", 1},
                          Fall{0, 1, 1, " and Frucht<>1 ", 2}, Fall{0, 1, 0, " and Frucht=2 ", 1},
                          Fall{1, 1, 1, "", 3}}) {
        plan.chkHauptfrucht.setValue(f.h);
        plan.chkNebenfrucht.setValue(f.n);
        plan.chkZwischenfrucht.setValue(f.z);
        EXPECT_TRUE(plan.FilterAnbau.text.endsWith(QString::fromUtf8(f.bedingung))) << plan.FilterAnbau.text.toStdString();
        EXPECT_EQ(plan.grdAnbauplan.rowCount(), f.zeilen);
        EXPECT_EQ(plan.grdAnbauUebersicht.cellText(0, 3), "1,00");
    }
    // Only secondary crops: the overview counts no main crop, its area stays.
    plan.chkHauptfrucht.setValue(0);
    plan.chkZwischenfrucht.setValue(0);
    EXPECT_EQ(plan.grdAnbauUebersicht.cellText(0, 1), "0");
    EXPECT_EQ(plan.grdAnbauUebersicht.cellText(0, 3), "1,00");

    // Clearing the last box ticks another again: after "Hauptfrüchte" the catch crops, else the main crops.
    plan.chkHauptfrucht.setValue(1);
    // The main crops are ticked before the secondary crops are cleared, so at least one box stays
    // set and the rule for the last box comes into play only with the clicks below.
    plan.chkNebenfrucht.setValue(0);
    driver.click(plan.chkHauptfrucht);
    EXPECT_EQ(plan.chkHauptfrucht.value(), 0);
    EXPECT_EQ(plan.chkZwischenfrucht.value(), 1);
    driver.click(plan.chkZwischenfrucht);
    EXPECT_EQ(plan.chkHauptfrucht.value(), 1);
    EXPECT_EQ(plan.chkZwischenfrucht.value(), 0);
    // Only the main crops are ticked again, so the one record with frucht 1 is left.
    EXPECT_EQ(plan.grdAnbauplan.rowCount(), 1);
}

TEST_F(AnbauplanTest, CodingIsChosenAgainByItsTextAndTheSortIsKept)
{
    const std::int32_t k = kultur(10, "Weizen", 0);
    anbau(1, 0, 1.0, k, {{"Codierung1", "BB"}});
    anbau(2, 0, 1.0, k, {{"Codierung1", "CC"}});
    anbau(3, 0, 1.0, k, {{"Codierung1", "CC"}, {"Jahr", 2014}});
    EinstellungSpeichern("FQ", "EinstellungJahr", "2015");
    Anbauplan& plan = oeffnen();
    EXPECT_EQ(eintraege(plan.cbocodierung), (std::vector<QString>{"Alle", "BB", "CC"}));
    driver.chooseListEntry(plan.cbocodierung, 2);
    EXPECT_EQ(plan.grdAnbauplan.rowCount(), 1);
    // Another year: the refill finds "CC" at another place.
    driver.chooseListEntry(plan.cbojahr, plan.cbojahr.listIndex() - 1);
    plan.ExterneKorrektur();
    EXPECT_EQ(eintraege(plan.cbocodierung), (std::vector<QString>{"Alle", "CC"}));
    EXPECT_EQ(plan.cbocodierung.text(), "CC");
    EXPECT_EQ(plan.grdAnbauplan.rowCount(), 1);

    // The clicked column leads the order, and field number and part decide among records of the
    // same crop. The order is stored under the grid's name, which is how the reopened window finds
    // it.
    driver.gridHeadClick(plan.grdAnbauplan, 5);
    EXPECT_EQ(SortierungLaden("grdAnbauplan", ""),
              "Kulturnummer,Kulturbezeichnung,Feldstücknummer,Teil,Kulturlaufnummer");
    plan.Unload();
    Anbauplan& wieder = oeffnen();
    EXPECT_EQ(wieder.GridSortierung, "Kulturnummer,Kulturbezeichnung,Feldstücknummer,Teil,Kulturlaufnummer");
}

TEST_F(AnbauplanTest, RequeryReturnsToTheCurrentRow)
{
    const std::int32_t k = kultur(10, "Weizen", 0);
    anbau(1, 0, 1.0, k);
    const std::int32_t zweiter = anbau(2, 0, 1.0, k);
    anbau(3, 0, 1.0, k);
    EinstellungSpeichern("FQ", "EinstellungJahr", "2015");
    Anbauplan& plan = oeffnen();
    // The middle one of three rows is chosen, so that a jump to the first or the last row after a
    // requery would be noticed.
    waehlen(plan, zweiter);
    // Choosing a row marks it as still to be loaded by the editor; the double-click test below
    // shows the mark going back to 0.
    EXPECT_EQ(AnbauLadenNoetig, 1);
    plan.ExterneKorrektur();
    EXPECT_EQ(plan.aktuellerSchluessel(), zweiter);
    driver.chooseListEntry(plan.cboPraemienstatus, 1);
    EXPECT_EQ(plan.aktuellerSchluessel(), zweiter);
}

TEST_F(AnbauplanTest, NewCatchCropCopiesTheRecord)
{
    const std::int32_t k = kultur(10, "Weizen", 0);
    const std::int32_t alt = anbau(7, 2, 1.25, k, {{"Anmerkung", "Hang"}, {"Codierung1", "X"}, {"aktuell", 1}});
    EinstellungSpeichern("FQ", "EinstellungJahr", "2015");
    Anbauplan& plan = oeffnen();
    driver.click(plan.cmdNeueKultur);
    EXPECT_EQ(plan.grdAnbauplan.rowCount(), 2);
    EXPECT_EQ(plan.aktuellerSchluessel(), alt);
    // The list stays on the copied record, so the copy is found by its key, the highest Lnummer.
    const std::int32_t neu = wert("select Max(Lnummer) AS m from Anbau", "m").toLong();
    // Without this stop a missing copy would leave neu equal to alt, and the loop would compare
    // the record with itself.
    ASSERT_NE(neu, alt);
    for (const char* feld : {"Jahr", "Variante", "feldstück", "Teil", "teilfläche", "Teilflächeqm", "Anmerkung",
                             "Codierung1"})
        EXPECT_EQ(anbauWert(neu, feld).toString(), anbauWert(alt, feld).toString()) << feld;
    // What describes the crop is not copied: the new record is a catch crop (frucht 3) with the
    // placeholder crop and variety, and it is not marked as current.
    EXPECT_EQ(anbauWert(neu, "frucht").toLong(), 3);
    EXPECT_EQ(anbauWert(neu, "kultur").toLong(), StandardKultur);
    EXPECT_EQ(anbauWert(neu, "kulturbezeichnung").toString(), "keine Kultur");
    EXPECT_EQ(anbauWert(neu, "SorteBezeichnung").toString(), "keine Sorte");
    EXPECT_EQ(anbauWert(neu, "aktuell").toLong(), 0);

    // A copy that cannot be written is reported and leaves the plan as it was.
    schreibenScheitertIn("Anbau");
    driver.click(plan.cmdNeueKultur);
    EXPECT_TRUE(driver.lastBox().prompt.startsWith("Beim Speichern in die Tabelle 'Anbau' ist folgender Fehler"));
    EXPECT_EQ(anzahl("select * from Anbau"), 2);
    EXPECT_EQ(plan.grdAnbauplan.rowCount(), 2);
}

TEST_F(AnbauplanTest, DeleteAsksAndRefusesReferencedRecords)
{
    const std::int32_t k = kultur(10, "Weizen", 0);
    const std::int32_t frei = anbau(1, 0, 1.0, k);
    const std::int32_t gemessen = anbau(2, 0, 1.0, k);
    const std::int32_t geplant = anbau(3, 0, 1.0, k);
    // One record is used by a measure, one by a fertiliser plan, and one by neither. Each refusal
    // must name the table that holds the reference, below the common first sentence.
    anfuegen("Maßnahmen", {{"anbau", gemessen}, {"Nummer", 1}});
    anfuegen("Düngerplandetails", {{"Anbau", geplant}});
    EinstellungSpeichern("FQ", "EinstellungJahr", "2015");
    Anbauplan& plan = oeffnen();

    waehlen(plan, gemessen);
    driver.click(plan.cmdDelete);
    EXPECT_EQ(driver.lastBox().prompt, text("Anbauplan", "Allgemein", "löschen", "verwendet") + "\n\n"
                                           + text("stamm", "verwendet", "Maßnahmen", "text"));
    waehlen(plan, geplant);
    driver.click(plan.cmdDelete);
    EXPECT_EQ(driver.lastBox().prompt, text("Anbauplan", "Allgemein", "löschen", "verwendet") + "\n\n"
                                           + text("stamm", "verwendet", "Düngerplandetails", "text"));
    waehlen(plan, frei);
    // The answer is set before the click, because the question comes up and is answered while the
    // click is still being handled. After "No" the record stays current, so the second click needs
    // no new choice of row.
    driver.answer(msg::No);
    driver.click(plan.cmdDelete);
    EXPECT_EQ(driver.lastBox().prompt, text("Anbauplan", "Allgemein", "löschen", "frage"));
    EXPECT_EQ(anzahl("select * from Anbau"), 3);
    driver.answer(msg::Yes);
    driver.click(plan.cmdDelete);
    EXPECT_EQ(anzahl("select * from Anbau"), 2);
    EXPECT_EQ(plan.grdAnbauplan.rowCount(), 2);
    // The prompts above are compared with the same text table, so empty entries could match each
    // other unnoticed. This loop makes sure that the texts are there.
    for (const char* k : {"frage", "verwendet", "fehler", "fehler0"})
        EXPECT_FALSE(text("Anbauplan", "Allgemein", "löschen", k).isEmpty()) << k;
}

TEST_F(AnbauplanTest, DoubleClickEditsTheRowInTheEditor)
{
    const std::int32_t k = kultur(10, "Weizen", 0);
    anbau(1, 0, 1.0, k);
    EinstellungSpeichern("FQ", "EinstellungJahr", "2015");
    Anbauplan& plan = oeffnen();
    EXPECT_TRUE(plan.cmdEdit.enabled());
    EXPECT_TRUE(plan.cmdAssistent.enabled());
    EXPECT_TRUE(plan.cmdNeueKultur.enabled());
    // No row is chosen beforehand: opening the list already makes its only record the current one,
    // as the enabled buttons show.
    driver.dblClick(plan.grdAnbauplan);
    EXPECT_EQ(AnbauModus, 3);
    EXPECT_EQ(AnbauLadenNoetig, 0) << "the editor took the row up";
    ASSERT_NE(app().findForm("AnbauplanDetails"), nullptr);
    EXPECT_TRUE(app().findForm("AnbauplanDetails")->visible());
}

TEST_F(AnbauplanTest, EscClosesTheListAndItsCompanions)
{
    const std::int32_t k = kultur(10, "Weizen", 0);
    anbau(1, 0, 4.0, k);
    EinstellungSpeichern("FQ", "EinstellungJahr", "2015");
    Anbauplan& plan = oeffnen();
    driver.click(plan.cmdTeilen);
    ASSERT_NE(app().findForm("AnbauplanTeilen"), nullptr);
    // Opening the split window takes the activation away from the list. It is given back so that
    // Escape reaches the list, which must take the split window down with it.
    driver.activate(plan);
    driver.pressKey(key::Escape);
    EXPECT_EQ(app().findForm("AnbauplanTeilen"), nullptr);
    EXPECT_EQ(app().findForm("Anbauplan"), nullptr);
}

} // namespace fq::test

namespace fq::test {

// The new plan follows the latest year of variant 0, so 2013 leads to 2014; the 2015 record
// belongs to variant 2 and must not push it to 2016. The remembered variant 2 is overridden as
// well.
TEST_F(AnbauplanTest, NewPlanStartsInTheYearAfterTheActualPlan)
{
    const std::int32_t k = kultur(10, "Weizen", 0);
    anbau(1, 0, 1.0, k, {{"Jahr", 2013}});
    anbau(2, 0, 1.0, k, {{"Jahr", 2015}, {"Variante", 2}});
    EinstellungSpeichern("Anbauplan", "EinstellungVariante", "2");
    NeuAnlegen = -1;
    Anbauplan& plan = oeffnen();
    // The request is used up on opening. If it stayed set, the activation further down would move
    // the year again.
    EXPECT_EQ(NeuAnlegen, 0);
    EXPECT_EQ(plan.cbojahr.text(), "2014");
    EXPECT_EQ(plan.cboVariante.listIndex(), 0);
    EXPECT_NE(app().loadedForm<AnbauplanAssistent>(), nullptr);
    EXPECT_TRUE(plan.cmdAssistent.enabled());
    // Later activations leave the choice alone.
    driver.chooseListEntry(plan.cbojahr, 1);
    driver.activate(plan);
    EXPECT_EQ(plan.cbojahr.text(), "2012");
}

TEST_F(AnbauplanTest, EnterMovesThroughTheFiltersAndCaptionsResetThem)
{
    const std::int32_t k = kultur(10, "Weizen", 0);
    anbau(1, 0, 1.0, k, {{"Prämienstatus", 2}});
    EinstellungSpeichern("FQ", "EinstellungJahr", "2015");
    Anbauplan& plan = oeffnen();
    EnterAlsTab = 1;
    driver.focus(plan.cboPraemienstatus);
    driver.pressKey(key::Return);
    EXPECT_EQ(driver.focused(), &plan.grdAnbauplan);
    driver.focus(plan.chkNebenfrucht);
    driver.pressKey(key::Return);
    EXPECT_EQ(driver.focused(), &plan.cbojahr);

    driver.chooseListEntry(plan.cboPraemienstatus, 3);
    driver.chooseListEntry(plan.cboNutzungsart, 1);
    // The record is a main crop, so clearing this box is enough to hide it whatever the two lists
    // say.
    plan.chkHauptfrucht.setValue(0);
    EXPECT_EQ(plan.grdAnbauplan.rowCount(), 0);
    // A click on the year's caption puts the other filters back to their start values and leaves
    // the chosen year alone.
    driver.click(plan.panjahr);
    EXPECT_EQ(plan.cboPraemienstatus.listIndex(), 0);
    EXPECT_EQ(plan.cboNutzungsart.listIndex(), 0);
    EXPECT_EQ(plan.chkHauptfrucht.value(), 1);
    EXPECT_EQ(plan.cbojahr.text(), "2015");
    EXPECT_EQ(plan.grdAnbauplan.rowCount(), 1);
}

} // namespace fq::test

namespace fq::test {

TEST_F(AnbauplanTest, AFailingQueryIsReportedAndTheRestIsShown)
{
    const std::int32_t k = kultur(10, "Weizen", 0);
    anbau(1, 0, 1.0, k);
    EinstellungSpeichern("FQ", "EinstellungJahr", "2015");
    // A stored order that is no order of the list never reaches the query.
    SortierungSpeichern("grdAnbauplan", "Jahr; drop table Anbau");
    // The fixture's connection is closed before the table is renamed from outside. The records
    // have to exist by then, because anbau() looks up number and name in Kulturen.
    db.close();
    sqlite3* roh = nullptr;
    ASSERT_EQ(sqlite3_open(folders.dataFile(BetriebDatei).toUtf8().constData(), &roh), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(roh, "ALTER TABLE Kulturen RENAME TO KulturenAlt", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(roh);
    Anbauplan& plan = oeffnen();
    EXPECT_EQ(plan.GridSortierung, "Feldstücknummer,Feldstückbezeichnung");
    // More than one query may fail without the table, so the number of boxes is open and only the
    // first is checked. The assertion also guards front() against an empty list.
    ASSERT_GE(driver.boxCount(), 1);
    EXPECT_TRUE(driver.boxes().front().prompt.startsWith(text("Anbauplan", "Allgemein", "anzeige", "fehler")));
    // The row still appears, as Anbau keeps the crop's number and name in columns of its own. The
    // footer uses the singular for one record.
    EXPECT_EQ(plan.grdAnbauplan.rowCount(), 1);
    EXPECT_EQ(plan.grdAnbauplan.column(1).footerText, "Summe (1 Schlag):");
}

} // namespace fq::test
