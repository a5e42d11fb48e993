// The classic-dialect SQL the data engine translates: the statements a report project or a window passes, against
// the catalogue of a small farm (the empty farm with five machine groups). A statement is translated or refused
// with the classic error; a translation the engine takes is one SQLite can prepare or refuse, and a criteria text
// the same. A statement the target can judge itself (one table, chosen columns, up to two comparisons with
// literals, whole numbers or decimals, joined by And or Or, an order) is run, and its rows must be the rows the
// statement means, computed here from the five groups by the classic engine's rules: a missing value compares as
// unknown, texts compare without regard to case, a number with decimals by its value.

#include "fuzz/FuzzSupport.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlTranslator.h"
#include "platform/runtime/RuntimeError.h"

#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <optional>
#include <sqlite3.h>

namespace {

std::shared_ptr<fq::dbdetail::Connection>& farm()
{
    static std::shared_ptr<fq::dbdetail::Connection> connection;
    return connection;
}

// The rows of OEKLGruppen: Lnummer, nummer, bezeichnung, Untergruppe (nullopt: Null).
using Cell = std::optional<QString>;
using Row = std::vector<Cell>;
const QStringList columnNames = {QStringLiteral("lnummer"), QStringLiteral("nummer"), QStringLiteral("bezeichnung"),
                                 QStringLiteral("untergruppe")};
const std::vector<Row>& groups()
{
    static const std::vector<Row> rows = {
        {QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("Traktoren"), QStringLiteral("a")},
        {QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("anhaenger"), QStringLiteral("A")},
        {QStringLiteral("3"), QStringLiteral("12"), QStringLiteral("Maehdrescher"), std::nullopt},
        {QStringLiteral("4"), QStringLiteral("-3"), QStringLiteral("PFLUEGE"), QStringLiteral("b")},
        {QStringLiteral("5"), QStringLiteral("7"), QStringLiteral("Eggen"), QStringLiteral("B2")},
    };
    return rows;
}
bool isNumberColumn(int c) { return c < 2; }

void prepare(const QString& sql)
{
    sqlite3_stmt* statement = nullptr;
    const QByteArray text = sql.toUtf8();
    sqlite3_prepare_v2(farm()->db(), text.constData(), int(text.size()), &statement, nullptr);
    sqlite3_finalize(statement);
}

// The rows of a translation, each cell as its text (nullopt: Null); nullopt when SQLite refuses it.
std::optional<std::vector<Row>> run(const QString& sql)
{
    sqlite3_stmt* statement = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(farm()->db(), text.constData(), int(text.size()), &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return std::nullopt;
    }
    std::vector<Row> rows;
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        Row row;
        for (int c = 0; c < sqlite3_column_count(statement); ++c) {
            switch (sqlite3_column_type(statement, c)) {
            case SQLITE_NULL: row.push_back(std::nullopt); break;
            case SQLITE_INTEGER: row.push_back(QString::number(sqlite3_column_int64(statement, c))); break;
            case SQLITE_FLOAT: row.push_back(QString::number(sqlite3_column_double(statement, c))); break;
            default:
                row.push_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, c)),
                                                sqlite3_column_bytes(statement, c)));
            }
        }
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE)
        return std::nullopt;
    return rows;
}

// --- what a statement of the judged shape means ------------------------------------------------------------------

