#include "platform/geo/GeoFile.h"
#include "platform/geo/GeoFunctions.h"

#include "platform/geo/module/GeoLibraries.h"

#include <cpl_conv.h>
#include <cpl_string.h>
#include <cpl_vsi.h>
#include <gdal.h>
#include <malloc.h>
#include <ogr_api.h>
#include <ogr_srs_api.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace fq::geo {

namespace {

constexpr int MostArchiveEntries = 10'000;
constexpr qint64 MostPointsOfOneFeature = 200'000;
constexpr qint64 ProgressEvery = 256;   // features between two calls of a reading's progress

const char* const ReadDrivers[] = {"ESRI Shapefile", "GPKG", "GML", "GeoJSON", "GeoJSONSeq", "KML", "LIBKML", nullptr};

struct DatasetClose {
    void operator()(GDALDatasetH d) const { GDALClose(d); }
};
using Dataset = std::unique_ptr<std::remove_pointer_t<GDALDatasetH>, DatasetClose>;

struct FeatureDestroy {
    void operator()(OGRFeatureH f) const { OGR_F_Destroy(f); }
};
using FeaturePtr = std::unique_ptr<std::remove_pointer_t<OGRFeatureH>, FeatureDestroy>;

QString nameOf(const QString& path)
{
    return QFileInfo(path).fileName();
}

bool hasSuffix(const QString& name, const char* suffix)
{
    return name.endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
}

// The file beside `path` with the other suffix, in any case of its letters; empty when none lies there. `path` may
// lie inside a ZIP (/vsizip/…): the folder is listed as GDAL sees it.
QString sibling(const QString& path, const QString& suffix)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash < 0 ? QStringLiteral(".") : path.left(slash);
    const QString base = QFileInfo(path).completeBaseName();
    char** names = VSIReadDir(folder.toUtf8().constData());
    QString found;
    for (int i = 0; names && names[i] && found.isEmpty(); ++i) {
        const QFileInfo entry(QString::fromUtf8(names[i]));
        if (entry.completeBaseName() == base && entry.suffix().compare(suffix, Qt::CaseInsensitive) == 0)
            found = folder + QLatin1Char('/') + entry.fileName();
    }
    CSLDestroy(names);
    return found;
}

// The first `size` bytes of a file, as GDAL reads it (inside a ZIP too); fewer when it is shorter.
QByteArray head(const QString& path, qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    VSILFILE* f = VSIFOpenL(path.toUtf8().constData(), "rb");
    if (!f)
        return QByteArray();
    bytes.resize(qsizetype(VSIFReadL(bytes.data(), 1, size_t(size), f)));
    VSIFCloseL(f);
    return bytes;
}

quint32 bigEndian32(const QByteArray& b, int at)
{
    return quint32(quint8(b[at])) << 24 | quint32(quint8(b[at + 1])) << 16 | quint32(quint8(b[at + 2])) << 8 | quint8(b[at + 3]);
}

quint32 littleEndian32(const QByteArray& b, int at)
{
    return quint32(quint8(b[at + 3])) << 24 | quint32(quint8(b[at + 2])) << 16 | quint32(quint8(b[at + 1])) << 8 | quint8(b[at]);
}

