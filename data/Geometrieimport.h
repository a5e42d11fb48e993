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
#include <QPointF>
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
    int gebiet = -1;        // a German plot's area under § 13a DüV (GebietAusAttribut)

    bool schlaege() const { return schlag >= 0; }
    friend bool operator==(const Spaltenzuordnung&, const Spaltenzuordnung&) = default;
};

// The columns proposed for a layer's fields: the eAMA download's names and the common German exports', without
// regard to case.
Spaltenzuordnung SpaltenVorschlagen(const QList<geo::FieldInfo>& felder);

// A German plot's area under § 13a DüV as a file's attribute gives it: "rot" for the nitrate areas (Abs. 1 Nr. 1
// to 3: "rot", "red", "N", "nitrat…", "1"), "gelb" for the eutrophic waters' (Nr. 4: "gelb", "yellow", "P",
// "phosphat…", "eutroph…", "2"), without regard to case; anything else ("", "0", "nein", "kein") none ("").
QString GebietAusAttribut(const QString& wert);

// The systems offered for a file that names none: Austria Lambert, ETRS89 / UTM 32N and 33N, WGS 84.
QList<geo::CoordinateSystem> AngeboteneSysteme();

// Whether a polygon's area differs from the recorded one by more than 1 % or 0.05 ha (both in hectares).
bool FlaecheWeichtAb(double erfasst, double polygon);
// Whether it differs far beyond that, by more than ten times the tolerance's larger bound (10 %, and 0.5 ha): a
// polygon so unlike the field piece or plot its number names is as like as not another's. None without a recorded
// area.
bool FlaecheWiderspricht(double erfasst, double polygon);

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
    Lage,       // a field piece as the farm's one whose polygon (or its plots' of the year) the feature covers by more
                // than half; a plot's field piece as the one holding more than half of it, the plot by its number within it
};

// What keeps a field piece's feature that names none of the farm's from becoming a new field piece.
enum class Neuanlagehindernis {
    Keines,
    NummerVergeben,     // a field piece of the farm (an inactive one) has the feature's aid-application number
    NummerDoppelt,      // another such feature of the file has it too
    LiegtAuf,           // a field piece of the farm lies under it (more than a tenth of the feature, or half of itself)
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

// Of a line matched by its number or identifier: what its location or area says against the match.
struct Widerspruch {
    std::optional<Betriebsstelle> lage;   // the farm's other field piece the feature lies on
    bool flaeche = false;                 // the polygon's area far off the recorded one (FlaecheWiderspricht)
    friend bool operator==(const Widerspruch&, const Widerspruch&) = default;
};

// One line of the preview.
struct Vorschauzeile {
    Zuordnung art = Zuordnung::Zugeordnet;
    Zuordnungsweg weg = Zuordnungsweg::Keiner;
    bool schlag = false;            // a plot's line; else a field piece's
    qint64 objekt = -1;             // the feature's id in its layer; -1 for a line without feature
    int position = 0;               // the feature's place in its layer's order, from 1, as the user counts it; 0 for none
    int feldstueck = 0;             // Lnummer of the field piece, 0 for none; of a plot without a plot, the one
                                    // field piece the feature found (its new plot's), else 0
    int anbau = 0;                  // Lnummer of the plot, 0 for a field piece's line or none
    int feldstuecknummer = 0;       // the aid-application numbers, as the file or the farm gives them
    int schlagnummer = 0;
    QString bezeichnung;            // the field piece's name: the farm's, of a field piece without one the file's
    QString kennung, teilschlag, nutzung, nutzungsname;
    QString gebiet;                 // the area under § 13a DüV the file gives ("rot", "gelb", "" none)
    std::optional<double> erfasst;          // the area recorded in the farm, hectares
    std::optional<double> polygonflaeche;   // the polygon's area, hectares
    std::optional<QPointF> mitte;           // the valid polygon's centroid in WGS 84, found as its area was measured
    std::optional<double> dateiflaeche;     // the area the file records, hectares
    std::optional<geo::Invalidity> ungueltig;   // why the polygon is invalid, and where
    std::optional<double> reparierteFlaeche;    // an invalid polygon's area as its repair makes it, hectares
    geo::Geometry geometrie;
    // Of an ambiguous line: the field pieces or plots its key names, or the features naming the same one (by their
    // `position`, itself among them; one list shared by all of them, so that many features of one key cost it once).
    QList<Betriebsstelle> kandidaten;
    QList<int> gleicherSchluessel;
    // Of a matched line its number or identifier found: what its location or area says against it. Such a line is
    // written only where the user ticks it (`Importauswahl::widerspruechlich`).
    std::optional<Widerspruch> widerspruch;
    // Of a field piece's feature without a field piece: what keeps it from becoming a new one, with the field piece
    // that has its number or lies under it, or the features that have its number (by `position`, itself among them,
    // shared as above).
    Neuanlagehindernis hindernis = Neuanlagehindernis::Keines;
    Betriebsstelle vergeben;
    QList<int> gleicheNummer;
    // Of a plot's feature that found no field piece of the farm: the feature of the field-piece layer without a
    // field piece that it lies in (by the way `weg` names), -1 for none. It can become a new plot of the field piece
    // that feature is made.
    qint64 neuesFeldstueck = -1;
    // Of a plot's feature that found no field piece, neither of the farm nor of the file's field-piece layer, but
    // names one by its number (else its identifier): the first plot's feature naming the same, on whose line that
    // field piece can be made new; -1 for none.
    qint64 feldstueckAusSchlag = -1;

