#include "platform/report/ReportEngine.h"

#include "platform/os/FileSystem.h"
#include "platform/pages/PageRender.h"
#include "platform/report/XlsxExport.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/PlatformText.h"
#include "platform/runtime/RuntimeError.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace fq::report {

namespace {

const QString NullContents = QStringLiteral("(NULL)");

Variant entryValue(const QString& contents, EntryType type)
{
    // "(NULL)" is how the relational hand-over passes a missing value of any type.
    if (contents == NullContents)
        return Variant::null();
    switch (type) {
    case EntryType::Text:
        return Variant(contents);
    case EntryType::Number:
    case EntryType::Date:
        if (contents.trimmed().isEmpty())
            return Variant::null();
        try {
            const double d = CDbl(Variant(contents));
            return type == EntryType::Date ? Variant::date(d) : Variant(d);
        } catch (const RuntimeError&) {
            return Variant::null();
        }
    case EntryType::Boolean: {
        static const QStringList yes{QStringLiteral("true"), QStringLiteral("wahr"), QStringLiteral(".t."),
                                     QStringLiteral("-1"), QStringLiteral("1"), QStringLiteral("ja"),
                                     QStringLiteral("yes")};
        return Variant(yes.contains(contents.trimmed(), Qt::CaseInsensitive));
    }
    }
    return Variant(contents);
}

int passOf(const ReportElement& e)
{
    return std::visit([](const auto& x) { return x.pass; }, e);
}

// The caption over the column a cell is printed in: that of a column of a table's first line (the line whose
// captions the table prints) at the cell's left edge and of its width, where all such columns agree on one.
QString captionOver(const ReportProject& project, const ExportCell& cell)
{
    constexpr double Tolerance = 0.01;
    QSet<QString> captions;
    const std::function<void(const ReportTable&)> look = [&](const ReportTable& table) {
        double x = 0;
        for (const ReportColumn& c : table.lines.value(0).columns) {
            if (std::abs(x - cell.xMm) < Tolerance && std::abs(c.widthMm - cell.widthMm) < Tolerance
                && !c.caption.trimmed().isEmpty())
                captions.insert(c.caption.trimmed());
            x += c.widthMm;
        }
        for (const ReportTable& child : table.children)
            look(child);
    };
    for (const ReportElement& e : project.body)
        if (const auto* table = std::get_if<ReportTable>(&e))
            look(*table);
    return captions.size() == 1 ? *captions.begin() : QString();
}

// What a report is called where the user sees its name: its title, else its project file's name.
QString reportName(const ReportProject& project, const QString& projectFile)
{
    return project.title.isEmpty() ? QFileInfo(projectFile).completeBaseName() : project.title;
}

// The cells the spreadsheet holds cut short, as a reader finds them: by the first text of the row that a cell holds
// whole (a list's name of its record), cut to what reads at a glance, and by the caption over the column.
QVector<ShortenedText> shortenedOnes(const QVector<CutCell>& cut, const QVector<ExportRow>& rows,
                                      const ReportProject& project)
{
    constexpr int RecordLength = 40;
    QVector<ShortenedText> texts;
    for (const CutCell& c : cut) {
        ShortenedText text;
        const ExportRow& row = rows[c.row];
        for (const ExportCell& other : row)
            if (text.record.isEmpty() && !other.number && !other.date && cellTextOf(other.text).size() == other.text.size())
                text.record = other.text.simplified();
        if (text.record.size() > RecordLength)
            text.record = wholeCharactersWithin(text.record, RecordLength - 1) + QChar(0x2026);
        text.column = captionOver(project, row[c.index]);
        if (text.column.isEmpty())
            text.column = c.column;
        text.cell = c.cell;
        text.line = c.row + 1;
        texts.append(text);
    }
    return texts;
}

} // namespace

