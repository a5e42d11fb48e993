#pragma once

// How a field sheet's headers stand on its printed pages, read back from the PDF: a plot's header and a section's
// title and captions belong on the page of the line that follows them.

#include <QString>
#include <QStringList>
#include <QVector>

namespace fq::test {

// The pages of a PDF as pdftotext reads them, each as its lines with their blanks run together, empty lines left out.
QVector<QStringList> pdfSeiten(const QString& datei);

// The faults of the headers on `seiten`: a page whose last text above its footer is a header that the next page
// repeats, and a page that continues a plot whose lines no page before has printed. Each fault names its page and
// line.
QStringList alleinstehendeKoepfe(const QVector<QStringList>& seiten);

// The lines of `seiten` as one run, wherever the pages break: each page's own header and footer left out, and on
// a page that continues a plot the plot's header and the headers of its section it repeats.
QStringList fortlaufendeZeilen(const QVector<QStringList>& seiten);

// The pages on `seiten` that continue a plot and begin, below the headers they repeat, with a section's sum ("Summe"
// or the quantity line under it): its lines stand on the page before. Each fault names its page and line.
QStringList abgesetzteSummen(const QVector<QStringList>& seiten);

} // namespace fq::test
