#include "platform/qt/QtDesktop.h"

#include "platform/db/Database.h"
#include "platform/forms/Application.h"
#include "platform/forms/Controls.h"
#include "platform/qt/QtConvert.h"
#include "platform/qt/QtView.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QInputDialog>
#include <QGridLayout>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QSpacerItem>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSessionManager>

namespace fq {

// While a dialog waits for the user the pointer is an arrow, as the classic boxes
// showed it over a busy program, and the user's clicks in the dialog are user focus
// moves again; both come back when the dialog closes.
class DialogScope {
public:
    explicit DialogScope(QtDesktop& desktop)
        : m_desktop(desktop), m_focus(desktop.m_view.suspendFocusGuard()), m_window(QApplication::activeWindow())
    {
        if (m_desktop.m_hourglass)
            QGuiApplication::restoreOverrideCursor();
    }
    ~DialogScope()
    {
        if (m_desktop.m_hourglass)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        m_desktop.m_view.restoreFocusGuard(m_focus);
        // The window the dialog came from is active again, as on the classic desktop.
        if (m_window && m_window->isVisible() && !QApplication::activeWindow())
            m_window->activateWindow();
    }
    DialogScope(const DialogScope&) = delete;
    DialogScope& operator=(const DialogScope&) = delete;

private:
    QtDesktop& m_desktop;
    int m_focus;
    QPointer<QWidget> m_window;
};

namespace {
QMessageBox::StandardButton standardButton(int result)
{
    switch (result) {
    case msg::OK: return QMessageBox::Ok;
    case msg::Cancel: return QMessageBox::Cancel;
    case msg::Abort: return QMessageBox::Abort;
    case msg::Retry: return QMessageBox::Retry;
    case msg::Ignore: return QMessageBox::Ignore;
    case msg::Yes: return QMessageBox::Yes;
    case msg::No: return QMessageBox::No;
    default: return QMessageBox::NoButton;
    }
}

QMessageBox::Icon messageIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}
} // namespace

QtDesktop::QtDesktop(QtView& view) : m_view(view)
{
    // Inside a long statement the windows paint what they have asked to repaint, and nothing else runs: no posted
    // event or queued call (whose code would use the connection inside the statement), no input, no timer, and no
    // signal, which the statement answers by stopping and the event loop after it by the end.
    LongStep::setTick([] { QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest); });
}

QtDesktop::~QtDesktop()
{
    LongStep::setTick({});
    QObject::disconnect(m_sessionEnd);
    if (m_hourglass)
        QGuiApplication::restoreOverrideCursor();
}

void QtDesktop::watchSystemEnd(std::function<void(bool mayAsk)> end)
{
    m_systemEnd = std::move(end);
    if (!m_endSignals)
        m_endSignals = std::make_unique<os::EndSignals>([this](int) { systemEnd(false); });
    if (!m_sessionEnd)
        m_sessionEnd = QObject::connect(qGuiApp, &QGuiApplication::commitDataRequest, [this](QSessionManager& session) {
            // Asking for interaction is what lets the program put a question; it must be given back afterwards.
            const bool mayAsk = session.allowsInteraction();
            sessionEnds(mayAsk, [&session] { session.cancel(); });
            if (mayAsk)
                session.release();
        });
}

void QtDesktop::sessionEnds(bool mayAsk, const std::function<void()>& cancel)
{
    systemEnd(mayAsk);
    // Only an end that could ask can have been refused: one that asks nobody goes through.
    if (mayAsk)
        cancel();
}

void QtDesktop::systemEnd(bool mayAsk)
{
    if (m_systemEnd)
        m_view.run([&] { m_systemEnd(mayAsk); });
}

// Room beside a window title for the frame's icon and its minimise, maximise and close buttons.
constexpr int TitleFrameAllowance = 130;

int QtDesktop::messageBox(const MessageBoxRequest& request)
{
    DialogScope scope(*this);
    QMessageBox box(messageIcon(request.icon), request.title, request.prompt, QMessageBox::NoButton,
                    m_view.dialogParent());
    const std::vector<int> results = request.results();
    std::vector<QAbstractButton*> buttons;
    for (int r : results)
        buttons.push_back(box.addButton(standardButton(r)));
    box.setDefaultButton(static_cast<QPushButton*>(buttons[size_t(request.defaultButton)]));
    const int escape = request.escapeResult();
    for (size_t i = 0; i < results.size(); ++i)
        if (results[i] == escape)
            box.setEscapeButton(buttons[i]);
    // A short message makes a narrow box, and the window manager then cuts its title off ("Velmo Flu…is -
    // Fehler"): the box is at least as wide as its title in a bold caption font with the frame's buttons beside.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        QFont caption = box.font();
        caption.setBold(true);
        const int width = QFontMetrics(caption).horizontalAdvance(request.title) + TitleFrameAllowance;
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
    box.exec();
    for (size_t i = 0; i < results.size(); ++i)
        if (box.clickedButton() == buttons[i])
            return results[i];
    return escape;
}

