#pragma once

// The engine opens the files it keeps beside a database (its journal, the write-ahead log another tool may have
// left) by name, whenever it reads or writes, and opens whatever lies there: a pipe keeps it waiting for a writer
// for ever, a folder, a link or a socket fail deep inside it with a message that names neither. So every
// connection of the layer opens its files through one file system interface of the engine's: the engine's own,
// except that it refuses, without opening it, any name beside a database where anything but a plain file lies,
// looked at without following a link.

#include <QString>

struct sqlite3;

namespace fq::dbdetail {

// Opens the database `file` as sqlite3_open_v2 does with `flags`, through that interface.
int openGuarded(const QString& file, int flags, sqlite3** db);

// Raises 75 naming the journal's name of `file` when anything but a plain file lies there; never opens it.
void refuseOddJournal(const QString& file);

// After the failure `code` of `db`: when the engine failed at a file beside its database that the interface
// refused, raises 75 naming it, as refuseOddJournal does; otherwise nothing.
void raiseRefusedJournal(sqlite3* db, int code);

} // namespace fq::dbdetail
