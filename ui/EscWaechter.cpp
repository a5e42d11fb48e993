/*
 * Runs a close command unless one is already running, using a global flag that a scope guard
 * resets.
 */
#include "ui/EscWaechter.h"

#include "ui/Globals.h"

namespace fq {

bool EscSchliessen(const std::function<void()>& schliessen)
{
    if (EscGedrueckt != 0)
        return false;
    struct Guard {
        Guard() { EscGedrueckt = 1; }
        ~Guard() { EscGedrueckt = 0; }
    } guard;
    schliessen();
    return true;
}

} // namespace fq
