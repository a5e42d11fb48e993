// The geometry import's reading and matching: a file from the aid application, read through the geometry room and
// matched to the sample farm's plots as the import matches them. The first byte chooses.
//   0 to 3  the rest is a GeoJSON, GML, KML file or a ZIP; whatever it holds, reading gives layers and features or
//           a GeoError naming the file, and every feature read is matched (its polygon measured and checked) or the
//           matching raises a GeoError.
//   else    the rest describes features (a plot number, a name, a polygon's points) that GDAL writes into a
//           GeoPackage; read back, each feature equals the one written, value for value and byte for byte.

#include "data/Geometrieimport.h"
#include "fuzz/FuzzSupport.h"
#include "platform/geo/GeoFile.h"
#include "platform/geo/Geometry.h"

#include <QFile>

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

void readAndMatch(const QString& path)
{
    try {
        for (const geo::LayerInfo& layer : geo::readLayers(path)) {
            const geo::LayerContents contents = geo::readLayer(path, layer.name, 31287);
            for (const geo::Feature& f : contents.features)
                if (f.values.size() != contents.layer.fields.size())
                    fuzz::fail(QStringLiteral("a feature of %1 values in a layer of %2 fields")
                                   .arg(f.values.size()).arg(contents.layer.fields.size()));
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
        if (e.file().isEmpty() || e.detail().isEmpty())
            fuzz::fail(QStringLiteral("a refused file without its name or a reason"));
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
        readAndMatch(fuzz::writeScratchFile(QStringLiteral("eingang.") + QLatin1String(suffixes[data[0]]), data + 1, size - 1));
        return 0;
    }
    writeAndReadBack({data + 1, size - 1});
    return 0;
}
