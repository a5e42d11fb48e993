#pragma once

// What the cropping-plan list shares with the record editor that edits its current row. The list writes these and
// the editor reads them when it becomes active; nothing is notified when one changes.

#include <cstdint>

namespace fq {

// The editor's mode: 3 = edit the list's current row. Set by the list's edit action only.
inline std::int16_t AnbauModus = 0;
// 1 = the list's current row changed (or was double-clicked) since the editor last loaded a row.
inline std::int16_t AnbauLadenNoetig = 0;
// The editor's field checks run while this is 1; the list sets it whenever its grid gains or loses the focus.
inline std::int16_t AnbauPruefen = 0;
// 1 = the editor's whole-record check failed at a field.
inline std::int16_t AnbauKontrolleFehler = 0;

} // namespace fq