struct ReportEngine::Job {
    QString projectFile;
    ReportProject project;
    QSet<QString> usedNames;
    std::unique_ptr<ReportLayout> layout;
    QHash<QString, QString> exportParameters;
    PrintOptions options;
    bool aborted = false;
    int pass = 1;
    bool recordsInPass = false;
    std::vector<const ReportTable*> roots;    // top-level tables of a relational project
    std::vector<Cursor> cursor;               // the relational walk, innermost last
    int pendingStatus = status::Ok;           // what a call returns once the lines it queued are placed
    QStringList callerProblems;               // faults of the project that the program found, not the layout
};

ReportEngine::ReportEngine(ReportUserInterface* ui) : m_ui(ui) {}

ReportEngine::~ReportEngine() = default;

int ReportEngine::fail(int code, const QString& reason)
{
    m_lastError = reason;
    return code;
}

// --- definitions --------------------------------------------------------------------------------------------

void ReportEngine::reset()
{
    m_fields.clear();
    const QStringList folders = m_registered.reportFolders;
    const QString prefix = m_registered.reportPrefix;
    m_registered = DesignerContext();
    m_registered.reportFolders = folders;
    m_registered.reportPrefix = prefix;
}

void ReportEngine::defineField(const QString& name, const QString& contents, EntryType type)
{
    m_fields.insert(name, entryValue(contents, type));
    m_types.insert(name, type);
}

void ReportEngine::defineVariable(const QString& name, const QString& contents, EntryType type)
{
    m_variables.insert(name, entryValue(contents, type));
    m_types.insert(name, type);
}

bool ReportEngine::isFieldUsed(const QString& nameOrPattern) const
{
    if (!m_job)
        return true;
    if (!nameOrPattern.endsWith(QLatin1Char('*')))
        return m_job->usedNames.contains(nameOrPattern);
    const QString prefix = nameOrPattern.chopped(1);
    return std::any_of(m_job->usedNames.cbegin(), m_job->usedNames.cend(),
                       [&](const QString& n) { return n.startsWith(prefix); });
}

void ReportEngine::dbAddTable(const QString& table, const QString&)
{
    if (!table.isEmpty() && !m_registered.tables.contains(table))
        m_registered.tables.append(table);
}

void ReportEngine::dbAddTableRelation(const QString& childTable, const QString& parentTable,
                                      const QString& relationId, const QString&)
{
    m_registered.relations.append({childTable, parentTable, relationId});
}

void ReportEngine::dbAddTableSortOrder(const QString& table, const QString& sortId, const QString&)
{
    m_registered.sortOrders[table].append(sortId);
}

// --- the job ------------------------------------------------------------------------------------------------

int ReportEngine::printWithBoxStart(const QString& projectFile, Destination destination,
                                    const QString& progressText)
{
    // A run that failed half-way leaves its job open (the print button ends without ending it); the next run
    // replaces it instead of being refused until the program restarts.
    cancelJob();
    auto job = std::make_unique<Job>();
    QString error;
    if (!job->project.load(projectFile, &error))
        return fail(status::ProjectUnreadable, error);
    if (m_projectPreparation)
        m_projectPreparation(job->project, projectFile);
    job->projectFile = projectFile;
    return start(std::move(job), destination, progressText);
}

int ReportEngine::printWithBoxStart(const ReportProject& project, Destination destination,
                                    const QString& progressText)
{
    cancelJob();
    auto job = std::make_unique<Job>();
    job->project = project;
    return start(std::move(job), destination, progressText);
}

int ReportEngine::start(std::unique_ptr<Job> job, Destination destination, const QString& progressText)
{
    job->usedNames = usedNames(job->project);
    job->layout = std::make_unique<ReportLayout>(job->project, m_fields, m_variables);
    for (const ReportElement& e : job->project.body)
        if (const auto* t = std::get_if<ReportTable>(&e); t && !t->source.isEmpty())
            job->roots.push_back(t);
    if (!job->roots.empty())
        job->cursor.push_back(Cursor{nullptr, 0});
    job->options.toPrinter = destination == Destination::Printer;
    m_format = job->options.toPrinter ? QStringLiteral("PRN") : QStringLiteral("PRV");
    m_problems.clear();
    m_exportedFile.clear();
    m_shortened.clear();
    m_job = std::move(job);
    if (m_ui) {
        m_ui->openProgress(reportName(m_job->project, m_job->projectFile), progressText);
    }
    return status::Ok;
}

