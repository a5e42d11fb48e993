/*
 * Keeps one shared set of map calls, created on first use.
 */
#include "data/Kartenaufrufe.h"

namespace fq {

Kartenaufrufe& KartenAufrufe()
{
    static Kartenaufrufe aufrufe;
    return aufrufe;
}

} // namespace fq
