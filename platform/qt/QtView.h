#pragma once

// The Qt view of the form runtime: one window per loaded form, built from the
// form's layout declaration, one widget per control. The model decides, the view
// follows: every user action goes to the model through UserInput, and the widgets
// re-read what the model tells them has changed. Like the test driver, the view
// owns the running Application and the desktop it runs on.

#include "platform/forms/Application.h"
#include "platform/forms/ViewBridge.h"
#include "platform/qt/FormWindow.h"
#include "platform/qt/QtDesktop.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QWidget;

namespace fq {

class ControlBinding;
class MainWindow;

class QtView : public FormView {
public:
    explicit QtView(const QString& appTitle);
    ~QtView() override;
    QtView(const QtView&) = delete;
    QtView& operator=(const QtView&) = delete;

    Application& app() { return m_app; }
    // The main window with the MDI area; shown by the program's start.
    MainWindow& mainWindow() { return *m_main; }

    // The window of a loaded form, nullptr when it has none.
    FormWindow* window(const Form& form) const;
    // The form whose window is this frame (an MDI child's sub-window); none for a frame of no form.
    Form* formOfFrame(const QWidget* frame) const;
    // The widget showing a control, nullptr for kinds without one (timers, dialogs).
    QWidget* widget(const Control& control) const;
    ControlBinding* binding(const Control& control) const;

    // Runs one user action against the model. An error no handler trapped is shown
    // as the classic error box instead of leaving through Qt's event loop; afterwards
    // the Qt focus follows the model's.
    void run(const std::function<void()>& action);
    // The same without the focus following: for what the workspace did to a window on its own while it switches its
    // active child window (a maximised one restored to make room for the next, maximised in its place). The model
    // hears of the switch itself right after; the focus taken back to the child the model still holds active would
    // make the workspace switch again, and the two would take turns without end.
    void runUnfocused(const std::function<void()>& action);
    // Whether a Qt focus change is the user's (and so a model focus move). Focus that
    // Qt restores after a dialog or that the view sets itself is not.
    bool userFocusAllowed(Qt::FocusReason reason) const;
    // A model focus move runs; focus events meanwhile are the view's own.
    void runFocusMove(Control& target);
    void runFocusMove(const std::function<void()>& move);
    // A dialog or modal form lets the user move the focus again inside it.
    int suspendFocusGuard();
    void restoreFocusGuard(int saved) { m_focusGuard = saved; }

    // Puts the Qt focus on the widget of the active form's active control.
    void syncFocus();
    // Qt restored the focus on its own (a dialog closed, a window was activated) onto
    // another control than the model's: the model's wins, unless a move is under way.
    void refocusAfterQt();
    // The caret and selection of the active form's focused field into the model, so that
    // a menu entry or tool that acts on them (cut, copy, paste) finds what the user marked.
    void pushActiveSelection();
    // Whether the child window of the workspace worked in last is one of no form (a page preview).
    bool previewInFront() const;
    // The parent for a dialog: the active window, else the main window.
    QWidget* dialogParent() const;

    // --- FormView ------------------------------------------------------------
    void formLoaded(Form& form) override;
    void formShown(Form& form, ShowMode mode) override;
    void formHidden(Form& form) override;
    void formUnloaded(Form& form) override;
    void formChanged(Form& form, FormProperty property) override;
    void formActivated(Form& form) override;
    void controlChanged(Control& control, Property property) override;
    void focusChanged(Form& form, Control* control) override;
    void gridChanged(Grid& grid, GridChange change, int first, int count) override;
    void lookupRowsChanged(LookupCombo& combo) override;
    void barPopup(Bar& bar, const QString& bandName) override;
    void arrange(Arrangement how) override;

private:
    // Widgets following the model may move the Qt focus themselves (a tab page that
    // hides the focused field): that is no user's move.
    template <class F> void follow(F&& f)
    {
        ++m_focusGuard;
        f();
        --m_focusGuard;
    }

    QtDesktop m_desktop;
    Application m_app;                      // after the desktop it runs on
    std::unique_ptr<MainWindow> m_main;
    std::map<const Form*, std::unique_ptr<FormWindow>> m_windows;
    std::vector<QPointer<FormWindow>> m_dying;     // unloaded, waiting for deleteLater
    Form* m_showing = nullptr;                     // the form whose window is coming up
    int m_focusGuard = 0;
};

} // namespace fq
