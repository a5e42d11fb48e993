#include "platform/forms/Controls.h"

#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/forms/TypedText.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/Regional.h"
#include "platform/runtime/RuntimeError.h"

#include <QDate>
#include <QFileInfo>
#include <algorithm>

namespace fq {

namespace {

// At most `n` places of the text, never half a character: one outside the basic plane (an emoji) takes two
// places and is kept whole or not at all.
QString wholeLeft(const QString& text, int n)
{
    if (n <= 0 || n >= text.size())
        return text;
    return text.left(text.at(n - 1).isHighSurrogate() ? n - 1 : n);
}
constexpr int InvalidPropertyArrayIndex = 381;
constexpr int TreeElementNotFound = 35601;
constexpr int TreeKeyNotUnique = 35602;
} // namespace

QString cellDisplayText(const Variant& value, const QString& numberFormat)
{
    if (value.isNull() || value.isEmpty())
        return QString();
    return numberFormat.isEmpty() ? CStr(value) : Format(value, numberFormat);
}

// --- captions ------------------------------------------------------------------

void CaptionControl::setCaption(const QString& v)
{
    if (m_caption == v)
        return;
    m_caption = v;
    notify(Property::Caption);
}

void CaptionControl::setWordWrap(bool v)
{
    if (m_wordWrap == v)
        return;
    m_wordWrap = v;
    notify(Property::CaptionFit);
}

void CaptionControl::setShortenedInMiddle(bool v)
{
    if (m_shortenedInMiddle == v)
        return;
    m_shortenedInMiddle = v;
    notify(Property::CaptionFit);
}

Label::Label(Form* form, const QString& name, int index) : CaptionControl(form, ControlKind::Label, name, index) {}

void Label::setFont(double scale, bool bold)
{
    if (m_fontScale == scale && m_fontBold == bold)
        return;
    m_fontScale = scale;
    m_fontBold = bold;
    notify(Property::Font);
}

void Label::setAlignment(Alignment a)
{
    if (m_alignment == a)
        return;
    m_alignment = a;
    notify(Property::Alignment);
}

// --- text box --------------------------------------------------------------------

TextBox::TextBox(Form* form, const QString& name, int index) : Control(form, ControlKind::TextBox, name, index) {}
TextBox::TextBox(Form* form, ControlKind kind, const QString& name, int index) : Control(form, kind, name, index) {}

void TextBox::storeText(const QString& typed, bool raise)
{
    const QString v = blankControlCharacters(typed, m_multiLine ? TextLines::Several : TextLines::One);
    if (m_text == v)
        return;
    m_text = v;
    m_selStart = std::min<int>(m_selStart, int(v.size()));
    m_selLength = std::min<int>(m_selLength, int(v.size()) - m_selStart);
    notify(Property::Text);
    if (raise)
        raiseChange();
}

void TextBox::setText(const QString& v) { storeText(v, true); }

void TextBox::setMaxLength(int v)
{
    m_maxLength = std::max(0, v);
    notify(Property::MaxLength);
}

void TextBox::setAlignment(Alignment a)
{
    if (m_alignment == a)
        return;
    m_alignment = a;
    notify(Property::Alignment);
}

void TextBox::setSelStart(int v)
{
    const int len = int(displayText().size());
    m_selStart = std::clamp(v, 0, len);
    m_selLength = 0;
    notify(Property::Selection);
}

void TextBox::setSelLength(int v)
{
    const int len = int(displayText().size());
    m_selLength = std::clamp(v, 0, len - m_selStart);
    notify(Property::Selection);
}

QString TextBox::selText() const { return displayText().mid(m_selStart, m_selLength); }

void TextBox::setSelText(const QString& v)
{
    QString t = displayText();
    t.replace(m_selStart, m_selLength, v);
    const int caret = m_selStart + int(v.size());
    setText(t);
    m_selStart = std::min<int>(caret, int(displayText().size()));
    m_selLength = 0;
    notify(Property::Selection);
}

bool TextBox::userEdit(const QString& newText)
{
    if (!enabled() || locked())
        return false;
    storeText(m_maxLength > 0 ? wholeLeft(newText, m_maxLength) : newText, true);
    return true;
}

bool TextBox::userType(QChar c)
{
    if (!enabled() || locked())
        return false;
    const TextPlace typed = typeAtCaret({displayText(), m_selStart, m_selLength}, c);
    if (m_maxLength > 0 && c.unicode() != key::Back && typed.text.size() > m_maxLength)
        return false;                 // full: the classic field refuses the character
    const bool accepted = userEdit(typed.text);
    m_selStart = std::min<int>(typed.start, int(displayText().size()));
    m_selLength = 0;
    notify(Property::Selection);
    return accepted;
}

// --- number box --------------------------------------------------------------

NumberBox::NumberBox(Form* form, const QString& name, int index)
    : TextBox(form, ControlKind::NumberBox, name, index)
{
}

namespace {

// The text with the signs `von` written as `nach`, both at once (a decimal comma and a grouping point swapped).
QString zeichenTauschen(const QString& text, QChar vonDezimal, QChar vonGruppe, QChar nachDezimal, QChar nachGruppe)
{
    QString t = text;
    for (QChar& c : t)
        c = c == vonDezimal ? nachDezimal : c == vonGruppe ? nachGruppe : c;
    return t;
}

} // namespace

void NumberBox::setNumberSigns(QChar decimal, QChar group)
{
    m_decimal = decimal;
    m_group = group;
    show();
}

QString NumberBox::formatted(bool editing) const
{
    if (m_value.isNull() || m_value.isEmpty())
        return QString();
    const QString mask = editing && !m_editFormat.isEmpty() ? m_editFormat : m_displayFormat;
    const QString t = mask.isEmpty() ? CStr(m_value) : Format(m_value, mask);
    const RegionalFormat& rf = regionalFormat();
    return m_decimal.isNull() ? t : zeichenTauschen(t, rf.decimalSeparator, rf.thousandsSeparator, m_decimal, m_group);
}

std::optional<Variant> NumberBox::parse(const QString& text) const
{
    const RegionalFormat& rf = regionalFormat();
    const QString t = m_decimal.isNull() ? text.trimmed()
                                         : zeichenTauschen(text.trimmed(), m_decimal, m_group, rf.decimalSeparator,
                                                           rf.thousandsSeparator);
    if (t.isEmpty())
        return Variant::null();
    double number = 0;
    if (!readTypedNumber(t, number))
        return std::nullopt;
    return Variant(number);
}

void NumberBox::show() { storeText(formatted(m_editing), false); }

QString NumberBox::text() const { return TextBox::text(); }
QString NumberBox::displayText() const { return TextBox::text(); }

void NumberBox::setValue(const Variant& v)
{
    Variant next = v.isNull() || v.isEmpty() ? Variant::null() : Variant(v.toDouble());
    m_dirty = false;
    m_noNumber = false;
    const bool differs = !next.sameAs(m_value);
    m_value = next;
    show();
    if (differs) {
        notify(Property::Value);
        raiseChange();
    }
}

void NumberBox::setText(const QString& v)
{
    auto parsed = parse(v);
    if (!parsed)
        raise(err::InvalidPropertyValue);
    setValue(*parsed);
}

void NumberBox::setMinValue(double v)
{
    m_min = v;
    notify(Property::Range);
}

void NumberBox::setMaxValue(double v)
{
    m_max = v;
    notify(Property::Range);
}

void NumberBox::setDisplayFormat(const QString& mask)
{
    m_displayFormat = mask;
    notify(Property::Format);
    if (!m_dirty)
        show();
}

void NumberBox::setEditFormat(const QString& mask)
{
    m_editFormat = mask;
    notify(Property::Format);
    if (!m_dirty)
        show();
}

bool NumberBox::userEdit(const QString& newText)
{
    if (!TextBox::userEdit(newText))
        return false;
    m_dirty = true;
    return true;
}

bool NumberBox::commitEdit()
{
    if (!m_dirty)
        return true;
    m_dirty = false;
    auto parsed = parse(TextBox::text());
    m_noNumber = !parsed;
    const bool inRange = parsed && (parsed->isNull() || (parsed->toDouble() >= m_min && parsed->toDouble() <= m_max));
    if (!inRange) {
        show();                       // the old value comes back before the program hears of it
        if (onRangeError && !app().focusLeavesUnchecked())
            onRangeError();
        return false;
    }
    const bool differs = !parsed->sameAs(m_value);
    m_value = *parsed;
    show();
    if (differs)
        notify(Property::Value);
    return true;
}

void NumberBox::focusEntered()
{
    m_editing = true;
    if (!m_dirty)
        show();
}

void NumberBox::focusLeft()
{
    m_editing = false;
    if (!m_dirty)
        show();
}

// --- date box ------------------------------------------------------------------

DateBox::DateBox(Form* form, const QString& name, int index) : TextBox(form, ControlKind::DateBox, name, index) {}

QString DateBox::toStored(const QString& typed)
{
    const QString t = typed.trimmed();
    QDate d;
    if (t.size() == 8 && t.indexOf(QLatin1Char('.')) < 0) {
        d = QDate::fromString(t, QStringLiteral("yyyyMMdd"));
    } else {
        const QStringList parts = t.split(QLatin1Char('.'));
        if (parts.size() == 3) {
            bool okD = false, okM = false, okY = false;
            const int day = parts[0].toInt(&okD);
            const int month = parts[1].toInt(&okM);
            int year = parts[2].toInt(&okY);
            // A stored date has a year of four digits at most.
            okY = okY && parts[2].size() <= 4;
            if (okY && parts[2].size() <= 2)
                year += year < 30 ? 2000 : 1900;   // the classic two-digit year window
            if (okD && okM && okY)
                d = QDate(year, month, day);
        }
    }
    return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QString();
}

void DateBox::setStoredText(const QString& yyyymmdd)
{
    const QString stored = toStored(yyyymmdd);
    m_dirty = false;
    const bool differs = stored != m_stored;
    m_stored = stored;
    const QDate d = QDate::fromString(m_stored, QStringLiteral("yyyyMMdd"));
    storeText(d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString(), false);
    if (differs) {
        notify(Property::Value);
        raiseChange();
    }
}

Variant DateBox::value() const
{
    const QDate d = QDate::fromString(m_stored, QStringLiteral("yyyyMMdd"));
    return d.isValid() ? Variant(fromQDate(d)) : Variant::null();
}

void DateBox::setValue(const Variant& v)
{
    if (v.isNull() || v.isEmpty())
        setStoredText(QString());
    else
        setStoredText(toQDate(v.toDate()).toString(QStringLiteral("yyyyMMdd")));
}

QString DateBox::text() const { return TextBox::text(); }

void DateBox::setText(const QString& v)
{
    const QString stored = toStored(v);
    if (stored.isEmpty() && !v.trimmed().isEmpty())
        raise(err::InvalidPropertyValue);
    setStoredText(stored);
}

bool DateBox::userEdit(const QString& newText)
{
    if (!TextBox::userEdit(newText))
        return false;
    m_dirty = true;
    return true;
}

bool DateBox::commitEdit()
{
    if (!m_dirty)
        return true;
    m_dirty = false;
    const QString typed = TextBox::text();
    const QString stored = toStored(typed);
    if (stored.isEmpty() && !typed.trimmed().isEmpty()) {
        const QString old = m_stored;
        m_stored = QStringLiteral("-");                 // forces the old text to be shown again
        setStoredText(old);
        if (onInvalidDate && !app().focusLeavesUnchecked())
            onInvalidDate();
        return false;
    }
    setStoredText(stored);
    return true;
}

// --- check and option boxes, buttons, frames -------------------------------------

CheckBox::CheckBox(Form* form, const QString& name, int index) : CaptionControl(form, ControlKind::CheckBox, name, index) {}

void CheckBox::setValue(int v)
{
    if (v < 0 || v > 2)
        raise(err::InvalidPropertyValue);
    if (m_value == v)
        return;
    m_value = v;
    notify(Property::Value);
    raiseClick();
}

OptionButton::OptionButton(Form* form, const QString& name, int index, const QString& group)
    : CaptionControl(form, ControlKind::OptionButton, name, index), m_group(group)
{
}

void OptionButton::setValue(bool v)
{
    if (m_value == v)
        return;
    if (v) {
        for (Control* c : form().controls()) {
            if (c == this || c->kind() != ControlKind::OptionButton)
                continue;
            auto* other = static_cast<OptionButton*>(c);
            if (other->m_group == m_group && other->m_value) {
                other->m_value = false;
                other->notify(Property::Value);
            }
        }
    }
    m_value = v;
    notify(Property::Value);
    if (v)
        raiseClick();
}

CommandButton::CommandButton(Form* form, const QString& name, int index)
    : CaptionControl(form, ControlKind::CommandButton, name, index)
{
}

void CommandButton::setDefault(bool v)
{
    if (v) {
        for (Control* c : form().controls())
            if (c != this && c->kind() == ControlKind::CommandButton)
                static_cast<CommandButton*>(c)->setDefault(false);
    }
    if (m_default == v)
        return;
    m_default = v;
    notify(Property::Default);
}

void CommandButton::setCancel(bool v)
{
    if (v) {
        for (Control* c : form().controls())
            if (c != this && c->kind() == ControlKind::CommandButton)
                static_cast<CommandButton*>(c)->setCancel(false);
    }
    if (m_cancel == v)
        return;
    m_cancel = v;
    notify(Property::Cancel);
}

void CommandButton::setPicture(const QString& resource)
{
    m_picture = resource;
    notify(Property::Picture);
}

Frame::Frame(Form* form, const QString& name, int index) : CaptionControl(form, ControlKind::Frame, name, index) {}

Panel::Panel(Form* form, const QString& name, int index) : CaptionControl(form, ControlKind::Panel, name, index) {}

void Panel::setAlignment(int v)
{
    if (m_alignment == v)
        return;
    m_alignment = v;
    notify(Property::Alignment);
}

// --- lists and combos ----------------------------------------------------------

QString ListControl::list(int i) const
{
    return i >= 0 && i < listCount() ? m_items[size_t(i)].text : QString();
}

void ListControl::setList(int i, const QString& text)
{
    if (i < 0 || i >= listCount())
        raise(InvalidPropertyArrayIndex);
    m_items[size_t(i)].text = text;
    notify(Property::List);
}

void ListControl::setListTexts(const QStringList& texts)
{
    if (texts.size() != listCount())
        raise(InvalidPropertyArrayIndex);
    bool changed = false;
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].text != texts[qsizetype(i)]) {
            m_items[i].text = texts[qsizetype(i)];
            changed = true;
        }
    }
    if (changed)
        notify(Property::List);
}

