#pragma once

// What the stock book shares with the booking editor that edits its current row. The stock book writes these and
// the editor reads them when it becomes active; nothing is notified when one changes.

#include <cstdint>

namespace fq {

// 1 = the stock book has just asked the editor to load; the editor's next activation loads and clears it.
inline std::int16_t LagerbuchungAufruf = 0;
// The editor's mode: 3 = change the stock book's current booking, 4 = new booking, 5 = copy of the current booking.
inline std::int16_t LagerbuchungModus = 0;

} // namespace fq
