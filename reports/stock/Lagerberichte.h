#pragma once

namespace fq {

// Announces the stock level and the stock movement report to the report tree, whose nodes "Lager", "Bestand" and
// "Bewegung" and the main window's entries open them.
void LagerberichteEinrichten();

} // namespace fq
