/*
 * Shows a grid as a table view with a filter strip above it and a footer strip below, while the
 * grid itself stays the owner of rows, current cell and editing. What the grid reports arrives
 * through gridChanged() and sync(), which update the table model first and then the widgets. What
 * the user does travels the other way, through run() into the application's input, and the view is
 * then set back to whatever the grid says. A Syncing guard marks the first direction, so that a
 * selection set from the grid is not taken for a click. The model knows just a leading part of the
 * rows, so a row has to be fetched before an index to it can be made.
 */
#include "platform/qt/GridView.h"

#include "platform/forms/Application.h"
#include "platform/qt/QtConvert.h"
#include "platform/qt/QtView.h"

#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace fq {

namespace {
// Left leaves the switch by its break and shares the final return, which also gives the function a
// result for a value outside the three cases.
Qt::Alignment cellAlignment(Alignment a)
{
    switch (a) {
    case Alignment::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case Alignment::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
    case Alignment::Left: break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// Returned by headerData() as the vertical header's text for the grid's current row; the other
// rows get an empty string there instead of Qt's row numbers.
const QString recordSelectorMark = QStringLiteral("\u25B6");
} // namespace

// --- the model -------------------------------------------------------------------------

GridModel::GridModel(QtView& view, Grid& grid, QObject* parent)
    : QAbstractTableModel(parent), m_view(view), m_grid(&grid), m_fetched(std::min(grid.rowCount(), FetchChunk))
{
}

// Answers with the rows announced so far, not with the grid's own count: the two differ until
// fetchMore() has caught up. A valid parent has no children, as the table is flat.
int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_fetched; }

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_grid ? 0 : m_grid->columnCount();
}

// Tells whether asking for a style can give anything, so that a plain grid answers the three style
// roles without a call per cell. It reads m_grid unchecked; data() has tested it before.
bool GridModel::styled() const
{
    return m_grid->alternatingRowStyle() || (m_grid->fetchRowStyle() && m_grid->onFetchRowStyle)
        || bool(m_grid->onFetchCellStyle);
}

CellStyle GridModel::style(int row, int col) const
{
    // A cell handler may answer differently for each column, so its result is not kept. Without
    // one the style depends on the row alone, and the cells of a row painted one after another
    // share a single rowStyle() call.
    if (m_grid->onFetchCellStyle)
        return m_grid->cellStyle(row, col);
    if (row != m_styleRow) {
        m_rowStyle = m_grid->rowStyle(row);
        m_styleRow = row;
    }
    return m_rowStyle;
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    // The column is tested against the grid as it is now, because a view can still ask with an
    // index made before the columns changed.
    if (!m_grid || !index.isValid() || index.column() >= m_grid->columnCount())
        return {};
    const int row = index.row();
    const int col = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return m_grid->cellText(row, col);
    case Qt::TextAlignmentRole:
        return int(cellAlignment(m_grid->column(col).alignment));
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
    case Qt::FontRole: {
        if (!styled())
            return {};
        const CellStyle s = style(row, col);
        // An empty variant leaves the colour to the view's palette, so a style without a colour
        // looks like an ordinary cell.
        if (role == Qt::BackgroundRole)
            return s.backColor ? QVariant(toQColor(*s.backColor)) : QVariant();
        if (role == Qt::ForegroundRole)
            return s.foreColor ? QVariant(toQColor(*s.foreColor)) : QVariant();
        if (!s.bold && !s.italic)
            return {};
        // Just bold and italic are set on this font; Qt's item delegate takes the family and size
        // from the view's font.
        QFont f;
        f.setBold(s.bold);
        f.setItalic(s.italic);
        return f;
    }
    default:
        return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (!m_grid || role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section < m_grid->columnCount() ? m_grid->column(section).caption : QString();
    return section == m_grid->row() ? recordSelectorMark : QString();
}

// A cell can be edited when the grid allows updates, the grid is not locked and its column is not
// locked; one of these failing is enough to refuse it.
Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (m_grid && index.isValid() && m_grid->allowUpdate() && !m_grid->locked()
        && !m_grid->column(index.column()).locked)
        f |= Qt::ItemIsEditable;
    return f;
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!m_grid || role != Qt::EditRole || !index.isValid())
        return false;
    bool written = false;
    Grid& grid = *m_grid;
    // The edit goes through the application's input like any other user action, and its answer
    // becomes the result. If the edit is not carried out, written stays false. No dataChanged is
    // emitted here: that comes from changed(), when the grid reports the row.
    m_view.run([&] { written = m_view.app().input().editGridCell(grid, index.row(), index.column(), value.toString()); });
    return written;
}

