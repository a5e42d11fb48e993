#pragma once

// What the report engine needs from a user: the progress box with its abort button, the print-options dialog,
// the preview that returns only when it is closed, printing, opening a written file, and the designer. The Qt
// view implements it (platform/qt/ReportPreviewWindow.h); tests give a fake. Without one the engine runs
// headless: no progress, the dialog accepted as it stands, no preview.

#include "platform/pages/PageModel.h"
#include "platform/report/ReportProject.h"
#include "platform/report/ReportStatus.h"
#include "platform/runtime/Variant.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace fq::report {

// One field or variable as the report form defined it in its sample pass.
struct DesignerEntry {
    QString name;
    EntryType type = EntryType::Text;
    Variant value;                      // the sample contents
    bool variable = false;
};

// Prints an edited project with the report form's records (its sample and live passes) into `document`;
// returns "" or the reason it could not.
using DesignerPreview = std::function<QString(const ReportProject& project, PageDocument& document,
                                              QStringList& problems)>;

// What the designer offers for a project: the names the report forms defined and, for relational projects,
// the tables, relations and sort orders the program registered; the report folders and the prefix of the
// report form's projects, so that "Speichern unter" can tell whether the form will list a file.
struct TableRelation {
    QString childTable;
    QString parentTable;
    QString id;
};

struct DesignerContext {
    QStringList fields;
    QStringList variables;
    QStringList tables;
    QVector<TableRelation> relations;
    QMap<QString, QStringList> sortOrders;   // by table
    QVector<DesignerEntry> entries;          // fields and variables, sorted by name
    QStringList reportFolders;               // the program's report folder, then the user's; empty: unknown
    QString reportPrefix;                    // the file names the report form lists begin with; empty: unknown
    DesignerPreview preview;                 // empty: the designer previews the sample record
};

struct PrintOptions {
    bool toPrinter = false;             // false: the preview
    QString printerName;                // empty: the system's default printer
    int copies = 1;
};

class ReportUserInterface {
public:
    virtual ~ReportUserInterface() = default;

    virtual void openProgress(const QString& title, const QString& text) = 0;
    // Shows the text and percentage; returns true once the user has pressed the abort button.
    virtual bool updateProgress(const QString& text, int percent) = 0;
    virtual void closeProgress() = 0;

    // Lets the user choose the destination and printer; false when cancelled.
    virtual bool choosePrintOptions(const QString& title, PrintOptions& options) = 0;

    // Shows the document and returns when the user closes the window. `problems` are faults of the project
    // (unknown names, broken expressions) that the window shows above the pages.
    virtual void showPreview(const PageDocument& document, const QStringList& problems) = 0;

    // Prints without a dialog; false when the printer refused.
    virtual bool printDocument(const PageDocument& document, const PrintOptions& options) = 0;

    // Tells the user which file an export wrote, before the file is opened (or when it is not).
    virtual void exportWritten(const QString&) {}
    // Opens a written export with the desktop's program for its kind.
    virtual void openFile(const QString& path) = 0;

    // Opens the designer on a project; returns a status code.
    virtual int openDesigner(const QString& title, const QString& projectPath, const DesignerContext& context) = 0;

    // Whether the system has a printer to print on.
    virtual bool printerAvailable() const { return false; }
};

} // namespace fq::report
