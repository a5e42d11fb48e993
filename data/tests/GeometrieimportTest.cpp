// The import of the aid application's geometry: the columns proposed for the eAMA download and a German export,
// the matching of features to field pieces and plots with the areas beside each other, and the write that replaces
// a year's geometry in one transaction; the checks of a year's polygons against polygons of known area.

#include "data/Geometrieimport.h"

#include "data/Betriebslage.h"
#include "data/Geometriepruefung.h"
#include "data/Schlaglage.h"

#include "platform/db/Recordset.h"
#include "platform/geo/Geometry.h"
#include "resources/schema/GeometryRows.h"
#include "testsupport/Programmzustand.h"
#include "testsupport/TempFolders.h"

#include <gtest/gtest.h>

#include <QFile>

namespace fq::test {

namespace {

constexpr geo::CoordinateSystem Austria = geo::CoordinateSystem::austriaLambert();

// A rectangle of `hektar` hectares, 100 m deep, its west side at `x`.
geo::Geometry Rechteck(double x, double hektar)
{
    const double breite = hektar * 100.0;
    return geo::fromWkt(QStringLiteral("POLYGON ((%1 480000, %2 480000, %2 480100, %1 480100, %1 480000))")
                            .arg(x, 0, 'f', 3).arg(x + breite, 0, 'f', 3),
                        Austria);
}

geo::Feature Objekt(qint64 id, const QStringList& werte, const geo::Geometry& g)
{
    return {id, werte, g};
}

QList<geo::FieldInfo> Felder(const QStringList& namen)
{
    QList<geo::FieldInfo> felder;
    for (const QString& n : namen)
        felder.append({n, QStringLiteral("String")});
    return felder;
}

class GeometrieimportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pfad = folders.dataDir() + QStringLiteral("/Hof.0801");
        ASSERT_TRUE(QFile::copy(EingebauteVorlage(), pfad));
        QFile(pfad).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        db = Database::open(pfad);
        // Field pieces 1 "Hausacker" (MFA 11, 2 ha) and 2 "Ried" (MFA 12, 1.5 ha); the plots of 2026: Hausacker
        // split into 1.2 and 0.8 ha (plot numbers 1 and 2), Ried whole (3); a catch crop on the Ried.
        auto fs = db.openRecordset(QStringLiteral("Select * from Feldstücke"));
        for (const auto& [nummer, name, mfa, flaeche] :
             {std::tuple{1, "Hausacker", 11, 2.0}, std::tuple{2, "Ried", 12, 1.5}}) {
            fs->AddNew();
            fs->Fields(QStringLiteral("Aktiv")).setValue(Variant::integer(1));
            fs->Fields(QStringLiteral("nummer")).setValue(Variant::integer(std::int16_t(nummer)));
            fs->Fields(QStringLiteral("bezeichnung")).setValue(QString::fromUtf8(name));
            fs->Fields(QStringLiteral("MFANummer")).setValue(mfa);
            fs->Fields(QStringLiteral("fläche")).setValue(flaeche);
            fs->Update();
            fs->MoveLast();
            feldstueck.append(fs->Fields(QStringLiteral("Lnummer")).Value().toLong());
        }
        auto an = db.openRecordset(QStringLiteral("Select * from Anbau"));
        for (const auto& [fs, teil, frucht, schlag, flaeche] :
             {std::tuple{0, 1, 1, 1, 1.2}, std::tuple{0, 2, 1, 2, 0.8}, std::tuple{1, 0, 1, 3, 1.5}, std::tuple{1, 0, 2, 0, 1.5}}) {
            an->AddNew();
            an->Fields(QStringLiteral("Jahr")).setValue(Variant::integer(2026));
            an->Fields(QStringLiteral("Variante")).setValue(Variant::integer(0));
            an->Fields(QStringLiteral("feldstück")).setValue(feldstueck[fs]);
            an->Fields(QStringLiteral("Teil")).setValue(Variant::integer(std::int16_t(teil)));
            an->Fields(QStringLiteral("frucht")).setValue(Variant::integer(std::int16_t(frucht)));
            an->Fields(QStringLiteral("MFASchlagnummer")).setValue(schlag);
            an->Fields(QStringLiteral("teilfläche")).setValue(Currency::fromDouble(flaeche));
            an->Update();
            an->MoveLast();
            anbau.append(an->Fields(QStringLiteral("Lnummer")).Value().toLong());
        }
    }

    int anzahl(const QString& sql) const
    {
        return db.openRecordset(sql)->Fields(0).Value().toLong();
    }

    TempFolders folders;
    QString pfad;
    Database db;
    QList<int> feldstueck, anbau;
};

} // namespace

TEST(Geometriespalten, TheEamaDownloadAndAGermanExportAreProposedWithoutRegardToCase)
{
    const Spaltenzuordnung eama = SpaltenVorschlagen(
        Felder({QStringLiteral("fs_kennung"), QStringLiteral("FS_NR"), QStringLiteral("SL_NR"), QStringLiteral("SNAR_CODE"),
                QStringLiteral("SNAR_BEZEICHNUNG"), QStringLiteral("SL_FLAECHE_BRUTTO_HA")}));
    EXPECT_EQ(eama, (Spaltenzuordnung{1, 2, 0, -1, 3, 4, 5}));
    EXPECT_TRUE(eama.schlaege());
    const Spaltenzuordnung deutsch = SpaltenVorschlagen(
        Felder({QStringLiteral("FLIK"), QStringLiteral("SCHLAGNR"), QStringLiteral("TEILSCHLAG"), QStringLiteral("KULTURCODE")}));
    EXPECT_EQ(deutsch, (Spaltenzuordnung{-1, 1, 0, 2, 3, -1, -1}));
    const Spaltenzuordnung feldstuecke = SpaltenVorschlagen(Felder({QStringLiteral("FS_KENNUNG"), QStringLiteral("FS_NR")}));
    EXPECT_FALSE(feldstuecke.schlaege());
    EXPECT_EQ(AngeboteneSysteme(), (QList<geo::CoordinateSystem>{Austria, geo::CoordinateSystem::etrs89Utm32(),
                                                               geo::CoordinateSystem::etrs89Utm33(), geo::CoordinateSystem::wgs84()}));
}

