#pragma once

// What the geometry import writes on "Importieren": the field pieces and plots it makes of the file's features on
// the user's ticks in the preview, then every polygon (data/Geometrieimport.h), in one transaction. A new field piece
// starts as the field pieces' window starts one (data/Feldstueckvorgaben.h), with the next free number, the file's
// aid-application number, name, area and agency identifier, and one parcel of that area, owned by the farm (a field
// piece that only the file's plots name: its number or identifier, their area together, no polygon of its own); a
// new plot is made as the cropping-plan wizard makes one, on its field piece of the farm or on the new field piece it
// lies in or names, with the file's plot number, area and the crop chosen.

#include "data/Geometrieimport.h"
#include "data/Neuanlagen.h"
#include "platform/db/Database.h"

#include <QList>
#include <QString>

#include <utility>

namespace fq {

// Whether a line can be made a new plot: a valid polygon of a plot that its one field piece of the farm does not
// have yet, or that lies in a feature of the file without a field piece, or that names a field piece the farm and
// the file's field pieces lack.
bool SchlagAnlegbar(const Vorschauzeile& z);

struct Neuanlage {
    QList<int> feldstuecke;                 // the lines (indexes into the preview's) made new field pieces
    QList<std::pair<int, int>> schlaege;    // the lines made new plots, with their crops (Lnummer of Kulturen)
};

struct Importergebnis {
    int polygone = 0;       // written
    int feldstuecke = 0;    // made new
    int schlaege = 0;
    QList<std::pair<int, Nichtangelegt>> nichtAngelegt;   // the ticked plot lines not made (indexes into the preview's)
};

// Makes the new field pieces and plots through the one writer (data/Neuanlagen.h) and writes the polygons. A plot
// whose new field piece is not made is not made either, and named with the lines whose field piece or crop is gone;
// a line the preview refuses is not made whatever its tick. Raises what a write raises (every number of the field
// pieces taken: 3022 with the text GeometrieImportieren/cmdImportieren/nummern; a new field piece's aid-application
// number that a field piece has got since the preview: 3022 with .../vergeben), and then the farm is as it was.
Importergebnis ImportSchreiben(Database& db, const Importvorschau& vorschau, const Importauswahl& auswahl, const Neuanlage& neu,
                               const QString& heute);

} // namespace fq
