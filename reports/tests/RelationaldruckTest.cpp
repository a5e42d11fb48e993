// The relational print run on a fixture farm: what it registers, what it prints below what, the sorts it takes
// and refuses, a Boolean Null, the user's abort, copies 0 and a start that fails.

#include "data/Datenquellen.h"
#include "reports/Berichtslauf.h"
#include "reports/Berichtsverbindungen.h"
#include "reports/Relationaldruck.h"
#include "reports/tests/support/BerichteTest.h"
#include "platform/runtime/Conversions.h"
#include "ui/Globals.h"

#include <QDir>
#include <QFile>

namespace fq::test {
namespace {

QString anzeige(const Variant& v) { return v.isNull() ? QStringLiteral("Null") : CStr(v); }

class Relationaldruck : public BerichteTest, public Berichtsformular {
protected:
    // Two plans, the first with two rows (entered against the products' order) of one cropping record and two products, the second without rows.
    void planAnlegen()
    {
        const Variant anbau = anfuegen(QStringLiteral("Anbau"), {{"Jahr", Variant(std::int16_t(2026))},
                                                                 {"feldstückbezeichnung", Variant("Hausacker")}});
        const Variant mittel1 = anfuegen(QStringLiteral("Pflanzenschutzmittel"),
                                         {{"nummer", Variant(std::int16_t(901))}, {"bezeichnung", Variant("Fungi")}});
        const Variant mittel2 = anfuegen(QStringLiteral("Pflanzenschutzmittel"),
                                         {{"nummer", Variant(std::int16_t(902))}, {"bezeichnung", Variant("Herbi")}});
        const Variant planA = anfuegen(QStringLiteral("PSMplan"), {{"Bezeichnung", Variant("Plan A")}});
        anfuegen(QStringLiteral("PSMplan"), {{"Bezeichnung", Variant("Plan B")}});
        for (const Variant& mittel : {mittel2, mittel1})
            anfuegen(QStringLiteral("PSMplandetails"),
                     {{"PSMplan", planA}, {"Anbau", anbau}, {"Pflanzenschutzmittel", mittel}});
    }

    // A plan project: the plans in the given sort, below each its rows by product, with the cropping record's
    // field and the product's name by the relations' names.
    QString planprojekt(const QString& name, const QString& sortierung,
                        const QString& zeile = QStringLiteral("PSMplandetails.Anbau@Anbau.Lnummer:feldstückbezeichnung & \\\" \\\" & PSMplandetails.Pflanzenschutzmittel@Pflanzenschutzmittel.Lnummer:bezeichnung"))
    {
        projektAnlegen(name, QStringLiteral(R"({ "format": "flurantis-report", "version": 1, "body": [
          { "type": "table", "name": "Pläne", "source": "PSMplan", "sort": "%1", "captions": false,
            "lines": [ { "columns": [ { "text": "PSMplan.Bezeichnung", "width": 60 } ] } ],
            "children": [
              { "type": "table", "name": "Zeilen", "source": "PSMplandetails", "relation": "PSMplan2PSMplandetails",
                "sort": "Pflanzenschutzmittel ASC", "captions": false,
                "lines": [ { "columns": [
                  { "text": "%2", "width": 60 } ] } ],
                "footer": [ { "columns": [ { "text": "\"Ende\"", "width": 60 } ] } ] } ] } ] })")
                                 .arg(sortierung, zeile));
        return QDir(folders.programFile(QStringLiteral("Reporte"))).filePath(name);
    }

    void drucken(const QString& projekt, std::int16_t aktion = 0, std::int16_t kopien = 1,
                 const LLTabellenfilter& filter = {})
    {
        LLProjektPfad = projekt;
        LLVerbindungenSchliessen();
        LLVerbindungenOeffnen();
        LLRelationalDrucken(app(), *this, aktion, QStringLiteral("Test"), filter, kopien);
        gedruckteKopien = kopien;
    }

    // A name, or with a closing ":" any name beginning with it.
    bool definiert(const QString& name)
    {
        const auto& felder = engine().fields();
        if (!name.endsWith(QLatin1Char(':')))
            return felder.contains(name);
        return std::any_of(felder.keyBegin(), felder.keyEnd(), [&](const QString& k) { return k.startsWith(name); });
    }

    static bool alleFrei()
    {
        for (const Database& v : LLVerbindungen())
            if (v.isOpen())
                return false;
        return true;
    }

