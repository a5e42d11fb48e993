#pragma once

// Reading and writing the files agencies hand out and take (Shapefile, GeoPackage, GML, GeoJSON, KML), through
// GDAL/OGR. A ZIP is read through GDAL's /vsizip/ after its names and unpacked sizes are checked: no entry may
// point outside the archive's folder and the whole may unpack to no more than `Limits::unpackedBytes`.
//
// A shapefile's .dbf is read in the code page its .cpg names, and in Windows-1252 (what the Austrian and German
// agencies' downloads use) when there is no .cpg and the .dbf itself names none. A GML file is read without the
// schema file (.gfs) GDAL would otherwise write beside it.

#include "platform/geo/Geometry.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace fq::geo {

struct FieldInfo {
    QString name;
    QString type;   // OGR's name of the field type ("String", "Integer", "Real", ...)
};

struct LayerInfo {
    QString name;
    QString dataset;           // the file within a ZIP or folder that holds the layer; empty for the file itself
    qint64 featureCount = 0;   // at most Limits::features + 1: a layer GDAL cannot count without reading it is
                               // counted up to there (a GeoPackage view may be endless)
    QString geometryType;    // OGR's name ("Polygon", "Multi Polygon", "Point", "Unknown (any)")
    CoordinateSystem system; // none: no coordinate system, or one without an EPSG code
    bool hasSystem = false;  // whether the layer names a coordinate system at all
    QString systemName;      // the system's own name; empty when there is none
    QList<FieldInfo> fields;
};

struct Feature {
    qint64 id = -1;
    QStringList values;      // one per field of the layer, as text ("" for a null field)
    Geometry geometry;       // empty when the feature has none

    friend bool operator==(const Feature&, const Feature&) = default;
};

struct Limits {
    qint64 unpackedBytes = qint64(2) << 30;   // the whole of a ZIP, unpacked
    qint64 features = 1'000'000;
    qint64 points = 20'000'000;               // of all features of a layer together
    // A listing's bounds: the layers of one file (an agency's file has a few; a GeoPackage may hold a view for
    // every row of a table), and the features read to count them, of all layers together (one endless view
    // beside the plots takes half).
    qint64 layers = 1'000;
    qint64 countedFeatures = 2'000'002;
};

// The layers of the file; of a ZIP, those of every geodata file in it (each shapefile set, GeoPackage, GML, GeoJSON
// and KML file, in the archive's order); of a folder, those of every geodata file directly in it, by name. A layer
// is found by its name, so a layer of a name an earlier file of the ZIP or folder already gives is not listed; a
// ".json" there that GDAL does not read (a download's metadata) is passed over.
// GeoError for anything that is no readable file, and for a ZIP or folder one of whose files is none: a shapefile
// set without its .shx or .dbf, or with one that is no such file, is MissingPart naming the part; one whose .shp and
// .dbf count different records is RecordCountsDiffer naming both counts.
// Called as a layer is read, before the first feature and then every few hundred, with the features read so far
// and the layer's count (`LayerInfo::featureCount`); false stops the reading with GeoError Cancelled. The caller
// may handle its window's events in it.
using ReadProgress = std::function<bool(qint64 read, qint64 count)>;

// A file of more layers than `Limits::layers` is TooManyLayers naming both numbers, and one whose layers cannot be
// counted within `Limits::countedFeatures` is TooLarge, before any layer is handed out. `progress` is called before
// each layer with the layers listed so far and those of the file being listed.
QList<LayerInfo> readLayers(const QString& path, const Limits& limits = {}, const ReadProgress& progress = {});

// The features of one layer (of a ZIP or folder: of the first of its files holding a layer of that name) in file
// order. `fallback` (one with a code) stands in for a layer without a coordinate system; a layer with one keeps its own. Points
// that are NaN or infinite raise BadCoordinates naming the feature, and points beyond the earth in a geographic
// system MetresAsDegrees. An empty geometry (a polygon without rings) is read as none.
struct LayerContents {
    LayerInfo layer;
    QList<Feature> features;
};
LayerContents readLayer(const QString& path, const QString& layer, CoordinateSystem fallback = {},
                        const Limits& limits = {}, const ReadProgress& progress = {});

// Writes one layer of features into a new file by GDAL's driver (`ESRI Shapefile`, `GPKG`, `GML`, `GeoJSON`,
// `KML`). The layer is declared of the geometry type its features have: polygons beside multipolygons are all
// written as multipolygons. `fieldTypes` gives a field its OGR type ("Integer", "Integer64", "Real"), whose text
// values are written as numbers (an empty one as null); a field without one is text. `withSystem` false leaves the
// coordinate system out (a shapefile without its .prj); `encoding` sets a shapefile's .cpg ("" writes none, and the
// texts' bytes as given, in UTF-8).
struct WriteOptions {
    bool withSystem = true;
    QString encoding = QStringLiteral("UTF-8");
    QStringList fieldTypes;
};
void writeLayer(const QString& path, const QString& driver, const QString& layerName, CoordinateSystem system,
                const QStringList& fieldNames, const QList<Feature>& features, const WriteOptions& options = {});

// Gives what the process let go of back to the system, as a reading does as it ends: a caller that held a large
// file's features and geometries (an import window's layer and preview) calls it once it has let them go. Without
// the module loaded nothing of a file was held, and it does nothing.
void giveBackMemory();

} // namespace fq::geo
