#include "resources/schema/TemplateBuilder.h"

#include "platform/os/FileSystem.h"

#include <QFile>

#include <filesystem>

namespace fq::schema {

namespace {

void fill(Database& db, const SchemaCatalogue& catalogue, const BuiltinRows* rows, int version)
{
    for (const SchemaTable& table : catalogue.tables()) {
        if (table.existsAt(version))
            db.createTable(table.definitionAt(version));
    }
    for (const SchemaRelation& relation : catalogue.relations()) {
        if (relation.since <= version)
            db.createRelation(relation.def);
    }
    if (rows)
        rows->insert(db, catalogue, version);
}

} // namespace

void writeDatabase(const SchemaCatalogue& catalogue, const BuiltinRows* rows, int version, const QString& path)
{
    const QString part = os::unfinishedFileOf(path);
    QFile::remove(part);
    try {
        Database db = Database::create(part);
        Transaction transaction(db);
        fill(db, catalogue, rows, version);
        transaction.commit();
        db.close();
    } catch (...) {
        QFile::remove(part);
        throw;
    }
    // Replaces the old file in one step, so that no reader ever meets half a file.
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(part).toStdString(), QFile::encodeName(path).toStdString(), error);
    if (error) {
        QFile::remove(part);
        throw SchemaFileError(QStringLiteral("%1: cannot be written: %2").arg(path, QString::fromStdString(error.message())));
    }
}

} // namespace fq::schema