// A shapefile's index (.shx) and table (.dbf) lie beside it, and both count the same records: GDAL pairs the n-th
// shape with the n-th record and reads the shorter count, so a set whose parts disagree would import its shapes
// under other plots' numbers. `file` is the name the user chose.
void requireShapefileParts(const QString& file, const QString& shp)
{
    const QString shx = sibling(shp, QStringLiteral("shx"));
    const QString dbf = sibling(shp, QStringLiteral("dbf"));
    for (const auto& [part, suffix] : {std::pair{shx, ".shx"}, std::pair{dbf, ".dbf"}})
        if (part.isEmpty())
            throw GeoError(GeoProblem::MissingPart, file, QStringLiteral("%1 without its %2").arg(nameOf(shp), QLatin1String(suffix)),
                           -1, {QLatin1String(suffix)});
    // The index: file code 9994, its length in 16-bit words, then 8 bytes per record after a header of 100.
    const QByteArray index = head(shx, 100);
    if (index.size() < 100 || bigEndian32(index, 0) != 9994 || qint64(bigEndian32(index, 24)) * 2 < 100)
        throw GeoError(GeoProblem::MissingPart, file, QStringLiteral("%1 is no shapefile index").arg(nameOf(shx)), -1, {QStringLiteral(".shx")});
    // The table: a dBase header of 32 bytes, the record count at byte 4, the header's and a record's length after it.
    const QByteArray table = head(dbf, 32);
    if (table.size() < 32 || (quint8(table[8]) | quint8(table[9]) << 8) < 33)
        throw GeoError(GeoProblem::MissingPart, file, QStringLiteral("%1 is no dBase table").arg(nameOf(dbf)), -1, {QStringLiteral(".dbf")});
    const qint64 shapes = (qint64(bigEndian32(index, 24)) * 2 - 100) / 8;
    const qint64 records = littleEndian32(table, 4);
    if (shapes != records)
        throw GeoError(GeoProblem::RecordCountsDiffer, file,
                       QStringLiteral("%1 shapes in %2, %3 records in %4").arg(shapes).arg(nameOf(shp)).arg(records).arg(nameOf(dbf)),
                       -1, {QString::number(shapes), QString::number(records)});
}

// The entries of a ZIP as GDAL's /vsizip/ lists them, folder by folder: a name that climbs out of the archive
// ("../x.shp", "a/../../x.shp") shows there as a folder "..", which GDAL's own recursive listing passes over.
struct ArchiveEntries {
    QStringList files;       // relative to the archive's root
    qint64 unpacked = 0;     // the sizes the archive records for them
    QString climbing;        // the first entry that climbs out, if any
    qsizetype count = 0;
};

void listArchive(const QByteArray& root, const QString& folder, int depth, ArchiveEntries& entries)
{
    const QByteArray here = folder.isEmpty() ? root : root + '/' + folder.toUtf8();
    char** names = VSIReadDir(here.constData());
    for (int i = 0; names && names[i] && entries.climbing.isEmpty() && entries.count <= MostArchiveEntries; ++i) {
        const QString name = QString::fromUtf8(names[i]);
        const QString relative = folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
        ++entries.count;
        if (name == QLatin1String("..") || name == QLatin1String(".") || depth > 32) {
            entries.climbing = relative;
            break;
        }
        VSIStatBufL stat;
        if (VSIStatL((root + '/' + relative.toUtf8()).constData(), &stat) != 0)
            continue;
        if (VSI_ISDIR(stat.st_mode)) {
            listArchive(root, relative, depth + 1, entries);
        } else {
            entries.files.append(relative);
            entries.unpacked += qint64(stat.st_size);
        }
    }
    CSLDestroy(names);
}

bool isGeodataFile(const QString& name)
{
    return hasSuffix(name, ".shp") || hasSuffix(name, ".gpkg") || hasSuffix(name, ".gml") || hasSuffix(name, ".geojson")
           || hasSuffix(name, ".json") || hasSuffix(name, ".kml");
}

// One dataset of a file: what GDAL opens, and the name of its file within a ZIP or folder ("" for the file itself).
struct DatasetSource {
    QString gdalPath;
    QString entry;
    bool optional = false;   // a ".json" beside other files, which may hold anything (a download's metadata)
};

