#pragma once

#include "platform/forms/Control.h"
#include "platform/forms/Layout.h"

#include <QString>
#include <vector>

namespace fq {

class CommandButton;
class DataSource;

enum class WindowState { Normal = 0, Minimized = 1, Maximized = 2 };

// Why a form is asked to unload (QueryUnload's UnloadMode).
enum class UnloadMode {
    ControlMenu = 0,   // the user closed the window
    Code = 1,          // Unload by the program
    AppWindows = 2,    // the session ends
    TaskManager = 3,
    MdiForm = 4,       // the main window closes its children
};

// How a form is shown.
enum class ShowMode { Modeless = 0, Modal = 1 };

// Which form property changed; the view re-reads it.
enum class FormProperty { Caption, Icon, Geometry, WindowState, Enabled, Layout };

// A window of the program. A form is a class: its controls are members built in
// its constructor, its event handlers override the virtual on... functions or are
// set on the controls, its public methods are its operations. Application keeps one
// instance per form class, created on first use (Load runs then), until unloaded.
class Form {
public:
    Form(Application& app, const QString& name);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    Application& app() const { return *m_app; }
    const QString& name() const { return m_name; }

    const QString& caption() const { return m_caption; }
    void setCaption(const QString& v);
    const QString& icon() const { return m_icon; }
    void setIcon(const QString& resource);
    const QString& tag() const { return m_tag; }
    void setTag(const QString& v) { m_tag = v; }

    // Geometry in twips (1/1440 inch); the program places its windows itself.
    int left() const { return m_left; }
    int top() const { return m_top; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    void setLeft(int v);
    void setTop(int v);
    void setWidth(int v);
    void setHeight(int v);
    void Move(int left, int top, int width = -1, int height = -1);
    // The smallest size the window takes (twips, 0 for no limit): a smaller width or height becomes this one,
    // and the view keeps the user from dragging the window smaller.
    int minimumWidth() const { return m_minWidth; }
    int minimumHeight() const { return m_minHeight; }
    void setMinimumSize(int width, int height);
    // Inner size for laying out (the view reports it; Resize follows).
    int scaleWidth() const { return m_scaleWidth; }
    int scaleHeight() const { return m_scaleHeight; }
    WindowState windowState() const { return m_state; }
    void setWindowState(WindowState s);

    bool visible() const { return m_visible; }
    bool loaded() const { return m_loaded; }
    bool isMdiForm() const { return m_mdiForm; }      // the main window
    bool mdiChild() const { return m_mdiChild; }
    void setMdiChild(bool v) { m_mdiChild = v; }
    bool keyPreview() const { return m_keyPreview; }
    void setKeyPreview(bool v) { m_keyPreview = v; }
    bool enabled() const { return m_enabled; }
    void setEnabled(bool v);
    // A dialog-style border (fixed size, no minimise/maximise).
    bool fixedDialog() const { return m_fixedDialog; }
    void setFixedDialog(bool v) { m_fixedDialog = v; }

    // Show: loads the form when needed; Modal blocks until the form is hidden or unloaded.
    void Show(ShowMode mode = ShowMode::Modeless);
    void Hide();
    bool showingModal() const { return m_modal; }
    // Classic Unload: QueryUnload and Unload may cancel; returns whether it went.
    bool Unload(UnloadMode mode = UnloadMode::Code);
    void Refresh() {}                                 // the view repaints by itself

    // The controls in creation order (the classic Controls collection).
    const std::vector<Control*>& controls() const { return m_controls; }
    Control* control(const QString& name, int index = -1) const;  // letter case ignored
    Control* activeControl() const { return m_active; }
    CommandButton* defaultButton() const;
    CommandButton* cancelButton() const;
    // Enabled, visible focus candidates in tab order.
    std::vector<Control*> tabOrder() const;

    const LayoutNode& layout() const { return m_layout; }
    // The form's data sources (FormDataSource registers itself here).
    const std::vector<DataSource*>& dataSources() const { return m_dataSources; }

    // Events; a form class overrides what it handles.
    virtual void onLoad() {}
    virtual void onActivate() {}
    virtual void onDeactivate() {}
    virtual void onResize() {}
    virtual void onQueryUnload(bool& cancel, UnloadMode mode) {}
    virtual void onUnload(bool& cancel) {}
    virtual void onKeyDown(int& keyCode, int shift) {}
    virtual void onKeyPress(int& keyAscii) {}
    virtual void onKeyUp(int& keyCode, int shift) {}

protected:
    // The form's layout declaration, set in the constructor of the form class.
    void setLayout(LayoutNode root);
    // The main window is an MDI form; Application::setMainForm needs one.
    void setMdiForm(bool v) { m_mdiForm = v; }

private:
    friend class Control;
    friend class Application;
    friend class UserInput;
    friend class FormDataSource;
    // Closes the data sources while the form is still whole and shown, so that their
    // Validate on close runs the form's checks and saves a touched row, as on any move.
    void closeDataSources();
    // The unload's turn of the data sources, while the form is still whole and shown:
    // each is asked (Validate with Unload), so the form's checks run and a touched row
    // is saved as on any move; one that refuses keeps the form loaded with what was
    // typed (false). Then they close without being asked again.
    bool dataSourcesMayUnload();
    void releaseDataSources();
    void addControl(Control* c);
    void removeControl(Control* c);
    void notify(FormProperty p);
    void setActiveControlRaw(Control* c) { m_active = c; }

    Application* m_app;
    QString m_name;
    QString m_caption;
    QString m_icon;
    QString m_tag;
    int m_left = 0;
    int m_top = 0;
    int m_width = 6000;
    int m_height = 4500;
    int m_minWidth = 0;
    int m_minHeight = 0;
    int m_scaleWidth = 5880;
    int m_scaleHeight = 4080;
    WindowState m_state = WindowState::Normal;
    bool m_visible = false;
    bool m_loaded = false;
    bool m_mdiForm = false;
    bool m_mdiChild = false;
    bool m_keyPreview = false;
    bool m_enabled = true;
    bool m_fixedDialog = false;
    bool m_modal = false;
    bool m_unloading = false;
    std::vector<Control*> m_controls;
    std::vector<DataSource*> m_dataSources;
    Control* m_active = nullptr;
    LayoutNode m_layout;
    int m_nextTabIndex = 0;
};

} // namespace fq
