// The report project reader: a "*.lst" or "*.lbl" file from a colleague, as the report tree and the designer
// load it. A project that loads holds the file's own values: the file and the project written back, each read
// here by the format's description (every key of each kind of object, its default where a file leaves it out),
// are the same project, so a value the reader drops or changes shows; and it writes back to JSON that loads
// into the same project.

#include "fuzz/FuzzSupport.h"
#include "platform/report/ReportProject.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <vector>

namespace {

// The format as the project header describes it, read here on its own: every key of each kind of object with
// what a project holds where a file leaves the key out (or gives Null).
struct Shape;
struct Entry {
    const char* key;
    QJsonValue absent;                 // a value's default
    const Shape* object = nullptr;     // an object of this shape
    const Shape* items = nullptr;      // a list of objects of this shape (with `map`, a map of them)
    bool map = false;
};
struct Shape {
    std::vector<Entry> entries;
};

const Shape fontShape{{{"family", QStringLiteral("Arial")}, {"size", 10}, {"bold", false}, {"italic", false},
                       {"underline", false}}};
const Shape textShape{{{"text", QString()}, {"align", QStringLiteral("left")}, {"font", QString()},
                       {"condition", QString()}}};
const Shape objectShape{{{"text", QString()}, {"align", QStringLiteral("left")}, {"font", QString()},
                         {"condition", QString()}, {"x", 0}, {"y", 0}, {"width", 50}, {"height", 5},
                         {"pages", QStringLiteral("first")}}};
const Shape columnShape{{{"caption", QString()}, {"text", QString()}, {"width", 30}, {"align", QStringLiteral("left")},
                         {"format", QString()}, {"font", QString()}, {"wrap", false}}};
const Shape lineShape{{{"columns", {}, nullptr, &columnShape}, {"name", QString()}, {"condition", QString()},
                       {"font", QString()}, {"ruleAbove", false}, {"ruleBelow", false}, {"pageBreakAfter", false}}};
const Shape groupShape{{{"name", QString()}, {"by", QString()}, {"repeatHeader", false},
                        {"header", {}, nullptr, &lineShape}, {"footer", {}, nullptr, &lineShape}}};
const Shape sumShape{{{"name", QString()}, {"text", QString()}, {"condition", QString()}, {"reset", QString()}}};
const Shape tableShape{{{"type", QStringLiteral("table")}, {"name", QString()}, {"source", QString()},
                        {"sort", QString()}, {"relation", QString()}, {"pass", 0}, {"condition", QString()},
                        {"captions", true}, {"captionFont", QString()}, {"lines", {}, nullptr, &lineShape},
                        {"groups", {}, nullptr, &groupShape}, {"sums", {}, nullptr, &sumShape},
                        {"footer", {}, nullptr, &lineShape}, {"children", {}, nullptr, &tableShape}}};
const Shape chartShape{{{"type", QStringLiteral("chart")}, {"name", QString()}, {"title", QString()},
                        {"category", QString()}, {"value", QString()}, {"condition", QString()}, {"height", 80},
                        {"format", QString()}, {"font", QString()}, {"pass", 0}}};
const Shape marginsShape{{{"left", 15}, {"top", 12}, {"right", 15}, {"bottom", 12}}};
const Shape pageShape{{{"width", 210}, {"height", 297}, {"orientation", QStringLiteral("portrait")},
                       {"margins", {}, &marginsShape}}};
const Shape labelShape{{{"columns", 3}, {"rows", 8}, {"width", 70}, {"height", 37}, {"gapX", 0}, {"gapY", 0}}};
// The format's version is the program's own when it writes (an older project is written anew); a list
// project's sheet of labels is not its own.
const Shape projectShape{{{"format", QString()}, {"kind", QStringLiteral("list")}, {"title", QString()},
                          {"page", {}, &pageShape}, {"fonts", {}, nullptr, &fontShape, true},
                          {"pageHeader", {}, nullptr, &textShape}, {"pageFooter", {}, nullptr, &textShape},
                          {"reportHeader", {}, nullptr, &textShape}, {"objects", {}, nullptr, &objectShape}}};

QJsonObject complete(const QJsonObject& o, const Shape& shape);

QJsonValue completeValue(const QJsonValue& v, const Entry& e)
{
    const bool absent = v.isNull() || v.isUndefined();
    if (e.object)
        return complete(v.toObject(), *e.object);
    if (e.items && e.map) {
        QJsonObject out;
        const QJsonObject items = v.toObject();
        for (auto it = items.begin(); it != items.end(); ++it)
            out.insert(it.key(), complete(it.value().toObject(), *e.items));
        return out;
    }
    if (e.items) {
        QJsonArray out;
        for (const QJsonValue& item : v.toArray())
            out.append(complete(item.toObject(), *e.items));
        return out;
    }
    if (absent)
        return e.absent;
    // The format's one synonym: an alignment "center" is "centre".
    if (QLatin1String(e.key) == QLatin1String("align") && v == QJsonValue(QStringLiteral("center")))
        return QStringLiteral("centre");
    return v;
}

QJsonObject complete(const QJsonObject& o, const Shape& shape)
{
    QJsonObject out;
    for (const Entry& e : shape.entries)
        out.insert(QLatin1String(e.key), completeValue(o.value(QLatin1String(e.key)), e));
    return out;
}

// The project a file means: every key of the format with the file's value or its default, the body's elements
// each of its kind, a label project's sheet.
QJsonObject meant(const QJsonObject& file)
{
    QJsonObject out = complete(file, projectShape);
    QJsonArray body;
    for (const QJsonValue& v : file.value(QLatin1String("body")).toArray()) {
        const QJsonObject o = v.toObject();
        body.append(complete(o, o.value(QLatin1String("type")) == QJsonValue(QStringLiteral("chart")) ? chartShape
                                                                                                     : tableShape));
    }
    out.insert(QStringLiteral("body"), body);
    if (out.value(QLatin1String("kind")) == QJsonValue(QStringLiteral("label")))
        out.insert(QStringLiteral("label"), complete(file.value(QLatin1String("label")).toObject(), labelShape));
    return out;
}

QString shown(const QJsonValue& v)
{
    if (v.isObject())
        return QStringLiteral("an object");
    if (v.isArray())
        return QStringLiteral("a list of %1").arg(v.toArray().size());
    return QString::fromUtf8(QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact));
}

