/*
 * Sends the pages of a document to a printer through one painter, rendering them in ascending
 * order. The dialog variant only fills a printer with the user's choices and hands it to the plain
 * variant, which works out the page span from it.
 */
#include "platform/qt/PagePrinting.h"

#include "platform/pages/PageRender.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>

namespace fq {

QStringList installedPrinters() { return QPrinterInfo::availablePrinterNames(); }

bool isPrinterInstalled() { return !installedPrinters().isEmpty(); }

bool printDocument(const PageDocument& document, QPrinter& printer)
{
    const int count = document.pageCount();
    const bool ranged = printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0;
    const int first = ranged ? printer.fromPage() : 1;
    const int last = ranged ? std::min(printer.toPage(), count) : count;
    // With 5 pages, a range of 3 to 9 prints 3 to 5, while 7 to 9 gives 7 > 5 and stops here. An
    // empty document gives 1 > 0, so the page lookup below never runs on an empty list.
    if (first > last)
        return false;

    // The sheets place everything from the paper's edge; the printer's own margins must not shift them.
    printer.setFullPage(true);
    printer.setDocName(document.title);
    printer.setPageLayout(pageLayoutOf(document.pages[std::size_t(first - 1)]));
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    for (int number = first; number <= last; ++number) {
        const Page& page = document.pages[std::size_t(number - 1)];
        if (number > first) {
            // A layout set while painting applies from the next newPage(), so it must come first.
            printer.setPageLayout(pageLayoutOf(page));
            if (!printer.newPage())
                return false;
        }
        renderPage(page, painter, QRectF(QPointF(0, 0), printer.paperRect(QPrinter::DevicePixel).size()),
                   false);
    }
    return painter.end();
}

bool printDocumentWithDialog(const PageDocument& document, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, std::max(1, document.pageCount()));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    return printDocument(document, printer);
}

} // namespace fq
