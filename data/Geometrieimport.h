#pragma once

// The import of the aid application's geometry ("Geometrie importieren …"): a layer of a file read through the
// geometry room, its columns proposed for the numbers the farm's field pieces (`Feldstücke.MFANummer`) and plots
// (`Anbau.MFASchlagnummer`) carry, the features matched to the field pieces or to the plots of a crop year, and a
// preview of the matches before anything is written. The window asks the questions (which layer, which system for
// a file without one, whether to replace a year's geometry, which recorded areas to take over, which invalid
// polygons to repair); this part holds no box and writes in one transaction.
//
// A layer with a plot-number column is a layer of plots, matched to the plots of the year (and, where it has a
// field-piece column too, only within that field piece); one without is a layer of field pieces.

#include "platform/db/Database.h"
#include "platform/geo/GeoFile.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace fq {

// The position of each column in the layer's fields, -1 for none.
struct Spaltenzuordnung {
    int feldstueck = -1;    // the field piece's aid-application number
    int schlag = -1;        // the plot's aid-application number
    int kennung = -1;       // the agency's identifier: AMA's FS_KENNUNG, a German FLIK
    int teilschlag = -1;    // a German Teilschlag
    int nutzung = -1;       // the use code (SNAR_CODE, KULTURCODE)
    int bezeichnung = -1;   // the use's name
    int flaeche = -1;       // the area the file records, in hectares

    bool schlaege() const { return schlag >= 0; }
    friend bool operator==(const Spaltenzuordnung&, const Spaltenzuordnung&) = default;
};

// The columns proposed for a layer's fields: the eAMA download's names and the common German exports', without
// regard to case.
Spaltenzuordnung SpaltenVorschlagen(const QList<geo::FieldInfo>& felder);

// The systems offered for a file that names none: Austria Lambert, ETRS89 / UTM 32N and 33N, WGS 84.
QList<int> AngeboteneSysteme();

// Whether a polygon's area differs from the recorded one by more than 1 % or 0.05 ha (both in hectares).
bool FlaecheWeichtAb(double erfasst, double polygon);

enum class Zuordnung {
    Zugeordnet,       // a feature and its field piece or plot
    OhneBetrieb,      // a feature that names no field piece or plot of the farm (or no polygon)
    OhneGeometrie,    // a field piece or plot of the year that no feature names
};

// One line of the preview.
struct Vorschauzeile {
    Zuordnung art = Zuordnung::Zugeordnet;
    qint64 objekt = -1;             // the feature's id in its layer; -1 for a line without feature
    int feldstueck = 0;             // Lnummer of the field piece, 0 for none
    int anbau = 0;                  // Lnummer of the plot, 0 for a field piece's line or none
    int feldstuecknummer = 0;       // the aid-application numbers, as the file or the farm gives them
    int schlagnummer = 0;
    QString bezeichnung;            // the field piece's name
    QString kennung, teilschlag, nutzung, nutzungsname;
    std::optional<double> erfasst;          // the area recorded in the farm, hectares
    std::optional<double> polygonflaeche;   // the polygon's area, hectares
    std::optional<double> dateiflaeche;     // the area the file records, hectares
    std::optional<geo::Invalidity> ungueltig;   // why the polygon is invalid, and where
    std::optional<double> reparierteFlaeche;    // an invalid polygon's area as its repair makes it, hectares
    geo::Geometry geometrie;

    // Whether the polygon's area differs from the recorded one by more than 1 % or 0.05 ha.
    bool flaecheWeichtAb() const;
};

struct Importvorschau {
    int jahr = 0;
    bool schlaege = false;
    QString quelldatei;         // the file's name, as the rows keep it
    QList<Vorschauzeile> zeilen;   // the matched features in file order, then those without, then the farm's rest
};

// Matches the layer's features to the farm's field pieces (active) or to the plots of the crop year (plan variant
// 0, main crops). Raises GeoError NoAreas when no feature holds a polygon.
Importvorschau VorschauErstellen(const Database& db, const geo::LayerContents& inhalt, const Spaltenzuordnung& spalten,
                                 int jahr, const QString& quelldatei);

// Whether the farm holds geometry of that year for field pieces (schlaege false) or plots.
bool GeometrieVorhanden(const Database& db, int jahr, bool schlaege);

// What the import writes of the preview: the matched lines, an invalid polygon only where `reparieren` holds its
// line (then as GEOS makes it valid), and the recorded areas of the lines in `flaecheUebernehmen` set to the
// polygon's. The year's geometry of the same kind is replaced whole. One transaction; `heute` is "yyyymmdd".
struct Importauswahl {
    QList<int> reparieren;           // indexes into the preview's lines
    QList<int> flaecheUebernehmen;
};
// The number of polygons written.
int GeometrieSchreiben(Database& db, const Importvorschau& vorschau, const Importauswahl& auswahl, const QString& heute);

} // namespace fq
