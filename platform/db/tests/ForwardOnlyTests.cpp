// The forward-only walk: the rows a dynaset of the same query holds, read as the walk steps; what only a
// recordset that holds its rows can do refused; the file free again once the walk has passed its last row.

#include "DbFixture.h"

#include "platform/db/Connection.h"
#include "platform/db/DbErrors.h"

#include <sqlite3.h>

namespace fq::test {

namespace {

using DbForwardOnly = DbFixture;

// Every field of every row, with its type, as a dynaset and a walk of `sql` read them.
void expectSameRows(Database& db, const QString& sql)
{
    auto all = db.openRecordset(sql);
    auto walk = db.openRecordset(sql, {}, RecordsetType::ForwardOnly);
    ASSERT_EQ(walk->FieldCount(), all->FieldCount());
    for (int c = 0; c < all->FieldCount(); ++c) {
        EXPECT_EQ(walk->Fields(c).Name(), all->Fields(c).Name());
        EXPECT_EQ(walk->Fields(c).Type(), all->Fields(c).Type()) << all->Fields(c).Name().toStdString();
    }
    int row = 0;
    for (; !walk->IsEOF(); walk->MoveNext(), ++row) {
        ASSERT_LT(row, all->RecordCount());
        EXPECT_EQ(walk->AbsolutePosition(), row);
        for (int c = 0; c < all->FieldCount(); ++c)
            EXPECT_TRUE(walk->Fields(c).Value().sameAs(all->valueAt(row, c)))
                << sql.toStdString() << ", row " << row << ", " << all->Fields(c).Name().toStdString();
    }
    EXPECT_EQ(row, all->RecordCount()) << sql.toStdString();
    EXPECT_EQ(walk->RecordCount(), all->RecordCount());
}

TEST_F(DbForwardOnly, ReadsWhatADynasetOfTheSameQueryHolds)
{
    // Typed fields of every classic kind with Null among them, a join, computed columns, no rows.
    for (const char* sql : {"Select * from Kulturen order by Nummer",
                            "Select Kulturen.Name, Anbau.* from Anbau inner join Kulturen on Anbau.Kultur = "
                            "Kulturen.Lnummer order by Anbau.Lnummer",
                            "Select Nummer * 2 As Doppelt, Name & '!' As Ruf, Preis / 4 As Viertel from Kulturen "
                            "order by Nummer",
                            "Select * from Maßnahmen where anbau = 99"})
        expectSameRows(db, QString::fromUtf8(sql));
}

TEST_F(DbForwardOnly, StepsForwardOnlyAndRefusesTheRest)
{
    auto rs = db.openRecordset(QStringLiteral("Select * from Kulturen order by Nummer"), {}, RecordsetType::ForwardOnly);
    EXPECT_FALSE(rs->IsBOF());
    EXPECT_EQ(rs->RecordCount(), 1);   // the rows reached so far
    int moved = 0;
    rs->Moved.connect([&] { ++moved; });
    rs->Move(2);
    EXPECT_EQ(rs->Fields(QStringLiteral("Name")).Value().toString(), QStringLiteral("Äpfel"));
    EXPECT_EQ(rs->valueAt(2, rs->fieldIndex(QStringLiteral("Nummer"))).toLong(), 3);
    EXPECT_EQ(moved, 1);

    const std::pair<const char*, std::function<void()>> refused[] = {
        {"MovePrevious", [&] { rs->MovePrevious(); }},
        {"MoveFirst", [&] { rs->MoveFirst(); }},
        {"MoveLast", [&] { rs->MoveLast(); }},
        {"Move back", [&] { rs->Move(-1); }},
        {"AbsolutePosition", [&] { rs->setAbsolutePosition(0); }},
        {"Bookmark", [&] { rs->Bookmark(); }},
        {"FindFirst", [&] { rs->FindFirst(QStringLiteral("Nummer = 1")); }},
        {"Sort", [&] { rs->setSort(QStringLiteral("Name")); }},
        {"Requery", [&] { rs->Requery(); }},
        {"an earlier row", [&] { rs->valueAt(0, 0); }},
    };
    for (const auto& [what, operation] : refused)
        EXPECT_EQ(errorOf(operation), err::DbNotSupportedForType) << what;
    EXPECT_FALSE(rs->Updatable());
    EXPECT_EQ(errorOf([&] { rs->Edit(); }), err::DbReadOnly);
    EXPECT_EQ(errorOf([&] { rs->AddNew(); }), err::DbReadOnly);
    EXPECT_EQ(errorOf([&] { rs->Delete(); }), err::DbReadOnly);
    EXPECT_EQ(rs->Fields(QStringLiteral("Name")).Value().toString(), QStringLiteral("Äpfel"));   // still there

    // A handler may keep the walk where it is.
    const int keep = rs->WillChange.connect([](ValidateEvent& e) { e.cancel = true; });
    rs->MoveNext();
    EXPECT_EQ(rs->AbsolutePosition(), 2);
    rs->WillChange.disconnect(keep);

    rs->Move(5);   // past the end: the walk stops there
    EXPECT_TRUE(rs->IsEOF());
    EXPECT_EQ(rs->RecordCount(), 4);
    EXPECT_EQ(rs->AbsolutePosition(), -1);
    EXPECT_EQ(errorOf([&] { rs->MoveNext(); }), err::DbNoCurrentRecord);
    EXPECT_EQ(errorOf([&] { rs->Fields(0).Value(); }), err::DbNoCurrentRecord);

    auto none = db.openRecordset(QStringLiteral("Select * from Kulturen where Nummer = 99"), {}, RecordsetType::ForwardOnly);
    EXPECT_TRUE(none->IsBOF());
    EXPECT_TRUE(none->IsEOF());
    EXPECT_EQ(none->RecordCount(), 0);
    EXPECT_EQ(errorOf([&] { none->MoveNext(); }), err::DbNoCurrentRecord);
}

// Two walks of the same query at once (a report that walks a table inside a walk of it) each read every row.
TEST_F(DbForwardOnly, WalksOfTheSameQueryInsideEachOther)
{
    const QString sql = QStringLiteral("Select Nummer from Kulturen where Nummer < ? order by Nummer");
    QStringList pairs;
    for (auto outer = db.openRecordset(sql, {Variant(3)}, RecordsetType::ForwardOnly); !outer->IsEOF(); outer->MoveNext())
        for (auto inner = db.openRecordset(sql, {Variant(12)}, RecordsetType::ForwardOnly); !inner->IsEOF(); inner->MoveNext())
            pairs << outer->Fields(0).Value().toString() + inner->Fields(0).Value().toString();
    EXPECT_EQ(pairs.join(u' '), QStringLiteral("11 12 13 111 21 22 23 211"));
    // The kept plan is free again for a dynaset.
    EXPECT_EQ(db.openRecordset(sql, {Variant(12)})->RecordCount(), 4);
}

// A walk holds the file for reading while it stands on a row: once it has passed the last row, or closes
// half-way, another program can write again.
TEST_F(DbForwardOnly, LetsTheFileGoWhenTheWalkEnds)
{
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &other), SQLITE_OK);
    const auto otherWrites = [&] {
        return sqlite3_exec(other, "UPDATE Anbau SET Fläche = Fläche + 1", nullptr, nullptr, nullptr);
    };
    auto rs = db.openRecordset(QStringLiteral("Select * from Anbau"), {}, RecordsetType::ForwardOnly);
    EXPECT_EQ(otherWrites(), SQLITE_BUSY);
    while (!rs->IsEOF())
        rs->MoveNext();
    EXPECT_EQ(otherWrites(), SQLITE_OK);

