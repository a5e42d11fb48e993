// Schema operations, the catalogue, relations, compaction and transactions.

#include "DbFixture.h"

#include "platform/db/DbErrors.h"

#include <QFile>
#include <sqlite3.h>

namespace fq::test {

namespace {

using DbSchema = DbFixture;

// Builds a plan table or, with a parent field, its detail table. The parent field is a plain Long
// without an index, and no relation is made here, so a test can store broken references before it
// calls createRelation. Lnummer is both counter and primary key, which lets the tests count on the
// numbers 1, 2, 3 in the order of adding.
TableDef planTables(const QString& name, const QString& parentField)
{
    TableDef t{name, {FieldDef::counter(QStringLiteral("Lnummer")), FieldDef::text(QStringLiteral("Bezeichnung"), 50, true)}, {}};
    if (!parentField.isEmpty())
        t.fields.push_back(FieldDef::of(parentField, FieldType::Long));
    t.indexes.push_back({QStringLiteral("Lnummer"), {QStringLiteral("Lnummer")}, true, true});
    return t;
}

// Makes one table with a field of each type through db and reads the definition back through a
// second connection, which can only know what the file holds.
TEST_F(DbSchema, EveryClassicTypeIsReportedBackFromAnotherConnection)
{
    db.createTable({QStringLiteral("Typen"),
                    {FieldDef::counter(QStringLiteral("Lnummer")), FieldDef::of(QStringLiteral("B"), FieldType::Boolean),
                     FieldDef::of(QStringLiteral("Y"), FieldType::Byte), FieldDef::of(QStringLiteral("I"), FieldType::Integer),
                     FieldDef::of(QStringLiteral("L"), FieldType::Long), FieldDef::of(QStringLiteral("C"), FieldType::Currency),
                     FieldDef::of(QStringLiteral("S"), FieldType::Single), FieldDef::of(QStringLiteral("D"), FieldType::Double),
                     FieldDef::of(QStringLiteral("T"), FieldType::Date), FieldDef::text(QStringLiteral("X"), 30),
                     FieldDef::text(QStringLiteral("Z"), 8, true), FieldDef::memo(QStringLiteral("M")),
                     FieldDef::memo(QStringLiteral("N"), true), FieldDef::of(QStringLiteral("G"), FieldType::LongBinary)},
                    {}});
    const Database other = Database::open(path, {true, true});
    const TableDef t = other.table(QStringLiteral("TYPEN"));
    struct Expect {
        FieldType type;
        int size;
        bool zeroLength;
        bool counter;
    };
    // In the order of the fields created above, since one index runs through both lists. A counter
    // comes back as a Long with autoIncrement set, a text field keeps its declared length, and
    // memo and long binary fields report size 0.
    const Expect expected[] = {
        {FieldType::Long, 4, false, true},      {FieldType::Boolean, 1, false, false}, {FieldType::Byte, 1, false, false},
        {FieldType::Integer, 2, false, false},  {FieldType::Long, 4, false, false},    {FieldType::Currency, 8, false, false},
        {FieldType::Single, 4, false, false},   {FieldType::Double, 8, false, false},  {FieldType::Date, 8, false, false},
        {FieldType::Text, 30, false, false},    {FieldType::Text, 8, true, false},     {FieldType::Memo, 0, false, false},
        {FieldType::Memo, 0, true, false},      {FieldType::LongBinary, 0, false, false},
    };
    // An assertion that ends the test, because the loop below would read past the end of a shorter
    // list.
    ASSERT_EQ(t.fields.size(), 14);
    for (int i = 0; i < 14; ++i) {
        EXPECT_EQ(t.fields[i].type, expected[i].type) << i;
        EXPECT_EQ(t.fields[i].size, expected[i].size) << i;
        EXPECT_EQ(t.fields[i].allowZeroLength, expected[i].zeroLength) << i;
        EXPECT_EQ(t.fields[i].autoIncrement, expected[i].counter) << i;
    }
}

// The bytes of a long binary field go through the database alone, every byte kept (zeros and invalid UTF-8 among
// them); a recordset reads the field as Null and refuses to write it, and writes the row's other fields all the same.
TEST_F(DbSchema, LongBinaryBytesAreKeptWholeAndRecordsetsLeaveThemAlone)
{
    db.createTable({QStringLiteral("Formen"),
                    {FieldDef::counter(QStringLiteral("Lnummer")), FieldDef::of(QStringLiteral("Jahr"), FieldType::Integer),
                     FieldDef::of(QStringLiteral("Form"), FieldType::LongBinary)},
                    {{QStringLiteral("Lnummer"), {QStringLiteral("Lnummer")}, true, true}}});
    addRow(QStringLiteral("Formen"), {{QStringLiteral("Jahr"), 2025}});
    addRow(QStringLiteral("Formen"), {{QStringLiteral("Jahr"), 2026}});
    addRow(QStringLiteral("Formen"), {{QStringLiteral("Jahr"), 2026}});
    // The length is given because the literal contains zeros: without it the array would end
    // before the third byte and hold 2 bytes instead of 9. The bytes ff and fe occur in no valid
    // UTF-8 text.
    const QByteArray bytes("\x01\x03\x00\x00\x00\xff\xfe\x00\xc3", 9);
    // Row 3 is addressed by its counter value, with the table and field names in another case than
    // they were created in.
    db.setBinary(QStringLiteral("formen"), QStringLiteral("FORM"), QStringLiteral("Lnummer"), 3, bytes);
    // Row 2 first gets a byte and then an empty value, so that the empty result below shows the
    // second write replacing the first, not a field that was never set.
    db.setBinary(QStringLiteral("Formen"), QStringLiteral("Form"), QStringLiteral("Lnummer"), 2, QByteArray("x"));
    db.setBinary(QStringLiteral("Formen"), QStringLiteral("Form"), QStringLiteral("Lnummer"), 2, QByteArray());

    // The last two arguments filter the rows: Jahr = 2026 leaves out row 1 and gives rows 2 and 3,
    // each as a pair of its Lnummer and its bytes.
    const auto of2026 = db.binaryValues(QStringLiteral("Formen"), QStringLiteral("Form"), QStringLiteral("Lnummer"),
                                        QStringLiteral("Jahr"), 2026);
    ASSERT_EQ(of2026.size(), 2);
    EXPECT_EQ(of2026[0].first.toLong(), 2);
    EXPECT_TRUE(of2026[0].second.isEmpty());
    EXPECT_EQ(of2026[1].first.toLong(), 3);
    EXPECT_EQ(of2026[1].second, bytes);
    // Without a filter all three rows are listed, row 1 included, although no bytes were ever set
    // for it.
    EXPECT_EQ(db.binaryValues(QStringLiteral("Formen"), QStringLiteral("Form"), QStringLiteral("Lnummer")).size(), 3);

    auto rs = db.openRecordset(QStringLiteral("Select * from Formen where Lnummer = 3"));
    EXPECT_TRUE(rs->Fields(QStringLiteral("Form")).Value().isNull());
    rs->Edit();
    // The refusal comes from setValue itself and leaves the edit open, so Jahr can still be set
    // and stored by the same Update.
    EXPECT_EQ(errorOf([&] { rs->Fields(QStringLiteral("Form")).setValue(QStringLiteral("text")); }), err::DbFieldNotUpdatable);
    rs->Fields(QStringLiteral("Jahr")).setValue(2027);
    rs->Update();
    // Row 3 is the only one with Jahr 2027 now, so finding it shows that the update was stored,
    // and its bytes show that the update did not overwrite the field with the Null the recordset
    // reads.
    EXPECT_EQ(db.binaryValues(QStringLiteral("Formen"), QStringLiteral("Form"), QStringLiteral("Lnummer"),
                              QStringLiteral("Jahr"), 2027)[0].second, bytes);
    EXPECT_EQ(errorOf([&] { db.binaryValues(QStringLiteral("Formen"), QStringLiteral("Umriss"), QStringLiteral("Lnummer")); }),
              err::DbItemNotFound);
}

// A table's first row as the file holds it, with no catalogue: the file's own column names and each value's kind,
// nothing for a table without rows, and a table named with a quote found all the same.
TEST_F(DbSchema, TheFirstRowIsReadAsTheFileHoldsItWithoutTheCatalogue)
{
    // The quote in the name has to be doubled wherever the name is put into SQL, or the statement
    // would end the identifier after Sys.
    db.createTable({QStringLiteral("Sys\"tem"),
                    {FieldDef::of(QStringLiteral("Version"), FieldType::Integer), FieldDef::of(QStringLiteral("Faktor"), FieldType::Double),
                     FieldDef::text(QStringLiteral("Name"), 20, true), FieldDef::of(QStringLiteral("Leer"), FieldType::Long)},
                    {}});
    // Opened before there are rows and used again after they are added, so the second reading also
    // shows that this connection sees rows written by db.
    const Database other = Database::open(path, {true, true});
    EXPECT_TRUE(other.firstRow(QStringLiteral("Sys\"tem")).isEmpty());
    addRow(QStringLiteral("Sys\"tem"), {{QStringLiteral("Version"), Variant(3)}, {QStringLiteral("Faktor"), Variant(2.5)},
                                         {QStringLiteral("Name"), Variant(QStringLiteral("Hof 'Süd'"))}});
    // A second row with another Version, so that a reading of the wrong row would give 4 instead
    // of 3.
    addRow(QStringLiteral("Sys\"tem"), {{QStringLiteral("Version"), Variant(4)}});
    const QList<std::pair<QString, Variant>> zeile = other.firstRow(QStringLiteral("Sys\"tem"));
    ASSERT_EQ(zeile.size(), 4);
    EXPECT_EQ(zeile[0].first, QStringLiteral("Version"));
    EXPECT_EQ(zeile[0].second.toDouble(), 3);
    EXPECT_TRUE(zeile[0].second.isNumeric());
    EXPECT_EQ(zeile[1].second.toDouble(), 2.5);
    EXPECT_EQ(zeile[2].second.toString(), QStringLiteral("Hof 'Süd'"));
    // A column that was given no value still has its entry, with its name and Null, so the list
    // has one entry for each of the four columns.
    EXPECT_EQ(zeile[3].first, QStringLiteral("Leer"));
    EXPECT_TRUE(zeile[3].second.isNull());
}

// Names are compared without case and with ß equal to ss, for finding a table as well as for
// refusing a second one. Whatever spelling is asked for, the definition carries the name as it was
// created.
TEST_F(DbSchema, TablesAreFoundWithoutCaseAndWithSs)
{
    db.createTable({QStringLiteral("Maßnahmenarten"), {FieldDef::text(QStringLiteral("Name"), 20)}, {}});
    for (const char* name : {"Maßnahmenarten", "MASSNAHMENARTEN", "Massnahmenarten", "maßnahmenarten"})
        EXPECT_EQ(db.findTable(QString::fromUtf8(name))->name, QStringLiteral("Maßnahmenarten")) << name;
    // One s is not enough: ß stands for two, so this name differs from the table's by a letter.
    // findTable answers with an empty optional, while table throws DbItemNotFound.
    EXPECT_FALSE(db.findTable(QStringLiteral("Masnahmenarten")).has_value());
    EXPECT_EQ(errorOf([&] { db.table(QStringLiteral("Nirgends")); }), err::DbItemNotFound);
    EXPECT_EQ(errorOf([&] { db.createTable({QStringLiteral("MASSNAHMENARTEN"), {FieldDef::of(QStringLiteral("A"), FieldType::Long)}, {}}); }),
              err::DbTableExists);
    // Field names within one definition follow the same rule, so A and a are the same field and
    // the table is refused.
    EXPECT_EQ(errorOf([&] {
                  db.createTable({QStringLiteral("Doppelt"),
                                  {FieldDef::of(QStringLiteral("A"), FieldType::Long), FieldDef::of(QStringLiteral("a"), FieldType::Long)}, {}});
              }),
              err::DbFieldDefinedTwice);
}

// Reads the fixture's indexes from the catalogue, then tries the refusals of createIndex. The two
// flags at the end of an index definition are primary and unique, in this order.
TEST_F(DbSchema, IndexesAreCatalogedAndEnforced)
{
    const TableDef t = db.table(QStringLiteral("Kulturen"));
    ASSERT_EQ(t.indexes.size(), 2);
    EXPECT_EQ(t.indexes[0].name, QStringLiteral("Lnummer"));
    EXPECT_TRUE(t.indexes[0].primary);
    EXPECT_EQ(t.indexes[1].name, QStringLiteral("Nummer"));
    EXPECT_TRUE(t.indexes[1].unique);
    EXPECT_FALSE(t.indexes[1].primary);
    // The name alone decides here, compared without case: the new index is on another field, but
    // Nummer and nummer are the same index name.
    EXPECT_EQ(errorOf([&] { db.createIndex(QStringLiteral("Kulturen"), {QStringLiteral("nummer"), {QStringLiteral("Name")}, false, true}); }),
              err::DbIndexExists);
    EXPECT_EQ(errorOf([&] { db.createIndex(QStringLiteral("Kulturen"), {QStringLiteral("P2"), {QStringLiteral("Name")}, true, true}); }),
              err::DbPrimaryKeyExists);
    // The same index name on another table is its own index.
    db.createIndex(QStringLiteral("Anbau"), {QStringLiteral("Nummer"), {QStringLiteral("Jahr"), QStringLiteral("Teilfläche")}, false, false});
    // A new index is appended, so the last one is the one just made. Its fields keep the order
    // given, which matters for an index over several fields.
    EXPECT_EQ(db.table(QStringLiteral("anbau")).indexes.back().fields,
              (QStringList{QStringLiteral("Jahr"), QStringLiteral("Teilfläche")}));
    // Existing duplicates refuse a unique index.
    EXPECT_EQ(errorOf([&] { db.createIndex(QStringLiteral("Anbau"), {QStringLiteral("U"), {QStringLiteral("Jahr")}, false, true}); }),
              err::DbDuplicateKey);
}

// Follows a relation through its life: made over existing rows, enforced on adding and deleting,
// refused a second time under the same name, and listed by relations and schemaForeignKeys. Making
// it rebuilds the detail table, so rows, index and counter are checked afterwards.
TEST_F(DbSchema, RelationKeepsRowsAndRefusesBrokenReferences)
{
    db.createTable(planTables(QStringLiteral("PSMplan"), QString()));
    db.createTable(planTables(QStringLiteral("PSMplandetails"), QStringLiteral("PSMplan")));
    // The counters give the plans the numbers 1 and 2. Both detail rows refer to plan 1, and the
    // one deleted next had the highest number, 2.
    addRow(QStringLiteral("PSMplan"), {{"Bezeichnung", "Plan 1"}});
    addRow(QStringLiteral("PSMplan"), {{"Bezeichnung", "Plan 2"}});
    addRow(QStringLiteral("PSMplandetails"), {{"Bezeichnung", "a"}, {"PSMplan", 1}});
    addRow(QStringLiteral("PSMplandetails"), {{"Bezeichnung", "b"}, {"PSMplan", 1}});
    // Numbers handed out once are not handed out again after the rebuild.
    {
        auto rs = db.openRecordset(QStringLiteral("Select * from PSMplandetails where Bezeichnung = 'b'"));
        rs->Delete();
    }
    // The tables and the field are given as PSMPlan and PSMPlandetails, but the relation is
    // reported below in the spelling the tables were created with.
    db.createRelation({QStringLiteral("PSMplanPSMplandetails"), QStringLiteral("PSMPlan"), QStringLiteral("PSMPlandetails"),
                       {{QStringLiteral("Lnummer"), QStringLiteral("PSMPlan")}}});

    const QList<RelationDef> rels = db.relations();
    ASSERT_EQ(rels.size(), 1);
    EXPECT_EQ(rels[0].name, QStringLiteral("PSMplanPSMplandetails"));
    EXPECT_EQ(rels[0].table, QStringLiteral("PSMplan"));
    EXPECT_EQ(rels[0].foreignTable, QStringLiteral("PSMplandetails"));
    // Still only the index on Lnummer: the rebuild keeps it, and the relation adds no index of its
    // own to the detail table.
    EXPECT_EQ(db.table(QStringLiteral("PSMplandetails")).indexes.size(), 1);
    EXPECT_EQ(db.openRecordset(QStringLiteral("Select * from PSMplandetails"))->RecordCount(), 1);

    auto details = db.openRecordset(QStringLiteral("Select * from PSMplandetails"));
    details->AddNew();
    details->Fields(QStringLiteral("PSMplan")) = Variant(99);
    // There is no plan 99. The refused Update keeps the new row pending, so correcting the field
    // and calling Update again is enough, without another AddNew.
    EXPECT_EQ(errorOf([&] { details->Update(); }), err::DbNoRelatedRecord);
    details->Fields(QStringLiteral("PSMplan")) = Variant::null();   // an empty reference is accepted
    details->Update();
    // The recordset is moved to the row just stored before it is read. Its number is 3: detail 2
    // was deleted before the rebuild, and a counter restarted from the highest number left would
    // have given 2.
    details->setBookmark(details->LastModified());
    EXPECT_EQ(details->Fields(QStringLiteral("Lnummer")).Value().toLong(), 3);

    // Sorted by number, so the recordset stands on plan 1, which detail a refers to. The refused
    // Delete leaves both plans in place.
    auto plans = db.openRecordset(QStringLiteral("Select * from PSMplan order by Lnummer"));
    EXPECT_EQ(errorOf([&] { plans->Delete(); }), err::DbRelatedRecordsExist);
    EXPECT_EQ(plans->RecordCount(), 2);
    plans->MoveNext();
    plans->Delete();   // plan 2 has no rows

    // The same relation again with its name in small letters: relation names are compared without
    // case too.
    EXPECT_EQ(errorOf([&] {
                  db.createRelation({QStringLiteral("psmplanpsmplandetails"), QStringLiteral("PSMplan"),
                                     QStringLiteral("PSMplandetails"), {{QStringLiteral("Lnummer"), QStringLiteral("PSMplan")}}});
              }),
              err::DbObjectExists);

    auto fks = db.schemaForeignKeys();
    ASSERT_EQ(fks->RecordCount(), 1);
    EXPECT_EQ(fks->Fields(QStringLiteral("PK_TABLE_NAME")).Value().toString(), QStringLiteral("PSMplan"));
    EXPECT_EQ(fks->Fields(QStringLiteral("FK_TABLE_NAME")).Value().toString(), QStringLiteral("PSMplandetails"));
    EXPECT_EQ(fks->Fields(QStringLiteral("PK_COLUMN_NAME")).Value().toString(), QStringLiteral("Lnummer"));
    EXPECT_EQ(fks->Fields(QStringLiteral("FK_COLUMN_NAME")).Value().toString(), QStringLiteral("PSMplan"));
    auto tables = db.schemaTables();
    QStringList names;
    // The first column holds the table name. The names come in the order of the schema, so the
    // detail table, last already, stays last after its rebuild.
    for (int r = 0; r < tables->rowCount(); ++r)
        names << tables->valueAt(r, 0).toString();
    EXPECT_EQ(names, (QStringList{"Kulturen", "Anbau", "Maßnahmen", "PSMplan", "PSMplandetails"}));
}

// Emptying a table is one statement: all rows go, or none when a relation still refers to one of them.
TEST_F(DbSchema, AllRowsOfATableGoAtOnceOrNoneWhileReferred)
{
    db.createTable(planTables(QStringLiteral("PSMplan"), QString()));
    db.createTable(planTables(QStringLiteral("PSMplandetails"), QStringLiteral("PSMplan")));
    db.createRelation({QStringLiteral("PSMplanPSMplandetails"), QStringLiteral("PSMPlan"), QStringLiteral("PSMPlandetails"),
                       {{QStringLiteral("Lnummer"), QStringLiteral("PSMPlan")}}});
    // The plans get the numbers 1 to 3 and the detail row refers to number 2. Plans 1 and 3 could
    // be deleted by themselves, so the count of 3 below shows that the refusal keeps them as well.
    for (int i = 0; i < 3; ++i)
        addRow(QStringLiteral("PSMplan"), {{"Bezeichnung", QStringLiteral("Plan %1").arg(i)}});
    addRow(QStringLiteral("PSMplandetails"), {{"Bezeichnung", "a"}, {"PSMplan", 2}});

    EXPECT_EQ(errorOf([&] { db.deleteAllRows(QStringLiteral("psmPLAN")); }), err::DbRelatedRecordsExist);
    EXPECT_EQ(db.openRecordset(QStringLiteral("Select * from PSMplan"))->RecordCount(), 3);
    // The details go first: once no row refers to a plan, the same call that was refused above
    // succeeds.
    db.deleteAllRows(QStringLiteral("PSMplandetails"));
    db.deleteAllRows(QStringLiteral("PSMplan"));
    EXPECT_EQ(db.openRecordset(QStringLiteral("Select * from PSMplan"))->RecordCount(), 0);
    EXPECT_EQ(errorOf([&] { db.deleteAllRows(QStringLiteral("Fehlt")); }), err::DbItemNotFound);
}

// A relation cannot be made over rows that already break it. The refusal must leave neither a
// relation nor a half-rebuilt table behind.
TEST_F(DbSchema, RelationOverBrokenRowsIsRefusedWhole)
{
    db.createTable(planTables(QStringLiteral("Saatplan"), QString()));
    db.createTable(planTables(QStringLiteral("Saatplandetails"), QStringLiteral("Saatplan")));
    // Accepted although Saatplan is empty, because no relation guards the field yet.
    addRow(QStringLiteral("Saatplandetails"), {{"Bezeichnung", "ohne Plan"}, {"Saatplan", 5}});
    EXPECT_EQ(errorOf([&] {
                  db.createRelation({QStringLiteral("SaatplanSaatplandetails"), QStringLiteral("Saatplan"),
                                     QStringLiteral("Saatplandetails"), {{QStringLiteral("Lnummer"), QStringLiteral("Saatplan")}}});
              }),
              err::DbNoRelatedRecord);
    EXPECT_TRUE(db.relations().isEmpty());
    EXPECT_EQ(db.openRecordset(QStringLiteral("Select * from Saatplandetails"))->RecordCount(), 1);
}

// A field added through one connection has to reach another that is already open, for reading the
// definition and for editing rows.
TEST_F(DbSchema, AddedFieldIsNullInOldRowsAndSeenByASecondConnection)
{
    // Opened before the field is added and asked for the table once, so that a definition it has
    // read already must be renewed later.
    const Database second = Database::open(path, {false, true});
    EXPECT_FALSE(second.table(QStringLiteral("Anbau")).field(QStringLiteral("QM")));
    db.addField(QStringLiteral("ANBAU"), FieldDef::of(QStringLiteral("QM"), FieldType::Long));
    EXPECT_EQ(errorOf([&] { db.addField(QStringLiteral("Anbau"), FieldDef::of(QStringLiteral("qm"), FieldType::Long)); }),
              err::DbFieldDefinedTwice);
    ASSERT_TRUE(second.table(QStringLiteral("Anbau")).field(QStringLiteral("qm")));
    auto rs = second.openRecordset(QStringLiteral("Select * from Anbau"));
    // The six fields Anbau had before and the new one.
    EXPECT_EQ(rs->FieldCount(), 7);
    EXPECT_TRUE(rs->Fields(QStringLiteral("QM")).Value().isNull());
    // Writing goes through the second connection as well, so its recordset must know the new field
    // as one it can update.
    rs->Edit();
    rs->Fields(QStringLiteral("QM")) = Variant(15000);
    rs->Update();
}

// Everything the catalogue answers, in its order, as text.
QString catalogueText(const Database& d)
{
    // Flags are written as 0 or 1 and the type as its number, so a difference in one property
    // changes the text. The index of planTables, for example, reads Lnummer(Lnummer)11, primary
    // and unique.
    QStringList out;
    for (const QString& name : d.tableNames()) {
        const TableDef t = d.table(name);
        QStringList fields, indexes;
        for (const FieldDef& f : t.fields)
            fields << QStringLiteral("%1:%2:%3:%4:%5").arg(f.name).arg(int(f.type)).arg(f.size).arg(f.allowZeroLength).arg(f.autoIncrement);
        for (const IndexDef& i : t.indexes)
            indexes << QStringLiteral("%1(%2)%3%4").arg(i.name, i.fields.join(QLatin1Char(','))).arg(i.primary).arg(i.unique);
        out << t.name + QLatin1Char(' ') + fields.join(QLatin1Char(' ')) + QLatin1String(" | ") + indexes.join(QLatin1Char(' '));
    }
    for (const RelationDef& r : d.relations()) {
        QStringList pairs;
        for (const RelationDef::Pair& p : r.fields)
            pairs << p.name + QLatin1Char('=') + p.foreignName;
        out << QStringLiteral("%1: %2 -> %3 %4").arg(r.name, r.table, r.foreignTable, pairs.join(QLatin1Char(',')));
    }
    return out.join(QLatin1Char('\n'));
}

// Each schema change of this connection updates its catalogue in place; what
// it answers must be what a connection reading the file afresh answers,
// order included (a table rebuilt for a relation moves to the end).
TEST_F(DbSchema, CatalogueAfterEachChangeIsWhatAFreshConnectionReads)
{
    // The order matters: later steps use the tables and fields of earlier ones, such as the index
    // on the field Sorte added just before. The names vary in case on purpose of the lookup, as
    // anbau and ANBAU for Anbau.
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"create", [&] { db.createTable(planTables(QStringLiteral("Düngeplan"), QString())); }},
        {"create child", [&] { db.createTable(planTables(QStringLiteral("Düngeplandetails"), QStringLiteral("Düngeplan"))); }},
        {"create after", [&] { db.createTable(planTables(QStringLiteral("Zuletzt"), QString())); }},
        {"add field", [&] { db.addField(QStringLiteral("anbau"), FieldDef::text(QStringLiteral("Sorte"), 30, true)); }},
        {"index", [&] { db.createIndex(QStringLiteral("ANBAU"), {QStringLiteral("JahrSorte"), {QStringLiteral("jahr"), QStringLiteral("sorte")}, false, true}); }},
        {"relation", [&] {
             db.createRelation({QStringLiteral("DüngeplanDetails"), QStringLiteral("Düngeplan"), QStringLiteral("Düngeplandetails"),
                                {{QStringLiteral("Lnummer"), QStringLiteral("Düngeplan")}}});
         }},
        {"relation of the first table", [&] {
             db.createRelation({QStringLiteral("KulturAnbau"), QStringLiteral("Kulturen"), QStringLiteral("Anbau"),
                                {{QStringLiteral("Lnummer"), QStringLiteral("Kultur")}}});
         }},
        {"refused relation", [&] {
             // This row refers to number 99, which Anbau does not have, so the relation is
             // refused. The row itself stays, and Maßnahmen must keep its place in the order.
             addRow(QStringLiteral("Maßnahmen"), {{"anbau", 99}});
             EXPECT_EQ(errorOf([&] {
                           db.createRelation({QStringLiteral("AnbauMaßnahmen"), QStringLiteral("Anbau"), QStringLiteral("Maßnahmen"),
                                              {{QStringLiteral("Lnummer"), QStringLiteral("anbau")}}});
                       }),
                       err::DbNoRelatedRecord);
         }},
        {"rolled back", [&] {
             // Never committed, so the end of the scope rolls both changes back. Within it the
             // catalogue has to show the new table; after it, the table and the field Menge must
             // be gone from the catalogue as from the file.
             Transaction t(db);
             db.createTable(planTables(QStringLiteral("Verworfen"), QString()));
             db.addField(QStringLiteral("Zuletzt"), FieldDef::of(QStringLiteral("Menge"), FieldType::Double));
             EXPECT_TRUE(db.findTable(QStringLiteral("verworfen")));
         }},
    };
    // A fresh connection is opened after every step, so a mismatch is reported with the step that
    // caused it.
    for (const auto& [name, step] : steps) {
        step();
        EXPECT_EQ(catalogueText(db), catalogueText(Database::open(path, {true, true}))) << name;
    }
    // The order traced: the fixture has Kulturen, Anbau, Maßnahmen, and the steps append
    // Düngeplan, Düngeplandetails, Zuletzt. The first relation moves Düngeplandetails to the end,
    // the second moves Anbau behind it. The refused relation and the rollback move nothing.
    EXPECT_EQ(db.tableNames(), (QStringList{"Kulturen", "Maßnahmen", "Düngeplan", "Zuletzt", "Düngeplandetails", "Anbau"}));
    EXPECT_FALSE(db.findTable(QStringLiteral("Verworfen")));
}

