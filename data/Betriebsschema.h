#pragma once

// What a farm file holds beside its rows must be the program's own or stay out of its way. The program's schema
// has no trigger, and one in a file from elsewhere (by mail, on a stick, a backup, a master-data set) would run
// its own statements on every write the program makes (the engine runs none on the program's connections, and
// the file is refused all the same, so that no other path to it is left). A view where the program expects one of
// its tables, a table of the program's without its key field, or a field of the program's holding another kind of
// value (a text for a number, a plain number for the key), would hand the windows rows that are not the
// program's, or have it write rows that nothing can name. A user's own view or table beside the program's (the
// sqlite3 shell is welcome on a farm file) stays: the program never reads it, nor the entries of a full-text or
// spatial index of the user's, which are copied along with the rest. A table of the program's that lacks other
// fields or has more is an older farm's or the user's: the upgrade adds what it lacks, and the rest stays unread.
// Every connection reads the whole schema as it opens a file: one of more than 20,000 objects is refused, since
// every opening of it would take minutes; its objects are counted on the file's pages before any connection reads
// them (readSchemaPages), so that the refusal comes at once.

#include <QString>
#include <QStringList>

namespace fq {

class Database;
struct TableDef;
namespace schema { class SchemaCatalogue; }

// The schema catalogue compiled into the program, read once; 53 naming the fault when it cannot be read.
const schema::SchemaCatalogue& Schemakatalog();

// Why a file of `objekte` tables, indexes, views and triggers is too large to open as a farm, naming the count and
// the bound; empty when it is not.
QString Umfangmangel(qsizetype objekte);

// Why the schema of `datenbank` is not one the program may work on, in one sentence that names the object; empty
// when it is. The catalogue's tables named in `unverzichtbar` must be there. Reads the file's schema table once
// (Database::surveySchema) with the fields and indexes of the catalogue's tables, none of their indexes' fields,
// so that a file of thousands of tables of its own is judged as fast as a farm. `gelesen`, where given, takes the
// catalogue's tables as the file holds them.
QString Schemamangel(const Database& datenbank, const QStringList& unverzichtbar = {},
                     QList<TableDef>* gelesen = nullptr);

} // namespace fq
