/*
 * Turns a report project into JSON and back, and reads and writes that JSON as a file. Loading
 * runs from load through readProjectObject, which brings the file to a JSON object, to fromJson,
 * which checks the kinds of the values against the shape tables and only then hands the parts to
 * the small readers such as tableOf. Saving runs from save through toJson and the matching
 * writers. A key therefore stands in three places that must agree: its writer, its reader and its
 * shape. A failure comes back as false or an empty optional, with a German text where the caller
 * passed a place for it.
 */
#include "platform/report/ReportProject.h"

#include "platform/runtime/PlatformText.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>

#include <cmath>

namespace fq::report {

namespace {

// Written by toJson and compared first by fromJson, so a changed marker makes every project saved
// with the present one unreadable.
const QString FormatMarker = QStringLiteral("flurantis-report");
// A file with a higher number is refused, while a lower or absent one (read as 0) is accepted.
// Raise it when an older reader would misread what is written now; a new key that the old reader
// may ignore does not need it.
constexpr int FormatVersion = 1;

// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// an alignment is added. The return after it serves values outside the enumeration. A new name
// also belongs in alignOf and in the choices of textShape, objectShape and columnShape.
QString alignName(TextAlign a)
{
    switch (a) {
    case TextAlign::Left: return QStringLiteral("left");
    case TextAlign::Centre: return QStringLiteral("centre");
    case TextAlign::Right: return QStringLiteral("right");
    }
    return QStringLiteral("left");
}

// Both spellings of the middle are read, but alignName writes only "centre", so a project with
// "center" changes its spelling when it is saved again. In fromJson the shape check has refused
// unknown words before this runs, so the fall to Left is there for a key left out.
TextAlign alignOf(const QJsonValue& v)
{
    const QString s = v.toString();
    if (s == QLatin1String("right"))
        return TextAlign::Right;
    if (s == QLatin1String("centre") || s == QLatin1String("center"))
        return TextAlign::Centre;
    return TextAlign::Left;
}

// Writes a key only when it differs from the default, so that saved projects stay short and readable.
template <typename T>
void put(QJsonObject& o, const char* key, const T& value, const T& defaultValue = T())
{
    // The default must be the one the reader takes for a missing key, or a value left out here
    // comes back changed. T() gives false, 0 or an empty text, which matches toBool(), toInt() and
    // toString(). A key with another default passes it: "captions" is left out when true, and
    // tableOf reads it with toBool(true).
    if (value != defaultValue)
        o.insert(QLatin1String(key), value);
}

// Keeps the order of the items, which is the order of lines, columns and groups in the project.
// The conversion is passed as a function, so tableJson can pass itself for its children.
template <typename T, typename F>
QJsonArray arrayOf(const QVector<T>& items, F toJson)
{
    QJsonArray a;
    for (const T& item : items)
        a.append(toJson(item));
    return a;
}

// The caller names T, since no argument reveals it. A missing or null list gives an empty one,
// which is why the writers may leave empty lists out. An item that is no object would become one
// full of defaults; fromJson rules that out by its check beforehand.
template <typename T, typename F>
QVector<T> listOf(const QJsonValue& v, F fromJson)
{
    QVector<T> items;
    for (const QJsonValue& item : v.toArray())
        items.append(fromJson(item.toObject()));
    return items;
}

// Family and size are written even at their defaults, because those come from PageFont and not
// from T(). A saved project thus keeps its look should PageFont's defaults change.
QJsonObject fontJson(const PageFont& f)
{
    QJsonObject o{{QStringLiteral("family"), f.family}, {QStringLiteral("size"), f.sizePt}};
    put(o, "bold", f.bold);
    put(o, "italic", f.italic);
    put(o, "underline", f.underline);
    return o;
}

// The fresh font supplies its own values as fallbacks, so a font that names only "bold" keeps
// PageFont's family and size.
PageFont fontOf(const QJsonObject& o)
{
    PageFont f;
    f.family = o.value(QLatin1String("family")).toString(f.family);
    f.sizePt = o.value(QLatin1String("size")).toDouble(f.sizePt);
    f.bold = o.value(QLatin1String("bold")).toBool();
    f.italic = o.value(QLatin1String("italic")).toBool();
    f.underline = o.value(QLatin1String("underline")).toBool();
    return f;
}

// Writes into an object the caller already holds, because a placed object keeps its text's keys
// beside its own x and y and not in a nested object. A further text key has to go into textOf and
// into both textShape and objectShape.
void putText(QJsonObject& o, const ReportText& t)
{
    o.insert(QStringLiteral("text"), t.expression);
    put(o, "align", alignName(t.align), QStringLiteral("left"));
    put(o, "font", t.font);
    put(o, "condition", t.condition);
    put(o, "wrap", t.wrap);
    put(o, "export", t.exported);
}

QJsonObject textJson(const ReportText& t)
{
    QJsonObject o;
    putText(o, t);
    return o;
}

// Also given the whole JSON of a placed object by objectOf; the position keys in it are not looked
// at.
ReportText textOf(const QJsonObject& o)
{
    ReportText t;
    t.expression = o.value(QLatin1String("text")).toString();
    t.align = alignOf(o.value(QLatin1String("align")));
    t.font = o.value(QLatin1String("font")).toString();
    t.condition = o.value(QLatin1String("condition")).toString();
    t.wrap = o.value(QLatin1String("wrap")).toBool();
    t.exported = o.value(QLatin1String("export")).toBool();
    return t;
}

QJsonObject objectJson(const ReportObject& r)
{
    // "pages" is written for both choices, so the file shows the setting even where it is the one
    // a missing key would mean.
    QJsonObject o{{QStringLiteral("x"), r.xMm}, {QStringLiteral("y"), r.yMm},
                  {QStringLiteral("width"), r.widthMm}, {QStringLiteral("height"), r.heightMm},
                  {QStringLiteral("pages"), r.everyPage ? QStringLiteral("all") : QStringLiteral("first")}};
    putText(o, r.text);
    return o;
}

ReportObject objectOf(const QJsonObject& o)
{
    ReportObject r;
    r.xMm = o.value(QLatin1String("x")).toDouble();
    r.yMm = o.value(QLatin1String("y")).toDouble();
    // Width and height fall back to the values ReportObject starts with, whereas x and y above
    // fall back to 0.
    r.widthMm = o.value(QLatin1String("width")).toDouble(r.widthMm);
    r.heightMm = o.value(QLatin1String("height")).toDouble(r.heightMm);
    // Anything but "all" means the first page only, including a key left out.
    r.everyPage = o.value(QLatin1String("pages")).toString() == QLatin1String("all");
    r.text = textOf(o);
    return r;
}

QJsonObject columnJson(const ReportColumn& c)
{
    // The expression goes under "text", as in texts and sums; the width is written even at its
    // default, which columnOf takes from ReportColumn.
    QJsonObject o{{QStringLiteral("text"), c.expression}, {QStringLiteral("width"), c.widthMm}};
    put(o, "caption", c.caption);
    put(o, "align", alignName(c.align), QStringLiteral("left"));
    put(o, "format", c.format);
    put(o, "font", c.font);
    put(o, "wrap", c.wrap);
    return o;
}

ReportColumn columnOf(const QJsonObject& o)
{
    ReportColumn c;
    c.caption = o.value(QLatin1String("caption")).toString();
    c.expression = o.value(QLatin1String("text")).toString();
    c.widthMm = o.value(QLatin1String("width")).toDouble(c.widthMm);
    c.align = alignOf(o.value(QLatin1String("align")));
    c.format = o.value(QLatin1String("format")).toString();
    c.font = o.value(QLatin1String("font")).toString();
    c.wrap = o.value(QLatin1String("wrap")).toBool();
    return c;
}

QJsonObject lineJson(const ReportLine& l)
{
    // The columns are written even when there are none, so an empty line still shows as a line
    // with an empty list.
    QJsonObject o{{QStringLiteral("columns"), arrayOf(l.columns, columnJson)}};
    put(o, "name", l.name);
    put(o, "condition", l.condition);
    put(o, "font", l.font);
    put(o, "ruleAbove", l.ruleAbove);
    put(o, "ruleBelow", l.ruleBelow);
    put(o, "pageBreakAfter", l.pageBreakAfter);
    return o;
}

ReportLine lineOf(const QJsonObject& o)
{
    ReportLine l;
    l.name = o.value(QLatin1String("name")).toString();
    l.condition = o.value(QLatin1String("condition")).toString();
    l.font = o.value(QLatin1String("font")).toString();
    l.ruleAbove = o.value(QLatin1String("ruleAbove")).toBool();
    l.ruleBelow = o.value(QLatin1String("ruleBelow")).toBool();
    l.pageBreakAfter = o.value(QLatin1String("pageBreakAfter")).toBool();
    // The order of the list is the order of the columns; they carry no position of their own.
    l.columns = listOf<ReportColumn>(o.value(QLatin1String("columns")), columnOf);
    return l;
}

QJsonObject groupJson(const ReportGroup& g)
{
    // A group's expression goes under "by", unlike the "text" of columns and sums. Header and
    // footer are left out when empty, and groupOf gets the same empty lists back from the missing
    // keys.
    QJsonObject o{{QStringLiteral("name"), g.name}, {QStringLiteral("by"), g.expression}};
    put(o, "repeatHeader", g.repeatHeader);
    if (!g.header.isEmpty())
        o.insert(QStringLiteral("header"), arrayOf(g.header, lineJson));
    if (!g.footer.isEmpty())
        o.insert(QStringLiteral("footer"), arrayOf(g.footer, lineJson));
    return o;
}

ReportGroup groupOf(const QJsonObject& o)
{
    ReportGroup g;
    g.name = o.value(QLatin1String("name")).toString();
    g.expression = o.value(QLatin1String("by")).toString();
    g.repeatHeader = o.value(QLatin1String("repeatHeader")).toBool();
    g.header = listOf<ReportLine>(o.value(QLatin1String("header")), lineOf);
    g.footer = listOf<ReportLine>(o.value(QLatin1String("footer")), lineOf);
    return g;
}

QJsonObject sumJson(const ReportSum& s)
{
    // "reset" holds the text of resetGroup as it stands; whether a group of that name exists is
    // not checked here or in fromJson.
    QJsonObject o{{QStringLiteral("name"), s.name}, {QStringLiteral("text"), s.expression}};
    put(o, "condition", s.condition);
    put(o, "reset", s.resetGroup);
    return o;
}

ReportSum sumOf(const QJsonObject& o)
{
    ReportSum s;
    s.name = o.value(QLatin1String("name")).toString();
    s.expression = o.value(QLatin1String("text")).toString();
    s.condition = o.value(QLatin1String("condition")).toString();
    s.resetGroup = o.value(QLatin1String("reset")).toString();
    return s;
}

QJsonObject tableJson(const ReportTable& t)
{
    // fromJson picks the reader of a body element by "type", so an element saved without it could
    // not be loaded again.
    QJsonObject o{{QStringLiteral("type"), QStringLiteral("table")}, {QStringLiteral("name"), t.name},
                  {QStringLiteral("lines"), arrayOf(t.lines, lineJson)}};
    put(o, "source", t.source);
    put(o, "sort", t.sortOrder);
    put(o, "relation", t.relation);
    put(o, "pass", t.pass);
    put(o, "condition", t.condition);
    put(o, "captions", t.captions, true);
    put(o, "captionFont", t.captionFont);
    if (!t.groups.isEmpty())
        o.insert(QStringLiteral("groups"), arrayOf(t.groups, groupJson));
    if (!t.sums.isEmpty())
        o.insert(QStringLiteral("sums"), arrayOf(t.sums, sumJson));
    if (!t.footer.isEmpty())
        o.insert(QStringLiteral("footer"), arrayOf(t.footer, lineJson));
    // The recursion ends at tables without children. The JSON holds the nested tables whole,
    // inside their parent.
    if (!t.children.isEmpty())
        o.insert(QStringLiteral("children"), arrayOf(t.children, tableJson));
    return o;
}

ReportTable tableOf(const QJsonObject& o)
{
    ReportTable t;
    t.name = o.value(QLatin1String("name")).toString();
    t.source = o.value(QLatin1String("source")).toString();
    t.sortOrder = o.value(QLatin1String("sort")).toString();
    t.relation = o.value(QLatin1String("relation")).toString();
    // The fallback of toInt, 0, is what put leaves out in tableJson. A fraction would also end as
    // 0 here, which is why tableShape asks for a whole number.
    t.pass = o.value(QLatin1String("pass")).toInt();
    t.condition = o.value(QLatin1String("condition")).toString();
    t.captions = o.value(QLatin1String("captions")).toBool(true);
    t.captionFont = o.value(QLatin1String("captionFont")).toString();
    t.lines = listOf<ReportLine>(o.value(QLatin1String("lines")), lineOf);
    t.groups = listOf<ReportGroup>(o.value(QLatin1String("groups")), groupOf);
    t.sums = listOf<ReportSum>(o.value(QLatin1String("sums")), sumOf);
    t.footer = listOf<ReportLine>(o.value(QLatin1String("footer")), lineOf);
    t.children = listOf<ReportTable>(o.value(QLatin1String("children")), tableOf);
    return t;
}

QJsonObject chartJson(const ReportChart& c)
{
    // Category, value and height are written even when empty or at their default; the keys put
    // below appear only when they differ from it.
    QJsonObject o{{QStringLiteral("type"), QStringLiteral("chart")}, {QStringLiteral("name"), c.name},
                  {QStringLiteral("category"), c.category}, {QStringLiteral("value"), c.value},
                  {QStringLiteral("height"), c.heightMm}};
    put(o, "title", c.title);
    put(o, "condition", c.condition);
    put(o, "format", c.format);
    put(o, "font", c.font);
    put(o, "pass", c.pass);
    return o;
}

ReportChart chartOf(const QJsonObject& o)
{
    ReportChart c;
    c.name = o.value(QLatin1String("name")).toString();
    c.title = o.value(QLatin1String("title")).toString();
    c.category = o.value(QLatin1String("category")).toString();
    c.value = o.value(QLatin1String("value")).toString();
    c.condition = o.value(QLatin1String("condition")).toString();
    // A chart without a height takes the one ReportChart starts with.
    c.heightMm = o.value(QLatin1String("height")).toDouble(c.heightMm);
    c.format = o.value(QLatin1String("format")).toString();
    c.font = o.value(QLatin1String("font")).toString();
    c.pass = o.value(QLatin1String("pass")).toInt();
    return c;
}

// --- the kinds of the project's values ---------------------------------------------------------------------------

// What a key of the format holds. A project from elsewhere with a value of another kind, or a choice the format
// does not know, is refused naming the place: read, such a value would silently become the default.
enum class Holds { Text, Number, Whole, Flag, Object, List, Map };

// Declared ahead because the two types refer to each other: a key points to the shape of what it
// holds, and a shape is a list of keys.
struct Shape;
// Object, List and Map need a shape, since misfit dereferences it without a test. Choices matter
// for Text only; an empty list lets every text pass.
struct Key {
    const char* name;
    Holds holds;
    const Shape* shape = nullptr;          // Object: its keys; List and Map: each item's
    std::initializer_list<const char*> choices = {};
};
// The list refers to an array that lives as long as the constant it is written in. Copying a Shape
// does not copy that array, so pass shapes by reference or pointer and do not build one in a
// function to return it.
struct Shape {
    std::initializer_list<Key> keys;
};

// Each shape lists the keys its reader asks for, and comes after the shapes it points to. A key
// missing from its shape still loads, but a value of the wrong kind under it would pass unnoticed
// and turn into the default.
const Shape marginsShape{{{"left", Holds::Number}, {"top", Holds::Number}, {"right", Holds::Number}, {"bottom", Holds::Number}}};
const Shape pageShape{{{"width", Holds::Number}, {"height", Holds::Number},
                       {"orientation", Holds::Text, nullptr, {"portrait", "landscape"}},
                       {"margins", Holds::Object, &marginsShape}}};
const Shape fontShape{{{"family", Holds::Text}, {"size", Holds::Number}, {"bold", Holds::Flag},
                       {"italic", Holds::Flag}, {"underline", Holds::Flag}}};
const Shape textShape{{{"text", Holds::Text}, {"align", Holds::Text, nullptr, {"left", "centre", "center", "right"}},
                       {"font", Holds::Text}, {"condition", Holds::Text}, {"wrap", Holds::Flag}, {"export", Holds::Flag}}};
// Repeats the keys of textShape because the text of a placed object lies in the same JSON object
// as its position.
const Shape objectShape{{{"text", Holds::Text}, {"align", Holds::Text, nullptr, {"left", "centre", "center", "right"}},
                         {"font", Holds::Text}, {"condition", Holds::Text}, {"x", Holds::Number}, {"y", Holds::Number}, {"width", Holds::Number},
                         {"height", Holds::Number}, {"pages", Holds::Text, nullptr, {"all", "first"}}}};
const Shape columnShape{{{"caption", Holds::Text}, {"text", Holds::Text}, {"width", Holds::Number},
                         {"align", Holds::Text, nullptr, {"left", "centre", "center", "right"}},
                         {"format", Holds::Text}, {"font", Holds::Text}, {"wrap", Holds::Flag}}};
const Shape lineShape{{{"columns", Holds::List, &columnShape}, {"name", Holds::Text}, {"condition", Holds::Text},
                       {"font", Holds::Text}, {"ruleAbove", Holds::Flag}, {"ruleBelow", Holds::Flag},
                       {"pageBreakAfter", Holds::Flag}}};
const Shape groupShape{{{"name", Holds::Text}, {"by", Holds::Text}, {"repeatHeader", Holds::Flag},
                        {"header", Holds::List, &lineShape}, {"footer", Holds::List, &lineShape}}};
const Shape sumShape{{{"name", Holds::Text}, {"text", Holds::Text}, {"condition", Holds::Text}, {"reset", Holds::Text}}};
// Points to itself for the children, so nested tables are checked at every depth. Taking its own
// address inside its initializer is allowed, as nothing is read through it there.
const Shape tableShape{{{"type", Holds::Text}, {"name", Holds::Text}, {"source", Holds::Text}, {"sort", Holds::Text},
                        {"relation", Holds::Text}, {"pass", Holds::Whole}, {"condition", Holds::Text},
                        {"captions", Holds::Flag}, {"captionFont", Holds::Text}, {"lines", Holds::List, &lineShape},
                        {"groups", Holds::List, &groupShape}, {"sums", Holds::List, &sumShape},
                        {"footer", Holds::List, &lineShape}, {"children", Holds::List, &tableShape}}};
const Shape chartShape{{{"type", Holds::Text}, {"name", Holds::Text}, {"title", Holds::Text}, {"category", Holds::Text},
                        {"value", Holds::Text}, {"condition", Holds::Text}, {"height", Holds::Number},
                        {"format", Holds::Text}, {"font", Holds::Text}, {"pass", Holds::Whole}}};
const Shape labelShape{{{"columns", Holds::Whole}, {"rows", Holds::Whole}, {"width", Holds::Number},
                        {"height", Holds::Number}, {"gapX", Holds::Number}, {"gapY", Holds::Number}}};
// "body" is absent because its elements are of two kinds and need their type looked at first;
// bodyMisfit does that. "version" is listed although fromJson tests it earlier: a version given as
// text, or as 1.5, reads as 0 there, passes that test and is refused through this shape.
const Shape projectShape{{{"format", Holds::Text}, {"version", Holds::Whole},
                          {"kind", Holds::Text, nullptr, {"list", "label"}}, {"title", Holds::Text},
                          {"page", Holds::Object, &pageShape}, {"fonts", Holds::Map, &fontShape},
                          {"pageHeader", Holds::List, &textShape}, {"pageFooter", Holds::List, &textShape},
                          {"reportHeader", Holds::List, &textShape}, {"objects", Holds::List, &objectShape},
                          {"label", Holds::Object, &labelShape}, {"numbersInLanguage", Holds::Flag}}};

// The two overloads call each other: the one for a value descends into objects through this one,
// which walks the keys and asks the other about each value.
QString misfit(const QJsonObject& o, const Shape& shape, const QString& where);

// Where the value does not hold what the key holds; empty where it does. Null stands for a value left out.
QString misfit(const QJsonValue& v, const Key& key, const QString& where)
{
    if (v.isNull() || v.isUndefined())
        return {};
    switch (key.holds) {
    case Holds::Text:
        if (!v.isString())
            return where;
        // Free text such as an expression or a name ends here; its content is not examined.
        if (key.choices.size() == 0)
            return {};
        // The comparison is exact, case included, so "Left" is refused where "left" is known.
        for (const char* choice : key.choices)
            if (v.toString() == QLatin1String(choice))
                return {};
        return where;
    case Holds::Number: return v.isDouble() ? QString() : where;
    case Holds::Whole:
        // toInt gives its fallback for a fraction or a number beyond int. The bound of 1e9 lies
        // below the largest int, 2147483647, so a number that passes is read as written, while 2.5
        // and 3e9 are refused. Negative numbers pass; where they make no sense, fromJson tests the
        // range itself.
        return v.isDouble() && v.toDouble() == std::floor(v.toDouble()) && std::fabs(v.toDouble()) <= 1e9 ? QString()
                                                                                                      : where;
    case Holds::Flag: return v.isBool() ? QString() : where;
    case Holds::Object: return v.isObject() ? misfit(v.toObject(), *key.shape, where) : where;
    case Holds::List: {
        if (!v.isArray())
            return where;
        const QJsonArray items = v.toArray();
        for (qsizetype i = 0; i < items.size(); ++i) {
            // The index counts from 0. With `where` at "body[0].lines", the third item becomes
            // "body[0].lines[2]", and a bad width in its second column is reported as
            // "body[0].lines[2].columns[1].width".
            const QString at = QStringLiteral("%1[%2]").arg(where).arg(i);
            if (!items[i].isObject())
                return at;
            if (QString m = misfit(items[i].toObject(), *key.shape, at); !m.isEmpty())
                return m;
        }
        return {};
    }
    case Holds::Map: {
        if (!v.isObject())
            return where;
        const QJsonObject items = v.toObject();
        for (auto it = items.begin(); it != items.end(); ++it) {
            // The keys of a map are names chosen in the project, so each one is accepted and only
            // its item is checked. A font "small" with a text as its size is reported as
            // "fonts.small.size".
            const QString at = where + u'.' + it.key();
            if (!it.value().isObject())
                return at;
            if (QString m = misfit(it.value().toObject(), *key.shape, at); !m.isEmpty())
                return m;
        }
        return {};
    }
    }
    return {};
}

QString misfit(const QJsonObject& o, const Shape& shape, const QString& where)
{
    // Returns at the first misfit, in the order of the shape and not of the file. Keys the shape
    // does not list are passed over, so an unknown key is ignored on loading and gone after the
    // next save. The empty `where` of the outermost call keeps a leading dot off the path.
    for (const Key& key : shape.keys)
        if (QString m = misfit(o.value(QLatin1String(key.name)), key, where.isEmpty() ? QString::fromLatin1(key.name)
                                                                                      : where + u'.' + QLatin1String(key.name));
            !m.isEmpty())
            return m;
    return {};
}

// The body's elements: tables and charts, each of its kind's keys.
QString bodyMisfit(const QJsonValue& body)
{
    if (body.isNull() || body.isUndefined())
        return {};
    if (!body.isArray())
        return QStringLiteral("body");
    const QJsonArray items = body.toArray();
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QString at = QStringLiteral("body[%1]").arg(i);
        // An item that is no object gives an empty one here and so an empty type. It is skipped
        // like an unknown type, and fromJson refuses it when it finds neither "table" nor "chart".
        const QJsonObject o = items[i].toObject();
        const QString type = o.value(QLatin1String("type")).toString();
        // An element of no known type is refused by its type.
        if (type != QLatin1String("table") && type != QLatin1String("chart"))
            continue;
        // A further kind of element needs its shape chosen here and in the test above, besides its
        // branches in toJson and fromJson.
        if (QString m = misfit(o, type == QLatin1String("table") ? tableShape : chartShape, at); !m.isEmpty())
            return m;
    }
    return {};
}

} // namespace

