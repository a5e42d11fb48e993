/*
 * Keeps the single callback set that all callers share.
 */
#include "data/Dienste.h"

namespace fq {

Nachbardienste& Dienste()
{
    // Built on the first call, with its callbacks still unset.
    static Nachbardienste dienste;
    return dienste;
}

} // namespace fq
