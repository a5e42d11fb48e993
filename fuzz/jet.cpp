// The Jet reader of the takeover: files of the previous program generation, read as the takeover reads them.
// An input that begins with a 0 byte, as every Jet file does, is such a file: the catalogue, then every table's
// columns and rows; whatever the file holds, the reader gives rows or raises its classic error. Any other input
// describes tables (names, columns of every kind the farms hold, rows with Null and long memos) that the tests'
// Jet writer writes into a file; read back, the file gives those tables, columns and rows, value for value.
// The program reads apart, through its reader program, as the corpus replay does; fuzzing reads in this process
// (FQ_FUZZ_JET_IN_PROCESS=1, scripts/fuzz.sh), where the fuzzer sees the library's coverage, and keeps a crash of
// the library as a finding of the reading apart's kind.

#include "fuzz/FuzzSupport.h"
#include "platform/db/JetFile.h"
#include "platform/runtime/RuntimeError.h"
#include "testsupport/JetSchreiber.h"

#include <cstring>
#include <stdexcept>

namespace {

using fq::FieldType;
using fq::Variant;
using fq::test::JetSpalte;
using fq::test::JetTabelle;

fq::JetReading reading()
{
    static const fq::JetReading r =
        qgetenv("FQ_FUZZ_JET_IN_PROCESS") == "1" ? fq::JetReading::InProcess : fq::JetReading::Apart;
    return r;
}

// --- a file of any bytes ---------------------------------------------------------------------------------------

void readFile(const QString& path)
{
    using namespace fq;
    try {
        const JetFile file = JetFile::open(path, reading());
        for (const QString& name : file.tableNames()) {
            try {
                JetTable table = file.table(name);
                QList<Variant> row;
                while (table.next(row))
                    if (row.size() != table.columns().size())
                        fuzz::fail(QStringLiteral("a row of %1 values in a table of %2 columns")
                                       .arg(row.size()).arg(table.columns().size()));
            } catch (const RuntimeError& e) {
                if (e.description().isEmpty())
                    fuzz::fail(QStringLiteral("a refused table without a reason"));
            }
        }
    } catch (const RuntimeError& e) {
        if (e.description().isEmpty())
            fuzz::fail(QStringLiteral("a refused file without a reason"));
    }
}

// --- tables the writer writes ----------------------------------------------------------------------------------

// The input's bytes in turn; zeros once they are used up.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    std::uint8_t byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    std::uint64_t number(int bytes)
    {
        std::uint64_t v = 0;
        for (int i = 0; i < bytes; ++i)
            v = v << 8 | byte();
        return v;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

// The characters of names and texts: Latin-1 ones (written one byte each), others (UTF-16), a pair of surrogates.
const QStringList& characters()
{
    static const QStringList chars = [] {
        QStringList c;
        for (QChar ch : QStringLiteral(" abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789äöüÄÖÜß.,;:-_/()'\"&%"))
            c << QString(ch);
        for (QChar ch : QStringLiteral("€ąőűřŽЖж中文\t\r\n"))
            c << QString(ch);
        c << QStringLiteral("\U0001F33E");
        return c;
    }();
    return chars;
}

// A text of the characters; a name without the pair of surrogates, which the library's catalogue gives as "??"
// (it reads the file's names as UCS-2: no farm of the previous generation named a table or a field so).
QString textOf(Input& in, int length, bool name = false)
{
    const qsizetype choices = characters().size() - (name ? 1 : 0);
    QString s;
    for (int i = 0; i < length; ++i)
        s += characters()[in.byte() % choices];
    return s;
}

constexpr FieldType kinds[] = {FieldType::Long,   FieldType::Integer, FieldType::Byte, FieldType::Boolean,
                               FieldType::Currency, FieldType::Single, FieldType::Double, FieldType::Date,
                               FieldType::Text,   FieldType::Memo};

Variant valueOf(Input& in, const JetSpalte& column)
{
    if (in.byte() % 8 == 0)
        return Variant::null();
    switch (column.typ) {
    case FieldType::Byte: return Variant::byte(in.byte());
    case FieldType::Integer: return Variant::integer(std::int16_t(in.number(2)));
    case FieldType::Long: return Variant(int(std::int32_t(in.number(4))));
    case FieldType::Boolean: return Variant(bool(in.byte() & 1));
    case FieldType::Currency: return Variant(fq::Currency::fromScaled(std::int64_t(in.number(8))));
    case FieldType::Single: return Variant(float(std::int16_t(in.number(2))) / float(1 + in.byte()));
    case FieldType::Double: return Variant(double(std::int32_t(in.number(4))) / double(1 + in.byte()));
    case FieldType::Date: return Variant::date(double(std::int16_t(in.number(2))) + in.byte() / 256.0);
    case FieldType::Text: return Variant(textOf(in, in.byte() % (column.groesse + 1)));
    default: return Variant(textOf(in, int(in.number(2) % 9000)));
    }
}

QList<JetTabelle> tablesOf(Input& in)
{
    QList<JetTabelle> tables;
    const int count = 1 + in.byte() % 3;
    for (int t = 0; t < count; ++t) {
        JetTabelle table;
        // A leading letter and the index keep the names apart and clear of the library's system tables ("MSys").
        table.name = QStringLiteral("T") + textOf(in, in.byte() % 12, true) + QString::number(t);
        const int columns = 1 + in.byte() % 12;
        for (int c = 0; c < columns; ++c) {
            JetSpalte column;
            column.name = QStringLiteral("S") + textOf(in, in.byte() % 8, true) + QString::number(c);
            column.typ = kinds[in.byte() % std::size(kinds)];
            if (column.typ == FieldType::Text)
                column.groesse = 1 + in.byte() % 255;
            table.spalten.append(column);
        }
        const int rows = in.byte() % 201;
        for (int r = 0; r < rows; ++r) {
            QList<Variant> row;
            for (const JetSpalte& column : std::as_const(table.spalten))
                row.append(valueOf(in, column));
            table.zeilen.append(row);
        }
        tables.append(table);
    }
    return tables;
}

QString shown(const Variant& v)
{
    return v.isNull() ? QStringLiteral("Null") : QStringLiteral("%1 (kind %2)").arg(v.toString().left(60)).arg(int(v.type()));
}

void compareWritten(const std::uint8_t* data, std::size_t size)
{
    using namespace fq;
    Input in(data, size);
    const QList<JetTabelle> written = tablesOf(in);
    QByteArray file;
    try {
        file = test::JetDatenbank(written);
    } catch (const std::invalid_argument&) {
        return;   // more than the writer puts into a page
    }
    const QString path = fuzz::writeScratchFile(QStringLiteral("ALT.MDB"), file);
    try {
        const JetFile read = JetFile::open(path, reading());
        QStringList names;
        for (const JetTabelle& t : written)
            names << t.name;
        if (read.tableNames() != names)
            fuzz::fail(QStringLiteral("tables %1 read as %2").arg(names.join(u'|'), read.tableNames().join(u'|')));
        for (const JetTabelle& t : written) {
            JetTable table = read.table(t.name);
            if (table.columns().size() != t.spalten.size())
                fuzz::fail(QStringLiteral("%1: %2 columns read as %3").arg(t.name).arg(t.spalten.size()).arg(table.columns().size()));
            for (qsizetype c = 0; c < t.spalten.size(); ++c) {
                const JetColumn& column = table.columns()[c];
                if (column.name != t.spalten[c].name || column.type != int(t.spalten[c].typ)
                    || (t.spalten[c].typ == FieldType::Text && column.size != t.spalten[c].groesse))
                    fuzz::fail(QStringLiteral("%1: column %2 read as %3 of kind %4, size %5")
                                   .arg(t.name, t.spalten[c].name, column.name).arg(column.type).arg(column.size));
            }
            QList<Variant> row;
            qsizetype r = 0;
            for (; table.next(row); ++r) {
                if (r >= t.zeilen.size())
                    fuzz::fail(QStringLiteral("%1: more than the %2 rows written").arg(t.name).arg(t.zeilen.size()));
                for (qsizetype c = 0; c < t.spalten.size(); ++c) {
                    // The null mask holds a Boolean's value: a Null one is False.
                    const Variant& w = t.zeilen[r][c];
                    const Variant expected = t.spalten[c].typ == FieldType::Boolean && w.isNull() ? Variant(false) : w;
                    if (!row[c].sameAs(expected))
                        fuzz::fail(QStringLiteral("%1 row %2 column %3: %4 read as %5")
                                       .arg(t.name).arg(r + 1).arg(t.spalten[c].name, shown(expected), shown(row[c])));
                }
            }
            if (r != t.zeilen.size())
                fuzz::fail(QStringLiteral("%1: %2 rows written, %3 read").arg(t.name).arg(t.zeilen.size()).arg(r));
        }
    } catch (const RuntimeError& e) {
        fuzz::fail(QStringLiteral("a file the writer wrote refused: ") + e.description());
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fq::fuzz::coreApplication();
    // The program's reader program of this build, as the program finds it beside itself.
    if (qEnvironmentVariableIsEmpty("FQ_JET_READER"))
        qputenv("FQ_JET_READER", FQ_FUZZ_BINARY_DIR "/flurantis-jetleser");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 0 && data[0] == 0)
        readFile(fq::fuzz::writeScratchFile(QStringLiteral("ALT.MDB"), data, size));
    else
        compareWritten(data, size);
    return 0;
}
