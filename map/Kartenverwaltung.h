#pragma once

// The map's door for the rest of the program: announces the map window "Karte", the geometry import
// "GeometrieImportieren" and the check list "Geometriepruefliste" to the main menu, and installs the calls by which
// the field pieces and the cropping plan open them. Called once at start.

#include "map/Kartendaten.h"

namespace fq {

class Application;

void KarteEinrichten();

// Opens a plot's cropping record, or a field piece on its row of the master data, as a double click on the map or
// the check list does.
void FlaecheOeffnen(Application& app, Kartenebene ebene, int schluessel);

} // namespace fq
