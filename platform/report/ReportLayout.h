#pragma once

// Lays a report project's lines out on pages. The engine feeds it records (the fields and variables as they are
// defined at that moment); each record becomes a block of lines (group footers, group headers, data lines) that
// is evaluated at once and queued. Placing the queue fills the page; a block that does not fit the rest of the
// page waits for the next one, so that the protocol's "page full, step and print again" prints nothing twice.
// A block that no page holds whole begins beneath the lines on the page, as soon as its first line fits there
// with the headers it opens, and is split line by line; a line taller than a page (a long remark in a wrapped
// column, a header or a footer) between the lines of its wrapped cells: what fits goes on this page, the rest goes
// on on the next, beneath its captions and repeated headers. Label projects put each block into a label.
// A group header stands with the line that follows it: a record that brings only headers waits for the next record
// of its table (or the table's end), and headers go onto the page only together with the block that brings
// their first line, so that no header ends a page alone and comes again as a continuation on the next one.
// A group's footer (and a table's) stands with the line before it: while a footer may still follow, the last record
// of a table with footers waits like a header does, and a footer that does not fit below it takes that record along
// to the next page (its last line, when the record is larger than a page), so that no sum begins a page alone.
// A table's first line on a page brings the captions; on a page the table continues onto, the headers of the
// open groups that repeat their header follow, evaluated with the record that opened each group; a header that
// would leave no room for a line beneath it there is not repeated.

#include "platform/pages/PageModel.h"
#include "platform/pages/PageRender.h"
#include "platform/report/ReportExpression.h"
#include "platform/report/ReportProject.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <QVector>
#include <deque>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace fq::report {

// One cell of a printed table line, for the spreadsheet export.
struct ExportCell {
    QString text;
    std::optional<double> number;      // set for numbers and texts of a number: written as a number
    std::optional<double> date;        // set for dates: the day serial, written as a date (0: an empty cell)
    QString format;                    // the mask it is printed with: the column's, or a Format's in the column
    double widthMm = 0;                // the column's printed width
    double xMm = 0;                    // the column's left edge, from the table's left edge
};
using ExportRow = QVector<ExportCell>;

using Values = QHash<QString, Variant>;

// A picture the program draws itself (a map, a plan), printed in the body as one block at the body's full width:
// its items in millimetres from the body's left edge and the drawing's top.
struct ReportDrawing {
    double heightMm = 0;
    std::vector<PageItem> items;
};

// Every name a project's expressions refer to.
QSet<QString> usedNames(const ReportProject& project);

class ReportLayout {
public:
    ReportLayout(const ReportProject& project, const Values& fields, const Values& variables);

    // Queues one record for a table: group changes, sums, the data lines whose condition holds.
    void addRecord(const ReportTable& table);
    // Queues the open groups' footers and the table's footer, then forgets the table's groups and sums.
    void closeTable(const ReportTable& table);
    // Queues a drawing after what is queued; it goes onto a page whole, the next one when this one lacks the room.
    void addDrawing(const ReportDrawing& drawing);
    // The room a page leaves the body: the paper within the margins, less the page header's and footer's lines.
    QSizeF bodySize() const;
    void addChartValue(const ReportChart& chart);
    void closeChart(const ReportChart& chart);

    // Places queued lines on the current page; true when the queue is empty afterwards.
    bool placePending();
    // Whether lines wait for a page; lines that wait for the next record of their table (headers, and a last
    // record that a footer may follow) do not count.
    bool hasPending() const { return !m_queue.empty() && !waitsForLines(); }
    // Ends the current page when anything is printed on its body; the next line starts a new page.
    void pageBreak();
    // Places everything queued, breaking pages as needed, ends the last page and fills in the page count.
    PageDocument finish();

    const QVector<ExportRow>& exportRows() const { return m_exportRows; }
    QStringList problems() const { return m_problems; }

private:
    // What a group header is evaluated with: the record that opened the group and the sums at that moment.
    struct Opener {
        Values fields;
        Values sums;
    };
    using Openers = std::shared_ptr<const QVector<Opener>>;

