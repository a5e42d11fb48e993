/*
 * Presents a report project as a tree of parts and lets a designer inspect and edit them through
 * text keys such as "body/0/lines/1/columns/2". nodes() hands out the keys, and the editing
 * methods take one back, turn it into pointers with resolve() and work on the project in place.
 * The path words written by the node builders and read by the resolvers must therefore agree. add,
 * remove, move and paste return the key to select next, or an empty string when nothing was
 * changed. Keys hold positions, so inserting, removing or moving a part can make an older key name
 * a different one, and pointers from an earlier resolve() must not be kept across such a change.
 */
#include "platform/designer/ProjectOutline.h"

#include "platform/runtime/PlatformText.h"

#include <algorithm>

namespace fq::designer {

using namespace fq::report;

namespace {

// A part of the project a key names, with the containers it lies in.
struct Ref {
    // The plural kinds, Body and Children are containers; they can be selected and receive new
    // parts, but have no properties and cannot be copied, moved or removed. None means that the
    // key names nothing.
    enum Kind {
        None, Page, Label, Fonts, Font, Texts, Text, Objects, Object, Body, Table, Chart, Lines, Line, Column,
        Groups, Group, Sums, Sum, Children
    } kind = None;
    QString fontName;
    // The pointers lead straight into the project and own nothing. Those met on the way to a part
    // stay set, even when the rest of the key fails and kind ends as None, so callers test the
    // pointer they need as well as kind.
    QVector<ReportText>* texts = nullptr;
    QVector<ReportObject>* objects = nullptr;
    std::vector<ReportElement>* body = nullptr;      // set for top-level tables and charts
    QVector<ReportTable>* children = nullptr;        // set for child tables
    ReportTable* table = nullptr;                     // the innermost table
    // The key strings are built along with the pointers, so that a method can name a new neighbour
    // or child without taking the caller's key apart again.
    QString tableKey;
    ReportChart* chart = nullptr;
    QVector<ReportLine>* lines = nullptr;
    QString linesKey;
    ReportLine* line = nullptr;
    QString lineKey;
    ReportColumn* column = nullptr;
    QVector<ReportGroup>* groups = nullptr;
    ReportGroup* group = nullptr;
    QString groupKey;
    QVector<ReportSum>* sums = nullptr;
    ReportSum* sum = nullptr;
    // Together with containerKey this rebuilds the key of the part: containerKey "body/0/sums" and
    // index 2 stand for "body/0/sums/2". It stays -1 for parts that have no position, such as the
    // page or a font.
    int index = -1;                                   // of the part in its container
    QString containerKey;
};

// Reads one step of a key as a zero-based position and accepts it only inside a list of the given
// size; with size 3, "2" passes while "3", "-1" and "x" fail. An empty list accepts nothing.
// *index is written even on failure, so look at the result before using it.
bool indexOf(const QString& text, int size, int* index)
{
    bool ok = false;
    *index = text.toInt(&ok);
    return ok && *index >= 0 && *index < size;
}

// Serves every list of lines: the line kinds and footer of a table and the header and footer of a
// group. pos is the step after the list's own name; if the key ends there, the list itself is
// meant.
void resolveLines(QVector<ReportLine>& lines, const QString& key, const QStringList& s, int pos, Ref& r)
{
    r.kind = Ref::Lines;
    r.lines = &lines;
    r.linesKey = key;
    if (pos >= s.size())
        return;
    int i;
    if (!indexOf(s[pos], int(lines.size()), &i)) {
        r.kind = Ref::None;
        return;
    }
    r.kind = Ref::Line;
    // The non-const access detaches an implicitly shared vector first, so a write through this
    // pointer stays within this project.
    r.line = &lines[i];
    r.lineKey = key + QLatin1Char('/') + s[pos];
    r.index = i;
    r.containerKey = key;
    if (pos + 1 >= s.size())
        return;
    int c;
    // A column is the deepest part there is, so the key must end right after its number. "columns"
    // without a number is no part of its own, which matches lineNodes(): it hangs the columns
    // directly under their line.
    if (s[pos + 1] != QLatin1String("columns") || pos + 2 >= s.size()
        || !indexOf(s[pos + 2], int(r.line->columns.size()), &c) || pos + 3 != s.size()) {
        r.kind = Ref::None;
        return;
    }
    r.kind = Ref::Column;
    r.column = &r.line->columns[c];
    // index and containerKey now describe the column within its line and replace the values of the
    // line. r.line and r.lineKey stay, because columns are added and pasted through them.
    r.index = c;
    r.containerKey = r.lineKey + QStringLiteral("/columns");
}

// Follows a key from a table downwards. For a child table it calls itself, so table and tableKey
// end up at the innermost table on the path: "body/0/children/1/sums/0" leaves the table
// "body/0/children/1" there.
void resolveTable(ReportTable& t, const QString& key, const QStringList& s, int pos, Ref& r)
{
    r.kind = Ref::Table;
    r.table = &t;
    r.tableKey = key;
    if (pos >= s.size())
        return;
    // Below the table its own container no longer applies. If body stayed set, pasting a table
    // while "body/0/lines/3" is selected would take 3, the position of the line, as a position in
    // the body.
    r.body = nullptr;
    r.children = nullptr;
    const QString& part = s[pos];
    const QString partKey = key + QLatin1Char('/') + part;
    int i;
    if (part == QLatin1String("lines") || part == QLatin1String("footer")) {
        resolveLines(part == QLatin1String("lines") ? t.lines : t.footer, partKey, s, pos + 1, r);
    } else if (part == QLatin1String("groups")) {
        r.kind = Ref::Groups;
        r.groups = &t.groups;
        if (pos + 1 >= s.size())
            return;
        if (!indexOf(s[pos + 1], int(t.groups.size()), &i)) {
            r.kind = Ref::None;
            return;
        }
        r.kind = Ref::Group;
        // The group and its key are kept for everything beneath it, so a header or footer line can
        // be added while any line or column of that group is selected.
        r.group = &t.groups[i];
        r.groupKey = partKey + QLatin1Char('/') + s[pos + 1];
        r.index = i;
        r.containerKey = partKey;
        if (pos + 2 >= s.size())
            return;
        if (s[pos + 2] == QLatin1String("header"))
            resolveLines(r.group->header, r.groupKey + QStringLiteral("/header"), s, pos + 3, r);
        else if (s[pos + 2] == QLatin1String("footer"))
            resolveLines(r.group->footer, r.groupKey + QStringLiteral("/footer"), s, pos + 3, r);
        else
            r.kind = Ref::None;
    } else if (part == QLatin1String("sums")) {
        r.kind = Ref::Sums;
        r.sums = &t.sums;
        if (pos + 1 >= s.size())
            return;
        // A sum has no parts beneath it, so a longer key is refused.
        if (!indexOf(s[pos + 1], int(t.sums.size()), &i) || pos + 2 != s.size()) {
            r.kind = Ref::None;
            return;
        }
        r.kind = Ref::Sum;
        r.sum = &t.sums[i];
        r.index = i;
        r.containerKey = partKey;
    } else if (part == QLatin1String("children")) {
        r.kind = Ref::Children;
        if (pos + 1 >= s.size()) {
            r.children = &t.children;
            return;
        }
        if (!indexOf(s[pos + 1], int(t.children.size()), &i)) {
            r.kind = Ref::None;
            return;
        }
        QVector<ReportTable>* container = &t.children;
        resolveTable(t.children[i], partKey + QLatin1Char('/') + s[pos + 1], s, pos + 2, r);
        if (r.kind == Ref::Table) {
            r.children = container;
            r.index = i;
            r.containerKey = partKey;
        }
    } else {
        r.kind = Ref::None;
    }
}

// Finds the part for a key in one pass over its steps and changes nothing in the project. The
// reference is not const because the pointers in the result are used for editing. An empty key or
// an unknown first step leaves kind at None.
Ref resolve(ReportProject& p, const QString& key)
{
    Ref r;
    const QStringList s = key.split(QLatin1Char('/'));
    const QString& head = s.value(0);
    int i;
    if (head == QLatin1String("page") && s.size() == 1) {
        r.kind = Ref::Page;
    } else if (head == QLatin1String("label") && s.size() == 1) {
        r.kind = Ref::Label;
    } else if (head == QLatin1String("fonts")) {
        r.kind = s.size() == 1 ? Ref::Fonts : Ref::None;
        // Fonts are found by name, not by position. The name is a single step of the key, so it
        // must not contain a slash.
        if (s.size() == 2 && p.fonts.contains(s[1])) {
            r.kind = Ref::Font;
            r.fontName = s[1];
            r.containerKey = head;
        }
    } else if (head == QLatin1String("pageHeader") || head == QLatin1String("reportHeader")
               || head == QLatin1String("pageFooter")) {
        // The three text lists differ only in the vector they point at; the code after this treats
        // them alike. r.texts stays set when the position turns out to be invalid.
        r.texts = head == QLatin1String("pageHeader")     ? &p.pageHeader
                  : head == QLatin1String("reportHeader") ? &p.reportHeader
                                                          : &p.pageFooter;
        r.kind = Ref::Texts;
        if (s.size() == 2 && indexOf(s[1], int(r.texts->size()), &i)) {
            r.kind = Ref::Text;
            r.index = i;
            r.containerKey = head;
        } else if (s.size() > 1) {
            r.kind = Ref::None;
        }
    } else if (head == QLatin1String("objects")) {
        r.objects = &p.objects;
        r.kind = Ref::Objects;
        if (s.size() == 2 && indexOf(s[1], int(p.objects.size()), &i)) {
            r.kind = Ref::Object;
            r.index = i;
            r.containerKey = head;
        } else if (s.size() > 1) {
            r.kind = Ref::None;
        }
    } else if (head == QLatin1String("body")) {
        r.kind = Ref::Body;
        r.body = &p.body;
        if (s.size() == 1)
            return r;
        if (!indexOf(s[1], int(p.body.size()), &i)) {
            r.kind = Ref::None;
            return r;
        }
        r.index = i;
        r.containerKey = head;
        // Only a table has parts inside it. A chart is a leaf, so "body/1" can name one, but
        // "body/1/lines" gives None if element 1 is a chart.
        if (auto* t = std::get_if<ReportTable>(&p.body[size_t(i)])) {
            resolveTable(*t, head + QLatin1Char('/') + s[1], s, 2, r);
            // The size test limits this to the top-level table itself. For "body/0/children/1"
            // kind is Table as well, but that table lies in a list of children and not in the
            // body.
            if (r.kind == Ref::Table && s.size() == 2) {
                r.body = &p.body;
                r.index = i;
                r.containerKey = head;
            }
        } else if (s.size() == 2) {
            r.kind = Ref::Chart;
            r.chart = &std::get<ReportChart>(p.body[size_t(i)]);
        } else {
            r.kind = Ref::None;
        }
    }
    return r;
}

QString shortText(const QString& text)
{
    // Line breaks and runs of blanks become single blanks, so an expression of several lines fits
    // one outline entry. 32 characters stay whole; 33 are cut to 31 plus the ellipsis, which makes
    // 32 again.
    const QString t = text.simplified();
    // Short enough that the outline, the work area and the property lists fit side by side on a screen of 1366
    // pixels; the whole text stands in the property list.
    return t.size() > 32 ? t.left(31) + QChar(0x2026) : t;
}

QString alignText(TextAlign a)
{
    switch (a) {
    case TextAlign::Centre: return designerWord("wahl_zentriert", "zentriert");
    case TextAlign::Right: return designerWord("wahl_rechts", "rechts");
    case TextAlign::Left: break;
    }
    return designerWord("wahl_links", "links");
}

QStringList alignChoices()
{
    return {designerWord("wahl_links", "links"), designerWord("wahl_zentriert", "zentriert"),
            designerWord("wahl_rechts", "rechts")};
}

QString number(double v)
{
    return QString::number(v, 'g', 10).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Accepts both comma and point as the decimal sign, so "12,5" and "12.5" are equal. Thousands
// separators are not understood: "1.234,5" becomes "1.234.5" and yields nullopt, as does an empty
// text.
std::optional<double> parseNumber(const QString& text)
{
    bool ok = false;
    const double v = QString(text).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

QString rangeMessage(double min, double max)
{
    // A maximum of 1e9 or more counts as no upper limit and is not shown to the user. It matches
    // the default maximum of numberProp() and intProp(), so the three values must be changed
    // together.
    if (max >= 1e9)
        return min > 0 ? designerWord("meldung_groesser", "Der Wert muss gr\u00f6\u00dfer als %1 sein.").arg(number(min))
                       : designerWord("meldung_negativ", "Der Wert darf nicht negativ sein.");
    return designerWord("meldung_zwischen", "Der Wert muss zwischen %1 und %2 liegen.").arg(number(min), number(max));
}

// Ties a property directly to a member of the project: get reads it and set writes it. All the
// setters here return an error text, empty on success. The functions refer to the member itself,
// not to this parameter, so they outlive this call, but not an insertion or removal that relocates
// the element. Fetch the properties again after such a change.
PropertyDef textProp(const QString& caption, QString& value, PropertyType type = PropertyType::Text)
{
    return {caption, type, {}, [&value] { return value; }, [&value](const QString& v) {
                value = v;
                return QString();
            }};
}

// Binds a decimal value to an allowed range. The input is checked before anything is stored, so a
// refused text leaves the old value in place. minExclusive shuts out the lower bound itself: with
// min 0, an input of 0 is refused and 0,1 is taken.
PropertyDef numberProp(const QString& caption, double& value, double min = 0, double max = 1e9,
                       bool minExclusive = false)
{
    return {caption, PropertyType::Number, {}, [&value] { return number(value); },
            [&value, min, max, minExclusive](const QString& v) {
                const auto n = parseNumber(v);
                if (!n)
                    return designerWord("meldung_keinezahl", "\u201e%1\u201c ist keine Zahl.").arg(v);
                if (*n < min || *n > max || (minExclusive && *n <= min))
                    return rangeMessage(min, max);
                value = *n;
                return QString();
            }};
}

// Like numberProp(), but for whole numbers with both bounds included. "2,5" is refused by toInt
// and gives the message for whole numbers, not the one for the range.
PropertyDef intProp(const QString& caption, int& value, int min, int max = 1000000000)
{
    return {caption, PropertyType::Number, {}, [&value] { return QString::number(value); },
            [&value, min, max](const QString& v) {
                bool ok = false;
                const int n = v.trimmed().toInt(&ok);
                if (!ok)
                    return designerWord("meldung_keineganzezahl", "\u201e%1\u201c ist keine ganze Zahl.").arg(v);
                if (n < min || n > max)
                    return rangeMessage(min, max);
                value = n;
                return QString();
            }};
}

// Shows a bool as one of two words and reads it back without regard to case, so "ja" works too.
// The words in the choice list, the getter and the setter come from the same lookups and must stay
// the same in all three.
PropertyDef flagProp(const QString& caption, bool& value)
{
    return {caption, PropertyType::Flag, {designerWord("wahl_ja", "Ja"), designerWord("wahl_nein", "Nein")},
            [&value] { return value ? designerWord("wahl_ja", "Ja") : designerWord("wahl_nein", "Nein"); },
            [&value](const QString& v) {
                if (v.compare(designerWord("wahl_ja", "Ja"), Qt::CaseInsensitive) == 0)
                    value = true;
                else if (v.compare(designerWord("wahl_nein", "Nein"), Qt::CaseInsensitive) == 0)
                    value = false;
                else
                    return designerWord("meldung_janein", "Bitte \u201eJa\u201c oder \u201eNein\u201c angeben.");
                return QString();
            }};
}

// A value out of a list; an empty value is allowed when the list holds "".
PropertyDef choiceProp(const QString& caption, const QStringList& choices, std::function<QString()> get,
                       std::function<void(const QString&)> set)
{
    // Compares exactly, including case, and calls the given set function only for a word from the
    // list. Those functions may therefore leave out their own check. The list is copied and does
    // not follow later changes in the project.
    return {caption, PropertyType::Choice, choices, std::move(get), [choices, set](const QString& v) {
                if (!choices.contains(v))
                    return designerWord("meldung_nichtmoeglich", "\u201e%1\u201c ist hier nicht m\u00f6glich: %2")
                        .arg(v, choices.join(QStringLiteral(", ")));
                set(v);
                return QString();
            }};
}

PropertyDef alignProp(TextAlign& a)
{
    return choiceProp(designerWord("eig_ausrichtung", "Ausrichtung"), alignChoices(), [&a] { return alignText(a); },
                      [&a](const QString& v) {
                          // The last branch can stand for Left without a test, because
                          // choiceProp() has already refused every word outside alignChoices().
                          a = v == designerWord("wahl_rechts", "rechts")      ? TextAlign::Right
                              : v == designerWord("wahl_zentriert", "zentriert") ? TextAlign::Centre
                                                                : TextAlign::Left;
                      });
}

// Adds a list at the top level, which is what the empty parent key means, followed by its texts. A
// text without content gets a placeholder caption, so its entry can still be seen and selected.
void textNodes(std::vector<OutlineNode>& out, const QString& key, const QString& caption,
               const QVector<ReportText>& texts)
{
    out.push_back({key, QString(), caption});
    for (int i = 0; i < texts.size(); ++i)
        out.push_back({key + QLatin1Char('/') + QString::number(i), key,
                       shortText(texts[i].expression).isEmpty() ? designerWord("wahl_leer", "(leer)") : shortText(texts[i].expression)});
}

// Adds a list of lines with the columns of each. A parent is pushed before its children here and
// in the other node builders, so a reader can build the tree in one pass.
void lineNodes(std::vector<OutlineNode>& out, const QString& key, const QString& parent, const QString& caption,
               const QVector<ReportLine>& lines)
{
    out.push_back({key, parent, caption});
    for (int i = 0; i < lines.size(); ++i) {
        const QString lk = key + QLatin1Char('/') + QString::number(i);
        // Keys count from 0, captions from 1: an unnamed line with the key ".../lines/0" is shown
        // as number 1.
        out.push_back({lk, key, designerWord("knoten_zeile", "Zeile %1").arg(lines[i].name.isEmpty() ? QString::number(i + 1) : lines[i].name)});
        for (int c = 0; c < lines[i].columns.size(); ++c) {
            const ReportColumn& col = lines[i].columns[c];
            // The caption of a column falls back in steps: its own heading, then the shortened
            // expression, then its number counted from 1.
            const QString t = col.caption.isEmpty() ? shortText(col.expression) : col.caption;
            out.push_back({lk + QStringLiteral("/columns/") + QString::number(c), lk,
                           designerWord("knoten_spalte", "Spalte %1").arg(t.isEmpty() ? QString::number(c + 1) : t)});
        }
    }
}

// Adds a table and everything beneath it, depth first, and calls itself for child tables. The
// container nodes appear even when they are empty, so there is something to select when the first
// part is to be pasted. The words in the keys are the ones resolveTable() compares with.
void tableNodes(std::vector<OutlineNode>& out, const QString& key, const QString& parent, const ReportTable& t)
{
    out.push_back({key, parent, designerWord("knoten_tabelle", "Tabelle %1").arg(t.name)});
    lineNodes(out, key + QStringLiteral("/lines"), key, designerWord("knoten_zeilenarten", "Zeilenarten"), t.lines);
    const QString gk = key + QStringLiteral("/groups");
    out.push_back({gk, key, designerWord("knoten_gruppen", "Gruppen")});
    for (int i = 0; i < t.groups.size(); ++i) {
        const QString k = gk + QLatin1Char('/') + QString::number(i);
        out.push_back({k, gk, designerWord("knoten_gruppe", "Gruppe %1").arg(t.groups[i].name)});
        lineNodes(out, k + QStringLiteral("/header"), k, designerWord("knoten_kopfzeilen", "Kopfzeilen"), t.groups[i].header);
        lineNodes(out, k + QStringLiteral("/footer"), k, designerWord("knoten_fusszeilen", "Fu\u00dfzeilen"), t.groups[i].footer);
    }
    const QString sk = key + QStringLiteral("/sums");
    out.push_back({sk, key, designerWord("knoten_summen", "Summen")});
    for (int i = 0; i < t.sums.size(); ++i)
        out.push_back({sk + QLatin1Char('/') + QString::number(i), sk, t.sums[i].name});
    lineNodes(out, key + QStringLiteral("/footer"), key, designerWord("knoten_tabellenfuss", "Tabellenfu\u00df"), t.footer);
    const QString ck = key + QStringLiteral("/children");
    out.push_back({ck, key, designerWord("knoten_untertabellen", "Untertabellen")});
    for (int i = 0; i < t.children.size(); ++i)
        tableNodes(out, ck + QLatin1Char('/') + QString::number(i), ck, t.children[i]);
}

template <typename C>
QString itemKey(const QString& container, const C&, int index)
{
    return container + QLatin1Char('/') + QString::number(index);
}

// Inserts behind the given position and returns where the item landed. With three items, index 0
// gives 1; -1 or an index outside the list appends and gives 3. Callers pass -1 when the selected
// part does not lie in this container. The item is taken by value, so inserting cannot disturb the
// source.
template <typename C, typename T>
int insertAfter(C& container, int index, T item)
{
    const int at = index >= 0 && index < int(container.size()) ? index + 1 : int(container.size());
    container.insert(container.begin() + at, std::move(item));
    return at;
}

// Swaps the item with the one delta places away and returns the new position. With a delta of 1 or
// -1 this is a step down or up; with a larger one only the two ends change places. It returns -1
// and changes nothing when the target lies outside the list. The index must come from resolve(),
// which has checked it against the size.
template <typename C>
int moveItem(C& container, int index, int delta)
{
    const int to = index + delta;
    if (index < 0 || to < 0 || to >= int(container.size()))
        return -1;
    std::swap(container[index], container[to]);
    return to;
}

// Erases the item and returns the key to select next. Of three items, removing 1 selects the
// follower, which now stands at 1; removing 2 selects the new last one, also at 1. When the list
// is empty afterwards, the container is selected. The index must be valid.
template <typename C>
QString removeItem(C& container, int index, const QString& containerKey)
{
    container.erase(container.begin() + index);
    if (container.empty())
        return containerKey;
    return itemKey(containerKey, container, std::min(index, int(container.size()) - 1));
}

// Counts up from 1 until base plus number is not taken: with "Tabelle1" and "Tabelle3" present the
// result is "Tabelle2". Gaps left by removed parts are thus filled again.
QString freeName(const QStringList& taken, const QString& base)
{
    for (int n = 1;; ++n) {
        const QString name = base + QString::number(n);
        if (!taken.contains(name))
            return name;
    }
}

ReportColumn newColumn()
{
    ReportColumn c;
    c.caption = QStringLiteral("Spalte");
    // The width has to be above 0 to satisfy the rule that properties() applies to it.
    c.widthMm = 30;
    return c;
}

// A new line starts with one column, so a table from newTable() has a column to edit at once.
ReportLine newLine()
{
    ReportLine l;
    l.columns.append(newColumn());
    return l;
}

ReportTable newTable(const QString& name)
{
    ReportTable t;
    t.name = name;
    t.lines.append(newLine());
    return t;
}

} // namespace

// Fixes the first argument of platformText(), so callers give only the element and its German
// wording. The same element is looked up in several places and compared as text, so its wording
// must be the same in each of them.
QString designerWord(const char* element, const char* german)
{
    return platformText("Berichtsdesigner", element, german);
}

QString partCaption(PartKind kind)
{
    // Without a default label, a compiler that checks switches over enums can report a PartKind
    // that has no caption yet. A value outside the enum gives an empty string.
    switch (kind) {
    case PartKind::PageHeaderText: return designerWord("teil_textimseitenkopf", "Text im Seitenkopf");
    case PartKind::ReportHeaderText: return designerWord("teil_textimberichtskopf", "Text im Berichtskopf");
    case PartKind::PageFooterText: return designerWord("teil_textimseitenfuss", "Text im Seitenfu\u00df");
    case PartKind::FreeText: return designerWord("teil_freiertext", "Freier Text");
    case PartKind::Font: return designerWord("teil_schrift", "Schrift");
    case PartKind::Table: return designerWord("teil_tabelle", "Tabelle");
    case PartKind::Chart: return designerWord("teil_diagramm", "Diagramm");
    case PartKind::LineKind: return designerWord("teil_zeilenart", "Zeilenart");
    case PartKind::Column: return designerWord("teil_spalte", "Spalte");
    case PartKind::Group: return designerWord("teil_gruppe", "Gruppe");
    case PartKind::GroupHeaderLine: return designerWord("teil_gruppenkopfzeile", "Gruppenkopfzeile");
    case PartKind::GroupFooterLine: return designerWord("teil_gruppenfusszeile", "Gruppenfu\u00dfzeile");
    case PartKind::Sum: return designerWord("teil_summe", "Summe");
    case PartKind::TableFooterLine: return designerWord("teil_tabellenfusszeile", "Tabellenfu\u00dfzeile");
    case PartKind::ChildTable: return designerWord("teil_untertabelle", "Untertabelle");
    }
    return QString();
}

// The list is kept by hand: a new PartKind has to be entered here as well as in partCaption() and
// add().
std::vector<PartKind> allPartKinds()
{
    return {PartKind::PageHeaderText, PartKind::ReportHeaderText, PartKind::PageFooterText, PartKind::FreeText,
            PartKind::Font, PartKind::Table, PartKind::Chart, PartKind::LineKind, PartKind::Column, PartKind::Group,
            PartKind::GroupHeaderLine, PartKind::GroupFooterLine, PartKind::Sum, PartKind::TableFooterLine,
            PartKind::ChildTable};
}

// Rebuilds the whole outline on each call. Every key pushed here has to be one that resolve()
// understands, because it comes back as the argument of the other methods.
std::vector<OutlineNode> ProjectOutline::nodes() const
{
    std::vector<OutlineNode> out;
    const ReportProject& p = m_project;
    out.push_back({QStringLiteral("page"), QString(), designerWord("knoten_seite", "Seite")});
    out.push_back({QStringLiteral("fonts"), QString(), designerWord("knoten_schriften", "Schriften")});
    for (auto it = p.fonts.cbegin(); it != p.fonts.cend(); ++it)
        out.push_back({QStringLiteral("fonts/") + it.key(), QStringLiteral("fonts"), it.key()});
    textNodes(out, QStringLiteral("pageHeader"), designerWord("knoten_seitenkopf", "Seitenkopf"), p.pageHeader);
    textNodes(out, QStringLiteral("reportHeader"), designerWord("knoten_berichtskopf", "Berichtskopf"), p.reportHeader);
    out.push_back({QStringLiteral("objects"), QString(), designerWord("knoten_freietexte", "Freie Texte")});
    for (int i = 0; i < p.objects.size(); ++i)
        out.push_back({QStringLiteral("objects/") + QString::number(i), QStringLiteral("objects"),
                       shortText(p.objects[i].text.expression).isEmpty() ? designerWord("wahl_leer", "(leer)")
                                                                         : shortText(p.objects[i].text.expression)});
    out.push_back({QStringLiteral("body"), QString(), designerWord("knoten_tabellenunddiagramme", "Tabellen und Diagramme")});
    for (size_t i = 0; i < p.body.size(); ++i) {
        const QString key = QStringLiteral("body/") + QString::number(i);
        if (const auto* t = std::get_if<ReportTable>(&p.body[i]))
            tableNodes(out, key, QStringLiteral("body"), *t);
        else
            out.push_back({key, QStringLiteral("body"), designerWord("knoten_diagramm", "Diagramm %1").arg(std::get<ReportChart>(p.body[i]).name)});
    }
    textNodes(out, QStringLiteral("pageFooter"), designerWord("knoten_seitenfuss", "Seitenfu\u00df"), p.pageFooter);
    out.push_back({QStringLiteral("label"), QString(), designerWord("knoten_etikettenbogen", "Etikettenbogen")});
    return out;
}

// Serves to test a remembered key after a change: with two elements in the body, "body/2" no
// longer exists.
bool ProjectOutline::exists(const QString& key) const
{
    return resolve(m_project, key).kind != Ref::None;
}

// Gives the innermost table around the part, or null outside of tables. "body/0/children" still
// belongs to table 0, while "body/0/children/1" gives the child. The pointer leads into the
// project and does not survive an insertion or removal of tables.
const ReportTable* ProjectOutline::tableOf(const QString& key) const
{
    return resolve(m_project, key).table;
}

// Builds the property list for the part's kind; containers and unknown keys give an empty list.
// The setters write straight into the project. Choice lists are fixed at the time of the call, so
// a font or group added later is offered only after the properties are fetched again.
std::vector<PropertyDef> ProjectOutline::properties(const QString& key)
{
    Ref r = resolve(m_project, key);
    ReportProject& p = m_project;
    // The empty entry comes first, so a part can also be set to name no font.
    QStringList fontChoices{QString()};
    fontChoices += p.fonts.keys();
    const auto fontProp = [&](const QString& caption, QString& name) {
        return choiceProp(caption, fontChoices, [&name] { return name; }, [&name](const QString& v) { name = v; });
    };
    std::vector<PropertyDef> props;
    const auto textProps = [&](ReportText& t) {
        props.push_back(textProp(designerWord("eig_text", "Text"), t.expression, PropertyType::Expression));
        props.push_back(alignProp(t.align));
        props.push_back(fontProp(designerWord("eig_schrift", "Schrift"), t.font));
        props.push_back(textProp(designerWord("eig_bedingung", "Bedingung"), t.condition, PropertyType::Expression));
    };
    const auto lineProps = [&](ReportLine& l) {
        props.push_back(textProp(designerWord("eig_name", "Name"), l.name));
        props.push_back(textProp(designerWord("eig_bedingung", "Bedingung"), l.condition, PropertyType::Expression));
        props.push_back(fontProp(designerWord("eig_schrift", "Schrift"), l.font));
        props.push_back(flagProp(designerWord("eig_linieoben", "Linie oben"), l.ruleAbove));
        props.push_back(flagProp(designerWord("eig_linieunten", "Linie unten"), l.ruleBelow));
        props.push_back(flagProp(designerWord("eig_seitenwechseldanach", "Seitenwechsel danach"), l.pageBreakAfter));
    };
    switch (r.kind) {
    case Ref::Page: {
        // Has to be static: the getters and setters below use it without capturing it and are
        // called after this function has returned. The sizes are width by height in upright
        // format; orientation is a separate property.
        static const QList<QPair<QString, QSizeF>> papers{{QStringLiteral("A4"), {210, 297}},
                                                          {QStringLiteral("A3"), {297, 420}},
                                                          {QStringLiteral("A5"), {148, 210}},
                                                          {QStringLiteral("Letter"), {215.9, 279.4}}};
        QStringList paperChoices;
        for (const auto& pp : papers)
            paperChoices << pp.first;
        paperChoices << designerWord("wahl_frei", "frei");
        props.push_back(textProp(designerWord("eig_titel", "Titel"), p.title));
        props.push_back(choiceProp(designerWord("eig_art", "Art"), {designerWord("wahl_liste", "Liste"), designerWord("wahl_etiketten", "Etiketten")},
                                   [&p] { return p.kind == ReportProject::Kind::Label ? designerWord("wahl_etiketten", "Etiketten") : designerWord("wahl_liste", "Liste"); },
                                   [&p](const QString& v) {
                                       p.kind = v == designerWord("wahl_etiketten", "Etiketten") ? ReportProject::Kind::Label
                                                                                : ReportProject::Kind::List;
                                   }));
        props.push_back(choiceProp(designerWord("eig_papier", "Papier"), paperChoices,
                                   [&p] {
                                       // A tolerance of 0.05 absorbs small deviations: 210.02 by
                                       // 297 still reads as A4, 210.1 by 297 does not. Width and
                                       // height are compared in this order, so 297 by 210 is not
                                       // recognised as A4.
                                       for (const auto& pp : papers)
                                           if (std::abs(pp.second.width() - p.page.paper.width()) < 0.05
                                               && std::abs(pp.second.height() - p.page.paper.height()) < 0.05)
                                               return pp.first;
                                       return designerWord("wahl_frei", "frei");
                                   },
                                   [&p](const QString& v) {
                                       // The word for a free size matches no entry and leaves the
                                       // paper as it is. A sheet of 210 by 297 therefore goes on
                                       // reading as A4 until its width or height is edited.
                                       for (const auto& pp : papers)
                                           if (pp.first == v)
                                               p.page.paper = pp.second;
                                   }));
        props.push_back({designerWord("eig_papierbreitehoch", "Papierbreite (hoch)"), PropertyType::Number, {},
                         [&p] { return number(p.page.paper.width()); },
                         [&p](const QString& v) {
                             // QSizeF hands out its width by value here, so numberProp() checks
                             // and fills a local copy. It is written back only if the error text
                             // is empty, which keeps the old width after a wrong input.
                             double w = p.page.paper.width();
                             QString e = numberProp(QString(), w, 0, 1e9, true).set(v);
                             if (e.isEmpty())
                                 p.page.paper.setWidth(w);
                             return e;
                         }});
        props.push_back({designerWord("eig_papierhoehehoch", "Papierh\u00f6he (hoch)"), PropertyType::Number, {},
                         [&p] { return number(p.page.paper.height()); },
                         [&p](const QString& v) {
                             double h = p.page.paper.height();
                             QString e = numberProp(QString(), h, 0, 1e9, true).set(v);
                             if (e.isEmpty())
                                 p.page.paper.setHeight(h);
                             return e;
                         }});
        props.push_back(choiceProp(designerWord("eig_ausrichtung", "Ausrichtung"), {designerWord("wahl_hoch", "hoch"), designerWord("wahl_quer", "quer")},
                                   [&p] { return p.page.orientation == PageOrientation::Landscape ? designerWord("wahl_quer", "quer") : designerWord("wahl_hoch", "hoch"); },
                                   [&p](const QString& v) {
                                       p.page.orientation = v == designerWord("wahl_quer", "quer") ? PageOrientation::Landscape
                                                                                       : PageOrientation::Portrait;
                                   }));
        props.push_back(numberProp(designerWord("eig_randlinks", "Rand links"), p.page.marginLeft));
        props.push_back(numberProp(designerWord("eig_randoben", "Rand oben"), p.page.marginTop));
        props.push_back(numberProp(designerWord("eig_randrechts", "Rand rechts"), p.page.marginRight));
        props.push_back(numberProp(designerWord("eig_randunten", "Rand unten"), p.page.marginBottom));
        break;
    }
    case Ref::Label:
        // At least one column and one row are required, and the label's width and height must be
        // above 0. The gaps may be 0.
        props.push_back(intProp(designerWord("eig_spalten", "Spalten"), p.label.columns, 1));
        props.push_back(intProp(designerWord("eig_zeilen", "Zeilen"), p.label.rows, 1));
        props.push_back(numberProp(designerWord("eig_breite", "Breite"), p.label.widthMm, 0, 1e9, true));
        props.push_back(numberProp(designerWord("eig_hoehe", "H\u00f6he"), p.label.heightMm, 0, 1e9, true));
        props.push_back(numberProp(designerWord("eig_abstandwaagerecht", "Abstand waagerecht"), p.label.gapXMm));
        props.push_back(numberProp(designerWord("eig_abstandsenkrecht", "Abstand senkrecht"), p.label.gapYMm));
        break;
    case Ref::Font: {
        // operator[] would create a missing font, but resolve() has already found this name, so
        // nothing is added by merely asking for properties.
        PageFont& f = p.fonts[r.fontName];
        props.push_back(textProp(designerWord("eig_schriftart", "Schriftart"), f.family));
        props.push_back(numberProp(designerWord("eig_groesse", "Gr\u00f6\u00dfe"), f.sizePt, 4, 72));
        props.push_back(flagProp(designerWord("eig_fett", "Fett"), f.bold));
        props.push_back(flagProp(designerWord("eig_kursiv", "Kursiv"), f.italic));
        props.push_back(flagProp(designerWord("eig_unterstrichen", "Unterstrichen"), f.underline));
        break;
    }
    case Ref::Text:
        textProps((*r.texts)[r.index]);
        break;
    case Ref::Object: {
        ReportObject& o = (*r.objects)[r.index];
        props.push_back(numberProp(designerWord("eig_links", "Links"), o.xMm));
        props.push_back(numberProp(designerWord("eig_oben", "Oben"), o.yMm));
        props.push_back(numberProp(designerWord("eig_breite", "Breite"), o.widthMm));
        props.push_back(numberProp(designerWord("eig_hoehe", "H\u00f6he"), o.heightMm));
        props.push_back(choiceProp(designerWord("eig_seiten", "Seiten"), {designerWord("wahl_erste", "erste"), designerWord("wahl_alle", "alle")},
                                   [&o] { return o.everyPage ? designerWord("wahl_alle", "alle") : designerWord("wahl_erste", "erste"); },
                                   [&o](const QString& v) { o.everyPage = v == designerWord("wahl_alle", "alle"); }));
        textProps(o.text);
        break;
    }
    case Ref::Table: {
        ReportTable& t = *r.table;
        props.push_back(textProp(designerWord("eig_name", "Name"), t.name));
        props.push_back(textProp(designerWord("eig_bedingung", "Bedingung"), t.condition, PropertyType::Expression));
        props.push_back(intProp(designerWord("eig_durchgang", "Durchgang"), t.pass, 0));
        props.push_back(flagProp(designerWord("eig_spaltenueberschriften", "Spalten\u00fcberschriften"), t.captions));
        props.push_back(fontProp(designerWord("eig_schriftderueberschriften", "Schrift der \u00dcberschriften"), t.captionFont));
        // These three properties appear only when a context with at least one table is given;
        // otherwise the table is edited without them.
        if (m_context && !m_context->tables.isEmpty()) {
            // Relational projects: the choices are what the program registered.
            props.push_back(choiceProp(designerWord("eig_quelltabelle", "Quelltabelle"), QStringList{QString()} + m_context->tables,
                                       [&t] { return t.source; }, [&t](const QString& v) { t.source = v; }));
            props.push_back(choiceProp(designerWord("eig_sortierung", "Sortierung"),
                                       QStringList{QString()} + m_context->sortOrders.value(t.source),
                                       [&t] { return t.sortOrder; }, [&t](const QString& v) { t.sortOrder = v; }));
            QStringList relations{QString()};
            for (const TableRelation& rel : m_context->relations)
                if (rel.childTable == t.source)
                    relations << rel.id;
            props.push_back(choiceProp(designerWord("eig_relation", "Relation"), relations, [&t] { return t.relation; },
                                       [&t](const QString& v) { t.relation = v; }));
        }
        break;
    }
    case Ref::Line:
        lineProps(*r.line);
        break;
    case Ref::Column: {
        ReportColumn& c = *r.column;
        props.push_back(textProp(designerWord("eig_ueberschrift", "\u00dcberschrift"), c.caption));
        props.push_back(textProp(designerWord("eig_inhalt", "Inhalt"), c.expression, PropertyType::Expression));
        props.push_back(numberProp(designerWord("eig_breite", "Breite"), c.widthMm, 0, 1e9, true));
        props.push_back(alignProp(c.align));
        props.push_back(textProp(designerWord("eig_format", "Format"), c.format));
        props.push_back(fontProp(designerWord("eig_schrift", "Schrift"), c.font));
        props.push_back(flagProp(designerWord("eig_umbruch", "Umbruch"), c.wrap));
        break;
    }
    case Ref::Group: {
        ReportGroup& g = *r.group;
        props.push_back(textProp(designerWord("eig_name", "Name"), g.name));
        props.push_back(textProp(designerWord("eig_gruppiertnach", "Gruppiert nach"), g.expression, PropertyType::Expression));
        props.push_back(flagProp(designerWord("eig_kopfauffolgeseiten", "Kopf auf Folgeseiten"), g.repeatHeader));
        break;
    }
    case Ref::Sum: {
        ReportSum& s = *r.sum;
        QStringList groups{QString()};
        // The choices are the groups of the table that holds the sum, not those of an outer table.
        // The sum keeps the group's name and not its position, so moving groups does not affect
        // it.
        for (const ReportGroup& g : r.table->groups)
            groups << g.name;
        props.push_back(textProp(designerWord("eig_name", "Name"), s.name));
        props.push_back(textProp(designerWord("eig_inhalt", "Inhalt"), s.expression, PropertyType::Expression));
        props.push_back(textProp(designerWord("eig_bedingung", "Bedingung"), s.condition, PropertyType::Expression));
        props.push_back(choiceProp(designerWord("eig_zuruecksetzennachgruppe", "Zur\u00fccksetzen nach Gruppe"), groups, [&s] { return s.resetGroup; },
                                   [&s](const QString& v) { s.resetGroup = v; }));
        break;
    }
    case Ref::Chart: {
        ReportChart& c = *r.chart;
        props.push_back(textProp(designerWord("eig_name", "Name"), c.name));
        props.push_back(textProp(designerWord("eig_titel", "Titel"), c.title, PropertyType::Expression));
        props.push_back(textProp(designerWord("eig_kategorie", "Kategorie"), c.category, PropertyType::Expression));
        props.push_back(textProp(designerWord("eig_wert", "Wert"), c.value, PropertyType::Expression));
        props.push_back(textProp(designerWord("eig_bedingung", "Bedingung"), c.condition, PropertyType::Expression));
        props.push_back(numberProp(designerWord("eig_hoehe", "H\u00f6he"), c.heightMm, 0, 1e9, true));
        props.push_back(textProp(designerWord("eig_format", "Format"), c.format));
        props.push_back(fontProp(designerWord("eig_schrift", "Schrift"), c.font));
        props.push_back(intProp(designerWord("eig_durchgang", "Durchgang"), c.pass, 0));
        break;
    }
    default:
        break;
    }
    return props;
}

// Creates a part of the given kind with usable start values. The key says where: the first switch
// handles the kinds that need no table, the second those that go into the innermost table around
// the key. An empty string means that the key offers no place for this kind.
QString ProjectOutline::add(const QString& key, PartKind kind)
{
    ReportProject& p = m_project;
    Ref r = resolve(p, key);
    const auto appendText = [&](QVector<ReportText>& texts, const QString& k) {
        ReportText t;
        // The quotes belong to the expression, so the start value is a quoted text and not a bare
        // word.
        t.expression = QStringLiteral("\"Text\"");
        texts.append(t);
        return k + QLatin1Char('/') + QString::number(texts.size() - 1);
    };
    const auto appendLine = [](QVector<ReportLine>& lines, const QString& k) {
        lines.append(newLine());
        return k + QLatin1Char('/') + QString::number(lines.size() - 1);
    };
    switch (kind) {
    case PartKind::PageHeaderText: return appendText(p.pageHeader, QStringLiteral("pageHeader"));
    case PartKind::ReportHeaderText: return appendText(p.reportHeader, QStringLiteral("reportHeader"));
    case PartKind::PageFooterText: return appendText(p.pageFooter, QStringLiteral("pageFooter"));
    case PartKind::FreeText: {
        ReportObject o;
        // A new free text starts at the corner formed by the left and top margins.
        o.xMm = p.page.marginLeft;
        o.yMm = p.page.marginTop;
        o.text.expression = QStringLiteral("\"Text\"");
        p.objects.append(o);
        return QStringLiteral("objects/") + QString::number(p.objects.size() - 1);
    }
    case PartKind::Font: {
        const QString name = freeName(p.fonts.keys(), QStringLiteral("Schrift"));
        p.fonts.insert(name, p.font(QString()));
        return QStringLiteral("fonts/") + name;
    }
    case PartKind::Table:
    case PartKind::Chart: {
        QStringList names;
        // Tables and charts lie in one list, so a name is taken if either of them has it. Child
        // tables are not looked at.
        for (const ReportElement& e : p.body)
            names << std::visit([](const auto& x) { return x.name; }, e);
        ReportElement e;
        if (kind == PartKind::Table) {
            e = newTable(freeName(names, QStringLiteral("Tabelle")));
        } else {
            ReportChart c;
            c.name = freeName(names, QStringLiteral("Diagramm"));
            e = c;
        }
        // The new element goes behind the selected table or chart. If the body itself, something
        // inside a table or something elsewhere is selected, it goes to the end. The insertion may
        // relocate the elements, so the other pointers in r must not be used after it.
        const int at = insertAfter(p.body, r.body && r.containerKey == QLatin1String("body") ? r.index : -1, std::move(e));
        return QStringLiteral("body/") + QString::number(at);
    }
    case PartKind::Column: {
        // Works with a line or one of its columns selected. From a column the new one goes
        // directly behind it, from the line to the end.
        if (!r.line)
            return QString();
        ReportColumn c = newColumn();
        const int at = insertAfter(r.line->columns, r.kind == Ref::Column ? r.index : -1, c);
        return r.lineKey + QStringLiteral("/columns/") + QString::number(at);
    }
    default:
        break;
    }
    // Any part inside a table will do as the starting point, since resolve() has noted the table
    // on the way.
    if (!r.table)
        return QString();
    ReportTable& t = *r.table;
    switch (kind) {
    case PartKind::LineKind: return appendLine(t.lines, r.tableKey + QStringLiteral("/lines"));
    case PartKind::TableFooterLine: return appendLine(t.footer, r.tableKey + QStringLiteral("/footer"));
    case PartKind::Group: {
        QStringList names;
        for (const ReportGroup& g : t.groups)
            names << g.name;
        ReportGroup g;
        g.name = freeName(names, QStringLiteral("Gruppe"));
        t.groups.append(g);
        return r.tableKey + QStringLiteral("/groups/") + QString::number(t.groups.size() - 1);
    }
    case PartKind::GroupHeaderLine:
    case PartKind::GroupFooterLine:
        // A group must be on the path; the table alone does not tell which group is meant.
        if (!r.group)
            return QString();
        return kind == PartKind::GroupHeaderLine ? appendLine(r.group->header, r.groupKey + QStringLiteral("/header"))
                                                 : appendLine(r.group->footer, r.groupKey + QStringLiteral("/footer"));
    case PartKind::Sum: {
        QStringList names;
        for (const ReportSum& s : t.sums)
            names << s.name;
        ReportSum sum;
        sum.name = freeName(names, QStringLiteral("@Summe"));
        t.sums.append(sum);
        return r.tableKey + QStringLiteral("/sums/") + QString::number(t.sums.size() - 1);
    }
    // The child goes into the innermost table, so adding one while a child table is selected nests
    // it a level deeper. The name is free only among the children of that table.
    case PartKind::ChildTable: {
        QStringList names;
        for (const ReportTable& c : t.children)
            names << c.name;
        t.children.append(newTable(freeName(names, QStringLiteral("Untertabelle"))));
        return r.tableKey + QStringLiteral("/children/") + QString::number(t.children.size() - 1);
    }
    default:
        return QString();
    }
}

// Removes a part and returns the key of its neighbour or, if it was the last one, of its
// container. Containers, the page and the label cannot be removed; for them and for unknown keys
// the result is empty.
QString ProjectOutline::remove(const QString& key)
{
    Ref r = resolve(m_project, key);
    switch (r.kind) {
    case Ref::Font:
        // Fonts have no position, hence no neighbour to select, and the container is returned.
        // Parts that refer to the font by name are not touched.
        m_project.fonts.remove(r.fontName);
        return QStringLiteral("fonts");
    case Ref::Text: return removeItem(*r.texts, r.index, r.containerKey);
    case Ref::Object: return removeItem(*r.objects, r.index, r.containerKey);
    case Ref::Table:
        // The kind alone does not say where a table lies; body is set only for one at the top
        // level.
        if (r.body)
            return removeItem(*r.body, r.index, r.containerKey);
        if (r.children)
            return removeItem(*r.children, r.index, r.containerKey);
        return QString();
    case Ref::Chart: return removeItem(m_project.body, r.index, r.containerKey);
    case Ref::Line: return removeItem(*r.lines, r.index, r.containerKey);
    case Ref::Column: return removeItem(r.line->columns, r.index, r.containerKey);
    case Ref::Group: return removeItem(*r.groups, r.index, r.containerKey);
    case Ref::Sum: return removeItem(*r.sums, r.index, r.containerKey);
    default: return QString();
    }
}

// Moves a part within its own list and returns its new key: "body/0/sums/2" with a delta of -1
// gives "body/0/sums/1". At the edge of the list nothing happens and the result is empty. Fonts
// have no order and cannot be moved.
QString ProjectOutline::move(const QString& key, int delta)
{
    Ref r = resolve(m_project, key);
    int to = -1;
    switch (r.kind) {
    case Ref::Text: to = moveItem(*r.texts, r.index, delta); break;
    case Ref::Object: to = moveItem(*r.objects, r.index, delta); break;
    case Ref::Table: to = r.body ? moveItem(*r.body, r.index, delta) : r.children ? moveItem(*r.children, r.index, delta) : -1; break;
    case Ref::Chart: to = moveItem(m_project.body, r.index, delta); break;
    case Ref::Line: to = moveItem(*r.lines, r.index, delta); break;
    case Ref::Column: to = moveItem(r.line->columns, r.index, delta); break;
    case Ref::Group: to = moveItem(*r.groups, r.index, delta); break;
    case Ref::Sum: to = moveItem(*r.sums, r.index, delta); break;
    default: break;
    }
    return to < 0 ? QString() : r.containerKey + QLatin1Char('/') + QString::number(to);
}

// Puts a copy of the part on the clipboard, independent of later changes to the original. If the
// key names a container or nothing, the result is false and the previous content stays.
bool ProjectOutline::copy(const QString& key)
{
    Ref r = resolve(m_project, key);
    switch (r.kind) {
    case Ref::Font: m_clipboard = std::pair<QString, PageFont>(r.fontName, m_project.fonts.value(r.fontName)); return true;
    case Ref::Text: m_clipboard = (*r.texts)[r.index]; return true;
    case Ref::Object: m_clipboard = (*r.objects)[r.index]; return true;
    // Tables are stored as ReportElement, like charts, wherever they lie. A child table can thus
    // be pasted into the body, and a table from the body among children.
    case Ref::Table: m_clipboard = ReportElement(*r.table); return true;
    case Ref::Chart: m_clipboard = ReportElement(*r.chart); return true;
    case Ref::Line: m_clipboard = *r.line; return true;
    case Ref::Column: m_clipboard = *r.column; return true;
    case Ref::Group: m_clipboard = *r.group; return true;
    case Ref::Sum: m_clipboard = *r.sum; return true;
    default: return false;
    }
}

// The type of the clipboard content decides what is inserted; the key only decides where. The
// content is copied out, so it can be pasted repeatedly. Apart from fonts, parts keep their names,
// so a name may then occur twice.
QString ProjectOutline::paste(const QString& key)
{
    if (!m_clipboard)
        return QString();
    ReportProject& p = m_project;
    Ref r = resolve(p, key);
    const int at = r.kind == Ref::Line || r.kind == Ref::Text || r.kind == Ref::Object || r.kind == Ref::Group
                           || r.kind == Ref::Sum || r.kind == Ref::Column || r.kind == Ref::Table || r.kind == Ref::Chart
                       ? r.index
                       : -1;
    return std::visit(
        [&](const auto& item) -> QString {
            using T = std::decay_t<decltype(item)>;
            if constexpr (std::is_same_v<T, ReportText>) {
                if (!r.texts)
                    return QString();
                // The text lists lie at the top level, so the first step of the key is the whole
                // container key.
                const QString container = key.section(QLatin1Char('/'), 0, 0);
                return container + QLatin1Char('/') + QString::number(insertAfter(*r.texts, at, item));
            } else if constexpr (std::is_same_v<T, ReportObject>) {
                // Free texts have just one list, so they can be pasted whatever is selected, at
                // the end if need be.
                return QStringLiteral("objects/") + QString::number(insertAfter(p.objects, r.kind == Ref::Object ? at : -1, item));
            } else if constexpr (std::is_same_v<T, ReportElement>) {
                if (r.kind == Ref::Children || (r.children && r.kind == Ref::Table)) {
                    // Only tables can be children, so a chart is refused here and not diverted to
                    // the body.
                    const auto* t = std::get_if<ReportTable>(&item);
                    if (!t)
                        return QString();
                    QVector<ReportTable>& c = r.kind == Ref::Children ? r.table->children : *r.children;
                    const QString ck = r.kind == Ref::Children ? r.tableKey + QStringLiteral("/children") : r.containerKey;
                    return ck + QLatin1Char('/') + QString::number(insertAfter(c, r.kind == Ref::Children ? -1 : at, *t));
                }
                return QStringLiteral("body/") + QString::number(insertAfter(p.body, r.body ? at : -1, item));
            } else if constexpr (std::is_same_v<T, ReportLine>) {
                if (!r.lines)
                    return QString();
                // With a column selected, the line goes to the end of the list that holds the
                // column's line.
                return r.linesKey + QLatin1Char('/') + QString::number(insertAfter(*r.lines, r.kind == Ref::Line ? at : -1, item));
            } else if constexpr (std::is_same_v<T, ReportColumn>) {
                if (!r.line)
                    return QString();
                return r.lineKey + QStringLiteral("/columns/")
                       + QString::number(insertAfter(r.line->columns, r.kind == Ref::Column ? at : -1, item));
            } else if constexpr (std::is_same_v<T, ReportGroup>) {
                // Any part of the table is enough as a target; the group goes behind a selected
                // group, otherwise to the end.
                if (!r.table)
                    return QString();
                return r.tableKey + QStringLiteral("/groups/")
                       + QString::number(insertAfter(r.table->groups, r.kind == Ref::Group ? at : -1, item));
            } else if constexpr (std::is_same_v<T, ReportSum>) {
                if (!r.table)
                    return QString();
                return r.tableKey + QStringLiteral("/sums/")
                       + QString::number(insertAfter(r.table->sums, r.kind == Ref::Sum ? at : -1, item));
            } else {
                // The remaining type is the pair of font name and font. A new name is needed
                // because the name is the key in the map, and inserting under the old one would
                // replace the existing font. "Kopf" becomes "Kopf Kopie 1", then "Kopf Kopie 2".
                const QString name = freeName(p.fonts.keys(), item.first + QStringLiteral(" Kopie "));
                p.fonts.insert(name, item.second);
                return QStringLiteral("fonts/") + name;
            }
        },
        *m_clipboard);
}

} // namespace fq::designer
