/*
 * Stands in for the desktop: dialogs take their answers from queues the test fills beforehand, and
 * fall back to a fixed reply when a queue is empty. Modal forms run a function registered under
 * their name. Timers follow a virtual clock that moves only in advance(), so a test decides when
 * they fire.
 */
#include "testsupport/TestDriver.h"

#include "platform/forms/Controls.h"

#include <stdexcept>

namespace fq {

TestDriver::TestDriver(const QString& appTitle) : m_app(*this, appTitle) { m_app.setView(this); }

TestDriver::~TestDriver() = default;

void TestDriver::answer(std::initializer_list<int> results)
{
    for (int r : results)
        m_answers.push_back(r);
}

const TestDriver::ShownBox& TestDriver::lastBox() const
{
    if (m_boxes.empty())
        throw std::logic_error("no message box was shown");
    return m_boxes.back();
}

template <class T> T TestDriver::next(std::deque<T>& queue, const T& otherwise)
{
    if (queue.empty())
        return otherwise;
    T v = queue.front();
    queue.pop_front();
    return v;
}

int TestDriver::messageBox(const MessageBoxRequest& request)
{
    ShownBox box;
    box.prompt = request.prompt;
    box.title = request.title;
    box.buttons = request.buttons;
    box.icon = request.icon;
    box.defaultButton = request.defaultButton;
    box.scripted = !m_answers.empty();
    const auto results = request.results();
    // Without a script, defaultButton is an index into the results, and at() throws when it is out
    // of range. A scripted answer is not checked against the buttons shown.
    box.result = box.scripted ? next(m_answers, 0) : results.at(size_t(request.defaultButton));
    // The box is recorded only after this hook, so boxes() does not hold it yet while the hook
    // runs.
    if (whileBoxShown)
        whileBoxShown(box);
    m_boxes.push_back(box);
    return box.result;
}

std::optional<QString> TestDriver::inputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    m_inputPrompts.push_back(prompt);
    return next(m_inputs, TextAnswer{true, defaultText}).value();
}

std::optional<QString> TestDriver::chooseFile(const FileDialogRequest& request)
{
    m_fileRequests.push_back(request);
    return next(m_files, TextAnswer{}).value();
}

std::optional<OleColor> TestDriver::chooseColor(OleColor initial)
{
    return next(m_colors, std::optional<OleColor>());
}

std::optional<QString> TestDriver::chooseFolder(const QString& title, const QString& initialDir)
{
    m_folderTitles.push_back(title);
    m_folderStarts.push_back(initialDir);
    return next(m_folders, TextAnswer{}).value();
}

void TestDriver::onModal(const QString& formName, std::function<void(Form&)> user)
{
    // Registering the same name again replaces the earlier script.
    m_modalUsers[formName.trimmed().toUpper()] = std::move(user);
}

void TestDriver::runModal(Form& form)
{
    auto it = m_modalUsers.find(form.name().trimmed().toUpper());
    if (it == m_modalUsers.end())
        throw std::logic_error(("no scripted user for the modal form " + form.name()).toStdString());
    auto user = it->second;      // the user may register another script while running
    user(form);
    // The form may be gone by now: ask the application, not the form.
    for (Form* f : m_app.forms())
        if (f == &form && f->visible())
            throw std::logic_error(("the modal form " + form.name() + " is still shown after its script").toStdString());
}

void TestDriver::timerChanged(Timer& timer)
{
    // A change to a running timer starts its interval afresh from the present virtual time.
    if (timer.running())
        m_due[&timer] = {m_now + timer.interval(), ++m_timerSeq};
    else
        m_due.erase(&timer);
}

void TestDriver::unregisterTimer(Timer& timer) { m_due.erase(&timer); }

void TestDriver::advance(int ms)
{
    const qint64 end = m_now + ms;
    for (;;) {
        // The earliest due timer; ties in the order the timers were started.
        Timer* due = nullptr;
        // Sequence numbers start at 1, so a timer due at `end` compares below this bound and one
        // due at end + 1 does not.
        std::pair<qint64, quint64> when{end + 1, 0};
        for (const auto& [t, at] : m_due)
            if (at < when) {
                due = t;
                when = at;
            }
        if (!due)
            break;
        m_now = when.first;
        // Rescheduled before it fires, so that a handler which stops or restarts the timer has the
        // last word. With an interval of 100, advance(250) from 0 fires at 100 and 200 and leaves
        // the next at 300.
        m_due[due] = {m_now + due->interval(), ++m_timerSeq};
        m_app.input().fireTimer(*due);
    }
    m_now = end;
}

bool TestDriver::tab(bool backwards)
{
    Form* f = m_app.activeForm();
    return f && m_app.input().tab(*f, backwards);
}

Control* TestDriver::focused() const
{
    Form* f = m_app.activeForm();
    return f ? f->activeControl() : nullptr;
}

} // namespace fq
