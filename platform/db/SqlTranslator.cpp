/*
 * Turns SQL and filter expressions in the classic engine's dialect into text SQLite runs. Text
 * becomes tokens, then a tree in which each parenthesised group is one item; a Translator walks
 * that tree, renders every sequence into units of output, reworks the units and joins them into a
 * string. For a whole query the tables named after FROM are gathered first, because column
 * look-up, result names and key columns rest on them. A lone criteria expression skips that step
 * and maps its names to numbered parameters instead. Input that cannot be read, or would be read
 * differently by SQLite, raises a database error.
 */
#include "platform/db/SqlTranslator.h"

#include "platform/db/DbErrors.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <optional>
#include <vector>

namespace fq::dbdetail {

namespace {

// Word is an unquoted identifier and may turn out to be a keyword or a function; Name came in
// square brackets and can be neither, so [Order] is a plain column while Order is not.
enum class Kind { Word, Name, Number, String, Date, Param, Op, Comma, Dot, Open, Close, Semicolon };

// One lexical element. Strings, bracketed names and dates leave `upper` empty, since nothing
// compares them with a keyword.
struct Token {
    Kind kind;
    QString text;   // names and strings decoded; keywords upper-cased in `upper`
    QString upper;
};

// A token, or a parenthesised group with its contents.
struct Item {
    Token tok;
    // When true, `tok` is the opening parenthesis. Its kind matches no comma, dot or number, but
    // code that reads `tok` as a word or name has to look at this flag first.
    bool group = false;
    std::vector<Item> children;
};
using Seq = std::vector<Item>;

[[noreturn]] void syntaxError(const QString& sql)
{
    raiseDb(err::DbSyntaxError, sql);
}

bool isWordStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

std::vector<Token> tokenize(const QString& sql)
{
    std::vector<Token> out;
    const int n = int(sql.size());
    int i = 0;
    // For tokens whose text is taken as written. Strings, names and dates are pushed directly, so
    // their content is not upper-cased.
    auto add = [&](Kind k, const QString& text) { out.push_back({k, text, text.toUpper()}); };
    while (i < n) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && sql[i + 1].isDigit()
                                    && (out.empty() || out.back().kind != Kind::Word))) {
            // A number ends where a letter starts: "0and" is 0 followed by AND.
            int j = i;
            // For ".5" this loop takes no digit and the dot is taken next. After a word a dot
            // never starts a number, so "t.5" gives a word, a dot and a number.
            while (j < n && sql[j].isDigit())
                ++j;
            if (j < n && sql[j] == QLatin1Char('.')) {
                ++j;
                while (j < n && sql[j].isDigit())
                    ++j;
            }
            // The exponent is tried with a second index and accepted only if a digit follows:
            // "1e5" is one number, while "1e" gives the number 1 and the word "e".
            if (j + 1 < n && (sql[j] == QLatin1Char('e') || sql[j] == QLatin1Char('E'))) {
                int k = j + 1;
                if (k < n && (sql[k] == QLatin1Char('+') || sql[k] == QLatin1Char('-')))
                    ++k;
                if (k < n && sql[k].isDigit()) {
                    while (k < n && sql[k].isDigit())
                        ++k;
                    j = k;
                }
            }
            add(Kind::Number, sql.mid(i, j - i));
            i = j;
        } else if (isWordStart(c)) {
            int j = i + 1;
            while (j < n && isWordChar(sql[j]))
                ++j;
            add(Kind::Word, sql.mid(i, j - i));
            i = j;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            QString text;
            int j = i + 1;
            for (;;) {
                if (j >= n)
                    syntaxError(sql);
                if (sql[j] == c) {
                    // A doubled quote stands for one quote inside the text, so 'it''s' decodes to
                    // it's. Either quote character opens a string and only the same one closes it.
                    if (j + 1 < n && sql[j + 1] == c) {
                        text += c;
                        j += 2;
                        continue;
                    }
                    break;
                }
                text += sql[j++];
            }
            out.push_back({Kind::String, text, QString()});
            i = j + 1;
        } else if (c == QLatin1Char('[')) {
            // Everything up to the next "]" is the name, blanks and keywords included; there is no
            // way to escape a "]" within it.
            const int j = int(sql.indexOf(QLatin1Char(']'), i + 1));
            if (j < 0)
                syntaxError(sql);
            out.push_back({Kind::Name, sql.mid(i + 1, j - i - 1), QString()});
            i = j + 1;
        } else if (c == QLatin1Char('#')) {
            const int j = int(sql.indexOf(QLatin1Char('#'), i + 1));
            if (j < 0)
                syntaxError(sql);
            // Only the text between the signs is kept here; parseDateLiteral checks it when the
            // token is rendered.
            out.push_back({Kind::Date, sql.mid(i + 1, j - i - 1), QString()});
            i = j + 1;
        } else {
            // Two-character operators are tried first, else "<=" would come out as "<" and "=".
            // The branch steps over both characters itself and leaves before the common ++i.
            const QString two = sql.mid(i, 2);
            if (two == QLatin1String("<>") || two == QLatin1String("<=") || two == QLatin1String(">=")) {
                add(Kind::Op, two);
                i += 2;
                continue;
            }
            switch (c.unicode()) {
            case '=': case '<': case '>': case '+': case '-': case '*': case '/': case '&': case '\\': case '^':
                add(Kind::Op, QString(c));
                break;
            case ',': add(Kind::Comma, QStringLiteral(",")); break;
            case '.': add(Kind::Dot, QStringLiteral(".")); break;
            case '(': add(Kind::Open, QStringLiteral("(")); break;
            case ')': add(Kind::Close, QStringLiteral(")")); break;
            case ';': add(Kind::Semicolon, QStringLiteral(";")); break;
            case '?': add(Kind::Param, QStringLiteral("?")); break;
            default: syntaxError(sql);
            }
            ++i;
        }
    }
    return out;
}

// Folds the flat token list into nested items, so later steps can treat a bracketed part as one
// operand and look for FROM or a comma at one level only. An unmatched parenthesis on either side
// is a syntax error.
Seq buildTree(const std::vector<Token>& tokens, const QString& sql)
{
    // The bottom entry is the statement itself and each open parenthesis adds one more, so `stack`
    // is always one longer than `opens`. For "a (b)" the second entry holds b until ")" moves it
    // into a group behind a.
    std::vector<Seq> stack(1);
    std::vector<Token> opens;
    for (const Token& t : tokens) {
        if (t.kind == Kind::Open) {
            opens.push_back(t);
            stack.emplace_back();
        } else if (t.kind == Kind::Close) {
            if (opens.empty())
                syntaxError(sql);
            Item g{opens.back(), true, std::move(stack.back())};
            opens.pop_back();
            stack.pop_back();
            stack.back().push_back(std::move(g));
        } else {
            stack.back().push_back(Item{t, false, {}});
        }
    }
    if (!opens.empty())
        syntaxError(sql);
    return std::move(stack.front());
}

