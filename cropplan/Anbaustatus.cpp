/*
 * Puts the state shared by list and editor back to its start values.
 */
#include "cropplan/Anbaustatus.h"

namespace fq {

void AnbaustatusZuruecksetzen()
{
    AnbauModus = 0;
    AnbauLadenNoetig = 0;
    AnbauPruefen = 0;
    AnbauKontrolleFehler = 0;
}

} // namespace fq
