/*
 * Keeps the state of a drop-down list over a recordset: the text with its caret and selection, the
 * row it stands on and the bound text. Rows are not copied; they are read from the binding's
 * recordset whenever they are asked for, so a row number holds only until the next ReBind. Changes
 * by code and by the user end in the same fields and are announced to the view through notify, but
 * only typing and editing by the user raise Change. Those edits meet in takeEdit, which also does
 * the completion.
 */
#include "platform/forms/LookupCombo.h"

#include "platform/forms/Application.h"
#include "platform/forms/ColumnList.h"
#include "platform/forms/SourceBinding.h"
#include "platform/forms/TypedText.h"
#include "platform/runtime/Conversions.h"

#include <algorithm>

namespace fq {

LookupCombo::LookupCombo(Form* form, const QString& name, int index)
    : Control(form, ControlKind::LookupCombo, name, index)
{
}

LookupCombo::~LookupCombo() = default;

void LookupCombo::setDataSource(DataSource* source)
{
    // The old binding goes before the new one is made. With a null source none follows, and the
    // combo then counts 0 rows.
    m_binding.reset();
    m_source = source;
    if (source)
        m_binding = std::make_unique<SourceBinding>(*source, [] {}, [this] { ReBind(); });
    ReBind();
}

void LookupCombo::ReBind()
{
    // The rows were replaced: the row numbers the combo knew are void.
    m_row = -1;
    app().view().lookupRowsChanged(*this);
}

ListColumn& LookupCombo::addColumn(const QString& caption, const QString& dataField, int widthTwips)
{
    // The notice goes out before the caller can set anything on the returned column, such as
    // numberFormat; after such a change columnsChanged() tells the view.
    ListColumn& c = appendColumn(m_columns, caption, dataField, widthTwips);
    columnsChanged();
    return c;
}

ListColumn& LookupCombo::column(int i) { return columnAt(m_columns, i); }

const ListColumn& LookupCombo::column(int i) const { return const_cast<LookupCombo*>(this)->column(i); }

void LookupCombo::clearColumns()
{
    m_columns.clear();
    columnsChanged();
}

void LookupCombo::columnsChanged() { notify(Property::Columns); }

void LookupCombo::setListField(const QString& field)
{
    if (m_listField == field)
        return;
    m_listField = field;
    notify(Property::Columns);
}

void LookupCombo::setMaxDropDownItems(int v)
{
    // At least one line is kept: 0 or -3 becomes 1.
    m_maxItems = std::max(1, v);
    notify(Property::Layout);
}

// --- rows ----------------------------------------------------------------------

int LookupCombo::rowCount() const
{
    Recordset* rs = m_binding ? m_binding->recordset() : nullptr;
    return rs && rs->isOpen() ? rs->rowCount() : 0;
}

Variant LookupCombo::fieldValue(int row, const QString& field) const
{
    Recordset* rs = m_binding ? m_binding->recordset() : nullptr;
    // rowCount() is 0 for a closed recordset, so this test also keeps valueAt from being called on
    // one.
    if (!rs || row < 0 || row >= rowCount())
        return Variant();
    const int f = rs->fieldIndex(field);
    return f < 0 ? Variant() : rs->valueAt(row, f);
}

Variant LookupCombo::cellValue(int row, int col) const
{
    if (col < 0 || col >= columnCount())
        return Variant();
    return fieldValue(row, m_columns[size_t(col)].dataField);
}

QString LookupCombo::cellText(int row, int col) const
{
    if (col < 0 || col >= columnCount())
        return QString();
    return cellDisplayText(cellValue(row, col), m_columns[size_t(col)].numberFormat);
}

// Scans from row 0 and returns the first match, or -1. Values are compared without the column's
// numberFormat, so they can differ from what cellText shows. With prefix, only as many characters
// as text has are compared: "Be" finds "Berlin"; an empty prefix would match row 0.
int LookupCombo::findRow(const QString& field, const QString& text, bool prefix) const
{
    const int n = rowCount();
    for (int r = 0; r < n; ++r) {
        const QString value = cellDisplayText(fieldValue(r, field), QString());
        if (prefix ? TextCompare(value.left(text.size()), text) == 0 : TextCompare(value, text) == 0)
            return r;
    }
    return -1;
}

void LookupCombo::selectRow(int row)
{
    m_row = row;
    notify(Property::ListIndex);
}

// --- text and bound text --------------------------------------------------------

void LookupCombo::setBoundText(const QString& v)
{
    m_boundText = v;
    const int r = m_boundColumn.isEmpty() ? -1 : findRow(m_boundColumn, v, false);
    selectRow(r);
    if (r >= 0)
        setText(cellDisplayText(fieldValue(r, m_listField), QString()));
}

void LookupCombo::setText(const QString& v)
{
    // An equal text returns here and leaves caret and selection where they were; a new one puts
    // the caret at its end.
    if (m_text == v)
        return;
    m_text = v;
    m_selStart = int(v.size());
    m_selLength = 0;
    notify(Property::Text);
}

void LookupCombo::setSelStart(int v)
{
    // Moving the start drops the selection, so the start has to be set before the length.
    m_selStart = std::clamp(v, 0, int(m_text.size()));
    m_selLength = 0;
    notify(Property::Selection);
}

void LookupCombo::setSelLength(int v)
{
    // The selection cannot pass the end of the text: in "Berlin" with start 4, a length of 5
    // becomes 2.
    m_selLength = std::clamp(v, 0, int(m_text.size()) - m_selStart);
    notify(Property::Selection);
}

QString LookupCombo::selText() const { return m_text.mid(m_selStart, m_selLength); }

void LookupCombo::setSelText(const QString& text)
{
    // Blanked before it is measured, so the caret lands behind what was really inserted. In "Bert"
    // with start 1 and length 2, inserting "a" gives "Bat" with the caret at 2.
    const QString v = blankControlCharacters(text);
    QString t = m_text;
    t.replace(m_selStart, m_selLength, v);
    const int caret = m_selStart + int(v.size());
    m_text = t;
    m_selStart = caret;
    m_selLength = 0;
    notify(Property::Text);
}

// --- drop-down -------------------------------------------------------------------

void LookupCombo::OpenCombo()
{
    if (m_dropped)
        return;
    // Set before the handler runs, so an OpenCombo call from within onDropDown returns at once.
    m_dropped = true;
    notify(Property::DroppedDown);
    if (onDropDown)
        onDropDown();
}

void LookupCombo::CloseCombo()
{
    if (!m_dropped)
        return;
    m_dropped = false;
    notify(Property::DroppedDown);
    if (onCloseUp)
        onCloseUp();
}

// --- user input ------------------------------------------------------------------

bool LookupCombo::userEdit(const QString& text)
{
    if (!enabled() || locked())
        return false;
    // A whole text edited is typed up to its end; it is completed only when the user added to what was typed (not
    // on deleting).
    const int typedBefore = int(m_text.size()) - m_selLength;
    // The selected tail of a completion does not count as typed. With "Berlin" completed from
    // "Be", typedBefore is 2: an edit to "Ber" has 3 characters and completes, while deleting the
    // tail leaves "Be" with 2 and does not.
    const int caret = int(text.size());
    takeEdit(text, caret, caret > typedBefore);
    return true;
}

bool LookupCombo::userType(QChar c)
{
    if (!enabled() || locked())
        return false;
    const TextPlace typed = typeAtCaret({m_text, m_selStart, m_selLength}, c);
    // Backspace must not complete, or the tail it has just removed would come straight back.
    takeEdit(typed.text, typed.start, c.unicode() != key::Back);
    return true;
}

// The text the user edited, with the caret after the edit: a completion takes what stands before the caret as
// the start of a row's list field and puts that row's rest after it, selected, so that the next typed character
// replaces it. Without a row to complete with, the text stays as edited.
void LookupCombo::takeEdit(const QString& text, int caret, bool complete)
{
    const QString typed = blankControlCharacters(text);
    // Opened before the text is stored and the rows are searched: onDropDown still sees the old
    // text, and rows it loads take part in the completion.
    if (m_autoDropDown)
        OpenCombo();
    m_text = typed;
    m_selStart = std::clamp(caret, 0, int(typed.size()));
    m_selLength = 0;
    // The caret must be past 0, as an empty head would match the first row.
    if (complete && m_autoCompletion && m_selStart > 0 && !m_listField.isEmpty()) {
        const QString head = typed.left(m_selStart);
        const int r = findRow(m_listField, head, true);
        if (r >= 0) {
            const QString full = cellDisplayText(fieldValue(r, m_listField), QString());
            // The typed part stays as typed; only the rest comes from the row, replacing whatever
            // stood after the caret.
            m_text = head + full.mid(head.size());
            m_selLength = int(m_text.size()) - m_selStart;
            // Completion moves only the combo's own row. BoundText and the recordset's position
            // stay until userChooseRow.
            selectRow(r);
        }
    }
    notify(Property::Text);
    notify(Property::Selection);
    raiseChange();
}

void LookupCombo::userChooseRow(int row)
{
    // A row that passes this test proves there is an open recordset, which the code below uses
    // without checking for null.
    if (!enabled() || locked() || row < 0 || row >= rowCount())
        return;
    // The data source stands on the chosen row, so the program reads its other fields.
    m_binding->recordset()->setAbsolutePosition(row);
    selectRow(row);
    m_boundText = cellDisplayText(fieldValue(row, m_boundColumn), QString());
    // Cleared so that setText does not return early when a completion has already put the same
    // text there; otherwise the view would get no Text notice.
    m_text.clear();
    setText(cellDisplayText(fieldValue(row, m_listField), QString()));
    // setText left the caret at the end; the whole text is selected instead, so the next typed
    // character replaces it.
    m_selStart = 0;
    m_selLength = int(m_text.size());
    notify(Property::Selection);
    // onCloseUp runs first, then onRowChosen, which finds the list closed and row, text and bound
    // text already set.
    CloseCombo();
    if (onRowChosen)
        onRowChosen();
}

} // namespace fq
