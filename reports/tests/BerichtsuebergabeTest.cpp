// What the hand-over makes of each field type, the dates, the farm data with its store, and the farm's schema.

#include "data/Datenquellen.h"
#include "platform/db/DataSource.h"
#include "reports/Berichtsuebergabe.h"
#include "reports/Berichtsverbindungen.h"
#include "platform/forms/Controls.h"
#include "reports/tests/support/BerichteTest.h"
#include "ui/Globals.h"

#include <QFile>

namespace fq::test {
namespace {

// Fills small tables in the test farm, hands their rows to the report engine and reads back which
// fields and variables arrived, with type and value. Values take two ways: LLFeldUebergeben and
// LLTabelleUebergeben define them under "Table.Column", LLWertDefinieren with kind 0 under the
// bare column name from the host's datLL1. The engine keeps its definitions until it is reset, so
// a test that hands over several rows resets it in between. The last test reads the table and
// relation lists that are there once the connections have been opened.
class Berichtsuebergabe : public BerichteTest {
protected:
    // A table with one field of each classic type, a row of values and a row of Nulls.
    void typentabelle()
    {
        TableDef t;
        t.name = QStringLiteral("Typen");
        t.fields = {FieldDef::counter("Lnummer"),        FieldDef::of("Wahr", FieldType::Boolean),
                    FieldDef::of("Klein", FieldType::Byte), FieldDef::of("Ganz", FieldType::Integer),
                    FieldDef::of("Lang", FieldType::Long),  FieldDef::of("Geld", FieldType::Currency),
                    FieldDef::of("Einfach", FieldType::Single), FieldDef::of("Doppelt", FieldType::Double),
                    FieldDef::of("Datum", FieldType::Date), FieldDef::text("Text", 20, true),
                    FieldDef::memo("Memo", true)};
        db.createTable(t);
        anfuegen("Typen", {{"Wahr", Variant(true)}, {"Klein", Variant(std::uint8_t(7))},
                           {"Ganz", Variant(std::int16_t(12))}, {"Lang", Variant(std::int32_t(70000))},
                           {"Geld", Variant(Currency::fromDouble(2.5))}, {"Einfach", Variant(1.5f)},
                           {"Doppelt", Variant(3.25)}, {"Datum", Variant::date(42132.5)},
                           {"Text", Variant("Acker")}, {"Memo", Variant("lang")}});
        // No values are given, so only the counter is filled; ordered by Lnummer this is the
        // second row.
        anfuegen("Typen", {});
    }

