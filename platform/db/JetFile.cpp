#include "platform/db/JetFile.h"

#include "platform/db/Database.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"

#include <mdbtools.h>

#include <QDataStream>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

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

struct Cursor {
    std::shared_ptr<Handle> handle;
    MdbTableDef* table = nullptr;
    std::vector<MdbField> fields;
    bool done = false;   // the library starts over when asked for a row after the last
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

// The reason a reading the library did not survive gives, which jetReadAborted recognises.
const QString AbortedReading = QStringLiteral("the library ended reading it");
// Longer than any farm of the previous generation takes to read; a file that holds the library longer loops it.
constexpr int LongestReadMs = 60000;

[[noreturn]] void unreadable(const QString& path, const char* why)
{
    raiseWithStandardText(err::DbUnrecognizedFormat,
                          QStringLiteral(" (%1: %2)").arg(QFileInfo(path).fileName(), QString::fromLatin1(why)));
}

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
    catalogue.mdb = h->mdb;
    catalogue.object_type = MDB_TABLE;
    catalogue.table_pg = 2;
    std::strcpy(catalogue.object_name, "MSysObjects");
    MdbTableDef* definition = mdb_read_table(&catalogue);
    const bool mapped = definition && definition->usage_map && definition->map_sz > 0;
    if (definition)
        mdb_free_tabledef(definition);
    if (!mapped || !mdb_read_catalog(h->mdb, MDB_TABLE))
        unreadable(path, "no catalogue");
    return h;
}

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
    while (next != 0 && whole.size() < length) {
        if (!longValueRow(mdb, next, data, len) || len <= 4)
            break;
        next = std::uint32_t(littleEndian(data, 4));
        whole.insert(whole.end(), data + 4, data + std::min(len, 4 + (length - whole.size())));
    }
    return Variant(jetText(whole.data(), whole.size()));
}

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


// --- reading in a child process ---------------------------------------------------------------------------------

void writeValue(QDataStream& out, const Variant& v)
{
    const Variant::Storage& s = v.storage();
    out << qint8(s.index());
    std::visit([&](const auto& x) {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, bool>) out << x;
        else if constexpr (std::is_same_v<T, std::uint8_t>) out << quint8(x);
        else if constexpr (std::is_same_v<T, std::int16_t>) out << qint16(x);
        else if constexpr (std::is_same_v<T, std::int32_t>) out << qint32(x);
        else if constexpr (std::is_same_v<T, float>) out << x;
        else if constexpr (std::is_same_v<T, double>) out << x;
        else if constexpr (std::is_same_v<T, Currency>) out << qint64(x.scaled);
        else if constexpr (std::is_same_v<T, DateValue>) out << x.serial;
        else if constexpr (std::is_same_v<T, QString>) out << x;
    }, s);
}

Variant readValue(QDataStream& in)
{
    qint8 kind = 0;
    in >> kind;
    switch (kind) {
    case 1: return Variant::null();
    case 2: { bool b; in >> b; return Variant(b); }
    case 3: { quint8 b; in >> b; return Variant::byte(b); }
    case 4: { qint16 i; in >> i; return Variant::integer(i); }
    case 5: { qint32 i; in >> i; return Variant(int(i)); }
    case 6: { float f; in >> f; return Variant(f); }
    case 7: { double d; in >> d; return Variant(d); }
    case 8: { qint64 c; in >> c; return Variant(Currency::fromScaled(c)); }
    case 9: { double d; in >> d; return Variant::date(d); }
    case 10: { QString t; in >> t; return Variant(t); }
    default: return Variant();
    }
}

} // namespace

bool jetReadAborted(const RuntimeError& error)
{
    return error.number() == err::DbUnrecognizedFormat && error.ownText().endsWith(AbortedReading + u')');
}

