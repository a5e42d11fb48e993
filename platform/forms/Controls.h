#pragma once

// The plain control kinds. The data-bound ones are in LookupCombo.h and Grid.h,
// the menu/toolbar/task-pane bar in Bar.h.

#include "platform/forms/Control.h"
#include "platform/runtime/Variant.h"

#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace fq {

// Text alignment: 0 left, 1 right, 2 centre (as the classic Alignment).
enum class Alignment { Left = 0, Right = 1, Center = 2 };

// A stored value as a grid or list cell shows it: Null and Empty as "", otherwise
// through the Format mask, or the value's own text without one.
QString cellDisplayText(const Variant& value, const QString& numberFormat);

// A control with a caption (labels, buttons, check and option boxes, frames, panels).
class CaptionControl : public Control {
public:
    using Control::Control;
    const QString& caption() const { return m_caption; }
    void setCaption(const QString& v);
    // A caption that breaks into lines within the width its place in the layout gives it, and asks no width of its
    // own: a note whose text changes while the window is open (and may be long) neither widens nor moves a column
    // beside or above it, and stands whole in as many lines as it takes.
    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool v);
    // A caption on one line that takes the width its place gives it and asks none, as a line that tells where a
    // file goes: a longer text (a path) keeps its beginning and its end with "…" between them, and its whole text
    // is the tool tip, instead of being cut at the control's edge or widening the window.
    bool shortenedInMiddle() const { return m_shortenedInMiddle; }
    void setShortenedInMiddle(bool v);

private:
    QString m_caption;
    bool m_wordWrap = false;
    bool m_shortenedInMiddle = false;
};

class Label : public CaptionControl {
public:
    Label(Form* form, const QString& name, int index = -1);
    Alignment alignment() const { return m_alignment; }
    void setAlignment(Alignment a);
    // The label's font relative to the form's (a title: 1.6 and bold).
    double fontScale() const { return m_fontScale; }
    bool fontBold() const { return m_fontBold; }
    void setFont(double scale, bool bold);
    bool canTakeFocus() const override { return false; }

private:
    Alignment m_alignment = Alignment::Left;
    double m_fontScale = 1.0;
    bool m_fontBold = false;
};

// A one- or multi-line text field. User edits raise Change; so does setting Text
// by code to a different value, as the classic text box did.
class TextBox : public Control {
public:
    TextBox(Form* form, const QString& name, int index = -1);

    virtual QString text() const { return m_text; }
    virtual void setText(const QString& v);
    int maxLength() const { return m_maxLength; }     // 0 = no limit
    void setMaxLength(int v);
    bool multiLine() const { return m_multiLine; }
    void setMultiLine(bool v) { m_multiLine = v; }
    QChar passwordChar() const { return m_passwordChar; }
    void setPasswordChar(QChar c) { m_passwordChar = c; }
    Alignment alignment() const { return m_alignment; }
    void setAlignment(Alignment a);

    int selStart() const { return m_selStart; }
    void setSelStart(int v);                          // also empties the selection, as classic
    int selLength() const { return m_selLength; }
    void setSelLength(int v);
    QString selText() const;
    void setSelText(const QString& v);                // replaces the selection, caret after it
    void Clear() { setText(QString()); }

    // The text the user sees and edits right now (NumberBox and DateBox show
    // their edit or display form here).
    virtual QString displayText() const { return m_text; }
    // A user edit of the whole text (typing, pasting, deleting): cut to MaxLength,
    // then Change. Returns false when a locked or disabled field refuses it.
    virtual bool userEdit(const QString& newText);
    // Typing one character at the caret (replacing the selection); Backspace (8) deletes.
    bool userType(QChar c);
    // A pending user edit becomes the value (NumberBox, DateBox check it here).
    // Returns false when the edit was refused; the runtime calls this before the
    // field loses the focus and before Enter reaches the default button.
    virtual bool commitEdit() { return true; }
    virtual void focusEntered() {}
    virtual void focusLeft() {}

protected:
    TextBox(Form* form, ControlKind kind, const QString& name, int index);
    void storeText(const QString& v, bool raise);

private:
    QString m_text;
    int m_maxLength = 0;
    bool m_multiLine = false;
    QChar m_passwordChar;
    Alignment m_alignment = Alignment::Left;
    int m_selStart = 0;
    int m_selLength = 0;
};

// A number field: Value is a Double or Null when empty. The display mask applies
// while the field has no focus, the edit mask while it has; a typed number outside
// MinValue..MaxValue (or no number of the program's format at all: "2.5") raises
// onRangeError and the old value stays (silently when the focus goes to a control that
// does not cause validation).
class NumberBox : public TextBox {
public:
    NumberBox(Form* form, const QString& name, int index = -1);

