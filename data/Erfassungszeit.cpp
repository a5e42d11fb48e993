/*
 * Converts entry times to and from their stored text and judges by calendar days whether a
 * dressing was recorded late.
 */
#include "data/Erfassungszeit.h"

namespace fq {

namespace {

const QString Format = QStringLiteral("yyyyMMddHHmmss");
const QString Fristregel = QStringLiteral("Aufzeichnung.Massnahme.Tage");

} // namespace

QString ErfassungszeitText(const QDateTime& zeit)
{
    return zeit.toString(Format);
}

QDateTime ErfassungszeitLesen(const QString& text)
{
    return QDateTime::fromString(text.trimmed(), Format);
}

Erfassungsfrist ErfassungsfristPruefen(const QDate& tag, const QDateTime& erfasst, const Betriebslage& lage)
{
    Erfassungsfrist f;
    if (!tag.isValid())
        return f;
    const Rechtsstand recht = RegelnAm(tag, lage);
    if (!recht.hat(Fristregel))
        return f;
    f.tage = int(recht.zahl(Fristregel));
    f.quelle = recht.quelle(Fristregel);
    if (!erfasst.isValid())
        return f;
    f.tageDanach = int(tag.daysTo(erfasst.date()));
    // The last allowed day is still in time: with 2 days allowed, a dressing of 1 May entered on 3
    // May passes, on 4 May it is late.
    f.verspaetet = f.tageDanach > *f.tage;
    return f;
}

} // namespace fq
