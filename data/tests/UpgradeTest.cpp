#include "DatenTestSupport.h"

#include "data/Betriebsdatei.h"
#include "data/DatenbankAnpassen.h"
#include "data/Datenpfad.h"
#include "data/Kennwort.h"
#include "data/UpgradeSchritte.h"
#include "platform/os/FileSystem.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"
#include "resources/schema/TemplateBuilder.h"
#include "testsupport/KilledWriter.h"
#include "ui/Globals.h"

#include <QFile>
#include <sqlite3.h>
#include <QTemporaryDir>

#include <functional>
#include <utility>

namespace fq::test {
namespace {

using Werte = QList<std::pair<QString, Variant>>;

const schema::SchemaCatalogue& katalog()
{
    static const schema::SchemaCatalogue k = schema::SchemaCatalogue::load(schema::SchemaCatalogue::builtInFolder());
    return k;
}

// The farm of each version with the delivered rows, written once per run; every test works on a copy.
QString vorlage(int version)
{
    static QTemporaryDir ordner;
    static const schema::BuiltinRows zeilen =
        schema::BuiltinRows::load(schema::SchemaCatalogue::builtInFolder() + QStringLiteral("/builtin-rows.tsv"), katalog());
    const QString pfad = ordner.filePath(QStringLiteral("Version %1.0801").arg(version));
    if (!QFileInfo::exists(pfad))
        schema::writeDatabase(katalog(), &zeilen, version, pfad);
    return pfad;
}

bool gleich(const Variant& a, const Variant& b)
{
    return a.isNull() || b.isNull() ? a.isNull() && b.isNull() : a == b;
}

QString feldText(const QString& tabelle, const FieldDef& f)
{
    return QStringLiteral("%1.%2 type %3 size %4 zero-length %5 counter %6").arg(tabelle, f.name)
        .arg(int(f.type))
        .arg(f.type == FieldType::Text ? f.size : 0)
        .arg(f.allowZeroLength)
        .arg(f.autoIncrement);
}

QString indexText(const QString& tabelle, const IndexDef& i)
{
    return QStringLiteral("%1 index %2 (%3) primary %4 unique %5").arg(tabelle, i.name, i.fields.join(u','))
        .arg(i.primary)
        .arg(i.unique || i.primary);
}

QString relationText(const RelationDef& r)
{
    return QStringLiteral("relation %1 %2.%3 -> %4.%5").arg(r.name, r.table, r.fields.value(0).name, r.foreignTable,
                                                  r.fields.value(0).foreignName);
}

// The schema of a farm database: tables with their fields in column order, indexes and relations.
QStringList schemaVon(const Database& db)
{
    QStringList zeilen;
    for (const QString& name : db.tableNames()) {
        const TableDef t = db.table(name);
        for (const FieldDef& f : t.fields)
            zeilen << feldText(t.name, f);
        for (const IndexDef& i : t.indexes)
            zeilen << indexText(t.name, i);
    }
    for (const RelationDef& r : db.relations())
        zeilen << relationText(r);
    zeilen.sort();
    return zeilen;
}

// The same for the schema that the catalogue records for the program's version.
QStringList aktuellesSchema()
{
    QStringList zeilen;
    for (const schema::SchemaTable& t : katalog().tables()) {
        const TableDef def = t.definitionAt(schema::CurrentVersion);
        for (const FieldDef& f : def.fields)
            zeilen << feldText(def.name, f);
        for (const IndexDef& i : def.indexes)
            zeilen << indexText(def.name, i);
    }
    for (const schema::SchemaRelation& r : katalog().relations())
        zeilen << relationText(r.def);
    zeilen.sort();
    return zeilen;
}

void setzen(Recordset& rs, const QString& tabelle, const Werte& werte)
{
    for (const auto& [feld, wert] : werte) {
        if (rs.fieldIndex(feld) >= 0)
            rs.Fields(feld).setValue(wert);
        else
            EXPECT_TRUE(katalog().table(tabelle)->field(feld)) << feld.toStdString();
    }
}

// Appends a row; fields that the farm's version does not have yet are left out.
void anfuegen(Database& db, const QString& tabelle, const Werte& werte)
{
    auto rs = db.openRecordset(QStringLiteral("Select * from ") + tabelle);
    rs->AddNew();
    setzen(*rs, tabelle, werte);
    rs->Update();
}

// Changes the first row (the one row of the settings tables).
void aendern(Database& db, const QString& tabelle, const Werte& werte)
{
    auto rs = db.openRecordset(QStringLiteral("Select * from ") + tabelle);
    rs->Edit();
    setzen(*rs, tabelle, werte);
    rs->Update();
}

// The farm's measure rows in key order, each with the values of its first `felder` fields.
QStringList massnahmenZeilen(const QString& pfad, int felder)
{
    const Database db = Database::open(pfad, {.readOnly = true, .separateConnection = true});
    auto rs = db.openRecordset(QStringLiteral("Select * from Maßnahmen order by Lnummer"));
    QStringList alle;
    for (; !rs->IsEOF(); rs->MoveNext()) {
        QStringList werte;
        for (int i = 0; i < felder; ++i)
            werte << rs->Fields(i).Name() + u'=' + debugText(rs->Fields(i).Value());
        alle << werte.join(u'|');
    }
    return alle;
}

class UpgradeTest : public DatenTest {
protected:
    UpgradeTest() { FrageTitel = QStringLiteral("Flurantis Frage"); }

    QString pfad() const { return os::joinPath(DatenPfad, BetriebDatei); }

    // The current farm as a farm of `version`.
    Database hof(int version)
    {
        EXPECT_TRUE(QFile::copy(vorlage(version), pfad()));
        return Database::open(pfad());
    }

    Variant wert(const QString& sql, const QString& feld)
    {
        Database db = Database::open(pfad());
        auto rs = db.openRecordset(sql);
        return rs->RecordCount() > 0 ? rs->Fields(feld).Value() : Variant();
    }

    Variant system(const char* feld) { return wert(QStringLiteral("Select * from System"), QString::fromUtf8(feld)); }

    void anpassen() { DatenbankAnpassen(app()); }

    // The current farm as one of the current version made before the later fields joined the catalogue, with the
    // probes of every step.
    void hofOhneSpaetereFelder();

