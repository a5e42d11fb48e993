#pragma once

// The time a measure was first saved (`Maßnahmen.Erfasst`, local time "yyyyMMddHHmmss"), and how the German
// record rule of § 10 (2) DüV judges a dressing by it: the rules valid on the dressing's day give the days within
// which it is recorded (`Aufzeichnung.Massnahme.Tage`, resources/law/DuevAufzeichnung.tsv); a dressing entered on
// a later day is recorded late. A measure saved before the field holds no time and is not judged.

#include "data/Rechtsstand.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace fq {

QString ErfassungszeitText(const QDateTime& zeit);
// The time of a stored text; invalid for an empty or malformed text.
QDateTime ErfassungszeitLesen(const QString& text);

struct Erfassungsfrist {
    std::optional<int> tage;   // the days the rules allow; none where the day's rules ask no such record
    QString quelle;
    int tageDanach = 0;        // the days from the dressing to its entry
    bool verspaetet = false;   // entered after the allowed days
};

// The judgement of a dressing of day `tag` first saved at `erfasst` for a farm lying where `lage` says; an invalid
// `erfasst` (no time kept) is never late.
Erfassungsfrist ErfassungsfristPruefen(const QDate& tag, const QDateTime& erfasst, const Betriebslage& lage);

} // namespace fq
