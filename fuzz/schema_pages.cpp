// The pages of a database file that hold its schema, read without the engine (platform/db/SchemaPages.h), as the
// farm check reads every farm file from elsewhere before a connection opens it. Whatever the file holds, the reader
// gives nothing or the same pages twice, holding the file's header; and for a file the engine itself finds
// whole, the count of its objects is the engine's.

#include "fuzz/FuzzSupport.h"
#include "platform/db/Database.h"
#include "platform/db/SchemaPages.h"
#include "platform/runtime/RuntimeError.h"

#include <QFile>

#include <sqlite3.h>

namespace {

// Whether the engine finds the file's pages whole (its own quick check), reading it without writing.
bool engineFindsItWhole(const QString& path)
{
    sqlite3* db = nullptr;
    bool whole = false;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        // The first row of the check is "ok" for a whole file, and then it has no other.
        if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
            const char* erste = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            whole = erste && QByteArray(erste) == "ok" && sqlite3_step(st) == SQLITE_DONE;
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return whole;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fq::fuzz::coreApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace fq;
    const QString path = fuzz::writeScratchFile(QStringLiteral("Schema.db"), data, size);
    const QStringList tabellen{QStringLiteral("Kulturen"), QStringLiteral("System")};
    const std::optional<SchemaPages> seiten = readSchemaPages(path, tabellen);
    const std::optional<SchemaPages> nochmal = readSchemaPages(path, tabellen);
    if (seiten.has_value() != nochmal.has_value() || (seiten && (seiten->pages != nochmal->pages
                                                                 || seiten->objects != nochmal->objects)))
        fuzz::fail(QStringLiteral("two readings of one file differ"));
    if (!seiten)
        return 0;
    const QByteArray datei(reinterpret_cast<const char*>(data), qsizetype(size));
    if (!seiten->pages.contains(datei.left(100)) || seiten->objects < 0)
        fuzz::fail(QStringLiteral("the pages do not hold the file's header"));
    if (!engineFindsItWhole(path))
        return 0;
    qsizetype objekte = -1;
    try {
        const Database db = Database::open(path, {true, true});
        objekte = db.surveySchema([](const QString&) { return false; }).objects;
    } catch (const RuntimeError&) {
        return 0;
    }
    if (objekte != seiten->objects)
        fuzz::fail(QStringLiteral("%1 objects counted on the pages, the engine has %2").arg(seiten->objects).arg(objekte));
    return 0;
}
