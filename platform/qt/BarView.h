#pragma once

// The menu, toolbar and task-pane bar of a window, built from the bar's bands and
// tools: the menu bar with its pull-downs, one toolbar per toolbar band, the task
// pane as a dock with its tools grouped under headings. Every tool's action ends
// in the bar's one ToolClick. The bar's data changes rebuild it whole; the few
// dozen tools of a window make that cheap and keep the view a plain copy.

#include "platform/forms/Bar.h"
#include "platform/qt/ControlWidgets.h"

#include <QDockWidget>
#include <QMainWindow>
#include <QPointer>
#include <QToolBar>
#include <vector>

class QAction;
class QMenu;

namespace fq {

class BarBinding : public ControlBinding {
    Q_OBJECT
public:
    BarBinding(QtView& view, Bar& bar, QMainWindow& window);
    ~BarBinding() override;

    void sync(Property property) override;
    void syncAll() override { rebuild(); }
    void popup(const QString& bandName) override;

    // The first action made for a tool (menu entry or button), nullptr when none.
    QAction* action(const QString& toolName) const;
    QToolBar* toolbar(const QString& bandName) const;
    QDockWidget* taskPane() const { return m_taskPane; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Bar& bar() const { return static_cast<Bar&>(*m_control); }
    void clear();
    void rebuild();
    QAction* makeAction(const Tool& tool, QObject* parent);
    // A pull-down or popup band as a menu; `depth` stops bands that open each other.
    QMenu* buildMenu(const Band& band, QWidget* parent, int depth);
    void fillMenu(QMenu& menu, const Band& band, int depth);
    QToolBar* buildToolbar(const Band& band);
    QDockWidget* buildTaskPane(const Band& band);
    void reportGeometry(QToolBar& toolbar);

    QPointer<QMainWindow> m_window;             // the main window may go first at the end
    QPointer<QWidget> m_holder;                 // parent of everything one build made
    std::vector<QPointer<QToolBar>> m_toolbars;
    QPointer<QDockWidget> m_taskPane;
    std::vector<std::pair<QString, QPointer<QAction>>> m_actions;
};

std::unique_ptr<ControlBinding> makeBarBinding(QtView& view, Bar& bar, QMainWindow& window);

} // namespace fq
