#pragma once

// Reading and writing the files agencies hand out and take (Shapefile, GeoPackage, GML, GeoJSON, KML), through
// GDAL/OGR. A ZIP is read through GDAL's /vsizip/ after its names and unpacked sizes are checked: no entry may
// point outside the archive's folder and the whole may unpack to no more than `Limits::unpackedBytes`.
//
// A shapefile's .dbf is read in the code page its .cpg names, and in Windows-1252 (what the Austrian and German
// agencies' downloads use) when there is no .cpg and the .dbf itself names none.

#include "platform/geo/Geometry.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace fq::geo {

struct FieldInfo {
    QString name;
    QString type;   // OGR's name of the field type ("String", "Integer", "Real", ...)
};

struct LayerInfo {
    QString name;
    QString dataset;         // the file within a ZIP or folder that holds the layer; empty for the file itself
    qint64 featureCount = 0;
    QString geometryType;    // OGR's name ("Polygon", "Multi Polygon", "Point", "Unknown (any)")
    int epsg = 0;            // 0: no coordinate system, or one without an EPSG code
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
};

// The layers of the file; of a ZIP, those of every geodata file in it (each shapefile set, GeoPackage, GML, GeoJSON
// and KML file, in the archive's order); of a folder, those of every geodata file directly in it, by name. A layer
// is found by its name, so a layer of a name an earlier file of the ZIP or folder already gives is not listed; a
// ".json" there that GDAL does not read (a download's metadata) is passed over.
// GeoError for anything that is no readable file, and for a ZIP or folder one of whose files is none.
QList<LayerInfo> readLayers(const QString& path, const Limits& limits = {});

// The features of one layer (of a ZIP or folder: of the first of its files holding a layer of that name) in file
// order. `epsg` (non-zero) stands in for a layer without a coordinate system;
// a layer with one keeps its own. Points that are NaN or infinite raise BadCoordinates naming the feature.
struct LayerContents {
    LayerInfo layer;
    QList<Feature> features;
};
LayerContents readLayer(const QString& path, const QString& layer, int epsg = 0, const Limits& limits = {});

// Writes one layer of features into a new file by GDAL's driver (`ESRI Shapefile`, `GPKG`, `GML`, `GeoJSON`,
// `KML`); the fields are written as text. `withSystem` false leaves the coordinate system out (a shapefile
// without its .prj); `encoding` sets a shapefile's .cpg ("" writes none and the .dbf in Windows-1252).
struct WriteOptions {
    bool withSystem = true;
    QString encoding = QStringLiteral("UTF-8");
};
void writeLayer(const QString& path, const QString& driver, const QString& layerName, int epsg,
                const QStringList& fieldNames, const QList<Feature>& features, const WriteOptions& options = {});

} // namespace fq::geo
