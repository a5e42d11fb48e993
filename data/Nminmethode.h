#pragma once

// How a field piece's available N was found (§ 4 Abs. 4 Satz 1 Nr. 1 DüV), which § 10 Abs. 1 Satz 1 Nr. 3 asks to
// be recorded with it: a sample's analysis (a), the results of comparable sites the state's authority publishes
// (b aa) or a calculation or estimation method it recommends (b bb). Each layer's row keeps it in
// `Nminproben.Methode`, a published value's or method's name in `Nminproben.Anmerkung`; a row stored before the field
// is a sample's. The program ships no state's values: the farmer types the figure as published.

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace fq {

class Database;

// The stored methods in the order the need window offers them; the first is a sample's analysis.
QStringList Nminmethoden();

// Whether a stored method is a sample's analysis (an empty one, stored before the field, is).
bool NminDurchProbe(const QString& methode);

// The latest day from `von` to `bis`, both included, on which the field piece has an Nmin found by a sample's
// analysis; none where the days hold only published values or calculations, or nothing.
std::optional<QDate> LetzteNminUntersuchung(const Database& db, long feldstueck, const QDate& von, const QDate& bis);

} // namespace fq
