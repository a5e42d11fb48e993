#pragma once

namespace fq {

// Reads the default item of every master table (the lnummer of its first built-in row, aktiv = -1; of the growth
// stages the stage numbered 0 with the lowest key) into the Standard... globals, and the hectare-entry settings
// into HaEingabe and HaEinstellung. A table without such a row keeps its default. Uses the main window's datTemp
// and leaves it on the settings row; errors pass to the caller (a Null setting raises 94, and the defaults after
// it are not read).
void StandardwerteLaden();

} // namespace fq
