/*
 * Turns a failed SQLite call into a runtime error with a classic number. raiseSqlite gathers the
 * engine's message, has classicNumber choose the number from result code, kind of operation and
 * message, and passes both to raiseDb, which puts the detail in brackets. Refused journals and
 * full disks leave this path early.
 */
#include "platform/db/DbErrors.h"

#include "platform/db/JournalGuard.h"
#include "platform/os/DiskFull.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"

#include <sqlite3.h>

namespace fq {

namespace {

bool has(const QString& message, const char* part)
{
    return message.contains(QLatin1String(part), Qt::CaseInsensitive);
}

} // namespace

// The one mapping from SQLite's result codes onto the classic numbers.
int classicNumber(int code, DbOperation op, const QString& message)
{
    // Extended codes come first, because the mask below folds every constraint failure into
    // SQLITE_CONSTRAINT and so into a duplicate key.
    switch (code) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        return err::DbDuplicateKey;
    // SQLite reports both sides of a broken relation with this one code, so the operation has to
    // tell them apart.
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        return op == DbOperation::Delete || op == DbOperation::Update ? err::DbRelatedRecordsExist
                                                                      : err::DbNoRelatedRecord;
    case SQLITE_CONSTRAINT_NOTNULL:
        return err::DbRequiredNull;
    case SQLITE_CONSTRAINT_CHECK:
        return err::DbValidationRule;
    case SQLITE_MISMATCH:
        return err::TypeMismatch;
    case SQLITE_NOMEM:
        return err::OutOfMemory;
    case SQLITE_TOOBIG:
        return err::DbFieldTooSmall;
    default:
        break;
    }
    // The low byte is the primary code: SQLITE_IOERR_WRITE, 778, gives 10, which is SQLITE_IOERR.
    switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return err::DbNotADatabase;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return err::DbFileInUse;
    case SQLITE_READONLY:
        return op == DbOperation::Open ? err::DbFileInUse : err::DbReadOnly;
    case SQLITE_CANTOPEN:
        return op == DbOperation::Open ? err::DbFileNotFound : err::DbCannotOpenFile;
    case SQLITE_FULL:
        return op == DbOperation::Compact ? err::DiskFull : err::DbDiskFull;
    case SQLITE_IOERR:
        return err::DbDiskIo;
    case SQLITE_INTERRUPT:
        return err::DbOperationCancelled;
    case SQLITE_CONSTRAINT:
        return err::DbDuplicateKey;
    default:
        break;
    }
    // SQLite reports most faults in the SQL itself as plain SQLITE_ERROR, so only the wording
    // separates them; what matches nothing ends as a syntax error.
    if (has(message, "no such table"))
        return err::DbUnknownTableOrQuery;
    if (has(message, "no such column"))
        return err::DbTooFewParameters;
    if (has(message, "no such function") || has(message, "wrong number of arguments"))
        return err::DbUndefinedFunction;
    if (has(message, "ambiguous column"))
        return err::DbAmbiguousField;
    if (has(message, "duplicate column"))
        return err::DbFieldDefinedTwice;
    if (has(message, "already exists"))
        return err::DbTableExists;
    return err::DbSyntaxError;
}

void raiseDb(int number, const QString& detail)
{
    raiseWithStandardText(number, detail.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(detail));
}

void raiseSqlite(sqlite3* db, int code, DbOperation op, const QString& detail)
{
    if (db)
        dbdetail::raiseRefusedJournal(db, code);
    // Without a connection there is only the general text for the code, which names no table or
    // column.
    QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(code));
    // The program's schema has no rule of this kind: it is a user's, named by him or by its expression.
    static const QLatin1String checkFailed("CHECK constraint failed: ");
    if (code == SQLITE_CONSTRAINT_CHECK && message.startsWith(checkFailed))
        message = message.mid(checkFailed.size());
    const int number = classicNumber(code, op, message);
    // The engine's "database or disk is full" names no place: the database it could not write, in its folder.
    const char* datei = db ? sqlite3_db_filename(db, "main") : nullptr;
    // The name is empty for an in-memory or temporary database, which then gets the ordinary
    // message. Otherwise the place replaces the caller's detail.
    if ((number == err::DbDiskFull || number == err::DiskFull) && datei && *datei)
        raiseWithStandardText(number, os::fullDiskDetail(QString::fromUtf8(datei)));
    // Detail "a.db" with message "disk I/O error" ends as " (a.db: disk I/O error)".
    raiseDb(number, detail.isEmpty() ? message : detail + QStringLiteral(": ") + message);
}

} // namespace fq