    // Of a matched plot: whether its polygon reaches outside its field piece's (the file's field-piece layer's, else
    // as imported) by more than GeringsteAbweichungQuadratmeter, as the check list would find after the write.
    bool ausserhalb = false;

    // Whether the polygon's area differs from the recorded one by more than 1 % or 0.05 ha.
    bool flaecheWeichtAb() const;
};

struct Importvorschau {
    int jahr = 0;
    bool schlaege = false;      // whether the layer is one of plots
    QString quelldatei;         // the file's name, as the rows keep it
    bool mitGebiet = false;     // whether the file's column of the area under § 13a DüV was chosen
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
// 0, main crops). Each feature takes the first of its keys the farm has: the identifier where a field piece of the
// farm was imported with it, else the aid-application number where a field piece has it, else its location. A
// field piece's feature is found by location as the farm's field piece whose polygon (of the year, else of the
// latest year before it; else its plots' of the year) it covers by more than half, and is never new where one of
// the farm's lies under it. A plot is found by its field piece (by the identifier that piece has in `feldstuecke`
// or was imported with, else by its number, else by location: the field piece that holds more than half the plot's
// polygon) and its own number (and Teilschlag) within it, or as the field piece's only plot of the year; a plot
// number without a field piece's number finds the one plot of the year that has it. A match by number or
// identifier that the location contradicts (the feature lies on another of the farm's field pieces) or the area
// (FlaecheWiderspricht) keeps its `widerspruch`. A plot that finds no field piece of the farm is placed,
// by the same ways, in one feature of `feldstuecke` without a field piece (`neuesFeldstueck`), else on the field
// piece its number or identifier names, which it shares with the other plots naming it (`feldstueckAusSchlag`). A
// key that names several, and a field piece or plot that several features name, is ambiguous and matched to none. Raises GeoError NoAreas when no feature holds a polygon.
Importvorschau VorschauErstellen(const Database& db, const geo::LayerContents& inhalt, const Spaltenzuordnung& spalten,
                                 int jahr, const QString& quelldatei, const Feldstueckebene* feldstuecke = nullptr);

// What the import writes of the preview: the matched lines (a contradicted one only where `widerspruechlich` holds
// it), an invalid polygon only where `reparieren` holds its
// line (then as GEOS makes it valid), and the recorded areas of the lines in `flaecheUebernehmen` set to the
// polygon's. A field piece's or plot's polygon of the year is replaced where the import writes one for it; the
// others of the kinds in the preview are kept, or removed where `uebrigeEntfernen` holds. Where the preview has the
// column of the area under § 13a DüV, each field piece written gets the year's area from its lines (of a field
// piece's plots the red one's, else the yellow one's; none where no line names one). One transaction; `heute` is
// "yyyymmdd".
struct Importauswahl {
    QList<int> reparieren;           // indexes into the preview's lines
    QList<int> flaecheUebernehmen;
    QList<int> widerspruechlich;     // the contradicted lines to write all the same
    bool uebrigeEntfernen = false;
    bool ausserhalbEntfernen = false;   // of the polygons kept, those lying outside their field piece removed
};

// A polygon of the year the write keeps: its field piece or plot, and whether (a plot's) it lies outside its field
// piece's polygon as the write leaves that (by more than GeringsteAbweichungQuadratmeter, as the check list says).
struct Behaltenes {
    Betriebsstelle stelle;
    bool ausserhalb = false;
    friend bool operator==(const Behaltenes&, const Behaltenes&) = default;
};

// What the write does to the polygons the farm holds of the year and the preview's kinds.
struct Ersetzung {
    int ersetzt = 0;      // replaced by the file's
    int behalten = 0;     // of field pieces and plots the file gives none for
    int entfernt = 0;     // of those, when the user chose to remove them (all, or those outside their field piece)
    int neu = 0;          // written where the farm held none
    QList<Behaltenes> behaltene;   // the kept ones, in the order of their field piece's and plot's numbers
};
Ersetzung ErsetzungZaehlen(const Database& db, const Importvorschau& vorschau, const Importauswahl& auswahl);

// Whether the line's polygon is written by that choice.
bool WirdGeschrieben(const Importvorschau& vorschau, int zeile, const Importauswahl& auswahl);

// The number of polygons written.
int GeometrieSchreiben(Database& db, const Importvorschau& vorschau, const Importauswahl& auswahl, const QString& heute);

} // namespace fq
