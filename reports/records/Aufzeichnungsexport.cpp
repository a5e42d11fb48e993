#include "reports/records/Aufzeichnungsexport.h"

#include <QDate>
#include <QRegularExpression>

namespace fq {

QString ExportZahlText(double z)
{
    QString t = QString::number(z, 'f', 6);
    while (t.endsWith(u'0'))
        t.chop(1);
    if (t.endsWith(u'.'))
        t.chop(1);
    return t == QLatin1String("-0") ? QStringLiteral("0") : t;
}

QJsonValue ExportZahl(const std::optional<double>& z)
{
    return z ? QJsonValue(ExportZahlText(*z).toDouble()) : QJsonValue(QJsonValue::Null);
}

QJsonValue ExportText(const QString& t) { return t.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(t); }

QString ExportIsoDatum(const QString& gespeichert)
{
    const QDate d = QDate::fromString(gespeichert, QStringLiteral("yyyyMMdd"));
    return d.isValid() ? d.toString(Qt::ISODate) : QString();
}

QString ExportCsvZelle(const QJsonValue& v)
{
    QString t;
    switch (v.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        return QString();
    case QJsonValue::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double:
        return ExportZahlText(v.toDouble());
    default:
        t = v.toString();
    }
    if (t.contains(u',') || t.contains(u'"') || t.contains(u'\n') || t.contains(u'\r') || t.startsWith(u' ')
        || t.endsWith(u' '))
        return u'"' + QString(t).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
    return t;
}

// The control, format (the bidi overrides among them) and line-separator characters are left out, so that the
// name shows as it is and stays on one line.
QString ExportNamensteil(const QString& text, const QString& ersatz)
{
    static const QRegularExpression unsichtbar(QStringLiteral("[\\p{Cc}\\p{Cf}\\p{Zl}\\p{Zp}]+"));
    static const QRegularExpression unerlaubt(QStringLiteral("[\\\\/:*?\"<>|\\s]+"));
    QString name = QString(text).trimmed().replace(unerlaubt, QStringLiteral("_")).remove(unsichtbar);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return ersatz;
    return name.left(60);
}

} // namespace fq
