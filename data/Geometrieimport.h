#pragma once

// The import of the aid application's geometry ("Geometrie importieren …"): a layer of a file read through the
// geometry room, its columns proposed for the numbers the farm's field pieces (`Feldstücke.MFANummer`) and plots
// (`Anbau.MFASchlagnummer`) carry, the features matched to the field pieces or to the plots of a crop year, and a
// preview of the matches before anything is written. The window asks the questions (which layer, which system for
// a file without one, whether to replace a year's geometry, which recorded areas to take over, which invalid
// polygons to repair); this part holds no box and writes in one transaction.
//
// A layer with a plot-number column is a layer of plots, matched to the plots of the year through their field
// pieces; one without is a layer of field pieces. Plots may come with the field-piece layer of the same file, and
// both are written in one go.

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
    int name = -1;          // the field piece's name

    bool schlaege() const { return schlag >= 0; }
    friend bool operator==(const Spaltenzuordnung&, const Spaltenzuordnung&) = default;
};

// The columns proposed for a layer's fields: the eAMA download's names and the common German exports', without
// regard to case.
Spaltenzuordnung SpaltenVorschlagen(const QList<geo::FieldInfo>& felder);

// The systems offered for a file that names none: Austria Lambert, ETRS89 / UTM 32N and 33N, WGS 84.
QList<geo::CoordinateSystem> AngeboteneSysteme();

// Whether a polygon's area differs from the recorded one by more than 1 % or 0.05 ha (both in hectares).
bool FlaecheWeichtAb(double erfasst, double polygon);

enum class Zuordnung {
    Zugeordnet,       // a feature and its field piece or plot
    Mehrdeutig,       // a feature whose key names several field pieces or plots, or one another feature names too
    OhneBetrieb,      // a feature that names no field piece or plot of the farm (or no polygon)
    OhneGeometrie,    // a field piece or plot of the year that no feature names
};

// How a feature found its field piece or plot.
enum class Zuordnungsweg {
    Keiner,
    Nummer,     // by the aid-application numbers the farm records (the field piece's, and the plot's within it)
    Kennung,    // the field piece by the agency's identifier, the plot by its number (and Teilschlag) within it
    Lage,       // the field piece as the one holding most of the plot's polygon, the plot by its number within it
};

// What keeps a field piece's feature that names none of the farm's from becoming a new field piece.
enum class Neuanlagehindernis {
    Keines,
    NummerVergeben,     // a field piece of the farm (an inactive one) has the feature's aid-application number
    NummerDoppelt,      // another such feature of the file has it too
};

// A field piece or plot of the farm a feature's key names.
struct Betriebsstelle {
    int feldstueck = 0;             // Lnummer of the field piece
    int anbau = 0;                  // Lnummer of the plot, 0 for a field piece
    int feldstuecknummer = 0;       // the aid-application numbers the farm records
    int schlagnummer = 0;
    QString bezeichnung;            // the field piece's name
    friend bool operator==(const Betriebsstelle&, const Betriebsstelle&) = default;
};

// One line of the preview.
struct Vorschauzeile {
    Zuordnung art = Zuordnung::Zugeordnet;
    Zuordnungsweg weg = Zuordnungsweg::Keiner;
    bool schlag = false;            // a plot's line; else a field piece's
    qint64 objekt = -1;             // the feature's id in its layer; -1 for a line without feature
    int feldstueck = 0;             // Lnummer of the field piece, 0 for none; of a plot without a plot, the one
                                    // field piece the feature found (its new plot's), else 0
    int anbau = 0;                  // Lnummer of the plot, 0 for a field piece's line or none
    int feldstuecknummer = 0;       // the aid-application numbers, as the file or the farm gives them
    int schlagnummer = 0;
    QString bezeichnung;            // the field piece's name: the farm's, of a field piece without one the file's
    QString kennung, teilschlag, nutzung, nutzungsname;
    std::optional<double> erfasst;          // the area recorded in the farm, hectares
    std::optional<double> polygonflaeche;   // the polygon's area, hectares
    std::optional<double> dateiflaeche;     // the area the file records, hectares
    std::optional<geo::Invalidity> ungueltig;   // why the polygon is invalid, and where
    std::optional<double> reparierteFlaeche;    // an invalid polygon's area as its repair makes it, hectares
    geo::Geometry geometrie;
    // Of an ambiguous line: the field pieces or plots its key names, or the other features naming the same one.
    QList<Betriebsstelle> kandidaten;
    QList<qint64> gleicherSchluessel;
    // Of a field piece's feature without a field piece: what keeps it from becoming a new one, with the field piece
    // that has its number or the other features that have it.
    Neuanlagehindernis hindernis = Neuanlagehindernis::Keines;
    Betriebsstelle vergeben;
    QList<qint64> gleicheNummer;
    // Of a plot's feature that found no field piece of the farm: the feature of the field-piece layer without a
    // field piece that it lies in (by the way `weg` names), -1 for none. It can become a new plot of the field piece
    // that feature is made.
    qint64 neuesFeldstueck = -1;
    // Of a plot's feature that found no field piece, neither of the farm nor of the file's field-piece layer, but
    // names one by its number (else its identifier): the first plot's feature naming the same, on whose line that
    // field piece can be made new; -1 for none.
    qint64 feldstueckAusSchlag = -1;

