#pragma once

// The program's state that outlives a test: the program-wide variables. The program starts with them as they are
// declared; every test starts and ends with this reset, so that one test's state never reaches the next.

namespace fq {

// Puts every global of ui/Globals.h back to its value at program start.
void GlobaleZuruecksetzen();

} // namespace fq
