// The expression language of report projects: any text a user types into the designer, or a project holds, is
// parsed and evaluated against values of every kind; an error is an ExpressionError, never anything else.
// Beside the program's parser this target holds a reference of its own, written from the language's description
// (platform/report/ReportExpression.h): for a text in ASCII it says whether the text is an expression at all,
// and for one over literals (numbers, texts, True and False) with the operators and If, Len, Left, Right and Mid
// it gives the value, which the program's evaluation must give as well. What the reference does not know (names,
// the other functions, mixed kinds of value, a division by zero) it leaves to the shape checks.

#include "fuzz/FuzzSupport.h"
#include "platform/report/ReportExpression.h"

#include <QHash>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace {

// --- the values each name stands for -------------------------------------------------------------------------

// Every name the expression asks for has a value; which kind follows from the name, so that one input always
// meets the same values.
class Scope : public fq::report::ExpressionScope {
public:
    // The value is worked out on the first request for a name and kept, so later requests within
    // one input read the same entry. A null pointer means the name has no value at all, which
    // differs from a pointer to a Null value.
    const fq::Variant* find(const QString& name) const override
    {
        auto it = m_values.constFind(name);
        if (it == m_values.constEnd())
            it = m_values.insert(name, valueFor(name));
        return it->has_value() ? &**it : nullptr;
    }
    int pageNumber() const override { return 2; }
    bool continued() const override { return m_continued; }
    bool m_continued = false;

private:
    static std::optional<fq::Variant> valueFor(const QString& name)
    {
        // Remainder 0 leaves the name without a value and remainder 1 gives it a Null, so an
        // expression can meet both cases. The other remainders cover text, numbers, a date, an
        // empty text and a truth value.
        switch (qHash(name) % 9) {
        case 0: return std::nullopt;
        case 1: return fq::Variant::null();
        case 2: return fq::Variant(name);
        // The length less 3 makes numbers on both sides of zero easy to reach: "ab" gives -1,
        // "abc" gives 0 and "abcd" gives 1.
        case 3: return fq::Variant(int(name.size()) - 3);
        // Large enough that multiplying two such names overflows a double.
        case 4: return fq::Variant(1e300);
        case 5: return fq::Variant::date(46000.5);
        case 6: return fq::Variant(QString());
        case 7: return fq::Variant(true);
        default: return fq::Variant(-0.125);
        }
    }
    // Mutable because find is const and still fills it. It outlives a single evaluation: the two
    // passes and the final comparison of one input share it.
    mutable QHash<QString, std::optional<fq::Variant>> m_values;
};

// --- the reference ---------------------------------------------------------------------------------------------

// The reference cannot tell (a character outside ASCII, nesting near the language's limit).
struct Unjudged {};
// The text is no expression.
struct Invalid {};

// A value of the reference. The kind says which one of the other three fields counts; the rest
// stay at their defaults.
struct Value {
    enum Kind { Number, Text, Truth } kind = Number;
    double number = 0;
    QString text;
    bool truth = false;
};

// A node of the parsed tree. Neg and Not hold one argument, Binary two, and Call as many as its
// function allows; Literal and Name hold none. The evaluation indexes args without checking, so
// whatever builds a node must keep to these counts.
struct Node {
    enum Kind { Literal, Name, Neg, Not, Binary, Call } kind = Literal;
    Value value;
    QString op;     // Binary: the operator in lower case ("+", "and", "<=" ...); Call: the function
    std::vector<std::unique_ptr<Node>> args;
};

// End is the default kind, so a plain Token{} serves as the end mark. Text holds a quoted text
// with its quotes already undone.
struct Token {
    enum Kind { End, Number, Text, Name, Bracketed, Symbol } kind = End;
    QString text;
};

bool space(QChar c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }
// Digits count as name characters, so numbers and names are scanned by the same branch and told
// apart afterwards.
bool nameChar(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u'.'
           || c == u'@' || c == u':';
}