std::int32_t ListControl::itemData(int i) const
{
    if (i < 0 || i >= listCount())
        raise(InvalidPropertyArrayIndex);
    return m_items[size_t(i)].data;
}

void ListControl::setItemData(int i, std::int32_t v)
{
    if (i < 0 || i >= listCount())
        raise(InvalidPropertyArrayIndex);
    m_items[size_t(i)].data = v;
}

void ListControl::AddItem(const QString& text, int index)
{
    if (index > listCount())
        raise(err::InvalidProcedureCall);
    int at = index < 0 ? listCount() : index;
    if (m_sorted && index < 0) {
        at = 0;
        while (at < listCount() && TextCompare(m_items[size_t(at)].text, text) <= 0)
            ++at;
    }
    m_items.insert(m_items.begin() + at, Item{text});
    m_newIndex = at;
    if (m_listIndex >= at)
        ++m_listIndex;                    // the chosen entry stays chosen
    notify(Property::List);
}

void ListControl::setItems(const QStringList& texts)
{
    m_items.clear();
    m_items.reserve(size_t(texts.size()));
    for (const QString& t : texts)
        m_items.push_back(Item{t});
    if (m_sorted)
        std::stable_sort(m_items.begin(), m_items.end(),
                         [](const Item& a, const Item& b) { return TextCompare(a.text, b.text) < 0; });
    m_listIndex = -1;
    m_newIndex = -1;
    m_topIndex = 0;
    notify(Property::List);
    notify(Property::ListIndex);
}

