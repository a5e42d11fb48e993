// The use-code table reader: a "Nutzungscodes.tsv" as the geometry import reads it from the program folder. Whatever
// the file holds, every row the reader gives is a line of it: its five fields joined by tabs are the line (without
// the CR before its LF), its EPPO code has the EPPO's shape, its country, code and name are not blank, no country's
// code comes twice, and a list whose first line is not the header gives none.

#include "data/EppoCodes.h"
#include "data/Nutzungscodes.h"
#include "fuzz/FuzzSupport.h"

#include <QByteArray>
#include <QSet>
#include <QStringList>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fq::fuzz::coreApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace fq;
    const QByteArray inhalt(reinterpret_cast<const char*>(data), qsizetype(size));
    QSet<QByteArray> zeilen;
    const QList<QByteArray> alle = inhalt.split('\n');
    for (QByteArray z : alle) {
        if (z.endsWith('\r'))
            z.chop(1);
        zeilen.insert(z);
    }
    QByteArray kopf = alle.first();
    if (kopf.endsWith('\r'))
        kopf.chop(1);
    const std::vector<Nutzungscode> liste = NutzungscodesLesen(inhalt);
    if (kopf != "country\tcode\teppo\tname\tsource" && !liste.empty())
        fuzz::fail(QStringLiteral("rows under the header \"%1\"").arg(QString::fromUtf8(kopf)));
    QSet<QString> codes;
    for (const Nutzungscode& n : liste) {
        const QByteArray zeile = QStringList{n.land, n.code, n.eppo, n.name, n.quelle}.join(u'\t').toUtf8();
        if (!zeilen.contains(zeile))
            fuzz::fail(QStringLiteral("the row \"%1\" is no line").arg(QString::fromUtf8(zeile)));
        if (!EppoCodeGueltig(n.eppo) || n.land.trimmed().isEmpty() || n.code.trimmed().isEmpty() || n.name.trimmed().isEmpty())
            fuzz::fail(QStringLiteral("the row \"%1\" passed").arg(QString::fromUtf8(zeile)));
        const QString schluessel = n.land + u'\t' + n.code;
        if (codes.contains(schluessel))
            fuzz::fail(QStringLiteral("the code %1 came twice").arg(schluessel));
        codes.insert(schluessel);
    }
    return 0;
}
