#pragma once

// Reads the generated text database and answers "which text would the program's lookup give for
// this key?" by the lookup's own rules, so a test can check that every key the code fetches has a
// row with a text in each of the five languages. Link fq_text_keys (resources/texts/CMakeLists.txt) to use it; that also makes
// the build generate the database first.

#include "testsupport/TempFolders.h"

#include <QString>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace fq::test {

// The generated database, where the build puts it.
inline QString textDatabasePath()
{
    return buildDir() + QStringLiteral("/resources/texte.mdb");
}

class TextKeys {
public:
    struct Row {
        std::array<std::optional<QString>, 4> keys;   // formular, element, teil, eigenschaft
        std::array<std::optional<QString>, 5> texts;  // German, English, French, Italian, Hungarian
    };

    explicit TextKeys(const QString& path = textDatabasePath())
    {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            m_error = QStringLiteral("cannot open %1").arg(path);
            sqlite3_close(db);
            return;
        }
        sqlite3_stmt* select = nullptr;
        // Positions, not names: the program reads the language texts by column position.
        if (sqlite3_prepare_v2(db, "SELECT * FROM Texte ORDER BY rowid", -1, &select, nullptr) != SQLITE_OK) {
            m_error = QString::fromUtf8(sqlite3_errmsg(db));
            sqlite3_close(db);
            return;
        }
        if (sqlite3_column_count(select) != 9)
            m_error = QStringLiteral("table Texte has %1 columns, not 9").arg(sqlite3_column_count(select));
        while (m_error.isEmpty() && sqlite3_step(select) == SQLITE_ROW) {
            Row row;
            for (int i = 0; i < 4; ++i)
                row.keys[i] = column(select, i);
            for (int i = 0; i < 5; ++i)
                row.texts[i] = column(select, 4 + i);
            m_rows.push_back(row);
        }
        sqlite3_finalize(select);
        sqlite3_close(db);
    }

    // Empty when the database was read; otherwise what went wrong.
    QString error() const { return m_error; }
    const std::vector<Row>& rows() const { return m_rows; }

    // The first row the lookup would find for the key: keys trimmed and compared without regard
    // to case; empty teil and eigenschaft ask for form and element only; an empty teil leaves the
    // part open; a given teil also fixes eigenschaft, an empty one included.
    const Row* find(const QString& formular, const QString& element, const QString& teil = {},
                    const QString& eigenschaft = {}) const
    {
        const QString f = formular.trimmed(), e = element.trimmed();
        const QString t = teil.trimmed(), p = eigenschaft.trimmed();
        for (const Row& row : m_rows) {
            if (!same(row.keys[0], f) || !same(row.keys[1], e))
                continue;
            if (t.isEmpty() && p.isEmpty())
                return &row;
            if (t.isEmpty() ? same(row.keys[3], p) : same(row.keys[2], t) && same(row.keys[3], p))
                return &row;
        }
        return nullptr;
    }

    // The German text the key finds, when the row exists and holds one.
    std::optional<QString> german(const QString& formular, const QString& element, const QString& teil = {},
                                  const QString& eigenschaft = {}) const
    {
        const Row* row = find(formular, element, teil, eigenschaft);
        if (!row || !row->texts[0] || row->texts[0]->isEmpty())
            return std::nullopt;
        return row->texts[0];
    }

    bool hasGerman(const QString& formular, const QString& element, const QString& teil = {},
                   const QString& eigenschaft = {}) const
    {
        return german(formular, element, teil, eigenschaft).has_value();
    }

    // The key finds a row whose German text and each translation hold text: in any of the five
    // languages the program shows what was written for it, not the German fallback.
    bool hasAllLanguages(const QString& formular, const QString& element, const QString& teil = {},
                         const QString& eigenschaft = {}) const
    {
        const Row* row = find(formular, element, teil, eigenschaft);
        return row && std::all_of(row->texts.begin(), row->texts.end(),
                                  [](const std::optional<QString>& text) { return text && !text->isEmpty(); });
    }

private:
    static std::optional<QString> column(sqlite3_stmt* statement, int index)
    {
        if (sqlite3_column_type(statement, index) == SQLITE_NULL)
            return std::nullopt;
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, index)),
                                 sqlite3_column_bytes(statement, index));
    }

    // A Null key column equals nothing, as in the query the lookup sends.
    static bool same(const std::optional<QString>& column, const QString& key)
    {
        return column && column->compare(key, Qt::CaseInsensitive) == 0;
    }

    QString m_error;
    std::vector<Row> m_rows;
};

} // namespace fq::test