void ListControl::RemoveItem(int index)
{
    if (index < 0 || index >= listCount())
        raise(err::InvalidProcedureCall);
    m_items.erase(m_items.begin() + index);
    if (m_listIndex == index)
        m_listIndex = -1;
    else if (m_listIndex > index)
        --m_listIndex;
    notify(Property::List);
    notify(Property::ListIndex);
}

void ListControl::Clear()
{
    m_items.clear();
    m_listIndex = -1;
    m_newIndex = -1;
    m_topIndex = 0;
    notify(Property::List);
    notify(Property::ListIndex);
}

void ListControl::setListIndexSilently(int i)
{
    m_listIndex = i;
    if (m_multiSelect == 0)
        for (size_t k = 0; k < m_items.size(); ++k)
            m_items[k].selected = int(k) == i;
    notify(Property::ListIndex);
}

void ListControl::setListIndex(int i)
{
    if (i < -1 || i >= listCount())
        raise(err::InvalidPropertyValue);
    if (i == m_listIndex)
        return;
    setListIndexSilently(i);
    raiseClick();
}

bool ListControl::selected(int i) const
{
    if (i < 0 || i >= listCount())
        raise(InvalidPropertyArrayIndex);
    return m_items[size_t(i)].selected;
}

void ListControl::setSelected(int i, bool v)
{
    if (i < 0 || i >= listCount())
        raise(InvalidPropertyArrayIndex);
    if (m_multiSelect == 0) {
        if (v)
            setListIndex(i);
        else if (m_listIndex == i)
            setListIndex(-1);
        return;
    }
    if (m_items[size_t(i)].selected == v)
        return;
    m_items[size_t(i)].selected = v;
    m_listIndex = i;
    notify(Property::ListIndex);
    raiseClick();
}

