#include "ReportTestSupport.h"
#include "platform/pages/PageRender.h"

#include "platform/report/XlsxExport.h"
#include "platform/runtime/Conversions.h"
#include "testsupport/TempFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <tuple>

using namespace fq;
using namespace fq::report;
using namespace fq::report::test;

namespace {

QString fmt(double v)
{
    return Format(Variant(v), QStringLiteral("#,##0.00"));
}

double groupSum(int group)
{
    double sum = 0;
    for (int i = group * SampleGroupSize; i < (group + 1) * SampleGroupSize; ++i)
        if (isMeasure(i))
            sum += sampleMenge(i);
    return sum;
}

double totalSum()
{
    double sum = 0;
    for (int g = 0; g < SampleRecords / SampleGroupSize; ++g)
        sum += groupSum(g);
    return sum;
}

QStringList allLines(const PageDocument& doc)
{
    QStringList lines;
    for (const Page& p : doc.pages)
        lines += pageTextLines(p);
    return lines;
}

QString writeProject(const QString& folder, const QString& name, const QByteArray& json)
{
    const QString path = QDir(folder).filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(json);
    return path;
}

// Starts a job of `project` that writes `file` in `format` without asking.
void startQuietExport(ReportEngine& engine, const QString& project, const QString& format, const QString& file)
{
    ASSERT_EQ(engine.printWithBoxStart(project, Destination::Preview, QString()), status::Ok);
    engine.setOutputFormat(format);
    engine.setExportParameter(format, QStringLiteral("Export.File"), QFileInfo(file).fileName());
    engine.setExportParameter(format, QStringLiteral("Export.Path"), QFileInfo(file).path());
    engine.setExportParameter(format, QStringLiteral("Export.Quiet"), QStringLiteral("1"));
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A text cell of the export, at `x` mm from the table's left edge and `width` mm wide.
ExportCell textCell(const QString& text, double x, double width)
{
    ExportCell c;
    c.text = text;
    c.xMm = x;
    c.widthMm = width;
    return c;
}

// Ends a job of records fed one by one; the job raises no problem.
void endJob(ReportEngine& engine)
{
    engine.printFieldsEnd();
    ASSERT_EQ(engine.printEnd(), status::Ok) << engine.lastError().toStdString();
    EXPECT_TRUE(engine.problems().isEmpty()) << engine.problems().join(QLatin1Char('\n')).toStdString();
}

// A preview job of the sample project over 500 records.
class SampleRun : public ::testing::Test {
protected:
    void run(int records = SampleRecords)
    {
        defineSampleVariables(engine);
        ASSERT_EQ(engine.printWithBoxStart(sampleProject(), Destination::Preview, QStringLiteral("Drucken")),
                  status::Ok);
        counts = feedSampleRecords(engine, records);
        ASSERT_EQ(engine.printEnd(), status::Ok) << engine.lastError().toStdString();
        ASSERT_NE(engine.previewDocument(), nullptr);
        doc = *engine.previewDocument();
    }

    void exportTo(const QString& format)
    {
        exportFolder = temp.programFile(QStringLiteral("Exporte"));
        QDir().mkpath(exportFolder);
        defineSampleVariables(engine);
        ASSERT_EQ(engine.printWithBoxStart(sampleProject(), Destination::Preview, QString()), status::Ok);
        ASSERT_EQ(engine.setOutputFormat(format), status::Ok);
        engine.setExportParameter(format, QStringLiteral("Export.File"), QStringLiteral("Testliste_01.02.2024.") + format);
        engine.setExportParameter(format, QStringLiteral("Export.Path"), exportFolder);
        engine.setExportParameter(format, QStringLiteral("Export.Quiet"), QStringLiteral("1"));
        engine.setExportParameter(format, QStringLiteral("Export.ShowResult"), QStringLiteral("1"));
        counts = feedSampleRecords(engine);
        ASSERT_EQ(engine.printEnd(), status::Ok) << engine.lastError().toStdString();
        exported = QDir(exportFolder).filePath(QStringLiteral("Testliste_01.02.2024.") + format);
    }

    fq::test::TempFolders temp;
    FakeUi ui;
    ReportEngine engine{&ui};
    RunCounts counts;
    PageDocument doc;
    QString exportFolder;
    QString exported;
};

// An export folder that is not there, or where something else lies under its name, is named with what lies there;
// nothing is written.
TEST_F(SampleRun, AnExportFolderThatIsNoFolderIsNamedWithWhatLiesThere)
{
    const QString datei = temp.programFile(QStringLiteral("Exporte"));
    QFile(datei).open(QIODevice::WriteOnly);
    const std::pair<QString, QString> faelle[] = {
        {datei, QStringLiteral(" ist eine Datei, kein Ordner.")},
        {temp.programFile(QStringLiteral("fehlt")), QStringLiteral(" ist nicht vorhanden.")},
    };
    for (const auto& [ordner, satz] : faelle) {
        SCOPED_TRACE(ordner.toStdString());
        ReportEngine eigene{&ui};
        defineSampleVariables(eigene);
        ASSERT_EQ(eigene.printWithBoxStart(sampleProject(), Destination::Preview, QString()), status::Ok);
        ASSERT_EQ(eigene.setOutputFormat(QStringLiteral("PDF")), status::Ok);
        eigene.setExportParameter(QStringLiteral("PDF"), QStringLiteral("Export.File"), QStringLiteral("Liste.PDF"));
        eigene.setExportParameter(QStringLiteral("PDF"), QStringLiteral("Export.Path"), ordner);
        feedSampleRecords(eigene);
        EXPECT_EQ(eigene.printEnd(), status::ExportFailed);
        EXPECT_EQ(eigene.lastError(), QStringLiteral("Der Exportordner ") + ordner + satz);
    }
    EXPECT_TRUE(QFileInfo(datei).isFile());
    EXPECT_EQ(QFileInfo(datei).size(), 0);
}

TEST_F(SampleRun, EveryRecordOnceAndEveryPageBreakAskedFor)
{
    run();
    ASSERT_GT(doc.pageCount(), 5);
    // Every page break came from a "page full" answer that the caller honoured.
    EXPECT_EQ(counts.repeats + counts.endRepeats, doc.pageCount() - 1);
    EXPECT_GT(counts.repeats, 0);
    EXPECT_EQ(counts.endStatus, status::Ok);

    const QStringList lines = allLines(doc);
    int next = 0;
    for (const QString& line : lines) {
        const QString expected = isMeasure(next) ? QStringLiteral("Ma\u00dfnahme %1 ").arg(next)
                                                 : QStringLiteral("Hinweis: Bemerkung %1").arg(next);
        if (next < SampleRecords && line.contains(expected))
            ++next;
        ASSERT_FALSE(next < SampleRecords && line.contains(QStringLiteral("Ma\u00dfnahme %1 ").arg(next + 1)))
            << "record " << next << " missing";
    }
    EXPECT_EQ(next, SampleRecords);
    EXPECT_EQ(lines.filter(QStringLiteral("Ma\u00dfnahme 17 ")).size(), 1);

    const double bottom = 297.0 - 12.0;
    for (int p = 0; p < doc.pageCount(); ++p) {
        const QStringList pageLines = pageTextLines(doc.pages[size_t(p)]);
        EXPECT_TRUE(pageLines.contains(QStringLiteral("Betrieb: Musterhof"))) << p;
        EXPECT_TRUE(pageLines.contains(QStringLiteral("Seite %1 von %2").arg(p + 1).arg(doc.pageCount()))) << p;
        EXPECT_FALSE(pageLines.filter(QStringLiteral("Datum Bezeichnung Menge N \u00d6PUL Bio")).isEmpty()) << p;
        EXPECT_EQ(pageLines.filter(QStringLiteral("Stand: 01.01.2024")).size(), p == 0 ? 1 : 0) << p;
        for (const TextRun* run : doc.pages[size_t(p)].texts())
            EXPECT_LE(run->box.bottom(), bottom + 0.01) << run->text.toStdString();
    }
    EXPECT_TRUE(lines.contains(QStringLiteral("01.01.2024 Ma\u00dfnahme 0 0,25 0,5 nein")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Ma\u00dfnahmenliste Ernte 2024")));
    EXPECT_TRUE(engine.problems().isEmpty()) << engine.problems().join(QLatin1Char('\n')).toStdString();
}

TEST_F(SampleRun, GroupAndReportSums)
{
    run();
    const QStringList lines = allLines(doc);
    for (int g = 0; g < SampleRecords / SampleGroupSize; ++g) {
        const QString kultur = sampleKultur(g * SampleGroupSize);
        EXPECT_EQ(lines.filter(QStringLiteral("Kultur: ") + kultur).size(), 1) << g;
        EXPECT_TRUE(lines.contains(QStringLiteral("Summe %1 %2").arg(kultur, fmt(groupSum(g))))) << g;
    }
    EXPECT_TRUE(lines.contains(QStringLiteral("Gesamtsumme ") + fmt(totalSum())));
}

// The rendered text of a short run against the reference kept beside the project; on a difference the actual
// text is written into the build folder for comparison.
TEST_F(SampleRun, TextMatchesTheReference)
{
    run(60);
    QString actual;
    for (int p = 0; p < doc.pageCount(); ++p) {
        actual += QStringLiteral("--- %1 ---\n").arg(p + 1);
        for (const QString& line : pageTextLines(doc.pages[size_t(p)]))
            actual += line + QLatin1Char('\n');
    }
    QFile reference(fq::test::sourceDir() + QStringLiteral("/platform/report/tests/fixtures/Testliste-60.txt"));
    ASSERT_TRUE(reference.open(QIODevice::ReadOnly));
    const QString expected = QString::fromUtf8(reference.readAll());
    if (actual != expected) {
        QFile out(fq::test::buildDir() + QStringLiteral("/Testliste-60.actual.txt"));
        out.open(QIODevice::WriteOnly);
        out.write(actual.toUtf8());
    }
    EXPECT_EQ(actual.toStdString(), expected.toStdString());
}

TEST_F(SampleRun, PreviewShowsAndIsDeleted)
{
    run(20);
    EXPECT_EQ(ui.opened, 1);
    EXPECT_EQ(ui.closed, 1);
    EXPECT_EQ(engine.previewDisplay(sampleProject()), status::Ok);
    EXPECT_EQ(ui.previews, 1);
    EXPECT_EQ(ui.lastShown.pageCount(), doc.pageCount());
    EXPECT_EQ(engine.previewDeleteFiles(sampleProject()), status::Ok);
    EXPECT_EQ(engine.previewDocument(), nullptr);
}

TEST_F(SampleRun, PdfExportHoldsTheReportText)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "reads the PDF back";
    exportTo(QStringLiteral("PDF"));
    ASSERT_TRUE(QFile::exists(exported));
    EXPECT_EQ(ui.openedFiles, QStringList{exported});
    const QString text = pdfText(exported);
    EXPECT_TRUE(text.contains(QStringLiteral("Betrieb: Musterhof")));
    EXPECT_TRUE(text.contains(QStringLiteral("Ma\u00dfnahme 498")));
    EXPECT_TRUE(text.contains(QStringLiteral("Summe Kultur 09")));
    EXPECT_TRUE(text.contains(fmt(totalSum())));
    EXPECT_TRUE(text.contains(QStringLiteral("Seite 1 von ")));
    EXPECT_EQ(QDir(exportFolder).entryList(QDir::Files), QStringList{QFileInfo(exported).fileName()});
}

TEST_F(SampleRun, XlsxExportHasOneRowPerTableLine)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty()) << "reads the XLSX back";
    exportTo(QStringLiteral("XLS"));
    const auto rows = readXlsx(exported);
    // captions, 10 group headers, 500 records, 10 group footers, the total
    ASSERT_EQ(rows.size(), 1 + 10 + SampleRecords + 10 + 1);
    EXPECT_EQ(rows[0], (QVector<QVariant>{QStringLiteral("Datum"), QStringLiteral("Bezeichnung"),
                                          QStringLiteral("Menge"), QStringLiteral("N \u00d6PUL"),
                                          QStringLiteral("Bio")}));
    EXPECT_EQ(rows[1], QVector<QVariant>{QStringLiteral("Kultur: Kultur 00")});
    // dates are spreadsheet dates with the column's mask as their format
    EXPECT_EQ(rows[2], (QVector<QVariant>{45292.0, QStringLiteral("Ma\u00dfnahme 0"), 0.25,
                                          0.5, QStringLiteral("nein")}));
    EXPECT_EQ(rows[6], (QVector<QVariant>{45296.0, QStringLiteral("Hinweis: Bemerkung 4")}));
    EXPECT_EQ(readXlsxFormats(exported).value(2).value(0), QStringLiteral("dd.mm.yyyy"));
    // A sum stands in the column it is printed under: the label spans date and name, the sum is in "Menge".
    EXPECT_EQ(rows.last(), (QVector<QVariant>{QStringLiteral("Gesamtsumme"), QVariant(), totalSum()}));
    const auto groupFooter = std::find_if(rows.begin(), rows.end(), [](const QVector<QVariant>& r) {
        return r.value(0) == QStringLiteral("Summe Kultur 03");
    });
    ASSERT_NE(groupFooter, rows.end());
    EXPECT_FALSE(groupFooter->value(1).isValid());
    EXPECT_DOUBLE_EQ(groupFooter->value(2).toDouble(), groupSum(3));
    // The columns are as wide as the data line's: the group heading across the table leaves the date column
    // as narrow as the date (25 mm, half a character a millimetre; the writer rounds to whole pixels).
    const QVector<double> breiten = readXlsxColumnWidths(exported);
    ASSERT_EQ(breiten.size(), 5);
    const double datum = breiten[0];
    for (auto [spalte, mm] : {std::pair{0, 25}, {1, 75}, {2, 30}, {3, 25}, {4, 25}})
        EXPECT_NEAR(breiten[spalte] - datum, (mm - 25) * 0.5, 0.2) << spalte;
    EXPECT_LT(datum, 15.0);
}

// A spreadsheet program reads every "_xHHHH_" of a cell as that character: the cell keeps a text that holds such a
// run itself, a character XML cannot hold, a NUL and a carriage return through the escapes it reads back as the
// text (the reader here reads the escapes as a spreadsheet program does; the sheet's own part holds them).
TEST(XlsxWriter, EveryTextIsStoredAsASpreadsheetReadsItBack)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty()) << "reads the XLSX back";
    const struct {
        QString text;
        QString stored;
    } cases[] = {
        {QStringLiteral("_x0041_"), QStringLiteral("_x005F_x0041_")},
        {QStringLiteral("_x0041") + QChar(2), QStringLiteral("_x005F_x0041_x0002_")},
        {QStringLiteral("a") + QChar(0) + QStringLiteral("b"), QStringLiteral("a_x0000_b")},
        {QStringLiteral("Ende") + QChar(0xFFFF), QStringLiteral("Ende_xFFFF_")},
        {QStringLiteral("a\rb"), QStringLiteral("a_x000D_b")},
        {QStringLiteral("_x_ _x12_ x0041_ \t\n"), QStringLiteral("_x_ _x12_ x0041_ \t\n")},
    };
    QVector<ExportRow> rows;
    for (const auto& c : cases)
        rows.append({textCell(c.text, 0, 30)});
    fq::test::TempFolders temp;
    const QString path = temp.programFile(QStringLiteral("texte.xlsx"));
    QString error;
    QVector<CutCell> cut;
    ASSERT_TRUE(writeXlsx(rows, path, QString(), &error, &cut)) << error.toStdString();
    const auto cells = readXlsx(path);
    ASSERT_EQ(cells.size(), qsizetype(std::size(cases)));
    const QString strings = QString::fromUtf8(xlsxPart(path, QStringLiteral("xl/sharedStrings.xml")));
    for (qsizetype i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(cells[i].value(0).toString(), cases[i].text) << i;
        EXPECT_TRUE(strings.contains(cases[i].stored)) << i << "\n" << strings.toStdString();
    }
}

