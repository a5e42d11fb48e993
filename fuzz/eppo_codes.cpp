// The EPPO code list reader: an "EPPO.tsv" as the crops window reads it from the program folder. Whatever the file
// holds, every entry the reader gives is its line: its fields (code, scientific name, one per language) joined by
// tabs are the line (without the CR before its LF), its code has the EPPO's shape, no code comes twice, the header
// line is never an entry, and a header that is not the language table's gives none.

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
    // The name columns stand under the language table's languages, or the list gives nothing.
    QByteArray kopf = zeilen.first(), eigenerKopf = "code\tscientific";
    if (kopf.endsWith('\r'))
        kopf.chop(1);
    for (const texts::Language& sprache : texts::kLanguageTable)
        eigenerKopf += QByteArray("\t") + sprache.code;
    const std::vector<EppoEintrag> eintraege = EppoListeLesen(inhalt);
    if (kopf != eigenerKopf && !eintraege.empty())
        fuzz::fail(QStringLiteral("entries under the header \"%1\"").arg(QString::fromUtf8(kopf)));
    for (const EppoEintrag& e : eintraege) {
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
        if (e.name(0) != e.namen[0] || e.name(texts::kLanguageCount + 1) != e.namen[0]
            || e.name(texts::kLanguageCount) != e.namen.back())
            fuzz::fail(QStringLiteral("line %1: a language's name is another's").arg(e.zeile));
    }
    return 0;
}