int ListControl::selCount() const
{
    return int(std::count_if(m_items.begin(), m_items.end(), [](const Item& it) { return it.selected; }));
}

QString ListControl::text() const { return list(m_listIndex); }

void ListControl::setText(const QString& v)
{
    for (int i = 0; i < listCount(); ++i) {
        if (TextCompare(m_items[size_t(i)].text, v) == 0) {
            setListIndex(i);
            return;
        }
    }
    setListIndex(-1);
}

void ListControl::userChoose(int i)
{
    if (!enabled() || locked())
        return;
    if (m_multiSelect == 1) {
        // Simple multi-selection: a click toggles the entry.
        if (i >= 0)
            setSelected(i, !m_items[size_t(i)].selected);
        return;
    }
    if (m_multiSelect == 2) {
        // A plain click in an extended list selects just that entry; any change of the selection is a Click,
        // also the click on one of several selected entries, which unselects the others.
        bool geaendert = false;
        for (size_t k = 0; k < m_items.size(); ++k)
            if (int(k) != i && m_items[k].selected) {
                m_items[k].selected = false;
                geaendert = true;
            }
        if (i >= 0 && !m_items[size_t(i)].selected) {
            m_items[size_t(i)].selected = true;
            geaendert = true;
        }
        if (i >= 0)
            m_listIndex = i;
        notify(Property::ListIndex);
        if (geaendert)
            raiseClick();
        return;
    }
    setListIndex(i);
}