TEST_F(GeometrieimportTest, PlotsAreMatchedByTheirNumbersWithTheAreasBesideEachOther)
{
    geo::LayerContents schlaege;
    schlaege.layer.fields = Felder({QStringLiteral("FS_KENNUNG"), QStringLiteral("FS_NR"), QStringLiteral("SL_NR"),
                                    QStringLiteral("SL_FLAECHE")});
    schlaege.features = {
        Objekt(0, {QStringLiteral("4711"), QStringLiteral("11"), QStringLiteral("1"), QStringLiteral("1.2")}, Rechteck(600000, 1.2)),
        Objekt(1, {QStringLiteral("4711"), QStringLiteral("11"), QStringLiteral("2"), QStringLiteral("0.8")}, Rechteck(600120, 0.7)),
        Objekt(2, {QStringLiteral("4712"), QStringLiteral("99"), QStringLiteral("7"), QStringLiteral("1")}, Rechteck(601000, 1.0)),
        Objekt(3, {QStringLiteral("4712"), QStringLiteral("12"), QStringLiteral("3"), QString()},
               geo::fromWkt(QStringLiteral("POINT (1 1)"), Austria)),
    };
    const Importvorschau v = VorschauErstellen(db, schlaege, SpaltenVorschlagen(schlaege.layer.fields), 2026, QStringLiteral("eama.zip"));
    ASSERT_EQ(v.zeilen.size(), 5);
    struct Erwartet {
        Zuordnung art;
        qint64 objekt;
        int anbau;
        bool weichtAb;
    };
    const Erwartet erwartet[] = {
        {Zuordnung::Zugeordnet, 0, anbau[0], false},   {Zuordnung::Zugeordnet, 1, anbau[1], true},
        {Zuordnung::OhneBetrieb, 2, 0, false},         {Zuordnung::OhneBetrieb, 3, 0, false},
        {Zuordnung::OhneGeometrie, -1, anbau[2], false},
    };
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(v.zeilen[i].art, erwartet[i].art);
        EXPECT_EQ(v.zeilen[i].objekt, erwartet[i].objekt);
        EXPECT_EQ(v.zeilen[i].anbau, erwartet[i].anbau);
        EXPECT_EQ(v.zeilen[i].flaecheWeichtAb(), erwartet[i].weichtAb);
    }
    EXPECT_EQ(v.zeilen[0].bezeichnung, QStringLiteral("Hausacker"));
    EXPECT_NEAR(*v.zeilen[1].erfasst, 0.8, 1e-9);
    EXPECT_NEAR(*v.zeilen[1].polygonflaeche, 0.7, 1e-9);
    EXPECT_NEAR(*v.zeilen[1].dateiflaeche, 0.8, 1e-9);
    EXPECT_EQ(v.zeilen[0].kennung, QStringLiteral("4711"));
}

TEST_F(GeometrieimportTest, TheWriteReplacesTheYearAndChangesOnlyTheTickedAreas)
{
    geo::LayerContents schlaege;
    schlaege.layer.fields = Felder({QStringLiteral("SCHLAGNR")});
    schlaege.features = {Objekt(0, {QStringLiteral("1")}, Rechteck(600000, 1.2)),
                         Objekt(1, {QStringLiteral("2")}, Rechteck(600120, 0.7)),
                         Objekt(2, {QStringLiteral("3")},
                                geo::fromWkt(QStringLiteral("POLYGON ((500000 500000, 500100 500100, 500100 500000, 500000 500100, 500000 500000))"), Austria))};
    const Importvorschau v = VorschauErstellen(db, schlaege, SpaltenVorschlagen(schlaege.layer.fields), 2026, QStringLiteral("flik.shp"));
    ASSERT_EQ(v.zeilen.size(), 3);
    ASSERT_TRUE(v.zeilen[2].ungueltig);
    EXPECT_FALSE(v.zeilen[2].polygonflaeche);
    EXPECT_NEAR(v.zeilen[2].reparierteFlaeche.value_or(0), 0.5, 1e-9) << "the preview shows what the repair would write";
    EXPECT_EQ(anzahl(QStringLiteral("Select count(*) from Geometrien where Jahr = 2026 and Anbau <> 0")), 0);

    // The self-crossing Ried is left out unless repaired; the area of plot 2 alone is taken over.
    EXPECT_EQ(GeometrieSchreiben(db, v, {{}, {1}}, QStringLiteral("20260415")), 2);
    EXPECT_EQ(anzahl(QStringLiteral("Select count(*) from Geometrien where Jahr = 2026 and Anbau <> 0")), 2);
    EXPECT_EQ(anzahl(QStringLiteral("Select count(*) from Geometrien where Jahr = 2026 and Anbau = 0")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("Select count(*) from Geometrien where Jahr = 2026 and Quelldatei = 'flik.shp' and "
                                    "Importdatum = '20260415' and EPSG = %1").arg(Austria.epsg())), 2);
    auto flaeche = [&](int i) {
        return db.openRecordset(QStringLiteral("Select teilfläche from Anbau where Lnummer = ?"), {anbau[i]})->Fields(0).Value().toDouble();
    };
    EXPECT_DOUBLE_EQ(flaeche(0), 1.2);
    EXPECT_DOUBLE_EQ(flaeche(1), 0.7);
    EXPECT_DOUBLE_EQ(flaeche(2), 1.5);

    // Imported again with the repair: the year's plots are replaced, and the repaired polygon measured.
    EXPECT_EQ(GeometrieSchreiben(db, v, {{2}, {2}}, QStringLiteral("20260416")), 3);
    EXPECT_EQ(anzahl(QStringLiteral("Select count(*) from Geometrien where Jahr = 2026")), 3);
    EXPECT_EQ(anzahl(QStringLiteral("Select count(*) from Geometrien where Importdatum = '20260415'")), 0);
    EXPECT_DOUBLE_EQ(flaeche(2), 0.5);
    const auto gespeichert = db.binaryValues(QStringLiteral("Geometrien"), QStringLiteral("Geometrie"), QStringLiteral("Lnummer"),
                                             QStringLiteral("Anbau"), anbau[2]);
    ASSERT_EQ(gespeichert.size(), 1);
    EXPECT_TRUE(geo::isValid({gespeichert[0].second, Austria}));
}

