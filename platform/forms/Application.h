#pragma once

#include "platform/forms/Desktop.h"
#include "platform/forms/Form.h"
#include "platform/forms/ViewBridge.h"

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

namespace fq {

class Application;

// The classic Screen object.
class Screen {
public:
    explicit Screen(Application& app) : m_app(app) {}
    int mousePointer() const { return m_pointer; }
    void setMousePointer(int pointer);            // pointer::Hourglass while working
    Form* activeForm() const;
    Control* activeControl() const;
    int width() const;                            // twips
    int height() const;
    int twipsPerPixelX() const;
    int twipsPerPixelY() const;

private:
    Application& m_app;
    int m_pointer = pointer::Default;
};

// Keeps the hourglass for the life of a scope and restores the pointer before.
class WaitCursor {
public:
    explicit WaitCursor(Application& app);
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    Application& m_app;
    int m_previous;
};

// The running program: its forms, the desktop it runs on and the view showing it.
class Application {
public:
    // The desktop must outlive the application; the view may be set later.
    explicit Application(Desktop& desktop, const QString& title = QString());
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    const QString& title() const { return m_title; }    // the classic App.Title
    void setTitle(const QString& t) { m_title = t; }

    Desktop& desktop() const { return *m_desktop; }
    void setDesktop(Desktop& desktop) { m_desktop = &desktop; }
    FormView& view() const { return *m_view; }
    void setView(FormView* view);                        // nullptr: nobody watches
    UserInput& input() { return m_input; }
    Screen& screen() { return m_screen; }

    // --- forms ---------------------------------------------------------------
    // The one instance of a form class: created and loaded on first use. After an
    // Unload the instance lives on until no handler runs any more: the user action
    // that unloaded it, the view's reaction around it and the modal loops it ran in
    // have ended (for an Unload outside all of them, or in a modal loop shown outside
    // them, until the next form is created or the next action ends); a reference
    // kept past that is dead: ask loadedForm<F>() instead.
    template <class F> F& form()
    {
        auto it = m_forms.find(std::type_index(typeid(F)));
        if (it != m_forms.end() && it->second->loaded())
            return static_cast<F&>(*it->second);
        auto made = std::make_unique<F>(*this);
        F& f = *made;
        adopt(std::type_index(typeid(F)), std::move(made));
        return f;
    }
    // The instance if it is loaded, else nullptr (does not load it).
    template <class F> F* loadedForm() const
    {
        auto it = m_forms.find(std::type_index(typeid(F)));
        return it != m_forms.end() && it->second->loaded() ? static_cast<F*>(it->second.get()) : nullptr;
    }
    // The loaded forms in load order (the classic Forms collection).
    std::vector<Form*> forms() const { return m_loadOrder; }
    Form* findForm(const QString& name) const;          // letter case ignored

    // The main MDI window; child forms with mdiChild open inside it.
    Form* mainForm() const { return m_mainForm; }
    void setMainForm(Form& form);
    void arrange(Arrangement how);
    Form* activeForm() const { return m_activeForm; }
    // The window the user works in: the active form, or, while the main window itself is active (its menu
    // or toolbar was clicked), the visible window that was active last.
    Form* workingForm() const;

    // --- user-facing services ------------------------------------------------
    // The classic MsgBox: style = buttons + icon + default button (msg:: constants);
    // an empty title shows the application title.
    int MsgBox(const QString& prompt, int style = msg::OKOnly, const QString& title = QString());
    // "" when cancelled.
    QString InputBox(const QString& prompt, const QString& title = QString(), const QString& defaultText = QString());
    // The folder-browse dialog; "" when cancelled.
    QString chooseFolder(const QString& title, const QString& initialDir = QString());
    QString clipboardText() const;
    void setClipboardText(const QString& text);
    void DoEvents();
    // F1 in any window: called with the active window instead of its key handlers (the program shows the
    // window's help page). Unset, F1 is a key like any other.
    std::function<void(Form&)> onHelpKey;
    // Expires when the application goes: a callback that comes later from the event loop checks it first.
    std::weak_ptr<const void> lifetime() const { return m_lifetime; }

