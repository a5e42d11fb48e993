#pragma once

// The measures' door for the rest of the program: announces the measure list "Maßnahmen" to the main menu.
// Called once at start.

namespace fq {

void MassnahmenEinrichten();

} // namespace fq