// The eAMA download: field pieces carry FS_NR and FS_KENNUNG, plots only FS_KENNUNG and SL_NR; a German set FLIK,
// SCHLAGNR and TEILSCHLAG. Hausacker [600000, 600200] holds plots 1 [0, 120] and 2 [120, 200]; the Ried lies at
// [601000, 601150].
// A German export's area under § 13a DüV: its column proposed, its values read as red, yellow or none, and each
// field piece written given the year's area of its plots (red before yellow); without the column nothing changes.
TEST_F(GeometrieimportTest, TheAreaUnderTheFertiliserOrdinanceIsTakenFromTheFilesAttribute)
{
    const struct {
        const char* wert;
        const char* gebiet;
    } werte[] = {{"rot", "rot"}, {"ROT", "rot"}, {"N", "rot"}, {"Nitratgebiet", "rot"}, {"1", "rot"},
                 {"gelb", "gelb"}, {"P", "gelb"}, {"eutrophiert", "gelb"}, {"2", "gelb"}, {"Phosphat", "gelb"},
                 {"", ""}, {"0", ""}, {"nein", ""}, {"kein Gebiet", ""}};
    for (const auto& w : werte)
        EXPECT_EQ(GebietAusAttribut(QString::fromUtf8(w.wert)), QString::fromUtf8(w.gebiet)) << w.wert;

    geo::LayerContents schlaege;
    schlaege.layer.fields = Felder({QStringLiteral("SCHLAGNR"), QStringLiteral("duev_gebiet")});
    schlaege.features = {Objekt(0, {QStringLiteral("1"), QStringLiteral("gelb")}, Rechteck(600000, 1.2)),
                         Objekt(1, {QStringLiteral("2"), QStringLiteral("rot")}, Rechteck(600120, 0.8)),
                         Objekt(2, {QStringLiteral("3"), QString()}, Rechteck(600300, 1.5))};
    Spaltenzuordnung spalten = SpaltenVorschlagen(schlaege.layer.fields);
    EXPECT_EQ(spalten.gebiet, 1);
    {
        Transaction t(db);
        FeldstueckgebietSchreiben(db, feldstueck[1], 2026, QStringLiteral("gelb"));
        FeldstueckgebietSchreiben(db, feldstueck[1], 2025, QStringLiteral("rot"));
        t.commit();
    }
    const auto gebiete = [&](int fs) { return FeldstueckgebieteLesen(db, feldstueck[fs]); };
    using Gebiete = std::vector<std::pair<int, QString>>;

    Spaltenzuordnung ohne = spalten;
    ohne.gebiet = -1;
    const Importvorschau ohneSpalte = VorschauErstellen(db, schlaege, ohne, 2026, QStringLiteral("antrag.shp"));
    EXPECT_FALSE(ohneSpalte.mitGebiet);
    EXPECT_EQ(GeometrieSchreiben(db, ohneSpalte, {}, QStringLiteral("20260415")), 3);
    EXPECT_TRUE(gebiete(0).empty());
    EXPECT_EQ(gebiete(1), (Gebiete{{2025, QStringLiteral("rot")}, {2026, QStringLiteral("gelb")}}));

    const Importvorschau v = VorschauErstellen(db, schlaege, spalten, 2026, QStringLiteral("antrag.shp"));
    ASSERT_EQ(v.zeilen.size(), 3);
    EXPECT_TRUE(v.mitGebiet);
    EXPECT_EQ(v.zeilen[0].gebiet, QStringLiteral("gelb"));
    EXPECT_EQ(GeometrieSchreiben(db, v, {}, QStringLiteral("20260415")), 3);
    EXPECT_EQ(gebiete(0), (Gebiete{{2026, QStringLiteral("rot")}}));
    EXPECT_EQ(gebiete(1), (Gebiete{{2025, QStringLiteral("rot")}}));
}

TEST_F(GeometrieimportTest, PlotsFindTheirFieldPieceByItsIdentifierThenByLocationEachSayingHow)
{
    Feldstueckebene stuecke;
    stuecke.inhalt.layer.fields = Felder({QStringLiteral("FS_KENNUNG"), QStringLiteral("FS_NR")});
    stuecke.inhalt.features = {Objekt(0, {QStringLiteral("AT-4711"), QStringLiteral("11")}, Rechteck(600000, 2.0)),
                               Objekt(1, {QStringLiteral("AT-4712"), QStringLiteral("12")}, Rechteck(601000, 1.5))};
    stuecke.spalten = SpaltenVorschlagen(stuecke.inhalt.layer.fields);
    geo::LayerContents schlaege;
    schlaege.layer.fields = Felder({QStringLiteral("FS_KENNUNG"), QStringLiteral("SL_NR")});
    schlaege.features = {
        Objekt(10, {QStringLiteral("AT-4711"), QStringLiteral("2")}, Rechteck(600120, 0.8)),
        Objekt(11, {QString(), QStringLiteral("1")}, Rechteck(600000, 1.2)),          // no identifier: by location
        Objekt(12, {QStringLiteral("AT-9999"), QString()}, Rechteck(601010, 1.3)),    // unknown: the Ried's only plot
    };
    const Importvorschau v = VorschauErstellen(db, schlaege, SpaltenVorschlagen(schlaege.layer.fields), 2026,
                                               QStringLiteral("eama.zip"), &stuecke);
    struct Erwartet {
        Zuordnung art;
        bool schlag;
        qint64 objekt;
        int feldstueck;
        int anbau;
        Zuordnungsweg weg;
    };
    const Erwartet erwartet[] = {
        {Zuordnung::Zugeordnet, false, 0, feldstueck[0], 0, Zuordnungsweg::Nummer},
        {Zuordnung::Zugeordnet, false, 1, feldstueck[1], 0, Zuordnungsweg::Nummer},
        {Zuordnung::Zugeordnet, true, 10, feldstueck[0], anbau[1], Zuordnungsweg::Kennung},
        {Zuordnung::Zugeordnet, true, 11, feldstueck[0], anbau[0], Zuordnungsweg::Lage},
        {Zuordnung::Zugeordnet, true, 12, feldstueck[1], anbau[2], Zuordnungsweg::Lage},
    };
    ASSERT_EQ(v.zeilen.size(), std::size(erwartet));
    for (int i = 0; i < int(std::size(erwartet)); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(v.zeilen[i].art, erwartet[i].art);
        EXPECT_EQ(v.zeilen[i].schlag, erwartet[i].schlag);
        EXPECT_EQ(v.zeilen[i].objekt, erwartet[i].objekt);
        EXPECT_EQ(v.zeilen[i].feldstueck, erwartet[i].feldstueck);
        EXPECT_EQ(v.zeilen[i].anbau, erwartet[i].anbau);
        EXPECT_EQ(v.zeilen[i].weg, erwartet[i].weg);
    }

    // Field pieces and plots are written in one go; the field pieces keep their identifiers, through which the
    // plots of a later file without its field-piece layer find them.
    EXPECT_EQ(GeometrieSchreiben(db, v, {}, QStringLiteral("20260415")), 5);
    EXPECT_EQ(anzahl(QStringLiteral("Select count(*) from Geometrien where Anbau = 0 and Kennung = 'AT-4711'")), 1);
    schlaege.features = {Objekt(20, {QStringLiteral("AT-4711"), QStringLiteral("1")}, Rechteck(600000, 1.2))};
    const Importvorschau spaeter = VorschauErstellen(db, schlaege, SpaltenVorschlagen(schlaege.layer.fields), 2026, QStringLiteral("neu.zip"));
    EXPECT_EQ(spaeter.zeilen[0].anbau, anbau[0]);
    EXPECT_EQ(spaeter.zeilen[0].weg, Zuordnungsweg::Kennung);
}

