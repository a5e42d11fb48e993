// The geometry import's reading and matching: a file from the aid application, read through the geometry room and
// matched to the sample farm's plots as the import matches them. The first byte chooses.
//   0 to 3  the rest is a GeoJSON, GML, KML file or a ZIP; whatever it holds, reading gives layers and features or
//           a GeoError naming the file, and every feature read is matched (its polygon measured and checked) or the
//           matching raises a GeoError. A shapefile set in a ZIP is read besides by the target itself, from the
//           archive's bytes: each polygon read holds every point of its record's rings, and each text field of a
//           set that names no code page is its bytes in Windows-1252.
//   else    the rest describes features (a plot number, a name, a polygon's points) that GDAL writes into a
//           GeoPackage; read back, each feature equals the one written, value for value and byte for byte.

#include "data/Geometrieimport.h"
#include "fuzz/FuzzSupport.h"
#include "platform/geo/GeoFile.h"
#include "platform/geo/Geometry.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

using namespace fq;

const Database& sampleFarm()
{
    static const Database db = [] {
        const QString copy = fuzz::scratchFolder() + QStringLiteral("/Demobetrieb.0801");
        QFile::copy(QStringLiteral(FQ_FUZZ_RESOURCE_DIR "/Demobetrieb.0801"), copy);
        return Database::open(copy, {.readOnly = true});
    }();
    return db;
}

std::uint32_t littleEndian(const QByteArray& b, qsizetype at, int bytes)
{
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | std::uint8_t(b.at(at + i));
    return v;
}

std::uint32_t bigEndian32(const QByteArray& b, qsizetype at)
{
    return std::uint32_t(std::uint8_t(b.at(at))) << 24 | std::uint32_t(std::uint8_t(b.at(at + 1))) << 16
           | std::uint32_t(std::uint8_t(b.at(at + 2))) << 8 | std::uint8_t(b.at(at + 3));
}

double littleEndianDouble(const QByteArray& b, qsizetype at)
{
    double d;
    std::memcpy(&d, b.constData() + at, sizeof d);
    return d;
}

// One record of a shapefile set as the target reads its bytes; nullopt where the target does not judge it.
struct OwnRecord {
    std::optional<qsizetype> points;           // a polygon's points, every part a closed ring of four or more
    QList<std::optional<QString>> texts;        // per field: a character field's text, in Windows-1252
};

// The polygon of a record of the .shp at the offset its .shx gives: its points when the target judges it.
std::optional<qsizetype> ownPolygonPoints(const QByteArray& shp, const QByteArray& shx, qsizetype record)
{
    const qsizetype offset = qsizetype(bigEndian32(shx, 100 + record * 8)) * 2;
    if (offset < 100 || offset + 8 + 44 > shp.size())
        return std::nullopt;
    const qsizetype content = offset + 8;
    const qsizetype length = qsizetype(bigEndian32(shp, offset + 4)) * 2;
    if (littleEndian(shp, content, 4) != 5 || content + length > shp.size())
        return std::nullopt;
    const qint64 parts = qint32(littleEndian(shp, content + 36, 4));
    const qint64 points = qint32(littleEndian(shp, content + 40, 4));
    if (parts < 1 || points < 4 || parts > points || 44 + parts * 4 + points * 16 > length)
        return std::nullopt;
    const qsizetype at = content + 44 + parts * 4;
    for (qint64 p = 0; p < parts; ++p) {
        const qint64 first = qint32(littleEndian(shp, content + 44 + p * 4, 4));
        const qint64 end = p + 1 < parts ? qint32(littleEndian(shp, content + 44 + (p + 1) * 4, 4)) : points;
        if ((p == 0 && first != 0) || end > points || end - first < 4)
            return std::nullopt;
        for (qint64 i = first; i < end; ++i)
            for (int c = 0; c < 2; ++c)
                if (!std::isfinite(littleEndianDouble(shp, at + i * 16 + c * 8)))
                    return std::nullopt;
        if (std::memcmp(shp.constData() + at + first * 16, shp.constData() + at + (end - 1) * 16, 16) != 0)
            return std::nullopt;
    }
    return qsizetype(points);
}