    std::int16_t gedruckteKopien = -1;
};

TEST_F(Relationaldruck, RegistersEveryUserTableItsSortsAndRelationsButNotThePassword)
{
    planAnlegen();
    {
        auto rs = db.openRecordset(QStringLiteral("Select * from Einstellungenspeziell"));
        rs->IsEOF() ? rs->AddNew() : rs->Edit();
        rs->Fields(QStringLiteral("Emailadresse")).setValue(Variant("geheimerhash"));
        rs->Update();
    }
    LLVerbindungenOeffnen();
    LLTabellenRegistrieren(app(), *this);
    engine().openDesigner(QStringLiteral("t"), QString());
    const report::DesignerContext& c = ui.designer;

    EXPECT_EQ(c.tables.size(), db.tableNames().size());
    for (const QString& t : c.tables) {
        EXPECT_FALSE(t.startsWith(QLatin1String("sqlite_")) || t.startsWith(QLatin1String("MSys"))) << t.toStdString();
        EXPECT_EQ(c.sortOrders.value(t).size(), 2 * db.table(t).fields.size() - (t == "Einstellungenspeziell" ? 2 : 0))
            << t.toStdString();
    }
    EXPECT_TRUE(c.sortOrders.value("PSMplan").contains("Bezeichnung ASC"));
    EXPECT_TRUE(c.sortOrders.value("PSMplan").contains("Bezeichnung DESC"));
    for (const QString& s : c.sortOrders.value("Einstellungenspeziell"))
        EXPECT_FALSE(s.startsWith("Emailadresse")) << s.toStdString();
    for (auto it = engine().fields().cbegin(); it != engine().fields().cend(); ++it) {
        EXPECT_FALSE(it.key().contains("Einstellungenspeziell.Emailadresse")) << it.key().toStdString();
        EXPECT_NE(anzeige(it.value()), QStringLiteral("geheimerhash")) << it.key().toStdString();
    }

    const bool relation = std::any_of(c.relations.begin(), c.relations.end(), [](const report::TableRelation& r) {
        return r.childTable == "PSMplandetails" && r.parentTable == "PSMplan" && r.id == "PSMplan2PSMplandetails";
    });
    EXPECT_TRUE(relation);
    EXPECT_EQ(c.relations.size(), LLRelationen().size());

    // Own, parent and grandparent names (the farm declares no grandparent, the fixture one: crops to records).
    struct Fall {
        const char* name;
        bool definiert;
    };
    for (const Fall& f : {Fall{"PSMplan.Bezeichnung", true},
                          Fall{"PSMplandetails.PSMplan@PSMplan.Lnummer:Bezeichnung", true},
                          Fall{"PSMplandetails.Anbau@Anbau.Lnummer:feldstückbezeichnung", true},
                          Fall{"PSMplandetails.Anbau@Anbau.Lnummer:Anbau.kultur@Kulturen.Lnummer:", false}})
        EXPECT_EQ(definiert(QString::fromUtf8(f.name)), f.definiert) << f.name;

    RelationDef kultur;
    kultur.name = QStringLiteral("KulturenAnbau");
    kultur.table = QStringLiteral("Kulturen");
    kultur.foreignTable = QStringLiteral("Anbau");
    kultur.fields = {{QStringLiteral("Lnummer"), QStringLiteral("kultur")}};
    kulturAnlegen(5, QStringLiteral("Weizen"), QStringLiteral("WW"), 0);
    db.createRelation(kultur);
    LLVerbindungenOeffnen();
    LLTabellenRegistrieren(app(), *this);
    EXPECT_GE(RelationSuchen(QStringLiteral("Kulturen2Anbau")), 0);
    EXPECT_TRUE(definiert(QStringLiteral("PSMplandetails.Anbau@Anbau.Lnummer:Anbau.kultur@Kulturen.Lnummer:Lnummer")));
}

