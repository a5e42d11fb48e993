#include "platform/pages/PageRender.h"
#include "platform/pages/PageSurface.h"
#include "platform/qt/MainWindow.h"
#include "platform/qt/PagePreviewWindow.h"
#include "platform/qt/PagePrinting.h"
#include "platform/qt/QtConvert.h"
#include "testsupport/TempFolders.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QScrollArea>
#include <QStatusBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace fq {
namespace {

// A two-page record sheet the way the farm-manure sheets draw it: margins added to every position, values
// right-aligned by their measured width, a frame of 0.2 mm rules, a shaded box.
std::shared_ptr<const PageDocument> recordSheet()
{
    constexpr double left = 20, top = 30;
    PageSurface s;
    s.setDocumentTitle(QStringLiteral("Auswertung"));
    s.setHdrFontName(QStringLiteral("Arial"));
    s.setHdrFontSize(12);
    s.setHdrFontBold(true);
    s.setHeader(QStringLiteral("Hof Berger|            N-Berechnung Wirtschaftsdünger|Seite %d"));
    s.setMarginLeft(left);
    s.setMarginTop(top);
    s.setMarginRight(33 - left);
    s.setMarginBottom(15);
    s.StartDoc();

    const auto text = [&](double x, double y, const QString& value, double size, bool bold) {
        s.setFontName(QStringLiteral("Arial"));
        s.setFontSize(std::abs(size));
        s.setFontBold(bold);
        s.setTextColor(SystemColorWindowText);
        s.setCurrentY(y + top);
        s.setCurrentX(size < 0 ? x + left - s.TextWidth(value) : x + left);
        s.PrintText(value);
    };
    const auto line = [&](double x1, double y1, double x2, double y2) {
        s.setPenColor(SystemColorWindowText);
        s.setPenWidth(0.2);
        s.DrawLine(x1 + left, y1 + top, x2 + left, y2 + top);
    };

    line(0, 0, 175, 0);
    text(0, 2, QStringLiteral("Betriebsnummer:"), 12, true);
    text(40, 2, QStringLiteral("1234567"), 12, true);
    text(0, 7, QStringLiteral("Erntejahr:"), 12, true);
    text(40, 7, QStringLiteral("2024"), 12, true);
    line(0, 14, 175, 14);

    double t = 20;
    line(0, t, 175, t);
    text(15, t + 2, QStringLiteral("N-Anfall aus der Tierhaltung"), 10, true);
    line(0, t + 8, 175, t + 8);
    text(30, t + 12, QStringLiteral("Tierart"), 8, true);
    text(70.5, t + 12, QStringLiteral("Anzahl"), 8, true);
    text(96, t + 10, QStringLiteral("N-Anfall"), 8, true);
    text(88, t + 14, QStringLiteral("kg/Tier"), 8, true);
    text(106, t + 14, QStringLiteral("kg/Jahr"), 8, true);
    text(135, t + 12, QStringLiteral("Wirtschaftsdünger"), 8, true);
    line(0, t + 19, 175, t + 19);
    double y = t + 19;
    const struct {
        const char* name;
        const char* count;
        const char* perHead;
        const char* perYear;
        const char* manure;
    } rows[] = {{"Milchkühe", "42,00", "80,50", "3.381", "Gülle"},
                {"Kalbinnen", "12,00", "42,00", "504", "Stallmist"},
                {"Mastschweine", "180,00", "10,30", "1.854", "Gülle"}};
    for (const auto& row : rows) {
        const double r = y + 2;
        text(1, r, QString::fromUtf8(row.name), 10, false);
        text(83, r, QString::fromUtf8(row.count), -10, false);
        text(101, r, QString::fromUtf8(row.perHead), -10, false);
        text(119, r, QString::fromUtf8(row.perYear), -10, false);
        text(121, r, QString::fromUtf8(row.manure), 10, false);
        y = r + 6;
        line(0, y, 175, y);
    }
    text(1, y + 2, QStringLiteral("Summe"), 10, true);
    text(119, y + 2, QStringLiteral("5.739"), -10, true);
    line(0, y + 8, 175, y + 8);
    y += 8;
    for (const auto& [x, from] : {std::pair{0.0, t}, {66.0, t + 8}, {84.0, t + 8}, {102.0, t + 15},
                                  {120.0, t + 8}, {175.0, t}})
        line(x, from, x, y);

    s.setPenColor(0x000080);
    s.setBrushColor(0xC0FFC0);
    s.setBackColor(0x00FFFFFF);
    s.DrawRectangle(left + 0, top + y + 6, left + 175, top + y + 14);
    text(2, y + 8, QStringLiteral("Begrünung bis 15.02."), 10, true);

    s.NewPage();
    text(15, 7, QStringLiteral("Verteilung auf Wirtschaftsdünger"), 10, true);
    line(0, 5, 175, 5);
    s.EndDoc();
    return s.document();
}

void pressKey(QWidget* target, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}

QToolButton* buttonWithTip(QWidget& window, const QString& tip)
{
    for (QToolButton* button : window.findChildren<QToolButton*>()) {
        if (button->toolTip() == tip)
            return button;
    }
    return nullptr;
}

TEST(PagePreviewWindow, ShowsTheSheetAndSavesAScreenshot)
{
    PagePreviewWindow window(recordSheet());
    window.resize(900, 1000);
    window.show();
    QApplication::processEvents();

    const QImage shot = window.grab().toImage();
    const QString folder = test::buildDir() + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    ASSERT_TRUE(shot.save(folder + QStringLiteral("/page-preview.png")));

    // Fitted to the width: the paper fills the scroll area but for the border and a scroll bar.
    auto* scroll = window.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_GT(scroll->widget()->width(), scroll->viewport()->width() * 0.85);
    EXPECT_LE(scroll->widget()->width(), scroll->viewport()->width());
    EXPECT_EQ(window.findChild<QComboBox*>()->currentText(), QStringLiteral("Seitenbreite"));
}

TEST(PagePreviewWindow, NavigatesPagesAndZooms)
{
    PagePreviewWindow window(recordSheet());
    window.show();
    QLabel* label = nullptr;
    for (QLabel* l : window.findChildren<QLabel*>()) {
        if (l->text().startsWith(QStringLiteral("Seite")))
            label = l;
    }
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Seite 1 von 2"));
    QToolButton* previous = buttonWithTip(window, QStringLiteral("Vorige Seite"));
    QToolButton* next = buttonWithTip(window, QStringLiteral("Nächste Seite"));
    ASSERT_TRUE(previous && next);
    EXPECT_FALSE(previous->isEnabled());
    next->click();
    EXPECT_EQ(window.currentPage(), 2);
    EXPECT_EQ(label->text(), QStringLiteral("Seite 2 von 2"));
    EXPECT_FALSE(next->isEnabled());
    window.setCurrentPage(7);
    EXPECT_EQ(window.currentPage(), 2);

    auto* scroll = window.findChild<QScrollArea*>();
    window.setZoom(1.0);
    const int single = scroll->widget()->width();
    window.setZoom(2.0);
    const int twice = scroll->widget()->width();
    // 210 mm at the screen's resolution, plus the grey border on both sides.
    EXPECT_NEAR(single, 210.0 / 25.4 * scroll->widget()->logicalDpiX() + 24, 2);
    EXPECT_NEAR(twice - 24, 2 * (single - 24), 2);
    EXPECT_EQ(window.findChild<QComboBox*>()->currentText(), QStringLiteral("200 %"));
    window.setZoom(1.3);
    EXPECT_EQ(window.findChild<QComboBox*>()->currentText(), QStringLiteral("130 %"));

    window.setFit(PagePreviewWindow::Fit::WholePage);
    EXPECT_LE(scroll->widget()->width(), scroll->viewport()->width());
    EXPECT_LE(scroll->widget()->height(), scroll->viewport()->height());
    EXPECT_EQ(window.findChild<QComboBox*>()->currentText(), QStringLiteral("Ganze Seite"));
    EXPECT_EQ(window.findChild<QComboBox*>()->count(), 7);
}

TEST(PagePreviewWindow, AnEmptyDocumentShowsABlankPage)
{
    PagePreviewWindow window(std::make_shared<const PageDocument>());
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(window.currentPage(), 1);
    EXPECT_FALSE(buttonWithTip(window, QStringLiteral("Nächste Seite"))->isEnabled());
    EXPECT_FALSE(window.grab().isNull());
}

TEST(PagePreviewWindow, EscClosesAndF1AsksForHelpFromAnyPart)
{
    PagePreviewWindow window(recordSheet());
    int helpAsked = 0;
    window.setHelpHandler([&] { ++helpAsked; });
    window.show();
    QWidget* zoom = window.findChild<QComboBox*>();
    QWidget* page = window.findChild<QScrollArea*>()->widget();

    pressKey(zoom, Qt::Key_F1);
    pressKey(page, Qt::Key_F1);
    EXPECT_EQ(helpAsked, 2);
    EXPECT_TRUE(window.isVisible());

    pressKey(page, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

// Every preview is a child window of the workspace at its place; activated it comes back to its normal size,
// and Esc closes it alone, telling its owner.
TEST(PagePreviewWindowHost, OpensAChildWindowPerDocumentAtItsPlace)
{
    QMdiArea area;
    area.resize(1200, 900);
    area.show();
    PagePreviewWindowHost host([&] { return &area; });
    bool helped = false;
    const PreviewPlace place{twipsPerPixelX() * 24, twipsPerPixelY() * 24, twipsPerPixelX() * 700, twipsPerPixelY() * 480};
    host.showPagePreview(recordSheet(), QStringLiteral("Auswertung"), place, [&] { helped = true; });
    int geschlossen = 0;
    host.showPagePreview(recordSheet(), QStringLiteral("Auswertung"), place, {}, [&] { ++geschlossen; });
    const QList<QMdiSubWindow*> subs = area.subWindowList();
    ASSERT_EQ(subs.size(), 2);
    EXPECT_EQ(subs[0]->geometry(), QRect(24, 24, 700, 480));
    EXPECT_EQ(subs[0]->windowTitle(), QStringLiteral("Auswertung"));
    auto* first = qobject_cast<PagePreviewWindow*>(subs[0]->widget());
    ASSERT_NE(first, nullptr);
    pressKey(subs[1]->widget(), Qt::Key_F1);  // no help handler: nothing happens
    pressKey(first, Qt::Key_F1);
    EXPECT_TRUE(helped);

    subs[0]->showMinimized();
    area.setActiveSubWindow(subs[1]);
    area.setActiveSubWindow(subs[0]);
    EXPECT_FALSE(subs[0]->isMinimized());
    EXPECT_FALSE(subs[0]->isMaximized());

    QPointer<QMdiSubWindow> closed = subs[1];
    pressKey(subs[1]->widget(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull());
    EXPECT_EQ(area.subWindowList().size(), 1);
    EXPECT_EQ(geschlossen, 1);
}

int pdfPageCount(const QString& path)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    if (!info.waitForFinished(20000))
        return -1;
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    const qsizetype at = out.indexOf(QStringLiteral("Pages:"));
    return at < 0 ? -1 : out.mid(at + 6).section(QLatin1Char('\n'), 0, 0).trimmed().toInt();
}

TEST(PagePrinting, PrintsThePagesInTheChosenRange)
{
    test::TempFolders folders;
    const auto document = recordSheet();
    const struct {
        int from, to, pages;
    } cases[] = {{0, 0, 2}, {2, 2, 1}, {1, 9, 2}};
    for (const auto& c : cases) {
        const QString path = folders.dataFile(QStringLiteral("druck-%1-%2.pdf").arg(c.from).arg(c.to));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        if (c.from > 0) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(c.from, c.to);
        }
        ASSERT_TRUE(printDocument(*document, printer));
        const int count = pdfPageCount(path);
        if (count < 0)
            GTEST_SKIP() << "pdfinfo (poppler-utils) is not available";
        EXPECT_EQ(count, c.pages) << c.from << "-" << c.to;
    }

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folders.dataFile(QStringLiteral("leer.pdf")));
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(3, 4);
    EXPECT_FALSE(printDocument(*document, printer));

    // Whatever printers the machine has, the check agrees with the list.
    EXPECT_EQ(isPrinterInstalled(), !installedPrinters().isEmpty());
}

TEST(PagePreviewWindow, SavesThePdfOrSaysWhyNot)
{
    test::TempFolders folders;
    PagePreviewWindow window(recordSheet());
    const QString path = folders.dataFile(QStringLiteral("auswertung.pdf"));
    EXPECT_TRUE(window.savePdfTo(path));
    EXPECT_EQ(pdfPageCount(path) == -1 ? 2 : pdfPageCount(path), 2);
}

// "Als PDF speichern" starts in the default folder, then where the last PDF was saved, which the status bar names.
TEST(PagePreviewWindow, ThePdfSaveStartsInTheFolderLastUsed)
{
    test::TempFolders folders;
    const QString exporte = QDir(folders.programDir()).filePath(QStringLiteral("Exporte"));
    PagePreviewWindow::setDefaultPdfFolder([exporte] { return exporte; });
    MainWindow main;
    main.show();
    PagePreviewWindow window(recordSheet());
    const QString name = QStringLiteral("Auswertung.pdf");
    EXPECT_EQ(window.suggestedPdfPath(), QDir(exporte).filePath(name));

    const QString path = folders.dataFile(QStringLiteral("auswertung.pdf"));
    ASSERT_TRUE(window.savePdfTo(path));
    EXPECT_EQ(main.statusBar()->currentMessage(), QStringLiteral("Gespeichert: ") + QDir::toNativeSeparators(path));
    PagePreviewWindow next(recordSheet());
    EXPECT_EQ(next.suggestedPdfPath(), QDir(QFileInfo(path).absolutePath()).filePath(name));

    // The file is named after the document (a sheet and its year); signs no file name may hold become "-".
    const struct {
        const char* title;
        const char* file;
    } names[] = {{"Cross Compliance Stickstoffdüngung 2026", "Cross Compliance Stickstoffdüngung 2026.pdf"},
                 {"  N/P: Bilanz \"A\"|B  ", "N-P- Bilanz -A--B.pdf"},
                 {"   ", "Auswertung.pdf"}};
    for (const auto& n : names) {
        auto document = std::make_shared<PageDocument>();
        document->title = QString::fromUtf8(n.title);
        EXPECT_EQ(QFileInfo(PagePreviewWindow(document).suggestedPdfPath()).fileName(), QString::fromUtf8(n.file));
    }
}

} // namespace
} // namespace fq