// The statement's words: names (bracketed or not), numbers (whole or with decimals), texts in single quotes,
// symbols; nullopt for a character the judged shape does not hold.
std::optional<QStringList> words(const QString& sql)
{
    QStringList out;
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql[i];
        if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r') {
            ++i;
        } else if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) {
            const qsizetype start = i;
            while (i < sql.size() && ((sql[i] >= u'a' && sql[i] <= u'z') || (sql[i] >= u'A' && sql[i] <= u'Z')))
                ++i;
            out << sql.mid(start, i - start).toLower();
        } else if (c == u'[') {
            const qsizetype close = sql.indexOf(u']', i);
            if (close < 0)
                return std::nullopt;
            out << sql.mid(i + 1, close - i - 1).toLower();
            if (out.back().isEmpty() || !std::all_of(out.back().begin(), out.back().end(), [](QChar k) { return k.isLower(); }))
                return std::nullopt;
            i = close + 1;
        } else if ((c >= u'0' && c <= u'9') || (c == u'-' && i + 1 < sql.size() && sql[i + 1].isDigit())) {
            // A number: whole, or with a decimal point and up to nine decimals.
            const qsizetype start = i++;
            while (i < sql.size() && sql[i] >= u'0' && sql[i] <= u'9')
                ++i;
            if (i - start > 9)
                return std::nullopt;
            if (i + 1 < sql.size() && sql[i] == u'.' && sql[i + 1].isDigit()) {
                const qsizetype point = i++;
                while (i < sql.size() && sql[i] >= u'0' && sql[i] <= u'9')
                    ++i;
                if (i - point > 10)
                    return std::nullopt;
            }
            if (i < sql.size() && (sql[i].isLetterOrNumber() || sql[i] == u'.'))
                return std::nullopt;
            out << QStringLiteral("#") + sql.mid(start, i - start);
        } else if (c == u'\'') {
            const qsizetype close = sql.indexOf(u'\'', i + 1);
            if (close < 0)
                return std::nullopt;
            const QString text = sql.mid(i + 1, close - i - 1);
            // Printable ASCII without the characters the classic dialect's LIKE and dates give a meaning.
            if (!std::all_of(text.begin(), text.end(), [](QChar k) { return k >= u' ' && k <= u'~' && k != u'#'; })
                || text != text.trimmed())
                return std::nullopt;
            if (close + 1 < sql.size() && sql[close + 1] == u'\'')
                return std::nullopt;
            out << u'\'' + text;
            i = close + 1;
        } else {
            const QString two = sql.mid(i, 2);
            if (two == QLatin1String("<>") || two == QLatin1String("<=") || two == QLatin1String(">=")) {
                out << two;
                i += 2;
            } else if (QStringLiteral(",*;=<>").contains(c)) {
                out << QString(c);
                ++i;
            } else {
                return std::nullopt;
            }
        }
    }
    return out;
}

int columnOf(const QString& word) { return int(columnNames.indexOf(word)); }

// A comparison's truth: true, false, or nullopt for unknown (a Null); `judged` turns false where the target
// cannot tell (a text compared by order, a number with a text).
std::optional<bool> compare(const Row& row, int c, const QString& op, const QString& literal, bool& judged)
{
    const Cell& cell = row[size_t(c)];
    const bool textLiteral = literal.startsWith(u'\'');
    if (textLiteral == isNumberColumn(c)
        || (textLiteral && op != QLatin1String("=") && op != QLatin1String("<>"))) {
        // The collation's order of texts is the engine's own; equality without regard to case is the language's.
        judged = false;
        return std::nullopt;
    }
    if (!cell)
        return std::nullopt;
    int order;
    if (textLiteral) {
        order = cell->compare(literal.mid(1), Qt::CaseInsensitive) == 0 ? 0 : 1;
    } else {
        // The column holds whole numbers; a literal with decimals compares by its value, not cut to a whole one.
        const double a = cell->toDouble(), b = literal.mid(1).toDouble();
        order = a < b ? -1 : a > b ? 1 : 0;
    }
    if (op == QLatin1String("=")) return order == 0;
    if (op == QLatin1String("<>")) return order != 0;
    if (op == QLatin1String("<")) return order < 0;
    if (op == QLatin1String(">")) return order > 0;
    if (op == QLatin1String("<=")) return order <= 0;
    return order >= 0;
}

struct Comparison {
    int column;
    QString op, literal;
};

struct Meaning {
    std::vector<Row> rows;
    bool ordered = false;   // the order is the statement's (an order by a column of distinct values)
};