// The records of a shapefile set from its parts' bytes; nullopt for a set the target does not judge (a table
// whose header does not add up, a deleted record).
std::optional<QList<OwnRecord>> ownReading(const QByteArray& shp, const QByteArray& shx, const QByteArray& dbf, bool codePageNamed)
{
    if (shp.size() < 100 || shx.size() < 100 || dbf.size() < 32)
        return std::nullopt;
    const qsizetype records = qsizetype(littleEndian(dbf, 4, 4));
    const qsizetype headerLength = qsizetype(littleEndian(dbf, 8, 2));
    const qsizetype recordLength = qsizetype(littleEndian(dbf, 10, 2));
    if ((shx.size() - 100) / 8 < records || headerLength < 33 || headerLength > dbf.size()
        || dbf.size() < headerLength + records * recordLength)
        return std::nullopt;
    struct Field {
        char type;
        qsizetype length;
    };
    QList<Field> fields;
    qsizetype width = 1;
    for (qsizetype at = 32; at + 32 <= headerLength && dbf.at(at) != '\r'; at += 32) {
        fields.append({dbf.at(at + 11), qsizetype(std::uint8_t(dbf.at(at + 16)))});
        width += fields.back().length;
    }
    if (width != recordLength || headerLength != 32 + fields.size() * 32 + 1)
        return std::nullopt;
    // The bytes Windows-1252 leaves undefined are not judged: decoders disagree on them.
    static const QByteArray undefined("\x81\x8d\x8f\x90\x9d");
    QList<OwnRecord> own;
    for (qsizetype r = 0; r < records; ++r) {
        const qsizetype at = headerLength + r * recordLength;
        if (dbf.at(at) != ' ')
            return std::nullopt;
        OwnRecord record{ownPolygonPoints(shp, shx, r), {}};
        qsizetype field = at + 1;
        for (const Field& f : fields) {
            QByteArray bytes = dbf.mid(field, f.length);
            field += f.length;
            if (const qsizetype nul = bytes.indexOf('\0'); nul >= 0)
                bytes.truncate(nul);
            const bool judged = f.type == 'C' && !codePageNamed
                                && std::none_of(bytes.begin(), bytes.end(), [](char c) { return undefined.contains(c); });
            record.texts.append(judged ? std::optional<QString>(QStringDecoder("Windows-1252").decode(bytes)) : std::nullopt);
        }
        own.append(record);
    }
    return own;
}

// A layer read from a shapefile set in the ZIP at `path`, compared with the target's own reading of its bytes.
void compareWithOwnReading(const QString& path, const geo::LayerContents& contents)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const auto entries = fuzz::unzipped(file.readAll());
    if (!entries)
        return;
    QString base;
    for (auto it = entries->begin(); it != entries->end(); ++it) {
        const QFileInfo name(it.key());
        if (name.suffix().compare(QLatin1String("shp"), Qt::CaseInsensitive) == 0 && name.completeBaseName() == contents.layer.name) {
            if (!base.isEmpty())
                return;   // two sets of the layer's name: which GDAL read is its own choice
            base = it.key().chopped(4);
        }
    }
    if (base.isEmpty())
        return;
    const auto part = [&](const char* suffix) -> std::optional<QByteArray> {
        std::optional<QByteArray> found;
        for (auto it = entries->begin(); it != entries->end(); ++it)
            if (it.key().size() == base.size() + 4 && it.key().startsWith(base)
                && it.key().endsWith(QLatin1String(suffix), Qt::CaseInsensitive)) {
                if (found)
                    return std::nullopt;
                found = it.value();
            }
        return found;
    };
    const auto shp = part(".shp"), shx = part(".shx"), dbf = part(".dbf");
    if (!shp || !shx || !dbf)
        return;
    const bool codePageNamed = part(".cpg").has_value() || (dbf->size() > 29 && dbf->at(29) != 0);
    const auto own = ownReading(*shp, *shx, *dbf, codePageNamed);
    if (!own || own->size() != contents.features.size())
        return;
    for (qsizetype i = 0; i < own->size(); ++i) {
        const OwnRecord& record = (*own)[i];
        const geo::Feature& feature = contents.features[i];
        if (record.points && (feature.geometry.isEmpty() || geo::pointCount(feature.geometry) != *record.points))
            fuzz::fail(QStringLiteral("record %1: its rings hold %2 points, the polygon read %3")
                           .arg(i).arg(*record.points).arg(feature.geometry.isEmpty() ? 0 : geo::pointCount(feature.geometry)));
        for (qsizetype f = 0; f < record.texts.size() && f < feature.values.size(); ++f)
            if (record.texts[f] && fuzz::withoutBlanksAround(*record.texts[f]) != fuzz::withoutBlanksAround(feature.values[f]))
                fuzz::fail(QStringLiteral("record %1, field %2: the .dbf's \"%3\" in Windows-1252 read as \"%4\"")
                               .arg(i).arg(f).arg(*record.texts[f], feature.values[f]));
    }
}

