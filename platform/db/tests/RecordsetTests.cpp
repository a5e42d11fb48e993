// The recordset as the windows walk and write it: position, counting,
// bookmarks, finding, editing and appending, and the values a field accepts.

#include "DbFixture.h"

#include "platform/db/Connection.h"
#include "platform/db/DbErrors.h"
#include "platform/db/RecordsetData.h"

#include <sqlite3.h>

#include <functional>
#include <utility>
#include <vector>

namespace fq::test {

namespace {

using DbRecordset = DbFixture;

QString names(Recordset& rs)
{
    QStringList out;
    for (int r = 0; r < rs.rowCount(); ++r)
        out << rs.valueAt(r, rs.fieldIndex(QStringLiteral("Name"))).toString();
    return out.join(QLatin1Char(';'));
}

TEST_F(DbRecordset, WalksForwardAndBackBetweenBofAndEof)
{
    auto rs = db.openRecordset(QStringLiteral("Select * from Kulturen order by Nummer"));
    EXPECT_EQ(rs->RecordCount(), 4);
    EXPECT_FALSE(rs->IsBOF());
    EXPECT_EQ(rs->AbsolutePosition(), 0);
    QStringList seen;
    while (!rs->IsEOF()) {
        seen << rs->Fields(QStringLiteral("name")).Value().toString();
        rs->MoveNext();
    }
    EXPECT_EQ(seen.join(';'), QStringLiteral("Weizen;gerste;Äpfel;ärbse"));
    EXPECT_EQ(rs->AbsolutePosition(), -1);
    EXPECT_EQ(errorOf([&] { rs->MoveNext(); }), err::DbNoCurrentRecord);
    EXPECT_EQ(errorOf([&] { rs->Fields(QStringLiteral("Name")).Value(); }), err::DbNoCurrentRecord);
    rs->MovePrevious();
    EXPECT_EQ(rs->Fields(0).Value().toLong(), 4);
    rs->MoveFirst();
    rs->MovePrevious();
    EXPECT_TRUE(rs->IsBOF());
    EXPECT_EQ(errorOf([&] { rs->MovePrevious(); }), err::DbNoCurrentRecord);
    rs->Move(2);
    EXPECT_EQ(rs->Fields(QStringLiteral("Name")).Value().toString(), QStringLiteral("gerste"));
    rs->MoveLast();
    EXPECT_EQ(rs->PercentPosition(), 75.0);
    rs->setPercentPosition(50);
    EXPECT_EQ(rs->AbsolutePosition(), 2);
}

TEST_F(DbRecordset, EmptyRecordsetIsBofAndEof)
{
    auto rs = db.openRecordset(QStringLiteral("Select * from Kulturen where Nummer = 99"));
    EXPECT_TRUE(rs->IsBOF());
    EXPECT_TRUE(rs->IsEOF());
    EXPECT_EQ(rs->RecordCount(), 0);
    EXPECT_EQ(errorOf([&] { rs->MoveFirst(); }), err::DbNoCurrentRecord);
    EXPECT_EQ(errorOf([&] { rs->Edit(); }), err::DbNoCurrentRecord);
    EXPECT_EQ(errorOf([&] { rs->Delete(); }), err::DbNoCurrentRecord);
}

TEST_F(DbRecordset, FieldsByNameAndPositionWithTypes)
{
    auto rs = db.openRecordset(QStringLiteral("Select * from Kulturen where Nummer = 3"));
    struct Expect {
        int position;
        const char* name;
        FieldType type;
        int size;
    };
    const Expect fields[] = {
        {0, "Lnummer", FieldType::Long, 4},   {1, "Nummer", FieldType::Integer, 2},  {2, "Name", FieldType::Text, 20},
        {3, "Aktiv", FieldType::Integer, 2},  {4, "Preis", FieldType::Currency, 8}, {5, "Düngen", FieldType::Boolean, 1},
        {6, "Anmerkung", FieldType::Memo, 0}, {7, "Datum", FieldType::Text, 8},
    };
    ASSERT_EQ(rs->FieldCount(), 8);
    for (const Expect& e : fields) {
        Field f = rs->Fields(e.position);
        EXPECT_EQ(f.Name(), QString::fromUtf8(e.name));
        EXPECT_EQ(f.Type(), int(e.type)) << e.name;
        EXPECT_EQ(f.Size(), e.size) << e.name;
        EXPECT_EQ(rs->Fields(QString::fromUtf8(e.name).toUpper()).OrdinalPosition(), e.position);
    }
    EXPECT_TRUE(rs->Fields(QStringLiteral("Preis")).Value().isNull());
    EXPECT_TRUE(rs->Fields(QStringLiteral("Düngen")).Value().isNull());
    EXPECT_EQ(rs->Fields(QStringLiteral("Aktiv")).Value().type(), VarType::Integer);
    EXPECT_EQ(errorOf([&] { rs->Fields(QStringLiteral("Gibtsnicht")); }), err::DbItemNotFound);
    EXPECT_EQ(errorOf([&] { rs->Fields(8); }), err::DbItemNotFound);

    auto first = db.openRecordset(QStringLiteral("Select * from Kulturen where Nummer = 1"));
    EXPECT_EQ(first->Fields(QStringLiteral("Preis")).Value().type(), VarType::Currency);
    EXPECT_EQ(first->Fields(QStringLiteral("Preis")).Value().toCurrency().scaled, 125000);
    EXPECT_TRUE(first->Fields(QStringLiteral("Düngen")).Value().sameAs(Variant(true)));
}

TEST_F(DbRecordset, AppendedRowStaysAtTheEndAndLastModifiedFindsIt)
{
    auto rs = db.openRecordset(QStringLiteral("Select * from Kulturen order by Nummer"));
    rs->MoveNext();
    rs->AddNew();
    EXPECT_EQ(rs->EditMode(), dbEditAdd);
    rs->Fields(QStringLiteral("Nummer")) = Variant(0);
    rs->Fields(QStringLiteral("Name")) = Variant("Mais");
    rs->Update();
    EXPECT_EQ(rs->EditMode(), dbEditNone);
    EXPECT_EQ(rs->RecordCount(), 5);
    EXPECT_EQ(names(*rs), QStringLiteral("Weizen;gerste;Äpfel;ärbse;Mais"));
    // The row current before the append stays current.
    EXPECT_EQ(rs->Fields(QStringLiteral("Name")).Value().toString(), QStringLiteral("gerste"));
    rs->setBookmark(rs->LastModified());
    EXPECT_EQ(rs->Fields(QStringLiteral("Name")).Value().toString(), QStringLiteral("Mais"));
    EXPECT_EQ(rs->Fields(QStringLiteral("Lnummer")).Value().toLong(), 5);
    rs->Requery();
    EXPECT_EQ(names(*rs), QStringLiteral("Mais;Weizen;gerste;Äpfel;ärbse"));
}

// A query run before is kept prepared; when another program changes the file's schema in between, the next run
// sees the table as it now is, with the new column typed from the file's catalogue.
TEST_F(DbRecordset, KeptQueryFollowsASchemaChangedElsewhere)
{
    const QString sql = QStringLiteral("Select * from Anbau where Jahr = ?");
    EXPECT_EQ(db.openRecordset(sql, {Variant(2015)})->FieldCount(), 6);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "ALTER TABLE Anbau ADD COLUMN Sortenname TEXT(30)", nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "UPDATE Anbau SET Sortenname = 'Capo' WHERE Jahr = 2015", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    auto rs = db.openRecordset(sql, {Variant(2015)});
    ASSERT_EQ(rs->FieldCount(), 7);
    EXPECT_EQ(rs->RecordCount(), 2);
    EXPECT_EQ(rs->Fields(QStringLiteral("Sortenname")).Value().toString(), QStringLiteral("Capo"));
    EXPECT_EQ(rs->Fields(QStringLiteral("Sortenname")).Type(), int(FieldType::Text));
}

// An appended row is kept in the recordset in the file's own forms: every field must read, type and value, as a
// new query of the row reads it.
TEST_F(DbRecordset, AppendedRowReadsAsTheFileGivesItBack)
{
    struct Case {
        const char* field;
        Variant value;
    };
    const Case cases[] = {{"Nummer", Variant(-7)},
                          {"Name", Variant("Ölkürbis")},
                          {"Aktiv", Variant::null()},
                          {"Preis", Variant(Currency::fromScaled(12345678))},
                          {"Düngen", Variant(true)},
                          {"Anmerkung", Variant(QString(3000, u'ß'))},
                          {"Datum", Variant("")}};
    auto rs = db.openRecordset(QStringLiteral("Select * from Kulturen where 1 = 0"));
    rs->AddNew();
    for (const Case& c : cases)
        rs->Fields(QString::fromUtf8(c.field)) = c.value;
    rs->Update();
    rs->setBookmark(rs->LastModified());
    auto fresh = db.openRecordset(QStringLiteral("Select * from Kulturen where Lnummer = ?"), {rs->Fields(QStringLiteral("Lnummer")).Value()});
    ASSERT_EQ(fresh->RecordCount(), 1);
    for (int i = 0; i < rs->FieldCount(); ++i)
        EXPECT_TRUE(rs->Fields(i).Value().sameAs(fresh->Fields(i).Value())) << rs->Fields(i).Name().toStdString();
    EXPECT_EQ(rs->Fields(QStringLiteral("Preis")).Value().toCurrency().scaled, 12345678);
    EXPECT_TRUE(rs->Fields(QStringLiteral("Aktiv")).Value().isNull());
}

// Edit copies nothing: a field reads as the row has it until it is assigned, and again after a cancel.
TEST_F(DbRecordset, EditReadsTheRowUntilAFieldIsAssigned)
{
    auto rs = db.openRecordset(QStringLiteral("Select * from Kulturen where Nummer = 1"));
    rs->Edit();
    EXPECT_EQ(rs->Fields(QStringLiteral("Name")).Value().toString(), QStringLiteral("Weizen"));
    rs->Fields(QStringLiteral("Name")) = Variant("Dinkel");
    EXPECT_EQ(rs->Fields(QStringLiteral("Name")).Value().toString(), QStringLiteral("Dinkel"));
    EXPECT_EQ(rs->Fields(QStringLiteral("Preis")).Value().toCurrency().scaled, 125000);
    rs->CancelUpdate();
    EXPECT_EQ(rs->Fields(QStringLiteral("Name")).Value().toString(), QStringLiteral("Weizen"));
    rs->Edit();
    rs->Fields(QStringLiteral("Aktiv")) = Variant::null();
    rs->Update();
    EXPECT_TRUE(rs->Fields(QStringLiteral("Aktiv")).Value().isNull());
    EXPECT_EQ(rs->Fields(QStringLiteral("Name")).Value().toString(), QStringLiteral("Weizen"));
}

// Recordsets of one query run one after the other, as a window saves a record through a new recordset each time:
// whatever the one before assigned, and however it ended, the next one edits and appends from its own row.
TEST_F(DbRecordset, EachRecordsetOfAQueryEditsFromItsOwnRow)
{
    const QString sql = QStringLiteral("Select * from Kulturen where Nummer = ?");
    const std::vector<std::pair<const char*, std::function<void(Recordset&)>>> endings = {
        {"written", [](Recordset& rs) { rs.Update(); }},
        {"cancelled", [](Recordset& rs) { rs.CancelUpdate(); }},
        {"closed while editing", [](Recordset&) {}},
    };
    for (const auto& [ending, end] : endings) {
        SCOPED_TRACE(ending);
        {
            auto before = db.openRecordset(sql, {Variant(11)});
            before->Edit();
            before->Fields(QStringLiteral("Name")) = Variant("Linse");
            before->Fields(QStringLiteral("Preis")) = Variant(4.5);
            end(*before);
        }
        {
            auto rs = db.openRecordset(sql, {Variant(2)});
            rs->AddNew();
            for (int i = 0; i < rs->FieldCount(); ++i)
                EXPECT_TRUE(rs->Fields(i).Value().isNull()) << rs->Fields(i).Name().toStdString();
            rs->CancelUpdate();
            rs->Edit();
            EXPECT_EQ(rs->Fields(QStringLiteral("Name")).Value().toString(), QStringLiteral("gerste"));
            EXPECT_EQ(rs->Fields(QStringLiteral("Preis")).Value().toCurrency().scaled, 72500);
            rs->Fields(QStringLiteral("Aktiv")) = Variant(1);
            rs->Update();
        }
        auto again = db.openRecordset(sql, {Variant(2)});
        EXPECT_EQ(again->Fields(QStringLiteral("Name")).Value().toString(), QStringLiteral("gerste"));
        EXPECT_EQ(again->Fields(QStringLiteral("Preis")).Value().toCurrency().scaled, 72500);
        EXPECT_EQ(again->Fields(QStringLiteral("Aktiv")).Value().toLong(), 1);
    }
}

// A loop of appends through one recordset: each new row starts empty, whatever the row before was given.
TEST_F(DbRecordset, EachAppendStartsFromAnEmptyRow)
{
    auto rs = db.openRecordset(QStringLiteral("Select * from Kulturen where 1 = 0"));
    rs->AddNew();
    rs->Fields(QStringLiteral("Nummer")) = Variant(20);
    rs->Fields(QStringLiteral("Name")) = Variant("Linse");
    rs->Fields(QStringLiteral("Preis")) = Variant(4.5);
    rs->Update();
    rs->AddNew();
    for (int i = 0; i < rs->FieldCount(); ++i)
        EXPECT_TRUE(rs->Fields(i).Value().isNull()) << rs->Fields(i).Name().toStdString();
    rs->Fields(QStringLiteral("Nummer")) = Variant(21);
    rs->Update();
    const int last = rs->rowCount() - 1;
    EXPECT_TRUE(rs->valueAt(last, rs->fieldIndex(QStringLiteral("Name"))).isNull());
    EXPECT_EQ(rs->valueAt(last, rs->fieldIndex(QStringLiteral("Nummer"))).toLong(), 21);
    auto stored = db.openRecordset(QStringLiteral("Select * from Kulturen where Nummer = 21"));
    ASSERT_EQ(stored->RecordCount(), 1);
    EXPECT_TRUE(stored->Fields(QStringLiteral("Name")).Value().isNull());
    EXPECT_TRUE(stored->Fields(QStringLiteral("Preis")).Value().isNull());
    EXPECT_EQ(stored->Fields(QStringLiteral("Lnummer")).Value().toLong(),
              rs->valueAt(last, rs->fieldIndex(QStringLiteral("Lnummer"))).toLong());
}

TEST_F(DbRecordset, EditWritesThroughTheRowKey)
{
    auto rs = db.openRecordset(QStringLiteral("Select Name, Preis from Kulturen where Nummer = 2"));
    const BookmarkId mark = rs->Bookmark();
    rs->Edit();
    EXPECT_EQ(rs->EditMode(), dbEditInProgress);
    rs->Fields(QStringLiteral("Preis")) = Variant("3,5");
    EXPECT_EQ(rs->Fields(QStringLiteral("Preis")).Value().toCurrency().scaled, 35000);
    rs->Update();
    EXPECT_EQ(rs->LastModified(), mark);
    auto check = db.openRecordset(QStringLiteral("Select * from Kulturen where Preis = 3.5"));
    ASSERT_EQ(check->RecordCount(), 1);
    EXPECT_EQ(check->Fields(QStringLiteral("Nummer")).Value().toLong(), 2);

    rs->Edit();
    rs->Fields(QStringLiteral("Name")) = Variant("Hafer");
    rs->CancelUpdate();
    EXPECT_EQ(rs->Fields(QStringLiteral("Name")).Value().toString(), QStringLiteral("gerste"));
    EXPECT_EQ(errorOf([&] { rs->Update(); }), err::DbUpdateWithoutEdit);
    EXPECT_EQ(errorOf([&] { rs->Fields(QStringLiteral("Name")) = Variant("x"); }), err::DbUpdateWithoutEdit);
}

TEST_F(DbRecordset, EditsBothTablesOfAJoin)
{
    auto rs = db.openRecordset(QStringLiteral(
        "Select Anbau.Fläche, Kulturen.Name from Anbau inner join Kulturen on Anbau.Kultur = Kulturen.Lnummer "
        "where Anbau.Lnummer = 2"));
    rs->Edit();
    rs->Fields(QStringLiteral("Fläche")) = Variant(9.5);
    rs->Fields(QStringLiteral("Name")) = Variant("Gerste");
    rs->Update();
    EXPECT_EQ(db.openRecordset(QStringLiteral("Select * from Anbau where Fläche = 9.5"))->RecordCount(), 1);
    EXPECT_EQ(db.openRecordset(QStringLiteral("Select * from Kulturen where Name = 'Gerste' and Nummer = 2"))->RecordCount(), 1);
    EXPECT_EQ(errorOf([&] { rs->AddNew(); }), err::DbReadOnly);
}

TEST_F(DbRecordset, FailedUpdateKeepsTheAppendPending)
{
    auto rs = db.openRecordset(QStringLiteral("Select * from Kulturen"));
    rs->AddNew();
    rs->Fields(QStringLiteral("Nummer")) = Variant(1);   // Nummer is unique
    rs->Fields(QStringLiteral("Name")) = Variant("Doppelt");
    EXPECT_EQ(errorOf([&] { rs->Update(); }), err::DbDuplicateKey);
    EXPECT_EQ(rs->EditMode(), dbEditAdd);
    EXPECT_EQ(rs->Fields(QStringLiteral("Name")).Value().toString(), QStringLiteral("Doppelt"));
    rs->Fields(QStringLiteral("Nummer")) = Variant(12);
    rs->Update();
    EXPECT_EQ(rs->RecordCount(), 5);
}

TEST_F(DbRecordset, DeletedRowIsSkipped)
{
    auto rs = db.openRecordset(QStringLiteral("Select * from Kulturen order by Nummer"));
    rs->MoveNext();
    rs->Delete();
    EXPECT_EQ(errorOf([&] { rs->Fields(QStringLiteral("Name")).Value(); }), err::DbRecordDeleted);
    EXPECT_EQ(rs->RecordCount(), 3);
    rs->MoveNext();
    EXPECT_EQ(rs->Fields(QStringLiteral("Name")).Value().toString(), QStringLiteral("Äpfel"));
    rs->MovePrevious();
    EXPECT_EQ(rs->Fields(QStringLiteral("Name")).Value().toString(), QStringLiteral("Weizen"));
    EXPECT_EQ(names(*rs), QStringLiteral("Weizen;Äpfel;ärbse"));
    EXPECT_EQ(db.openRecordset(QStringLiteral("Select * from Kulturen"))->RecordCount(), 3);
}

TEST_F(DbRecordset, RowDeletedElsewhereIsNotWrittenSilently)
{
    auto first = db.openRecordset(QStringLiteral("Select * from Kulturen where Nummer = 2"));
    auto second = db.openRecordset(QStringLiteral("Select * from Kulturen where Nummer = 2"));
    second->Delete();
    first->Edit();
    first->Fields(QStringLiteral("Name")) = Variant("Hafer");
    EXPECT_EQ(errorOf([&] { first->Update(); }), err::DbRecordDeleted);
    EXPECT_EQ(first->EditMode(), dbEditInProgress);
}

TEST_F(DbRecordset, AssignedValuesFollowTheFieldType)
{
    auto rs = db.openRecordset(QStringLiteral("Select * from Kulturen where Nummer = 1"));
    rs->Edit();
    struct Case {
        const char* field;
        Variant value;
        int error;
    };
    const Case cases[] = {
        {"Nummer", Variant(40000), err::Overflow},
        {"Nummer", Variant("abc"), err::TypeMismatch},
        {"Nummer", Variant(4.5), 0},
        {"Aktiv", Variant(-1), 0},
        {"Name", Variant("Ein viel zu langer Name"), err::DbFieldTooSmall},
        {"Name", Variant(""), err::DbZeroLengthNotAllowed},
        {"Anmerkung", Variant(""), err::DbZeroLengthNotAllowed},
        {"Anmerkung", Variant(" "), 0},
        {"Datum", Variant(""), 0},
        {"Preis", Variant(1e300), err::Overflow},
        {"Lnummer", Variant(7), err::DbFieldNotUpdatable},
        {"Düngen", Variant(5), 0},
        {"Name", Variant::null(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorOf([&] { rs->Fields(QString::fromUtf8(c.field)) = c.value; }), c.error) << c.field;
    EXPECT_TRUE(rs->Fields(QStringLiteral("Nummer")).Value().sameAs(Variant::integer(4)));   // half to even
    EXPECT_TRUE(rs->Fields(QStringLiteral("Düngen")).Value().sameAs(Variant(true)));
    rs->Update();
    auto back = db.openRecordset(QStringLiteral("Select * from Kulturen where Nummer = 4 and Aktiv = -1"));
    ASSERT_EQ(back->RecordCount(), 1);
    EXPECT_TRUE(back->Fields(QStringLiteral("Name")).Value().isNull());
    EXPECT_EQ(back->Fields(QStringLiteral("Anmerkung")).Value().toString(), QStringLiteral(" "));
    EXPECT_EQ(db.openRecordset(QStringLiteral("Select * from Kulturen where Düngen = -1"))->RecordCount(), 1);
}

// Values as another program may have stored them (SQLite keeps any storage in
// any column): each field reads as its classic type on every read, computed
// columns by what they hold, and a written value as it was assigned.
TEST_F(DbRecordset, StoredValuesReadAsTheFieldTypeOnEveryRead)
{
    db.createTable({QStringLiteral("Werte"),
                    {FieldDef::counter(QStringLiteral("Lnummer")), FieldDef::of(QStringLiteral("Ja"), FieldType::Boolean),
                     FieldDef::of(QStringLiteral("Klein"), FieldType::Byte), FieldDef::of(QStringLiteral("Kurz"), FieldType::Integer),
                     FieldDef::of(QStringLiteral("Lang"), FieldType::Long), FieldDef::of(QStringLiteral("Geld"), FieldType::Currency),
                     FieldDef::of(QStringLiteral("Einfach"), FieldType::Single),
                     FieldDef::of(QStringLiteral("Doppelt"), FieldType::Double), FieldDef::of(QStringLiteral("Am"), FieldType::Date),
                     FieldDef::text(QStringLiteral("Name"), 20), FieldDef::memo(QStringLiteral("Notiz"))},
                    {}});
    ASSERT_EQ(sqlite3_exec(db.connection()->db(),
                           "INSERT INTO Werte (Ja, Klein, Kurz, Lang, Geld, Einfach, Doppelt, Am, Name, Notiz) VALUES "
                           "(-1, 200, -5, 70000, 12.3456, 1.5, 2.25, 45292.5, 'Äpfel', ''), "
                           "('wahr', 300, 40000, 'abc', 3, 2, 7, 45292, 42, NULL)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    const Variant expected[2][12] = {
        {Variant(true), Variant::byte(200), Variant::integer(-5), Variant(70000), Variant(Currency::fromScaled(123456)),
         Variant(1.5f), Variant(2.25), Variant::date(45292.5), Variant("Äpfel"), Variant(""), Variant(-10), Variant("Äpfel!")},
        {Variant("wahr"), Variant(300), Variant(40000), Variant("abc"), Variant(Currency::fromScaled(30000)), Variant(2.0f),
         Variant(7.0), Variant::date(45292.0), Variant("42"), Variant::null(), Variant(80000), Variant("42!")},
    };
    auto rs = db.openRecordset(QStringLiteral("Select Ja, Klein, Kurz, Lang, Geld, Einfach, Doppelt, Am, Name, Notiz, "
                                              "Kurz * 2 as K2, Name & '!' as N2 from Werte order by Lnummer"));
    ASSERT_EQ(rs->RecordCount(), 2);
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 12; ++column)
            for (int read = 0; read < 2; ++read) {
                EXPECT_TRUE(rs->valueAt(row, column).sameAs(expected[row][column]))
                    << row << "/" << rs->Fields(column).Name().toStdString() << ": "
                    << debugText(rs->valueAt(row, column)).toStdString();
            }
    EXPECT_EQ(rs->Fields(QStringLiteral("K2")).fieldType(), FieldType::Long);
    EXPECT_EQ(rs->Fields(QStringLiteral("N2")).fieldType(), FieldType::Text);

    rs->Edit();
    EXPECT_TRUE(rs->Fields(QStringLiteral("Geld")).Value().sameAs(expected[0][4]));
    rs->Fields(QStringLiteral("Name")) = Variant("Birne");
    rs->Fields(QStringLiteral("Geld")) = Variant(2.5);
    rs->Update();
    for (int read = 0; read < 2; ++read) {
        EXPECT_TRUE(rs->Fields(QStringLiteral("Name")).Value().sameAs(Variant("Birne")));
        EXPECT_TRUE(rs->Fields(QStringLiteral("Geld")).Value().sameAs(Variant(Currency::fromScaled(25000))));
        EXPECT_TRUE(rs->Fields(QStringLiteral("Am")).Value().sameAs(expected[0][7]));
    }
    rs->setSort(QStringLiteral("Name"));
    EXPECT_EQ(rs->valueAt(0, rs->fieldIndex(QStringLiteral("Name"))).toString(), QStringLiteral("42"));
    rs->FindFirst(QStringLiteral("Name = 'BIRNE' and Notiz = ''"));
    EXPECT_FALSE(rs->NoMatch());
    EXPECT_EQ(rs->AbsolutePosition(), 1);
    rs->FindFirst(QStringLiteral("Notiz is null and Lang = 'abc'"));
    EXPECT_EQ(rs->AbsolutePosition(), 0);
}

TEST_F(DbRecordset, FindMovesToMatchesOrKeepsTheRow)
{
    auto rs = db.openRecordset(QStringLiteral("Select * from Kulturen order by Nummer"));
    rs->FindFirst(QStringLiteral("Aktiv = 1"));
    EXPECT_FALSE(rs->NoMatch());
    EXPECT_EQ(rs->AbsolutePosition(), 0);
    rs->FindNext(QStringLiteral("Aktiv = 1"));
    EXPECT_EQ(rs->AbsolutePosition(), 3);
    rs->FindNext(QStringLiteral("Aktiv = 1"));
    EXPECT_TRUE(rs->NoMatch());
    EXPECT_EQ(rs->AbsolutePosition(), 3);
    rs->FindPrevious(QStringLiteral("name like 'W*'"));
    EXPECT_EQ(rs->AbsolutePosition(), 0);
    rs->FindLast(QStringLiteral("NAME = 'ÄPFEL' or Nummer = ?"), {Variant(2)});
    EXPECT_EQ(rs->AbsolutePosition(), 2);
    EXPECT_EQ(errorOf([&] { rs->FindFirst(QStringLiteral("Gibtsnicht = 1")); }), err::DbUnknownNameInExpression);

    auto joined = db.openRecordset(QStringLiteral(
        "Select * from Anbau inner join Kulturen on Anbau.Kultur = Kulturen.Lnummer order by Anbau.Lnummer"));
    joined->FindFirst(QStringLiteral("Kulturen.Lnummer = 2"));
    EXPECT_EQ(joined->AbsolutePosition(), 1);
}

TEST_F(DbRecordset, ClientRecordsetSortsWithoutTheFile)
{
    // Grouped and distinct rows belong to no single row of a table.
    for (const char* sql : {"Select Aktiv, count(*) as N from Kulturen group by Aktiv", "Select distinct Aktiv from Kulturen"}) {
        auto grouped = db.openRecordset(QString::fromUtf8(sql));
        EXPECT_FALSE(grouped->Updatable()) << sql;
        EXPECT_EQ(errorOf([&] { grouped->Edit(); }), err::DbReadOnly) << sql;
    }
    auto rs = db.openClientRecordset(QStringLiteral("Select Nummer, Name from Kulturen"));
    db.close();
    EXPECT_FALSE(Database::isHeld(path));
    rs->setSort(QStringLiteral("Name DESC"));
    EXPECT_EQ(names(*rs), QStringLiteral("Weizen;gerste;ärbse;Äpfel"));
    rs->setSort(QStringLiteral("Nummer ASC"));
    EXPECT_EQ(names(*rs), QStringLiteral("Weizen;gerste;Äpfel;ärbse"));
    EXPECT_EQ(errorOf([&] { rs->setSort(QStringLiteral("Gibtsnicht")); }), err::DbItemNotFound);
    EXPECT_FALSE(rs->Updatable());
    EXPECT_EQ(errorOf([&] { rs->Edit(); }), err::DbReadOnly);
}

// A recordset that appends more rows than it holds as written reads the later ones back from the file: every
// field of every appended row reads as a new query of the row reads it, and the rows can still be found, sorted,
// edited and deleted.
TEST_F(DbRecordset, ManyAppendedRowsReadAsTheFileGivesThemBack)
{
    const int held = dbdetail::RecordsetData::HeldAppends;
    const int appended = held + 50;
    auto rs = db.openRecordset(QStringLiteral("Select * from Kulturen order by Nummer"));
    {
        Transaction t(db);
        for (int i = 0; i < appended; ++i) {
            rs->AddNew();
            rs->Fields(QStringLiteral("Nummer")) = Variant(100 + i);
            rs->Fields(QStringLiteral("Name")) = Variant(QStringLiteral("Kultur %1").arg(i));
            rs->Fields(QStringLiteral("Aktiv")) = i % 3 ? Variant(i % 2) : Variant::null();
            rs->Fields(QStringLiteral("Preis")) = Variant(Currency::fromScaled(12345 * i));
            rs->Fields(QStringLiteral("Düngen")) = Variant(i % 2 == 0);
            rs->Fields(QStringLiteral("Anmerkung")) = Variant(QString(i % 7 + 1, u'ß'));
            rs->Update();
        }
        t.commit();
    }
    ASSERT_EQ(rs->RecordCount(), 4 + appended);
    // The last one appended, the last held, the first read back, and rows read back in turn and out of turn.
    for (const int i : {appended - 1, held - 1, held, held + 1, appended - 2, held + 17, held}) {
        SCOPED_TRACE(i);
        const int row = 4 + i;
        auto fresh = db.openRecordset(QStringLiteral("Select * from Kulturen where Nummer = ?"), {Variant(100 + i)});
        ASSERT_EQ(fresh->RecordCount(), 1);
        for (int c = 0; c < rs->FieldCount(); ++c)
            EXPECT_TRUE(rs->valueAt(row, c).sameAs(fresh->Fields(c).Value())) << rs->Fields(c).Name().toStdString();
        EXPECT_EQ(rs->valueAt(row, rs->fieldIndex(QStringLiteral("Name"))).toString(), QStringLiteral("Kultur %1").arg(i));
    }
    rs->setBookmark(rs->LastModified());
    EXPECT_EQ(rs->Fields(QStringLiteral("Nummer")).Value().toLong(), 100 + appended - 1);

    rs->FindFirst(QStringLiteral("Name = ?"), {Variant(QStringLiteral("Kultur %1").arg(held + 20))});
    ASSERT_FALSE(rs->NoMatch());
    EXPECT_EQ(rs->AbsolutePosition(), 4 + held + 20);
    rs->Edit();
    rs->Fields(QStringLiteral("Name")) = Variant(QStringLiteral("Geändert"));
    rs->Update();
    EXPECT_EQ(rs->Fields(QStringLiteral("Name")).Value().toString(), QStringLiteral("Geändert"));
    EXPECT_EQ(rs->Fields(QStringLiteral("Nummer")).Value().toLong(), 100 + held + 20);
    EXPECT_EQ(db.openRecordset(QStringLiteral("Select Name from Kulturen where Nummer = ?"), {Variant(100 + held + 20)})
                  ->Fields(0).Value().toString(),
              QStringLiteral("Geändert"));

    rs->Delete();
    EXPECT_EQ(rs->RecordCount(), 4 + appended - 1);
    EXPECT_EQ(db.openRecordset(QStringLiteral("Select count(*) from Kulturen where Nummer = ?"), {Variant(100 + held + 20)})
                  ->Fields(0).Value().toLong(),
              0);
    rs->MoveNext();
    EXPECT_EQ(rs->Fields(QStringLiteral("Nummer")).Value().toLong(), 100 + held + 21);

    rs->setSort(QStringLiteral("Nummer DESC"));
    EXPECT_EQ(rs->valueAt(0, rs->fieldIndex(QStringLiteral("Name"))).toString(), QStringLiteral("Kultur %1").arg(appended - 1));
    EXPECT_EQ(rs->valueAt(rs->RecordCount() - 1, rs->fieldIndex(QStringLiteral("Name"))).toString(), QStringLiteral("Weizen"));
}

TEST_F(DbRecordset, GridReadsRowsWithoutMoving)
{
    auto rs = db.openRecordset(QStringLiteral("Select Nummer, Name from Kulturen order by Nummer"));
    int moves = 0;
    rs->Moved.connect([&] { ++moves; });
    rs->MoveLast();
    EXPECT_EQ(rs->valueAt(1, 1).toString(), QStringLiteral("gerste"));
    EXPECT_EQ(rs->currentRow(), 3);
    EXPECT_EQ(rs->rowOf(rs->bookmarkAt(2)), 2);
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(errorOf([&] { rs->valueAt(4, 0); }), err::SubscriptOutOfRange);
}

} // namespace

} // namespace fq::test
