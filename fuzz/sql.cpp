// The classic-dialect SQL the data engine translates: the statements a report project or a window passes, against
// the catalogue of the empty farm. A statement is translated or refused with the classic error; a translation the
// engine takes is one SQLite can prepare or refuse, and a criteria text the same.

#include "fuzz/FuzzSupport.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlTranslator.h"
#include "platform/runtime/RuntimeError.h"

#include <QFile>
#include <sqlite3.h>

namespace {

std::shared_ptr<fq::dbdetail::Connection>& farm()
{
    static std::shared_ptr<fq::dbdetail::Connection> connection;
    return connection;
}

void prepare(const QString& sql)
{
    sqlite3_stmt* statement = nullptr;
    const QByteArray text = sql.toUtf8();
    sqlite3_prepare_v2(farm()->db(), text.constData(), int(text.size()), &statement, nullptr);
    sqlite3_finalize(statement);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fq::fuzz::coreApplication();
    // A copy: the engine opens a farm file for writing its journal beside it.
    QFile::remove(fq::fuzz::scratchFolder() + QStringLiteral("/Leer.0800"));
    QFile::copy(QStringLiteral(FQ_FUZZ_RESOURCE_DIR "/Leerdatenbank.0800"),
                fq::fuzz::scratchFolder() + QStringLiteral("/Leer.0800"));
    fq::OpenOptions options;
    options.readOnly = true;
    farm() = fq::dbdetail::Connection::open(fq::fuzz::scratchFolder() + QStringLiteral("/Leer.0800"), options, false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace fq;
    const QString sql = fuzz::utf8Text(data, size);
    const dbdetail::Catalogue& catalogue = farm()->catalogue();
    for (bool keys : {false, true}) {
        try {
            const dbdetail::Translation t = dbdetail::translateQuery(sql, catalogue, keys);
            if (keys && t.keyed && t.tables.isEmpty())
                fuzz::fail(QStringLiteral("keyed rows without a table"));
            prepare(t.sql);
        } catch (const RuntimeError& e) {
            if (e.description().isEmpty())
                fuzz::fail(QStringLiteral("a refused statement without a reason"));
        }
    }
    try {
        dbdetail::CriteriaFields fields;
        fields.resolve = [](const QString& name) { return name.size() < 12 ? int(name.size()) : -1; };
        fields.isText = [](int field) { return field % 2 == 0; };
        prepare(QStringLiteral("select 1 where ") + dbdetail::translateCriteria(sql, catalogue, fields, 1));
    } catch (const RuntimeError&) {
    }
    return 0;
}