void ListControl::userToggle(int i, bool selectedNow)
{
    if (!enabled() || locked())
        return;
    setSelected(i, selectedNow);
}

ListBox::ListBox(Form* form, const QString& name, int index) : ListControl(form, ControlKind::ListBox, name, index) {}

ComboBox::ComboBox(Form* form, const QString& name, int index) : ListControl(form, ControlKind::ComboBox, name, index) {}

QString ComboBox::text() const
{
    if (listIndex() < 0 && m_typedActive)
        return m_typed;
    return ListControl::text();
}

void ComboBox::setText(const QString& text)
{
    const QString v = blankControlCharacters(text);
    for (int i = 0; i < listCount(); ++i) {
        if (TextCompare(list(i), v) == 0) {
            m_typedActive = false;
            setListIndex(i);
            return;
        }
    }
    if (m_style == 2)
        raise(err::PropertyIsReadOnly);
    m_typed = v;
    m_typedActive = true;
    if (listIndex() != -1)
        setListIndexSilently(-1);
    notify(Property::Text);
    raiseChange();
}

bool ComboBox::userEdit(const QString& text)
{
    if (m_style == 2 || !enabled() || locked())
        return false;
    const QString typed = blankControlCharacters(text);
    m_typed = typed;
    m_typedActive = true;
    int match = -1;
    for (int i = 0; i < listCount() && match < 0; ++i)
        if (TextCompare(list(i), typed) == 0)
            match = i;
    if (match != listIndex())
        setListIndexSilently(match);
    notify(Property::Text);
    raiseChange();
    return true;
}

bool ComboBox::userType(QChar c)
{
    if (m_style == 2 || !enabled() || locked())
        return false;
    const TextPlace typed = typeAtCaret({text(), selStart(), selLength()}, c);
    const bool accepted = userEdit(typed.text);
    m_selStart = std::min<int>(typed.start, int(text().size()));
    m_selLength = 0;
    notify(Property::Selection);
    return accepted;
}

// The text may have changed since the caret was placed (an entry chosen, a text set by code): the caret and
// selection are read inside the text shown now.
int ComboBox::selStart() const { return std::clamp(m_selStart, 0, int(text().size())); }

int ComboBox::selLength() const { return std::clamp(m_selLength, 0, int(text().size()) - selStart()); }

