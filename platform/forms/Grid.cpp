/*
 * Serves rows and cells from either the bound recordset or the grid's own m_rows, and keeps the
 * view informed of what changed. Reads branch on bound(), so callers see the same row and column
 * numbers in both modes. Changes of the current cell come together in currentChanged, whether they
 * start in code, in user input or in the recordset, and it raises RowColChange only for a real
 * difference. The user functions check their arguments and return quietly where the programmatic
 * ones raise an error.
 */
#include "platform/forms/Grid.h"

#include "platform/forms/Application.h"
#include "platform/forms/ColumnList.h"
#include "platform/forms/SourceBinding.h"
#include "platform/forms/TypedText.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"

#include <algorithm>

namespace fq {

namespace {
// A stored value matches a value item without the classic comparison's type errors:
// numbers by value, anything else by its text, Null only Null.
bool sameValue(const Variant& a, const Variant& b)
{
    // Null is settled first, so neither comparison below sees one. After that an integer 1 matches
    // a double 1.0 by value, while a text is compared as text.
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    if (a.isNumeric() && b.isNumeric())
        return a.toDouble() == b.toDouble();
    return CStr(a) == CStr(b);
}
} // namespace

Grid::Grid(Form* form, const QString& name, int index) : Control(form, ControlKind::Grid, name, index) {}

// Defined here because the unique_ptr to SourceBinding needs the complete type to destroy it, and
// the header only declares it.
Grid::~Grid() = default;

void Grid::setCaption(const QString& v)
{
    if (m_caption == v)
        return;
    m_caption = v;
    notify(Property::Caption);
}

// --- binding -----------------------------------------------------------------------

void Grid::setDataSource(DataSource* source)
{
    // The old binding goes before the new one is made, so the grid is never tied to two sources at
    // once. ReBind then runs for a null source too, which switches the view to the unbound rows.
    m_binding.reset();
    m_source = source;
    if (source)
        m_binding = std::make_unique<SourceBinding>(*source, [this] { sourceMoved(); }, [this] { sourceRowsChanged(); });
    ReBind();
}

void Grid::ReBind()
{
    // Field positions belong to one recordset; another one may hold the same fields in a different
    // order, so the cache is dropped.
    m_fieldColumns.clear();
    m_lastRecordset = m_binding ? m_binding->recordset() : nullptr;
    m_lastCount = rowCount();
    app().view().gridChanged(*this, GridChange::Reset, 0, m_lastCount);
    currentChanged();
}

void Grid::sourceMoved() { currentChanged(); }

void Grid::sourceRowsChanged()
{
    // Tell the view only what changed, so a 20,000-row list keeps its place when one row is written.
    const void* rs = m_binding->recordset();
    const int count = rowCount();
    if (rs != m_lastRecordset) {
        // Another recordset makes the old row count meaningless. ReBind also reports the current
        // cell, so nothing is left to do here.
        ReBind();
        return;
    }
    const int before = m_lastCount;
    m_lastCount = count;
    // Growth is reported as added at the end. Going from 100 to 103 rows sends RowsChanged for 0
    // to 99, then RowsInserted at 100 for 3 rows; the first call covers rows whose contents
    // shifted if the new ones landed further up.
    if (count > before) {
        app().view().gridChanged(*this, GridChange::RowsChanged, 0, before);
        app().view().gridChanged(*this, GridChange::RowsInserted, before, count - before);
    } else if (count < before) {
        // The count alone does not tell which rows went, so the view starts over.
        app().view().gridChanged(*this, GridChange::Reset, 0, count);
    } else {
        app().view().gridChanged(*this, GridChange::RowsChanged, 0, count);
    }
    currentChanged();
}

// --- unbound rows ------------------------------------------------------------------

void Grid::addRow(const std::vector<Variant>& values)
{
    m_rows.push_back(values);
    m_lastCount = int(m_rows.size());
    app().view().gridChanged(*this, GridChange::RowsInserted, int(m_rows.size()) - 1, 1);
    // The first row added to an empty grid becomes the current one; later rows leave the current
    // row alone.
    if (m_unboundRow < 0) {
        m_unboundRow = 0;
        currentChanged();
    }
}

void Grid::setCellValue(int row, int col, const Variant& v)
{
    if (bound())
        raise(err::InvalidProcedureCall);
    if (row < 0 || row >= int(m_rows.size()) || col < 0)
        raise(err::SubscriptOutOfRange);
    auto& values = m_rows[size_t(row)];
    // A row may hold fewer values than there are columns. Writing column 4 of a row with 2 values
    // grows it to 5, with default values in the gap.
    if (int(values.size()) <= col)
        values.resize(size_t(col) + 1);
    values[size_t(col)] = v;
    app().view().gridChanged(*this, GridChange::RowsChanged, row, 1);
}

void Grid::removeRow(int row)
{
    if (bound())
        raise(err::InvalidProcedureCall);
    if (row < 0 || row >= int(m_rows.size()))
        raise(err::SubscriptOutOfRange);
    m_rows.erase(m_rows.begin() + row);
    m_lastCount = int(m_rows.size());
    app().view().gridChanged(*this, GridChange::RowsRemoved, row, 1);
    // Removing the last of 5 rows while standing on it moves the current row from 4 to 3; removing
    // the only row gives -1, which means no row.
    if (m_unboundRow >= int(m_rows.size()))
        m_unboundRow = int(m_rows.size()) - 1;
    currentChanged();
}

void Grid::clearRows()
{
    if (bound())
        raise(err::InvalidProcedureCall);
    m_rows.clear();
    m_unboundRow = -1;
    m_lastCount = 0;
    app().view().gridChanged(*this, GridChange::Reset, 0, 0);
    currentChanged();
}

// --- columns -----------------------------------------------------------------------

GridColumn& Grid::addColumn(const QString& caption, const QString& dataField, int widthTwips)
{
    // The reference should not be kept over a later add or remove, which can move the elements of
    // m_columns.
    GridColumn& c = appendColumn(m_columns, caption, dataField, widthTwips);
    columnsChanged();
    return c;
}

GridColumn& Grid::column(int i) { return columnAt(m_columns, i); }

const GridColumn& Grid::column(int i) const { return const_cast<Grid*>(this)->column(i); }

int Grid::columnIndex(const QString& dataField) const
{
    for (int i = 0; i < columnCount(); ++i)
        if (TextCompare(m_columns[size_t(i)].dataField, dataField) == 0)
            return i;
    return -1;
}

void Grid::removeColumn(int i)
{
    column(i);
    m_columns.erase(m_columns.begin() + i);
    columnsChanged();
}

void Grid::clearColumns()
{
    m_columns.clear();
    columnsChanged();
}

void Grid::columnsChanged()
{
    m_fieldColumns.clear();
    // The inner max keeps the upper bound at 0 when no columns are left, since clamp needs a range
    // that is not reversed.
    m_col = std::clamp(m_col, 0, std::max(0, columnCount() - 1));
    notify(Property::Columns);
}

// Looks up all columns at once and keeps the result, as the view asks cell by cell. The size test
// notices only an emptied or outgrown cache, so after changing a dataField through column() the
// caller must call columnsChanged. Gives -1 for a column without a field; col must be in range.
int Grid::fieldColumn(int col) const
{
    Recordset* rs = m_binding ? m_binding->recordset() : nullptr;
    if (!rs)
        return -1;
    if (m_fieldColumns.size() != m_columns.size()) {
        m_fieldColumns.clear();
        for (const GridColumn& c : m_columns)
            m_fieldColumns.push_back(c.dataField.isEmpty() ? -1 : rs->fieldIndex(c.dataField));
    }
    return m_fieldColumns[size_t(col)];
}

// --- rows and cells ------------------------------------------------------------------

int Grid::rowCount() const
{
    if (!bound())
        return int(m_rows.size());
    Recordset* rs = m_binding->recordset();
    return rs && rs->isOpen() ? rs->rowCount() : 0;
}

Variant Grid::cellValue(int row, int col) const
{
    if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount())
        return Variant();
    if (!bound()) {
        const auto& values = m_rows[size_t(row)];
        // Short rows read as default values past their end, without being grown.
        return col < int(values.size()) ? values[size_t(col)] : Variant();
    }
    const int field = fieldColumn(col);
    return field < 0 ? Variant() : m_binding->recordset()->valueAt(row, field);
}

