/*
 * Writes and reads the byte stream in which the reader program sends its answer. Each record
 * function builds one record with Writer: a four-byte little-endian length, a letter for the kind,
 * the contents. On the other side ReaderAnswer::take gathers bytes and cuts them into records, and
 * record checks each with Reader. A catalogue answer is one record; a table answer is its head,
 * then rows, then an end record, and an error record may take the place of whatever is still to
 * come. One record that does not fit breaks the answer for good.
 */
#include "platform/db/JetReaderAnswer.h"

#include "platform/runtime/RuntimeError.h"

#include <cstring>

namespace fq::jetdetail {

namespace {

// The largest count a record may announce is what the rest of it can hold; these bound the columns besides.
constexpr std::uint32_t MostColumns = 255;

// The first four bytes are held free for the length, which done fills in once the contents are
// known.
class Writer {
public:
    explicit Writer(char kind) { m_bytes.append(4, '\0').append(kind); }
    Writer& number(std::uint64_t v, int bytes)
    {
        for (int i = 0; i < bytes; ++i)
            m_bytes.append(char(v >> (8 * i) & 0xFF));
        return *this;
    }
    Writer& text(const QString& s)
    {
        number(std::uint32_t(s.size()), 4);
        for (QChar c : s)
            number(c.unicode(), 2);
        return *this;
    }
    Writer& value(const Variant& v)
    {
        const Variant::Storage& s = v.storage();
        // The tag is the position of the type in Variant::Storage, and the cases in Reader::value
        // repeat those positions, so the two must change together. Null matches no branch below
        // and sends its tag alone.
        number(std::uint8_t(s.index()), 1);
        std::visit([&](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, bool>) number(x ? 1 : 0, 1);
            else if constexpr (std::is_same_v<T, std::uint8_t>) number(x, 1);
            else if constexpr (std::is_same_v<T, std::int16_t>) number(std::uint16_t(x), 2);
            else if constexpr (std::is_same_v<T, std::int32_t>) number(std::uint32_t(x), 4);
            else if constexpr (std::is_same_v<T, float>) number(std::bit_cast<std::uint32_t>(x), 4);
            else if constexpr (std::is_same_v<T, double>) number(std::bit_cast<std::uint64_t>(x), 8);
            else if constexpr (std::is_same_v<T, Currency>) number(std::uint64_t(x.scaled), 8);
            else if constexpr (std::is_same_v<T, DateValue>) number(std::bit_cast<std::uint64_t>(x.serial), 8);
            else if constexpr (std::is_same_v<T, QString>) text(x);
        }, s);
        return *this;
    }
    QByteArray done()
    {
        // The length counts the kind letter but not itself: the end record is 01 00 00 00 45.
        const std::uint32_t length = std::uint32_t(m_bytes.size() - 4);
        for (int i = 0; i < 4; ++i)
            m_bytes[i] = char(length >> (8 * i) & 0xFF);
        return m_bytes;
    }

private:
    QByteArray m_bytes;
};

// One record's body, read front to back; every read checks what is left.
class Reader {
public:
    explicit Reader(QByteArrayView body) : m_body(body) {}
    bool atEnd() const { return m_at == m_body.size(); }
    std::optional<std::uint64_t> number(int bytes)
    {
        if (m_body.size() - m_at < bytes)
            return std::nullopt;
        std::uint64_t v = 0;
        for (int i = bytes - 1; i >= 0; --i)
            v = v << 8 | std::uint8_t(m_body[m_at + i]);
        m_at += bytes;
        return v;
    }
    std::optional<bool> truth()
    {
        const auto b = number(1);
        return b && *b <= 1 ? std::optional<bool>(*b == 1) : std::nullopt;
    }
    std::optional<QString> text()
    {
        const auto units = number(4);
        // The count is held against the bytes left before the string is allocated, so a huge count
        // costs no memory; 9 bytes left allow 4 units. It also means number(2) below cannot fail,
        // which is why its result is used untested.
        if (!units || *units > std::uint64_t(m_body.size() - m_at) / 2)
            return std::nullopt;
        QString s(qsizetype(*units), Qt::Uninitialized);
        for (QChar& c : s)
            c = QChar(char16_t(*number(2)));
        return s;
    }
    std::optional<Variant> value()
    {
        const auto kind = number(1);
        if (!kind)
            return std::nullopt;
        // A tag with too little behind it breaks out of the switch and ends as nullopt, as do 0
        // and tags above 10.
        switch (*kind) {
        case 1: return Variant::null();
        case 2: if (const auto b = truth()) return Variant(*b); break;
        case 3: if (const auto b = number(1)) return Variant::byte(std::uint8_t(*b)); break;
        case 4: if (const auto i = number(2)) return Variant::integer(std::int16_t(std::uint16_t(*i))); break;
        case 5: if (const auto i = number(4)) return Variant(int(std::int32_t(std::uint32_t(*i)))); break;
        case 6: if (const auto f = number(4)) return Variant(std::bit_cast<float>(std::uint32_t(*f))); break;
        case 7: if (const auto d = number(8)) return Variant(std::bit_cast<double>(*d)); break;
        case 8: if (const auto c = number(8)) return Variant(Currency::fromScaled(std::int64_t(*c))); break;
        case 9: if (const auto d = number(8)) return Variant::date(std::bit_cast<double>(*d)); break;
        case 10: if (auto t = text()) return Variant(std::move(*t)); break;
        default: break;
        }
        return std::nullopt;
    }

private:
    QByteArrayView m_body;
    qsizetype m_at = 0;
};

} // namespace

