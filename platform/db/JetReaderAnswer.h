#pragma once

// What the Jet reader program (platform/db/jetreader, "flurantis-jetleser") sends back to the program on its
// standard output, and the program's reading of it. The reader runs on a damaged file from elsewhere, so its
// answer is outside input: every length is checked against what came, every kind against the ones written, and
// anything else breaks the answer off (the reading counts as aborted).
//
// The answer is a run of records, each a 32-bit length (little-endian, at least 1) and that many bytes: a kind
// byte and its body.
//   'K'  the catalogue: a count and that many table names             (the answer to "<file>")
//   'T'  a table: its name, a count and that many columns (name, type, size), then
//   'Z'  one record per row: a value per column, and
//   'E'  the end of the rows                                          (the answer to "<file> <table>")
//   'F'  a RuntimeError instead of, or after, any of these: number, whether the standard text leads, own text
// A text is a 32-bit count of UTF-16 units and the units; a value a kind byte (1 Null, 2 Boolean, 3 Byte,
// 4 Integer, 5 Long, 6 Single, 7 Double, 8 Currency, 9 Date, 10 Text) and its bytes. Nothing follows the last
// record.

#include "platform/db/JetFile.h"
#include "platform/runtime/RuntimeError.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace fq::jetdetail {

// The records as the reader program writes them.
QByteArray catalogueRecord(const QStringList& tables);
QByteArray tableRecord(const QString& name, const QList<JetColumn>& columns);
QByteArray rowRecord(const QList<Variant>& row);
QByteArray endRecord();
QByteArray errorRecord(const RuntimeError& error);

// The program's reading of one answer, fed its bytes as they come.
class ReaderAnswer {
public:
    enum class Asked { Catalogue, Table };
    explicit ReaderAnswer(Asked asked) : m_asked(asked) {}

    // Takes the next bytes; false once they break the answer (and ever after).
    bool take(QByteArrayView bytes);
    // After the last byte: whether the answer is whole (a catalogue, a table with its end, or an error), with no
    // record begun and none beyond.
    bool whole() const;

    // What the answer gave.
    const std::optional<RuntimeError>& error() const { return m_error; }
    const QStringList& tables() const { return m_tables; }
    const QString& tableName() const { return m_tableName; }
    const QList<JetColumn>& columns() const { return m_columns; }
    QList<QList<Variant>>& rows() { return m_rows; }
    const QList<QList<Variant>>& rows() const { return m_rows; }

private:
    bool record(QByteArrayView body);

    Asked m_asked;
    QByteArray m_pending;   // the part of a record that came so far
    bool m_broken = false;
    bool m_done = false;    // the last record of the answer came
    bool m_headed = false;  // the table record came
    std::optional<RuntimeError> m_error;
    QStringList m_tables;
    QString m_tableName;
    QList<JetColumn> m_columns;
    QList<QList<Variant>> m_rows;
};

} // namespace fq::jetdetail
