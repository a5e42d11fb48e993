#pragma once

// What a farm file holds beside its rows must be the program's own or stay out of its way. The program's schema
// has no trigger, and one in a file from elsewhere (by mail, on a stick, a backup, a master-data set) would run
// its own statements on every write the program makes. A view where the program expects one of its tables, or a
// field of the program's holding another kind of value (a text for a number, a plain number for the key), would
// hand the windows rows that are not the program's. A user's own view or table beside the program's (the sqlite3
// shell is welcome on a farm file) stays: the program never reads it. A table of the program's that lacks fields
// or has more is an older farm's or the user's: the upgrade adds what it lacks, and the rest stays unread.

#include <QString>

namespace fq {

class Database;
namespace schema { class SchemaCatalogue; }

// The schema catalogue compiled into the program, read once; 53 naming the fault when it cannot be read.
const schema::SchemaCatalogue& Schemakatalog();

// Why the schema of `datenbank` is not one the program may work on, in one sentence that names the object; empty
// when it is. Reads the file's list of triggers and views and the fields of the catalogue's tables only, so that
// a file of thousands of tables of its own is judged as fast as a farm.
QString Schemamangel(const Database& datenbank);

} // namespace fq
