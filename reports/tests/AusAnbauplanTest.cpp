// The cropping-plan report: its lists, the filter it builds, both layouts and their values.

#include "platform/runtime/Conversions.h"
#include "reports/AusAnbauplan.h"
#include "reports/AusBaum.h"
#include "reports/Berichte.h"
#include "reports/tests/support/BerichteTest.h"
#include "ui/Globals.h"
#include "ui/Texte.h"
#include "platform/forms/Control.h"

#include <QDate>
#include <QDir>
#include <QFile>

namespace fq::test {
namespace {

// Builds a small cropping plan in a test database, drives the report form through its controls,
// and checks the filter, the rows, the report fields and the printed texts. The lists are filled
// from the stored records, so a test stores its records first and opens the form afterwards. From
// there it either presses the print button or sets Auswertungsart itself and calls GlobalerFilter.
// That call fills the recordset that zeilen() counts and that the later checks read. Values handed
// to the report are read back from the engine's fields by name.
class AusAnbauplanTest : public BerichteTest {
protected:
    AusAnbauplanTest()
    {
        // These two projects are what the form's project list offers; the first test counts
        // exactly two entries.
        mitgeliefertesProjekt(QStringLiteral("Anbauplan_Kulturen.lst"));
        mitgeliefertesProjekt(QStringLiteral("Anbauplan_Schläge.lst"));
        ww = kulturAnlegen(10, "Winterweizen", "WW", 0);
        km = kulturAnlegen(20, "Körnermais", "KM", 0);
        senf = kulturAnlegen(40, "Senf", "SE", 0);
        // Only the meadow has 1 as its last argument, and the crop report prints it under
        // "Grünland", while wheat appears under "Acker".
        wiese = kulturAnlegen(50, "Wiese", "WI", 1);
    }

    // Plot 1 (2.5 ha) every year; plot 2 (1.2345 ha) not in 2013, with a catch crop that year.
    void plan()
    {
        anbauAnlegen(2012, 1, "Hausacker", 0, 1, 2.5, ww, 10, "Winterweizen");
        anbauAnlegen(2013, 1, "Hausacker", 0, 1, 2.5, km, 20, "Körnermais");
        anbauAnlegen(2015, 1, "Hausacker", 0, 1, 2.5, ww, 10, "Winterweizen");
        anbauAnlegen(2012, 2, "Bachwiese", 0, 1, 1.2345, km, 20, "Körnermais", "B");
        anbauAnlegen(2013, 2, "Bachwiese", 0, 3, 1.2345, senf, 40, "Senf", "B");
        anbauAnlegen(2015, 2, "Bachwiese", 0, 1, 1.2345, wiese, 50, "Wiese", "B");
        anbauAnlegen(2015, 3, "Planfeld", 0, 1, 4.0, km, 20, "Körnermais", QString(), 4);
    }

    // Opens the form on the first call and returns the open one afterwards, so selections made
    // earlier in a test survive. Store the records before the first call, because the lists are
    // checked against what existed when the form opened.
    AusAnbauplan& fenster()
    {
        AusAnbauplan& f = app().form<AusAnbauplan>();
        if (!f.visible())
            f.Show();
        return f;
    }
    void projekt(const QString& name) { fenster().cboLLFilter.setText(name); }
    // The button's tag chooses the action: "0" shows the preview, "2" opens the designer, "4"
    // writes an .xlsx file, and "1" and "3" need a printer.
    void drucken(const QString& tag)
    {
        fenster().cmdLL.setTag(tag);
        driver.click(fenster().cmdLL);
    }
    QStringList eintraege(const ListControl& l)
    {
        QStringList e;
        for (int i = 0; i < l.listCount(); ++i)
            e << l.list(i);
        return e;
    }
    QStringList gewaehlt(const ListControl& l)
    {
        QStringList e;
        for (int i = 0; i < l.listCount(); ++i)
            if (l.selected(i))
                e << l.list(i);
        return e;
    }
    QString feldtext(const QString& name) { return engine().fields().value(name).toString(); }
    double feldzahl(const QString& name) { return engine().fields().value(name).toDouble(); }
    // Counts the rows of the last filter run, so it means something only after GlobalerFilter or a
    // print action.
    int zeilen() { return Berichtshost(app()).datLL1.recordset().RecordCount(); }