// Rows as a table of different lines hands them over: a heading across the table, a data line with a code left
// blank, a sum under the quantity column, and a line whose narrow cells would share one of the data line's columns.
TEST(XlsxWriter, CellsStandInTheColumnTheyArePrintedUnder)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty()) << "reads the XLSX back";
    const auto text = [](const char* t, double x, double w) { return textCell(QString::fromUtf8(t), x, w); };
    const auto number = [&](double n, double x, double w) {
        ExportCell c = text("", x, w);
        c.text = QString::number(n);
        c.number = n;
        return c;
    };
    const QVector<ExportRow> rows{
        {text("Überschrift über die ganze Tabelle", 0, 180)},
        {text("Datum", 0, 25), text("   ", 25, 20), number(3.5, 45, 30)},
        {text("Summe", 0, 45), number(12.5, 45, 30)},
        {text("a", 0, 10), text("b", 10, 10)},
    };
    fq::test::TempFolders temp;
    const QString path = temp.programFile(QStringLiteral("zeilen.xlsx"));
    QString error;
    QVector<CutCell> cut;
    ASSERT_TRUE(writeXlsx(rows, path, QString(), &error, &cut)) << error.toStdString();
    EXPECT_TRUE(cut.isEmpty());
    const auto cells = readXlsx(path);
    ASSERT_EQ(cells.size(), 4);
    EXPECT_EQ(cells[0], QVector<QVariant>{QStringLiteral("Überschrift über die ganze Tabelle")});
    EXPECT_EQ(cells[1], (QVector<QVariant>{QStringLiteral("Datum"), QVariant(), 3.5}));
    EXPECT_EQ(cells[2], (QVector<QVariant>{QStringLiteral("Summe"), QVariant(), 12.5}));
    EXPECT_EQ(cells[3], (QVector<QVariant>{QStringLiteral("a"), QStringLiteral("b")}));
    const QVector<double> widths = readXlsxColumnWidths(path);
    ASSERT_EQ(widths.size(), 3);
    EXPECT_NEAR(widths[1] - widths[0], (20 - 25) * 0.5, 0.2);
    EXPECT_NEAR(widths[2] - widths[0], (30 - 25) * 0.5, 0.2);
    EXPECT_LT(widths[0], 15.0);
}

// A text longer than a spreadsheet cell holds, counted as it is written into the file, is written with what a cell
// holds and named; one that a cell holds is written whole. The cut keeps whole what a reader sees as one character: a pair of surrogates, a letter with its
// combining marks, an emoji sequence joined by U+200D.
TEST(XlsxWriter, ATextLongerThanACellHoldsIsCutToWhatItHoldsAndNamed)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty()) << "reads the XLSX back";
    const QString clover = QString::fromUtf8("\U0001F340");
    const QString accented = QString::fromUtf8("e\u0301\u0323");                              // 3 units
    const QString family = QString::fromUtf8("\U0001F468\u200D\U0001F469\u200D\U0001F467");   // 8 units
    const auto a = [](int n) { return QString(n, QLatin1Char('a')); };
    const auto escapes = [](int n) { return QStringLiteral("_x0041_").repeated(n); };
    struct Case {
        const char* name;
        QString text;
        QString written;
    };
    const Case cases[] = {
        {"a cell's worth", a(32767), a(32767)},
        {"40,000 characters", a(32767) + QString(7233, QLatin1Char('b')), a(32767)},
        {"a pair across the limit", a(32766) + clover + QStringLiteral("z"), a(32766)},
        {"a pair just within", a(32765) + clover + QStringLiteral("z"), a(32765) + clover},
        {"combining marks across the limit", a(32765) + accented + QStringLiteral("z"), a(32765)},
        {"combining marks just within", a(32764) + accented + QStringLiteral("z"), a(32764) + accented},
        {"a joined emoji sequence across the limit", a(32762) + family + QStringLiteral("z"), a(32762)},
        {"a joined emoji sequence just within", a(32759) + family + QStringLiteral("z"), a(32759) + family},
        {"the limit just after a joiner", a(32764) + family + QStringLiteral("z"), a(32764)},
        {"the limit just before a joiner", a(32765) + family + QStringLiteral("z"), a(32765)},
        // A text that looks like an escape is written with its underscore escaped ("_x005F_x0041_", 13 units):
        // the cell holds what fits of the written text, and a beginning of the run that is no escape stays as typed.
        {"an escape across the limit", a(32760) + QStringLiteral("_x0041_z"), a(32760) + QStringLiteral("_x0041")},
        {"an escape just within", a(32754) + QStringLiteral("_x0041_z"), a(32754) + QStringLiteral("_x0041_")},
        {"escapes that a cell holds only as typed", escapes(3000), escapes(2520) + QStringLiteral("_x0041")},
        {"escapes beyond the limit", escapes(5000), escapes(2520) + QStringLiteral("_x0041")},
        {"a joined emoji sequence after escapes", escapes(2520) + family, escapes(2520)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fq::test::TempFolders temp;
        const QString path = temp.programFile(QStringLiteral("lang.xlsx"));
        const QVector<ExportRow> rows{
            {textCell(QStringLiteral("Nr."), 0, 14), textCell(QStringLiteral("Anmerkung"), 14, 74)},
            {textCell(QStringLiteral("1"), 0, 14), textCell(c.text, 14, 74)}};
        QString error;
        QVector<CutCell> cut;
        ASSERT_TRUE(writeXlsx(rows, path, QString(), &error, &cut)) << error.toStdString();
        const QString read = readXlsx(path).value(1).value(1).toString();
        EXPECT_EQ(read.size(), c.written.size());
        EXPECT_TRUE(read == c.written);
        if (c.written == c.text) {
            EXPECT_TRUE(cut.isEmpty());
            continue;
        }
        ASSERT_EQ(cut.size(), 1);
        EXPECT_EQ(cut[0].row, 1);
        EXPECT_EQ(cut[0].index, 1);
        EXPECT_EQ(cut[0].cell, QStringLiteral("B2"));
        EXPECT_EQ(cut[0].column, QStringLiteral("B"));
        EXPECT_EQ(cut[0].sheet, QStringLiteral("Tabelle1"));
    }
}

// A cell the writer refuses (here one beyond the sheet's last column, XFD) fails the export with the cell's name,
// whatever it holds, and leaves the earlier export as it was.
TEST(XlsxWriter, ARefusedCellFailsTheExportAndLeavesTheEarlierFile)
{
    fq::test::TempFolders temp;
    const QString path = temp.programFile(QStringLiteral("breit.xlsx"));
    QString error;
    QVector<CutCell> cut;
    ASSERT_TRUE(writeXlsx({{textCell(QStringLiteral("vorher"), 0, 10)}}, path, QString(), &error, &cut))
        << error.toStdString();
    const QByteArray earlier = bytesOf(path);
    ExportCell number = textCell(QStringLiteral("1"), 16384, 1);
    number.number = 1;
    ExportCell date = textCell(QStringLiteral("01.01.2024"), 16384, 1);
    date.date = 45292;
    for (const ExportCell& last : {textCell(QStringLiteral("x"), 16384, 1), number, date}) {
        SCOPED_TRACE(last.text.toStdString());
        ExportRow row;
        for (int column = 0; column < 16384; ++column)
            row.append(textCell(QString(), column, 1));
        row.append(last);
        error.clear();
        EXPECT_FALSE(writeXlsx({row}, path, QString(), &error, &cut));
        EXPECT_EQ(error, QStringLiteral("Die Datei „%1“ kann nicht geschrieben werden: Die Zelle XFE1 wird nicht "
                                        "angenommen. Sie liegt außerhalb des Blatts, das höchstens 1.048.576 "
                                        "Zeilen und 16.384 Spalten hat.")
                             .arg(path));
        EXPECT_EQ(bytesOf(path), earlier);
        EXPECT_FALSE(QFile::exists(path + QStringLiteral(".part")));
    }
}

// The engine tells of texts cut to what a cell holds as a warning about a written file: once the file is written and
// named, before it is opened, each by the first other text of its row, the caption over its column and its cell;
// texts a cell holds are written whole with nothing said.
TEST(ReportEngine, TextsLongerThanACellHoldsAreAWarningAboutTheWrittenFile)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty()) << "reads the XLSX back";
    fq::test::TempFolders temp;
    const QString project = writeProject(temp.programDir(), QStringLiteral("Anmerkungen.lst"), R"J({
        "format": "flurantis-report", "version": 1, "title": "Anmerkungen",
        "body": [ { "type": "table", "name": "T",
                    "lines": [ { "columns": [ { "caption": "Nr.", "text": "Nr", "width": 14 },
                                              { "caption": "Name", "text": "Name", "width": 30 },
                                              { "caption": "Anmerkung", "text": "Anmerkung", "width": 74 },
                                              { "text": "Anmerkung", "width": 10 } ] } ] } ] })J");
    const auto remark = [](int length) {
        QString text;
        for (int i = 0; text.size() < length; ++i)
            text += QStringLiteral("W%1 ").arg(i, 5, 10, QLatin1Char('0'));
        return text.left(length);
    };
    struct Case {
        QVector<int> lengths;
        QStringList names;
        QVector<ShortenedText> told;   // empty: nothing is said
    };
    const Case cases[] = {
        {{10, 10000, 32767}, {"Hausacker", "Kreuzacker", "Sandgrube"}, {}},
        {{10, 40000}, {"Hausacker", "  Kreuz   acker "},
         {{"Kreuz acker", "Anmerkung", "C3", 3}, {"Kreuz acker", "D", "D3", 3}}},
        {{40000, 10000}, {"", "Sandgrube"}, {{"", "Anmerkung", "C2", 2}, {"", "D", "D2", 2}}},
        {{40000}, {QString(60, QLatin1Char('x'))},
         {{QString(39, QLatin1Char('x')) + QChar(0x2026), "Anmerkung", "C2", 2},
          {QString(39, QLatin1Char('x')) + QChar(0x2026), "D", "D2", 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names.join(QLatin1Char(',')).toStdString());
        const QString file = QDir(temp.programDir()).filePath(QStringLiteral("Anmerkungen.xlsx"));
        QFile::remove(file);
        FakeUi ui;
        ReportEngine engine(&ui);
        QVector<ShortenedText> told;
        engine.setShortenedNotice([&](const QString& written, const QVector<ShortenedText>& texts) {
            EXPECT_EQ(written, file);
            EXPECT_EQ(readXlsx(file).size(), 1 + c.lengths.size()) << "written before it is told";
            EXPECT_TRUE(ui.openedFiles.isEmpty()) << "told before it is opened";
            EXPECT_EQ(ui.written, QStringList{file});
            told = texts;
        });
        startQuietExport(engine, project, QStringLiteral("XLS"), file);
        engine.setExportParameter(QStringLiteral("XLS"), QStringLiteral("Export.ShowResult"), QStringLiteral("1"));
        for (int i = 0; i < c.lengths.size(); ++i) {
            engine.defineField(QStringLiteral("Nr"), QString::number(i + 1), EntryType::Text);
            engine.defineField(QStringLiteral("Name"), c.names[i], EntryType::Text);
            engine.defineField(QStringLiteral("Anmerkung"), remark(c.lengths[i]), EntryType::Text);
            ASSERT_EQ(engine.printFields(), status::Ok);
        }
        engine.printFieldsEnd();
        EXPECT_EQ(engine.printEnd(), status::Ok) << engine.lastError().toStdString();
        const auto rows = readXlsx(file);
        ASSERT_EQ(rows.size(), 1 + c.lengths.size());
        for (int i = 0; i < c.lengths.size(); ++i)
            EXPECT_TRUE(rows[i + 1].value(2).toString() == remark(std::min(c.lengths[i], 32767))) << i;
        EXPECT_EQ(xlsxSheetNames(file), QStringList{QStringLiteral("Anmerkungen")});
        EXPECT_EQ(ui.written, QStringList{file});
        EXPECT_EQ(ui.openedFiles, QStringList{file});
        EXPECT_EQ(engine.exportedFile(), file);
        ASSERT_EQ(told.size(), c.told.size());
        ASSERT_EQ(engine.shortenedTexts().size(), c.told.size());
        for (int i = 0; i < told.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(told[i].record, c.told[i].record);
            EXPECT_EQ(told[i].column, c.told[i].column);
            EXPECT_EQ(told[i].cell, c.told[i].cell);
            EXPECT_EQ(told[i].line, c.told[i].line);
            EXPECT_EQ(engine.shortenedTexts()[i].cell, c.told[i].cell);
        }
    }
}

TEST_F(SampleRun, ExportIntoMissingFolderFailsAndWritesNothing)
{
    defineSampleVariables(engine);
    ASSERT_EQ(engine.printWithBoxStart(sampleProject(), Destination::Preview, QString()), status::Ok);
    engine.setOutputFormat(QStringLiteral("PDF"));
    engine.setExportParameter(QStringLiteral("PDF"), QStringLiteral("Export.File"), QStringLiteral("x.PDF"));
    engine.setExportParameter(QStringLiteral("PDF"), QStringLiteral("Export.Path"),
                              temp.programFile(QStringLiteral("Exporte")));
    feedSampleRecords(engine, 3);
    EXPECT_EQ(engine.printEnd(), status::ExportFailed);
    EXPECT_FALSE(QDir(temp.programFile(QStringLiteral("Exporte"))).exists());
    EXPECT_TRUE(ui.openedFiles.isEmpty());
}

TEST_F(SampleRun, AbortInTheProgressBoxStopsTheJob)
{
    ui.abortAtUpdate = 100;
    defineSampleVariables(engine);
    ASSERT_EQ(engine.printWithBoxStart(sampleProject(), Destination::Preview, QString()), status::Ok);
    const RunCounts c = feedSampleRecords(engine);
    EXPECT_EQ(c.endStatus, status::UserAborted);
    EXPECT_EQ(engine.setBoxText(QString(), 50), status::UserAborted);
    EXPECT_EQ(engine.printFields(), status::UserAborted);
    EXPECT_EQ(engine.printEnd(), status::Ok);
    EXPECT_EQ(engine.previewDocument(), nullptr);
    engine.previewDisplay(sampleProject());
    EXPECT_EQ(ui.previews, 0);
    EXPECT_EQ(ui.closed, 1);
}

TEST_F(SampleRun, PrintOptionsDialog)
{
    ui.cancelOptions = true;
    ASSERT_EQ(engine.printWithBoxStart(sampleProject(), Destination::Preview, QString()), status::Ok);
    EXPECT_EQ(engine.printOptionsDialog(QStringLiteral("Choose printing options")), status::UserAborted);
    EXPECT_EQ(engine.printEnd(), status::Ok);

    // The user picks the printer: the job prints, and the preview call that follows has nothing to show.
    ui.cancelOptions = false;
    ui.chooseNothingButPrinter = true;
    defineSampleVariables(engine);
    ASSERT_EQ(engine.printWithBoxStart(sampleProject(), Destination::Preview, QString()), status::Ok);
    EXPECT_EQ(engine.printOptionsDialog(QStringLiteral("Choose printing options")), status::Ok);
    EXPECT_EQ(engine.outputFormat(), QStringLiteral("PRN"));
    feedSampleRecords(engine, 5);
    EXPECT_EQ(engine.printEnd(), status::Ok);
    EXPECT_EQ(ui.printed, 1);
    EXPECT_EQ(engine.previewDisplay(sampleProject()), status::Ok);
    EXPECT_EQ(ui.previews, 0);
}

TEST(ReportEngine, SamplePassBeforeTheJobIsAccepted)
{
    ReportEngine engine;
    defineSampleRecord(engine, 0);
    EXPECT_EQ(engine.setBoxText(QStringLiteral("Drucken"), 100), status::Ok);
    EXPECT_EQ(engine.printFields(), status::Ok);
    EXPECT_EQ(engine.pageStep(), status::Ok);
    EXPECT_EQ(engine.printFieldsEnd(), status::Ok);
    EXPECT_EQ(engine.printEnd(), status::NoJob);
    EXPECT_TRUE(engine.isFieldUsed(QStringLiteral("Irgendwas")));
    EXPECT_EQ(engine.printWithBoxStart(QStringLiteral("/nicht/da.lst"), Destination::Preview, QString()),
              status::ProjectUnreadable);
    EXPECT_FALSE(engine.isJobRunning());
}

// A run that failed after the start never ends its job; the next run must still print.
TEST(ReportEngine, StartReplacesAJobLeftOpen)
{
    FakeUi ui;
    ReportEngine engine(&ui);
    defineSampleVariables(engine);
    ASSERT_EQ(engine.printWithBoxStart(sampleProject(), Destination::Preview, QString()), status::Ok);
    feedSampleRecords(engine, 3);
    ASSERT_EQ(engine.printWithBoxStart(sampleProject(), Destination::Preview, QString()), status::Ok);
    EXPECT_EQ(ui.closed, 1);
    feedSampleRecords(engine, 2);
    ASSERT_EQ(engine.printEnd(), status::Ok);
    const QStringList lines = allLines(*engine.previewDocument());
    EXPECT_EQ(lines.filter(QStringLiteral("Ma\u00dfnahme ")).size(), 2);
}

TEST(ReportEngine, DesignerGetsTheDefinitions)
{
    FakeUi ui;
    ReportEngine engine(&ui);
    engine.defineVariable(QStringLiteral("Allgemein.Betriebname"), QStringLiteral("Musterhof"), EntryType::Text);
    engine.reset();
    engine.dbAddTable(QStringLiteral("Feldst\u00fccke"), QString());
    engine.dbAddTableSortOrder(QStringLiteral("Feldst\u00fccke"), QStringLiteral("Nummer ASC"),
                               QStringLiteral("Nummer [+]"));
    defineSampleRecord(engine, 0);
    EXPECT_EQ(engine.openDesigner(QStringLiteral("Design report"), sampleProject()), status::Ok);
    EXPECT_EQ(ui.designedProject, sampleProject());
    EXPECT_TRUE(ui.designer.fields.contains(QStringLiteral("Datenzeile.N-Oepul")));
    EXPECT_EQ(ui.designer.variables, QStringList{QStringLiteral("Allgemein.Betriebname")});
    EXPECT_EQ(ui.designer.tables, QStringList{QStringLiteral("Feldst\u00fccke")});
    EXPECT_EQ(ui.designer.sortOrders.value(QStringLiteral("Feldst\u00fccke")),
              QStringList{QStringLiteral("Nummer ASC")});
    // each entry with its type and sample contents, and the report folders the framework named
    const auto entry = [&](const QString& name) {
        return *std::find_if(ui.designer.entries.cbegin(), ui.designer.entries.cend(),
                             [&](const DesignerEntry& e) { return e.name == name; });
    };
    EXPECT_EQ(entry(QStringLiteral("Datenzeile.Datum")).type, EntryType::Date);
    EXPECT_EQ(entry(QStringLiteral("Datenzeile.Datum")).value, Variant::date(45292));
    EXPECT_TRUE(entry(QStringLiteral("Allgemein.Betriebname")).variable);
    EXPECT_EQ(entry(QStringLiteral("Allgemein.Betriebname")).value, Variant(QStringLiteral("Musterhof")));
    engine.setDesignerReports({QStringLiteral("/p/Reporte"), QStringLiteral("/u")}, QStringLiteral("Testliste"));
    engine.reset();
    engine.openDesigner(QStringLiteral("Design report"), sampleProject());
    EXPECT_EQ(ui.designer.reportFolders, (QStringList{QStringLiteral("/p/Reporte"), QStringLiteral("/u")}));
    EXPECT_EQ(ui.designer.reportPrefix, QStringLiteral("Testliste"));

    ReportEngine headless;
    EXPECT_EQ(headless.openDesigner(QStringLiteral("Design report"), sampleProject()), status::NoDesigner);
}

TEST(ReportEngine, ResetKeepsVariablesAndDropsFields)
{
    fq::test::TempFolders temp;
    const QString project = writeProject(temp.programDir(), QStringLiteral("Reset.lst"), R"({
        "format": "flurantis-report", "version": 1,
        "pageHeader": [ { "text": "Allgemein.Betriebname" } ],
        "body": [ { "type": "table", "name": "T", "captions": false,
                    "lines": [ { "columns": [ { "text": "Alt", "width": 60 }, { "text": "Neu", "width": 60 } ] } ] } ] })");
    ReportEngine engine;
    engine.defineVariable(QStringLiteral("Allgemein.Betriebname"), QStringLiteral("Musterhof"), EntryType::Text);
    engine.defineField(QStringLiteral("Alt"), QStringLiteral("vorher"), EntryType::Text);
    engine.reset();
    ASSERT_EQ(engine.printWithBoxStart(project, Destination::Preview, QString()), status::Ok);
    engine.defineField(QStringLiteral("Neu"), QStringLiteral("jetzt"), EntryType::Text);
    engine.printFields();
    engine.printFieldsEnd();
    engine.printEnd();
    const QStringList lines = pageTextLines(engine.previewDocument()->pages.front());
    EXPECT_EQ(lines.value(0), QStringLiteral("Musterhof"));
    EXPECT_EQ(lines.value(1),
              QStringLiteral("#FEHLER: Name \u201eAlt\u201c ist nicht definiert jetzt"));
}

