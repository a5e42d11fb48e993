/*
 * Writes small layers to a temporary folder through writeLayer, damages or repacks their files,
 * and checks what readLayers and readLayer return or which GeoError they throw. Most tests start
 * from the three fields of eamaFeatures, so the expected counts, areas and texts follow from that
 * one helper. ZIPs and GeoPackage views are made with GDAL directly, since they need content that
 * writeLayer is not asked for here. Failures pass through errorOf, which turns a thrown GeoError
 * into a value to compare. Within a test the order often matters, because later steps overwrite or
 * delete files that earlier ones read.
 */
#include "platform/geo/GeoFile.h"
#include "platform/geo/tests/TestShapes.h"

#include <cpl_conv.h>
#include <cpl_vsi.h>
#include <gdal.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace fq::geo;
using namespace fq::geo::shapes;

namespace {


// Names stay within the ten characters a .dbf allows for a field, so a shapefile gives them back
// uncut. The order counts too: tests that read values[2] mean SNAR_BEZEI.
const QStringList EamaFields{QStringLiteral("FS_KENNUNG"), QStringLiteral("SNAR_CODE"), QStringLiteral("SNAR_BEZEI"),
                             QStringLiteral("SL_FLAECHE")};

// The squares are laid out in the Austrian metre grid and only then transformed to the system
// asked for, so they are the same ground in either. They start 200 m apart and are 100 m wide, at
// x 600000, 600200 and 600400. They never touch, so an overlap of 10000 m² also proves that
// feature i came back as feature i and not as its neighbour.
QList<Feature> eamaFeatures(CoordinateSystem system)
{
    QList<Feature> features;
    for (int i = 0; i < 3; ++i) {
        Geometry g = fromWkt(square(600000 + 200 * i, 480000, 100), Austria);
        // Values stand in the order of EamaFields. The ö and ß are there to show a wrong code
        // page, and the number at the end tells the features apart.
        features.append({i, {QStringLiteral("%1").arg(4711000 + i), QStringLiteral("1"), QStringLiteral("Weizen Größe %1").arg(i),
                             QStringLiteral("1.0000")},
                         transformed(g, system)});
    }
    return features;
}

// Writes `contents` as a ZIP at `zip`, each entry under its name, through GDAL's own ZIP writer.
void writeZip(const QString& zip, const QList<std::pair<QByteArray, QByteArray>>& contents)
{
    // An ASSERT in here ends only this helper, not the test that called it: the test runs on,
    // already marked as failed.
    void* handle = CPLCreateZip(zip.toUtf8().constData(), nullptr);
    ASSERT_NE(handle, nullptr);
    for (const auto& [name, bytes] : contents) {
        // The ZIP writer holds one entry open at a time, so each is closed before the next is
        // created. Names go in with their folders, which is how the tests place a set in a
        // subfolder or outside the archive's own tree.
        ASSERT_EQ(CPLCreateFileInZip(handle, name.constData(), nullptr), CE_None);
        ASSERT_EQ(CPLWriteFileInZip(handle, bytes.constData(), int(bytes.size())), CE_None);
        CPLCloseFileInZip(handle);
    }
    // The ZIP's directory of entries is written on closing; before this the file cannot be read as
    // an archive.
    CPLCloseZip(handle);
}

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Runs `reading` and hands back the GeoError it throws, after checking that the error names a
// file. Another kind of exception passes through and fails the test in GoogleTest. When nothing is
// thrown the failure is recorded here, and WriteFailed is returned because no test expects it, so
// the caller's comparison fails as well.
GeoError errorOf(const std::function<void()>& reading)
{
    try {
        reading();
    } catch (const GeoError& e) {
        EXPECT_FALSE(e.file().isEmpty());
        return e;
    }
    ADD_FAILURE() << "no GeoError";
    return GeoError(GeoProblem::WriteFailed, QString(), QString());
}

// Enough where only the kind of problem matters; tests that also compare the file, the feature or
// the named values keep the whole error from errorOf.
GeoProblem problemOf(const std::function<void()>& reading)
{
    return errorOf(reading).problem();
}

// Runs SQLite's statements on a GeoPackage through GDAL.
void executeInGeoPackage(const QString& gpkg, const QStringList& statements)
{
    // Opened for update, since the statements create views and insert rows. The dataset is closed
    // again before a test reads the file, so that the reader opens it anew with the views in
    // place.
    GDALDatasetH d = GDALOpenEx(gpkg.toUtf8().constData(), GDAL_OF_VECTOR | GDAL_OF_UPDATE, nullptr, nullptr, nullptr);
    ASSERT_NE(d, nullptr);
    for (const QString& sql : statements)
        GDALDatasetReleaseResultSet(d, GDALDatasetExecuteSQL(d, sql.toUtf8().constData(), nullptr, nullptr));
    GDALClose(d);
}

// GoogleTest builds a new fixture for each test, so each has its own folder, removed with it. That
// is why several tests can use the same name, such as fs.shp, without meeting each other's files.
class GeoFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
};

} // namespace