QString Grid::cellText(int row, int col) const
{
    if (col < 0 || col >= columnCount())
        return QString();
    const Variant v = cellValue(row, col);
    const GridColumn& c = m_columns[size_t(col)];
    // Value items win over the number format: the first match supplies the text as it stands.
    for (const ValueItem& item : c.valueItems)
        if (sameValue(v, item.value))
            return item.display;
    return cellDisplayText(v, c.numberFormat);
}

// Values come in the order of the grid's columns, not of the recordset's fields.
std::vector<Variant> Grid::rowValues(int row) const
{
    std::vector<Variant> values;
    values.reserve(m_columns.size());
    for (int c = 0; c < columnCount(); ++c)
        values.push_back(cellValue(row, c));
    return values;
}

CellStyle Grid::rowStyle(int row) const
{
    CellStyle style;
    if (m_alternating)
        style.backColor = row % 2 == 0 ? m_evenColor : m_oddColor;
    // The handler gets the style with the alternating colour already in it, so it can keep or
    // replace that. It needs both the switch and a callback, while the cell handler in cellStyle
    // needs only its callback.
    if (m_fetchRowStyle && onFetchRowStyle)
        onFetchRowStyle(row, rowValues(row), style);
    return style;
}

CellStyle Grid::cellStyle(int row, int col) const
{
    CellStyle style = rowStyle(row);
    if (onFetchCellStyle)
        onFetchCellStyle(row, col, rowValues(row), style);
    return style;
}