    // Returns nullptr for a name that was never defined, which keeps "no entry" apart from an
    // empty value. The pointer leads into the engine's own container, so it is fetched anew after
    // each hand-over or reset.
    const Variant* feld(const QString& name) const
    {
        auto it = engine().fields().find(name);
        return it == engine().fields().end() ? nullptr : &*it;
    }
    // Hides the base's engine() so that the const feld() can call it. The cast removes only the
    // const that feld() added.
    report::ReportEngine& engine() const { return const_cast<Berichtsuebergabe*>(this)->BerichteTest::engine(); }
};

TEST_F(Berichtsuebergabe, EachOperationMapsTheFieldTypesItsOwnWay)
{
    typentabelle();
    // Two sources over the same query: this one feeds LLFeldUebergeben, the host's datLL1 feeds
    // LLWertDefinieren. The same order in both keeps them on the same row.
    DataSource quelle;
    quelle.setDatabaseName(folders.dataFile(BetriebDatei));
    quelle.setRecordSource("Select * from Typen order by Lnummer");
    quelle.Refresh();
    frmAus9& host = Berichtshost(app());
    host.datLL1.setDatabaseName(folders.dataFile(BetriebDatei));
    host.datLL1.setRecordSource("Select * from Typen order by Lnummer");
    host.datLL1.Refresh();

    struct Fall {
        const char* feld;
        // LLFeldUebergeben: "" for no entry; kind 0 with a value and with Null.
        const char* feldWert;
        VarType feldTyp;
        VarType art0Typ;
        // nullptr marks the date, whose Null is checked by its day serial instead of its text.
        const char* art0Null;
    };
    // "Geld" with 2.5 arrives as a number reading "2,5" under "Typen.Geld", and its Null as "0"
    // under both names. A missing "Text" differs by the way taken: one blank under "Typen.Text",
    // an empty text under "Text".
    const Fall faelle[] = {
        {"Wahr", "", VarType::Empty, VarType::Boolean, "Falsch"},
        {"Klein", "", VarType::Empty, VarType::String, ""},
        {"Ganz", "12", VarType::Double, VarType::Double, "0"},
        {"Lang", "70000", VarType::Double, VarType::Double, "0"},
        {"Geld", "2,5", VarType::Double, VarType::Double, "0"},
        {"Einfach", "", VarType::Empty, VarType::Double, "0"},
        {"Doppelt", "", VarType::Empty, VarType::Double, "0"},
        {"Datum", "", VarType::Empty, VarType::Date, nullptr},
        {"Text", "Acker", VarType::String, VarType::String, ""},
        {"Memo", "lang", VarType::String, VarType::String, ""},
    };
    for (int zeile = 0; zeile < 2; ++zeile) {
        // Without the reset the first row's entries would remain, and a field not handed over for
        // the Null row would go unnoticed.
        engine().reset();
        // Both sources have to step on together, or the two ways would be compared on different
        // rows.
        if (zeile == 1) {
            quelle.recordset().MoveNext();
            host.datLL1.recordset().MoveNext();
        }
        Recordset& rs = quelle.recordset();
        for (int i = 0; i < rs.FieldCount(); ++i)
            LLFeldUebergeben(app(), quelle, i, rs.Fields(i).Type(), "Typen");
        // Kind 0 hands over the current row of datLL1 in one call, each column under its bare
        // name.
        LLWertDefinieren(app(), 0, true, QString());
        for (const Fall& f : faelle) {
            SCOPED_TRACE(std::string(f.feld) + (zeile ? " Null" : ""));
            const Variant* benannt = feld(QStringLiteral("Typen.") + f.feld);
            if (f.feldTyp == VarType::Empty) {
                EXPECT_EQ(benannt, nullptr);
            } else {
                ASSERT_NE(benannt, nullptr);
                EXPECT_EQ(benannt->type(), f.feldTyp);
                // A missing text arrives as one blank, a missing number as 0.
                const QString erwartet = zeile == 0 ? QString::fromUtf8(f.feldWert)
                                         : f.feldTyp == VarType::String ? QStringLiteral(" ") : QStringLiteral("0");
                EXPECT_EQ(benannt->toString(), erwartet);
            }
            // Under the bare name every type must arrive, also those LLFeldUebergeben leaves out,
            // such as Boolean and Date.
            const Variant* bloss = feld(QString::fromLatin1(f.feld));
            ASSERT_NE(bloss, nullptr);
            EXPECT_EQ(bloss->type(), f.art0Typ);
            if (zeile == 1 && f.art0Null)
                EXPECT_EQ(bloss->toString(), QString::fromUtf8(f.art0Null));
            else if (zeile == 1)
                EXPECT_EQ(bloss->toDate().serial, 0.0);
        }
    }
    // A text goes as a variable and as a field; a number as a field only.
    EXPECT_TRUE(engine().variables().contains("Typen.Text"));
    EXPECT_FALSE(engine().variables().contains("Typen.Ganz"));
}

TEST_F(Berichtsuebergabe, ADateKeepsItsTimeToTheHundredthOfADay)
{
    TableDef t;
    t.name = "Zeiten";
    t.fields = {FieldDef::counter("Lnummer"), FieldDef::of("Zeitpunkt", FieldType::Date)};
    db.createTable(t);
    frmAus9& host = Berichtshost(app());
    host.datLL1.setDatabaseName(folders.dataFile(BetriebDatei));
    // 8 May 2015 at noon and at 14:30.
    for (const auto& [serial, erwartet] : {std::pair{42132.5, 42132.5}, std::pair{42132.0 + 14.5 / 24, 42132.61}}) {
        const Variant lnummer = anfuegen("Zeiten", {{"Zeitpunkt", Variant::date(serial)}});
        // The key picks the one row just added, so each round reads its own time.
        host.datLL1.setRecordSource("Select Zeitpunkt from Zeiten where Lnummer = ?", {lnummer});
        host.datLL1.Refresh();
        LLWertDefinieren(app(), 0, true, QString());
        const Variant* wert = feld("Zeitpunkt");
        ASSERT_NE(wert, nullptr);
        // 14:30 is 14.5 / 24 = 0.6042 of a day and arrives as 0.61, the next hundredth up; noon is
        // exactly 0.5 and stays. The narrow tolerance would reject 0.60.
        EXPECT_NEAR(wert->toDate().serial, erwartet, 1e-9) << serial;
    }
}

TEST_F(Berichtsuebergabe, TheFarmDataGoAsVariablesAndAStoreByItsName)
{
    // A second store beside the one referred to, so that taking simply the first store would give
    // the wrong name.
    anfuegen("Lagerstellen", {{"nummer", Variant(std::int16_t(3))}, {"bezeichnung", Variant("Halle Nord")}});
    const Variant lager = anfuegen("Lagerstellen", {{"nummer", Variant(std::int16_t(4))}, {"bezeichnung", Variant("Silo")}});
    TableDef t;
    t.name = "Hof";
    t.fields = {FieldDef::counter("Lnummer"), FieldDef::text("Name", 20, true), FieldDef::of("Lagerstelle", FieldType::Long),
                FieldDef::of("Flaeche", FieldType::Currency), FieldDef::of("Seit", FieldType::Date)};
    db.createTable(t);

    // A table without rows defines nothing.
    LLTabelleUebergeben(app(), 0, "Hof");
    EXPECT_TRUE(engine().variables().isEmpty());

    // Lagerstelle holds the key that anfuegen returned, and the hand-over must turn it into the
    // store's name "Silo". Flaeche and Seit stay Null.
    anfuegen("Hof", {{"Name", Variant("Berger")}, {"Lagerstelle", lager}});
    LLTabelleUebergeben(app(), 0, "Hof");
    const report::Values& v = engine().variables();
    EXPECT_EQ(v.value("Hof.Name").toString(), "Berger");
    EXPECT_EQ(v.value("Hof.Lagerstelle").toString(), "Silo");
    // Currency goes as text; a missing date as the day serial 0, not as a failure.
    EXPECT_EQ(v.value("Hof.Flaeche").type(), VarType::String);
    EXPECT_TRUE(v.value("Hof.Seit").isDate());
    // With 0 the values go to the variables alone; the call with -1 below puts them among the
    // fields.
    EXPECT_TRUE(engine().fields().isEmpty());

    LLTabelleUebergeben(app(), -1, "Allgemein");
    EXPECT_TRUE(engine().fields().contains("Allgemein.Betriebname"));
    // The hand-over works through the host's datLL1 and leaves it on this query, so whatever was
    // bound there before is replaced.
    EXPECT_EQ(Berichtshost(app()).datLL1.RecordSource(), "Select * from [Allgemein]");
}

TEST_F(Berichtsuebergabe, TheSubFarmHeaderReachesTheJob)
{
    auto speziell = db.openRecordset("Select * from Einstellungenspeziell");
    speziell->Edit();
    // Code, name and number with the same suffix 2 describe one sub-farm; its code must equal the
    // list entry selected below.
    speziell->Fields("TCode2").setValue(Variant("B"));
    speziell->Fields("TName2").setValue(Variant("Betrieb Nord"));
    speziell->Fields("TNummer2").setValue(Variant("777"));
    speziell->Update();
    Testhauptfenster& f = app().form<Testhauptfenster>();
    ListBox codes(&f, "lstCode");
    codes.setMultiSelect(2);
    codes.AddItem("A");
    codes.AddItem("B");
    // Entries count from 0, so index 1 is "B".
    codes.setSelected(1, true);
    DataSource quelle;
    BerichtKopfDaten(codes, quelle, LLTextDefinieren(app()));
    // The number is looked up among the fields and the name among the variables, as a text is
    // defined as both.
    EXPECT_EQ(engine().variables().value("Allgemein.Betriebname").toString(), "Betrieb Nord");
    EXPECT_EQ(engine().fields().value("Allgemein.Betriebsnummer").toString(), "777");
}

TEST_F(Berichtsuebergabe, TheSchemaListsTheUserTablesAndEveryColumnPairOfARelation)
{
    // Two names that differ in case: "MSysZugriff" is left out as a system table, "msysKlein" is
    // listed, so the prefix is matched by exact case.
    for (const char* name : {"MSysZugriff", "msysKlein"}) {
        TableDef t;
        t.name = QString::fromLatin1(name);
        t.fields = {FieldDef::counter("Lnummer")};
        db.createTable(t);
    }
    LLVerbindungenOeffnen();
    const auto& tabellen = LLTabellen();
    ASSERT_GT(tabellen.size(), 50u);
    EXPECT_EQ(TabelleSuchen("MSysZugriff"), -1);
    EXPECT_GE(TabelleSuchen("msysKlein"), 0);
    EXPECT_GE(TabelleSuchen("Anbau"), 0);
    // The search compares by exact case too and answers -1 when nothing matches.
    EXPECT_EQ(TabelleSuchen("anbau"), -1);
    const auto i = size_t(TabelleSuchen("Anbau"));
    EXPECT_EQ(tabellen[i].Abfrage, "SELECT * FROM [Anbau]");
    // SQLite reserves this prefix for its internal tables, which do not belong in the list.
    for (const auto& t : tabellen)
        EXPECT_FALSE(t.Tabelle.startsWith("sqlite_")) << t.Tabelle.toStdString();

    // front() needs at least one relation, hence the ASSERT, which ends the test on an empty list.
    ASSERT_FALSE(LLRelationen().empty());
    const LLSchemaEintrag& r = LLRelationen().front();
    // A relation is named parent, "2", child: parent "Hof" with child "Feld" would give
    // "Hof2Feld". Its query reads the parent table.
    EXPECT_EQ(r.RelationsName, r.Elterntabelle + "2" + r.Kindtabelle);
    EXPECT_EQ(r.Abfrage, "SELECT * FROM [" + r.Elterntabelle + "]");
    EXPECT_EQ(RelationSuchen(r.RelationsName), 0);
    EXPECT_EQ(RelationSuchen("gibt2es"), -1);
    // The three connections are open on the farm.
    for (const Database& verbindung : LLVerbindungen())
        EXPECT_TRUE(verbindung.isOpen());
}

} // namespace
} // namespace fq::test