// Gives a usable font for any name. An empty name means "default", and a name the project does not
// define falls back to "default" too, so a misspelt font prints in the default one without a
// message.
PageFont ReportProject::font(const QString& name) const
{
    auto it = fonts.constFind(name.isEmpty() ? QStringLiteral("default") : name);
    if (it == fonts.constEnd())
        it = fonts.constFind(QStringLiteral("default"));
    if (it != fonts.constEnd())
        return *it;
    // Reached only when the project defines no "default" font either.
    PageFont builtIn;
    builtIn.family = QStringLiteral("DejaVu Sans");
    builtIn.sizePt = 9;
    return builtIn;
}

// Builds the whole document without changing the project. Page, fonts, the three text lists and
// the body are written even when empty, so the main sections appear in every saved file.
QJsonObject ReportProject::toJson() const
{
    QJsonObject margins{{QStringLiteral("left"), page.marginLeft}, {QStringLiteral("top"), page.marginTop},
                        {QStringLiteral("right"), page.marginRight}, {QStringLiteral("bottom"), page.marginBottom}};
    QJsonObject pageJson{{QStringLiteral("width"), page.paper.width()},
                         {QStringLiteral("height"), page.paper.height()},
                         {QStringLiteral("orientation"), page.orientation == PageOrientation::Landscape
                                                             ? QStringLiteral("landscape")
                                                             : QStringLiteral("portrait")},
                         {QStringLiteral("margins"), margins}};
    QJsonObject fontsJson;
    // QJsonObject keeps its keys sorted, so the order in which the fonts are walked does not
    // affect the file.
    for (auto it = fonts.constBegin(); it != fonts.constEnd(); ++it)
        fontsJson.insert(it.key(), fontJson(*it));
    const QJsonObject labelJson{{QStringLiteral("columns"), label.columns}, {QStringLiteral("rows"), label.rows},
                                {QStringLiteral("width"), label.widthMm}, {QStringLiteral("height"), label.heightMm},
                                {QStringLiteral("gapX"), label.gapXMm}, {QStringLiteral("gapY"), label.gapYMm}};
    QJsonArray bodyJson;
    // The order of the elements is kept. Whatever is not a table is taken for a chart; with a
    // third alternative in ReportElement, std::get would throw here until it has its own branch.
    for (const ReportElement& e : body)
        bodyJson.append(std::holds_alternative<ReportTable>(e) ? tableJson(std::get<ReportTable>(e))
                                                               : chartJson(std::get<ReportChart>(e)));
    QJsonObject json{
        {QStringLiteral("format"), FormatMarker},
        {QStringLiteral("version"), FormatVersion},
        {QStringLiteral("kind"), kind == Kind::Label ? QStringLiteral("label") : QStringLiteral("list")},
        {QStringLiteral("title"), title},
        {QStringLiteral("page"), pageJson},
        {QStringLiteral("fonts"), fontsJson},
        {QStringLiteral("pageHeader"), arrayOf(pageHeader, textJson)},
        {QStringLiteral("pageFooter"), arrayOf(pageFooter, textJson)},
        {QStringLiteral("reportHeader"), arrayOf(reportHeader, textJson)},
        {QStringLiteral("objects"), arrayOf(objects, objectJson)},
        {QStringLiteral("body"), bodyJson},
    };
    // A list project leaves its label measurements out, so after loading it has those
    // ReportProject starts with.
    if (kind == Kind::Label)
        json.insert(QStringLiteral("label"), labelJson);
    if (numbersInLanguage)
        json.insert(QStringLiteral("numbersInLanguage"), true);
    return json;
}

