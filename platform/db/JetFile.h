#pragma once

// Read-only access to a Jet 4 database file (the farms of the previous program generation), through the
// mdbtools library. Only reading: tables, their columns and their rows.
//
// Values as the classic engine gave them: Null apart from every value, Boolean True/False, Byte, Integer,
// Long, Currency exact to the fourth decimal, Single, Double, Date as its day serial, Text and Memo whole.
// Columns of the kinds the farm tables never hold (binary, OLE, replication ids, decimals) read as Null.
//
// Every failure raises RuntimeError with the classic number: a missing file 3024, a file that cannot be
// opened for reading 3051, a file that is no readable Jet 4 database or is damaged 3343, a table the file
// lacks 3078. Any bytes in the file end in one of these or in rows; a damaged row that the library refuses
// is passed over.
//
// The library trusts the file's page pointers, and a damaged file can make it read outside its pages or loop.
// The program therefore reads through a program of its own (JetReading::Apart): "flurantis-jetleser" beside the
// program's binary (FQ_JET_READER names another), started for the catalogue at the opening and for each table
// whole when it is asked for, so that a table whose reading ends in a crash, a hang or an answer beyond its
// bounds is refused (3343, jetReadAborted) before one row of it is handed out, and the program stands. What the
// reader sends back is read as outside input (platform/db/JetReaderAnswer.h). A read that takes longer than a
// minute, or sends back more than a gigabyte, counts as such an end.

#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Variant.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace fq {

struct JetColumn {
    QString name;
    int type = 0;    // classic type code (FieldType's numbers; 9 binary, 11 OLE, 15 replication id, 16 decimal)
    int size = 0;    // Text: characters; fixed kinds: bytes; Memo: 0
};

namespace jetdetail {
struct Handle;
struct Cursor;
// The bounds of a reading apart (the tests narrow them).
struct ReaderLimits {
    int milliseconds = 60000;
    qint64 bytes = qint64(1) << 30;
};
ReaderLimits& readerLimits();
} // namespace jetdetail

class RuntimeError;

// Where the library reads: in a child process (the program), or in this one (the fuzz target, whose coverage
// a child's reading would hide from the fuzzer).
enum class JetReading { Apart, InProcess };

// Called while the reader program reads, at least ten times a second: the table being read (empty for the
// catalogue) and the rows it has sent so far. The caller keeps its window painting there.
using JetWaiting = std::function<void(const QString& table, qsizetype rows)>;

// A reading the library did not survive (3343): told by its kind, whatever its words say (a file's name among them).
class JetReadingAborted : public RuntimeError {
public:
    explicit JetReadingAborted(const RuntimeError& error) : RuntimeError(error) {}
};

// Whether the error is a reading the library did not survive: the file is damaged past what it can tell.
bool jetReadAborted(const RuntimeError& error);

// One table of the file, read front to back.
class JetTable {
public:
    const QString& name() const { return m_name; }
    const QList<JetColumn>& columns() const { return m_columns; }
    int column(const QString& name) const;   // -1 when missing (catalogue name matching)

    // The next row, one value per column; false after the last row.
    bool next(QList<Variant>& row);

private:
    friend class JetFile;
    QString m_name;
    QList<JetColumn> m_columns;
    std::shared_ptr<jetdetail::Cursor> m_cursor;   // read in this process
    QList<QList<Variant>> m_rows;                  // read apart, whole
    qsizetype m_next = 0;
};

class JetFile {
public:
    static JetFile open(const QString& path, JetReading reading = JetReading::Apart, JetWaiting waiting = {});

    const QString& path() const { return m_path; }
    QStringList tableNames() const;              // the user tables, in catalogue order
    bool hasTable(const QString& name) const;    // catalogue name matching
    // A cursor of its own on the table (each table reads through a handle of its own, so that several can be
    // read side by side); 3078 when the file lacks it.
    JetTable table(const QString& name) const;

private:
    JetTable tableHere(const QString& name) const;

    QString m_path;
    QStringList m_tables;
    JetReading m_reading = JetReading::Apart;
    JetWaiting m_waiting;
};

} // namespace fq