std::optional<QString> QtDesktop::inputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    DialogScope scope(*this);
    QInputDialog dialog(m_view.dialogParent());
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultText);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

std::optional<QString> QtDesktop::chooseFile(const FileDialogRequest& request)
{
    DialogScope scope(*this);
    QFileDialog dialog(m_view.dialogParent(), request.title, request.initDir);
    QStringList nameFilters;
    for (const auto& [description, patterns] : request.filters()) {
        // Qt reads the patterns from the last parentheses; a description that shows
        // its own ("Text (*.txt)") would show them twice.
        QString text = description.trimmed();
        if (text.endsWith(QLatin1Char(')')) && text.lastIndexOf(QLatin1Char('(')) > 0)
            text = text.left(text.lastIndexOf(QLatin1Char('('))).trimmed();
        nameFilters << QStringLiteral("%1 (%2)").arg(text, patterns.join(QLatin1Char(' ')));
    }
    if (!nameFilters.isEmpty()) {
        // Qt's own dialog shows the files of other patterns greyed out; the list holds only the pattern's.
        if (auto* files = dialog.findChild<QFileSystemModel*>())
            files->setNameFilterDisables(false);
        dialog.setNameFilters(nameFilters);
        dialog.selectNameFilter(nameFilters.value(request.filterIndex - 1, nameFilters.front()));
    }
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!request.defaultExt.isEmpty())
        dialog.setDefaultSuffix(request.defaultExt);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front();
}

std::optional<OleColor> QtDesktop::chooseColor(OleColor initial)
{
    DialogScope scope(*this);
    const QColor chosen = QColorDialog::getColor(toQColor(initial), m_view.dialogParent());
    if (!chosen.isValid())
        return std::nullopt;
    return fromQColor(chosen);
}

std::optional<QString> QtDesktop::chooseFolder(const QString& title, const QString& initialDir)
{
    DialogScope scope(*this);
    const QString folder = QFileDialog::getExistingDirectory(m_view.dialogParent(), title, initialDir);
    if (folder.isEmpty())
        return std::nullopt;
    return folder;
}

QString QtDesktop::clipboardText() { return QGuiApplication::clipboard()->text(); }

void QtDesktop::setClipboardText(const QString& text) { QGuiApplication::clipboard()->setText(text); }

void QtDesktop::setMousePointer(int pointer)
{
    const bool wait = pointer == pointer::Hourglass;
    if (wait == m_hourglass)
        return;
    m_hourglass = wait;
    if (wait)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

ScreenMetrics QtDesktop::screen() const
{
    ScreenMetrics m;
    m.twipsPerPixelX = twipsPerPixelX();
    m.twipsPerPixelY = twipsPerPixelY();
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        m.widthTwips = s->geometry().width() * m.twipsPerPixelX;
        m.heightTwips = s->geometry().height() * m.twipsPerPixelY;
    }
    return m;
}

void QtDesktop::timerChanged(Timer& timer)
{
    auto& qtimer = m_timers[&timer];
    if (!qtimer) {
        qtimer = std::make_unique<QTimer>();
        QObject::connect(qtimer.get(), &QTimer::timeout, [this, &timer] {
            m_view.run([&] { m_view.app().input().fireTimer(timer); });
        });
    }
    if (timer.running())
        qtimer->start(timer.interval());
    else
        qtimer->stop();
}

void QtDesktop::unregisterTimer(Timer& timer)
{
    auto it = m_timers.find(&timer);
    if (it == m_timers.end())
        return;
    // The timer may go from inside its own timeout (a handler unloads the form).
    QTimer* qtimer = it->second.release();
    m_timers.erase(it);
    qtimer->stop();
    qtimer->disconnect();
    qtimer->deleteLater();
}

void QtDesktop::processEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void QtDesktop::runModal(Form& form)
{
    if (!form.visible())
        return;
    DialogScope scope(*this);
    QEventLoop loop;
    m_modalLoops[&form] = &loop;
    loop.exec(QEventLoop::DialogExec);
    m_modalLoops.erase(&form);
}

void QtDesktop::modalEnded(Form& form)
{
    auto it = m_modalLoops.find(&form);
    if (it != m_modalLoops.end())
        it->second->quit();
}

void QtDesktop::beep() { QApplication::beep(); }

void QtDesktop::setLanguage(const QString& language)
{
    // Qt's texts are English at their source, so English needs no translation; a translator of the desktop's
    // language or of an earlier choice must not stay behind it. The catalogue is Qt's own, where Qt's installation
    // keeps its translations.
    m_qtTexts.reset();
    if (language.isEmpty() || language == QLatin1String("en"))
        return;
    auto texts = std::make_unique<QTranslator>();
    if (!texts->load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return;
    QCoreApplication::installTranslator(texts.get());
    m_qtTexts = std::move(texts);
}

} // namespace fq