// select (* | col {, col}) from OEKLGruppen [where cmp [(and | or) cmp]] [order by col [asc | desc]] [;]
std::optional<Meaning> meaning(const QString& sql)
{
    const std::optional<QStringList> w = words(sql);
    if (!w)
        return std::nullopt;
    qsizetype at = 0;
    auto next = [&] { return at < w->size() ? w->at(at) : QString(); };
    auto take = [&](const char* word) {
        if (next() != QLatin1String(word))
            return false;
        ++at;
        return true;
    };
    if (!take("select"))
        return std::nullopt;
    std::vector<int> chosen;
    if (take("*")) {
        chosen = {0, 1, 2, 3};
    } else {
        do {
            const int c = columnOf(next());
            if (c < 0)
                return std::nullopt;
            chosen.push_back(c);
            ++at;
        } while (take(","));
    }
    if (!take("from") || !take("oeklgruppen"))
        return std::nullopt;
    std::vector<Comparison> condition;
    QString joint;
    if (take("where")) {
        for (;;) {
            const int c = columnOf(next());
            const QString op = at + 1 < w->size() ? w->at(at + 1) : QString();
            const QString literal = at + 2 < w->size() ? w->at(at + 2) : QString();
            if (c < 0 || !QStringList{"=", "<>", "<", ">", "<=", ">="}.contains(op)
                || !(literal.startsWith(u'#') || literal.startsWith(u'\'')))
                return std::nullopt;
            condition.push_back({c, op, literal});
            at += 3;
            if (condition.size() == 2 || !(next() == QLatin1String("and") || next() == QLatin1String("or")))
                break;
            joint = next();
            ++at;
        }
    }
    std::optional<int> orderBy;
    bool descending = false;
    if (take("order")) {
        if (!take("by") || columnOf(next()) < 0)
            return std::nullopt;
        orderBy = columnOf(next());
        ++at;
        descending = take("desc");
        if (!descending)
            take("asc");
    }
    take(";");
    if (at != w->size())
        return std::nullopt;

    Meaning result;
    std::vector<const Row*> kept;
    for (const Row& row : groups()) {
        bool judged = true;
        std::optional<bool> holds = true;
        for (size_t k = 0; k < condition.size(); ++k) {
            const std::optional<bool> t = compare(row, condition[k].column, condition[k].op, condition[k].literal, judged);
            if (k == 0)
                holds = t;
            else if (joint == QLatin1String("and"))
                holds = (holds == false || t == false) ? std::optional<bool>(false)
                        : (holds && t) ? std::optional<bool>(true) : std::nullopt;
            else
                holds = (holds == true || t == true) ? std::optional<bool>(true)
                        : (holds && t) ? std::optional<bool>(false) : std::nullopt;
        }
        if (!judged)
            return std::nullopt;
        if (holds == true)
            kept.push_back(&row);
    }
    // Only the three columns of distinct values (without regard to case) give an order the statement fixes.
    if (orderBy && *orderBy <= 2) {
        result.ordered = true;
        const int c = *orderBy;
        std::stable_sort(kept.begin(), kept.end(), [&](const Row* a, const Row* b) {
            const bool less = isNumberColumn(c) ? (*a)[size_t(c)]->toLongLong() < (*b)[size_t(c)]->toLongLong()
                                                : (*a)[size_t(c)]->compare(*(*b)[size_t(c)], Qt::CaseInsensitive) < 0;
            const bool greater = isNumberColumn(c) ? (*b)[size_t(c)]->toLongLong() < (*a)[size_t(c)]->toLongLong()
                                                   : (*b)[size_t(c)]->compare(*(*a)[size_t(c)], Qt::CaseInsensitive) < 0;
            return descending ? greater : less;
        });
    }
    for (const Row* row : kept) {
        Row out;
        for (int c : chosen)
            out.push_back((*row)[size_t(c)]);
        result.rows.push_back(std::move(out));
    }
    return result;
}

