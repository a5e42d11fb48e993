#include "data/Nutzungscodes.h"

#include "data/EppoCodes.h"
#include "data/Programmliste.h"
#include "platform/db/Recordset.h"

#include <QSet>
#include <QStringList>

namespace fq {

namespace {

constexpr QByteArrayView Kopfzeile = "country\tcode\teppo\tname\tsource";

} // namespace

std::vector<Nutzungscode> NutzungscodesLesen(QByteArrayView inhalt)
{
    std::vector<Nutzungscode> codes;
    QSet<QString> gesehen;
    ListenzeilenLesen(inhalt, Kopfzeile, [&](int, const QStringList& felder) {
        if (felder.size() != 5 || felder[0].trimmed().isEmpty() || felder[1].trimmed().isEmpty()
            || !EppoCodeGueltig(felder[2]) || felder[3].trimmed().isEmpty())
            return;
        const QString schluessel = felder[0] + u'\t' + felder[1];
        if (gesehen.contains(schluessel))
            return;
        gesehen.insert(schluessel);
        codes.push_back({felder[0], felder[1], felder[2], felder[3], felder[4]});
    });
    return codes;
}

const std::vector<Nutzungscode>& NutzungscodeListe()
{
    return Programmliste<NutzungscodesLesen>(QStringLiteral("Nutzungscodes.tsv"));
}

QString NutzungscodeLand(const QString& spalte)
{
    return spalte.compare(QStringLiteral("SNAR_CODE"), Qt::CaseInsensitive) == 0 ? QStringLiteral("AT")
                                                                                 : QStringLiteral("DE");
}

int KulturZumNutzungscode(const Database& db, const std::vector<Nutzungscode>& liste, const QString& land,
                          const QString& code)
{
    const QString gesucht = code.trimmed();
    for (const Nutzungscode& n : liste) {
        if (n.land != land || n.code != gesucht)
            continue;
        int einzige = 0, benannt = 0, anzahl = 0;
        for (auto k = db.openRecordset(QStringLiteral("Select Lnummer, Bezeichnung from Kulturen where EPPOCode = ? "
                                                      "order by Nummer"),
                                       {Variant(n.eppo)});
             !k->IsEOF(); k->MoveNext()) {
            const int lnummer = k->Fields(0).Value().toLong();
            ++anzahl;
            einzige = lnummer;
            if (k->Fields(1).Value().toString().trimmed().compare(n.name, Qt::CaseInsensitive) == 0)
                benannt = lnummer;
        }
        return anzahl == 1 ? einzige : benannt;
    }
    return 0;
}

} // namespace fq
