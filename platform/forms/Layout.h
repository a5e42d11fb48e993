#pragma once

// A form's visual layout, declared from its controls: columns and rows, rows of
// caption and field, captioned panels, tab pages, grids, button rows, a tree beside
// a page area. No coordinates: the view arranges them with its own metrics.
//
//   setLayout(layout::column({
//       layout::row({layout::field(panFilter, cboFilter)}),
//       layout::beside(grdList, layout::tabs(tabDetails, {
//           layout::column({layout::field(panNummer, txtNummer), layout::field(panName, txtName)}),
//           layout::column({layout::item(txtAnmerkung)})})),
//       layout::buttons({&cmdNeu, &cmdOK, &cmdSchliessen})}));
//
// A table lines its cells up in columns without filler controls:
//   layout::table({layout::row({layout::gap(), layout::cell(lblStunde), layout::cell(lblJahr)}),
//                  layout::row({layout::cell(lblKosten1), layout::cell(panStunde1), layout::cell(panJahr1)})})

#include <QString>
#include <initializer_list>
#include <vector>

namespace fq {

class Control;

struct LayoutNode {
    enum class Kind {
        Column,     // children one below the other
        Row,        // children side by side
        Field,      // caption (label or panel) and the field it captions, on one line
        Item,       // one control on its own
        Group,      // a frame or captioned panel around its children
        Tabs,       // a tab control; child i is the content of page i
        Buttons,    // a row of buttons, aligned to the trailing edge
        Beside,     // two areas side by side with a movable divider (tree | pages, list | details)
        Stretch,    // empty space that takes what is left
        Table,      // a grid: each child is a row (Kind::Row) of cells in columns that line up across the rows
        Gap,        // an empty table cell
    };

    Kind kind = Kind::Column;
    Control* control = nullptr;       // Item, Field (the field), Group, Tabs
    Control* caption = nullptr;       // Field: the label or panel
    std::vector<LayoutNode> children;
    int stretch = 0;                  // share of spare space among siblings; 0 = natural size
    int widthChars = 0;               // a preferred width in average characters; 0 = natural
    int heightLines = 0;              // a preferred height in text lines; 0 = natural
    int span = 1;                     // table cells: the number of columns the cell covers
    bool dense = false;               // Table: its rows stand close together (a block of many input lines)
};

namespace layout {

LayoutNode column(std::initializer_list<LayoutNode> children, int stretch = 0);
LayoutNode column(std::vector<LayoutNode> children, int stretch = 0);
LayoutNode row(std::initializer_list<LayoutNode> children, int stretch = 0);
LayoutNode row(std::vector<LayoutNode> children, int stretch = 0);
LayoutNode field(Control& caption, Control& field, int widthChars = 0);
LayoutNode item(Control& control, int stretch = 0, int widthChars = 0, int heightLines = 0);
LayoutNode group(Control& frameOrPanel, std::initializer_list<LayoutNode> children, int stretch = 0);
LayoutNode tabs(Control& tabControl, std::initializer_list<LayoutNode> pages, int stretch = 1);
LayoutNode buttons(std::initializer_list<Control*> buttons);
LayoutNode beside(LayoutNode left, LayoutNode right, int leftStretch = 1, int rightStretch = 2);
LayoutNode stretch();
// A table of rows of cells: cell(), gap() and any other node; row i of the list is row i of the grid.
LayoutNode table(std::vector<LayoutNode> rows, int stretch = 0);
// The same with its rows close together, for a window of so many input lines that it must fit on a small screen.
LayoutNode denseTable(std::vector<LayoutNode> rows, int stretch = 0);
LayoutNode cell(Control& control, int span = 1, int widthChars = 0);
LayoutNode gap(int span = 1);

// Every control the declaration names, in declaration order (for checks and views).
std::vector<Control*> controlsOf(const LayoutNode& root);

} // namespace layout
} // namespace fq
