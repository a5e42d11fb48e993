#pragma once

#include <functional>

namespace fq {

// Turns an Esc press of a master-data window into its close command. While the close runs (it lets pending
// events run, so another Esc can arrive) `EscGedrueckt` is 1 and a second Esc does nothing; when the close has
// returned, or failed, the guard is cleared again, so Esc works every time. Returns whether the close ran.
bool EscSchliessen(const std::function<void()>& schliessen);

} // namespace fq