// Header and footer of a page show the fields of its own first and last record.
TEST(ReportEngine, PageHeaderAndFooterShowTheirPagesRecords)
{
    fq::test::TempFolders temp;
    const QString project = writeProject(temp.programDir(), QStringLiteral("Kurz.lst"), R"({
        "format": "flurantis-report", "version": 1,
        "page": { "width": 100, "height": 60, "margins": { "left": 5, "top": 5, "right": 5, "bottom": 5 } },
        "pageHeader": [ { "text": "\"Von \" & Nr" } ],
        "pageFooter": [ { "text": "\"Bis \" & Nr" } ],
        "body": [ { "type": "table", "name": "T", "captions": false,
                    "lines": [ { "columns": [ { "text": "\"Zeile \" & Nr", "width": 60 } ] } ] } ] })");
    ReportEngine engine;
    ASSERT_EQ(engine.printWithBoxStart(project, Destination::Preview, QString()), status::Ok);
    for (int i = 1; i <= 20; ++i) {
        engine.defineField(QStringLiteral("Nr"), QString::number(i), EntryType::Number);
        while (engine.printFields() == status::RepeatOnNewPage)
            engine.pageStep();
    }
    engine.printFieldsEnd();
    ASSERT_EQ(engine.printEnd(), status::Ok);
    const PageDocument& doc = *engine.previewDocument();
    ASSERT_GT(doc.pageCount(), 2);
    for (const Page& page : doc.pages) {
        const QStringList lines = pageTextLines(page);
        ASSERT_GE(lines.size(), 3);
        EXPECT_EQ(lines.first().mid(4), lines[1].mid(6));
        EXPECT_EQ(lines.last().mid(4), lines[lines.size() - 2].mid(6));
    }
}

// Closing lines that do not fit the rest of the page ask for a page step too, take the last line along and are
// printed once.
TEST(ReportEngine, ClosingLinesWaitForTheNextPage)
{
    fq::test::TempFolders temp;
    const QString project = writeProject(temp.programDir(), QStringLiteral("Ende.lst"), R"({
        "format": "flurantis-report", "version": 1,
        "page": { "width": 100, "height": 60, "margins": { "left": 5, "top": 5, "right": 5, "bottom": 5 } },
        "body": [ { "type": "table", "name": "T", "captions": false,
                    "lines": [ { "columns": [ { "text": "\"Zeile \" & Nr", "width": 60 } ] } ],
                    "footer": [ { "columns": [ { "text": "\"Ende 1\"", "width": 60 } ] },
                                { "columns": [ { "text": "\"Ende 2\"", "width": 60 } ] },
                                { "columns": [ { "text": "\"Ende 3\"", "width": 60 } ] } ] } ] })");
    const auto job = [&](int records, int* fieldRepeats, int* endRepeats) {
        ReportEngine engine;
        EXPECT_EQ(engine.printWithBoxStart(project, Destination::Preview, QString()), status::Ok);
        *fieldRepeats = *endRepeats = 0;
        for (int i = 1; i <= records; ++i) {
            engine.defineField(QStringLiteral("Nr"), QString::number(i), EntryType::Number);
            while (engine.printFields() == status::RepeatOnNewPage) {
                ++*fieldRepeats;
                engine.pageStep();
            }
        }
        int result;
        while ((result = engine.printFieldsEnd()) == status::RepeatOnNewPage) {
            ++*endRepeats;
            engine.pageStep();
        }
        EXPECT_EQ(result, status::Ok);
        engine.printEnd();
        return *engine.previewDocument();
    };
    // How many lines a page takes: the record that first asks for a new page.
    int perPage = 0;
    for (int fieldRepeats = 0, endRepeats = 0; fieldRepeats == 0 && perPage < 100;)
        job(++perPage + 1, &fieldRepeats, &endRepeats);
    ASSERT_LT(perPage, 100);

    int fieldRepeats = 0, endRepeats = 0;
    const PageDocument doc = job(perPage - 1, &fieldRepeats, &endRepeats);
    EXPECT_EQ(fieldRepeats, 0);
    EXPECT_EQ(endRepeats, 1);
    ASSERT_EQ(doc.pageCount(), 2);
    const QString last = QStringLiteral("Zeile %1").arg(perPage - 1);
    EXPECT_FALSE(pageTextLines(doc.pages[0]).contains(last));
    EXPECT_EQ(pageTextLines(doc.pages[1]),
              (QStringList{last, QStringLiteral("Ende 1"), QStringLiteral("Ende 2"), QStringLiteral("Ende 3")}));
}

TEST(ReportEngine, WrappedCellMakesItsLineTaller)
{
    FakeUi ui;
    ReportEngine engine(&ui);
    defineSampleVariables(engine);
    ASSERT_EQ(engine.printWithBoxStart(sampleProject(), Destination::Preview, QString()), status::Ok);
    for (int i = 3; i <= 5; ++i) {
        defineSampleRecord(engine, i);
        if (i == 4)
            engine.defineField(QStringLiteral("Datenzeile.Zusatztext"),
                               QStringLiteral("Boden nach dem Regen zu nass, Gabe auf die n\u00e4chste trockene "
                                              "Woche verschoben und mit dem Berater abgestimmt"),
                               EntryType::Text);
        engine.printFields();
    }
    engine.printFieldsEnd();
    ASSERT_EQ(engine.printEnd(), status::Ok);
    const auto texts = engine.previewDocument()->pages.front().texts();
    const auto find = [&](const QString& start) {
        return *std::find_if(texts.begin(), texts.end(), [&](const TextRun* r) { return r->text.startsWith(start); });
    };
    const TextRun* remark = find(QStringLiteral("Hinweis: Boden"));
    const TextRun* before = find(QStringLiteral("Ma\u00dfnahme 3"));
    const TextRun* after = find(QStringLiteral("Ma\u00dfnahme 5"));
    EXPECT_TRUE(remark->wordWrap);
    EXPECT_GT(remark->box.height(), 1.5 * before->box.height());
    EXPECT_GE(after->box.top(), remark->box.bottom());
}

TEST(ReportEngine, MissingNameIsShownNotFatal)
{
    fq::test::TempFolders temp;
    const QString project = writeProject(temp.programDir(), QStringLiteral("Fehler.lst"), R"({
        "format": "flurantis-report", "version": 1,
        "body": [ { "type": "table", "name": "T",
                    "lines": [ { "columns": [ { "caption": "A", "text": "Datenzeile.Fehlt", "width": 80 },
                                              { "caption": "B", "text": "1 +", "width": 80 } ] } ] } ] })");
    FakeUi ui;
    ReportEngine engine(&ui);
    ASSERT_EQ(engine.printWithBoxStart(project, Destination::Preview, QString()), status::Ok);
    EXPECT_EQ(engine.printFields(), status::Ok);
    EXPECT_EQ(engine.printFields(), status::Ok);
    engine.printFieldsEnd();
    ASSERT_EQ(engine.printEnd(), status::Ok);
    engine.previewDisplay(project);
    ASSERT_EQ(ui.shownProblems.size(), 2);
    EXPECT_TRUE(ui.shownProblems[0].contains(QStringLiteral("Datenzeile.Fehlt")));
    const auto texts = ui.lastShown.pages.front().texts();
    const auto error = std::find_if(texts.begin(), texts.end(),
                                    [](const TextRun* r) { return r->text.startsWith(QStringLiteral("#FEHLER")); });
    ASSERT_NE(error, texts.end());
    EXPECT_EQ((*error)->color, QColor(200, 0, 0));
}

TEST(ReportEngine, FieldsUsedByTheProject)
{
    ReportEngine engine;
    defineSampleVariables(engine);
    ASSERT_EQ(engine.printWithBoxStart(sampleProject(), Destination::Preview, QString()), status::Ok);
    EXPECT_TRUE(engine.isFieldUsed(QStringLiteral("Datenzeile.N-Oepul")));
    EXPECT_TRUE(engine.isFieldUsed(QStringLiteral("Kopfzeile.*")));
    EXPECT_FALSE(engine.isFieldUsed(QStringLiteral("Datenzeile.Preis")));
    EXPECT_FALSE(engine.isFieldUsed(QStringLiteral("Summe.*")));
    engine.printEnd();
}