// Overwrites every second block of 4096 bytes, starting with the second: in a file of six blocks
// the ones at index 1, 3 and 5. The first stays whole, so the file still begins like a database
// and the damage shows only further in. The assertion inside ends this function, not the test
// calling it.
void damage(const QString& file)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const QByteArray junk(4096, '\xA5');
    for (qint64 page = 1; page * 4096 < f.size(); page += 2) {
        f.seek(page * 4096);
        f.write(junk);
    }
}

// Compacts a good file, then runs the same calls on a damaged file, a foreign file and a missing
// one. isIntact answers only true or false, while checkIntegrity tells by its error why a file
// fails.
TEST_F(DbSchema, CompactionCopiesTheRowsAndReportsBadFiles)
{
    // Enough rows to fill a number of pages, so that damage has blocks to hit behind the first.
    // With the fixture's 3 rows the copy must hold 303.
    for (int i = 0; i < 300; ++i)
        addRow(QStringLiteral("Maßnahmen"), {{"Nummer", i}, {"Datum", "20150101"}, {"Menge", double(i)}});
    db.close();
    const QString target = folders.dataFile(QStringLiteral("DATEN.SIC"));
    Database::compact(path, target);
    EXPECT_EQ(Database::open(target).openRecordset(QStringLiteral("Select * from Maßnahmen"))->RecordCount(), 303);
    EXPECT_TRUE(Database::isIntact(target));
    // errorOf gives 0 when nothing is thrown, so this is the check passing.
    EXPECT_EQ(errorOf([&] { Database::checkIntegrity(target); }), 0);
    // The target exists from the first compaction, and compact does not replace an existing file.
    EXPECT_EQ(errorOf([&] { Database::compact(path, target); }), err::DbDatabaseExists);

    damage(path);
    EXPECT_FALSE(Database::isIntact(path));
    EXPECT_EQ(errorOf([&] { Database::checkIntegrity(path); }), err::DbNotADatabase);
    EXPECT_EQ(errorOf([&] { Database::compact(path, folders.dataFile(QStringLiteral("B.SIC"))); }), err::DbNotADatabase);
    // A compaction that fails leaves no target file, which could otherwise be taken for a good
    // copy.
    EXPECT_FALSE(QFile::exists(folders.dataFile(QStringLiteral("B.SIC"))));

    const QString foreign = folders.dataFile(QStringLiteral("fremd.0801"));
    QFile f(foreign);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Text of 5400 bytes, longer than a page of 4096, so the file is refused for its content and
    // not for being too short.
    f.write(QByteArray("Standard Jet DB, not really").repeated(200));
    f.close();
    EXPECT_EQ(errorOf([&] { Database::open(foreign); }), err::DbNotADatabase);
    EXPECT_FALSE(Database::isIntact(foreign));
    EXPECT_EQ(errorOf([&] { Database::checkIntegrity(foreign); }), err::DbNotADatabase);
    EXPECT_FALSE(Database::isIntact(folders.dataFile(QStringLiteral("fehlt.0801"))));
    EXPECT_EQ(errorOf([&] { Database::checkIntegrity(folders.dataFile(QStringLiteral("fehlt.0801"))); }), err::DbFileNotFound);
    EXPECT_EQ(errorOf([&] { Database::compact(foreign, folders.dataFile(QStringLiteral("C.SIC"))); }), err::DbNotADatabase);
    EXPECT_EQ(errorOf([&] { Database::open(folders.dataFile(QStringLiteral("fehlt.0801"))); }), err::DbFileNotFound);
}

