/*
 * Checks the report expression language from text to result: a text is parsed into an Expression,
 * which is then evaluated against a scope that supplies named values and a page number. The table
 * of cases compares results as CStr text, so a case fixes the value and its written form together.
 * A faulty text makes parse return an invalid Expression carrying an error, and evaluating that
 * throws ExpressionError.
 */
#include "platform/report/ReportExpression.h"

#include "platform/runtime/Conversions.h"

#include <QHash>
#include <gtest/gtest.h>

using namespace fq;
using namespace fq::report;

namespace {

// A missing name gives a null pointer, a stored null gives a pointer to a null Variant, and the
// tests rely on that difference. The pointer leads into the hash, so values must stay unchanged
// while it is in use.
class MapScope : public ExpressionScope {
public:
    QHash<QString, Variant> values;
    int page = 3;
    const Variant* find(const QString& name) const override
    {
        auto it = values.constFind(name);
        return it == values.constEnd() ? nullptr : &*it;
    }
    int pageNumber() const override { return page; }
};

MapScope sampleScope()
{
    MapScope s;
    s.values.insert(QStringLiteral("Datenzeile.N-Oepul"), Variant(12.5));
    s.values.insert(QStringLiteral("1Jahr_KulturNr"), Variant(7.0));
    s.values.insert(QStringLiteral("Tab.col@Eltern.id:Name"), Variant("Acker"));
    s.values.insert(QStringLiteral("Block"), Variant(3.0));
    s.values.insert(QStringLiteral("Menge"), Variant(2.0));
    s.values.insert(QStringLiteral("Text"), Variant("Weizen"));
    // A known name without a value: Nz(Leer, 0) + 1 gives 1, whereas a name not in the hash is an
    // error.
    s.values.insert(QStringLiteral("Leer"), Variant::null());
    s.values.insert(QStringLiteral("Feld mit Blank"), Variant("x"));
    s.values.insert(QStringLiteral("Datum"), Variant::date(45292.0));   // 01.01.2024
    return s;
}

struct Case {
    const char* expression;
    const char* expected;   // the result as CStr gives it
};

class ExpressionValues : public ::testing::TestWithParam<Case> {};

TEST_P(ExpressionValues, EvaluatesAsWritten)
{
    const MapScope scope = sampleScope();
    const Expression e = Expression::parse(QString::fromUtf8(GetParam().expression));
    // Ends the case before evaluate, which would throw on an invalid expression and hide the
    // parser's error text.
    ASSERT_TRUE(e.isValid()) << e.error().toStdString();
    EXPECT_EQ(CStr(e.evaluate(scope)).toStdString(), GetParam().expected);
}

// In Datenzeile.N-Oepul the minus without blanks belongs to the name, so that case is 12.5 * 2 =
// 25. Not binds looser than = but tighter than Or: (Not 3 = 3) Or 2 = 2 is Wahr, while negating
// the whole would give Falsch. Literals take a decimal point, results a comma. Month 13 of 2015
// runs on into 01.01.2016.
INSTANTIATE_TEST_SUITE_P(
    Language, ExpressionValues,
    ::testing::Values(
        // names with the characters the report forms use
        Case{"Datenzeile.N-Oepul * 2", "25"}, Case{"1Jahr_KulturNr + 1", "8"},
        Case{"Tab.col@Eltern.id:Name", "Acker"}, Case{"[Feld mit Blank]", "x"},
        // minus with blanks subtracts, and precedence
        Case{"Menge - 1", "1"}, Case{"1 + 2 * 3", "7"}, Case{"(1 + 2) * 3", "9"}, Case{"-Menge + 5", "3"},
        Case{"7 / 2", "3,5"}, Case{"1.5 + 1", "2,5"},
        // comparisons and logic
        Case{"Block = 3", "Wahr"}, Case{"Block <> 3", "Falsch"}, Case{"Menge >= 2 And Block < 4", "Wahr"},
        Case{"Not Block = 3 Or Menge = 2", "Wahr"}, Case{"Leer = 1", "Falsch"},
        // texts
        Case{"\"Sorte: \" & Text", "Sorte: Weizen"}, Case{"Text + \"!\"", "Weizen!"},
        Case{"\"a\"\"b\"", "a\"b"}, Case{"Leer & \"x\"", "x"}, Case{"Left(Text, 3)", "Wei"},
        Case{"UCase(Mid(Text, 2, 3))", "EIZ"}, Case{"Len(Trim(\"  ab \"))", "2"},
        Case{"Replace(Text, \"e\", \"E\")", "WEizEn"},
        // functions
        Case{"If(Block = 3, \"drei\", \"anders\")", "drei"}, Case{"Format(1234.5, \"#,##0.00\")", "1.234,50"},
        Case{"Format(Datum, \"dd.mm.yyyy\")", "01.01.2024"}, Case{"Year(Datum)", "2024"},
        Case{"Round(3.14159, 2)", "3,14"}, Case{"Round(2.5)", "2"}, Case{"Nz(Leer, 0) + 1", "1"}, Case{"IsNull(Leer)", "Wahr"},
        Case{"Page()", "3"}, Case{"", ""},
        // the stored date texts turned into dates
        Case{"Format(CDate(\"20150508\"), \"dd.mm.yyyy\")", "08.05.2015"},
        Case{"Format(CDate(\"08.05.2015\"), \"yyyy-mm-dd\")", "2015-05-08"},
        Case{"IsNull(CDate(\"\"))", "Wahr"}, Case{"IsNull(CDate(Leer))", "Wahr"},
        Case{"CDate(Datum) = Datum", "Wahr"}, Case{"CDate(\"20240101\") = Datum", "Wahr"},
        Case{"Format(DateSerial(2015, 5, 8), \"dd.mm.yyyy\")", "08.05.2015"},
        Case{"Format(DateSerial(2015, 13, 1), \"dd.mm.yyyy\")", "01.01.2016"},
        Case{"IsNull(DateSerial(2015, Leer, 1))", "Wahr"},
        Case{"DateSerial(Val(Left(\"20240101\", 4)), 1, 1) = Datum", "Wahr"},
        Case{"Continued()", "Falsch"}));

TEST(Expression, DatesThatAreNone)
{
    const MapScope scope = sampleScope();
    // 31 February and a plain word throw, unlike the empty text and null, for which CDate gives
    // null in the cases above.
    for (const char* text : {"CDate(\"20150231\")", "CDate(\"Weizen\")"})
        EXPECT_THROW(Expression::parse(QString::fromUtf8(text)).evaluate(scope), ExpressionError) << text;
    EXPECT_FALSE(Expression::parse(QStringLiteral("DateSerial(2015, 5)")).isValid());
}

// Parsing has no scope, so it accepts the name and evaluate finds it missing. The exception is
// caught by hand because its message must contain the name.
TEST(Expression, UnknownNameIsAnErrorNamingIt)
{
    const MapScope scope = sampleScope();
    const Expression e = Expression::parse(QStringLiteral("Datenzeile.Fehlt + 1"));
    ASSERT_TRUE(e.isValid());
    try {
        e.evaluate(scope);
        FAIL() << "no error";
    } catch (const ExpressionError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("Datenzeile.Fehlt")));
    }
}

