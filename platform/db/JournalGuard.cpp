#include "platform/db/JournalGuard.h"

#include "platform/os/FileSystem.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/PlatformText.h"
#include "platform/runtime/RuntimeError.h"

#include <QFile>

#include <sqlite3.h>
#include <sys/stat.h>

namespace fq::dbdetail {

namespace {

// Whether anything but a plain file lies at `name`, looked at without following a link.
bool isOdd(const QString& name)
{
    using enum os::EntryKind;
    const os::EntryKind kind = os::entryKind(name);
    return kind == Folder || kind == Link || kind == Pipe || kind == Socket || kind == Device;
}

void refuseOdd(const QString& file, const QString& journal)
{
    if (!isOdd(journal))
        return;
    raise(err::PathFileAccessError,
          platformText("Dateisystem", "journalversperrt",
                       "Neben der Datenbank %1 liegt an der Stelle ihres Journals %2 %3. Entfernen Sie bitte %2; erst "
                       "dann kann die Datenbank verwendet werden")
              .arg(file, journal, os::whatLiesAt(journal)));
}

sqlite3_vfs* engines()
{
    static sqlite3_vfs* const own = sqlite3_vfs_find(nullptr);
    return own;
}

// Every file but a database itself lies beside one: its journal, a write-ahead log, a super-journal. The engine
// opens the ones of its temporary files without a name.
int openRefusingOddJournals(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    if (name && !(flags & SQLITE_OPEN_MAIN_DB) && isOdd(QFile::decodeName(name))) {
        file->pMethods = nullptr;
        return SQLITE_CANTOPEN;
    }
    return engines()->xOpen(engines(), name, file, flags, outFlags);
}

// Whether a journal is there decides whether the engine plays it back, which opens it: refused here already, so
// that a reading is refused as a writing is, and the engine never removes what lies there (it removes the journal
// of an empty database unread). Asked at the start of every reading and writing, so answered with the one look
// the engine's own answer takes: a plain file is there once it holds anything.
int askRefusingOddJournals(sqlite3_vfs*, const char* name, int what, int* result)
{
    if (what != SQLITE_ACCESS_EXISTS)
        return engines()->xAccess(engines(), name, what, result);
    struct stat st {};
    if (::lstat(name, &st) != 0) {
        *result = 0;
        return SQLITE_OK;
    }
    if (!S_ISREG(st.st_mode))
        return SQLITE_IOERR_ACCESS;
    *result = st.st_size > 0;
    return SQLITE_OK;
}

const char* guardName()
{
    static const char* const name = [] {
        // A copy keeps the engine's own data and its other methods, which serve the copy unchanged.
        static sqlite3_vfs guard = *engines();
        guard.zName = "fq-journal-guard";
        guard.pNext = nullptr;
        guard.xOpen = openRefusingOddJournals;
        guard.xAccess = askRefusingOddJournals;
        sqlite3_vfs_register(&guard, 0);
        return guard.zName;
    }();
    return name;
}

} // namespace

int openGuarded(const QString& file, int flags, sqlite3** db)
{
    return sqlite3_open_v2(file.toUtf8().constData(), db, flags, guardName());
}

void refuseOddJournal(const QString& file)
{
    refuseOdd(file, os::journalFileOf(file));
}

void raiseRefusedJournal(sqlite3* db, int code)
{
    if ((code & 0xff) != SQLITE_CANTOPEN && (code & 0xff) != SQLITE_IOERR)
        return;
    const sqlite3_filename file = sqlite3_db_filename(db, "main");
    if (!file || !*file)
        return;
    for (const char* beside : {sqlite3_filename_journal(file), sqlite3_filename_wal(file)})
        refuseOdd(QString::fromUtf8(file), QString::fromUtf8(beside));
}

} // namespace fq::dbdetail