// Where the loaded project does not hold what the file means; empty where it does.
QString difference(const QJsonValue& file, const QJsonValue& loaded, const QString& where)
{
    if (file.type() != loaded.type())
        return QStringLiteral("%1: the file's %2 loaded as %3").arg(where, shown(file), shown(loaded));
    if (file.isObject()) {
        const QJsonObject f = file.toObject(), l = loaded.toObject();
        for (auto it = f.begin(); it != f.end(); ++it)
            if (QString d = difference(it.value(), l.value(it.key()), where + u'.' + it.key()); !d.isEmpty())
                return d;
        for (auto it = l.begin(); it != l.end(); ++it)
            if (!f.contains(it.key()))
                return QStringLiteral("%1.%2: loaded without the file giving it").arg(where, it.key());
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
    // Both read by the format's description: a value the writer leaves out at its default is the default, one it
    // drops is missed.
    if (const QString d = difference(meant(file), meant(written), QStringLiteral("project")); !d.isEmpty())
        fuzz::fail(d);
    report::ReportProject again;
    if (!again.fromJson(written, &error))
        fuzz::fail(QStringLiteral("a project written back does not load: ") + error);
    if (again.toJson() != written)
        fuzz::fail(QStringLiteral("a project written back loads as another: ")
                   + QString::fromUtf8(QJsonDocument(written).toJson(QJsonDocument::Compact)));
    return 0;
}