    // Record keys (Lnummer) of the crops, not their visible numbers: the maize report field holds
    // the number 20, while km is what the cropping records and the Lnummer query use.
    Variant ww, km, senf, wiese;
};

TEST_F(AusAnbauplanTest, TheListsStartOnTheLastYearWithEveryCodingAndTheMainCrops)
{
    plan();
    AusAnbauplan& f = fenster();
    // The actual plan stands at index 0 and the planning variants 1 to 9 follow, so the list index
    // equals the variant number in the filter.
    EXPECT_EQ(f.cboVariante.listCount(), 10);
    EXPECT_EQ(f.cboVariante.text(), "IST-Variante");
    EXPECT_EQ(f.cboVariante.list(9), "Planungsvariante 9");
    EXPECT_EQ(eintraege(f.lstJahr), (QStringList{"2012", "2013", "2015"}));
    EXPECT_EQ(gewaehlt(f.lstJahr), QStringList{"2015"});
    // The 2015 codings: none (the blank entry) and "B", all chosen.
    EXPECT_EQ(eintraege(f.lstCode), (QStringList{" ", "B"}));
    EXPECT_EQ(gewaehlt(f.lstCode), (QStringList{" ", "B"}));
    EXPECT_EQ(f.chkHauptfrucht.value(), 1);
    EXPECT_EQ(f.chkNebenfrucht.value(), 0);
    EXPECT_EQ(f.cboLLFilter.listCount(), 2);
    EXPECT_EQ(f.caption(), " " + TextHolen("AusAnbauplan", "AusAnbauplan", "", "caption"));

    // "Alle" of the years reloads the codings of every year, all chosen.
    driver.click(f.cmdJahr);
    EXPECT_EQ(gewaehlt(f.lstJahr).size(), 3);
    EXPECT_EQ(gewaehlt(f.lstCode), (QStringList{" ", "B"}));

    // Without a chosen year the codings stay and printing says there is nothing.
    for (int i = 0; i < f.lstJahr.listCount(); ++i)
        f.lstJahr.setSelected(i, false);
    EXPECT_EQ(eintraege(f.lstCode), (QStringList{" ", "B"}));
    projekt("Anbauplan_Kulturen");
    drucken("0");
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_TRUE(driver.lastBox().prompt.startsWith(TextHolen("AusBaum", "Allgemein", "", "Datensatz")));
    // The empty result is also left in the form as a flag, and no print job is opened.
    EXPECT_EQ(f.KeineDaten, 1);
    EXPECT_EQ(ui.geoeffnet, 0);
}

TEST_F(AusAnbauplanTest, OneCropKindStaysTickedAndEachCombinationFiltersItsWay)
{
    plan();
    AusAnbauplan& f = fenster();
    // Clearing the last ticked box ticks another one.
    driver.click(f.chkHauptfrucht);
    EXPECT_EQ(f.chkNebenfrucht.value(), 1);
    driver.click(f.chkNebenfrucht);
    EXPECT_EQ(f.chkHauptfrucht.value(), 1);
    driver.click(f.chkZwischenfrucht);
    driver.click(f.chkHauptfrucht);
    driver.click(f.chkZwischenfrucht);
    EXPECT_EQ(f.chkHauptfrucht.value(), 1);

    // The three flags are main, second and catch crop, numbered 1, 2 and 3 in Anbau.Frucht. Two
    // ticked boxes exclude the third kind with <>, a single one is matched with =, and all three
    // add no clause.
    struct Fall {
        int h, n, z;
        const char* klausel;
    };
    const Fall faelle[] = {
        {1, 1, 0, " and Anbau.Frucht<>3 "}, {1, 0, 1, " and Anbau.Frucht<>2 "}, {0, 1, 1, " and Anbau.Frucht<>1 "},
        {0, 0, 1, " and Anbau.Frucht=3 "},  {0, 1, 0, " and Anbau.Frucht=2 "},  {1, 0, 0, " and Anbau.Frucht=1 "},
        {1, 1, 1, ""},
    };
    // GlobalerFilter is called here without the print button, so the layout is set by hand: 1 is
    // the report by field, 2 the one by crop.
    f.Auswertungsart = 1;
    for (const Fall& fall : faelle) {
        // Tick first, then clear, so that the boxes never stand all clear.
        for (auto [box, wert] : {std::pair{&f.chkHauptfrucht, fall.h}, std::pair{&f.chkNebenfrucht, fall.n},
                                 std::pair{&f.chkZwischenfrucht, fall.z}})
            if (wert)
                box->setValue(1);
        for (auto [box, wert] : {std::pair{&f.chkHauptfrucht, fall.h}, std::pair{&f.chkNebenfrucht, fall.n},
                                 std::pair{&f.chkZwischenfrucht, fall.z}})
            if (!wert)
                box->setValue(0);
        f.GlobalerFilter();
        const QString erwartet = QStringLiteral(" Anbau.Variante = 0 and Anbau.Jahr in (2015)") + fall.klausel;
        EXPECT_EQ(f.AnbauplanFilter, erwartet) << fall.h << fall.n << fall.z;
    }
    f.cboVariante.setListIndex(4);
    f.GlobalerFilter();
    EXPECT_TRUE(f.AnbauplanFilter.startsWith(" Anbau.Variante = 4 and"));
    // All three crop kinds are still ticked from the last case, and 2015 is still the chosen year,
    // so the single row is the Planfeld record of variant 4.
    EXPECT_EQ(zeilen(), 1);
}

TEST_F(AusAnbauplanTest, ByFieldEachPlotCarriesTwentyYearSlots)
{
    plan();
    AusAnbauplan& f = fenster();
    driver.click(f.cmdJahr);
    f.Auswertungsart = 1;
    ASSERT_FALSE(f.GlobalerFilter().isEmpty());
    EXPECT_EQ(zeilen(), 2);   // one row per plot and crop kind: the catch crop is no main crop
    // Slots count from 1 and hold the chosen years in order without gaps: 2012, 2013, 2015. Slots
    // beyond the last chosen year hold "-1  ", with its two trailing blanks.
    EXPECT_EQ(f.Erntejahre[1], "2012");
    EXPECT_EQ(f.Erntejahre[3], "2015");
    EXPECT_EQ(f.Erntejahre[4], "-1  ");

    // The area written with the regional comma is found as the number it is.
    f.UebergabeFlaeche(0, 1, 2, 0, "1,2345");
    EXPECT_EQ(feldtext("1Jahr"), "2012");
    EXPECT_EQ(feldtext("1Jahr_KulturBezeichnung"), "Körnermais");
    EXPECT_EQ(feldzahl("1Jahr_KulturNr"), 20);
    EXPECT_EQ(feldtext("1Jahr_KulturKurzBezeichnung"), "KM");
    EXPECT_EQ(feldtext("1Jahr_Codierung"), "B");
    EXPECT_EQ(feldtext("2Jahr"), "2013");
    // Plot 2 does have a record in 2013, but it is a catch crop and only main crops are ticked, so
    // the slot gets the names for no crop and no variety.
    EXPECT_EQ(feldtext("2Jahr_KulturBezeichnung"), "keine Kultur");
    EXPECT_EQ(feldtext("2Jahr_SorteBezeichnung"), "keine Sorte");
    EXPECT_EQ(feldzahl("2Jahr_KulturNr"), 0);
    EXPECT_EQ(feldtext("3Jahr_KulturBezeichnung"), "Wiese");
    EXPECT_EQ(feldtext("4Jahr"), "-1  ");
    // Unused slots are filled as well, up to the twentieth, so a layout can name any of the
    // twenty; a twenty-first is never defined.
    EXPECT_EQ(feldtext("20Jahr_KulturBezeichnung"), "keine Kultur");
    EXPECT_EQ(feldtext("20Jahr_Codierung"), "");
    EXPECT_FALSE(engine().fields().contains("21Jahr"));

    // A farm made in another language names its built-in crop and variety in it, and so does a year without them.
    for (const auto& [tabelle, name] : {std::pair{"Kulturen", "nincs kultúra"}, std::pair{"Sorten", "nincs fajta"}}) {
        // The record with aktiv = -1 is the built-in entry whose name stands in for a missing crop
        // or variety.
        auto rs = db.openRecordset(QStringLiteral("Select * from %1 Where aktiv = -1").arg(QLatin1String(tabelle)));
        ASSERT_FALSE(rs->IsEOF()) << tabelle;
        rs->Edit();
        rs->Fields(QStringLiteral("bezeichnung")).setValue(Variant(QString::fromUtf8(name)));
        rs->Update();
    }
    // Filter and slots are run again after the renaming, because the fields still hold the earlier
    // names. Only the empty 2013 slot changes; 2012 keeps the name of its own crop.
    ASSERT_FALSE(f.GlobalerFilter().isEmpty());
    f.UebergabeFlaeche(0, 1, 2, 0, "1,2345");
    EXPECT_EQ(feldtext("2Jahr_KulturBezeichnung"), "nincs kultúra");
    EXPECT_EQ(feldtext("2Jahr_SorteBezeichnung"), "nincs fajta");
    EXPECT_EQ(feldtext("1Jahr_KulturBezeichnung"), "Körnermais");

    // The sample definitions of both projects define every name they use.
    for (const char* name : {"Anbauplan_Schläge", "Anbauplan_Kulturen"}) {
        SCOPED_TRACE(name);
        driver.click(f.cmdJahr);
        // The crop report accepts a single year only, so 2012 and 2013 are cleared and 2015
        // remains.
        if (QString::fromUtf8(name).contains("Kultur"))
            f.lstJahr.setSelected(0, false), f.lstJahr.setSelected(1, false);
        projekt(QString::fromUtf8(name));
        drucken("2");
        EXPECT_EQ(driver.boxCount(), 0);
        EXPECT_EQ(ui.designerProjekt, QDir(folders.programFile("Reporte")).filePath(QString::fromUtf8(name) + ".lst"));
        EXPECT_EQ(undefinierteNamen(ui.designerProjekt), QStringList());
    }
}

TEST_F(AusAnbauplanTest, TwentyFiveYearsGoIntoTheRowsTheFirstTwentyIntoTheSlots)
{
    // Creates the 25 years 1990 to 2014, five more than there are slots. Slot 20 is therefore 1990
    // + 19 = 2009.
    for (int jahr = 1990; jahr < 2015; ++jahr)
        anbauAnlegen(jahr, 7, "Dauerfeld", 0, 1, 1.0, ww, 10, "Winterweizen");
    AusAnbauplan& f = fenster();
    driver.click(f.cmdJahr);
    f.Auswertungsart = 1;
    f.GlobalerFilter();
    EXPECT_EQ(f.Erntejahre[20], "2009");
    f.UebergabeFlaeche(0, 1, 7, 0, "1");
    EXPECT_EQ(feldtext("20Jahr"), "2009");
    EXPECT_EQ(feldtext("20Jahr_KulturBezeichnung"), "Winterweizen");
    f.Auswertungsart = 2;
    f.GlobalerFilter();
    // The layout by crop has one row per record and is not bound to the slots, so all 25 years
    // appear.
    EXPECT_EQ(zeilen(), 25);
}

TEST_F(AusAnbauplanTest, ByCropOneYearPrintsGroupSumsAndTheTotal)
{
    plan();
    AusAnbauplan& f = fenster();
    projekt("Anbauplan_Kulturen");
    // Choosing all three years makes the crop report refuse with a message before any print job is
    // opened.
    driver.click(f.cmdJahr);
    drucken("0");
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt, TextHolen("AusBaum", "Allgemein", "", "DatensatzKultur") + "\n\n"
                                           + TextHolen("AusBaum", "Allgemein", "", "Datensatz1"));
    EXPECT_EQ(ui.geoeffnet, 0);