// --- current cell ------------------------------------------------------------------

int Grid::row() const
{
    if (!bound())
        return m_rows.empty() ? -1 : m_unboundRow;
    Recordset* rs = m_binding->recordset();
    return rs && rs->isOpen() ? rs->currentRow() : -1;
}

bool Grid::setRow(int r)
{
    if (r < 0 || r >= rowCount())
        raise(err::InvalidPropertyValue);
    // Choosing the present row succeeds without touching the recordset, so no Validate runs.
    if (r == row())
        return true;
    if (bound()) {
        // The recordset's Validate may refuse; Reposition tells us when it moved.
        m_binding->recordset()->setAbsolutePosition(r);
        return row() == r;
    }
    m_unboundRow = r;
    currentChanged();
    return true;
}

void Grid::setCol(int c)
{
    if (c < 0 || c >= columnCount())
        raise(err::InvalidPropertyValue);
    if (c == m_col)
        return;
    m_col = c;
    currentChanged();
}

void Grid::currentChanged()
{
    const int r = row();
    // Compares with the cell last reported, so several notifications for one move raise a single
    // event.
    if (r == m_lastRow && m_col == m_lastCol)
        return;
    const int lastRow = m_lastRow;
    const int lastCol = m_lastCol;
    // Stored before the handler runs: if it moves the cell again, the nested call compares with
    // the new position, and this call still passes on the cell that was left.
    m_lastRow = r;
    m_lastCol = m_col;
    notify(Property::CurrentCell);
    if (onRowColChange)
        onRowColChange(lastRow, lastCol);
}

// --- look ----------------------------------------------------------------------

void Grid::addSplit(int firstColumn, bool scrollable)
{
    m_splits.push_back(GridSplit{firstColumn, scrollable});
    notify(Property::Layout);
}

void Grid::clearSplits()
{
    // A grid has at least one split, so clearing puts back a single default one starting at column
    // 0.
    m_splits.assign(1, GridSplit{});
    notify(Property::Layout);
}

void Grid::setRecordSelectors(bool v)
{
    m_recordSelectors = v;
    notify(Property::Layout);
}

void Grid::setColumnHeaders(bool v)
{
    m_columnHeaders = v;
    notify(Property::Layout);
}

void Grid::setColumnFooters(bool v)
{
    m_columnFooters = v;
    notify(Property::Layout);
}

void Grid::setFooterText(int col, const QString& text)
{
    column(col).footerText = text;
    notify(Property::Columns);
}

void Grid::setAlternatingRowStyle(bool v)
{
    m_alternating = v;
    restyle();
}

void Grid::setRowColors(OleColor even, OleColor odd)
{
    m_evenColor = even;
    m_oddColor = odd;
    restyle();
}

void Grid::setFetchRowStyle(bool v)
{
    m_fetchRowStyle = v;
    restyle();
}

void Grid::restyle() { app().view().gridChanged(*this, GridChange::RowsChanged, 0, rowCount()); }