// A field piece's polygon stored without a known system places no plot, and the preview goes on without it.
TEST_F(GeometrieimportTest, AStoredFieldPiecePolygonOfNoKnownSystemPlacesNoPlot)
{
    geo::Geometry ohneSystem = Rechteck(601000, 1.5);
    ohneSystem.system = {};
    auto zeilen = db.openRecordset(QStringLiteral("Select * from Geometrien"));
    schema::appendGeometry(db, *zeilen, {2026, feldstueck[1], 0, ohneSystem});
    schema::appendGeometry(db, *zeilen, {2026, feldstueck[0], 0, Rechteck(600000, 2.0)});
    geo::LayerContents schlaege;
    schlaege.layer.fields = Felder({QStringLiteral("SL_NR"), QStringLiteral("FS_KENNUNG")});
    schlaege.features = {Objekt(0, {QString(), QString()}, Rechteck(601010, 1.3)), Objekt(1, {QStringLiteral("1"), QString()}, Rechteck(600000, 1.2))};
    const Importvorschau v = VorschauErstellen(db, schlaege, SpaltenVorschlagen(schlaege.layer.fields), 2026, QStringLiteral("ried.shp"));
    ASSERT_GE(v.zeilen.size(), 2);
    EXPECT_EQ(v.zeilen[0].objekt, 1);
    EXPECT_EQ(v.zeilen[0].weg, Zuordnungsweg::Lage);
    EXPECT_EQ(v.zeilen[0].anbau, anbau[0]);
    EXPECT_EQ(v.zeilen[1].objekt, 0);
    EXPECT_EQ(v.zeilen[1].art, Zuordnung::OhneBetrieb);
}

TEST_F(GeometrieimportTest, AKeySharedBySeveralPlotsOrFeaturesIsAmbiguousWithItsCandidates)
{
    // Hausacker's two plots both numbered 1: FLIK and Schlag name both, the Teilschlag tells them apart.
    auto zweiterSchlag = db.openRecordset(QStringLiteral("Select MFASchlagnummer from Anbau where Lnummer = ?"), {anbau[1]});
    zweiterSchlag->Edit();
    zweiterSchlag->Fields(0).setValue(1);
    zweiterSchlag->Update();
    auto zeilen = db.openRecordset(QStringLiteral("Select * from Geometrien"));
    schema::GeometryRow flik{2025, feldstueck[0], 0, Rechteck(600000, 2.0)};
    flik.identifier = QStringLiteral("DEBWL0000001");
    schema::appendGeometry(db, *zeilen, flik);
    schema::GeometryRow teil{2026, feldstueck[0], anbau[1], Rechteck(600120, 0.8)};
    teil.subPlot = QStringLiteral("b");
    schema::appendGeometry(db, *zeilen, teil);

    geo::LayerContents schlaege;
    schlaege.layer.fields = Felder({QStringLiteral("FLIK"), QStringLiteral("SCHLAGNR"), QStringLiteral("TEILSCHLAG")});
    schlaege.features = {
        Objekt(0, {QStringLiteral("DEBWL0000001"), QStringLiteral("1"), QString()}, Rechteck(600000, 1.2)),
        Objekt(1, {QStringLiteral("DEBWL0000001"), QStringLiteral("1"), QStringLiteral("b")}, Rechteck(600120, 0.8)),
        Objekt(2, {QStringLiteral("DEBWL0000001"), QStringLiteral("1"), QStringLiteral("B")}, Rechteck(600120, 0.8)),
    };
    const Importvorschau v = VorschauErstellen(db, schlaege, SpaltenVorschlagen(schlaege.layer.fields), 2026, QStringLiteral("fiona.gml"));
    ASSERT_GE(v.zeilen.size(), 3);
    for (const Vorschauzeile& z : v.zeilen.mid(0, 3)) {
        SCOPED_TRACE(z.objekt);
        EXPECT_EQ(z.art, Zuordnung::Mehrdeutig);
    }
    const Betriebsstelle erster{feldstueck[0], anbau[0], 11, 1, QStringLiteral("Hausacker")};
    const Betriebsstelle zweiter{feldstueck[0], anbau[1], 11, 1, QStringLiteral("Hausacker")};
    EXPECT_EQ(v.zeilen[0].kandidaten, (QList<Betriebsstelle>{erster, zweiter})) << "FLIK and Schlag name both plots";
    EXPECT_EQ(v.zeilen[1].kandidaten, QList<Betriebsstelle>{zweiter});
    EXPECT_EQ(v.zeilen[1].gleicherSchluessel, (QList<int>{2, 3})) << "two features name Teilschlag b, the second and third of the file";
    EXPECT_EQ(GeometrieSchreiben(db, v, {}, QStringLiteral("20260415")), 0);
}

TEST_F(GeometrieimportTest, AReImportKeepsThePolygonsOfPlotsTheFileDoesNotMatchUnlessTheyAreToBeRemoved)
{
    auto zeilen = db.openRecordset(QStringLiteral("Select * from Geometrien"));
    for (int i : {0, 1, 2})
        schema::appendGeometry(db, *zeilen, {2026, feldstueck[i / 2], anbau[i], Rechteck(600000 + 200 * i, 1.0)});
    schema::appendGeometry(db, *zeilen, {2026, feldstueck[0], 0, Rechteck(600000, 2.0)});
    geo::LayerContents schlaege;
    schlaege.layer.fields = Felder({QStringLiteral("SCHLAGNR")});
    schlaege.features = {Objekt(0, {QStringLiteral("1")}, Rechteck(600000, 1.2))};
    const Importvorschau v = VorschauErstellen(db, schlaege, SpaltenVorschlagen(schlaege.layer.fields), 2026, QStringLiteral("eins.shp"));

    // Kept first, then removed on the user's choice; the field piece's polygon, another kind, stays throughout.
    struct Fall {
        bool entfernen;
        Ersetzung ersetzung;
        int schlagpolygone;
    };
    for (const Fall& fall : {Fall{false, {1, 2, 0, 0}, 3}, Fall{true, {1, 0, 2, 0}, 1}}) {
        SCOPED_TRACE(fall.entfernen);
        Importauswahl auswahl;
        auswahl.uebrigeEntfernen = fall.entfernen;
        const Ersetzung e = ErsetzungZaehlen(db, v, auswahl);
        EXPECT_EQ(e.ersetzt, fall.ersetzung.ersetzt);
        EXPECT_EQ(e.behalten, fall.ersetzung.behalten);
        EXPECT_EQ(e.entfernt, fall.ersetzung.entfernt);
        EXPECT_EQ(e.neu, fall.ersetzung.neu);
        EXPECT_EQ(GeometrieSchreiben(db, v, auswahl, QStringLiteral("20260415")), 1);
        EXPECT_EQ(anzahl(QStringLiteral("Select count(*) from Geometrien where Jahr = 2026 and Anbau <> 0")), fall.schlagpolygone);
        EXPECT_EQ(anzahl(QStringLiteral("Select count(*) from Geometrien where Quelldatei = 'eins.shp'")), 1);
        EXPECT_EQ(anzahl(QStringLiteral("Select count(*) from Geometrien where Anbau = 0")), 1);
    }
}

