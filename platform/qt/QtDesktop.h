#pragma once

// The real machine behind the form model: Qt's message box, input box and common
// dialogs, the clipboard, the hourglass as an override cursor, timers on QTimer,
// DoEvents and modal forms on nested event loops.

#include "platform/forms/Desktop.h"
#include "platform/os/EndSignals.h"

#include <QEventLoop>
#include <QTimer>
#include <QTranslator>
#include <map>
#include <memory>

namespace fq {

class QtView;

class QtDesktop : public Desktop {
public:
    explicit QtDesktop(QtView& view);
    ~QtDesktop() override;

    int messageBox(const MessageBoxRequest& request) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
    std::optional<QString> chooseFile(const FileDialogRequest& request) override;
    std::optional<OleColor> chooseColor(OleColor initial) override;
    std::optional<QString> chooseFolder(const QString& title, const QString& initialDir) override;

    QString clipboardText() override;
    void setClipboardText(const QString& text) override;
    void setMousePointer(int pointer) override;
    ScreenMetrics screen() const override;

    void timerChanged(Timer& timer) override;
    void unregisterTimer(Timer& timer) override;

    void processEvents() override;
    void runModal(Form& form) override;
    void beep() override;
    void setLanguage(const QString& language) override;

    // The view tells when a form is hidden or unloaded: its modal loop ends.
    void modalEnded(Form& form);

    // The session's end (Qt's commit-data request) and SIGTERM, SIGHUP and SIGINT to the process call the end
    // given here, inside one action of the view; a signal lets nobody be asked.
    void watchSystemEnd(std::function<void(bool mayAsk)> end) override;
    // The desktop session ends. Where it lets the program ask the user (`mayAsk`), the end may ask and a window
    // that refuses keeps the program running: `cancel` then cancels the session's end. Where it lets nobody be
    // asked, the end asks nothing.
    void sessionEnds(bool mayAsk, const std::function<void()>& cancel);

private:
    friend class DialogScope;
    void systemEnd(bool mayAsk);

    QtView& m_view;
    std::function<void(bool mayAsk)> m_systemEnd;
    std::unique_ptr<os::EndSignals> m_endSignals;
    QMetaObject::Connection m_sessionEnd;
    std::map<Timer*, std::unique_ptr<QTimer>> m_timers;
    std::map<Form*, QEventLoop*> m_modalLoops;
    bool m_hourglass = false;
    // Qt's own texts in the program's language; none for English.
    std::unique_ptr<QTranslator> m_qtTexts;
};

} // namespace fq
