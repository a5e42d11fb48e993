#pragma once

// The contract between the form model and whatever shows it.
//
// Model -> view: FormView is told of every change: a control property (which one),
// grid and list rows, forms loaded/shown/hidden/unloaded, focus moved by code,
// the window arrangement of the main window. The view re-reads the model; it
// never keeps its own copy of a value that the model owns.
//
// View -> model: UserInput turns what the user did into model events with the
// classic order (Validate, LostFocus, GotFocus; KeyDown, KeyPress, Change; ...).
// The Qt view and the test driver both feed input through it, so the rules live
// once. The model decides and the view follows: after any call the view re-reads
// the focus (a refused focus move leaves it where it was).
//
// How a view uses it:
// - Application::setView(view). formLoaded comes after the form's constructor
//   (all controls exist, layout() is declared) and before its Load handler, so
//   the view builds the window from form.layout() and form.controls() there;
//   notifications for controls of a form it does not know yet are ignored.
// - Controls are told apart by kind(); each kind maps to one class (ControlKind::
//   NumberBox -> NumberBox, ...), so static_cast on the kind is safe.
// - controlChanged(c, p): re-read property p of c. Text-like fields show
//   TextBox::displayText(); a grid or lookup combo is read on demand through
//   rowCount()/cellText()/rowStyle(), never all at once.
// - Every user action goes through UserInput, one call per action; the view does
//   not set model properties itself. An edit the model refuses (locked field,
//   number out of range) comes back as controlChanged with the model's value.
// - A RuntimeError thrown by a handler comes out of the UserInput call; the view
//   shows it as the classic runtime did (number and description) and goes on.
// - Placement is in twips; Screen's twips per pixel converts.

#include "platform/forms/Control.h"
#include "platform/forms/Form.h"
#include "platform/forms/MapSurface.h"

#include <QString>

namespace fq {

class Grid;
class LookupCombo;
class ListControl;
class ComboBox;
class TextBox;
class CheckBox;
class OptionButton;
class TabControl;
class TreeView;
class DesignSurface;
class ScrollBar;
class Bar;
class Timer;

enum class GridChange {
    Reset,          // all rows replaced (a requery, a rebind, rows cleared)
    RowsInserted,   // first, count: rows added (an appended row stands at the end)
    RowsRemoved,    // first, count
    RowsChanged,    // first, count: values or styles of these rows changed
};

// How the main window arranges its children (the classic Arrange constants).
enum class Arrangement { Cascade = 0, TileHorizontal = 1, TileVertical = 2, ArrangeIcons = 3 };

class FormView {
public:
    virtual ~FormView() = default;

    // A form was created and loaded: build its window from form.layout() and controls().
    virtual void formLoaded(Form& form) {}
    virtual void formShown(Form& form, ShowMode mode) {}
    virtual void formHidden(Form& form) {}
    // The form goes; drop every reference to it and its controls.
    virtual void formUnloaded(Form& form) {}
    virtual void formChanged(Form& form, FormProperty property) {}
    // The model made this form the active one (Show, code).
    virtual void formActivated(Form& form) {}

    virtual void controlChanged(Control& control, Property property) {}
    // The focus of a form moved to `control` (nullptr: no control) by the model:
    // code called SetFocus, a handler sent it back, a move was refused.
    virtual void focusChanged(Form& form, Control* control) {}
    virtual void gridChanged(Grid& grid, GridChange change, int first, int count) {}
    // A lookup combo's rows were replaced.
    virtual void lookupRowsChanged(LookupCombo& combo) {}
    virtual void barPopup(Bar& bar, const QString& bandName) {}
    virtual void arrange(Arrangement how) {}
};

// User input as model events. Every call is one user action; afterwards forms
// that were unloaded during it are freed.
class UserInput {
public:
    explicit UserInput(Application& app) : m_app(app) {}

    // The user moved the focus (click into a field, Tab). false: refused (Validate
    // cancelled, or a handler sent the focus elsewhere).
    bool moveFocus(Control& target);
    // Tab / Shift+Tab: next or previous control in tab order.
    bool tab(Form& form, bool backwards = false);

