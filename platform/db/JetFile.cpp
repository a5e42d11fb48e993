/*
 * Lists the user tables of a Jet file and hands out their rows as Variants, by one of two routes
 * that JetReading picks. In process, openHandle vets the file, tableHere builds a cursor on a
 * handle of its own, and JetTable::next decodes a row per call from the library's page buffer.
 * Apart, readApart runs the reader program and feeds its output to a ReaderAnswer, whose finished
 * rows next just walks. JetFile keeps no handle open: opening and each table request start afresh
 * from the path.
 */
#include "platform/db/JetFile.h"

#include "platform/db/Database.h"
#include "platform/db/JetReaderAnswer.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"

#include <mdbtools.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace fq {

namespace jetdetail {

// The library keeps one page buffer per handle, so every cursor gets a handle of its own.
struct Handle {
    MdbHandle* mdb = nullptr;
    ~Handle()
    {
        if (mdb)
            mdb_close(mdb);
    }
};

// Copies of a JetTable share one cursor and with it the reading position, whereas copies of a
// table read apart each count their own rows.
struct Cursor {
    std::shared_ptr<Handle> handle;
    MdbTableDef* table = nullptr;
    // Filled anew by mdb_crack_row for each row; the value pointers in it lead into the handle's
    // page buffer and hold only until that buffer takes another page.
    std::vector<MdbField> fields;
    bool done = false;   // the library starts over when asked for a row after the last
    // The body runs before the members are destroyed, so the table definition is freed while its
    // handle is still open.
    ~Cursor()
    {
        if (table)
            mdb_free_tabledef(table);
    }
};

} // namespace jetdetail

