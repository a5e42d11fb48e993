#pragma once

// The list-report engine: the one object the program's report framework drives. The protocol is that of the
// classic list-report engines (classic call in brackets):
//
//   reset()                       forgets the fields and table registrations;
//                                 variables stay, as the print buttons define the farm data before it
//   defineField / defineVariable  [LlDefineFieldExt / LlDefineVariableExt]  allowed at any time, also before a
//                                 job exists (the sample pass); a field belongs to the next printed row
//   printWithBoxStart(project, destination, progress text)   [LlPrintWithBoxStart]  a job left open by a run
//                                 that failed is dropped
//   setOutputFormat("PRV"|"PRN"|"XLS"|"PDF"), outputFormat()
//   setExportParameter(format, "Export.File"|"Export.Path"|"Export.Quiet"|"Export.ShowResult", value)
//                                 [LlXSetParameter]   exports are always written without a dialog
//   printOptionsDialog(title)     [LlPrintOptionsDialog]   -99 when cancelled
//   setBoxText(text, percent)     [LlPrintSetBoxText]      -99 once the user pressed the abort button
//   pageStep()                    [LlPrint]   ends the page; after a -998 it starts the page the record waits for
//   printFields()                 [LlPrintFields]          0, -998 (repeat after pageStep), -996, -99
//   printFieldsEnd()              [LlPrintFieldsEnd]       0, -998 (call again after pageStep), -996, -99
//   printDrawing(drawing)         a picture the program drew, at the body's width: 0, -998 (after pageStep), -99
//   printEnd()                    [LlPrintEnd]   writes the export or prints; keeps a preview for display
//   previewDisplay(project)       [LlPreviewDisplay]       returns when the preview is closed
//   previewDeleteFiles(project)   [LlPreviewDeleteFiles]
//   openDesigner(title, project)  [LlDefineLayout]
//   cancelJob()                   drops a started job without output
//   dbAddTable / dbAddTableRelation / dbAddTableSortOrder     the relational registrations
//   dbRootTableCount, currentTable, currentTableSortOrder, currentTableRelation   what the relational walk
//                                 prints next: tables with a "source" in the project, children below rows
//
// Status codes: ReportStatus.h. Progress and print calls outside a job are accepted and do nothing, so that
// the report forms' sample pass runs unchanged before the job is started. A plain (non-relational) project
// gives every record to each table and chart of the current pass; a page step that follows printed records
// starts the next pass, which the ranking list uses to print one chart per pass over the same rows. Label
// projects (".lbl") print each record into the next label of the sheet.
// The engine keeps its preview in memory: it writes no working files beside the projects.

#include "platform/report/ReportLayout.h"
#include "platform/report/ReportProject.h"
#include "platform/report/ReportStatus.h"
#include "platform/report/ReportUserInterface.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

namespace fq::report {

// A text the spreadsheet export holds cut to what a cell holds, as a reader of the sheet finds it.
struct ShortenedText {
    QString record;   // the first text of its row a cell holds whole ("Hausacker"), shortened; empty: none
    QString column;   // the caption over its column ("Anmerkung"), else the sheet's name of the column ("E")
    QString cell;     // the cell's name on the sheet ("E11")
    int line = 0;     // the sheet's row, from 1
};
// Tells the user of the texts an export holds cut short, once the file is written and before it is opened.
using ShortenedNotice = std::function<void(const QString& file, const QVector<ShortenedText>& texts)>;
// What the program does to a project read from its file before a run prints it (its words in the program's
// language); the file stays as it is.
using ProjectPreparation = std::function<void(ReportProject& project, const QString& projectFile)>;

class ReportEngine {
public:
    explicit ReportEngine(ReportUserInterface* ui = nullptr);
    ~ReportEngine();
    ReportEngine(const ReportEngine&) = delete;
    ReportEngine& operator=(const ReportEngine&) = delete;

    void setUserInterface(ReportUserInterface* ui) { m_ui = ui; }

    // Definitions.
    void reset();
    void defineField(const QString& name, const QString& contents, EntryType type);
    void defineVariable(const QString& name, const QString& contents, EntryType type);
    // Whether the running job's project refers to the name, or to any name beginning with the text before a
    // closing "*". Outside a job every name counts as used, so that callers hand everything over.
    bool isFieldUsed(const QString& nameOrPattern) const;

    // Relational registrations.
    void dbAddTable(const QString& table, const QString& displayName);
    void dbAddTableRelation(const QString& childTable, const QString& parentTable, const QString& relationId,
                            const QString& displayName);
    void dbAddTableSortOrder(const QString& table, const QString& sortId, const QString& displayName);

