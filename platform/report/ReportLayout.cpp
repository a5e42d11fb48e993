#include "platform/report/ReportLayout.h"

#include "platform/pages/PageRender.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"

#include <algorithm>
#include <cmath>

namespace fq::report {

namespace {

constexpr double CellPadX = 0.8;      // mm between a cell's text and its column edges
constexpr double CellPadY = 0.4;
constexpr double ChartGap = 2.0;      // mm around the bars of a chart
constexpr int MaxProblems = 50;       // a project broken in every line need not list each line
const QColor ErrorColor(200, 0, 0);
const QColor BarColor(70, 110, 160);
const QColor GridColor(200, 200, 200);
// The least sizes of a chart's caption and labels, in points: a printed page's caption and text.
constexpr double ChartTitlePt = 11.0;
constexpr double ChartLabelPt = 8.0;

// While a project's texts are evaluated and formatted, numbers print in its number format; the program's holds
// again once they are.
class ZahlformatDesProjekts {
public:
    explicit ZahlformatDesProjekts(const std::optional<RegionalFormat>& format)
        : m_vorher(format ? std::optional(regionalFormat()) : std::nullopt)
    {
        if (format)
            setRegionalFormat(*format);
    }
    ~ZahlformatDesProjekts()
    {
        if (m_vorher)
            setRegionalFormat(*m_vorher);
    }
    ZahlformatDesProjekts(const ZahlformatDesProjekts&) = delete;
    ZahlformatDesProjekts& operator=(const ZahlformatDesProjekts&) = delete;

private:
    std::optional<RegionalFormat> m_vorher;
};

// An exported cell keeps the kind of what it prints: a date as a date and a number as a number, each with the
// mask it is printed with; a text that reads exactly as the program prints a number without a mask ("136,8", a
// figure a report form hands over as text) as that number in the general format.
void keepKind(ExportCell& cell, const Variant& value, const QString& mask)
{
    if (value.isDate()) {
        cell.date = value.toDouble();
        cell.format = mask;
    } else if (value.isNumeric() && value.type() != VarType::Boolean) {
        // The sheet holds the figure as printed, not the sum's last binary digits ("799.56", not 799.5599999999999).
        cell.number = FormatRounded(value.toDouble(), mask);
        cell.format = mask;
    } else if (value.isString() && IsNumeric(Variant(cell.text))) {
        const double figure = CDbl(Variant(cell.text));
        if (CStr(Variant(figure)) == cell.text) {
            cell.number = figure;
            cell.format.clear();
        }
    }
}

// `text` broken at its blanks into lines of at most `width` mm in `font` (a word wider than that on a line of its own).
QStringList brokenAtBlanks(const QString& text, const PageFont& font, double width)
{
    QStringList lines;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!lines.isEmpty() && textWidthMm(font, lines.last() + QLatin1Char(' ') + word) <= width + 1e-6)
            lines.last() += QLatin1Char(' ') + word;
        else
            lines << word;
    }
    return lines;
}

bool fitsOn(const QStringList& lines, int count, const PageFont& font, double width)
{
    if (lines.size() > count)
        return false;
    for (const QString& l : lines)
        if (textWidthMm(font, l) > width + 1e-6)
            return false;
    return true;
}

// The lines of a text that must fit `width` mm on at most `count` lines: on one line at `font`'s size when it fits
// there, else broken at its blanks at the largest size down to `least` points at which it fits; at `least` the
// last line takes the rest (and is cut at the edge).
QStringList fittedLines(const QString& text, PageFont& font, double width, int count, double least)
{
    if (textWidthMm(font, text) <= width + 1e-6)
        return {text};
    QStringList lines = brokenAtBlanks(text, font, width);
    while (!fitsOn(lines, count, font, width) && font.sizePt - 0.5 >= least - 1e-9) {
        font.sizePt -= 0.5;
        lines = brokenAtBlanks(text, font, width);
    }
    while (lines.size() > count) {
        const QString last = lines.takeLast();
        lines.last() += QLatin1Char(' ') + last;
    }
    return lines;
}

QString withoutTrailingBlanks(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end);
}

// The height of the lines [first, end) of a laid-out text, from the top of the first.
double partHeight(const std::vector<WrappedLine>& lines, size_t first, size_t end)
{
    return end <= first ? 0 : lines[end - 1].topMm + lines[end - 1].heightMm - lines[first].topMm;
}

// Where `text`, the part of a laid-out cell's text from its line `first` on (beginning at `offset` of the whole
// text), is cut so that the part before the cut takes at most `room` mm: at the start of one of its lines, the
// last at which that part, measured on its own as it is drawn, fits (0 when not even the first line does). Only
// the lines that fit are looked at, and only the part before the cut is laid out again.
int cutWithin(const std::vector<WrappedLine>& lines, size_t first, int offset, const QString& text,
              const PageFont& font, double width, double room)
{
    size_t end = first;
    while (end < lines.size() && partHeight(lines, first, end + 1) <= room + 1e-6)
        ++end;
    if (end == lines.size())
        return int(text.size());
    for (; end > first; --end) {
        const WrappedLine& last = lines[end - 1];
        if (wrappedTextSizeMm(font, text.left(last.start + last.length - offset), width).height() <= room + 1e-6)
            return lines[end].start - offset;
    }
    return 0;
}

// The height of `text` in the cell of `run`: its wrapped lines, or one line.
double runHeight(const TextRun& run, const QString& text)
{
    return run.wordWrap ? wrappedTextSizeMm(run.font, text, run.box.width()).height() : lineSpacingMm(run.font);
}

// A round step of the value axis that divides 0 to `top` into about five parts: 1, 2 or 5 times a power of ten.
double chartStep(double top)
{
    if (!(top > 0) || !std::isfinite(top))
        return 1.0;
    const double raw = top / 5;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0})
        if (m * power >= raw * (1 - 1e-9))
            return m * power;
    return 10 * power;
}

