#include "testsupport/KilledWriter.h"

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/os/FileSystem.h"
#include "testsupport/OtherProcess.h"

#include <QFileInfo>
#include <stdexcept>

namespace fq::test {

bool killedInsideWrite(const QString& path)
{
    const QByteArray before = os::readWholeFile(path);
    OtherProcess writer([&] {
        // A connection of the child's own (one the test process holds is no use after the fork), never closed:
        // closing it would roll the write back.
        auto* db = new Database(Database::open(path, OpenOptions{.separateConnection = true}));
        dbdetail::Connection& c = *db->connection();
        // Without the relations' checks any table's rows can go; the cache keeps 16 pages at most.
        c.exec(QStringLiteral("PRAGMA foreign_keys = OFF; PRAGMA cache_size = 16"));
        db->beginTrans();
        // Row by row ("WHERE 1"), so that every page of every table and index changes.
        for (const QString& table : db->tableNames())
            c.exec(QStringLiteral("DELETE FROM \"%1\" WHERE 1").arg(table), DbOperation::Delete);
        // And a new table larger than the cache, for a file too small to spill by its deletions alone.
        c.exec(QStringLiteral("CREATE TABLE Abgebrochen (Inhalt BLOB); "
                              "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
                              "INSERT INTO Abgebrochen SELECT zeroblob(1000) FROM n"));
        if (os::readWholeFile(path) == before || !QFileInfo::exists(os::journalFileOf(path)))
            throw std::runtime_error("the write never reached the file");
    });
    const bool inside = writer.started();
    writer.kill();
    return inside;
}

QStringList rowsOfEveryTable(const QString& path)
{
    const Database db = Database::open(path, OpenOptions{.readOnly = true, .separateConnection = true});
    QStringList rows;
    for (const QString& table : db.tableNames()) {
        auto rs = db.openRecordset(QStringLiteral("Select * from [%1]").arg(table));
        const int fields = int(rs->fieldNames().size());
        for (; !rs->IsEOF(); rs->MoveNext()) {
            QString row = table;
            for (int i = 0; i < fields; ++i) {
                const Variant v = rs->Fields(i).Value();
                row += u'|' + (v.isNull() ? QStringLiteral("\\N") : v.toString());
            }
            rows << row;
        }
    }
    return rows;
}

} // namespace fq::test
