#pragma once

// Where an item the plant-protection record lacks is completed: a double click on it in the record's window opens
// the product's, the crop's or the field piece's master-data window on its row, the cropping-record editor on the
// plot for the plot's number in the aid application, or the measure editor on the measure for its start time and
// growth stage, or the farm window on the farm's plant-protection user.

namespace fq {

// Installs the record window's hook PflanzenschutzErgaenzen.
void PflanzenschutzergaenzungEinrichten();

} // namespace fq