// Another connection holds the file locked, and opening, compacting and checking must all report
// it as in use.
TEST_F(DbSchema, FileHeldElsewhereIsReportedAs3051)
{
    // The fixture's connection is closed first, so that it cannot stand in the way of the
    // exclusive lock taken below.
    db.close();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &other), SQLITE_OK);
    // In exclusive locking mode the engine keeps its lock after COMMIT until the connection
    // closes. BEGIN EXCLUSIVE takes the lock at once, so no write is needed.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(errorOf([&] { Database::open(path); }), err::DbFileInUse);
    EXPECT_EQ(errorOf([&] { Database::compact(path, folders.dataFile(QStringLiteral("D.SIC"))); }), err::DbFileInUse);
    // A file that cannot be read now is not taken for a damaged one.
    EXPECT_EQ(errorOf([&] { Database::checkIntegrity(path); }), err::DbFileInUse);
    // Closing releases the lock, and the same file then opens with its 4 rows.
    sqlite3_close(other);
    EXPECT_EQ(Database::open(path).openRecordset(QStringLiteral("Select * from Kulturen"))->RecordCount(), 4);
}

TEST_F(DbSchema, ReadOnlyOpeningRefusesWrites)
{
    const Database ro = Database::open(path, {true, false});
    auto rs = ro.openRecordset(QStringLiteral("Select * from Kulturen"));
    EXPECT_EQ(rs->RecordCount(), 4);
    // Reading works, but Edit is refused at once, before a field is set or Update is called.
    EXPECT_EQ(errorOf([&] { rs->Edit(); }), err::DbReadOnly);
}

