// The expression language of report projects: any text a user types into the designer, or a project holds, is
// parsed and evaluated against values of every kind; an error is an ExpressionError, never anything else.

#include "fuzz/FuzzSupport.h"
#include "platform/report/ReportExpression.h"

#include <QHash>

namespace {

// Every name the expression asks for has a value; which kind follows from the name, so that one input always
// meets the same values.
class Scope : public fq::report::ExpressionScope {
public:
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
        switch (qHash(name) % 9) {
        case 0: return std::nullopt;
        case 1: return fq::Variant::null();
        case 2: return fq::Variant(name);
        case 3: return fq::Variant(int(name.size()) - 3);
        case 4: return fq::Variant(1e300);
        case 5: return fq::Variant::date(46000.5);
        case 6: return fq::Variant(QString());
        case 7: return fq::Variant(true);
        default: return fq::Variant(-0.125);
        }
    }
    mutable QHash<QString, std::optional<fq::Variant>> m_values;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fq::fuzz::coreApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace fq;
    const report::Expression expression = report::Expression::parse(fuzz::utf8Text(data, size));
    if (!expression.isValid() && expression.error().isEmpty())
        fuzz::fail(QStringLiteral("an invalid expression without its error"));
    QSet<QString> names;
    expression.collectNames(names);
    Scope scope;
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
    return 0;
}
