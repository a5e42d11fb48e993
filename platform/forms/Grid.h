#pragma once

// The data grid: bound to a DataSource (its rows, its current row) or unbound
// (rows held by the grid). Moving the grid's current row moves the bound
// recordset, so the data source's Validate (which may refuse) and Reposition run.

#include "platform/forms/Controls.h"
#include "platform/runtime/Variant.h"

#include <memory>
#include <vector>

namespace fq {

class DataSource;
class SourceBinding;

// A stored value shown as a text in the cell (value items, classic "translate").
struct ValueItem {
    Variant value;
    QString display;
};

struct GridColumn {
    QString caption;
    QString dataField;           // bound: the field; unbound: free
    int width = 1440;            // twips
    bool visible = true;
    bool locked = false;
    QString numberFormat;        // a Format mask; "" shows the value's own text
    Alignment alignment = Alignment::Left;
    std::vector<ValueItem> valueItems;
    QString footerText;
    QString filterText;          // the filter bar's cell of this column
    bool filterable = true;      // a column without a filter cell
};

// Colours and font emphasis of a row or a cell; unset parts keep the grid's look.
struct CellStyle {
    std::optional<OleColor> backColor;
    std::optional<OleColor> foreColor;
    bool bold = false;
    bool italic = false;
};

// A vertical pane of the grid showing the columns from firstColumn up to the next
// split's first column; the first split does not scroll horizontally when there are more.
struct GridSplit {
    int firstColumn = 0;
    bool scrollable = true;
};

class Grid : public Control {
public:
    Grid(Form* form, const QString& name, int index = -1);
    ~Grid() override;

    const QString& caption() const { return m_caption; }
    void setCaption(const QString& v);

    // --- binding -------------------------------------------------------------
    // Bound: rows are the data source's recordset, the current row is its current
    // row. nullptr makes the grid unbound. Declare the data source before the grid
    // in the form class, so that the grid lets go of it before it goes.
    void setDataSource(DataSource* source);
    DataSource* dataSource() const { return m_source; }
    bool bound() const { return m_source != nullptr; }
    // Re-reads row count and current row (the data source calls this after a requery;
    // the program calls it after writing rows through another data source).
    void ReBind();
    void Refresh() { ReBind(); }

    // --- unbound rows --------------------------------------------------------
    void addRow(const std::vector<Variant>& values);
    void setCellValue(int row, int col, const Variant& v);
    void removeRow(int row);
    void clearRows();

    // --- columns -------------------------------------------------------------
    GridColumn& addColumn(const QString& caption, const QString& dataField, int widthTwips = 1440);
    int columnCount() const { return int(m_columns.size()); }
    GridColumn& column(int i);
    const GridColumn& column(int i) const;
    int columnIndex(const QString& dataField) const;  // letter case ignored; -1 when absent
    void removeColumn(int i);
    void clearColumns();
    // After changing columns through column(): the view re-reads them.
    void columnsChanged();

    // --- rows and cells (the view reads through these, row by row on demand) --
    int rowCount() const;
    Variant cellValue(int row, int col) const;
    QString cellText(int row, int col) const;         // number format and value items applied
    CellStyle rowStyle(int row) const;                // alternating colours, then FetchRowStyle
    CellStyle cellStyle(int row, int col) const;      // rowStyle, then FetchCellStyle

    // --- current cell --------------------------------------------------------
    int row() const;                                  // -1 when there are no rows
    // Moves the current row; bound, the recordset moves (its Validate may refuse:
    // then false and the row stays). Raises RowColChange when row or column changed.
    bool setRow(int row);
    int col() const { return m_col; }
    void setCol(int col);
    int leftCol() const { return m_leftCol; }
    void setLeftCol(int col) { m_leftCol = col; }
    // First shown row, for views that keep the classic FirstRow.
    int firstRow() const { return m_firstRow; }
    void setFirstRow(int row) { m_firstRow = row; }

