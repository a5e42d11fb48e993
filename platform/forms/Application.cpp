#include "platform/forms/Application.h"

#include "platform/forms/Controls.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"

#include <algorithm>

namespace fq {

namespace {
// Nobody watches: every notification goes nowhere.
FormView& nullView()
{
    static FormView view;
    return view;
}

constexpr int FormAlreadyDisplayed = 400;

TextBox* asTextBox(Control* c)
{
    if (!c)
        return nullptr;
    switch (c->kind()) {
    case ControlKind::TextBox:
    case ControlKind::NumberBox:
    case ControlKind::DateBox:
        return static_cast<TextBox*>(c);
    default:
        return nullptr;
    }
}
} // namespace

// --- Screen ----------------------------------------------------------------------

void Screen::setMousePointer(int pointer)
{
    m_pointer = pointer;
    m_app.desktop().setMousePointer(pointer);
}

Form* Screen::activeForm() const { return m_app.activeForm(); }

Control* Screen::activeControl() const
{
    Form* f = m_app.activeForm();
    return f ? f->activeControl() : nullptr;
}

int Screen::width() const { return m_app.desktop().screen().widthTwips; }
int Screen::height() const { return m_app.desktop().screen().heightTwips; }
int Screen::twipsPerPixelX() const { return m_app.desktop().screen().twipsPerPixelX; }
int Screen::twipsPerPixelY() const { return m_app.desktop().screen().twipsPerPixelY; }

WaitCursor::WaitCursor(Application& app) : m_app(app), m_previous(app.screen().mousePointer())
{
    m_app.screen().setMousePointer(pointer::Hourglass);
}

WaitCursor::~WaitCursor() { m_app.screen().setMousePointer(m_previous); }

// --- Application -------------------------------------------------------------------

Application::Application(Desktop& desktop, const QString& title)
    : m_desktop(&desktop), m_view(&nullView()), m_input(*this), m_screen(*this), m_title(title)
{
}

Application::~Application()
{
    // Forms go in reverse load order; nobody is told any more. Their data sources
    // close first, while the forms are whole, as at an unload.
    m_view = &nullView();
    m_unloaded.clear();
    while (!m_loadOrder.empty()) {
        Form* f = m_loadOrder.back();
        m_loadOrder.pop_back();
        try {
            f->closeDataSources();
        } catch (const RuntimeError&) {
            // Nobody is left to tell of a failed last save.
        }
        f->m_loaded = false;
    }
    m_activeForm = nullptr;
    m_lastWorking = nullptr;
    m_forms.clear();
}

void Application::setView(FormView* view) { m_view = view ? view : &nullView(); }

Form* Application::findForm(const QString& name) const
{
    for (Form* f : m_loadOrder)
        if (TextCompare(f->name().trimmed(), name.trimmed()) == 0)
            return f;
    return nullptr;
}

void Application::setMainForm(Form& form)
{
    m_mainForm = &form;
    form.m_mdiForm = true;
}

void Application::arrange(Arrangement how) { m_view->arrange(how); }

void Application::adopt(std::type_index type, std::unique_ptr<Form> form)
{
    if (m_actionDepth == 0 && m_focus.depth == 0)
        m_unloaded.clear();
    Form& f = *form;
    m_forms[type] = std::move(form);
    loadForm(f);
}

void Application::loadForm(Form& form)
{
    if (form.m_loaded)
        return;
    form.m_loaded = true;
    m_loadOrder.push_back(&form);
    m_view->formLoaded(form);
    form.onLoad();
}

void Application::showForm(Form& form, ShowMode mode)
{
    loadForm(form);
    if (mode == ShowMode::Modal && form.m_visible)
        raise(FormAlreadyDisplayed);
    if (!form.m_visible) {
        form.m_visible = true;
        form.m_modal = mode == ShowMode::Modal;
        m_view->formShown(form, mode);
        activate(form);
        // The control that should have the focus gets it now, with its GotFocus.
        Control* want = form.m_active;
        if (!want || !want->focusable()) {
            const auto order = form.tabOrder();
            want = order.empty() ? nullptr : order.front();
        }
        form.m_active = nullptr;
        if (want)
            moveFocus(form, want);
    } else {
        activate(form);
    }
    if (mode == ShowMode::Modal) {
        // The modal loop counts as a running handler: the user's unloading action inside it ends while this
        // frame still uses the form. Shown where no handler runs (the start, a test), the form then stays
        // for its caller until the next form is made, as after any unload outside an action.
        HoldUnloadedForms hold(*this);
        m_desktop->runModal(form);
        form.m_modal = false;
    }
}

void Application::hideForm(Form& form)
{
    if (!form.m_visible)
        return;
    form.m_visible = false;
    m_view->formHidden(form);
    if (m_activeForm != &form)
        return;
    // The most recently loaded visible form takes over, as the window manager would.
    Form* next = nullptr;
    for (auto it = m_loadOrder.rbegin(); it != m_loadOrder.rend() && !next; ++it)
        if (*it != &form && (*it)->m_visible && !(*it)->m_mdiForm)
            next = *it;
    if (!next && m_mainForm && m_mainForm != &form && m_mainForm->m_visible)
        next = m_mainForm;
    if (next) {
        activate(*next);
    } else {
        m_activeForm = nullptr;
        form.onDeactivate();
    }
}

Form* Application::workingForm() const
{
    if (m_activeForm && m_activeForm == m_mainForm && m_lastWorking && m_lastWorking->m_visible)
        return m_lastWorking;
    return m_activeForm;
}

void Application::activate(Form& form)
{
    if (m_activeForm == &form) {
        m_view->formActivated(form);   // asked for again: its window comes to the front, without the events
        return;
    }
    Form* old = m_activeForm;
    m_activeForm = &form;
    if (&form != m_mainForm)
        m_lastWorking = &form;
    if (old && old->m_loaded)
        old->onDeactivate();
    m_view->formActivated(form);
    form.onActivate();
}

bool Application::unloadForm(Form& form, UnloadMode mode)
{
    if (!form.m_loaded)
        return true;
    // A close asked for again while the form's own close is still under way (its refusal's box is up, and the
    // program's end or the desktop asks once more) has not closed it: the form stays until that close decides.
    if (form.m_unloading)
        return false;
    form.m_unloading = true;
    struct Reset {
        Form& f;
        ~Reset() { f.m_unloading = false; }
    } reset{form};

    bool cancel = false;
    form.onQueryUnload(cancel, mode);
    if (cancel)
        return false;
    if (&form == m_mainForm) {
        // The main window takes its children with it; one that refuses keeps it open.
        const auto others = m_loadOrder;
        for (auto it = others.rbegin(); it != others.rend(); ++it)
            if (*it != &form && !unloadForm(**it, UnloadMode::MdiForm))
                return false;
    }
    if (!form.dataSourcesMayUnload())
        return false;
    form.onUnload(cancel);
    if (cancel)
        return false;
    form.releaseDataSources();

    for (Control* c : form.controls())
        if (c->kind() == ControlKind::Timer)
            m_desktop->unregisterTimer(static_cast<Timer&>(*c));
    hideForm(form);
    if (m_activeForm == &form)
        m_activeForm = nullptr;
    if (m_lastWorking == &form)
        m_lastWorking = nullptr;
    m_view->formUnloaded(form);
    form.m_loaded = false;
    form.m_active = nullptr;
    if (m_focus.request && &m_focus.request->form() == &form)
        m_focus.request = nullptr;
    m_loadOrder.erase(std::remove(m_loadOrder.begin(), m_loadOrder.end(), &form), m_loadOrder.end());
    if (m_mainForm == &form)
        m_mainForm = nullptr;
    // The instance stays alive until no handler of it can be running any more.
    for (auto it = m_forms.begin(); it != m_forms.end(); ++it) {
        if (it->second.get() == &form) {
            m_unloaded.push_back(std::move(it->second));
            m_forms.erase(it);
            break;
        }
    }
    return true;
}

void Application::leaveAction()
{
    if (--m_actionDepth == 0 && m_focus.depth == 0)
        m_unloaded.clear();
}

void Application::controlGone(Control& control)
{
    if (m_focus.request == &control)
        m_focus.request = nullptr;
}

// The focus move. Order: a pending edit of the old field is committed (a number
// out of range refuses the move, unless the new control does not cause validation),
// Validate of the old control (cancel keeps the focus there), LostFocus of the old,
// GotFocus of the new. A handler that moves the focus during this wins: the rest of
// the move is dropped and the focus goes where the handler sent it (the program's
// "focus back to the field").
bool Application::moveFocus(Form& form, Control* target)
{
    if (!form.m_visible) {
        // A hidden form: the control gets the focus (and its GotFocus) when the form shows.
        form.m_active = target;
        return true;
    }
    if (m_focus.depth > 0) {
        m_focus.request = target;
        m_focus.requested = true;
        return true;
    }
    struct Depth {
        FocusState& s;
        explicit Depth(FocusState& st) : s(st) { ++s.depth; }
        ~Depth() { --s.depth; s.requested = false; s.unchecked = false; }
    } depth{m_focus};

    Form* f = &form;
    Control* goal = target;
    // Follows a handler's request; false when the requested control has gone meanwhile.
    auto redirect = [&] {
        goal = m_focus.request;
        if (goal)
            f = &goal->form();
        return goal != nullptr;
    };
    Control* validated = nullptr;
    // A handler that keeps sending the focus around would loop for ever; a few hops suffice.
    for (int hop = 0; hop < 16; ++hop) {
        m_focus.requested = false;
        if (!f->m_loaded)
            break;                            // a handler unloaded the form
        Control* old = f->m_active;
        if (old == goal)
            break;
        m_focus.unchecked = goal && !goal->causesValidation();
        if (old) {
            TextBox* text = asTextBox(old);
            if (text && !text->commitEdit() && !m_focus.unchecked) {
                if (m_focus.requested && redirect())
                    continue;
                break;
            }
            // A Validate that itself sent the focus elsewhere has decided; it is not asked again.
            if (goal && goal->causesValidation() && old->onValidate && old != validated) {
                validated = old;
                bool cancel = false;
                old->onValidate(cancel);
                if (m_focus.requested) {
                    if (redirect())
                        continue;
                    break;
                }
                if (cancel)
                    break;
            }
            f->m_active = goal;
            if (text)
                text->focusLeft();
            if (old->onLostFocus)
                old->onLostFocus();
            if (m_focus.requested) {
                f->m_active = nullptr;            // the old control has let go; the new one never got it
                if (redirect())
                    continue;
                break;
            }
        }
        if (!f->m_loaded)
            break;
        f->m_active = goal;
        if (goal) {
            if (TextBox* text = asTextBox(goal))
                text->focusEntered();
            if (goal->onGotFocus)
                goal->onGotFocus();
        }
        if (!m_focus.requested || !redirect())
            break;
    }
    if (form.m_loaded)
        m_view->focusChanged(form, form.m_active);
    if (f != &form && f->m_loaded)
        m_view->focusChanged(*f, f->m_active);
    return form.m_active == target;
}

// --- user-facing services ------------------------------------------------------------

// The desktop as nobody answers it: every question at once, nothing shown, the rest passed on.
class Application::NobodyAsked::Answers : public Desktop {
public:
    Answers(Application& app, Desktop& desktop) : m_app(app), m_desktop(desktop) {}