// --- filter bar ----------------------------------------------------------------

void Grid::setFilterBar(bool v)
{
    m_filterBar = v;
    // A hidden filter bar cannot have a cell in editing.
    if (!v)
        m_filterEditing = -1;
    notify(Property::Layout);
}

QString Grid::filterText(int col) const { return column(col).filterText; }

void Grid::setFilterText(int col, const QString& text)
{
    column(col).filterText = text;
    notify(Property::Columns);
}

void Grid::setFilterEditing(int col)
{
    if (col >= columnCount() || !m_filterBar)
        col = -1;
    if (col == m_filterEditing)
        return;
    m_filterEditing = col;
    notify(Property::FilterEditing);
}

// --- editing -------------------------------------------------------------------

void Grid::setAllowUpdate(bool v)
{
    m_allowUpdate = v;
    notify(Property::Locked);
}

void Grid::deleteCurrentRow()
{
    if (!m_allowDelete)
        raise(err::InvalidProcedureCall);
    // Remembered before the delete, because the recordset may have no current row afterwards.
    // Deleting row 9 of 10 leaves 9 rows, and min(9, 8) puts the grid on row 8.
    const int r = row();
    if (r < 0)
        raise(err::DbNoCurrentRecord);
    if (!bound()) {
        removeRow(r);
        return;
    }
    Recordset& rs = *m_binding->recordset();
    rs.Delete();
    // The deleted row is gone; the grid stands on the row that took its place.
    if (rs.rowCount() > 0 && rs.currentRow() < 0)
        rs.setAbsolutePosition(std::min(r, rs.rowCount() - 1));
}

// --- user input ----------------------------------------------------------------

bool Grid::userChooseCell(int r, int c)
{
    if (r < 0 || r >= rowCount() || c < 0 || c >= columnCount())
        return false;
    setFilterEditing(-1);
    // The row goes first because its move can be refused; the column then stays as well. Filter
    // editing has ended by then either way.
    if (r != row() && !setRow(r))
        return false;
    setCol(c);
    return true;
}

void Grid::userHeadClick(int col)
{
    if (col >= 0 && col < columnCount() && onHeadClick)
        onHeadClick(col);
}

void Grid::userEnterFilter(int col)
{
    if (m_filterBar && col >= 0 && col < columnCount() && m_columns[size_t(col)].filterable)
        setFilterEditing(col);
}

void Grid::userEditFilter(int col, const QString& text)
{
    if (!m_filterBar || col < 0 || col >= columnCount() || !m_columns[size_t(col)].filterable)
        return;
    setFilterEditing(col);
    // Written directly, so the view gets no Columns notification for text the user typed. It is
    // stored before onFilterChange, so the handler can read it through filterText.
    m_columns[size_t(col)].filterText = blankControlCharacters(text);
    if (onFilterChange)
        onFilterChange(col);
}

bool Grid::userEditCell(int r, int c, const QString& typedText)
{
    const QString text = blankControlCharacters(typedText);
    if (!m_allowUpdate || locked() || c < 0 || c >= columnCount() || m_columns[size_t(c)].locked)
        return false;
    // May move the recordset, so the permission checks come before it and the old value is read
    // after it.
    if (!userChooseCell(r, c))
        return false;
    // Numbers are typed in the program's number format; one whose separators stand where that format has none
    // ("2.5") is refused, as a number field refuses it, rather than read as 25.
    const Variant old = cellValue(r, c);
    double number = 0;
    const bool isNumber = old.isNumeric() && readTypedNumber(text, number);
    if (old.isNumeric() && !isNumber && IsNumeric(Variant(text)))
        return false;
    // Blank text is stored as Null, also in a number cell. A number is stored only where the old
    // value was numeric; in a text cell, typing 12 stores the text "12".
    const Variant typed = text.trimmed().isEmpty() ? Variant::null() : isNumber ? Variant(number) : Variant(text);
    if (!bound()) {
        setCellValue(r, c, typed);
    } else {
        const int field = fieldColumn(c);
        if (field < 0)
            return false;
        Recordset& rs = *m_binding->recordset();
        rs.Edit();
        rs.Fields(field).setValue(typed);
        rs.Update();
    }
    if (onAfterColUpdate)
        onAfterColUpdate(c);
    return true;
}

} // namespace fq