TEST_F(Relationaldruck, PrintsChildTablesBelowEachRowInTheRegisteredSortOnly)
{
    planAnlegen();
    struct Fall {
        const char* sortierung;
        QStringList zeilen;
        bool gelistet;    // the sort is among the project's faults
    };
    const QStringList absteigend{"Plan B", "Plan A", "Hausacker Fungi", "Hausacker Herbi", "Ende"};
    const QStringList schluesselfolge{"Plan A", "Hausacker Fungi", "Hausacker Herbi", "Ende", "Plan B"};
    for (const Fall& f : {Fall{"Bezeichnung DESC", absteigend, false}, Fall{"Bezeichnung ASC", schluesselfolge, false},
                          Fall{"Bezeichnung DESC, (SELECT 1)", schluesselfolge, true},
                          Fall{"Emailadresse ASC", schluesselfolge, true}}) {
        drucken(planprojekt(QStringLiteral("Plan.lst"), QString::fromUtf8(f.sortierung)));
        EXPECT_EQ(ui.vorschauen, 1) << f.sortierung;
        EXPECT_EQ(vorschautexte().join('|').toStdString(), f.zeilen.join('|').toStdString()) << f.sortierung;
        const QStringList fehler = engine().problems();
        const bool gelistet = std::any_of(fehler.begin(), fehler.end(),
                                          [&](const QString& p) { return p.contains(QString::fromUtf8(f.sortierung)); });
        EXPECT_EQ(gelistet, f.gelistet) << f.sortierung;
        EXPECT_TRUE(alleFrei());
        ui.vorschauen = 0;
    }
}

TEST_F(Relationaldruck, HandsOverEachTypeAndNullByTheColumnsType)
{
    TableDef t;
    t.name = QStringLiteral("Typen");
    t.fields = {FieldDef::counter("Lnummer"), FieldDef::of("Wahr", FieldType::Boolean),
                FieldDef::of("Datum", FieldType::Date), FieldDef::of("Geld", FieldType::Currency),
                FieldDef::text("Text", 20, true)};
    db.createTable(t);
    anfuegen("Typen", {{"Wahr", Variant(false)}, {"Datum", Variant::date(42132.5)},
                       {"Geld", Variant(Currency::fromDouble(2.5))}, {"Text", Variant("O'Brien")}});
    anfuegen("Typen", {});
    LLVerbindungenOeffnen();
    auto zeilen = LLVerbindungen()[0].openClientRecordset(QStringLiteral("SELECT * FROM Typen ORDER BY Lnummer"));
    struct Fall {
        const char* feld;
        const char* wert;
        const char* null;
    };
    for (const Fall& f : {Fall{"Wahr", "Falsch", "Null"}, Fall{"Datum", "08.05.2015 12:00:00", "Null"},
                          Fall{"Geld", "2,5", "Null"}, Fall{"Text", "O'Brien", "Null"}}) {
        zeilen->MoveFirst();
        AdoDatensatzUebergeben(app(), *zeilen, QStringLiteral("Typen."), false);
        const QString name = QStringLiteral("Typen.") + QString::fromUtf8(f.feld);
        EXPECT_EQ(anzeige(engine().fields().value(name)), QString::fromUtf8(f.wert)) << f.feld;
        zeilen->MoveNext();
        AdoDatensatzUebergeben(app(), *zeilen, QStringLiteral("Typen."), false);
        EXPECT_EQ(anzeige(engine().fields().value(name)), QString::fromUtf8(f.null)) << f.feld;
    }
    EXPECT_EQ(SqlWert(FieldType::Text), QStringLiteral("'"));
    EXPECT_EQ(SqlWert(FieldType::Memo), QStringLiteral("'"));
    EXPECT_EQ(SqlWert(FieldType::Long), QString());
}

// The user aborts in the progress box: the job ends without a preview and every connection is released.
class Abbrecher : public Aufzeichnung {
public:
    bool updateProgress(const QString& t, int percent) override
    {
        Aufzeichnung::updateProgress(t, percent);
        return prozente.size() >= 2;
    }
};

TEST_F(Relationaldruck, AbortInsideARowReleasesEverything)
{
    planAnlegen();
    Abbrecher abbrecher;
    engine().setUserInterface(&abbrecher);
    drucken(planprojekt(QStringLiteral("Plan.lst"), QStringLiteral("Bezeichnung ASC")));
    EXPECT_EQ(abbrecher.vorschauen, 0);
    EXPECT_FALSE(engine().isJobRunning());
    EXPECT_TRUE(alleFrei());
    engine().setUserInterface(&ui);
}

