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

// The layers of the file (or of the first dataset in a ZIP). GeoError for anything that is no readable file.
QList<LayerInfo> readLayers(const QString& path, const Limits& limits = {});

// The features of one layer in file order. `epsg` (non-zero) stands in for a layer without a coordinate system;
// a layer with one keeps its own. Points that are NaN or infinite raise BadCoordinates naming the feature, and
// points beyond the earth in a geographic system MetresAsDegrees.
struct LayerContents {
    LayerInfo layer;
    QList<Feature> features;
};
LayerContents readLayer(const QString& path, const QString& layer, int epsg = 0, const Limits& limits = {});

// Writes one layer of features into a new file by GDAL's driver (`ESRI Shapefile`, `GPKG`, `GML`, `GeoJSON`,
// `KML`). The layer is declared of the geometry type its features have: polygons beside multipolygons are all
// written as multipolygons. `fieldTypes` gives a field its OGR type ("Integer", "Integer64", "Real"), whose text
// values are written as numbers (an empty one as null); a field without one is text. `withSystem` false leaves the
// coordinate system out (a shapefile without its .prj); `encoding` sets a shapefile's .cpg ("" writes none and the
// .dbf in Windows-1252).
struct WriteOptions {
    bool withSystem = true;
    QString encoding = QStringLiteral("UTF-8");
    QStringList fieldTypes;
};
void writeLayer(const QString& path, const QString& driver, const QString& layerName, int epsg,
                const QStringList& fieldNames, const QList<Feature>& features, const WriteOptions& options = {});

} // namespace fq::geo
