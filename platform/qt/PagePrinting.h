#pragma once

// Printing page documents on the system's printers.

#include "platform/pages/PageModel.h"

#include <QStringList>

class QPrinter;
class QWidget;

namespace fq {

// Names of the printers the system offers, and whether there is any.
QStringList installedPrinters();
bool isPrinterInstalled();

// Prints the pages the printer's range selects (all when none), each page in its own size and orientation.
// Returns false when the printer cannot be started or the range holds no page.
bool printDocument(const PageDocument& document, QPrinter& printer);

// Asks for printer, range and copies with the system's printer dialog, then prints. Returns false when the user
// cancels or printing fails.
bool printDocumentWithDialog(const PageDocument& document, QWidget* parent);

} // namespace fq