    // The wrapped lines of a cell's whole text, laid out once, when its line is first cut at a page, and where the
    // part of it that is left begins among them: a cell taller than a page is cut by these lines on every page it
    // goes on over instead of being laid out again, so that its cost grows with its length.
    struct LaidOut {
        std::shared_ptr<const std::vector<WrappedLine>> lines;
        size_t first = 0;              // the first line of the part left
        int offset = 0;                // where that part begins in the whole text
    };

    struct Line {
        double height = 0;
        double leastHeight = 0;        // one line of its fonts: what a part of it cut off at a page takes at least
        std::vector<PageItem> items;   // y relative to the line's top
        std::vector<LaidOut> laidOut;  // of each item, once the line is cut (none for an item not wrapped)
        const ReportTable* table = nullptr;
        std::optional<ExportRow> row;
        Values fields;                 // the record the line was made for (shared, not copied)
        Openers openers;               // the groups of its table that are open while the line prints
        int openLevels = 0;            // how many of them, outer first
        bool pageBreakAfter = false;   // the next line starts a new page
        bool heading = false;          // a group's header: it goes onto a page with the line after it
        bool footing = false;          // a group's or the table's footer: it goes onto a page with the line before it
    };
    using Block = std::deque<Line>;

    struct TableState {
        bool any = false;
        QVector<QString> groupKeys;
        Values sums;
        Values previousFields;
        Openers openers;
    };
    struct ChartState {
        QVector<QPair<QString, double>> bars;
        QHash<QString, int> index;
    };
    struct FontInfo {
        PageFont font;
        double lineHeight = 0;
    };
    class Scope;

    const Expression& expression(const QString& text);
    // A date's text under a mask, formatted once per date and mask: a report's dates repeat over its records.
    QString dateText(const Variant& date, const QString& mask);
    FontInfo fontInfo(const QString& name) const;
    void problem(const QString& message);
    Variant value(const QString& text, const ExpressionScope& scope, bool* failed);
    // As value, with the date or number behind a formatted text in `held`.
    Variant value(const QString& text, const ExpressionScope& scope, bool* failed, Expression::Held& held);
    bool holds(const QString& condition, const ExpressionScope& scope);

    Line textLine(const ReportText& text, const ExpressionScope& scope, double left, double width);
    // A column's cell of a table line in `scope`: the text it prints and what the spreadsheet keeps of it;
    // `failed` when its expression or mask failed.
    ExportCell cell(const ReportColumn& c, const ExpressionScope& scope, bool& failed);
    FontInfo columnFont(const ReportLine& def, const ReportColumn& c) const;
    static double cellWidth(const ReportColumn& c);   // the width of a column's text
    // One line of the fonts of `def`: what a line of it takes at least.
    double leastHeight(const ReportLine& def) const;
    // The height of a line of `def` whose cells print `texts`: one line of its fonts, or its tallest wrapped
    // cell. A line is built and measured with it.
    double lineHeight(const ReportLine& def, const QStringList& texts) const;
    // The height tableLine gives a line of `def` (of the project) in `scope`, from the texts of its wrapped cells
    // alone.
    double measuredHeight(const ReportLine& def, const ExpressionScope& scope);
    Line tableLine(const ReportTable& table, const ReportLine& line, const ExpressionScope& scope);
    static ReportLine captionDefinition(const ReportTable& table);
    Line captionLine(const ReportTable& table);
    double captionHeight(const ReportTable& table);
    void appendLines(Block& block, const ReportTable& table, const QVector<ReportLine>& lines,
                     const ExpressionScope& scope, const Openers& openers = {}, int openLevels = 0);
    // The lines that start a page before `first`: its table's captions and, on a page the table goes on onto, the
    // headers of its open groups that repeat theirs. Built into `lines` when given, else only measured: one walk
    // for both, so that what is measured is what goes onto the page. Returns their height.
    double pageStart(const Line& first, std::vector<Line>* lines);
    std::vector<Line> pageStartLines(const Line& first);
    void appendGroupFooters(Block& block, const ReportTable& table, TableState& state, int fromLevel);
    void queue(Block&& block, const Values& fields);

