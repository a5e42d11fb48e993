/*
 * Turns the text of a report expression into a tree of nodes and computes its value for a given
 * scope. Expression::parse runs a recursive descent parser over the text; a syntax error is kept
 * in the Expression and thrown only when the expression is evaluated. Evaluation walks the tree
 * through shown, eval and call, which look names up in the scope, so one parsed tree serves any
 * number of scopes. Faults raised by the runtime's conversions and arithmetic leave evaluate and
 * test as ExpressionError carrying the expression's text.
 */
#include "platform/report/ReportExpression.h"

#include "platform/runtime/Conversions.h"
#include "platform/runtime/PlatformText.h"
#include "platform/runtime/RuntimeError.h"

#include <QDate>
#include <QRegularExpression>
#include <vector>

namespace fq::report {

// Neg and Not take one operand, the others two. The order here says nothing about precedence,
// which lies in the chain of the parser's methods.
enum class Op { Neg, Not, Mul, Div, Add, Sub, Concat, Eq, Ne, Lt, Gt, Le, Ge, And, Or };

// A new function needs an entry here, a row in Functions and a case in call(); without the case,
// call() falls through to its final empty Variant.
enum class Fn {
    If, Format, Str, Val, Round, Left, Right, Mid, Len, Trim, UCase, LCase, Replace, IsNull, Nz,
    Year, Month, Day, Today, Page, Pages, DateSerial, CDate, Continued
};

// Both bounds are inclusive. parseCall checks them once while parsing, which is why call() may
// index the arguments without testing their number.
struct FunctionInfo {
    const char* name;
    Fn fn;
    int minArgs;
    int maxArgs;
};

// Names are matched without regard to case. Where the bounds differ, as for "mid" with 2 to 3,
// call() looks at the number of arguments to supply the default.
static constexpr FunctionInfo Functions[] = {
    {"if", Fn::If, 3, 3},         {"format", Fn::Format, 2, 2},   {"str", Fn::Str, 1, 1},
    {"val", Fn::Val, 1, 1},       {"round", Fn::Round, 1, 2},     {"left", Fn::Left, 2, 2},
    {"right", Fn::Right, 2, 2},   {"mid", Fn::Mid, 2, 3},         {"len", Fn::Len, 1, 1},
    {"trim", Fn::Trim, 1, 1},     {"ucase", Fn::UCase, 1, 1},     {"lcase", Fn::LCase, 1, 1},
    {"replace", Fn::Replace, 3, 3}, {"isnull", Fn::IsNull, 1, 1}, {"nz", Fn::Nz, 1, 2},
    {"year", Fn::Year, 1, 1},     {"month", Fn::Month, 1, 1},     {"day", Fn::Day, 1, 1},
    {"today", Fn::Today, 0, 0},   {"page", Fn::Page, 0, 0},       {"pages", Fn::Pages, 0, 0},
    {"dateserial", Fn::DateSerial, 3, 3}, {"cdate", Fn::CDate, 1, 1}, {"continued", Fn::Continued, 0, 0},
};

// The kind decides which of the fields count. Once built, a node is handed on as a pointer to
// const, so a finished tree is not changed by evaluating it.
struct Expression::Node {
    enum Kind { Literal, Name, Unary, Binary, Call } kind = Literal;
    Variant value;                  // Literal
    QString name;                   // Name
    Op op = Op::Add;                // Unary, Binary
    Fn fn = Fn::If;                 // Call
    std::vector<std::shared_ptr<const Node>> args;
    int depth = 1;                  // of the tree under it: evaluating and freeing it recurse that deep
};

using NodePtr = std::shared_ptr<const Expression::Node>;

// Pages() yields this marker instead of a number, so an expression can join it to text with "&"
// but has no page count to calculate with. The control characters at both ends set it apart from
// ordinary text.
QString pageCountPlaceholder()
{
    return QStringLiteral("\x01Pages\x01");
}

QString errorText(const QString& message)
{
    return QStringLiteral("#FEHLER: ") + message;
}

namespace {

// Digits, dots and colons count too, so "Table.Field" is one token and a number is scanned by the
// same loop as a name. The hyphen is missing here because it depends on the character after it.
bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'.' || c == u'@' || c == u':';
}

// The text comes without its quotes or brackets. The position is the zero-based offset of the
// token's first character, or the end of the text for End.
struct Token {
    enum Kind { End, Number, String, Name, Bracketed, Symbol } kind = End;
    QString text;
    int pos = 0;
};

// Works with one token of lookahead: each parse method starts on its first token and leaves
// m_token on the first one it does not use. The methods call each other from the loosest binding
// to the tightest: or, and, not, comparisons, "&", "+ -", "* /", signs, single values. So "1 + 2 *
// 3 = 7 and x" reads as ((1 + (2 * 3)) = 7) and x.
class Parser {
public:
    // Loading the first token can already throw, for instance on an unclosed quote, so
    // constructing a Parser belongs inside the caller's try block.
    explicit Parser(const QString& text) : m_text(text) { advance(); }

