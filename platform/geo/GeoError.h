#pragma once

// What went wrong in reading or measuring a geometry, as data: the program above words it in the user's language
// from the kind, the file and the feature, and shows `detail` (the library's own message, in English) beside.

#include <QString>
#include <QStringList>

#include <stdexcept>

namespace fq::geo {

enum class GeoProblem {
    FileUnreadable,      // no file GDAL can open, or a broken or truncated one
    MissingPart,         // a shapefile set lacks a part (a .dbf without its .shp), or a part is no such file
    RecordCountsDiffer,  // a shapefile's .shp and .dbf hold different numbers of records: both counts named
    UnsafeArchive,       // a ZIP with a name outside its folder, a link, or an absurd unpacked size
    NoLayer,             // the file holds no layer of that name, or none at all
    NoAreas,             // the layer holds points or lines only
    MixedSystems,        // the file's layers or the geometries compared lie in different coordinate systems
    UnknownSystem,       // a coordinate system that PROJ does not know
    TooLarge,            // more features or points than an import takes
    TooManyLayers,       // more layers than a listing takes: the file's count and the most named
    BadCoordinates,      // NaN or infinite coordinates
    MetresAsDegrees,     // coordinates beyond the earth in a geographic system: metres taken for degrees
    InvalidGeometry,     // bytes that are no geometry
    TransformFailed,     // a point outside what the transformation covers
    WriteFailed,         // a file GDAL could not write
    ModuleMissing,       // the geometry module is not there or cannot be loaded: `file` is the path looked for
    Cancelled,           // the user stopped the reading
};

// The Debian package that installs the geometry module (cmake/FqInstall.cmake's CPACK_PACKAGE_NAME), for the user
// told that it is missing.
constexpr const char* GeoModulePackage = "flurantis";

class GeoError : public std::runtime_error {
public:
    GeoError(GeoProblem problem, const QString& file, const QString& detail, qint64 feature = -1, QStringList named = {})
        : std::runtime_error(detail.toStdString()), m_problem(problem), m_file(file), m_detail(detail), m_feature(feature)
        , m_named(std::move(named))
    {
    }

    GeoProblem problem() const { return m_problem; }
    const QString& file() const { return m_file; }        // the file's name as the user chose it; may be empty
    const QString& detail() const { return m_detail; }
    qint64 feature() const { return m_feature; }          // the feature's place in its layer from 1, -1 for the file as a whole
    // What the problem's text names after the file, in its order: the part a MissingPart lacks (".dbf"), the
    // record counts of .shp and .dbf that differ.
    const QStringList& named() const { return m_named; }

private:
    GeoProblem m_problem;
    QString m_file;
    QString m_detail;
    qint64 m_feature;
    QStringList m_named;
};

} // namespace fq::geo
