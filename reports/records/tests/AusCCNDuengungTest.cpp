// The record window as the report tree opens it: its year and coding lists, its options, its keys, and its
// preview button, which gives every run a window of its own.

#include "reports/records/tests/AufzeichnungTest.h"

#include "platform/forms/Application.h"
#include "reports/AusBaum.h"
#include "reports/records/Aufzeichnungsblatt.h"
#include "ui/Einstellungen.h"
#include "ui/Globals.h"
#include "ui/frmaus0.h"

namespace fq::test {
namespace {

// Adds nothing to the base and only gives these tests a suite name of their own. Most of them open
// the window with fenster() after the settings it reads on loading have been stored.
class AusCCNDuengungFenster : public AufzeichnungTest {};

// The Cross Compliance record is offered for the crop years of Cross Compliance, 2005 to 2022; from 2023 the NAPV
// record takes its place. A remembered year outside them chooses the nearest.
TEST_F(AusCCNDuengungFenster, TheYearListRunsOverTheYearsOfCrossComplianceWithTheRememberedYearChosen)
{
    struct Fall {
        const char* gemerkt;   // nullptr: nothing stored
        const char* gewaehlt;
    };
    // The case without a stored year has to come first, because what a later case stores stays for
    // the next ones. 2004 and 2023 lie just outside the range and give its ends, 2005 and 2022.
    for (const Fall& fall : {Fall{nullptr, "2005"}, Fall{"2010", "2010"}, Fall{"1989", "2005"}, Fall{"2004", "2005"},
                             Fall{"2005", "2005"}, Fall{"2022", "2022"}, Fall{"2023", "2022"}, Fall{"2101", "2022"}}) {
        if (fall.gemerkt)
            EinstellungSpeichern("FQ", "EinstellungJahr", fall.gemerkt);
        AusCCNDuengung& f = fenster();
        EXPECT_EQ(f.cbojahr.listCount(), 18) << (fall.gemerkt ? fall.gemerkt : "-");
        EXPECT_EQ(f.cbojahr.list(0), "2005");
        EXPECT_EQ(f.cbojahr.list(17), "2022");
        EXPECT_EQ(f.cbojahr.text(), fall.gewaehlt) << (fall.gemerkt ? fall.gemerkt : "-");
        // The entry carries its year as a number too, which has to agree with the text.
        EXPECT_EQ(f.cbojahr.itemData(f.cbojahr.listIndex()), QString(fall.gewaehlt).toInt());
        // Without unloading, the next round would get the window already open, with the year
        // chosen in this one.
        f.Unload();
    }
}

// Without a year the user chose, every record window opens at the offered year nearest the farm's working year; a
// year the user chose stands over it.
TEST_F(AusCCNDuengungFenster, EveryRecordWindowOpensAtTheFarmsWorkingYearWhenTheUserChoseNone)
{
    struct Fall {
        Variant arbeitsjahr;
        const char* gemerkt;         // nullptr: nothing stored
        const char* gewaehlt;        // the CC window offers 2005 to 2022
        const char* oepulGewaehlt;   // the ÖPUL 2007 window offers 2007 to 2014
    };
    // The cases without a stored year first: the store keeps what a case stored.
    const Fall faelle[] = {{Variant(std::int16_t(2026)), nullptr, "2022", "2014"},
                           {Variant(std::int16_t(2020)), nullptr, "2020", "2014"},
                           {Variant::null(), nullptr, "2005", "2007"},
                           {Variant(std::int16_t(0)), nullptr, "2005", "2007"},
                           {Variant(std::int16_t(2101)), nullptr, "2022", "2014"},
                           {Variant(std::int16_t(2026)), "2010", "2010", "2010"},
                           {Variant(std::int16_t(2026)), "-1", "2022", "2014"}};
    // One kind of window: how it is opened, how many years it offers, and which column of Fall
    // holds its expected year. The pointer to member lets one loop check both windows against the
    // same cases.
    struct Fenster {
        const char* name;
        std::function<Aufzeichnungsfenster&()> oeffnen;
        int jahre;
        const char* Fall::*gewaehlt;
    };
    const Fenster fenster[] = {
        {"CC", [this]() -> Aufzeichnungsfenster& { return this->fenster(); }, 18, &Fall::gewaehlt},
        {"ÖPUL 2007", [this]() -> Aufzeichnungsfenster& { return oepulFenster(); }, 8, &Fall::oepulGewaehlt}};
    for (const Fall& fall : faelle) {
        // The farm's year is written anew for each case before the windows open, since they choose
        // their year on loading.
        einstellen("Einstellungenspeziell", "EinstellungJahr", fall.arbeitsjahr);
        if (fall.gemerkt)
            EinstellungSpeichern("FQ", "EinstellungJahr", fall.gemerkt);
        for (const Fenster& w : fenster) {
            Aufzeichnungsfenster& f = w.oeffnen();
            EXPECT_EQ(f.cbojahr.listCount(), w.jahre) << w.name;
            // `fall.*w.gewaehlt` reads the column that belongs to this window: for a working year
            // of 2020 that is "2020" for CC and "2014" for ÖPUL 2007. The last case shows that a
            // stored "-1" counts as no choice, so the working year 2026 decides.
            EXPECT_EQ(f.cbojahr.text(), fall.*w.gewaehlt)
                << w.name << " " << debugText(fall.arbeitsjahr).toStdString() << " " << (fall.gemerkt ? fall.gemerkt : "-");
            f.Unload();
        }
    }
}

TEST_F(AusCCNDuengungFenster, EachCodingIsOfferedOnceTrimmedAfterAnEmptyEntry)
{
    const Variant kultur = kulturAnlegen(1, "Weizen", "WW", 0);
    // Plans, livestock and manure transfers all feed the list, and so do different years. "BB" and
    // "bb" become one entry, " OD" is trimmed and meets "OD", and a coding of one blank adds
    // nothing beside the empty entry.
    anbauAnlegen(2022, 1, "Acker", 0, 1, 2, kultur, 1, "Weizen", "BB");
    anbauAnlegen(2022, 2, "Feld", 0, 1, 2, kultur, 1, "Weizen", " ");
    anbauAnlegen(2021, 3, "Wiese", 0, 1, 2, kultur, 1, "Weizen", " OD");
    anfuegen("Vieh", {{"Jahr", 2022}, {"nummer", 1}, {"Codierung", Variant("bb")}, {"stück", 1.0}});
    anfuegen("Vieh", {{"Jahr", 2022}, {"nummer", 2}, {"Codierung", Variant("XY")}, {"stück", 1.0}});
    anfuegen("Dtrans", {{"Jahr", 2022}, {"Art", 1}, {"nummer", 1}, {"Codierung", Variant("OD")}});
    AusCCNDuengung& f = fenster();
    QStringList eintraege;
    for (int i = 0; i < f.cbocodierung.listCount(); ++i)
        eintraege << f.cbocodierung.list(i);
    EXPECT_EQ(eintraege, (QStringList{"", "BB", "OD", "XY"}));
    // No entry is chosen at first, not even the empty one at index 0.
    EXPECT_EQ(f.cbocodierung.listIndex(), -1);
}

TEST_F(AusCCNDuengungFenster, OpensOnNitrogenAverageStockAndPlannedPurchases)
{
    AusCCNDuengung& f = fenster();
    EXPECT_TRUE(f.optN.value());
    EXPECT_TRUE(f.optP.enabled());
    // 1 stands for nitrogen; choosing phosphorus turns it into 2.
    EXPECT_EQ(f.Auswertungsart(), 1);
    EXPECT_TRUE(f.optdurchschnitt.value());
    EXPECT_TRUE(f.optgeplant.value());
    EXPECT_EQ(f.panentmistungssystem.caption(), " Tierbestand:");
}

TEST_F(AusCCNDuengungFenster, PhosphorusAndBackRestoresTheCaptionsAndKeepsTheChoice)
{
    AusCCNDuengung& f = fenster();
    // The option that is not preset is chosen, so falling back to the preset one on a change of
    // nutrient would be noticed. The same two buttons serve both nutrients and only their captions
    // change.
    driver.click(f.optstichtag);
    f.optP.setValue(true);
    EXPECT_EQ(f.Auswertungsart(), 2);
    EXPECT_EQ(f.panentmistungssystem.caption(), " Wirtschaftsdünger:");
    EXPECT_EQ(f.optstichtag.caption(), "geplanter Anfall");
    EXPECT_EQ(f.optdurchschnitt.caption(), "tatsächliche Ausbringung");
    EXPECT_TRUE(f.optstichtag.value());
    f.optN.setValue(true);
    EXPECT_EQ(f.Auswertungsart(), 1);
    EXPECT_EQ(f.panentmistungssystem.caption(), " Tierbestand:");
    EXPECT_EQ(f.optstichtag.caption(), "Stichtag");
    EXPECT_EQ(f.optdurchschnitt.caption(), "Durchschnitt");
    EXPECT_TRUE(f.optstichtag.value());
}

// Both choices of the second row, and the mineral fertiliser's label, in the chosen language.
TEST_F(AusCCNDuengungFenster, TheChoicesSpeakTheChosenLanguageForEitherNutrient)
{
    // Set before the window opens, so that its captions are written in this language from the
    // start; the later change to phosphorus has to keep to it.
    Sprache = 2;
    AusCCNDuengung& f = fenster();
    EXPECT_EQ(f.SSPanel1.caption(), " Mineral fertiliser:");
    EXPECT_EQ(f.panentmistungssystem.caption(), " Livestock:");
    EXPECT_EQ(f.optstichtag.caption(), "Reference date");
    EXPECT_EQ(f.optdurchschnitt.caption(), "Average");
    f.optP.setValue(true);
    EXPECT_EQ(f.panentmistungssystem.caption(), " Farm manure:");
    EXPECT_EQ(f.optstichtag.caption(), "planned accumulation");
    EXPECT_EQ(f.optdurchschnitt.caption(), "actual spreading");
    // The language is a global that outlives the window, so it is put back for the tests that
    // follow.
    Sprache = 1;
}

TEST_F(AusCCNDuengungFenster, EnterAndEscCloseTheReportArea)
{
    for (const int taste : {int(key::Return), int(key::Escape)}) {
        // Opened anew for each key, because the key before has closed both the window and the
        // tree.
        AusCCNDuengung& f = fenster();
        driver.activate(f);
        EXPECT_TRUE(f.cmdschliessen.isDefault());
        // The focus is on the year list, not on the button, so the keys have to work from within a
        // field.
        driver.focus(f.cbojahr);
        driver.pressKey(taste);
        EXPECT_EQ(app().loadedForm<AusCCNDuengung>(), nullptr) << taste;
        EXPECT_EQ(app().loadedForm<AusBaum>(), nullptr) << taste;
    }
}

TEST_F(AusCCNDuengungFenster, WithEnterAsTabCloseIsNotTheDefaultButton)
{
    // Set before the window opens; Enter then moves on between fields and must not close the
    // window by way of a default button.
    EnterAlsTab = 1;
    AusCCNDuengung& f = fenster();
    driver.activate(f);
    EXPECT_FALSE(f.cmdschliessen.isDefault());
}

TEST_F(AusCCNDuengungFenster, EveryPreviewOpensAWindowOfItsOwnNumberedAfterTheOpenOnes)
{
    AusCCNDuengung& f = fenster();
    vorschau(f);
    vorschau(f);
    ASSERT_EQ(vorschauen.gezeigt.size(), 2u);
    // Two runs make three entries: the windows of the runs stand at 1 and 2, and entry 0 is
    // neither of them. The tags follow these positions.
    ASSERT_EQ(Vorschaufenster.size(), 3u);
    EXPECT_EQ(Vorschaufenster[1]->Tag, "01");
    EXPECT_EQ(Vorschaufenster[2]->Tag, "02");
    // The newest window closed, its number is the next run's again.
    vorschauen.gezeigt[1].geschlossen();
    // The closing callback of the second run has just been called, as closing its window would do.
    // Entry 2 is free again, so this run takes 02 instead of 03, and the first run's window stays
    // loaded.
    vorschau(f);
    EXPECT_EQ(Vorschaufenster[2]->Tag, "02");
    EXPECT_EQ(VorschauIndex, 2);
    EXPECT_TRUE(Vorschaufenster[1]->geladen());
    // Docked at the tree's right.
    const AusBaum* baum = app().loadedForm<AusBaum>();
    ASSERT_NE(baum, nullptr);
    // The window begins 10 to the right of the tree's right edge.
    EXPECT_EQ(f.left(), baum->left() + baum->width() + 10);
}

TEST_F(AusCCNDuengungFenster, TheTreeNodesAndTheMenuEntryOpenTheWindow)
{
    // The registered name is spelt with "ü", unlike the class, and has to match letter for letter.
    EXPECT_TRUE(BerichtsfensterAngemeldet(QStringLiteral("AusCCNDüngung")));
    for (const char* knoten : {"CC", "Düngung"})
        EXPECT_NE(ausDemBaum<AusCCNDuengung>(QString::fromUtf8(knoten)), nullptr) << knoten;
}

TEST_F(AusCCNDuengungFenster, ARunThatFailsShowsItsErrorAndLeavesNoWindow)
{
    auto rs = db.openRecordset("Select * from Allgemein");
    // With Allgemein emptied, the run meets a missing row in the middle of its work.
    while (!rs->IsEOF())
        rs->Delete(), rs->MoveNext();
    AusCCNDuengung& f = fenster();
    // `true` keeps the expected error box from being counted as a failure; its count and text are
    // checked below.
    vorschau(f, true);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().title, FehlerTitel);
    EXPECT_TRUE(driver.lastBox().prompt.contains("3021")) << driver.lastBox().prompt.toStdString();
    EXPECT_TRUE(vorschauen.gezeigt.empty());
    // The failed run must not keep its number, or the next preview would start at 2.
    EXPECT_EQ(Aufzeichnungsblatt::NaechsteVorschaunummer(), 1);
}

} // namespace
} // namespace fq::test