// The relational walk as the relational print run drives it: the engine names the tables, the program opens
// their rows and hands them over.
TEST(ReportEngine, RelationalWalkNamesTablesAndChildTables)
{
    fq::test::TempFolders temp;
    const QString project = writeProject(temp.programDir(), QStringLiteral("Relational.lst"), R"({
        "format": "flurantis-report", "version": 1,
        "body": [
          { "type": "table", "name": "Schläge", "source": "Feldstücke", "sort": "Nummer ASC", "captions": false,
            "lines": [ { "columns": [ { "text": "\"Feld \" & Feldstücke.Nummer", "width": 60 } ] } ],
            "children": [
              { "type": "table", "name": "Teile", "source": "Teilflächen", "sort": "Teil DESC", "captions": false,
                "lines": [ { "columns": [ { "text": "\"Teil \" & Teilflächen.Teil", "width": 60 } ] } ],
                "footer": [ { "columns": [ { "text": "\"Ende Teile\"", "width": 60 } ] } ] } ] },
          { "type": "table", "name": "Kulturen", "source": "Kulturen", "captions": false,
            "lines": [ { "columns": [ { "text": "Kulturen.Name", "width": 60 } ] } ] } ] })");
    ReportEngine engine;
    engine.reset();
    engine.dbAddTable(QString(), QString());
    engine.dbAddTable(QStringLiteral("Feldstücke"), QString());
    engine.dbAddTable(QStringLiteral("Teilflächen"), QString());
    engine.dbAddTableRelation(QStringLiteral("Teilflächen"), QStringLiteral("Feldstücke"),
                              QStringLiteral("Feldstücke2Teilflächen"), QString());
    ASSERT_EQ(engine.printWithBoxStart(project, Destination::Preview, QString()), status::Ok);
    ASSERT_EQ(engine.dbRootTableCount(), 2);

    QStringList log;
    // Two fields with two parts each, then one crop.
    EXPECT_EQ(engine.currentTable(), QStringLiteral("Feldstücke"));
    EXPECT_EQ(engine.currentTableSortOrder(), QStringLiteral("Nummer ASC"));
    for (int feld = 1; feld <= 2; ++feld) {
        engine.defineField(QStringLiteral("Feldstücke.Nummer"), QString::number(feld), EntryType::Number);
        ASSERT_EQ(engine.printFields(), status::TableChanged);
        EXPECT_EQ(engine.currentTable(), QStringLiteral("Teilflächen"));
        EXPECT_EQ(engine.currentTableRelation(), QStringLiteral("Feldstücke2Teilflächen"));
        EXPECT_EQ(engine.currentTableSortOrder(), QStringLiteral("Teil DESC"));
        for (int teil = 1; teil <= 2; ++teil) {
            engine.defineField(QStringLiteral("Teilflächen.Teil"), QString::number(teil), EntryType::Number);
            EXPECT_EQ(engine.printFields(), status::Ok);
        }
        EXPECT_EQ(engine.printFieldsEnd(), status::Ok);
        EXPECT_EQ(engine.currentTable(), QStringLiteral("Feldstücke"));
    }
    EXPECT_EQ(engine.printFieldsEnd(), status::TableChanged);
    EXPECT_EQ(engine.currentTable(), QStringLiteral("Kulturen"));
    engine.defineField(QStringLiteral("Kulturen.Name"), QStringLiteral("Weizen"), EntryType::Text);
    EXPECT_EQ(engine.printFields(), status::Ok);
    EXPECT_EQ(engine.printFieldsEnd(), status::Ok);
    EXPECT_EQ(engine.currentTable(), QString());
    ASSERT_EQ(engine.printEnd(), status::Ok);
    EXPECT_EQ(pageTextLines(engine.previewDocument()->pages.front()),
              (QStringList{QStringLiteral("Feld 1"), QStringLiteral("Teil 1"), QStringLiteral("Teil 2"),
                           QStringLiteral("Ende Teile"), QStringLiteral("Feld 2"), QStringLiteral("Teil 1"),
                           QStringLiteral("Teil 2"), QStringLiteral("Ende Teile"), QStringLiteral("Weizen")}));
}

// The ranking list prints the same rows in several passes, one chart per pass.
TEST(ReportEngine, PassesFeedOneChartEach)
{
    fq::test::TempFolders temp;
    const QString project = writeProject(temp.programDir(), QStringLiteral("Hitliste_Grafik.lst"), R"({
        "format": "flurantis-report", "version": 1,
        "body": [
          { "type": "chart", "name": "Ertrag", "pass": 1, "title": "\"Ertrag\"", "category": "Kultur",
            "value": "Ertrag", "height": 60 },
          { "type": "chart", "name": "Fläche", "pass": 2, "title": "\"Fläche\"", "category": "Kultur",
            "value": "Fläche", "height": 60, "format": "0.0" } ] })");
    ReportEngine engine;
    ASSERT_EQ(engine.printWithBoxStart(project, Destination::Preview, QString()), status::Ok);
    const QStringList kulturen{QStringLiteral("Weizen"), QStringLiteral("Gerste"), QStringLiteral("Weizen")};
    for (int pass = 1; pass <= 2; ++pass) {
        engine.pageStep();
        for (int r = 0; r < kulturen.size(); ++r) {
            engine.defineField(QStringLiteral("Kultur"), kulturen[r], EntryType::Text);
            engine.defineField(QStringLiteral("Ertrag"), QString::number((r + 1) * 10), EntryType::Number);
            engine.defineField(QStringLiteral("Fläche"), QStringLiteral("%1,5").arg(r), EntryType::Number);
            ASSERT_EQ(engine.printFields(), status::Ok);
        }
    }
    EXPECT_EQ(engine.printFieldsEnd(), status::Ok);
    ASSERT_EQ(engine.printEnd(), status::Ok);
    const PageDocument& doc = *engine.previewDocument();
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(doc.pages[0].rects().size(), 2u);
    EXPECT_EQ(pageTextLines(doc.pages[0]).value(0), QStringLiteral("Ertrag"));
    // Weizen 10 + 30, Gerste 20; Fläche 0,5 + 2,5 and 1,5.
    const QString page1 = pageTextLines(doc.pages[0]).join(QLatin1Char('|'));
    EXPECT_TRUE(page1.contains(QStringLiteral("40"))) << page1.toStdString();
    EXPECT_TRUE(page1.contains(QStringLiteral("20")));
    const QString page2 = pageTextLines(doc.pages[1]).join(QLatin1Char('|'));
    EXPECT_TRUE(page2.contains(QStringLiteral("3,0"))) << page2.toStdString();
    EXPECT_TRUE(page2.contains(QStringLiteral("Weizen Gerste")));
}

// A chart in a project's small chart font still reads at page width and in print: its caption bold and as large
// as a page's caption, its labels and figures as a page's text, and a value axis of round steps beside the bars,
// each bar as high as its value on that axis.
TEST(ReportEngine, AChartInASmallFontReadsWithItsValueAxis)
{
    fq::test::TempFolders temp;
    const QString project = writeProject(temp.programDir(), QStringLiteral("Hitliste_Grafik.lst"), R"({
        "format": "flurantis-report", "version": 1,
        "fonts": { "grafik": { "family": "DejaVu Sans", "size": 4.5 } },
        "body": [ { "type": "chart", "name": "Rohertrag", "title": "\"Rohertrag (€ gesamt)\"", "category": "Kultur",
                    "value": "Ertrag", "height": 85, "format": "#,##0", "font": "grafik" } ] })");
    ReportEngine engine;
    ASSERT_EQ(engine.printWithBoxStart(project, Destination::Preview, QString()), status::Ok);
    const struct {
        const char* kultur;
        const char* ertrag;
    } zeilen[] = {{"Weizen", "31250"}, {"Mähwiese 3 Schnitte", "12400"}, {"Mais", "47000"}, {"A", "10"},
                  {"B", "10"}, {"C", "10"}, {"D", "10"}, {"E", "10"}, {"F", "10"}, {"G", "10"}, {"H", "10"},
                  {"I", "10"}, {"J", "10"}};
    for (const auto& z : zeilen) {
        engine.defineField(QStringLiteral("Kultur"), QString::fromUtf8(z.kultur), EntryType::Text);
        engine.defineField(QStringLiteral("Ertrag"), QString::fromUtf8(z.ertrag), EntryType::Number);
        ASSERT_EQ(engine.printFields(), status::Ok);
    }
    EXPECT_EQ(engine.printFieldsEnd(), status::Ok);
    ASSERT_EQ(engine.printEnd(), status::Ok);
    const Page& page = engine.previewDocument()->pages.at(0);
    std::map<QString, const TextRun*> texte;
    for (const TextRun* t : page.texts())
        texte[t->text] = t;
    ASSERT_TRUE(texte.count(QStringLiteral("Rohertrag (€ gesamt)")));
    EXPECT_TRUE(texte[QStringLiteral("Rohertrag (€ gesamt)")]->font.bold);
    EXPECT_GE(texte[QStringLiteral("Rohertrag (€ gesamt)")]->font.sizePt, 11.0);
    for (const char* t : {"Weizen", "Mais", "47.000", "12.400"}) {
        ASSERT_TRUE(texte.count(QString::fromUtf8(t))) << t;
        EXPECT_GE(texte[QString::fromUtf8(t)]->font.sizePt, 8.0) << t;
    }
    const auto bars = page.rects();
    ASSERT_EQ(bars.size(), 13u);
    // A name wider than its bar breaks at its blanks, every line whole inside the bar's room.
    QStringList maehwiese;
    for (const TextRun* t : page.texts())
        if (t->box.top() >= bars[1]->rect.bottom() && t->box.center().x() > bars[1]->rect.left()
            && t->box.center().x() < bars[1]->rect.right()) {
            maehwiese << t->text;
            EXPECT_GE(t->font.sizePt, 4.5) << t->text.toStdString();
            EXPECT_LE(textWidthMm(t->font, t->text), t->box.width() + 1e-6) << t->text.toStdString();
        }
    EXPECT_EQ(maehwiese.size(), 2);
    EXPECT_EQ(maehwiese.join(QLatin1Char(' ')), QStringLiteral("Mähwiese 3 Schnitte"));
    // The axis: 0 to 50.000 in steps of 10.000, the figures right-aligned left of the bars.
    double lastY = 1e9;
    for (const char* tick : {"0", "10.000", "20.000", "30.000", "40.000", "50.000"}) {
        ASSERT_TRUE(texte.count(QString::fromUtf8(tick))) << tick;
        const TextRun* t = texte[QString::fromUtf8(tick)];
        EXPECT_LT(t->box.center().y(), lastY) << tick;
        lastY = t->box.center().y();
        EXPECT_LE(t->box.right(), bars[0]->rect.left()) << tick;
    }
    const double null = texte[QStringLiteral("0")]->box.center().y();
    const double fuenfzig = texte[QStringLiteral("50.000")]->box.center().y();
    EXPECT_NEAR(bars[2]->rect.bottom(), null, 1e-6);
    EXPECT_NEAR(bars[2]->rect.top(), null + (fuenfzig - null) * 47000 / 50000, 1e-6);
    EXPECT_NEAR(bars[1]->rect.height() / bars[2]->rect.height(), 12400.0 / 47000.0, 1e-9);
}

TEST(ReportEngine, LabelProjectFillsTheSheetRowByRow)
{
    fq::test::TempFolders temp;
    const QString project = writeProject(temp.programDir(), QStringLiteral("Adressen.lbl"), R"({
        "format": "flurantis-report", "version": 1, "kind": "label",
        "page": { "margins": { "left": 10, "top": 10, "right": 10, "bottom": 10 } },
        "label": { "columns": 2, "rows": 3, "width": 90, "height": 40, "gapX": 5, "gapY": 2 },
        "body": [ { "type": "table", "name": "Etikett",
                    "lines": [ { "columns": [ { "caption": "Name", "text": "Name", "width": 80 } ] },
                               { "columns": [ { "text": "Ort", "width": 80 } ] } ] } ] })");
    ReportEngine engine;
    ASSERT_EQ(engine.printWithBoxStart(project, Destination::Preview, QString()), status::Ok);
    int repeats = 0;
    for (int i = 0; i < 8; ++i) {
        engine.defineField(QStringLiteral("Name"), QStringLiteral("Betrieb %1").arg(i), EntryType::Text);
        engine.defineField(QStringLiteral("Ort"), QStringLiteral("Ort %1").arg(i), EntryType::Text);
        while (engine.printFields() == status::RepeatOnNewPage) {
            ++repeats;
            engine.pageStep();
        }
    }
    engine.printFieldsEnd();
    ASSERT_EQ(engine.printEnd(), status::Ok);
    const PageDocument& doc = *engine.previewDocument();
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(repeats, 1);
    EXPECT_EQ(pageTextLines(doc.pages[0]).value(0), QStringLiteral("Betrieb 0 Betrieb 1"));
    EXPECT_EQ(pageTextLines(doc.pages[0]).value(1), QStringLiteral("Ort 0 Ort 1"));
    EXPECT_EQ(pageTextLines(doc.pages[1]).value(0), QStringLiteral("Betrieb 6 Betrieb 7"));
    const auto texts = doc.pages[0].texts();
    const auto third = std::find_if(texts.begin(), texts.end(),
                                    [](const TextRun* r) { return r->text == QStringLiteral("Betrieb 3"); });
    ASSERT_NE(third, texts.end());
    EXPECT_NEAR((*third)->box.left(), 10 + 95 + 0.8, 0.01);   // second column
    EXPECT_NEAR((*third)->box.top(), 10 + 42 + 0.4 + 0.4, 0.01);   // second row
}

// A line that ends its page: the next record starts a new page, and the last one leaves no empty page behind.
TEST(ReportEngine, ALineThatEndsItsPage)
{
    fq::test::TempFolders temp;
    const QString project = writeProject(temp.programDir(), QStringLiteral("Seiten.lst"), R"({
        "format": "flurantis-report", "version": 1,
        "body": [ { "type": "table", "name": "T", "captions": false,
                    "lines": [ { "condition": "Not Ende",
                                 "columns": [ { "text": "\"Zeile \" & Nr", "width": 60 } ] },
                               { "condition": "Ende", "pageBreakAfter": true,
                                 "columns": [ { "text": "\"Ende \" & Nr", "width": 60 } ] } ] } ] })");
    ReportProject geladen;
    QString error;
    ASSERT_TRUE(geladen.load(project, &error)) << error.toStdString();
    EXPECT_TRUE(std::get<ReportTable>(geladen.body.front()).lines[1].pageBreakAfter);
    EXPECT_TRUE(geladen.toJson().value(QStringLiteral("body")).toArray().at(0).toObject().value(QStringLiteral("lines"))
                    .toArray().at(1).toObject().value(QStringLiteral("pageBreakAfter")).toBool());

    ReportEngine engine;
    ASSERT_EQ(engine.printWithBoxStart(project, Destination::Preview, QString()), status::Ok);
    int repeats = 0;
    for (int i = 1; i <= 6; ++i) {
        engine.defineField(QStringLiteral("Nr"), QString::number(i), EntryType::Number);
        engine.defineField(QStringLiteral("Ende"), CStr(Variant(i % 3 == 0)),
                           EntryType::Boolean);
        while (engine.printFields() == status::RepeatOnNewPage) {
            ++repeats;
            engine.pageStep();
        }
    }
    while (engine.printFieldsEnd() == status::RepeatOnNewPage)
        engine.pageStep();
    engine.printEnd();
    EXPECT_EQ(repeats, 1);
    const PageDocument& doc = *engine.previewDocument();
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(pageTextLines(doc.pages[0]), (QStringList{"Zeile 1", "Zeile 2", "Ende 3"}));
    EXPECT_EQ(pageTextLines(doc.pages[1]), (QStringList{"Zeile 4", "Zeile 5", "Ende 6"}));
}

TEST(ReportProject, RoundTripKeepsEveryPart)
{
    fq::test::TempFolders temp;
    ReportProject project;
    QString error;
    ASSERT_TRUE(project.load(sampleProject(), &error)) << error.toStdString();
    const QString copy = temp.programFile(QStringLiteral("Kopie.lst"));
    ASSERT_TRUE(project.save(copy, &error));
    ReportProject again;
    ASSERT_TRUE(again.load(copy, &error));
    EXPECT_EQ(again.toJson(), project.toJson());
    const auto& table = std::get<ReportTable>(again.body.front());
    EXPECT_EQ(table.groups.front().expression, QStringLiteral("Datenzeile.Kultur"));
    EXPECT_EQ(table.lines[1].condition, QStringLiteral("Block = 4"));
    EXPECT_EQ(table.sums[0].resetGroup, QStringLiteral("Kultur"));
    EXPECT_EQ(again.objects.front().xMm, 120.0);

    EXPECT_FALSE(again.fromJson(QJsonObject{{QStringLiteral("format"), QStringLiteral("anders")}}, &error));
    EXPECT_FALSE(again.load(writeProject(temp.programDir(), QStringLiteral("kaputt.lst"), "{ nicht json"), &error));
    EXPECT_EQ(again.toJson(), project.toJson());   // a failed read leaves the project as it was
}