TEST_F(GeoFileTest, EachFormatReadsBackTheFeaturesWrittenWithTheirSystem)
{
    struct Case {
        const char* driver;
        const char* file;
        CoordinateSystem system;
        bool fields;   // whether GDAL reads back the fields it wrote (its KML driver reads name and description only)
    };
    // The file formats that carry their own system get Austrian coordinates. GeoJSON and KML are
    // defined in WGS 84, so their features are written in it and must come back in it.
    const Case cases[] = {
        {"ESRI Shapefile", "eama.shp", Austria, true},
        {"GPKG", "eama.gpkg", Austria, true},
        {"GML", "eama.gml", Austria, true},
        {"GeoJSON", "eama.geojson", CoordinateSystem::wgs84(), true},
        {"KML", "eama.kml", CoordinateSystem::wgs84(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.driver);
        const QString file = path(QString::fromLatin1(c.file));
        const QList<Feature> written = eamaFeatures(c.system);
        // The layer is later read under the name the listing reports, not under the one given
        // here, so the test does not depend on how a driver names its layers.
        writeLayer(file, QString::fromLatin1(c.driver), QStringLiteral("schlaege"), c.system, EamaFields, written);
        const QList<LayerInfo> layers = readLayers(file);
        ASSERT_EQ(layers.size(), 1);
        EXPECT_EQ(layers[0].featureCount, 3);
        EXPECT_EQ(layers[0].system, c.system);
        const LayerContents read = readLayer(file, layers[0].name);
        ASSERT_EQ(read.features.size(), 3);
        QStringList names;
        for (const FieldInfo& f : read.layer.fields)
            names << f.name;
        for (int i = 0; i < 3; ++i) {
            const Feature& f = read.features[i];
            EXPECT_EQ(f.geometry.system, c.system);
            // The 60 m² leave room for rounded coordinates and for the way through degrees: on a
            // 100 m square they are what a shift of 0.6 m along one axis costs. Area and overlap
            // are both needed, as a moved square keeps its area but loses overlap.
            EXPECT_NEAR(areaSquareMetres(f.geometry), 10000.0, 60.0);
            EXPECT_NEAR(overlapSquareMetres(f.geometry, written[i].geometry), 10000.0, 60.0);
            // The field is looked up by name, so added or reordered fields do no harm. For KML the
            // name would not be found, and indexOf's -1 is no index into the values; hence the
            // flag.
            if (c.fields)
                EXPECT_EQ(f.values[names.indexOf(QStringLiteral("SNAR_BEZEI"))], QStringLiteral("Weizen Größe %1").arg(i));
        }
    }
}

TEST_F(GeoFileTest, ShapefileWithoutPrjTakesTheSystemGivenAndWithoutCpgReadsWindows1252)
{
    // The set is written without its system and in CP1252, then stripped of what names its
    // encoding, so the reader has to fall back on its own for both.
    const QString shp = path(QStringLiteral("ohne.shp"));
    writeLayer(shp, QStringLiteral("ESRI Shapefile"), QStringLiteral("ohne"), Austria, EamaFields, eamaFeatures(Austria),
               {false, QStringLiteral("CP1252")});
    // As the agencies' downloads come: no .cpg, and a .dbf whose language byte names no code page.
    QFile::remove(path(QStringLiteral("ohne.cpg")));
    // ReadWrite keeps the content; WriteOnly alone would empty the table before the single byte is
    // set.
    QFile dbf(path(QStringLiteral("ohne.dbf")));
    ASSERT_TRUE(dbf.open(QIODevice::ReadWrite));
    dbf.seek(29);
    dbf.write(QByteArray(1, '\0'));
    dbf.close();
    // Makes sure the premise holds: with a .prj present, the checks below would say nothing about
    // a missing system.
    ASSERT_FALSE(QFile::exists(path(QStringLiteral("ohne.prj"))));

    const QList<LayerInfo> layers = readLayers(shp);
    ASSERT_EQ(layers.size(), 1);
    // The listing reports the gap instead of guessing a system. Only the reading below fills it,
    // with the system the caller passes.
    EXPECT_FALSE(layers[0].hasSystem);
    EXPECT_EQ(layers[0].system, CoordinateSystem());
    const LayerContents read = readLayer(shp, layers[0].name, Austria);
    ASSERT_EQ(read.features.size(), 3);
    EXPECT_EQ(read.features[1].geometry.system, Austria);
    EXPECT_EQ(read.features[1].values[2], QStringLiteral("Weizen Größe 1"));
    // Compared without the wide tolerance used for the other formats: a shapefile stores
    // coordinates as full doubles, and nothing is transformed on this way.
    EXPECT_DOUBLE_EQ(overlapSquareMetres(read.features[1].geometry, eamaFeatures(Austria)[1].geometry), 10000.0);
}

TEST_F(GeoFileTest, ZipOfAShapefileSetIsReadAndHostileArchivesAreRefused)
{
    const QString shp = path(QStringLiteral("fs.shp"));
    writeLayer(shp, QStringLiteral("ESRI Shapefile"), QStringLiteral("fs"), Austria, EamaFields, eamaFeatures(Austria));
    // The order of the suffixes matters further down, where set[0], set[1] and set[2] are taken as
    // the .shp, .shx and .dbf.
    QList<std::pair<QByteArray, QByteArray>> set;
    for (const char* suffix : {"shp", "shx", "dbf", "prj", "cpg"})
        set.append({QByteArray("antrag/fs.") + suffix, bytesOf(path(QStringLiteral("fs.") + QLatin1String(suffix)))});
    const QString zip = path(QStringLiteral("antrag.zip"));
    writeZip(zip, set);
    const QList<LayerInfo> layers = readLayers(zip);
    ASSERT_EQ(layers.size(), 1);
    EXPECT_EQ(layers[0].system, Austria);
    EXPECT_EQ(readLayer(zip, layers[0].name).features.size(), 3);

    const QString outside = path(QStringLiteral("outside.zip"));
    // The three parts a shapefile needs are present, so the archive is refused for its entry names
    // leading out of its folder and not for a missing part.
    writeZip(outside, {{"../fs.shp", set[0].second}, {"../fs.shx", set[1].second}, {"../fs.dbf", set[2].second}});
    EXPECT_EQ(problemOf([&] { readLayers(outside); }), GeoProblem::UnsafeArchive);

    // The same ZIP was read under the default limits just above, so only the limit can be the
    // cause. A .shp header alone takes 100 bytes, so the unpacked set is well beyond it.
    Limits small;
    small.unpackedBytes = 100;
    EXPECT_EQ(problemOf([&] { readLayers(zip, small); }), GeoProblem::UnsafeArchive);

    const QString dbfOnly = path(QStringLiteral("dbf.zip"));
    writeZip(dbfOnly, {{"fs.dbf", set[2].second}});
    EXPECT_EQ(problemOf([&] { readLayers(dbfOnly); }), GeoProblem::MissingPart);
}

TEST_F(GeoFileTest, AZipOrAFolderOfSeveralSetsListsEveryLayerWithItsFile)
{
    QDir(dir.path()).mkdir(QStringLiteral("download"));
    const QString folder = path(QStringLiteral("download"));
    writeLayer(folder + QStringLiteral("/FELDSTUECKE_2026.shp"), QStringLiteral("ESRI Shapefile"), QStringLiteral("FELDSTUECKE_2026"),
               Austria, EamaFields, eamaFeatures(Austria));
    // Two features against the other set's three, so that a count or a reading taken from the
    // wrong set shows.
    writeLayer(folder + QStringLiteral("/SCHLAEGE_2026.shp"), QStringLiteral("ESRI Shapefile"), QStringLiteral("SCHLAEGE_2026"),
               Austria, EamaFields, eamaFeatures(Austria).mid(0, 2));
    QList<std::pair<QByteArray, QByteArray>> entries;
    for (const char* set : {"FELDSTUECKE_2026", "SCHLAEGE_2026"})
        for (const char* suffix : {"shp", "shx", "dbf", "prj", "cpg"})
            entries.append({QByteArray("eama/") + set + '.' + suffix,
                            bytesOf(folder + QLatin1Char('/') + QLatin1String(set) + QLatin1Char('.') + QLatin1String(suffix))});
    // A download's metadata beside the sets is no geodata and passed over.
    entries.append({QByteArray("eama/metadaten.json"), QByteArray("{\"antragsjahr\": 2026}")});
    // Lies beside the folder it was made from, not in it, so the folder's listing does not meet
    // it.
    const QString zip = path(QStringLiteral("eama.zip"));
    writeZip(zip, entries);

    // Both ways in must give the same layers in the same order. Only the dataset differs, being
    // relative to what was opened: "eama/SCHLAEGE_2026.shp" in the ZIP, "SCHLAEGE_2026.shp" in the
    // folder.
    for (const auto& [file, prefix] : {std::pair{zip, QStringLiteral("eama/")}, std::pair{folder, QString()}}) {
        SCOPED_TRACE(file.toStdString());
        const QList<LayerInfo> layers = readLayers(file);
        ASSERT_EQ(layers.size(), 2);
        EXPECT_EQ(layers[0].name, QStringLiteral("FELDSTUECKE_2026"));
        EXPECT_EQ(layers[0].dataset, prefix + QStringLiteral("FELDSTUECKE_2026.shp"));
        EXPECT_EQ(layers[1].name, QStringLiteral("SCHLAEGE_2026"));
        EXPECT_EQ(layers[1].featureCount, 2);
        EXPECT_EQ(readLayer(file, layers[0].name).features.size(), 3);
        const LayerContents plots = readLayer(file, layers[1].name);
        EXPECT_EQ(plots.features.size(), 2);
        EXPECT_EQ(plots.layer.dataset, prefix + QStringLiteral("SCHLAEGE_2026.shp"));
        EXPECT_EQ(plots.features[1].values[2], QStringLiteral("Weizen Größe 1"));
        // The reading of a set other than the first tells its progress against that set's count and stops when told.
        QList<std::pair<qint64, qint64>> told;
        // Returning false asks the reader to stop. It does so at the first call, hence the single
        // pair {0, 2}: nothing read yet, of the two features in this set, not of the five in both.
        const auto stop = [&](qint64 read, qint64 count) {
            told.append({read, count});
            return false;
        };
        EXPECT_EQ(problemOf([&] { readLayer(file, layers[1].name, {}, {}, stop); }), GeoProblem::Cancelled);
        EXPECT_EQ(told, (QList<std::pair<qint64, qint64>>{{0, 2}}));
    }
    // A second set whose .dbf holds three records for its two shapes leaves the ZIP unreadable as a whole, its first
    // set too, naming both counts.
    for (auto& [name, bytes] : entries)
        if (name == "eama/SCHLAEGE_2026.dbf")
            bytes = bytesOf(folder + QStringLiteral("/FELDSTUECKE_2026.dbf"));
    const QString misleading = path(QStringLiteral("eama-falsch.zip"));
    writeZip(misleading, entries);
    for (const auto& read : std::initializer_list<std::function<void()>>{
             [&] { readLayers(misleading); }, [&] { readLayer(misleading, QStringLiteral("FELDSTUECKE_2026")); }}) {
        const GeoError e = errorOf(read);
        EXPECT_EQ(e.problem(), GeoProblem::RecordCountsDiffer);
        EXPECT_EQ(e.named(), (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
        // The ZIP is named, as it is the file the user chose; the entry inside it is not.
        EXPECT_EQ(e.file(), QStringLiteral("eama-falsch.zip"));
    }
    // A set of the folder without its .dbf leaves the folder unreadable as a whole, by its name.
    QFile::remove(folder + QStringLiteral("/SCHLAEGE_2026.dbf"));
    // This comes last because the loop above and the exchanged .dbf both still needed the complete
    // folder.
    EXPECT_EQ(problemOf([&] { readLayers(folder); }), GeoProblem::MissingPart);
}

TEST_F(GeoFileTest, BrokenFilesAreNamedWithWhatIsWrong)
{
    const QString shp = path(QStringLiteral("fs.shp"));
    // Shared by the checks that follow. They run from the intact set to the damaged one: the limit
    // and the copied .dbf come first, the .prj is overwritten after them.
    writeLayer(shp, QStringLiteral("ESRI Shapefile"), QStringLiteral("fs"), Austria, EamaFields, eamaFeatures(Austria));

    Limits few;
    // One fewer than the three features written.
    few.features = 2;
    EXPECT_EQ(problemOf([&] { readLayer(shp, QStringLiteral("fs"), {}, few); }), GeoProblem::TooLarge);

    const QString lonely = path(QStringLiteral("allein.dbf"));
    QFile::copy(path(QStringLiteral("fs.dbf")), lonely);
    EXPECT_EQ(problemOf([&] { readLayers(lonely); }), GeoProblem::MissingPart);

    const QString junk = path(QStringLiteral("junk.geojson"));
    QFile j(junk);
    j.open(QIODevice::WriteOnly);
    // Cut off in the middle of the first feature, so the text is not complete JSON, although its
    // beginning looks like a feature collection.
    j.write("{\"type\": \"FeatureCollection\", \"features\": [ {\"type\": ");
    j.close();
    EXPECT_EQ(problemOf([&] { readLayers(junk); }), GeoProblem::FileUnreadable);

    QFile prj(path(QStringLiteral("fs.prj")));
    // Replaces the real system with one that has the form of a .prj but names a projection that
    // does not exist. This differs from a missing .prj, for which the caller's system would be
    // taken.
    prj.open(QIODevice::WriteOnly | QIODevice::Truncate);
    prj.write("PROJCS[\"Nirgendwo\",GEOGCS[\"Mond\",DATUM[\"Mond\",SPHEROID[\"Mond\",1737400,0]],PRIMEM[\"G\",0],"
              "UNIT[\"Degree\",0.0174532925199433]],PROJECTION[\"Gibt_es_nicht\"],UNIT[\"Meter\",1]]");
    prj.close();
    EXPECT_EQ(problemOf([&] { readLayer(shp, QStringLiteral("fs")); }), GeoProblem::UnknownSystem);
    // Chosen by its folder, the shapefile is named, not the folder.
    const GeoError unknown = errorOf([&] { readLayer(QFileInfo(shp).absolutePath(), QStringLiteral("fs")); });
    // The folder by now also holds allein.dbf and junk.geojson, each refused on its own above;
    // asked for the layer fs, the error must still be about fs.shp.
    EXPECT_EQ(unknown.problem(), GeoProblem::UnknownSystem);
    EXPECT_EQ(unknown.file(), QStringLiteral("fs.shp"));

    const QString nan = path(QStringLiteral("nan.gpkg"));
    // A GeoPackage stores coordinates as binary doubles, so the NaN reaches the file, and it is
    // the reading that has to refuse it.
    writeLayer(nan, QStringLiteral("GPKG"), QStringLiteral("nan"), Austria, EamaFields,
               {{1, {}, withNaN(fromWkt(square(0, 0, 10), Austria))}});
    EXPECT_EQ(problemOf([&] { readLayer(nan, QStringLiteral("nan")); }), GeoProblem::BadCoordinates);

    // Metres of a file without its .prj, taken for degrees: told as such, not as coordinates that are no number.
    const QString metres = path(QStringLiteral("meter.shp"));
    WriteOptions withoutSystem;
    withoutSystem.withSystem = false;
    writeLayer(metres, QStringLiteral("ESRI Shapefile"), QStringLiteral("meter"), Austria, EamaFields,
               {{1, {}, fromWkt(square(600000, 480000, 100), Austria)}}, withoutSystem);
    // No degree value reaches 600000 or 480000, so the system passed in cannot be that of the
    // file.
    EXPECT_EQ(problemOf([&] { readLayer(metres, QStringLiteral("meter"), CoordinateSystem::wgs84()); }), GeoProblem::MetresAsDegrees);
    // The feature at fault is named by its place in the file from 1, whatever the format counts its ids from (a
    // shapefile from 0).
    const QString second = path(QStringLiteral("zweites.shp"));
    // The first square, at 15 and 48, is plausible in degrees and passes; only the second is in
    // metres. Its id in the shapefile is 1, its place 2, and 2 is what the error must report.
    writeLayer(second, QStringLiteral("ESRI Shapefile"), QStringLiteral("zweites"), Austria, EamaFields,
               {{1, {}, fromWkt(square(15, 48, 0.001), Austria)}, {2, {}, fromWkt(square(600000, 480000, 100), Austria)}},
               withoutSystem);
    const GeoError atSecond = errorOf([&] { readLayer(second, QStringLiteral("zweites"), CoordinateSystem::wgs84()); });
    EXPECT_EQ(atSecond.problem(), GeoProblem::MetresAsDegrees);
    EXPECT_EQ(atSecond.feature(), 2);

    // A GeoJSON polygon of a million positions: GDAL builds a feature whole before it hands it out, and is stopped
    // on its way, the file told as too large rather than unreadable.
    const QString huge = path(QStringLiteral("riesig.geojson"));
    QFile h(huge);
    ASSERT_TRUE(h.open(QIODevice::WriteOnly));
    h.write(R"({"type":"FeatureCollection","features":[{"type":"Feature","properties":{"FS_NR":1},"geometry":{"type":"Polygon","coordinates":[[)");
    // Each position ends in a comma, so they can be repeated into one long list. The last one,
    // written separately without it, closes the ring at the point where it began. At 22 bytes
    // each, the file comes to about 22 MB.
    const QByteArray position = "[15.512345,48.212345],";
    h.write(position.repeated(1'000'000));
    h.write("[15.512345,48.212345]]]}}]}");
    h.close();
    // The listing alone must already refuse the file, under the default limits and before any
    // layer is read.
    const GeoError tooLarge = errorOf([&] { readLayers(huge); });
    EXPECT_EQ(tooLarge.problem(), GeoProblem::TooLarge) << tooLarge.detail().toStdString();
    EXPECT_EQ(tooLarge.file(), QStringLiteral("riesig.geojson"));
}

TEST_F(GeoFileTest, TruncatedShapefileIsRefusedWhole)
{
    const QString shp = path(QStringLiteral("kurz.shp"));
    writeLayer(shp, QStringLiteral("ESRI Shapefile"), QStringLiteral("kurz"), Austria, EamaFields, eamaFeatures(Austria));
    QFile f(shp);
    const qint64 size = f.size();
    // The cut reaches only the last record: the five points of one closed square take 80 bytes,
    // more than the 60 removed. Two squares are still complete, yet the file must be refused
    // rather than returned with two features.
    ASSERT_TRUE(f.resize(size - 60));
    EXPECT_EQ(problemOf([&] { readLayer(shp, QStringLiteral("kurz")); }), GeoProblem::FileUnreadable);
}

// Files made to hang, mislead or litter: each is refused naming what is wrong, or read without harm.
TEST_F(GeoFileTest, HostileShapefileSetsAreRefusedNamingTheirFault)
{
    const QString shp = path(QStringLiteral("fs.shp"));
    writeLayer(shp, QStringLiteral("ESRI Shapefile"), QStringLiteral("fs"), Austria, EamaFields, eamaFeatures(Austria));
    // The smaller set has the same base name and so needs a folder of its own; otherwise it would
    // overwrite the first.
    QDir().mkdir(path(QStringLiteral("zwei")));
    writeLayer(path(QStringLiteral("zwei/fs.shp")), QStringLiteral("ESRI Shapefile"), QStringLiteral("fs"), Austria, EamaFields,
               eamaFeatures(Austria).mid(0, 2));
    const auto part = [&](const char* suffix) { return bytesOf(path(QStringLiteral("fs.") + QLatin1String(suffix))); };
    const QByteArray dbfOfTwo = bytesOf(path(QStringLiteral("zwei/fs.dbf")));
    const QByteArray unknownSystem = "PROJCS[\"Nirgendwo\",GEOGCS[\"Mond\",DATUM[\"Mond\",SPHEROID[\"Mond\",1737400,0]],"
                                     "PRIMEM[\"G\",0],UNIT[\"Degree\",0.0174532925199433]],PROJECTION[\"Gibt_es_nicht\"],UNIT[\"Meter\",1]]";
    // `named` holds the details the error must carry, in order: for differing counts that of the
    // .shp first, then that of the .dbf; for a missing part its suffix.
    struct Case {
        const char* name;
        QList<std::pair<QByteArray, QByteArray>> entries;   // the ZIP's; the first three unzipped beside each other too
        GeoProblem problem;
        QStringList named;
    };
    // Each case changes one thing that must decide the outcome. The set with the unreadable table
    // also lacks a .prj, but that is allowed, so the .dbf is what gets reported.
    const Case cases[] = {
        {"a .dbf of two records beside a .shp of three",
         {{"fs.shp", part("shp")}, {"fs.shx", part("shx")}, {"fs.dbf", dbfOfTwo}, {"fs.prj", part("prj")}},
         GeoProblem::RecordCountsDiffer, {QStringLiteral("3"), QStringLiteral("2")}},
        {"no .dbf", {{"fs.shp", part("shp")}, {"fs.shx", part("shx")}, {"fs.prj", part("prj")}}, GeoProblem::MissingPart,
         {QStringLiteral(".dbf")}},
        {"a .dbf that is no table", {{"fs.shp", part("shp")}, {"fs.shx", part("shx")}, {"fs.dbf", "kaputt"}},
         GeoProblem::MissingPart, {QStringLiteral(".dbf")}},
        {"no .shx", {{"fs.shp", part("shp")}, {"fs.dbf", part("dbf")}, {"fs.prj", part("prj")}}, GeoProblem::MissingPart,
         {QStringLiteral(".shx")}},
        {"a .prj of no known system",
         {{"fs.shp", part("shp")}, {"fs.shx", part("shx")}, {"fs.dbf", part("dbf")}, {"fs.prj", unknownSystem}},
         GeoProblem::UnknownSystem, {}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each case, fall1, fall2 and so on: in a shared one, a part left by an
        // earlier case would complete a set that is meant to lack it.
        const QString folder = path(QStringLiteral("fall%1").arg(++n));
        QDir().mkdir(folder);
        for (const auto& [name, bytes] : c.entries) {
            // The file is closed at the end of each round, so its bytes are on disk before the set
            // is read.
            QFile f(folder + QLatin1Char('/') + QString::fromLatin1(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        const QString zip = folder + QStringLiteral(".zip");
        QList<std::pair<QByteArray, QByteArray>> inFolder;
        for (const auto& [name, bytes] : c.entries)
            inFolder.append({"antrag/" + name, bytes});
        writeZip(zip, inFolder);
        // The loose set and the ZIP must fail alike, except for the file named: fs.shp for the
        // one, fall1.zip for the other in the first case.
        for (const QString& file : {folder + QStringLiteral("/fs.shp"), zip}) {
            SCOPED_TRACE(file.toStdString());
            const GeoError e = errorOf([&] { readLayer(file, QStringLiteral("fs")); });
            EXPECT_EQ(e.problem(), c.problem);
            EXPECT_EQ(e.named(), c.named);
            EXPECT_EQ(e.file(), QFileInfo(file).fileName());
        }
    }
}

TEST_F(GeoFileTest, AnEndlessGeoPackageViewIsCountedOnlyUpToTheLimitAndItsReadingCanBeCancelled)
{
    const QString gpkg = path(QStringLiteral("endlos.gpkg"));
    writeLayer(gpkg, QStringLiteral("GPKG"), QStringLiteral("fs"), Austria, EamaFields, eamaFeatures(Austria));
    // A view becomes a layer only when it is registered in both GeoPackage tables, hence three
    // statements for each. The recursion of `endlos` has no end, so a plain count of its rows
    // would never return; `lang` ends at 1500. Every row borrows the geometry of one real feature.
    executeInGeoPackage(gpkg, {
        QStringLiteral("CREATE VIEW endlos AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) "
                       "SELECT n.i AS fid, (SELECT geom FROM fs LIMIT 1) AS geom FROM n"),
        QStringLiteral("INSERT INTO gpkg_contents (table_name, data_type, identifier, srs_id) VALUES ('endlos', 'features', 'endlos', %1)").arg(Austria.epsg()),
        QStringLiteral("INSERT INTO gpkg_geometry_columns VALUES ('endlos', 'geom', 'POLYGON', %1, 0, 0)").arg(Austria.epsg()),
        QStringLiteral("CREATE VIEW lang AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1500) "
                       "SELECT n.i AS fid, (SELECT geom FROM fs LIMIT 1) AS geom FROM n"),
        QStringLiteral("INSERT INTO gpkg_contents (table_name, data_type, identifier, srs_id) VALUES ('lang', 'features', 'lang', %1)").arg(Austria.epsg()),
        QStringLiteral("INSERT INTO gpkg_geometry_columns VALUES ('lang', 'geom', 'POLYGON', %1, 0, 0)").arg(Austria.epsg()),
    });
    Limits few;
    // Set between the two views: 1500 fits and is counted exactly, while the endless one stops at
    // 2001, one beyond the limit, which tells the caller that there are more than allowed.
    few.features = 2000;
    const QList<LayerInfo> layers = readLayers(gpkg, few);
    ASSERT_EQ(layers.size(), 3);
    EXPECT_EQ(layers[0].featureCount, 3);
    EXPECT_EQ(layers[1].name, QStringLiteral("endlos"));
    EXPECT_EQ(layers[1].featureCount, few.features + 1);
    EXPECT_EQ(layers[2].featureCount, 1500);

    EXPECT_EQ(problemOf([&] { readLayer(gpkg, QStringLiteral("endlos"), {}, few); }), GeoProblem::TooLarge);
    QList<qint64> seen;
    // Asks to go on until 1000 features are read. With 1500 in the view and 2000 allowed, neither
    // the end of the data nor the limit comes before that, so the stop is the callback's doing.
    const auto stopAtThousand = [&](qint64 read, qint64 count) {
        EXPECT_EQ(count, 1500);
        seen.append(read);
        return read < 1000;
    };
    EXPECT_EQ(problemOf([&] { readLayer(gpkg, QStringLiteral("lang"), {}, few, stopAtThousand); }), GeoProblem::Cancelled);
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_EQ(seen.first(), 0);
    EXPECT_GE(seen.last(), 1000);
    EXPECT_LT(seen.last(), 1000 + 512);
}

// A GeoPackage may hold a view for every row of a table, each a layer GDAL opens and counts by reading: a file of
// more layers than the listing takes is refused before any is counted, naming both numbers; the features read to
// count the layers are bounded for the whole file (two endless views); and the listing tells how far it is and
// stops when told.
TEST_F(GeoFileTest, AListingOfManyViewsIsBoundedAndCanBeCancelled)
{
    const QString gpkg = path(QStringLiteral("sichten.gpkg"));
    writeLayer(gpkg, QStringLiteral("GPKG"), QStringLiteral("fs"), Austria, EamaFields, eamaFeatures(Austria));
    // One transaction around the 120 statements of the 40 views, so that SQLite does not commit
    // each of them separately.
    QStringList statements{QStringLiteral("BEGIN")};
    // Appends to `statements` and runs nothing. The list is emptied and filled again for the
    // second file further down.
    const auto view = [&](const QString& name, const QString& query) {
        statements << QStringLiteral("CREATE VIEW %1 AS %2").arg(name, query)
                   << QStringLiteral("INSERT INTO gpkg_contents (table_name, data_type, identifier, srs_id) VALUES ('%1', "
                                     "'features', '%1', %2)").arg(name).arg(Austria.epsg())
                   << QStringLiteral("INSERT INTO gpkg_geometry_columns VALUES ('%1', 'geom', 'POLYGON', %2, 0, 0)")
                          .arg(name).arg(Austria.epsg());
    };
    for (int i = 0; i < 40; ++i)
        view(QStringLiteral("s%1").arg(i), QStringLiteral("SELECT fid, geom FROM fs"));
    statements << QStringLiteral("COMMIT");
    executeInGeoPackage(gpkg, statements);

    QList<std::pair<qint64, qint64>> seen;
    // The callback hears how many layers are done before each one is counted. With the table and
    // 40 views that is 41 calls, from (0, 41) to (40, 41); there is no closing call with 41.
    const QList<LayerInfo> layers = readLayers(gpkg, {}, [&](qint64 listed, qint64 count) {
        seen.append({listed, count});
        return true;
    });
    ASSERT_EQ(layers.size(), 41);
    EXPECT_EQ(layers.last().featureCount, 3);
    ASSERT_EQ(seen.size(), 41);
    EXPECT_EQ(seen.first(), std::pair(qint64(0), qint64(41)));
    EXPECT_EQ(seen.last(), std::pair(qint64(40), qint64(41)));

    const auto stopAtTen = [](qint64 listed, qint64) { return listed < 10; };
    EXPECT_EQ(problemOf([&] { readLayers(gpkg, {}, stopAtTen); }), GeoProblem::Cancelled);

    Limits fewLayers;
    // One fewer than the file holds. The error names the number found first, then the number
    // allowed.
    fewLayers.layers = 40;
    const GeoError tooMany = errorOf([&] { readLayers(gpkg, fewLayers, [](qint64 listed, qint64) {
        // A count is never -1, so any call at all fails here; this is how the test shows that the
        // refusal comes before the first layer is counted.
        EXPECT_EQ(listed, -1) << "nothing is listed of a file of too many layers";
        return true;
    }); });
    EXPECT_EQ(tooMany.problem(), GeoProblem::TooManyLayers);
    EXPECT_EQ(tooMany.named(), (QStringList{QStringLiteral("41"), QStringLiteral("40")}));

    // Two endless views: each is counted to one beyond the limit, and the second ends the listing.
    const QString endlos = path(QStringLiteral("endlos.gpkg"));
    writeLayer(endlos, QStringLiteral("GPKG"), QStringLiteral("fs"), Austria, EamaFields, eamaFeatures(Austria));
    statements = {};
    for (const QString& name : {QStringLiteral("e1"), QStringLiteral("e2")})
        view(name, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT n.i AS fid, "
                                  "(SELECT geom FROM fs LIMIT 1) AS geom FROM n"));
    executeInGeoPackage(endlos, statements);
    Limits few;
    few.features = 500;
    // With 500 features allowed per layer, each endless view is counted to 501, and the two
    // together make 1002. That just fits here; with 1001 below, the second view goes over and the
    // whole listing is refused.
    few.countedFeatures = 1002;
    EXPECT_EQ(readLayers(endlos, few).size(), 3) << "one endless view is counted to the limit";
    few.countedFeatures = 1001;
    EXPECT_EQ(problemOf([&] { readLayers(endlos, few); }), GeoProblem::TooLarge);
}

TEST_F(GeoFileTest, AnEmptyPolygonIsReadAsAFeatureWithoutGeometry)
{
    const QString gpkg = path(QStringLiteral("leer.gpkg"));
    QList<Feature> features = eamaFeatures(Austria);
    // Only the geometry is replaced. The feature must keep its place and its values, so that a
    // record without a shape is not lost and those after it do not move up.
    features[1].geometry = fromWkt(QStringLiteral("POLYGON EMPTY"), Austria);
    writeLayer(gpkg, QStringLiteral("GPKG"), QStringLiteral("fs"), Austria, EamaFields, features);
    const LayerContents read = readLayer(gpkg, QStringLiteral("fs"));
    ASSERT_EQ(read.features.size(), 3);
    EXPECT_FALSE(read.features[0].geometry.isEmpty());
    EXPECT_TRUE(read.features[1].geometry.isEmpty());
    EXPECT_EQ(read.features[1].values, features[1].values);
}

TEST_F(GeoFileTest, ReadingAGmlFileWritesNothingBesideIt)
{
    const QString gml = path(QStringLiteral("antrag/fs.gml"));
    QDir().mkdir(path(QStringLiteral("antrag")));
    writeLayer(gml, QStringLiteral("GML"), QStringLiteral("fs"), Austria, EamaFields, eamaFeatures(Austria));
    QFile::remove(path(QStringLiteral("antrag/fs.xsd")));   // as a download without its schema comes
    // Taken after the schema is removed and before the first reading. Without an .xsd, GDAL works
    // out the fields from the file itself and by default saves the result as a .gfs beside it,
    // which would show in the second list.
    const QStringList before = QDir(path(QStringLiteral("antrag"))).entryList(QDir::Files);
    EXPECT_EQ(readLayer(gml, readLayers(gml).first().name).features.size(), 3);
    EXPECT_EQ(QDir(path(QStringLiteral("antrag"))).entryList(QDir::Files), before);
}

// A .dbf that names no code page is read in Windows-1252, even where a field's name holds a byte that code page
// leaves undefined.
TEST_F(GeoFileTest, ATableWithoutCodePageIsReadInWindows1252WhateverItsFieldNames)
{
    const QString shp = path(QStringLiteral("fs.shp"));
    WriteOptions withoutCodePage;
    // An empty encoding makes the writer name none; the checks on the bytes below confirm that it
    // did.
    withoutCodePage.encoding = QString();
    writeLayer(shp, QStringLiteral("ESRI Shapefile"), QStringLiteral("fs"), Austria, {QStringLiteral("NAME"), QStringLiteral("FS_NR")},
               {{0, {QStringLiteral("Größe Wiese"), QStringLiteral("1")}, fromWkt(square(600000, 480000, 100), Austria)}},
               withoutCodePage);
    QFile dbf(path(QStringLiteral("fs.dbf")));
    ASSERT_TRUE(dbf.open(QIODevice::ReadWrite));
    QByteArray bytes = dbf.readAll();
    // A .dbf header is 32 bytes long and the first field's description follows, beginning with its
    // name. This makes sure that the four bytes changed below are that name.
    ASSERT_EQ(bytes.mid(32, 4), QByteArray("NAME"));
    ASSERT_EQ(bytes.at(29), 0);
    // GDAL wrote the text as it was given, in UTF-8: in Windows-1252 it is two bytes shorter.
    const qsizetype value = bytes.indexOf(QStringLiteral("Größe Wiese").toUtf8());
    ASSERT_GT(value, 0);
    // The replacement is 13 bytes like the original: 11 for the text in Windows-1252 and two
    // blanks to pad it. A different length would shift everything behind it in a table of fixed
    // widths. The literal is split because the hex escape would otherwise take the following "e"
    // as one of its digits.
    bytes.replace(value, 13, QByteArray("Gr\xf6\xdf" "e Wiese  "));
    // The plain name comes first as the control, then one starting with 0x81, which Windows-1252
    // leaves undefined. The text must read the same both times, and it is fetched by position
    // because the name differs.
    for (const QByteArray& name : {QByteArray("NAME"), QByteArray("\x81" "AME")}) {
        SCOPED_TRACE(name.toHex().toStdString());
        bytes.replace(32, 4, name);
        dbf.seek(0);
        dbf.write(bytes);
        // The table stays open across both rounds while the reader opens the file for itself, so
        // the bytes must have left Qt's buffer first. The length never changes, so writing from
        // the start replaces the whole content.
        dbf.flush();
        const LayerContents read = readLayer(shp, QStringLiteral("fs"));
        ASSERT_EQ(read.features.size(), 1);
        EXPECT_EQ(read.features[0].values[0], QStringLiteral("Größe Wiese"));
    }
}