// A ZIP's entries are checked before GDAL reads any of them; its datasets are its shapefiles (each set's parts
// checked as beside it), GeoPackages, GML, GeoJSON and KML files, in the archive's order.
QList<DatasetSource> datasetsInArchive(const QString& path, const Limits& limits)
{
    const QString file = nameOf(path);
    const QByteArray root = QByteArray("/vsizip/") + path.toUtf8();
    // GDAL takes an archive of one file for that file, and lists it all the same.
    VSIStatBufL stat;
    if (VSIStatL(root.constData(), &stat) != 0)
        throw GeoError(GeoProblem::FileUnreadable, file, QStringLiteral("no ZIP archive"));
    ArchiveEntries entries;
    listArchive(root, QString(), 0, entries);
    if (!entries.climbing.isEmpty())
        throw GeoError(GeoProblem::UnsafeArchive, file,
                       QStringLiteral("entry \"%1\" lies outside the archive's folder").arg(entries.climbing));
    if (entries.count > MostArchiveEntries || entries.unpacked > limits.unpackedBytes)
        throw GeoError(GeoProblem::UnsafeArchive, file,
                       QStringLiteral("%1 entries unpack to %2 bytes").arg(entries.count).arg(entries.unpacked));
    QList<DatasetSource> datasets;
    QString dbf;
    for (const QString& name : entries.files) {
        if (isGeodataFile(name)) {
            const QString inside = QString::fromUtf8(root) + QLatin1Char('/') + name;
            if (hasSuffix(name, ".shp"))
                requireShapefileParts(file, inside);
            datasets.append({inside, name, hasSuffix(name, ".json")});
        } else if (hasSuffix(name, ".dbf") && dbf.isEmpty())
            dbf = name;
    }
    if (datasets.isEmpty()) {
        if (!dbf.isEmpty())
            throw GeoError(GeoProblem::MissingPart, file, QStringLiteral("%1 without its .shp").arg(dbf), -1, {QStringLiteral(".shp")});
        throw GeoError(GeoProblem::FileUnreadable, file, QStringLiteral("no geodata file in the archive"));
    }
    return datasets;
}

// What GDAL opens for the file `path`, the parts of a shapefile set checked first.
QString source(const QString& path)
{
    const QString file = nameOf(path);
    if (!QFileInfo(path).isFile())
        throw GeoError(GeoProblem::FileUnreadable, file, QStringLiteral("no such file"));
    if (hasSuffix(path, ".dbf") || hasSuffix(path, ".shx") || hasSuffix(path, ".prj") || hasSuffix(path, ".cpg")) {
        const QString shp = sibling(path, QStringLiteral("shp"));
        if (shp.isEmpty())
            throw GeoError(GeoProblem::MissingPart, file, QStringLiteral("%1 without its .shp").arg(file), -1, {QStringLiteral(".shp")});
        requireShapefileParts(file, shp);
        return shp;
    }
    if (hasSuffix(path, ".shp"))
        requireShapefileParts(file, path);
    return path;
}

// The datasets of `path`: each of a ZIP's, each geodata file directly in a folder (by name), else the file itself.
QList<DatasetSource> datasets(const QString& path, const Limits& limits)
{
    if (QFileInfo(path).isDir()) {
        const QDir dir(path);
        const QStringList names = dir.entryList(QDir::Files, QDir::Name);
        if (names.size() > MostArchiveEntries)
            throw GeoError(GeoProblem::UnsafeArchive, nameOf(path), QStringLiteral("%1 files").arg(names.size()));
        QList<DatasetSource> found;
        for (const QString& name : names) {
            if (isGeodataFile(name))
                found.append({source(dir.filePath(name)), name, hasSuffix(name, ".json")});
        }
        if (found.isEmpty())
            throw GeoError(GeoProblem::FileUnreadable, nameOf(path), QStringLiteral("no geodata file in the folder"));
        return found;
    }
    if (QFileInfo(path).isFile() && hasSuffix(path, ".zip"))
        return datasetsInArchive(path, limits);
    return {{source(path), QString()}};
}

// GDAL builds each GeoJSON feature whole in memory before it hands it out, about 600 bytes a point by its own
// estimate: its bound on that estimate refuses a feature of many more points than a feature may have before the
// feature is read to its end.
constexpr const char* GeoJsonFeatureMegabytes = "128";
static_assert(MostPointsOfOneFeature * 600 < 128 * 1024 * 1024);

// Why GDAL stopped: a GeoJSON feature beyond its bound is too large, anything else an unreadable file.
GeoError readFailure(const QString& path, const Silence& quiet)
{
    const QString why = quiet.lastMessage();
    if (quiet.anyNamed(QStringLiteral("OGR_GEOJSON_MAX_OBJ_SIZE")))
        return GeoError(GeoProblem::TooLarge, nameOf(path), QStringLiteral("a feature of more than %1 points").arg(MostPointsOfOneFeature));
    return GeoError(GeoProblem::FileUnreadable, nameOf(path), why.isEmpty() ? QStringLiteral("not a file GDAL reads") : why);
}