    // While one stands, nobody is asked: the program ends because the system says so (a signal, a session that
    // lets no question be put) and no one may be sitting in front of it. Every question that goes through the
    // desktop is answered at once and nothing is shown: a message box with its default button (the answer Enter
    // gives), the input box and the file, folder and colour dialogs as cancelled, a modal window by its own close
    // (as its title-bar cross). Everything else (timers, the clipboard, the screen, DoEvents) goes on to the
    // desktop the application had.
    class NobodyAsked {
    public:
        explicit NobodyAsked(Application& app);
        ~NobodyAsked();
        NobodyAsked(const NobodyAsked&) = delete;
        NobodyAsked& operator=(const NobodyAsked&) = delete;

    private:
        class Answers;
        Application& m_app;
        Desktop& m_desktop;   // the one it stands in front of
        std::unique_ptr<Answers> m_answers;
    };

    // --- internal: used by forms, controls and UserInput ---------------------
    void loadForm(Form& form);
    void showForm(Form& form, ShowMode mode);
    void hideForm(Form& form);
    bool unloadForm(Form& form, UnloadMode mode);
    void activate(Form& form);
    // The focus move with its event order (Validate, LostFocus, GotFocus; a handler's
    // own focus request wins).
    bool moveFocus(Form& form, Control* target);
    // True while a focus move goes to a control that does not cause validation (a button
    // that drops the entry being left): the leave checks of the field it leaves stand
    // still, and an edit the field would refuse is dropped without a word.
    bool focusLeavesUnchecked() const { return m_focus.unchecked; }
    // A running handler: forms unloaded meanwhile stay whole until the last such scope has ended, and are
    // freed then. Every user action runs in one, and so does a view's whole reaction to an event, which may
    // pass several actions and still read the form between them.
    class ActionScope {
    public:
        explicit ActionScope(Application& app) : m_app(app) { ++m_app.m_actionDepth; }
        ~ActionScope() { m_app.leaveAction(); }
        ActionScope(const ActionScope&) = delete;
        ActionScope& operator=(const ActionScope&) = delete;

    private:
        Application& m_app;
    };
    void controlGone(Control& control);

private:
    // Held while a modal loop runs, which counts as a running handler: forms unloaded inside it stay whole. Unlike
    // an ActionScope, leaving it frees none of them: the frame that showed the form still reads it.
    class HoldUnloadedForms {
    public:
        explicit HoldUnloadedForms(Application& app) : m_app(app) { ++m_app.m_actionDepth; }
        ~HoldUnloadedForms() { --m_app.m_actionDepth; }
        HoldUnloadedForms(const HoldUnloadedForms&) = delete;
        HoldUnloadedForms& operator=(const HoldUnloadedForms&) = delete;

    private:
        Application& m_app;
    };

    void adopt(std::type_index type, std::unique_ptr<Form> form);
    // Frees forms unloaded during the last action once no handler runs anymore.
    void leaveAction();

    std::shared_ptr<const void> m_lifetime = std::make_shared<int>(0);
    Desktop* m_desktop;
    FormView* m_view;
    UserInput m_input;
    Screen m_screen;
    QString m_title;
    std::map<std::type_index, std::unique_ptr<Form>> m_forms;
    std::vector<Form*> m_loadOrder;
    std::vector<std::unique_ptr<Form>> m_unloaded;      // freed at the end of the action
    Form* m_mainForm = nullptr;
    Form* m_activeForm = nullptr;
    Form* m_lastWorking = nullptr;   // the last active form other than the main form
    int m_actionDepth = 0;
    // The focus move in progress and the request a handler made during it.
    struct FocusState { int depth = 0; Control* request = nullptr; bool requested = false; bool unchecked = false; };
    FocusState m_focus;
};

} // namespace fq
