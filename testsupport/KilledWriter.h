#pragma once

#include <QString>
#include <functional>

namespace fq {
class Database;
}

namespace fq::test {

// A program killed inside a write to the database at `path`, as a crash or a power loss ends it: a child process
// runs `write` in a transaction of its own connection, on a page cache so small that the engine syncs its journal
// and writes changed pages into the file before the transaction ends, and is killed (SIGKILL) there. True when
// the write got that far: the file differs from before and the journal lies beside it, the state in which only
// the engine's rollback gives the file back as it was.
bool killedInsideWrite(const QString& path, const std::function<void(Database&)>& write);

} // namespace fq::test