namespace {

using jetdetail::Handle;

constexpr int PageSize = 4096;
// A memo longer than this is taken for damage: no farm ever kept a text of that size.
constexpr std::uint32_t LongestMemo = 64u << 20;

// The reason a reading apart gives that broke off (the reader crashed, hung, sent too much or no whole answer).
const QString AbortedReading = QStringLiteral("its reading broke off");

[[noreturn]] void unreadable(const QString& path, const char* why)
{
    raiseWithStandardText(err::DbUnrecognizedFormat,
                          QStringLiteral(" (%1: %2)").arg(QFileInfo(path).fileName(), QString::fromLatin1(why)));
}

// Tests the file itself before the library sees it, so that missing, unopenable and too short
// files are told apart. The shared handle closes the file again on every later throw.
std::shared_ptr<Handle> openHandle(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        raise(err::DbFileNotFound);
    QFile probe(path);
    if (!info.isFile() || !probe.open(QIODevice::ReadOnly))
        raise(err::DbFileInUse);
    if (probe.size() < PageSize)
        unreadable(path, "shorter than one page");
    probe.close();
    auto h = std::make_shared<Handle>();
    h->mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
    if (!h->mdb)
        unreadable(path, "no Jet database");
    if (h->mdb->f->jet_version == MDB_VER_JET3)
        unreadable(path, "Jet 3");
    // The catalogue is a table of the file (on page 2) that the library reads through its page-usage map; one it
    // cannot read the map of would be followed to nowhere.
    MdbCatalogEntry catalogue{};
    // A hand-made entry, zero but for these fields, is enough to read the catalogue's own
    // definition and look at its map.
    catalogue.mdb = h->mdb;
    catalogue.object_type = MDB_TABLE;
    catalogue.table_pg = 2;
    std::strcpy(catalogue.object_name, "MSysObjects");
    MdbTableDef* definition = mdb_read_table(&catalogue);
    const bool mapped = definition && definition->usage_map && definition->map_sz > 0;
    if (definition)
        mdb_free_tabledef(definition);
    // The order counts: without a map, mdb_read_catalog is not called at all.
    if (!mapped || !mdb_read_catalog(h->mdb, MDB_TABLE))
        unreadable(path, "no catalogue");
    return h;
}

// Takes the highest byte first, so the bytes 34 12 give 0x1234. At most 8 bytes fit, and the
// caller makes sure they are there. The result carries no sign; callers cast to the signed type of
// the same width, which turns FF FF into -1.
std::uint64_t littleEndian(const unsigned char* p, int bytes)
{
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | p[i];
    return v;
}

// Jet 4 text: UCS-2, or after the marker FF FE one byte per character, a 0 byte switching between the two.
QString jetText(const unsigned char* p, std::size_t n)
{
    QString s;
    // For example FF FE 41 00 42 01 00 43 gives A, then after the switch the two-byte character
    // U+0142, then after the next switch C.
    if (n >= 2 && p[0] == 0xFF && p[1] == 0xFE) {
        bool compressed = true;
        std::size_t i = 2;
        while (i < n) {
            if (p[i] == 0) {
                compressed = !compressed;
                ++i;
            } else if (compressed) {
                s.append(QChar(char16_t(p[i])));
                ++i;
            } else if (i + 1 < n) {
                s.append(QChar(char16_t(p[i] | p[i + 1] << 8)));
                i += 2;
            } else {
                break;
            }
        }
        return s;
    }
    s.reserve(int(n / 2));
    for (std::size_t i = 0; i + 1 < n; i += 2)
        s.append(QChar(char16_t(p[i] | p[i + 1] << 8)));
    return s;
}

// One row of a long-value page, checked against the page; false when the pointer leads nowhere.
bool longValueRow(MdbHandle* mdb, std::uint32_t pointer, const unsigned char*& data, std::size_t& length)
{
    void* buf = nullptr;
    int offset = 0;
    size_t len = 0;
    if (mdb_find_pg_row(mdb, int(pointer), &buf, &offset, &len) != 0 || !buf)
        return false;
    // The length is tested by itself first, so the sum cannot wrap. Offset 4000 with length 100 is
    // refused, since 4100 lies past the page.
    if (offset < 0 || len > std::size_t(PageSize) || std::size_t(offset) + len > std::size_t(PageSize))
        return false;
    data = static_cast<const unsigned char*>(buf) + offset;
    length = len;
    return true;
}

// A memo: its text in the row after the 12-byte header, in one long-value row, or in a chain of them.
Variant memo(MdbHandle* mdb, const unsigned char* p, std::size_t n)
{
    if (n < std::size_t(MDB_MEMO_OVERHEAD))
        return Variant(QString());
    // The low 30 bits are the length in bytes, the top two say where the text lies. 0x4000000A
    // means 10 bytes in one long-value row, five characters if uncompressed.
    const std::uint32_t head = std::uint32_t(littleEndian(p, 4));
    const std::uint32_t length = head & 0x3FFFFFFFu;
    const std::uint32_t pointer = std::uint32_t(littleEndian(p + 4, 4));
    if (length > LongestMemo)
        return Variant::null();
    if (head & 0x80000000u) {
        const std::size_t inRow = std::min<std::size_t>(length, n - MDB_MEMO_OVERHEAD);
        return Variant(jetText(p + MDB_MEMO_OVERHEAD, inRow));
    }
    const unsigned char* data = nullptr;
    std::size_t len = 0;
    if (head & 0x40000000u) {
        if (!longValueRow(mdb, pointer, data, len))
            return Variant::null();
        return Variant(jetText(data, std::min<std::size_t>(len, length)));
    }
    std::vector<unsigned char> whole;
    std::uint32_t next = pointer;
    // Each row of the chain starts with the 4-byte pointer to the next, and its text follows. Rows
    // without text end the loop and the others add at least one byte, so a chain that leads back
    // into itself still stops at length. A broken link keeps the text gathered up to there, where
    // a broken single row gives Null.
    while (next != 0 && whole.size() < length) {
        if (!longValueRow(mdb, next, data, len) || len <= 4)
            break;
        next = std::uint32_t(littleEndian(data, 4));
        // Cuts the last piece to size: with length 10 and 6 bytes gathered, a row of 100 bytes
        // gives just its bytes 4 to 7.
        whole.insert(whole.end(), data + 4, data + std::min(len, 4 + (length - whole.size())));
    }
    return Variant(jetText(whole.data(), whole.size()));
}

// Reads of stored bytes go through enough(), so a missing or short field becomes Null, as do the
// types without a case. Text and Memo are decoded by the caller.
Variant fixedValue(int type, const MdbField& f)
{
    const auto* p = static_cast<const unsigned char*>(f.value);
    auto enough = [&](int bytes) { return p && f.siz >= bytes; };
    switch (type) {
    case MDB_BOOL: return Variant(!f.is_null);   // the null mask holds a Boolean's value
    case MDB_BYTE: return enough(1) ? Variant::byte(p[0]) : Variant::null();
    case MDB_INT: return enough(2) ? Variant::integer(std::int16_t(littleEndian(p, 2))) : Variant::null();
    case MDB_LONGINT: return enough(4) ? Variant(int(std::int32_t(littleEndian(p, 4)))) : Variant::null();
    case MDB_MONEY:
        return enough(8) ? Variant(Currency::fromScaled(std::int64_t(littleEndian(p, 8)))) : Variant::null();
    case MDB_FLOAT: {
        if (!enough(4))
            return Variant::null();
        const std::uint32_t bits = std::uint32_t(littleEndian(p, 4));
        float v;
        std::memcpy(&v, &bits, 4);
        return Variant(v);
    }
    case MDB_DOUBLE:
    case MDB_DATETIME: {
        if (!enough(8))
            return Variant::null();
        const std::uint64_t bits = littleEndian(p, 8);
        double v;
        std::memcpy(&v, &bits, 8);
        return type == MDB_DATETIME ? Variant::date(v) : Variant(v);
    }
    default: return Variant::null();
    }
}


// --- reading through the reader program ------------------------------------------------------------------------

[[noreturn]] void readingAborted(const QString& path)
{
    throw JetReadingAborted(RuntimeError::withStandardText(
        err::DbUnrecognizedFormat, QStringLiteral(" (%1: %2)").arg(QFileInfo(path).fileName(), AbortedReading)));
}

QString readerProgram()
{
    const QString configured = qEnvironmentVariable("FQ_JET_READER");
    return configured.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/flurantis-jetleser")
                                : configured;
}

// Runs the reader program on the file (and the table) and reads its answer as it comes, within the limits.
void readApart(const QString& path, const QString& table, jetdetail::ReaderAnswer& answer, const JetWaiting& waiting)
{
    const jetdetail::ReaderLimits limits = jetdetail::readerLimits();
    QProcess reader;
    reader.setProgram(readerProgram());
    reader.setArguments(table.isNull() ? QStringList{path} : QStringList{path, table});
    reader.setStandardInputFile(QProcess::nullDevice());
    // What the reader says on its error channel (a sanitizer's report, the library's complaints) stays the
    // program's own.
    reader.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    reader.start(QIODevice::ReadOnly);
    // The clock starts after this wait, so a slow start of the reader does not use up its reading
    // time.
    if (!reader.waitForStarted(limits.milliseconds))
        raiseWithStandardText(err::FileNotFound, QStringLiteral(" (%1)").arg(reader.program()));
    QElapsedTimer clock;
    clock.start();
    qint64 received = 0;
    bool whole = true;
    for (;;) {
        const qint64 left = limits.milliseconds - clock.elapsed();
        if (left <= 0) {
            whole = false;
            break;
        }
        // Waits at most 100 ms, so that the limits are checked and the caller is called even while
        // the reader is silent.
        reader.waitForReadyRead(int(std::min<qint64>(left, 100)));
        const QByteArray bytes = reader.readAll();
        received += bytes.size();
        if (received > limits.bytes || !answer.take(bytes)) {
            whole = false;
            break;
        }
        if (waiting)
            waiting(table, answer.rows().size());
        // Asked after the bytes have been taken: a reader that has ended may still have left
        // output, and the loop goes on until that is read too.
        if (reader.state() == QProcess::NotRunning && reader.bytesAvailable() == 0)
            break;
    }
    if (!whole) {
        reader.kill();
        reader.waitForFinished(-1);
        readingAborted(path);
    }
    // An answer counts only from a reader that ended normally with code 0. That holds for an error
    // record too: one followed by another exit code becomes a broken-off reading.
    if (reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0 || !answer.whole())
        readingAborted(path);
    if (answer.error())
        throw *answer.error();
}

} // namespace