    NodePtr parseAll()
    {
        // Without the check for End, a text such as "1 2" would yield 1 and silently drop the
        // rest.
        NodePtr node = parseOr();
        if (m_token.kind != Token::End)
            fail(platformText("Berichtsausdruck", "unerwartet", "unerwartetes \u201e%1\u201c").arg(m_token.text));
        return node;
    }

private:
    [[noreturn]] void fail(const QString& what) const
    {
        // Positions are shown counting from 1: in "a + )" the bracket has offset 4 and is reported
        // as 5. The place is that of the current token, which may lie behind the construct at
        // fault.
        throw ExpressionError(platformText("Berichtsausdruck", "stelle", "%1 an Stelle %2").arg(what, QString::number(m_token.pos + 1)));
    }

    void advance()
    {
        int i = m_pos;
        while (i < m_text.size() && m_text[i].isSpace())
            ++i;
        m_token = Token{};
        // Set before anything below can fail, so that an unclosed text or bracket is reported at
        // its opening character.
        m_token.pos = i;
        if (i >= m_text.size()) {
            m_pos = i;
            return;
        }
        const QChar c = m_text[i];
        if (c == u'"') {
            QString s;
            ++i;
            for (;;) {
                if (i >= m_text.size()) {
                    m_pos = i;
                    fail(platformText("Berichtsausdruck", "anfuehrungszeichen", "Text ohne schlie\u00dfendes Anf\u00fchrungszeichen"));
                }
                if (m_text[i] == u'"') {
                    // A doubled quote inside a text stands for one quote: "a""b" yields a"b. A
                    // single one ends the text.
                    if (i + 1 < m_text.size() && m_text[i + 1] == u'"') {
                        s += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                s += m_text[i++];
            }
            m_token.kind = Token::String;
            m_token.text = s;
        } else if (c == u'[') {
            // Everything up to the next "]" is the name, blanks and operators included, and there
            // is no escape for "]". The separate kind keeps [and] or [true] a plain name, as
            // keywords are looked for only among Name tokens.
            const int close = m_text.indexOf(u']', i + 1);
            if (close < 0)
                fail(platformText("Berichtsausdruck", "klammer", "Name ohne schlie\u00dfende Klammer"));
            m_token.kind = Token::Bracketed;
            m_token.text = m_text.mid(i + 1, close - i - 1);
            i = close + 1;
        } else if (isNameChar(c)) {
            // A name may contain "-" when a name character follows it (Datenzeile.N-Oepul).
            const int start = i;
            // A hyphen directly between two name characters, digits included, stays in the name:
            // N-Oepul is one name, while N - Oepul subtracts. A blank on either side of the hyphen
            // is enough to make it an operator.
            while (i < m_text.size()
                   && (isNameChar(m_text[i])
                       || (m_text[i] == u'-' && i + 1 < m_text.size() && isNameChar(m_text[i + 1])
                           && m_text[i + 1] != u'.')))
                ++i;
            m_token.text = m_text.mid(start, i - start);
            // Only digits with an optional fraction after a dot make a number. Other runs of name
            // characters, such as "2a" or "1.2.3", become names and are looked up in the scope.
            static const QRegularExpression number(QStringLiteral("^[0-9]+(\\.[0-9]+)?$"));
            m_token.kind = number.match(m_token.text).hasMatch() ? Token::Number : Token::Name;
        } else {
            static const QString twoChar[] = {QStringLiteral("<>"), QStringLiteral("<="), QStringLiteral(">=")};
            m_token.kind = Token::Symbol;
            m_token.text = c;
            // The longer symbol replaces the single character, so "<=" arrives as one token. As
            // isSymbol compares the whole text, "<" does not match it, and parseComparison can try
            // its operators in any order.
            for (const QString& t : twoChar)
                if (m_text.mid(i, 2) == t)
                    m_token.text = t;
            if (!QStringLiteral("+-*/&=<>(),").contains(c))
                fail(platformText("Berichtsausdruck", "zeichen", "unbekanntes Zeichen \u201e%1\u201c").arg(c));
            i += m_token.text.size();
        }
        m_pos = i;
    }

    bool isSymbol(const char* s) const { return m_token.kind == Token::Symbol && m_token.text == QLatin1String(s); }
    bool isWord(const char* w) const
    {
        return m_token.kind == Token::Name && m_token.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }
    void expect(const char* s)
    {
        if (!isSymbol(s))
            fail(platformText("Berichtsausdruck", "erwartet", "\u201e%1\u201c erwartet").arg(QLatin1String(s)));
        advance();
    }

    // Parsing, evaluating and freeing an expression recurse as deep as it nests, and a project's text or a typed
    // one may nest as deep as it likes: deeper than any report needs, it is refused, before the stack runs out.
    static constexpr int MaxDepth = 200;
    // Counts the recursion that is open while parsing, through parseNot and parseUnary. A
    // bracketed level passes both and costs two, so a plain value may stand in 99 nested brackets
    // and the hundredth is refused. If the constructor throws, the destructor does not run, but
    // the parse ends there anyway.
    struct Nesting {
        explicit Nesting(Parser& p) : parser(p)
        {
            if (++parser.m_nesting > MaxDepth)
                parser.fail(platformText("Berichtsausdruck", "geschachtelt", "Ausdruck zu tief geschachtelt"));
        }
        ~Nesting() { --parser.m_nesting; }
        Parser& parser;
    };
    // Completes a node whose arguments are already set. Chains such as 1+1+1 are built in a loop,
    // which Nesting does not notice, yet each operator deepens the tree to the left: 200 plain
    // terms give depth 200 and pass, one more is refused.
    NodePtr node(std::shared_ptr<Expression::Node> n) const
    {
        for (const NodePtr& a : n->args)
            n->depth = std::max(n->depth, a->depth + 1);
        if (n->depth > MaxDepth)
            fail(platformText("Berichtsausdruck", "geschachtelt", "Ausdruck zu tief geschachtelt"));
        return n;
    }
    NodePtr binary(Op op, NodePtr a, NodePtr b) const
    {
        auto n = std::make_shared<Expression::Node>();
        n->kind = Expression::Node::Binary;
        n->op = op;
        n->args = {std::move(a), std::move(b)};
        return node(std::move(n));
    }
    NodePtr unary(Op op, NodePtr a) const
    {
        auto n = std::make_shared<Expression::Node>();
        n->kind = Expression::Node::Unary;
        n->op = op;
        n->args = {std::move(a)};
        return node(std::move(n));
    }

    // Also the entry point for the contents of brackets and for each function argument, so those
    // may hold a complete expression.
    NodePtr parseOr()
    {
        NodePtr left = parseAnd();
        while (isWord("or")) {
            advance();
            left = binary(Op::Or, left, parseAnd());
        }
        return left;
    }
    NodePtr parseAnd()
    {
        NodePtr left = parseNot();
        while (isWord("and")) {
            advance();
            left = binary(Op::And, left, parseNot());
        }
        return left;
    }
    // Binds looser than the comparisons: "not a = b" means not (a = b). The method calls itself,
    // so "not not a" is accepted.
    NodePtr parseNot()
    {
        const Nesting nesting(*this);
        if (isWord("not")) {
            advance();
            return unary(Op::Not, parseNot());
        }
        return parseComparison();
    }
    NodePtr parseComparison()
    {
        NodePtr left = parseConcat();
        static const std::pair<const char*, Op> ops[] = {{"=", Op::Eq}, {"<>", Op::Ne}, {"<", Op::Lt},
                                                         {">", Op::Gt}, {"<=", Op::Le}, {">=", Op::Ge}};
        // Starts over after each match, so comparisons chain from the left: "1 < 2 = true" reads
        // as (1 < 2) = true.
        for (;;) {
            bool matched = false;
            for (const auto& [s, op] : ops)
                if (isSymbol(s)) {
                    advance();
                    left = binary(op, left, parseConcat());
                    matched = true;
                    break;
                }
            if (!matched)
                return left;
        }
    }
    // Binds looser than "+" and "-", so "Sum " & 1 + 2 adds first and then joins the text with 3.
    NodePtr parseConcat()
    {
        NodePtr left = parseAdditive();
        while (isSymbol("&")) {
            advance();
            left = binary(Op::Concat, left, parseAdditive());
        }
        return left;
    }
    // The loop makes the operators group from the left: 10 - 3 - 2 is (10 - 3) - 2 = 5. Recursing
    // on the right operand instead would give 9.
    NodePtr parseAdditive()
    {
        NodePtr left = parseMultiplicative();
        while (isSymbol("+") || isSymbol("-")) {
            const Op op = isSymbol("+") ? Op::Add : Op::Sub;
            advance();
            left = binary(op, left, parseMultiplicative());
        }
        return left;
    }
    NodePtr parseMultiplicative()
    {
        NodePtr left = parseUnary();
        while (isSymbol("*") || isSymbol("/")) {
            const Op op = isSymbol("*") ? Op::Mul : Op::Div;
            advance();
            left = binary(op, left, parseUnary());
        }
        return left;
    }
    NodePtr parseUnary()
    {
        const Nesting nesting(*this);
        if (isSymbol("-")) {
            advance();
            return unary(Op::Neg, parseUnary());
        }
        // A plus sign leaves no node behind, so the depth of the tree does not show a long row of
        // them; the Nesting above is what limits it.
        if (isSymbol("+")) {
            advance();
            return parseUnary();
        }
        return parsePrimary();
    }
    NodePtr parsePrimary()
    {
        // Starts out as a Literal, so the cases for numbers, texts and truth values set nothing
        // but the value.
        auto n = std::make_shared<Expression::Node>();
        switch (m_token.kind) {
        case Token::End:
            fail(platformText("Berichtsausdruck", "unvollstaendig", "Ausdruck unvollst\u00e4ndig"));
        case Token::Number:
            n->value = Variant(m_token.text.toDouble());
            advance();
            return n;
        case Token::String:
            n->value = Variant(m_token.text);
            advance();
            return n;
        case Token::Bracketed:
            n->kind = Expression::Node::Name;
            n->name = m_token.text;
            advance();
            return n;
        case Token::Name: {
            const QString word = m_token.text;
            advance();
            // Tested before true and false and before plain names: a word counts as a function
            // only when "(" follows, blanks between them allowed. Page() is a call, while Page
            // alone is looked up in the scope.
            if (isSymbol("("))
                return parseCall(word);
            if (word.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
                n->value = Variant(true);
                return n;
            }
            if (word.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
                n->value = Variant(false);
                return n;
            }
            n->kind = Expression::Node::Name;
            n->name = word;
            return n;
        }
        case Token::Symbol:
            if (isSymbol("(")) {
                advance();
                NodePtr inner = parseOr();
                expect(")");
                return inner;
            }
            fail(platformText("Berichtsausdruck", "unerwartet", "unerwartetes \u201e%1\u201c").arg(m_token.text));
        }
        fail(platformText("Berichtsausdruck", "unvollstaendig", "Ausdruck unvollst\u00e4ndig"));
    }
    NodePtr parseCall(const QString& word)
    {
        const FunctionInfo* info = nullptr;
        for (const FunctionInfo& f : Functions)
            if (word.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0)
                info = &f;
        if (!info)
            fail(platformText("Berichtsausdruck", "funktion", "unbekannte Funktion \u201e%1\u201c").arg(word));
        auto n = std::make_shared<Expression::Node>();
        n->kind = Expression::Node::Call;
        n->fn = info->fn;
        expect("(");
        // An empty argument list must be recognised here, as parseOr would reject the closing
        // bracket of Today() as an unexpected symbol.
        if (!isSymbol(")")) {
            n->args.push_back(parseOr());
            while (isSymbol(",")) {
                advance();
                n->args.push_back(parseOr());
            }
        }
        expect(")");
        const int count = int(n->args.size());
        if (count < info->minArgs || count > info->maxArgs)
            fail(platformText("Berichtsausdruck", "argumente", "falsche Anzahl von Argumenten f\u00fcr %1").arg(word));
        return node(std::move(n));
    }

    // Only a reference, so the text must outlive the parser.
    const QString& m_text;
    int m_pos = 0;
    Token m_token;
    int m_nesting = 0;
};

// Null and empty values are false before toBool is asked. Other values go through its conversion,
// and test() is prepared for a RuntimeError from it.
bool truth(const Variant& v)
{
    if (v.isNull() || v.isEmpty())
        return false;
    return v.toBool();
}

// Yields false instead of null for a missing value, with a consequence for negation: when x is
// null, "x <> 1" is false but "not (x = 1)" is true.
Variant compare(Op op, const Variant& a, const Variant& b)
{
    // A missing value compares as neither equal nor unequal, so a line whose key is missing is not chosen.
    if (a.isNull() || b.isNull())
        return Variant(false);
    const int c = a.compare(b);
    switch (op) {
    case Op::Eq: return Variant(c == 0);
    case Op::Ne: return Variant(c != 0);
    case Op::Lt: return Variant(c < 0);
    case Op::Gt: return Variant(c > 0);
    case Op::Le: return Variant(c <= 0);
    default: return Variant(c >= 0);
    }
}

Variant eval(const Expression::Node& n, const ExpressionScope& scope);

// A null argument counts as an empty text, so the text functions need no null test of their own:
// Len of a null value is taken of "".
QString textArg(const Expression::Node& n, int i, const ExpressionScope& scope)
{
    return CStr(Nz(eval(*n.args[size_t(i)], scope), Variant(QString())));
}

// Hands a null on to CLng as it is. Where null has a meaning of its own it must be tested
// beforehand, as DateSerial does in call().
int intArg(const Expression::Node& n, int i, const ExpressionScope& scope)
{
    return CLng(eval(*n.args[size_t(i)], scope));
}

// The report forms hand dates over as texts, either as the database stores them ("20150508") or as printed
// ("08.05.2015"); an empty text is a missing date.
Variant dateOfText(const Variant& v)
{
    // Nulls and real dates pass unchanged, so CDate may be applied to a value whether or not it
    // has been converted already.
    if (v.isNull() || v.isDate())
        return v;
    const QString text = CStr(v).trimmed();
    if (text.isEmpty())
        return Variant::null();
    static const QRegularExpression compact(QStringLiteral("^(\\d{4})(\\d{2})(\\d{2})$"));
    if (const auto m = compact.match(text); m.hasMatch()) {
        const int y = m.captured(1).toInt(), mo = m.captured(2).toInt(), d = m.captured(3).toInt();
        // DateSerial would roll "20150231" over into March; a stored text like that is no date.
        if (!QDate(y, mo, d).isValid())
            throw ExpressionError(platformText("Berichtsausdruck", "keindatum", "\u201e%1\u201c ist kein Datum").arg(text));
        return Variant(DateSerial(y, mo, d));
    }
    return Variant(CDate(Variant(text)));
}

// If and Format, keeping the date or number that a Format prints when `held` is given.
Variant shown(const Expression::Node& n, const ExpressionScope& scope, Expression::Held* held)
{
    // Only the chosen branch is evaluated, so If(x = 0, 0, 10 / x) does not divide when x is 0.
    // The recursion passes held on, so a Format inside the chosen branch still reports its value.
    if (n.kind == Expression::Node::Call && n.fn == Fn::If)
        return shown(*n.args[truth(eval(*n.args[0], scope)) ? 1 : 2], scope, held);
    if (n.kind == Expression::Node::Call && n.fn == Fn::Format) {
        const Variant v = eval(*n.args[0], scope);
        const QString mask = textArg(n, 1, scope);
        // Holds the unformatted value beside the text for dates and numbers alone; a text, null or
        // truth value leaves held as it was. A Format inside a larger expression, such as one
        // joined to a unit with "&", comes through call() with no held and reports nothing.
        if (held && (v.isDate() || (v.isNumeric() && v.type() != VarType::Boolean)))
            *held = {v, mask};
        return Variant(Format(v, mask));
    }
    return eval(n, scope);
}

Variant call(const Expression::Node& n, const ExpressionScope& scope)
{
    // Evaluates the argument anew at each call, so a case that needs a value twice keeps it in a
    // local or pays for it again.
    auto arg = [&](int i) { return eval(*n.args[size_t(i)], scope); };
    switch (n.fn) {
    case Fn::If:
    case Fn::Format: return shown(n, scope, nullptr);
    case Fn::Str: return Variant(CStr(Nz(arg(0), Variant(QString()))));
    case Fn::Val: return Variant(Val(textArg(n, 0, scope)));
    case Fn::Round: {
        // A null stays null and does not reach CDbl, so rounding a missing value gives a missing
        // value.
        const Variant v = arg(0);
        if (v.isNull())
            return v;
        return Variant(Round(CDbl(v), n.args.size() > 1 ? intArg(n, 1, scope) : 0));
    }
    case Fn::Left: return Variant(Left(textArg(n, 0, scope), intArg(n, 1, scope)));
    case Fn::Right: return Variant(Right(textArg(n, 0, scope), intArg(n, 1, scope)));
    case Fn::Mid:
        return Variant(Mid(textArg(n, 0, scope), intArg(n, 1, scope),
                           n.args.size() > 2 ? intArg(n, 2, scope) : -1));
    case Fn::Len: return Variant(Len(textArg(n, 0, scope)));
    case Fn::Trim: return Variant(Trim(textArg(n, 0, scope)));
    case Fn::UCase: return Variant(UCase(textArg(n, 0, scope)));
    case Fn::LCase: return Variant(LCase(textArg(n, 0, scope)));
    case Fn::Replace:
        return Variant(Replace(textArg(n, 0, scope), textArg(n, 1, scope), textArg(n, 2, scope)));
    case Fn::IsNull: return Variant(arg(0).isNull());
    // The fallback is the number 0 unless a second argument is given. That argument is evaluated
    // even when the first has a value, so an error in it shows either way.
    case Fn::Nz: return Nz(arg(0), n.args.size() > 1 ? arg(1) : Variant(0));
    case Fn::Year: return Variant(Year(CDate(arg(0))));
    case Fn::Month: return Variant(Month(CDate(arg(0))));
    case Fn::Day: return Variant(Day(CDate(arg(0))));
    case Fn::Today: return Variant(Today());
    case Fn::Page: return Variant(scope.pageNumber());
    case Fn::Pages: return Variant(pageCountPlaceholder());
    case Fn::DateSerial: {
        // One missing part makes the whole date missing: DateSerial(2015, null, 1) is null. The
        // test comes first because intArg has no answer for null.
        for (int i = 0; i < 3; ++i)
            if (arg(i).isNull())
                return Variant::null();
        return Variant(DateSerial(intArg(n, 0, scope), intArg(n, 1, scope), intArg(n, 2, scope)));
    }
    case Fn::CDate: return dateOfText(arg(0));
    case Fn::Continued: return Variant(scope.continued());
    }
    return Variant();
}

Variant eval(const Expression::Node& n, const ExpressionScope& scope)
{
    switch (n.kind) {
    case Expression::Node::Literal:
        return n.value;
    case Expression::Node::Name: {
        // No entry in the scope is an error, while an entry that holds null is a valid missing
        // value and is returned as such.
        if (const Variant* v = scope.find(n.name))
            return *v;
        throw ExpressionError(platformText("Berichtsausdruck", "nichtdefiniert", "Name \u201e%1\u201c ist nicht definiert").arg(n.name));
    }
    case Expression::Node::Unary: {
        const Variant a = eval(*n.args[0], scope);
        // The negation of a missing value stays missing, whereas "and" and "or" count it as false
        // and give a plain truth value.
        if (n.op == Op::Not)
            return a.isNull() ? a : Variant(!truth(a));
        return -a;
    }
    case Expression::Node::Binary: {
        // Handled before both operands are evaluated below, so the right side is skipped once the
        // left decides: "n <> 0 and 10 / n > 1" does not divide when n is 0. An undefined name on
        // the skipped side goes unnoticed in the same way.
        if (n.op == Op::And)
            return Variant(truth(eval(*n.args[0], scope)) && truth(eval(*n.args[1], scope)));
        if (n.op == Op::Or)
            return Variant(truth(eval(*n.args[0], scope)) || truth(eval(*n.args[1], scope)));
        const Variant a = eval(*n.args[0], scope);
        const Variant b = eval(*n.args[1], scope);
        switch (n.op) {
        case Op::Mul: return a * b;
        case Op::Div: return a / b;
        case Op::Add: return a + b;
        case Op::Sub: return a - b;
        case Op::Concat: return Variant::concat(a, b);
        default: return compare(n.op, a, b);
        }
    }
    case Expression::Node::Call:
        return call(n, scope);
    }
    return Variant();
}

// Visits both branches of every If, so the set holds names that a particular evaluation may not
// need. Function names are not included.
void collect(const Expression::Node& n, QSet<QString>& names)
{
    if (n.kind == Expression::Node::Name)
        names.insert(n.name);
    for (const NodePtr& a : n.args)
        collect(*a, names);
}

} // namespace

Expression Expression::parse(const QString& text)
{
    Expression e;
    e.m_text = text;
    // A blank text gives neither a tree nor an error. It evaluates to an empty text and adds no
    // names.
    if (text.trimmed().isEmpty())
        return e;
    try {
        e.m_root = Parser(text).parseAll();
    } catch (const ExpressionError& error) {
        e.m_error = error.message();
    }
    return e;
}

Variant Expression::evaluate(const ExpressionScope& scope) const
{
    Held unused;
    return evaluate(scope, unused);
}

Variant Expression::evaluate(const ExpressionScope& scope, Held& held) const
{
    // Cleared before anything can throw, so the caller does not find a value held from an earlier
    // expression.
    held = {};
    // Must come before the test for a missing tree: a broken expression has no tree either and
    // would otherwise pass for an empty text.
    if (!m_error.isEmpty())
        throw ExpressionError(m_error);
    if (!m_root)
        return Variant(QString());
    try {
        return shown(*m_root, scope, &held);
    } catch (const RuntimeError& error) {
        // A value of the wrong kind (text in arithmetic, a missing value where one is needed).
        throw ExpressionError(platformText("Berichtsausdruck", "in", "%1 in \u201e%2\u201c").arg(error.description(), m_text));
    }
}

bool Expression::test(const ExpressionScope& scope) const
{
    // An empty condition counts as met, unlike an expression that yields an empty value, which
    // truth() takes as false.
    if (isEmpty())
        return true;
    const Variant v = evaluate(scope);
    // evaluate has already converted its own runtime errors; this block covers only turning the
    // result into a truth value.
    try {
        return truth(v);
    } catch (const RuntimeError& error) {
        throw ExpressionError(platformText("Berichtsausdruck", "in", "%1 in \u201e%2\u201c").arg(error.description(), m_text));
    }
}

void Expression::collectNames(QSet<QString>& names) const
{
    // A broken expression has no tree and contributes no names, without throwing.
    if (m_root)
        collect(*m_root, names);
}

} // namespace fq::report
