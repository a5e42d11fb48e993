/*
 * Finds a field piece's newest dated phosphate analysis and judges it by the limit of its method.
 * The search yields a Bodenphosphat, which PhosphatgrenzeDerProbe then compares with the rules in
 * a Rechtsstand. Both answer nullopt when there is nothing to judge.
 */
#include "data/Bodenphosphat.h"

#include "data/Datenpfad.h"
#include "data/Rechtsstand.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace fq {

using namespace Qt::StringLiterals;

QStringList Phosphatmethoden()
{
    return {u"CAL"_s, u"DL"_s};
}

std::optional<Bodenphosphat> BodenphosphatSuchen(const Database& db, long feldstueck, int jahr, int jahre)
{
    // The lower bound is excluded: jahr 2024 with jahre 6 gives jahr > 2018, so 2019 to 2024.
    // Equal days are settled by the lowest Lnummer.
    auto rs = db.openRecordset(u"Select Lnummer, Datum1, P1, Phosphatmethode from Anbau where feldstück = ? and "
                               "variante = 0 and jahr <= ? and jahr > ? and P1 is not null order by jahr desc, "
                               "Datum1 desc, Lnummer"_s,
                               {Variant(qint32(feldstueck)), Variant(jahr), Variant(jahr - jahre)});
    // The query tests only P1 for null, so undated rows arrive too and must be passed over, not
    // end the search.
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const Variant datum = rs->Fields(1).Value();
        const QDate tag = datum.isNull() ? QDate() : QDate::fromString(datum.toString().trimmed(), u"yyyyMMdd"_s);
        // A page never filled keeps "________" or 0 as its day and 0 as its figure: no analysis.
        if (!tag.isValid())
            continue;
        const Variant methode = rs->Fields(3).Value();
        return Bodenphosphat{long(rs->Fields(0).Value().toLong()), tag, rs->Fields(2).Value().toDouble(),
                             methode.isNull() ? QString() : methode.toString().trimmed()};
    }
    return std::nullopt;
}

std::optional<Bodenphosphat> BodenphosphatSuchen(long feldstueck, int jahr, int jahre)
{
    return BodenphosphatSuchen(Database::open(Betriebspfad()), feldstueck, jahr, jahre);
}

std::optional<Phosphatgrenze> PhosphatgrenzeDerProbe(const Rechtsstand& recht, const Bodenphosphat& probe)
{
    if (probe.methode.isEmpty())
        return std::nullopt;
    // "CAL" asks for Duev.Phosphat.Boden.CAL.
    const QString regel = u"Duev.Phosphat.Boden."_s + probe.methode;
    if (!recht.hat(regel))
        return std::nullopt;
    const double grenze = recht.zahl(regel);
    // A figure equal to the limit does not exceed it.
    return Phosphatgrenze{grenze, probe.p2o5 > grenze, recht.quelle(regel)};
}

} // namespace fq