TEST_F(GeometrieimportTest, FieldPiecesAreMatchedWhenTheLayerHasNoPlotNumbers)
{
    geo::LayerContents stuecke;
    stuecke.layer.fields = Felder({QStringLiteral("FS_NR")});
    stuecke.features = {Objekt(5, {QStringLiteral("12")}, Rechteck(600000, 1.5)), Objekt(6, {QStringLiteral("12")}, Rechteck(600200, 1.5))};
    const Importvorschau v = VorschauErstellen(db, stuecke, SpaltenVorschlagen(stuecke.layer.fields), 2026, QStringLiteral("fs.gpkg"));
    ASSERT_EQ(v.zeilen.size(), 4);
    // Two features of the same number: both ambiguous, each naming both by their place in the file, and neither written.
    for (int i : {0, 1}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(v.zeilen[i].art, Zuordnung::Mehrdeutig);
        EXPECT_EQ(v.zeilen[i].kandidaten, (QList<Betriebsstelle>{{feldstueck[1], 0, 12, 0, QStringLiteral("Ried")}}));
        EXPECT_EQ(v.zeilen[i].gleicherSchluessel, (QList<int>{1, 2})) << "the file's first and second feature";
    }
    EXPECT_EQ(v.zeilen[2].art, Zuordnung::OhneGeometrie);
    EXPECT_EQ(v.zeilen[2].feldstueck, feldstueck[0]);
    EXPECT_EQ(GeometrieSchreiben(db, v, {}, QStringLiteral("20260415")), 0);

    stuecke.features.removeLast();
    const Importvorschau eindeutig = VorschauErstellen(db, stuecke, SpaltenVorschlagen(stuecke.layer.fields), 2026, QStringLiteral("fs.gpkg"));
    EXPECT_EQ(eindeutig.zeilen[0].art, Zuordnung::Zugeordnet);
    EXPECT_EQ(eindeutig.zeilen[0].weg, Zuordnungsweg::Nummer);
    EXPECT_EQ(eindeutig.zeilen[0].feldstueck, feldstueck[1]);
    EXPECT_EQ(eindeutig.zeilen[0].anbau, 0);
    EXPECT_EQ(GeometrieSchreiben(db, eindeutig, {}, QStringLiteral("20260415")), 1);
    EXPECT_EQ(anzahl(QStringLiteral("Select count(*) from Geometrien where Jahr = 2026 and Anbau = 0")), 1);

    geo::LayerContents punkte;
    punkte.layer.fields = stuecke.layer.fields;
    punkte.features = {Objekt(1, {QStringLiteral("12")}, geo::fromWkt(QStringLiteral("POINT (1 1)"), Austria))};
    try {
        VorschauErstellen(db, punkte, SpaltenVorschlagen(punkte.layer.fields), 2026, QStringLiteral("punkte.kml"));
        ADD_FAILURE() << "points only were taken";
    } catch (const geo::GeoError& e) {
        EXPECT_EQ(e.problem(), geo::GeoProblem::NoAreas);
        EXPECT_EQ(e.file(), QStringLiteral("punkte.kml"));
    }
}

TEST_F(GeometrieimportTest, TheChecksListInvalidPolygonsAreasOverlapsAndPlotsOutsideTheirFieldPiece)
{
    // Hausacker 2 ha [0, 200] m; its plot 1 of 1.2 ha drawn 1.3 ha [0, 130], plot 2 of 0.8 ha drawn 0.9 ha
    // [120, 210]: 0.1 ha shared with plot 1 and 0.1 ha outside; the Ried's plot self-crossing.
    auto zeilen = db.openRecordset(QStringLiteral("Select * from Geometrien where Lnummer = 0"));
    schema::appendGeometry(db, *zeilen, {2026, feldstueck[0], 0, Rechteck(600000, 2.0)});
    schema::appendGeometry(db, *zeilen, {2026, feldstueck[0], anbau[0], Rechteck(600000, 1.3)});
    schema::appendGeometry(db, *zeilen, {2026, feldstueck[0], anbau[1], Rechteck(600120, 0.9)});
    schema::appendGeometry(db, *zeilen, {2026, feldstueck[1], anbau[2],
                                         geo::fromWkt(QStringLiteral("POLYGON ((500000 500000, 500100 500100, 500100 500000, 500000 500100, 500000 500000))"), Austria)});
    schema::appendGeometry(db, *zeilen, {2025, feldstueck[0], anbau[1], Rechteck(600000, 2.0)});

    const QList<Geometriemangel> m = GeometriePruefen(db, 2026);
    ASSERT_EQ(m.size(), 5);
    struct Erwartet {
        Geometriebefund art;
        int anbau;
        int anderer;
        double flaeche;
    };
    const Erwartet erwartet[] = {
        {Geometriebefund::FlaecheWeichtAb, anbau[0], 0, 1.3},
        {Geometriebefund::FlaecheWeichtAb, anbau[1], 0, 0.9},
        {Geometriebefund::AusserhalbFeldstueck, anbau[1], 0, 0.1},
        {Geometriebefund::Ungueltig, anbau[2], 0, 0},
        {Geometriebefund::Ueberlappung, anbau[0], anbau[1], 0.1},
    };
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(m[i].art, erwartet[i].art);
        EXPECT_EQ(m[i].anbau, erwartet[i].anbau);
        EXPECT_EQ(m[i].anderer, erwartet[i].anderer);
        EXPECT_NEAR(m[i].flaeche, erwartet[i].flaeche, 1e-9);
    }
    EXPECT_NEAR(m[0].erfasst, 1.2, 1e-9);
    EXPECT_EQ(m[3].grund.kind, geo::InvalidityKind::SelfIntersection);
    EXPECT_EQ(m[3].grund.place, QPointF(500050, 500050));
    EXPECT_EQ(Messsystem(db), Austria) << "the farm's own projected system";
    EXPECT_TRUE(GeometriePruefen(db, 2024).isEmpty());
    EXPECT_TRUE(FlaecheWeichtAb(10.0, 10.09));
    EXPECT_FALSE(FlaecheWeichtAb(10.0, 10.04));
    EXPECT_TRUE(FlaecheWeichtAb(2.0, 2.021));
    EXPECT_FALSE(FlaecheWeichtAb(2.0, 2.019));
}