jetdetail::ReaderLimits& jetdetail::readerLimits()
{
    static ReaderLimits limits;
    return limits;
}

bool jetReadAborted(const RuntimeError& error)
{
    // This works on the caught reference; copied into a plain RuntimeError, the error loses its
    // kind and the answer is false.
    return dynamic_cast<const JetReadingAborted*>(&error) != nullptr;
}


int JetTable::column(const QString& wanted) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (sameName(m_columns[i].name, wanted))
            return i;
    return -1;
}

bool JetTable::next(QList<Variant>& row)
{
    if (!m_cursor) {
        if (m_next >= m_rows.size())
            return false;
        row = m_rows[m_next++];
        return true;
    }
    MdbTableDef* t = m_cursor->table;
    MdbHandle* mdb = m_cursor->handle->mdb;
    if (m_cursor->done || !mdb_fetch_row(t)) {
        m_cursor->done = true;
        return false;
    }
    // The library has found the row on its current page; it is cracked again here to read the stored bytes
    // themselves rather than the library's printed form of them.
    int start = 0;
    size_t length = 0;
    row.clear();
    // cur_row already stands one past the row just fetched, hence the minus one. If the bounds
    // leave the page, found is 0 and the row is still handed out, with Null in every column.
    const int found = mdb_find_row(mdb, int(t->cur_row) - 1, &start, &length) == 0
                              && start >= 0 && length <= std::size_t(PageSize)
                              && std::size_t(start) + length <= std::size_t(PageSize)
                          ? mdb_crack_row(t, start, length, m_cursor->fields.data())
                          : 0;
    for (int i = 0; i < m_columns.size(); ++i) {
        if (i >= found) {
            row.append(Variant::null());
            continue;
        }
        const MdbField& f = m_cursor->fields[std::size_t(i)];
        const int type = m_columns[i].type;
        const bool inPage = f.value && f.siz >= 0 && static_cast<const unsigned char*>(f.value) >= mdb->pg_buf
                            && static_cast<const unsigned char*>(f.value) + f.siz <= mdb->pg_buf + PageSize;
        // Comes before the test for Null, because for a Boolean is_null means False; the other way
        // round False would come out as Null.
        if (type == MDB_BOOL) {
            row.append(fixedValue(type, f));
        } else if (f.is_null || !inPage) {
            row.append(Variant::null());
        } else if (type == MDB_TEXT) {
            row.append(Variant(jetText(static_cast<const unsigned char*>(f.value), std::size_t(f.siz))));
        } else if (type == MDB_MEMO) {
            row.append(memo(mdb, static_cast<const unsigned char*>(f.value), std::size_t(f.siz)));
        } else {
            row.append(fixedValue(type, f));
        }
    }
    return true;
}