// Dropping the grid inside a model reset makes the views forget their indexes and see zero rows
// and columns. The other methods test m_grid, so late calls from a view get empty answers. A
// second call just resets an empty model.
void GridModel::detach()
{
    beginResetModel();
    m_grid = nullptr;
    m_fetched = 0;
    endResetModel();
}

bool GridModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && m_grid && m_fetched < m_grid->rowCount();
}

void GridModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    // Takes the next chunk, cut off at the grid's last row: with 600 rows the count goes from 256
    // to 512 and then to 600. The last row passed to beginInsertRows() is inclusive, hence upTo -
    // 1.
    const int upTo = std::min(m_grid->rowCount(), m_fetched + FetchChunk);
    beginInsertRows({}, m_fetched, upTo - 1);
    m_fetched = upTo;
    endInsertRows();
}

void GridModel::ensureFetched(int row)
{
    if (!m_grid || row < m_fetched)
        return;
    // Rounds up to the end of the chunk holding the row: row 300 gives (300 / 256 + 1) * 256 =
    // 512, or 400 if the grid has 400 rows. The test below avoids announcing an empty range when
    // nothing is gained.
    const int upTo = std::min(m_grid->rowCount(), (row / FetchChunk + 1) * FetchChunk);
    if (upTo <= m_fetched)
        return;
    beginInsertRows({}, m_fetched, upTo - 1);
    m_fetched = upTo;
    endInsertRows();
}

void GridModel::changed(GridChange change, int first, int count)
{
    if (!m_grid)
        return;
    // The cached style may belong to a row that has moved or changed its data, so it is dropped
    // for each kind of change.
    m_styleRow = -1;
    switch (change) {
    case GridChange::Reset:
        beginResetModel();
        // Starts again with the first chunk; a current row further down is brought back by
        // ensureFetched() when the binding shows it.
        m_fetched = std::min(m_grid->rowCount(), FetchChunk);
        endResetModel();
        break;
    case GridChange::RowsInserted:
        // Rows past what the view has are fetched when it scrolls there.
        if (first <= m_fetched && m_fetched < first + count + FetchChunk) {
            // Rows appended at the fetched end are announced at once: with 10 fetched and one row
            // added at 10, upTo becomes 11 and row 10 is inserted.
            const int upTo = std::min(m_grid->rowCount(), std::max(m_fetched, first + count));
            if (upTo > m_fetched) {
                beginInsertRows({}, m_fetched, upTo - 1);
                m_fetched = upTo;
                endInsertRows();
            }
        }
        break;
    case GridChange::RowsRemoved: {
        // Clips the range to what the view knows. With 256 rows fetched, removing 10 from row 250
        // gives last = 255, so 6 rows are announced and 250 stay fetched. A range wholly past the
        // fetched rows announces nothing.
        const int last = std::min(first + count, m_fetched) - 1;
        if (first < m_fetched && last >= first) {
            beginRemoveRows({}, first, last);
            m_fetched -= last - first + 1;
            endRemoveRows();
        }
        break;
    }
    case GridChange::RowsChanged: {
        // The same clipping as for removal, since the view must not be given indexes of rows it
        // has not been told about.
        const int last = std::min(first + count, m_fetched) - 1;
        if (first < m_fetched && last >= first)
            emit dataChanged(index(first, 0), index(last, std::max(0, columnCount() - 1)));
        break;
    }
    }
}

