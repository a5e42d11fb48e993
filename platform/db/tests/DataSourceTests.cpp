// The data control: binding, the events its several listeners get, and the
// release that lets go of the farm file.

#include "DbFixture.h"

#include "platform/db/DataSource.h"
#include "platform/db/DbErrors.h"

namespace fq::test {

namespace {

class DbDataSource : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        db.close();
        ds.setDatabaseName(path);
        ds.setRecordSource(QStringLiteral("Select * from Kulturen order by Nummer"));
        ds.Validate.connect([this](ValidateEvent& e) {
            actions << int(e.action);
            e.cancel = cancelNext;
        });
        ds.Reposition.connect([this] { ++repositions; });
    }

    DataSource ds{QStringLiteral("datTemp")};
    QList<int> actions;
    bool cancelNext = false;
    int repositions = 0;
};

TEST_F(DbDataSource, EveryListenerHearsMovesAndACancelKeepsTheRow)
{
    int secondListener = 0;
    ds.Reposition.connect([&] { ++secondListener; });
    ds.Refresh();
    EXPECT_EQ(ds.RecordSource(), QStringLiteral("Select * from Kulturen order by Nummer"));
    EXPECT_EQ(repositions, 1);
    EXPECT_EQ(secondListener, 1);
    Recordset& rs = ds.recordset();
    rs.MoveNext();
    rs.MoveLast();
    EXPECT_EQ(actions, (QList<int>{int(DataAction::MoveNext), int(DataAction::MoveLast)}));
    EXPECT_EQ(repositions, 3);
    EXPECT_EQ(secondListener, 3);

    cancelNext = true;
    rs.MoveFirst();
    EXPECT_EQ(rs.AbsolutePosition(), 3);
    EXPECT_EQ(repositions, 3);
    rs.Edit();
    rs.Fields(QStringLiteral("Name")) = Variant("Erbse");
    rs.Update();   // cancelled: the edit stays pending
    EXPECT_EQ(rs.EditMode(), dbEditInProgress);
    cancelNext = false;
    rs.Update();
    EXPECT_EQ(actions.last(), int(DataAction::Update));
    EXPECT_EQ(db.open(path).openRecordset(QStringLiteral("Select * from Kulturen where Name = 'erbse'"))->RecordCount(), 1);
}

TEST_F(DbDataSource, RowChangesAndRefreshReachTheViews)
{
    int changes = 0;
    ds.RecordsetChanged.connect([&] { ++changes; });
    ds.Refresh();
    EXPECT_EQ(changes, 1);
    Recordset& rs = ds.recordset();
    rs.AddNew();
    rs.Fields(QStringLiteral("Nummer")) = Variant(20);
    rs.Fields(QStringLiteral("Name")) = Variant("Roggen");
    rs.Update();
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(actions, (QList<int>{int(DataAction::AddNew), int(DataAction::Update)}));
    ds.Refresh();
    EXPECT_EQ(actions.last(), int(DataAction::Close));
    EXPECT_EQ(ds.recordset().RecordCount(), 5);
}

TEST_F(DbDataSource, ReleaseLetsGoOfTheFile)
{
    DataSource other;
    other.setDatabaseName(path);
    other.setRecordSource(QStringLiteral("Select * from Anbau"));
    other.Refresh();
    ds.Refresh();
    EXPECT_TRUE(Database::isHeld(path));
    ds.release();
    EXPECT_TRUE(Database::isHeld(path));
    other.release();
    EXPECT_FALSE(Database::isHeld(path));
    EXPECT_FALSE(ds.hasRecordset());
    EXPECT_TRUE(ds.DatabaseName().isEmpty());
    EXPECT_TRUE(ds.RecordSource().isEmpty());
    EXPECT_EQ(errorOf([&] { ds.recordset(); }), err::ObjectVariableNotSet);
    // Bound again by the next use.
    ds.setDatabaseName(path);
    ds.setRecordSource(QStringLiteral("Select * from Kulturen where Name = ?"), {Variant("gerste")});
    ds.Refresh();
    EXPECT_EQ(ds.recordset().RecordCount(), 1);
}

TEST_F(DbDataSource, OneTransactionSpansEveryDataSourceOnTheFile)
{
    Database farm = Database::open(path);
    ds.Refresh();
    farm.beginTrans();
    ds.recordset().Edit();
    ds.recordset().Fields(QStringLiteral("Aktiv")) = Variant(0);
    ds.recordset().Update();
    farm.rollback();
    EXPECT_EQ(farm.openRecordset(QStringLiteral("Select * from Kulturen where Aktiv = 0"))->RecordCount(), 1);
}

TEST_F(DbDataSource, ErrorsOfTheQueryPassToTheCaller)
{
    ds.setRecordSource(QStringLiteral("Select * from Nirgends"));
    EXPECT_EQ(errorOf([&] { ds.Refresh(); }), err::DbUnknownTableOrQuery);
    EXPECT_FALSE(ds.hasRecordset());
    EXPECT_FALSE(Database::isHeld(path));
    ds.setDatabaseName(folders.dataFile(QStringLiteral("fehlt.0801")));
    ds.setRecordSource(QStringLiteral("Select * from Kulturen"));
    EXPECT_EQ(errorOf([&] { ds.Refresh(); }), err::DbFileNotFound);
}

} // namespace

} // namespace fq::test
