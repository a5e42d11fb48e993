#pragma once

// The child window of the workspace a window was opened from: an editor, a wizard, a dialog or a page preview
// opened while that child window was worked in. However the opened window closes, the child window that opened it
// is in front and active again, with the keys, while it is still open, and not the window the workspace or the
// model would pick next (the one opened first, or the one loaded last).

#include <QPointer>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace fq {

class WindowOpener {
public:
    // Notes the child window worked in now, as the window `opening` (its frame, not yet shown) opens; none while
    // a window of its own (a dialog) is the one worked in.
    void note(QMdiArea& workspace, const QWidget* opening);
    // The window `closing` (its frame) is about to hide: when it is the window in front (or modal), the child
    // window noted is made active before it hides, since a window hidden with the focus hands the focus to the next
    // widget of the main window's focus chain, whose child window would come to the front. A window closed behind
    // the one the user works in leaves that one in front. Returns the child window brought back, nullptr for none.
    QMdiSubWindow* handBack(const QWidget* closing) const;

private:
    QPointer<QMdiSubWindow> m_child;
};

} // namespace fq
