/*
 * Shows a Bar as the menu bar, toolbars and task pane of a QMainWindow and passes what the user
 * does back to it. A change of tools, enabled or visible state rebuilds the whole set: clear()
 * takes the old widgets out, then rebuild() walks the bands and makes the actions through
 * makeAction(). A triggered action goes back to the bar as a tool name, and moves and resizes of a
 * toolbar go back as band geometry. Pull-down and popup bands get a menu when a submenu tool names
 * them or popup() opens them.
 */
#include "platform/qt/BarView.h"

#include "platform/forms/Application.h"
#include "platform/qt/QtConvert.h"
#include "platform/qt/QtIcons.h"
#include "platform/qt/QtView.h"

#include <QAction>
#include <QCursor>
#include <QDockWidget>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace fq {

namespace {
// Submenus name their band, so a band that leads back to itself would recurse without end. At
// depth 8 fillMenu() stops adding submenus.
constexpr int MaxMenuDepth = 8;

// Floating has no counterpart among the docking areas, so such a band is added at the top.
Qt::ToolBarArea toolBarArea(DockArea area)
{
    switch (area) {
    case DockArea::Bottom: return Qt::BottomToolBarArea;
    case DockArea::Left: return Qt::LeftToolBarArea;
    case DockArea::Right: return Qt::RightToolBarArea;
    case DockArea::Top: case DockArea::Floating: break;
    }
    return Qt::TopToolBarArea;
}

DockArea dockArea(Qt::ToolBarArea area)
{
    switch (area) {
    case Qt::BottomToolBarArea: return DockArea::Bottom;
    case Qt::LeftToolBarArea: return DockArea::Left;
    case Qt::RightToolBarArea: return DockArea::Right;
    default: return DockArea::Top;
    }
}
} // namespace

BarBinding::BarBinding(QtView& view, Bar& bar, QMainWindow& window)
    : ControlBinding(view, bar, nullptr), m_window(&window)
{
}

// The widgets belong to the window and would stay in it after the binding is gone.
BarBinding::~BarBinding() { clear(); }

void BarBinding::sync(Property p)
{
    // These three decide which widgets exist and how they look. The set is built anew instead of
    // patched, so pointers from action() and toolbar() do not outlast such a change.
    if (p == Property::Tools || p == Property::Enabled || p == Property::Visible)
        rebuild();
}

// Ignores case. A tool shown in several bands has an action for each; the one built first is
// returned.
QAction* BarBinding::action(const QString& toolName) const
{
    for (const auto& [name, action] : m_actions)
        if (action && name.compare(toolName, Qt::CaseInsensitive) == 0)
            return action;
    return nullptr;
}

QToolBar* BarBinding::toolbar(const QString& bandName) const
{
    for (const auto& tb : m_toolbars)
        if (tb && tb->objectName().compare(bandName, Qt::CaseInsensitive) == 0)
            return tb;
    return nullptr;
}

// What one build made goes later, not now: the action being triggered may be the
// one whose handler changed the bar.
void BarBinding::clear()
{
    if (!m_window)
        return;
    if (m_window->menuBar())
        m_window->menuBar()->clear();
    for (auto& tb : m_toolbars)
        if (tb) {
            // Takes the toolbar out of the layout at once; otherwise old and new ones would stand
            // side by side until the deferred deletion.
            m_window->removeToolBar(tb);
            tb->deleteLater();
        }
    m_toolbars.clear();
    if (m_taskPane) {
        m_window->removeDockWidget(m_taskPane);
        m_taskPane->deleteLater();
        m_taskPane = nullptr;
    }
    if (m_holder) {
        m_holder->deleteLater();
        m_holder = nullptr;
    }
    // The old actions may live a little longer, but action() must not find them any more.
    m_actions.clear();
}