// A polygon in a system PROJ does not know (none, or a code of none) is named with its plot and code; the other
// plots are checked as ever, and the field piece without a known system leaves its plots' outside check out.
TEST_F(GeometrieimportTest, TheChecksGoOnPastAPolygonOfAnUnknownSystemNamingItsPlot)
{
    auto zeilen = db.openRecordset(QStringLiteral("Select * from Geometrien where Lnummer = 0"));
    geo::Geometry feldstueckOhneSystem = Rechteck(600000, 2.0);
    feldstueckOhneSystem.system = {};
    schema::appendGeometry(db, *zeilen, {2026, feldstueck[0], 0, feldstueckOhneSystem});
    geo::Geometry unbekannt = Rechteck(600000, 1.2);
    unbekannt.system = geo::CoordinateSystem(987654);
    schema::appendGeometry(db, *zeilen, {2026, feldstueck[0], anbau[0], unbekannt});
    schema::appendGeometry(db, *zeilen, {2026, feldstueck[0], anbau[1], Rechteck(600120, 0.9)});

    const QList<Geometriemangel> m = GeometriePruefen(db, 2026);
    ASSERT_EQ(m.size(), 3);
    EXPECT_EQ(m[0].art, Geometriebefund::SystemUnbekannt);
    EXPECT_EQ(m[0].anbau, 0);
    EXPECT_EQ(m[0].feldstueck, feldstueck[0]);
    EXPECT_EQ(m[0].system, geo::CoordinateSystem());
    EXPECT_EQ(m[1].art, Geometriebefund::SystemUnbekannt);
    EXPECT_EQ(m[1].anbau, anbau[0]);
    EXPECT_EQ(m[1].system, geo::CoordinateSystem(987654));
    EXPECT_EQ(m[2].art, Geometriebefund::FlaecheWeichtAb);
    EXPECT_EQ(m[2].anbau, anbau[1]);
}

// A polygon the module cannot bring into the system a check measures in (one of Europe's equal-area system lying
// beyond what that projection covers, which the overlaps would bring into the first plot's Austrian Lambert) is
// named with its plot and the two systems; the plots after it are checked as ever.
TEST_F(GeometrieimportTest, TheChecksGoOnPastAPolygonTheModuleCannotTransformNamingItsPlot)
{
    auto zeilen = db.openRecordset(QStringLiteral("Select * from Geometrien where Lnummer = 0"));
    schema::appendGeometry(db, *zeilen, {2026, feldstueck[0], 0, Rechteck(600000, 2.0)});
    schema::appendGeometry(db, *zeilen, {2026, feldstueck[0], anbau[0], Rechteck(600000, 1.2)});
    schema::appendGeometry(db, *zeilen, {2026, feldstueck[0], anbau[1],
                                         geo::fromWkt(QStringLiteral("POLYGON ((24321000 0, 24321100 0, 24321100 80, "
                                                                     "24321000 80, 24321000 0))"),
                                                      geo::CoordinateSystem(3035))});
    schema::appendGeometry(db, *zeilen, {2026, feldstueck[1], anbau[2],
                                         geo::fromWkt(QStringLiteral("POLYGON ((0 0, 100 100, 100 0, 0 100, 0 0))"), Austria)});

    const QList<Geometriemangel> m = GeometriePruefen(db, 2026);
    ASSERT_EQ(m.size(), 2);
    EXPECT_EQ(m[0].art, Geometriebefund::NichtUmrechenbar);
    EXPECT_EQ(m[0].feldstueck, feldstueck[0]);
    EXPECT_EQ(m[0].anbau, anbau[1]);
    EXPECT_EQ(m[0].system, geo::CoordinateSystem(3035));
    EXPECT_EQ(m[0].ziel, Austria);
    EXPECT_EQ(m[1].art, Geometriebefund::Ungueltig);
    EXPECT_EQ(m[1].anbau, anbau[2]);
}

// A plot's place for the records: the identifier the import gave with its plot and part, and the centroid in WGS 84
// (the rectangle's centre (600060, 480050) of EPSG:31287 by `gdaltransform -s_srs EPSG:31287 -t_srs EPSG:4326`:
// 16.024477309995 east, 48.1885681766661 north). A field piece's own geometry and a plot without any give no place;
// a geometry of no known system none either, and its plot is named among the failures with why.
TEST_F(GeometrieimportTest, APlotsPlaceIsItsIdentifierAndCentroidInWgs84)
{
    auto zeilen = db.openRecordset(QStringLiteral("Select * from Geometrien"));
    schema::GeometryRow erster{2026, feldstueck[0], anbau[0], Rechteck(600000, 1.2)};
    erster.identifier = QStringLiteral("AT0123456789");
    erster.plotNumber = QStringLiteral("1");
    erster.subPlot = QStringLiteral("a");
    schema::appendGeometry(db, *zeilen, erster);
    geo::Geometry ohneSystem = Rechteck(600120, 0.8);
    ohneSystem.system = {};
    schema::appendGeometry(db, *zeilen, {2026, feldstueck[0], anbau[1], ohneSystem});
    schema::appendGeometry(db, *zeilen, {2026, feldstueck[1], 0, Rechteck(600000, 1.5)});

    // The row keeps the centroid it was written with; a row of an older import has none and is computed.
    auto gespeichert = db.openRecordset(QStringLiteral("Select Breite, Laenge from Geometrien where Anbau = ?"), {anbau[0]});
    EXPECT_NEAR(gespeichert->Fields(0).Value().toDouble(), 48.1885681766661, 1e-7);
    EXPECT_NEAR(gespeichert->Fields(1).Value().toDouble(), 16.024477309995, 1e-7);
    gespeichert.reset();
    for (const bool aelter : {false, true}) {
        SCOPED_TRACE(aelter ? "without the stored centroid" : "with the stored centroid");
        if (aelter)
            for (auto rs = db.openRecordset(QStringLiteral("Select * from Geometrien")); !rs->IsEOF(); rs->MoveNext()) {
                rs->Edit();
                rs->Fields(QStringLiteral("Breite")).setValue(Variant());
                rs->Fields(QStringLiteral("Laenge")).setValue(Variant());
                rs->Update();
            }
        const Schlaglagen gelesen = SchlaglagenLesen(db, {anbau[0], anbau[1], anbau[2], 0});
        ASSERT_EQ(gelesen.lagen.size(), 1u);
        ASSERT_EQ(gelesen.fehler.size(), 1u);
        EXPECT_EQ(gelesen.fehler[0].anbau, anbau[1]);
        EXPECT_EQ(gelesen.fehler[0].schlag, QStringLiteral("1 Hausacker 2"));
        EXPECT_EQ(gelesen.fehler[0].fehler.problem(), geo::GeoProblem::UnknownSystem);
        const Schlaglage& lage = gelesen.lagen.at(anbau[0]);
        EXPECT_EQ(lage.kennung, QStringLiteral("AT0123456789"));
        EXPECT_EQ(lage.schlag, QStringLiteral("1"));
        EXPECT_EQ(lage.teilschlag, QStringLiteral("a"));
        EXPECT_NEAR(lage.breite, 48.1885681766661, 1e-7);
        EXPECT_NEAR(lage.laenge, 16.024477309995, 1e-7);
    }
}