    // Keys go to the active control of the active form (or the form itself),
    // through KeyPreview first. keyDown returns false when a handler swallowed it.
    bool keyDown(int keyCode, int shift = 0);
    // The character the key produced; returns what remains after handlers (0 = swallowed)
    // and then applies it: Enter to the default button, Esc to the cancel button,
    // other characters typed into the focused text field.
    int keyPress(int keyAscii);
    void keyUp(int keyCode, int shift = 0);
    // One whole key stroke: KeyDown, KeyPress (for keys that produce a character), KeyUp.
    void pressKey(int keyCode, int shift = 0);
    // Types text character by character into the focused control (each as a full stroke).
    void type(const QString& text);

    // A finished edit of a text-like control's whole text (the Qt view reports the
    // edited text this way; Change fires when it differs).
    void editText(Control& control, const QString& text);
    // A click: buttons first take the focus (unless flagged not to), then Click runs
    // only when the focus arrived; check boxes toggle; option buttons select.
    void click(Control& control);
    void dblClick(Control& control);
    void chooseListEntry(ListControl& list, int index);
    void chooseLookupRow(LookupCombo& combo, int row);
    void dropDown(Control& comboOrLookup, bool open);
    void chooseTab(TabControl& tabs, int index);
    void chooseNode(TreeView& tree, const QString& key);
    // A design surface's box clicked, dragged by (dx, dy) mm, or its right/bottom edge dragged by (dw, dh) mm;
    // the surface takes the focus first.
    void clickBox(DesignSurface& surface, const QString& id);
    void dragBox(DesignSurface& surface, const QString& id, double dxMm, double dyMm);
    void resizeBox(DesignSurface& surface, const QString& id, double dwMm, double dhMm);
    // The user acted on a map (MapSurface::userAction's arguments). A click, double click, drag or turn of the
    // wheel takes the focus first; the pointer resting and a new size leave it where it is.
    void mapAction(MapSurface& map, MapSurface::Action what, QPointF at, QPointF amount = {});
    void scroll(ScrollBar& bar, int value);
    bool chooseGridCell(Grid& grid, int row, int col);
    void gridHeadClick(Grid& grid, int col);
    void editGridFilter(Grid& grid, int col, const QString& text);
    // A filter cell clicked into: the grid takes the focus and the cell edits.
    void enterGridFilter(Grid& grid, int col);
    // A cell typed into and left: the grid takes the focus, the cell becomes current
    // (RowColChange), then the value is written (AfterColUpdate). false: refused (the
    // focus or the row did not move, or the column or grid does not take edits).
    bool editGridCell(Grid& grid, int row, int col, const QString& text);
    // A click that flips one entry of a multi-select list (a click in a simple one,
    // Ctrl+click in an extended one): the list takes the focus, then the entry's
    // selection flips with Click.
    void toggleListEntry(ListControl& list, int index);
    // A tree node opened or closed by the user (its button, the arrow keys): the tree
    // takes the focus first.
    void expandNode(TreeView& tree, const QString& key, bool expanded);
    // A mouse button went down on the control: button 1 left, 2 right, 4 middle; x, y
    // in twips from the control's top left. Fields take the focus with the press, so
    // their focus move runs first (a refused one drops the press); buttons, check boxes
    // and option buttons take it only with the click that follows, so MouseDown runs
    // before the leave checks of the field losing the focus to them. false: dropped.
    bool mouseDown(Control& control, int button, int shift, int x, int y);
    void clickTool(Bar& bar, const QString& toolName);

    // Window actions.
    void activateForm(Form& form);
    // The close box: QueryUnload with ControlMenu, then Unload. false: refused.
    bool closeWindow(Form& form);
    // The view measured the inner size of a form (twips); Resize follows.
    void resized(Form& form, int width, int height, int scaleWidth, int scaleHeight);
    void moved(Form& form, int left, int top);
    void windowStateChanged(Form& form, WindowState state);

    // A due timer (the desktop's clock).
    void fireTimer(Timer& timer);

private:
    template <class F> auto action(F f);
    Application& m_app;
};

} // namespace fq