void ComboBox::setSelStart(int v)
{
    m_selStart = std::clamp(v, 0, int(text().size()));
    m_selLength = 0;
    notify(Property::Selection);
}

void ComboBox::setSelLength(int v)
{
    m_selStart = selStart();
    m_selLength = std::clamp(v, 0, int(text().size()) - m_selStart);
    notify(Property::Selection);
}

void ComboBox::setDroppedDown(bool open)
{
    if (m_dropped == open)
        return;
    m_dropped = open;
    notify(Property::DroppedDown);
    if (open && onDropDown)
        onDropDown();
}

// --- tab control ---------------------------------------------------------------

TabControl::TabControl(Form* form, const QString& name, int index) : Control(form, ControlKind::TabControl, name, index) {}

void TabControl::setNumTabs(int n)
{
    n = std::max(0, n);
    while (int(m_captions.size()) < n)
        m_captions.push_back(QStringLiteral("Tab %1").arg(m_captions.size() + 1));
    m_captions.resize(size_t(n));
    m_enabled.resize(size_t(n), true);
    if (m_current >= n)
        m_current = std::max(0, n - 1);
    notify(Property::Tabs);
}

QString TabControl::tabCaption(int i) const
{
    if (i < 0 || i >= numTabs())
        raise(InvalidPropertyArrayIndex);
    return m_captions[size_t(i)];
}

void TabControl::setTabCaption(int i, const QString& caption)
{
    if (i < 0 || i >= numTabs())
        raise(InvalidPropertyArrayIndex);
    m_captions[size_t(i)] = caption;
    notify(Property::Tabs);
}

void TabControl::addTab(const QString& caption)
{
    m_captions.push_back(caption);
    m_enabled.push_back(true);
    notify(Property::Tabs);
}

void TabControl::setCurrentTab(int i)
{
    if (i < 0 || i >= numTabs())
        raise(err::InvalidPropertyValue);
    if (i == m_current)
        return;
    m_current = i;
    notify(Property::ListIndex);
    raiseClick();
}

bool TabControl::tabEnabled(int i) const
{
    if (i < 0 || i >= numTabs())
        raise(InvalidPropertyArrayIndex);
    return m_enabled[size_t(i)];
}

void TabControl::setTabEnabled(int i, bool v)
{
    if (i < 0 || i >= numTabs())
        raise(InvalidPropertyArrayIndex);
    m_enabled[size_t(i)] = v;
    notify(Property::Tabs);
}

// --- tree view -----------------------------------------------------------------

TreeView::TreeView(Form* form, const QString& name, int index) : Control(form, ControlKind::TreeView, name, index) {}

TreeView::Node& TreeView::addNode(const QString& parentKey, const QString& key, const QString& text)
{
    if (!key.isEmpty() && find(key))
        raise(TreeKeyNotUnique);
    if (!parentKey.isEmpty() && !find(parentKey))
        raise(TreeElementNotFound);
    auto node = std::make_unique<Node>();
    node->key = key;
    node->parentKey = parentKey;
    node->text = text;
    m_nodes.push_back(std::move(node));
    notify(Property::List);
    return *m_nodes.back();
}

void TreeView::removeTree(const QString& key)
{
    QStringList childKeys;        // copies: the nodes go while we walk
    for (const Node* child : children(key))
        childKeys.push_back(child->key);
    for (const QString& child : childKeys)
        removeTree(child);
    m_nodes.erase(std::remove_if(m_nodes.begin(), m_nodes.end(), [&](const auto& n) { return n->key == key; }),
                  m_nodes.end());
    if (m_selected == key)
        m_selected.clear();
}

void TreeView::removeNode(const QString& keyToRemove)
{
    const QString key = keyToRemove;   // may be a node's own key
    if (!find(key))
        raise(TreeElementNotFound);
    removeTree(key);
    notify(Property::List);
}

void TreeView::Clear()
{
    m_nodes.clear();
    m_selected.clear();
    notify(Property::List);
}

TreeView::Node* TreeView::find(const QString& key)
{
    for (auto& n : m_nodes)
        if (n->key == key)
            return n.get();
    return nullptr;
}

const TreeView::Node* TreeView::find(const QString& key) const
{
    return const_cast<TreeView*>(this)->find(key);
}

std::vector<const TreeView::Node*> TreeView::children(const QString& parentKey) const
{
    std::vector<const Node*> out;
    for (const auto& n : m_nodes)
        if (n->parentKey == parentKey)
            out.push_back(n.get());
    return out;
}

