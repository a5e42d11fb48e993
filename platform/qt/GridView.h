#pragma once

// The data grid in Qt: a table model over the grid's rows (bound or unbound), read
// on demand and handed to the table view in chunks, so that a list of many
// thousand rows opens at once; the filter bar as a row of line edits above the
// columns and the footers as a row below them, both kept aligned with the columns.

#include "platform/forms/Grid.h"
#include "platform/qt/ControlWidgets.h"

#include <QAbstractTableModel>
#include <QWidget>
#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QTableView;

namespace fq {

class GridModel : public QAbstractTableModel {
public:
    GridModel(QtView& view, Grid& grid, QObject* parent);

    // Rows handed to the table view at a time.
    static constexpr int FetchChunk = 256;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    // The rows up to `row` are handed to the view (the current row must be there to show it).
    void ensureFetched(int row);
    // What the grid told the view of its rows.
    void changed(GridChange change, int first, int count);
    // Another row is current: the record selector moves.
    void currentMoved(int oldRow, int newRow);
    void detach();

private:
    bool styled() const;
    CellStyle style(int row, int col) const;

    QtView& m_view;
    Grid* m_grid;
    int m_fetched = 0;
    mutable int m_styleRow = -1;          // the last row's style, asked once per cell and role
    mutable CellStyle m_rowStyle;
};

// A row of widgets, one per column of a table view, each as wide as its column and
// moving with the columns when they are resized or scrolled.
class ColumnStrip : public QWidget {
public:
    ColumnStrip(QTableView& table, std::function<QWidget*(int column, QWidget* parent)> make, QWidget* parent);
    void setColumnCount(int count);
    // The first `count` columns stand still (the grid's first split); the others scroll.
    void setFrozen(int count);
    int columnCount() const { return int(m_cells.size()); }
    QWidget* cell(int column) const { return m_cells.at(size_t(column)); }
    void relayout();
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QTableView& m_table;
    std::function<QWidget*(int, QWidget*)> m_make;
    QWidget* m_fixed;                     // the cells of the columns that stand still
    QWidget* m_inner;                     // clips the scrolling cells to the columns' area
    std::vector<QWidget*> m_cells;
    int m_frozen = 0;
};

class GridBinding : public ControlBinding {
    Q_OBJECT
public:
    GridBinding(QtView& view, Grid& grid, QWidget* parent);
    ~GridBinding() override;

    QTableView& table() const { return *m_table; }
    QLineEdit* filterEdit(int column) const;
    QLabel* footer(int column) const;

    QWidget* focusWidget() const override;
    void sync(Property property) override;
    void gridChanged(GridChange change, int first, int count) override;
    void detach() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool modelNavigates(int keyCode) const override;

private:
    Grid& grid() const { return static_cast<Grid&>(*m_control); }
    void showColumns();
    void showLayout();
    void showCurrent();
    void showFilterEditing();
    void showSplits();
    void placeFrozen();

    QLabel* m_caption;
    QTableView* m_table;
    GridModel* m_model;
    ColumnStrip* m_filters;
    ColumnStrip* m_footers;
    QTableView* m_frozen = nullptr;       // over the first split's columns, which do not scroll sideways
    int m_frozenCount = 0;
    int m_shownRow = -1;
};

std::unique_ptr<ControlBinding> makeGridBinding(QtView& view, Grid& grid, QWidget* parent);

} // namespace fq
