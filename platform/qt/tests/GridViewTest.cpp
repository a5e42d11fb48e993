// The grid of the demonstration form in the real Qt view: its rows, its current row and its filter bar.

#include "platform/qt/tests/ViewTestSupport.h"

#include "platform/qt/GridView.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>

namespace fq {
namespace {

using test::DemoView;
using test::logged;

// --- the grid ---------------------------------------------------------------------------------

TEST_F(DemoView, AGridOfManyRowsOpensWithAFewAndFollowsTheCurrentRow)
{
    demo::DemoForm& form = showDemo(20000);
    form.txtName.setText(QStringLiteral("Emmer"));      // the name's check lets the focus go
    form.tabSeiten.setCurrentTab(1);
    QCoreApplication::processEvents();                  // the grid's page is laid out
    auto& grid = static_cast<GridBinding&>(*view.binding(form.grdSorten));
    QTableView& table = grid.table();
    ASSERT_EQ(form.grdSorten.rowCount(), 20000);
    EXPECT_EQ(table.model()->rowCount(), GridModel::FetchChunk);
    EXPECT_EQ(table.model()->data(table.model()->index(0, 1)), QStringLiteral("0001"));
    EXPECT_EQ(table.model()->data(table.model()->index(2, 0)), QStringLiteral("nein"));
    EXPECT_EQ(table.model()->headerData(1, Qt::Horizontal), QStringLiteral("Nr."));

    form.grdSorten.setRow(19999);
    EXPECT_EQ(table.model()->rowCount(), 20000);
    EXPECT_EQ(table.currentIndex().row(), 19999);
    EXPECT_EQ(table.model()->data(table.model()->index(19999, 2)), QStringLiteral("Sorte 20000"));

    // A click on a cell moves the recordset (Reposition runs) and the record selector.
    form.log.clear();
    const QRect cell = table.visualRect(table.model()->index(19995, 2));
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(form.grdSorten.row(), 19995);
    EXPECT_EQ(form.grdSorten.col(), 2);
    EXPECT_TRUE(logged(form.log, QStringLiteral("datListe.Reposition")));
    EXPECT_FALSE(table.model()->headerData(19995, Qt::Vertical).toString().isEmpty());
    QTest::keyClick(&table, Qt::Key_Up);
    EXPECT_EQ(form.grdSorten.row(), 19994);
    EXPECT_EQ(table.currentIndex().row(), 19994);

    // The data source refuses to leave the row: the table stays on it.
    form.datListe.Validate.connect([](ValidateEvent& e) { e.cancel = true; });
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, table.visualRect(table.model()->index(19990, 1)).center());
    EXPECT_EQ(form.grdSorten.row(), 19994);
    EXPECT_EQ(table.currentIndex().row(), 19994);
}

TEST_F(DemoView, TheFilterBarIsARowOfEditsAboveTheColumns)
{
    demo::DemoForm& form = showDemo(30);
    form.txtName.setText(QStringLiteral("Emmer"));
    form.tabSeiten.setCurrentTab(1);
    QCoreApplication::processEvents();
    auto& grid = static_cast<GridBinding&>(*view.binding(form.grdSorten));
    QTableView& table = grid.table();
    QLineEdit* filter = grid.filterEdit(2);
    ASSERT_NE(filter, nullptr);
    EXPECT_TRUE(filter->isVisible());
    // Each filter cell stands over its column and is as wide.
    EXPECT_EQ(filter->width(), table.columnWidth(2));
    QWidget* gridWidget = view.widget(form.grdSorten);
    EXPECT_EQ(filter->mapTo(gridWidget, QPoint(0, 0)).x(),
              table.viewport()->mapTo(gridWidget, QPoint(table.columnViewportPosition(2), 0)).x());
    EXPECT_LT(filter->mapTo(gridWidget, QPoint(0, 0)).y(), table.mapTo(gridWidget, QPoint(0, 0)).y());

    form.log.clear();
    // The click into the cell keeps the focus there: what the user types next goes to the focused widget.
    QTest::mouseClick(filter, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), filter);
    EXPECT_EQ(form.grdSorten.filterEditingColumn(), 2);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Sorte 2"));
    EXPECT_TRUE(logged(form.log, QStringLiteral("grdSorten.FilterChange 2 Sorte 2")));
    // "Sorte 2" and "Sorte 20" .. "Sorte 29": the list was queried again and editing went on.
    EXPECT_EQ(table.model()->rowCount(), 11);
    EXPECT_EQ(filter->text(), QStringLiteral("Sorte 2"));
    EXPECT_TRUE(filter->hasFocus());
    EXPECT_EQ(form.activeControl(), &form.grdSorten);

    QTest::mouseClick(table.horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(table.columnViewportPosition(1) + 5, 5));
    EXPECT_TRUE(logged(form.log, QStringLiteral("grdSorten.HeadClick 1")));

    // With a second split the first column stands still while the others scroll sideways.
    form.grdSorten.addSplit(1);
    form.grdSorten.column(2).width = 30000;             // wider than the window: the table scrolls sideways
    form.grdSorten.columnsChanged();
    auto* frozen = table.findChild<QTableView*>(QStringLiteral("frozen"));
    ASSERT_NE(frozen, nullptr);
    EXPECT_TRUE(frozen->isVisible());
    EXPECT_EQ(frozen->width(), table.columnWidth(0));
    EXPECT_TRUE(frozen->isColumnHidden(1));
    EXPECT_EQ(grid.filterEdit(0)->mapTo(gridWidget, QPoint(0, 0)).x(), frozen->mapTo(gridWidget, QPoint(0, 0)).x());
    ASSERT_GT(table.horizontalScrollBar()->maximum(), 0);
    table.horizontalScrollBar()->setValue(table.horizontalScrollBar()->maximum());
    EXPECT_LT(grid.filterEdit(2)->x(), 0) << "the wide column's filter scrolled with it";
    EXPECT_EQ(grid.filterEdit(0)->mapTo(gridWidget, QPoint(0, 0)).x(), frozen->mapTo(gridWidget, QPoint(0, 0)).x());
    QTest::mouseClick(frozen->viewport(), Qt::LeftButton, {}, frozen->visualRect(frozen->model()->index(3, 0)).center());
    EXPECT_EQ(form.grdSorten.row(), 3);
    form.grdSorten.clearSplits();
    EXPECT_FALSE(frozen->isVisible());

    // Footers below the columns; a cell edited in the table is written through the grid.
    form.grdSorten.setColumnFooters(true);
    form.grdSorten.setFooterText(2, QStringLiteral("11 Sorten"));
    ASSERT_NE(grid.footer(2), nullptr);
    EXPECT_TRUE(grid.footer(2)->isVisible());
    EXPECT_EQ(grid.footer(2)->text(), QStringLiteral("11 Sorten"));
    EXPECT_EQ(grid.footer(2)->width(), table.columnWidth(2));
    ASSERT_TRUE(table.model()->flags(table.model()->index(0, 2)) & Qt::ItemIsEditable);
    EXPECT_TRUE(table.model()->setData(table.model()->index(0, 2), QStringLiteral("Sorte 2a")));
    EXPECT_EQ(form.grdSorten.cellText(0, 2), QStringLiteral("Sorte 2a"));
    form.grdSorten.column(2).locked = true;
    form.grdSorten.columnsChanged();
    EXPECT_FALSE(table.model()->flags(table.model()->index(0, 2)) & Qt::ItemIsEditable);
}

} // namespace
} // namespace fq