int ReportEngine::setOutputFormat(const QString& format)
{
    if (!m_job)
        return fail(status::NoJob, platformText("Berichtsausgabe", "keinauftrag", "Kein Druckauftrag."));
    static const QStringList known{QStringLiteral("PRV"), QStringLiteral("PRN"), QStringLiteral("XLS"),
                                   QStringLiteral("PDF")};
    const QString f = format.toUpper();
    if (!known.contains(f))
        return fail(status::BadParameter, platformText("Berichtsausgabe", "format", "Unbekanntes Ausgabeformat \u201e%1\u201c.").arg(format));
    m_format = f;
    m_job->options.toPrinter = f == QLatin1String("PRN");
    return status::Ok;
}

int ReportEngine::setExportParameter(const QString&, const QString& key, const QString& value)
{
    if (!m_job)
        return fail(status::NoJob, platformText("Berichtsausgabe", "keinauftrag", "Kein Druckauftrag."));
    m_job->exportParameters.insert(key, value);
    return status::Ok;
}

int ReportEngine::printOptionsDialog(const QString& title)
{
    if (!m_job)
        return fail(status::NoJob, platformText("Berichtsausgabe", "keinauftrag", "Kein Druckauftrag."));
    if (m_ui && !m_ui->choosePrintOptions(title, m_job->options)) {
        m_job->aborted = true;
        return status::UserAborted;
    }
    if (m_format == QLatin1String("PRV") || m_format == QLatin1String("PRN"))
        m_format = m_job->options.toPrinter ? QStringLiteral("PRN") : QStringLiteral("PRV");
    return status::Ok;
}

int ReportEngine::setBoxText(const QString& text, int percent)
{
    if (!m_job)
        return status::Ok;
    if (m_job->aborted)
        return status::UserAborted;
    if (m_ui && m_ui->updateProgress(text, std::clamp(percent, 0, 100)))
        m_job->aborted = true;
    return m_job->aborted ? status::UserAborted : status::Ok;
}

int ReportEngine::place(int statusWhenPlaced)
{
    if (m_job->layout->placePending())
        return statusWhenPlaced;
    m_job->pendingStatus = statusWhenPlaced;
    return status::RepeatOnNewPage;
}

void ReportEngine::closePass(bool allPasses)
{
    for (const ReportElement& e : m_job->project.body) {
        const int p = passOf(e);
        if (!allPasses && (p == 0 || p != m_job->pass))
            continue;
        if (const auto* t = std::get_if<ReportTable>(&e))
            m_job->layout->closeTable(*t);
        else
            m_job->layout->closeChart(std::get<ReportChart>(e));
    }
}

int ReportEngine::pageStep()
{
    if (!m_job)
        return status::Ok;
    if (m_job->aborted)
        return status::UserAborted;
    ReportLayout& layout = *m_job->layout;
    if (layout.hasPending()) {
        // The page the waiting record asked for.
        layout.pageBreak();
        return status::Ok;
    }
    if (m_job->roots.empty() && m_job->recordsInPass) {
        closePass(false);
        while (!layout.placePending())
            layout.pageBreak();
        ++m_job->pass;
        m_job->recordsInPass = false;
    }
    layout.pageBreak();
    return status::Ok;
}

const ReportTable* ReportEngine::cursorTable() const
{
    if (!m_job || m_job->cursor.empty())
        return nullptr;
    const Cursor& c = m_job->cursor.back();
    return c.parent ? &c.parent->children[c.index] : m_job->roots[size_t(c.index)];
}