    int messageBox(const MessageBoxRequest& request) override { return request.results().at(size_t(request.defaultButton)); }
    std::optional<QString> inputBox(const QString&, const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> chooseFile(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<OleColor> chooseColor(OleColor) override { return std::nullopt; }
    std::optional<QString> chooseFolder(const QString&, const QString&) override { return std::nullopt; }
    void runModal(Form& form) override
    {
        // The modal loop would wait for a user: the window goes by its own close, or, where that refuses, out
        // of sight, so that its caller goes on.
        if (!m_app.unloadForm(form, UnloadMode::ControlMenu))
            m_app.hideForm(form);
    }

    QString clipboardText() override { return m_desktop.clipboardText(); }
    void setClipboardText(const QString& text) override { m_desktop.setClipboardText(text); }
    void setMousePointer(int pointer) override { m_desktop.setMousePointer(pointer); }
    ScreenMetrics screen() const override { return m_desktop.screen(); }
    void timerChanged(Timer& timer) override { m_desktop.timerChanged(timer); }
    void unregisterTimer(Timer& timer) override { m_desktop.unregisterTimer(timer); }
    void processEvents() override { m_desktop.processEvents(); }
    void setLanguage(const QString& language) override { m_desktop.setLanguage(language); }

private:
    Application& m_app;
    Desktop& m_desktop;
};

Application::NobodyAsked::NobodyAsked(Application& app)
    : m_app(app), m_desktop(app.desktop()), m_answers(std::make_unique<Answers>(app, app.desktop()))
{
    m_app.setDesktop(*m_answers);
}

Application::NobodyAsked::~NobodyAsked() { m_app.setDesktop(m_desktop); }

int Application::MsgBox(const QString& prompt, int style, const QString& title)
{
    return m_desktop->messageBox(MessageBoxRequest::fromStyle(prompt, style, title.isEmpty() ? m_title : title));
}

QString Application::InputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    return m_desktop->inputBox(prompt, title.isEmpty() ? m_title : title, defaultText).value_or(QString());
}

QString Application::chooseFolder(const QString& title, const QString& initialDir)
{
    return m_desktop->chooseFolder(title, initialDir).value_or(QString());
}

QString Application::clipboardText() const { return m_desktop->clipboardText(); }
void Application::setClipboardText(const QString& text) { m_desktop->setClipboardText(text); }
void Application::DoEvents() { m_desktop->processEvents(); }

} // namespace fq
