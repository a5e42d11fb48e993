/*
 * Drives the report designer through its real Qt widgets, with simulated mouse and keyboard, and
 * checks the results both in the designer's own state and in what the window shows. The tests work
 * on a writable copy of a shipped report project in a temporary folder, so edits and saves don't
 * reach the resource file. Widgets are reached through the view's binding for a control, and
 * events must be processed after a selection or a show before geometry or pictures are taken. An
 * edited project makes the designer ask a question on unloading, so an answer is arranged before
 * each unload.
 */
#include "ViewTestSupport.h"

#include "platform/designer/ReportDesigner.h"
#include "platform/qt/ReportPreviewWindow.h"

#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QLineEdit>
#include <QTableView>

namespace fq {
namespace {

using designer::ReportDesigner;

// The designer in the real view: the work area takes clicks and drags in millimetres.
TEST(ReportDesignerView, WorkAreaSelectsAndDragsWithTheMouse)
{
    test::TempFolders temp;
    const QString path = temp.programFile(QStringLiteral("Anbauplan_Test.lst"));
    QFile::copy(test::sourceDir() + QStringLiteral("/resources/reports/Anbauplan_Kulturen.lst"), path);
    // The copy takes over the permissions of its source; from a read-only source tree, the save
    // below would fail without this.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    report::ReportProject project;
    ASSERT_TRUE(project.load(path, nullptr));
    // Covers 20 to 80 mm across and 40 to 50 mm down, so the click at (30, 45) lands inside it. It
    // gets the key "objects/0" only as long as the shipped project has no free objects of its own.
    report::ReportObject free;
    free.xMm = 20;
    free.yMm = 40;
    free.widthMm = 60;
    free.heightMm = 10;
    free.text.expression = QStringLiteral("\"Freier Text\"");
    project.objects.append(free);
    ASSERT_TRUE(project.save(path, nullptr));
    report::DesignerContext context;
    context.entries = {{QStringLiteral("Datenzeile.Kultur"), report::EntryType::Text, Variant(QStringLiteral("Weizen")), false},
                       {QStringLiteral("Datenzeile.Flaeche"), report::EntryType::Number, Variant(12.5), false},
                       {QStringLiteral("Kopfzeile.Erntejahr"), report::EntryType::Number, Variant(2024.0), false}};

    QtView view{QStringLiteral("Flurantis")};
    auto& d = view.app().form<ReportDesigner>();
    ASSERT_TRUE(d.openProject(path, context));
    d.Show();
    FormWindow* window = view.window(d);
    ASSERT_NE(window, nullptr);
    window->frame()->resize(1300, 760);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window->frame()));
    // Starts with another element selected, so that the click on the free text has to change the
    // selection.
    d.select(QStringLiteral("body/0/lines/0/columns/0"));
    QApplication::processEvents();

    QWidget* surface = view.binding(d.dsgSeite)->widget();
    ASSERT_NE(surface, nullptr);
    const QSizeF paper = d.dsgSeite.paper();
    // Repeats the work area's own placement of the page: fitted with 16 pixels to spare and
    // centred. A surface of 616 × 900 with paper of 210 × 297 gives min(600 / 210, 884 / 297) =
    // 2.857 pixels per mm and a left edge at 8. If the work area places its page differently,
    // these lines must follow.
    const double scale = std::min((surface->width() - 16) / paper.width(), (surface->height() - 16) / paper.height());
    const QPointF origin((surface->width() - paper.width() * scale) / 2, (surface->height() - paper.height() * scale) / 2);
    const auto pixel = [&](double xMm, double yMm) { return (origin + QPointF(xMm, yMm) * scale).toPoint(); };

    QTest::mouseClick(surface, Qt::LeftButton, {}, pixel(30, 45));
    EXPECT_EQ(d.selectedKey(), QStringLiteral("objects/0"));
    EXPECT_EQ(d.tvwStruktur.selectedKey(), QStringLiteral("objects/0"));
    // dragged 10 mm to the right
    QTest::mousePress(surface, Qt::LeftButton, {}, pixel(30, 45));
    // Whole pixels seldom make exactly 10 mm: at 2.857 pixels per mm, the way from x = 94 to 122
    // is 9.8 mm. The exact comparison with 30 below therefore also needs the designer to round the
    // position.
    QTest::mouseMove(surface, pixel(40, 45));
    QTest::mouseRelease(surface, Qt::LeftButton, {}, pixel(40, 45));
    EXPECT_DOUBLE_EQ(d.project().objects.last().xMm, 30);
    EXPECT_TRUE(window->frame()->windowTitle().endsWith(QLatin1Char('*')));

    const QString folder = test::buildDir() + QStringLiteral("/screenshots");
    // Saving a picture doesn't create missing folders.
    QDir().mkpath(folder);
    QApplication::processEvents();
    EXPECT_TRUE(window->frame()->grab().save(folder + QStringLiteral("/report-designer.png")));
    d.select(QStringLiteral("body/0/lines/0/columns/0"));
    QApplication::processEvents();
    EXPECT_TRUE(window->frame()->grab().save(folder + QStringLiteral("/report-designer-column.png")));

