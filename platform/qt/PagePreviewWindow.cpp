#include "platform/qt/PagePreviewWindow.h"

#include "platform/pages/PageRender.h"
#include "platform/qt/MainWindow.h"
#include "platform/qt/PagePrinting.h"
#include "platform/qt/QtConvert.h"
#include "platform/runtime/PlatformText.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace fq {

namespace {

constexpr double MinZoom = 0.1;
constexpr double MaxZoom = 8.0;
constexpr int PaperGapPx = 12;      // grey border around the paper in the scroll area
constexpr double TwipsPerInch = 1440.0;
// The window opens at the size the program has always given it.
constexpr double WindowWidthTwips = 11500.0;
constexpr double WindowHeightTwips = 7500.0;

// The PDF save of every preview starts where the last one saved: the farmer keeps a report's PDFs together.
QString& lastPdfFolder()
{
    static QString folder;
    return folder;
}

std::function<QString()>& defaultPdfFolder()
{
    static std::function<QString()> folder;
    return folder;
}

// The page to show; a blank one while the document has none.
const Page& pageOr(const PageDocument& document, int number)
{
    static const Page blank;
    if (number < 1 || number > document.pageCount())
        return blank;
    return document.pages[std::size_t(number - 1)];
}

} // namespace

// Paints one page at the window's zoom.
class PagePreviewWindow::PageView : public QWidget {
public:
    explicit PageView(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::StrongFocus); }

    // The page is looked up again on every paint: a document may still grow while it is shown.
    void show(const PageDocument* document, int number, double zoom)
    {
        m_document = document;
        m_number = number;
        const QSizeF mm = pageOr(*document, number).size();
        const QSizeF paper(mm.width() / 25.4 * logicalDpiX() * zoom, mm.height() / 25.4 * logicalDpiY() * zoom);
        m_paper = paper.toSize();
        resize(m_paper + QSize(2 * PaperGapPx, 2 * PaperGapPx));
        update();
    }

    // Pixels of the paper at zoom 1.
    QSizeF paperAtTrueSize(const Page& page) const
    {
        return {page.size().width() / 25.4 * logicalDpiX(), page.size().height() / 25.4 * logicalDpiY()};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!m_document)
            return;
        QPainter painter(this);
        const QRect paper(QPoint(PaperGapPx, PaperGapPx), m_paper);
        painter.fillRect(paper.translated(3, 3), QColor(0, 0, 0, 60));
        renderPage(pageOr(*m_document, m_number), painter, paper);
        painter.setPen(Qt::darkGray);
        painter.drawRect(paper.adjusted(0, 0, -1, -1));
    }

private:
    const PageDocument* m_document = nullptr;
    int m_number = 1;
    QSize m_paper;
};

PagePreviewWindow::PagePreviewWindow(std::shared_ptr<const PageDocument> document, QWidget* parent)
    : QWidget(parent), m_document(document ? std::move(document) : std::make_shared<const PageDocument>())
{
    setWindowTitle(m_document->title);

    const auto button = [this](QStyle::StandardPixmap icon, const QString& tip) {
        auto* b = new QToolButton(this);
        b->setIcon(style()->standardIcon(icon));
        b->setToolTip(tip);
        b->setAutoRaise(true);
        return b;
    };
    m_first = button(QStyle::SP_MediaSkipBackward, platformText("Vorschau", "erste", "Erste Seite"));
    m_previous = button(QStyle::SP_ArrowLeft, platformText("Vorschau", "vorige", "Vorige Seite"));
    m_next = button(QStyle::SP_ArrowRight, platformText("Vorschau", "naechste", "Nächste Seite"));
    m_last = button(QStyle::SP_MediaSkipForward, platformText("Vorschau", "letzte", "Letzte Seite"));
    m_pageLabel = new QLabel(this);
    connect(m_first, &QToolButton::clicked, this, [this] { setCurrentPage(1); });
    connect(m_previous, &QToolButton::clicked, this, [this] { setCurrentPage(m_page - 1); });
    connect(m_next, &QToolButton::clicked, this, [this] { setCurrentPage(m_page + 1); });
    connect(m_last, &QToolButton::clicked, this, [this] { setCurrentPage(m_document->pageCount()); });

    m_zoomBox = new QComboBox(this);
    m_zoomBox->addItem(platformText("Vorschau", "seitenbreite", "Seitenbreite"), -1.0);
    m_zoomBox->addItem(platformText("Vorschau", "ganzeseite", "Ganze Seite"), -2.0);
    for (int percent : {50, 75, 100, 150, 200})
        m_zoomBox->addItem(QStringLiteral("%1 %").arg(percent), percent / 100.0);
    m_presetZooms = m_zoomBox->count();
    connect(m_zoomBox, &QComboBox::activated, this, [this](int index) {
        const double value = m_zoomBox->itemData(index).toDouble();
        if (value == -1.0)
            setFit(Fit::Width);
        else if (value == -2.0)
            setFit(Fit::WholePage);
        else
            setZoom(value);
    });

    auto* printButton = new QToolButton(this);
    printButton->setText(platformText("Vorschau", "drucken", "Drucken..."));
    printButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(printButton, &QToolButton::clicked, this, &PagePreviewWindow::print);
    auto* pdfButton = new QToolButton(this);
    pdfButton->setText(platformText("Vorschau", "pdf", "Als PDF speichern..."));
    pdfButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(pdfButton, &QToolButton::clicked, this, &PagePreviewWindow::saveAsPdf);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(4, 2, 4, 2);
    for (QWidget* w : std::initializer_list<QWidget*>{m_first, m_previous, m_pageLabel, m_next, m_last, m_zoomBox})
        bar->addWidget(w);
    bar->addStretch(1);
    bar->addWidget(printButton);
    bar->addWidget(pdfButton);

    m_scroll = new QScrollArea(this);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->setAlignment(Qt::AlignCenter);
    m_view = new PageView(m_scroll);
    m_scroll->setWidget(m_view);
    // The window takes the keys on its page: Esc closes it as soon as it opens.
    setFocusProxy(m_view);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(bar);
    layout->addWidget(m_scroll, 1);

    // The window answers Esc and F1 whichever of its parts has the focus; the scroll area's viewport also tells
    // when the room for the page changes.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);

    resize(qRound(WindowWidthTwips / TwipsPerInch * logicalDpiX()),
           qRound(WindowHeightTwips / TwipsPerInch * logicalDpiY()));
    applyFit();
    refresh();
}

