// The loadable SQLite extension "fqtext": the farm files' text collation FQTEXT, LIKE with the classic wildcards
// and the query functions (fq_format, fq_val, ...), so that the sqlite3 shell and other SQLite tools compare and
// sort a farm's texts as the program does. In the sqlite3 shell:  .load /usr/lib/flurantis/fqtext

#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

#include "platform/db/Connection.h"

// SQLite finds the entry point by the file's name.
extern "C" int sqlite3_fqtext_init(sqlite3* db, char** /*error*/, const sqlite3_api_routines* api)
{
    SQLITE_EXTENSION_INIT2(api);
    fq::dbdetail::installTextRules(db);
    return SQLITE_OK;
}
