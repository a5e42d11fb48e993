#pragma once

// A report project: our own JSON file format, with the extension "lst" for lists and "lbl" for labels. Every
// text, column, condition, group key, sum and chart value is an expression (ReportExpression.h). Lengths are in
// millimetres, font sizes in points. The structure is plain data so that the designer can edit every part of it
// and write it back with save(); unknown keys are not kept.
//
//   { "format": "flurantis-report", "version": 1, "kind": "list", "title": "...",
//     "page":   { "width": 210, "height": 297, "orientation": "portrait"|"landscape",
//                 "margins": { "left": 15, "top": 12, "right": 15, "bottom": 12 } },
//     "fonts":  { "default": { "family": "DejaVu Sans", "size": 9, "bold": false, "italic": false,
//                              "underline": false }, "<name>": { ... } },
//     "pageHeader":   [ text ],   lines at the top of every page
//     "pageFooter":   [ text ],   lines at the bottom of every page
//     "reportHeader": [ text ],   lines once, before the first table line of the report
//     "objects":      [ { "x": 120, "y": 12, "width": 75, "height": 5, "pages": "first"|"all", ...text } ],
//     "label":        { "columns": 3, "rows": 8, "width": 70, "height": 37, "gapX": 0, "gapY": 0 },
//     "body":         [ table | chart ] }
//
//   A label project ("kind": "label") prints each record's lines into the next label of the sheet, row by row,
//   from the top-left corner of the body; table captions are not printed there.
//
//   text    { "text": expr, "align": "left"|"centre"|"right", "font": name, "condition": expr }
//   table   { "type": "table", "name": "...", "source": db table (relational only), "sort": sort id,
//             "relation": relation id, "pass": 0 (all passes) or n, "condition": expr (records it takes),
//             "captions": true, "captionFont": name, "lines": [ line ], "groups": [ group ],
//             "sums": [ sum ], "footer": [ line ], "children": [ table ] }
//   line    { "name": "...", "condition": expr, "font": name, "ruleAbove": false, "ruleBelow": false,
//             "pageBreakAfter": false,
//             "columns": [ { "caption": "...", "text": expr, "width": 30, "align": "right",
//                            "format": "#,##0.00", "font": name, "wrap": false } ] }
//   group   { "name": "...", "by": expr, "repeatHeader": false, "header": [ line ], "footer": [ line ] }
//           repeatHeader: a page that breaks inside the group starts with its header again (Continued() true)
//   sum     { "name": "@Menge", "text": expr, "condition": expr, "reset": group name ("" for the report) }
//   chart   { "type": "chart", "name": "...", "title": expr, "category": expr, "value": expr,
//             "condition": expr, "height": 80, "format": mask, "font": name, "pass": 0 or n }

#include "platform/pages/PageModel.h"
#include "platform/runtime/Regional.h"

#include <QJsonObject>
#include <QMap>
#include <QSizeF>
#include <QString>
#include <QVector>
#include <optional>
#include <variant>
#include <vector>

