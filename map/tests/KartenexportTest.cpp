// The export of a year's plots as GeoPackage and GeoJSON, read back with GDAL: one feature per plot with a geometry,
// its fields as written, the GeoPackage in the farm's system and the GeoJSON in WGS 84, the areas kept.

#include "map/Kartenexport.h"
#include "map/tests/Kartenbetrieb.h"
#include "masterdata/tests/StammdatenTest.h"
#include "platform/geo/GeoFile.h"

#include <QDir>

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

class Kartenexport : public StammdatenTest {
protected:
    Kartenexport() : StammdatenTest(Vorlage::Demobetrieb) { KartengeometrieLeeren(db); }
};

TEST_F(Kartenexport, ThePlotsOfTheYearAreReadBackAsWritten)
{
    const std::vector<Kartenschlag> s = Kartenschlaege(db);
    ASSERT_GE(s.size(), 3u);
    const QString code = [&] {
        auto eppo = db.openRecordset(u"Select EPPOCode from Kulturen where Lnummer = ?"_s, {Variant(s[0].kultur)});
        return Trim(CStr(Nz(eppo->Fields(0).Value(), QString())));
    }();
    Kartengeometrie(db, s[0].anbau, s[0].feldstueck, 600000, 400000);
    Kartengeometrie(db, s[2].anbau, s[2].feldstueck, 600300, 400000, 100);
    Kartengeometrie(db, 0, s[1].feldstueck, 600600, 400000);   // a field piece's own: no plot of the export

    struct Fall {
        const char* datei;
        Kartenformat format;
        int epsg;
    };
    const Fall faelle[] = {
        {"schlaege.gpkg", Kartenformat::GeoPackage, 31287},
        {"schlaege.geojson", Kartenformat::GeoJson, 4326},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.datei);
        const QString pfad = QDir(folders.dataDir()).filePath(QString::fromLatin1(f.datei));
        ASSERT_EQ(SchlaegeExportieren(pfad, f.format, 2026), 2);
        const geo::LayerContents gelesen = geo::readLayer(pfad, u"schlaege_2026"_s);
        EXPECT_EQ(gelesen.layer.epsg, f.epsg);
        QStringList felder;
        for (const geo::FieldInfo& feld : gelesen.layer.fields)
            felder << feld.name;
        QStringList erwartet;
        for (const char* feld : Exportfelder)
            erwartet << QString::fromLatin1(feld);
        EXPECT_EQ(felder, erwartet);
        ASSERT_EQ(gelesen.features.size(), 2);
        const geo::Feature& erster = gelesen.features[0];
        EXPECT_EQ(erster.values.value(0), u"2026"_s);
        EXPECT_EQ(erster.values.value(3), s[0].name);
        EXPECT_EQ(erster.values.value(5), code);
        EXPECT_NEAR(geo::areaSquareMetres(erster.geometry), 40000, 40);
        EXPECT_NEAR(geo::areaSquareMetres(gelesen.features[1].geometry), 10000, 10);
        EXPECT_EQ(gelesen.features[1].values.value(3), s[2].name);
        EXPECT_FALSE(QFileInfo::exists(QDir(folders.dataDir()).filePath(u".schlaege.neu."_s + QFileInfo(pfad).suffix())))
            << "no half-written file stays beside it";
    }
}

TEST_F(Kartenexport, AFileThatCannotBeWrittenIsAGeoErrorAndLeavesNothing)
{
    const std::vector<Kartenschlag> s = Kartenschlaege(db);
    ASSERT_FALSE(s.empty());
    Kartengeometrie(db, s[0].anbau, s[0].feldstueck, 600000, 400000);
    const QString pfad = QDir(folders.dataDir()).filePath(u"fehlt/schlaege.gpkg"_s);
    EXPECT_THROW(SchlaegeExportieren(pfad, Kartenformat::GeoPackage, 2026), geo::GeoError);
    EXPECT_FALSE(QFileInfo::exists(pfad));
}

} // namespace
} // namespace fq::test
