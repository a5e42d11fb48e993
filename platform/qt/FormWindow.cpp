#include "platform/qt/FormWindow.h"

#include "platform/forms/Application.h"
#include "platform/forms/Grid.h"
#include "platform/forms/Layout.h"
#include "platform/qt/ControlWidgets.h"
#include "platform/qt/MainWindow.h"
#include "platform/qt/QtConvert.h"
#include "platform/qt/QtIcons.h"
#include "platform/qt/QtView.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QGridLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

namespace fq {

namespace {
// What a title bar holds beside the caption: the window icon and three buttons, with their gaps.
constexpr int TitleBarChrome = 120;

// The width a title bar needs to show the caption whole in a bold title font, with its icon and buttons.
int titleBarWidth(const QWidget& window, const QString& caption)
{
    QFont title = window.font();
    title.setBold(true);
    return QFontMetrics(title).horizontalAdvance(caption) + TitleBarChrome;
}
// Pixels between the rows of a dense table: the fields' own frames still keep them apart.
constexpr int DenseRowSpacing = 1;

// The window manager's frame around a window (title bar and borders), as last seen on a framed window: a window
// that has just been shown is framed only a moment later, and until then its own frame reads as none.
QMargins& lastFrameSeen()
{
    static QMargins frame;
    return frame;
}

QMargins frameOf(const QWidget& w)
{
    const QRect outer = w.frameGeometry();
    const QRect inner = w.geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

// The frame a top-level window has or is about to get.
QMargins expectedFrame(const QWidget& w)
{
    const QMargins own = frameOf(w);
    if (!own.isNull() || (w.windowFlags() & Qt::FramelessWindowHint))
        return own;
    return lastFrameSeen();
}

} // namespace

FormWindow::FormWindow(QtView& view, Form& form, MainWindow& main)
    : m_view(view), m_form(&form), m_main(main), m_isMain(form.isMdiForm())
{
    if (m_isMain) {
        // The main form's own controls (status panels and the like) sit along the bottom.
        m_window = &main;
        m_content = new QWidget(&main);
        m_content->hide();
    } else {
        m_window = new QMainWindow;
        m_window->setObjectName(form.name());
        m_content = new QWidget(m_window);
        m_window->setCentralWidget(m_content);
        if (form.mdiChild()) {
            m_sub = main.mdiArea().addSubWindow(m_window);
            m_sub->setAttribute(Qt::WA_DeleteOnClose, false);
            m_sub->hide();
        } else {
            // Every window of the program stays in front of the main window (transient for it); the sizable
            // ones keep the buttons to minimise and maximise them.
            m_window->setParent(&main, form.fixedDialog()
                                           ? Qt::WindowFlags(Qt::Dialog)
                                           : Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
        }
    }
    frame()->installEventFilter(this);
    if (m_window != frame())
        m_window->installEventFilter(this);
    createBindings();
    buildLayout();
    for (auto& b : m_bindings)
        b->syncAll();
    for (FormProperty p : {FormProperty::Caption, FormProperty::Icon, FormProperty::Enabled})
        sync(p);
}

// The widgets go before their bindings: while they go they still send signals and events.
FormWindow::~FormWindow()
{
    for (auto& b : m_bindings)
        b->detach();
    if (m_isMain)
        delete m_content.data();
    else if (m_sub)
        delete m_sub.data();
    else
        delete m_window.data();
    m_bindings.clear();
}

QWidget* FormWindow::frame() const
{
    if (m_sub)
        return m_sub;
    return m_window;
}

ControlBinding* FormWindow::binding(const Control& control) const
{
    auto it = m_byControl.find(&control);
    return it == m_byControl.end() ? nullptr : it->second;
}

QWidget* FormWindow::widgetOf(const Control* control) const
{
    ControlBinding* b = control ? binding(*control) : nullptr;
    return b ? b->widget() : nullptr;
}

void FormWindow::createBindings()
{
    for (Control* c : m_form->controls()) {
        if (auto b = makeBinding(m_view, *c, m_content, m_window)) {
            m_byControl[c] = b.get();
            m_bindings.push_back(std::move(b));
        }
    }
}

// --- layout -------------------------------------------------------------------------

// Widths and heights asked for in characters and lines of the widget's own font.
void FormWindow::sizeByText(QWidget& widget, int widthChars, int heightLines) const
{
    const QFontMetrics fm = widget.fontMetrics();
    const int width = fm.averageCharWidth() * widthChars + fm.averageCharWidth() * 2;
    // A caption is never cut off: buttons and labels take at least the width their text needs in the
    // desktop's font, also after a translation changes it.
    if (widthChars > 0 && (qobject_cast<QAbstractButton*>(&widget) || qobject_cast<QLabel*>(&widget)))
        widget.setMinimumWidth(width);
    else if (widthChars > 0)
        widget.setFixedWidth(width);
    if (heightLines > 0)
        widget.setMinimumHeight(fm.lineSpacing() * heightLines + fm.height() / 2);
}

// Consecutive fields of a column share one grid, so captions and fields line up.
void FormWindow::placeColumn(const LayoutNode& node, QBoxLayout& column)
{
    QGridLayout* fields = nullptr;
    for (const LayoutNode& child : node.children) {
        if (child.kind != LayoutNode::Kind::Field) {
            fields = nullptr;
            place(child, column);
            continue;
        }
        if (!fields) {
            fields = new QGridLayout;
            fields->setColumnStretch(2, 1);
            column.addLayout(fields);
        }
        const int row = fields->rowCount();
        if (QWidget* caption = widgetOf(child.caption))
            fields->addWidget(caption, row, 0);
        if (QWidget* field = widgetOf(child.control)) {
            sizeByText(*field, child.widthChars, 0);
            if (child.widthChars > 0)
                fields->addWidget(field, row, 1, Qt::AlignLeft);
            else
                fields->addWidget(field, row, 1, 1, 2);
        }
    }
}

void FormWindow::place(const LayoutNode& node, QBoxLayout& into)
{
    using Kind = LayoutNode::Kind;
    switch (node.kind) {
    case Kind::Column: {
        auto* column = new QVBoxLayout;
        into.addLayout(column, node.stretch);
        placeColumn(node, *column);
        break;
    }
    case Kind::Row: {
        auto* row = new QHBoxLayout;
        into.addLayout(row, node.stretch);
        for (const LayoutNode& child : node.children)
            place(child, *row);
        break;
    }
    case Kind::Field: {
        auto* row = new QHBoxLayout;
        into.addLayout(row, node.stretch);
        if (QWidget* caption = widgetOf(node.caption))
            row->addWidget(caption);
        if (QWidget* field = widgetOf(node.control)) {
            sizeByText(*field, node.widthChars, 0);
            row->addWidget(field, 1);
        }
        break;
    }
    case Kind::Item:
        if (QWidget* w = widgetOf(node.control)) {
            sizeByText(*w, node.widthChars, node.heightLines);
            if (node.widthChars > 0 && dynamic_cast<const Grid*>(node.control))
                m_listWidths.emplace_back(w, w->maximumWidth());
            into.addWidget(w, node.stretch);
        }
        break;
    case Kind::Group: {
        ControlBinding* b = node.control ? binding(*node.control) : nullptr;
        if (!b || !b->widget())
            break;
        if (QBoxLayout* area = b->childArea())
            placeColumn(node, *area);
        into.addWidget(b->widget(), node.stretch);
        break;
    }
    case Kind::Tabs: {
        ControlBinding* b = node.control ? binding(*node.control) : nullptr;
        if (!b || !b->widget())
            break;
        for (size_t i = 0; i < node.children.size(); ++i) {
            QWidget* page = b->page(int(i));
            auto* pageLayout = page ? qobject_cast<QBoxLayout*>(page->layout()) : nullptr;
            if (!pageLayout)
                continue;
            place(node.children[i], *pageLayout);
        }
        into.addWidget(b->widget(), node.stretch);
        break;
    }
    case Kind::Buttons: {
        auto* row = new QHBoxLayout;
        row->addStretch(1);
        for (const LayoutNode& child : node.children)
            place(child, *row);
        into.addLayout(row, node.stretch);
        break;
    }
    case Kind::Beside: {
        auto* splitter = new QSplitter(Qt::Horizontal);
        m_scaffold.emplace_back(splitter);
        for (size_t i = 0; i < node.children.size(); ++i) {
            auto* pane = new QWidget(splitter);
            m_scaffold.emplace_back(pane);
            auto* paneLayout = new QVBoxLayout(pane);
            paneLayout->setContentsMargins(0, 0, 0, 0);
            place(node.children[i], *paneLayout);
            splitter->addWidget(pane);
            splitter->setStretchFactor(int(i), node.children[i].stretch);
        }
        into.addWidget(splitter, node.stretch);
        break;
    }
    case Kind::Stretch:
        into.addStretch(std::max(1, node.stretch));
        break;
    case Kind::Table: {
        auto* grid = new QGridLayout;
        if (node.dense)
            grid->setVerticalSpacing(DenseRowSpacing);
        int columns = 0;
        for (int r = 0; r < int(node.children.size()); ++r) {
            int column = 0;
            for (const LayoutNode& cell : node.children[size_t(r)].children) {
                const int span = std::max(1, cell.span);
                if (cell.kind == Kind::Item) {
                    if (QWidget* w = widgetOf(cell.control)) {
                        sizeByText(*w, cell.widthChars, cell.heightLines);
                        grid->addWidget(w, r, column, 1, span);
                    }
                } else if (cell.kind != Kind::Gap) {
                    auto* inner = new QVBoxLayout;
                    place(cell, *inner);
                    grid->addLayout(inner, r, column, 1, span);
                }
                column += span;
            }
            columns = std::max(columns, column);
        }
        // Spare width goes to the right of the table, so its columns keep their widths; a dense table's spare
        // height goes below its rows.
        grid->setColumnStretch(columns, 1);
        if (node.dense)
            grid->setRowStretch(int(node.children.size()), 1);
        into.addLayout(grid, node.stretch);
        break;
    }
    case Kind::Gap:
        break;
    }
}

void FormWindow::buildLayout()
{
    auto* root = new QVBoxLayout(m_content);
    place(m_form->layout(), *root);
    // Controls the declaration does not name still show, one below the other.
    const auto named = layout::controlsOf(m_form->layout());
    const std::set<const Control*> placed(named.begin(), named.end());
    bool any = false;
    for (Control* c : m_form->controls()) {
        QWidget* w = widgetOf(c);
        if (!w)
            continue;
        any = true;
        if (!placed.count(c))
            root->addWidget(w);
    }
    if (m_isMain && any) {
        m_main.statusBar()->addWidget(m_content, 1);
        m_content->show();
    }
}

// A new declaration after the window was built: the control widgets move into the
// new arrangement; what the old one made around them goes.
void FormWindow::clearLayout()
{
    for (auto& b : m_bindings)
        if (QWidget* w = b->widget())
            w->setParent(m_content);
    delete m_content->layout();
    for (auto& [list, width] : m_listWidths)
        if (list)
            list->setMinimumWidth(width);
    m_listWidths.clear();
    for (auto& s : m_scaffold)
        delete s.data();
    m_scaffold.clear();
    // Tab pages and group areas belong to their controls; only their contents go.
    for (auto& b : m_bindings)
        for (QLayout* area : b->contentAreas())
            while (QLayoutItem* item = area->takeAt(0))
                delete item;
}

// --- window ---------------------------------------------------------------------------

QSize FormWindow::outerSize() const
{
    const QWidget* f = frame();
    return m_sub ? f->size() : f->size().grownBy(expectedFrame(*f));
}

// Captions and fields changed since the layouts last measured (a hidden tab page passes no such change on, and
// a change is told to the layouts above only later, through the event loop): every layout of the window asks
// its widgets again, so that the window takes the size its contents need now.
void FormWindow::remeasure()
{
    for (QLayout* l : frame()->findChildren<QLayout*>())
        l->invalidate();
    if (QLayout* l = frame()->layout())
        l->invalidate();
    for (QSplitter* s : m_content->findChildren<QSplitter*>())
        s->refresh();
}

// A list as wide as its columns is the widest part of its window; where a translation or a wider task pane leaves
// the area narrower than the window's contents need, the frame would cut the list with its vertical scroll bar at
// the window's edge. The lists give up what the area lacks instead (each at most half its width), as far as that
// narrows the window (another part may be what holds it wide), and scroll their columns sideways. Measured as the
// window takes its size and when the area's width has changed since: the layouts hear of each trial only later,
// through the event loop, so a fit on every layout request would never end.
void FormWindow::fitListsIntoArea()
{
    if (!m_sub || m_listWidths.empty())
        return;
    const auto windowWidthGivingUp = [this](int cut) {
        for (const auto& [list, width] : m_listWidths) {
            if (!list)
                continue;
            const int part = std::min(cut, width / 2);
            cut -= part;
            if (list->minimumWidth() != width - part)
                list->setMinimumWidth(width - part);
        }
        remeasure();
        // Each widget between the lists and the subwindow keeps what its contents needed until they tell it again.
        for (QWidget* w = m_content; w && w != m_sub; w = w->parentWidget())
            w->updateGeometry();
        return m_sub->minimumSizeHint().width();
    };
    const int area = m_main.mdiArea().contentsRect().width();
    m_listsFitArea = area;
    const int whole = windowWidthGivingUp(0);
    if (whole <= area)
        return;
    int most = 0;
    for (const auto& [list, width] : m_listWidths)
        if (list)
            most += width / 2;
    const int narrowest = windowWidthGivingUp(most);
    windowWidthGivingUp(std::min(most, whole - std::max(area, narrowest)));
}

// A child window has the form's size, but is never smaller than its contents need (a subwindow does not enforce
// that itself, neither when it opens nor when its contents come to need more) nor narrower than its title, as far
// as the area beside the task pane reaches: it never grows past the area, which would put its lower buttons out of reach.
QSize FormWindow::childSize() const
{
    const QSize area = m_main.mdiArea().contentsRect().size();
    // The workspace's title bar cuts a caption wider than the window (a translated report window's title).
    const QSize needed = m_sub->minimumSizeHint().expandedTo(QSize(titleBarWidth(*m_sub, m_form->caption()), 0));
    return QSize(twipsToPixelsX(m_form->width()), twipsToPixelsY(m_form->height())).expandedTo(needed.boundedTo(area));
}

void FormWindow::applyGeometry()
{
    if (!m_form || m_form->windowState() != WindowState::Normal)
        return;
    remeasure();
    fitListsIntoArea();
    const QRect r(twipsToPixelsX(m_form->left()), twipsToPixelsY(m_form->top()), twipsToPixelsX(m_form->width()),
                  twipsToPixelsY(m_form->height()));
    ++m_applying;
    if (!m_isMain && !m_form->fixedDialog() && (m_form->minimumWidth() > 0 || m_form->minimumHeight() > 0))
        frame()->setMinimumSize(twipsToPixelsX(m_form->minimumWidth()), twipsToPixelsY(m_form->minimumHeight()));
    if (m_sub) {
        m_sub->setGeometry(QRect(r.topLeft(), childSize()));
    } else {
        // A window's Left and Top are where its client area starts, both ways: a window manager puts its frame
        // around the client later, so a frame position saved and restored as a client one would creep.
        QWidget* f = frame();
        const QMargins decoration = expectedFrame(*f);
        QSize client = r.size().shrunkBy(decoration);
        if (m_form->fixedDialog() && !m_isMain) {
            // The window manager cuts a caption that is wider than the window; a fixed dialog is as wide as its
            // caption in a bold title font, with room for the title bar's icon and buttons.
            client.setWidth(std::max(client.width(), titleBarWidth(*f, m_form->caption())));
            // A size in twips was measured for another desktop's font: a fixed dialog that would squeeze its
            // fields (a combo drawn half over the row below it) takes what its contents need.
            client = client.expandedTo(f->minimumSizeHint());
            f->setFixedSize(client);
        }
        f->setGeometry(QRect(r.topLeft(), client));
    }
    --m_applying;
}

void FormWindow::applyWindowState()
{
    if (!m_form)
        return;
    Qt::WindowStates s = Qt::WindowNoState;
    if (m_form->windowState() == WindowState::Minimized)
        s = Qt::WindowMinimized;
    else if (m_form->windowState() == WindowState::Maximized)
        s = Qt::WindowMaximized;
    ++m_applying;
    frame()->setWindowState(s);
    --m_applying;
}

// The user sized or moved the window: the model hears of it in twips (Resize runs).
void FormWindow::reportGeometry()
{
    if (!m_form || m_applying || m_form->windowState() == WindowState::Minimized)
        return;
    Form& form = *m_form;
    if (!m_sub && frame()->isVisible() && !frameOf(*frame()).isNull())
        lastFrameSeen() = frameOf(*frame());
    const QSize outer = outerSize();
    const QWidget* inner = m_isMain ? static_cast<QWidget*>(m_main.mdiArea().viewport()) : m_content.data();
    const QPoint pos = frame()->geometry().topLeft();
    if (pos.x() != twipsToPixelsX(form.left()) || pos.y() != twipsToPixelsY(form.top()))
        m_view.app().input().moved(form, pixelsToTwipsX(pos.x()), pixelsToTwipsY(pos.y()));
    const int scaleW = pixelsToTwipsX(inner->width());
    const int scaleH = pixelsToTwipsY(inner->height());
    if (outer.width() == twipsToPixelsX(form.width()) && outer.height() == twipsToPixelsY(form.height())
        && scaleW == form.scaleWidth() && scaleH == form.scaleHeight())
        return;
    m_view.run([&] {
        m_view.app().input().resized(form, pixelsToTwipsX(outer.width()), pixelsToTwipsY(outer.height()), scaleW, scaleH);
    });
}

void FormWindow::reportWindowState()
{
    if (!m_form || m_applying)
        return;
    const Qt::WindowStates s = frame()->windowState();
    const WindowState state = (s & Qt::WindowMinimized)   ? WindowState::Minimized
                            : (s & Qt::WindowMaximized) ? WindowState::Maximized
                                                        : WindowState::Normal;
    if (state == m_form->windowState())
        return;
    Form& form = *m_form;
    m_view.runUnfocused([&] { m_view.app().input().windowStateChanged(form, state); });
}

void FormWindow::show(ShowMode mode)
{
    // What the status bar told of the menu entry or toolbar button that opened this window is over: a button's
    // hover text is not always taken back when a window opens under the pointer.
    if (!m_isMain)
        m_main.statusBar()->clearMessage();
    if (!m_isMain && !frame()->isVisible())
        m_opener.note(m_main.mdiArea(), frame());
    centreUnplacedDialog();
    applyGeometry();
    keepClearOfMainBars();
    if (!m_sub && !m_isMain)
        m_window->setWindowModality(mode == ShowMode::Modal ? Qt::ApplicationModal : Qt::NonModal);
    applyWindowState();
    ++m_applying;
    frame()->show();
    --m_applying;
    // The window system's frame is known only now; the outer size is the form's, and
    // the model hears of the inner size the window came out with.
    applyGeometry();
    fitIntoMdiArea();
    frame()->raise();
    reportGeometry();
    // A child window opened while the active one is maximised comes up maximised in its place.
    reportWindowState();
}

// A child window placed partly beyond the right or lower edge of the area beside the task pane moves in as far
// as it fits; one larger than the area starts at its left or top edge, and the area's scroll bars reach the rest.
// A window docked at the right edge of another (a master-data window beside its hub) thus stays there where it
// fits whole beside it; where it does not, the window it stands beside gives way: the docked one moves in over it,
// so that its buttons are in reach without scrolling, and the other stands whole again once it closes.
void FormWindow::fitIntoMdiArea()
{
    if (!m_sub || !m_form || m_form->windowState() != WindowState::Normal)
        return;
    // The area as it is without scroll bars: those a window showed before it moved in go with it.
    QRect area(QPoint(0, 0), m_main.mdiArea().contentsRect().size());
    QRect g = m_sub->geometry();
    if (g.right() > area.right()) {
        g.moveLeft(std::max(0, area.width() - g.width()));
        // The scroll bar that reaches the rest takes its height from the area.
        if (g.right() > area.right() && !m_main.mdiArea().horizontalScrollBar()->isVisible())
            area.setHeight(area.height() - m_main.mdiArea().horizontalScrollBar()->sizeHint().height());
    }
    if (g.bottom() > area.bottom())
        g.moveTop(std::max(0, area.height() - g.height()));
    if (g.topLeft() != m_sub->pos())
        m_sub->move(g.topLeft());
}

// A sizable window of its own (not a child window, not a fixed dialog) opens with its title bar below the main
// window's menu and toolbars, which it would otherwise cover, and within the area beside the task pane as far as
// it fits there: each opening from a stored place comes out the same.
void FormWindow::keepClearOfMainBars()
{
    if (m_sub || m_isMain || !m_form || m_form->fixedDialog() || m_form->windowState() != WindowState::Normal
        || !m_main.isVisible() || m_main.isMinimized())
        return;
    const QWidget* viewport = m_main.mdiArea().viewport();
    const QRect area(viewport->mapToGlobal(QPoint(0, 0)), viewport->size());
    const QMargins decoration = expectedFrame(*frame());
    const QSize outer = frame()->size().grownBy(decoration);
    QPoint client(twipsToPixelsX(m_form->left()), twipsToPixelsY(m_form->top()));
    const int lowest = area.bottom() + 1 - outer.height() + decoration.top();
    const int highest = area.top() + decoration.top();
    client.setY(std::max(std::min(client.y(), lowest), highest));
    if (client.y() == twipsToPixelsY(m_form->top()))
        return;
    Form& form = *m_form;
    m_view.app().input().moved(form, m_form->left(), pixelsToTwipsY(client.y()));
}

// A dialog the program never placed (Left and Top still 0), or one whose place would put it over the main window's
// menu and toolbars (the first place a restore gives a dialog is near the screen's corner), opens centred on the
// child window it was opened from (the active one), else on the main window, or on the screen while the main
// window is not shown yet.
void FormWindow::centreUnplacedDialog()
{
    if (m_sub || m_isMain || !m_form || !m_form->fixedDialog() || m_form->windowState() != WindowState::Normal)
        return;
    if ((m_form->left() != 0 || m_form->top() != 0) && !overMainBars())
        return;
    QRect area = m_main.isVisible() ? m_main.geometry() : QRect();
    if (const QMdiSubWindow* child = m_main.mdiArea().activeSubWindow();
        !area.isEmpty() && child && child->isVisible() && !child->isMinimized())
        area = QRect(child->mapToGlobal(QPoint(0, 0)), child->size());
    if (area.isEmpty())
        if (const QScreen* s = QGuiApplication::primaryScreen())
            area = s->availableGeometry();
    if (area.isEmpty())
        return;
    const QSize size(twipsToPixelsX(m_form->width()), twipsToPixelsY(m_form->height()));
    const QPoint topLeft = area.center() - QPoint(size.width() / 2, size.height() / 2);
    Form& form = *m_form;
    m_view.app().input().moved(form, pixelsToTwipsX(std::max(0, topLeft.x())), pixelsToTwipsY(std::max(0, topLeft.y())));
}

bool FormWindow::overMainBars() const
{
    if (!m_main.isVisible() || m_main.isMinimized())
        return false;
    const QRect outer = m_main.frameGeometry();
    const int areaTop = m_main.mdiArea().viewport()->mapToGlobal(QPoint(0, 0)).y();
    const QRect bars(outer.left(), outer.top(), outer.width(), areaTop - outer.top());
    const int titleBar = expectedFrame(*frame()).top();
    const QRect dialog(twipsToPixelsX(m_form->left()), twipsToPixelsY(m_form->top()) - titleBar,
                       twipsToPixelsX(m_form->width()), twipsToPixelsY(m_form->height()));
    return dialog.intersects(bars);
}

// The model would next activate the window loaded last; the child window this one was opened from wins, and the
// model hears of it before the window hides (a child window already current, behind a dialog, is not activated
// again by the workspace).
void FormWindow::hide()
{
    if (Form* opener = m_view.formOfFrame(m_opener.handBack(frame())); opener && m_view.app().activeForm() != opener)
        m_view.run([&] { m_view.app().input().activateForm(*opener); });
    frame()->hide();
}

void FormWindow::activate()
{
    if (m_sub) {
        m_main.mdiArea().setActiveSubWindow(m_sub);
    } else if (!frame()->isActiveWindow()) {
        // The window the window system has just made active is not asked again: on a platform without a window
        // manager (offscreen) each request activates at once, and two windows asking in turn never ended.
        frame()->raise();
        frame()->activateWindow();
    }
}

void FormWindow::sync(FormProperty p)
{
    if (!m_form)
        return;
    switch (p) {
    case FormProperty::Caption:
        m_window->setWindowTitle(m_form->caption());
        if (m_sub)
            m_sub->setWindowTitle(m_form->caption());
        break;
    case FormProperty::Icon:
        if (!m_form->icon().isEmpty())
            frame()->setWindowIcon(iconOf(m_form->icon()));
        break;
    case FormProperty::Geometry:
        applyGeometry();
        break;
    case FormProperty::WindowState:
        if (frame()->isVisible())
            applyWindowState();
        break;
    case FormProperty::Enabled:
        (m_isMain ? static_cast<QWidget*>(m_content) : static_cast<QWidget*>(m_window))->setEnabled(m_form->enabled());
        break;
    case FormProperty::Layout:
        clearLayout();
        buildLayout();
        for (auto& b : m_bindings)
            b->sync(Property::Visible);
        break;
    }
}

void FormWindow::detach()
{
    for (auto& b : m_bindings)
        b->detach();
    m_form = nullptr;
    m_closing = true;
    if (!m_isMain)
        frame()->hide();
}

bool FormWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_form)
        return false;
    // A form without a focused control still hears its keys (KeyPreview or not).
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) && !m_form->activeControl()
        && m_view.app().activeForm() == m_form) {
        auto& key = *static_cast<QKeyEvent*>(event);
        if (event->type() == QEvent::KeyRelease) {
            routeKeyRelease(m_view, key);
            return false;
        }
        return routeKeyPress(m_view, *m_form, key);
    }
    if (watched != frame())
        return false;
    switch (event->type()) {
    case QEvent::Close: {
        if (m_closing)
            return false;
        // The close box asks the model; the window goes only when the form unloads.
        event->ignore();
        Form& form = *m_form;
        m_view.run([&] { m_view.app().input().closeWindow(form); });
        return true;
    }
    case QEvent::Resize:
    case QEvent::Move:
        if (frame()->isVisible())
            reportGeometry();
        return false;
    case QEvent::WindowStateChange:
        reportWindowState();
        return false;
    case QEvent::LayoutRequest:
        // What the contents need changed while the window is open (a caption that takes another line); a window
        // that grew moves in as far as it fits.
        if (m_sub && m_sub->isVisible() && m_form->windowState() == WindowState::Normal) {
            if (m_main.mdiArea().contentsRect().width() != m_listsFitArea)
                fitListsIntoArea();
            const QSize groesse = childSize();
            if (groesse != m_sub->size()) {
                ++m_applying;
                m_sub->resize(groesse);
                --m_applying;
                fitIntoMdiArea();
            }
        }
        return false;
    case QEvent::WindowActivate:
        if (!m_sub) {
            // The main window coming to the front again (a message box closed, the user came back from another
            // program) gives the keys back to the child window last worked in, not to the main form behind it.
            // A page preview worked in last (its PDF save dialog just closed) keeps them.
            Form* target = m_form;
            if (m_isMain && m_view.previewInFront())
                return false;
            if (m_isMain)
                if (Form* child = m_view.formOfFrame(m_main.mdiArea().currentSubWindow()))
                    target = child;
            if (m_view.app().activeForm() != target)
                m_view.run([&] { m_view.app().input().activateForm(*target); });
        }
        return false;
    default:
        return false;
    }
}

} // namespace fq
