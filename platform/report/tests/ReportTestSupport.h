#pragma once

// Shared by the report engine tests: a user interface that records what the engine asks of it and the standard
// 500-record run of the sample project.

#include "platform/report/ReportEngine.h"
#include "platform/report/tests/support/ExportReaders.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace fq::report::test {

class FakeUi : public ReportUserInterface {
public:
    int abortAtUpdate = -1;           // the update (counting from 0) at which the user presses abort
    bool cancelOptions = false;
    bool chooseNothingButPrinter = false;
    int updates = 0;
    int opened = 0;
    int closed = 0;
    int previews = 0;
    int printed = 0;
    PageDocument lastShown;
    QStringList shownProblems;
    QStringList openedFiles;
    QStringList written;              // the exports told as written
    DesignerContext designer;
    QString designedProject;

    void openProgress(const QString&, const QString&) override { ++opened; }
    bool updateProgress(const QString&, int) override { return updates++ == abortAtUpdate; }
    void closeProgress() override { ++closed; }
    bool choosePrintOptions(const QString&, PrintOptions& options) override
    {
        if (chooseNothingButPrinter)
            options.toPrinter = true;
        return !cancelOptions;
    }
    void showPreview(const PageDocument& document, const QStringList& problems) override
    {
        ++previews;
        lastShown = document;
        shownProblems = problems;
    }
    bool printDocument(const PageDocument&, const PrintOptions&) override
    {
        ++printed;
        return true;
    }
    void exportWritten(const QString& path) override { written.append(path); }
    void openFile(const QString& path) override { openedFiles.append(path); }
    int openDesigner(const QString&, const QString& project, const DesignerContext& context) override
    {
        designedProject = project;
        designer = context;
        return status::Ok;
    }
};

// The sample project of the tests, in the source tree.
QString sampleProject();

constexpr int SampleRecords = 500;
constexpr int SampleGroupSize = 50;
// Record i has Block 4 (a remark line) when i % 5 == 4, else Block 3 (a measure with Menge = i + 0.25).
bool isMeasure(int i);
double sampleMenge(int i);
QString sampleKultur(int i);

// The header variables the sample project shows.
void defineSampleVariables(ReportEngine& engine);
void defineSampleRecord(ReportEngine& engine, int i);

struct RunCounts {
    int repeats = 0;              // -998 answers of printFields
    int endRepeats = 0;           // -998 answers of printFieldsEnd
    int endStatus = 0;
};

// The live pass of a report form: progress, the record's fields, print, page step while the page is full.
RunCounts feedSampleRecords(ReportEngine& engine, int records = SampleRecords);

} // namespace fq::report::test
