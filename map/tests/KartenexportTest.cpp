// The export of a year's plots as GeoPackage and GeoJSON, read back with GDAL: one feature per plot with a geometry,
// its fields as written with their types (numbers as numbers), the layer declared of the type its features have,
// the GeoPackage in the farm's system and the GeoJSON in WGS 84, the areas kept; the old file stays when the new
// one cannot be written.

#include "map/Kartenexport.h"
#include "map/tests/Kartenbetrieb.h"
#include "masterdata/tests/StammdatenTest.h"
#include "platform/geo/GeoFile.h"
#include "platform/os/FileSystem.h"
#include "platform/runtime/RuntimeError.h"
#include "resources/schema/GeometryRows.h"

#include <QDir>

#include <unistd.h>

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

class Kartenexport : public StammdatenTest {
protected:
    Kartenexport() : StammdatenTest(Vorlage::Demobetrieb) { KartengeometrieLeeren(db); }
};

TEST_F(Kartenexport, ThePlotsOfTheYearAreReadBackAsWrittenWithTheirTypes)
{
    const std::vector<Kartenschlag> s = Kartenschlaege(db);
    ASSERT_GE(s.size(), 4u);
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
        EXPECT_EQ(gelesen.layer.geometryType, u"Polygon"_s);
        QStringList felder, typen, erwartet, erwarteteTypen;
        for (const geo::FieldInfo& feld : gelesen.layer.fields)
            felder << feld.name, typen << feld.type;
        for (const Kartenexportfeld& feld : Exportfelder)
            erwartet << QString::fromLatin1(feld.name), erwarteteTypen << QString::fromLatin1(feld.typ);
        EXPECT_EQ(felder, erwartet);
        EXPECT_EQ(typen, erwarteteTypen);
        EXPECT_EQ(erwarteteTypen, (QStringList{u"Integer"_s, u"Integer"_s, u"Integer"_s, u"String"_s, u"String"_s,
                                               u"String"_s, u"Real"_s}));
        ASSERT_EQ(gelesen.features.size(), 2);
        const geo::Feature& erster = gelesen.features[0];
        EXPECT_EQ(erster.values.value(0), u"2026"_s);
        EXPECT_EQ(erster.values.value(3), s[0].name);
        EXPECT_EQ(erster.values.value(5), code);
        EXPECT_GT(erster.values.value(6).toDouble(), 0);
        EXPECT_NEAR(geo::areaSquareMetres(erster.geometry), 40000, 40);
        EXPECT_NEAR(geo::areaSquareMetres(gelesen.features[1].geometry), 10000, 10);
        EXPECT_EQ(gelesen.features[1].values.value(3), s[2].name);
        EXPECT_EQ(QDir(folders.dataDir()).entryList({u".fq-*"_s, u".*.neu.*"_s}, QDir::Files | QDir::Hidden), QStringList())
            << "no half-written file stays beside it";
    }

    // A plot of two parts beside plots of one: the layer holds multipolygons and is declared so.
    {
        auto zeilen = db.openRecordset(u"Select * from Geometrien where Lnummer = 0"_s);
        schema::appendGeometry(db, *zeilen, {2026, s[3].feldstueck, s[3].anbau,
                                             geo::fromWkt(u"MULTIPOLYGON (((601000 400000, 601100 400000, 601100 400100, "
                                                          "601000 400000)), ((601200 400000, 601300 400000, 601300 400100, "
                                                          "601200 400000)))"_s, 31287)});
    }
    const QString pfad = QDir(folders.dataDir()).filePath(u"zweiteilig.gpkg"_s);
    ASSERT_EQ(SchlaegeExportieren(pfad, Kartenformat::GeoPackage, 2026), 3);
    const geo::LayerContents gelesen = geo::readLayer(pfad, u"schlaege_2026"_s);
    EXPECT_EQ(gelesen.layer.geometryType, u"Multi Polygon"_s);
    for (const geo::Feature& f : gelesen.features)
        EXPECT_EQ(geo::typeName(f.geometry), u"Multi Polygon"_s);
}

TEST_F(Kartenexport, AFileThatCannotBeWrittenLeavesTheOldOneAsItWas)
{
    const std::vector<Kartenschlag> s = Kartenschlaege(db);
    ASSERT_GE(s.size(), 2u);
    Kartengeometrie(db, s[0].anbau, s[0].feldstueck, 600000, 400000);
    const QString fehlt = QDir(folders.dataDir()).filePath(u"fehlt/schlaege.gpkg"_s);
    EXPECT_THROW(SchlaegeExportieren(fehlt, Kartenformat::GeoPackage, 2026), RuntimeError);
    EXPECT_FALSE(QFileInfo::exists(fehlt));

    const QString ordner = QDir(folders.dataDir()).filePath(u"export"_s);
    ASSERT_TRUE(QDir().mkpath(ordner));
    const QString alt = QDir(ordner).filePath(u"schlaege.gpkg"_s);
    os::writeFileAtomically(alt, "die alte Datei");
    const auto unberuehrt = [&] {
        EXPECT_EQ(os::readWholeFile(alt), QByteArray("die alte Datei"));
        EXPECT_EQ(QDir(ordner).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{u"schlaege.gpkg"_s})
            << "nothing half-written beside it";
    };
    // A folder that no longer takes a file (an administrator writes into any).
    if (::geteuid() != 0) {
        ASSERT_TRUE(QFile::setPermissions(ordner, QFile::ReadOwner | QFile::ExeOwner));
        EXPECT_THROW(SchlaegeExportieren(alt, Kartenformat::GeoPackage, 2026), RuntimeError);
        QFile::setPermissions(ordner, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        unberuehrt();
    }
    // A plot whose stored bytes are no geometry: GDAL cannot write the new file.
    {
        auto zeilen = db.openRecordset(u"Select * from Geometrien where Lnummer = 0"_s);
        schema::appendGeometry(db, *zeilen, {2026, s[1].feldstueck, s[1].anbau, geo::Geometry{QByteArray("\x01\x03kaputt"), 31287}});
    }
    EXPECT_THROW(SchlaegeExportieren(alt, Kartenformat::GeoPackage, 2026), geo::GeoError);
    unberuehrt();
}

TEST_F(Kartenexport, TheProposedNameCarriesTheFarmsName)
{
    {
        auto rs = db.openRecordset(u"Select Betriebname from Allgemein"_s);
        ASSERT_FALSE(rs->IsEOF());
        rs->Edit();
        rs->Fields(0).setValue(Variant(u"Hof Gruber/Nord"_s));
        rs->Update();
    }
    EXPECT_EQ(Exportvorschlag(2026), u"Hof_Gruber_Nord_Schlaege_2026.gpkg"_s);
}

} // namespace
} // namespace fq::test
