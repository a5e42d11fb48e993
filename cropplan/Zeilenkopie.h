#pragma once

// Copies of whole rows, as the cropping plan makes them (a new catch crop on a plot, the two halves of a split plot
// and their measures): every field of the source row goes into the field of the same name of the row being
// appended, but the row state `Status` and the key `Lnummer`, which the new row gets of its own.

#include "platform/runtime/Variant.h"

#include <QString>
#include <cstdint>

namespace fq {

class Recordset;

// Appends a row to `ziel` with the values of the current row of `quelle` (`ziel` is then being appended, for the
// caller to set its own fields and Update). `Status` becomes 0.
void ZeileKopieren(Recordset& quelle, Recordset& ziel);

// The key of the row `rs` appended or changed last.
std::int32_t ZuletztGeschrieben(Recordset& rs);

// Text values go into a pattern of the grid's name filters as they are: "*" and "?" keep their pattern meaning,
// every other character (the other pattern characters included) matches itself; the filter matches the names
// that begin with it.
QString NamensfilterMuster(const QString& text);

// A stored value, Null and Empty as 0.
double ZahlOderNull(const Variant& v);

} // namespace fq