// The whole text as tokens: a character the language does not know, an open text or bracket make it invalid.
std::vector<Token> tokens(const QString& s)
{
    std::vector<Token> out;
    qsizetype i = 0;
    for (;;) {
        while (i < s.size() && s[i].unicode() < 0x80 && space(s[i]))
            ++i;
        if (i >= s.size())
            break;
        const QChar c = s[i];
        Token t;
        if (c == u'"') {
            t.kind = Token::Text;
            for (++i;; ++i) {
                if (i >= s.size())
                    throw Invalid{};
                if (s[i] == u'"') {
                    // A doubled quote stands for one quote inside the text: "a""b" becomes a"b.
                    // The inner step and the loop's own step together pass both characters. A
                    // single quote ends the text, so "" is an empty one.
                    if (i + 1 < s.size() && s[i + 1] == u'"') {
                        t.text += u'"';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                t.text += s[i];
            }
        } else if (c == u'[') {
            // A bracketed name runs to the first closing bracket and may hold any character, also
            // outside ASCII, which is why this branch and the one for texts come before the ASCII
            // check.
            const qsizetype close = s.indexOf(u']', i + 1);
            if (close < 0)
                throw Invalid{};
            t.kind = Token::Bracketed;
            t.text = s.mid(i + 1, close - i - 1);
            i = close + 1;
        } else if (c.unicode() >= 0x80) {
            throw Unjudged{};
        } else if (nameChar(c)) {
            const qsizetype start = i;
            // A hyphen belongs to the name when a name character other than a point follows it
            // directly. So a-b is one name, while a - b is a subtraction; 5-3 without spaces is
            // likewise a single token, and not a number.
            while (i < s.size()
                   && (nameChar(s[i]) || (s[i] == u'-' && i + 1 < s.size() && nameChar(s[i + 1]) && s[i + 1] != u'.')))
                ++i;
            if (i < s.size() && s[i].unicode() >= 0x80)
                throw Unjudged{};   // a letter or digit of another script would go on the name
            t.text = s.mid(start, i - start);
            // A number is digits with at most one point, which needs a digit on each side: 1.5
            // passes, but "1.", 1.2.3 and 1e5 are left as names.
            bool number = !t.text.isEmpty() && t.text[0].isDigit();
            qsizetype points = 0;
            for (qsizetype k = 0; number && k < t.text.size(); ++k) {
                if (t.text[k] == u'.')
                    number = ++points == 1 && k > 0 && k + 1 < t.text.size();
                else
                    number = t.text[k] >= u'0' && t.text[k] <= u'9';
            }
            t.kind = number ? Token::Number : Token::Name;
        } else {
            t.kind = Token::Symbol;
            const QString two = s.mid(i, 2);
            // The two-character operators are tried first, as "<=" would otherwise be split into
            // "<" and "=". At the end of the text mid gives a single character, which matches none
            // of them.
            t.text = two == QLatin1String("<>") || two == QLatin1String("<=") || two == QLatin1String(">=") ? two : QString(c);
            if (!QStringLiteral("+-*/&=<>(),").contains(c))
                throw Invalid{};
            i += t.text.size();
        }
        out.push_back(std::move(t));
    }
    // The parser relies on this end mark: it steps past a token only after matching another kind,
    // so its position never leaves the list.
    out.push_back(Token{});
    return out;
}

// A function and the fewest and most arguments it takes, both bounds included.
struct Function {
    const char* name;
    int least, most;
};
// The names stand in lower case because a call lowers its name before looking it up here.
constexpr Function functions[] = {
    {"if", 3, 3}, {"format", 2, 2}, {"str", 1, 1}, {"val", 1, 1}, {"round", 1, 2}, {"left", 2, 2},
    {"right", 2, 2}, {"mid", 2, 3}, {"len", 1, 1}, {"trim", 1, 1}, {"ucase", 1, 1}, {"lcase", 1, 1},
    {"replace", 3, 3}, {"isnull", 1, 1}, {"nz", 1, 2}, {"year", 1, 1}, {"month", 1, 1}, {"day", 1, 1},
    {"today", 0, 0}, {"page", 0, 0}, {"pages", 0, 0}, {"dateserial", 3, 3}, {"cdate", 1, 1}, {"continued", 0, 0},
};

// Lowest binding first: Or, And, Not, the comparisons, &, + -, * /, unary - and +.
class Parser {
public:
    explicit Parser(std::vector<Token> t) : m_tokens(std::move(t)) {}

    // The tree is accepted only if it uses up every token: in "1 2" the second number is left over
    // and makes the text invalid.
    std::unique_ptr<Node> all()
    {
        auto n = parseOr();
        if (at().kind != Token::End)
            throw Invalid{};
        return n;
    }

private:
    const Token& at() const { return m_tokens[m_pos]; }
    bool symbol(const char* s) const { return at().kind == Token::Symbol && at().text == QLatin1String(s); }
    // Operator words are ordinary name tokens, recognised by where they stand. Where an operand is
    // expected, parsePrimary takes "and" as a name like any other.
    bool word(const char* w) const
    {
        return at().kind == Token::Name && at().text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }
    void expect(const char* s)
    {
        if (!symbol(s))
            throw Invalid{};
        ++m_pos;
    }
    // Counts the open parsing levels for as long as it lives. One way down from parseOr to
    // parseUnary opens 8 levels, and each pair of parentheses starts that way again, so 14 nested
    // pairs reach exactly 120 and a fifteenth is left unjudged. Each Not or sign adds one more.
    struct Deeper {
        explicit Deeper(Parser& p) : parser(p)
        {
            // Well before the language's own limit, which counts its levels in its own way.
            if (++parser.m_depth > 120)
                throw Unjudged{};
        }
        ~Deeper() { --parser.m_depth; }
        Parser& parser;
    };
    static std::unique_ptr<Node> make(Node::Kind kind, QString op, std::unique_ptr<Node> a, std::unique_ptr<Node> b = {})
    {
        auto n = std::make_unique<Node>();
        n->kind = kind;
        n->op = std::move(op);
        n->args.push_back(std::move(a));
        if (b)
            n->args.push_back(std::move(b));
        return n;
    }
    // Parses one binding level of binary operators, with `next` giving the tighter level. Each
    // operator found takes the tree so far as its left side, so 8 - 3 - 2 is (8 - 3) - 2, which is
    // 3.
    template <typename Next>
    std::unique_ptr<Node> chain(Next next, std::initializer_list<const char*> ops, bool words)
    {
        const Deeper deeper(*this);
        auto left = (this->*next)();
        for (;;) {
            const char* found = nullptr;
            for (const char* op : ops)
                if (words ? word(op) : symbol(op))
                    found = op;
            if (!found)
                return left;
            ++m_pos;
            left = make(Node::Binary, QString::fromLatin1(found), std::move(left), (this->*next)());
            // A long chain deepens the tree on its left without opening further parsing levels, so
            // m_depth does not see it. The links are counted over the whole text and never reset,
            // which bounds the recursion of evaluate.
            if (++m_links > 120)
                throw Unjudged{};
        }
    }
    std::unique_ptr<Node> parseOr() { return chain(&Parser::parseAnd, {"or"}, true); }
    std::unique_ptr<Node> parseAnd() { return chain(&Parser::parseNot, {"and"}, true); }
    // Not sits above the comparisons, so Not 1 = 2 negates the whole comparison and gives True.
    // The recursion allows several in a row.
    std::unique_ptr<Node> parseNot()
    {
        const Deeper deeper(*this);
        if (word("not")) {
            ++m_pos;
            return make(Node::Not, {}, parseNot());
        }
        return parseComparison();
    }
    std::unique_ptr<Node> parseComparison() { return chain(&Parser::parseConcat, {"=", "<>", "<", ">", "<=", ">="}, false); }
    std::unique_ptr<Node> parseConcat() { return chain(&Parser::parseAdditive, {"&"}, false); }
    std::unique_ptr<Node> parseAdditive() { return chain(&Parser::parseMultiplicative, {"+", "-"}, false); }
    std::unique_ptr<Node> parseMultiplicative() { return chain(&Parser::parseUnary, {"*", "/"}, false); }
    // Signs bind tighter than * and /, and may stand after an operator, as in 2 * -3. A plus sign
    // leaves no node behind, so the evaluation sees its operand alone.
    std::unique_ptr<Node> parseUnary()
    {
        const Deeper deeper(*this);
        if (symbol("-")) {
            ++m_pos;
            return make(Node::Neg, {}, parseUnary());
        }
        if (symbol("+")) {
            ++m_pos;
            return parseUnary();
        }
        return parsePrimary();
    }
    std::unique_ptr<Node> parsePrimary()
    {
        auto n = std::make_unique<Node>();
        const Token t = at();
        switch (t.kind) {
        case Token::End:
            throw Invalid{};
        case Token::Number:
            ++m_pos;
            n->value.number = t.text.toDouble();
            return n;
        case Token::Text:
            ++m_pos;
            n->value.kind = Value::Text;
            n->value.text = t.text;
            return n;
        // The name itself is not kept, since the evaluation gives no value for any name.
        case Token::Bracketed:
            ++m_pos;
            n->kind = Node::Name;
            return n;
        case Token::Name:
            ++m_pos;
            // This test comes before the one for True and False, so a name followed by a
            // parenthesis is always a call; "True(" is then invalid, as no function has that name.
            if (symbol("("))
                return call(t.text.toLower());
            if (t.text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
                || t.text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
                n->value.kind = Value::Truth;
                // Only the two words reach this line, and the length tells them apart: "true" has
                // 4 letters, "false" 5.
                n->value.truth = t.text.size() == 4;
                return n;
            }
            n->kind = Node::Name;
            return n;
        case Token::Symbol:
            if (symbol("(")) {
                ++m_pos;
                auto inner = parseOr();
                expect(")");
                return inner;
            }
            throw Invalid{};
        }
        throw Invalid{};
    }
    // Entered with the position on the opening parenthesis. The arguments are parsed first and
    // counted afterwards, so Left("a") is refused for having one argument where two are needed. An
    // empty place between commas fails in parsePrimary.
    std::unique_ptr<Node> call(const QString& name)
    {
        const Function* f = nullptr;
        for (const Function& g : functions)
            if (name == QLatin1String(g.name))
                f = &g;
        if (!f)
            throw Invalid{};
        auto n = std::make_unique<Node>();
        n->kind = Node::Call;
        n->op = name;
        expect("(");
        if (!symbol(")")) {
            n->args.push_back(parseOr());
            while (symbol(",")) {
                ++m_pos;
                n->args.push_back(parseOr());
            }
        }
        expect(")");
        if (int(n->args.size()) < f->least || int(n->args.size()) > f->most)
            throw Invalid{};
        return n;
    }

    std::vector<Token> m_tokens;
    size_t m_pos = 0;
    int m_depth = 0;
    int m_links = 0;
};

// The value, or none where the reference cannot tell.
using Result = std::optional<Value>;

// Wraps a computed number. An infinity, a NaN or a size above 1e300 gives no value, so overflowing
// arithmetic is not compared; 1e300 itself still passes.
Result number(double x)
{
    if (!std::isfinite(x) || std::fabs(x) > 1e300)
        return std::nullopt;
    return Value{Value::Number, x, {}, false};
}
Result text(QString s) { return Value{Value::Text, 0, std::move(s), false}; }
Result truth(bool b) { return Value{Value::Truth, 0, {}, b}; }

// A condition: a truth value, or a number that holds when not 0.
std::optional<bool> holds(const Result& v)
{
    if (!v || v->kind == Value::Text)
        return std::nullopt;
    return v->kind == Value::Truth ? v->truth : v->number != 0;
}

// A count for Left, Right and Mid: a whole number, not negative.
std::optional<int> count(const Result& v, int least)
{
    // The upper bound keeps the conversion to int in range. For example 2.5, -1 and 2000000 all
    // give no count.
    if (!v || v->kind != Value::Number || v->number != std::floor(v->number) || v->number < least || v->number > 1e6)
        return std::nullopt;
    return int(v->number);
}

// Works bottom-up: an operand without a value leaves the result without one, except where the
// result does not need that operand, as in And, Or and If.
Result evaluate(const Node& n)
{
    switch (n.kind) {
    case Node::Literal: return n.value;
    case Node::Name: return std::nullopt;
    case Node::Neg: {
        const Result a = evaluate(*n.args[0]);
        return a && a->kind == Value::Number ? number(-a->number) : std::nullopt;
    }
    case Node::Not: {
        const std::optional<bool> a = holds(evaluate(*n.args[0]));
        return a ? truth(!*a) : std::nullopt;
    }
    case Node::Binary: {
        if (n.op == QLatin1String("and") || n.op == QLatin1String("or")) {
            const std::optional<bool> a = holds(evaluate(*n.args[0]));
            if (!a)
                return std::nullopt;
            // The left side decides alone when it is True for Or or False for And, and the right
            // side is then not looked at: "False And x" is False although x is a name. Otherwise
            // the result is the right side's truth. With the name on the left there is no value.
            if (*a == (n.op == QLatin1String("or")))
                return truth(*a);
            const std::optional<bool> b = holds(evaluate(*n.args[1]));
            return b ? truth(*b) : std::nullopt;
        }
        const Result a = evaluate(*n.args[0]);
        const Result b = evaluate(*n.args[1]);
        if (!a || !b)
            return std::nullopt;
        // Between two texts, both & and + join. Other operators on texts, comparisons among them,
        // fall through to the check below and give no value.
        if (a->kind == Value::Text && b->kind == Value::Text && (n.op == QLatin1String("&") || n.op == QLatin1String("+")))
            return text(a->text + b->text);
        if (a->kind != Value::Number || b->kind != Value::Number)
            return std::nullopt;
        const double x = a->number, y = b->number;
        if (n.op == QLatin1String("+")) return number(x + y);
        if (n.op == QLatin1String("-")) return number(x - y);
        if (n.op == QLatin1String("*")) return number(x * y);
        if (n.op == QLatin1String("/")) return y == 0 ? std::nullopt : number(x / y);
        // Comparisons are exact on doubles, without the tolerance `same` allows for a final
        // number: 0.1 + 0.2 = 0.3 is False here.
        if (n.op == QLatin1String("=")) return truth(x == y);
        if (n.op == QLatin1String("<>")) return truth(x != y);
        if (n.op == QLatin1String("<")) return truth(x < y);
        if (n.op == QLatin1String(">")) return truth(x > y);
        if (n.op == QLatin1String("<=")) return truth(x <= y);
        if (n.op == QLatin1String(">=")) return truth(x >= y);
        return std::nullopt;   // "&" of numbers: their text follows the regional settings
    }
    case Node::Call: {
        // The branch not chosen is never evaluated, so If(1, 2, x) is 2 even though x has no value
        // for the reference.
        if (n.op == QLatin1String("if")) {
            const std::optional<bool> c = holds(evaluate(*n.args[0]));
            return c ? evaluate(*n.args[*c ? 1 : 2]) : std::nullopt;
        }
        if (n.op != QLatin1String("len") && n.op != QLatin1String("left") && n.op != QLatin1String("right")
            && n.op != QLatin1String("mid"))
            return std::nullopt;
        const Result s = evaluate(*n.args[0]);
        if (!s || s->kind != Value::Text)
            return std::nullopt;
        if (n.op == QLatin1String("len"))
            return number(double(s->text.size()));
        // Mid counts characters from 1 while QString counts from 0, hence the lower bound here and
        // the subtraction below: Mid("abcd", 2, 2) is mid(1, 2), which gives "bc". Left and Right
        // may take 0 and give an empty text. A count beyond the end gives what is there.
        const std::optional<int> k = count(evaluate(*n.args[1]), n.op == QLatin1String("mid") ? 1 : 0);
        if (!k)
            return std::nullopt;
        if (n.op == QLatin1String("left"))
            return text(s->text.left(*k));
        if (n.op == QLatin1String("right"))
            return text(s->text.right(*k));
        if (n.args.size() == 2)
            return text(s->text.mid(*k - 1));
        const std::optional<int> length = count(evaluate(*n.args[2]), 0);
        return length ? text(s->text.mid(*k - 1, *length)) : std::nullopt;
    }
    }
    return std::nullopt;
}

// The kind must agree as well as the value, so a Boolean does not pass for a number. Numbers may
// differ by 1e-12, scaled by the expected size once that exceeds 1: for 1000 the margin is 1e-9,
// for 0.5 it stays 1e-12.
bool same(const fq::Variant& v, const Value& expected)
{
    switch (expected.kind) {
    case Value::Number:
        return v.isNumeric() && v.type() != fq::VarType::Boolean
               && std::fabs(v.toDouble() - expected.number) <= 1e-12 * std::max(1.0, std::fabs(expected.number));
    case Value::Text: return v.isString() && v.toString() == expected.text;
    case Value::Truth: return v.type() == fq::VarType::Boolean && v.toBool() == expected.truth;
    }
    return false;
}

QString shown(const Value& v)
{
    switch (v.kind) {
    // 17 significant digits tell any two doubles apart, so a small mismatch stays visible in the
    // message.
    case Value::Number: return QString::number(v.number, 'g', 17);
    case Value::Text: return u'"' + v.text + u'"';
    case Value::Truth: return v.truth ? QStringLiteral("True") : QStringLiteral("False");
    }
    return {};
}

// The reference's verdict on the text: nullopt where it cannot judge; else whether it is an expression, and its
// value where the reference knows it.
struct Verdict {
    bool valid = false;
    Result value;
};

// Turns the two exceptions into results: Invalid becomes a verdict of "no expression", Unjudged
// becomes no verdict. All tokens are read before parsing starts, so an unjudged character prevails
// over a grammar error anywhere in the text.
std::optional<Verdict> reference(const QString& textOfExpression)
{
    try {
        Parser parser(tokens(textOfExpression));
        const std::unique_ptr<Node> root = parser.all();
        return Verdict{true, evaluate(*root)};
    } catch (const Invalid&) {
        return Verdict{false, std::nullopt};
    } catch (const Unjudged&) {
        return std::nullopt;
    }
}

} // namespace

// libFuzzer calls this once, before the first input.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fq::fuzz::coreApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace fq;
    const QString source = fuzz::utf8Text(data, size);
    const report::Expression expression = report::Expression::parse(source);
    // Being invalid is an allowed outcome for any input; what counts here is that the reason comes
    // with it.
    if (!expression.isValid() && expression.error().isEmpty())
        fuzz::fail(QStringLiteral("an invalid expression without its error"));
    QSet<QString> names;
    expression.collectNames(names);
    Scope scope;
    // Both passes use one scope, so the names keep their values and only the continued flag
    // differs. Invalid expressions are evaluated too. An ExpressionError is accepted if it has a
    // message; another exception is not caught here.
    for (bool continued : {false, true}) {
        scope.m_continued = continued;
        try {
            report::Expression::Held held;
            (void)expression.evaluate(scope, held);
            (void)expression.test(scope);
        } catch (const report::ExpressionError& e) {
            if (e.message().isEmpty())
                fuzz::fail(QStringLiteral("an expression error without its message"));
        }
    }

    // The reference calls a text without tokens invalid, so an empty expression must leave before
    // the comparison.
    if (expression.isEmpty())
        return 0;
    const std::optional<Verdict> verdict = reference(source);
    if (!verdict)
        return 0;
    // Checked in both directions: an expression wrongly refused and a text wrongly accepted each
    // fail.
    if (verdict->valid != expression.isValid())
        fuzz::fail(verdict->valid ? QStringLiteral("an expression refused: ") + expression.error()
                                  : QStringLiteral("no expression, taken as one"));
    if (!verdict->value)
        return 0;
    try {
        // The scope's contents do not affect the expected value: the reference has one only where
        // no name and no Continued was needed to reach it.
        const Variant v = expression.evaluate(scope);
        if (!same(v, *verdict->value))
            fuzz::fail(QStringLiteral("evaluates to '%1' of kind %2, not %3")
                           .arg(v.isNull() ? QStringLiteral("Null") : v.toString()).arg(int(v.type())).arg(shown(*verdict->value)));
    } catch (const report::ExpressionError& e) {
        // In the loop above an ExpressionError is a proper outcome; here it is a failure, because
        // the reference did find a value.
        fuzz::fail(QStringLiteral("fails with '%1' where its value is %2").arg(e.message(), shown(*verdict->value)));
    }
    return 0;
}