int ReportEngine::siblingCount(const Cursor& c) const
{
    return c.parent ? int(c.parent->children.size()) : int(m_job->roots.size());
}

int ReportEngine::printFields()
{
    if (const std::optional<int> early = beforePrinting())
        return *early;
    if (m_job->roots.empty()) {
        for (const ReportElement& e : m_job->project.body) {
            if (passOf(e) != 0 && passOf(e) != m_job->pass)
                continue;
            if (const auto* t = std::get_if<ReportTable>(&e))
                m_job->layout->addRecord(*t);
            else
                m_job->layout->addChartValue(std::get<ReportChart>(e));
        }
        m_job->recordsInPass = true;
        return place(status::Ok);
    }
    const ReportTable* table = cursorTable();
    if (!table)
        return status::Ok;
    m_job->layout->addRecord(*table);
    if (table->children.isEmpty())
        return place(status::Ok);
    m_job->cursor.push_back(Cursor{table, 0});
    return place(status::TableChanged);
}

std::optional<int> ReportEngine::beforePrinting()
{
    if (!m_job)
        return status::Ok;
    if (m_job->aborted)
        return status::UserAborted;
    if (m_job->layout->hasPending())
        return place(m_job->pendingStatus);
    return std::nullopt;
}

int ReportEngine::printDrawing(const ReportDrawing& drawing)
{
    if (const std::optional<int> early = beforePrinting())
        return *early;
    m_job->layout->addDrawing(drawing);
    return place(status::Ok);
}

QSizeF ReportEngine::bodySize() const { return m_job ? m_job->layout->bodySize() : QSizeF(); }

int ReportEngine::printFieldsEnd()
{
    if (const std::optional<int> early = beforePrinting())
        return *early;
    if (m_job->roots.empty()) {
        closePass(true);
        return place(status::Ok);
    }
    const ReportTable* table = cursorTable();
    if (!table)
        return status::Ok;
    m_job->layout->closeTable(*table);
    Cursor& c = m_job->cursor.back();
    if (c.index + 1 < siblingCount(c)) {
        ++c.index;
        return place(status::TableChanged);
    }
    m_job->cursor.pop_back();
    return place(status::Ok);
}

int ReportEngine::writeOutput(const PageDocument& document, const QVector<ExportRow>& rows)
{
    const bool pdf = m_format == QLatin1String("PDF");
    const QString file = m_job->exportParameters.value(QStringLiteral("Export.File"));
    const QString folder = m_job->exportParameters.value(QStringLiteral("Export.Path"));
    if (file.isEmpty())
        return fail(status::BadParameter, platformText("Berichtsausgabe", "keinname", "Kein Name f\u00fcr die Exportdatei."));
    if (!QFileInfo(folder).isDir())
        return fail(status::ExportFailed, platformText("Berichtsausgabe", "exportordner", "Der Exportordner %1").arg(os::notAFolder(folder)));
    const QString path = QDir(folder).filePath(file);
    QString error;
    QVector<CutCell> cut;
    // The sheet bears the report's name, as its progress box does.
    if (!(pdf ? writePdf(document, path, &error)
              : writeXlsx(rows, path, reportName(m_job->project, m_job->projectFile), &error, &cut)))
        return fail(status::ExportFailed, error);
    m_exportedFile = path;
    m_shortened = shortenedOnes(cut, rows, m_job->project);
    if (m_ui)
        m_ui->exportWritten(path);
    // A text a cell could not hold whole is a warning, told before the file opens: the file holds the report.
    if (!m_shortened.isEmpty() && m_shortenedNotice)
        m_shortenedNotice(path, m_shortened);
    if (m_ui && m_job->exportParameters.value(QStringLiteral("Export.ShowResult")) == QLatin1String("1"))
        m_ui->openFile(path);
    return status::Ok;
}