PagePreviewWindow::~PagePreviewWindow() = default;

void PagePreviewWindow::setCurrentPage(int number)
{
    m_page = std::clamp(number, 1, std::max(1, m_document->pageCount()));
    applyFit();
    refresh();
    m_scroll->verticalScrollBar()->setValue(0);
}

void PagePreviewWindow::setZoom(double factor)
{
    m_fit = Fit::None;
    m_zoom = std::clamp(factor, MinZoom, MaxZoom);
    refresh();
}

void PagePreviewWindow::setFit(Fit fit)
{
    m_fit = fit;
    applyFit();
    refresh();
}

void PagePreviewWindow::applyFit()
{
    if (m_fit == Fit::None)
        return;
    const QSizeF paper = m_view->paperAtTrueSize(pageOr(*m_document, m_page));
    const QSize room = m_scroll->viewport()->size() - QSize(2 * PaperGapPx, 2 * PaperGapPx);
    const double byWidth = room.width() / paper.width();
    const double byHeight = room.height() / paper.height();
    // Fitting the width leaves room for the vertical scroll bar that the page's height then needs.
    const double scrollBar = m_scroll->verticalScrollBar()->sizeHint().width();
    const double zoom = m_fit == Fit::Width ? (room.width() - scrollBar) / paper.width() : std::min(byWidth, byHeight);
    m_zoom = std::clamp(zoom, MinZoom, MaxZoom);
}

void PagePreviewWindow::refresh()
{
    const int count = m_document->pageCount();
    m_view->show(m_document.get(), m_page, m_zoom);
    m_pageLabel->setText(platformText("Vorschau", "seite", "Seite %1 von %2").arg(QString::number(count == 0 ? 0 : m_page), QString::number(count)));
    m_first->setEnabled(m_page > 1);
    m_previous->setEnabled(m_page > 1);
    m_next->setEnabled(m_page < count);
    m_last->setEnabled(m_page < count);
    // A zoom set from outside the list shows as one extra entry after the fixed ones.
    while (m_zoomBox->count() > m_presetZooms)
        m_zoomBox->removeItem(m_presetZooms);
    int index = m_fit == Fit::Width ? 0 : m_fit == Fit::WholePage ? 1 : m_zoomBox->findData(m_zoom);
    if (index < 0) {
        m_zoomBox->addItem(QStringLiteral("%1 %").arg(qRound(m_zoom * 100)), m_zoom);
        index = m_presetZooms;
    }
    m_zoomBox->setCurrentIndex(index);
}

bool PagePreviewWindow::savePdfTo(const QString& path)
{
    QString error;
    if (writePdf(*m_document, path, &error)) {
        lastPdfFolder() = QFileInfo(path).absolutePath();
        showStatusMessage(platformText("Vorschau", "gespeichert", "Gespeichert: %1").arg(QDir::toNativeSeparators(path)));
        return true;
    }
    QMessageBox::warning(this, windowTitle(), platformText("Vorschau", "nichtgespeichert", "Die Datei \"%1\" konnte nicht gespeichert werden:")
                                                      .arg(QDir::toNativeSeparators(path))
                                                  + QLatin1Char('\n') + error);
    return false;
}