// Replaces the whole project or nothing: every value goes into a fresh one that is moved over this
// one at the end. A value the JSON leaves out thus gets its default and not what this project held
// before. ReportLayout keeps addresses of the project's tables and charts, which the move makes
// stale, so do not call this on a project that a layout is still working with.
bool ReportProject::fromJson(const QJsonObject& json, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    // Marker and version come before the check of the values. A newer format may hold kinds or
    // choices unknown here, and its user should read that the program is too old, not that some
    // value is wrong.
    if (json.value(QLatin1String("format")).toString() != FormatMarker)
        return fail(platformText("Berichtsprojekt", "keinprojekt", "Die Datei ist kein Berichtsprojekt."));
    if (json.value(QLatin1String("version")).toInt() > FormatVersion)
        return fail(platformText("Berichtsprojekt", "neuereversion", "Das Berichtsprojekt stammt aus einer neueren Programmversion."));

    // Has to run before anything is read, since the readers take every value of the wrong kind as
    // missing. The body is checked only when the rest fits, so only one place is named at a time.
    QString misfitting = misfit(json, projectShape, QString());
    if (misfitting.isEmpty())
        misfitting = bodyMisfit(json.value(QLatin1String("body")));
    if (!misfitting.isEmpty())
        return fail(platformText("Berichtsprojekt", "wertart", "Das Berichtsprojekt hat bei \u201e%1\u201c einen Wert, den das Format dort nicht kennt.").arg(misfitting));

    ReportProject p;
    p.kind = json.value(QLatin1String("kind")).toString() == QLatin1String("label") ? Kind::Label : Kind::List;
    p.title = json.value(QLatin1String("title")).toString();
    p.numbersInLanguage = json.value(QLatin1String("numbersInLanguage")).toBool();
    const QJsonObject pageJson = json.value(QLatin1String("page")).toObject();
    p.page.paper = QSizeF(pageJson.value(QLatin1String("width")).toDouble(210.0),
                          pageJson.value(QLatin1String("height")).toDouble(297.0));
    // The shapes check kinds, not ranges, so a width of 0 or -10 gets this far and is stopped
    // here.
    if (p.page.paper.width() <= 0 || p.page.paper.height() <= 0)
        return fail(platformText("Berichtsprojekt", "papierformat", "Das Berichtsprojekt hat kein g\u00fcltiges Papierformat."));
    p.page.orientation = pageJson.value(QLatin1String("orientation")).toString() == QLatin1String("landscape")
                             ? PageOrientation::Landscape
                             : PageOrientation::Portrait;
    const QJsonObject margins = pageJson.value(QLatin1String("margins")).toObject();
    // The fallbacks are the margins a new project starts with, each taken singly: a file that
    // gives only "left" keeps the other three.
    p.page.marginLeft = margins.value(QLatin1String("left")).toDouble(p.page.marginLeft);
    p.page.marginTop = margins.value(QLatin1String("top")).toDouble(p.page.marginTop);
    p.page.marginRight = margins.value(QLatin1String("right")).toDouble(p.page.marginRight);
    p.page.marginBottom = margins.value(QLatin1String("bottom")).toDouble(p.page.marginBottom);
    const QJsonObject fontsJson = json.value(QLatin1String("fonts")).toObject();
    // The names are kept as they are; "default" is the one font() looks for when another is
    // missing.
    for (auto it = fontsJson.constBegin(); it != fontsJson.constEnd(); ++it)
        p.fonts.insert(it.key(), fontOf(it.value().toObject()));
    const QJsonObject labelJson = json.value(QLatin1String("label")).toObject();
    p.label.columns = labelJson.value(QLatin1String("columns")).toInt(p.label.columns);
    p.label.rows = labelJson.value(QLatin1String("rows")).toInt(p.label.rows);
    p.label.widthMm = labelJson.value(QLatin1String("width")).toDouble(p.label.widthMm);
    p.label.heightMm = labelJson.value(QLatin1String("height")).toDouble(p.label.heightMm);
    p.label.gapXMm = labelJson.value(QLatin1String("gapX")).toDouble(p.label.gapXMm);
    p.label.gapYMm = labelJson.value(QLatin1String("gapY")).toDouble(p.label.gapYMm);
    // Tested for list projects too, so one that carries a "label" object with 0 rows is refused
    // although it prints no labels. The gaps are not tested.
    if (p.label.columns < 1 || p.label.rows < 1 || p.label.widthMm <= 0 || p.label.heightMm <= 0)
        return fail(platformText("Berichtsprojekt", "etikettenformat", "Das Berichtsprojekt hat kein g\u00fcltiges Etikettenformat."));
    p.pageHeader = listOf<ReportText>(json.value(QLatin1String("pageHeader")), textOf);
    p.pageFooter = listOf<ReportText>(json.value(QLatin1String("pageFooter")), textOf);
    p.reportHeader = listOf<ReportText>(json.value(QLatin1String("reportHeader")), textOf);
    p.objects = listOf<ReportObject>(json.value(QLatin1String("objects")), objectOf);
    // The loop and not the shape check gives the message for an unknown type, as it can name the
    // type. Elements read before it are dropped together with `p`.
    for (const QJsonValue& v : json.value(QLatin1String("body")).toArray()) {
        const QJsonObject o = v.toObject();
        const QString type = o.value(QLatin1String("type")).toString();
        if (type == QLatin1String("table"))
            p.body.emplace_back(tableOf(o));
        else if (type == QLatin1String("chart"))
            p.body.emplace_back(chartOf(o));
        else
            return fail(platformText("Berichtsprojekt", "unbekanntelement", "Unbekanntes Berichtselement \u201e%1\u201c.").arg(type));
    }
    *this = std::move(p);
    return true;
}