    rs = db.openRecordset(QStringLiteral("Select * from Anbau"), {}, RecordsetType::ForwardOnly);
    rs->Close();
    EXPECT_EQ(otherWrites(), SQLITE_OK);
    rs = db.openRecordset(QStringLiteral("Select * from Anbau"), {}, RecordsetType::ForwardOnly);
    rs.reset();
    EXPECT_EQ(otherWrites(), SQLITE_OK);
    sqlite3_close(other);
}

// Currency is stored as a double: whatever double the file holds reads as the classic conversion of it
// (rounded half to even on four decimals), in a dynaset and in a walk alike.
TEST_F(DbForwardOnly, CurrencyReadsAsTheClassicConversionOfTheStoredDouble)
{
    const double stored[] = {12.5, 0.0001, 0.00015, 2.00025, 0.00005, -3.1416, 0.1 + 0.2, 1.00005, 1.00015, -2.00005, 123456789.1234,
                             99999999999.9999, 922337203685.4775, 1e-9, -0.0};
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &raw), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(raw, "UPDATE Kulturen SET Preis = ? WHERE Nummer = 1", -1, &st, nullptr), SQLITE_OK);
    for (const double d : stored) {
        sqlite3_bind_double(st, 1, d);
        ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
        const QString sql = QStringLiteral("Select Preis from Kulturen where Nummer = 1");
        for (const RecordsetType type : {RecordsetType::Dynaset, RecordsetType::ForwardOnly}) {
            auto rs = db.openRecordset(sql, {}, type);
            EXPECT_EQ(rs->Fields(0).Value().toCurrency().scaled, Currency::fromDouble(d).scaled) << d;
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(raw);
}

} // namespace

} // namespace fq::test