// Words that can't be a bare column or table name. LEFT and RIGHT are listed for joins though they
// are functions too; Translator::units tells them apart by the parenthesis that follows.
const QSet<QString>& keywords()
{
    static const QSet<QString> k = {
        QStringLiteral("SELECT"), QStringLiteral("FROM"), QStringLiteral("WHERE"), QStringLiteral("AND"),
        QStringLiteral("OR"), QStringLiteral("NOT"), QStringLiteral("IN"), QStringLiteral("IS"),
        QStringLiteral("NULL"), QStringLiteral("LIKE"), QStringLiteral("BETWEEN"), QStringLiteral("ORDER"),
        QStringLiteral("BY"), QStringLiteral("GROUP"), QStringLiteral("HAVING"), QStringLiteral("ASC"),
        QStringLiteral("DESC"), QStringLiteral("AS"), QStringLiteral("INNER"), QStringLiteral("LEFT"),
        QStringLiteral("RIGHT"), QStringLiteral("OUTER"), QStringLiteral("JOIN"), QStringLiteral("ON"),
        QStringLiteral("DISTINCT"), QStringLiteral("DISTINCTROW"), QStringLiteral("TOP"), QStringLiteral("UNION"),
        QStringLiteral("ALL"), QStringLiteral("EXISTS"), QStringLiteral("CASE"), QStringLiteral("WHEN"),
        QStringLiteral("THEN"), QStringLiteral("ELSE"), QStringLiteral("END"), QStringLiteral("MOD"),
        QStringLiteral("TRUE"), QStringLiteral("FALSE"), QStringLiteral("ESCAPE"), QStringLiteral("CROSS"),
        QStringLiteral("FULL"), QStringLiteral("LIMIT"),
    };
    return k;
}

// The program's functions and what SQLite runs for them (SqlFunctions.cpp).
const QHash<QString, QString>& functionMap()
{
    // Keys are upper case because they are looked up with a token's `upper`. A called name with no
    // entry is refused, so this table is also the list of functions a statement may use.
    static const QHash<QString, QString> m = {
        {QStringLiteral("IIF"), QStringLiteral("iif")},       {QStringLiteral("NZ"), QStringLiteral("fq_nz")},
        {QStringLiteral("FORMAT"), QStringLiteral("fq_format")}, {QStringLiteral("VAL"), QStringLiteral("fq_val")},
        {QStringLiteral("LEFT"), QStringLiteral("fq_left")},  {QStringLiteral("RIGHT"), QStringLiteral("fq_right")},
        {QStringLiteral("MID"), QStringLiteral("fq_mid")},    {QStringLiteral("UCASE"), QStringLiteral("fq_ucase")},
        {QStringLiteral("LCASE"), QStringLiteral("fq_lcase")}, {QStringLiteral("LEN"), QStringLiteral("fq_len")},
        {QStringLiteral("TRIM"), QStringLiteral("fq_trim")},  {QStringLiteral("INSTR"), QStringLiteral("fq_instr")},
        {QStringLiteral("CSTR"), QStringLiteral("fq_cstr")},  {QStringLiteral("CINT"), QStringLiteral("fq_cint")},
        {QStringLiteral("CLNG"), QStringLiteral("fq_clng")},  {QStringLiteral("CDBL"), QStringLiteral("fq_cdbl")},
        {QStringLiteral("CCUR"), QStringLiteral("fq_ccur")},  {QStringLiteral("INT"), QStringLiteral("fq_int")},
        {QStringLiteral("YEAR"), QStringLiteral("fq_year")},  {QStringLiteral("MONTH"), QStringLiteral("fq_month")},
        {QStringLiteral("DAY"), QStringLiteral("fq_day")},    {QStringLiteral("ABS"), QStringLiteral("abs")},
        {QStringLiteral("SUM"), QStringLiteral("sum")},       {QStringLiteral("COUNT"), QStringLiteral("count")},
        {QStringLiteral("MIN"), QStringLiteral("min")},       {QStringLiteral("MAX"), QStringLiteral("max")},
        {QStringLiteral("AVG"), QStringLiteral("avg")},
    };
    return m;
}

// The five names that fold many rows into one. Expects the upper-cased name.
bool isAggregate(const QString& upper)
{
    return upper == QLatin1String("SUM") || upper == QLatin1String("COUNT") || upper == QLatin1String("MIN")
        || upper == QLatin1String("MAX") || upper == QLatin1String("AVG");
}

// The functions whose value is text.
const QSet<QString>& textFunctions()
{
    // A subset of the keys of functionMap. NZ and IIF are left out as their type depends on their
    // arguments; units decides those by argumentsHaveText.
    static const QSet<QString> f = {QStringLiteral("LEFT"),  QStringLiteral("RIGHT"), QStringLiteral("MID"),
                                    QStringLiteral("UCASE"), QStringLiteral("LCASE"), QStringLiteral("TRIM"),
                                    QStringLiteral("FORMAT"), QStringLiteral("CSTR")};
    return f;
}

bool isText(const FieldDef& f)
{
    return f.type == FieldType::Text || f.type == FieldType::Memo;
}

