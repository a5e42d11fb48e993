/*
 * Runs the crop-plan wizard through simulated clicks and compares the plan rows in the database,
 * the message boxes and the state of the forms with fixed expectations. A form test first inserts
 * its rows, then opens the list and the wizard on a stored year and variant, chooses a function
 * and its entries, and confirms. The order matters, because the lists are filled from the rows
 * present when the wizard opens. Further tests call the crop rotation and restriction rules
 * directly, without any form or database.
 */
#include "cropplan/tests/AnbauplanTestSupport.h"

#include "cropplan/AnbauplanAssistent.h"
#include "data/Beschraenkungen.h"
#include "cropplan/Planschluessel.h"
#include "ui/Einstellungen.h"
#include "testsupport/Schreibfehler.h"

namespace fq::test {

namespace {

// Wraps an area as Currency, the type in which the tests compare areas, so 2.3456 is not passed on
// as a binary double.
Variant ha(double v) { return Variant(Currency::fromDouble(v)); }

// Plot rows come from the inherited anbau(number, part, area, crop, extras). Without extras they
// belong to 2015, variant 0, as main crop, and their field key is 1000 + number, so number 7 is
// found as feldstück 1007.
class AssistentTest : public AnbauplanTest {
protected:
    // An active field piece; its key.
    std::int32_t feldstueck(int nummer, const QString& name, double flaeche, Werte mehr = {})
    {
        Werte w = {{"aktiv", 1}, {"nummer", nummer}, {"bezeichnung", name}, {"fläche", flaeche}};
        w.insert(w.end(), mehr.begin(), mehr.end());
        return anfuegen(QStringLiteral("Feldstücke"), w);
    }

    // The list on the year and variant, and the wizard opened from its button.
    AnbauplanAssistent& assistent(const QString& jahr = QStringLiteral("2015"), int variante = 0)
    {
        EinstellungSpeichern("FQ", "EinstellungJahr", jahr);
        EinstellungSpeichern("Anbauplan", "EinstellungVariante", QString::number(variante));
        plan = &oeffnen();
        driver.click(plan->cmdAssistent);
        auto* a = app().loadedForm<AnbauplanAssistent>();
        EXPECT_NE(a, nullptr);
        return *a;
    }

    // Chooses the function in step 1, goes to step 2 and picks the entries of its list.
    void waehlen(AnbauplanAssistent& a, OptionButton& option, ListBox* liste = nullptr, std::vector<int> eintraege = {})
    {
        driver.click(option);
        driver.click(a.cmdweiter);
        if (!liste)
            return;
        // Entries of a multi-select list are toggled below, so the preselection is cleared first.
        // Otherwise asking for entry 0 would switch it off instead of on.
        for (int i = 0; i < liste->listCount(); ++i)
            if (liste->multiSelect() != 0)
                liste->setSelected(i, false);
        // A single-choice list is chosen from directly, as a new choice replaces the former one
        // there.
        for (int i : eintraege)
            if (liste->multiSelect() != 0)
                driver.toggleListEntry(*liste, i);
            else
                driver.chooseListEntry(*liste, i);
    }

    // Counts rows of any frucht, so catch crops are included in the expected numbers.
    int planZeilen(int jahr, int variante)
    {
        return anzahl(QStringLiteral("select * from Anbau where Jahr = ? and Variante = ?"), {jahr, variante});
    }

