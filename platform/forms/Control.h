#pragma once

#include <QString>
#include <cstdint>
#include <functional>

namespace fq {

class Application;
class Form;

// Colours are kept as the classic OLE colour values: 0x00BBGGRR, or a system
// colour 0x800000nn (0x80000008 window text, 0x80000005 window background).
using OleColor = std::uint32_t;
namespace color {
constexpr OleColor WindowText = 0x80000008u;
constexpr OleColor WindowBackground = 0x80000005u;
constexpr OleColor ButtonFace = 0x8000000Fu;
constexpr OleColor White = 0x00FFFFFFu;
constexpr OleColor Black = 0x00000000u;
} // namespace color

// Shift state of a key or mouse event, as the classic events pass it.
namespace shift {
constexpr int None = 0;
constexpr int Shift = 1;
constexpr int Ctrl = 2;
constexpr int Alt = 4;
} // namespace shift

// Key codes of KeyDown/KeyUp the program tests (the classic vbKey values).
namespace key {
constexpr int Back = 8;
constexpr int Tab = 9;
constexpr int Return = 13;
constexpr int Escape = 27;
constexpr int Space = 32;
constexpr int PageUp = 33;
constexpr int PageDown = 34;
constexpr int End = 35;
constexpr int Home = 36;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
constexpr int Delete = 46;
constexpr int D0 = 48;           // '0' .. '9' are 48 .. 57, 'A' .. 'Z' are 65 .. 90
constexpr int Numpad0 = 96;      // numeric keypad 0 .. 9 are 96 .. 105
constexpr int F1 = 112;
} // namespace key

// The kind of a control, for the view and for the translation's walk over a form.
enum class ControlKind {
    Label, TextBox, NumberBox, DateBox, CheckBox, OptionButton, CommandButton, Frame, Panel,
    ComboBox, ListBox, LookupCombo, Grid, TabControl, TreeView, Timer, Picture, Image, ScrollBar,
    Bar, CommonDialog, DesignSurface, MapSurface,
};

// Which property of a control changed; the view re-reads that property.
enum class Property {
    Caption, Text, Value, Enabled, Visible, Locked, BackColor, ForeColor, ToolTip, TabIndex,
    Alignment, Selection,      // SelStart/SelLength
    MaxLength, Format,         // masks, number format
    Range,                     // Min/Max
    List,                      // the entries of a list or combo, or the nodes of a tree
    ListIndex,                 // current entry / selected entries / selected node / current tab
    DroppedDown,               // a combo's drop-down opened or closed
    Default, Cancel,           // button roles
    Picture,
    Columns,                   // a grid's or lookup combo's columns (caption, width, visibility, ...)
    Layout,                    // splits, record selectors, filter bar, footers, row colours
    CurrentCell,               // a grid's current row or column
    FilterEditing,             // a grid's filter cell goes into or out of editing
    Tabs,                      // a tab control's captions or count
    Tools,                     // a bar's bands or tools
    Interval,                  // a timer's interval or enabled state
    Font,                      // a label's font size and weight
    CaptionFit,                // how a caption fits its room: broken into lines, or shortened in the middle
};

// Base of every control. A control belongs to one form for its whole life; the
// form owns it (controls are members of the form class). Every setter tells the
// view which property changed, so the view never polls.
class Control {
public:
    Control(Form* form, ControlKind kind, const QString& name, int index = -1);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    ControlKind kind() const { return m_kind; }
    Form& form() const { return *m_form; }
    Application& app() const;
    const QString& name() const { return m_name; }
    int index() const { return m_index; }               // member of a control array, -1 if none

    bool enabled() const { return m_enabled; }
    void setEnabled(bool v);
    bool visible() const { return m_visible; }
    void setVisible(bool v);
    bool locked() const { return m_locked; }
    void setLocked(bool v);
    int tabIndex() const { return m_tabIndex; }
    void setTabIndex(int v);
    bool tabStop() const { return m_tabStop; }
    void setTabStop(bool v) { m_tabStop = v; }
    // Whether moving the focus onto this control runs Validate and the leave checks of the
    // control that had it (see Application::focusLeavesUnchecked).
    bool causesValidation() const { return m_causesValidation; }
    void setCausesValidation(bool v) { m_causesValidation = v; }
    const QString& tag() const { return m_tag; }
    void setTag(const QString& v) { m_tag = v; }
    OleColor backColor() const { return m_backColor; }
    void setBackColor(OleColor v);
    OleColor foreColor() const { return m_foreColor; }
    void setForeColor(OleColor v);
    const QString& toolTipText() const { return m_toolTip; }
    void setToolTipText(const QString& v);

    // Whether this kind of control can hold the focus at all (labels, frames, timers cannot).
    virtual bool canTakeFocus() const;
    // Enabled and visible, and so is its form; SetFocus on a control that fails this raises 5.
    bool focusable() const;
    // The classic SetFocus: runs the focus move with all its events.
    void SetFocus();
    bool hasFocus() const;

    // Events. Handlers are set by the form that owns the control; an unset one does nothing.
    std::function<void()> onClick;
    std::function<void()> onDblClick;
    std::function<void()> onChange;
    std::function<void()> onGotFocus;
    std::function<void()> onLostFocus;
    std::function<void(bool& cancel)> onValidate;
    std::function<void(int& keyCode, int shift)> onKeyDown;
    std::function<void(int& keyAscii)> onKeyPress;
    std::function<void(int& keyCode, int shift)> onKeyUp;
    std::function<void(int button, int shift, int x, int y)> onMouseDown;

    // Raising events (the runtime and the kinds call these; program code does not).
    void raiseClick() { if (onClick) onClick(); }
    void raiseDblClick() { if (onDblClick) onDblClick(); }
    void raiseChange() { if (onChange) onChange(); }

protected:
    void notify(Property p);
    // A kind that must react to its own property changes (a timer reschedules) overrides this.
    virtual void changed(Property p) {}

private:
    Form* m_form;
    ControlKind m_kind;
    QString m_name;
    int m_index;
    bool m_enabled = true;
    bool m_visible = true;
    bool m_locked = false;
    bool m_tabStop = true;
    bool m_causesValidation = true;
    int m_tabIndex;
    QString m_tag;
    OleColor m_backColor = color::WindowBackground;
    OleColor m_foreColor = color::WindowText;
    QString m_toolTip;
};

} // namespace fq