    Variant value() const { return m_value; }
    void setValue(const Variant& v);                  // Null or Empty empties the field
    Variant number() const { return m_value; }        // the classic Number property
    double minValue() const { return m_min; }
    void setMinValue(double v);
    double maxValue() const { return m_max; }
    void setMaxValue(double v);
    const QString& displayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString& mask);
    const QString& editFormat() const { return m_editFormat; }
    void setEditFormat(const QString& mask);
    // The decimal and grouping signs the box shows and takes where they are not the program's regional ones (a
    // window that writes its numbers in the language it speaks); null signs: the regional ones.
    void setNumberSigns(QChar decimal, QChar group);

    QString text() const override;                    // the displayed text
    void setText(const QString& v) override;          // parsed like user input, no range event
    QString displayText() const override;
    bool userEdit(const QString& newText) override;
    bool commitEdit() override;
    void focusEntered() override;
    void focusLeft() override;

    std::function<void()> onRangeError;
    // Whether the edit refused last was no number of the program's number format at all (readTypedNumber), rather
    // than a number outside the range; false again once a value is taken or set.
    bool refusedAsNoNumber() const { return m_noNumber; }

private:
    QString formatted(bool editing) const;
    std::optional<Variant> parse(const QString& text) const;   // nullopt: not a number
    void show();

    Variant m_value = Variant::null();
    double m_min = -1e308;
    double m_max = 1e308;
    QString m_displayFormat;
    QString m_editFormat;
    QChar m_decimal, m_group;
    bool m_editing = false;
    bool m_dirty = false;                             // a user edit waits for commitEdit
    bool m_noNumber = false;
};

// A date field that stores its date as "yyyymmdd" text (as the farm tables keep
// dates) while it shows and takes "dd.mm.yyyy". An empty field stores "".
class DateBox : public TextBox {
public:
    DateBox(Form* form, const QString& name, int index = -1);

    QString storedText() const { return m_stored; }   // "yyyymmdd" or ""
    void setStoredText(const QString& yyyymmdd);      // anything not a date empties the field
    Variant value() const;                            // Date or Null
    void setValue(const Variant& v);

    QString text() const override;                    // "dd.mm.yyyy" or ""
    void setText(const QString& v) override;          // "dd.mm.yyyy", "d.m.yy" or "yyyymmdd"
    bool userEdit(const QString& newText) override;
    bool commitEdit() override;

    // A typed text that is no date: the old date stays.
    std::function<void()> onInvalidDate;

private:
    static QString toStored(const QString& typed);    // "" when not a date
    QString m_stored;
    bool m_dirty = false;
};

// Check box with the classic three states: 0 clear, 1 ticked, 2 greyed.
// Changing the value (by code or user) raises Click.
class CheckBox : public CaptionControl {
public:
    CheckBox(Form* form, const QString& name, int index = -1);
    int value() const { return m_value; }
    void setValue(int v);                             // 0, 1 or 2; anything else raises 380

private:
    int m_value = 0;
};

// Option buttons with the same group (by default: all of the form's option buttons
// with an empty group) are exclusive; setting one true clears the others and raises
// its Click.
class OptionButton : public CaptionControl {
public:
    OptionButton(Form* form, const QString& name, int index = -1, const QString& group = QString());
    bool value() const { return m_value; }
    void setValue(bool v);
    const QString& group() const { return m_group; }

private:
    bool m_value = false;
    QString m_group;
};

class CommandButton : public CaptionControl {
public:
    CommandButton(Form* form, const QString& name, int index = -1);

    // Enter presses the default button, Esc the cancel button; one of each per form.
    bool isDefault() const { return m_default; }
    void setDefault(bool v);
    bool isCancel() const { return m_cancel; }
    void setCancel(bool v);
    // A click moves the focus onto the button first (so the leave check of the field
    // runs before the click); a button that does not take the focus (Cancel) skips that.
    bool takesFocusOnClick() const { return m_takesFocus; }
    void setTakesFocusOnClick(bool v) { m_takesFocus = v; }
    const QString& picture() const { return m_picture; }
    void setPicture(const QString& resource);
    // The classic Value = True: runs the click from code.
    void press() { if (enabled()) raiseClick(); }

private:
    bool m_default = false;
    bool m_cancel = false;
    bool m_takesFocus = true;
    QString m_picture;
};