    driver.clearBoxes();
    f.lstJahr.setSelected(0, false);
    f.lstJahr.setSelected(1, false);
    drucken("0");
    EXPECT_EQ(driver.boxCount(), 0);
    ASSERT_EQ(ui.vorschauen, 1);
    const QStringList texte = vorschautexte();
    // The exact area, kept in hectares to four decimals, is printed in square metres.
    for (const char* t : {"Winterweizen", "Wiese", "2,5000", "1,2345", "3,7345", "12.345", "37.345",
                          "Acker, Hauptfrüchte", "Grünland, Hauptfrüchte"})
        EXPECT_TRUE(texte.contains(QString::fromUtf8(t))) << t;
    // The group sum holds the last group printed, the grassland with 1.2345 ha. The field ending
    // in qm still carries hectares; only the printed text shows square metres.
    EXPECT_NEAR(feldzahl("SummeTeilFlaeche"), 1.2345, 1e-9);
    EXPECT_NEAR(feldzahl("SummeGesamtFlaeche"), 3.7345, 1e-9);
    EXPECT_NEAR(feldzahl("SummeGesamtFlaecheqm"), 3.7345, 1e-9);

    // Only the records without a coding.
    f.lstCode.setSelected(1, false);
    f.Auswertungsart = 2;
    f.GlobalerFilter();
    EXPECT_EQ(zeilen(), 1);
    EXPECT_EQ(CStr(Berichtshost(app()).datLL1.recordset().Fields("kulturbezeichnung").Value()), "Winterweizen");

