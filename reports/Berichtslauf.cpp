#include "reports/Berichtslauf.h"

#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/os/FileSystem.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "reports/AusBaum.h"
#include "reports/Berichtsuebergabe.h"
#include "reports/frmAus9.h"
#include "ui/Einstellungen.h"
#include "ui/Globals.h"
#include "ui/Texte.h"

#include <cmath>
#include <functional>
#include <iterator>
#include <utility>

namespace fq {

namespace st = report::status;

namespace {

report::ReportEngine& engine(Application& app) { return Berichtshost(app).ListLabel1(); }

int aufzeichnen(report::ReportEngine& e, int status) { return LLAufzeichnen(e, status); }

// Steps 4 to 6 of both print runs: the job started for the action and its extra step. Returns the status the
// user abort is tested on: that of the extra step for the preview and the options dialog, that of the start for
// the others.
int starten(Application& app, std::int16_t aktion, const QString& exportname)
{
    report::ReportEngine& e = engine(app);
    const QString format = LLFormat(aktion);
    const auto ziel = aktion == 1 ? report::Destination::Printer : report::Destination::Preview;
    const int start = aufzeichnen(e, e.printWithBoxStart(LLProjektPfad, ziel, LLFortschrittText));
    if (!format.isEmpty())
        aufzeichnen(e, LLExportEinstellen(e, exportname, format));
    if (aktion == 0)
        return aufzeichnen(e, e.setOutputFormat(QStringLiteral("PRV")));
    if (aktion == 3)
        return aufzeichnen(e, e.printOptionsDialog(QStringLiteral("Druckoptionen")));
    return start;
}

// Steps after the records: the end of the records (again after a page step while it does not fit), the end of the
// job and, for the preview actions, the preview.
void beenden(Application& app, std::int16_t aktion)
{
    report::ReportEngine& e = engine(app);
    int status = aufzeichnen(e, e.printFieldsEnd());
    while (status == st::RepeatOnNewPage) {
        e.pageStep();
        status = aufzeichnen(e, e.printFieldsEnd());
    }
    if (status == st::UserAborted) {
        aufzeichnen(e, e.printEnd());
        return;
    }
    aufzeichnen(e, e.printEnd());
    if (aktion == 0 || aktion == 3) {
        aufzeichnen(e, e.previewDisplay(LLProjektPfad));
        aufzeichnen(e, e.previewDeleteFiles(LLProjektPfad));
    }
}

// The designer's preview of its unsaved project: the form's passes run again into a job on that project.
using Durchlauf = std::function<void()>;

void designerOeffnen(Application& app, Berichtsformular& formular, const Durchlauf& musterlauf,
                     const Durchlauf& livelauf)
{
    report::ReportEngine& e = engine(app);
    LLDesignerOeffnen(app, formular, [&](const report::ReportProject& projekt, PageDocument& dokument, QStringList& fehler) {
        try {
            e.reset();
            musterlauf();
            aufzeichnen(e, e.printWithBoxStart(projekt, report::Destination::Preview, LLFortschrittText));
            e.pageStep();
            livelauf();
            int status = aufzeichnen(e, e.printFieldsEnd());
            while (status == st::RepeatOnNewPage) {
                e.pageStep();
                status = aufzeichnen(e, e.printFieldsEnd());
            }
            aufzeichnen(e, e.printEnd());
        } catch (const RuntimeError& fehlerDesLaufs) {
            e.cancelJob();
            return fehlerDesLaufs.description();
        }
        if (!e.previewDocument())
            return e.lastError();
        dokument = *e.previewDocument();
        fehler = e.problems();
        e.previewDeleteFiles(LLProjektPfad);
        return QString();
    });
}

// The columns of the current row of datLL1 and the form's values for the row.
void zeileDefinieren(Application& app, Berichtsformular& formular, int zeile)
{
    if (formular.Zeilenspalten())
        LLWertDefinieren(app, 0, true, QString());
    formular.Zeilenwerte(zeile);
}

} // namespace

QString Exportordner()
{
    // A folder the user removed is made again rather than failing every export.
    const QString ordner = os::joinPath(ProgrammPfad, QStringLiteral("Exporte"));
    if (!os::folderExists(ordner))
        os::createFolder(ordner);
    return ordner;
}

void LLDesignerOeffnen(Application& app, Berichtsformular& formular, const report::DesignerPreview& vorschau)
{
    report::ReportEngine& e = engine(app);
    QStringList ordner{os::joinPath(ProgrammPfad, QStringLiteral("Reporte"))};
    if (!Trim(BetriebsEinstellungen.AuswertungPfad).isEmpty())
        ordner << Trim(BetriebsEinstellungen.AuswertungPfad);
    // "Speichern unter" warns of a name the report window will not list.
    const auto* fenster = dynamic_cast<const Form*>(&formular);
    e.setDesignerReports(ordner, fenster ? AusBaum::Projektpraefix(fenster->name()) : QString());
    e.setDesignerPreview(vorschau);
    const int status = e.openDesigner(QStringLiteral("Design report"), LLProjektPfad);
    // The passes refer to the form of this run.
    e.setDesignerPreview({});
    if (status == st::NoDesigner) {
        LLErgebnis = std::int16_t(status);
        app.MsgBox(TextHolen(QStringLiteral("LL"), QStringLiteral("Designer"), QString(),
                             QStringLiteral("NichtVorhanden")),
                   msg::Information, InfoTitel);
        return;
    }
    aufzeichnen(e, status);
}

int LLAufzeichnen(report::ReportEngine& e, int status)
{
    LLErgebnis = std::int16_t(status);
    if (status < 0 && status != st::UserAborted && status != st::RepeatOnNewPage && status != st::TableChanged)
        raise(status, e.lastError());
    return status;
}

QString LLFormat(std::int16_t aktion)
{
    if (aktion == 4)
        return QStringLiteral("XLS");
    if (aktion == 5)
        return QStringLiteral("PDF");
    return QString();
}

QString LLExportdatei(const QString& exportname, const QString& format)
{
    // The "XLS" export writes an XLSX workbook, which spreadsheet programs open by that extension only.
    return exportname + (format == QLatin1String("XLS") ? QStringLiteral(".xlsx") : QLatin1Char('.') + format);
}

int LLExportEinstellen(report::ReportEngine& e, const QString& exportname, const QString& format)
{
    const std::pair<QString, QString> parameter[] = {
        {QStringLiteral("Export.File"), LLExportdatei(exportname, format)},
        {QStringLiteral("Export.Path"), Exportordner()},
        {QStringLiteral("Export.Quiet"), QStringLiteral("1")},
        {QStringLiteral("Export.ShowResult"), QStringLiteral("1")}};
    int status = e.setOutputFormat(format);
    for (auto it = std::begin(parameter); status == st::Ok && it != std::end(parameter); ++it)
        status = e.setExportParameter(format, it->first, it->second);
    return status;
}

std::int16_t LLProzent(std::int32_t i, std::int32_t n)
{
    if (n <= 0)
        return 100;
    return std::int16_t(std::nearbyint(double(i * 100) / double(n)));
}

void LLFortschritt(Application& app, std::int16_t prozent)
{
    report::ReportEngine& e = engine(app);
    aufzeichnen(e, e.setBoxText(LLFortschrittText, prozent));
}

void LLDatensatzDrucken(Application& app)
{
    report::ReportEngine& e = engine(app);
    int status = e.printFields();
    while (status == st::RepeatOnNewPage) {
        aufzeichnen(e, e.pageStep());
        status = e.printFields();
    }
    if (status < 0 && status != st::UserAborted && status != st::TableChanged)
        aufzeichnen(e, status);
}

void LLDrucken(Application& app, Berichtsformular& formular, std::int16_t aktion, const QString& exportname)
{
    report::ReportEngine& e = engine(app);
    e.reset();
    formular.DatenAufbereiten(QStringLiteral("TestUebergabe"));
    if (starten(app, aktion, exportname) == st::UserAborted) {
        aufzeichnen(e, e.printEnd());
        return;
    }
    e.pageStep();
    const std::int16_t vorher = formular.KeineDaten;
    formular.DatenAufbereiten(QStringLiteral("Live"));
    if (vorher == 0 && formular.KeineDaten == 1) {
        // The form found nothing only now and has said so: the job ends without a preview of empty pages.
        aufzeichnen(e, e.printEnd());
        return;
    }
    beenden(app, aktion);
}

void LLDesigner(Application& app, Berichtsformular& formular)
{
    engine(app).reset();
    formular.DatenAufbereiten(QStringLiteral("TestUebergabe"));
    designerOeffnen(
        app, formular, [&] { formular.DatenAufbereiten(QStringLiteral("TestUebergabe")); },
        [&] { formular.DatenAufbereiten(QStringLiteral("Live")); });
}

void LLDruckenAnbauplanHitliste(Application& app, Berichtsformular& formular, std::int16_t aktion,
                                const QString& exportname, std::int16_t& durchlaeufe)
{
    if (durchlaeufe == 0)
        durchlaeufe = 1;
    report::ReportEngine& e = engine(app);
    Recordset& zeilen = Berichtshost(app).datLL1.recordset();
    zeilen.MoveFirst();
    e.reset();
    LLWertDefinieren(app, 0, true, QString());
    formular.Zeilenwerte(1);
    if (starten(app, aktion, exportname) == st::UserAborted) {
        aufzeichnen(e, e.printEnd());
        return;
    }
    for (int durchlauf = 1; durchlauf <= durchlaeufe; ++durchlauf) {
        zeilen.MoveFirst();
        e.pageStep();
        int zeile = 0;
        while (!zeilen.IsEOF()) {
            LLFortschritt(app, std::int16_t(std::nearbyint(zeilen.PercentPosition())));
            zeileDefinieren(app, formular, ++zeile);
            LLDatensatzDrucken(app);
            zeilen.MoveNext();
        }
    }
    beenden(app, aktion);
}

void LLDesignerAnbauplanHitliste(Application& app, Berichtsformular& formular)
{
    engine(app).reset();
    Recordset& zeilen = Berichtshost(app).datLL1.recordset();
    const auto muster = [&] {
        zeilen.MoveFirst();
        zeileDefinieren(app, formular, 1);
    };
    muster();
    designerOeffnen(app, formular, muster, [&] {
        zeilen.MoveFirst();
        for (int zeile = 1; !zeilen.IsEOF(); zeilen.MoveNext(), ++zeile) {
            zeileDefinieren(app, formular, zeile);
            LLDatensatzDrucken(app);
        }
    });
}

} // namespace fq
