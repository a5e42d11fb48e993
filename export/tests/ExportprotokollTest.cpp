// The printed protocol: its title line and entries in Arial 10 within the farm's margins, page after page, on the
// default printer without a dialog; nothing for an empty protocol, a message without a printer.

#include "export/Exportprotokoll.h"
#include "export/akexport.h"
#include "export/tests/ExportTest.h"

#include "platform/pages/PageRender.h"
#include "platform/report/ReportUserInterface.h"
#include "reports/frmAus9.h"

#include <QDir>
#include <QProcess>

namespace fq::test {
namespace {

// Takes the printed documents; the system has a printer when told so.
class Drucker : public report::ReportUserInterface {
public:
    // printerAvailable() answers with this flag, so a test can take the printer away between two
    // clicks on the same window.
    bool vorhanden = true;
    std::vector<PageDocument> gedruckt;

    void openProgress(const QString&, const QString&) override {}
    bool updateProgress(const QString&, int) override { return false; }
    void closeProgress() override {}
    bool choosePrintOptions(const QString&, report::PrintOptions&) override { return false; }
    void showPreview(const PageDocument&, const QStringList&) override {}
    // Keeps a copy of the document instead of printing it, so the size of gedruckt is the number
    // of print jobs so far. The two expectations hold the caller to a job for the printer with no
    // name given, which stands for the default one, and true reports the job as done.
    bool printDocument(const PageDocument& document, const report::PrintOptions& options) override
    {
        EXPECT_TRUE(options.toPrinter);
        EXPECT_TRUE(options.printerName.isEmpty());
        gedruckt.push_back(document);
        return true;
    }
    void openFile(const QString&) override {}
    int openDesigner(const QString&, const QString&, const report::DesignerContext&) override { return 0; }
    bool printerAvailable() const override { return vorhanden; }
};

class ExportprotokollTest : public ExportTest {
protected:
    // The body runs after drucker is constructed, and the destructor's body runs before drucker is
    // destroyed, so the registered pointer refers to a living object for as long as it is set.
    ExportprotokollTest() { BerichtsoberflaecheSetzen(&drucker); }
    ~ExportprotokollTest() override { BerichtsoberflaecheSetzen(nullptr); }
    Drucker drucker;
};

TEST_F(ExportprotokollTest, TheTitleAndEveryEntryStandInArialTenWithinTheFarmsMargins)
{
    // The margins are set in centimetres while the page measures in millimetres: 2.5 becomes x =
    // 25.0 and 1.5 becomes y = 15.0 in the checks below.
    BetriebsEinstellungen.Druckseitelinks = Currency::fromDouble(2.5);
    BetriebsEinstellungen.Druckseiteoben = Currency::fromDouble(1.5);
    BetriebsEinstellungen.Druckseiteunten = Currency::fromDouble(1.5);
    QStringList eintraege;
    // With the title these are 121 lines, more than the 267 mm between the margins (297 - 15 - 15)
    // can take, so the page break is covered too. Both %1 take the same number.
    for (int i = 1; i <= 120; ++i)
        eintraege << QStringLiteral("Keine Balis-Zuordnung, Betriebsmittel-Dünger: %1 Dünger %1").arg(i);
    const auto seiten = ExportprotokollSeiten(eintraege, QDate(2011, 3, 5));
    ASSERT_EQ(seiten->pageCount(), 2);
    QStringList zeilen;
    for (const Page& p : seiten->pages) {
        for (const TextRun* t : p.texts()) {
            EXPECT_EQ(t->font.family, QStringLiteral("Arial"));
            EXPECT_EQ(t->font.sizePt, 10.0);
            EXPECT_FALSE(t->font.bold || t->font.italic || t->font.underline || t->font.strikeout);
            EXPECT_NEAR(t->x(), 25.0, 0.01);
            EXPECT_GE(t->y(), 15.0 - 0.01);
            EXPECT_LE(t->box.bottom(), 297.0 - 15.0 + 0.01);
        }
        // Gathered over both pages: the comparison with eintraege below then also shows that the
        // second page repeats no title and that no entry is lost, doubled or split at the break.
        zeilen << pageTextLines(p);
    }
    EXPECT_EQ(zeilen.first(), QStringLiteral("Velmo-Flurantis - Exportprotokoll vom 05.03.2011"));
    EXPECT_EQ(zeilen.mid(1), eintraege);
    // The PDF is written only when the variable is set to 1; an unset one reads as 0.
    if (qEnvironmentVariableIntValue("FQ_BILDER") == 1) {
        const QString pdf = buildDir() + QStringLiteral("/screenshots/Exportprotokoll.pdf");
        QDir().mkpath(buildDir() + QStringLiteral("/screenshots"));
        ASSERT_TRUE(writePdf(*seiten, pdf));
    }
}

TEST_F(ExportprotokollTest, ThePrintButtonSendsTheProtocolToTheDefaultPrinterOrSaysThereIsNone)
{
    akexport& f = driver.app().form<akexport>();
    f.Show();
    // Nothing has been logged yet, so the click must give neither a document nor a message.
    driver.click(f.cmddrucken);
    EXPECT_TRUE(drucker.gedruckt.empty());
    EXPECT_EQ(driver.boxCount(), 0);

    f.protokoll(QStringLiteral("Keine Balis-Zuordnung, Betriebsdaten-Arbeitskraft: 3 Hans"));
    driver.click(f.cmddrucken);
    ASSERT_EQ(drucker.gedruckt.size(), 1u);
    const QStringList zeilen = pageTextLines(drucker.gedruckt.front().pages.front());
    EXPECT_EQ(zeilen.value(1), QStringLiteral("Keine Balis-Zuordnung, Betriebsdaten-Arbeitskraft: 3 Hans"));
    // The date after "vom" is left out of the comparison, so the result does not depend on the day
    // the test runs.
    EXPECT_TRUE(zeilen.value(0).startsWith(QStringLiteral("Velmo-Flurantis - Exportprotokoll vom ")));

    // The entry is still in the list, so the missing printer is the only reason for the count to
    // stay at 1.
    drucker.vorhanden = false;
    driver.click(f.cmddrucken);
    EXPECT_EQ(drucker.gedruckt.size(), 1u);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt,
              QStringLiteral("Es ist kein Drucker vorhanden: das Exportprotokoll kann nicht gedruckt werden."));
}

} // namespace
} // namespace fq::test
