#pragma once

// One binding per control: the widget that shows the control, kept in step with
// it both ways. Model -> widget: sync() re-reads one property. Widget -> model: the
// binding turns presses, clicks, typing and focus changes into UserInput calls, so the
// model's event order applies; a refused action leaves the widget showing the
// model's state again.

#include "platform/forms/Control.h"
#include "platform/forms/ViewBridge.h"

#include <QObject>
#include <QPalette>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QBoxLayout;
class QKeyEvent;
class QLineEdit;
class QMouseEvent;
class QLayout;
class QMainWindow;
class QWidget;

namespace fq {

class Form;
class QtView;
class UserInput;

class ControlBinding : public QObject {
    Q_OBJECT
public:
    ControlBinding(QtView& view, Control& control, QWidget* widget);
    ~ControlBinding() override;

    // nullptr once the control's form has gone.
    Control* control() const { return m_control; }
    // What the layout places; nullptr for controls shown elsewhere (bars).
    QWidget* widget() const { return m_widget; }
    // The widget that takes the Qt focus when the control has the model's focus.
    virtual QWidget* focusWidget() const { return m_widget; }
    // A captioned frame or panel: where the layout puts the controls it groups.
    virtual QBoxLayout* childArea() { return nullptr; }
    // A tab control: the page the layout fills for tab `index`.
    virtual QWidget* page(int index) { return nullptr; }
    // Where a layout put other controls into this one (group areas, tab pages).
    virtual std::vector<QLayout*> contentAreas() { return {}; }

    // Re-reads one property of the control.
    virtual void sync(Property property);
    virtual void syncAll();
    virtual void gridChanged(GridChange change, int first, int count) {}
    virtual void lookupRowsChanged() {}
    virtual void popup(const QString& bandName) {}

    // The form goes: the binding stops talking to it. A binding whose Qt model reads the control directly lets
    // go of it too, so that nothing Qt does meanwhile (a paint, a fetch timer in a message box's loop) reads it.
    virtual void detach() { m_control = nullptr; }

    // The widget's caret and selection into the model (a text field's SelStart and
    // SelLength), before a key or a menu entry acts on them.
    virtual void pushSelection() {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Routes focus, keys and mouse presses of this widget (the control's widget or a part
    // of it) to the control. A press does not go on to the containing control's widget.
    void watch(QWidget* w);
    // Runs a user action against the model (see QtView::run).
    void run(const std::function<void(UserInput&)>& action);
    // An edit Qt made itself to the text of `editor` (this control's one-line edit or text area: a paste, a cut)
    // goes to the model, and the widget then shows the model's text. Where the model blanked characters of it (a
    // pasted control character), the text shown has the edit's length, and the caret and selection stay where the
    // edit left them, after the pasted text.
    void runEdit(QWidget& editor, const QString& text);
    bool syncing() const { return m_syncing > 0; }
    // The last mouse press came to a field the model refused the focus to: what Qt
    // makes of that press (a chosen entry or cell) is no user action either.
    bool pressDropped() const { return m_pressDropped; }
    // Marks a stretch of widget updates made to follow the model, so that the
    // widget's own change signals are not taken for user input.
    struct Syncing {
        explicit Syncing(ControlBinding& b) : binding(b) { ++binding.m_syncing; }
        ~Syncing() { --binding.m_syncing; }
        ControlBinding& binding;
    };

    // Keys the model's control handles itself (a grid's or list's arrow keys): the
    // widget must not move a second time.
    virtual bool modelNavigates(int keyCode) const { return false; }
    // Widgets without a click signal of their own (labels, pictures, fields): the
    // mouse itself makes the control's Click and DblClick.
    virtual bool clicksByMouse() const { return false; }
    virtual QPalette::ColorRole backRole() const { return QPalette::Window; }
    virtual QPalette::ColorRole foreRole() const { return QPalette::WindowText; }
    // The one-line edit the control's text stands in (a text field's, an editable combo's); none for other kinds.
    virtual QLineEdit* lineEdit() const { return nullptr; }

    QtView& m_view;
    Control* m_control;
    QWidget* m_widget;

private:
    bool keyPressed(QKeyEvent& event);
    void keyReleased(QKeyEvent& event);
    void mousePressed(QWidget& watched, const QMouseEvent& event);
    void left(QLineEdit& line, Qt::FocusReason reason);
    void entered(QLineEdit& line);
    int m_syncing = 0;
    bool m_pressDropped = false;
    // The caret and selection of the line edit as the user left the field, until the field is entered again.
    struct LeftPlace {
        QString text;
        int cursor = 0;
        int start = 0;
        int length = 0;
    };
    std::optional<LeftPlace> m_left;
};

// A key event of a widget of `form` as the model's key events (see ControlBinding);
// true when the widget must not handle it as well.
bool routeKeyPress(QtView& view, Form& form, QKeyEvent& event, const std::function<void()>& beforeKey = {},
                   const std::function<bool(int keyCode)>& modelNavigates = {});
void routeKeyRelease(QtView& view, QKeyEvent& event);

// The binding of a control, its widget created as a child of `parent`; bars build
// into `window`. nullptr for kinds that show nothing (timers, common dialogs).
std::unique_ptr<ControlBinding> makeBinding(QtView& view, Control& control, QWidget* parent, QMainWindow* window);

} // namespace fq