void TreeView::setNodeText(const QString& key, const QString& text)
{
    Node* n = find(key);
    if (!n)
        raise(TreeElementNotFound);
    n->text = text;
    notify(Property::List);
}

void TreeView::setExpanded(const QString& key, bool expanded)
{
    Node* n = find(key);
    if (!n)
        raise(TreeElementNotFound);
    n->expanded = expanded;
    notify(Property::List);
}

void TreeView::setNodeEnabled(const QString& key, bool enabled)
{
    Node* n = find(key);
    if (!n)
        raise(TreeElementNotFound);
    if (n->enabled == enabled)
        return;
    n->enabled = enabled;
    notify(Property::List);
}

bool TreeView::choosable(const Node& n) const
{
    for (const Node* at = &n; at; at = at->parentKey.isEmpty() ? nullptr : find(at->parentKey))
        if (!at->enabled)
            return false;
    return true;
}

void TreeView::setSelectedKey(const QString& key)
{
    if (!key.isEmpty() && !find(key))
        raise(TreeElementNotFound);
    if (m_selected == key)
        return;
    m_selected = key;
    notify(Property::ListIndex);
}

void TreeView::userChoose(const QString& key)
{
    const Node* n = find(key);
    if (!n || !enabled() || !choosable(*n))
        return;
    setSelectedKey(key);
    if (onNodeClick)
        onNodeClick(*n);
}

// --- timer, pictures, scroll bar -------------------------------------------------

Timer::Timer(Form* form, const QString& name, int index) : Control(form, ControlKind::Timer, name, index) {}

Timer::~Timer() { app().desktop().unregisterTimer(*this); }

void Timer::setInterval(int ms)
{
    if (ms < 0)
        raise(err::InvalidPropertyValue);
    if (m_interval == ms)
        return;
    m_interval = ms;
    notify(Property::Interval);
}

void Timer::changed(Property p)
{
    if (p == Property::Enabled || p == Property::Interval)
        app().desktop().timerChanged(*this);
}

void Timer::fire()
{
    if (running() && form().loaded() && onTimer)
        onTimer();
}

Picture::Picture(Form* form, const QString& name, int index, ControlKind kind) : Control(form, kind, name, index) {}

void Picture::setPicture(const QString& source)
{
    if (m_picture == source)
        return;
    m_picture = source;
    notify(Property::Picture);
}

void Picture::setStretch(bool v)
{
    m_stretch = v;
    notify(Property::Picture);
}

Image::Image(Form* form, const QString& name, int index) : Picture(form, name, index, ControlKind::Image) {}

ScrollBar::ScrollBar(Form* form, const QString& name, int index, bool vertical)
    : Control(form, ControlKind::ScrollBar, name, index), m_vertical(vertical)
{
}

void ScrollBar::setRange(int min, int max)
{
    m_min = min;
    m_max = max;
    notify(Property::Range);
    setValue(m_value);
}

void ScrollBar::setValue(int v)
{
    v = std::clamp(v, std::min(m_min, m_max), std::max(m_min, m_max));
    if (v == m_value)
        return;
    m_value = v;
    notify(Property::Value);
    raiseChange();
}

// --- common dialog -------------------------------------------------------------

CommonDialog::CommonDialog(Form* form, const QString& name, int index)
    : Control(form, ControlKind::CommonDialog, name, index)
{
}

namespace {
void showFileDialog(CommonDialog& d, bool save)
{
    FileDialogRequest r;
    r.title = d.dialogTitle;
    r.filter = d.filter;
    r.filterIndex = d.filterIndex;
    r.initDir = d.initDir;
    r.fileName = d.fileName;
    r.defaultExt = d.defaultExt;
    r.save = save;
    const auto chosen = d.app().desktop().chooseFile(r);
    if (!chosen) {
        if (d.cancelError)
            raise(err::CommonDialogCancel);
        return;
    }
    d.fileName = *chosen;
    d.fileTitle = QFileInfo(*chosen).fileName();
}
} // namespace

void CommonDialog::ShowOpen() { showFileDialog(*this, false); }
void CommonDialog::ShowSave() { showFileDialog(*this, true); }

void CommonDialog::ShowColor()
{
    const auto chosen = app().desktop().chooseColor(color);
    if (!chosen) {
        if (cancelError)
            raise(err::CommonDialogCancel);
        return;
    }
    color = *chosen;
}

} // namespace fq
