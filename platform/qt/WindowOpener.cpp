#include "platform/qt/WindowOpener.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

namespace fq {

void WindowOpener::note(QMdiArea& workspace, const QWidget* opening)
{
    // A window opened from a dialog or another window of its own goes back to that one, as the window system has
    // it. None may be active for a moment (a message box has just closed, and the main window is not active again).
    const QWidget* active = QApplication::activeWindow();
    const bool fromWorkspace = !QApplication::activeModalWidget() && (!active || active == workspace.window());
    QMdiSubWindow* current = fromWorkspace ? workspace.currentSubWindow() : nullptr;
    m_child = current && current != opening && current->isVisible() ? current : nullptr;
}

QMdiSubWindow* WindowOpener::handBack(const QWidget* closing) const
{
    QMdiArea* workspace = m_child ? m_child->mdiArea() : nullptr;
    if (!workspace || !closing || !m_child->isVisible() || m_child->isMinimized() || m_child == closing)
        return nullptr;
    const QMdiSubWindow* current = workspace->currentSubWindow();
    // A modal window is the one in front while it is open, whichever window the window system calls active.
    const bool inFront = closing->isWindow() ? closing->isActiveWindow() || closing->isModal()
                                             : current && (current == closing || current->isAncestorOf(closing));
    if (!inFront)
        return nullptr;
    workspace->setActiveSubWindow(m_child);
    return m_child;
}

} // namespace fq
