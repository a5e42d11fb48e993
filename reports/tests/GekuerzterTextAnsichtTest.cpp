// A spreadsheet export whose remark is longer than a cell holds, in the real Qt view: the warning comes up once the
// file is written, and it names the record and the column of the text it holds cut short, with no number of the
// engine's. The test keeps pictures of the box and of the screen in build/screenshots.

#include "reports/frmAus9.h"
#include "reports/tests/support/Berichtsansicht.h"

#include <QFile>
#include <QTimer>

namespace fq::test {
namespace {

using namespace Qt::StringLiterals;

TEST(GekuerzterTextAnsicht, TheWarningNamesTheRecordAndTheColumnOverTheWrittenFile)
{
    TempFolders folders;
    Berichtsumgebung(folders);
    const QString projekt = folders.programFile(u"Reporte/Stamm_Feldstuecke.lst"_s);
    {
        QFile datei(projekt);
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write(R"J({
            "format": "flurantis-report", "version": 1, "title": "Feldstücke",
            "body": [ { "type": "table", "name": "T",
                        "lines": [ { "columns": [ { "caption": "Nr.", "text": "Nummer", "width": 14 },
                                                  { "caption": "Bezeichnung", "text": "Bezeichnung", "width": 40 },
                                                  { "caption": "Anmerkung", "text": "Anmerkung", "width": 74,
                                                    "wrap": true } ] } ] } ] })J");
    }
    Berichtsansicht ansicht(1366, 768);
    QtView& view = ansicht.view;
    report::ReportEngine& e = Berichtshost(view.app()).ListLabel1();
    const QString datei = folders.programFile(u"Feldstücke.xlsx"_s);
    const auto exportieren = [&] {
        ASSERT_EQ(e.printWithBoxStart(projekt, report::Destination::Preview, QString()), report::status::Ok);
        e.setOutputFormat(u"XLS"_s);
        e.setExportParameter(u"XLS"_s, u"Export.File"_s, QFileInfo(datei).fileName());
        e.setExportParameter(u"XLS"_s, u"Export.Path"_s, folders.programDir());
        e.pageStep();
        for (const auto& [nummer, name, laenge] : {std::tuple{1, "Hausacker", 40000}, std::tuple{2, "Kreuzacker", 12}}) {
            e.defineField(u"Nummer"_s, QString::number(nummer), report::EntryType::Number);
            e.defineField(u"Bezeichnung"_s, QString::fromUtf8(name), report::EntryType::Text);
            e.defineField(u"Anmerkung"_s, QString(laenge, u'x'), report::EntryType::Text);
            while (e.printFields() == report::status::RepeatOnNewPage)
                e.pageStep();
        }
        while (e.printFieldsEnd() == report::status::RepeatOnNewPage)
            e.pageStep();
        EXPECT_EQ(e.printEnd(), report::status::Ok) << e.lastError().toStdString();
        EXPECT_TRUE(QFile::exists(datei));
    };
    EXPECT_EQ(ModalesFensterAufnehmen(view, u"xlsx-gekuerzter-text"_s, Qt::Key_Return, exportieren, true), WarnTitel)
        << "the warning was shown and answered";
    QTimer antworten;
    QStringList meldungen;
    MeldungenBeantworten(antworten, meldungen);
    view.run(exportieren);
    EXPECT_EQ(meldungen.join(u" | "_s).toStdString(),
              (TextHolen(u"LL"_s, u"Gekuerzt"_s, QString(), u"Einer"_s).arg(datei)
               + u"\n\n\u201eHausacker\u201c, Spalte \u201eAnmerkung\u201c (Zelle C2)"_s)
                  .toStdString());
}

} // namespace
} // namespace fq::test
