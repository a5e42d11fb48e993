#pragma once

// Tab-separated catalogue files: one record per line, "#" starts a comment line,
// blank lines are skipped. Shared by the catalogue and the built-in rows reader.

#include <QList>
#include <QString>
#include <QStringList>

namespace fq::schema {

struct TsvLine {
    int number = 0;        // 1-based line number in the file
    QStringList cells;
};

class TsvFile {
public:
    // Reads the whole file as UTF-8; SchemaFileError when it cannot be read.
    explicit TsvFile(const QString& path);

    const QString& path() const { return m_path; }
    const QList<TsvLine>& lines() const { return m_lines; }
    // "path:line: message", for SchemaFileError.
    QString where(const TsvLine& line, const QString& message) const;

private:
    QString m_path;
    QList<TsvLine> m_lines;
};

} // namespace fq::schema