    void systemSetzen(const Werte& werte)
    {
        Database db = Database::open(pfad());
        aendern(db, QStringLiteral("System"), werte);
    }
};

// One value that a step writes, in a row that every farm gets before its upgrade: it holds `vorher` until the
// step runs and `nachher` after it.
struct Probe {
    int schritt;
    QString sql;
    QString feld;
    Variant vorher;
    Variant nachher;
};

void probenAnlegen(Database& db)
{
    anfuegen(db, QStringLiteral("Kulturen"),
                          {{QStringLiteral("nummer"), 9000}, {QStringLiteral("bezeichnung"), QStringLiteral("Grünbrache")}, {QStringLiteral("FarbeKultur"), 255},
                           {QStringLiteral("Stillegung"), 0}, {QStringLiteral("Nutzungsart"), 0}, {QStringLiteral("GreeningFaktor"), 0.5}});
    aendern(db, QStringLiteral("Einstellungenallgemein"),
                         {{QStringLiteral("DruckQuerformatLinks"), 3}, {QStringLiteral("AuswertungPfad"), QStringLiteral("/home/bauer/Berichte")}});
    aendern(db, QStringLiteral("Einstellungenspeziell"),
                         {{QStringLiteral("EinstellungEnter"), 0}, {QStringLiteral("KontrolleSicherung"), 14},
                          {QStringLiteral("Emailadresse"), QStringLiteral("gespeichertes Kennwort")}});
    anfuegen(db, QStringLiteral("Lagerbuchungen"), {{QStringLiteral("ArtikelBezeichnung"), QStringLiteral("Saatg. Weizen")}});
    anfuegen(db, QStringLiteral("Düngerplandetails"), {{QStringLiteral("kz"), 5}});
    anfuegen(db, QStringLiteral("Düngerplan"),
                          {{QStringLiteral("bezeichnung"), QStringLiteral("Plan Gewässerschutz")}, {QStringLiteral("ÖPUL"), 1}, {QStringLiteral("GW"), 0}});
    anfuegen(db, QStringLiteral("Maßnahmenarten"),
                          {{QStringLiteral("Nummer"), 900}, {QStringLiteral("Bezeichnung"), QStringLiteral("Pflügen tief")}, {QStringLiteral("Gruppe"), 4}});
    aendern(db, QStringLiteral("Allgemein"), {{QStringLiteral("ÖPUL2015M1"), -1}, {QStringLiteral("Bundesland"), QStringLiteral("Bayern")}});
    anfuegen(db, QStringLiteral("Anbau"), {{QStringLiteral("teilfläche"), 1.25}, {QStringLiteral("QM"), 7}, {QStringLiteral("Teilflächeqm"), 3}});
}

const QList<Probe>& proben()
{
    const QString kultur = QStringLiteral("Select * from Kulturen where nummer = 9000");
    static const QList<Probe> alle = {
        {0, kultur, QStringLiteral("FarbeKultur"), 255, 16777215},
        {1, QStringLiteral("Select * from Einstellungenallgemein"), QStringLiteral("DruckQuerformatLinks"), 3, 1.5},
        {1, QStringLiteral("Select * from Einstellungenallgemein"), QStringLiteral("AuswertungPfad"), QStringLiteral("/home/bauer/Berichte"), QStringLiteral(" ")},
        {2, QStringLiteral("Select * from Einstellungenspeziell"), QStringLiteral("EinstellungEnter"), 0, 1},
        {2, QStringLiteral("Select * from Einstellungenspeziell"), QStringLiteral("KontrolleSicherung"), 14, 0},
        {2, QStringLiteral("Select * from Einstellungenspeziell"), QStringLiteral("Emailadresse"), QStringLiteral("gespeichertes Kennwort"), KeinKennwort},
        {3, QStringLiteral("Select * from Lagerbuchungen"), QStringLiteral("ArtikelBezeichnung"), QStringLiteral("Saatg. Weizen"), QStringLiteral("Weizen")},
        {4, QStringLiteral("Select * from Düngerplandetails"), QStringLiteral("kz"), 5, 0},
        {5, QStringLiteral("Select * from Düngerplan"), QStringLiteral("ÖPUL"), 1, 0},
        {5, QStringLiteral("Select * from Düngerplan"), QStringLiteral("GW"), 0, 1},
        {12, QStringLiteral("Select * from Maßnahmenarten where Nummer = 900"), QStringLiteral("Gruppe"), 4, 0},
        {13, QStringLiteral("Select * from Allgemein"), QStringLiteral("ÖPUL2015M1"), -1, 1},
        {14, kultur, QStringLiteral("GreeningFaktor"), 0.5, 1},
        {15, QStringLiteral("Select * from Anbau"), QStringLiteral("QM"), 7, 0},
        {15, QStringLiteral("Select * from Anbau"), QStringLiteral("Teilflächeqm"), 3, 1.25},
        {16, kultur, QStringLiteral("Dauerkultur"), Variant::null(), 1},
        {20, kultur, QStringLiteral("Kartenfarbe"), Variant::null(), 0},
        {27, QStringLiteral("Select * from Allgemein"), QStringLiteral("Rechtsland"), QStringLiteral(" "), QStringLiteral("DE-BY")},
    };
    return alle;
}

class JedeVersion : public UpgradeTest, public ::testing::WithParamInterface<int> {};

// A farm of each older version runs exactly the steps from its own version on and ends with the schema of the
// current template.
TEST_P(JedeVersion, OpensAsTheCurrentVersionWithTheStepsFromItsOwnOn)
{
    const int version = GetParam();
    {
        Database db = hof(version);
        probenAnlegen(db);
    }
    DatenbankVersion = 99;
    anpassen();

    EXPECT_EQ(DatenbankVersion, schema::CurrentVersion);
    EXPECT_EQ(driver.boxCount(), 0) << meldungen().join(u'|').toStdString();
    EXPECT_FALSE(Database::isHeld(pfad()));
    const Database offen = Database::open(pfad());   // one connection for all the checks below
    EXPECT_TRUE(gleich(system("datenbankversion3"), schema::CurrentVersion));
    EXPECT_TRUE(gleich(system("programmversion1"), 2015));
    EXPECT_TRUE(gleich(system("programmversion2"), 0));
    EXPECT_TRUE(gleich(system("programmversion3"), 10));
    EXPECT_TRUE(gleich(system("Version"), 0));

    for (const Probe& p : proben()) {
        const Variant erwartet = p.schritt >= version ? p.nachher : p.vorher;
        const Variant ist = wert(p.sql, p.feld);
        EXPECT_TRUE(gleich(ist, erwartet)) << "step " << p.schritt << " " << p.feld.toStdString() << ": "
                                           << debugText(ist).toStdString();
    }
    EXPECT_EQ(schemaVon(offen), aktuellesSchema());
}

INSTANTIATE_TEST_SUITE_P(Upgrade, JedeVersion, ::testing::Range(0, schema::CurrentVersion));

// A farm of the version before the plant-protection record keeps every measure with every value as it was; the
// measures show no start time and name no user, the crops no code, the fields no aid-application number.
TEST_F(UpgradeTest, AFarmBeforeThePlantProtectionRecordKeepsEveryMeasureWithNoTimeAndNoUser)
{
    const int vorher = 17;   // the last version without the record's fields
    const QString massnahmen = QStringLiteral("Select * from Maßnahmen order by Lnummer");
    const auto zeilen = [this](int felder) { return massnahmenZeilen(pfad(), felder); };
    int felder = 0;
    {
        Database db = hof(vorher);
        for (int i = 1; i <= 3; ++i)
            anfuegen(db, QStringLiteral("Maßnahmen"),
                     {{QStringLiteral("Nummer"), i < 3 ? 1 : 2}, {QStringLiteral("datum"), QStringLiteral("2026050%1").arg(i)},
                      {QStringLiteral("Beginn"), 0}, {QStringLiteral("EC"), 31 + i}, {QStringLiteral("BFläche"), 1.5 * i},
                      {QStringLiteral("Text"), QStringLiteral("Spritzung\n\"Fungizid\" ; ä")}});
        felder = db.table(QStringLiteral("Maßnahmen")).fields.size();
    }
    const QStringList alt = zeilen(felder);
    ASSERT_EQ(alt.size(), 3);
    anpassen();
    EXPECT_EQ(meldungen(), QStringList());
    EXPECT_EQ(DatenbankVersion, schema::CurrentVersion);
    EXPECT_EQ(zeilen(felder), alt);
    const Database db = Database::open(pfad(), {.readOnly = true, .separateConnection = true});
    for (auto rs = db.openRecordset(massnahmen); !rs->IsEOF(); rs->MoveNext()) {
        EXPECT_TRUE(Trim(Nz(rs->Fields(QStringLiteral("Uhrzeit")).Value(), QString()).toString()).isEmpty());
        EXPECT_EQ(Nz(rs->Fields(QStringLiteral("Anwender")).Value(), 0).toLong(), 0);
    }
    for (const auto& [sql, feld] : {std::pair{"Select * from Kulturen", "EPPOCode"}, {"Select * from Feldstücke", "MFANummer"},
                                    {"Select * from Pflanzenschutzmittel", "Zeitauflage"},
                                    {"Select * from Pflanzenschutzmittel", "Stadienauflage"},
                                    {"Select * from Arbeitskräfte", "Sachkundenummer"}, {"Select * from Allgemein", "Anwender"}})
        EXPECT_GE(db.openRecordset(QString::fromUtf8(sql))->fieldIndex(QString::fromUtf8(feld)), 0) << feld;
}

// A farm made before the irrigation fields keeps every measure as it was and gets the water and its nitrate empty.
TEST_F(UpgradeTest, AFarmBeforeTheIrrigationFieldsKeepsEveryMeasureWithNoWater)
{
    int felder = 0;
    {
        Database db = hof(23);
        for (int i = 1; i <= 2; ++i)
            anfuegen(db, QStringLiteral("Maßnahmen"),
                     {{QStringLiteral("Nummer"), i}, {QStringLiteral("datum"), QStringLiteral("2026070%1").arg(i)},
                      {QStringLiteral("BFläche"), 2.5 * i}, {QStringLiteral("Uhrzeit"), QStringLiteral("06:30")},
                      {QStringLiteral("Text"), QStringLiteral("Beregnung ; ä")}});
        felder = db.table(QStringLiteral("Maßnahmen")).fields.size();
    }
    const QStringList alt = massnahmenZeilen(pfad(), felder);
    ASSERT_EQ(alt.size(), 2);
    anpassen();
    EXPECT_EQ(meldungen(), QStringList());
    EXPECT_EQ(DatenbankVersion, schema::CurrentVersion);
    EXPECT_EQ(massnahmenZeilen(pfad(), felder), alt);
    const Database db = Database::open(pfad(), {.readOnly = true, .separateConnection = true});
    for (auto rs = db.openRecordset(QStringLiteral("Select * from Maßnahmen")); !rs->IsEOF(); rs->MoveNext())
        for (const char* feld : {"Wassermenge", "Nitratgehalt"})
            EXPECT_TRUE(rs->Fields(QString::fromUtf8(feld)).Value().isNull()) << feld;
}

// A farm made before the crops' rows of the law's table of maxima keeps every crop as it was and gets the row empty
// (offered at its opening, data/Wertvorschlag.h): its crops keep their own maxima until then.
TEST_F(UpgradeTest, AFarmBeforeTheTableOfMaximaKeepsEveryCropWithNoRow)
{
    {
        Database db = hof(24);
        EXPECT_LT(db.openRecordset(QStringLiteral("Select * from Kulturen"))->fieldIndex(QStringLiteral("Obergrenzenzeile")), 0);
        anfuegen(db, QStringLiteral("Kulturen"), {{QStringLiteral("nummer"), 1}, {QStringLiteral("bezeichnung"), QStringLiteral("Winterweizen")},
                                                  {QStringLiteral("NCC3"), 170}});
    }
    anpassen();
    EXPECT_EQ(meldungen(), QStringList());
    EXPECT_EQ(DatenbankVersion, schema::CurrentVersion);
    const Database db = Database::open(pfad(), {.readOnly = true, .separateConnection = true});
    for (auto rs = db.openRecordset(QStringLiteral("Select * from Kulturen")); !rs->IsEOF(); rs->MoveNext())
        EXPECT_TRUE(rs->Fields(QStringLiteral("Obergrenzenzeile")).Value().isNull());
    auto weizen = db.openRecordset(QStringLiteral("Select * from Kulturen where bezeichnung = 'Winterweizen'"));
    ASSERT_FALSE(weizen->IsEOF());
    EXPECT_EQ(weizen->Fields(QStringLiteral("NCC3")).Value().toDouble(), 170);
}

// A farm made before the German need determination gets its two tables empty and every crop without its row of
// the need tables, so that none of its plots has a determination until one is made.
TEST_F(UpgradeTest, AFarmBeforeTheNeedDeterminationGetsItsTablesEmpty)
{
    {
        Database db = hof(26);
        EXPECT_FALSE(db.tableNames().contains(QStringLiteral("Duengebedarf")));
        EXPECT_LT(db.openRecordset(QStringLiteral("Select * from Kulturen"))->fieldIndex(QStringLiteral("Bedarfszeile")), 0);
        anfuegen(db, QStringLiteral("Kulturen"), {{QStringLiteral("nummer"), 1}, {QStringLiteral("bezeichnung"), QStringLiteral("Winterweizen")}});
    }
    anpassen();
    EXPECT_EQ(meldungen(), QStringList());
    EXPECT_EQ(DatenbankVersion, schema::CurrentVersion);
    const Database db = Database::open(pfad(), {.readOnly = true, .separateConnection = true});
    for (const char* tabelle : {"Duengebedarf", "Nminproben"})
        EXPECT_TRUE(db.openRecordset(QStringLiteral("Select * from ") + QString::fromUtf8(tabelle))->IsEOF()) << tabelle;
    for (auto rs = db.openRecordset(QStringLiteral("Select * from Kulturen")); !rs->IsEOF(); rs->MoveNext())
        EXPECT_TRUE(rs->Fields(QStringLiteral("Bedarfszeile")).Value().isNull());
}

// A farm whose polygons an import before the stored centroids wrote keeps every row as it was, its polygon's bytes
// included, and gets the centroid empty: the records compute it from the polygon until the next import.
TEST_F(UpgradeTest, AFarmBeforeTheStoredCentroidsKeepsEveryGeometryRowWithTheCentroidEmpty)
{
    const QByteArray polygon = QByteArray("\x01\x03\x00\x00", 4) + QByteArray(" not read by the upgrade");
    const QString felder = QStringLiteral("Lnummer, Jahr, Feldstück, Anbau, EPSG, Kennung, Schlag, Teilschlag, Quelldatei, Importdatum");
    const auto zeilen = [&felder](const Database& db) {
        QStringList alle;
        for (auto rs = db.openRecordset(QStringLiteral("Select ") + felder + QStringLiteral(" from Geometrien order by Lnummer"));
             !rs->IsEOF(); rs->MoveNext()) {
            QStringList werte;
            for (int i = 0; i < 10; ++i)
                werte << rs->Fields(i).Value().toString();
            alle << werte.join(u'|');
        }
        return alle;
    };
    QStringList vorher;
    {
        Database db = hof(25);
        EXPECT_LT(db.openRecordset(QStringLiteral("Select * from Geometrien"))->fieldIndex(QStringLiteral("Breite")), 0);
        for (const int anbau : {0, 7})
            anfuegen(db, QStringLiteral("Geometrien"),
                     {{QStringLiteral("Jahr"), 2026}, {QStringLiteral("Feldstück"), 3}, {QStringLiteral("Anbau"), anbau},
                      {QStringLiteral("EPSG"), 31287}, {QStringLiteral("Kennung"), QStringLiteral("AT0123456789")},
                      {QStringLiteral("Schlag"), QStringLiteral("2")}, {QStringLiteral("Teilschlag"), QStringLiteral("b")},
                      {QStringLiteral("Quelldatei"), QStringLiteral("Schläge 2026.zip")},
                      {QStringLiteral("Importdatum"), QStringLiteral("20260315")}});
        for (const auto& [lnummer, bytes] : db.binaryValues(QStringLiteral("Geometrien"), QStringLiteral("Geometrie"), QStringLiteral("Lnummer")))
            db.setBinary(QStringLiteral("Geometrien"), QStringLiteral("Geometrie"), QStringLiteral("Lnummer"), lnummer, polygon);
        vorher = zeilen(db);
    }
    ASSERT_EQ(vorher.size(), 2);
    anpassen();
    EXPECT_EQ(meldungen(), QStringList());
    EXPECT_EQ(DatenbankVersion, schema::CurrentVersion);
    const Database db = Database::open(pfad(), {.readOnly = true, .separateConnection = true});
    EXPECT_EQ(zeilen(db), vorher);
    for (const auto& [lnummer, bytes] : db.binaryValues(QStringLiteral("Geometrien"), QStringLiteral("Geometrie"), QStringLiteral("Lnummer")))
        EXPECT_EQ(bytes, polygon);
    for (auto rs = db.openRecordset(QStringLiteral("Select Breite, Laenge from Geometrien")); !rs->IsEOF(); rs->MoveNext()) {
        EXPECT_TRUE(rs->Fields(0).Value().isNull());
        EXPECT_TRUE(rs->Fields(1).Value().isNull());
    }
}

// A farm made before the plots' areas under § 13a DüV gets their table empty, with the index that keeps one area
// per field piece and crop year, and keeps its field pieces as they were.
TEST_F(UpgradeTest, AFarmBeforeThePlotAreasGetsTheirTableEmptyAndKeepsItsFieldPieces)
{
    {
        Database db = hof(26);
        EXPECT_FALSE(db.findTable(QStringLiteral("Feldstückgebiete")));
        anfuegen(db, QStringLiteral("Feldstücke"), {{QStringLiteral("nummer"), 4}, {QStringLiteral("bezeichnung"), QStringLiteral("Au")}});
    }
    anpassen();
    EXPECT_EQ(meldungen(), QStringList());
    EXPECT_EQ(DatenbankVersion, schema::CurrentVersion);
    Database db = Database::open(pfad(), {.separateConnection = true});
    ASSERT_TRUE(db.findTable(QStringLiteral("Feldstückgebiete")));
    EXPECT_TRUE(db.openRecordset(QStringLiteral("Select * from Feldstückgebiete"))->IsEOF());
    EXPECT_FALSE(db.openRecordset(QStringLiteral("Select * from Feldstücke where bezeichnung = 'Au'"))->IsEOF());
    const auto index = db.table(QStringLiteral("Feldstückgebiete")).indexes;
    EXPECT_TRUE(std::any_of(index.begin(), index.end(), [](const auto& i) { return i.unique && i.name == QStringLiteral("FeldstueckJahr"); }));
}

// A farm made before the choice of its country gets it read once from its Bundesland and Betriebsnummer as the
// reading took them; a text that names no country is marked to be asked at the farm's opening, never Austria.
TEST_F(UpgradeTest, AFarmBeforeTheChoiceOfItsCountryHasItReadOnceFromItsBundesland)
{
    const struct {
        const char* bundesland;
        const char* nummer;
        const char* land;
    } faelle[] = {
        {"Bayern", "", "DE-BY"}, {"DE-BY", "", "DE-BY"}, {"Niederösterreich", "1234567", "AT-3"},
        {"", "276 09 123 456 7890", "DE-BY"}, {"Bavaria", "", "?"}, {"Bayrn", "", "?"}, {"Bern", "", "?"},
        {"Südtirol", "", "?"}, {"", "", "?"}, {"Kärnten", "276031234567890", "?"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.bundesland);
        QFile::remove(pfad());
        {
            Database db = hof(27);
            aendern(db, QStringLiteral("Allgemein"), {{QStringLiteral("Bundesland"), QString::fromUtf8(f.bundesland)},
                                                      {QStringLiteral("Betriebsnummer"), QString::fromUtf8(f.nummer).remove(u' ')}});
        }
        anpassen();
        EXPECT_EQ(meldungen(), QStringList());
        EXPECT_EQ(wert(QStringLiteral("Select * from Allgemein"), QStringLiteral("Rechtsland")).toString(), QString::fromUtf8(f.land));
        EXPECT_EQ(wert(QStringLiteral("Select * from Allgemein"), QStringLiteral("Bundesland")).toString(), QString::fromUtf8(f.bundesland));
    }
}

// A farm of the version before the general BBCH scale gets its group and stages from the upgrade, as a farm made at
// the current version holds them: the built-in group numbered 99 and its stages, each once.
TEST_F(UpgradeTest, AFarmBeforeTheGeneralBbchScaleGetsItAsACurrentFarmHoldsIt)
{
    const QString stadien = QStringLiteral(
        "Select g.Aktiv, g.Nummer, g.Bezeichnung, s.Aktiv, s.Nummer, s.Bezeichnung from Entwicklungsstadien s inner join "
        "Entwicklungsstadiengruppen g on s.Gruppe = g.Lnummer order by g.Nummer, s.Nummer");
    const auto zeilen = [&stadien](const QString& datei) {
        const Database db = Database::open(datei, {.readOnly = true, .separateConnection = true});
        QStringList alle;
        for (auto rs = db.openRecordset(stadien); !rs->IsEOF(); rs->MoveNext()) {
            QStringList werte;
            for (int i = 0; i < 6; ++i)
                werte << rs->Fields(i).Value().toString();
            alle << werte.join(u'|');
        }
        return alle;
    };
    // Version 18, the last without the scale.
    hof(18).close();
    const QStringList vorher = zeilen(pfad());
    EXPECT_FALSE(vorher.join(u'\n').contains(QStringLiteral("|99|")));
    anpassen();
    EXPECT_EQ(meldungen(), QStringList());
    ASSERT_EQ(DatenbankVersion, schema::CurrentVersion);
    const QStringList nachher = zeilen(pfad());
    EXPECT_EQ(nachher, zeilen(vorlage(schema::CurrentVersion)));
    const auto allgemeine = std::count_if(nachher.begin(), nachher.end(),
                                          [](const QString& z) { return z.startsWith(QStringLiteral("-1|99|")); });
    EXPECT_EQ(allgemeine, 72);
    EXPECT_EQ(nachher.size() - vorher.size(), 72) << "the shipped groups' stages stay as they were";
}

// The master-data set as delivered: current, unchanged by its opening, and without a farm password.
TEST_F(UpgradeTest, ACurrentFarmRunsNoStepAndKeepsItsProgramVersion)
{
    hof(schema::CurrentVersion).close();
    systemSetzen({{QStringLiteral("programmversion1"), 2014}, {QStringLiteral("programmversion2"), 2}, {QStringLiteral("programmversion3"), 1}});
    const auto inhalt = [this] {
        QFile f(pfad());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    };
    const QByteArray vorher = inhalt();
    anpassen();
    EXPECT_EQ(DatenbankVersion, schema::CurrentVersion);
    EXPECT_EQ(driver.boxCount(), 0);
    EXPECT_FALSE(Database::isHeld(pfad()));
    EXPECT_TRUE(gleich(system("programmversion1"), 2014));
    EXPECT_EQ(inhalt(), vorher);

    KennwortAbfragen(app(), BetriebDatei, wert(QStringLiteral("Select * from Einstellungenspeziell"), QStringLiteral("Emailadresse")).toString());
    EXPECT_EQ(driver.boxCount(), 0);
    EXPECT_EQ(beendet, 0);
}

// A write killed inside its transaction (an earlier opening's step, a save) leaves the farm half written with the
// engine's journal beside it. The next opening rolls that write back before it reads: a current farm is the file
// it was before the write, an older one runs its steps from the rows it had.
TEST_F(UpgradeTest, AFarmAWriteWasKilledInOpensAsItWasBeforeTheWrite)
{
    // Every table with its rows; pages that were free may hold other bytes after the rollback.
    const auto bestand = [this] {
        const Database db = Database::open(pfad(), {.readOnly = true, .separateConnection = true});
        QStringList zeilen;
        for (const QString& tabelle : db.tableNames())
            zeilen << tabelle + u' '
                          + db.openRecordset(QStringLiteral("Select count(*) from [%1]").arg(tabelle))->Fields(0).Value().toString();
        return zeilen;
    };
    hof(schema::CurrentVersion).close();
    const QStringList vorher = bestand();
    ASSERT_TRUE(killedInsideWrite(pfad()));
    anpassen();
    EXPECT_EQ(meldungen(), QStringList());
    EXPECT_EQ(DatenbankVersion, schema::CurrentVersion);
    EXPECT_EQ(bestand(), vorher);
    EXPECT_FALSE(QFileInfo::exists(os::journalFileOf(pfad())));

    ASSERT_TRUE(QFile::remove(pfad()));
    {
        Database db = hof(0);
        probenAnlegen(db);
    }
    ASSERT_TRUE(killedInsideWrite(pfad()));
    anpassen();
    EXPECT_EQ(meldungen(), QStringList());
    EXPECT_EQ(DatenbankVersion, schema::CurrentVersion);
    for (const Probe& p : proben())
        EXPECT_TRUE(gleich(wert(p.sql, p.feld), p.nachher)) << "step " << p.schritt << " " << p.feld.toStdString();
    EXPECT_EQ(beendet, 0);
}

// A farm made before the search indexes joined the catalogue gets them at its next opening, and nothing else
// changes: the same rows, the same version, no message. A file that cannot take them opens all the same.
TEST_F(UpgradeTest, AFarmWithoutItsSearchIndexesGetsThemAndKeepsEveryRow)
{
    {
        Database db = hof(schema::CurrentVersion);
        probenAnlegen(db);
    }
    const auto suchindizes = [this] {
        sqlite3* roh = nullptr;
        EXPECT_EQ(sqlite3_open(pfad().toUtf8().constData(), &roh), SQLITE_OK);
        QStringList namen;
        sqlite3_exec(roh, "SELECT name FROM sqlite_master WHERE type = 'index' AND sql NOT LIKE 'CREATE UNIQUE%' ORDER BY name",
                     [](void* ziel, int, char** werte, char**) {
                         static_cast<QStringList*>(ziel)->append(QString::fromUtf8(werte[0]));
                         return 0;
                     },
                     &namen, nullptr);
        sqlite3_close(roh);
        return namen;
    };
    const QStringList alle = suchindizes();
    ASSERT_TRUE(alle.contains(QStringLiteral("Maßnahmen:Anbau")));
    ASSERT_TRUE(alle.contains(QStringLiteral("Maßnahmendünger:Massnahme")));
    sqlite3* roh = nullptr;
    ASSERT_EQ(sqlite3_open(pfad().toUtf8().constData(), &roh), SQLITE_OK);
    for (const QString& name : alle)
        ASSERT_EQ(sqlite3_exec(roh, QStringLiteral("DROP INDEX \"%1\"").arg(name).toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(roh);
    const QStringList zeilenVorher = [this] {
        const Database db = Database::open(pfad());
        return schemaVon(db);
    }();
    ASSERT_NE(zeilenVorher, aktuellesSchema());

    anpassen();

    EXPECT_EQ(DatenbankVersion, schema::CurrentVersion);
    EXPECT_EQ(driver.boxCount(), 0) << meldungen().join(u'|').toStdString();
    EXPECT_EQ(beendet, 0);
    EXPECT_FALSE(Database::isHeld(pfad()));
    EXPECT_EQ(suchindizes(), alle);
    EXPECT_EQ(schemaVon(Database::open(pfad())), aktuellesSchema());
    for (const Probe& p : proben())
        EXPECT_TRUE(gleich(wert(p.sql, p.feld), p.vorher)) << p.feld.toStdString();
}

// The fields that joined the catalogue after farms of the current version were made.
const std::pair<const char*, const char*> SpaetereFelder[] = {
    {"Allgemein", "ÖPULGrundförderung"},      {"Allgemein", "ÖPULBio"},
    {"Allgemein", "ÖPULReduktionGetreide"},   {"Allgemein", "ÖPULReduktionmais"},
    {"Allgemein", "ÖPULReduktionölsaaten"},   {"Allgemein", "ÖPULReduktionG"},
    {"Allgemein", "ÖPULReduktionKartoffeln"}, {"Allgemein", "ÖPULGewässerschutz"},
    {"Einstellungenspeziell", "EinstellungJahr"},   {"System", "EPPOAngeboten"},
    {"System", "DuengeklassenAngeboten"}, {"System", "ObergrenzenAngeboten"}, {"System", "NamensklassenAngeboten"},
    {"System", "AusscheidungAngeboten"}, {"System", "VorfruchtAngeboten"},
    {"System", "AbfuhrAngeboten"}, {"System", "BedarfszeilenAngeboten"}, {"System", "WintergersteAngeboten"}};

// Runs statements on the file with the engine alone, past the program's checks.
void roh(const QString& pfad, const QStringList& anweisungen)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(pfad.toUtf8().constData(), &db), SQLITE_OK);
    for (const QString& anweisung : anweisungen)
        EXPECT_EQ(sqlite3_exec(db, anweisung.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK)
            << anweisung.toStdString();
    sqlite3_close(db);
}

// The first page of the table's rows in the file (numbered from 1).
int ersteSeite(const QString& pfad, const QString& tabelle)
{
    sqlite3* db = nullptr;
    int seite = 0;
    EXPECT_EQ(sqlite3_open(pfad.toUtf8().constData(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE type = 'table' AND name = ?1", -1, &st, nullptr);
    const QByteArray name = tabelle.toUtf8();
    sqlite3_bind_text(st, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(st) == SQLITE_ROW)
        seite = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return seite;
}

// Overwrites page `seite` (numbered from 1) of the file with zeros, as a disk that lost it.
void seiteNullen(const QString& pfad, int seite)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const QByteArray kopf = f.read(100);
    ASSERT_EQ(kopf.size(), 100);
    // The page size of the file header; 1 stands for 65536.
    const int angabe = uchar(kopf[16]) << 8 | uchar(kopf[17]);
    const int groesse = angabe == 1 ? 65536 : angabe;
    ASSERT_GT(f.size(), qint64(seite) * groesse);
    ASSERT_TRUE(f.seek(qint64(seite - 1) * groesse));
    ASSERT_EQ(f.write(QByteArray(groesse, '\0')), groesse);
}

void UpgradeTest::hofOhneSpaetereFelder()
{
    {
        Database db = hof(schema::CurrentVersion);
        probenAnlegen(db);
    }
    QStringList anweisungen;
    for (const auto& [tabelle, feld] : SpaetereFelder)
        anweisungen << QStringLiteral("ALTER TABLE \"%1\" DROP COLUMN \"%2\"").arg(QString::fromUtf8(tabelle), QString::fromUtf8(feld));
    roh(pfad(), anweisungen);
}

// A farm made before the programme flags and the working year joined the catalogue gets them at its next
// opening, empty (read as 0 and as no year), and every value it held stays; the version stays the same.
TEST_F(UpgradeTest, AFarmMadeBeforeItsLaterFieldsGetsThemEmptyAndKeepsEveryValue)
{
    hofOhneSpaetereFelder();
    ASSERT_NE(schemaVon(Database::open(pfad())), aktuellesSchema());

    anpassen();

    EXPECT_EQ(DatenbankVersion, schema::CurrentVersion);
    EXPECT_EQ(driver.boxCount(), 0) << meldungen().join(u'|').toStdString();
    EXPECT_EQ(beendet, 0);
    EXPECT_FALSE(Database::isHeld(pfad()));
    EXPECT_EQ(schemaVon(Database::open(pfad())), aktuellesSchema());
    for (const auto& [tabelle, feld] : SpaetereFelder)
        EXPECT_TRUE(wert(QStringLiteral("Select * from ") + QString::fromUtf8(tabelle), QString::fromUtf8(feld)).isNull()) << feld;
    for (const Probe& p : proben())
        EXPECT_TRUE(gleich(wert(p.sql, p.feld), p.vorher)) << p.feld.toStdString();
    // The next opening finds nothing to add.
    const QByteArray danach = os::readWholeFile(pfad());
    anpassen();
    EXPECT_EQ(os::readWholeFile(pfad()), danach);
}

// An opening keeps for the farm's present state that it lacks nothing of the catalogue's, when the farm stood still
// long enough before: not for a farm just written, nor for one it has just given the later fields to (it changed).
TEST_F(UpgradeTest, AnOpeningKeepsThatAFarmThatStoodStillLacksNothing)
{
    const struct {
        const char* name;
        bool ohneSpaetereFelder;
        bool abwarten;
        bool gemerkt;
    } faelle[] = {
        {"a farm that stood still and lacks nothing", false, true, true},
        {"a farm just written", false, false, false},
        {"a farm that got its later fields", true, true, false},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        QFile::remove(pfad());
        if (fall.ohneSpaetereFelder)
            hofOhneSpaetereFelder();
        else
            hof(schema::CurrentVersion);
        if (fall.abwarten)
            LetzteAenderungAbwarten(pfad());

        anpassen();

        EXPECT_EQ(driver.boxCount(), 0) << meldungen().join(u'|').toStdString();
        EXPECT_EQ(schemaVon(Database::open(pfad())), aktuellesSchema());
        EXPECT_EQ(Befundstand(pfad()).gemerkt(Befund::Vollstaendig), fall.gemerkt);
    }
}

// The comparison with the catalogue takes the tables the opening's check has just read, and only while the file is
// as the check found it: a farm that another tool changed in between (here it dropped a search index) is compared
// as it is now.
TEST_F(UpgradeTest, TheComparisonAfterTheCheckReadsAFarmChangedSinceAgain)
{
    hof(schema::CurrentVersion);
    // A table of the user's own: schema pages no earlier check of the process accepted without reading them.
    roh(Betriebspfad(), {QStringLiteral("CREATE TABLE Notizen (Text TEXT)")});
    BetriebsdateiPruefen(Betriebspfad());
    ASSERT_NE(GepruefteTabellen(Betriebspfad()), nullptr);
    EXPECT_FALSE(ErgaenzungenFehlen());

    roh(Betriebspfad(), {QStringLiteral("DROP INDEX \"Maßnahmen:Anbau\"")});

    EXPECT_EQ(GepruefteTabellen(Betriebspfad()), nullptr);
    EXPECT_TRUE(ErgaenzungenFehlen());
}

// That a farm lacks nothing is kept by the stamp of the catalogue it was compared with. A farm that an earlier
// build found complete (its catalogue lacked the later fields) gets them at its first opening by this one; one
// this build found complete in the state it is in is not compared with the catalogue again, and stays byte for
// byte as it was.
TEST_F(UpgradeTest, AFarmFoundCompleteIsComparedWithTheCatalogueAgainOnlyByABuildOfAnotherCatalogue)
{
    const struct {
        const char* name;
        QByteArray katalog;
        bool ergaenzt;
    } faelle[] = {
        {"found complete by a build of another catalogue", QByteArrayLiteral("an earlier build's catalogue"), true},
        {"found complete by this build", schema::catalogueStamp(), false},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        QFile::remove(pfad());
        hofOhneSpaetereFelder();
        LetzteAenderungAbwarten(pfad());
        Befundstand(pfad(), fall.katalog).merken(Befund::Vollstaendig);
        ASSERT_TRUE(Befundstand(pfad(), fall.katalog).gemerkt(Befund::Vollstaendig));
        const QByteArray vorher = os::readWholeFile(pfad());

        anpassen();

        EXPECT_EQ(driver.boxCount(), 0) << meldungen().join(u'|').toStdString();
        EXPECT_EQ(DatenbankVersion, schema::CurrentVersion);
        EXPECT_EQ(schemaVon(Database::open(pfad())) == aktuellesSchema(), fall.ergaenzt);
        if (!fall.ergaenzt)
            EXPECT_EQ(os::readWholeFile(pfad()), vorher);
    }
}

// A page lost on the disk shows only when it is read. Before the later fields are added to a farm (once in its
// life), or the steps bring an older one up, the whole file is read: a damaged farm is refused as damaged, as one
// whose first page cannot be read is, the master-data set is remembered for the next start, and not a byte of
// the file changes.
TEST_F(UpgradeTest, ADamagedFarmIsRefusedBeforeAnythingIsWrittenToIt)
{
    struct Fall {
        const char* name;
        std::function<void()> anlegen;
        std::function<int()> seite;
    };
    const QList<Fall> faelle = {
        {"later fields missing, page 2", [this] { hofOhneSpaetereFelder(); }, [] { return 2; }},
        {"later fields missing, the first page of Allgemein", [this] { hofOhneSpaetereFelder(); },
         [this] { return ersteSeite(pfad(), QStringLiteral("Allgemein")); }},
        {"steps to run, the first page of Maßnahmen", [this] { hof(6).close(); },
         [this] { return ersteSeite(pfad(), QStringLiteral("Maßnahmen")); }},
    };
    const QString merkdatei = os::joinPath(ProgrammPfad, QStringLiteral("FQ.DAT"));
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QFile::remove(pfad());
        QFile::remove(merkdatei);
        driver.clearBoxes();
        f.anlegen();
        const int seite = f.seite();
        ASSERT_GT(seite, 1);
        seiteNullen(pfad(), seite);
        const QByteArray vorher = os::readWholeFile(pfad());
        const int beendetVorher = beendet;

        EXPECT_THROW(BetriebsdatenbankOeffnen(app()), ProgrammBeendet);

        EXPECT_TRUE(os::readWholeFile(pfad()) == vorher) << "the damaged file was written to";
        EXPECT_EQ(meldungen(), QStringList{QStringLiteral("Die Datenbank ") + BetriebDatei
                                           + QStringLiteral(" ist beschädigt und kann nicht verwendet werden.")});
        for (const auto& box : driver.boxes()) {
            EXPECT_EQ(box.icon, MsgIcon::Critical);
            EXPECT_EQ(box.title, FehlerTitel);
        }
        EXPECT_EQ(beendet, beendetVorher + 1);
        EXPECT_EQ(os::readLineFile(merkdatei).value_or(QString()), QStringLiteral("Stammdaten allgemein.0800"));
        EXPECT_FALSE(Database::isHeld(pfad()));
    }
}

TEST_F(UpgradeTest, AFarmOfANewerProgramOpensAfterTheWarning)
{
    struct Fall {
        int schema;
        Werte programm;
        bool warnung;
    };
    const QList<Fall> faelle = {
        {schema::CurrentVersion + 1, {{QStringLiteral("programmversion1"), 2016}, {QStringLiteral("programmversion2"), 0}, {QStringLiteral("programmversion3"), 1}}, true},
        {schema::CurrentVersion, {{QStringLiteral("programmversion1"), 2015}, {QStringLiteral("programmversion2"), 0}, {QStringLiteral("programmversion3"), 11}}, true},
        // A newer layout is a newer program's farm, whatever program version it records.
        {schema::CurrentVersion + 1, {{QStringLiteral("programmversion1"), 2015}, {QStringLiteral("programmversion2"), 0}, {QStringLiteral("programmversion3"), 10}}, true},
        {schema::CurrentVersion, {{QStringLiteral("programmversion1"), 2015}, {QStringLiteral("programmversion2"), 0}, {QStringLiteral("programmversion3"), 10}}, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.warnung);
        QFile::remove(pfad());
        driver.clearBoxes();
        hof(schema::CurrentVersion).close();
        Werte werte = f.programm;
        werte.append({QStringLiteral("datenbankversion3"), f.schema});
        systemSetzen(werte);

        anpassen();
        EXPECT_EQ(DatenbankVersion, f.schema);
        EXPECT_TRUE(gleich(system("datenbankversion3"), f.schema));
        EXPECT_TRUE(gleich(system("programmversion1"), f.programm[0].second));
        EXPECT_FALSE(Database::isHeld(pfad()));
        ASSERT_EQ(driver.boxCount(), f.warnung ? 1 : 0);
        if (f.warnung) {
            const auto& box = driver.lastBox();
            EXPECT_EQ(box.prompt,
                      QStringLiteral("ACHTUNG: Ihre Datenbank gehört zu einer neueren Programmversion.\n\nDiese Datenbank wurde "
                      "nicht mit dieser Programmversion erstellt, sondern mit einer neueren. Sie können diese "
                      "Datenbank verwenden, es kann aber zu Schwierigkeiten kommen, wenn Sie später wieder zur "
                      "neueren Programmversion zurückkehren."));
            EXPECT_EQ(box.icon, MsgIcon::Exclamation);
            EXPECT_EQ(box.buttons, MsgButtons::OK);
            EXPECT_EQ(box.title, InfoTitel);
        }
    }
}

int fehlerBeim(const std::function<void()>& schreiben)
{
    try {
        schreiben();
    } catch (const RuntimeError& e) {
        return e.number();
    }
    return 0;
}

// The relations the upgrade declares hold from then on: a plan row names existing rows or none.
TEST_F(UpgradeTest, ThePlanRowsOfAnUpgradedFarmNameExistingRowsOnly)
{
    hof(6).close();
    anpassen();
    ASSERT_EQ(DatenbankVersion, schema::CurrentVersion);
    Database db = Database::open(pfad());
    struct Fall {
        QString tabelle;
        Werte werte;
        int fehler;
    };
    const QList<Fall> faelle = {
        {QStringLiteral("PSMplandetails"), {{QStringLiteral("Anbau"), 12345}}, err::DbNoRelatedRecord},
        {QStringLiteral("PSMplandetails"), {{QStringLiteral("Pflanzenschutzmittel"), 0}}, err::DbNoRelatedRecord},
        {QStringLiteral("PSMplandetails"), {{QStringLiteral("PSMplan"), 1}}, err::DbNoRelatedRecord},
        {QStringLiteral("PSMplandetails"), {{QStringLiteral("Jahr"), 2015}}, 0},
        {QStringLiteral("Saatplandetails"), {{QStringLiteral("Saatgut"), 12345}}, err::DbNoRelatedRecord},
        {QStringLiteral("Saatplandetails"), {{QStringLiteral("Saatstufe"), 999}}, 0},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(fehlerBeim([&] { anfuegen(db, f.tabelle, f.werte); }), f.fehler) << f.tabelle.toStdString();

    anfuegen(db, QStringLiteral("Saatplan"), {{QStringLiteral("Bezeichnung"), QStringLiteral("")}});
    const Variant plan = wert(QStringLiteral("Select * from Saatplan"), QStringLiteral("Lnummer"));
    anfuegen(db, QStringLiteral("Saatplandetails"), {{QStringLiteral("Saatplan"), plan}});
    auto kopf = db.openRecordset(QStringLiteral("Select * from Saatplan"));
    EXPECT_EQ(fehlerBeim([&] { kopf->Delete(); }), err::DbRelatedRecordsExist);
}

TEST_F(UpgradeTest, AFarmOfThePreviousGenerationRunsEveryStepOnce)
{
    {
        Database db = hof(0);
        probenAnlegen(db);
        aendern(db, QStringLiteral("System"), {{QStringLiteral("Version"), 2003}, {QStringLiteral("datenbankversion3"), 5}});
    }
    anpassen();
    EXPECT_TRUE(gleich(wert(proben()[0].sql, QStringLiteral("FarbeKultur")), 16777215));
    EXPECT_TRUE(gleich(system("Version"), 0));
    EXPECT_TRUE(gleich(system("datenbankversion3"), schema::CurrentVersion));

    // The next opening finds the current layout and runs nothing.
    {
        Database db = Database::open(pfad());
        auto rs = db.openRecordset(proben()[0].sql);
        rs->Edit();
        rs->Fields(QStringLiteral("FarbeKultur")).setValue(255);
        rs->Update();
    }
    anpassen();
    EXPECT_EQ(driver.boxCount(), 0);
    EXPECT_TRUE(gleich(wert(proben()[0].sql, QStringLiteral("FarbeKultur")), 255));
}

// A version record that cannot be read is refused as a damaged farm before any step, also after another farm
// left its version behind, and the file stays as it was.
TEST_F(UpgradeTest, AFarmWithoutAReadableVersionIsRefusedAndLeftUnchanged)
{
    const QList<std::pair<const char*, std::function<void(Database&)>>> faelle = {
        {"no row", [](Database& db) { db.openRecordset(QStringLiteral("Select * from System"))->Delete(); }},
        {"Null version", [](Database& db) { aendern(db, QStringLiteral("System"), {{QStringLiteral("datenbankversion3"), Variant::null()}}); }},
    };
    for (const auto& [name, verderben] : faelle) {
        SCOPED_TRACE(name);
        QFile::remove(pfad());
        driver.clearBoxes();
        {
            Database db = hof(0);
            probenAnlegen(db);
            verderben(db);
        }
        const QByteArray vorher = os::readWholeFile(pfad());
        DatenbankVersion = schema::CurrentVersion;
        try {
            anpassen();
            ADD_FAILURE() << "not refused";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), err::DbNotADatabase);
        }
        EXPECT_EQ(driver.boxCount(), 0);
        EXPECT_FALSE(Database::isHeld(pfad()));
        EXPECT_EQ(os::readWholeFile(pfad()), vorher);
    }
}

// A field that is there already: the box, the upgrade stops where it is, with nothing of the step applied,
// and the program goes on; the next opening meets the same.
TEST_F(UpgradeTest, AFieldDefinedTwiceStopsTheUpgradeAndLeavesTheStepUndone)
{
    struct Fall {
        int version;
        QString tabelle;
        FieldDef vorhanden;
        QString nichtAngelegt;   // a field the step adds before the failing one
    };
    const QList<Fall> faelle = {
        {12, QStringLiteral("Maßnahmenarten"), FieldDef::of(QStringLiteral("gruppe"), FieldType::Integer), QString()},
        {15, QStringLiteral("Anbau"), FieldDef::of(QStringLiteral("TEILFLÄCHEQM"), FieldType::Currency), QStringLiteral("QM")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.version);
        QFile::remove(pfad());
        driver.clearBoxes();
        hof(f.version).addField(f.tabelle, f.vorhanden);
        for (int oeffnung = 0; oeffnung < 2; ++oeffnung) {
            anpassen();
            ASSERT_EQ(driver.boxCount(), oeffnung + 1);
            const auto& box = driver.lastBox();
            EXPECT_TRUE(box.prompt.startsWith(
                QStringLiteral("Die Versionsnummer Ihrer Datenbank entspricht nicht den Tabellenfeldern.\n\n")))
                << box.prompt.toStdString();
            EXPECT_TRUE(box.prompt.endsWith(QStringLiteral(".")));
            EXPECT_EQ(box.icon, MsgIcon::Critical);
            EXPECT_EQ(box.title, FehlerTitel);
            EXPECT_EQ(beendet, 0);
            EXPECT_EQ(DatenbankVersion, f.version);
            EXPECT_TRUE(gleich(system("datenbankversion3"), f.version));
            EXPECT_FALSE(Database::isHeld(pfad()));
            if (!f.nichtAngelegt.isEmpty())
                EXPECT_FALSE(Database::open(pfad()).table(f.tabelle).field(f.nichtAngelegt));
        }
    }
}

TEST_F(UpgradeTest, AnyOtherFailureNamesTheVersionBeingBuiltAndEndsTheProgram)
{
    {
        Database db = hof(6);
        TableDef vorhanden;
        vorhanden.name = QStringLiteral("psmPLAN");
        // With its key: one without it is refused at the opening already.
        vorhanden.fields = {FieldDef::counter(QStringLiteral("Lnummer")), FieldDef::of(QStringLiteral("Nummer"), FieldType::Integer)};
        db.createTable(vorhanden);
    }
    EXPECT_THROW(anpassen(), ProgrammBeendet);
    EXPECT_EQ(beendet, 1);
    ASSERT_EQ(driver.boxCount(), 1);
    const auto& box = driver.lastBox();
    const QString anfang = QStringLiteral("Bei der Anpassung der Datenbank '") + pfad()
                         + QStringLiteral("' auf die Datenbankversion 7 ist ein Fehler 3010 aufgetreten.\n\n");
    EXPECT_TRUE(box.prompt.startsWith(anfang)) << box.prompt.toStdString();
    EXPECT_TRUE(box.prompt.endsWith(QStringLiteral(".\n\nDas Programm muss neu gestartet werden.")));
    EXPECT_EQ(box.icon, MsgIcon::Critical);
    EXPECT_EQ(box.title, FehlerTitel);
    EXPECT_TRUE(gleich(system("datenbankversion3"), 6));
    EXPECT_FALSE(Database::isHeld(pfad()));
}

// Another program holds the farm file for writing: the file cannot be upgraded.
TEST_F(UpgradeTest, AFarmHeldElsewhereEndsTheProgramAndMayRememberTheMasterDataSet)
{
    const QString merkdatei = os::joinPath(ProgrammPfad, QStringLiteral("FQ.DAT"));
    for (const int antwort : {msg::Yes, msg::No}) {
        SCOPED_TRACE(antwort);
        QFile::remove(pfad());
        driver.clearBoxes();
        os::writeLineFile(merkdatei, BetriebDatei);
        hof(0).close();
        Database andere = Database::open(pfad(), {.separateConnection = true});
        andere.beginTrans();
        aendern(andere, QStringLiteral("Allgemein"), {{QStringLiteral("Betriebname"), QStringLiteral("Anderswo")}});

        driver.answer({msg::OK, antwort});
        EXPECT_THROW(anpassen(), ProgrammBeendet);
        andere.rollback();
        andere.close();

        ASSERT_EQ(driver.boxCount(), 2);
        EXPECT_EQ(driver.boxes()[0].prompt,
                  QStringLiteral("Die Datenbank '") + pfad()
                      + QStringLiteral("' kann nicht geöffnet werden.\n\nMögliche Ursachen sind:\n-Die Datenbank ist "
                        "schreibgeschützt\n-Die Datenbank ist bereits geöffnet\n-Sie haben keine Berechtigung, "
                        "auf dieses Laufwerk zu schreiben\n\nDas Programm muss neu gestartet werden."));
        EXPECT_EQ(driver.boxes()[0].icon, MsgIcon::Critical);
        const auto& frage = driver.boxes()[1];
        EXPECT_EQ(frage.prompt, QStringLiteral("Soll beim nächsten Programmstart der erste Stammdatenbetrieb geladen werden?"));
        EXPECT_EQ(frage.buttons, MsgButtons::YesNo);
        EXPECT_EQ(frage.icon, MsgIcon::Question);
        EXPECT_EQ(frage.defaultButton, 1);
        EXPECT_EQ(frage.title, FrageTitel);
        EXPECT_EQ(os::readLineFile(merkdatei).value_or(QString()),
                  antwort == msg::Yes ? QStringLiteral("Stammdaten allgemein.0800") : BetriebDatei);
        EXPECT_FALSE(Database::isHeld(pfad()));
        EXPECT_TRUE(gleich(system("datenbankversion3"), 0));
    }
    EXPECT_EQ(beendet, 2);
}

TEST_F(UpgradeTest, ADiskErrorEndsTheProgramAfterItsMessage)
{
    EXPECT_THROW(AnpassungsfehlerMelden(app(), RuntimeError(err::DbDiskIo, QStringLiteral("Datenträger- oder Netzwerkfehler"))),
                 ProgrammBeendet);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt, QStringLiteral("Die Datenbank '") + pfad()
                                           + QStringLiteral("' kann nicht geöffnet werden.\n\nDatenträger- oder Netzwerkfehler."
                                             "\n\nDas Programm muss neu gestartet werden."));
    EXPECT_EQ(driver.lastBox().icon, MsgIcon::Critical);
    EXPECT_EQ(beendet, 1);
}

// A damaged file is for the caller, which remembers the master-data set so that the next start can open one.
TEST_F(UpgradeTest, ADamagedFarmPassesToTheCaller)
{
    {
        QFile f(pfad());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    try {
        anpassen();
        ADD_FAILURE() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::DbNotADatabase);
    }
    EXPECT_EQ(driver.boxCount(), 0);
    EXPECT_FALSE(Database::isHeld(pfad()));
}

// A version that cannot be stored undoes its step and stops the upgrade there.
TEST_F(UpgradeTest, AVersionThatCannotBeStoredUndoesItsStep)
{
    betrieb({{QStringLiteral("System"),
              {kurz("Version"), kurz("datenbankversion3"), FieldDef::of(QStringLiteral("programmversion1"), FieldType::Byte),
               kurz("programmversion2"), kurz("programmversion3")},
              {{0, 0, 0, 0, 0}}},
             {QStringLiteral("Allgemein"), {text("Betriebname")}, {}},
             {QStringLiteral("Einstellungenspeziell"), {text("Emailadresse")}, {}},
             {QStringLiteral("Kulturen"), {lang("FarbeKultur"), FieldDef::counter(QStringLiteral("Lnummer"))}, {{255}}}})
        .close();
    anpassen();
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_TRUE(driver.lastBox().prompt.startsWith(QStringLiteral("Fehler 6 beim Speichern der Version.\n\n")))
        << driver.lastBox().prompt.toStdString();
    EXPECT_EQ(beendet, 0);
    EXPECT_EQ(DatenbankVersion, 0);
    EXPECT_TRUE(gleich(system("datenbankversion3"), 0));
    EXPECT_TRUE(gleich(wert(QStringLiteral("Select * from Kulturen"), QStringLiteral("FarbeKultur")), 255));
    EXPECT_FALSE(Database::isHeld(pfad()));
}

} // namespace
} // namespace fq::test