    double linesHeight(const Block& block, QSet<const ReportTable*>& started);
    // Whether `next` begins with footers of the table `block` ends in.
    static bool footersFollow(const Block& block, const Block& next);
    // Whether `next` goes onto a page together with `block`: it brings the line a header waits for, or the footer
    // that belongs to the last line of `block`.
    static bool keptTogether(const Block& block, const Block& next);
    // The height the front block needs on a page with the tables `started` on it: its own and those of the
    // blocks kept together with it.
    double keptHeight(QSet<const ReportTable*> started);
    // Whether everything queued is kept together with the front block and may still be joined by what the next
    // record of its table brings: a header the first line it waits for, a table's last line its footers.
    bool waitsForLines() const;
    // How a queued line goes onto this page: whole (with the footers after it where they stand beside it), a part
    // of it cut at `cuts` (a place in each of its items' texts), or not; a line that a page holds whole goes on
    // whole or not at all.
    struct Fit {
        enum How { Whole, Part, None } how = None;
        std::vector<int> cuts;
    };
    // How the line `k` of the queued block `b` goes onto this page when it comes next at `y`, beneath the
    // page-start lines of the tables `started`.
    Fit fit(size_t b, size_t k, double y, const QSet<const ReportTable*>& started);
    // Whether the front of a queue larger than a page begins beneath the lines on this page: its leading headers
    // whole, and the line they wait for whole or in part.
    bool beginsHere();
    // Places the front block's lines of a queue larger than a page, and the blocks kept together with it, as far
    // as they go on this page; false when the page is full.
    bool placeLargerThanPage();
    // The height of the lines that start a page before `line`: its table's captions and repeated headers.
    double pageStartHeight(const Line& line);
    // Where `line` is cut so that its part takes at most `room` mm: between the wrapped lines of its cells at one
    // height for every cell, a place in each item's text. Nothing when no cell has a line that fits or the whole
    // line does. Lays its wrapped cells out the first time.
    static std::optional<std::vector<int>> cuts(Line& line, double room);
    // The part of `line` before `cuts`; `line` keeps the rest (its rule below, its page break).
    Line cutOff(Line& line, const std::vector<int>& cuts) const;
    // The height of `rest`, the part of a cell after `cut` in the text `laid` describes, with `laid` moved on to it
    // (or emptied where the rest is laid out on its own).
    double restHeight(const TextRun& rest, LaidOut& laid, int cut) const;
    void place(Line& line);
    void put(Line& line, double dx, double y);   // the line's items onto the page, its row into the export
    bool placeLabels();
    void startPage();
    void endPage();
    double bodyLeft() const { return m_project.page.marginLeft; }
    double bodyWidth() const;

    const ReportProject& m_project;
    const Values& m_fields;
    const Values& m_variables;
    QHash<QString, Expression> m_expressions;
    QHash<QString, QHash<double, QString>> m_dateTexts;   // by mask, then day serial
    mutable QHash<QString, FontInfo> m_fonts;
    QHash<const ReportTable*, double> m_captionHeights;
    QHash<std::pair<const ReportLine*, QStringList>, double> m_measuredHeights;   // by line and wrapped texts
    QHash<const ReportTable*, TableState> m_tables;
    QHash<const ReportChart*, ChartState> m_charts;
    QSet<const ReportTable*> m_exportedCaptions;
    std::deque<Block> m_queue;
    QVector<ExportRow> m_exportRows;
    QStringList m_problems;
    bool m_reportHeaderDone = false;
    bool m_finishing = false;          // nothing more comes: waiting headers are placed as they are

    PageDocument m_document;
    bool m_pageOpen = false;
    double m_y = 0;
    double m_bodyTop = 0;
    double m_bodyBottom = 0;
    QSet<const ReportTable*> m_tablesOnPage;
    QSet<const ReportTable*> m_tablesPlaced;   // tables with a line on an earlier page or this one
    int m_labelsOnPage = 0;
    Values m_pageFields;               // the fields of the last record placed on the current page
};

} // namespace fq::report
