#pragma once

// Where an item the whole-farm nitrogen record lacks is completed: a double click on it in the record's window
// opens the cropping-record editor on the plot, whose yield level and harvest are entered there, or, for a weighed
// harvest without its slip's number, the measure editor on the harvest measure.

namespace fq {

// Installs the record window's hook NapvErgaenzen.
void NapvergaenzungEinrichten();

} // namespace fq