    // --- look ----------------------------------------------------------------
    int splitCount() const { return int(m_splits.size()); }
    const GridSplit& split(int i) const { return m_splits.at(size_t(i)); }
    void addSplit(int firstColumn, bool scrollable = true);
    void clearSplits();                               // back to one split
    bool recordSelectors() const { return m_recordSelectors; }
    void setRecordSelectors(bool v);
    bool columnHeaders() const { return m_columnHeaders; }
    void setColumnHeaders(bool v);
    bool columnFooters() const { return m_columnFooters; }
    void setColumnFooters(bool v);
    void setFooterText(int col, const QString& text);
    bool alternatingRowStyle() const { return m_alternating; }
    void setAlternatingRowStyle(bool v);
    OleColor evenRowColor() const { return m_evenColor; }
    OleColor oddRowColor() const { return m_oddColor; }
    void setRowColors(OleColor even, OleColor odd);
    bool fetchRowStyle() const { return m_fetchRowStyle; }
    void setFetchRowStyle(bool v);
    // Per-row and per-cell styles; called by rowStyle()/cellStyle() for the rows the
    // view draws. Bound grids pass the row's values so that the handler needs no move.
    std::function<void(int row, const std::vector<Variant>& values, CellStyle& style)> onFetchRowStyle;
    std::function<void(int row, int col, const std::vector<Variant>& values, CellStyle& style)> onFetchCellStyle;
    // Tells the view to redraw rows after a change only the style callbacks know about.
    void restyle();

    // --- filter bar ----------------------------------------------------------
    bool filterBar() const { return m_filterBar; }
    void setFilterBar(bool v);
    QString filterText(int col) const;
    void setFilterText(int col, const QString& text); // by code: no FilterChange
    // The column whose filter cell is being edited, -1 for none.
    int filterEditingColumn() const { return m_filterEditing; }
    // Puts a filter cell (back) into editing, as after a requery; -1 ends editing.
    void setFilterEditing(int col);
    std::function<void(int col)> onFilterChange;

    // --- editing switches ----------------------------------------------------
    bool allowUpdate() const { return m_allowUpdate; }
    void setAllowUpdate(bool v);
    bool allowAddNew() const { return m_allowAddNew; }
    void setAllowAddNew(bool v) { m_allowAddNew = v; }
    bool allowDelete() const { return m_allowDelete; }
    void setAllowDelete(bool v) { m_allowDelete = v; }
    // Deletes the current row (bound: through the data source's recordset); raises 3021
    // when there is none and 5 when AllowDelete is off.
    void deleteCurrentRow();

    // --- events --------------------------------------------------------------
    std::function<void(int col)> onHeadClick;
    std::function<void(int lastRow, int lastCol)> onRowColChange;
    std::function<void(int col)> onAfterColUpdate;

    // --- user input (view and test driver) -----------------------------------
    bool userChooseCell(int row, int col);            // click on a cell: row first, then column
    void userHeadClick(int col);
    void userEditFilter(int col, const QString& text);
    // A filter cell clicked into: it edits from now on (the typing that follows filters).
    void userEnterFilter(int col);
    void userEndFilterEditing() { setFilterEditing(-1); }
    // Typing into a cell of an updatable, unlocked column; bound: Edit, write, Update. A number cell refuses a
    // text that reads as a number only by misplaced separators ("2.5"), as a number field does.
    bool userEditCell(int row, int col, const QString& text);

private:
    friend class SourceBinding;
    std::vector<Variant> rowValues(int row) const;
    int fieldColumn(int col) const;                   // bound: the recordset column of a grid column
    void sourceMoved();
    void sourceRowsChanged();
    void currentChanged();                            // tells the view, raises RowColChange

    QString m_caption;
    DataSource* m_source = nullptr;
    std::unique_ptr<SourceBinding> m_binding;
    std::vector<GridColumn> m_columns;
    std::vector<std::vector<Variant>> m_rows;        // unbound rows
    int m_unboundRow = -1;
    int m_lastRow = -1;                               // the current cell RowColChange reports as left
    int m_lastCol = 0;
    int m_lastCount = 0;
    const void* m_lastRecordset = nullptr;
    mutable std::vector<int> m_fieldColumns;          // cache of fieldColumn(), cleared with the columns
    int m_col = 0;
    int m_leftCol = 0;
    int m_firstRow = 0;
    std::vector<GridSplit> m_splits{GridSplit{}};
    bool m_recordSelectors = true;
    bool m_columnHeaders = true;
    bool m_columnFooters = false;
    bool m_alternating = false;
    OleColor m_evenColor = color::White;
    OleColor m_oddColor = 0x00F0F0F0u;
    bool m_fetchRowStyle = false;
    bool m_filterBar = false;
    int m_filterEditing = -1;
    bool m_allowUpdate = true;
    bool m_allowAddNew = false;
    bool m_allowDelete = false;
};

} // namespace fq
