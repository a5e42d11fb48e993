#pragma once

// The menu, toolbar and task-pane bar of the main window. Its bands and tools are
// data the main window defines; every tool click arrives as one ToolClick event.

#include "platform/forms/Control.h"

#include <memory>
#include <vector>

namespace fq {

enum class BandKind {
    MenuBar,        // the window's menu bar; its tools open pull-downs
    PullDown,       // a menu under a menu-bar tool or a submenu tool
    Popup,          // a context menu, shown by Bar::popup
    Toolbar,
    TaskPane,       // the task pane; its tools are grouped by TaskGroup tools
};

enum class ToolKind {
    Button,         // a command (a menu entry or a toolbar button)
    SubMenu,        // opens the band named by Tool::subBand
    Separator,
    TaskGroup,      // a heading of the task pane that groups the tools after it
    Label,
};

// Docking area as the placement code reads it: 0 top, 1 bottom, 2 left, 3 right, 4 floating.
enum class DockArea { Top = 0, Bottom = 1, Left = 2, Right = 3, Floating = 4 };

struct Tool {
    QString name;
    QString caption;
    QString description;        // status-bar text
    QString toolTipText;
    ToolKind kind = ToolKind::Button;
    QString subBand;            // SubMenu: the band it opens
    QString picture;            // the icon: a name ("document-save") or a file or resource path
    QString shortcut;           // "Ctrl+S", "F1"
    bool enabled = true;
    bool visible = true;
    bool checked = false;
    bool beginGroup = false;    // a separator line before it
};

struct Band {
    QString name;
    QString caption;
    BandKind kind = BandKind::Toolbar;
    bool visible = true;
    DockArea dockingArea = DockArea::Top;
    int dockLine = 0;
    // Geometry in twips; the view reports it back as it lays the bands out.
    int left = 0;
    int width = 0;
    int height = 0;
    std::vector<Tool> tools;
};

class Bar : public Control {
public:
    Bar(Form* form, const QString& name, int index = -1);
    bool canTakeFocus() const override { return false; }

    // Defining the structure (usually once, at the main window's load).
    Band& addBand(const QString& name, BandKind kind, const QString& caption = QString());
    Tool& addTool(const QString& bandName, const Tool& tool);
    void clearBands();
    // Call after changing bands or tools through band()/tool(): the view re-reads them (every change made through
    // the bar's own calls does so itself).
    void refresh();
    // While one stands, every change and refresh is gathered and the view re-reads the bar once, as the last one
    // ends: several changes in a row (a translation, the choice of bars, their order) build the bars once.
    class RefreshHold {
    public:
        explicit RefreshHold(Bar& bar) : m_bar(bar) { ++m_bar.m_held; }
        ~RefreshHold()
        {
            if (--m_bar.m_held == 0 && m_bar.m_pending) {
                m_bar.m_pending = false;
                m_bar.refresh();
            }
        }
        RefreshHold(const RefreshHold&) = delete;
        RefreshHold& operator=(const RefreshHold&) = delete;

    private:
        Bar& m_bar;
    };

    int bandCount() const { return int(m_bands.size()); }
    Band& band(int i) { return *m_bands.at(size_t(i)); }
    const Band& band(int i) const { return *m_bands.at(size_t(i)); }
    Band* findBand(const QString& name);                       // letter case ignored
    // The tool by name in the first band that has it; the same tool name may occur in
    // several bands (menu and toolbar), setTool* change every occurrence.
    Tool* findTool(const QString& name);
    void setToolEnabled(const QString& name, bool v);
    void setToolVisible(const QString& name, bool v);
    void setToolChecked(const QString& name, bool v);
    void setToolCaption(const QString& name, const QString& caption);
    void setBandVisible(const QString& name, bool v);

    // Shows a popup band at the mouse position (the view does the showing).
    void popup(const QString& bandName);
    // The view reports band geometry (twips) after laying it out.
    void setBandGeometry(const QString& name, DockArea area, int dockLine, int left, int width, int height);

    // A user's tool click: raises onToolClick with the tool, unless it is disabled.
    void userClick(const QString& toolName);
    std::function<void(const Tool& tool)> onToolClick;

private:
    template <class F> void forEachTool(const QString& name, F f);
    std::vector<std::unique_ptr<Band>> m_bands;
    int m_held = 0;
    bool m_pending = false;
};

} // namespace fq
