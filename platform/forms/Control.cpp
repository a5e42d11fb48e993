/*
 * Carries the state controls share and reports changes to it. A setter stores a new value and
 * calls notify(), which informs the control itself and then the view. Construction and destruction
 * enter the control in its form and take it out, and SetFocus ends in the application's
 * moveFocus().
 */
#include "platform/forms/Control.h"

#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"

namespace fq {

// Tab indexes follow creation order within the form. The form is dereferenced here, so it can't be
// null.
Control::Control(Form* form, ControlKind kind, const QString& name, int index)
    : m_form(form), m_kind(kind), m_name(name), m_index(index), m_tabIndex(form->m_nextTabIndex++)
{
    m_form->addControl(this);
}

Control::~Control()
{
    // Both calls need the form and its application alive, so a control must be destroyed before
    // them.
    m_form->app().controlGone(*this);
    m_form->removeControl(this);
}

Application& Control::app() const { return m_form->app(); }

void Control::notify(Property p)
{
    changed(p);
    m_form->app().view().controlChanged(*this, p);
}

void Control::setEnabled(bool v)
{
    if (m_enabled == v)
        return;
    m_enabled = v;
    notify(Property::Enabled);
}

void Control::setVisible(bool v)
{
    if (m_visible == v)
        return;
    m_visible = v;
    notify(Property::Visible);
}

void Control::setLocked(bool v)
{
    if (m_locked == v)
        return;
    m_locked = v;
    notify(Property::Locked);
}

void Control::setTabIndex(int v)
{
    if (m_tabIndex == v)
        return;
    m_tabIndex = v;
    notify(Property::TabIndex);
}

void Control::setBackColor(OleColor v)
{
    if (m_backColor == v)
        return;
    m_backColor = v;
    notify(Property::BackColor);
}

void Control::setForeColor(OleColor v)
{
    if (m_foreColor == v)
        return;
    m_foreColor = v;
    notify(Property::ForeColor);
}

void Control::setToolTipText(const QString& v)
{
    if (m_toolTip == v)
        return;
    m_toolTip = v;
    notify(Property::ToolTip);
}

bool Control::canTakeFocus() const { return true; }

bool Control::focusable() const
{
    return canTakeFocus() && m_enabled && m_visible && m_form->enabled();
}

void Control::SetFocus()
{
    if (!focusable())
        raise(err::InvalidProcedureCall);
    // As the classic SetFocus, a control of another shown form brings that form to the front.
    Application& a = m_form->app();
    // Skipped for a form that isn't visible: the focus move is still requested there, without
    // activating the form.
    if (m_form->visible() && a.activeForm() != m_form)
        a.activate(*m_form);
    a.moveFocus(*m_form, this);
}

bool Control::hasFocus() const
{
    // Each form has its own active control, so being that one isn't enough while another form is
    // active.
    return m_form->activeControl() == this && m_form->app().activeForm() == m_form;
}

} // namespace fq