void GridModel::currentMoved(int oldRow, int newRow)
{
    // Both header cells are redrawn, one to lose the mark and one to gain it. The range test drops
    // -1, which stands for no row, and rows not fetched yet; those read their mark when they are
    // first drawn.
    for (int r : {oldRow, newRow})
        if (r >= 0 && r < m_fetched)
            emit headerDataChanged(Qt::Vertical, r, r);
}

// --- the strip of column-aligned widgets -----------------------------------------------------

ColumnStrip::ColumnStrip(QTableView& table, std::function<QWidget*(int, QWidget*)> make, QWidget* parent)
    : QWidget(parent), m_table(table), m_make(std::move(make)), m_fixed(new QWidget(this)), m_inner(new QWidget(this))
{
    // Resizing, moving or scrolling the columns changes where the cells belong, and
    // geometriesChanged covers the remaining header changes. Each of these signals leads to a full
    // relayout().
    QHeaderView* header = m_table.horizontalHeader();
    connect(header, &QHeaderView::sectionResized, this, &ColumnStrip::relayout);
    connect(header, &QHeaderView::sectionMoved, this, &ColumnStrip::relayout);
    connect(header, &QHeaderView::geometriesChanged, this, &ColumnStrip::relayout);
    connect(m_table.horizontalScrollBar(), &QScrollBar::valueChanged, this, &ColumnStrip::relayout);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void ColumnStrip::setColumnCount(int count)
{
    // Cells are added and removed at the end, so those of the remaining columns keep their widget
    // with its text. The size before the push is the new cell's column: with 3 cells present, the
    // next is made for column 3.
    while (int(m_cells.size()) > count) {
        delete m_cells.back();
        m_cells.pop_back();
    }
    while (int(m_cells.size()) < count)
        m_cells.push_back(m_make(int(m_cells.size()), m_inner));
    relayout();
    updateGeometry();
}

QSize ColumnStrip::sizeHint() const
{
    int h = 0;
    for (QWidget* c : m_cells)
        h = std::max(h, c->sizeHint().height());
    // The width is left to the surrounding layout; the height is that of the tallest cell, or 0
    // without cells.
    return {0, h};
}

void ColumnStrip::resizeEvent(QResizeEvent*) { relayout(); }

void ColumnStrip::setFrozen(int count)
{
    m_frozen = count;
    relayout();
}

// Places each cell over its column, in the strip's own coordinates. Cells of frozen columns are
// lined up from the left in m_fixed and ignore scrolling; the others follow the header inside
// m_inner, which cuts off what has scrolled out to the left.
void ColumnStrip::relayout()
{
    QHeaderView* header = m_table.horizontalHeader();
    const QHeaderView* rows = m_table.verticalHeader();
    // The columns begin after the table's frame and its row header, so the strip leaves the same
    // space free. With a frame of 1, a row header of 20 and frozen columns of 80 and 60, m_fixed
    // starts at 21 and m_inner at 161.
    const int left = m_table.frameWidth() + (rows->isVisible() ? rows->width() : 0);
    int frozenWidth = 0;
    for (int i = 0; i < std::min(m_frozen, header->count()); ++i)
        if (!header->isSectionHidden(i))
            frozenWidth += header->sectionSize(i);
    m_fixed->setGeometry(left, 0, frozenWidth, height());
    m_inner->setGeometry(left + frozenWidth, 0, std::max(0, m_table.viewport()->width() - frozenWidth), height());
    int fixedX = 0;
    for (int i = 0; i < int(m_cells.size()); ++i) {
        QWidget* cell = m_cells[size_t(i)];
        // The strip can hold more cells than the header has sections while the columns are
        // changing; such cells are hidden and no size is asked for them.
        if (i >= header->count() || header->isSectionHidden(i)) {
            cell->hide();
            continue;
        }
        QWidget* area = i < m_frozen ? m_fixed : m_inner;
        if (cell->parentWidget() != area)
            cell->setParent(area);
        // The header counts from the left edge of the viewport, m_inner from the end of the frozen
        // columns. With 140 frozen pixels, a column at 140 lands at 0, and after scrolling by 30
        // at -30, where its left part is clipped.
        const int x = i < m_frozen ? fixedX : header->sectionViewportPosition(i) - frozenWidth;
        cell->setGeometry(x, 0, header->sectionSize(i), height());
        // Needed even for a cell that was visible before, because setParent() hides a widget.
        cell->show();
        if (i < m_frozen)
            fixedX += header->sectionSize(i);
    }
}

// --- the binding -----------------------------------------------------------------------------

GridBinding::GridBinding(QtView& view, Grid& g, QWidget* parent)
    : ControlBinding(view, g, new QWidget(parent)), m_caption(new QLabel(m_widget)),
      m_table(new QTableView(m_widget)), m_model(new GridModel(view, g, this))
{
    m_table->setObjectName(QStringLiteral("table"));
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setWordWrap(false);
    // Uniform rows keep a list of many thousand rows as quick as a short one.
    QHeaderView* rows = m_table->verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    // One height serves all rows, taken from the table's font: a height of 16 and a descent of 3
    // give 21 pixels.
    rows->setDefaultSectionSize(m_table->fontMetrics().height() + m_table->fontMetrics().descent() + 2);
    rows->setDefaultAlignment(Qt::AlignCenter);
    m_table->horizontalHeader()->setSectionsClickable(true);
    m_table->horizontalHeader()->setHighlightSections(false);
    // Keys arrive at the table itself and mouse events at its viewport, so both are watched.
    watch(m_table);
    watch(m_table->viewport());
    m_widget->setFocusProxy(m_table);

    m_filters = new ColumnStrip(*m_table, [this](int col, QWidget* parent) {
        auto* edit = new QLineEdit(parent);
        edit->setObjectName(QStringLiteral("filter%1").arg(col));
        watch(edit);
        // textEdited is emitted for the user's typing but not for setText(), so showColumns() can
        // fill the cell without reporting a filter edit.
        connect(edit, &QLineEdit::textEdited, this, [this, col](const QString& text) {
            run([&](UserInput& in) { in.editGridFilter(grid(), col, text); });
        });
        return edit;
    }, m_widget);
    m_footers = new ColumnStrip(*m_table, [](int col, QWidget* parent) {
        auto* label = new QLabel(parent);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        return label;
    }, m_widget);

    auto* layout = new QVBoxLayout(m_widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_caption);
    layout->addWidget(m_filters);
    layout->addWidget(m_table, 1);
    layout->addWidget(m_footers);

    // The connection has to come after setModel(), which creates the selection model.
    connect(m_table->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                // Selections set by this binding come with syncing() true and stop here; otherwise
                // showCurrent() would lead back into this handler.
                if (syncing() || !current.isValid())
                    return;
                if (!pressDropped())
                    run([&](UserInput& in) { in.chooseGridCell(grid(), current.row(), current.column()); });
                // The grid may have kept its old cell or chosen another, and a dropped press never
                // reached it, so the view is set to the grid's current cell again. The run may
                // also have ended with the binding detached, in which case there is no grid to
                // ask.
                if (m_control)
                    showCurrent();
            });
    connect(m_table->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int col) {
        run([&](UserInput& in) { in.gridHeadClick(grid(), col); });
    });
    connect(m_table, &QTableView::doubleClicked, this, [this] {
        run([&](UserInput& in) { in.dblClick(*m_control); });
    });
}