    // The job.
    int printWithBoxStart(const QString& projectFile, Destination destination, const QString& progressText);
    // The same job on a project held in memory (the designer's unsaved project).
    int printWithBoxStart(const ReportProject& project, Destination destination, const QString& progressText);
    int setOutputFormat(const QString& format);
    QString outputFormat() const { return m_format; }
    int setExportParameter(const QString& format, const QString& key, const QString& value);
    int printOptionsDialog(const QString& title);
    int setBoxText(const QString& text, int percent);
    int pageStep();
    int printFields();
    int printFieldsEnd();
    // Prints a drawing in the body before the records that follow: 0, -998 (call again after pageStep) or -99.
    // Outside a job it does nothing.
    int printDrawing(const ReportDrawing& drawing);
    // The width and height a page of the running job leaves its body; empty outside a job.
    QSizeF bodySize() const;
    int printEnd();
    int previewDisplay(const QString& projectFile);
    int previewDeleteFiles(const QString& projectFile);
    int openDesigner(const QString& title, const QString& projectFile);
    // Where the report form's projects lie and how their names begin, for the designer's "Speichern unter".
    void setDesignerReports(const QStringList& folders, const QString& prefix);
    // How the designer previews an edited project with the report form's records; kept until replaced.
    void setDesignerPreview(DesignerPreview preview);
    // Drops a started job without any output: a run that failed half-way ends it so.
    void cancelJob();
    // Whether the user interface knows a printer to print on.
    bool printerAvailable() const { return m_ui && m_ui->printerAvailable(); }

    // Relational questions of the running job.
    int dbRootTableCount() const;
    QString currentTable() const;
    QString currentTableSortOrder() const;
    QString currentTableRelation() const;

    // Read-back.
    bool isJobRunning() const { return m_job != nullptr; }
    // The entries defined so far, as the project's expressions see them.
    const Values& fields() const { return m_fields; }
    const Values& variables() const { return m_variables; }
    // The document of the last job that ended for the preview, until previewDeleteFiles().
    const PageDocument* previewDocument() const { return m_preview ? &*m_preview : nullptr; }
    // Faults of the last job's project (unknown names, broken expressions).
    QStringList problems() const { return m_problems; }
    // A fault of the running job's project that the program found (a sort order it refuses, ...); listed with
    // the layout's own faults once the job ends.
    void addProblem(const QString& problem);
    // The reason of the last fault status.
    QString lastError() const { return m_lastError; }
    // The file the last export wrote.
    QString exportedFile() const { return m_exportedFile; }
    // The texts the last export holds cut to what a spreadsheet cell holds (the file is written, whole else).
    const QVector<ShortenedText>& shortenedTexts() const { return m_shortened; }
    // Who tells the user of them; kept until replaced. Without one the export says nothing of them.
    void setShortenedNotice(ShortenedNotice notice) { m_shortenedNotice = std::move(notice); }
    // Applied to every project a run reads from its file (not to one handed over whole, as the designer's
    // preview hands its unsaved project); kept until replaced.
    void setProjectPreparation(ProjectPreparation preparation) { m_projectPreparation = std::move(preparation); }

private:
    struct Job;
    // One level of the relational walk: the table printed at that level, as the index among its parent's
    // child tables (or among the top-level tables when parent is null).
    struct Cursor {
        const ReportTable* parent = nullptr;
        int index = 0;
    };

    int fail(int status, const QString& reason);
    int start(std::unique_ptr<Job> job, Destination destination, const QString& progressText);
    const ReportTable* cursorTable() const;
    int siblingCount(const Cursor& c) const;
    int place(int statusWhenPlaced);
    // What a print call gives before it queues anything: Ok outside a job, the user's abort, or the status of the
    // lines that still wait for a page; nothing where the call goes on.
    std::optional<int> beforePrinting();
    void closePass(bool allPasses);
    int writeOutput(const PageDocument& document, const QVector<ExportRow>& rows);

    ReportUserInterface* m_ui;
    Values m_fields;
    Values m_variables;
    DesignerContext m_registered;       // tables, relations, sort orders and report folders; names filled on use
    QHash<QString, EntryType> m_types;
    DesignerPreview m_designerPreview;  // of the fields and variables, for the designer

    std::unique_ptr<Job> m_job;
    QString m_format;
    std::optional<PageDocument> m_preview;
    QStringList m_problems;
    QString m_lastError;
    QString m_exportedFile;
    QVector<ShortenedText> m_shortened;
    ShortenedNotice m_shortenedNotice;
    ProjectPreparation m_projectPreparation;
};

} // namespace fq::report
