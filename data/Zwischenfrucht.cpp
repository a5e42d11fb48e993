/*
 * Picks between two years by the sowing date's first four characters.
 */
#include "data/Zwischenfrucht.h"

namespace fq {

int Zwischenfruchtjahr(int erntejahr, const QString& saatdatum)
{
    bool ok = false;
    const int saatjahr = saatdatum.left(4).toInt(&ok);
    // For 2026, "20250815" gives 2025; "20240815" or empty text gives 2026.
    return ok && saatjahr == erntejahr - 1 ? saatjahr : erntejahr;
}

} // namespace fq