// Writes an SQL identifier, doubling inner quotes: a"b becomes "a""b". Names are always put out
// this way, so a column called Order can't be taken for the keyword.
QString quoted(const QString& name)
{
    QString q = name;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// The counterpart for text values: O'Brien becomes 'O''Brien', whichever quote the source used.
QString stringLiteral(const QString& text)
{
    QString q = text;
    q.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + q + QLatin1Char('\'');
}

// A bracketed name passes whatever it spells; a bare word passes only if it is no keyword.
// Function names pass too, so a caller that cares looks for a following group.
bool isNameToken(const Item& it)
{
    return !it.group && (it.tok.kind == Kind::Name
                         || (it.tok.kind == Kind::Word && !keywords().contains(it.tok.upper)));
}

bool isKeyword(const Item& it, const char* word)
{
    return !it.group && it.tok.kind == Kind::Word && it.tok.upper == QLatin1String(word);
}

// Tells "(SELECT ...)" from a parenthesised join or expression. An empty group is not a subquery.
bool isSubquery(const Item& it)
{
    return it.group && !it.children.empty() && isKeyword(it.children.front(), "SELECT");
}

// Whether a parenthesised expression is a comparison or a logical one.
bool holdsTruth(const Seq& seq)
{
    static const QStringList comparisons = {QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("<"),
                                            QStringLiteral(">"), QStringLiteral("<="), QStringLiteral(">=")};
    for (const Item& it : seq)
        if ((!it.group && it.tok.kind == Kind::Op && comparisons.contains(it.tok.text)) || isKeyword(it, "LIKE")
            || isKeyword(it, "IN") || isKeyword(it, "IS") || isKeyword(it, "BETWEEN") || isKeyword(it, "NOT")
            || isKeyword(it, "AND") || isKeyword(it, "OR"))
            return true;
    return false;
}

// Holds the state of one translation. For a query, collectTables and then findSharedNames run
// before render, and the flags and `limit` are read after it. For criteria, `criteria` and
// `userParams` are set before render and no tables are collected. One object serves one statement,
// since nothing is reset.
class Translator {
public:
    // Keeps references only: the string and the catalogue have to live as long as the translator.
    Translator(const QString& sql, const Catalogue& cat) : m_sql(sql), m_cat(cat) {}

    // Non-null switches name look-up from tables to this resolver. The object is borrowed, not
    // owned.
    const CriteriaFields* criteria = nullptr;
    // How many parameters belong to the caller's own "?" marks. Field parameters are numbered
    // after them.
    int userParams = 0;

    // The returned tree has to stay alive and unchanged until rendering ends, because m_fromRefs
    // remembers addresses of its items.
    Seq parse() { return buildTree(tokenize(m_sql), m_sql); }

    // Every FROM of the statement (subqueries too) names tables for the
    // column look-up; the outer one also decides result names and keys.
    void collectTables(const Seq& seq, bool outer)
    {
        for (size_t i = 0; i < seq.size(); ++i) {
            if (isKeyword(seq[i], "FROM")) {
                QList<TableRef> refs;
                collectFrom(seq, i + 1, refs);
                // Only the first FROM of the top level that names a known table sets m_outer; the
                // later ones of a UNION just add to m_all.
                if (outer && m_outer.isEmpty())
                    m_outer = refs;
                m_all += refs;
                for (const TableRef& r : refs)
                    if (!m_tablesOnce.contains(r.def))
                        m_tablesOnce.append(r.def);
            }
            // Goes into every group, so a subquery in WHERE or in the select list contributes its
            // tables, never as the outer ones.
            if (seq[i].group)
                collectTables(seq[i].children, false);
        }
    }

    // Renders one level of the tree; groups come back here through renderGroup with `outer` false.
    // The steps inside depend on their order.
    QString render(const Seq& seq, bool outer);

    // Tables of the outer FROM in written order, one entry per mention. Their order numbers the
    // key columns and is handed out as Translation::tables.
    QList<TableRef> m_outer;
    // Every mention in the whole statement, aliases included, so that a qualifier can be matched
    // to its table from inside a subquery.
    QList<TableRef> m_all;
    // The tables of m_all, each once in the order they first come: a column is looked up there, so that a statement
    // naming one table many times costs each look-up one pass over its tables, not over every mention of them.
    QList<const CatalogTable*> m_tablesOnce;
    // Set while rendering, when an aggregate stands directly in the outer select list. It keeps
    // key columns out and lets minMaxApart be tried.
    bool m_aggregate = false;

private:
    // Keywords after which names are no longer tables. ON is not among them, so the walk passes
    // through join conditions and has to tell their columns from tables.
    static bool endsFrom(const Item& it)
    {
        return isKeyword(it, "WHERE") || isKeyword(it, "GROUP") || isKeyword(it, "ORDER")
            || isKeyword(it, "HAVING") || isKeyword(it, "UNION");
    }

    // Appends a reference for each table from `start` to the end of the FROM part. Names the
    // catalogue lacks are passed over without an error.
    void collectFrom(const Seq& seq, size_t start, QList<TableRef>& refs)
    {
        for (size_t i = start; i < seq.size() && !endsFrom(seq[i]); ++i) {
            const Item& it = seq[i];
            if (it.group) {
                // Parenthesised joins belong to this FROM and are entered. A subquery has a FROM
                // of its own, which collectTables visits by itself.
                if (!isSubquery(it))
                    collectFrom(it.children, 0, refs);
                continue;
            }
            if (!isNameToken(it))
                continue;
            // A name next to a dot is half of Table.Column in a join condition and must not count
            // as another mention of the table.
            const bool qualified = (i > 0 && !seq[i - 1].group && seq[i - 1].tok.kind == Kind::Dot)
                || (i + 1 < seq.size() && !seq[i + 1].group && seq[i + 1].tok.kind == Kind::Dot);
            const CatalogTable* t = qualified ? nullptr : m_cat.find(it.tok.text);
            if (!t)
                continue;
            // Remembers this very item, so that bareName can tell the table from a column spelled
            // the same elsewhere in the statement.
            m_fromRefs.insert(&it);
            TableRef ref{t->def.name, t->def.name, t};
            size_t a = i + 1;
            if (a < seq.size() && isKeyword(seq[a], "AS"))
                ++a;
            // An alias counts only if it is not itself a table's name. "Orders AS o" gives the
            // qualifier o, and moving `i` keeps the alias from being read again; without an alias
            // the qualifier is the table's own name.
            if (a < seq.size() && isNameToken(seq[a]) && !m_cat.find(seq[a].tok.text)) {
                ref.qualifier = seq[a].tok.text;
                i = a;
            }
            refs.push_back(ref);
        }
    }

    // Finds the table behind an alias or table name. Mentions come first and the earliest match
    // wins; the catalogue serves a table that no FROM mentions. May return null.
    const CatalogTable* tableOfQualifier(const QString& q) const
    {
        const QString key = nameKey(q);
        for (const TableRef& r : m_all)
            if (nameKey(r.qualifier) == key)
                return r.def;
        return m_cat.find(q);
    }

    // Gives the qualifier in the spelling FROM used, or unchanged if no mention matches.
    QString qualifierText(const QString& q) const
    {
        const QString key = nameKey(q);
        for (const TableRef& r : m_all)
            if (nameKey(r.qualifier) == key)
                return r.qualifier;
        return q;
    }

public:
    // Column names the outer select list puts out more than once: those
    // are named "Table.Column", as the classic engine named them.
    void findSharedNames(const Seq& seq)
    {
        // With a single table no two of its columns need telling apart, so m_shared stays empty
        // and plain names are kept.
        if (m_outer.size() < 2 || seq.empty() || !isKeyword(seq.front(), "SELECT"))
            return;
        QHash<QString, int> count;
        auto addTable = [&](const CatalogTable* t) {
            if (t)
                for (const FieldDef& f : t->def.fields)
                    ++count[nameKey(f.name)];
        };
        bool itemStart = true;
        for (size_t i = 1; i < seq.size() && !isKeyword(seq[i], "FROM"); ++i) {
            const Item& it = seq[i];
            // `itemStart` is computed for the next round before this one is judged, so that only
            // the first token after a comma is counted and the later parts of an expression are
            // not.
            const bool start = itemStart;
            itemStart = !it.group && it.tok.kind == Kind::Comma;
            if (!start || it.group)
                continue;
            if (it.tok.kind == Kind::Op && it.tok.text == QLatin1String("*")) {
                for (const TableRef& r : m_outer)
                    addTable(r.def);
            } else if (isNameToken(it) && i + 2 < seq.size() && !seq[i + 1].group && seq[i + 1].tok.kind == Kind::Dot
                       && !seq[i + 2].group) {
                if (seq[i + 2].tok.text == QLatin1String("*"))
                    addTable(tableOfQualifier(it.tok.text));
                else if (isNameToken(seq[i + 2]))
                    ++count[nameKey(seq[i + 2].tok.text)];
            } else if (isNameToken(it)) {
                ++count[nameKey(it.tok.text)];
            }
        }
        // With Id in both A and B, "SELECT * FROM A, B" counts id twice, and columnOf then names
        // the two results "A.Id" and "B.Id".
        for (auto c = count.cbegin(); c != count.cend(); ++c)
            if (c.value() > 1)
                m_shared.insert(c.key());
    }

private:
    // Holds nameKey forms, so look-ups have to pass a name through nameKey as well.
    QSet<QString> m_shared;

    // Gives "o"."Id", or "o"."Id" AS "o.Id" for a shared name. Because of that added AS it fits
    // only an item with no alias of its own.
    QString columnOf(const TableRef& ref, const FieldDef& f) const
    {
        QString s = quoted(ref.qualifier) + QLatin1Char('.') + quoted(f.name);
        if (m_shared.contains(nameKey(f.name)))
            s += QStringLiteral(" AS ") + quoted(ref.qualifier + QLatin1Char('.') + f.name);
        return s;
    }

    // Writes out the columns behind "*" in a join, since a bare star leaves no place for the names
    // of shared columns. A null qualifier means all outer tables; otherwise only the mentions with
    // that qualifier.
    QString expandStar(const QString& onlyQualifier) const
    {
        QStringList cols;
        for (const TableRef& r : m_outer) {
            if (!onlyQualifier.isNull() && nameKey(r.qualifier) != nameKey(onlyQualifier))
                continue;
            for (const FieldDef& f : r.def->def.fields)
                cols << columnOf(r, f);
        }
        return cols.join(QStringLiteral(", "));
    }

    // Turns a field into a parameter behind the caller's own: with userParams 2, field 0 is ?3 and
    // field 1 is ?4. Text fields carry the collation, as a parameter has none by itself. An
    // unknown name raises an error.
    QString criteriaField(const QString& name) const
    {
        const int field = criteria->resolve(name);
        if (field < 0)
            raiseDb(err::DbUnknownNameInExpression, name);
        const QString p = QStringLiteral("?%1").arg(userParams + 1 + field);
        return criteria->isText(field) ? QStringLiteral("(%1 COLLATE FQTEXT)").arg(p) : p;
    }

    // A table where FROM names one, else a column of the query's tables
    // (several tables have a column named like another table).
    QString bareName(const Item& it) const
    {
        const QString& name = it.tok.text;
        if (criteria)
            return criteriaField(name);
        const CatalogTable* table = m_cat.find(name);
        if (table && m_fromRefs.contains(&it))
            return quoted(table->def.name);
        // The first table with such a field wins, and the catalogue's spelling is put out.
        // isTextName and fieldOfName search in the same order; a change to one has to be made in
        // all three, or type and column drift apart.
        for (const CatalogTable* t : m_tablesOnce)
            if (const FieldDef* f = t->def.field(name))
                return quoted(f->name);
        // Nothing matched, so the name goes out as written, for instance a result name used in
        // ORDER BY.
        return quoted(table ? table->def.name : name);
    }

    // Items of the parsed tree that stand for tables in FROM, told apart by address and not by
    // text.
    QSet<const Item*> m_fromRefs;

    // Writes a single token with no regard to its neighbours; units handles whatever needs more
    // context before it comes here.
    QString renderToken(const Item& it, int& params)
    {
        const Token& t = it.tok;
        switch (t.kind) {
        case Kind::String: return stringLiteral(t.text);
        case Kind::Number: return t.text;
        case Kind::Date: {
            double serial = 0;
            if (!parseDateLiteral(t.text, &serial))
                syntaxError(m_sql);
            // Dates are compared as serial numbers. Seventeen significant digits bring a double
            // back exactly, so a time of day survives the trip through text.
            return QString::number(serial, 'g', 17);
        }
        case Kind::Param:
            ++params;
            // In criteria the marks are numbered by hand: SQLite gives a bare "?" the number after
            // the highest one so far, which would run into the field parameters when a field comes
            // first.
            return criteria ? QStringLiteral("?%1").arg(params) : QStringLiteral("?");
        case Kind::Op: return t.text;
        case Kind::Comma: return QStringLiteral(",");
        case Kind::Dot: return QStringLiteral(".");
        // Empty text makes units drop the token, so a closing semicolon doesn't end the statement
        // before a LIMIT is appended.
        case Kind::Semicolon: return QString();
        case Kind::Name: return bareName(it);
        case Kind::Word:
            if (t.upper == QLatin1String("TRUE"))
                return QStringLiteral("-1");
            if (t.upper == QLatin1String("FALSE"))
                return QStringLiteral("0");
            // The output is "%", yet the unit keeps "MOD" as its operator name, and the later
            // steps look for that.
            if (t.upper == QLatin1String("MOD"))
                return QStringLiteral("%");
            if (keywords().contains(t.upper))
                return t.upper;
            return bareName(it);
        default: return t.text;
        }
    }

    // A unit of output and whether it bounds an operand of '&'. `op` names
    // an operator token ("+", "MOD", ","); `textual` marks a value known to
    // be text (a literal, a text field, a text function).
    struct Unit {
        QString text;
        // True for commas, comparisons and most keywords, as boundsOperand decides.
        bool boundary = false;
        // True only for the "&" operator itself.
        bool concat = false;
        QString op = {};
        bool textual = false;
        bool truth = false;   // a comparison or logical word: its value is a truth
        bool list = false;    // stands in a select list
        bool truthGroup = false;   // a parenthesised comparison or logical expression
    };

    // Turns a sequence into units, replacing functions, stars, names and TOP on the way. It also
    // sets `distinct`, `grouped`, `limit` and m_aggregate, which hold good only once the outer
    // call is done.
    std::vector<Unit> units(const Seq& seq, bool outer, int& params);
    QString join(const std::vector<Unit>& us) const;
    void mergeOperators(std::vector<Unit>& us) const;
    void classicTruth(std::vector<Unit>& us) const;
    static void listOrder(std::vector<Unit>& us);
    QString renderGroup(const Seq& children, bool value);

    // A bare name that is a text field of the query's tables.
    bool isTextName(const Item& it) const
    {
        // In criteria mode a name that does not resolve counts as not text here; the error for it
        // comes from criteriaField.
        if (criteria) {
            const int field = criteria->resolve(it.tok.text);
            return field >= 0 && criteria->isText(field);
        }
        if (m_fromRefs.contains(&it))
            return false;
        for (const CatalogTable* t : m_tablesOnce)
            if (const FieldDef* f = t->def.field(it.tok.text))
                return isText(*f);
        return false;
    }

    // Looks for a string or text field directly among the arguments, so Nz(Name, '') counts as
    // text. Nested calls and groups are not searched.
    bool argumentsHaveText(const Seq& args) const
    {
        for (const Item& a : args)
            if (!a.group && (a.tok.kind == Kind::String || (isNameToken(a) && isTextName(a))))
                return true;
        return false;
    }

    // Inside the select list of some query: truths read -1 there.
    bool m_valueContext = false;

    const FieldDef* fieldOfName(const Item& it) const
    {
        for (const CatalogTable* t : m_tablesOnce)
            if (const FieldDef* f = t->def.field(it.tok.text))
                return f;
        return nullptr;
    }

public:
    // The type of an aggregate's argument where the catalogue tells it: that
    // of a single field, or Currency for a Currency field added to or
    // multiplied by whole numbers, as the classic arithmetic keeps it.
    std::optional<FieldType> argumentType(const Seq& args) const
    {
        // Criteria have no tables to ask for a type.
        if (criteria)
            return std::nullopt;
        std::optional<FieldType> single;
        int fields = 0, others = 0;
        bool currency = false, exact = true;
        for (size_t k = 0; k < args.size(); ++k) {
            const Item& a = args[k];
            // A nested call or parenthesis ends the attempt; an unknown type is better than a
            // wrong one, since it picks the function that adds up a SUM.
            if (a.group)
                return std::nullopt;
            if (isNameToken(a)) {
                const FieldDef* f = nullptr;
                if (k + 2 < args.size() && !args[k + 1].group && args[k + 1].tok.kind == Kind::Dot && !args[k + 2].group) {
                    if (const CatalogTable* tab = tableOfQualifier(a.tok.text))
                        f = tab->def.field(args[k + 2].tok.text);
                    // Steps over the dot and the column; the loop's own ++k then moves on to what
                    // follows.
                    k += 2;
                } else {
                    f = fieldOfName(a);
                }
                if (!f)
                    return std::nullopt;
                ++fields;
                single = f->type;
                // A fractional or other inexact field clears `exact`. Price * Quantity with a
                // Currency and a Long stays Currency, while Price * 1.5 has no known type because
                // of the decimal point.
                if (f->type == FieldType::Currency)
                    currency = true;
                else if (f->type != FieldType::Byte && f->type != FieldType::Integer && f->type != FieldType::Long
                         && f->type != FieldType::Boolean)
                    exact = false;
            } else if (a.tok.kind == Kind::Number) {
                ++others;
                exact = exact && !a.tok.text.contains(QLatin1Char('.')) && !a.tok.text.contains(QLatin1Char('e'), Qt::CaseInsensitive);
            } else if (a.tok.kind == Kind::Op
                       && (a.tok.text == QLatin1String("+") || a.tok.text == QLatin1String("-")
                           || a.tok.text == QLatin1String("*"))) {
                ++others;
            } else {
                return std::nullopt;
            }
        }
        // A field alone reports its own type, whatever that is; any operator or number beside it
        // leaves only the Currency rule.
        if (fields == 1 && others == 0)
            return single;
        if (currency && exact)
            return FieldType::Currency;
        return std::nullopt;
    }

    // What the outer select list's computed columns report, one entry per
    // result column (empty: nothing known): an exact Currency sum stays
    // Currency, a count is a Long, Min and Max keep their field's type.
    QList<std::optional<FieldType>> columnHints(const Seq& seq) const
    {
        QList<std::optional<FieldType>> hints;
        if (seq.empty() || !isKeyword(seq.front(), "SELECT"))
            return hints;
        auto isComma = [](const Item& it) { return !it.group && it.tok.kind == Kind::Comma; };
        size_t i = 1;
        // DISTINCT, ALL and "TOP n" stand before the first result column and must not take up an
        // entry of the list.
        while (i < seq.size()
               && (isKeyword(seq[i], "DISTINCT") || isKeyword(seq[i], "DISTINCTROW") || isKeyword(seq[i], "ALL")))
            ++i;
        if (i + 1 < seq.size() && isKeyword(seq[i], "TOP"))
            i += 2;
        while (i < seq.size() && !isKeyword(seq[i], "FROM")) {
            size_t end = i;
            while (end < seq.size() && !isKeyword(seq[end], "FROM") && !isComma(seq[end]))
                ++end;
            const Item& first = seq[i];
            // A star stands for as many result columns as the table has fields, so it adds that
            // many empty entries and keeps the ones after it in step.
            const auto allFields = [&](const CatalogTable* t) {
                for (qsizetype k = 0; k < t->def.fields.size(); ++k)
                    hints << std::nullopt;
            };
            if (end - i == 1 && !first.group && first.tok.kind == Kind::Op && first.tok.text == QLatin1String("*")) {
                for (const TableRef& r : m_outer)
                    allFields(r.def);
            } else if (end - i == 3 && isNameToken(first) && seq[i + 2].tok.text == QLatin1String("*")) {
                const CatalogTable* t = tableOfQualifier(first.tok.text);
                // Without the table the number of columns is unknown and every later entry could
                // land on the wrong one, so the whole list is given up.
                if (!t)
                    return {};
                allFields(t);
            } else {
                std::optional<FieldType> hint;
                if (!first.group && first.tok.kind == Kind::Word && i + 1 < end && seq[i + 1].group) {
                    const QString& fn = first.tok.upper;
                    const std::optional<FieldType> arg = fn == QLatin1String("COUNT") ? std::nullopt : argumentType(seq[i + 1].children);
                    // COUNT needs no argument type, which is why argumentType isn't even asked for
                    // it.
                    if (fn == QLatin1String("COUNT"))
                        hint = FieldType::Long;
                    else if (fn == QLatin1String("SUM") && arg == FieldType::Currency)
                        hint = arg;
                    else if ((fn == QLatin1String("MIN") || fn == QLatin1String("MAX")) && arg && *arg != FieldType::Text
                             && *arg != FieldType::Memo)
                        hint = arg;
                }
                hints << hint;
            }
            i = end < seq.size() && isComma(seq[end]) ? end + 1 : end;
        }
        return hints;
    }

private:

    const QString& m_sql;
    const Catalogue& m_cat;

public:
    // Running count of "?" marks. Nested renders share it, so the numbers go on across parentheses
    // in written order.
    int params = 0;
    // Set by DISTINCT, or by DISTINCTROW over several tables. A result row then stands for no
    // single source row and gets no key columns.
    bool distinct = false;
    // Set by GROUP, HAVING or UNION at the top level, with the same effect on keys.
    bool grouped = false;
    // The number after the outer TOP, kept as text; empty when there is none. translateQuery adds
    // it as LIMIT.
    QString limit;
};

// Whether an item ends an operand of "&". Arithmetic does not, as it binds tighter: 1 + 2 & "x"
// joins 3 and x. Comparisons do, so a & b = c compares the joined text with c. NULL, TRUE, FALSE
// and MOD are keywords that belong inside an operand.
bool boundsOperand(const Item& it)
{
    if (it.group)
        return false;
    switch (it.tok.kind) {
    case Kind::Comma:
    case Kind::Semicolon:
        return true;
    case Kind::Op:
        return it.tok.text == QLatin1String("=") || it.tok.text == QLatin1String("<>")
            || it.tok.text == QLatin1String("<") || it.tok.text == QLatin1String(">")
            || it.tok.text == QLatin1String("<=") || it.tok.text == QLatin1String(">=");
    case Kind::Word:
        return keywords().contains(it.tok.upper) && it.tok.upper != QLatin1String("NULL")
            && it.tok.upper != QLatin1String("TRUE") && it.tok.upper != QLatin1String("FALSE")
            && it.tok.upper != QLatin1String("MOD");
    default:
        return false;
    }
}

std::vector<Translator::Unit> Translator::units(const Seq& seq, bool outer, int& params)
{
    std::vector<Unit> out;
    // These two stay 0 unless this is the outer SELECT, which makes inSelectList false for every
    // item of a subquery or a group.
    size_t selectEnd = 0;     // first item after the outer select list
    size_t selectStart = 0;
    if (outer && !seq.empty() && isKeyword(seq.front(), "SELECT")) {
        selectStart = 1;
        while (selectEnd < seq.size() && !isKeyword(seq[selectEnd], "FROM"))
            ++selectEnd;
    }
    // Every query's select list, and what lies inside it, is read as values.
    const bool query = !seq.empty() && isKeyword(seq.front(), "SELECT");
    size_t listEnd = 0;
    if (query)
        while (listEnd < seq.size() && !isKeyword(seq[listEnd], "FROM"))
            ++listEnd;
    // A query judges by its own select list, so the WHERE of a subquery is not read as values even
    // where the subquery itself stands in a list. A plain group takes over the context it was met
    // in.
    auto inList = [&](size_t i) { return query ? i >= 1 && i < listEnd : m_valueContext; };
    for (size_t i = 0; i < seq.size(); ++i) {
        const Item& it = seq[i];
        const bool inSelectList = i >= selectStart && i < selectEnd && selectStart > 0;
        // Whatever this item puts out carries whether it stands in a select list.
        struct Mark {
            std::vector<Unit>& out;
            size_t from;
            bool list;
            // A destructor runs at each `continue` below as well as at the end of the round, so
            // none of the many ways out can leave its units unmarked.
            ~Mark()
            {
                for (size_t k = from; k < out.size(); ++k)
                    out[k].list = list;
            }
        } mark{out, out.size(), inList(i)};
        if (it.group) {
            Unit g{QLatin1Char('(') + renderGroup(it.children, inList(i)) + QLatin1Char(')'), false, false};
            g.truthGroup = !isSubquery(it) && holdsTruth(it.children);
            out.push_back(g);
            continue;
        }
        const Token& t = it.tok;
        // Most keywords may stand before a parenthesis without being a call, as in IN (...) or AND
        // (...). LEFT and RIGHT are the exceptions: Left(Name, 3) is a function, while LEFT JOIN
        // has no group after it.
        if (t.kind == Kind::Word && i + 1 < seq.size() && seq[i + 1].group
            && !(keywords().contains(t.upper) && t.upper != QLatin1String("LEFT")
                 && t.upper != QLatin1String("RIGHT"))) {
            // A function call.
            const auto fn = functionMap().constFind(t.upper);
            if (fn == functionMap().constEnd())
                raiseDb(err::DbUndefinedFunction, t.text);
            if (isAggregate(t.upper) && inSelectList)
                m_aggregate = true;
            // A Currency sum adds exactly, as the classic engine's did.
            const QString name = t.upper == QLatin1String("SUM") && argumentType(seq[i + 1].children) == FieldType::Currency
                ? QStringLiteral("fq_sumcur")
                : *fn;
            const QString call = name + QLatin1Char('(') + renderGroup(seq[i + 1].children, inList(i)) + QLatin1Char(')');
            if (isAggregate(t.upper)) {
                // An aggregate goes out bare, with no collation around it. minMaxApart depends on
                // that, as its pattern expects min( or max( right at the start of an item.
                out.push_back({call, false, false});
            } else {
                // Text a function gives compares, sorts and groups as the fields do.
                const bool text = textFunctions().contains(t.upper)
                    || ((t.upper == QLatin1String("NZ") || t.upper == QLatin1String("IIF"))
                        && argumentsHaveText(seq[i + 1].children));
                // Every other call gets the collation, even one that returns a number, for SQLite
                // uses collations only between texts.
                out.push_back({QLatin1Char('(') + call + QStringLiteral(" COLLATE FQTEXT)"), false, false, {}, text});
            }
            ++i;
            continue;
        }
        // SQLite accepts an empty list and finds nothing in it, so the error has to be raised
        // here.
        if (isKeyword(it, "IN") && i + 1 < seq.size() && seq[i + 1].group && seq[i + 1].children.empty())
            raiseDb(err::DbSyntaxError, QStringLiteral("IN ()"));
        if (outer && isKeyword(it, "DISTINCTROW")) {
            // Over one table the word is dropped and rows keep their keys; over a join it becomes
            // a DISTINCT.
            if (m_outer.size() > 1) {
                distinct = true;
                out.push_back({QStringLiteral("DISTINCT"), true, false});
            }
            continue;
        }
        if (outer && isKeyword(it, "DISTINCT"))
            distinct = true;
        if (outer && (isKeyword(it, "GROUP") || isKeyword(it, "HAVING") || isKeyword(it, "UNION")))
            grouped = true;
        // TOP and its number leave no output here, since SQLite wants the limit at the end of the
        // statement.
        if (outer && inSelectList && isKeyword(it, "TOP") && i + 1 < seq.size()
            && seq[i + 1].tok.kind == Kind::Number && !seq[i + 1].group) {
            limit = seq[i + 1].tok.text;
            ++i;
            continue;
        }
        // Result names and '*' of a join in the outer select list.
        if (inSelectList && m_outer.size() > 1) {
            const bool itemStart = i == selectStart || (seq[i - 1].tok.kind == Kind::Comma && !seq[i - 1].group)
                || isKeyword(seq[i - 1], "DISTINCT") || isKeyword(seq[i - 1], "DISTINCTROW");
            if (itemStart && t.kind == Kind::Op && t.text == QLatin1String("*")) {
                out.push_back({expandStar(QString()), false, false});
                continue;
            }
            if (itemStart && isNameToken(it) && i + 2 < seq.size() && seq[i + 1].tok.kind == Kind::Dot
                && !seq[i + 1].group && !seq[i + 2].group) {
                const Item& col = seq[i + 2];
                // Only an item that is nothing but Table.Column may get a name from columnOf. One
                // with its own AS, or one that starts an expression, falls through to the general
                // case below.
                const bool itemEnd = i + 3 >= selectEnd || (seq[i + 3].tok.kind == Kind::Comma && !seq[i + 3].group);
                if (col.tok.kind == Kind::Op && col.tok.text == QLatin1String("*")) {
                    out.push_back({expandStar(qualifierText(it.tok.text)), false, false});
                    i += 2;
                    continue;
                }
                if (itemEnd && isNameToken(col))
                    if (const CatalogTable* tab = tableOfQualifier(it.tok.text))
                        if (const FieldDef* f = tab->def.field(col.tok.text)) {
                            // Built as a temporary TableRef with the qualifier FROM used, so an
                            // aliased table is addressed by its alias.
                            out.push_back({columnOf({tab->def.name, qualifierText(it.tok.text), tab}, *f), false, false,
                                           {}, isText(*f)});
                            i += 2;
                            continue;
                        }
            }
        }
        // Qualified names: Table.Column, alias.Column.
        if (isNameToken(it) && i + 2 < seq.size() && !seq[i + 1].group && seq[i + 1].tok.kind == Kind::Dot
            && !seq[i + 2].group && (isNameToken(seq[i + 2]) || seq[i + 2].tok.text == QLatin1String("*"))) {
            const Item& col = seq[i + 2];
            if (criteria) {
                const QString full = it.tok.text + QLatin1Char('.') + col.tok.text;
                // The full "Table.Column" is tried before the column alone, so a resolver may know
                // either form. If both fail, the error names just the column.
                const int field = criteria->resolve(full) >= 0 ? criteria->resolve(full) : criteria->resolve(col.tok.text);
                out.push_back({criteria->resolve(full) >= 0 ? criteriaField(full) : criteriaField(col.tok.text), false,
                               false, {}, field >= 0 && criteria->isText(field)});
                i += 2;
                continue;
            }
            const CatalogTable* tab = tableOfQualifier(it.tok.text);
            QString colText = col.tok.text == QLatin1String("*") ? QStringLiteral("*") : quoted(col.tok.text);
            bool text = false;
            if (tab && col.tok.text != QLatin1String("*"))
                if (const FieldDef* f = tab->def.field(col.tok.text)) {
                    colText = quoted(f->name);
                    text = isText(*f);
                }
            // A table's own name takes the catalogue's spelling, an alias the spelling from FROM.
            const QString q = tab && nameKey(qualifierText(it.tok.text)) == nameKey(tab->def.name)
                ? tab->def.name
                : qualifierText(it.tok.text);
            out.push_back({quoted(q) + QLatin1Char('.') + colText, false, false, {}, text});
            i += 2;
            continue;
        }
        // An alias after AS is a new name, not one to look up.
        if (i > 0 && isKeyword(seq[i - 1], "AS") && isNameToken(it)) {
            out.push_back({quoted(t.text), false, false});
            continue;
        }
        // A table alias in FROM stays as written.
        if (isNameToken(it) && i > 0 && isNameToken(seq[i - 1]) && m_cat.find(seq[i - 1].tok.text)
            && !m_cat.find(t.text)) {
            out.push_back({quoted(t.text), false, false});
            continue;
        }
        const QString text = renderToken(it, params);
        if (text.isEmpty())
            continue;
        Unit u{text, boundsOperand(it), t.kind == Kind::Op && t.text == QLatin1String("&")};
        // A unit with an operator name can't serve as an operand, which is what mergeOperators
        // goes by.
        if (t.kind == Kind::Op)
            u.op = t.text;
        else if (t.kind == Kind::Comma)
            u.op = QStringLiteral(",");
        else if (isKeyword(it, "MOD"))
            u.op = QStringLiteral("MOD");
        else if (isKeyword(it, "AS"))
            u.op = QStringLiteral("AS");
        u.textual = t.kind == Kind::String || (isNameToken(it) && isTextName(it));
        u.truth = (u.boundary && t.kind == Kind::Op) || isKeyword(it, "LIKE") || isKeyword(it, "IN")
            || isKeyword(it, "IS") || isKeyword(it, "BETWEEN") || isKeyword(it, "NOT") || isKeyword(it, "AND")
            || isKeyword(it, "OR") || isKeyword(it, "EXISTS");
        out.push_back(u);
    }
    return out;
}

namespace {

[[noreturn]] void refuse(const QString& construct)
{
    raiseDb(err::DbSyntaxError, construct);
}

} // namespace

// The operators SQLite lacks or reads otherwise: ^ (power), \ (whole-number
// division) and + over text (which joins, where SQLite would add up 0s).
// Each takes its two neighbouring units as operands; where an operator of
// higher rank stands beyond one, the operand is more than that unit and the
// statement is refused rather than read wrongly.
void Translator::mergeOperators(std::vector<Unit>& us) const
{
    // A group, call, field or literal is a complete operand; operators and bounds are not.
    auto operand = [&](size_t k) { return k < us.size() && !us[k].boundary && us[k].op.isEmpty(); };
    auto opAt = [&](size_t k) { return k < us.size() ? us[k].op : QString(); };
    struct Pass {
        const char* op;
        const char* function;
        QStringList beforeLeft;   // operators before the left operand that take it first
        QStringList afterRight;   // operators after the right operand that take it first
        bool onlyText;            // only where an operand is text; else left to SQLite
    };
    const QStringList product = {QStringLiteral("*"), QStringLiteral("/")};
    const QStringList term = {QStringLiteral("*"), QStringLiteral("/"), QStringLiteral("MOD")};
    const Pass passes[] = {
        {"^", "fq_pow", {}, {}, false},
        {"\\", "fq_idiv", product, product, false},
        {"+", "fq_plus", term + QStringList{QStringLiteral("+"), QStringLiteral("-")}, term, true},
    };
    for (const Pass& pass : passes) {
        const QString op = QLatin1String(pass.op);
        for (size_t k = 0; k < us.size(); ++k) {
            if (us[k].op != op)
                continue;
            size_t right = k + 1;
            QString sign;
            // A sign after the operator belongs to the right operand: 2 ^ -1 gives fq_pow(2, -1).
            if ((opAt(right) == QLatin1String("-") || opAt(right) == QLatin1String("+")) && operand(right + 1)) {
                sign = us[right].op;
                ++right;
            }
            const bool operands = k > 0 && operand(k - 1) && operand(right);
            // Plain addition is left to SQLite. So is a "+" without two proper operands, for
            // instance a leading sign.
            if (pass.onlyText && (!operands || !(us[k - 1].textual || us[right].textual)))
                continue;
            if (!operands)
                refuse(op);
            const size_t left = k - 1;
            if ((left > 0 && pass.beforeLeft.contains(opAt(left - 1))) || pass.afterRight.contains(opAt(right + 1)))
                refuse(op);
            Unit merged{QStringLiteral("%1(%2, %3%4)").arg(QLatin1String(pass.function), us[left].text, sign, us[right].text)};
            // A new unit starts outside any select list; without copying the mark classicTruth
            // would treat this one by the wrong rule.
            merged.list = us[left].list;
            if (pass.onlyText) {
                merged.textual = us[left].textual && us[right].textual;
                merged.text = QLatin1Char('(') + merged.text + QStringLiteral(" COLLATE FQTEXT)");
            }
            us.erase(us.begin() + std::ptrdiff_t(left), us.begin() + std::ptrdiff_t(right) + 1);
            us.insert(us.begin() + std::ptrdiff_t(left), merged);
            // Goes on right behind the merged unit, which is then the left operand of a following
            // operator. 'a' + 'b' + 'c' is thus nested from the left.
            k = left;
        }
    }
}

// A truth used as a value is -1, as the classic engine gave it; SQLite
// gives 1. In the select list every truth is a value; elsewhere a
// parenthesised one is where an operator takes it as its operand.
void Translator::classicTruth(std::vector<Unit>& us) const
{
    static const QStringList valueOps = {QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("<"),
                                         QStringLiteral(">"), QStringLiteral("<="), QStringLiteral(">="),
                                         QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("*"),
                                         QStringLiteral("/"), QStringLiteral("&"), QStringLiteral("MOD")};
    std::vector<Unit> out;
    size_t i = 0;
    while (i < us.size()) {
        if (!us[i].list) {
            Unit u = us[i];
            // (a = b) + 1 becomes (-(a = b)) + 1. A group next to AND or OR is left alone, as
            // those ask only whether it is zero.
            if (u.truthGroup && ((i > 0 && valueOps.contains(us[i - 1].op)) || (i + 1 < us.size() && valueOps.contains(us[i + 1].op))))
                u.text = QStringLiteral("(-") + u.text + QLatin1Char(')');
            out.push_back(u);
            ++i;
            continue;
        }
        while (i < us.size() && us[i].list && us[i].boundary && !us[i].truth && us[i].op.isEmpty())
            out.push_back(us[i++]);   // DISTINCT, ALL
        size_t end = i;
        bool truth = false;
        // Finds the end of one list item: the next comma, the AS before its name, or the end of
        // the list.
        while (end < us.size() && us[end].list && us[end].op != QLatin1String(",") && us[end].op != QLatin1String("AS")) {
            truth = truth || us[end].truth;
            ++end;
        }
        // a = b AS x becomes (-(a = b)) AS x. A group inside the item was already turned when it
        // was rendered in the value context, and it doesn't set `truth`, so it is not negated a
        // second time.
        if (truth) {
            Unit value{QStringLiteral("(-(") + join(std::vector<Unit>(us.begin() + std::ptrdiff_t(i), us.begin() + std::ptrdiff_t(end)))
                       + QStringLiteral("))")};
            value.list = true;
            out.push_back(value);
            i = end;
        }
        while (i < us.size() && us[i].list && us[i].op != QLatin1String(","))
            out.push_back(us[i++]);
        if (i < us.size() && us[i].list)
            out.push_back(us[i++]);
    }
    us = std::move(out);
}

// Renders the inside of a parenthesis with the context of the place it stands in, then puts the
// former context back for the items that follow.
QString Translator::renderGroup(const Seq& children, bool value)
{
    const bool saved = m_valueContext;
    m_valueContext = value;
    const QString text = render(children, false);
    m_valueContext = saved;
    return text;
}

// Writes the units with single blanks between them. minMaxApart and the search for " FROM " in
// translateQuery rely on this spacing.
QString Translator::join(const std::vector<Unit>& us) const
{
    // '&' joins the operands between the nearest bounds; Null counts as "".
    QString result;
    size_t i = 0;
    while (i < us.size()) {
        if (us[i].boundary) {
            result += us[i].text + QLatin1Char(' ');
            ++i;
            continue;
        }
        size_t end = i;
        bool hasConcat = false;
        while (end < us.size() && !us[end].boundary) {
            hasConcat = hasConcat || us[end].concat;
            ++end;
        }
        if (!hasConcat) {
            for (size_t k = i; k < end; ++k)
                result += us[k].text + QLatin1Char(' ');
        } else {
            // Starts with one empty operand and opens another at each "&". With 1 + 2 & 'x' the
            // list is "1 + 2" and "'x'", giving (fq_cat(1 + 2, 'x') COLLATE FQTEXT).
            QStringList operands(1);
            for (size_t k = i; k < end; ++k) {
                if (us[k].concat)
                    operands << QString();
                else
                    operands.back() += (operands.back().isEmpty() ? QString() : QStringLiteral(" ")) + us[k].text;
            }
            // An "&" with nothing on one side leaves an empty entry.
            for (const QString& o : operands)
                if (o.isEmpty())
                    syntaxError(m_sql);
            result += QStringLiteral("(fq_cat(") + operands.join(QStringLiteral(", ")) + QStringLiteral(") COLLATE FQTEXT) ");
        }
        i = end;
    }
    // Takes off the blank after the last unit.
    result.chop(1);
    // No blanks around the qualifying dot.
    result.replace(QLatin1String(" . "), QLatin1String("."));
    return result;
}

// A text an ORDER BY sorts by sorts in the alphabet of the program's language (FQLIST, platform/db/ListOrder.h):
// each term that is one text field or text expression, before its ASC or DESC.
void Translator::listOrder(std::vector<Unit>& us)
{
    for (size_t i = 0; i + 1 < us.size(); ++i) {
        // Comparing plain text works because names are put out in quotes; a column called Order
        // reads "Order" here, quotes included.
        if (us[i].text != QLatin1String("ORDER") || us[i + 1].text != QLatin1String("BY"))
            continue;
        size_t term = i + 2;
        while (term < us.size() && us[term].text != QLatin1String("LIMIT")) {
            size_t end = term;
            while (end < us.size() && us[end].op != QLatin1String(",") && us[end].text != QLatin1String("LIMIT"))
                ++end;
            size_t last = end;
            if (last > term && (us[last - 1].text == QLatin1String("ASC") || us[last - 1].text == QLatin1String("DESC")))
                --last;
            // Name DESC becomes "Name" COLLATE FQLIST DESC. The collation has to come before the
            // direction, hence the step back over ASC or DESC.
            if (last == term + 1 && us[term].textual)
                us[term].text += QStringLiteral(" COLLATE FQLIST");
            term = end < us.size() && us[end].op == QLatin1String(",") ? end + 1 : end;
        }
        return;
    }
}

QString Translator::render(const Seq& seq, bool outer)
{
    // Merging needs the single units, before classicTruth folds whole list items into one text.
    // listOrder comes after both, as a merged text is also a term it may mark, and join ends the
    // use of units.
    std::vector<Unit> us = units(seq, outer, params);
    mergeOperators(us);
    classicTruth(us);
    listOrder(us);
    return join(us);
}

} // namespace

