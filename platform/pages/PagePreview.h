#pragma once

// The door through which the program shows a finished page document: the Qt view opens a preview window for it,
// tests record what was shown. The program's own code never sees a widget.

#include "platform/pages/PageModel.h"

#include <QString>
#include <functional>
#include <memory>

namespace fq {

// Where a preview window opens, in twips, inside the main window's workspace.
struct PreviewPlace {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

class PagePreviewHost {
public:
    virtual ~PagePreviewHost() = default;

    // Opens a new preview window that is not modal, as a child of the main window at `place`; windows opened
    // earlier stay open beside it. Activating it brings it back to its normal size; F1 in the window calls onHelp
    // (when set); Esc closes it. onClosed (when set) runs once the user has closed it.
    virtual void showPagePreview(std::shared_ptr<const PageDocument> document, const QString& caption,
                                 const PreviewPlace& place, std::function<void()> onHelp,
                                 std::function<void()> onClosed = {}) = 0;
};

} // namespace fq