// A project from elsewhere whose value is of another kind than its key holds, or a choice the format does not
// know, is refused naming the place, instead of loading the default in its stead.
TEST(ReportProject, AValueOfAnotherKindIsRefusedNamingItsPlace)
{
    ReportProject sample;
    QString error;
    ASSERT_TRUE(sample.load(sampleProject(), &error)) << error.toStdString();
    const QJsonObject good = sample.toJson();
    const struct {
        const char* place;
        std::function<void(QJsonObject&)> change;
    } cases[] = {
        {"page.orientation", [](QJsonObject& p) { auto page = p["page"].toObject(); page["orientation"] = "por-trait"; p["page"] = page; }},
        {"page.width", [](QJsonObject& p) { auto page = p["page"].toObject(); page["width"] = "210"; p["page"] = page; }},
        {"fonts.default.bold", [](QJsonObject& p) { auto f = p["fonts"].toObject(); auto d = f["default"].toObject(); d["bold"] = 1; f["default"] = d; p["fonts"] = f; }},
        {"pageHeader[0]", [](QJsonObject& p) { p["pageHeader"] = QJsonArray{QStringLiteral("Titel")}; }},
        {"body[0].pass", [](QJsonObject& p) { auto b = p["body"].toArray(); auto t = b[0].toObject(); t["pass"] = 1.5; b[0] = t; p["body"] = b; }},
        {"body[0].lines[1].condition", [](QJsonObject& p) {
             auto b = p["body"].toArray(); auto t = b[0].toObject(); auto l = t["lines"].toArray(); auto z = l[1].toObject();
             z["condition"] = true; l[1] = z; t["lines"] = l; b[0] = t; p["body"] = b; }},
    };
    for (const auto& c : cases) {
        QJsonObject changed = good;
        c.change(changed);
        ReportProject project;
        EXPECT_FALSE(project.fromJson(changed, &error)) << c.place;
        EXPECT_TRUE(error.contains(QStringLiteral("\u201e%1\u201c").arg(QLatin1String(c.place)))) << error.toStdString();
    }
    // Null stands for a value left out, and "center" is the format's other spelling of "centre".
    QJsonObject left = good;
    left["title"] = QJsonValue::Null;
    auto header = left["pageHeader"].toArray();
    auto first = header[0].toObject();
    first["align"] = "center";
    header[0] = first;
    left["pageHeader"] = header;
    ReportProject project;
    EXPECT_TRUE(project.fromJson(left, &error)) << error.toStdString();
}

TEST(ReportEngine, WritesNothingBesideTheProject)
{
    fq::test::TempFolders temp;
    const QString folder = temp.programFile(QStringLiteral("Reporte"));
    QDir().mkpath(folder);
    const QString project = QDir(folder).filePath(QStringLiteral("Testliste.lst"));
    ASSERT_TRUE(QFile::copy(sampleProject(), project));
    FakeUi ui;
    ReportEngine engine(&ui);
    defineSampleVariables(engine);
    ASSERT_EQ(engine.printWithBoxStart(project, Destination::Preview, QString()), status::Ok);
    feedSampleRecords(engine, 30);
    engine.printEnd();
    engine.previewDisplay(project);
    engine.previewDeleteFiles(project);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Testliste.lst")});
}

} // namespace

namespace {

// Feeds records through the protocol as a report form does: print, and step the page while it is full.
void feedRecords(ReportEngine& engine, int records, const std::function<void(int)>& define)
{
    for (int i = 1; i <= records; ++i) {
        define(i);
        while (engine.printFields() == status::RepeatOnNewPage)
            engine.pageStep();
    }
    while (engine.printFieldsEnd() == status::RepeatOnNewPage)
        engine.pageStep();
}

} // namespace

// Two groups that repeat their headers, the inner one with a sum; 12 records per outer group, 4 per inner.
TEST(ReportEngine, ContinuationPagesRepeatTheOpenGroupsHeaders)
{
    fq::test::TempFolders temp;
    const QString project = writeProject(temp.programDir(), QStringLiteral("Gruppen.lst"), R"J({
        "format": "flurantis-report", "version": 1,
        "page": { "width": 100, "height": 70, "margins": { "left": 5, "top": 5, "right": 5, "bottom": 5 } },
        "body": [ { "type": "table", "name": "T",
                    "lines": [ { "columns": [ { "caption": "Nr", "text": "\"Zeile \" & Nr", "width": 60 } ] } ],
                    "groups": [
                      { "name": "A", "by": "A", "repeatHeader": true,
                        "header": [ { "columns": [ { "text": "\"A\" & A & \" ab \" & Nr & If(Continued(), \" (Forts.)\", \"\")", "width": 60 } ] } ] },
                      { "name": "B", "by": "B", "repeatHeader": true,
                        "header": [ { "columns": [ { "text": "\"B\" & B & \" bisher \" & @S & If(Continued(), \" (Forts.)\", \"\")", "width": 60 } ] } ],
                        "footer": [ { "columns": [ { "text": "\"Summe B\" & B & \": \" & @S", "width": 60 } ] } ] } ],
                    "sums": [ { "name": "@S", "text": "Nr", "reset": "B" } ] } ] })J");
    constexpr int Records = 36;
    const auto define = [](ReportEngine& engine, int i) {
        engine.defineField(QStringLiteral("Nr"), QString::number(i), EntryType::Number);
        engine.defineField(QStringLiteral("A"), QString::number((i - 1) / 12 + 1), EntryType::Number);
        engine.defineField(QStringLiteral("B"), QString::number((i - 1) / 4 + 1), EntryType::Number);
    };
    const auto run = [&](const QString& format, const QString& file) {
        ReportEngine engine;
        EXPECT_EQ(engine.printWithBoxStart(project, Destination::Preview, QString()), status::Ok);
        if (!format.isEmpty()) {
            engine.setOutputFormat(format);
            engine.setExportParameter(format, QStringLiteral("Export.File"), QFileInfo(file).fileName());
            engine.setExportParameter(format, QStringLiteral("Export.Path"), QFileInfo(file).path());
            engine.setExportParameter(format, QStringLiteral("Export.Quiet"), QStringLiteral("1"));
        }
        feedRecords(engine, Records, [&](int i) { define(engine, i); });
        EXPECT_EQ(engine.printEnd(), status::Ok) << engine.lastError().toStdString();
        EXPECT_TRUE(engine.problems().isEmpty()) << engine.problems().join(QLatin1Char('\n')).toStdString();
        return engine.previewDocument() ? *engine.previewDocument() : PageDocument();
    };

    const PageDocument doc = run(QString(), QString());
    ASSERT_GE(doc.pageCount(), 3);
    const QString forts = QStringLiteral(" (Forts.)");
    const auto aHeader = [&](int b) {
        const int a = ((b - 1) * 4) / 12 + 1;
        return QStringLiteral("A%1 ab %2").arg(a).arg((a - 1) * 12 + 1) + forts;
    };
    const auto bHeader = [&](int b) { return QStringLiteral("B%1 bisher %2").arg(b).arg((b - 1) * 4 + 1) + forts; };
    int bothRepeated = 0;
    for (int p = 0; p < doc.pageCount(); ++p) {
        const QStringList lines = pageTextLines(doc.pages[size_t(p)]);
        ASSERT_GE(lines.size(), 2);
        EXPECT_EQ(lines[0], QStringLiteral("Nr")) << "page " << p + 1;
        int first = 1;
        while (first < lines.size() && lines[first].endsWith(forts))
            ++first;
        const QStringList repeated = lines.mid(1, first - 1);
        for (const QString& l : lines.mid(first))
            EXPECT_FALSE(l.endsWith(forts)) << l.toStdString();
        ASSERT_LT(first, lines.size());
        // Which groups are open before the page's first own line tells what must stand above it.
        const QString& own = lines[first];
        QStringList expected;
        if (p > 0 && own.startsWith(QStringLiteral("B"))) {
            expected = {aHeader(own.mid(1).section(QLatin1Char(' '), 0, 0).toInt())};
        } else if (p > 0 && own.startsWith(QStringLiteral("Zeile "))) {
            const int b = (own.mid(6).toInt() - 1) / 4 + 1;
            expected = {aHeader(b), bHeader(b)};
        } else if (p > 0 && own.startsWith(QStringLiteral("Summe B"))) {
            const int b = own.mid(7).section(QLatin1Char(':'), 0, 0).toInt();
            expected = {aHeader(b), bHeader(b)};
        }
        EXPECT_EQ(repeated, expected) << "page " << p + 1;
        bothRepeated += expected.size() == 2;
    }
    EXPECT_GE(bothRepeated, 1);
    // Each header and each sum once on paper apart from the repeats: totals per inner group.
    const QStringList all = allLines(doc);
    for (int b = 1; b <= Records / 4; ++b) {
        const int first = (b - 1) * 4 + 1;
        EXPECT_EQ(all.count(QStringLiteral("Summe B%1: %2").arg(b).arg(4 * first + 6)), 1) << b;
    }

    // The spreadsheet holds the captions once and no repeated header.
    const QString file = temp.programFile(QStringLiteral("Gruppen.XLS"));
    run(QStringLiteral("XLS"), file);
    const auto rows = readXlsx(file);
    ASSERT_EQ(rows.size(), 1 + Records / 12 + Records / 4 + Records + Records / 4);
    EXPECT_EQ(rows[0], QVector<QVariant>{QStringLiteral("Nr")});
    for (const auto& row : rows)
        EXPECT_FALSE(row.value(0).toString().contains(QStringLiteral("Forts."))) << row.value(0).toString().toStdString();
}

// The captions and the repeated header that start a page take the room they are measured for: wrapped over lines,
// beneath them a text taller than a page goes on over the pages to the foot of each, and not past it.
TEST(ReportEngine, ThePageStartLinesTakeTheRoomTheyAreMeasuredFor)
{
    fq::test::TempFolders temp;
    const QString project = writeProject(temp.programDir(), QStringLiteral("Kopf.lst"), R"J({
        "format": "flurantis-report", "version": 1,
        "page": { "width": 100, "height": 70, "margins": { "left": 5, "top": 5, "right": 5, "bottom": 5 } },
        "pageFooter": [ { "text": "\"Seite \" & Page()" } ],
        "body": [ { "type": "table", "name": "T",
                    "lines": [ { "columns": [ { "caption": "Nummer der Zeile", "text": "Nr", "width": 15, "wrap": true },
                                              { "caption": "Text", "text": "Text", "width": 70, "wrap": true } ] } ],
                    "groups": [ { "name": "G", "by": "G", "repeatHeader": true,
                                  "header": [ { "columns": [ { "text": "\"Gruppe \" & G & \" \" & Kopf & If(Continued(), \" (Forts.)\", \"\")", "width": 85, "wrap": true } ] } ] } ] } ] })J");
    QStringList words;
    for (int i = 1; i <= 400; ++i)
        words << QStringLiteral("W%1").arg(i, 3, 10, QLatin1Char('0'));
    ReportEngine engine;
    ASSERT_EQ(engine.printWithBoxStart(project, Destination::Preview, QString()), status::Ok);
    feedRecords(engine, 3, [&](int i) {
        engine.defineField(QStringLiteral("Nr"), QString::number(i), EntryType::Number);
        engine.defineField(QStringLiteral("G"), QStringLiteral("1"), EntryType::Number);
        engine.defineField(QStringLiteral("Kopf"),
                           QStringLiteral("mit einem Kopf, der über drei Zeilen geht, weil er viele Wörter hat, die "
                                          "nicht alle auf eine Zeile passen, und noch einige mehr"),
                           EntryType::Text);
        engine.defineField(QStringLiteral("Text"), i == 2 ? words.join(QLatin1Char(' ')) : QStringLiteral("kurz"),
                           EntryType::Text);
    });
    ASSERT_EQ(engine.printEnd(), status::Ok) << engine.lastError().toStdString();
    const PageDocument& doc = *engine.previewDocument();
    ASSERT_GE(doc.pageCount(), 3);
    QStringList text;
    for (int p = 0; p < doc.pageCount(); ++p) {
        SCOPED_TRACE(p + 1);
        const auto runs = doc.pages[size_t(p)].texts();
        const TextRun* footer = runs.back();
        ASSERT_EQ(footer->text, QStringLiteral("Seite %1").arg(p + 1));
        double bottom = 0;
        int wrappedAtTop = 0;
        for (const TextRun* r : runs) {
            if (r == footer)
                continue;
            EXPECT_LE(r->box.bottom(), footer->box.top() + 1e-6) << r->text.left(40).toStdString();
            bottom = std::max(bottom, r->box.bottom());
            if (r->text.startsWith(QStringLiteral("W")))
                text << r->text;
            else if (r->wordWrap && wrappedLines(r->font, r->text, r->box.width()).size() >= 2)
                ++wrappedAtTop;
        }
        EXPECT_EQ(wrappedAtTop, 2) << "the caption and the header, each over lines";
        // Beneath the last line of a page that the text goes on from, another would not have fitted.
        if (p + 2 < doc.pageCount())
            EXPECT_GT(bottom + lineSpacingMm(footer->font), footer->box.top()) << bottom;
    }
    EXPECT_EQ(text.join(QLatin1Char(' ')), words.join(QLatin1Char(' ')));
}

// A plot's two header lines come in a record of their own (Block 0), its lines in the records after it. Whatever
// the lines before it leave of the page, the header stands with its first line: no page ends in a header, and a
// continued header follows a page that printed lines of its plot.
TEST(ReportEngine, AGroupHeaderStandsWithItsFirstLine)
{
    fq::test::TempFolders temp;
    const QString project = writeProject(temp.programDir(), QStringLiteral("Kopf.lst"), R"J({
        "format": "flurantis-report", "version": 1,
        "page": { "width": 100, "height": 60, "margins": { "left": 5, "top": 5, "right": 5, "bottom": 5 } },
        "pageFooter": [ { "text": "\"Seite \" & Page()" } ],
        "body": [ { "type": "table", "name": "T", "captions": false,
                    "groups": [ { "name": "S", "by": "S", "repeatHeader": true,
                                  "header": [ { "columns": [ { "text": "\"Schlag \" & S & If(Continued(), \" (Forts.)\", \"\")", "width": 60 } ] },
                                              { "columns": [ { "text": "\"Kultur \" & S", "width": 60 } ] } ] } ],
                    "lines": [ { "condition": "Nr > 0", "columns": [ { "text": "S & \" Zeile \" & Nr", "width": 60 } ] } ] } ] })J");
    // Plot "A" with `before` lines, then (unless `aAlone`) plot "B" with three lines and plot "C" without any.
    const auto run = [&](int before, bool aAlone = false) {
        ReportEngine engine;
        EXPECT_EQ(engine.printWithBoxStart(project, Destination::Preview, QString()), status::Ok);
        std::vector<std::pair<QString, int>> records{{QStringLiteral("A"), 0}};
        for (int i = 1; i <= before; ++i)
            records.emplace_back(QStringLiteral("A"), i);
        for (int i = 0; i <= 3 && !aAlone; ++i)
            records.emplace_back(QStringLiteral("B"), i);
        if (!aAlone)
            records.emplace_back(QStringLiteral("C"), 0);
        feedRecords(engine, int(records.size()), [&](int i) {
            engine.defineField(QStringLiteral("S"), records[size_t(i - 1)].first, EntryType::Text);
            engine.defineField(QStringLiteral("Nr"), QString::number(records[size_t(i - 1)].second), EntryType::Number);
        });
        EXPECT_EQ(engine.printEnd(), status::Ok) << engine.lastError().toStdString();
        return engine.previewDocument() ? *engine.previewDocument() : PageDocument();
    };
    const auto isHeader = [](const QString& l) {
        return l.startsWith(QStringLiteral("Schlag ")) || l.startsWith(QStringLiteral("Kultur "));
    };
    // The lines a page takes, measured with plot A alone: its header and `perPage` lines.
    int perPage = 0;
    while (perPage < 100 && run(perPage + 1, true).pageCount() == 1)
        ++perPage;
    ASSERT_LT(perPage, 100);

    for (int before = 0; before <= perPage + 2; ++before) {
        SCOPED_TRACE(before);
        const PageDocument doc = run(before);
        QStringList printed;
        for (int p = 0; p < doc.pageCount(); ++p) {
            SCOPED_TRACE(p + 1);
            QStringList lines = pageTextLines(doc.pages[size_t(p)]);
            ASSERT_FALSE(lines.isEmpty());
            EXPECT_EQ(lines.takeLast(), QStringLiteral("Seite %1").arg(p + 1));
            ASSERT_FALSE(lines.isEmpty());
            // The last plot has no lines: its header closes the sheet.
            if (p + 1 < doc.pageCount())
                EXPECT_FALSE(isHeader(lines.last())) << lines.join(QLatin1String(" | ")).toStdString();
            if (lines.first().endsWith(QStringLiteral(" (Forts.)"))) {
                const QString plot = lines.first().section(QLatin1Char(' '), 1, 1);
                EXPECT_TRUE(printed.contains(plot + QStringLiteral(" Zeile 1")))
                    << "continued without a line before: " << lines.first().toStdString();
            }
            printed += lines;
        }
        // Every line once, and the headers once each apart from their continuations.
        for (const QString& l : {QStringLiteral("Schlag A"), QStringLiteral("Schlag B"), QStringLiteral("B Zeile 1"), QStringLiteral("B Zeile 3"), QStringLiteral("Schlag C"),
                                 QStringLiteral("Kultur C")})
            EXPECT_EQ(printed.count(l), 1) << l.toStdString();
        // Plot B's header moves only when its first line would not fit beneath it on the page of plot A's last line.
        const QString lastOfA = before > 0 ? QStringLiteral("A Zeile %1").arg(before) : QStringLiteral("Kultur A");
        for (const Page& page : doc.pages) {
            const QStringList lines = pageTextLines(page);
            const int aLines = int(lines.indexOf(lastOfA)) + 1;
            if (aLines == 0)
                continue;
            EXPECT_EQ(lines.contains(QStringLiteral("Schlag B")), aLines + 3 <= perPage + 2)
                << lines.join(QLatin1String(" | ")).toStdString();
        }
    }
}

