#pragma once

// A written TASKDATA.XML read without the program's own reading of it: every value is asked of the file with
// `xmllint --xpath` (libxml2's own command).

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace fq::test::isoxml {

// What xmllint prints for `ausdruck` on `datei`; empty where the expression finds nothing.
inline QString xpath(const QString& datei, const QString& ausdruck)
{
    QProcess p;
    p.start(QStringLiteral("xmllint"), {QStringLiteral("--xpath"), ausdruck, datei});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The values of the attributes an expression finds (xmllint prints them as ` A="PFD1"`), unescaped.
inline QStringList werte(const QString& datei, const QString& ausdruck)
{
    static const QRegularExpression attribut(QStringLiteral(R"re(\s[A-Za-z_]+="([^"]*)")re"));
    QStringList w;
    for (auto it = attribut.globalMatch(xpath(datei, ausdruck)); it.hasNext();) {
        QString v = it.next().captured(1);
        v.replace(QStringLiteral("&quot;"), QStringLiteral("\"")).replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">")).replace(QStringLiteral("&apos;"), QStringLiteral("'"))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        w << v;
    }
    return w;
}
inline QString wert(const QString& datei, const QString& ausdruck) { return werte(datei, ausdruck).value(0); }
inline int anzahl(const QString& datei, const QString& ausdruck)
{
    return xpath(datei, QStringLiteral("count(%1)").arg(ausdruck)).trimmed().toInt();
}

} // namespace fq::test::isoxml
