#pragma once

// The crop year a catch crop belongs to. A catch crop is recorded in the crop year of the main crop it follows,
// the year it is sown in; a record in the crop year after, beside the crop it goes before, is known by its sowing
// in the year before its record's. The nitrogen check, the green-cover sheet and the field balance take a catch
// crop's year from here.

#include <QString>

namespace fq {

// The year whose autumn a catch crop of a record of crop year `erntejahr` grows in: the year before when it was
// sown then (the date text "yyyyMMdd" of its sowing, empty when none is recorded), else its record's year.
int Zwischenfruchtjahr(int erntejahr, const QString& saatdatum);

} // namespace fq
