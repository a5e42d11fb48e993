#pragma once

#include <QString>
#include <functional>

namespace fq::os {

// Opens a document, a mail link ("mailto:...") or a web address ("https://...")
// with the desktop's program for it (xdg-open, or FQ_OPEN_COMMAND when set).
// A document is a file path; a missing file is not opened.
//
// The opener answers by its exit status: it ends at once with a failure when
// the desktop has no program for the target, and it stays running (or ends
// with 0) while a program shows it. Returns false when nothing could be
// started, or when the opener failed within `waitMs` (the call waits that
// long at most; 0 does not wait). A failure that comes later, within the
// first seconds, calls `failedLater` from the event loop.
bool openExternally(const QString& target, const std::function<void()>& failedLater = {}, int waitMs = 0);

} // namespace fq::os