void readAndMatch(const QString& path)
{
    try {
        for (const geo::LayerInfo& layer : geo::readLayers(path)) {
            const geo::LayerContents contents = geo::readLayer(path, layer.name, 31287);
            for (const geo::Feature& f : contents.features)
                if (f.values.size() != contents.layer.fields.size())
                    fuzz::fail(QStringLiteral("a feature of %1 values in a layer of %2 fields")
                                   .arg(f.values.size()).arg(contents.layer.fields.size()));
            if (path.endsWith(QLatin1String(".zip")))
                compareWithOwnReading(path, contents);
            try {
                const Importvorschau v = VorschauErstellen(sampleFarm(), contents, SpaltenVorschlagen(contents.layer.fields),
                                                           2026, path);
                for (const Vorschauzeile& z : v.zeilen)
                    if (z.art == Zuordnung::Zugeordnet && !z.ungueltig && !z.polygonflaeche)
                        fuzz::fail(QStringLiteral("a valid matched polygon without its area"));
            } catch (const geo::GeoError& e) {
                if (e.detail().isEmpty())
                    fuzz::fail(QStringLiteral("a refused matching without a reason"));
            }
        }
    } catch (const geo::GeoError& e) {
        // Metres in a geographic system are told by their kind alone: the program's own words are the reason.
        const bool kindIsTheReason = e.problem() == geo::GeoProblem::MetresAsDegrees;
        if (e.file().isEmpty() || (e.detail().isEmpty() && !kindIsTheReason))
            fuzz::fail(QStringLiteral("a refused file without its name or a reason (kind %1)").arg(int(e.problem())));
    }
}

// The input's bytes in turn; zeros once they are used up.
struct Bytes {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    std::uint8_t next() { return at < size ? data[at++] : 0; }
    std::uint16_t next16() { return std::uint16_t(next() | (next() << 8)); }
};

void writeAndReadBack(Bytes in)
{
    QList<geo::Feature> written;
    const int features = in.next() % 8 + 1;
    for (int i = 0; i < features; ++i) {
        const int points = in.next() % 12 + 3;
        QStringList ring;
        double x0 = 0, y0 = 0;
        for (int p = 0; p < points; ++p) {
            const double x = 600000 + in.next16() / 8.0, y = 480000 + in.next16() / 8.0;
            if (p == 0) {
                x0 = x;
                y0 = y;
            }
            ring << QStringLiteral("%1 %2").arg(x, 0, 'f', 3).arg(y, 0, 'f', 3);
        }
        ring << QStringLiteral("%1 %2").arg(x0, 0, 'f', 3).arg(y0, 0, 'f', 3);
        QString name;
        for (int c = in.next() % 16; c > 0; --c)
            name += QChar(u"AÄOÖUÜßaäoöuüe 0"[in.next() % 16]);
        written.append({i + 1, {QString::number(in.next16()), name},
                        geo::fromWkt(QStringLiteral("POLYGON ((%1))").arg(ring.join(QStringLiteral(", "))), 31287)});
    }
    const QString path = fuzz::scratchFolder() + QStringLiteral("/geschrieben.gpkg");
    QFile::remove(path);
    geo::writeLayer(path, QStringLiteral("GPKG"), QStringLiteral("schlaege"), 31287,
                    {QStringLiteral("SL_NR"), QStringLiteral("SNAR_BEZEI")}, written);
    const geo::LayerContents read = geo::readLayer(path, QStringLiteral("schlaege"));
    if (read.features.size() != written.size())
        fuzz::fail(QStringLiteral("%1 features written, %2 read").arg(written.size()).arg(read.features.size()));
    for (qsizetype i = 0; i < written.size(); ++i) {
        const geo::Feature& w = written[i];
        const geo::Feature& r = read.features[i];
        if (r.values != w.values || r.geometry != w.geometry)
            fuzz::fail(QStringLiteral("feature %1 reads back otherwise: %2 as %3")
                           .arg(i).arg(geo::toWkt(w.geometry), geo::toWkt(r.geometry)));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The geometry module of this build, as the program finds it beside itself.
    if (qEnvironmentVariableIsEmpty("FQ_GEO_MODULE"))
        qputenv("FQ_GEO_MODULE", FQ_FUZZ_BINARY_DIR "/flurantis-geo.so");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::coreApplication();
    if (size == 0)
        return 0;
    static const char* const suffixes[] = {"geojson", "gml", "kml", "zip"};
    if (data[0] < 4) {
        // Each input under a name of its own: GDAL keeps a ZIP's listing and entries by its name, and takes a file
        // of the same size and time (several inputs a second) for the one it read before.
        static int input = 0;
        const QString path = fuzz::writeScratchFile(QStringLiteral("eingang-%1.").arg(++input) + QLatin1String(suffixes[data[0]]),
                                                    data + 1, size - 1);
        readAndMatch(path);
        QFile::remove(path);
        return 0;
    }
    writeAndReadBack({data + 1, size - 1});
    return 0;
}