QByteArray jetdetail::readApart(const QString& path, const std::function<void(QDataStream&)>& read)
{
    // The pipe is the child's alone: no program another thread starts meanwhile inherits it.
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        raise(err::DbFileInUse);
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        raise(err::DbFileInUse);
    }
    if (child == 0) {
        close(fds[0]);
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            try {
                QByteArray body;
                QDataStream part(&body, QIODevice::WriteOnly);
                read(part);
                out << qint8(0) << body;
            } catch (const RuntimeError& e) {
                // The parts of the error, not its description: the text is the parent's to look up.
                out << qint8(1) << qint32(e.number()) << e.hasStandardText() << e.ownText();
            } catch (...) {
                _exit(2);
            }
        }
        for (qsizetype done = 0; done < bytes.size();) {
            const ssize_t n = ::write(fds[1], bytes.constData() + done, std::size_t(bytes.size() - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                _exit(2);
            done += n;
        }
        _exit(0);
    }
    close(fds[1]);
    QByteArray bytes;
    bool late = false;
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        pollfd waiting{fds[0], POLLIN, 0};
        const int left = int(LongestReadMs - clock.elapsed());
        const int ready = left > 0 ? poll(&waiting, 1, left) : 0;
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0) {
            late = true;
            kill(child, SIGKILL);
            break;
        }
        char chunk[65536];
        const ssize_t n = ::read(fds[0], chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        bytes.append(chunk, n);
    }
    close(fds[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    QDataStream in(bytes);
    qint8 kind = -1;
    in >> kind;
    if (late || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || in.status() != QDataStream::Ok)
        raiseWithStandardText(err::DbUnrecognizedFormat,
                              QStringLiteral(" (%1: %2)").arg(QFileInfo(path).fileName(), AbortedReading));
    if (kind == 1) {
        qint32 number = 0;
        bool standardText = false;
        QString ownText;
        in >> number >> standardText >> ownText;
        throw standardText ? RuntimeError::withStandardText(number, ownText) : RuntimeError(number, ownText);
    }
    QByteArray body;
    in >> body;
    return body;
}

namespace {

} // namespace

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

JetFile JetFile::open(const QString& path, JetReading reading)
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
    if (reading == JetReading::InProcess) {
        file.m_tables = catalogue();
    } else {
        QDataStream in(jetdetail::readApart(path, [&](QDataStream& out) { out << catalogue(); }));
        in >> file.m_tables;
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

JetTable JetFile::table(const QString& name) const
{
    if (m_reading == JetReading::InProcess)
        return tableHere(name);
    const QByteArray whole = jetdetail::readApart(m_path, [&](QDataStream& out) {
        JetTable t = tableHere(name);
        out << t.m_name << qint32(t.m_columns.size());
        for (const JetColumn& c : t.m_columns)
            out << c.name << qint32(c.type) << qint32(c.size);
        QList<Variant> row;
        while (t.next(row)) {
            out << true;
            for (const Variant& v : row)
                writeValue(out, v);
        }
        out << false;
    });
    QDataStream in(whole);
    JetTable t;
    qint32 columns = 0;
    in >> t.m_name >> columns;
    for (qint32 i = 0; i < columns && in.status() == QDataStream::Ok; ++i) {
        JetColumn c;
        qint32 type = 0, size = 0;
        in >> c.name >> type >> size;
        c.type = type;
        c.size = size;
        t.m_columns.append(c);
    }
    for (bool more = false; in >> more, more && in.status() == QDataStream::Ok;) {
        QList<Variant> row;
        row.reserve(t.m_columns.size());
        for (qsizetype i = 0; i < t.m_columns.size(); ++i)
            row.append(readValue(in));
        t.m_rows.append(std::move(row));
    }
    return t;
}

JetTable JetFile::tableHere(const QString& name) const
{
    auto cursor = std::make_shared<jetdetail::Cursor>();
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
    if (!cursor->table || !mdb_read_columns(cursor->table) || cursor->table->num_cols > MDB_MAX_COLS)
        unreadable(m_path, "table definition");
    // A table whose page-usage map the library could not read: it would follow the missing map to its rows.
    if (!cursor->table->usage_map || cursor->table->map_sz == 0)
        unreadable(m_path, "page usage map");
    mdb_rewind_table(cursor->table);
    cursor->fields.resize(MDB_MAX_COLS);

    JetTable t;
    t.m_name = QString::fromUtf8(entry->object_name);
    for (unsigned i = 0; i < cursor->table->num_cols; ++i) {
        auto* c = static_cast<MdbColumn*>(g_ptr_array_index(cursor->table->columns, i));
        JetColumn col{QString::fromUtf8(c->name), c->col_type, c->col_size};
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
