#include "data/EppoCodes.h"

#include "data/Programmliste.h"

#include <QSet>
#include <QStringDecoder>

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

// One line as text, nullopt when it is not UTF-8: a replaced byte would make an entry that is not the line.
std::optional<QString> alsText(QByteArrayView zeile)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(zeile);
    if (utf8.hasError())
        return std::nullopt;
    return text;
}

} // namespace

const QString& EppoEintrag::name(int sprache) const
{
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
    int nummer = 0;
    qsizetype anfang = 0;
    while (anfang < inhalt.size()) {
        qsizetype ende = inhalt.indexOf('\n', anfang);
        if (ende < 0)
            ende = inhalt.size();
        QByteArrayView zeile = inhalt.sliced(anfang, ende - anfang);
        anfang = ende + 1;
        const int diese = nummer++;
        if (zeile.endsWith('\r'))
            zeile.chop(1);
        if (diese == 0) {
            if (zeile != kopfzeile())
                return eintraege;
            continue;
        }
        const std::optional<QString> text = alsText(zeile);
        if (!text)
            continue;
        const QStringList felder = text->split(u'\t');
        if (felder.size() != FELDER || !EppoCodeGueltig(felder[0]) || codes.contains(felder[0])
            || felder[1].trimmed().isEmpty() || felder[2].trimmed().isEmpty())
            continue;
        EppoEintrag e;
        e.zeile = diese;
        e.code = felder[0];
        e.wissenschaftlich = felder[1];
        for (std::size_t i = 0; i < e.namen.size(); ++i)
            e.namen[i] = felder[qsizetype(i) + 2];
        codes.insert(e.code);
        eintraege.push_back(std::move(e));
    }
    return eintraege;
}

const std::vector<EppoEintrag>& EppoListe()
{
    return Programmliste<EppoListeLesen>(QStringLiteral("EPPO.tsv"));
}

const EppoEintrag* EppoEintragVon(const QString& code)
{
    for (const EppoEintrag& e : EppoListe()) {
        if (e.code == code)
            return &e;
    }
    return nullptr;
}

} // namespace fq
