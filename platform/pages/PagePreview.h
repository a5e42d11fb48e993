#pragma once

// The door through which the program shows a finished page document: the Qt view opens a preview window for it,
// tests record what was shown. The program's own code never sees a widget.

#include "platform/pages/PageModel.h"

#include <QString>
#include <functional>
#include <memory>

namespace fq {

class PagePreviewHost {
public:
    virtual ~PagePreviewHost() = default;

    // Opens a new preview window that is not modal; windows opened earlier stay open beside it. F1 in the window
    // calls onHelp (when set); Esc closes it.
    virtual void showPagePreview(std::shared_ptr<const PageDocument> document, const QString& caption,
                                 std::function<void()> onHelp) = 0;
};

} // namespace fq