// What a reading allocated and let go of is given back to the system as it ends, so that a large file refused or
// read does not leave the program hundreds of megabytes larger.
struct GiveBackMemory {
    GiveBackMemory() = default;
    GiveBackMemory(const GiveBackMemory&) = delete;
    GiveBackMemory& operator=(const GiveBackMemory&) = delete;
    ~GiveBackMemory() { giveBackMemory(); }
};

Dataset openDataset(const QString& path, const QString& source, bool unrecoded)
{
    registerDrivers();
    CPLSetConfigOption("OGR_GEOJSON_MAX_OBJ_SIZE", GeoJsonFeatureMegabytes);
    Silence quiet;
    CPLStringList options;
    options.AddString("DOWNLOAD_SCHEMA=NO");
    // GML: the schema GDAL guesses stays in memory; nothing is written beside the user's file.
    options.AddString("WRITE_GFS=NO");
    if (unrecoded)
        options.AddString("ENCODING=");
    const QByteArray name = source.toUtf8();
    GDALDatasetH d = GDALOpenEx(name.constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY, ReadDrivers, options.List(), nullptr);
    if (!d)
        throw readFailure(path, quiet);
    return Dataset(d);
}

bool isShapefile(GDALDatasetH d)
{
    return QString::fromUtf8(GDALGetDriverShortName(GDALGetDatasetDriver(d))) == QLatin1String("ESRI Shapefile");
}

struct OpenedFile {
    QString source;           // what GDAL opened: the file, the shapefile of its set, or a dataset inside a ZIP
    Dataset dataset;          // none for an optional dataset of a ZIP or folder that GDAL does not read
    bool windows1252 = false; // GDAL hands out the .dbf's own bytes, which are Windows-1252

    // A field's name or value as GDAL hands it out.
    QString text(const char* bytes) const
    {
        return windows1252 ? QString(QStringDecoder("Windows-1252").decode(QByteArrayView(bytes))) : QString::fromUtf8(bytes);
    }
};

// A shapefile whose .dbf names no code page (no .cpg, no language byte) is opened again without GDAL's recoding,
// and its texts are read in Windows-1252 here: GDAL's own recoding hands out the bytes unchanged for a whole table
// once a field's name holds a byte that code page leaves undefined.
OpenedFile openRecoded(const QString& path, const QString& from)
{
    OpenedFile opened{from, {}};
    opened.dataset = openDataset(path, opened.source, false);
    GDALDatasetH d = opened.dataset.get();
    if (isShapefile(d) && GDALDatasetGetLayerCount(d) > 0) {
        const char* encoding = GDALGetMetadataItem(GDALDatasetGetLayer(d, 0), "SOURCE_ENCODING", "SHAPEFILE");
        if (!encoding || !*encoding) {
            opened.dataset = openDataset(path, opened.source, true);
            opened.windows1252 = true;
        }
    }
    return opened;
}

CoordinateSystem systemOf(OGRSpatialReferenceH srs)
{
    if (!srs)
        return {};
    OGRSpatialReferenceH copy = OSRClone(srs);
    int code = 0;
    if (OSRAutoIdentifyEPSG(copy) == OGRERR_NONE || OSRGetAuthorityCode(copy, nullptr)) {
        const char* authority = OSRGetAuthorityName(copy, nullptr);
        const char* value = OSRGetAuthorityCode(copy, nullptr);
        if (authority && value && QByteArray(authority).compare("EPSG", Qt::CaseInsensitive) == 0)
            code = QByteArray(value).toInt();
    }
    if (code == 0) {
        // An ESRI .prj names no code: the best match PROJ finds for its definition.
        int matches = 0;
        int* confidence = nullptr;
        OGRSpatialReferenceH* found = OSRFindMatches(copy, nullptr, &matches, &confidence);
        if (found && matches > 0 && confidence[0] >= 70) {
            const char* value = OSRGetAuthorityCode(found[0], nullptr);
            if (value)
                code = QByteArray(value).toInt();
        }
        OSRFreeSRSArray(found);
        CPLFree(confidence);
    }
    OSRRelease(copy);
    return CoordinateSystem(code);
}

