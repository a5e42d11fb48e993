#include "data/Nminmethode.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace fq {

using namespace Qt::StringLiterals;

QStringList Nminmethoden()
{
    return {u"Probe"_s, u"Richtwert"_s, u"Berechnung"_s};
}

bool NminDurchProbe(const QString& methode)
{
    return methode.trimmed().isEmpty() || methode.trimmed() == Nminmethoden().front();
}

std::optional<QDate> LetzteNminUntersuchung(const Database& db, long feldstueck, const QDate& von, const QDate& bis)
{
    auto rs = db.openRecordset(u"Select Datum, Methode from Nminproben where feldstück = ? and Datum <= ? and Datum >= ? "
                               "order by Datum desc"_s,
                               {Variant(qint32(feldstueck)), Variant(bis.toString(u"yyyyMMdd"_s)),
                                Variant(von.toString(u"yyyyMMdd"_s))});
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const Variant methode = rs->Fields(1).Value();
        if (NminDurchProbe(methode.isNull() ? QString() : methode.toString()))
            return QDate::fromString(rs->Fields(0).Value().toString().trimmed(), u"yyyyMMdd"_s);
    }
    return std::nullopt;
}

} // namespace fq
