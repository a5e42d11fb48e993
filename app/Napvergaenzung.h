#pragma once

// Where an item the whole-farm nitrogen record lacks is completed: a double click on it in the record's window
// opens the cropping-record editor on the plot, whose yield level and harvest are entered there, or, for a weighed
// harvest without its slip's number, the measure editor on the harvest measure. Where the farm's area decides
// whether the record is due, the farm window opens on its page NAPV. A dressing the records of § 10 DüV list (entered
// late, organic without its available N) opens in the measure editor.

namespace fq {

// Installs the record windows' hooks NapvErgaenzen, DuevErgaenzen and GebietFestlegen.
void NapvergaenzungEinrichten();

} // namespace fq