Qt::Alignment qtAlign(TextAlign a)
{
    switch (a) {
    case TextAlign::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case TextAlign::Centre: return Qt::AlignHCenter | Qt::AlignVCenter;
    case TextAlign::Left: break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

void shift(PageItem& item, double dx, double dy)
{
    std::visit(
        [dx, dy](auto& i) {
            using T = std::decay_t<decltype(i)>;
            if constexpr (std::is_same_v<T, TextRun>)
                i.box.translate(dx, dy);
            else if constexpr (std::is_same_v<T, LineItem>) {
                i.from += QPointF(dx, dy);
                i.to += QPointF(dx, dy);
            } else if constexpr (std::is_same_v<T, ShapeItem>) {
                for (std::vector<QPointF>& ring : i.rings)
                    for (QPointF& p : ring)
                        p += QPointF(dx, dy);
            } else
                i.rect.translate(dx, dy);
        },
        item);
}

// Whether lines may follow a table's last record when its group changes or the table ends.
bool hasFooters(const ReportTable& table)
{
    return !table.footer.isEmpty() || std::any_of(table.groups.begin(), table.groups.end(),
                                                  [](const ReportGroup& g) { return !g.footer.isEmpty(); });
}

void collectText(const QString& text, QSet<QString>& names)
{
    Expression::parse(text).collectNames(names);
}

void collectLines(const QVector<ReportLine>& lines, QSet<QString>& names)
{
    for (const ReportLine& l : lines) {
        collectText(l.condition, names);
        for (const ReportColumn& c : l.columns)
            collectText(c.expression, names);
    }
}

void collectTable(const ReportTable& t, QSet<QString>& names)
{
    collectText(t.condition, names);
    collectLines(t.lines, names);
    collectLines(t.footer, names);
    for (const ReportGroup& g : t.groups) {
        collectText(g.expression, names);
        collectLines(g.header, names);
        collectLines(g.footer, names);
    }
    for (const ReportSum& s : t.sums) {
        collectText(s.expression, names);
        collectText(s.condition, names);
    }
    for (const ReportTable& c : t.children)
        collectTable(c, names);
}

} // namespace

QSet<QString> usedNames(const ReportProject& project)
{
    QSet<QString> names;
    for (const auto* texts : {&project.pageHeader, &project.pageFooter, &project.reportHeader})
        for (const ReportText& t : *texts) {
            collectText(t.expression, names);
            collectText(t.condition, names);
        }
    for (const ReportObject& o : project.objects) {
        collectText(o.text.expression, names);
        collectText(o.text.condition, names);
    }
    for (const ReportElement& e : project.body) {
        if (const auto* t = std::get_if<ReportTable>(&e))
            collectTable(*t, names);
        else {
            const auto& c = std::get<ReportChart>(e);
            for (const QString* s : {&c.title, &c.category, &c.value, &c.condition})
                collectText(*s, names);
        }
    }
    return names;
}

// Names as an expression sees them: the table's sums first, then the fields, then the variables.
class ReportLayout::Scope : public ExpressionScope {
public:
    Scope(const ReportLayout& layout, const Values* sums, const Values& fields, bool continued = false)
        : m_layout(layout), m_sums(sums), m_fields(fields), m_continued(continued) {}

    const Variant* find(const QString& name) const override
    {
        if (m_sums) {
            auto it = m_sums->constFind(name);
            if (it != m_sums->constEnd())
                return &*it;
        }
        auto it = m_fields.constFind(name);
        if (it != m_fields.constEnd())
            return &*it;
        it = m_layout.m_variables.constFind(name);
        return it != m_layout.m_variables.constEnd() ? &*it : nullptr;
    }
    int pageNumber() const override
    {
        // Lines are evaluated when queued, before they are placed: a record always starts on the current page
        // or the next one, and page headers are evaluated when their page starts.
        return std::max(1, m_layout.m_document.pageCount() + (m_layout.m_pageOpen ? 0 : 1));
    }
    bool continued() const override { return m_continued; }

private:
    const ReportLayout& m_layout;
    const Values* m_sums;
    const Values& m_fields;
    bool m_continued;
};

ReportLayout::ReportLayout(const ReportProject& project, const Values& fields, const Values& variables)
    : m_project(project), m_fields(fields), m_variables(variables)
{
    m_document.title = project.title;
    // A label sheet has no place for a report header: every block there is one label.
    m_reportHeaderDone = project.kind == ReportProject::Kind::Label;
}

const Expression& ReportLayout::expression(const QString& text)
{
    auto it = m_expressions.find(text);
    if (it == m_expressions.end())
        it = m_expressions.insert(text, Expression::parse(text));
    return *it;
}

QString ReportLayout::dateText(const Variant& date, const QString& mask)
{
    constexpr int MaxDatesPerMask = 4096;   // a long run of distinct dates starts the mask's store anew
    QHash<double, QString>& texts = m_dateTexts[mask];
    const double serial = date.toDouble();
    auto it = texts.constFind(serial);
    if (it != texts.constEnd())
        return *it;
    const QString text = Format(date, mask);
    if (texts.size() >= MaxDatesPerMask)
        texts.clear();
    texts.insert(serial, text);
    return text;
}

ReportLayout::FontInfo ReportLayout::fontInfo(const QString& name) const
{
    auto it = m_fonts.find(name);
    if (it == m_fonts.end()) {
        FontInfo info;
        info.font = m_project.font(name);
        info.lineHeight = lineSpacingMm(info.font) + 2 * CellPadY;
        it = m_fonts.insert(name, info);
    }
    return *it;
}

void ReportLayout::problem(const QString& message)
{
    if (m_problems.size() < MaxProblems && !m_problems.contains(message))
        m_problems.append(message);
}

Variant ReportLayout::value(const QString& text, const ExpressionScope& scope, bool* failed)
{
    Expression::Held unused;
    return value(text, scope, failed, unused);
}

Variant ReportLayout::value(const QString& text, const ExpressionScope& scope, bool* failed, Expression::Held& held)
{
    const ZahlformatDesProjekts zahlformat(m_project.zahlformat);
    *failed = false;
    try {
        return expression(text).evaluate(scope, held);
    } catch (const ExpressionError& e) {
        problem(e.message());
        *failed = true;
        return Variant(errorText(e.message()));
    }
}

bool ReportLayout::holds(const QString& condition, const ExpressionScope& scope)
{
    try {
        return expression(condition).test(scope);
    } catch (const ExpressionError& e) {
        problem(e.message());
        return false;
    }
}

double ReportLayout::bodyWidth() const
{
    Page probe;
    probe.paper = m_project.page.paper;
    probe.orientation = m_project.page.orientation;
    return probe.size().width() - m_project.page.marginLeft - m_project.page.marginRight;
}

ReportLayout::Line ReportLayout::textLine(const ReportText& text, const ExpressionScope& scope, double left,
                                          double width)
{
    const ZahlformatDesProjekts zahlformat(m_project.zahlformat);
    const FontInfo f = fontInfo(text.font);
    bool failed = false;
    const Variant v = value(text.expression, scope, &failed);
    TextRun run;
    run.box = QRectF(left, 0, width, f.lineHeight);
    run.text = v.isNull() ? QString() : CStr(v);
    run.font = f.font;
    run.alignment = qtAlign(text.align);
    run.clip = true;
    if (failed)
        run.color = ErrorColor;
    Line line;
    line.height = f.lineHeight;
    // A text that may wrap stands whole: broken at its blanks into the width, its line as tall as its lines.
    if (text.wrap && !run.text.isEmpty()) {
        QStringList lines;
        for (const QString& absatz : run.text.split(QLatin1Char('\n')))
            lines += absatz.trimmed().isEmpty() ? QStringList{QString()} : brokenAtBlanks(absatz, f.font, width);
        run.text = lines.join(QLatin1Char('\n'));
        run.wordWrap = true;
        run.alignment = (run.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
        line.height = std::max(f.lineHeight, wrappedTextSizeMm(f.font, run.text, width).height() + 2 * CellPadY);
        run.box.setHeight(line.height);
    }
    if (!run.text.isEmpty())
        line.items.emplace_back(std::move(run));
    return line;
}

ExportCell ReportLayout::cell(const ReportColumn& c, const ExpressionScope& scope, bool& failed)
{
    const ZahlformatDesProjekts zahlformat(m_project.zahlformat);
    Expression::Held held;
    const Variant v = value(c.expression, scope, &failed, held);
    ExportCell cell;
    cell.format = c.format;
    cell.widthMm = c.widthMm;
    if (failed) {
        cell.text = v.toString();
    } else if (!v.isNull()) {
        try {
            cell.text = c.format.isEmpty() ? CStr(v) : v.isDate() ? dateText(v, c.format) : Format(v, c.format);
            keepKind(cell, held.value ? *held.value : v, held.value ? held.mask : c.format);
        } catch (const RuntimeError& e) {
            failed = true;
            cell.text = errorText(e.description());
            problem(e.description());
        }
    }
    return cell;
}

ReportLayout::FontInfo ReportLayout::columnFont(const ReportLine& def, const ReportColumn& c) const
{
    return fontInfo(c.font.isEmpty() ? def.font : c.font);
}

double ReportLayout::leastHeight(const ReportLine& def) const
{
    double height = fontInfo(def.font).lineHeight;
    for (const ReportColumn& c : def.columns)
        height = std::max(height, columnFont(def, c).lineHeight);
    return height;
}

double ReportLayout::lineHeight(const ReportLine& def, const QStringList& texts) const
{
    double height = leastHeight(def);
    for (int i = 0; i < def.columns.size(); ++i) {
        const ReportColumn& c = def.columns[i];
        if (c.wrap && !texts[i].isEmpty())
            height = std::max(height, wrappedTextSizeMm(columnFont(def, c).font, texts[i], cellWidth(c)).height()
                                          + 2 * CellPadY);
    }
    return height;
}

double ReportLayout::measuredHeight(const ReportLine& def, const ExpressionScope& scope)
{
    QStringList texts;
    for (const ReportColumn& c : def.columns) {
        bool failed = false;
        texts << (c.wrap ? cell(c, scope, failed).text : QString());
    }
    // A header a page repeats is measured at every page it may start, with the same texts each time.
    constexpr int MaxMeasured = 4096;
    const auto key = std::make_pair(&def, texts);
    auto it = m_measuredHeights.constFind(key);
    if (it != m_measuredHeights.constEnd())
        return *it;
    if (m_measuredHeights.size() >= MaxMeasured)
        m_measuredHeights.clear();
    return *m_measuredHeights.insert(key, lineHeight(def, texts));
}

double ReportLayout::cellWidth(const ReportColumn& c) { return std::max(0.0, c.widthMm - 2 * CellPadX); }

ReportLayout::Line ReportLayout::tableLine(const ReportTable& table, const ReportLine& def,
                                           const ExpressionScope& scope)
{
    Line line;
    line.table = &table;
    line.row = ExportRow();
    line.leastHeight = leastHeight(def);
    QStringList texts;
    double x = bodyLeft();
    for (const ReportColumn& c : def.columns) {
        bool failed = false;
        ExportCell cell = this->cell(c, scope, failed);
        cell.xMm = x - bodyLeft();
        TextRun run;
        run.box = QRectF(x + CellPadX, CellPadY, cellWidth(c), 0);
        run.text = cell.text;
        run.font = columnFont(def, c).font;
        // Cells keep to the top, so that the cells beside a wrapped one start on its first line.
        run.alignment = (qtAlign(c.align) & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
        run.clip = true;
        run.wordWrap = c.wrap;
        if (failed)
            run.color = ErrorColor;
        texts << cell.text;
        if (!run.text.isEmpty())
            line.items.emplace_back(std::move(run));
        line.row->append(std::move(cell));
        x += c.widthMm;
    }
    const double height = lineHeight(def, texts);
    for (PageItem& item : line.items)
        std::get<TextRun>(item).box.setHeight(height - 2 * CellPadY);
    if (def.ruleAbove)
        line.items.emplace_back(LineItem{QPointF(bodyLeft(), 0), QPointF(x, 0)});
    if (def.ruleBelow)
        line.items.emplace_back(LineItem{QPointF(bodyLeft(), height), QPointF(x, height)});
    line.height = height;
    return line;
}

ReportLine ReportLayout::captionDefinition(const ReportTable& table)
{
    ReportLine def;
    def.font = table.captionFont;
    def.ruleBelow = true;
    for (ReportColumn c : table.lines.value(0).columns) {
        // A caption is plain text, not an expression.
        c.expression = QLatin1Char('"') + QString(c.caption).replace(QLatin1Char('"'), QLatin1String("\"\""))
                       + QLatin1Char('"');
        c.format.clear();
        c.font.clear();
        def.columns.append(c);
    }
    return def;
}

ReportLayout::Line ReportLayout::captionLine(const ReportTable& table)
{
    const Scope scope(*this, nullptr, m_fields);
    Line line = tableLine(table, captionDefinition(table), scope);
    if (m_exportedCaptions.contains(&table))
        line.row.reset();
    return line;
}

double ReportLayout::captionHeight(const ReportTable& table)
{
    auto it = m_captionHeights.constFind(&table);
    if (it == m_captionHeights.constEnd()) {
        QStringList captions;
        for (const ReportColumn& c : table.lines.value(0).columns)
            captions << c.caption;
        it = m_captionHeights.insert(&table, lineHeight(captionDefinition(table), captions));
    }
    return *it;
}

void ReportLayout::appendLines(Block& block, const ReportTable& table, const QVector<ReportLine>& lines,
                               const ExpressionScope& scope, const Openers& openers, int openLevels)
{
    for (const ReportLine& l : lines)
        if (holds(l.condition, scope)) {
            Line line = tableLine(table, l, scope);
            line.pageBreakAfter = l.pageBreakAfter;
            line.openers = openers;
            line.openLevels = openLevels;
            block.push_back(std::move(line));
        }
}

double ReportLayout::pageStart(const Line& first, std::vector<Line>* lines)
{
    const ReportTable& table = *first.table;
    double height = 0;
    if (table.captions) {
        if (lines) {
            lines->push_back(captionLine(table));
            height += lines->back().height;
        } else {
            height += captionHeight(table);
        }
    }
    if (!m_tablesPlaced.contains(&table) || !first.openers)
        return height;
    // A header that would leave no room beneath it for a line of its group is not repeated: it printed once,
    // whole, where its group began.
    const double room = m_bodyBottom - m_bodyTop - first.leastHeight;
    for (int level = 0; level < first.openLevels && level < table.groups.size(); ++level) {
        const ReportGroup& group = table.groups[level];
        if (!group.repeatHeader)
            continue;
        const Opener& opener = first.openers->at(level);
        const Scope scope(*this, &opener.sums, opener.fields, true);
        for (const ReportLine& def : group.header) {
            if (!holds(def.condition, scope))
                continue;
            std::optional<Line> line;
            if (lines)
                line = tableLine(table, def, scope);
            const double h = line ? line->height : measuredHeight(def, scope);
            if (height + h > room + 1e-6)
                continue;
            height += h;
            if (line) {
                // The spreadsheet holds every line once.
                line->row.reset();
                lines->push_back(std::move(*line));
            }
        }
    }
    return height;
}

std::vector<ReportLayout::Line> ReportLayout::pageStartLines(const Line& first)
{
    std::vector<Line> lines;
    pageStart(first, &lines);
    return lines;
}

void ReportLayout::appendGroupFooters(Block& block, const ReportTable& table, TableState& state, int fromLevel)
{
    const Scope previous(*this, &state.sums, state.previousFields);
    for (int i = int(table.groups.size()) - 1; i >= fromLevel; --i) {
        // A footer still belongs inside its own group.
        const size_t before = block.size();
        appendLines(block, table, table.groups[i].footer, previous, state.openers, i + 1);
        for (size_t k = before; k < block.size(); ++k)
            block[k].footing = true;
        for (const ReportSum& s : table.sums)
            if (!s.resetGroup.isEmpty() && s.resetGroup == table.groups[i].name)
                state.sums.insert(s.name, Variant(0.0));
    }
}

void ReportLayout::queue(Block&& block, const Values& fields)
{
    if (block.empty())
        return;
    for (Line& l : block)
        l.fields = fields;
    m_queue.push_back(std::move(block));
}

void ReportLayout::addRecord(const ReportTable& table)
{
    TableState& state = m_tables[&table];
    if (!state.any)
        for (const ReportSum& s : table.sums)
            state.sums.insert(s.name, Variant(0.0));
    const Scope scope(*this, &state.sums, m_fields);
    if (!holds(table.condition, scope))
        return;

    if (!m_reportHeaderDone) {
        m_reportHeaderDone = true;
        Block header;
        for (const ReportText& t : m_project.reportHeader)
            if (holds(t.condition, scope))
                header.push_back(textLine(t, scope, bodyLeft(), bodyWidth()));
        queue(std::move(header), m_fields);
    }

    QVector<QString> keys;
    for (const ReportGroup& g : table.groups) {
        bool failed = false;
        const Variant v = value(g.expression, scope, &failed);
        keys.append(v.isNull() ? QString() : v.toString());
    }
    int changed = 0;
    if (state.any) {
        changed = int(keys.size());
        for (int i = 0; i < keys.size(); ++i)
            if (keys[i] != state.groupKeys.value(i)) {
                changed = i;
                break;
            }
        Block footers;
        appendGroupFooters(footers, table, state, changed);
        queue(std::move(footers), state.previousFields);
    }
    state.groupKeys = keys;

    for (const ReportSum& s : table.sums) {
        if (!holds(s.condition, scope))
            continue;
        bool failed = false;
        const Variant v = value(s.expression, scope, &failed);
        if (failed || v.isNull())
            continue;
        try {
            state.sums.insert(s.name, Variant(state.sums.value(s.name).toDouble() + CDbl(v)));
        } catch (const RuntimeError& e) {
            problem(QStringLiteral("%1: %2").arg(s.name, e.description()));
        }
    }

    const int groupCount = int(table.groups.size());
    if (changed < groupCount || !state.openers) {
        // Lines queued before keep the groups they were made in: a new group gets a new list.
        auto openers = std::make_shared<QVector<Opener>>(state.openers ? *state.openers : QVector<Opener>());
        openers->resize(groupCount);
        for (int i = changed; i < groupCount; ++i)
            (*openers)[i] = Opener{m_fields, state.sums};
        state.openers = std::move(openers);
    }
    Block record;
    for (int i = changed; i < groupCount; ++i)
        appendLines(record, table, table.groups[i].header, scope, state.openers, i);
    for (Line& l : record)
        l.heading = true;
    appendLines(record, table, table.lines, scope, state.openers, groupCount);
    queue(std::move(record), m_fields);
    state.previousFields = m_fields;
    state.any = true;
}

void ReportLayout::closeTable(const ReportTable& table)
{
    auto it = m_tables.find(&table);
    if (it == m_tables.end())
        return;
    TableState state = std::move(*it);
    m_tables.erase(it);
    if (!state.any)
        return;
    Block block;
    appendGroupFooters(block, table, state, 0);
    const Scope scope(*this, &state.sums, state.previousFields);
    appendLines(block, table, table.footer, scope);
    for (Line& l : block)
        l.footing = true;
    queue(std::move(block), state.previousFields);
}

void ReportLayout::addDrawing(const ReportDrawing& drawing)
{
    Line line;
    line.height = drawing.heightMm;
    line.leastHeight = drawing.heightMm;
    line.items = drawing.items;
    for (PageItem& item : line.items)
        shift(item, bodyLeft(), 0);
    Block block;
    block.push_back(std::move(line));
    queue(std::move(block), m_fields);
}

QSizeF ReportLayout::bodySize() const
{
    Page probe;
    probe.paper = m_project.page.paper;
    probe.orientation = m_project.page.orientation;
    double frame = m_project.page.marginTop + m_project.page.marginBottom;
    for (const ReportText& t : m_project.pageHeader)
        frame += fontInfo(t.font).lineHeight;
    for (const ReportText& t : m_project.pageFooter)
        frame += fontInfo(t.font).lineHeight;
    return {bodyWidth(), probe.size().height() - frame};
}

void ReportLayout::addChartValue(const ReportChart& chart)
{
    const Scope scope(*this, nullptr, m_fields);
    if (!holds(chart.condition, scope))
        return;
    bool failed = false;
    const Variant category = value(chart.category, scope, &failed);
    const Variant amount = value(chart.value, scope, &failed);
    if (failed || amount.isNull())
        return;
    ChartState& state = m_charts[&chart];
    const QString key = category.isNull() ? QString() : category.toString();
    auto it = state.index.constFind(key);
    if (it == state.index.constEnd()) {
        it = state.index.insert(key, int(state.bars.size()));
        state.bars.append({key, 0.0});
    }
    try {
        state.bars[*it].second += CDbl(amount);
    } catch (const RuntimeError& e) {
        problem(QStringLiteral("%1: %2").arg(chart.name, e.description()));
    }
}

void ReportLayout::closeChart(const ReportChart& chart)
{
    const ChartState state = m_charts.take(&chart);
    if (state.bars.isEmpty())
        return;
    // A chart is read at page width on the screen and shown on paper: its caption and its labels never come out
    // smaller than a printed page's text, whatever small font the project gives it.
    const FontInfo f = fontInfo(chart.font);
    PageFont labelFont = f.font;
    labelFont.sizePt = std::max(labelFont.sizePt, ChartLabelPt);
    PageFont titleFont = labelFont;
    titleFont.sizePt = std::max(f.font.sizePt, ChartTitlePt);
    titleFont.bold = true;
    const double labelHeight = lineSpacingMm(labelFont) + 2 * CellPadY;
    const double left = bodyLeft();
    const double width = bodyWidth();
    Line line;
    line.height = chart.heightMm;
    const Scope scope(*this, nullptr, m_fields);
    double top = 0;
    if (!chart.title.isEmpty()) {
        ReportText title{chart.title, TextAlign::Centre, chart.font, QString()};
        const double titleHeight = lineSpacingMm(titleFont) + 2 * CellPadY;
        Line t = textLine(title, scope, left, width);
        for (PageItem& item : t.items) {
            if (auto* run = std::get_if<TextRun>(&item)) {
                run->font = titleFont;
                run->box.setHeight(titleHeight);
            }
            line.items.push_back(std::move(item));
        }
        top = titleHeight + ChartGap;
    }
    double maxValue = 0;
    for (const auto& bar : state.bars)
        maxValue = std::max(maxValue, bar.second);
    // The value axis: round steps from 0 to the first step at or above the highest bar.
    const double step = chartStep(maxValue);
    const int steps = std::max(1, int(std::ceil(maxValue / step - 1e-9)));
    const double axisTop = steps * step;
    const auto figure = [&](double v) {
        return chart.format.isEmpty() ? CStr(Variant(v)) : Format(Variant(v), chart.format);
    };
    double scaleWidth = 0;
    for (int k = 0; k <= steps; ++k)
        scaleWidth = std::max(scaleWidth, textWidthMm(labelFont, figure(k * step)) + 2 * CellPadX);
    const double plotLeft = left + scaleWidth;
    const double plotWidth = left + width - plotLeft;
    // Two lines under each bar for its category: a long name breaks at its blanks before it gets smaller.
    const double baseY = chart.heightMm - 2 * labelHeight;
    const double plotTop = top + labelHeight;            // room for the value over the highest bar
    const auto yOf = [&](double v) { return baseY - (baseY - plotTop) * v / axisTop; };
    for (int k = 0; k <= steps; ++k) {
        const double y = yOf(k * step);
        if (k > 0)
            line.items.emplace_back(LineItem{QPointF(plotLeft, y), QPointF(plotLeft + plotWidth, y), 0.0, GridColor});
        TextRun tick;
        tick.box = QRectF(left, y - labelHeight / 2, scaleWidth - CellPadX, labelHeight);
        tick.text = figure(k * step);
        tick.font = labelFont;
        tick.alignment = Qt::AlignRight | Qt::AlignVCenter;
        line.items.emplace_back(tick);
    }
    line.items.emplace_back(LineItem{QPointF(plotLeft, plotTop), QPointF(plotLeft, baseY)});
    line.items.emplace_back(LineItem{QPointF(plotLeft, baseY), QPointF(plotLeft + plotWidth, baseY)});
    const double slot = (plotWidth - 2 * ChartGap) / state.bars.size();
    for (int i = 0; i < state.bars.size(); ++i) {
        const auto& [category, amount] = state.bars[i];
        const double x = plotLeft + ChartGap + i * slot;
        const double h = maxValue > 0 && amount > 0 ? baseY - yOf(amount) : 0;
        RectItem bar;
        bar.rect = QRectF(x + slot * 0.15, baseY - h, slot * 0.7, h);
        bar.penStyle = Qt::NoPen;
        bar.brushColor = BarColor;
        line.items.emplace_back(bar);
        TextRun label;
        label.font = labelFont;
        label.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
        label.clip = true;
        const QStringList labelLines = fittedLines(category, label.font, slot, 2, f.font.sizePt);
        const double rowHeight = lineSpacingMm(label.font) + 2 * CellPadY;
        for (int k = 0; k < labelLines.size(); ++k) {
            label.box = QRectF(x, baseY + k * rowHeight, slot, rowHeight);
            label.text = labelLines[k];
            line.items.emplace_back(label);
        }
        TextRun value = label;
        value.font = labelFont;
        value.text = figure(amount);
        fittedLines(value.text, value.font, slot, 1, f.font.sizePt);
        value.box = QRectF(x, baseY - h - labelHeight, slot, labelHeight);
        line.items.emplace_back(value);
    }
    Block block;
    block.push_back(std::move(line));
    queue(std::move(block), m_fields);
}

double ReportLayout::linesHeight(const Block& block, QSet<const ReportTable*>& started)
{
    double h = 0;
    for (const Line& l : block) {
        if (l.table && !started.contains(l.table)) {
            started.insert(l.table);
            h += pageStartHeight(l);
        }
        h += l.height;
    }
    return h;
}

bool ReportLayout::footersFollow(const Block& block, const Block& next)
{
    return next.front().footing && next.front().table == block.back().table;
}

bool ReportLayout::keptTogether(const Block& block, const Block& next)
{
    return block.back().heading || footersFollow(block, next);
}

double ReportLayout::keptHeight(QSet<const ReportTable*> started)
{
    double h = 0;
    for (size_t i = 0; i < m_queue.size(); ++i) {
        h += linesHeight(m_queue[i], started);
        if (i + 1 == m_queue.size() || !keptTogether(m_queue[i], m_queue[i + 1]))
            break;
    }
    return h;
}

bool ReportLayout::waitsForLines() const
{
    if (m_finishing || m_queue.empty())
        return false;
    for (size_t i = 0; i + 1 < m_queue.size(); ++i)
        if (!keptTogether(m_queue[i], m_queue[i + 1]))
            return false;
    const Line& last = m_queue.back().back();
    if (!last.table || !m_tables.contains(last.table))
        return false;
    if (last.heading)
        return true;
    // A label holds its record alone: nothing waits there for a footer.
    return !last.footing && m_project.kind == ReportProject::Kind::List && hasFooters(*last.table);
}

double ReportLayout::pageStartHeight(const Line& line) { return pageStart(line, nullptr); }

std::optional<std::vector<int>> ReportLayout::cuts(Line& line, double room)
{
    if (!line.table)
        return std::nullopt;
    const double cellRoom = room - 2 * CellPadY;
    line.laidOut.resize(line.items.size());
    // Where each cell is cut: all of it here (its length), nothing here (0), or after the last of its wrapped
    // lines that fit.
    std::vector<int> at(line.items.size(), -1);
    bool anyHere = false;
    bool anyAfter = false;
    for (size_t i = 0; i < line.items.size(); ++i) {
        const auto* run = std::get_if<TextRun>(&line.items[i]);
        if (!run)
            continue;
        const int length = int(run->text.size());
        if (run->wordWrap) {
            LaidOut& laid = line.laidOut[i];
            if (!laid.lines)
                laid.lines = std::make_shared<const std::vector<WrappedLine>>(
                    wrappedLines(run->font, run->text, run->box.width()));
            const std::vector<WrappedLine>& lines = *laid.lines;
            at[i] = partHeight(lines, laid.first, lines.size()) <= cellRoom + 1e-6
                        ? length
                        : cutWithin(lines, laid.first, laid.offset, run->text, run->font, run->box.width(), cellRoom);
        } else {
            at[i] = runHeight(*run, run->text) <= cellRoom + 1e-6 ? length : 0;
        }
        anyHere = anyHere || at[i] > 0;
        anyAfter = anyAfter || at[i] < length;
    }
    if (!anyHere || !anyAfter)
        return std::nullopt;
    return at;
}

ReportLayout::Line ReportLayout::cutOff(Line& line, const std::vector<int>& cuts) const
{
    // The part here is the line up to the cut, and the spreadsheet holds the line once, where it begins; the page
    // break after it goes with the rest.
    std::vector<PageItem> items = std::move(line.items);
    std::vector<LaidOut> laidOut = std::move(line.laidOut);
    laidOut.resize(items.size());
    line.items.clear();
    line.laidOut.clear();
    Line here = line;
    here.pageBreakAfter = false;
    line.row.reset();
    std::vector<PageItem> after;
    std::vector<LaidOut> afterLaidOut;
    double hereText = 0;
    double afterText = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        PageItem& item = items[i];
        auto* run = std::get_if<TextRun>(&item);
        if (!run) {
            // The rule above the line opens its first part, the rule below closes its last.
            const auto* rule = std::get_if<LineItem>(&item);
            if (rule && rule->from.y() > 1e-6) {
                after.push_back(std::move(item));
                afterLaidOut.emplace_back();
            } else {
                here.items.push_back(std::move(item));
            }
            continue;
        }
        TextRun rest = *run;
        rest.text = run->text.mid(cuts[i]);
        run->text = withoutTrailingBlanks(run->text.left(cuts[i]));
        if (!rest.text.isEmpty()) {
            LaidOut left = std::move(laidOut[i]);
            afterText = std::max(afterText, restHeight(rest, left, cuts[i]));
            after.emplace_back(std::move(rest));
            afterLaidOut.push_back(std::move(left));
        }
        if (!run->text.isEmpty()) {
            hereText = std::max(hereText, runHeight(*run, run->text));
            here.items.push_back(std::move(item));
        }
    }
    here.height = std::max(line.leastHeight, hereText + 2 * CellPadY);
    line.height = std::max(line.leastHeight, afterText + 2 * CellPadY);
    line.items = std::move(after);
    line.laidOut = std::move(afterLaidOut);
    for (PageItem& item : here.items)
        if (auto* run = std::get_if<TextRun>(&item))
            run->box.setHeight(here.height - 2 * CellPadY);
    for (PageItem& item : line.items) {
        if (auto* run = std::get_if<TextRun>(&item)) {
            run->box.moveTop(CellPadY);
            run->box.setHeight(line.height - 2 * CellPadY);
        } else if (auto* rule = std::get_if<LineItem>(&item)) {
            rule->from.setY(line.height);
            rule->to.setY(line.height);
        }
    }
    return here;
}

double ReportLayout::restHeight(const TextRun& rest, LaidOut& laid, int cut) const
{
    // The rest begins at the start of one of the cell's lines: it goes on from there, the lines before it gone.
    if (laid.lines) {
        const std::vector<WrappedLine>& lines = *laid.lines;
        laid.offset += cut;
        while (laid.first < lines.size() && lines[laid.first].start < laid.offset)
            ++laid.first;
        const bool describesRest = laid.first < lines.size() && lines[laid.first].start == laid.offset;
        const double height = describesRest ? partHeight(lines, laid.first, lines.size()) : 0;
        // A rest that a page may hold whole is drawn as it is measured on its own: it is laid out on its own,
        // at the cost of a page's text. A longer one goes on being cut by the cell's lines.
        if (describesRest && height > m_bodyBottom - m_bodyTop)
            return height;
        laid = LaidOut();
    }
    return runHeight(rest, rest.text);
}

void ReportLayout::place(Line& line)
{
    if (line.table && !m_tablesOnPage.contains(line.table)) {
        m_tablesOnPage.insert(line.table);
        for (Line& head : pageStartLines(line)) {
            put(head, 0, m_y);
            m_y += head.height;
        }
        if (line.table->captions)
            m_exportedCaptions.insert(line.table);
    }
    if (line.table)
        m_tablesPlaced.insert(line.table);
    put(line, 0, m_y);
    m_y += line.height;
}

void ReportLayout::put(Line& line, double dx, double y)
{
    if (!line.fields.isEmpty())
        m_pageFields = line.fields;
    Page& page = m_document.pages.back();
    for (PageItem& item : line.items) {
        shift(item, dx, y);
        page.items.push_back(std::move(item));
    }
    if (line.row)
        m_exportRows.append(std::move(*line.row));
}

bool ReportLayout::placeLabels()
{
    const ReportLabelSetup& sheet = m_project.label;
    while (!m_queue.empty()) {
        if (!m_pageOpen)
            startPage();
        const int row = m_labelsOnPage / sheet.columns;
        const int column = m_labelsOnPage % sheet.columns;
        const double top = m_bodyTop + row * (sheet.heightMm + sheet.gapYMm);
        if (row >= sheet.rows || (m_labelsOnPage > 0 && top + sheet.heightMm > m_bodyBottom + 1e-6))
            return false;
        const double dx = column * (sheet.widthMm + sheet.gapXMm);
        double y = top + CellPadY;
        for (Line& line : m_queue.front()) {
            put(line, dx, y);
            y += line.height;
        }
        m_queue.pop_front();
        ++m_labelsOnPage;
        m_y = std::max(m_y, top + sheet.heightMm);
    }
    return true;
}

bool ReportLayout::placePending()
{
    if (m_project.kind == ReportProject::Kind::Label)
        return placeLabels();
    while (!m_queue.empty()) {
        if (waitsForLines())
            return true;
        if (!m_pageOpen)
            startPage();
        Block& block = m_queue.front();
        const bool emptyPage = m_y <= m_bodyTop + 1e-6;
        if (m_y + keptHeight(m_tablesOnPage) <= m_bodyBottom + 1e-6) {
            bool seitenende = false;
            for (Line& l : block) {
                place(l);
                seitenende = seitenende || l.pageBreakAfter;
            }
            m_queue.pop_front();
            // Nothing more fits on this page: what follows waits for the next one.
            if (seitenende)
                m_y = m_bodyBottom + 1;
            continue;
        }
        // What an empty page holds waits for the next one; what no page holds begins beneath the lines here.
        const bool noPageHolds = keptHeight({}) > m_bodyBottom - m_bodyTop + 1e-6;
        if (!(emptyPage || noPageHolds) || !placeLargerThanPage())
            return false;
    }
    return true;
}

ReportLayout::Fit ReportLayout::fit(size_t b, size_t k, double y, const QSet<const ReportTable*>& started)
{
    const Block& block = m_queue[b];
    Line& line = m_queue[b][k];
    const double body = m_bodyBottom - m_bodyTop;
    const double start = line.table ? pageStartHeight(line) : 0;
    const double room = m_bodyBottom - y - (line.table && !started.contains(line.table) ? start : 0);
    // The footers after a block's last line go along with it where a page holds them beside a line of it; else
    // those it holds and a line of the next, which goes on over the pages after it, so that no sum begins a page.
    double along = 0;
    if (k + 1 == block.size() && b + 1 < m_queue.size() && footersFollow(block, m_queue[b + 1]))
        for (const Line& footer : m_queue[b + 1]) {
            if (start + line.leastHeight + along + footer.height > body + 1e-6) {
                along += footer.leastHeight;
                break;
            }
            along += footer.height;
        }
    if (line.height + along <= room + 1e-6)
        return {Fit::Whole, {}};
    if (start + line.height + along <= body + 1e-6)
        return {};
    // No page holds it: what fits goes here, leaving room for the footers where the line itself fits.
    const bool fitsAlone = line.height <= room + 1e-6;
    if (std::optional<std::vector<int>> at = cuts(line, fitsAlone ? room - along : room))
        return {Fit::Part, std::move(*at)};
    return {fitsAlone ? Fit::Whole : Fit::None, {}};
}

bool ReportLayout::beginsHere()
{
    double y = m_y;
    QSet<const ReportTable*> started = m_tablesOnPage;
    for (size_t b = 0; b < m_queue.size(); ++b)
        for (size_t k = 0; k < m_queue[b].size(); ++k) {
            const Line& line = m_queue[b][k];
            const Fit::How how = fit(b, k, y, started).how;
            if (how != Fit::Whole || !line.heading)
                return how != Fit::None;
            if (line.table && !started.contains(line.table)) {
                started.insert(line.table);
                y += pageStartHeight(line);
            }
            y += line.height;
        }
    return true;
}

bool ReportLayout::placeLargerThanPage()
{
    // Beneath lines on this page only when the line its headers wait for goes here, whole or in part; on an empty
    // page as much as fits, and at least one line so that every page step helps. A block that ends in a header
    // takes lines of the next one along, a block's last line stays with the footers after it, and they follow it.
    // A line taller than a page with what stands with it goes on over the next pages in parts.
    const bool emptyPage = m_y <= m_bodyTop + 1e-6;
    if (!emptyPage && !beginsHere())
        return false;
    bool placed = false;
    while (!m_queue.empty()) {
        Block& part = m_queue.front();
        bool keptWithNext = false;
        const ReportTable* table = nullptr;
        while (!part.empty()) {
            Line& line = part.front();
            const Fit fits = fit(0, 0, m_y, m_tablesOnPage);
            if (fits.how == Fit::Part) {
                Line here = cutOff(line, fits.cuts);
                place(here);
                return false;
            }
            if (fits.how == Fit::None && (placed || !emptyPage))
                return false;
            keptWithNext = line.heading;
            table = line.table;
            place(line);
            part.pop_front();
            placed = true;
        }
        m_queue.pop_front();
        if (!keptWithNext && !(table && !m_queue.empty() && m_queue.front().front().footing
                               && m_queue.front().front().table == table))
            break;
    }
    return true;
}

void ReportLayout::startPage()
{
    Page page;
    page.paper = m_project.page.paper;
    page.orientation = m_project.page.orientation;
    m_document.pages.push_back(std::move(page));
    m_pageOpen = true;
    m_tablesOnPage.clear();
    m_labelsOnPage = 0;

    const Scope scope(*this, nullptr, m_fields);
    const bool first = m_document.pageCount() == 1;
    for (const ReportObject& o : m_project.objects) {
        if (!o.everyPage && !first)
            continue;
        if (!holds(o.text.condition, scope))
            continue;
        Line l = textLine(o.text, scope, o.xMm, o.widthMm);
        if (l.items.empty())
            continue;
        auto& run = std::get<TextRun>(l.items.front());
        run.box = QRectF(o.xMm, o.yMm, o.widthMm, o.heightMm);
        run.wordWrap = true;
        run.alignment = (run.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
        m_document.pages.back().items.push_back(std::move(run));
    }
    m_y = m_project.page.marginTop;
    for (const ReportText& t : m_project.pageHeader)
        if (holds(t.condition, scope)) {
            Line l = textLine(t, scope, bodyLeft(), bodyWidth());
            // The spreadsheet's heading: the first page's marked header texts, before the table lines.
            if (t.exported && first && !l.items.empty()) {
                ExportCell heading;
                heading.text = std::get<TextRun>(l.items.front()).text;
                heading.widthMm = bodyWidth();
                l.row = ExportRow{heading};
            }
            place(l);
        }
    m_bodyTop = m_y;
    double footer = 0;
    for (const ReportText& t : m_project.pageFooter)
        footer += t.wrap ? textLine(t, scope, bodyLeft(), bodyWidth()).height : fontInfo(t.font).lineHeight;
    m_bodyBottom = m_document.pages.back().size().height() - m_project.page.marginBottom - footer;
}

void ReportLayout::endPage()
{
    // The footer belongs to the page's last record, not to the one that waits for the next page.
    const Scope scope(*this, nullptr, m_pageFields.isEmpty() ? m_fields : m_pageFields);
    m_y = m_bodyBottom;
    for (const ReportText& t : m_project.pageFooter) {
        Line l = textLine(t, scope, bodyLeft(), bodyWidth());
        if (holds(t.condition, scope))
            place(l);
        else
            m_y += l.height;
    }
    m_pageOpen = false;
    m_pageFields.clear();
}

void ReportLayout::pageBreak()
{
    if (m_pageOpen && m_y > m_bodyTop + 1e-6)
        endPage();
}

PageDocument ReportLayout::finish()
{
    m_finishing = true;
    while (!placePending())
        pageBreak();
    if (m_document.pages.empty())
        startPage();
    if (m_pageOpen)
        endPage();
    const QString placeholder = pageCountPlaceholder();
    const QString count = QString::number(m_document.pageCount());
    for (Page& page : m_document.pages)
        for (PageItem& item : page.items)
            if (auto* run = std::get_if<TextRun>(&item); run && run->text.contains(placeholder))
                run->text.replace(placeholder, count);
    return std::move(m_document);
}

} // namespace fq::report