// Reads year-month-day or month/day/year, each with an optional time, into days since 30 December
// 1899. 1900-01-01 gives 2, and with 12:00 it gives 2.5. Text of another form, an impossible date
// or a time out of range returns false and leaves *serial untouched.
bool parseDateLiteral(const QString& text, double* serial)
{
    static const QRegularExpression iso(QStringLiteral(R"(^\s*(\d{4})-(\d{1,2})-(\d{1,2})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?\s*$)"));
    static const QRegularExpression us(QStringLiteral(R"(^\s*(\d{1,2})/(\d{1,2})/(\d{4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?\s*$)"));
    int y = 0, m = 0, d = 0;
    QRegularExpressionMatch match = iso.match(text);
    if (match.hasMatch()) {
        y = match.captured(1).toInt();
        m = match.captured(2).toInt();
        d = match.captured(3).toInt();
    } else {
        // The date parts are ordered differently, but groups 4 to 6 hold the time in both
        // patterns, so the code below serves either match.
        match = us.match(text);
        if (!match.hasMatch())
            return false;
        m = match.captured(1).toInt();
        d = match.captured(2).toInt();
        y = match.captured(3).toInt();
    }
    const QDate date(y, m, d);
    if (!date.isValid())
        return false;
    double value = double(QDate(1899, 12, 30).daysTo(date));
    if (!match.captured(4).isEmpty()) {
        // Missing seconds are captured as empty text, which toInt reads as 0.
        const int h = match.captured(4).toInt(), mi = match.captured(5).toInt(), s = match.captured(6).toInt();
        if (h > 23 || mi > 59 || s > 59)
            return false;
        value += (h * 3600 + mi * 60 + s) / 86400.0;
    }
    *serial = value;
    return true;
}