// GDAL's count where the driver knows it without reading (a shapefile's header, a GeoPackage table's recorded
// count); else the features read up to one more than `most`. A GeoPackage view may be endless (a recursive
// query): GDAL's own count of it would never end.
// `budget`, where given, is how many features may still be read, spent as they are read; a count that would read
// one more stops there and leaves it below 0.
qint64 boundedCount(OGRLayerH layer, qint64 most, qint64* budget)
{
    if (OGR_L_TestCapability(layer, OLCFastFeatureCount))
        return OGR_L_GetFeatureCount(layer, TRUE);
    qint64 count = 0;
    OGR_L_ResetReading(layer);
    while (count <= most) {
        if (budget && --*budget < 0)
            break;
        if (!FeaturePtr{OGR_L_GetNextFeature(layer)}) {
            if (budget)
                ++*budget;
            break;
        }
        ++count;
    }
    OGR_L_ResetReading(layer);
    return count;
}

LayerInfo infoOf(const OpenedFile& opened, OGRLayerH layer, const Limits& limits, qint64* countBudget = nullptr)
{
    LayerInfo info;
    info.name = QString::fromUtf8(OGR_L_GetName(layer));
    info.featureCount = boundedCount(layer, limits.features, countBudget);
    info.geometryType = QString::fromUtf8(OGRGeometryTypeToName(OGR_L_GetGeomType(layer)));
    OGRSpatialReferenceH srs = OGR_L_GetSpatialRef(layer);
    info.hasSystem = srs != nullptr;
    if (srs) {
        info.systemName = QString::fromUtf8(OSRGetName(srs));
        info.system = systemOf(srs);
    }
    OGRFeatureDefnH defn = OGR_L_GetLayerDefn(layer);
    for (int i = 0; i < OGR_FD_GetFieldCount(defn); ++i) {
        OGRFieldDefnH f = OGR_FD_GetFieldDefn(defn, i);
        info.fields.append({opened.text(OGR_Fld_GetNameRef(f)),
                            QString::fromUtf8(OGR_GetFieldTypeName(OGR_Fld_GetType(f)))});
    }
    return info;
}

// A shapefile whose .prj GDAL could not read has no system, though the file names one (beside it or in its ZIP). A
// system unknown is told by the file chosen, or by the shapefile where its folder was chosen.
void requireReadableSystem(const QString& path, const OpenedFile& opened, const LayerInfo& info)
{
    const QString named = QFileInfo(path).isDir() ? nameOf(opened.source) : nameOf(path);
    if (!info.hasSystem && isShapefile(opened.dataset.get()) && !sibling(opened.source, QStringLiteral("prj")).isEmpty())
        throw GeoError(GeoProblem::UnknownSystem, named, QStringLiteral("the .prj names no system GDAL knows"));
    if (info.hasSystem && !info.system.hasCode())
        throw GeoError(GeoProblem::UnknownSystem, named, info.systemName);
    if (info.system.hasCode() && !describedSystem(info.system.epsg()).known)
        throw GeoError(GeoProblem::UnknownSystem, named, QStringLiteral("EPSG:%1").arg(info.system.epsg()));
}

