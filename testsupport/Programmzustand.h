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

// Which rows a test farm starts with.
enum class Vorlage {
    // The schema and the built-in rows only, so that a test sets up the master rows it needs itself.
    Eingebaut,
    // The shipped master-data set "Stammdaten allgemein.0800" with its reference data.
    Stammdaten,
    // The shipped sample farm "Demobetrieb.0801": the master-data set with a farm's fields, plans and measures.
    Demobetrieb,
};

// The farm file of the schema and the built-in rows, written once per test program; copy it, never open it.
QString EingebauteVorlage();

// A farm as the program finds one, inside the test's temporary folders: ProgrammPfad, DatenPfad and BetriebDatei
// point there, Sprache is German, the program folder holds the built text database and the farm file `datei` is a
// writable farm made from `vorlage`. Gives the farm file's path.
QString TestbetriebAnlegen(const test::TempFolders& folders, const QString& datei,
                           Vorlage vorlage = Vorlage::Eingebaut);

} // namespace fq