// The model is a child object and is deleted later, by QObject's destructor; until then it must
// not reach for the grid.
GridBinding::~GridBinding() { m_model->detach(); }

void GridBinding::detach()
{
    // The model lets go of the grid before the base class does its part, so the views hold no rows
    // of it by then.
    m_model->detach();
    ControlBinding::detach();
}

QLineEdit* GridBinding::filterEdit(int column) const
{
    // The cast relies on the factory given to m_filters in the constructor, which makes nothing
    // but line edits. A column out of range, such as -1 for no filter being edited, gives nullptr.
    return column >= 0 && column < m_filters->columnCount() ? static_cast<QLineEdit*>(m_filters->cell(column)) : nullptr;
}

QLabel* GridBinding::footer(int column) const
{
    return column >= 0 && column < m_footers->columnCount() ? static_cast<QLabel*>(m_footers->cell(column)) : nullptr;
}

QWidget* GridBinding::focusWidget() const
{
    // While a filter cell is being edited the focus belongs there, otherwise to the table. After
    // detaching there is no grid to ask, and the table is the answer.
    if (m_control) {
        if (QLineEdit* edit = filterEdit(grid().filterEditingColumn()))
            return edit;
    }
    return m_table;
}

bool GridBinding::modelNavigates(int keyCode) const
{
    switch (keyCode) {
    case key::Up: case key::Down: case key::PageUp: case key::PageDown:
    case key::Home: case key::End: case key::Left: case key::Right:
        return true;
    default:
        return false;
    }
}