// The layers a GeoPackage on disk names in its table of contents, asked of SQLite before GDAL opens it: GDAL's
// opening alone takes about a millisecond a layer (12 s for 10,000 views). None for another file or one in a ZIP,
// whose count GDAL gives once it opened it. A table of contents that is no plain table (an endless view) is not
// asked; SQLite is stopped after a bounded number of steps in any case.
std::optional<qint64> geoPackageLayers(const QString& gdalPath)
{
    if (gdalPath.startsWith(QStringLiteral("/vsi")))
        return std::nullopt;
    QFile in(gdalPath);
    if (!in.open(QIODevice::ReadOnly) || in.read(16) != QByteArray("SQLite format 3\0", 16))
        return std::nullopt;
    sqlite3* db = nullptr;
    std::optional<qint64> layers;
    if (sqlite3_open_v2(gdalPath.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        int steps = 0;
        sqlite3_progress_handler(db, 1000, [](void* count) { return ++*static_cast<int*>(count) > 10'000 ? 1 : 0; }, &steps);
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT (SELECT count(*) FROM gpkg_contents) FROM sqlite_master WHERE name = "
                                   "'gpkg_contents' AND lower(type) = 'table'", -1, &s, nullptr) == SQLITE_OK
            && sqlite3_step(s) == SQLITE_ROW)
            layers = sqlite3_column_int64(s, 0);
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return layers;
}

void requireFewLayers(const QString& path, qint64 layers, const Limits& limits)
{
    if (layers > limits.layers)
        throw GeoError(GeoProblem::TooManyLayers, nameOf(path), QString(), -1,
                       {QString::number(layers), QString::number(limits.layers)});
}

// A dataset of a ZIP or folder opened; an optional one that GDAL does not read is passed over (none handed back).
OpenedFile openMember(const QString& path, const DatasetSource& from)
{
    try {
        return openRecoded(path, from.gdalPath);
    } catch (const GeoError&) {
        if (from.optional)
            return {from.gdalPath, {}};
        throw;
    }
}

} // namespace

QList<LayerInfo> readLayers(const QString& path, const Limits& limits, const ReadProgress& progress)
{
    const GiveBackMemory giveBack;
    QList<LayerInfo> layers;
    // Every layer of a GeoPackage view is opened and counted by reading: the number of layers and the features read
    // bound the listing's time as the features bound a reading's.
    qint64 countBudget = limits.countedFeatures;
    qint64 listed = 0;
    for (const DatasetSource& from : datasets(path, limits)) {
        if (const std::optional<qint64> named = geoPackageLayers(from.gdalPath))
            requireFewLayers(path, listed + *named, limits);
        const OpenedFile opened = openMember(path, from);
        if (!opened.dataset)
            continue;
        Silence quiet;
        GDALDatasetH d = opened.dataset.get();
        const int count = GDALDatasetGetLayerCount(d);
        requireFewLayers(path, listed + count, limits);
        for (int i = 0; i < count; ++i) {
            if (progress && !progress(listed, count))
                throw GeoError(GeoProblem::Cancelled, nameOf(path), QStringLiteral("cancelled after %1 layers").arg(listed));
            ++listed;
            LayerInfo info = infoOf(opened, GDALDatasetGetLayer(d, i), limits, &countBudget);
            if (countBudget < 0)
                throw GeoError(GeoProblem::TooLarge, nameOf(path),
                               QStringLiteral("more than %1 features read to count the layers").arg(limits.countedFeatures));
            info.dataset = from.entry;
            if (std::none_of(layers.cbegin(), layers.cend(), [&](const LayerInfo& l) { return l.name == info.name; }))
                layers.append(std::move(info));
        }
    }
    if (layers.isEmpty())
        throw GeoError(GeoProblem::NoLayer, nameOf(path), QStringLiteral("the file holds no layer"));
    return layers;
}

LayerContents readLayer(const QString& path, const QString& layerName, CoordinateSystem fallback, const Limits& limits,
                        const ReadProgress& progress)
{
    const GiveBackMemory giveBack;
    const QString file = nameOf(path);
    const QByteArray name = layerName.toUtf8();
    OpenedFile opened;
    OGRLayerH layer = nullptr;
    QString entry;
    for (const DatasetSource& candidate : datasets(path, limits)) {
        opened = openMember(path, candidate);
        entry = candidate.entry;
        if (opened.dataset && (layer = GDALDatasetGetLayerByName(opened.dataset.get(), name.constData())))
            break;
    }
    Silence quiet;
    if (!layer)
        throw GeoError(GeoProblem::NoLayer, file, layerName);
    LayerContents contents;
    contents.layer = infoOf(opened, layer, limits);
    contents.layer.dataset = entry;
    requireReadableSystem(path, opened, contents.layer);
    if (contents.layer.featureCount > limits.features)
        throw GeoError(GeoProblem::TooLarge, file, QStringLiteral("%1 features").arg(contents.layer.featureCount));
    const CoordinateSystem system = contents.layer.system.hasCode() ? contents.layer.system : fallback;
    OGRSpatialReferenceH layerSrs = OGR_L_GetSpatialRef(layer);
    const int fields = int(contents.layer.fields.size());
    qint64 points = 0;
    OGR_L_ResetReading(layer);
    const auto goOn = [&] {
        if (progress && !progress(contents.features.size(), contents.layer.featureCount))
            throw GeoError(GeoProblem::Cancelled, file, QStringLiteral("cancelled after %1 features").arg(contents.features.size()));
    };
    goOn();
    while (FeaturePtr f{OGR_L_GetNextFeature(layer)}) {
        if (!contents.features.isEmpty() && contents.features.size() % ProgressEvery == 0)
            goOn();
        Feature feature;
        feature.id = OGR_F_GetFID(f.get());
        // A fault names the feature by its place in the file, counted from 1, as the import's lines count them.
        const qint64 place = contents.features.size() + 1;
        feature.values.reserve(fields);
        for (int i = 0; i < fields; ++i)
            feature.values.append(OGR_F_IsFieldSetAndNotNull(f.get(), i) ? opened.text(OGR_F_GetFieldAsString(f.get(), i))
                                                                         : QString());
        // An empty polygon is no place: the feature stands as one without a geometry.
        OGRGeometryH g = OGR_F_GetGeometryRef(f.get());
        if (g && !OGR_G_IsEmpty(g)) {
            OGRSpatialReferenceH own = OGR_G_GetSpatialReference(g);
            if (own && layerSrs && !OSRIsSame(own, layerSrs))
                throw GeoError(GeoProblem::MixedSystems, file, QString::fromUtf8(OSRGetName(own)), place);
            QByteArray wkb(qsizetype(OGR_G_WkbSize(g)), Qt::Uninitialized);
            OGR_G_ExportToIsoWkb(g, wkbNDR, reinterpret_cast<unsigned char*>(wkb.data()));
            feature.geometry = {wkb, system};
            const qsizetype n = pointCount(feature.geometry);
            points += n;
            if (n > MostPointsOfOneFeature || points > limits.points)
                throw GeoError(GeoProblem::TooLarge, file, QStringLiteral("%1 points").arg(n), place);
            switch (coordinateRange(feature.geometry)) {
            case CoordinateRange::OnTheEarth: break;
            case CoordinateRange::NotFinite:
                throw GeoError(GeoProblem::BadCoordinates, file, QStringLiteral("NaN or infinite"), place);
            case CoordinateRange::BeyondTheEarth:
                throw GeoError(GeoProblem::MetresAsDegrees, file, QString(), place);
            }
        }
        contents.features.append(std::move(feature));
        if (contents.features.size() > limits.features)
            throw GeoError(GeoProblem::TooLarge, file, QStringLiteral("more than %1 features").arg(limits.features));
    }
    if (!quiet.lastMessage().isEmpty())
        throw readFailure(path, quiet);
    return contents;
}

void writeLayer(const QString& path, const QString& driverName, const QString& layerName, CoordinateSystem system,
                const QStringList& fieldNames, const QList<Feature>& features, const WriteOptions& options)
{
    registerDrivers();
    Silence quiet;
    const QString file = nameOf(path);
    const QByteArray driverUtf8 = driverName.toUtf8();
    GDALDriverH driver = GDALGetDriverByName(driverUtf8.constData());
    if (!driver)
        throw GeoError(GeoProblem::WriteFailed, file, QStringLiteral("no driver %1").arg(driverName));
    const QByteArray target = path.toUtf8();
    Dataset d(GDALCreate(driver, target.constData(), 0, 0, 0, GDT_Unknown, nullptr));
    if (!d)
        throw GeoError(GeoProblem::WriteFailed, file, quiet.lastMessage());
    OGRSpatialReferenceH srs = nullptr;
    if (options.withSystem && system.hasCode()) {
        srs = OSRNewSpatialReference(nullptr);
        OSRImportFromEPSG(srs, system.epsg());
        OSRSetAxisMappingStrategy(srs, OAMS_TRADITIONAL_GIS_ORDER);
    }
    // The type every feature has; polygons beside multipolygons go as multipolygons, other mixtures as any type.
    OGRwkbGeometryType type = wkbNone;
    for (const Feature& f : features) {
        if (f.geometry.isEmpty())
            continue;
        OGRGeometryH g = nullptr;
        if (OGR_G_CreateFromWkbEx(f.geometry.wkb.constData(), nullptr, &g, size_t(f.geometry.wkb.size())) != OGRERR_NONE)
            continue;
        const OGRwkbGeometryType own = wkbFlatten(OGR_G_GetGeometryType(g));
        OGR_G_DestroyGeometry(g);
        const bool areal = (own == wkbPolygon || own == wkbMultiPolygon) && (type == wkbPolygon || type == wkbMultiPolygon);
        type = type == wkbNone || type == own ? own : areal ? wkbMultiPolygon : wkbUnknown;
    }
    if (type == wkbNone)
        type = wkbUnknown;
    CPLStringList layerOptions;
    if (driverName == QLatin1String("ESRI Shapefile"))
        layerOptions.AddNameValue("ENCODING", options.encoding.toUtf8().constData());
    const QByteArray layerUtf8 = layerName.toUtf8();
    OGRLayerH layer = GDALDatasetCreateLayer(d.get(), layerUtf8.constData(), srs, type, layerOptions.List());
    if (srs)
        OSRRelease(srs);
    if (!layer)
        throw GeoError(GeoProblem::WriteFailed, file, quiet.lastMessage());
    std::vector<OGRFieldType> fieldTypes;
    for (int i = 0; i < fieldNames.size(); ++i) {
        const QString typeName = options.fieldTypes.value(i);
        const OGRFieldType fieldType = typeName == QLatin1String("Integer")     ? OFTInteger
                                       : typeName == QLatin1String("Integer64") ? OFTInteger64
                                       : typeName == QLatin1String("Real")      ? OFTReal
                                                                                : OFTString;
        fieldTypes.push_back(fieldType);
        OGRFieldDefnH defn = OGR_Fld_Create(fieldNames[i].toUtf8().constData(), fieldType);
        OGR_L_CreateField(layer, defn, TRUE);
        OGR_Fld_Destroy(defn);
    }
    for (const Feature& f : features) {
        FeaturePtr out(OGR_F_Create(OGR_L_GetLayerDefn(layer)));
        for (int i = 0; i < fieldNames.size() && i < f.values.size(); ++i) {
            // A number without a value is null, not 0.
            if (fieldTypes[size_t(i)] != OFTString && f.values[i].isEmpty())
                continue;
            OGR_F_SetFieldString(out.get(), i, f.values[i].toUtf8().constData());
        }
        if (!f.geometry.isEmpty()) {
            OGRGeometryH g = nullptr;
            if (OGR_G_CreateFromWkbEx(f.geometry.wkb.constData(), nullptr, &g, size_t(f.geometry.wkb.size())) != OGRERR_NONE)
                throw GeoError(GeoProblem::InvalidGeometry, file, QStringLiteral("no well-known binary geometry"), f.id);
            if (type == wkbMultiPolygon)
                g = OGR_G_ForceToMultiPolygon(g);
            OGR_F_SetGeometryDirectly(out.get(), g);
        }
        if (OGR_L_CreateFeature(layer, out.get()) != OGRERR_NONE)
            throw GeoError(GeoProblem::WriteFailed, file, quiet.lastMessage(), f.id);
    }
    d.reset();
    if (!quiet.lastMessage().isEmpty())
        throw GeoError(GeoProblem::WriteFailed, file, quiet.lastMessage());
}

void giveBackMemory() { malloc_trim(0); }

} // namespace fq::geo