JetFile JetFile::open(const QString& path, JetReading reading, JetWaiting waiting)
{
    const auto catalogue = [&path] {
        const std::shared_ptr<Handle> h = openHandle(path);
        QStringList tables;
        for (unsigned i = 0; i < h->mdb->num_catalog; ++i) {
            auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(h->mdb->catalog, i));
            if (entry->object_type == MDB_TABLE && !mdb_is_system_table(entry))
                tables.append(QString::fromUtf8(entry->object_name));
        }
        return tables;
    };
    JetFile file;
    file.m_path = path;
    file.m_reading = reading;
    file.m_waiting = std::move(waiting);
    if (reading == JetReading::InProcess) {
        file.m_tables = catalogue();
    } else {
        jetdetail::ReaderAnswer answer(jetdetail::ReaderAnswer::Asked::Catalogue);
        readApart(path, QString(), answer, file.m_waiting);
        file.m_tables = answer.tables();
    }
    return file;
}

QStringList JetFile::tableNames() const
{
    return m_tables;
}

bool JetFile::hasTable(const QString& name) const
{
    for (const QString& t : m_tables)
        if (sameName(t, name))
            return true;
    return false;
}

// A missing name is found out by whoever reads the file, not from m_tables. Apart, m_cursor stays
// null, which sends next to m_rows.
JetTable JetFile::table(const QString& name) const
{
    if (m_reading == JetReading::InProcess)
        return tableHere(name);
    jetdetail::ReaderAnswer answer(jetdetail::ReaderAnswer::Asked::Table);
    readApart(m_path, name, answer, m_waiting);
    JetTable t;
    t.m_name = answer.tableName();
    t.m_columns = answer.columns();
    t.m_rows = std::move(answer.rows());
    return t;
}

JetTable JetFile::tableHere(const QString& name) const
{
    auto cursor = std::make_shared<jetdetail::Cursor>();
    // The entry found below belongs to this handle's catalogue, so the handle must stay open as
    // long as entry is used.
    cursor->handle = openHandle(m_path);
    MdbHandle* mdb = cursor->handle->mdb;
    MdbCatalogEntry* entry = nullptr;
    for (unsigned i = 0; i < mdb->num_catalog && !entry; ++i) {
        auto* e = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (e->object_type == MDB_TABLE && !mdb_is_system_table(e) && sameName(QString::fromUtf8(e->object_name), name))
            entry = e;
    }
    if (!entry)
        raiseWithStandardText(err::DbUnknownTableOrQuery, QStringLiteral(" (%1)").arg(name));
    cursor->table = mdb_read_table(entry);
    // fields has room for MDB_MAX_COLS entries, so a definition with more columns must not reach
    // mdb_crack_row.
    if (!cursor->table || !mdb_read_columns(cursor->table) || cursor->table->num_cols > MDB_MAX_COLS)
        unreadable(m_path, "table definition");
    // A table whose page-usage map the library could not read: it would follow the missing map to its rows.
    if (!cursor->table->usage_map || cursor->table->map_sz == 0)
        unreadable(m_path, "page usage map");
    mdb_rewind_table(cursor->table);
    cursor->fields.resize(MDB_MAX_COLS);

    JetTable t;
    t.m_name = QString::fromUtf8(entry->object_name);
    // next pairs column i with field i, so the columns must stay in the library's order and none
    // may be skipped.
    for (unsigned i = 0; i < cursor->table->num_cols; ++i) {
        auto* c = static_cast<MdbColumn*>(g_ptr_array_index(cursor->table->columns, i));
        JetColumn col{QString::fromUtf8(c->name), c->col_type, c->col_size};
        // The library gives bytes, two to a character: 100 becomes 50.
        if (c->col_type == MDB_TEXT)
            col.size = c->col_size / 2;
        else if (c->col_type == MDB_MEMO || c->col_type == MDB_OLE)
            col.size = 0;
        t.m_columns.append(col);
    }
    t.m_cursor = std::move(cursor);
    return t;
}

} // namespace fq