// A frame groups controls under a caption; a captioned panel is the same with the
// caption's alignment (0..8: 0-2 text at the left, 3-5 at the right, others centred)
// and is also used as the caption of a single field.
class Frame : public CaptionControl {
public:
    Frame(Form* form, const QString& name, int index = -1);
    bool canTakeFocus() const override { return false; }
};

class Panel : public CaptionControl {
public:
    Panel(Form* form, const QString& name, int index = -1);
    int alignment() const { return m_alignment; }
    void setAlignment(int v);
    bool canTakeFocus() const override { return false; }

private:
    int m_alignment = 0;
};

// Common part of combo box and list box: entries with item data, the current
// entry, sorting and multi-selection. Choosing an entry by code raises Click.
class ListControl : public Control {
public:
    using Control::Control;

    int listCount() const { return int(m_items.size()); }
    QString list(int i) const;                        // out of range gives ""
    void setList(int i, const QString& text);
    // Every entry's text at once, in the entries' order: one change for the view however many entries change. A
    // count other than listCount() raises 381.
    void setListTexts(const QStringList& texts);
    std::int32_t itemData(int i) const;               // out of range raises 381
    void setItemData(int i, std::int32_t v);
    void AddItem(const QString& text, int index = -1);  // sorted lists place it themselves
    // Every entry at once in place of those before (a sorted list sorts them), none chosen: one change for the view
    // however many entries come, where AddItem is one for each.
    void setItems(const QStringList& texts);
    void RemoveItem(int index);
    void Clear();
    int newIndex() const { return m_newIndex; }       // where the last AddItem put its entry
    bool sorted() const { return m_sorted; }
    void setSorted(bool v) { m_sorted = v; }

    int listIndex() const { return m_listIndex; }     // -1: none
    void setListIndex(int i);                         // raises Click when it changes; < -1 or >= count raises 380
    int topIndex() const { return m_topIndex; }
    void setTopIndex(int i) { m_topIndex = i; }

    // 0 none, 1 simple, 2 extended
    int multiSelect() const { return m_multiSelect; }
    void setMultiSelect(int v) { m_multiSelect = v; }
    bool selected(int i) const;
    void setSelected(int i, bool v);                  // single select: same as ListIndex = i
    int selCount() const;

    // Text of the current entry (a combo with an edit part returns what is typed).
    virtual QString text() const;
    // Selects the first entry whose text equals v (letter case ignored); a combo with
    // an edit part keeps v as typed text when none matches, a list selects none.
    virtual void setText(const QString& v);

    // User choices from the view or the test driver.
    void userChoose(int i);                           // click on an entry
    void userToggle(int i, bool selected);            // extended selection

protected:
    void setListIndexSilently(int i);                 // no Click (a typed text matched an entry)
    struct Item { QString text; std::int32_t data = 0; bool selected = false; };
    std::vector<Item> m_items;

private:
    int m_listIndex = -1;
    int m_newIndex = -1;
    int m_topIndex = 0;
    int m_multiSelect = 0;
    bool m_sorted = false;
};

class ListBox : public ListControl {
public:
    ListBox(Form* form, const QString& name, int index = -1);
};

// Style 0: drop-down with an edit part, 2: drop-down list (only entries can be chosen).
class ComboBox : public ListControl {
public:
    ComboBox(Form* form, const QString& name, int index = -1);
    int style() const { return m_style; }
    void setStyle(int v) { m_style = v; }
    QString text() const override;
    void setText(const QString& v) override;
    bool userEdit(const QString& typed);              // edit part, raises Change; refused for style 2
    // Typing one character into the edit part at its caret (replacing the selection); Backspace (8) deletes.
    bool userType(QChar c);

    // The caret and selection of the edit part (SelStart, SelLength), inside the text it shows.
    int selStart() const;
    void setSelStart(int v);                          // also empties the selection
    int selLength() const;
    void setSelLength(int v);

    bool droppedDown() const { return m_dropped; }
    void setDroppedDown(bool open);                   // opening raises onDropDown
    std::function<void()> onDropDown;

private:
    int m_style = 0;
    QString m_typed;
    bool m_typedActive = false;
    bool m_dropped = false;
    int m_selStart = 0;
    int m_selLength = 0;
};

// Tabbed pages; the current page by index from 0. The user choosing a page raises Click.
class TabControl : public Control {
public:
    TabControl(Form* form, const QString& name, int index = -1);
    int numTabs() const { return int(m_captions.size()); }
    void setNumTabs(int n);
    QString tabCaption(int i) const;
    void setTabCaption(int i, const QString& caption);
    void addTab(const QString& caption);
    int currentTab() const { return m_current; }
    void setCurrentTab(int i);                        // raises Click when it changes
    bool tabEnabled(int i) const;
    void setTabEnabled(int i, bool v);
    bool canTakeFocus() const override { return false; }

private:
    std::vector<QString> m_captions;
    std::vector<bool> m_enabled;
    int m_current = 0;
};

