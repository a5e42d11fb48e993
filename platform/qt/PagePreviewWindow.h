#pragma once

// The preview window of a page document: the pages at a chosen zoom, page by page, with printing through the
// system's printer dialog and saving as PDF. Esc closes the window and F1 asks the owner for help, whichever part
// of the window has the focus.

#include "platform/pages/PageModel.h"
#include "platform/pages/PagePreview.h"
#include "platform/qt/WindowOpener.h"

#include <QWidget>
#include <functional>
#include <memory>

class QComboBox;
class QMdiArea;
class QLabel;
class QScrollArea;
class QToolButton;

namespace fq {

class PagePreviewWindow : public QWidget {
    Q_OBJECT
public:
    explicit PagePreviewWindow(std::shared_ptr<const PageDocument> document, QWidget* parent = nullptr);
    ~PagePreviewWindow() override;

    const PageDocument& document() const { return *m_document; }

    void setHelpHandler(std::function<void()> onHelp) { m_onHelp = std::move(onHelp); }
    // The child window of the workspace whose button drew the preview, noted before the preview opens in it.
    void noteOpener(QMdiArea& workspace) { m_opener.note(workspace, this); }

    // 1-based; clamped to the pages there are.
    int currentPage() const { return m_page; }
    void setCurrentPage(int number);

    // 1.0 shows the paper at its true size on the screen. Fitting follows the window's size until a zoom is set.
    enum class Fit { None, Width, WholePage };
    double zoom() const { return m_zoom; }
    void setZoom(double factor);
    void setFit(Fit fit);

    // Writes the document as PDF; a failure is shown to the user and returns false. The main window's status
    // bar names the file saved, and the next "Als PDF speichern" of any preview starts in its folder.
    bool savePdfTo(const QString& path);
    // The file "Als PDF speichern" offers: the document's title in the folder of the last PDF saved, before the
    // first one in the default folder.
    QString suggestedPdfPath() const;
    // The default folder of the PDF save (the program's export folder); forgets the folder of a PDF saved before.
    static void setDefaultPdfFolder(std::function<QString()> folder);

public slots:
    void print();
    void saveAsPdf();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    class PageView;

    bool handleKey(QKeyEvent* event);
    void takeKeysBack();
    void applyFit();
    void refresh();

    std::shared_ptr<const PageDocument> m_document;
    std::function<void()> m_onHelp;
    WindowOpener m_opener;
    int m_page = 1;
    double m_zoom = 1.0;
    Fit m_fit = Fit::Width;

    PageView* m_view = nullptr;
    QScrollArea* m_scroll = nullptr;
    QToolButton* m_first = nullptr;
    QToolButton* m_previous = nullptr;
    QToolButton* m_next = nullptr;
    QToolButton* m_last = nullptr;
    QLabel* m_pageLabel = nullptr;
    QComboBox* m_zoomBox = nullptr;
    int m_presetZooms = 0;
};

// Opens every preview as a child window of the workspace (the main window's MDI area) at the place the program
// gave, in twips; without a workspace as a window of its own. A preview that is activated minimised or maximised
// comes back to its normal size.
class PagePreviewWindowHost : public PagePreviewHost {
public:
    explicit PagePreviewWindowHost(std::function<QMdiArea*()> workspace = {});

    void showPagePreview(std::shared_ptr<const PageDocument> document, const QString& caption,
                         const PreviewPlace& place, std::function<void()> onHelp,
                         std::function<void()> onClosed = {}) override;

private:
    std::function<QMdiArea*()> m_workspace;
};

} // namespace fq