// A Transaction rolls back at the end of its scope unless commit was called. Transactions can be
// nested, and an inner one can be undone without losing the outer one's work.
TEST_F(DbSchema, TransactionsMakeMultiTableSavesAtomic)
{
    {
        Transaction t(db);
        addRow(QStringLiteral("Anbau"), {{"Jahr", 2017}});
        addRow(QStringLiteral("Maßnahmen"), {{"Nummer", 9}});
        // No commit: the scope rolls back.
    }
    EXPECT_EQ(db.openRecordset(QStringLiteral("Select * from Anbau where Jahr = 2017"))->RecordCount(), 0);
    EXPECT_EQ(db.openRecordset(QStringLiteral("Select * from Maßnahmen where Nummer = 9"))->RecordCount(), 0);
    {
        Transaction t(db);
        addRow(QStringLiteral("Anbau"), {{"Jahr", 2017}});
        // The inner level covers only the row in Maßnahmen. Its rollback removes that row, and the
        // outer commit keeps the one in Anbau, so the counts below are 1 and 0.
        db.beginTrans();   // nested
        addRow(QStringLiteral("Maßnahmen"), {{"Nummer", 9}});
        db.rollback();
        t.commit();
    }
    EXPECT_EQ(db.openRecordset(QStringLiteral("Select * from Anbau where Jahr = 2017"))->RecordCount(), 1);
    EXPECT_EQ(db.openRecordset(QStringLiteral("Select * from Maßnahmen where Nummer = 9"))->RecordCount(), 0);
    // Both levels are closed, so a further commit has nothing to act on and reports
    // DbNoTransaction.
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(errorOf([&] { db.commitTrans(); }), err::DbNoTransaction);
}

} // namespace

} // namespace fq::test
