/*
 * Holds a window's state and reports changes to the view: the setters store the new value first
 * and then call notify with the property's name, so the view re-reads what is already current.
 * Position and size changes all pass through Move, which applies the minimum size in one place.
 * Showing, hiding and unloading are handed to Application.
 */
#include "platform/forms/Form.h"

#include "platform/forms/Application.h"
#include "platform/forms/Controls.h"
#include "platform/runtime/Conversions.h"

#include <algorithm>

namespace fq {

Form::Form(Application& app, const QString& name) : m_app(&app), m_name(name), m_caption(name) {}

Form::~Form() = default;

void Form::notify(FormProperty p) { m_app->view().formChanged(*this, p); }

void Form::setCaption(const QString& v)
{
    if (m_caption == v)
        return;
    m_caption = v;
    notify(FormProperty::Caption);
}

void Form::setIcon(const QString& resource)
{
    m_icon = resource;
    notify(FormProperty::Icon);
}

void Form::setLeft(int v) { Move(v, m_top); }
void Form::setTop(int v) { Move(m_left, v); }
void Form::setWidth(int v) { Move(m_left, m_top, v); }
void Form::setHeight(int v) { Move(m_left, m_top, m_width, v); }

void Form::setMinimumSize(int width, int height)
{
    m_minWidth = width;
    m_minHeight = height;
    Move(m_left, m_top, m_width, m_height);
    // Sent even when Move found nothing to change, because the limit itself is new to the view.
    notify(FormProperty::Geometry);
}

// A negative width or height keeps the present one, and the minimum is applied after that. With a
// minimum width of 3000, Move(0, 0, 2000) gives 3000 and Move(0, 0) leaves a 6000 wide form as it
// is.
void Form::Move(int left, int top, int width, int height)
{
    const int w = std::max(width < 0 ? m_width : width, m_minWidth);
    const int h = std::max(height < 0 ? m_height : height, m_minHeight);
    if (left == m_left && top == m_top && w == m_width && h == m_height)
        return;
    const bool resized = w != m_width || h != m_height;
    m_left = left;
    m_top = top;
    m_width = w;
    m_height = h;
    notify(FormProperty::Geometry);
    // A pure move raises no Resize, nor does sizing before the form is loaded, such as in its
    // constructor.
    if (resized && m_loaded)
        onResize();
}

void Form::setWindowState(WindowState s)
{
    if (m_state == s)
        return;
    m_state = s;
    notify(FormProperty::WindowState);
    if (m_loaded)
        onResize();
}

void Form::setEnabled(bool v)
{
    if (m_enabled == v)
        return;
    m_enabled = v;
    notify(FormProperty::Enabled);
}

void Form::Show(ShowMode mode) { m_app->showForm(*this, mode); }
void Form::Hide() { m_app->hideForm(*this); }
bool Form::Unload(UnloadMode mode) { return m_app->unloadForm(*this, mode); }

void Form::addControl(Control* c) { m_controls.push_back(c); }

void Form::removeControl(Control* c)
{
    m_controls.erase(std::remove(m_controls.begin(), m_controls.end(), c), m_controls.end());
    // The active control is a plain pointer, so it must not outlive its entry in the list.
    if (m_active == c)
        m_active = nullptr;
}

Control* Form::control(const QString& name, int index) const
{
    for (Control* c : m_controls)
        if (c->index() == index && TextCompare(c->name(), name) == 0)
            return c;
    return nullptr;
}

CommandButton* Form::defaultButton() const
{
    for (Control* c : m_controls)
        if (c->kind() == ControlKind::CommandButton && static_cast<CommandButton*>(c)->isDefault())
            return static_cast<CommandButton*>(c);
    return nullptr;
}

CommandButton* Form::cancelButton() const
{
    for (Control* c : m_controls)
        if (c->kind() == ControlKind::CommandButton && static_cast<CommandButton*>(c)->isCancel())
            return static_cast<CommandButton*>(c);
    return nullptr;
}

std::vector<Control*> Form::tabOrder() const
{
    std::vector<Control*> out;
    for (Control* c : m_controls)
        if (c->focusable() && c->tabStop())
            out.push_back(c);
    // Stable, so controls with equal tab indexes keep their creation order.
    std::stable_sort(out.begin(), out.end(), [](Control* a, Control* b) { return a->tabIndex() < b->tabIndex(); });
    return out;
}

void Form::setLayout(LayoutNode root)
{
    m_layout = std::move(root);
    notify(FormProperty::Layout);
}

} // namespace fq
