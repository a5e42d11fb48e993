// Build tool: turns the text table "Texte.tsv" into the text database "texte.mdb".
//
//   fq_make_text_database <Texte.tsv> <Glossar.tsv> <texte.mdb>
//
// Besides the format, it holds the shipped table to its translation rules (checkTranslations): every
// row in all five languages, each keeping German's placeholders, accelerators, line breaks and
// leading blanks, and the glossary's term in a caption that is one.
// The table and its index are created through the data engine, so that their columns carry the
// declarations and the case-insensitive text collation with which the program's lookup compares
// the keys; the rows go in through SQLite directly. The database is written under a temporary
// name and renamed into place only when it is complete, so a failed run never leaves a
// half-written file that a later build step or test would take for the real one.

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "resources/texts/TextTable.h"

#include <sqlite3.h>

#include <QFile>

#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>

namespace {

using fq::texts::TextTable;

fq::TableDef texteTable()
{
    fq::TableDef table;
    table.name = QStringLiteral("Texte");
    for (const char* column : fq::texts::kColumns) {
        const QString name = QString::fromLatin1(column);
        // Form, element and German always hold text; the other columns may hold the empty text.
        const bool neverEmpty = name == QLatin1String("formular") || name == QLatin1String("element")
                                || name == QLatin1String("deutsch");
        table.fields << fq::FieldDef::text(name, fq::texts::kMaxTextLength, !neverEmpty);
    }
    table.indexes << fq::IndexDef{QStringLiteral("formular_element"),
                                  {QStringLiteral("formular"), QStringLiteral("element")}};
    return table;
}

void bindText(sqlite3_stmt* statement, int column, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(statement, column, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void insertRows(sqlite3* db, const TextTable& table)
{
    std::string sql = "INSERT INTO Texte VALUES (?";
    for (size_t i = 1; i < fq::texts::kColumns.size(); ++i)
        sql += ", ?";
    sql += ")";
    sqlite3_stmt* insert = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &insert, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    for (const auto& row : table.rows) {
        int column = 1;
        for (const QString& key : row.keys)
            bindText(insert, column++, key);
        for (const auto& text : row.texts) {
            if (text)
                bindText(insert, column++, *text);
            else
                sqlite3_bind_null(insert, column++);
        }
        if (sqlite3_step(insert) != SQLITE_DONE) {
            const std::string error = sqlite3_errmsg(db);
            sqlite3_finalize(insert);
            throw std::runtime_error("row of line " + std::to_string(row.line) + ": " + error);
        }
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
}

void writeDatabase(const TextTable& table, const QString& path)
{
    fq::Database db = fq::Database::create(path);
    fq::Transaction transaction(db);
    db.createTable(texteTable());
    insertRows(db.connection()->db(), table);
    transaction.commit();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: " << argv[0] << " <Texte.tsv> <Glossar.tsv> <texte.mdb>\n";
        return 2;
    }
    const std::string source = argv[1];
    const std::string glossarySource = argv[2];
    const QString target = QString::fromLocal8Bit(argv[3]);

    std::ifstream in(source, std::ios::binary);
    std::ifstream glossaryIn(glossarySource, std::ios::binary);
    if (!in || !glossaryIn) {
        std::cerr << (in ? glossarySource : source) << ": cannot be read\n";
        return 1;
    }
    const TextTable table = fq::texts::readTextTable(in);
    const fq::texts::Glossary glossary = fq::texts::readGlossary(glossaryIn);
    const QStringList translationErrors =
        table.errors.isEmpty() && glossary.errors.isEmpty() ? fq::texts::checkTranslations(table, glossary) : QStringList();
    if (!table.errors.isEmpty() || !glossary.errors.isEmpty() || !translationErrors.isEmpty()) {
        for (const QString& error : table.errors + translationErrors)
            std::cerr << source << ": " << error.toStdString() << '\n';
        for (const QString& error : glossary.errors)
            std::cerr << glossarySource << ": " << error.toStdString() << '\n';
        return 1;
    }

    const QString part = target + QStringLiteral(".part");
    QFile::remove(part);
    try {
        writeDatabase(table, part);
    } catch (const std::exception& e) {
        QFile::remove(part);
        std::cerr << part.toStdString() << ": " << e.what() << '\n';
        return 1;
    }
    QFile::remove(target);
    if (!QFile::rename(part, target)) {
        QFile::remove(part);
        std::cerr << target.toStdString() << ": cannot be written\n";
        return 1;
    }
    return 0;
}