void PagePreviewWindow::print()
{
    printDocumentWithDialog(*m_document, this);
    takeKeysBack();
}

// A dialog of the preview hands the activation to the main window as it closes: the keys come back to the page,
// so that Esc closes the preview at once.
void PagePreviewWindow::takeKeysBack()
{
    if (!isVisible())
        return;
    window()->activateWindow();
    m_view->setFocus(Qt::OtherFocusReason);
}

QString PagePreviewWindow::suggestedPdfPath() const
{
    // Signs a file name may not hold (on this or on a farmer's Windows desktop) become "-".
    QString name = m_document->title.trimmed().isEmpty() ? platformText("Vorschau", "auswertung", "Auswertung") : m_document->title.trimmed();
    static const QRegularExpression notInFileNames(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]"));
    name.replace(notInFileNames, QStringLiteral("-"));
    name += QStringLiteral(".pdf");
    const QString folder = !lastPdfFolder().isEmpty() ? lastPdfFolder()
                           : defaultPdfFolder()       ? defaultPdfFolder()()
                                                      : QString();
    return folder.isEmpty() ? name : QDir(folder).filePath(name);
}

void PagePreviewWindow::setDefaultPdfFolder(std::function<QString()> folder)
{
    defaultPdfFolder() = std::move(folder);
    lastPdfFolder().clear();
}

void PagePreviewWindow::saveAsPdf()
{
    QString path = QFileDialog::getSaveFileName(this, platformText("Vorschau", "pdftitel", "Als PDF speichern"), suggestedPdfPath(),
                                                platformText("Vorschau", "pdffilter", "PDF-Dateien (*.pdf)"));
    if (!path.isEmpty()) {
        if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
            path += QStringLiteral(".pdf");
        savePdfTo(path);
    }
    takeKeysBack();
}

bool PagePreviewWindow::handleKey(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Inside the workspace the child window around the preview goes with it.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->close();
        else
            close();
        return true;
    }
    if (event->key() == Qt::Key_F1) {
        if (m_onHelp)
            m_onHelp();
        return true;
    }
    return false;
}

bool PagePreviewWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent*>(event)))
        return true;
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize && m_fit != Fit::None) {
        applyFit();
        refresh();
    }
    return QWidget::eventFilter(watched, event);
}

void PagePreviewWindow::keyPressEvent(QKeyEvent* event)
{
    if (!handleKey(event))
        QWidget::keyPressEvent(event);
}

// The window whose button drew the preview is in front again however the preview closes: each way ends here.
void PagePreviewWindow::closeEvent(QCloseEvent* event)
{
    m_opener.handBack(parentWidget() ? parentWidget() : this);
    QWidget::closeEvent(event);
}

PagePreviewWindowHost::PagePreviewWindowHost(std::function<QMdiArea*()> workspace) : m_workspace(std::move(workspace))
{
}

void PagePreviewWindowHost::showPagePreview(std::shared_ptr<const PageDocument> document, const QString& caption,
                                            const PreviewPlace& place, std::function<void()> onHelp,
                                            std::function<void()> onClosed)
{
    auto* window = new PagePreviewWindow(std::move(document));
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (onClosed)
        QObject::connect(window, &QObject::destroyed, [onClosed = std::move(onClosed)] { onClosed(); });
    window->setWindowTitle(caption);
    window->setHelpHandler(std::move(onHelp));
    const QRect geometry(twipsToPixelsX(place.left), twipsToPixelsY(place.top), twipsToPixelsX(place.width),
                         twipsToPixelsY(place.height));
    QMdiArea* area = m_workspace ? m_workspace() : nullptr;
    if (!area) {
        window->resize(geometry.size());
        window->show();
        return;
    }
    window->noteOpener(*area);
    QMdiSubWindow* sub = area->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setGeometry(geometry);
    QObject::connect(area, &QMdiArea::subWindowActivated, sub, [sub](QMdiSubWindow* active) {
        if (active == sub && (sub->isMinimized() || sub->isMaximized()))
            sub->showNormal();
    });
    sub->show();
    // In front of the window whose button drew it, with the keys (the view leaves them there while the preview is
    // the child window worked in); asked again once the button's click has ended.
    const auto toFront = [area, sub, window] {
        area->setActiveSubWindow(sub);
        window->setFocus(Qt::ActiveWindowFocusReason);
    };
    toFront();
    QTimer::singleShot(0, sub, toFront);
}

} // namespace fq