QString shown(const std::vector<Row>& rows)
{
    QStringList lines;
    for (const Row& row : rows) {
        QStringList cells;
        for (const Cell& cell : row)
            cells << (cell ? *cell : QStringLiteral("Null"));
        lines << cells.join(QStringLiteral(" | "));
    }
    return lines.join(QStringLiteral("; "));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fq::fuzz::coreApplication();
    // A copy: the engine opens a farm file for writing its journal beside it.
    const QString path = fq::fuzz::scratchFolder() + QStringLiteral("/Klein.0800");
    QFile::remove(path);
    QFile::copy(QStringLiteral(FQ_FUZZ_RESOURCE_DIR "/Leerdatenbank.0800"), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    {
        // The five groups, written through the engine's own connection (its collation).
        auto writer = fq::dbdetail::Connection::open(path, fq::OpenOptions{}, false);
        for (const Row& row : groups()) {
            sqlite3_stmt* insert = nullptr;
            sqlite3_prepare_v2(writer->db(), "insert into OEKLGruppen (Lnummer, nummer, bezeichnung, Untergruppe) values (?, ?, ?, ?)",
                               -1, &insert, nullptr);
            for (int c = 0; c < 4; ++c) {
                const QByteArray text = row[size_t(c)] ? row[size_t(c)]->toUtf8() : QByteArray();
                if (!row[size_t(c)])
                    sqlite3_bind_null(insert, c + 1);
                else if (isNumberColumn(c))
                    sqlite3_bind_int64(insert, c + 1, row[size_t(c)]->toLongLong());
                else
                    sqlite3_bind_text(insert, c + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            }
            if (sqlite3_step(insert) != SQLITE_DONE)
                fq::fuzz::fail(QStringLiteral("cannot write the small farm's groups"));
            sqlite3_finalize(insert);
        }
    }
    fq::OpenOptions options;
    options.readOnly = true;
    farm() = fq::dbdetail::Connection::open(path, options, false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace fq;
    const QString sql = fuzz::utf8Text(data, size);
    const dbdetail::Catalogue& catalogue = farm()->catalogue();
    for (bool keys : {false, true}) {
        try {
            const dbdetail::Translation t = dbdetail::translateQuery(sql, catalogue, keys);
            if (keys && t.keyed && t.tables.isEmpty())
                fuzz::fail(QStringLiteral("keyed rows without a table"));
            prepare(t.sql);
        } catch (const RuntimeError& e) {
            if (e.description().isEmpty())
                fuzz::fail(QStringLiteral("a refused statement without a reason"));
        }
    }
    try {
        dbdetail::CriteriaFields fields;
        fields.resolve = [](const QString& name) { return name.size() < 12 ? int(name.size()) : -1; };
        fields.isText = [](int field) { return field % 2 == 0; };
        prepare(QStringLiteral("select 1 where ") + dbdetail::translateCriteria(sql, catalogue, fields, 1));
    } catch (const RuntimeError&) {
    }

    const std::optional<Meaning> meant = meaning(sql);
    if (!meant)
        return 0;
    std::optional<std::vector<Row>> rows;
    try {
        rows = run(dbdetail::translateQuery(sql, catalogue, false).sql);
    } catch (const RuntimeError& e) {
        fuzz::fail(QStringLiteral("a statement refused: ") + e.description());
    }
    if (!rows)
        fuzz::fail(QStringLiteral("a translation SQLite cannot run: ") + QString::fromUtf8(sqlite3_errmsg(farm()->db())));
    std::vector<Row> read = *rows, expected = meant->rows;
    if (!meant->ordered) {
        std::sort(read.begin(), read.end());
        std::sort(expected.begin(), expected.end());
    }
    if (read != expected)
        fuzz::fail(QStringLiteral("rows %1, meant %2").arg(shown(*rows), shown(meant->rows)));
    return 0;
}
