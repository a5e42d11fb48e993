// The report project reader: a "*.lst" or "*.lbl" file from a colleague, as the report tree and the designer
// load it. A project that loads holds the file's own values: every value the file gives where the project has
// one (a key of the written project, but for the format's version) is that value, of its kind, and lists keep
// their length; and it writes back to JSON that loads into the same project.

#include "fuzz/FuzzSupport.h"
#include "platform/report/ReportProject.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QString shown(const QJsonValue& v)
{
    if (v.isObject())
        return QStringLiteral("an object");
    if (v.isArray())
        return QStringLiteral("a list of %1").arg(v.toArray().size());
    return QString::fromUtf8(QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact));
}

// Where the loaded project, written as JSON, does not hold the file's value; empty where it does. Null in the
// file stands for a value left out.
QString difference(const QJsonValue& file, const QJsonValue& loaded, const QString& where)
{
    if (file.isNull() || file.isUndefined())
        return {};
    if (file.type() != loaded.type())
        return QStringLiteral("%1: the file's %2 loaded as %3").arg(where, shown(file), shown(loaded));
    if (file.isObject()) {
        const QJsonObject f = file.toObject(), l = loaded.toObject();
        for (auto it = f.begin(); it != f.end(); ++it)
            // The format's version is the program's own when it writes (an older project is written anew).
            if (l.contains(it.key()) && !(where == QLatin1String("project") && it.key() == QLatin1String("version")))
                if (QString d = difference(it.value(), l.value(it.key()), where + u'.' + it.key()); !d.isEmpty())
                    return d;
        return {};
    }
    if (file.isArray()) {
        const QJsonArray f = file.toArray(), l = loaded.toArray();
        if (f.size() != l.size())
            return QStringLiteral("%1: the file's list of %2 loaded as one of %3").arg(where).arg(f.size()).arg(l.size());
        for (qsizetype i = 0; i < f.size(); ++i)
            if (QString d = difference(f[i], l[i], where + QStringLiteral("[%1]").arg(i)); !d.isEmpty())
                return d;
        return {};
    }
    // The format's one synonym: an alignment "center" is "centre".
    if (file == QJsonValue(QStringLiteral("center")) && loaded == QJsonValue(QStringLiteral("centre")))
        return {};
    if (file.isDouble() ? file.toDouble() != loaded.toDouble() : file != loaded)
        return QStringLiteral("%1: the file's %2 loaded as %3").arg(where, shown(file), shown(loaded));
    return {};
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fq::fuzz::coreApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace fq;
    const QString path = fuzz::writeScratchFile(QStringLiteral("Bericht.lst"), data, size);
    report::ReportProject project;
    QString error;
    if (!project.load(path, &error)) {
        if (error.isEmpty())
            fuzz::fail(QStringLiteral("a refused project without a reason"));
        return 0;
    }
    const QJsonObject written = project.toJson();
    const QJsonObject file =
        QJsonDocument::fromJson(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))).object();
    if (const QString d = difference(file, written, QStringLiteral("project")); !d.isEmpty())
        fuzz::fail(d);
    report::ReportProject again;
    if (!again.fromJson(written, &error))
        fuzz::fail(QStringLiteral("a project written back does not load: ") + error);
    if (again.toJson() != written)
        fuzz::fail(QStringLiteral("a project written back loads as another: ")
                   + QString::fromUtf8(QJsonDocument(written).toJson(QJsonDocument::Compact)));
    return 0;
}