// A block's sum stands with its last line, as on a field sheet: plot A's block 1 of `before` one-line records and
// block 2 of one record of `parts` lines, then plot B's block 1 of three; each plot opens with a record that brings
// only its header. A sum that does not fit beneath its last line takes that line (and the headers it would leave
// alone) to the next page, and only then; a record that no page holds begins beneath the lines before it.
TEST(ReportEngine, AGroupFooterStandsWithItsLastLine)
{
    constexpr int MaxParts = 24;
    QByteArray lines;
    for (int k = 1; k <= MaxParts; ++k)
        lines += QStringLiteral(R"J(%1{ "condition": "Nr > 0 And Teile >= %2", "columns": [ { "text": "S & B & \".\" & Nr & \".%2\"", "width": 60 } ] })J")
                     .arg(k > 1 ? QStringLiteral(", ") : QString())
                     .arg(k)
                     .toUtf8();
    fq::test::TempFolders temp;
    const QString project = writeProject(temp.programDir(), QStringLiteral("Summe.lst"), R"J({
        "format": "flurantis-report", "version": 1,
        "page": { "width": 100, "height": 60, "margins": { "left": 5, "top": 5, "right": 5, "bottom": 5 } },
        "pageFooter": [ { "text": "\"Seite \" & Page()" } ],
        "body": [ { "type": "table", "name": "T", "captions": false,
                    "groups": [ { "name": "S", "by": "S", "repeatHeader": true,
                                  "header": [ { "columns": [ { "text": "\"Schlag \" & S & If(Continued(), \" (Forts.)\", \"\")", "width": 60 } ] } ] },
                                { "name": "B", "by": "S & B", "repeatHeader": true,
                                  "header": [ { "condition": "B > 0", "columns": [ { "text": "\"Block \" & S & B & If(Continued(), \" (Forts.)\", \"\")", "width": 60 } ] } ],
                                  "footer": [ { "condition": "B > 0", "columns": [ { "text": "\"Summe \" & S & B", "width": 60 } ] } ] } ],
                    "lines": [ )J" + lines + R"J( ] } ] })J");
    struct Record {
        const char* plot;
        int block;
        int nr;
        int parts;
    };
    const auto run = [&](const std::vector<Record>& records) {
        ReportEngine engine;
        EXPECT_EQ(engine.printWithBoxStart(project, Destination::Preview, QString()), status::Ok);
        feedRecords(engine, int(records.size()), [&](int i) {
            const Record& r = records[size_t(i - 1)];
            engine.defineField(QStringLiteral("S"), QString::fromLatin1(r.plot), EntryType::Text);
            engine.defineField(QStringLiteral("B"), QString::number(r.block), EntryType::Number);
            engine.defineField(QStringLiteral("Nr"), QString::number(r.nr), EntryType::Number);
            engine.defineField(QStringLiteral("Teile"), QString::number(r.parts), EntryType::Number);
        });
        EXPECT_EQ(engine.printEnd(), status::Ok) << engine.lastError().toStdString();
        return engine.previewDocument() ? *engine.previewDocument() : PageDocument();
    };
    // The lines a page's body takes, measured without blocks or sums: plot A's header and one-line records.
    std::vector<Record> plain{{"A", 0, 0, 0}};
    while (int(plain.size()) < MaxParts && run(plain).pageCount() == 1)
        plain.push_back({"A", 0, int(plain.size()), 1});
    const int capacity = int(plain.size()) - 1;
    ASSERT_LT(capacity + 2, MaxParts);

    const auto continued = [](const QString& l) { return l.endsWith(QStringLiteral(" (Forts.)")); };
    const auto isSum = [](const QString& l) { return l.startsWith(QStringLiteral("Summe ")); };
    const auto isHeader = [](const QString& l) {
        return l.startsWith(QStringLiteral("Schlag ")) || l.startsWith(QStringLiteral("Block "));
    };
    // "A2.1.3": part 3 of record 1 of block A2; its record "A2.1".
    const auto recordOf = [](const QString& l) { return l.section(QLatin1Char('.'), 0, 1); };
    for (const int parts : {1, 3, capacity - 3, capacity - 2, capacity + 2}) {
        for (int before = 0; before <= capacity + 1; ++before) {
            SCOPED_TRACE(QStringLiteral("%1 lines before, %2 parts").arg(before).arg(parts).toStdString());
            QStringList expected{QStringLiteral("Schlag A")};
            if (before > 0) {
                expected << QStringLiteral("Block A1");
                for (int i = 1; i <= before; ++i)
                    expected << QStringLiteral("A1.%1.1").arg(i);
                expected << QStringLiteral("Summe A1");
            }
            expected << QStringLiteral("Block A2");
            for (int k = 1; k <= parts; ++k)
                expected << QStringLiteral("A2.1.%1").arg(k);
            expected << QStringLiteral("Summe A2") << QStringLiteral("Schlag B") << QStringLiteral("Block B1")
                     << QStringLiteral("B1.1.1") << QStringLiteral("B1.2.1") << QStringLiteral("B1.3.1")
                     << QStringLiteral("Summe B1");

            std::vector<Record> records{{"A", 0, 0, 0}};
            for (int i = 1; i <= before; ++i)
                records.push_back({"A", 1, i, 1});
            records.push_back({"A", 2, 1, parts});
            records.push_back({"B", 0, 0, 0});
            for (int i = 1; i <= 3; ++i)
                records.push_back({"B", 1, i, 1});
            const PageDocument doc = run(records);
            QVector<QStringList> bodies;
            QStringList printed;
            for (int p = 0; p < doc.pageCount(); ++p) {
                QStringList body = pageTextLines(doc.pages[size_t(p)]);
                ASSERT_FALSE(body.isEmpty());
                EXPECT_EQ(body.takeLast(), QStringLiteral("Seite %1").arg(p + 1));
                for (const QString& l : body)
                    if (!continued(l))
                        printed << l;
                bodies << body;
            }
            EXPECT_EQ(printed, expected);
            // Block A2 goes beneath Summe A1 on the first page where the rest of it holds A2's record with its
            // header and sum, or, when no page holds them beneath the continued plot header, its header and first
            // line.
            if (before > 0 && before + 3 <= capacity) {
                const int rest = capacity - (before + 3);
                const bool noPageHolds = parts + 3 > capacity;
                EXPECT_EQ(bodies.front().contains(QStringLiteral("A2.1.1")), noPageHolds ? rest >= 2 : rest >= parts + 2)
                    << bodies.front().join(QLatin1String(" | ")).toStdString();
            }
            for (int p = 0; p < bodies.size(); ++p) {
                SCOPED_TRACE(p + 1);
                const QStringList& body = bodies[p];
                const QString page = body.join(QLatin1String(" | "));
                // A sum follows a line of its own block on its page.
                for (int i = 0; i < body.size(); ++i)
                    if (isSum(body[i]))
                        EXPECT_TRUE(i > 0 && body[i - 1].startsWith(body[i].mid(6) + QLatin1Char('.')))
                            << page.toStdString();
                if (p + 1 == bodies.size())
                    continue;
                // What opens the next page did not fit here: its new headers, the rest of its first record and the
                // sum right after it.
                const QStringList& next = bodies[p + 1];
                int i = 0;
                while (i < next.size() && continued(next[i]))
                    ++i;
                int opening = 0;
                while (i + opening < next.size() && isHeader(next[i + opening]))
                    ++opening;
                const int first = i + opening;
                while (i + opening < next.size() && !isHeader(next[i + opening]) && !isSum(next[i + opening])
                       && recordOf(next[i + opening]) == recordOf(next[first]))
                    ++opening;
                if (i + opening < next.size() && isSum(next[i + opening]))
                    ++opening;
                EXPECT_GT(body.size() + opening, capacity)
                    << page.toStdString() << " || " << next.join(QLatin1String(" | ")).toStdString();
            }
        }
    }
}

// A text taller than a page in a wrapped cell of a line (of the open group or of a new one), of a group's header or
// of its footer, after a few lines, near the page foot and at a page's top, one to four pages high: it begins
// beneath the lines before it where a line of it fits there with what stands with it, and goes on over the next
// pages between its wrapped lines, at one height for both cells of a line, every word once and in order, no run past
// the page's body or shorter than its lines, no page ending in a header or beginning with a sum, the footers after
// the last line and the lines after a header that no page holds on the paper.
TEST(ReportEngine, ATextTallerThanAPageGoesOnOverTheNextPages)
{
    fq::test::TempFolders temp;
    const QString project = writeProject(temp.programDir(), QStringLiteral("Lang.lst"), R"J({
        "format": "flurantis-report", "version": 1,
        "page": { "width": 100, "height": 70, "margins": { "left": 5, "top": 5, "right": 5, "bottom": 5 } },
        "pageFooter": [ { "text": "\"Seite \" & Page()" } ],
        "body": [ { "type": "table", "name": "T",
                    "lines": [ { "ruleBelow": true,
                                 "columns": [ { "caption": "Zeile", "text": "\"Zeile \" & Nr & \" \" & Links", "width": 50, "wrap": true },
                                              { "caption": "Rechts", "text": "Rechts", "width": 35, "wrap": true } ] } ],
                    "groups": [ { "name": "G", "by": "G", "repeatHeader": true,
                                  "header": [ { "columns": [ { "text": "\"Gruppe \" & G & \" \" & Kopf & If(Continued(), \" (Forts.)\", \"\")", "width": 85, "wrap": true } ] } ],
                                  "footer": [ { "columns": [ { "text": "\"Summe \" & G & \" \" & Fuss", "width": 85, "wrap": true } ] } ] } ] } ] })J");
    struct Record {
        int group;
        int nr;
        QString links, rechts, kopf, fuss;
    };
    const auto run = [&](const std::vector<Record>& records) {
        ReportEngine engine;
        EXPECT_EQ(engine.printWithBoxStart(project, Destination::Preview, QString()), status::Ok);
        feedRecords(engine, int(records.size()), [&](int i) {
            const Record& r = records[size_t(i - 1)];
            engine.defineField(QStringLiteral("G"), QString::number(r.group), EntryType::Number);
            engine.defineField(QStringLiteral("Nr"), QString::number(r.nr), EntryType::Number);
            engine.defineField(QStringLiteral("Links"), r.links, EntryType::Text);
            engine.defineField(QStringLiteral("Rechts"), r.rechts, EntryType::Text);
            engine.defineField(QStringLiteral("Kopf"), r.kopf, EntryType::Text);
            engine.defineField(QStringLiteral("Fuss"), r.fuss, EntryType::Text);
        });
        EXPECT_EQ(engine.printEnd(), status::Ok) << engine.lastError().toStdString();
        EXPECT_TRUE(engine.problems().isEmpty()) << engine.problems().join(QLatin1Char('\n')).toStdString();
        return engine.previewDocument() ? *engine.previewDocument() : PageDocument();
    };
    // Group 1 of `before` one-line records, the record of the shape, then group 3 of two lines.
    enum class Shape { Line, LineOfANewGroup, Heading, Footer };
    const auto records = [](Shape shape, int before, const QString& text, const QString& right) {
        std::vector<Record> r;
        for (int i = 1; i <= before; ++i)
            r.push_back({1, i, {}, {}, {}, {}});
        if (shape == Shape::Line || shape == Shape::LineOfANewGroup)
            r.push_back({shape == Shape::Line ? 1 : 2, before + 1, text, right, {}, {}});
        if (shape == Shape::Footer)
            r.push_back({1, before + 1, {}, {}, {}, text});
        if (shape == Shape::Heading)
            r.push_back({2, before + 1, {}, {}, text, {}});
        r.push_back({3, before + 2, {}, {}, {}, {}});
        r.push_back({3, before + 3, {}, {}, {}, {}});
        return r;
    };
    // How many one-line records a page takes beneath the captions and the group's header.
    int perPage = 0;
    for (std::vector<Record> lines{{1, 1, {}, {}, {}, {}}}; perPage < 40 && run(lines).pageCount() == 1;
         lines.push_back({1, int(lines.size()) + 1, {}, {}, {}, {}}))
        ++perPage;
    ASSERT_LT(perPage, 40);
    const auto words = [](const char* prefix, int count) {
        QStringList w;
        for (int i = 1; i <= count; ++i)
            w << QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(i, 4, 10, QLatin1Char('0'));
        return w;
    };
    // The words of a text some rows taller than a page's body, in the project's built-in font: in the line's left
    // cell, or across the page in a header or footer.
    PageFont font;
    font.family = QStringLiteral("DejaVu Sans");
    font.sizePt = 9;
    const double wordWidth = textWidthMm(font, QStringLiteral("L0000 "));
    const auto inALine = [](Shape shape) { return shape == Shape::Line || shape == Shape::LineOfANewGroup; };
    const auto pageOfWords = [&](Shape shape) {
        return (perPage + 4) * int((inALine(shape) ? 48.4 : 83.4) / wordWidth);
    };
    const QRegularExpression word(QStringLiteral("\\b[LRK]\\d{4}\\b"));
    const auto continued = [](const QString& l) { return l.endsWith(QStringLiteral(" (Forts.)")); };

    for (const Shape shape : {Shape::Line, Shape::LineOfANewGroup, Shape::Heading, Shape::Footer})
        for (const int pages : {1, 2, 4})
            for (const int before : {0, 3, perPage - 2, perPage - 1, perPage}) {
                SCOPED_TRACE(QStringLiteral("shape %1, %2 pages, %3 lines before")
                                 .arg(int(shape)).arg(pages).arg(before).toStdString());
                const QStringList text = words(inALine(shape) ? "L" : "K", pages * pageOfWords(shape));
                const QStringList right =
                    inALine(shape) ? words("R", pages * pageOfWords(shape) / 3) : QStringList();
                const PageDocument doc =
                    run(records(shape, before, text.join(QLatin1Char(' ')), right.join(QLatin1Char(' '))));
                ASSERT_GT(doc.pageCount(), pages);
                QStringList lefts;
                QStringList rights;
                QStringList lines;
                int firstPage = -1;   // where the text begins
                QVector<QStringList> bodies;   // the lines of each page's body beneath the captions
                for (int p = 0; p < doc.pageCount(); ++p) {
                    SCOPED_TRACE(p + 1);
                    const Page& page = doc.pages[size_t(p)];
                    const auto runs = page.texts();
                    ASSERT_FALSE(runs.empty());
                    const TextRun* footer = runs.back();
                    EXPECT_EQ(footer->text, QStringLiteral("Seite %1").arg(p + 1));
                    for (const TextRun* r : runs) {
                        if (r == footer)
                            continue;
                        EXPECT_LE(r->box.bottom(), footer->box.top() + 1e-6) << r->text.left(40).toStdString();
                        if (r->wordWrap)
                            EXPECT_LE(wrappedTextSizeMm(r->font, r->text, r->box.width()).height(),
                                      r->box.height() + 1e-6)
                                << r->text.left(40).toStdString();
                        // A word of the left cell, of the header or of the footer, or one of the right cell.
                        QStringList& into = r->box.left() > 50 ? rights : lefts;
                        for (auto m = word.globalMatch(r->text); m.hasNext();)
                            into << m.next().captured();
                    }
                    if (firstPage < 0 && !lefts.isEmpty())
                        firstPage = p;
                    QStringList body = pageTextLines(page);
                    body.removeLast();
                    body.removeAll(QStringLiteral("Zeile Rechts"));
                    ASSERT_FALSE(body.isEmpty());
                    // The lines of the page that begin a line, a header or a footer, a continued header left aside.
                    for (const QString& l : body)
                        if (!continued(l)
                            && (l.startsWith(QStringLiteral("Zeile ")) || l.startsWith(QStringLiteral("Gruppe "))
                                || l.startsWith(QStringLiteral("Summe "))))
                            lines << l.section(QLatin1Char(' '), 0, 1);
                    bodies << body;
                }
                // The text begins beneath the lines before it where they leave room for two lines: its first line
                // and what stands with it (the sum before a new group's header, the header of a line's new group).
                if (before <= perPage - 2)
                    EXPECT_EQ(firstPage, 0);
                for (int p = 0; p + 1 < bodies.size(); ++p) {
                    SCOPED_TRACE(p + 1);
                    const QString page = bodies[p].join(QLatin1String(" | ")).left(300);
                    QStringList next = bodies[p + 1];
                    while (!next.isEmpty() && continued(next.first()))
                        next.removeFirst();
                    ASSERT_FALSE(next.isEmpty());
                    // A header ends a page only in a part that goes on on the next; a sum follows a line on its page.
                    if (bodies[p].last().startsWith(QStringLiteral("Gruppe ")))
                        EXPECT_TRUE(next.first().startsWith(QLatin1Char('K'))) << page.toStdString();
                    EXPECT_FALSE(next.first().startsWith(QStringLiteral("Summe ")))
                        << page.toStdString() << " || " << next.first().left(100).toStdString();
                }
                EXPECT_EQ(lefts.join(QLatin1Char(' ')).toStdString(), text.join(QLatin1Char(' ')).toStdString());
                EXPECT_EQ(rights.join(QLatin1Char(' ')).toStdString(), right.join(QLatin1Char(' ')).toStdString());
                // Every line once and in order, the footers after their group's last line.
                QStringList expected;
                const bool newGroup = shape == Shape::Heading || shape == Shape::LineOfANewGroup;
                if (before > 0 || !newGroup)
                    expected << QStringLiteral("Gruppe 1");
                for (int i = 1; i <= before; ++i)
                    expected << QStringLiteral("Zeile %1").arg(i);
                if (newGroup && before > 0)
                    expected << QStringLiteral("Summe 1");
                if (newGroup)
                    expected << QStringLiteral("Gruppe 2");
                expected << QStringLiteral("Zeile %1").arg(before + 1)
                         << (newGroup ? QStringLiteral("Summe 2") : QStringLiteral("Summe 1"))
                         << QStringLiteral("Gruppe 3") << QStringLiteral("Zeile %1").arg(before + 2)
                         << QStringLiteral("Zeile %1").arg(before + 3) << QStringLiteral("Summe 3");
                EXPECT_EQ(lines.join(QLatin1String(" | ")).toStdString(), expected.join(QLatin1String(" | ")).toStdString());
            }
}

