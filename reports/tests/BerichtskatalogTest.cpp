// The project list of a report window: both folders, the marker, the exact names, the remembered entry.

#include "reports/Berichtsfenster.h"
#include "reports/Berichtskatalog.h"
#include "reports/tests/support/BerichteTest.h"
#include "ui/Globals.h"
#include "ui/Texte.h"

#include <QDir>

namespace fq::test {
namespace {

// A report window of the stock-level report's prefix "Lagerbestand_".
class AusLagerBestand : public Berichtsfenster {
public:
    explicit AusLagerBestand(Application& app) : Berichtsfenster(app, QStringLiteral("AusLagerBestand"), Berichtsart{})
    {
        setLayout(Druckbereich());
    }
};

// Fills the program's report folder and a user folder with projects before any window opens, and
// points the farm settings at the user folder. The tests then open the window, which builds its
// project list on loading, and look at the entries, the choice and the messages.
class Berichtskatalog : public BerichteTest {
protected:
    Berichtskatalog()
    {
        eigene = folders.dataFile(QStringLiteral("Meine Berichte"));
        QDir().mkpath(eigene);
        // Only the first two belong in the list. The others each miss on one point: upper-case
        // extension, lower-case first letter, another prefix, another extension.
        for (const char* name : {"Lagerbestand_Gesamt.lst", "Lagerbestand_Artikel.lst", "Lagerbestand_Gross.LST",
                                 "lagerbestand_klein.lst", "Lagerbewegung_Alle.lst", "Lagerbestand_Etikett.lbl"})
            projektAnlegen(QString::fromLatin1(name), "{}");
        // "Lagerbestand_Gesamt" lies in both folders, so only the marker tells the two entries
        // apart.
        for (const char* name : {"Lagerbestand_Gesamt.lst", "Lagerbestand_Eigen.lst"})
            projektAnlegen(QString::fromLatin1(name), "{}", eigene);
        BetriebsEinstellungen.AuswertungPfad = eigene;
    }

    AusLagerBestand& oeffnen() { return app().form<AusLagerBestand>(); }
    QStringList eintraege(const ComboBox& c)
    {
        QStringList l;
        for (int i = 0; i < c.listCount(); ++i)
            l << c.list(i);
        return l;
    }