bool GridBinding::eventFilter(QObject* watched, QEvent* event)
{
    // The frozen view is no part of a layout, so its height has to follow the table's by hand.
    if (watched == m_table && event->type() == QEvent::Resize)
        placeFrozen();
    // A click into a filter cell makes it the editing one, so that the focus stays there for the typing.
    if (event->type() == QEvent::FocusIn && m_control && m_view.userFocusAllowed(static_cast<QFocusEvent*>(event)->reason())) {
        for (int col = 0; col < m_filters->columnCount(); ++col)
            if (watched == m_filters->cell(col) && grid().filterEditingColumn() != col) {
                // Done just when the grid does not already have this column as the editing one, so
                // focus set by showFilterEditing() is not reported back. Returning false lets the
                // line edit handle the event as well.
                m_view.runFocusMove([&] { m_view.app().input().enterGridFilter(grid(), col); });
                return false;
            }
    }
    // The filter cells edit like any line edit; only the focus and Tab go to the model.
    if (watched != m_table && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        const auto* k = static_cast<QKeyEvent*>(event);
        // Returning false hands the key to the watched widget itself, so arrows and Home move the
        // text cursor in a filter cell instead of the grid's current row.
        if (k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab)
            return false;
    }
    return ControlBinding::eventFilter(watched, event);
}

void GridBinding::sync(Property p)
{
    switch (p) {
    case Property::Caption:
        m_caption->setText(grid().caption());
        m_caption->setVisible(!grid().caption().isEmpty());
        break;
    case Property::Columns: {
        // Covers the model reset and the new selection together, since both can change the view's
        // current index.
        Syncing s(*this);
        showColumns();
        showCurrent();
        break;
    }
    case Property::Layout:
        showLayout();
        break;
    case Property::CurrentCell:
        showCurrent();
        break;
    case Property::FilterEditing:
        showFilterEditing();
        break;
    case Property::Locked:
        m_table->setEditTriggers(grid().allowUpdate() && !grid().locked()
                                     ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                     : QAbstractItemView::NoEditTriggers);
        // The frozen view has its own triggers and would otherwise keep the ones it had before.
        if (m_frozen)
            m_frozen->setEditTriggers(m_table->editTriggers());
        break;
    default:
        ControlBinding::sync(p);
        break;
    }
}

void GridBinding::gridChanged(GridChange change, int first, int count)
{
    {
        // The guard ends with this block; showCurrent() below sets up its own.
        Syncing s(*this);
        m_model->changed(change, first, count);
    }
    // After a reset no row counts as shown, so showCurrent() announces the current row anew even
    // if its number is the same.
    if (change == GridChange::Reset)
        m_shownRow = -1;
    showCurrent();
}

