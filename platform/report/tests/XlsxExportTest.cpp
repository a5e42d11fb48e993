// The spreadsheet writer on its own: the name of its sheet, texts that look like the format's escapes, and what it
// says when a file cannot be written.

#include "platform/report/XlsxExport.h"
#include "platform/report/tests/support/ExportReaders.h"
#include "testsupport/ReadOnlyFolder.h"
#include "testsupport/TempFolders.h"
#include "testsupport/VolleFestplatte.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace fq;
using namespace fq::report;
using namespace fq::report::test;

namespace {

ExportRow textRow(const QStringList& texts)
{
    ExportRow row;
    double x = 0;
    for (const QString& text : texts) {
        ExportCell cell;
        cell.text = text;
        cell.xMm = x;
        cell.widthMm = 30;
        row.append(cell);
        x += 30;
    }
    return row;
}

// The sheet takes the report's name as far as a sheet's name may hold it, else "Tabelle1".
TEST(XlsxWriter, TheSheetTakesTheReportsName)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty()) << "reads the XLSX back";
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("Feldstücke"), QStringLiteral("Feldstücke")},
        {QString(), QStringLiteral("Tabelle1")},
        {QStringLiteral("Variable Maschinenkosten (€ gesamt)"), QStringLiteral("Variable Maschinenkosten (€ ges")},
        {QStringLiteral("Plan 1/2: [a]*?\\"), QStringLiteral("Plan 1 2 a")},
        {QStringLiteral("'Zitat'"), QStringLiteral("Zitat")},
        {QStringLiteral("history"), QStringLiteral("Tabelle1")},
        {QStringLiteral("/:*?"), QStringLiteral("Tabelle1")},
    };
    fq::test::TempFolders temp;
    for (const auto& [report, sheet] : cases) {
        SCOPED_TRACE(report.toStdString());
        const QString path = temp.programFile(QStringLiteral("Blatt.xlsx"));
        QString error;
        QVector<CutCell> cut;
        ASSERT_TRUE(writeXlsx({textRow({QStringLiteral("a")})}, path, report, &error, &cut)) << error.toStdString();
        EXPECT_EQ(xlsxSheetNames(path), QStringList{sheet});
    }
}

