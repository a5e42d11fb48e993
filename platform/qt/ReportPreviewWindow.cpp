/*
 * Shows finished reports in a modal window and carries out the report engine's requests with Qt
 * dialogs, the printer and the desktop. The host keeps only the progress box between calls; the
 * options dialog and the preview live on the stack of the call that opens them, which blocks until
 * they close. The designer gets a callback into the same preview, so its reports appear in the
 * same window as the engine's.
 */
#include "platform/qt/ReportPreviewWindow.h"

#include "platform/designer/ReportDesigner.h"
#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/qt/MainWindow.h"
#include "platform/qt/PagePreviewWindow.h"
#include "platform/qt/PagePrinting.h"
#include "platform/qt/ReportOptionsDialog.h"
#include "platform/qt/ReportProgressDialog.h"
#include "platform/report/ReportStatus.h"
#include "platform/runtime/PlatformText.h"

#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QPrinter>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

namespace fq {

ReportPreviewWindow::ReportPreviewWindow(std::shared_ptr<const PageDocument> document, const QStringList& problems,
                                         QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(document->title.isEmpty() ? platformText("Vorschau", "titel", "Vorschau")
                                             : platformText("Vorschau", "titelmit", "Vorschau - %1").arg(document->title));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_problems = new QLabel(this);
    m_problems->setWordWrap(true);
    // Plain text keeps a "<" in a fault message from being read as markup.
    m_problems->setTextFormat(Qt::PlainText);
    m_problems->setStyleSheet(QStringLiteral("QLabel { background: #fde2e1; color: #8a1010; padding: 6px; }"));
    m_problems->setText(platformText("Vorschau", "fehler", "Fehler im Berichtsprojekt:") + QLatin1Char('\n')
                        + problems.join(QLatin1Char('\n')));
    m_problems->setVisible(!problems.isEmpty());
    // The pointer is moved away here, so the window title has to be taken from the document before
    // this line.
    m_pages = new PagePreviewWindow(std::move(document), this);
    layout->addWidget(m_problems);
    layout->addWidget(m_pages, 1);
    m_pages->installEventFilter(this);
    resize(m_pages->size());
}

// The page widget is a child in the layout, so closing it alone would leave the dialog open
// without its pages. Its close event is ignored and swallowed, and reject() ends the dialog's
// exec() instead.
bool ReportPreviewWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pages && event->type() == QEvent::Close) {
        event->ignore();
        reject();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

ReportViewHost::ReportViewHost(QWidget* parent) : m_parent(parent) {}

ReportViewHost::~ReportViewHost() = default;

// A box still open from an earlier call is destroyed when the new one takes its place.
void ReportViewHost::openProgress(const QString& title, const QString& text)
{
    m_progress = std::make_unique<ReportProgressDialog>(title, text, m_parent);
    m_progress->show();
}

// Without an open progress box the answer is false and the text is dropped.
bool ReportViewHost::updateProgress(const QString& text, int percent)
{
    return m_progress && m_progress->update(text, percent);
}

void ReportViewHost::closeProgress()
{
    m_progress.reset();
}

// On cancel the caller's options stay untouched; they are overwritten only after OK.
bool ReportViewHost::choosePrintOptions(const QString& title, report::PrintOptions& options)
{
    ReportOptionsDialog dialog(title, options, installedPrinters(), m_parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    options = dialog.options();
    return true;
}

void ReportViewHost::showPreview(const PageDocument& document, const QStringList& problems)
{
    // The window shares ownership of its document, so the caller's one is copied.
    ReportPreviewWindow window(std::make_shared<const PageDocument>(document), problems, m_parent);
    // F1 in the preview opens the help page of the window whose report it shows.
    if (m_app && m_app->activeForm()) {
        // The handler keeps the form's name, not a pointer, and looks the form up at each key
        // press: if it has been unloaded meanwhile, nothing happens.
        window.pages()->setHelpHandler([app = m_app, von = m_app->activeForm()->name()] {
            if (Form* fenster = app->findForm(von); fenster && app->onHelpKey)
                app->onHelpKey(*fenster);
        });
    }
    window.exec();
}

bool ReportViewHost::printDocument(const PageDocument& document, const report::PrintOptions& options)
{
    QPrinter printer;
    // With an empty name QPrinter stays on the system's default printer.
    if (!options.printerName.isEmpty())
        printer.setPrinterName(options.printerName);
    printer.setCopyCount(std::max(1, options.copies));
    printer.setDocName(document.title);
    // The qualification is needed: inside the class the plain name finds this member, which hides
    // the free function.
    return fq::printDocument(document, printer);
}

void ReportViewHost::exportWritten(const QString& path)
{
    // On a desktop without a program for the file's kind this is the only trace of the export.
    showStatusMessage(platformText("Vorschau", "exportiert", "Exportiert: %1").arg(QDir::toNativeSeparators(path)));
}

void ReportViewHost::openFile(const QString& path)
{
    // Built as a local file URL, a path such as "a#1.pdf" keeps its "#" as part of the name.
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

int ReportViewHost::openDesigner(const QString&, const QString& projectPath, const report::DesignerContext& context)
{
    if (!m_app)
        return report::status::NoDesigner;
    // The callback captures this host, so the host has to outlive the designer's use of it.
    return designer::runDesigner(*m_app, projectPath, context,
                                 [this](const PageDocument& document, const QStringList& problems) {
                                     showPreview(document, problems);
                                 });
}

bool ReportViewHost::printerAvailable() const
{
    return !installedPrinters().isEmpty();
}

} // namespace fq
