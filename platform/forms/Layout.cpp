/*
 * Builds the tree of LayoutNode values that describes a form's arrangement, and walks it again to
 * list the controls it names. The builders set the kind and the fields it uses, leave the rest at
 * their defaults and return the node by value, so calls nest from the leaves up. A node owns its
 * child nodes but only points to controls, which must therefore outlive the tree.
 */
#include "platform/forms/Layout.h"

namespace fq::layout {

namespace {
LayoutNode node(LayoutNode::Kind kind, std::vector<LayoutNode> children, int stretch)
{
    LayoutNode n;
    n.kind = kind;
    n.children = std::move(children);
    n.stretch = stretch;
    return n;
}
} // namespace

// A braced call picks this overload. The elements of an initializer list are const, so the
// children are copied, while the vector overload moves its list on into the node.
LayoutNode column(std::initializer_list<LayoutNode> children, int stretch)
{
    return node(LayoutNode::Kind::Column, children, stretch);
}

LayoutNode column(std::vector<LayoutNode> children, int stretch)
{
    return node(LayoutNode::Kind::Column, std::move(children), stretch);
}

LayoutNode row(std::initializer_list<LayoutNode> children, int stretch)
{
    return node(LayoutNode::Kind::Row, children, stretch);
}

LayoutNode row(std::vector<LayoutNode> children, int stretch)
{
    return node(LayoutNode::Kind::Row, std::move(children), stretch);
}

LayoutNode field(Control& caption, Control& fieldControl, int widthChars)
{
    LayoutNode n;
    n.kind = LayoutNode::Kind::Field;
    n.caption = &caption;
    n.control = &fieldControl;
    n.widthChars = widthChars;
    return n;
}

LayoutNode item(Control& control, int stretch, int widthChars, int heightLines)
{
    LayoutNode n;
    n.kind = LayoutNode::Kind::Item;
    n.control = &control;
    n.stretch = stretch;
    n.widthChars = widthChars;
    n.heightLines = heightLines;
    return n;
}

LayoutNode group(Control& frameOrPanel, std::initializer_list<LayoutNode> children, int stretch)
{
    LayoutNode n = node(LayoutNode::Kind::Group, children, stretch);
    n.control = &frameOrPanel;
    return n;
}

LayoutNode tabs(Control& tabControl, std::initializer_list<LayoutNode> pages, int stretch)
{
    LayoutNode n = node(LayoutNode::Kind::Tabs, pages, stretch);
    n.control = &tabControl;
    return n;
}

LayoutNode buttons(std::initializer_list<Control*> buttonList)
{
    std::vector<LayoutNode> items;
    // The entries are dereferenced here, so none may be null.
    for (Control* b : buttonList)
        items.push_back(item(*b));
    return node(LayoutNode::Kind::Buttons, std::move(items), 0);
}

LayoutNode beside(LayoutNode left, LayoutNode right, int leftStretch, int rightStretch)
{
    // The two shares replace whatever stretch the nodes were built with: a tabs() node arrives
    // with 1 by default and, as the right side, gets 2.
    left.stretch = leftStretch;
    right.stretch = rightStretch;
    return node(LayoutNode::Kind::Beside, {std::move(left), std::move(right)}, 1);
}

LayoutNode stretch()
{
    LayoutNode n;
    n.kind = LayoutNode::Kind::Stretch;
    n.stretch = 1;
    return n;
}

LayoutNode table(std::vector<LayoutNode> rows, int stretch)
{
    return node(LayoutNode::Kind::Table, std::move(rows), stretch);
}

LayoutNode denseTable(std::vector<LayoutNode> rows, int stretch)
{
    LayoutNode n = table(std::move(rows), stretch);
    n.dense = true;
    return n;
}

LayoutNode cell(Control& control, int span, int widthChars)
{
    // A cell stays Kind::Item with stretch 0; with the default span of 1 it equals item(control).
    LayoutNode n = item(control, 0, widthChars);
    n.span = span;
    return n;
}

LayoutNode gap(int span)
{
    LayoutNode n;
    n.kind = LayoutNode::Kind::Gap;
    n.span = span;
    return n;
}

namespace {
void collect(const LayoutNode& n, std::vector<Control*>& out)
{
    // Pre-order: a field's caption comes before its control, a frame or tab control before its
    // contents. A control named twice is listed twice.
    if (n.caption)
        out.push_back(n.caption);
    if (n.control)
        out.push_back(n.control);
    for (const LayoutNode& c : n.children)
        collect(c, out);
}
} // namespace

std::vector<Control*> controlsOf(const LayoutNode& root)
{
    std::vector<Control*> out;
    collect(root, out);
    return out;
}

} // namespace fq::layout