// A tree of nodes found by key. Choosing a node raises onNodeClick; a disabled node
// (or one under a disabled node) is shown greyed and cannot be chosen by the user.
class TreeView : public Control {
public:
    struct Node {
        QString key;
        QString parentKey;                            // "" for a root node
        QString text;
        QString tag;
        QString image;
        bool expanded = false;
        bool bold = false;
        bool enabled = true;
    };

    TreeView(Form* form, const QString& name, int index = -1);
    // Adds a node under parentKey ("" for a root); a duplicate key raises 35602,
    // an unknown parent 35601, as the classic tree did.
    Node& addNode(const QString& parentKey, const QString& key, const QString& text);
    void removeNode(const QString& key);              // with its children
    void Clear();
    int nodeCount() const { return int(m_nodes.size()); }
    const Node& node(int i) const { return *m_nodes.at(size_t(i)); }
    Node* find(const QString& key);
    const Node* find(const QString& key) const;
    std::vector<const Node*> children(const QString& parentKey) const;
    void setNodeText(const QString& key, const QString& text);
    void setExpanded(const QString& key, bool expanded);
    void setNodeEnabled(const QString& key, bool enabled);
    QString selectedKey() const { return m_selected; }
    void setSelectedKey(const QString& key);          // by code: no NodeClick
    void userChoose(const QString& key);              // selects and raises NodeClick

    std::function<void(const Node& node)> onNodeClick;

private:
    void removeTree(const QString& key);
    bool choosable(const Node& n) const;
    std::vector<std::unique_ptr<Node>> m_nodes;
    QString m_selected;
};

// Raises onTimer every Interval milliseconds while enabled and Interval > 0.
// The clock is the desktop's: a virtual one under the test driver.
class Timer : public Control {
public:
    Timer(Form* form, const QString& name, int index = -1);
    ~Timer() override;
    int interval() const { return m_interval; }
    void setInterval(int ms);
    bool running() const { return enabled() && m_interval > 0; }
    bool canTakeFocus() const override { return false; }
    std::function<void()> onTimer;
    void fire();                                      // the desktop calls this when due

protected:
    void changed(Property p) override;

private:
    int m_interval = 0;
};

// Picture box and image: show a picture given as a resource path or file name, or an icon by name
// ("help-about"; the view draws it at a dialog icon's size).
class Picture : public Control {
public:
    Picture(Form* form, const QString& name, int index = -1, ControlKind kind = ControlKind::Picture);
    const QString& picture() const { return m_picture; }
    void setPicture(const QString& source);
    bool stretch() const { return m_stretch; }
    void setStretch(bool v);
    bool canTakeFocus() const override { return kind() == ControlKind::Picture; }

private:
    QString m_picture;
    bool m_stretch = false;
};

class Image : public Picture {
public:
    Image(Form* form, const QString& name, int index = -1);
};

class ScrollBar : public Control {
public:
    ScrollBar(Form* form, const QString& name, int index = -1, bool vertical = true);
    bool vertical() const { return m_vertical; }
    int min() const { return m_min; }
    int max() const { return m_max; }
    void setRange(int min, int max);
    int value() const { return m_value; }
    void setValue(int v);                             // clamped into min..max; raises Change
    int smallChange() const { return m_small; }
    void setSmallChange(int v) { m_small = v; }
    int largeChange() const { return m_large; }
    void setLargeChange(int v) { m_large = v; }

private:
    bool m_vertical;
    int m_min = 0;
    int m_max = 32767;
    int m_value = 0;
    int m_small = 1;
    int m_large = 1;
};

// The classic common-dialog control: set its properties, call a Show method.
// With CancelError set, a cancelled dialog raises 32755.
class CommonDialog : public Control {
public:
    CommonDialog(Form* form, const QString& name, int index = -1);
    bool canTakeFocus() const override { return false; }

    QString dialogTitle;
    QString filter;          // "Text (*.txt)|*.txt|Alle Dateien (*.*)|*.*"
    int filterIndex = 1;     // 1-based, as classic
    QString initDir;
    QString fileName;        // in: proposed name; out: the chosen file's full path
    QString fileTitle;       // out: the chosen file's name without folder
    QString defaultExt;
    OleColor color = 0;
    bool cancelError = false;
    int flags = 0;

    void ShowOpen();
    void ShowSave();
    void ShowColor();
};

} // namespace fq