// A word wider than its cell breaks inside the word, and a text of many such lines goes on over the next pages
// between its lines: every character of the cell stands on the paper once, in order, inside its column, in the
// page model and read back from the PDF, and the spreadsheet holds the text whole in its cell.
TEST(ReportEngine, AWordWiderThanItsCellBreaksInsideTheWord)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "reads the PDF back";
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty()) << "reads the XLSX back";
    fq::test::TempFolders temp;
    // Records 1 to 3 with "vor", the shape's text and "nach" in the wrapped column after the 10 mm one of their
    // number, on A4 with its margins of 15 mm.
    const auto project = [&](double width) {
        return writeProject(temp.programDir(), QStringLiteral("Wort.lst"), QStringLiteral(R"J({
            "format": "flurantis-report", "version": 1,
            "body": [ { "type": "table", "name": "T", "captions": false,
                        "lines": [ { "columns": [ { "text": "Nr", "width": 10 },
                                                  { "text": "Text", "width": %1, "wrap": true },
                                                  { "text": "\"Ende\"", "width": 20, "align": "right" } ] } ] } ] })J")
                                                                .arg(width).toUtf8());
    };
    constexpr double ColumnLeft = 15 + 10;
    const auto feed = [](ReportEngine& engine, const QString& text) {
        const QStringList texts{QStringLiteral("vor"), text, QStringLiteral("nach")};
        feedRecords(engine, 3, [&](int i) {
            engine.defineField(QStringLiteral("Nr"), QString::number(i), EntryType::Number);
            engine.defineField(QStringLiteral("Text"), texts[i - 1], EntryType::Text);
        });
    };
    const auto preview = [&](double width, const QString& text) {
        ReportEngine engine;
        EXPECT_EQ(engine.printWithBoxStart(project(width), Destination::Preview, QString()), status::Ok);
        feed(engine, text);
        EXPECT_EQ(engine.printEnd(), status::Ok) << engine.lastError().toStdString();
        EXPECT_TRUE(engine.problems().isEmpty()) << engine.problems().join(QLatin1Char('\n')).toStdString();
        return engine.previewDocument() ? *engine.previewDocument() : PageDocument();
    };
    const auto exported = [&](double width, const QString& text, const QString& format) {
        const QString file = QDir(temp.programDir()).filePath(QStringLiteral("Wort.") + format);
        ReportEngine engine;
        startQuietExport(engine, project(width), format, file);
        feed(engine, text);
        endJob(engine);
        return file;
    };
    // A word whose characters tell their places: a letter at every tenth, the digits of its place between them.
    const auto word = [](int length) {
        QString w;
        for (int i = 0; i < length; ++i)
            w += i % 10 == 0 ? QChar(u'a' + i / 10 % 26) : QChar(u'0' + i % 10);
        return w;
    };
    const QString lease = QStringLiteral("Pachtzinsanpassungsvereinbarung");
    // The cell's text stands inside its column's edges by what a wide column leaves beside a short text.
    double padding = 0;
    {
        const PageDocument probe = preview(100, QStringLiteral("x"));
        ASSERT_EQ(probe.pageCount(), 1);
        for (const TextRun* r : probe.pages.front().texts())
            if (r->text == QStringLiteral("x"))
                padding = 100 - r->box.width();
        ASSERT_GT(padding, 0);
    }
    PageFont font;
    font.family = QStringLiteral("DejaVu Sans");   // the project's built-in font
    font.sizePt = 9;
    struct Shape {
        const char* name;
        double width;
        QString text;
        int lines;   // how many lines it takes at least
    };
    const double fitting = textWidthMm(font, lease) + padding + 0.02;
    for (const Shape& shape : {Shape{"a lease term in 32 mm", 32, lease, 2},
                               Shape{"306 characters in 50 mm", 50, word(306), 10},
                               Shape{"40,000 characters in 50 mm", 50, word(40000), 1000},
                               Shape{"a plot's number in 10 mm", 10, QStringLiteral("R00001"), 2},
                               Shape{"a word that just fits", fitting, lease, 1}}) {
        SCOPED_TRACE(shape.name);
        const double columnRight = ColumnLeft + shape.width;
        const QString expected = QStringLiteral("vor") + shape.text + QStringLiteral("nach");
        const auto inColumn = [&](double left) { return left > ColumnLeft - 0.1 && left < columnRight; };

        const PageDocument doc = preview(shape.width, shape.text);
        QString runs;
        int lines = 0;
        for (const Page& page : doc.pages)
            for (const TextRun* r : page.texts()) {
                if (!inColumn(r->box.left()))
                    continue;
                SCOPED_TRACE(r->text.left(40).toStdString());
                runs += r->text;
                ASSERT_TRUE(r->wordWrap);
                EXPECT_LE(r->box.right(), columnRight + 1e-6);
                EXPECT_LE(r->box.bottom(), page.size().height() - 12 + 1e-6);
                const QSizeF size = wrappedTextSizeMm(r->font, r->text, r->box.width());
                EXPECT_LE(size.width(), r->box.width() + 1e-6);
                EXPECT_LE(size.height(), r->box.height() + 1e-6);
                lines += int(wrappedLines(r->font, r->text, r->box.width()).size());
            }
        EXPECT_EQ(runs.toStdString(), expected.toStdString());
        EXPECT_GE(lines, 2 + shape.lines);
        if (shape.lines == 1)
            EXPECT_EQ(lines, 3);

        // The PDF: the words that begin in the column, page by page and line by line, end inside it.
        QVector<report::test::PdfWord> words = report::test::pdfWords(exported(shape.width, shape.text, "PDF"));
        std::stable_sort(words.begin(), words.end(), [](const auto& a, const auto& b) {
            return std::tuple(a.page, a.box.top(), a.box.left()) < std::tuple(b.page, b.box.top(), b.box.left());
        });
        QString read;
        for (const report::test::PdfWord& w : words) {
            if (!inColumn(w.box.left()))
                continue;
            read += w.text;
            EXPECT_LE(w.box.right(), columnRight + 0.1) << w.text.toStdString() << " on page " << w.page + 1;
        }
        EXPECT_EQ(read.toStdString(), expected.toStdString());

        // A spreadsheet cell holds up to 32,767 characters.
        if (shape.text.size() <= 32767) {
            const auto rows = readXlsx(exported(shape.width, shape.text, "XLS"));
            ASSERT_EQ(rows.size(), 3);
            EXPECT_EQ(rows[1].value(1).toString().toStdString(), shape.text.toStdString());
        }
    }
}

// A wrapped column narrower than a character (the designer allows 0 and 1 mm) prints each character of its text
// whole, one on each line, reaching past the column's edges where it is wider: in the PDF every character stands
// once, in order, as wide as it is in a wide column, and the lines beside it keep their places.
TEST(ReportEngine, AWrappedColumnNarrowerThanACharacterPrintsEachCharacterWhole)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "reads the PDF back";
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()) << "draws the PDF";
    fq::test::TempFolders temp;
    const QString text = QStringLiteral("Hof W\u00e4nde");
    const QString file = QDir(temp.programDir()).filePath(QStringLiteral("Schmal.PDF"));
    // The PDF's first page as the paper shows it, and how wide the ink is in a box of it (mm).
    constexpr double Dpi = 300;
    const auto paper = [&] {
        QProcess draw;
        draw.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(Dpi), QStringLiteral("-png"),
                                                QStringLiteral("-singlefile"), file, file});
        draw.waitForFinished(60000);
        return QImage(file + QStringLiteral(".png"));
    };
    const auto inkWidth = [](const QImage& image, const QRectF& box) {
        const double perMm = Dpi / 25.4;
        int left = image.width(), right = -1;
        for (int y = int(box.top() * perMm); y <= int(box.bottom() * perMm) && y < image.height(); ++y)
            for (int x = std::max(0, int((box.left() - 1) * perMm)); x <= int((box.right() + 1) * perMm) && x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return right < left ? 0.0 : (right - left + 1) / perMm;
    };
    constexpr double ColumnLeft = 15 + 10;
    const auto pdf = [&](double width) {
        const QString project = writeProject(temp.programDir(), QStringLiteral("Schmal.lst"), QStringLiteral(R"J({
            "format": "flurantis-report", "version": 1,
            "body": [ { "type": "table", "name": "T", "captions": false,
                        "lines": [ { "columns": [ { "text": "Nr", "width": 10 },
                                                  { "text": "Text", "width": %1, "wrap": true },
                                                  { "text": "\"Ende\"", "width": 20 } ] } ] } ] })J")
                                                                                      .arg(width)
                                                                                      .toUtf8());
        ReportEngine engine;
        startQuietExport(engine, project, QStringLiteral("PDF"), file);
        feedRecords(engine, 1, [&](int i) {
            engine.defineField(QStringLiteral("Nr"), QString::number(i), EntryType::Number);
            engine.defineField(QStringLiteral("Text"), text, EntryType::Text);
        });
        endJob(engine);
        return report::test::pdfWords(file);
    };
    // The characters as the PDF holds them where the column begins (the number's column ends there), top down.
    const auto characters = [&](const QVector<report::test::PdfWord>& words, double width) {
        QVector<report::test::PdfWord> in;
        for (const report::test::PdfWord& w : words)
            if (w.box.right() > ColumnLeft + 0.5 && w.box.left() < ColumnLeft + width + 2 && w.text != "Ende")
                in.append(w);
        std::stable_sort(in.begin(), in.end(), [](const auto& a, const auto& b) {
            return std::tuple(a.box.top(), a.box.left()) < std::tuple(b.box.top(), b.box.left());
        });
        return in;
    };
    // Each character's width, as a column wide enough for the text prints it.
    QHash<QString, double> widths;
    {
        const auto wide = pdf(60);
        ASSERT_EQ(wide.size(), 4);
        PageFont font;
        font.family = QStringLiteral("DejaVu Sans");
        font.sizePt = 9;
        for (const QChar c : text)
            widths.insert(QString(c), textWidthMm(font, QString(c)));
    }
    for (const double width : {0.0, 1.0, 2.0}) {
        SCOPED_TRACE(width);
        const auto words = pdf(width);
        const auto in = characters(words, width);
        const QImage page = paper();
        ASSERT_FALSE(page.isNull());
        QString read;
        double top = -1;
        for (const report::test::PdfWord& w : in) {
            SCOPED_TRACE(w.text.toStdString());
            read += w.text;
            EXPECT_EQ(w.text.size(), 1) << "one character a line";
            EXPECT_GT(w.box.top(), top) << "each on a line of its own, in order";
            top = w.box.top();
            EXPECT_NEAR(w.box.width(), widths.value(w.text), 0.3) << "whole";
            EXPECT_GT(inkWidth(page, w.box), 0.5 * widths.value(w.text)) << "drawn whole";
        }
        EXPECT_EQ(read.toStdString(), QString(text).remove(QLatin1Char(' ')).toStdString());
        const auto ende = std::find_if(words.begin(), words.end(), [](const auto& w) { return w.text == "Ende"; });
        ASSERT_NE(ende, words.end());
        EXPECT_NEAR(ende->box.left(), ColumnLeft + width + 0.8, 0.3) << "the next column keeps its place";
    }
}

