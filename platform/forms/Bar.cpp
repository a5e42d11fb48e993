/*
 * Holds the bar's bands and tools as data and tells the view to read them again after a change.
 * Edits made by the program end in refresh(), which notifies at once or, while a RefreshHold
 * stands, only marks the change as pending. Bands and tools are looked up by name through
 * TextCompare. Clicks arrive by tool name in userClick, which hands a copy of an enabled button to
 * onToolClick.
 */
#include "platform/forms/Bar.h"

#include "platform/forms/Application.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"

namespace fq {

Bar::Bar(Form* form, const QString& name, int index) : Control(form, ControlKind::Bar, name, index) {}

Band& Bar::addBand(const QString& name, BandKind kind, const QString& caption)
{
    auto band = std::make_unique<Band>();
    band->name = name;
    band->kind = kind;
    band->caption = caption;
    m_bands.push_back(std::move(band));
    refresh();
    return *m_bands.back();
}

Tool& Bar::addTool(const QString& bandName, const Tool& tool)
{
    Band* band = findBand(bandName);
    if (!band)
        raise(err::InvalidProcedureCall);
    band->tools.push_back(tool);
    refresh();
    // Tools lie by value in the band's vector, so this reference may dangle once another tool is
    // added to that band. A Band is held by pointer and stays put until clearBands().
    return band->tools.back();
}

void Bar::clearBands()
{
    m_bands.clear();
    refresh();
}

void Bar::refresh()
{
    if (m_held > 0) {
        // With two nested holds m_held goes 2, 1, 0: the mark is acted on only at 0, and one
        // notification then covers any number of changes.
        m_pending = true;
        return;
    }
    notify(Property::Tools);
}

Band* Bar::findBand(const QString& name)
{
    for (auto& b : m_bands)
        if (TextCompare(b->name, name) == 0)
            return b.get();
    return nullptr;
}

Tool* Bar::findTool(const QString& name)
{
    for (auto& b : m_bands)
        for (Tool& t : b->tools)
            if (TextCompare(t.name, name) == 0)
                return &t;
    return nullptr;
}

template <class F> void Bar::forEachTool(const QString& name, F f)
{
    bool found = false;
    for (auto& b : m_bands)
        for (Tool& t : b->tools)
            if (TextCompare(t.name, name) == 0) {
                f(t);
                found = true;
            }
    if (!found)
        raise(err::InvalidProcedureCall);
    refresh();
}

void Bar::setToolEnabled(const QString& name, bool v) { forEachTool(name, [v](Tool& t) { t.enabled = v; }); }
void Bar::setToolVisible(const QString& name, bool v) { forEachTool(name, [v](Tool& t) { t.visible = v; }); }
void Bar::setToolChecked(const QString& name, bool v) { forEachTool(name, [v](Tool& t) { t.checked = v; }); }

void Bar::setToolCaption(const QString& name, const QString& caption)
{
    forEachTool(name, [&](Tool& t) { t.caption = caption; });
}

void Bar::setBandVisible(const QString& name, bool v)
{
    Band* band = findBand(name);
    if (!band)
        raise(err::InvalidProcedureCall);
    band->visible = v;
    refresh();
}

void Bar::popup(const QString& bandName)
{
    if (!findBand(bandName))
        raise(err::InvalidProcedureCall);
    app().view().barPopup(*this, bandName);
}

// Stores what the view has laid out and calls no refresh(): a notification here would send the
// view back to the layout it is just reporting. An unknown band is ignored.
void Bar::setBandGeometry(const QString& name, DockArea area, int dockLine, int left, int width, int height)
{
    Band* band = findBand(name);
    if (!band)
        return;
    band->dockingArea = area;
    band->dockLine = dockLine;
    band->left = left;
    band->width = width;
    band->height = height;
}

void Bar::userClick(const QString& toolName)
{
    Tool* tool = findTool(toolName);
    if (!tool || !tool->enabled || !enabled() || tool->kind != ToolKind::Button)
        return;
    const Tool copy = *tool;      // the handler may rebuild the bands
    if (onToolClick)
        onToolClick(copy);
}

} // namespace fq
