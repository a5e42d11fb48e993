#include "platform/qt/MainWindow.h"
#include "platform/qt/PagePreviewWindow.h"
#include "platform/qt/ReportOptionsDialog.h"
#include "platform/qt/ReportPreviewWindow.h"
#include "platform/qt/ReportProgressDialog.h"
#include "platform/qt/tests/ViewTestSupport.h"
#include "platform/report/ReportEngine.h"
#include "testsupport/TempFolders.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>
#include <gtest/gtest.h>

namespace fq {
namespace {

using namespace report;

QString sampleProject()
{
    return test::sourceDir() + QStringLiteral("/platform/report/tests/fixtures/Testliste.lst");
}

// Some records of the sample project; the report title variable is left out, so the project shows a fault.
void feed(ReportEngine& engine, int records)
{
    engine.defineVariable(QStringLiteral("Allgemein.Betriebname"), QStringLiteral("Musterhof"), EntryType::Text);
    engine.defineVariable(QStringLiteral("Kopfzeile.ErnteJahr"), QStringLiteral("2024"), EntryType::Number);
    engine.defineVariable(QStringLiteral("Kopfzeile.Stand"), QStringLiteral("45292"), EntryType::Date);
    engine.pageStep();
    for (int i = 0; i < records; ++i) {
        engine.setBoxText(QString(), (i + 1) * 100 / records);
        engine.defineField(QStringLiteral("Block"), i % 5 == 4 ? QStringLiteral("4") : QStringLiteral("3"),
                           EntryType::Number);
        engine.defineField(QStringLiteral("Datenzeile.Kultur"), i < 12 ? QStringLiteral("Winterweizen")
                                                                       : QStringLiteral("Sommergerste"),
                           EntryType::Text);
        engine.defineField(QStringLiteral("Datenzeile.Datum"), QString::number(45292 + 3 * i), EntryType::Date);
        engine.defineField(QStringLiteral("Datenzeile.Bezeichnung"), QStringLiteral("D\u00fcngung %1").arg(i + 1),
                           EntryType::Text);
        engine.defineField(QStringLiteral("Datenzeile.Menge"), QStringLiteral("%1,5").arg(100 + 7 * i),
                           EntryType::Number);
        engine.defineField(QStringLiteral("Datenzeile.N-Oepul"), QStringLiteral("%1,2").arg(i % 9),
                           EntryType::Number);
        engine.defineField(QStringLiteral("Datenzeile.Bio"), i % 3 ? QStringLiteral("True") : QStringLiteral("False"),
                           EntryType::Boolean);
        engine.defineField(QStringLiteral("Datenzeile.Zusatztext"),
                           i == 9 ? QStringLiteral("Boden nach dem Regen zu nass, Gabe auf die n\u00e4chste "
                                                   "trockene Woche verschoben")
                                  : QStringLiteral("Wetter trocken"),
                           EntryType::Text);
        while (engine.printFields() == status::RepeatOnNewPage)
            engine.pageStep();
    }
    while (engine.printFieldsEnd() == status::RepeatOnNewPage)
        engine.pageStep();
}

std::shared_ptr<const PageDocument> sampleDocument(QStringList* problems)
{
    ReportEngine engine;
    if (engine.printWithBoxStart(sampleProject(), Destination::Preview, QString()) != status::Ok)
        return nullptr;
    feed(engine, 30);
    engine.printEnd();
    *problems = engine.problems();
    return engine.previewDocument() ? std::make_shared<const PageDocument>(*engine.previewDocument()) : nullptr;
}

class DemoViewPreview : public test::DemoView {};

// Runs `action` on the modal window once it is open.
void whenModal(std::function<void(QWidget*)> action)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            action(modal);
        }
    });
    timer->start();
}

TEST(ReportPreview, ShowsPagesAndTheProjectsFaults)
{
    QStringList problems;
    auto document = sampleDocument(&problems);
    ASSERT_TRUE(document);
    ASSERT_EQ(problems.size(), 1);
    ReportPreviewWindow window(document, problems);
    window.resize(800, 1100);
    window.pages()->setFit(PagePreviewWindow::Fit::WholePage);
    window.show();
    QApplication::processEvents();
    EXPECT_TRUE(window.problemsLabel()->isVisible());
    EXPECT_TRUE(window.problemsLabel()->text().contains(QStringLiteral("Kopfzeile.Titel")));
    EXPECT_EQ(window.pages()->document().pageCount(), document->pageCount());

    const QString folder = test::buildDir() + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    EXPECT_TRUE(window.grab().save(folder + QStringLiteral("/report-preview.png")));

    // Esc in the pages closes the whole window, not only the page part.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(window.pages(), &esc);
    EXPECT_FALSE(window.isVisible());
}