// A text that holds what the format reads as an escaped character ("_x0041_" for "A") reads in the spreadsheet as it
// was typed: each "_" that begins one is written as the escape of "_". A text that begins like a formula stays the
// text of its cell: the sheet holds it as a string, never as a formula the spreadsheet program would work out (a
// product name "=HYPERLINK(...)" from another tool's master data).
TEST(XlsxWriter, ATextThatLooksLikeAnEscapeOrAFormulaReadsAsTyped)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty()) << "reads the XLSX back";
    const QStringList texts{QStringLiteral("_x0041_"),
                            QStringLiteral("Feld_x0041_x0042_Ost"),
                            QStringLiteral("_X004a_ und _x00e4_"),
                            QStringLiteral("__x0041__"),
                            QStringLiteral("_x005F_"),
                            QStringLiteral("_x00_ und _xZZZZ_ und x0041_"),
                            QStringLiteral("Feld_7 Ost_West"),
                            QStringLiteral("=1+2"),
                            QStringLiteral("+49 7071 123"),
                            QStringLiteral("-5"),
                            QStringLiteral("@SUM(A1:A2)"),
                            QStringLiteral("=HYPERLINK(\"http://x\",\"Mittel\")")};
    fq::test::TempFolders temp;
    const QString path = temp.programFile(QStringLiteral("Escape.xlsx"));
    QVector<ExportRow> rows;
    for (const QString& text : texts)
        rows.append(textRow({text}));
    QString error;
    QVector<CutCell> cut;
    ASSERT_TRUE(writeXlsx(rows, path, QString(), &error, &cut)) << error.toStdString();
    const auto read = readXlsx(path);
    ASSERT_EQ(read.size(), texts.size());
    for (int i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(read[i].value(0).typeId(), QMetaType::QString) << texts[i].toStdString();
        EXPECT_EQ(read[i].value(0).toString().toStdString(), texts[i].toStdString());
    }
    const QString sheet = QString::fromUtf8(xlsxPart(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    EXPECT_FALSE(sheet.contains(QStringLiteral("<f>")) || sheet.contains(QStringLiteral("<f "))) << sheet.toStdString();
    EXPECT_EQ(sheet.count(QStringLiteral("t=\"s\"")), texts.size()) << sheet.toStdString();
    // As the sheet holds them.
    const QString strings = QString::fromUtf8(xlsxPart(path, QStringLiteral("xl/sharedStrings.xml")));
    for (const char* held : {"<t>_x005F_x0041_</t>", "<t>Feld_x005F_x0041_x005F_x0042_Ost</t>",
                             "<t>_x005F_X004a_ und _x005F_x00e4_</t>", "<t>__x005F_x0041__</t>", "<t>_x005F_x005F_</t>",
                             "<t>_x00_ und _xZZZZ_ und x0041_</t>", "<t>Feld_7 Ost_West</t>"})
        EXPECT_TRUE(strings.contains(QString::fromUtf8(held))) << held << "\n" << strings.toStdString();
}

// A file that cannot be written is named with the place at fault and what is true of it, and nothing is left of it.
TEST(XlsxWriter, AFileThatCannotBeWrittenIsToldByWhatIsTrueOfItsPlace)
{
    fq::test::TempFolders temp;
    const QVector<ExportRow> rows{textRow({QStringLiteral("Nr."), QStringLiteral("Bezeichnung")}),
                                  textRow({QStringLiteral("1"), QStringLiteral("Hausacker")})};
    const auto write = [&](const QString& path) {
        QString error;
        QVector<CutCell> cut;
        EXPECT_FALSE(writeXlsx(rows, path, QString(), &error, &cut)) << path.toStdString();
        EXPECT_FALSE(QFile::exists(path + QStringLiteral(".part")));
        return error;
    };
    const auto notWritten = [](const QString& path) {
        return QStringLiteral("Die Datei \u201e%1\u201c kann nicht geschrieben werden: ").arg(path);
    };

    const QString missing = temp.programFile(QStringLiteral("Weg"));
    EXPECT_EQ(write(missing + QStringLiteral("/Liste.xlsx")),
              notWritten(missing + QStringLiteral("/Liste.xlsx"))
                  + QStringLiteral("Der Ordner \u201e%1\u201c ist nicht vorhanden.").arg(missing));

    const QString longName = temp.programFile(QString(246, QLatin1Char('n')) + QStringLiteral(".xlsx"));
    EXPECT_EQ(write(longName), notWritten(longName) + QStringLiteral("Ihr Name ist zu lang."));
    const QString longerStill = temp.programFile(QString(300, QLatin1Char('n')) + QStringLiteral(".xlsx"));
    EXPECT_EQ(write(longerStill), notWritten(longerStill) + QStringLiteral("Ihr Name ist zu lang."));

    const QString folder = temp.programFile(QStringLiteral("Liste.xlsx"));
    ASSERT_TRUE(QDir().mkdir(folder));
    EXPECT_EQ(write(folder), notWritten(folder) + QStringLiteral("\u201e%1\u201c ist ein Ordner.").arg(folder));

    fq::test::ReadOnlyFolder readOnly;
    ASSERT_TRUE(readOnly.ready());
    ASSERT_TRUE(readOnly.protect());
    const QString protectedFile = readOnly.filePath(QStringLiteral("Liste.xlsx"));
    EXPECT_EQ(write(protectedFile), notWritten(protectedFile)
                                        + QStringLiteral("Der Ordner \u201e%1\u201c ist ein schreibgesch\u00fctzter Ordner.")
                                              .arg(QFileInfo(protectedFile).absolutePath()));

    // A sheet larger than the room the disk has left; the room is free again once the file is gone.
    fq::test::VollerOrdner full(16 * 1024);
    if (!full.bereit())
        GTEST_SKIP() << "a full file system is one of its own here, and mounting one needs root";
    QVector<ExportRow> large;
    QRandomGenerator random(93);
    for (int r = 0; r < 40; ++r) {
        QString text;
        for (int i = 0; i < 8000; ++i)
            text += QChar(u'a' + random.bounded(26));
        large.append(textRow({text}));
    }
    const QString fullFile = QDir(full.pfad()).filePath(QStringLiteral("Liste.xlsx"));
    QString error;
    QVector<CutCell> cut;
    EXPECT_FALSE(writeXlsx(large, fullFile, QString(), &error, &cut));
    EXPECT_EQ(error, notWritten(fullFile)
                         + QStringLiteral("Der Ordner \u201e%1\u201c ist ein Ordner auf einem vollen Datentr\u00e4ger.")
                               .arg(full.pfad()));
    EXPECT_FALSE(QFile::exists(fullFile + QStringLiteral(".part")));
}

} // namespace