void GridBinding::showColumns()
{
    const Grid& g = grid();
    // The reset comes first, because the header has to know the new columns before they can be
    // hidden or given a width.
    m_model->changed(GridChange::Reset, 0, g.rowCount());
    // A column is at least as wide as its caption in the desktop's font.
    const QFontMetrics captions = m_table->horizontalHeader()->fontMetrics();
    for (int c = 0; c < g.columnCount(); ++c) {
        const GridColumn& col = g.column(c);
        m_table->setColumnHidden(c, !col.visible);
        // The 12 pixels are room around the caption: a column of 40 pixels with a caption of 50
        // becomes 62 wide.
        m_table->setColumnWidth(c, std::max(twipsToPixelsX(col.width), captions.horizontalAdvance(col.caption) + 12));
    }
    m_filters->setColumnCount(g.columnCount());
    m_footers->setColumnCount(g.columnCount());
    for (int c = 0; c < g.columnCount(); ++c) {
        const GridColumn& col = g.column(c);
        QLineEdit* edit = filterEdit(c);
        // Setting the text moves the cursor to the end, so an unchanged text is left alone and the
        // user can go on typing in the middle of it.
        if (edit->text() != col.filterText)
            edit->setText(col.filterText);
        edit->setEnabled(col.filterable);
        footer(c)->setText(col.footerText);
        footer(c)->setAlignment(cellAlignment(col.alignment));
    }
    m_shownRow = -1;
    showSplits();
}

// With more than one split the first one's columns stand still: a second view of the
// same rows lies over them, sharing the selection, scrolled with the table.
void GridBinding::showSplits()
{
    const Grid& g = grid();
    // The second split's first column is also the number of columns before it: if it is 2, columns
    // 0 and 1 stand still. The clamp keeps the count within the existing columns.
    m_frozenCount = g.splitCount() >= 2 ? std::clamp(g.split(1).firstColumn, 0, g.columnCount()) : 0;
    m_filters->setFrozen(m_frozenCount);
    m_footers->setFrozen(m_frozenCount);
    if (m_frozenCount == 0) {
        if (m_frozen)
            m_frozen->hide();
        return;
    }
    // Made once, when first needed, and from then on just hidden and shown again, so the
    // connections below are not doubled.
    if (!m_frozen) {
        m_frozen = new QTableView(m_table);
        m_frozen->setObjectName(QStringLiteral("frozen"));
        m_frozen->setModel(m_model);
        // Must follow setModel(), which gives the view a selection model of its own. With the
        // shared one, a click on a frozen column reaches the same currentChanged handler as a
        // click in the table.
        m_frozen->setSelectionModel(m_table->selectionModel());
        m_frozen->setSelectionBehavior(QAbstractItemView::SelectRows);
        // The keyboard stays with m_table, whose key events are the ones passed on to the model.
        m_frozen->setFocusPolicy(Qt::NoFocus);
        watch(m_frozen->viewport());
        m_frozen->setFrameStyle(QFrame::NoFrame);
        m_frozen->setWordWrap(false);
        m_frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_frozen->verticalHeader()->hide();
        m_frozen->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        m_frozen->verticalHeader()->setDefaultSectionSize(m_table->verticalHeader()->defaultSectionSize());
        m_frozen->horizontalHeader()->setHighlightSections(false);
        // The two scroll bars drive each other. This comes to rest by itself, as valueChanged is
        // not emitted when the value stays the same.
        connect(m_frozen->verticalScrollBar(), &QScrollBar::valueChanged, m_table->verticalScrollBar(),
                &QScrollBar::setValue);
        connect(m_table->verticalScrollBar(), &QScrollBar::valueChanged, m_frozen->verticalScrollBar(),
                &QScrollBar::setValue);
        connect(m_table->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int col, int, int width) {
            if (col < m_frozenCount) {
                m_frozen->setColumnWidth(col, width);
                placeFrozen();
            }
        });
        connect(m_table->verticalHeader(), &QHeaderView::geometriesChanged, this, &GridBinding::placeFrozen);
        // Header clicks and double clicks are signals of the single view and do not come through
        // the shared selection, so they are connected again here.
        connect(m_frozen->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int col) {
            run([&](UserInput& in) { in.gridHeadClick(grid(), col); });
        });
        connect(m_frozen, &QTableView::doubleClicked, this, [this] {
            run([&](UserInput& in) { in.dblClick(*m_control); });
        });
    }
    for (int c = 0; c < g.columnCount(); ++c) {
        m_frozen->setColumnHidden(c, c >= m_frozenCount || !g.column(c).visible);
        m_frozen->setColumnWidth(c, m_table->columnWidth(c));
    }
    m_frozen->horizontalHeader()->setVisible(g.columnHeaders());
    m_frozen->setEditTriggers(m_table->editTriggers());
    // The connections above pass on later changes only; the present position has to be copied.
    m_frozen->verticalScrollBar()->setValue(m_table->verticalScrollBar()->value());
    placeFrozen();
    m_frozen->show();
}