// The field pieces of a file matched by the first key the farm has, by location where it has none, and never across
// two field pieces: each case a file, judged by the field piece each feature ends on once written (none for one
// the match leaves alone or whose contradiction is not ticked). The farm's Hausacker lies where its polygon of 2025
// lies (imported with the identifier AT-H), the Ried where its plot's polygon of 2026 lies; neither has a field
// piece's polygon of 2026.
TEST_F(GeometrieimportTest, FieldPiecesEndOnTheFarmsFieldPieceTheirKeyOrLocationNamesAndNeverAcrossTwo)
{
    auto zeilen = db.openRecordset(QStringLiteral("Select * from Geometrien"));
    schema::GeometryRow hausacker{2025, feldstueck[0], 0, Rechteck(600000, 2.0)};
    hausacker.identifier = QStringLiteral("AT-H");
    schema::appendGeometry(db, *zeilen, hausacker);
    schema::appendGeometry(db, *zeilen, {2026, feldstueck[1], anbau[2], Rechteck(601000, 1.5)});
    const int H = feldstueck[0], R = feldstueck[1];
    struct Merkmal {
        QString nummer, kennung;
        geo::Geometry polygon;
        Zuordnung art;
        Zuordnungsweg weg;
        int endetAuf;            // the field piece it is written to, 0 for none
        bool widersprochen = false;
        Neuanlagehindernis hindernis = Neuanlagehindernis::Keines;
    };
    struct Fall {
        const char* was;
        QList<Merkmal> merkmale;
    };
    using enum Zuordnung;
    const Fall faelle[] = {
        {"renumbered by the agency",
         {{"101", "", Rechteck(600000, 2.0), Zugeordnet, Zuordnungsweg::Lage, H}, {"102", "", Rechteck(601000, 1.5), Zugeordnet, Zuordnungsweg::Lage, R}}},
        {"two numbers swapped",
         {{"12", "", Rechteck(600000, 2.0), Zugeordnet, Zuordnungsweg::Nummer, 0, true},
          {"11", "", Rechteck(601000, 1.5), Zugeordnet, Zuordnungsweg::Nummer, 0, true}}},
        {"one feature across both field pieces", {{"", "", Rechteck(600000, 11.5), Mehrdeutig, Zuordnungsweg::Keiner, 0}}},
        {"a number and an identifier the farm lacks, on the Ried", {{"99", "AT-99", Rechteck(601005, 1.5), Zugeordnet, Zuordnungsweg::Lage, R}}},
        {"an identifier the farm lacks beside the number it has", {{"11", "AT-11", Rechteck(600000, 2.0), Zugeordnet, Zuordnungsweg::Nummer, H}}},
        {"the identifier the farm has before the number", {{"12", "AT-H", Rechteck(600010, 2.0), Zugeordnet, Zuordnungsweg::Kennung, H}}},
        {"one number shared by two features",
         {{"11", "", Rechteck(600000, 2.0), Mehrdeutig, Zuordnungsweg::Keiner, 0}, {"11", "", Rechteck(600000, 1.0), Mehrdeutig, Zuordnungsweg::Keiner, 0}}},
        {"a number whose polygon is four times the field piece", {{"11", "", Rechteck(605000, 8.0), Zugeordnet, Zuordnungsweg::Nummer, 0, true}}},
        {"a new field piece beside the farm's", {{"98", "", Rechteck(603000, 1.0), OhneBetrieb, Zuordnungsweg::Keiner, 0}}},
        {"a feature on a quarter of the Hausacker",
         {{"97", "", Rechteck(600150, 2.0), OhneBetrieb, Zuordnungsweg::Keiner, 0, false, Neuanlagehindernis::LiegtAuf}}},
    };
    const auto polygonVon = [&](int fs) {
        return anzahl(QStringLiteral("Select count(*) from Geometrien where Jahr = 2026 and Anbau = 0 and Feldstück = %1").arg(fs));
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        geo::LayerContents stuecke;
        stuecke.layer.fields = Felder({QStringLiteral("FS_NR"), QStringLiteral("FS_KENNUNG")});
        for (int i = 0; i < fall.merkmale.size(); ++i)
            stuecke.features.append(Objekt(40 + i, {fall.merkmale[i].nummer, fall.merkmale[i].kennung}, fall.merkmale[i].polygon));
        const Importvorschau v = VorschauErstellen(db, stuecke, SpaltenVorschlagen(stuecke.layer.fields), 2026, QStringLiteral("fs.gpkg"));
        Importauswahl alle;
        for (int i = 0; i < fall.merkmale.size(); ++i) {
            SCOPED_TRACE(i);
            const Merkmal& m = fall.merkmale[i];
            const auto z = std::find_if(v.zeilen.cbegin(), v.zeilen.cend(), [&](const Vorschauzeile& z) { return z.objekt == 40 + i; });
            ASSERT_NE(z, v.zeilen.cend());
            EXPECT_EQ(z->position, i + 1);
            EXPECT_EQ(z->art, m.art);
            EXPECT_EQ(z->weg, m.weg);
            EXPECT_EQ(z->widerspruch.has_value(), m.widersprochen);
            EXPECT_EQ(z->hindernis, m.hindernis);
            EXPECT_EQ(FeldstueckAnlegbar(*z), m.art == OhneBetrieb && m.hindernis == Neuanlagehindernis::Keines)
                << "a feature is never new where a field piece of the farm lies under it";
            if (z->widerspruch)
                alle.widerspruechlich.append(int(z - v.zeilen.cbegin()));
        }
        // Written as the preview stands, then with every contradiction ticked; neither loses the farm's polygons.
        for (const bool angehakt : {false, true}) {
            SCOPED_TRACE(angehakt);
            Transaction zurueck(db);
            GeometrieSchreiben(db, v, angehakt ? alle : Importauswahl{}, QStringLiteral("20260415"));
            for (int i = 0; i < fall.merkmale.size(); ++i) {
                const Merkmal& m = fall.merkmale[i];
                const int fs = m.endetAuf != 0 ? m.endetAuf : angehakt && m.widersprochen ? v.zeilen[alle.widerspruechlich[0]].feldstueck : 0;
                if (fs != 0)
                    EXPECT_EQ(polygonVon(fs), 1) << i;
            }
            if (!angehakt && std::none_of(fall.merkmale.cbegin(), fall.merkmale.cend(), [](const Merkmal& m) { return m.endetAuf != 0; }))
                EXPECT_EQ(anzahl(QStringLiteral("Select count(*) from Geometrien where Jahr = 2026 and Anbau = 0")), 0);
            EXPECT_EQ(anzahl(QStringLiteral("Select count(*) from Geometrien where Jahr = 2025 and Kennung = 'AT-H'")), 1);
            EXPECT_EQ(anzahl(QStringLiteral("Select count(*) from Geometrien where Anbau <> 0")), 1);
        }
    }
}

