/*
 * Turns keystrokes, clicks and window events into calls on the form model. Whole strokes enter
 * through pressKey or type, which chain keyDown, keyPress and keyUp; each phase looks up the
 * active form and its focused control afresh, because a handler in an earlier phase may have
 * changed either. Pointer actions typically check that the control is enabled and visible, bring
 * the focus to it through moveFocus, and call the control's own user method only if the focus
 * arrived. The lasting state sits in the forms and controls; this class holds only a reference to
 * the application.
 */
#include "platform/forms/ViewBridge.h"

#include "platform/forms/Application.h"
#include "platform/forms/Bar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DesignSurface.h"
#include "platform/forms/Grid.h"
#include "platform/forms/LookupCombo.h"
#include "platform/forms/MapSurface.h"

#include <algorithm>

namespace fq {

namespace {

// The character a key produces without a keyboard layout, 0 for none.
int asciiOf(int keyCode, int shiftState)
{
    if (keyCode == key::Return || keyCode == key::Escape || keyCode == key::Back || keyCode == key::Space)
        return keyCode;
    if (keyCode >= key::D0 && keyCode <= key::D0 + 9)
        return keyCode;
    // The pad's digits are shifted onto the character digits: key::Numpad0 + 7 gives '0' + 7,
    // which is '7'.
    if (keyCode >= key::Numpad0 && keyCode <= key::Numpad0 + 9)
        return '0' + keyCode - key::Numpad0;
    // Letter key codes equal the capital letters, so the A key (65) gives 65 with Shift and 97,
    // 'a', without.
    if (keyCode >= 'A' && keyCode <= 'Z')
        return (shiftState & shift::Shift) ? keyCode : keyCode + ('a' - 'A');
    return 0;
}

// The key code of a typed character, 0 for characters without a key of their own.
int keyCodeOf(QChar c)
{
    // Both 'a' and 'A' give key code 65, so the case is lost here and type() passes it on in the
    // shift state. Punctuation and accented letters give 0.
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u;
    if (u >= 'a' && u <= 'z')
        return u - ('a' - 'A');
    if (u >= 'A' && u <= 'Z')
        return u;
    if (u == key::Return || u == key::Escape || u == key::Back || u == key::Space)
        return u;
    return 0;
}

// The control keys go to: the focused one, unless it was disabled or hidden since
// (then, as with the classic window that lost its focused child, the form has them).
Control* keyTarget(Form& f)
{
    Control* c = f.activeControl();
    return c && c->focusable() ? c : nullptr;
}

bool isTextKind(ControlKind k)
{
    return k == ControlKind::TextBox || k == ControlKind::NumberBox || k == ControlKind::DateBox;
}

// The grid's own arrow-key handling, when no handler swallowed the key.
void gridNavigate(Grid& grid, int keyCode)
{
    const int rows = grid.rowCount();
    if (rows == 0)
        return;
    const int page = 10;
    // Row keys only compute a wanted row and share the clamp at the end; column keys apply their
    // own bound and return at once. PageDown from row 3 in a grid of 8 rows asks for 13 and lands
    // on 7.
    int row = grid.row();
    switch (keyCode) {
    case key::Up: row -= 1; break;
    case key::Down: row += 1; break;
    case key::PageUp: row -= page; break;
    case key::PageDown: row += page; break;
    case key::Home: row = 0; break;
    case key::End: row = rows - 1; break;
    case key::Left: grid.setCol(std::max(0, grid.col() - 1)); return;
    case key::Right: grid.setCol(std::min(grid.columnCount() - 1, grid.col() + 1)); return;
    default: return;
    }
    grid.setRow(std::clamp(row, 0, rows - 1));
}

// Moves the choice by one entry and stops at the ends. At an end the index stays the same but
// userChoose still runs, so Up on entry 0 chooses entry 0 again.
void listNavigate(ListControl& list, int keyCode)
{
    if (list.listCount() == 0)
        return;
    int i = list.listIndex();
    if (keyCode == key::Up)
        i = std::max(0, i - 1);
    else if (keyCode == key::Down)
        i = std::min(list.listCount() - 1, i + 1);
    else
        return;
    list.userChoose(i);
}

// Buttons, check boxes and option buttons take the focus with their click, not with
// the mouse press (see UserInput::mouseDown).
bool pressTakesFocus(const Control& c)
{
    switch (c.kind()) {
    case ControlKind::CommandButton:
    case ControlKind::CheckBox:
    case ControlKind::OptionButton:
        return false;
    default:
        return c.canTakeFocus();
    }
}

} // namespace

// Every user action runs inside an action scope, so that forms unloaded by its
// handlers are freed only when all of them have returned.
template <class F> auto UserInput::action(F f)
{
    // The scope must outlive the call, so it is a local that ends after f's result is made, also
    // when a handler throws. The deduced return type lets f return nothing, a bool or an int, but
    // it requires this body to stand above the methods that use it.
    Application::ActionScope scope(m_app);
    return f();
}

bool UserInput::moveFocus(Control& target)
{
    return action([&] {
        // Tested before the activation below, so a refused target does not bring its form to the
        // front.
        if (!target.focusable() || !target.form().visible())
            return false;
        // The form is activated first because keys are routed through the active form; a focus set
        // in another form would not receive them.
        m_app.activate(target.form());
        return m_app.moveFocus(target.form(), &target);
    });
}

bool UserInput::tab(Form& form, bool backwards)
{
    const auto order = form.tabOrder();
    if (order.empty())
        return false;
    // A form whose active control is absent from the tab order gets index -1, which the step below
    // turns into the first control going forwards and the last going backwards.
    auto it = std::find(order.begin(), order.end(), form.activeControl());
    int i = it == order.end() ? -1 : int(it - order.begin());
    const int n = int(order.size());
    // Wraps at both ends: with three controls, index 2 goes forwards to 0 and index 0 goes
    // backwards to 2.
    i = backwards ? (i <= 0 ? n - 1 : i - 1) : (i + 1) % n;
    return moveFocus(*order[size_t(i)]);
}

bool UserInput::keyDown(int keyCode, int shiftState)
{
    return action([&] {
        Form* f = m_app.activeForm();
        if (!f)
            return false;
        // Plain F1 is taken before KeyPreview and the control, so neither gets a KeyDown for it.
        // With a modifier, or with no help handler set, it continues as an ordinary key.
        if (keyCode == key::F1 && shiftState == 0 && m_app.onHelpKey) {
            m_app.onHelpKey(*f);
            return false;
        }
        Control* c = keyTarget(*f);
        // Without a usable focused control the form receives the key even when its KeyPreview is
        // off.
        if (f->keyPreview() || !c) {
            f->onKeyDown(keyCode, shiftState);
            // A handler swallows the key by setting the code to 0. The control's turn is also
            // skipped when the form's handler unloaded the form; the result then still says
            // whether the code survived.
            if (keyCode == 0 || !c || !f->loaded())
                return keyCode != 0;
        }
        if (c->onKeyDown)
            c->onKeyDown(keyCode, shiftState);
        if (keyCode == 0)
            return false;
        // The built-in arrow handling runs last and only if the handlers left the form loaded and
        // the focus in place; otherwise a key would move the row of a control the user is no
        // longer in.
        if (f->loaded() && f->activeControl() == c) {
            if (c->kind() == ControlKind::Grid)
                gridNavigate(static_cast<Grid&>(*c), keyCode);
            else if (c->kind() == ControlKind::ListBox)
                listNavigate(static_cast<ListControl&>(*c), keyCode);
        }
        return true;
    });
}

int UserInput::keyPress(int keyAscii)
{
    return action([&] {
        Form* f = m_app.activeForm();
        if (!f)
            return 0;
        Control* c = keyTarget(*f);
        if (f->keyPreview() || !c) {
            f->onKeyPress(keyAscii);
            // Unlike in keyDown, a missing control does not end the call here: Enter and Escape
            // must still reach the form's default and cancel buttons.
            if (keyAscii == 0 || !f->loaded())
                return keyAscii;
        }
        if (c && c->onKeyPress) {
            // The handler may also replace the character, and everything below works with the
            // replacement: 97 changed to 65 types 'A' instead of 'a'.
            c->onKeyPress(keyAscii);
            if (keyAscii == 0 || !f->loaded())
                return keyAscii;
        }
        c = keyTarget(*f);                // a handler may have moved the focus
        // Only a multi-line text box keeps Enter for itself; number and date boxes count as
        // single-line.
        const bool multiLine = c && c->kind() == ControlKind::TextBox && static_cast<TextBox*>(c)->multiLine();
        if (keyAscii == key::Return && c && c->kind() == ControlKind::CommandButton) {
            c->raiseClick();              // a focused button is pressed by Enter, whichever is the default
            return keyAscii;
        }
        if (keyAscii == key::Return && !multiLine) {
            CommandButton* b = f->defaultButton();
            if (b && b->enabled() && b->visible()) {
                // A click by Enter does not move the focus, so the pending edit is committed here
                // first. If the field refuses it, the default button is not pressed and cannot act
                // on a value the model did not accept.
                if (c && isTextKind(c->kind()) && !static_cast<TextBox*>(c)->commitEdit())
                    return keyAscii;
                b->raiseClick();
            } else if (c && c->kind() == ControlKind::TreeView) {
                // Enter on a tree chooses its selected node once more, as a click on it does.
                auto& tree = static_cast<TreeView&>(*c);
                tree.userChoose(tree.selectedKey());
            }
            return keyAscii;
        }
        // Escape ends here even without a usable cancel button, so it is never typed into a field.
        if (keyAscii == key::Escape) {
            CommandButton* b = f->cancelButton();
            if (b && b->enabled() && b->visible())
                b->raiseClick();
            return keyAscii;
        }
        if (!c)
            return keyAscii;
        // Enter gets this far only in a multi-line text box, where it becomes a line break.
        const QChar ch = keyAscii == key::Return ? QChar(u'\n') : QChar(char16_t(keyAscii));
        switch (c->kind()) {
        case ControlKind::TextBox:
        case ControlKind::NumberBox:
        case ControlKind::DateBox:
            static_cast<TextBox*>(c)->userType(ch);
            break;
        case ControlKind::ComboBox:
            static_cast<ComboBox*>(c)->userType(ch);
            break;
        case ControlKind::LookupCombo:
            static_cast<LookupCombo*>(c)->userType(ch);
            break;
        case ControlKind::CheckBox:
            if (keyAscii == key::Space) {
                auto* box = static_cast<CheckBox*>(c);
                // Any value other than 1 becomes 1, so a box holding 2 is checked first and
                // cleared by the next press.
                box->setValue(box->value() == 1 ? 0 : 1);
            }
            break;
        case ControlKind::CommandButton:
            if (keyAscii == key::Space)
                c->raiseClick();
            break;
        case ControlKind::OptionButton:
            if (keyAscii == key::Space)
                static_cast<OptionButton*>(c)->setValue(true);
            break;
        default:
            break;
        }
        return keyAscii;
    });
}

void UserInput::keyUp(int keyCode, int shiftState)
{
    action([&] {
        Form* f = m_app.activeForm();
        if (!f)
            return;
        // Looked up again rather than remembered from KeyDown: if the key moved the focus, KeyUp
        // goes to the newly focused control.
        Control* c = keyTarget(*f);
        if (f->keyPreview() || !c) {
            f->onKeyUp(keyCode, shiftState);
            if (keyCode == 0 || !c || !f->loaded())
                return;
        }
        if (c->onKeyUp)
            c->onKeyUp(keyCode, shiftState);
    });
}

void UserInput::pressKey(int keyCode, int shiftState)
{
    action([&] {
        Form* f = m_app.activeForm();
        // Tab is handled before any key event, so handlers get no KeyDown, KeyPress or KeyUp for
        // it through this path.
        if (keyCode == key::Tab) {
            if (f)
                tab(*f, shiftState & shift::Shift);
            return;
        }
        // The code is passed by value, so a handler's change to it stays inside keyDown. The
        // character and KeyUp come from the original key, and KeyUp follows even a swallowed
        // KeyDown.
        if (keyDown(keyCode, shiftState)) {
            if (const int a = asciiOf(keyCode, shiftState))
                keyPress(a);
        }
        keyUp(keyCode, shiftState);
    });
}

void UserInput::type(const QString& text)
{
    action([&] {
        for (QChar ch : text) {
            // An 'a' runs as KeyDown 65, KeyPress 97, KeyUp 65. A character without a key, such as
            // 'é', runs KeyPress alone.
            const int code = keyCodeOf(ch);
            const int shiftState = ch.isUpper() ? shift::Shift : shift::None;
            if (code == 0 || keyDown(code, shiftState))
                keyPress(ch.unicode());
            if (code != 0)
                keyUp(code, shiftState);
        }
    });
}

void UserInput::editText(Control& control, const QString& text)
{
    action([&] {
        // Control kinds without editable text are ignored. No enabled, visible or focus check is
        // made at this point.
        switch (control.kind()) {
        case ControlKind::TextBox:
        case ControlKind::NumberBox:
        case ControlKind::DateBox:
            static_cast<TextBox&>(control).userEdit(text);
            break;
        case ControlKind::ComboBox:
            static_cast<ComboBox&>(control).userEdit(text);
            break;
        case ControlKind::LookupCombo:
            static_cast<LookupCombo&>(control).userEdit(text);
            break;
        default:
            break;
        }
    });
}

void UserInput::click(Control& control)
{
    action([&] {
        if (!control.enabled() || !control.visible())
            return;
        // The classic controls take the focus on a click, so the field being left
        // runs its checks first; when they keep the focus, the click is dropped.
        bool takesFocus = control.canTakeFocus();
        // A command button has its own answer, which overrides the general one. When it does not
        // take the focus, Click runs at once and no focus move is asked for.
        if (control.kind() == ControlKind::CommandButton)
            takesFocus = static_cast<CommandButton&>(control).takesFocusOnClick();
        if (takesFocus) {
            moveFocus(control);
            // The outcome is read from the form instead of moveFocus's result. A leave check may
            // have unloaded the form; the open action scope keeps the object alive, so loaded()
            // can still be asked.
            if (!control.form().loaded() || control.form().activeControl() != &control)
                return;
        }
        switch (control.kind()) {
        case ControlKind::CheckBox: {
            auto& box = static_cast<CheckBox&>(control);
            box.setValue(box.value() == 1 ? 0 : 1);
            break;
        }
        case ControlKind::OptionButton:
            static_cast<OptionButton&>(control).setValue(true);
            break;
        default:
            control.raiseClick();
            break;
        }
    });
}

void UserInput::dblClick(Control& control)
{
    action([&] {
        if (!control.enabled() || !control.visible())
            return;
        // A control that already has the focus skips moveFocus, as the first click of the pair
        // usually brought it there.
        if (control.canTakeFocus() && !control.hasFocus() && !moveFocus(control))
            return;
        control.raiseDblClick();
    });
}

void UserInput::chooseListEntry(ListControl& list, int index)
{
    action([&] {
        if (!list.enabled() || !list.visible())
            return;
        if (!list.hasFocus() && !moveFocus(list))
            return;
        list.userChoose(index);
        // A combo box closes its list once the entry is chosen; a plain list has nothing to close.
        if (list.kind() == ControlKind::ComboBox)
            static_cast<ComboBox&>(list).setDroppedDown(false);
    });
}

void UserInput::chooseLookupRow(LookupCombo& combo, int row)
{
    action([&] {
        if (!combo.enabled() || !combo.visible())
            return;
        if (!combo.hasFocus() && !moveFocus(combo))
            return;
        combo.userChooseRow(row);
    });
}

void UserInput::dropDown(Control& control, bool open)
{
    action([&] {
        // Opening or closing asks for no focus move and does not test visibility, unlike choosing
        // a row.
        if (!control.enabled())
            return;
        if (control.kind() == ControlKind::ComboBox) {
            static_cast<ComboBox&>(control).setDroppedDown(open);
        } else if (control.kind() == ControlKind::LookupCombo) {
            auto& combo = static_cast<LookupCombo&>(control);
            open ? combo.OpenCombo() : combo.CloseCombo();
        }
    });
}

void UserInput::chooseTab(TabControl& tabs, int index)
{
    action([&] {
        // The order matters: the index is known to lie in 0 to numTabs() - 1 before tabEnabled is
        // asked about it.
        if (tabs.enabled() && tabs.visible() && index >= 0 && index < tabs.numTabs() && tabs.tabEnabled(index))
            tabs.setCurrentTab(index);
    });
}

void UserInput::chooseNode(TreeView& tree, const QString& key)
{
    action([&] {
        if (!tree.enabled() || !tree.visible())
            return;
        if (!tree.hasFocus() && !moveFocus(tree))
            return;
        tree.userChoose(key);
    });
}

void UserInput::clickBox(DesignSurface& surface, const QString& id)
{
    action([&] {
        // The focus move is attempted only when the surface lacks the focus, and a refusal drops
        // the click. Dragging and resizing a box follow the same condition.
        if (surface.enabled() && surface.visible() && (surface.hasFocus() || moveFocus(surface)))
            surface.userClick(id);
    });
}

void UserInput::dragBox(DesignSurface& surface, const QString& id, double dxMm, double dyMm)
{
    action([&] {
        if (surface.enabled() && surface.visible() && (surface.hasFocus() || moveFocus(surface)))
            surface.userDrag(id, dxMm, dyMm);
    });
}

void UserInput::resizeBox(DesignSurface& surface, const QString& id, double dwMm, double dhMm)
{
    action([&] {
        if (surface.enabled() && surface.visible() && (surface.hasFocus() || moveFocus(surface)))
            surface.userResize(id, dwMm, dhMm);
    });
}

void UserInput::mapAction(MapSurface& map, MapSurface::Action what, QPointF at, QPointF amount)
{
    action([&] {
        if (!map.enabled() || !map.visible())
            return;
        // Resting the pointer or resizing the map must not pull the user out of a field and set
        // off its leave checks.
        const bool takesFocus = what != MapSurface::Action::Hover && what != MapSurface::Action::Resize;
        if (takesFocus && !map.hasFocus() && !moveFocus(map))
            return;
        map.userAction(what, at, amount);
    });
}

void UserInput::scroll(ScrollBar& bar, int value)
{
    action([&] {
        if (bar.enabled())
            bar.setValue(value);
    });
}

bool UserInput::chooseGridCell(Grid& grid, int row, int col)
{
    return action([&] {
        if (!grid.enabled() || !grid.visible())
            return false;
        if (!grid.hasFocus() && !moveFocus(grid))
            return false;
        // False can thus mean a disabled or hidden grid, a refused focus move, or a cell the grid
        // itself declined.
        return grid.userChooseCell(row, col);
    });
}

void UserInput::gridHeadClick(Grid& grid, int col)
{
    action([&] {
        // No focus move is requested here, unlike for the cell and filter actions.
        if (grid.enabled() && grid.visible())
            grid.userHeadClick(col);
    });
}

void UserInput::editGridFilter(Grid& grid, int col, const QString& text)
{
    action([&] {
        if (!grid.enabled() || !grid.visible())
            return;
        if (!grid.hasFocus() && !moveFocus(grid))
            return;
        grid.userEditFilter(col, text);
    });
}

void UserInput::enterGridFilter(Grid& grid, int col)
{
    action([&] {
        if (!grid.enabled() || !grid.visible())
            return;
        if (!grid.hasFocus() && !moveFocus(grid))
            return;
        grid.userEnterFilter(col);
    });
}

bool UserInput::editGridCell(Grid& grid, int row, int col, const QString& text)
{
    return action([&] {
        if (!grid.enabled() || !grid.visible())
            return false;
        if (!grid.hasFocus() && !moveFocus(grid))
            return false;
        return grid.userEditCell(row, col, text);
    });
}

void UserInput::toggleListEntry(ListControl& list, int index)
{
    action([&] {
        // A bad index is dropped before the focus moves, so a pointless click does not trigger the
        // leave checks of another field.
        if (!list.enabled() || !list.visible() || index < 0 || index >= list.listCount())
            return;
        if (!list.hasFocus() && !moveFocus(list))
            return;
        // A focus handler may have refilled the list.
        if (index < list.listCount())
            list.userToggle(index, !list.selected(index));
    });
}

void UserInput::expandNode(TreeView& tree, const QString& key, bool expanded)
{
    action([&] {
        // An unknown key ends the call here, before the focus is disturbed.
        if (!tree.enabled() || !tree.visible() || !tree.find(key))
            return;
        if (!tree.hasFocus() && !moveFocus(tree))
            return;
        // A focus handler may have rebuilt the tree.
        const TreeView::Node* node = tree.find(key);
        // Asking for the state the node already has does nothing.
        if (node && node->expanded != expanded)
            tree.setExpanded(key, expanded);
    });
}

bool UserInput::mouseDown(Control& control, int button, int shiftState, int x, int y)
{
    return action([&] {
        if (!control.enabled() || !control.visible())
            return false;
        if (pressTakesFocus(control) && !control.hasFocus()) {
            moveFocus(control);
            // The press counts only if the control itself ended up with the focus; a handler may
            // have sent it elsewhere or unloaded the form.
            if (!control.form().loaded() || !control.hasFocus())
                return false;
        }
        if (control.onMouseDown)
            control.onMouseDown(button, shiftState, x, y);
        // True means the press was accepted, even if the control has no handler for it.
        return true;
    });
}

void UserInput::clickTool(Bar& bar, const QString& toolName)
{
    action([&] { bar.userClick(toolName); });
}

void UserInput::activateForm(Form& form)
{
    action([&] {
        if (form.loaded() && form.visible())
            m_app.activate(form);
    });
}

bool UserInput::closeWindow(Form& form)
{
    // Unload decides, and its answer passes through unchanged: false leaves the refusal for the
    // caller to act on.
    return action([&] { return form.Unload(UnloadMode::ControlMenu); });
}

void UserInput::resized(Form& form, int width, int height, int scaleWidth, int scaleHeight)
{
    action([&] {
        // Straight into the model: the view already shows this size.
        form.m_width = width;
        form.m_height = height;
        form.m_scaleWidth = scaleWidth;
        form.m_scaleHeight = scaleHeight;
        // Runs after all four sizes are stored, so the handler sees the new ones together.
        form.onResize();
    });
}

void UserInput::moved(Form& form, int left, int top)
{
    // Just two stored numbers: no handler runs, so no action scope is needed.
    form.m_left = left;
    form.m_top = top;
}

void UserInput::windowStateChanged(Form& form, WindowState state)
{
    action([&] {
        // Stored before the resize event, so its handler can already read the new state.
        form.m_state = state;
        form.onResize();
    });
}

void UserInput::fireTimer(Timer& timer)
{
    // A timer handler can unload forms just as a click can, so it runs under the same scope.
    action([&] { timer.fire(); });
}

} // namespace fq