    // Only the records of a chosen coding: the coding reaches every query of the report as a bound value.
    f.lstCode.setSelected(0, false);
    f.lstCode.setSelected(1, true);
    f.GlobalerFilter();
    EXPECT_EQ(f.AnbauplanWerte.size(), 1);
    Recordset& rs = Berichtshost(app()).datLL1.recordset();
    // Stops the test on an empty result, since the loop below would otherwise pass without
    // checking a row.
    ASSERT_GE(zeilen(), 1);
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
        EXPECT_EQ(Trim(CStr(rs.Fields("Codierung1").Value())), "B");
}

TEST_F(AusAnbauplanTest, PrintingNeedsAPrinterTheOtherActionsDoNot)
{
    plan();
    ui.druckerDa = false;
    AusAnbauplan& f = fenster();
    projekt("Anbauplan_Schläge");
    // Both actions must stop at the missing printer with one message each and open no job.
    for (const char* tag : {"1", "3"}) {
        driver.clearBoxes();
        drucken(QString::fromLatin1(tag));
        ASSERT_EQ(driver.boxCount(), 1) << tag;
        EXPECT_EQ(driver.lastBox().prompt, TextHolen("Allgemein", "Drucker", "", "NichtVorhanden"));
    }
    EXPECT_EQ(ui.geoeffnet, 0);
    driver.clearBoxes();
    drucken("4");
    EXPECT_EQ(driver.boxCount(), 0);
    // The export is named after the project and the current day and goes into the Exporte folder.
    const QString datei = QDir(folders.programFile("Exporte"))
                              .filePath("Anbauplan_Schläge_" + QDate::currentDate().toString("dd.MM.yyyy") + ".xlsx");
    EXPECT_TRUE(QFile::exists(datei));

    // A project whose name holds neither word has nothing to print.
    projektAnlegen("Anbauplan_Liste.lst", "{}");
    f.Unload();
    AusAnbauplan& wieder = fenster();
    projekt("Anbauplan_Liste");
    ASSERT_EQ(wieder.cboLLFilter.text(), "Anbauplan_Liste");
    driver.clearBoxes();
    drucken("0");
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_TRUE(driver.lastBox().prompt.startsWith(TextHolen("AusBaum", "Allgemein", "", "Datensatz")));
    // Without "Schläge" or "Kulturen" in the name no layout is chosen, and the user gets the
    // message for missing data.
    EXPECT_EQ(wieder.Auswertungsart, 0);
}

TEST_F(AusAnbauplanTest, TheCropsNoFilteredRecordHoldsAreNamed)
{
    plan();
    AusAnbauplan& f = fenster();
    f.Auswertungsart = 2;
    // The filter has to run first, because the crops are compared with the rows it leaves.
    f.GlobalerFilter();
    DataSource kulturen;
    kulturen.setDatabaseName(folders.dataFile(BetriebDatei));
    // Offers four candidate keys under the column name kultur. Sorting by Lnummer fixes the order
    // of the comma-separated result, so maize comes before mustard.
    kulturen.setRecordSource("Select Lnummer as kultur from Kulturen where Lnummer in (?, ?, ?, ?) order by Lnummer",
                             {ww, km, senf, wiese});
    kulturen.Refresh();
    // 2015, main crops, the actual plan: wheat and meadow; maize lies in variant 4 only, mustard is a catch crop.
    EXPECT_EQ(f.ReadLnummerCodierung(kulturen), CStr(km) + "," + CStr(senf));
}

TEST_F(AusAnbauplanTest, EnterMovesFromTheVariantToTheReportAndThePrintButton)
{
    plan();
    AusAnbauplan& f = fenster();
    // This setting is shared outside the form. With 1, Return moves the focus on; with 0, it stays
    // on the variant list, as the second half checks.
    EnterAlsTab = 1;
    driver.focus(f.cboVariante);
    driver.pressKey(key::Return);
    EXPECT_EQ(driver.focused(), &f.cboLLFilter);
    driver.pressKey(key::Return);
    EXPECT_EQ(driver.focused(), &f.cmdLL);
    EnterAlsTab = 0;
    driver.focus(f.cboVariante);
    driver.pressKey(key::Return);
    EXPECT_EQ(driver.focused(), &f.cboVariante);
}

} // namespace
} // namespace fq::test