TEST_F(Relationaldruck, CopiesZeroPrintOnceAndAStartFailureIsShown)
{
    planAnlegen();
    const QString projekt = planprojekt(QStringLiteral("Plan.lst"), QStringLiteral("Bezeichnung ASC"));
    drucken(projekt, 1, 0);
    EXPECT_EQ(ui.gedruckt, 1);
    EXPECT_EQ(gedruckteKopien, 1);
    drucken(projekt, 1, 2);
    EXPECT_EQ(ui.gedruckt, 3);

    drucken(folders.programFile(QStringLiteral("Reporte/Fehlt.lst")));
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_TRUE(driver.lastBox().prompt.startsWith(QStringLiteral("Fehler beim Start des Druckauftrags\r\nFehler Nr.: ")))
        << driver.lastBox().prompt.toStdString();
    EXPECT_NE(LLErgebnis, 0);
    EXPECT_FALSE(engine().isJobRunning());
    EXPECT_TRUE(alleFrei());
}

// The relational exports go as every report's: without a dialog into the program's export folder, made when the
// user removed it, under their format's file name, and opened once written.
TEST_F(Relationaldruck, ExportsGoIntoTheExportFolderAsEveryReportsDo)
{
    planAnlegen();
    const QString projekt = planprojekt(QStringLiteral("Plan.lst"), QStringLiteral("Bezeichnung ASC"));
    const QDir ordner(folders.programFile(QStringLiteral("Exporte")));
    ASSERT_FALSE(ordner.exists());
    for (const auto& [aktion, format] : {std::pair{std::int16_t(5), "PDF"}, std::pair{std::int16_t(4), "XLS"}}) {
        SCOPED_TRACE(format);
        ui.dateien.clear();
        drucken(projekt, aktion);
        const QString datei = ordner.filePath(LLExportdatei(QStringLiteral("Test"), QString::fromUtf8(format)));
        EXPECT_TRUE(QFile::exists(datei));
        EXPECT_EQ(engine().exportedFile(), datei);
        EXPECT_EQ(ui.dateien, QStringList{datei});
        EXPECT_EQ(QDir::cleanPath(ordner.path()), QDir::cleanPath(Exportordner()));
        EXPECT_EQ(ui.vorschauen, 0);
        EXPECT_EQ(driver.boxCount(), 0);
        EXPECT_TRUE(alleFrei());
    }
}

// A row's grandparent row: the crop of the plan row's cropping record.
TEST_F(Relationaldruck, PrintsTheGrandparentRowByTheJoin)
{
    RelationDef kultur;
    kultur.name = QStringLiteral("KulturenAnbau");
    kultur.table = QStringLiteral("Kulturen");
    kultur.foreignTable = QStringLiteral("Anbau");
    kultur.fields = {{QStringLiteral("Lnummer"), QStringLiteral("kultur")}};
    db.createRelation(kultur);
    const Variant weizen = kulturAnlegen(5, QStringLiteral("Weizen"), QStringLiteral("WW"), 0);
    planAnlegen();
    {
        auto rs = db.openRecordset(QStringLiteral("Select * from Anbau"));
        rs->Edit();
        rs->Fields(QStringLiteral("kultur")).setValue(weizen);
        rs->Update();
    }
    drucken(planprojekt(QStringLiteral("Plan.lst"), QStringLiteral("Bezeichnung ASC"),
                        QStringLiteral("PSMplandetails.Anbau@Anbau.Lnummer:Anbau.kultur@Kulturen.Lnummer:bezeichnung")));
    EXPECT_EQ(vorschautexte(), (QStringList{"Plan A", "Weizen", "Weizen", "Ende", "Plan B"}));
}

// The top-level condition applies to its table alone.
TEST_F(Relationaldruck, TheFilterRestrictsItsTableOnly)
{
    planAnlegen();
    const QString projekt = planprojekt(QStringLiteral("Plan.lst"), QStringLiteral("Bezeichnung ASC"));
    drucken(projekt, 0, 1, {LLTabellenfilter::Modus::Angehaengt, QStringLiteral("PSMplan"),
                            QStringLiteral(" WHERE [Bezeichnung] = 'Plan B'")});
    EXPECT_EQ(vorschautexte(), (QStringList{"Plan B"}));
    drucken(projekt, 0, 1, {LLTabellenfilter::Modus::Angehaengt, QStringLiteral("Eigentümer"),
                            QStringLiteral(" WHERE [Aktiv] = 1")});
    EXPECT_EQ(vorschautexte().size(), 5);
}

} // namespace
} // namespace fq::test