    QString eigene;
};

TEST_F(Berichtskatalog, BothFoldersListTheProjectsOfThePrefixTheUsersMarked)
{
    AusLagerBestand& f = oeffnen();
    // Each folder's projects are sorted on their own and the program's come first, so the marked
    // "Eigen" stands after the unmarked "Gesamt".
    EXPECT_EQ(eintraege(f.cboLLFilter), (QStringList{"Lagerbestand_Artikel", "Lagerbestand_Gesamt",
                                                     "*** Lagerbestand_Eigen", "*** Lagerbestand_Gesamt"}));
    EXPECT_EQ(f.cboLLFilter.listIndex(), 0);
    EXPECT_EQ(driver.boxCount(), 0);
    // The action list holds the six actions; the print button keeps its design tag and caption.
    EXPECT_EQ(f.cboLL.listCount(), 6);
    EXPECT_EQ(f.cboLL.list(4), TextHolen("LLButton", "cmdll4"));
    EXPECT_EQ(f.cmdLL.tag(), "0");

    QString erweiterung, bericht = QStringLiteral("*** Lagerbestand_Gesamt");
    // The marker selects the user folder and is not part of the file name: "***
    // Lagerbestand_Gesamt" becomes Lagerbestand_Gesamt.lst in that folder.
    LLProjektPfadSetzen(f, f, erweiterung, bericht);
    EXPECT_EQ(erweiterung, ".lst");
    EXPECT_EQ(LLProjektPfad, QDir(eigene).filePath("Lagerbestand_Gesamt.lst"));
    // With an empty name the call fills in the report itself, here the entry at index 0, which is
    // also the one selected in the window.
    bericht.clear();
    LLProjektPfadSetzen(f, f, erweiterung, bericht);
    EXPECT_EQ(bericht, "Lagerbestand_Artikel");
    EXPECT_EQ(LLProjektPfad, QDir(folders.programFile("Reporte")).filePath("Lagerbestand_Artikel.lst"));
}

TEST_F(Berichtskatalog, TheProjectChosenLastIsChosenAgainWhereverItLies)
{
    // One project from each folder, so the marker has to be remembered along with the name.
    for (const char* gewaehlt : {"Lagerbestand_Gesamt", "*** Lagerbestand_Eigen"}) {
        AusLagerBestand& f = oeffnen();
        f.cboLLFilter.setText(QString::fromUtf8(gewaehlt));
        // The choice has to outlive the window, so it is unloaded and the next call loads a new
        // one.
        f.Unload();
        EXPECT_EQ(oeffnen().cboLLFilter.text(), QString::fromUtf8(gewaehlt));
        oeffnen().Unload();
    }
    // A remembered project that is gone: the first entry.
    QFile::remove(QDir(eigene).filePath("Lagerbestand_Eigen.lst"));
    // The loop ended with "*** Lagerbestand_Eigen" remembered, which is the file just deleted.
    EXPECT_EQ(oeffnen().cboLLFilter.listIndex(), 0);
}

TEST_F(Berichtskatalog, WithoutAnyProjectThePrintPanelIsDisabledAndTheUserTold)
{
    for (const char* name : {"Lagerbestand_Gesamt.lst", "Lagerbestand_Artikel.lst"})
        QFile::remove(QDir(folders.programFile("Reporte")).filePath(QString::fromLatin1(name)));
    // A blank path counts as no user folder: the only message expected below is the one about
    // missing projects.
    BetriebsEinstellungen.AuswertungPfad = QStringLiteral(" ");
    AusLagerBestand& f = oeffnen();
    EXPECT_EQ(f.cboLLFilter.listCount(), 0);
    for (const Control* c : std::initializer_list<const Control*>{&f.cmdLL, &f.cmdLLDown, &f.cboLL})
        EXPECT_FALSE(c->enabled()) << c->name().toStdString();
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_TRUE(driver.lastBox().prompt.startsWith(TextHolen("Allgemein", "LLAuswertung", "", "keinFormular1")));
    EXPECT_EQ(driver.lastBox().title, WarnTitel);
    EXPECT_EQ(driver.lastBox().icon, MsgIcon::Critical);
}

TEST_F(Berichtskatalog, AnUnreadableUserFolderIsReportedOncePerRun)
{
    // A file where the folder should be cannot be listed.
    projektAnlegen(QStringLiteral("keinOrdner"), "x", folders.dataDir());
    BetriebsEinstellungen.AuswertungPfad = folders.dataFile(QStringLiteral("keinOrdner"));
    // The second opening meets the same unreadable folder, yet the count after the loop allows one
    // message for both.
    for (int mal = 0; mal < 2; ++mal) {
        AusLagerBestand& f = oeffnen();
        EXPECT_EQ(eintraege(f.cboLLFilter), (QStringList{"Lagerbestand_Artikel", "Lagerbestand_Gesamt"}));
        // The program's projects are still listed and printing stays enabled, but no entry is
        // preselected in this case.
        EXPECT_EQ(f.cboLLFilter.listIndex(), -1);
        EXPECT_TRUE(f.cmdLL.enabled());
        f.Unload();
    }
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt, TextHolen("LL", "Allgemein", "", "Pfad1") + "\n\n" + TextHolen("LL", "Allgemein", "", "Pfad2"));

    // A folder that is not there holds nothing and says nothing.
    BetriebsEinstellungen.AuswertungPfad = folders.dataFile(QStringLiteral("gibt es nicht"));
    // Resets the flag behind the once-per-run message. Otherwise the silence checked below could
    // come from the earlier report instead of from the absent folder.
    LLPfadFehlerGemeldet = 0;
    driver.clearBoxes();
    EXPECT_EQ(oeffnen().cboLLFilter.listIndex(), 0);
    EXPECT_EQ(driver.boxCount(), 0);
}

} // namespace
} // namespace fq::test