TEST(ReportPreview, ProgressBoxAbortButton)
{
    ReportProgressDialog box(QStringLiteral("Testliste"), QStringLiteral("Drucken"));
    box.show();
    EXPECT_FALSE(box.update(QStringLiteral("Drucken"), 40));
    box.abortButton()->click();
    EXPECT_TRUE(box.update(QStringLiteral("Drucken"), 50));
}

TEST(ReportPreview, OptionsDialogGivesTheChoice)
{
    PrintOptions start;
    ReportOptionsDialog dialog(QStringLiteral("Choose printing options"), start,
                               {QStringLiteral("Büro"), QStringLiteral("Stall")});
    EXPECT_TRUE(dialog.previewButton()->isChecked());
    EXPECT_FALSE(dialog.printerBox()->isEnabled());
    dialog.printerButton()->setChecked(true);
    dialog.printerBox()->setCurrentIndex(1);
    dialog.copiesBox()->setValue(2);
    const PrintOptions o = dialog.options();
    EXPECT_TRUE(o.toPrinter);
    EXPECT_EQ(o.printerName, QStringLiteral("Stall"));
    EXPECT_EQ(o.copies, 2);

    ReportOptionsDialog noPrinter(QStringLiteral("x"), start, {});
    EXPECT_FALSE(noPrinter.printerButton()->isEnabled());
}

// The engine through the Qt view: the progress box while the job runs, the options dialog answered with
// cancel, and a preview call that returns only once its window is closed.
TEST(ReportPreview, EngineRunsThroughTheView)
{
    ReportViewHost view;
    ReportEngine engine(&view);
    ASSERT_EQ(engine.printWithBoxStart(sampleProject(), Destination::Preview, QStringLiteral("Drucken")),
              status::Ok);
    const auto progressShown = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<ReportProgressDialog*>(w) && w->isVisible())
                return true;
        return false;
    };
    EXPECT_TRUE(progressShown());
    whenModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    EXPECT_EQ(engine.printOptionsDialog(QStringLiteral("Choose printing options")), status::UserAborted);
    engine.printEnd();
    EXPECT_FALSE(progressShown());

    ASSERT_EQ(engine.printWithBoxStart(sampleProject(), Destination::Preview, QString()), status::Ok);
    feed(engine, 8);
    ASSERT_EQ(engine.printEnd(), status::Ok);
    bool shown = false;
    whenModal([&shown](QWidget* w) {
        shown = qobject_cast<ReportPreviewWindow*>(w) != nullptr;
        w->close();
    });
    EXPECT_EQ(engine.previewDisplay(sampleProject()), status::Ok);
    EXPECT_TRUE(shown);
}

// The main window's status bar names the file an export wrote, also when the job does not open it.
TEST(ReportPreview, TheStatusBarNamesTheExportedFile)
{
    test::TempFolders temp;
    MainWindow main;
    main.show();
    ReportViewHost view;
    ReportEngine engine(&view);
    ASSERT_EQ(engine.printWithBoxStart(sampleProject(), Destination::Preview, QString()), status::Ok);
    engine.setOutputFormat(QStringLiteral("PDF"));
    engine.setExportParameter(QStringLiteral("PDF"), QStringLiteral("Export.File"), QStringLiteral("Liste.PDF"));
    engine.setExportParameter(QStringLiteral("PDF"), QStringLiteral("Export.Path"), temp.programDir());
    feed(engine, 3);
    ASSERT_EQ(engine.printEnd(), status::Ok);
    EXPECT_EQ(main.statusBar()->currentMessage(),
              QStringLiteral("Exportiert: ") + QDir::toNativeSeparators(QDir(temp.programDir()).filePath("Liste.PDF")));
}

// F1 in a report's preview opens the help page of the window that drew the report, as F1 in that window does.
TEST_F(DemoViewPreview, F1AsksForTheHelpOfTheWindowTheReportCameFrom)
{
    demo::DemoForm& form = showDemo(3);
    QStringList helpFor;
    view.app().onHelpKey = [&helpFor](Form& window) { helpFor << window.name(); };
    ReportViewHost host;
    host.setApplication(&view.app());
    QStringList problems;
    const auto document = sampleDocument(&problems);
    ASSERT_TRUE(document);
    whenModal([](QWidget* w) {
        auto* preview = qobject_cast<ReportPreviewWindow*>(w);
        ASSERT_NE(preview, nullptr);
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(preview->pages(), &f1);
        preview->close();
    });
    host.showPreview(*document, {});
    EXPECT_EQ(helpFor, QStringList{form.name()});
}

} // namespace
} // namespace fq
