#pragma once

// Where an item the whole-farm nitrogen record lacks is completed: a double click on it in the record's window
// opens the cropping-record editor on the plot, whose yield level and harvest are entered there.

namespace fq {

// Installs the record window's hook NapvErgaenzen.
void NapvergaenzungEinrichten();

} // namespace fq