void ReportEngine::addProblem(const QString& problem)
{
    if (m_job && !m_job->callerProblems.contains(problem))
        m_job->callerProblems << problem;
}

int ReportEngine::printEnd()
{
    if (!m_job)
        return fail(status::NoJob, platformText("Berichtsausgabe", "keinauftrag", "Kein Druckauftrag."));
    if (m_ui)
        m_ui->closeProgress();
    int result = status::Ok;
    if (!m_job->aborted) {
        PageDocument document = m_job->layout->finish();
        m_problems = m_job->layout->problems() + m_job->callerProblems;
        if (m_format == QLatin1String("PRV")) {
            m_preview = std::move(document);
        } else if (m_format == QLatin1String("PRN")) {
            if (!m_ui || !m_ui->printDocument(document, m_job->options))
                result = fail(status::PrintFailed, platformText("Berichtsausgabe", "druck", "Der Bericht konnte nicht gedruckt werden."));
        } else {
            result = writeOutput(document, m_job->layout->exportRows());
        }
    }
    m_job.reset();
    return result;
}

int ReportEngine::previewDisplay(const QString&)
{
    // A job whose user chose the printer in the options dialog has no preview; there is nothing to show.
    if (m_preview && m_ui)
        m_ui->showPreview(*m_preview, m_problems);
    return status::Ok;
}

int ReportEngine::previewDeleteFiles(const QString&)
{
    m_preview.reset();
    return status::Ok;
}

int ReportEngine::openDesigner(const QString& title, const QString& projectFile)
{
    if (!m_ui)
        return fail(status::NoDesigner, platformText("Berichtsausgabe", "keindesigner", "Kein Berichtsdesigner verf\u00fcgbar."));
    DesignerContext context = m_registered;
    context.fields = m_fields.keys();
    context.variables = m_variables.keys();
    context.fields.sort();
    context.variables.sort();
    for (const QString& name : context.fields)
        context.entries.append({name, m_types.value(name), m_fields.value(name), false});
    for (const QString& name : context.variables)
        if (!m_fields.contains(name))
            context.entries.append({name, m_types.value(name), m_variables.value(name), true});
    std::sort(context.entries.begin(), context.entries.end(),
              [](const DesignerEntry& a, const DesignerEntry& b) { return a.name < b.name; });
    context.preview = m_designerPreview;
    const int result = m_ui->openDesigner(title, projectFile, context);
    if (result != status::Ok)
        m_lastError = platformText("Berichtsausgabe", "designer", "Der Berichtsdesigner konnte nicht ge\u00f6ffnet werden.");
    return result;
}

void ReportEngine::setDesignerPreview(DesignerPreview preview)
{
    m_designerPreview = std::move(preview);
}

void ReportEngine::setDesignerReports(const QStringList& folders, const QString& prefix)
{
    m_registered.reportFolders = folders;
    m_registered.reportPrefix = prefix;
}

void ReportEngine::cancelJob()
{
    if (!m_job)
        return;
    m_job.reset();
    if (m_ui)
        m_ui->closeProgress();
}

// --- relational questions -----------------------------------------------------------------------------------

int ReportEngine::dbRootTableCount() const
{
    return m_job ? int(m_job->roots.size()) : 0;
}

QString ReportEngine::currentTable() const
{
    const ReportTable* t = cursorTable();
    return t ? t->source : QString();
}

QString ReportEngine::currentTableSortOrder() const
{
    const ReportTable* t = cursorTable();
    return t ? t->sortOrder : QString();
}

QString ReportEngine::currentTableRelation() const
{
    const ReportTable* t = cursorTable();
    if (!t || !m_job->cursor.back().parent)
        return QString();
    if (!t->relation.isEmpty())
        return t->relation;
    const QString parent = m_job->cursor.back().parent->source;
    for (const TableRelation& r : m_registered.relations)
        if (r.childTable == t->source && r.parentTable == parent)
            return r.id;
    return QString();
}

} // namespace fq::report