    // Whether the polygon's area differs from the recorded one by more than 1 % or 0.05 ha.
    bool flaecheWeichtAb() const;
};

struct Importvorschau {
    int jahr = 0;
    bool schlaege = false;      // whether the layer is one of plots
    QString quelldatei;         // the file's name, as the rows keep it
    // The matched features in file order (those of the field-piece layer that plots come with first), then the
    // ambiguous, then those without, then the farm's field pieces or plots without.
    QList<Vorschauzeile> zeilen;
};

// The field-piece layer of the same file that plots are imported with: its field pieces are matched (and written)
// beside the plots, and a plot finds its field piece by the identifier or the polygon the layer gives it.
struct Feldstueckebene {
    geo::LayerContents inhalt;
    Spaltenzuordnung spalten;
};

// Whether a line can be made a new field piece: a valid polygon of a field piece's feature without a field piece, or
// of the first plot's feature of a field piece the farm and the file's field pieces lack, which nothing keeps from it.
bool FeldstueckAnlegbar(const Vorschauzeile& z);

// Matches the layer's features to the farm's field pieces (active) or to the plots of the crop year (plan variant
// 0, main crops). A field piece is found by its aid-application number, else by the identifier its polygon was
// imported with. A plot is found by its field piece's and its own number; else its field piece by the identifier
// that piece has in `feldstuecke` (or was imported with: the year's polygon, else the latest earlier one's), else by
// location (the field piece that holds more than half the plot's polygon), and the plot by its number (and
// Teilschlag) within that field piece, or as the field piece's only plot of the year; a plot number without any
// field piece finds the one plot of the year that has it. A plot that finds no field piece of the farm is placed,
// by the same ways, in one feature of `feldstuecke` without a field piece (`neuesFeldstueck`), else on the field
// piece its number or identifier names, which it shares with the other plots naming it (`feldstueckAusSchlag`). A
// key that names several, and a field piece or plot that several features name, is ambiguous and matched to none. Raises GeoError NoAreas when no feature holds a polygon.
Importvorschau VorschauErstellen(const Database& db, const geo::LayerContents& inhalt, const Spaltenzuordnung& spalten,
                                 int jahr, const QString& quelldatei, const Feldstueckebene* feldstuecke = nullptr);

// What the import writes of the preview: the matched lines, an invalid polygon only where `reparieren` holds its
// line (then as GEOS makes it valid), and the recorded areas of the lines in `flaecheUebernehmen` set to the
// polygon's. A field piece's or plot's polygon of the year is replaced where the import writes one for it; the
// others of the kinds in the preview are kept, or removed where `uebrigeEntfernen` holds. One transaction; `heute`
// is "yyyymmdd".
struct Importauswahl {
    QList<int> reparieren;           // indexes into the preview's lines
    QList<int> flaecheUebernehmen;
    bool uebrigeEntfernen = false;
};

// What the write does to the polygons the farm holds of the year and the preview's kinds.
struct Ersetzung {
    int ersetzt = 0;      // replaced by the file's
    int behalten = 0;     // of field pieces and plots the file gives none for
    int entfernt = 0;     // of those, when the user chose to remove them
    int neu = 0;          // written where the farm held none
};
Ersetzung ErsetzungZaehlen(const Database& db, const Importvorschau& vorschau, const Importauswahl& auswahl);

// The number of polygons written.
int GeometrieSchreiben(Database& db, const Importvorschau& vorschau, const Importauswahl& auswahl, const QString& heute);

} // namespace fq
