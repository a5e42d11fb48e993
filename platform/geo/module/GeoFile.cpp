#include "platform/geo/GeoFile.h"

#include "platform/geo/module/GeoLibraries.h"

#include <cpl_conv.h>
#include <cpl_string.h>
#include <cpl_vsi.h>
#include <gdal.h>
#include <ogr_api.h>
#include <ogr_srs_api.h>

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <memory>

namespace fq::geo {

namespace {

constexpr int MostArchiveEntries = 10'000;
constexpr qint64 MostPointsOfOneFeature = 200'000;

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

// The file beside `path` with the other suffix, in any case of its letters; empty when none lies there.
QString sibling(const QString& path, const QString& suffix)
{
    const QFileInfo info(path);
    const QDir dir = info.dir();
    for (const QString& entry : dir.entryList(QDir::Files)) {
        if (QFileInfo(entry).completeBaseName() == info.completeBaseName()
            && QFileInfo(entry).suffix().compare(suffix, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return QString();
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

// A ZIP's entries are checked before GDAL reads any of them; its datasets are its shapefiles, GeoPackages, GML,
// GeoJSON and KML files, in the archive's order.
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
        if (isGeodataFile(name))
            datasets.append({QString::fromUtf8(root) + QLatin1Char('/') + name, name, hasSuffix(name, ".json")});
        else if (hasSuffix(name, ".dbf") && dbf.isEmpty())
            dbf = name;
    }
    if (datasets.isEmpty()) {
        if (!dbf.isEmpty())
            throw GeoError(GeoProblem::MissingPart, file, QStringLiteral("%1 without its .shp").arg(dbf));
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
            throw GeoError(GeoProblem::MissingPart, file, QStringLiteral("%1 without its .shp").arg(file));
        return source(shp);
    }
    if (hasSuffix(path, ".shp")) {
        for (const char* part : {"shx", "dbf"}) {
            if (sibling(path, QString::fromLatin1(part)).isEmpty())
                throw GeoError(GeoProblem::MissingPart, file, QStringLiteral("%1 without its .%2").arg(file, QLatin1String(part)));
        }
    }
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

Dataset openDataset(const QString& path, const QString& source, bool recodeWindows1252)
{
    registerDrivers();
    Silence quiet;
    CPLStringList options;
    options.AddString("DOWNLOAD_SCHEMA=NO");
    if (recodeWindows1252)
        options.AddString("ENCODING=CP1252");
    const QByteArray name = source.toUtf8();
    GDALDatasetH d = GDALOpenEx(name.constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY, ReadDrivers, options.List(), nullptr);
    if (!d) {
        const QString why = quiet.lastMessage();
        throw GeoError(GeoProblem::FileUnreadable, nameOf(path), why.isEmpty() ? QStringLiteral("not a file GDAL reads") : why);
    }
    return Dataset(d);
}

bool isShapefile(GDALDatasetH d)
{
    return QString::fromUtf8(GDALGetDriverShortName(GDALGetDatasetDriver(d))) == QLatin1String("ESRI Shapefile");
}

// A shapefile whose .dbf names no code page (no .cpg, no language byte) is opened again to be read as Windows-1252.
Dataset openRecoded(const QString& path, const QString& from)
{
    Dataset d = openDataset(path, from, false);
    if (isShapefile(d.get()) && GDALDatasetGetLayerCount(d.get()) > 0) {
        const char* encoding = GDALGetMetadataItem(GDALDatasetGetLayer(d.get(), 0), "SOURCE_ENCODING", "SHAPEFILE");
        if (!encoding || !*encoding)
            return openDataset(path, from, true);
    }
    return d;
}

int epsgOf(OGRSpatialReferenceH srs)
{
    if (!srs)
        return 0;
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
    return code;
}

LayerInfo infoOf(OGRLayerH layer)
{
    LayerInfo info;
    info.name = QString::fromUtf8(OGR_L_GetName(layer));
    info.featureCount = OGR_L_GetFeatureCount(layer, TRUE);
    info.geometryType = QString::fromUtf8(OGRGeometryTypeToName(OGR_L_GetGeomType(layer)));
    OGRSpatialReferenceH srs = OGR_L_GetSpatialRef(layer);
    info.hasSystem = srs != nullptr;
    if (srs) {
        info.systemName = QString::fromUtf8(OSRGetName(srs));
        info.epsg = epsgOf(srs);
    }
    OGRFeatureDefnH defn = OGR_L_GetLayerDefn(layer);
    for (int i = 0; i < OGR_FD_GetFieldCount(defn); ++i) {
        OGRFieldDefnH f = OGR_FD_GetFieldDefn(defn, i);
        info.fields.append({QString::fromUtf8(OGR_Fld_GetNameRef(f)),
                            QString::fromUtf8(OGR_GetFieldTypeName(OGR_Fld_GetType(f)))});
    }
    return info;
}

// A shapefile whose .prj GDAL could not read has no system, though the file names one.
void requireReadableSystem(const QString& path, const QString& from, GDALDatasetH d, const LayerInfo& info)
{
    if (!info.hasSystem && isShapefile(d) && !from.startsWith(QLatin1String("/vsizip/")) && !sibling(from, QStringLiteral("prj")).isEmpty())
        throw GeoError(GeoProblem::UnknownSystem, nameOf(path), QStringLiteral("the .prj names no system GDAL knows"));
    if (info.hasSystem && info.epsg == 0)
        throw GeoError(GeoProblem::UnknownSystem, nameOf(path), info.systemName);
    if (info.epsg != 0 && !isKnownSystem(info.epsg))
        throw GeoError(GeoProblem::UnknownSystem, nameOf(path), QStringLiteral("EPSG:%1").arg(info.epsg));
}

// A dataset of a ZIP or folder opened; an optional one that GDAL does not read is passed over (none handed back).
Dataset openMember(const QString& path, const DatasetSource& from)
{
    try {
        return openRecoded(path, from.gdalPath);
    } catch (const GeoError&) {
        if (from.optional)
            return {};
        throw;
    }
}

} // namespace

QList<LayerInfo> readLayers(const QString& path, const Limits& limits)
{
    QList<LayerInfo> layers;
    for (const DatasetSource& from : datasets(path, limits)) {
        Dataset d = openMember(path, from);
        if (!d)
            continue;
        Silence quiet;
        for (int i = 0; i < GDALDatasetGetLayerCount(d.get()); ++i) {
            LayerInfo info = infoOf(GDALDatasetGetLayer(d.get(), i));
            info.dataset = from.entry;
            if (std::none_of(layers.cbegin(), layers.cend(), [&](const LayerInfo& l) { return l.name == info.name; }))
                layers.append(std::move(info));
        }
    }
    if (layers.isEmpty())
        throw GeoError(GeoProblem::NoLayer, nameOf(path), QStringLiteral("the file holds no layer"));
    return layers;
}

LayerContents readLayer(const QString& path, const QString& layerName, int epsg, const Limits& limits)
{
    const QString file = nameOf(path);
    const QByteArray name = layerName.toUtf8();
    Dataset d;
    OGRLayerH layer = nullptr;
    DatasetSource from;
    for (const DatasetSource& candidate : datasets(path, limits)) {
        d = openMember(path, candidate);
        from = candidate;
        if (d && (layer = GDALDatasetGetLayerByName(d.get(), name.constData())))
            break;
    }
    Silence quiet;
    if (!layer)
        throw GeoError(GeoProblem::NoLayer, file, layerName);
    LayerContents contents;
    contents.layer = infoOf(layer);
    contents.layer.dataset = from.entry;
    requireReadableSystem(path, from.gdalPath, d.get(), contents.layer);
    if (contents.layer.featureCount > limits.features)
        throw GeoError(GeoProblem::TooLarge, file, QStringLiteral("%1 features").arg(contents.layer.featureCount));
    const int system = contents.layer.epsg != 0 ? contents.layer.epsg : epsg;
    OGRSpatialReferenceH layerSrs = OGR_L_GetSpatialRef(layer);
    const int fields = int(contents.layer.fields.size());
    qint64 points = 0;
    OGR_L_ResetReading(layer);
    while (FeaturePtr f{OGR_L_GetNextFeature(layer)}) {
        Feature feature;
        feature.id = OGR_F_GetFID(f.get());
        feature.values.reserve(fields);
        for (int i = 0; i < fields; ++i)
            feature.values.append(OGR_F_IsFieldSetAndNotNull(f.get(), i) ? QString::fromUtf8(OGR_F_GetFieldAsString(f.get(), i))
                                                                         : QString());
        if (OGRGeometryH g = OGR_F_GetGeometryRef(f.get())) {
            OGRSpatialReferenceH own = OGR_G_GetSpatialReference(g);
            if (own && layerSrs && !OSRIsSame(own, layerSrs))
                throw GeoError(GeoProblem::MixedSystems, file, QString::fromUtf8(OSRGetName(own)), feature.id);
            QByteArray wkb(qsizetype(OGR_G_WkbSize(g)), Qt::Uninitialized);
            OGR_G_ExportToIsoWkb(g, wkbNDR, reinterpret_cast<unsigned char*>(wkb.data()));
            feature.geometry = {wkb, system};
            const qsizetype n = pointCount(feature.geometry);
            points += n;
            if (n > MostPointsOfOneFeature || points > limits.points)
                throw GeoError(GeoProblem::TooLarge, file, QStringLiteral("%1 points").arg(n), feature.id);
            if (!hasCoordinatesInRange(feature.geometry))
                throw GeoError(GeoProblem::BadCoordinates, file, QStringLiteral("NaN, infinite or beyond the earth"), feature.id);
        }
        contents.features.append(std::move(feature));
        if (contents.features.size() > limits.features)
            throw GeoError(GeoProblem::TooLarge, file, QStringLiteral("more than %1 features").arg(limits.features));
    }
    if (!quiet.lastMessage().isEmpty())
        throw GeoError(GeoProblem::FileUnreadable, file, quiet.lastMessage());
    return contents;
}

void writeLayer(const QString& path, const QString& driverName, const QString& layerName, int epsg,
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
    if (options.withSystem && epsg > 0) {
        srs = OSRNewSpatialReference(nullptr);
        OSRImportFromEPSG(srs, epsg);
        OSRSetAxisMappingStrategy(srs, OAMS_TRADITIONAL_GIS_ORDER);
    }
    OGRwkbGeometryType type = wkbUnknown;
    for (const Feature& f : features) {
        if (!f.geometry.isEmpty()) {
            OGRGeometryH g = nullptr;
            if (OGR_G_CreateFromWkbEx(f.geometry.wkb.constData(), nullptr, &g, size_t(f.geometry.wkb.size())) == OGRERR_NONE) {
                type = wkbFlatten(OGR_G_GetGeometryType(g));
                OGR_G_DestroyGeometry(g);
            }
            break;
        }
    }
    CPLStringList layerOptions;
    if (driverName == QLatin1String("ESRI Shapefile"))
        layerOptions.AddNameValue("ENCODING", options.encoding.toUtf8().constData());
    const QByteArray layerUtf8 = layerName.toUtf8();
    OGRLayerH layer = GDALDatasetCreateLayer(d.get(), layerUtf8.constData(), srs, type, layerOptions.List());
    if (srs)
        OSRRelease(srs);
    if (!layer)
        throw GeoError(GeoProblem::WriteFailed, file, quiet.lastMessage());
    for (const QString& field : fieldNames) {
        OGRFieldDefnH defn = OGR_Fld_Create(field.toUtf8().constData(), OFTString);
        OGR_L_CreateField(layer, defn, TRUE);
        OGR_Fld_Destroy(defn);
    }
    for (const Feature& f : features) {
        FeaturePtr out(OGR_F_Create(OGR_L_GetLayerDefn(layer)));
        for (int i = 0; i < fieldNames.size() && i < f.values.size(); ++i)
            OGR_F_SetFieldString(out.get(), i, f.values[i].toUtf8().constData());
        if (!f.geometry.isEmpty()) {
            OGRGeometryH g = nullptr;
            if (OGR_G_CreateFromWkbEx(f.geometry.wkb.constData(), nullptr, &g, size_t(f.geometry.wkb.size())) != OGRERR_NONE)
                throw GeoError(GeoProblem::InvalidGeometry, file, QStringLiteral("no well-known binary geometry"), f.id);
            OGR_F_SetGeometryDirectly(out.get(), g);
        }
        if (OGR_L_CreateFeature(layer, out.get()) != OGRERR_NONE)
            throw GeoError(GeoProblem::WriteFailed, file, quiet.lastMessage(), f.id);
    }
    d.reset();
    if (!quiet.lastMessage().isEmpty())
        throw GeoError(GeoProblem::WriteFailed, file, quiet.lastMessage());
}

} // namespace fq::geo
