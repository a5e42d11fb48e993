#include "DatenTestSupport.h"

#include "data/DatenbankAnpassen.h"
#include "data/Kennwort.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"
#include "resources/schema/TemplateBuilder.h"
#include "ui/Globals.h"

#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <utility>

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;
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
        schema::BuiltinRows::load(schema::SchemaCatalogue::builtInFolder() + u"/builtin-rows.tsv"_s, katalog());
    const QString pfad = ordner.filePath(u"Version %1.0801"_s.arg(version));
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
    return u"%1.%2 type %3 size %4 zero-length %5 counter %6"_s.arg(tabelle, f.name)
        .arg(int(f.type))
        .arg(f.type == FieldType::Text ? f.size : 0)
        .arg(f.allowZeroLength)
        .arg(f.autoIncrement);
}

QString indexText(const QString& tabelle, const IndexDef& i)
{
    return u"%1 index %2 (%3) primary %4 unique %5"_s.arg(tabelle, i.name, i.fields.join(u','))
        .arg(i.primary)
        .arg(i.unique || i.primary);
}

QString relationText(const RelationDef& r)
{
    return u"relation %1 %2.%3 -> %4.%5"_s.arg(r.name, r.table, r.fields.value(0).name, r.foreignTable,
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
    auto rs = db.openRecordset(u"Select * from "_s + tabelle);
    rs->AddNew();
    setzen(*rs, tabelle, werte);
    rs->Update();
}

// Changes the first row (the one row of the settings tables).
void aendern(Database& db, const QString& tabelle, const Werte& werte)
{
    auto rs = db.openRecordset(u"Select * from "_s + tabelle);
    rs->Edit();
    setzen(*rs, tabelle, werte);
    rs->Update();
}

class UpgradeTest : public DatenTest {
protected:
    UpgradeTest() { FrageTitel = u"Flurantis Frage"_s; }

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

    Variant system(const char* feld) { return wert(u"Select * from System"_s, QString::fromUtf8(feld)); }

    void anpassen() { DatenbankAnpassen(app()); }

    void systemSetzen(const Werte& werte)
    {
        Database db = Database::open(pfad());
        aendern(db, u"System"_s, werte);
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
    anfuegen(db, u"Kulturen"_s,
                          {{u"nummer"_s, 9000}, {u"bezeichnung"_s, u"Grünbrache"_s}, {u"FarbeKultur"_s, 255},
                           {u"Stillegung"_s, 0}, {u"Nutzungsart"_s, 0}, {u"GreeningFaktor"_s, 0.5}});
    aendern(db, u"Einstellungenallgemein"_s,
                         {{u"DruckQuerformatLinks"_s, 3}, {u"AuswertungPfad"_s, u"/home/bauer/Berichte"_s}});
    aendern(db, u"Einstellungenspeziell"_s,
                         {{u"EinstellungEnter"_s, 0}, {u"KontrolleSicherung"_s, 14},
                          {u"Emailadresse"_s, u"gespeichertes Kennwort"_s}});
    anfuegen(db, u"Lagerbuchungen"_s, {{u"ArtikelBezeichnung"_s, u"Saatg. Weizen"_s}});
    anfuegen(db, u"Düngerplandetails"_s, {{u"kz"_s, 5}});
    anfuegen(db, u"Düngerplan"_s,
                          {{u"bezeichnung"_s, u"Plan Gewässerschutz"_s}, {u"ÖPUL"_s, 1}, {u"GW"_s, 0}});
    anfuegen(db, u"Maßnahmenarten"_s,
                          {{u"Nummer"_s, 900}, {u"Bezeichnung"_s, u"Pflügen tief"_s}, {u"Gruppe"_s, 4}});
    aendern(db, u"Allgemein"_s, {{u"ÖPUL2015M1"_s, -1}});
    anfuegen(db, u"Anbau"_s, {{u"teilfläche"_s, 1.25}, {u"QM"_s, 7}, {u"Teilflächeqm"_s, 3}});
}

const QList<Probe>& proben()
{
    const QString kultur = u"Select * from Kulturen where nummer = 9000"_s;
    static const QList<Probe> alle = {
        {0, kultur, u"FarbeKultur"_s, 255, 16777215},
        {1, u"Select * from Einstellungenallgemein"_s, u"DruckQuerformatLinks"_s, 3, 1.5},
        {1, u"Select * from Einstellungenallgemein"_s, u"AuswertungPfad"_s, u"/home/bauer/Berichte"_s, u" "_s},
        {2, u"Select * from Einstellungenspeziell"_s, u"EinstellungEnter"_s, 0, 1},
        {2, u"Select * from Einstellungenspeziell"_s, u"KontrolleSicherung"_s, 14, 0},
        {2, u"Select * from Einstellungenspeziell"_s, u"Emailadresse"_s, u"gespeichertes Kennwort"_s, KeinKennwort},
        {3, u"Select * from Lagerbuchungen"_s, u"ArtikelBezeichnung"_s, u"Saatg. Weizen"_s, u"Weizen"_s},
        {4, u"Select * from Düngerplandetails"_s, u"kz"_s, 5, 0},
        {5, u"Select * from Düngerplan"_s, u"ÖPUL"_s, 1, 0},
        {5, u"Select * from Düngerplan"_s, u"GW"_s, 0, 1},
        {12, u"Select * from Maßnahmenarten where Nummer = 900"_s, u"Gruppe"_s, 4, 0},
        {13, u"Select * from Allgemein"_s, u"ÖPUL2015M1"_s, -1, 1},
        {14, kultur, u"GreeningFaktor"_s, 0.5, 1},
        {15, u"Select * from Anbau"_s, u"QM"_s, 7, 0},
        {15, u"Select * from Anbau"_s, u"Teilflächeqm"_s, 3, 1.25},
        {16, kultur, u"Dauerkultur"_s, Variant::null(), 1},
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

    EXPECT_EQ(DatenbankVersion, 17);
    EXPECT_EQ(driver.boxCount(), 0) << meldungen().join(u'|').toStdString();
    EXPECT_FALSE(Database::isHeld(pfad()));
    const Database offen = Database::open(pfad());   // one connection for all the checks below
    EXPECT_TRUE(gleich(system("datenbankversion3"), 17));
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

INSTANTIATE_TEST_SUITE_P(Upgrade, JedeVersion, ::testing::Range(0, 17));

// The master-data set as delivered: current, unchanged by its opening, and without a farm password.
TEST_F(UpgradeTest, ACurrentFarmRunsNoStepAndKeepsItsProgramVersion)
{
    hof(17).close();
    systemSetzen({{u"programmversion1"_s, 2014}, {u"programmversion2"_s, 2}, {u"programmversion3"_s, 1}});
    const auto inhalt = [this] {
        QFile f(pfad());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    };
    const QByteArray vorher = inhalt();
    anpassen();
    EXPECT_EQ(DatenbankVersion, 17);
    EXPECT_EQ(driver.boxCount(), 0);
    EXPECT_FALSE(Database::isHeld(pfad()));
    EXPECT_TRUE(gleich(system("programmversion1"), 2014));
    EXPECT_EQ(inhalt(), vorher);

    KennwortAbfragen(app(), BetriebDatei, wert(u"Select * from Einstellungenspeziell"_s, u"Emailadresse"_s).toString());
    EXPECT_EQ(driver.boxCount(), 0);
    EXPECT_EQ(beendet, 0);
}

TEST_F(UpgradeTest, AFarmOfANewerProgramOpensAfterTheWarning)
{
    struct Fall {
        int schema;
        Werte programm;
        bool warnung;
    };
    const QList<Fall> faelle = {
        {18, {{u"programmversion1"_s, 2016}, {u"programmversion2"_s, 0}, {u"programmversion3"_s, 1}}, true},
        {17, {{u"programmversion1"_s, 2015}, {u"programmversion2"_s, 0}, {u"programmversion3"_s, 11}}, true},
        {18, {{u"programmversion1"_s, 2015}, {u"programmversion2"_s, 0}, {u"programmversion3"_s, 10}}, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.warnung);
        QFile::remove(pfad());
        driver.clearBoxes();
        hof(17).close();
        Werte werte = f.programm;
        werte.append({u"datenbankversion3"_s, f.schema});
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
                      u"ACHTUNG: Ihre Datenbank gehört zu einer neueren Programmversion.\n\nDiese Datenbank wurde "
                      u"nicht mit dieser Programmversion erstellt, sondern mit einer neueren. Sie können diese "
                      u"Datenbank verwenden, es kann aber zu Schwierigkeiten kommen, wenn Sie später wieder zur "
                      u"neueren Programmversion zurückkehren."_s);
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
    ASSERT_EQ(DatenbankVersion, 17);
    Database db = Database::open(pfad());
    struct Fall {
        QString tabelle;
        Werte werte;
        int fehler;
    };
    const QList<Fall> faelle = {
        {u"PSMplandetails"_s, {{u"Anbau"_s, 12345}}, err::DbNoRelatedRecord},
        {u"PSMplandetails"_s, {{u"Pflanzenschutzmittel"_s, 0}}, err::DbNoRelatedRecord},
        {u"PSMplandetails"_s, {{u"PSMplan"_s, 1}}, err::DbNoRelatedRecord},
        {u"PSMplandetails"_s, {{u"Jahr"_s, 2015}}, 0},
        {u"Saatplandetails"_s, {{u"Saatgut"_s, 12345}}, err::DbNoRelatedRecord},
        {u"Saatplandetails"_s, {{u"Saatstufe"_s, 999}}, 0},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(fehlerBeim([&] { anfuegen(db, f.tabelle, f.werte); }), f.fehler) << f.tabelle.toStdString();

    anfuegen(db, u"Saatplan"_s, {{u"Bezeichnung"_s, u""_s}});
    const Variant plan = wert(u"Select * from Saatplan"_s, u"Lnummer"_s);
    anfuegen(db, u"Saatplandetails"_s, {{u"Saatplan"_s, plan}});
    auto kopf = db.openRecordset(u"Select * from Saatplan"_s);
    EXPECT_EQ(fehlerBeim([&] { kopf->Delete(); }), err::DbRelatedRecordsExist);
}

TEST_F(UpgradeTest, AFarmOfThePreviousGenerationRunsEveryStepOnce)
{
    {
        Database db = hof(0);
        probenAnlegen(db);
        aendern(db, u"System"_s, {{u"Version"_s, 2003}, {u"datenbankversion3"_s, 5}});
    }
    anpassen();
    EXPECT_TRUE(gleich(wert(proben()[0].sql, u"FarbeKultur"_s), 16777215));
    EXPECT_TRUE(gleich(system("Version"), 0));
    EXPECT_TRUE(gleich(system("datenbankversion3"), 17));

    // The next opening finds the current layout and runs nothing.
    {
        Database db = Database::open(pfad());
        auto rs = db.openRecordset(proben()[0].sql);
        rs->Edit();
        rs->Fields(u"FarbeKultur"_s).setValue(255);
        rs->Update();
    }
    anpassen();
    EXPECT_EQ(driver.boxCount(), 0);
    EXPECT_TRUE(gleich(wert(proben()[0].sql, u"FarbeKultur"_s), 255));
}

TEST_F(UpgradeTest, WithoutAVersionRowNothingRuns)
{
    {
        Database db = hof(0);
        probenAnlegen(db);
        auto rs = db.openRecordset(u"Select * from System"_s);
        rs->Delete();
    }
    anpassen();
    EXPECT_EQ(DatenbankVersion, -1);
    EXPECT_EQ(driver.boxCount(), 0);
    EXPECT_FALSE(Database::isHeld(pfad()));
    EXPECT_TRUE(gleich(wert(proben()[0].sql, u"FarbeKultur"_s), 255));
    EXPECT_FALSE(Database::open(pfad()).findTable(u"PSMplan"_s));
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
        {12, u"Maßnahmenarten"_s, FieldDef::of(u"gruppe"_s, FieldType::Integer), QString()},
        {15, u"Anbau"_s, FieldDef::of(u"TEILFLÄCHEQM"_s, FieldType::Currency), u"QM"_s},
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
                u"Die Versionsnummer Ihrer Datenbank entspricht nicht den Tabellenfeldern.\n\n"_s))
                << box.prompt.toStdString();
            EXPECT_TRUE(box.prompt.endsWith(u"."_s));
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
        vorhanden.name = u"psmPLAN"_s;
        vorhanden.fields = {FieldDef::of(u"Nummer"_s, FieldType::Integer)};
        db.createTable(vorhanden);
    }
    EXPECT_THROW(anpassen(), ProgrammBeendet);
    EXPECT_EQ(beendet, 1);
    ASSERT_EQ(driver.boxCount(), 1);
    const auto& box = driver.lastBox();
    const QString anfang = u"Bei der Anpassung der Datenbank '"_s + pfad()
                         + u"' auf die Datenbankversion 7 ist ein Fehler 3010 aufgetreten.\n\n"_s;
    EXPECT_TRUE(box.prompt.startsWith(anfang)) << box.prompt.toStdString();
    EXPECT_TRUE(box.prompt.endsWith(u".\n\nDas Programm muss neu gestartet werden."_s));
    EXPECT_EQ(box.icon, MsgIcon::Critical);
    EXPECT_EQ(box.title, FehlerTitel);
    EXPECT_TRUE(gleich(system("datenbankversion3"), 6));
    EXPECT_FALSE(Database::isHeld(pfad()));
}

// Another program holds the farm file for writing: the file cannot be upgraded.
TEST_F(UpgradeTest, AFarmHeldElsewhereEndsTheProgramAndMayRememberTheMasterDataSet)
{
    const QString merkdatei = os::joinPath(ProgrammPfad, u"FQ.DAT"_s);
    for (const int antwort : {msg::Yes, msg::No}) {
        SCOPED_TRACE(antwort);
        QFile::remove(pfad());
        driver.clearBoxes();
        os::writeLineFile(merkdatei, BetriebDatei);
        hof(0).close();
        Database andere = Database::open(pfad(), {.separateConnection = true});
        andere.beginTrans();
        aendern(andere, u"Allgemein"_s, {{u"Betriebname"_s, u"Anderswo"_s}});

        driver.answer({msg::OK, antwort});
        EXPECT_THROW(anpassen(), ProgrammBeendet);
        andere.rollback();
        andere.close();

        ASSERT_EQ(driver.boxCount(), 2);
        EXPECT_EQ(driver.boxes()[0].prompt,
                  u"Die Datenbank '"_s + pfad()
                      + u"' kann nicht geöffnet werden.\n\nMögliche Ursachen sind:\n-Die Datenbank ist "
                        u"schreibgeschützt\n-Die Datenbank ist bereits geöffnet\n-Sie haben keine Berechtigung, "
                        u"auf dieses Laufwerk zu schreiben\n\nDas Programm muss neu gestartet werden."_s);
        EXPECT_EQ(driver.boxes()[0].icon, MsgIcon::Critical);
        const auto& frage = driver.boxes()[1];
        EXPECT_EQ(frage.prompt, u"Soll beim nächsten Programmstart der erste Stammdatenbetrieb geladen werden?"_s);
        EXPECT_EQ(frage.buttons, MsgButtons::YesNo);
        EXPECT_EQ(frage.icon, MsgIcon::Question);
        EXPECT_EQ(frage.defaultButton, 1);
        EXPECT_EQ(frage.title, FrageTitel);
        EXPECT_EQ(os::readLineFile(merkdatei).value_or(QString()),
                  antwort == msg::Yes ? u"Stammdaten allgemein.0800"_s : BetriebDatei);
        EXPECT_FALSE(Database::isHeld(pfad()));
        EXPECT_TRUE(gleich(system("datenbankversion3"), 0));
    }
    EXPECT_EQ(beendet, 2);
}

TEST_F(UpgradeTest, ADiskErrorEndsTheProgramAfterItsMessage)
{
    EXPECT_THROW(AnpassungsfehlerMelden(app(), RuntimeError(err::DbDiskIo, u"Datenträger- oder Netzwerkfehler"_s)),
                 ProgrammBeendet);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(driver.lastBox().prompt, u"Die Datenbank '"_s + pfad()
                                           + u"' kann nicht geöffnet werden.\n\nDatenträger- oder Netzwerkfehler."
                                             u"\n\nDas Programm muss neu gestartet werden."_s);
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
    betrieb({{u"System"_s,
              {kurz("Version"), kurz("datenbankversion3"), FieldDef::of(u"programmversion1"_s, FieldType::Byte),
               kurz("programmversion2"), kurz("programmversion3")},
              {{0, 0, 0, 0, 0}}},
             {u"Kulturen"_s, {lang("FarbeKultur")}, {{255}}}})
        .close();
    anpassen();
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_TRUE(driver.lastBox().prompt.startsWith(u"Fehler 6 beim Speichern der Version.\n\n"_s))
        << driver.lastBox().prompt.toStdString();
    EXPECT_EQ(beendet, 0);
    EXPECT_EQ(DatenbankVersion, 0);
    EXPECT_TRUE(gleich(system("datenbankversion3"), 0));
    EXPECT_TRUE(gleich(wert(u"Select * from Kulturen"_s, u"FarbeKultur"_s), 255));
    EXPECT_FALSE(Database::isHeld(pfad()));
}

} // namespace
} // namespace fq::test