namespace {

// The texts are parts of a sentence without a full stop, because readProjectObject adds the
// position and load puts the result into its own sentence. Codes without a case here get the
// general text at the end.
QString parseReason(QJsonParseError::ParseError e)
{
    switch (e) {
    case QJsonParseError::UnterminatedObject: return platformText("Berichtsprojekt", "objektoffen", "ein Objekt ist nicht geschlossen");
    case QJsonParseError::MissingNameSeparator: return platformText("Berichtsprojekt", "doppelpunkt", "nach einem Namen fehlt der Doppelpunkt");
    case QJsonParseError::UnterminatedArray: return platformText("Berichtsprojekt", "listeoffen", "eine Liste ist nicht geschlossen");
    case QJsonParseError::MissingValueSeparator: return platformText("Berichtsprojekt", "komma", "zwischen zwei Werten fehlt das Komma");
    case QJsonParseError::IllegalValue: return platformText("Berichtsprojekt", "wertungueltig", "ein Wert ist ung\u00fcltig");
    case QJsonParseError::TerminationByNumber: return platformText("Berichtsprojekt", "zahlende", "die Datei endet mitten in einer Zahl");
    case QJsonParseError::IllegalNumber: return platformText("Berichtsprojekt", "zahlungueltig", "eine Zahl ist ung\u00fcltig");
    case QJsonParseError::IllegalEscapeSequence: return platformText("Berichtsprojekt", "escape", "ein Text enth\u00e4lt ein ung\u00fcltiges Escape-Zeichen");
    case QJsonParseError::IllegalUTF8String: return platformText("Berichtsprojekt", "utf8", "ein Text ist kein g\u00fcltiges UTF-8");
    case QJsonParseError::UnterminatedString: return platformText("Berichtsprojekt", "textoffen", "ein Text ist nicht geschlossen");
    case QJsonParseError::MissingObject: return platformText("Berichtsprojekt", "objektfehlt", "an dieser Stelle fehlt ein Objekt");
    case QJsonParseError::DeepNesting: return platformText("Berichtsprojekt", "verschachtelt", "die Angaben sind zu tief verschachtelt");
    case QJsonParseError::DocumentTooLarge: return platformText("Berichtsprojekt", "zugross", "die Datei ist zu gro\u00df");
    case QJsonParseError::GarbageAtEnd: return platformText("Berichtsprojekt", "nachdemende", "nach dem Ende des Berichts folgen weitere Zeichen");
    case QJsonParseError::NoError: break;
    }
    return platformText("Berichtsprojekt", "keinobjekt", "die Datei enth\u00e4lt kein Berichtsobjekt");
}

// Line and column (from 1) of a byte offset, columns counted in characters.
QString position(const QByteArray& data, qsizetype offset)
{
    // Keeps the offset within the data, as first() below must not be asked for more bytes than
    // there are.
    offset = std::clamp<qsizetype>(offset, 0, data.size());
    const qsizetype lineStart = data.lastIndexOf('\n', offset - 1) + 1;
    const qsizetype line = data.first(offset).count('\n') + 1;
    const qsizetype column = QString::fromUtf8(data.mid(lineStart, offset - lineStart)).size() + 1;
    return platformText("Berichtsprojekt", "position", "Zeile %1, Spalte %2").arg(QString::number(line), QString::number(column));
}

} // namespace

