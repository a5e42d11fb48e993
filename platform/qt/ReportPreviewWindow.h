#pragma once

// The report preview and the Qt side of the report engine's user interface.
//
// ReportPreviewWindow shows a finished report in the page preview (navigation, zoom, print, PDF) with the faults
// of its project listed above the pages. ReportViewHost is what the engine talks to: progress box, print
// options, the preview (which returns only when it is closed, as the print run relies on), printing on the
// system's printers and opening exports with the desktop's program (the main window's status bar names them).

#include "platform/pages/PageModel.h"
#include "platform/report/ReportUserInterface.h"

#include <QDialog>
#include <QPointer>
#include <memory>

class QLabel;

namespace fq {

class Application;
class PagePreviewWindow;
class ReportProgressDialog;

class ReportPreviewWindow : public QDialog {
    Q_OBJECT
public:
    ReportPreviewWindow(std::shared_ptr<const PageDocument> document, const QStringList& problems,
                        QWidget* parent = nullptr);

    PagePreviewWindow* pages() const { return m_pages; }
    QLabel* problemsLabel() const { return m_problems; }

protected:
    // Esc in the page preview closes the page widget; here it closes the whole window instead.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PagePreviewWindow* m_pages = nullptr;
    QLabel* m_problems = nullptr;
};

class ReportViewHost : public report::ReportUserInterface {
public:
    // `parent` owns the engine's windows; it may be null.
    explicit ReportViewHost(QWidget* parent = nullptr);
    ~ReportViewHost() override;

    void openProgress(const QString& title, const QString& text) override;
    bool updateProgress(const QString& text, int percent) override;
    void closeProgress() override;
    bool choosePrintOptions(const QString& title, report::PrintOptions& options) override;
    void showPreview(const PageDocument& document, const QStringList& problems) override;
    bool printDocument(const PageDocument& document, const report::PrintOptions& options) override;
    void exportWritten(const QString& path) override;
    void openFile(const QString& path) override;
    // The designer, modal on the program's forms (status::NoDesigner until setApplication was called).
    int openDesigner(const QString& title, const QString& projectPath,
                     const report::DesignerContext& context) override;
    bool printerAvailable() const override;
    void setApplication(Application* app) { m_app = app; }

private:
    Application* m_app = nullptr;
    QPointer<QWidget> m_parent;
    std::unique_ptr<ReportProgressDialog> m_progress;
};

} // namespace fq
