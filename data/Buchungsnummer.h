#pragma once

#include <cstdint>

namespace fq {

// The number the next stock booking gets: the highest stored booking number plus 1, 1 in an empty stock book.
// Read on the farm database, inside the caller's transaction when it holds one; errors pass to the caller.
std::int32_t NaechsteBuchungsnummer();

} // namespace fq