QByteArray catalogueRecord(const QStringList& tables)
{
    Writer w('K');
    w.number(std::uint32_t(tables.size()), 4);
    for (const QString& t : tables)
        w.text(t);
    return w.done();
}

QByteArray tableRecord(const QString& name, const QList<JetColumn>& columns)
{
    Writer w('T');
    w.text(name).number(std::uint32_t(columns.size()), 4);
    for (const JetColumn& c : columns)
        w.text(c.name).number(std::uint32_t(c.type), 4).number(std::uint32_t(c.size), 4);
    return w.done();
}

QByteArray rowRecord(const QList<Variant>& row)
{
    // A row carries no count of its own; the receiver takes as many values as the table record
    // announced columns, so both must agree.
    Writer w('Z');
    for (const Variant& v : row)
        w.value(v);
    return w.done();
}

QByteArray endRecord()
{
    // Without it a table that stopped between two rows would look complete.
    return Writer('E').done();
}

QByteArray errorRecord(const RuntimeError& error)
{
    Writer w('F');
    // The parts of the error, not its description: the text is the program's to look up.
    w.number(std::uint32_t(error.number()), 4).number(error.hasStandardText() ? 1 : 0, 1).text(error.ownText());
    return w.done();
}

bool ReaderAnswer::take(QByteArrayView bytes)
{
    if (m_broken)
        return false;
    // A chunk may end anywhere, even inside a length; the unfinished tail waits here for the next
    // call.
    m_pending.append(bytes);
    qsizetype at = 0;
    while (!m_broken && m_pending.size() - at >= 4) {
        // Without the casts to std::uint8_t a byte over 7F could be extended with its sign and
        // spoil the higher bytes.
        const std::uint32_t length = std::uint32_t(std::uint8_t(m_pending[at])) | std::uint32_t(std::uint8_t(m_pending[at + 1])) << 8
                                     | std::uint32_t(std::uint8_t(m_pending[at + 2])) << 16
                                     | std::uint32_t(std::uint8_t(m_pending[at + 3])) << 24;
        // Nothing follows the answer's last record; no record is empty.
        if (m_done || length == 0) {
            m_broken = true;
            break;
        }
        if (std::uint64_t(m_pending.size() - at - 4) < length)
            break;
        // The view leads into m_pending, so the finished records are removed in one go after the
        // loop and not while one is being read.
        m_broken = !record(QByteArrayView(m_pending).sliced(at + 4, qsizetype(length)));
        at += 4 + qsizetype(length);
    }
    m_pending.remove(0, at);
    if (m_broken)
        m_pending.clear();
    return !m_broken;
}

bool ReaderAnswer::whole() const
{
    // Up to three bytes after the last record are too few for take to refuse, so the test for an
    // empty m_pending catches them.
    return !m_broken && m_done && m_pending.isEmpty();
}

bool ReaderAnswer::record(QByteArrayView body)
{
    // take has refused empty records, so the kind letter is there.
    Reader r(body.sliced(1));
    switch (body.front()) {
    case 'F': {
        const auto number = r.number(4);
        const auto standard = r.truth();
        const auto own = r.text();
        if (!number || !standard || !own || !r.atEnd())
            return false;
        m_error = *standard ? RuntimeError::withStandardText(int(std::int32_t(std::uint32_t(*number))), *own)
                            : RuntimeError(int(std::int32_t(std::uint32_t(*number))), *own);
        m_done = true;
        return true;
    }
    case 'K': {
        if (m_asked != Asked::Catalogue)
            return false;
        const auto count = r.number(4);
        if (!count)
            return false;
        // Nothing is reserved for the count; a count too large fails at the first name that is
        // missing.
        for (std::uint64_t i = 0; i < *count; ++i) {
            auto name = r.text();
            if (!name)
                return false;
            m_tables.append(std::move(*name));
        }
        m_done = true;
        // Bytes left over break the answer, even though m_done is already set.
        return r.atEnd();
    }
    case 'T': {
        if (m_asked != Asked::Table || m_headed)
            return false;
        auto name = r.text();
        const auto count = r.number(4);
        if (!name || !count || *count > MostColumns)
            return false;
        m_tableName = std::move(*name);
        for (std::uint64_t i = 0; i < *count; ++i) {
            auto column = r.text();
            const auto type = r.number(4);
            const auto size = r.number(4);
            if (!column || !type || !size)
                return false;
            m_columns.append({std::move(*column), int(std::int32_t(std::uint32_t(*type))), int(std::int32_t(std::uint32_t(*size)))});
        }
        m_headed = true;
        return r.atEnd();
    }
    case 'Z': {
        // Rows need the head first, since it fixes how many values each has.
        if (!m_headed)
            return false;
        QList<Variant> row;
        row.reserve(m_columns.size());
        for (qsizetype i = 0; i < m_columns.size(); ++i) {
            auto v = r.value();
            if (!v)
                return false;
            row.append(std::move(*v));
        }
        m_rows.append(std::move(row));
        return r.atEnd();
    }
    case 'E':
        if (!m_headed || !r.atEnd())
            return false;
        m_done = true;
        return true;
    default:
        return false;
    }
}

} // namespace fq::jetdetail
