#include "platform/qt/QtView.h"

#include "platform/forms/Bar.h"
#include "platform/forms/Grid.h"
#include "platform/forms/LookupCombo.h"
#include "platform/qt/ControlWidgets.h"
#include "platform/qt/FocusStyle.h"
#include "platform/qt/FormWindow.h"
#include "platform/qt/MainWindow.h"
#include "platform/runtime/PlatformText.h"
#include "platform/runtime/RuntimeError.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QWidget>
#include <algorithm>
#include <utility>

namespace fq {

QtView::QtView(const QString& appTitle)
    : m_desktop(*this), m_app(m_desktop, appTitle), m_main((installFocusStyle(), std::make_unique<MainWindow>()))
{
    m_main->setWindowTitle(appTitle);
    // A child window the model is showing is activated by the model once its window stands: its Activate runs
    // there, not while the window comes up (a handler that closes it again would leave the model showing it).
    m_main->onSubWindowActivated = [this](QMdiSubWindow* sub) {
        if (Form* f = formOfFrame(sub); f && f != m_showing && m_app.activeForm() != f)
            run([&] { m_app.input().activateForm(*f); });
    };
    m_main->onCloseRequest = [this] {
        Form* main = m_app.mainForm();
        if (!main || !window(*main))
            return true;              // nothing loaded, or the main form is unloading already
        bool closed = false;
        run([&] { closed = m_app.input().closeWindow(*main); });
        return closed;
    };
    m_app.setView(this);
}

QtView::~QtView()
{
    m_app.setView(nullptr);
    for (auto& [form, window] : m_windows)
        window->detach();
    m_windows.clear();
    for (auto& dying : m_dying)
        delete dying.data();
}

FormWindow* QtView::window(const Form& form) const
{
    auto it = m_windows.find(&form);
    return it == m_windows.end() ? nullptr : it->second.get();
}

Form* QtView::formOfFrame(const QWidget* frame) const
{
    if (!frame)
        return nullptr;
    for (auto& [form, window] : m_windows)
        if (window->frame() == frame && window->form())
            return window->form();
    return nullptr;
}

ControlBinding* QtView::binding(const Control& control) const
{
    FormWindow* w = window(control.form());
    return w ? w->binding(control) : nullptr;
}

QWidget* QtView::widget(const Control& control) const
{
    ControlBinding* b = binding(control);
    return b ? b->widget() : nullptr;
}

// An error that no handler trapped: the classic runtime showed its number and text
// and ended the program; the view shows the same box and lets the user go on.
// The whole reaction is one running handler: a form that one of its actions unloads
// stays whole for the rest of it (the next action, the focus sync).
void QtView::run(const std::function<void()>& action)
{
    runUnfocused(action);
    syncFocus();
}

void QtView::runUnfocused(const std::function<void()>& action)
{
    Application::ActionScope scope(m_app);
    try {
        action();
    } catch (const RuntimeError& e) {
        m_desktop.messageBox(MessageBoxRequest::fromStyle(
            platformText("Laufzeitfehler", "kopf", "Laufzeitfehler '%1':").arg(e.number()) + QStringLiteral("\n\n")
                + e.description(), msg::Critical,
            m_app.title()));
    } catch (const std::exception& e) {
        m_desktop.messageBox(MessageBoxRequest::fromStyle(QString::fromLocal8Bit(e.what()), msg::Critical, m_app.title()));
    }
}

bool QtView::userFocusAllowed(Qt::FocusReason reason) const
{
    return m_focusGuard == 0 && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

void QtView::runFocusMove(Control& target)
{
    runFocusMove([&] { m_app.input().moveFocus(target); });
}

void QtView::runFocusMove(const std::function<void()>& move)
{
    ++m_focusGuard;
    run(move);
    --m_focusGuard;
}

int QtView::suspendFocusGuard()
{
    const int saved = m_focusGuard;
    m_focusGuard = 0;
    return saved;
}

void QtView::syncFocus()
{
    Form* form = m_app.activeForm();
    FormWindow* w = form ? window(*form) : nullptr;
    Control* active = form ? form->activeControl() : nullptr;
    ControlBinding* b = w && active ? w->binding(*active) : nullptr;
    QWidget* target = b ? b->focusWidget() : nullptr;
    // A page preview in front (just opened by the form's button, or clicked by the user) keeps the keys: the form
    // behind it gets them back when the user goes back to its window.
    if (w && form->mdiChild() && previewInFront())
        return;
    // A widget of the control's own (the editor of a grid cell) holding the focus is the control holding it;
    // taking the focus back would close that editor and drop what is typed.
    if (!target || target->hasFocus() || target->isAncestorOf(QApplication::focusWidget()))
        return;
    ++m_focusGuard;
    target->setFocus(Qt::OtherFocusReason);
    --m_focusGuard;
}

void QtView::refocusAfterQt()
{
    if (m_focusGuard == 0)
        syncFocus();
}

void QtView::pushActiveSelection()
{
    Form* form = m_app.workingForm();
    Control* active = form ? form->activeControl() : nullptr;
    if (ControlBinding* b = active ? binding(*active) : nullptr)
        b->pushSelection();
}

bool QtView::previewInFront() const
{
    // The current one also while the main window is inactive (a dialog of the preview is open).
    const QMdiSubWindow* current = m_main->mdiArea().currentSubWindow();
    return current && !formOfFrame(current);
}

QWidget* QtView::dialogParent() const
{
    // A window whose form was unloaded stays the desktop's active one until the next activation comes round, and
    // it goes at the next turn of the event loop: a dialog's own loop would delete the dialog with it.
    const auto going = [this](const QWidget* w) {
        return std::any_of(m_dying.begin(), m_dying.end(), [w](const QPointer<FormWindow>& d) {
            const QWidget* frame = d ? d->frame() : nullptr;
            return frame && (frame == w || frame->isAncestorOf(w));
        });
    };
    if (QWidget* modal = QApplication::activeModalWidget(); modal && !going(modal))
        return modal;
    if (QWidget* active = QApplication::activeWindow(); active && !going(active))
        return active;
    return m_main.get();
}

// --- FormView ------------------------------------------------------------------------

void QtView::formLoaded(Form& form)
{
    if (!m_windows.count(&form))
        m_windows[&form] = std::make_unique<FormWindow>(*this, form, *m_main);
}

void QtView::formShown(Form& form, ShowMode mode)
{
    FormWindow* w = window(form);
    if (!w)
        return;
    Form* const outer = std::exchange(m_showing, &form);
    follow([&] { w->show(mode); });
    m_showing = outer;
}

void QtView::formHidden(Form& form)
{
    if (FormWindow* w = window(form))
        follow([&] { w->hide(); });
    m_desktop.modalEnded(form);
}

void QtView::formUnloaded(Form& form)
{
    m_desktop.modalEnded(form);
    auto it = m_windows.find(&form);
    if (it == m_windows.end())
        return;
    // The unload may run inside a handler of one of the window's own widgets: the
    // window stops talking to the form now and goes once that handler has returned.
    FormWindow* w = it->second.release();
    m_windows.erase(it);
    w->detach();
    w->deleteLater();
    std::erase_if(m_dying, [](const QPointer<FormWindow>& p) { return p.isNull(); });
    m_dying.emplace_back(w);
    if (form.isMdiForm() && m_main->isVisible())
        m_main->close();
}

void QtView::formChanged(Form& form, FormProperty property)
{
    if (FormWindow* w = window(form))
        follow([&] { w->sync(property); });
}

void QtView::formActivated(Form& form)
{
    if (FormWindow* w = window(form))
        w->activate();
}

void QtView::controlChanged(Control& control, Property property)
{
    if (ControlBinding* b = binding(control))
        follow([&] { b->sync(property); });
}

void QtView::focusChanged(Form& form, Control* control)
{
    if (&form == m_app.activeForm())
        syncFocus();
}

void QtView::gridChanged(Grid& grid, GridChange change, int first, int count)
{
    if (ControlBinding* b = binding(grid))
        follow([&] { b->gridChanged(change, first, count); });
}

void QtView::lookupRowsChanged(LookupCombo& combo)
{
    if (ControlBinding* b = binding(combo))
        follow([&] { b->lookupRowsChanged(); });
}

void QtView::barPopup(Bar& bar, const QString& bandName)
{
    if (ControlBinding* b = binding(bar))
        b->popup(bandName);
}

void QtView::arrange(Arrangement how) { m_main->arrange(how); }

} // namespace fq
