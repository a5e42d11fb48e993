#pragma once

// Everything that needs a real user or the real machine goes through Desktop:
// message boxes, the input box, the common dialogs, the clipboard, the mouse
// pointer, timers, DoEvents and modal loops. The Qt view implements it for the
// program, TestDriver for the tests.

#include "platform/forms/Control.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace fq {

class Form;
class Timer;

// MsgBox style flags and results, with the classic values.
namespace msg {
constexpr int OKOnly = 0;
constexpr int OKCancel = 1;
constexpr int AbortRetryIgnore = 2;
constexpr int YesNoCancel = 3;
constexpr int YesNo = 4;
constexpr int RetryCancel = 5;
constexpr int Critical = 16;
constexpr int Question = 32;
constexpr int Exclamation = 48;
constexpr int Information = 64;
constexpr int DefaultButton1 = 0;
constexpr int DefaultButton2 = 256;
constexpr int DefaultButton3 = 512;

constexpr int OK = 1;
constexpr int Cancel = 2;
constexpr int Abort = 3;
constexpr int Retry = 4;
constexpr int Ignore = 5;
constexpr int Yes = 6;
constexpr int No = 7;
} // namespace msg

enum class MsgButtons { OK = 0, OKCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5 };
enum class MsgIcon { None = 0, Critical = 16, Question = 32, Exclamation = 48, Information = 64 };

// One message box as the program asks for it.
struct MessageBoxRequest {
    QString prompt;
    QString title;
    MsgButtons buttons = MsgButtons::OK;
    MsgIcon icon = MsgIcon::None;
    int defaultButton = 0;        // 0 first, 1 second, 2 third
    // Splits a classic style value (buttons + icon + default button).
    static MessageBoxRequest fromStyle(const QString& prompt, int style, const QString& title);
    // The results the buttons give, in button order (OKCancel: OK, Cancel).
    std::vector<int> results() const;
    // What Esc or closing the box gives (Cancel/No/Abort where there is one, else OK).
    int escapeResult() const;
};

struct FileDialogRequest {
    QString title;
    QString filter;               // classic "Text (*.txt)|*.txt|Alle (*.*)|*.*"
    int filterIndex = 1;
    QString initDir;
    QString fileName;
    QString defaultExt;
    bool save = false;
    // The filter as (description, patterns) pairs: "*.txt;*.csv" gives two patterns.
    std::vector<std::pair<QString, QStringList>> filters() const;
};

// Mouse pointer values the program uses.
namespace pointer {
constexpr int Default = 0;
constexpr int Arrow = 1;
constexpr int Hourglass = 11;
} // namespace pointer

struct ScreenMetrics {
    int widthTwips = 1920 * 15;
    int heightTwips = 1080 * 15;
    int twipsPerPixelX = 15;
    int twipsPerPixelY = 15;
};

class Desktop {
public:
    virtual ~Desktop() = default;

    virtual int messageBox(const MessageBoxRequest& request) = 0;
    // The input box; nullopt when cancelled (the program then sees "").
    virtual std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                            const QString& defaultText) = 0;
    // A file to open or save; nullopt when cancelled.
    virtual std::optional<QString> chooseFile(const FileDialogRequest& request) = 0;
    virtual std::optional<OleColor> chooseColor(OleColor initial) = 0;
    virtual std::optional<QString> chooseFolder(const QString& title, const QString& initialDir) = 0;

    virtual QString clipboardText() = 0;
    virtual void setClipboardText(const QString& text) = 0;
    virtual void setMousePointer(int pointer) = 0;
    virtual ScreenMetrics screen() const = 0;

    // A timer was started, stopped or changed its interval: (re)schedule it. A due
    // timer is fired through UserInput::fireTimer. unregisterTimer: it is going away.
    virtual void timerChanged(Timer& timer) = 0;
    virtual void unregisterTimer(Timer& timer) = 0;

    // DoEvents: let pending user and window events run once.
    virtual void processEvents() = 0;
    // Shown modally: return only when the form is no longer visible (hidden or
    // unloaded). The view runs a nested event loop; the test driver runs the
    // scripted user of that form.
    virtual void runModal(Form& form) = 0;
    virtual void beep() {}
    // The language of the texts the desktop draws itself (the buttons of a message box, the file, folder and print
    // dialogs), as an ISO 639 code ("de", "hu"), whatever language the user's desktop speaks. English, the toolkit's
    // own, and a language it has no texts for leave them untranslated. A later call replaces the earlier one.
    virtual void setLanguage(const QString& language) = 0;

    // From now on the system's own ends of the program (the desktop session ends, a signal to the process) call
    // `end` from the event loop, with whether the user may be asked; `end` returns only where the program goes
    // on (a window refused), and the session's end is then cancelled where the session lets it. A desktop that
    // never ends by the system (a test's) keeps nothing.
    virtual void watchSystemEnd(std::function<void(bool mayAsk)> end) { (void)end; }
};

} // namespace fq
