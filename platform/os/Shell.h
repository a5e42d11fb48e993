#pragma once

#include <QString>

namespace fq::os {

// Opens a document, a mail link ("mailto:...") or a web address ("https://...")
// with the desktop's program for it (xdg-open, or FQ_OPEN_COMMAND when set).
// A document is a file path; a missing file is not opened. Returns whether
// the opener started; it runs on by itself.
bool openExternally(const QString& target);

} // namespace fq::os