namespace {

// SQLite reads the least or the greatest value of an indexed column from one end of the index, but only for a
// query of that one aggregate: "SELECT min(a) AS x, max(a) AS y FROM t" walks the whole index. A query of nothing
// but such named items over one table, with no condition, asks each of them as a subquery of its own; its one row
// holds the same values under the same names.
QString minMaxApart(const QString& sql)
{
    // Anchored at both ends: a WHERE, a join or a sort after the table name makes it fail, and the
    // statement is returned unchanged.
    static const QRegularExpression whole(QStringLiteral(R"(^SELECT (.+) FROM ("(?:[^"]|"")+")$)"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression item(
        QStringLiteral(R"(^\s*((?:min|max)\(\s*(?:"(?:[^"]|"")+"\.)?"(?:[^"]|"")+"\s*\))\s+AS\s+("(?:[^"]|"")+")\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch query = whole.match(sql);
    if (!query.hasMatch())
        return sql;
    // A comma inside a quoted name splits that item too; the pieces then don't match the item
    // pattern and the statement stays whole.
    const QStringList items = query.captured(1).split(QLatin1Char(','));
    if (items.size() < 2)
        return sql;
    QStringList asked;
    for (const QString& text : items) {
        const QRegularExpressionMatch m = item.match(text);
        if (!m.hasMatch())
            return sql;
        // For min("a") AS "x" over "t" this gives (SELECT min("a") FROM "t") AS "x".
        asked << QStringLiteral("(SELECT %1 FROM %2) AS %3").arg(m.captured(1), query.captured(2), m.captured(2));
    }
    return QStringLiteral("SELECT ") + asked.join(QStringLiteral(", "));
}

} // namespace

Translation translateQuery(const QString& sql, const Catalogue& catalogue, bool addKeys)
{
    Translator tr(sql, catalogue);
    const Seq seq = tr.parse();
    // Has to come before rendering, which looks up columns and aliases in what is gathered here.
    tr.collectTables(seq, true);
    tr.findSharedNames(seq);
    Translation result;
    result.sql = tr.render(seq, true);
    result.tables = tr.m_outer;
    result.columnTypes = tr.columnHints(seq);
    // Keys make sense only where each result row comes from exactly one row of each outer table.
    // The flags read here were set by the render call above.
    const bool plainSelect = !seq.empty() && isKeyword(seq.front(), "SELECT") && !tr.distinct && !tr.grouped
        && !tr.m_aggregate && tr.limit.isEmpty() && !tr.m_outer.isEmpty();
    if (addKeys && plainSelect) {
        // Key columns go right before the outer FROM.
        int depth = 0, at = -1;
        // Searches the finished text for the FROM outside all quotes and parentheses, so one
        // within a subquery or a literal is passed over. A doubled quote needs no special care: it
        // closes one literal and opens the next at once.
        for (int i = 0; i < result.sql.size() && at < 0; ++i) {
            const QChar c = result.sql[i];
            if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
                const int close = int(result.sql.indexOf(c, i + 1));
                i = close < 0 ? int(result.sql.size()) : close;
                continue;
            }
            if (c == QLatin1Char('('))
                ++depth;
            else if (c == QLatin1Char(')'))
                --depth;
            else if (depth == 0 && result.sql.mid(i, 6) == QLatin1String(" FROM "))
                at = i;
        }
        if (at >= 0) {
            // A table's counter is its row id under its own name, which a table inside a parenthesised join
            // still shows; the bare row id it does not.
            QString keys;
            // The number k is the table's place in result.tables: __fq_key1 belongs to the second
            // table. The keys follow all the asked columns, so the positions in columnTypes stay
            // right.
            for (int k = 0; k < tr.m_outer.size(); ++k) {
                QString rowid = QStringLiteral("rowid");
                for (const FieldDef& f : tr.m_outer[k].def->def.fields)
                    if (f.autoIncrement)
                        rowid = quoted(f.name);
                keys += QStringLiteral(", %1.%2 AS \"__fq_key%3\"").arg(quoted(tr.m_outer[k].qualifier), rowid).arg(k);
            }
            result.sql.insert(at, keys);
            result.keyed = true;
        }
    }
    // Comes before LIMIT is added, and only for a single outer table; minMaxApart itself checks
    // everything else about the form.
    if (tr.m_aggregate && !tr.distinct && !tr.grouped && tr.limit.isEmpty() && tr.m_outer.size() == 1)
        result.sql = minMaxApart(result.sql);
    if (!tr.limit.isEmpty())
        result.sql += QStringLiteral(" LIMIT ") + tr.limit;
    return result;
}

// Translates a lone condition with no SELECT around it. No tables are collected, so every name
// goes through `fields`, and the caller binds its own values first and the field values after
// them.
QString translateCriteria(const QString& criteria, const Catalogue& catalogue, const CriteriaFields& fields,
                          int userParams)
{
    Translator tr(criteria, catalogue);
    tr.criteria = &fields;
    tr.userParams = userParams;
    const Seq seq = tr.parse();
    return tr.render(seq, false);
}

} // namespace fq::dbdetail
