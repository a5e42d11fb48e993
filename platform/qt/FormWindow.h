#pragma once

// The window of one loaded form: its frame (a child window in the MDI area, a window
// of its own, or the main window for the main form), the bars, and the content laid
// out from the form's layout declaration with one widget per control. Placement is
// the form's, in twips; what the user does to the frame (close, size, move, minimise,
// activate) goes to the model.

#include "platform/forms/Form.h"
#include "platform/qt/WindowOpener.h"

#include <QMainWindow>
#include <QMdiSubWindow>
#include <QObject>
#include <QPointer>
#include <memory>
#include <unordered_map>
#include <vector>

class QBoxLayout;

namespace fq {

class ControlBinding;
class MainWindow;
class QtView;
struct LayoutNode;

class FormWindow : public QObject {
    Q_OBJECT
public:
    FormWindow(QtView& view, Form& form, MainWindow& main);
    ~FormWindow() override;

    // nullptr once the form has been unloaded.
    Form* form() const { return m_form; }
    // The window the user moves, sizes and closes.
    QWidget* frame() const;
    // The main window of this form: it holds the bars and the content.
    QMainWindow* window() const { return m_window; }
    ControlBinding* binding(const Control& control) const;

    void show(ShowMode mode);
    void hide();
    void activate();
    void sync(FormProperty property);
    // The form goes: no more talk to it; the window goes with this object.
    void detach();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createBindings();
    void buildLayout();
    void clearLayout();
    void place(const LayoutNode& node, QBoxLayout& into);
    void placeColumn(const LayoutNode& node, QBoxLayout& column);
    QWidget* widgetOf(const Control* control) const;
    void sizeByText(QWidget& widget, int widthChars, int heightLines) const;
    void remeasure();
    void fitListsIntoArea();
    void applyGeometry();
    QSize childSize() const;
    void centreUnplacedDialog();
    bool overMainBars() const;
    void keepClearOfMainBars();
    void fitIntoMdiArea();
    void applyWindowState();
    void reportGeometry();
    void reportWindowState();
    QSize outerSize() const;

    QtView& m_view;
    Form* m_form;
    MainWindow& m_main;
    bool m_isMain;
    QPointer<QMainWindow> m_window;
    QPointer<QMdiSubWindow> m_sub;
    QPointer<QWidget> m_content;
    std::vector<std::unique_ptr<ControlBinding>> m_bindings;
    std::unordered_map<const Control*, ControlBinding*> m_byControl;
    std::vector<QPointer<QWidget>> m_scaffold;      // splitters and panes the layout made
    // Lists asked as wide as their columns, with the width asked: where the area beside the task pane is narrower
    // than the window's contents need, they give up what it lacks and scroll their columns sideways.
    std::vector<std::pair<QPointer<QWidget>, int>> m_listWidths;
    int m_listsFitArea = -1;                        // the area's width the lists were last fitted into
    WindowOpener m_opener;                          // the child window worked in when this one opened
    int m_applying = 0;                             // geometry being set from the model
    bool m_closing = false;
};

} // namespace fq
