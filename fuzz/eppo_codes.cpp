// The EPPO code list reader: an "EPPO.tsv" as the crops window reads it from the program folder. Whatever the file
// holds, every entry the reader gives is its line: its seven fields joined by tabs are the line (without the CR
// before its LF), its code has the EPPO's shape, no code comes twice, and the header line is never an entry.

#include "data/EppoCodes.h"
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
    const QList<QByteArray> zeilen = inhalt.split('\n');
    QSet<QString> codes;
    int vorige = 0;
    for (const EppoEintrag& e : EppoListeLesen(inhalt)) {
        if (e.zeile <= vorige || e.zeile >= zeilen.size())
            fuzz::fail(QStringLiteral("an entry of line %1 after line %2").arg(e.zeile).arg(vorige));
        vorige = e.zeile;
        QByteArray zeile = zeilen[e.zeile];
        if (zeile.endsWith('\r'))
            zeile.chop(1);
        QStringList felder{e.code, e.wissenschaftlich};
        for (const QString& n : e.namen)
            felder << n;
        if (felder.join(u'\t').toUtf8() != zeile)
            fuzz::fail(QStringLiteral("the entry of line %1 is not its line").arg(e.zeile));
        if (!EppoCodeGueltig(e.code) || codes.contains(e.code))
            fuzz::fail(QStringLiteral("line %1 passed with the code \"%2\"").arg(e.zeile).arg(e.code));
        codes.insert(e.code);
        if (e.name(0) != e.namen[0] || e.name(6) != e.namen[0] || e.name(5) != e.namen[4])
            fuzz::fail(QStringLiteral("line %1: a language's name is another's").arg(e.zeile));
    }
    return 0;
}
