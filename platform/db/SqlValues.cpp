/*
 * Turns numbers and key lists into text that can be spliced into a query, raising a runtime error
 * for input that fails the numeric checks.
 */
#include "platform/db/SqlValues.h"

#include "platform/runtime/Conversions.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

namespace fq {

namespace {

QString numberText(double d)
{
    // Shortest digits that read back as the same double, with "." in every locale.
    return QString::number(d, 'g', QLocale::FloatingPointShortest);
}

} // namespace

QString sqlNumber(const Variant& v)
{
    switch (v.type()) {
    case VarType::Null: raise(err::InvalidUseOfNull);
    case VarType::Boolean: return v.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long: return QString::number(v.toLong());
    case VarType::Single:
    case VarType::Double:
    case VarType::Currency: return numberText(v.toDouble());
    case VarType::Date: return numberText(v.toDate().serial);
    case VarType::String: {
        // A number the program holds as text, in query form or in the regional one.
        bool ok = false;
        // The query form goes first: "1.234" is taken with "." as decimal sign before regional
        // rules could read it as grouping.
        const double d = v.toString().trimmed().toDouble(&ok);
        if (ok)
            return numberText(d);
        if (IsNumeric(v))
            return numberText(CDbl(v));
        break;
    }
    default: break;
    }
    raise(err::TypeMismatch);
}

QString sqlKeyList(const QString& keys)
{
    // Digits are matched, not converted, so a key's size isn't limited here. An empty piece fails
    // too: "1,,2" raises, while " 1, 2" becomes "1,2".
    static const QRegularExpression key(QStringLiteral(R"(^\s*-?\d+\s*$)"));
    if (keys.trimmed().isEmpty())
        return QString();
    QStringList out;
    for (const QString& k : keys.split(QLatin1Char(','))) {
        if (!key.match(k).hasMatch())
            raise(err::TypeMismatch);
        out << k.trimmed();
    }
    return out.join(QLatin1Char(','));
}

QString sqlKeyList(const QList<qint64>& keys)
{
    // Integers need no check; no keys give an empty text.
    QStringList out;
    for (qint64 k : keys)
        out << QString::number(k);
    return out.join(QLatin1Char(','));
}

} // namespace fq