// A plot matched by its numbers that lies on the other field piece is contradicted, one reaching beyond its own
// field piece says so before the write, and a German plot layer's identifier the farm does not store yet defeats
// nothing: its plots are found by their numbers.
TEST_F(GeometrieimportTest, APlotsNumbersTheLocationContradictsAreNotWrittenAndAnUnknownIdentifierDefeatsNothing)
{
    auto zeilen = db.openRecordset(QStringLiteral("Select * from Geometrien"));
    schema::appendGeometry(db, *zeilen, {2026, feldstueck[0], 0, Rechteck(600000, 2.0)});
    schema::appendGeometry(db, *zeilen, {2026, feldstueck[1], 0, Rechteck(601000, 1.5)});
    geo::LayerContents schlaege;
    schlaege.layer.fields = Felder({QStringLiteral("FS_NR"), QStringLiteral("SL_NR")});
    schlaege.features = {Objekt(0, {QStringLiteral("11"), QStringLiteral("1")}, Rechteck(601000, 1.2)),
                         Objekt(1, {QStringLiteral("11"), QStringLiteral("2")}, Rechteck(600150, 0.8))};
    const Importvorschau v = VorschauErstellen(db, schlaege, SpaltenVorschlagen(schlaege.layer.fields), 2026, QStringLiteral("eama.zip"));
    ASSERT_GE(v.zeilen.size(), 2);
    EXPECT_EQ(v.zeilen[0].anbau, anbau[0]);
    ASSERT_TRUE(v.zeilen[0].widerspruch.has_value());
    EXPECT_EQ(v.zeilen[0].widerspruch->lage, (Betriebsstelle{feldstueck[1], 0, 12, 0, QStringLiteral("Ried")}));
    EXPECT_FALSE(v.zeilen[1].widerspruch.has_value()) << "five eighths of it on its own field piece";
    EXPECT_TRUE(v.zeilen[1].ausserhalb) << "30 m of it beyond the Hausacker's east side, found before the write";
    EXPECT_EQ(GeometrieSchreiben(db, v, {}, QStringLiteral("20260415")), 1) << "only the plot its location bears out";
    EXPECT_EQ(anzahl(QStringLiteral("Select count(*) from Geometrien where Anbau = %1").arg(anbau[0])), 0);

    geo::LayerContents deutsch;
    deutsch.layer.fields = Felder({QStringLiteral("FLIK"), QStringLiteral("SCHLAGNR")});
    // Away from the farm's polygons, as a German farm without any would find them.
    deutsch.features = {Objekt(0, {QStringLiteral("DEBYLI0000001"), QStringLiteral("3")}, Rechteck(610000, 1.5)),
                        Objekt(1, {QStringLiteral("DEBYLI0000002"), QStringLiteral("2")}, Rechteck(612000, 0.8))};
    const Spaltenzuordnung spalten = SpaltenVorschlagen(deutsch.layer.fields);
    ASSERT_GE(spalten.kennung, 0) << "the identifier proposed";
    const Importvorschau d = VorschauErstellen(db, deutsch, spalten, 2026, QStringLiteral("flik.gpkg"));
    ASSERT_GE(d.zeilen.size(), 2);
    for (int i : {0, 1}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(d.zeilen[i].art, Zuordnung::Zugeordnet);
        EXPECT_FALSE(d.zeilen[i].widerspruch.has_value());
    }
    EXPECT_EQ(d.zeilen[0].anbau, anbau[2]);
    EXPECT_EQ(d.zeilen[1].anbau, anbau[1]);
}

// A download that lacks a plot keeps the plot's polygon: the question names it, marks it where it lies outside its
// field piece's new polygon, and removes it on that choice alone.
TEST_F(GeometrieimportTest, AKeptPlotOutsideItsFieldPiecesNewPolygonIsNamedAndRemovedOnlyWhenChosen)
{
    auto zeilen = db.openRecordset(QStringLiteral("Select * from Geometrien"));
    schema::appendGeometry(db, *zeilen, {2026, feldstueck[0], anbau[0], Rechteck(600000, 1.2)});
    schema::appendGeometry(db, *zeilen, {2026, feldstueck[0], anbau[1], Rechteck(685000, 0.8)});   // 85 km off
    schema::appendGeometry(db, *zeilen, {2026, feldstueck[1], anbau[2], Rechteck(601000, 1.5)});
    Feldstueckebene ebene;
    ebene.inhalt.layer.fields = Felder({QStringLiteral("FS_NR")});
    ebene.inhalt.features = {Objekt(0, {QStringLiteral("11")}, Rechteck(600000, 2.0))};
    ebene.spalten = SpaltenVorschlagen(ebene.inhalt.layer.fields);
    geo::LayerContents schlaege;
    schlaege.layer.fields = Felder({QStringLiteral("FS_NR"), QStringLiteral("SL_NR")});
    schlaege.features = {Objekt(0, {QStringLiteral("11"), QStringLiteral("1")}, Rechteck(600000, 1.2))};
    const Importvorschau v = VorschauErstellen(db, schlaege, SpaltenVorschlagen(schlaege.layer.fields), 2026, QStringLiteral("eama.zip"), &ebene);

    const Ersetzung e = ErsetzungZaehlen(db, v, {});
    EXPECT_EQ(e.ersetzt, 1);
    EXPECT_EQ(e.neu, 1) << "the field piece's polygon, new, counted";
    EXPECT_EQ(e.behalten, 2);
    EXPECT_EQ(e.behaltene, (QList<Behaltenes>{{{feldstueck[0], anbau[1], 11, 2, QStringLiteral("Hausacker")}, true},
                                              {{feldstueck[1], anbau[2], 12, 3, QStringLiteral("Ried")}, false}}))
        << "the Ried has no polygon of its own to lie outside of";

    Importauswahl entfernen;
    entfernen.ausserhalbEntfernen = true;
    const Ersetzung ohne = ErsetzungZaehlen(db, v, entfernen);
    EXPECT_EQ(ohne.entfernt, 1);
    EXPECT_EQ(ohne.behaltene.size(), 1);
    EXPECT_EQ(GeometrieSchreiben(db, v, entfernen, QStringLiteral("20260415")), 2);
    EXPECT_EQ(anzahl(QStringLiteral("Select count(*) from Geometrien where Anbau = %1").arg(anbau[1])), 0);
    EXPECT_EQ(anzahl(QStringLiteral("Select count(*) from Geometrien where Anbau = %1").arg(anbau[2])), 1) << "the Ried's plot kept";
}

} // namespace fq::test