// A date prints under each column's own mask, whichever dates came before it.
TEST(ReportEngine, DateColumnsPrintUnderTheirOwnMasks)
{
    fq::test::TempFolders temp;
    const QString project = writeProject(temp.programDir(), QStringLiteral("Daten.lst"), R"J({
        "format": "flurantis-report", "version": 1,
        "body": [ { "type": "table", "name": "T", "captions": false,
                    "lines": [ { "columns": [ { "text": "Datum", "width": 30, "format": "dd.mm.yyyy" },
                                              { "text": "Datum", "width": 30, "format": "mm.yyyy" },
                                              { "text": "Datum + 1", "width": 30, "format": "dd.mm.yyyy" } ] } ] } ] })J");
    ReportEngine engine;
    ASSERT_EQ(engine.printWithBoxStart(project, Destination::Preview, QString()), status::Ok);
    for (const char* serial : {"42132", "42132", "45292", "42133", "42132"}) {
        engine.defineField(QStringLiteral("Datum"), QString::fromLatin1(serial), EntryType::Date);
        ASSERT_EQ(engine.printFields(), status::Ok);
    }
    engine.printFieldsEnd();
    ASSERT_EQ(engine.printEnd(), status::Ok) << engine.lastError().toStdString();
    ASSERT_EQ(engine.previewDocument()->pageCount(), 1);
    EXPECT_EQ(pageTextLines(engine.previewDocument()->pages.front()),
              (QStringList{QStringLiteral("08.05.2015 05.2015 09.05.2015"), QStringLiteral("08.05.2015 05.2015 09.05.2015"),
                           QStringLiteral("01.01.2024 01.2024 02.01.2024"), QStringLiteral("09.05.2015 05.2015 10.05.2015"),
                           QStringLiteral("08.05.2015 05.2015 09.05.2015")}));
}

TEST(ReportEngine, DateColumnsAreSpreadsheetDates)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty()) << "reads the XLSX back";
    fq::test::TempFolders temp;
    const QString project = writeProject(temp.programDir(), QStringLiteral("Daten.lst"), R"J({
        "format": "flurantis-report", "version": 1,
        "body": [ { "type": "table", "name": "T", "captions": false,
                    "lines": [ { "columns": [ { "text": "Datum", "width": 25, "format": "dd.mm.yyyy" },
                                              { "text": "CDate(Text)", "width": 25, "format": "mm.yyyy" },
                                              { "text": "CDate(Text)", "width": 25 },
                                              { "text": "Menge", "width": 25, "format": "0.0" } ] } ] } ] })J");
    const QString file = QDir(temp.programDir()).filePath(QStringLiteral("Daten.xlsx"));
    ReportEngine engine;
    startQuietExport(engine, project, QStringLiteral("XLS"), file);
    struct Record {
        const char* serial;
        const char* text;
    };
    // 8 May 2015; the hand-over's missing date (serial 0) with an empty text; a date in the printed form
    for (const Record r : {Record{"42132", "20150508"}, Record{"0", ""}, Record{"45292", "01.01.2024"}}) {
        engine.defineField(QStringLiteral("Datum"), QString::fromLatin1(r.serial), EntryType::Date);
        engine.defineField(QStringLiteral("Text"), QString::fromLatin1(r.text), EntryType::Text);
        engine.defineField(QStringLiteral("Menge"), QStringLiteral("2,5"), EntryType::Number);
        ASSERT_EQ(engine.printFields(), status::Ok);
    }
    endJob(engine);
    const auto rows = readXlsx(file);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], (QVector<QVariant>{42132.0, 42132.0, 42132.0, 2.5}));
    EXPECT_EQ(rows[1], (QVector<QVariant>{QVariant(), QVariant(), QVariant(), 2.5}));
    EXPECT_EQ(rows[2], (QVector<QVariant>{45292.0, 45292.0, 45292.0, 2.5}));
    const auto formats = readXlsxFormats(file);
    EXPECT_EQ(formats[0], (QVector<QString>{QStringLiteral("dd.mm.yyyy"), QStringLiteral("mm.yyyy"),
                                            QStringLiteral("dd.mm.yyyy"), QStringLiteral("0.0")}));
}

// A column that prints its date or figure through Format (also as a branch of If) exports the date or number with
// that mask; a text that is a figure as the program prints one exports as that number; other texts stay texts.
TEST(ReportEngine, FormattedDatesFiguresAndFiguresHandedOverAsTextAreSpreadsheetDatesAndNumbers)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty()) << "reads the XLSX back";
    fq::test::TempFolders temp;
    const QString project = writeProject(temp.programDir(), QStringLiteral("Formen.lst"), R"J({
        "format": "flurantis-report", "version": 1,
        "body": [ { "type": "table", "name": "T", "captions": false,
                    "lines": [ { "columns": [
                        { "text": "If(Text = \"0\", \"\", Format(CDate(Text), \"dd.mm.yyyy\"))", "width": 25 },
                        { "text": "Format(Menge, \"#,##0.00\")", "width": 25 },
                        { "text": "If(Menge > 1, Format(Menge, \"0.0\"), \"-\")", "width": 25 },
                        { "text": "Zahl", "width": 25 },
                        { "text": "\"Nr. \" & Text", "width": 25 } ] } ] } ] })J");
    const QString file = QDir(temp.programDir()).filePath(QStringLiteral("Formen.xlsx"));
    ReportEngine engine;
    startQuietExport(engine, project, QStringLiteral("XLS"), file);
    struct Record {
        const char* text;
        const char* menge;
        QString zahl;
    };
    // A figure as the program prints it, and texts that only look like figures: a code with a leading zero and
    // two figures in one text.
    for (const Record& r : {Record{"20260425", "1234,5", CStr(Variant(136.8))}, Record{"0", "0,5", QStringLiteral("0012")},
                            Record{"01.01.2024", "2", QStringLiteral("87 / 60")}}) {
        engine.defineField(QStringLiteral("Text"), QString::fromLatin1(r.text), EntryType::Text);
        engine.defineField(QStringLiteral("Menge"), QString::fromLatin1(r.menge), EntryType::Number);
        engine.defineField(QStringLiteral("Zahl"), r.zahl, EntryType::Text);
        ASSERT_EQ(engine.printFields(), status::Ok);
    }
    endJob(engine);
    const auto rows = readXlsx(file);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], (QVector<QVariant>{46137.0, 1234.5, 1234.5, 136.8, QStringLiteral("Nr. 20260425")}));
    EXPECT_EQ(rows[1], (QVector<QVariant>{QVariant(), 0.5, QStringLiteral("-"), QStringLiteral("0012"),
                                          QStringLiteral("Nr. 0")}));
    EXPECT_EQ(rows[2], (QVector<QVariant>{45292.0, 2.0, 2.0, QStringLiteral("87 / 60"), QStringLiteral("Nr. 01.01.2024")}));
    const auto formats = readXlsxFormats(file);
    EXPECT_EQ(formats[0], (QVector<QString>{QStringLiteral("dd.mm.yyyy"), QStringLiteral("#,##0.00"),
                                            QStringLiteral("0.0"), QString(), QString()}));
}


// A record sheet's heading and foot: the marked header text heads the spreadsheet once, a footer that may wrap stands
// whole on the page below the body, and a figure goes to the sheet as printed (799.5612 shown with two decimals is
// 799.56 in the sheet: the double a spreadsheet reads back, whatever digits the writer's printf gives it); a project
// printed in English writes its numbers in the English format, the sheet's numbers unchanged.
TEST(ReportEngine, AMarkedHeadingLeadsTheSheetAWrappedFootStandsWholeAndFiguresGoAsPrinted)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty()) << "reads the XLSX back";
    fq::test::TempFolders temp;
    const QString fuss = QStringLiteral("Die betriebliche Gesamtsumme des Nährstoffeinsatzes ist bis zum Ablauf des "
                                        "31.03.2026 aufzuzeichnen (DüV idF BGBl. I 2020 S. 846)");
    const QString project = writeProject(temp.programDir(), QStringLiteral("Fuss.lst"), QStringLiteral(R"J({
        "format": "flurantis-report", "version": 1,
        "page": { "width": 100, "height": 80, "margins": { "left": 5, "top": 5, "right": 5, "bottom": 5 } },
        "pageHeader": [ { "text": "\"Hof Sonnleiten   Düngejahr \" & Jahr", "export": true },
                        { "text": "\"nur gedruckt\"" } ],
        "pageFooter": [ { "text": "Fuss", "wrap": true } ],
        "body": [ { "type": "table", "name": "T", "captions": false,
                    "lines": [ { "columns": [ { "text": "Name", "width": 50 },
                                              { "text": "Menge", "width": 40, "format": "#,##0.00" } ] } ] } ] })J").toUtf8());
    const auto feed = [&](ReportEngine& engine) {
        engine.defineVariable(QStringLiteral("Jahr"), QStringLiteral("2025"), EntryType::Text);
        engine.defineVariable(QStringLiteral("Fuss"), fuss, EntryType::Text);
        for (const auto& [name, menge] : {std::pair{"Summe", "799,5612"}, {"Groß", "1234,5"}}) {
            engine.defineField(QStringLiteral("Name"), QString::fromUtf8(name), EntryType::Text);
            engine.defineField(QStringLiteral("Menge"), QString::fromLatin1(menge), EntryType::Number);
            ASSERT_EQ(engine.printFields(), status::Ok);
        }
        endJob(engine);
    };

    const QString file = QDir(temp.programDir()).filePath(QStringLiteral("Fuss.xlsx"));
    {
        ReportEngine engine;
        startQuietExport(engine, project, QStringLiteral("XLS"), file);
        feed(engine);
    }
    const auto rows = readXlsx(file);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], QVector<QVariant>{QStringLiteral("Hof Sonnleiten   Düngejahr 2025")});
    ASSERT_EQ(rows[1].size(), 2);
    EXPECT_EQ(rows[1][0], QStringLiteral("Summe"));
    ASSERT_EQ(rows[1][1].typeId(), QMetaType::Double);
    EXPECT_EQ(rows[1][1].toDouble(), 799.56);
    EXPECT_EQ(rows[2], (QVector<QVariant>{QStringLiteral("Groß"), 1234.5}));
    EXPECT_FALSE(xlsxPart(file, QStringLiteral("xl/worksheets/sheet1.xml")).contains("799.561"));

    ReportEngine engine;
    RegionalFormat englisch = regionalFormat();
    englisch.decimalSeparator = QLatin1Char('.');
    englisch.thousandsSeparator = QLatin1Char(',');
    engine.setProjectPreparation([&](ReportProject& p, const QString&) { p.zahlformat = englisch; });
    ASSERT_EQ(engine.printWithBoxStart(project, Destination::Preview, QString()), status::Ok);
    feed(engine);
    ASSERT_NE(engine.previewDocument(), nullptr);
    const Page& seite = engine.previewDocument()->pages.front();
    const QStringList zeilen = pageTextLines(seite);
    EXPECT_TRUE(zeilen.contains(QStringLiteral("Summe 799.56"))) << zeilen.join(u'|').toStdString();
    EXPECT_TRUE(zeilen.contains(QStringLiteral("Groß 1,234.50"))) << zeilen.join(u'|').toStdString();
    EXPECT_EQ(regionalFormat().decimalSeparator, QLatin1Char(',')) << "the program's format holds again";
    // The foot: broken at blanks into lines each within the body's 90 mm, all of its words there, below the body.
    const TextRun* fussLauf = nullptr;
    double koerperUnten = 0;
    for (const PageItem& item : seite.items)
        if (const auto* run = std::get_if<TextRun>(&item)) {
            if (run->text.simplified() == fuss)
                fussLauf = run;
            else
                koerperUnten = std::max(koerperUnten, run->box.bottom());
        }
    ASSERT_NE(fussLauf, nullptr) << zeilen.join(u'|').toStdString();
    const QStringList fusszeilen = fussLauf->text.split(u'\n');
    EXPECT_GT(fusszeilen.size(), 1);
    for (const QString& z : fusszeilen)
        EXPECT_LE(textWidthMm(fussLauf->font, z), 90 + 1e-6) << z.toStdString();
    EXPECT_LE(fussLauf->box.bottom(), 80 - 5 + 1e-6);
    EXPECT_GE(fussLauf->box.top(), koerperUnten - 1e-6);
}

// A drawing the program hands over goes into the body at its width, shifted to the body's left edge, before the
// records after it; one that the rest of the page cannot hold asks for a page step and stands whole on the next.
TEST(ReportEngine, ADrawingStandsWholeInTheBodyBeforeTheRecordsAfterIt)
{
    fq::test::TempFolders temp;
    const QString project = writeProject(temp.programDir(), QStringLiteral("Bild.lst"), R"({
        "format": "flurantis-report", "version": 1,
        "page": { "width": 100, "height": 60, "margins": { "left": 5, "top": 5, "right": 5, "bottom": 5 } },
        "pageHeader": [ { "text": "\"Kopf\"" } ],
        "body": [ { "type": "table", "name": "T", "captions": false,
                    "lines": [ { "columns": [ { "text": "\"Zeile \" & Nr", "width": 60 } ] } ] } ] })");
    ReportEngine engine;
    EXPECT_EQ(engine.printDrawing(ReportDrawing{10, {}}), status::Ok);   // the sample pass: no job yet
    EXPECT_TRUE(engine.bodySize().isEmpty());
    ASSERT_EQ(engine.printWithBoxStart(project, Destination::Preview, QString()), status::Ok);
    const QSizeF body = engine.bodySize();
    EXPECT_DOUBLE_EQ(body.width(), 90);
    EXPECT_GT(body.height(), 40);
    EXPECT_LT(body.height(), 50);   // the header's line taken off

    const auto drawing = [](double height) {
        ShapeItem square;
        square.rings = {{QPointF(0, 0), QPointF(10, 0), QPointF(10, 10), QPointF(0, 10)}};
        return ReportDrawing{height, {square}};
    };
    ASSERT_EQ(engine.printDrawing(drawing(20)), status::Ok);
    engine.defineField(QStringLiteral("Nr"), QStringLiteral("1"), EntryType::Number);
    ASSERT_EQ(engine.printFields(), status::Ok);
    // The second drawing needs more than what is left.
    int repeats = 0;
    int result;
    while ((result = engine.printDrawing(drawing(body.height() - 5))) == status::RepeatOnNewPage) {
        ++repeats;
        engine.pageStep();
    }
    EXPECT_EQ(result, status::Ok);
    EXPECT_EQ(repeats, 1);
    endJob(engine);
    const PageDocument& doc = *engine.previewDocument();
    ASSERT_EQ(doc.pageCount(), 2);
    ASSERT_EQ(doc.pages[0].shapes().size(), 1u);
    ASSERT_EQ(doc.pages[1].shapes().size(), 1u);
    const auto& first = doc.pages[0].shapes().front()->rings.front();
    EXPECT_DOUBLE_EQ(first.front().x(), 5);
    const double top = first.front().y();
    EXPECT_GT(top, 5);
    // The record's line stands beneath the first drawing.
    const auto texts = doc.pages[0].texts();
    const auto line = std::find_if(texts.begin(), texts.end(), [](const TextRun* t) { return t->text == QStringLiteral("Zeile 1"); });
    ASSERT_NE(line, texts.end());
    EXPECT_GE((*line)->box.top(), top + 20 - 1e-6);
    EXPECT_DOUBLE_EQ(doc.pages[1].shapes().front()->rings.front().front().y(), top);
}
