#pragma once

// The map's door for the rest of the program: announces the map window "Karte" to the main menu. Called once at
// start.

namespace fq {

void KarteEinrichten();

} // namespace fq
