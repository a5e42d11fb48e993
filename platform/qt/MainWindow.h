#pragma once

// The program's main window: the MDI area for the child forms and the place of the
// main form's menu bar, toolbars and task pane.

#include "platform/forms/ViewBridge.h"

#include <QMainWindow>
#include <functional>

class QMdiArea;
class QMdiSubWindow;

namespace fq {

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);

    QMdiArea& mdiArea() const { return *m_area; }
    // The classic Arrange: cascade, tile one above another or side by side, line up the icons.
    void arrange(Arrangement how);

    // Set by the view: whether the window may close (the main form's QueryUnload decides),
    // and which child the user activated.
    std::function<bool()> onCloseRequest;
    std::function<void(QMdiSubWindow*)> onSubWindowActivated;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QMdiArea* m_area;
};

// Shows `text` in the status bar of the program's main window until the next status text (a menu or toolbar
// hint) replaces it; without a main window it goes nowhere. The exports say there which file they wrote.
void showStatusMessage(const QString& text);

} // namespace fq
