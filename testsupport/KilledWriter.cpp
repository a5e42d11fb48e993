#include "testsupport/KilledWriter.h"

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/os/FileSystem.h"
#include "testsupport/OtherProcess.h"

#include <QFileInfo>
#include <stdexcept>

namespace fq::test {

bool killedInsideWrite(const QString& path, const std::function<void(Database&)>& write)
{
    const QByteArray before = os::readWholeFile(path);
    OtherProcess writer([&] {
        // A connection of the child's own (one the test process holds is no use after the fork), never closed:
        // closing it would roll the write back.
        auto* db = new Database(Database::open(path, OpenOptions{.separateConnection = true}));
        if (sqlite3_exec(db->connection()->db(), "PRAGMA cache_size = 16", nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error("cache size");
        db->beginTrans();
        write(*db);
        if (os::readWholeFile(path) == before || !QFileInfo::exists(os::journalFileOf(path)))
            throw std::runtime_error("the write never reached the file");
    });
    const bool inside = writer.started();
    writer.kill();
    return inside;
}

} // namespace fq::test