namespace fq::report {

enum class TextAlign { Left, Centre, Right };

struct ReportText {
    QString expression;
    TextAlign align = TextAlign::Left;
    QString font;                       // a name of ReportProject::fonts; empty: "default"
    QString condition;                  // empty: always printed
    // A long text breaks at its blanks (and its line ends) into the body's width and makes its line taller; a page
    // footer reserves the height its text takes as the page starts.
    bool wrap = false;
    // A page header's text heads the spreadsheet export too, once, on a row of its own before the table lines.
    bool exported = false;
};

struct ReportObject {
    double xMm = 0, yMm = 0, widthMm = 50, heightMm = 5;
    bool everyPage = false;             // false: the first page only
    ReportText text;
};

struct ReportColumn {
    QString caption;
    QString expression;
    double widthMm = 30;
    TextAlign align = TextAlign::Left;
    QString format;                     // a Format mask; empty: the value as text
    QString font;                       // empty: the line's font
    bool wrap = false;                  // long texts break into lines and make the line taller
};

struct ReportLine {
    QString name;
    QString condition;                  // empty: always printed
    QString font;
    bool ruleAbove = false;
    bool ruleBelow = false;
    bool pageBreakAfter = false;        // the page ends after the line
    QVector<ReportColumn> columns;
};

struct ReportGroup {
    QString name;
    QString expression;                 // a new value starts a new group
    bool repeatHeader = false;          // the header again on top of a page that breaks inside the group
    QVector<ReportLine> header;
    QVector<ReportLine> footer;
};

struct ReportSum {
    QString name;                       // the name expressions use for the total
    QString expression;
    QString condition;
    QString resetGroup;                 // the total starts again after this group's footer; empty: never
};

struct ReportTable {
    QString name;
    QString source;                     // relational runs: the database table whose rows the table prints
    QString sortOrder;                  // relational runs: the sort identifier handed back to the program
    QString relation;                   // child tables: the relation that reaches them; empty: the first known
    int pass = 0;                       // 0: every pass; n: only the records of the n-th pass
    QString condition;                  // the records the table prints; empty: every record
    bool captions = true;               // the captions of the first line definition on top of every page
    QString captionFont;
    QVector<ReportLine> lines;
    QVector<ReportGroup> groups;
    QVector<ReportSum> sums;
    QVector<ReportLine> footer;
    QVector<ReportTable> children;
};

// Bars of the total value per category, in the order the categories first appear.
struct ReportChart {
    QString name;
    QString title;
    QString category;
    QString value;
    QString condition;
    double heightMm = 80;
    QString format;
    QString font;
    int pass = 0;
};

using ReportElement = std::variant<ReportTable, ReportChart>;

struct ReportPageSetup {
    QSizeF paper{210.0, 297.0};         // portrait width and height
    PageOrientation orientation = PageOrientation::Portrait;
    double marginLeft = 15, marginTop = 12, marginRight = 15, marginBottom = 12;
};

// The sheet of a label project.
struct ReportLabelSetup {
    int columns = 3;
    int rows = 8;
    double widthMm = 70, heightMm = 37;
    double gapXMm = 0, gapYMm = 0;
};

struct ReportProject {
    enum class Kind { List, Label };
    Kind kind = Kind::List;
    QString title;
    ReportPageSetup page;
    ReportLabelSetup label;
    QMap<QString, PageFont> fonts;
    QVector<ReportText> pageHeader;
    QVector<ReportText> pageFooter;
    QVector<ReportText> reportHeader;
    QVector<ReportObject> objects;
    std::vector<ReportElement> body;
    // Whether a run in another language than German prints its numbers as that language writes them (the file's
    // "numbersInLanguage"), and the number format its texts print numbers in, for the run only; none: the
    // program's. The format is not kept in the file.
    bool numbersInLanguage = false;
    std::optional<RegionalFormat> zahlformat;

    // The font of a name; an unknown or empty name gives "default", and a project without one a built-in font.
    PageFont font(const QString& name) const;

    QJsonObject toJson() const;
    // Reads a project; on a fault returns false with the reason in *error (the project is left as it was).
    bool fromJson(const QJsonObject& json, QString* error);
    bool load(const QString& path, QString* error);
    bool save(const QString& path, QString* error) const;     // whole or not at all
};

// The largest project file that is read; a larger one, or a path that is no regular file (a device, a pipe), is
// refused before a byte is read.
inline constexpr qint64 MaxProjectFileBytes = 64 * 1024 * 1024;

// Why a project file gave no JSON object: not read at all, or read and damaged.
struct ProjectFileFault {
    bool damaged = false;
    QString reason;   // German, ends without a full stop; a damaged file's reason names line and column
};
// The JSON object of a project file, or nothing with the fault in *fault.
std::optional<QJsonObject> readProjectObject(const QString& path, ProjectFileFault* fault);

} // namespace fq::report
