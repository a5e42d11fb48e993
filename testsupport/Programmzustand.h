#pragma once

// The program's state that outlives a test: the program-wide variables. The program starts with them as they are
// declared; every test starts and ends with this reset, so that one test's state never reaches the next.

#include <QString>

namespace fq {

namespace test {
class TempFolders;
}

// Puts every global of ui/Globals.h back to its value at program start.
void GlobaleZuruecksetzen();

// A farm as the program finds one, inside the test's temporary folders: ProgrammPfad, DatenPfad and BetriebDatei
// point there, Sprache is German, the program folder holds the built text database and the farm file `datei` is a
// writable copy of the built master-data template. Gives the farm file's path.
QString TestbetriebAnlegen(const test::TempFolders& folders, const QString& datei);

} // namespace fq