TEST(Expression, FaultyTextsReportTheirError)
{
    // An unknown function and a missing argument are refused at parsing, unlike an unknown name.
    for (const char* text : {"1 +", "(1 + 2", "\"offen", "Unbekannt(1)", "Left(\"a\")", "1 # 2", "[ohne Ende"}) {
        const Expression e = Expression::parse(QString::fromUtf8(text));
        EXPECT_FALSE(e.isValid()) << text;
        EXPECT_THROW(e.evaluate(sampleScope()), ExpressionError) << text;
    }
}

// However deep a text nests (found by the fuzzer: parentheses that ran the parser out of stack), it parses to an
// expression or to its error, and one as deep as a report nests evaluates.
TEST(Expression, TextsNestedTooDeepAreRefusedAndReportsDepthsEvaluate)
{
    const auto repeated = [](const char* part, int n) { return QString::fromUtf8(part).repeated(n); };
    // The sum opens no bracket, yet its 100000 additions count as depth just as parentheses, signs
    // and calls do.
    const QString deep[] = {
        repeated("(", 100000) + QStringLiteral("1") + repeated(")", 100000),
        repeated("-", 100000) + QStringLiteral("1"),
        repeated("Not ", 100000) + QStringLiteral("True"),
        QStringLiteral("1") + repeated(" + 1", 100000),
        repeated("Len(", 100000) + QStringLiteral("\"a\"") + repeated(")", 100000),
    };
    for (const QString& text : deep) {
        const Expression e = Expression::parse(text);
        EXPECT_FALSE(e.isValid()) << text.left(20).toStdString();
        EXPECT_TRUE(e.error().contains(QStringLiteral("zu tief geschachtelt"))) << e.error().toStdString();
        EXPECT_THROW(e.evaluate(sampleScope()), ExpressionError);
    }
    // 1 plus 150 further ones gives 151, so a chain of this length must stay within the limit.
    const Expression sum = Expression::parse(QStringLiteral("1") + repeated(" + 1", 150));
    EXPECT_EQ(sum.evaluate(sampleScope()).toDouble(), 151);
    EXPECT_TRUE(Expression::parse(repeated("(", 60) + QStringLiteral("-2") + repeated(")", 60)).isValid());
}

TEST(Expression, WrongKindOfValueIsAnExpressionError)
{
    // EXPECT_THROW accepts no other exception type, so the failed conversion of Weizen has to
    // arrive as ExpressionError.
    EXPECT_THROW(Expression::parse(QStringLiteral("Text * 2")).evaluate(sampleScope()), ExpressionError);
}

TEST(Expression, ConditionsAndNames)
{
    const MapScope scope = sampleScope();
    // An expression without a text counts as a fulfilled condition, a null value as an unfulfilled
    // one.
    EXPECT_TRUE(Expression().test(scope));
    EXPECT_FALSE(Expression::parse(QStringLiteral("Leer")).test(scope));
    QSet<QString> names;
    // Names come from both branches of If, whichever a value of Block would choose, and without
    // their brackets; the function name is left out.
    Expression::parse(QStringLiteral("If(Block = 3, Datenzeile.N-Oepul, [Feld mit Blank])")).collectNames(names);
    EXPECT_EQ(names, (QSet<QString>{QStringLiteral("Block"), QStringLiteral("Datenzeile.N-Oepul"),
                                    QStringLiteral("Feld mit Blank")}));
}

} // namespace
