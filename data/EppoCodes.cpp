/*
 * Reads the shipped list of plant codes and answers lookups in it. Each line passes one filter
 * that either takes the row whole or drops it without a message. Lookups go through EppoListe, so
 * they see just the rows that passed.
 */
#include "data/EppoCodes.h"

#include "data/Programmliste.h"

#include <QSet>

namespace fq {

namespace {

constexpr int FELDER = 2 + texts::kLanguageCount;

// The header the rows' fields stand under: "code", "scientific" and the languages' codes.
QByteArray kopfzeile()
{
    QByteArray kopf = "code\tscientific";
    for (const texts::Language& sprache : texts::kLanguageTable)
        kopf += QByteArray("\t") + sprache.code;
    return kopf;
}

} // namespace

const QString& EppoEintrag::name(int sprache) const
{
    // Language numbers start at 1, the array at 0: 2 gives namen[1], while 0 or a number past the
    // end falls back to namen[0].
    return sprache >= 1 && sprache <= int(namen.size()) ? namen[std::size_t(sprache - 1)] : namen[0];
}

bool EppoCodeGueltig(const QString& code)
{
    if (code.size() < 5 || code.size() > 6)
        return false;
    for (QChar c : code) {
        if (!((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')))
            return false;
    }
    return true;
}

std::vector<EppoEintrag> EppoListeLesen(QByteArrayView inhalt)
{
    std::vector<EppoEintrag> eintraege;
    QSet<QString> codes;
    ListenzeilenLesen(inhalt, kopfzeile(), [&](int zeile, const QStringList& felder) {
        if (felder.size() != FELDER || !EppoCodeGueltig(felder[0]) || codes.contains(felder[0])
            || felder[1].trimmed().isEmpty() || felder[2].trimmed().isEmpty())
            return;
        EppoEintrag e;
        e.zeile = zeile;
        e.code = felder[0];
        e.wissenschaftlich = felder[1];
        for (std::size_t i = 0; i < e.namen.size(); ++i)
            e.namen[i] = felder[qsizetype(i) + 2];
        // Entered only once the row is accepted, so a malformed row does not block a later good
        // one with the same code.
        codes.insert(e.code);
        eintraege.push_back(std::move(e));
    });
    return eintraege;
}

const std::vector<EppoEintrag>& EppoListe()
{
    return Programmliste<EppoListeLesen>(QStringLiteral("EPPO.tsv"));
}

// The comparison is exact, so a code in small letters or with blanks around it finds nothing.
const EppoEintrag* EppoEintragVon(const QString& code)
{
    for (const EppoEintrag& e : EppoListe()) {
        if (e.code == code)
            return &e;
    }
    return nullptr;
}

} // namespace fq