// Sorts failures into two kinds: `damaged` is false when the file cannot be got at or is too
// large, and true when it was read but holds no JSON object. Whether that object is a report
// project is left to fromJson. `fault` may be null and is written only on failure.
std::optional<QJsonObject> readProjectObject(const QString& path, ProjectFileFault* fault)
{
    const auto fail = [&](bool damaged, const QString& reason) -> std::optional<QJsonObject> {
        if (fault)
            *fault = {damaged, reason};
        return std::nullopt;
    };
    const QFileInfo info(path);
    if (!info.exists())
        return fail(false, platformText("Berichtsprojekt", "fehlt", "Die Datei ist nicht vorhanden"));
    // A folder exists as well, so it gets a message of its own here instead of failing at open().
    if (!info.isFile())
        return fail(false, platformText("Berichtsprojekt", "keinedatei", "Der Pfad nennt keine gew\u00f6hnliche Datei"));
    // Tested before opening, so an oversized file is refused without being loaded into memory.
    if (info.size() > MaxProjectFileBytes)
        return fail(false, platformText("Berichtsprojekt", "groesser", "Die Datei ist gr\u00f6\u00dfer als %1 MB").arg(MaxProjectFileBytes / (1024 * 1024)));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(false, file.errorString());
    // Read no more than the limit, should the file have grown since it was measured.
    const QByteArray data = file.read(MaxProjectFileBytes + 1);
    // The read asks for one byte over the limit, so a file exactly at the limit passes and a
    // longer one shows itself by that extra byte instead of being cut off and reported as damaged
    // JSON.
    if (data.size() > MaxProjectFileBytes)
        return fail(false, platformText("Berichtsprojekt", "groesser", "Die Datei ist gr\u00f6\u00dfer als %1 MB").arg(MaxProjectFileBytes / (1024 * 1024)));
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(data, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return fail(true, parseReason(parseError.error) + QStringLiteral(" (") + position(data, parseError.offset)
                              + QLatin1Char(')'));
    // A list is valid JSON and parses without an error, so it has to be caught separately;
    // doc.object() would return an empty object for it.
    if (!doc.isObject())
        return fail(true, platformText("Berichtsprojekt", "keinobjektsondern",
                                       "die Datei enth\u00e4lt eine Liste oder einen einzelnen Wert statt eines "
                                       "Berichtsobjekts"));
    return doc.object();
}

// On failure the project stays as it was. Only faults of reading get the path in their message;
// those fromJson finds are handed on in its own words.
bool ReportProject::load(const QString& path, QString* error)
{
    ProjectFileFault fault;
    const std::optional<QJsonObject> json = readProjectObject(path, &fault);
    if (!json) {
        // Both parts go into one call of arg(), which fills the places in a single pass, so a path
        // that itself contains "%2" is left as it is.
        if (error)
            *error = fault.damaged
                         ? platformText("Berichtsprojekt", "beschaedigt", "Das Berichtsprojekt \u201e%1\u201c ist besch\u00e4digt: %2.").arg(path, fault.reason)
                         : platformText("Berichtsprojekt", "unlesbar", "Das Berichtsprojekt \u201e%1\u201c kann nicht gelesen werden: %2.").arg(path, fault.reason);
        return false;
    }
    return fromJson(*json, error);
}

// QSaveFile writes to a temporary file and puts it in place of the old one on commit(), so a
// failure at any step leaves an existing project file untouched. The three steps must stay in this
// order; without commit() nothing appears under `path`.
bool ReportProject::save(const QString& path, QString* error) const
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(toJson()).toJson()) >= 0 && file.commit())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

} // namespace fq::report