    // The list form behind the wizard; null until assistent() has run.
    Anbauplan* plan = nullptr;
};

} // namespace

// The texts come from the text table, so the test runs on the program folder of the fixture.
TEST_F(AssistentTest, PlanKeysAndTexts)
{
    // The key is year * 10 + variant: 2013 * 10 + 3 = 20133. Dividing by ten gives the year back
    // and the remainder the variant, so the variant has to stay a single digit.
    EXPECT_EQ(Planschluessel({2013, 3}), 20133);
    EXPECT_EQ(PlanAusSchluessel(20133).jahr, 2013);
    EXPECT_EQ(PlanAusSchluessel(20133).variante, 3);
    EXPECT_EQ(Planeintrag({2014, 2}), "  2014  /  Planungsvariante 2");
    EXPECT_EQ(Planeintrag({2014, 0}), "  2014  /  IST-Variante");
    // The number fills four columns from the right and the name is trimmed. A longer number keeps
    // its last four digits, so 12345 shows as 2345.
    EXPECT_EQ(Feldeintrag(Variant(7), Variant(QStringLiteral(" Acker "))), "   7  Acker");
    EXPECT_EQ(Feldeintrag(Variant(12345), Variant(QStringLiteral("Lange"))), "2345  Lange");
    EXPECT_EQ(Plankopf({2014, 0}), "Erntejahr: 2014 ,  Variante: IST-Variante");
    EXPECT_EQ(Plankopf({2015, 4}), "Erntejahr: 2015 ,  Variante: Planungsvariante 4");
}

TEST_F(AssistentTest, StepsButtonsAndCaptions)
{
    anbau(1, 0, 1.0, StandardKultur);
    AnbauplanAssistent& a = assistent();
    EXPECT_EQ(a.caption(), "Anbauplanungs-Assistent Schritt 1 von 2");
    EXPECT_EQ(a.panHeader.caption(), "Erntejahr: 2015 ,  Variante: IST-Variante");
    EXPECT_TRUE(a.panHauptfenster.visible());
    // Two options are on at once: the main function and, inside its panel, the kind of take-over.
    EXPECT_TRUE(a.optAufnahme.value());
    EXPECT_TRUE(a.optAufnahme1.value());
    EXPECT_FALSE(a.cmdOK.enabled());
    EXPECT_FALSE(a.cmdzurueck.enabled());
    EXPECT_TRUE(a.cmdweiter.enabled());

    // Another main function clears and greys the take-over choices; the first one brings them back.
    driver.click(a.optAnbauplanVorschlag);
    EXPECT_FALSE(a.panAufnahme1.enabled());
    EXPECT_FALSE(a.optAufnahme1.value() || a.optAufnahme2.value() || a.optAufnahme3.value());
    EXPECT_FALSE(a.optAufnahme.value());
    EXPECT_TRUE(a.optAnbauplanVorschlag.value());
    driver.click(a.cmdweiter);
    EXPECT_EQ(a.caption(), "Anbauplanungs-Assistent Schritt 2 von 2");
    EXPECT_TRUE(a.panAnbauplanVorschlag.visible());
    EXPECT_FALSE(a.panHauptfenster.visible());
    // OK is available in step 2 only, where the details of the chosen function are shown; forward
    // and back swap their state with it.
    EXPECT_TRUE(a.cmdOK.enabled());
    EXPECT_TRUE(a.cmdzurueck.enabled());
    EXPECT_FALSE(a.cmdweiter.enabled());
    driver.click(a.cmdzurueck);
    EXPECT_EQ(a.caption(), "Anbauplanungs-Assistent Schritt 1 von 2");
    EXPECT_FALSE(a.panAnbauplanVorschlag.visible());
    driver.click(a.optAufnahme);
    EXPECT_TRUE(a.panAufnahme1.enabled());
    EXPECT_TRUE(a.optAufnahme1.value());
    driver.click(a.optAufnahme2);
    // Picking another kind of take-over changes the inner group only and must leave the main
    // function selected.
    EXPECT_TRUE(a.optAufnahme.value());
    EXPECT_FALSE(a.optAufnahme1.value());
    driver.click(a.cmdweiter);
    EXPECT_TRUE(a.panAnbau2.visible());
    // Step 2 shows one panel, the one belonging to the chosen function; the others have to be
    // hidden.
    for (Panel* p : {&a.panAnbau1, &a.panAnbau3, &a.panAnbauplanKopieren, &a.panAnbauplanLoeschen})
        EXPECT_FALSE(p->visible());

    // Coming back from the list starts at step 1 again.
    driver.activate(*plan);
    driver.activate(a);
    EXPECT_EQ(a.caption(), "Anbauplanungs-Assistent Schritt 1 von 2");
    EXPECT_TRUE(a.panHauptfenster.visible());
    EXPECT_FALSE(a.cmdOK.enabled());

    driver.pressKey(key::Escape);
    EXPECT_EQ(app().findForm("AnbauplanAssistent"), nullptr);
    // Leaving with Escape writes nothing: the single row inserted at the start is still the only
    // one.
    EXPECT_EQ(anzahl("select * from Anbau"), 1);
}

TEST_F(AssistentTest, ListsLeaveOutWhatTheTargetPlanHas)
{
    const std::int32_t acker = feldstueck(7, " Acker", 1.0);
    const std::int32_t wiese = feldstueck(3, "Wiese", 1.0);
    const std::int32_t zwischen = feldstueck(5, "Zwischen", 1.0);
    // Number 4 is inactive and must be missing from the list below.
    feldstueck(4, "Alt", 1.0, {{"aktiv", 0}});
    // The target plan has a catch crop on part 2 of one field: that field is not offered.
    anbau(5, 2, 1.0, StandardKultur, {{"feldstück", zwischen}, {"frucht", 3}});
    anbau(1, 0, 1.0, StandardKultur, {{"Jahr", 2013}, {"Variante", 3}});
    anbau(1, 0, 1.0, StandardKultur, {{"Jahr", 2014}, {"Variante", 0}});
    AnbauplanAssistent& a = assistent();
    // Of the numbers 3, 4, 5 and 7 only 3 and 7 remain: 4 is inactive and 5 is already in the
    // target plan. The order is by number, not by insertion, so Wiese comes before Acker.
    ASSERT_EQ(a.lstFeldstueck.listCount(), 2);
    EXPECT_EQ(a.lstFeldstueck.list(0), "   3  Wiese");
    EXPECT_EQ(a.lstFeldstueck.itemData(0), wiese);
    EXPECT_EQ(a.lstFeldstueck.list(1), "   7  Acker");
    EXPECT_EQ(a.lstFeldstueck.itemData(1), acker);
    // Only the first entry is preselected; the button clicked below then selects both.
    EXPECT_TRUE(a.lstFeldstueck.selected(0));
    EXPECT_FALSE(a.lstFeldstueck.selected(1));
    driver.click(a.cmdweiter);
    driver.click(a.cmdFeldstueck);
    EXPECT_EQ(a.lstFeldstueck.selCount(), 2);

    // These three lists offer source plans, so the target 2015 / variant 0 is left out. Keys rise
    // with the year: 20133, then 20140.
    for (ListBox* l : {&a.lstAnbau2, &a.lstAnbau3, &a.lstAnbauplanKopieren}) {
        ASSERT_EQ(l->listCount(), 2);
        EXPECT_EQ(l->list(0), "  2013  /  Planungsvariante 3");
        EXPECT_EQ(l->itemData(0), 20133);
        EXPECT_EQ(l->itemData(1), 20140);
        EXPECT_TRUE(l->selected(0));
    }
    // A take-over without division works from one source plan, hence single choice.
    EXPECT_EQ(a.lstAnbau2.multiSelect(), 0);
    // The deletion list does include the target plan, as third entry 20150.
    ASSERT_EQ(a.lstAnbauplanLoeschen.listCount(), 3);
    EXPECT_EQ(a.lstAnbauplanLoeschen.itemData(2), 20150);
}

TEST_F(AssistentTest, ListsOfAPlanThatHasEverything)
{
    const std::int32_t f = feldstueck(7, "Acker", 1.0);
    anbau(7, 0, 1.0, StandardKultur, {{"feldstück", f}});
    AnbauplanAssistent& a = assistent();
    // The only field piece is already planned and the only plan is the target, so there is nothing
    // to offer. The empty lists are disabled, not merely left blank.
    EXPECT_EQ(a.lstFeldstueck.listCount(), 0);
    EXPECT_FALSE(a.lstFeldstueck.enabled());
    for (ListBox* l : {&a.lstAnbau2, &a.lstAnbau3, &a.lstAnbauplanKopieren}) {
        EXPECT_EQ(l->listCount(), 0);
        EXPECT_FALSE(l->enabled());
    }
    // The target plan itself can still be deleted.
    EXPECT_EQ(a.lstAnbauplanLoeschen.listCount(), 1);
}

TEST_F(AssistentTest, AListThatCannotBeReadIsReportedAndTheOthersFilled)
{
    feldstueck(7, "Acker", 1.0);
    anbau(1, 0, 1.0, StandardKultur, {{"Jahr", 2014}});
    // The table is dropped through a connection of its own, closed again before the wizard opens
    // and tries to read it.
    sqlite3* roh = nullptr;
    ASSERT_EQ(sqlite3_open(folders.dataFile(BetriebDatei).toUtf8().constData(), &roh), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(roh, "DROP TABLE Fruchtfolgen", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(roh);
    AnbauplanAssistent& a = assistent();
    // Exactly one box: the failed rotation list is reported once, and the field and plan lists are
    // filled all the same.
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_TRUE(driver.lastBox().prompt.startsWith("Beim Laden der Tabelle 'Fruchtfolgen'"))
        << driver.lastBox().prompt.toStdString();
    EXPECT_EQ(a.lstFeldstueck.listCount(), 1);
    EXPECT_EQ(a.lstAnbau2.listCount(), 1);
    EXPECT_EQ(a.lstAnbauplanLoeschen.listCount(), 1);
    // The wizard still works.
    waehlen(a, a.optAufnahme1);
    driver.click(a.cmdOK);
    EXPECT_EQ(planZeilen(2015, 0), 1);
}

// --- new plots from the field master data ---------------------------------------------------------------------

TEST_F(AssistentTest, NewPlotsFromFieldsCarryTheFieldAndExactAreas)
{
    anbau(1, 0, 1.0, StandardKultur, {{"Jahr", 2014}});
    // An area in hectares and the three values stored for it: rounded to two decimals, the
    // remainder in square metres, and the exact area.
    struct Fall {
        double flaeche;
        double teilflaeche;
        int qm;
        double exakt;
    };
    // 1.2345 ha is 12345 m²; 1.23 ha covers 12300, which leaves 45. 1.2360 rounds up to 1.24, so
    // the remainder is 12360 - 12400 = -40. An area of zero is stored as one square metre, 0.0001
    // ha, with a rounded area of 0.
    const Fall faelle[] = {{1.2345, 1.23, 45, 1.2345}, {1.2360, 1.24, -40, 1.2360}, {0.0, 0.0, 1, 0.0001}};
    std::vector<std::int32_t> felder;
    for (int i = 0; i < 3; ++i)
        felder.push_back(feldstueck(10 + i, QStringLiteral("Feld %1").arg(i), faelle[i].flaeche,
                                    {{"Codierung1", "A"}, {"Codierung2", "B"}, {"Stickstoffmenge", 120},
                                     {"Ertragsmeßzahl", 55.0}, {"Düngerart2", 0}}));
    // Left unselected, this field must not add a fourth plot to the count below.
    feldstueck(20, "Nicht gewählt", 2.0);
    AnbauplanAssistent& a = assistent(QStringLiteral("2015"), 0);
    // The entries follow the field number, so 0 to 2 are fields 10 to 12 and field 20 would be
    // entry 3.
    waehlen(a, a.optAufnahme1, &a.lstFeldstueck, {0, 1, 2});
    driver.click(a.cmdOK);
    EXPECT_EQ(app().findForm("AnbauplanAssistent"), nullptr);
    ASSERT_EQ(planZeilen(2015, 0), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto rs = db.openRecordset("select * from Anbau where feldstück = ?", {felder[size_t(i)]});
        ASSERT_EQ(rs->RecordCount(), 1);
        // Field names such as "teilfläche" contain umlauts, so the narrow literal is converted
        // explicitly from UTF-8.
        const auto w = [&](const char* f) { return rs->Fields(QString::fromUtf8(f)).Value(); };
        EXPECT_EQ(w("teilfläche").toCurrency(), Currency::fromDouble(faelle[i].teilflaeche));
        EXPECT_EQ(w("qm").toLong(), faelle[i].qm);
        EXPECT_EQ(w("Teilflächeqm").toCurrency(), Currency::fromDouble(faelle[i].exakt));
        EXPECT_EQ(w("Gesamtfläche").toCurrency(), Currency::fromDouble(faelle[i].exakt));
        EXPECT_EQ(w("Teil").toLong(), 0);
        EXPECT_EQ(w("frucht").toLong(), 1);
        // Plots made in variant 0 are marked current; in a planning variant the same function
        // writes 0.
        EXPECT_EQ(w("aktuell").toLong(), 1);
        EXPECT_EQ(w("kulturbezeichnung").toString(), "keine Kultur");
        EXPECT_EQ(w("SorteBezeichnung").toString(), "keine Sorte");
        EXPECT_EQ(w("kultur").toLong(), StandardKultur);
        EXPECT_EQ(w("feldstücknummer").toLong(), 10 + i);
        EXPECT_EQ(w("Codierung1").toString(), "A");
        // Code slots that neither field nor crop fills are stored as a single blank.
        EXPECT_EQ(w("Codierung4").toString(), " ");
        EXPECT_EQ(w("Codierung6").toString(), " ");
        EXPECT_EQ(w("Stickstoffmenge").toLong(), 120);
        EXPECT_EQ(w("Düngerart2").toLong(), 0);
        EXPECT_DOUBLE_EQ(w("Teilertragsmeßzahl").toDouble(), 55.0);
        EXPECT_EQ(w("Anmerkung").toString(), " ");
    }
    // The list shows them.
    EXPECT_EQ(plan->grdAnbauplan.rowCount(), 3);
}

// A field piece made inactive while the wizard was open: named in a box, the others made.
TEST_F(AssistentTest, AFieldPieceGoneSinceTheListIsNamedAndTheOthersMade)
{
    anbau(1, 0, 1.0, StandardKultur, {{"Jahr", 2014}});
    const std::int32_t eins = feldstueck(10, "Eins", 1.0);
    const std::int32_t zwei = feldstueck(11, "Zwei", 1.0);
    AnbauplanAssistent& a = assistent(QStringLiteral("2015"), 0);
    waehlen(a, a.optAufnahme1, &a.lstFeldstueck, {0, 1});
    {
        // The change comes after the entries were chosen, so the wizard still holds the key of a
        // field piece that is no longer active. The block closes the recordset before OK is
        // clicked.
        auto rs = db.openRecordset(QStringLiteral("select * from Feldstücke where Lnummer = ?"), {Variant(zwei)});
        rs->Edit();
        rs->Fields(QStringLiteral("Aktiv")).setValue(Variant::integer(0));
        rs->Update();
    }
    driver.click(a.cmdOK);
    EXPECT_EQ(driver.lastBox().prompt, QStringLiteral("Nicht angelegt wurden:\n11  Zwei: das Feldstück ist gelöscht oder nicht mehr aktiv"));
    // One row for the first field and one row in the whole year: together these show that nothing
    // was made for the second.
    EXPECT_EQ(anzahl(QStringLiteral("select * from Anbau where Jahr = 2015 and feldstück = %1").arg(eins)), 1);
    EXPECT_EQ(anzahl(QStringLiteral("select * from Anbau where Jahr = 2015")), 1);
    EXPECT_EQ(app().findForm("AnbauplanAssistent"), nullptr);
}

TEST_F(AssistentTest, NewPlotsInAPlanningVariantAreNotCurrent)
{
    anbau(1, 0, 1.0, StandardKultur);
    feldstueck(10, "Feld", 1.0);
    AnbauplanAssistent& a = assistent(QStringLiteral("2015"), 3);
    // The preselected entry is enough here, as only one field piece exists.
    waehlen(a, a.optAufnahme1);
    driver.click(a.cmdOK);
    ASSERT_EQ(planZeilen(2015, 3), 1);
    // The same function sets aktuell to 1 in variant 0, so this value depends on the variant being
    // written.
    EXPECT_EQ(wert("select aktuell from Anbau where Variante = 3", "aktuell").toLong(), 0);
}

TEST_F(AssistentTest, AllYearsIsNoPlanToWorkOn)
{
    anbau(1, 0, 1.0, StandardKultur);
    feldstueck(10, "Feld", 1.0);
    AnbauplanAssistent& a = assistent(QStringLiteral("2015"));
    // Entry 0 of the year box stands for all years. It is chosen behind the open wizard, which
    // must use the list's state at the time of OK and not the year it was opened with.
    driver.chooseListEntry(plan->cbojahr, 0);
    // Activating the wizard again puts it back on step 1, which waehlen() needs as its starting
    // point.
    driver.activate(a);
    waehlen(a, a.optAufnahme1);
    driver.click(a.cmdOK);
    EXPECT_EQ(driver.lastBox().prompt, "Bitte wählen Sie im Anbauplan ein Erntejahr aus.");
    EXPECT_EQ(anzahl("select * from Anbau"), 1);
    // After the refusal the wizard stays open, so the year can be chosen and OK tried again.
    EXPECT_NE(app().findForm("AnbauplanAssistent"), nullptr);
}

TEST_F(AssistentTest, AFailedWriteLeavesThePlanAsItWas)
{
    anbau(1, 0, 1.0, StandardKultur);
    feldstueck(10, "Eins", 1.0);
    feldstueck(11, "Zwei", 1.0);
    AnbauplanAssistent& a = assistent();
    waehlen(a, a.optAufnahme1);
    driver.click(a.cmdFeldstueck);
    // The second new plot cannot be written: the first must not stay either.
    sqlite3* roh = nullptr;
    ASSERT_EQ(sqlite3_open(folders.dataFile(BetriebDatei).toUtf8().constData(), &roh), SQLITE_OK);
    // The trigger counts the rows before each insert. The first new plot sees one row and passes;
    // the second sees two and is aborted, so the failure strikes when one plot has already been
    // written.
    ASSERT_EQ(sqlite3_exec(roh,
                           "CREATE TRIGGER scheitern BEFORE INSERT ON Anbau WHEN (select count(*) from Anbau) >= 2 "
                           "BEGIN SELECT RAISE(ABORT, 'Schreibfehler'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(roh);
    // Held in a named local, so it lives until the end of the test and thus through the click
    // below.
    const Database triggerfaehig = TriggerAusfuehren(folders.dataFile(BetriebDatei));
    driver.click(a.cmdOK);
    EXPECT_TRUE(driver.lastBox().prompt.startsWith("Beim Speichern in die Tabelle 'Anbau'")) << driver.lastBox().prompt.toStdString();
    // One row, not two: the plot written before the failure has been rolled back with the rest.
    EXPECT_EQ(anzahl("select * from Anbau"), 1);
    EXPECT_NE(app().findForm("AnbauplanAssistent"), nullptr);
    EXPECT_EQ(plan->grdAnbauplan.rowCount(), 1);
}

// --- deleting plans --------------------------------------------------------------------------------------------

TEST_F(AssistentTest, DeletionAsksTwiceNamingThePlan)
{
    anbau(1, 0, 1.0, StandardKultur);
    anbau(1, 0, 1.0, StandardKultur, {{"Jahr", 2013}, {"Variante", 2}});
    anbau(2, 0, 1.0, StandardKultur, {{"Jahr", 2013}, {"Variante", 2}});
    AnbauplanAssistent& a = assistent();
    // Plans are listed by year, so entry 0 is 2013, variant 2, and not the open plan.
    waehlen(a, a.optAnbauplanLoeschen, &a.lstAnbauplanLoeschen, {0});
    // Yes to the first question and No to the second must still count as a refusal, so both rows
    // remain.
    driver.answer({msg::Yes, msg::No});
    driver.click(a.cmdOK);
    ASSERT_EQ(driver.boxCount(), 2);
    EXPECT_EQ(driver.boxes()[0].prompt,
              "Wollen Sie wirklich alle Daten aus dem Anbauplan der Ernte 2013 / Planungsvariante 2 löschen?");
    EXPECT_EQ(driver.boxes()[0].defaultButton, 1);   // No
    EXPECT_EQ(driver.boxes()[1].prompt, "Sind Sie wirklich absolut sicher, daß Sie alle Daten aus dem Anbauplan der "
                                        "Ernte 2013 / Planungsvariante 2 endgültig und unwiederbringlich löschen "
                                        "wollen?");
    EXPECT_EQ(planZeilen(2013, 2), 2);

    // The second pass opens the wizard anew and answers Yes twice; only then is the plan removed.
    AnbauplanAssistent& b = assistent();
    waehlen(b, b.optAnbauplanLoeschen, &b.lstAnbauplanLoeschen, {0});
    driver.answer({msg::Yes, msg::Yes});
    driver.click(b.cmdOK);
    EXPECT_EQ(planZeilen(2013, 2), 0);
    // The plan the list stands on was not selected and must survive.
    EXPECT_EQ(planZeilen(2015, 0), 1);
}

TEST_F(AssistentTest, APlanWithMeasuresIsRefusedAndTheNextOneDeleted)
{
    const std::int32_t mitMassnahme = anbau(1, 0, 1.0, StandardKultur, {{"Jahr", 2013}});
    anbau(2, 0, 1.0, StandardKultur, {{"Jahr", 2013}});
    anbau(1, 0, 1.0, StandardKultur, {{"Jahr", 2014}});
    const std::int32_t mitPlan = anbau(1, 0, 1.0, StandardKultur, {{"Jahr", 2016}});
    anbau(1, 0, 1.0, StandardKultur);
    anfuegen("Maßnahmen", {{"Anbau", mitMassnahme}, {"Nummer", 1}});
    // A reference from another table protects 2016 in the same way as a measure protects 2013.
    anfuegen("Düngerplandetails", {{"Anbau", mitPlan}});
    AnbauplanAssistent& a = assistent();
    // The entries are 2013, 2014, 2015 and 2016, so 0, 1 and 3 skip the open plan 2015.
    waehlen(a, a.optAnbauplanLoeschen, &a.lstAnbauplanLoeschen, {0, 1, 3});
    // The answers follow the entries: one OK for the refused 2013, two times Yes for 2014, one OK
    // for the refused 2016. A refused plan is reported without being asked about.
    driver.answer({msg::OK, msg::Yes, msg::Yes, msg::OK});
    driver.click(a.cmdOK);
    ASSERT_EQ(driver.boxCount(), 4);
    EXPECT_EQ(driver.boxes()[0].prompt, "Einen oder mehrere Schläge können Sie nicht aus der Anbauplanung löschen, da "
                                        "bereits Maßnahmen vorhanden sind.");
    EXPECT_EQ(driver.boxes()[0].icon, MsgIcon::Critical);
    EXPECT_TRUE(driver.boxes()[1].prompt.contains("2014 / IST-Variante"));
    EXPECT_TRUE(driver.boxes()[3].prompt.contains(text("stamm", "verwendet", "Düngerplandetails", "text")))
        << driver.boxes()[3].prompt.toStdString();
    // Only one of the two plots of 2013 has a measure, yet both stay: a plan is deleted whole or
    // not at all.
    EXPECT_EQ(planZeilen(2013, 0), 2);
    EXPECT_EQ(planZeilen(2014, 0), 0);
    EXPECT_EQ(planZeilen(2016, 0), 1);
    EXPECT_EQ(planZeilen(2015, 0), 1);
}

// --- take-over without plot division ----------------------------------------------------------------------------

TEST_F(AssistentTest, TakeOverWithoutDivisionMakesWholePlots)
{
    const std::int32_t k = kultur(10, "Weizen", 0);
    // The source rows on one field piece and the areas expected on the single undivided plot made
    // from them.
    struct Fall {
        Werte teile;       // the source's main-crop plots on one field piece
        double gesamt, teilflaeche, exakt;
        int qm;
    };
    // A null part number, which the table below expects to be handled like a divided plot.
    const Variant leer = Variant::null();
    // An undivided source keeps its exact total of 2.3456, while a total summed from parts is
    // rounded to 2.35. The remainder follows the rounding: 23456 - 23500 = -44 m², and 23449 -
    // 23400 = 49 m². Two parts of 2.0 and 1.5 add up to 3.5 with nothing left over, and a zero
    // area becomes one square metre.
    const std::vector<Fall> faelle = {
        {{{"Teil", 0}, {"Gesamtfläche", ha(2.3456)}}, 2.3456, 2.35, 2.3456, -44},
        {{{"Teil", 1}, {"Teilflächeqm", ha(2.3456)}}, 2.35, 2.35, 2.3456, -44},
        {{{"Teil", 1}, {"Teilflächeqm", ha(2.3449)}}, 2.34, 2.34, 2.3449, 49},
        {{{"Teil", leer}, {"Teilflächeqm", ha(2.3449)}}, 2.34, 2.34, 2.3449, 49},
        {{{"Teil", 1}, {"Teilflächeqm", ha(2.0)}, {"Teil", 2}, {"Teilflächeqm", ha(1.5)}}, 3.5, 3.5, 3.5, 0},
        {{{"Teil", 0}, {"Gesamtfläche", ha(0.0)}}, 0.0001, 0.0, 0.0001, 1},
    };
    for (size_t i = 0; i < faelle.size(); ++i) {
        const Werte& t = faelle[i].teile;
        // The values lie in pairs of part number and area, and each pair becomes a row of its own;
        // the case with four values therefore puts two plots on one field.
        for (size_t j = 0; j < t.size(); j += 2)
            anbau(int(i) + 1, 0, 1.0, k,
                  {{"Jahr", 2014}, t[j], t[j + 1], {"Codierung2", "X"}, {"Anmerkung", "alt"}, {"EC", 12}});
    }
    // A catch crop alone is no plot; a field piece the target plan has keeps what it has.
    anbau(20, 0, 1.0, k, {{"Jahr", 2014}, {"frucht", 3}});
    anbau(21, 0, 1.0, k, {{"Jahr", 2014}});
    anbau(21, 3, 1.0, StandardKultur, {{"frucht", 3}});
    AnbauplanAssistent& a = assistent();
    waehlen(a, a.optAufnahme2, &a.lstAnbau2, {0});
    driver.click(a.cmdOK);
    // One plot for each case, plus the catch crop that field 21 already had in the target. Neither
    // field 20 nor field 21 adds a new one.
    EXPECT_EQ(planZeilen(2015, 0), int(faelle.size()) + 1);
    for (size_t i = 0; i < faelle.size(); ++i) {
        SCOPED_TRACE(i);
        auto rs = db.openRecordset("select * from Anbau where Jahr = 2015 and feldstück = ?", {1001 + int(i)});
        ASSERT_EQ(rs->RecordCount(), 1);
        const auto w = [&](const char* f) { return rs->Fields(QString::fromUtf8(f)).Value(); };
        EXPECT_EQ(w("Gesamtfläche").toCurrency(), Currency::fromDouble(faelle[i].gesamt));
        EXPECT_EQ(w("teilfläche").toCurrency(), Currency::fromDouble(faelle[i].teilflaeche));
        EXPECT_EQ(w("Teilflächeqm").toCurrency(), Currency::fromDouble(faelle[i].exakt));
        EXPECT_EQ(w("qm").toLong(), faelle[i].qm);
        EXPECT_EQ(w("Teil").toLong(), 0);
        // The field's data moves over, as code X shows, but the cultivation does not: crop, remark
        // and EC stage start from their defaults.
        EXPECT_EQ(w("kultur").toLong(), StandardKultur);
        EXPECT_EQ(w("Codierung2").toString(), "X");
        EXPECT_EQ(w("Anmerkung").toString(), " ");
        EXPECT_EQ(w("EC").toLong(), 0);
    }
    EXPECT_EQ(anzahl("select * from Anbau where Jahr = 2015 and feldstück = 1020"), 0);
    EXPECT_EQ(anzahl("select * from Anbau where Jahr = 2015 and feldstück = 1021"), 1);
}

// --- take-over with division and the variant copy ----------------------------------------------------------------

TEST_F(AssistentTest, TakeOverWithDivisionKeepsPartsAndTheFirstPlanWins)
{
    const std::int32_t k = kultur(10, "Weizen", 0);
    anbau(7, 1, 1.25, k, {{"Jahr", 2013}, {"Teilbezeichnung", "Nord"}});
    anbau(7, 2, 0.75, k, {{"Jahr", 2013}});
    anbau(7, 3, 0.5, k, {{"Jahr", 2013}, {"frucht", 3}});
    anbau(8, 0, 3.0, k, {{"Jahr", 2013}});
    // Field 8 is in both source plans with different areas, 3.0 and 9.0, so the stored area tells
    // which plan was used.
    anbau(8, 0, 9.0, k, {{"Jahr", 2014}});
    anbau(9, 0, 2.0, k, {{"Jahr", 2014}});
    // The target plan holds a catch crop on field 7, part 2.
    anbau(7, 2, 0.75, StandardKultur, {{"frucht", 3}});
    AnbauplanAssistent& a = assistent();
    waehlen(a, a.optAufnahme3, &a.lstAnbau3, {0, 1});
    driver.click(a.cmdOK);
    // The four rows are the catch crop already there, field 7 part 1, field 8 and field 9. Part 2
    // of field 7 is taken in the target, and part 3 is a catch crop in the source.
    EXPECT_EQ(planZeilen(2015, 0), 4);
    auto teil1 = db.openRecordset("select * from Anbau where Jahr = 2015 and feldstück = 1007 and Teil = 1");
    ASSERT_EQ(teil1->RecordCount(), 1);
    EXPECT_EQ(teil1->Fields("teilfläche").Value().toCurrency(), Currency::fromDouble(1.25));
    EXPECT_EQ(teil1->Fields("Teilbezeichnung").Value().toString(), "");
    // The division is taken over, but not the crop: the new plot starts with the default one.
    EXPECT_EQ(teil1->Fields("kultur").Value().toLong(), StandardKultur);
    EXPECT_EQ(anzahl("select * from Anbau where Jahr = 2015 and feldstück = 1007 and Teil = 3"), 0);
    // 3.0 comes from 2013, the first of the selected plans; the 9.0 of 2014 finds the field
    // already taken.
    EXPECT_EQ(wert("select teilfläche from Anbau where Jahr = 2015 and feldstück = 1008", "teilfläche").toCurrency(),
              Currency::fromDouble(3.0));
    EXPECT_EQ(anzahl("select * from Anbau where Jahr = 2015 and feldstück = 1009"), 1);
}

TEST_F(AssistentTest, VariantCopyEmptiesTheTargetAndCopiesEveryRecord)
{
    const std::int32_t k = kultur(10, "Weizen", 0);
    anbau(7, 0, 1.0, k, {{"Jahr", 2014}, {"Anmerkung", "Notiz"}, {"aktuell", 1}});
    anbau(7, 1, 1.0, k, {{"Jahr", 2014}, {"frucht", 3}});
    // The target already holds two plots, and they have to be deleted before the copy.
    anbau(1, 0, 1.0, k, {{"Variante", 2}});
    anbau(2, 0, 1.0, k, {{"Variante", 2}});
    AnbauplanAssistent& a = assistent(QStringLiteral("2015"), 2);
    waehlen(a, a.optAnbauplanKopieren, &a.lstAnbauplanKopieren, {0});
    // Overwriting asks twice, like a deletion.
    driver.answer({msg::Yes, msg::Yes});
    driver.click(a.cmdOK);
    EXPECT_TRUE(driver.boxes()[0].prompt.endsWith("2015 / Planungsvariante 2 überschreiben?"));
    // The target had two rows before as well, so the count alone proves little. The note and the
    // crop checked below show that these rows come from the source.
    ASSERT_EQ(planZeilen(2015, 2), 2);
    auto rs = db.openRecordset("select * from Anbau where Jahr = 2015 and Variante = 2 and frucht = 1");
    ASSERT_EQ(rs->RecordCount(), 1);
    // The source row was current, but the copy lies in a planning variant and is not.
    EXPECT_EQ(rs->Fields("aktuell").Value().toLong(), 0);
    EXPECT_EQ(rs->Fields("kultur").Value().toLong(), k);
    EXPECT_EQ(rs->Fields("Anmerkung").Value().toString(), "Notiz");
    // Copying leaves the source plan complete.
    EXPECT_EQ(planZeilen(2014, 0), 2);
}

TEST_F(AssistentTest, VariantCopyAfterADeclinedOrRefusedEmptyingWritesNothing)
{
    const std::int32_t k = kultur(10, "Weizen", 0);
    anbau(7, 0, 1.0, k, {{"Jahr", 2014}, {"Variante", 1}});
    const std::int32_t ziel = anbau(1, 0, 1.0, k);
    AnbauplanAssistent& a = assistent();
    waehlen(a, a.optAnbauplanKopieren, &a.lstAnbauplanKopieren, {0});
    // The second question is declined, so the target is neither emptied nor added to; the wizard
    // closes nevertheless.
    driver.answer({msg::Yes, msg::No});
    driver.click(a.cmdOK);
    EXPECT_EQ(planZeilen(2015, 0), 1);
    // The surviving row is still the original one on field 1, not a copy of field 7.
    EXPECT_EQ(anbauWert(ziel, "feldstück").toLong(), 1001);
    EXPECT_EQ(app().findForm("AnbauplanAssistent"), nullptr);

    anfuegen("Maßnahmen", {{"Anbau", ziel}, {"Nummer", 1}});
    // Drops the boxes of the first pass, so the count below covers the second pass alone.
    driver.clearBoxes();
    AnbauplanAssistent& b = assistent();
    waehlen(b, b.optAnbauplanKopieren, &b.lstAnbauplanKopieren, {0});
    driver.click(b.cmdOK);
    // With a measure in the target there is no question at all, only the refusal.
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_TRUE(driver.lastBox().prompt.endsWith("überschreiben, da bereits Maßnahmen vorhanden sind."));
    EXPECT_EQ(planZeilen(2015, 0), 1);
}

TEST_F(AssistentTest, VariantCopyIntoTheActualPlanMakesItCurrent)
{
    const std::int32_t k = kultur(10, "Weizen", 0);
    anbau(7, 0, 1.0, k, {{"Jahr", 2015}, {"Variante", 3}, {"aktuell", 0}});
    anbau(8, 0, 1.0, k, {{"Jahr", 2015}, {"Variante", 4}, {"aktuell", 0}});
    AnbauplanAssistent& a = assistent(QStringLiteral("2015"), 0);
    // Both planning variants are chosen and copied into one plan.
    waehlen(a, a.optAnbauplanKopieren, &a.lstAnbauplanKopieren, {0, 1});
    driver.click(a.cmdOK);
    // The target is empty, so nothing would be overwritten and no question is asked.
    EXPECT_EQ(driver.boxCount(), 0);
    EXPECT_EQ(planZeilen(2015, 0), 2);
    // The source rows have aktuell 0; copying into variant 0 sets it to 1.
    EXPECT_EQ(anzahl("select * from Anbau where Variante = 0 and aktuell = 1"), 2);
}

// --- the main-crop proposal -------------------------------------------------------------------------------------

TEST(Fruchtfolge, FollowingCrop)
{
    constexpr std::int32_t S = 1;   // the default crop
    // Builds the ten places of a rotation: those not given are filled with the default crop and
    // kind 1, which is how an unused place looks.
    const auto folge = [](std::vector<std::pair<int, int>> belegung, int vorfrucht) {
        std::array<Fruchtfolgeplatz, 10> p;
        for (size_t i = 0; i < p.size(); ++i) {
            p[i].kultur = Variant(i < belegung.size() ? belegung[i].first : S);
            p[i].art = Variant(i < belegung.size() ? belegung[i].second : 1);
        }
        return Folgekultur(p, vorfrucht, S);
    };
    const std::vector<std::pair<int, int>> vier = {{11, 1}, {12, 1}, {13, 1}, {14, 1}};
    // After 12 comes 13. After 14 the next place is unused, so the rotation starts again at 11.
    // Crop 99 is not in the rotation and also leads to its first crop.
    EXPECT_EQ(folge(vier, 12), 13);
    EXPECT_EQ(folge(vier, 14), 11);
    EXPECT_EQ(folge(vier, 99), 11);
    std::vector<std::pair<int, int>> zehn;
    for (int i = 0; i < 10; ++i)
        zehn.push_back({21 + i, 1});
    // Crop 30 stands on the tenth and last place, so the search wraps round to 21 without reading
    // past the end.
    EXPECT_EQ(folge(zehn, 30), 21);
    // The place of kind 3 between 12 and 13 is passed over.
    EXPECT_EQ(folge({{11, 1}, {12, 1}, {15, 3}, {13, 1}}, 12), 13);
    // With the default crop on the first place the result is the default crop, although 13 follows
    // 12.
    EXPECT_EQ(folge({{S, 1}, {12, 1}, {13, 1}}, 12), S);
    // Wrapping round takes the first place as it is, even when it has kind 3.
    EXPECT_EQ(folge({{15, 3}, {12, 1}}, 12), 15);
    // A later occurrence decides.
    EXPECT_EQ(folge({{11, 1}, {12, 1}, {13, 1}, {12, 1}, {14, 1}}, 12), 14);
}

TEST(Fruchtfolge, PreviousCrop)
{
    constexpr std::int32_t S = 1;
    // Part number, area and crop of a plot from the year before.
    const Vorjahresschlag a{Variant(1), Currency::fromDouble(5.0), 100};
    const Vorjahresschlag b{Variant(2), Currency::fromDouble(3.0), 200};
    // The order of the plots counts. With b last, its matching part 2 gives 200; with a last, its
    // larger area of 5.0 outweighs the match and gives 100.
    EXPECT_EQ(Vorfrucht({a, b}, Variant(2), S), 200);
    EXPECT_EQ(Vorfrucht({b, a}, Variant(2), S), 100);
    // No plot has part 0, so the larger one decides.
    EXPECT_EQ(Vorfrucht({a, b}, Variant(0), S), 100);
    // Without any plot in the year before, the default crop is returned.
    EXPECT_EQ(Vorfrucht({}, Variant(0), S), S);
}

TEST_F(AssistentTest, ProposalFillsMainCropsWithoutACrop)
{
    const std::int32_t raps = kultur(20, "Raps", 0);
    const std::int32_t weizen = kultur(21, "Weizen", 0);
    const std::int32_t gerste = kultur(22, "Gerste", 0);
    db.openRecordset("select * from Kulturen");
    {
        // Gives wheat its own yield, nitrogen limit and code, so the checks at the end can tell
        // values taken from the crop from those of the field.
        auto rs = db.openRecordset("select * from Kulturen where Lnummer = ?", {weizen});
        rs->Edit();
        rs->Fields("Erntegutmenge").setValue(Variant(80.0));
        rs->Fields("Stickstoffmenge").setValue(Variant(100));
        rs->Fields("Codierung1").setValue(Variant(QStringLiteral("C")));
        rs->Update();
    }
    // A rotation of rape, wheat and barley; the remaining seven places hold the default crop and
    // count as unused.
    anfuegen("Fruchtfolgen", {{"aktiv", 1}, {"nummer", 5}, {"bezeichnung", "Dreifeld"}, {"Kultur1", raps},
                              {"Art1", 1}, {"Kultur2", weizen}, {"Art2", 1}, {"Kultur3", gerste}, {"Art3", 1},
                              {"Kultur4", StandardKultur}, {"Kultur5", StandardKultur}, {"Kultur6", StandardKultur},
                              {"Kultur7", StandardKultur}, {"Kultur8", StandardKultur}, {"Kultur9", StandardKultur},
                              {"Kultur10", StandardKultur}});
    const std::int32_t f = feldstueck(7, "Acker", 2.0, {{"Stickstoffmenge", 120}, {"Codierung1", "A"}});
    // Rape in the year before on the same field piece makes wheat the crop to be proposed.
    anbau(7, 0, 2.0, raps, {{"Jahr", 2014}, {"feldstück", f}});
    // The plot to be filled: a main crop with kulturnummer 0. The two plots after it differ in one
    // respect each, one being a catch crop and the other having a crop already, and must stay
    // unchanged.
    const std::int32_t leer = anbau(7, 0, 2.0, StandardKultur,
                                    {{"feldstück", f}, {"kulturnummer", 0}, {"Codierung1", "A"}, {"Codierung2", " "}});
    const std::int32_t zwischen = anbau(7, 1, 2.0, StandardKultur, {{"feldstück", f}, {"frucht", 3}, {"kulturnummer", 0}});
    const std::int32_t belegt = anbau(8, 0, 2.0, gerste);
    AnbauplanAssistent& a = assistent();
    waehlen(a, a.optAnbauplanVorschlag);
    EXPECT_EQ(a.cboFruchtfolge.text(), "   0 keine Fruchtfolge");
    // The entry without a rotation, number 0, and the one inserted above, so row 1 is number 5.
    ASSERT_EQ(a.datFruchtfolge.recordset().RecordCount(), 2);
    driver.focus(a.cboFruchtfolge);
    driver.chooseLookupRow(a.cboFruchtfolge, 1);
    EXPECT_EQ(a.cboFruchtfolge.text(), "   5 Dreifeld");
    driver.click(a.cmdOK);
    EXPECT_EQ(app().findForm("AnbauplanAssistent"), nullptr);
    EXPECT_EQ(anbauWert(leer, "kultur").toLong(), weizen);
    EXPECT_EQ(anbauWert(leer, "kulturbezeichnung").toString(), "Weizen");
    EXPECT_DOUBLE_EQ(anbauWert(leer, "Erntegutmenge").toDouble(), 80.0);
    // The smaller limit applies: 120 from the field and 100 from the crop give 100.
    EXPECT_EQ(anbauWert(leer, "Stickstoffmenge").toLong(), 100);
    // The field's code keeps the first slot and the crop's code moves into the next free one.
    EXPECT_EQ(anbauWert(leer, "Codierung1").toString(), "A");
    EXPECT_EQ(anbauWert(leer, "Codierung2").toString(), "C");
    EXPECT_EQ(anbauWert(zwischen, "kultur").toLong(), StandardKultur);
    EXPECT_EQ(anbauWert(belegt, "kultur").toLong(), gerste);
}

TEST_F(AssistentTest, ProposalWithoutARotationWritesNothing)
{
    const std::int32_t leer = anbau(7, 0, 2.0, StandardKultur, {{"kulturnummer", 0}});
    AnbauplanAssistent& a = assistent();
    waehlen(a, a.optAnbauplanVorschlag);
    // Clearing the tag is enough for the wizard to treat the rotation as not chosen.
    a.cboFruchtfolge.setTag(QString());
    driver.click(a.cmdOK);
    EXPECT_EQ(driver.lastBox().prompt, "Bitte wählen Sie eine Fruchtfolge aus.");
    EXPECT_EQ(anbauWert(leer, "kultur").toLong(), StandardKultur);
}

// --- the restrictions ------------------------------------------------------------------------------------------

TEST(Beschraenkungen, CombinedFromFieldAndCrop)
{
    const Variant N = Variant::null();
    Beschraenkungen feld;
    Beschraenkungen kultur;
    feld.stickstoff = {Variant(120), Variant(80), Variant(150)};
    kultur.stickstoff = {Variant(100), Variant(100), Variant(170)};
    auto k = BeschraenkungenKombinieren(feld, kultur);
    // The three limits are compared position by position and the smaller one wins, whichever side
    // it comes from: 100 from the crop, then 80 and 150 from the field.
    EXPECT_EQ(k.stickstoff[0].toLong(), 100);
    EXPECT_EQ(k.stickstoff[1].toLong(), 80);
    EXPECT_EQ(k.stickstoff[2].toLong(), 150);

    struct Fall {
        Variant feld, kultur;
        Variant erwartet;
    };
    // Zero is a real limit and beats 170, while null means no limit and gives way to the other
    // side. Only two nulls leave the result null.
    for (const Fall& f : {Fall{Variant(0), Variant(170), Variant(0)}, Fall{N, Variant(170), Variant(170)},
                          Fall{Variant(120), N, Variant(120)}, Fall{N, N, N}}) {
        feld.stickstoff[0] = f.feld;
        kultur.stickstoff[0] = f.kultur;
        const Variant r = BeschraenkungenKombinieren(feld, kultur).stickstoff[0];
        EXPECT_EQ(r.isNull(), f.erwartet.isNull());
        if (!f.erwartet.isNull())
            EXPECT_EQ(r.toLong(), f.erwartet.toLong());
    }

    struct Art {
        Variant feld, kultur;
        int erwartet;
    };
    // Both sides have to allow a kind. Null counts as allowed, so two nulls give 1, and a stored
    // -1 is also true and comes out as 1.
    for (const Art& a : {Art{Variant(1), Variant(1), 1}, Art{Variant(1), Variant(0), 0}, Art{Variant(0), Variant(1), 0},
                         Art{N, Variant(1), 1}, Art{N, Variant(0), 0}, Art{N, N, 1}, Art{Variant(-1), Variant(-1), 1}}) {
        // One slot of each array stands for the rest, and both arrays must follow the same rule.
        feld.duengerart[1] = a.feld;
        kultur.duengerart[1] = a.kultur;
        feld.pflschmgruppe[6] = a.feld;
        kultur.pflschmgruppe[6] = a.kultur;
        const auto r = BeschraenkungenKombinieren(feld, kultur);
        EXPECT_EQ(r.duengerart[1], a.erwartet);
        EXPECT_EQ(r.pflschmgruppe[6], a.erwartet);
    }

    // Writes the six combined slots as one line, with "-" for a slot without a value, so that a
    // stored blank can be told from an unused slot.
    const auto codes = [](std::array<Variant, 3> f, std::array<Variant, 3> c) {
        Beschraenkungen fb, cb;
        fb.codierung = f;
        cb.codierung = c;
        QStringList r;
        for (const auto& slot : BeschraenkungenKombinieren(fb, cb).codierung)
            r << (slot ? *slot : QStringLiteral("-"));
        return r.join(u'|');
    };
    const auto t = [](const char* v) { return Variant(QString::fromUtf8(v)); };
    // The codes of the field come first and those of the crop follow, closed up without gaps.
    EXPECT_EQ(codes({t("A"), t(""), t("B")}, {t("C"), N, t("D")}), "A|B|C|D|-|-");
    // Equal codes on both sides are not merged; three and three fill the six slots exactly.
    EXPECT_EQ(codes({t("A"), t("B"), t("C")}, {t("A"), t("B"), t("C")}), "A|B|C|A|B|C");
    // Codes made of blanks alone leave a single blank in the first slot and do not take up a
    // second one.
    EXPECT_EQ(codes({t("  "), t(" "), N}, {N, N, N}), " |-|-|-|-|-");
    // A code from the middle position moves up to the first slot.
    EXPECT_EQ(codes({N, t("B"), N}, {N, N, N}), "B|-|-|-|-|-");
    EXPECT_EQ(codes({N, N, N}, {N, N, N}), "-|-|-|-|-|-");
}

} // namespace fq::test