void BarBinding::rebuild()
{
    // Comes before the test, so that a binding whose control is gone still empties the window.
    clear();
    if (!m_control || !m_window)
        return;
    Bar& b = bar();
    // Owner of the menus and actions on the menu bar, which does not own what is added to it;
    // deleting this one widget removes them. Hidden, since it would otherwise lie over the window.
    m_holder = new QWidget(m_window.data());
    m_holder->hide();
    for (int i = 0; i < b.bandCount(); ++i) {
        const Band& band = b.band(i);
        switch (band.kind) {
        case BandKind::MenuBar: {
            QMenuBar* menuBar = m_window->menuBar();
            menuBar->setVisible(band.visible && b.visible());
            for (const Tool& tool : band.tools) {
                if (!tool.visible)
                    continue;
                if (tool.kind == ToolKind::SubMenu) {
                    const Band* sub = b.findBand(tool.subBand);
                    if (!sub)
                        continue;
                    QMenu* menu = buildMenu(*sub, m_holder, 0);
                    // Replaces the band's caption set by buildMenu(): the title comes from the
                    // tool that opens the menu.
                    menu->setTitle(tool.caption);
                    menu->setEnabled(tool.enabled && b.enabled());
                    menuBar->addMenu(menu);
                } else if (tool.kind == ToolKind::Button) {
                    menuBar->addAction(makeAction(tool, m_holder));
                }
            }
            break;
        }
        case BandKind::Toolbar:
            m_toolbars.emplace_back(buildToolbar(band));
            break;
        case BandKind::TaskPane:
            // The first task pane band gets the dock; further ones are passed over.
            if (!m_taskPane)
                m_taskPane = buildTaskPane(band);
            break;
        case BandKind::PullDown:
        case BandKind::Popup:
            break;                           // built where a menu opens them
        }
    }
}

QAction* BarBinding::makeAction(const Tool& tool, QObject* parent)
{
    auto* action = new QAction(tool.caption, parent);
    if (!tool.picture.isEmpty())
        action->setIcon(iconOf(tool.picture));
    if (!tool.shortcut.isEmpty())
        action->setShortcut(QKeySequence(tool.shortcut));
    // fillMenu() sends labels and task groups through here as well; they stay disabled and serve
    // as headings.
    action->setEnabled(tool.enabled && tool.kind == ToolKind::Button && bar().enabled());
    action->setVisible(tool.visible);
    // Checkable just while checked, so other tools show no empty box. It has to come before
    // setChecked(), which has no effect on an action that is not checkable.
    action->setCheckable(tool.checked);
    action->setChecked(tool.checked);
    action->setStatusTip(tool.description);
    action->setToolTip(tool.toolTipText.isEmpty() ? tool.caption : tool.toolTipText);
    // The handler keeps a copy of the name, not the tool: the click may change the bar's tools and
    // leave a reference dangling.
    const QString name = tool.name;
    connect(action, &QAction::triggered, this, [this, name] {
        // The action can outlive the control, because deletion is deferred.
        if (!m_control)
            return;
        m_view.pushActiveSelection();
        run([&](UserInput& in) { in.clickTool(bar(), name); });
    });
    m_actions.emplace_back(tool.name, action);
    return action;
}

// A nested menu is a child of the menu above it, so deleting the outermost one removes the whole
// tree.
QMenu* BarBinding::buildMenu(const Band& band, QWidget* parent, int depth)
{
    auto* menu = new QMenu(band.caption, parent);
    menu->setObjectName(band.name);
    fillMenu(*menu, band, depth);
    return menu;
}

void BarBinding::fillMenu(QMenu& menu, const Band& band, int depth)
{
    for (const Tool& tool : band.tools) {
        if (!tool.visible)
            continue;
        // No separator at the top of the menu, even if the first visible tool begins a group.
        if (tool.beginGroup && !menu.isEmpty())
            menu.addSeparator();
        switch (tool.kind) {
        case ToolKind::Separator:
            menu.addSeparator();
            break;
        case ToolKind::SubMenu: {
            const Band* sub = bar().findBand(tool.subBand);
            if (!sub || depth >= MaxMenuDepth)
                break;
            QMenu* child = buildMenu(*sub, &menu, depth + 1);
            child->setTitle(tool.caption);
            // The bar's own enabled state need not be repeated here; makeAction() applies it to
            // the entries inside.
            child->setEnabled(tool.enabled);
            menu.addMenu(child);
            break;
        }
        case ToolKind::Button:
        case ToolKind::Label:
        case ToolKind::TaskGroup:
            menu.addAction(makeAction(tool, &menu));
            break;
        }
    }
}