void GridBinding::placeFrozen()
{
    if (!m_frozen || m_frozenCount == 0)
        return;
    int width = 0;
    for (int c = 0; c < m_frozenCount; ++c)
        if (!m_table->isColumnHidden(c))
            width += m_table->columnWidth(c);
    const QHeaderView* rows = m_table->verticalHeader();
    const QHeaderView* heads = m_table->horizontalHeader();
    const int frame = m_table->frameWidth();
    // Lies inside the table's frame, right of the row header, and covers the column headers and
    // the viewport but not the horizontal scroll bar. With a frame of 1, a row header of 20 and
    // columns of 80 and 60, it starts at 21, 1 and is 140 wide.
    m_frozen->setGeometry(frame + (rows->isVisible() ? rows->width() : 0), frame, width,
                          m_table->viewport()->height() + (heads->isVisible() ? heads->height() : 0));
}

void GridBinding::showLayout()
{
    const Grid& g = grid();
    m_table->verticalHeader()->setVisible(g.recordSelectors());
    m_table->horizontalHeader()->setVisible(g.columnHeaders());
    m_filters->setVisible(g.filterBar());
    m_footers->setVisible(g.columnFooters());
    // Comes after the headers are shown or hidden, since the frozen view's place depends on both.
    // The strips are laid out again for the same reason: the row header shifts their left edge.
    showSplits();
    m_filters->relayout();
    m_footers->relayout();
}

void GridBinding::showCurrent()
{
    Syncing s(*this);
    const Grid& g = grid();
    const int row = g.row();
    if (row != m_shownRow) {
        m_model->currentMoved(m_shownRow, row);
        m_shownRow = row;
    }
    // Without a current row or without columns there is no cell to mark, so the selection is
    // emptied.
    if (row < 0 || g.columnCount() == 0) {
        m_table->selectionModel()->clear();
        return;
    }
    // index() gives an invalid index for a row the model has not announced, so the row is fetched
    // first.
    m_model->ensureFetched(row);
    const QModelIndex index = m_model->index(row, std::clamp(g.col(), 0, g.columnCount() - 1));
    if (m_table->selectionModel()->currentIndex() != index)
        m_table->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // Done even when the index is unchanged, so that a current row scrolled out of sight comes
    // back into view.
    m_table->scrollTo(index);
}

void GridBinding::showFilterEditing()
{
    const int col = grid().filterEditingColumn();
    QLineEdit* edit = col >= 0 ? filterEdit(col) : nullptr;
    if (!edit)
        return;
    Syncing s(*this);
    edit->setFocus(Qt::OtherFocusReason);
    // Puts the cursor behind the text without selecting it, so that the next key adds to the
    // filter instead of replacing it.
    edit->end(false);
}

std::unique_ptr<ControlBinding> makeGridBinding(QtView& view, Grid& grid, QWidget* parent)
{
    return std::make_unique<GridBinding>(view, grid, parent);
}

} // namespace fq