    // The preview of the unsaved project, in the engine's preview window.
    std::unique_ptr<ReportPreviewWindow> preview;
    d.setPreviewDisplay([&](const PageDocument& document, const QStringList& problems) {
        // The document arrives by reference, so the window gets a shared copy that stays valid
        // after the callback returns.
        preview = std::make_unique<ReportPreviewWindow>(std::make_shared<PageDocument>(document), problems);
    });
    QTest::mouseClick(static_cast<QWidget*>(view.binding(d.cmdVorschau)->widget()), Qt::LeftButton);
    ASSERT_NE(preview, nullptr);
    preview->resize(800, 900);
    preview->show();
    QApplication::processEvents();
    EXPECT_TRUE(preview->grab().save(folder + QStringLiteral("/report-designer-preview.png")));
    preview.reset();

    // Must be set up before the unload, whose message box would otherwise wait for a user. The
    // check afterwards proves that the question about the changed project really came.
    auto answer = test::answerNextBox(QMessageBox::No);
    d.Unload();
    EXPECT_TRUE(answer->answered);
}

// The shipped project of the cropping-plan report, opened in the designer of a view and shown at 1366 × 740.
class ShippedProject : public ::testing::Test {
protected:
    ShippedProject()
    {
        const QString path = temp.programFile(QStringLiteral("Anbauplan_Kulturen.lst"));
        QFile::copy(test::sourceDir() + QStringLiteral("/resources/reports/Anbauplan_Kulturen.lst"), path);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        report::DesignerContext context;
        context.entries = {{QStringLiteral("SummeGesamtFlaecheqm"), report::EntryType::Number, Variant(70.55), false},
                           {QStringLiteral("feldst\u00fcckbezeichnung"), report::EntryType::Text,
                            Variant(QStringLiteral("Lange Breite")), false}};
        // EXPECT instead of ASSERT, because the ASSERT macros return from the function, which a
        // constructor doesn't allow.
        EXPECT_TRUE(d.openProject(path, context));
        d.Show();
        frame = view.window(d)->frame();
        // A maximized window wouldn't keep the size set next.
        frame->showNormal();
        frame->resize(1366, 740);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(frame));
        QApplication::processEvents();
    }
    ~ShippedProject() override
    {
        // Whether a box came isn't checked here, since a test may leave the project unchanged.
        auto answer = test::answerNextBox(QMessageBox::No);
        d.Unload();
    }

    test::TempFolders temp;
    // Declared after the folders and before the reference to its form: the reference needs a
    // finished view, and the view is destroyed before the folders.
    QtView view{QStringLiteral("Flurantis")};
    ReportDesigner& d = view.app().form<ReportDesigner>();
    QWidget* frame = nullptr;
};

// Every button of the bars, "Schließen" the last, and the property and field lists stay on the screen.
TEST_F(ShippedProject, FitsA1366PixelScreen)
{
    // A layout's minimum wins over a smaller resize: with a minimum of 1400, the frame would stay
    // wider than the 1366 asked for.
    EXPECT_LE(frame->minimumSizeHint().width(), 1366);
    EXPECT_LE(frame->width(), 1366);
    const QRect screen(0, 0, 1366, 740);
    for (Control* c : {static_cast<Control*>(&d.cmdSchliessen), static_cast<Control*>(&d.cmdVorschau),
                       static_cast<Control*>(&d.grdEigenschaften), static_cast<Control*>(&d.grdFelder),
                       static_cast<Control*>(&d.tvwStruktur)}) {
        const QWidget* w = view.binding(*c)->widget();
        // Positions are relative to the frame, so its place on the desktop doesn't matter. The
        // whole control must fit: one at x = 1300 with a width of 80 ends beyond 1366 and fails.
        EXPECT_TRUE(screen.contains(QRect(w->mapTo(frame, QPoint(0, 0)), w->size())))
            << c->name().toStdString() << " at " << w->mapTo(frame, QPoint(0, 0)).x() << " + " << w->width();
    }
}

// A text is changed in the property list with mouse and keys. The program's work while the cell is edited (a
// timer's tick ends by putting the focus where the program has it) leaves the cell's editor open.
TEST_F(ShippedProject, ATextIsChangedInThePropertyListWithMouseAndKeys)
{
    d.select(QStringLiteral("pageHeader/0"));
    QApplication::processEvents();
    auto* table = view.binding(d.grdEigenschaften)->widget()->findChild<QTableView*>(QStringLiteral("table"));
    ASSERT_NE(table, nullptr);
    // Column 1 of the first row holds the value. The rectangle is in viewport coordinates, which
    // is why the clicks go to the viewport and not to the table.
    const QPoint wert = table->visualRect(table->model()->index(0, 1)).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, wert);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, wert);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor && table->isAncestorOf(editor));
    // Runs an empty action through the view, so that only the work the view does around an action
    // can move the focus.
    view.run([] {});
    EXPECT_EQ(QApplication::focusWidget(), editor) << "the cell's editor keeps the focus";
    editor->clear();
    QTest::keyClicks(editor, QStringLiteral("\"Meine Kulturen\""));
    // Tab commits the text and closes the editor; the grid's value is read only after that.
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(d.grdEigenschaften.cellValue(0, 1).toString(), QStringLiteral("\"Meine Kulturen\""));
    EXPECT_TRUE(frame->windowTitle().endsWith(QLatin1Char('*')));
}

} // namespace
} // namespace fq
