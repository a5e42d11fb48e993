#pragma once

#include <QString>
#include <QStringList>

namespace fq::test {

// A program killed inside a write to the database at `path`, as a crash or a power loss ends it: a child process
// deletes every row of every table and adds a table of 200 kB in one transaction, on a page cache so small that
// the engine syncs its journal and writes changed pages into the file before the transaction ends, and is killed
// (SIGKILL) there. True when the write got that far: the file differs from before and the journal lies beside it,
// the state in which only the engine's rollback gives the file back as it was.
bool killedInsideWrite(const QString& path);

// Every row of every table of the database at `path`, opened alone as the next opening finds it: "table|value|…"
// in table and row order. What a file must read like to count as another one row for row.
QStringList rowsOfEveryTable(const QString& path);

} // namespace fq::test