QToolBar* BarBinding::buildToolbar(const Band& band)
{
    auto* tb = new QToolBar(band.caption, m_window.data());
    // The name is the key by which toolbar() finds the band's widget and reportGeometry() tells
    // the bar which band moved.
    tb->setObjectName(band.name);
    // A row of image buttons, their captions as tooltips; a tool without an image shows its caption.
    tb->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (const Tool& tool : band.tools) {
        if (!tool.visible)
            continue;
        if (tool.kind == ToolKind::Separator || (tool.beginGroup && !tb->actions().isEmpty()))
            tb->addSeparator();
        if (tool.kind == ToolKind::Button)
            tb->addAction(makeAction(tool, tb));
        else if (tool.kind == ToolKind::Label || tool.kind == ToolKind::TaskGroup)
            tb->addWidget(new QLabel(tool.caption, tb));
    }
    m_window->addToolBar(toolBarArea(band.dockingArea), tb);
    tb->setVisible(band.visible && bar().visible());
    // From here on, moves and resizes of the toolbar reach eventFilter().
    tb->installEventFilter(this);
    return tb;
}

QDockWidget* BarBinding::buildTaskPane(const Band& band)
{
    auto* dock = new QDockWidget(band.caption, m_window.data());
    dock->setObjectName(band.name);
    // Without the floatable feature the pane can be moved and closed but not torn off the window.
    dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetClosable);
    auto* pane = new QWidget(dock);
    auto* layout = new QVBoxLayout(pane);
    for (const Tool& tool : band.tools) {
        if (!tool.visible)
            continue;
        if (tool.kind == ToolKind::TaskGroup || tool.kind == ToolKind::Label) {
            auto* heading = new QLabel(tool.caption, pane);
            if (tool.kind == ToolKind::TaskGroup) {
                QFont f = heading->font();
                f.setBold(true);
                heading->setFont(f);
            }
            layout->addWidget(heading);
        } else if (tool.kind == ToolKind::Button) {
            auto* button = new QToolButton(pane);
            // The button owns its action, so both go when the dock is deleted.
            button->setDefaultAction(makeAction(tool, button));
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            button->setAutoRaise(true);
            button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            layout->addWidget(button);
        }
    }
    layout->addStretch(1);
    dock->setWidget(pane);
    // Task panes stand at the sides: whatever is not docked right, top and floating included, goes
    // left.
    const Qt::DockWidgetArea area = band.dockingArea == DockArea::Right ? Qt::RightDockWidgetArea : Qt::LeftDockWidgetArea;
    m_window->addDockWidget(area, dock);
    dock->setVisible(band.visible && bar().visible());
    return dock;
}

void BarBinding::popup(const QString& bandName)
{
    if (!m_control)
        return;
    const Band* band = bar().findBand(bandName);
    if (!band)
        return;
    // Owned by the window and not by m_holder: a handler chosen from this menu may rebuild the bar
    // while exec() is still running, and clear() must not take the menu away.
    QMenu* menu = buildMenu(*band, m_window.data(), 0);
    menu->exec(QCursor::pos());
    menu->deleteLater();
}

bool BarBinding::eventFilter(QObject* watched, QEvent* event)
{
    if ((event->type() == QEvent::Resize || event->type() == QEvent::Move) && m_control)
        if (auto* tb = qobject_cast<QToolBar*>(watched))
            reportGeometry(*tb);
    // The events are watched, not consumed; the toolbar still handles them itself.
    return false;
}

// The placement code reads where a band docked and how big it came out, as twips.
void BarBinding::reportGeometry(QToolBar& tb)
{
    const DockArea area = tb.isFloating() ? DockArea::Floating : dockArea(m_window->toolBarArea(&tb));
    const bool horizontal = tb.orientation() == Qt::Horizontal;
    const int line = horizontal ? tb.y() / std::max(1, tb.height()) : tb.x() / std::max(1, tb.width());
    bar().setBandGeometry(tb.objectName(), area, line, pixelsToTwipsX(horizontal ? tb.x() : tb.y()),
                          pixelsToTwipsX(tb.width()), pixelsToTwipsY(tb.height()));
}

std::unique_ptr<ControlBinding> makeBarBinding(QtView& view, Bar& bar, QMainWindow& window)
{
    return std::make_unique<BarBinding>(view, bar, window);
}

} // namespace fq
