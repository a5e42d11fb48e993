#pragma once

// The print run and the designer run of the list reports, and what a report form offers them.
//
// A report form hands its records to the engine in two passes of its DatenAufbereiten: the sample pass
// ("TestUebergabe", one record, so that every name the projects use is defined) and the live pass ("Live", every
// record in print order). Per record the form's record writer shows the progress (LLFortschritt), defines the
// record's entries and prints them (LLDatensatzDrucken). The query reports (cropping plan, ranking list) instead
// open their rows in the host's datLL1; the rows run walks them and asks the form for each row's extra values.
//
// Action codes: 0 preview, 1 printer, 2 designer, 3 printer with the print-options dialog, 4 XLS export,
// 5 PDF export. The engine's statuses -99 (the user aborted), -998 (repeat after a page step) and -996 steer the
// runs; every other negative status is a fault and raises a RuntimeError with the status as its number and the
// engine's reason as its text, after it was recorded in LLErgebnis.

#include "platform/report/ReportUserInterface.h"

#include <QString>
#include <cstdint>

namespace fq {

class Application;
namespace report { class ReportEngine; }

// Program-wide state of the report framework.
inline QString LLProjektPfad;             // the project file of the current run
inline QString LLFortschrittText;         // the text of the progress box, set by each print button
inline std::int16_t LLErgebnis = 0;       // the status of the last engine call the framework recorded

// What a report form offers the runs.
class Berichtsformular {
public:
    virtual ~Berichtsformular() = default;

    // The record reports' two passes.
    virtual void DatenAufbereiten(const QString& modus) {}
    // The query reports: the values of the current row of datLL1 that are no columns of it; `zeile` counts the
    // rows of the pass from 1.
    virtual void Zeilenwerte(int zeile) {}
    // Whether the rows run defines the columns of each row itself (the ranking list defines its own).
    virtual bool Zeilenspalten() const { return true; }

    // 1 once the form has told the user that there is nothing to print; the print button resets it.
    std::int16_t KeineDaten = 0;
};

// Opens the designer on LLProjektPfad with the form's report folders and project prefix; `vorschau` previews the
// edited project (empty: the engine's sample record). Without a designer the user is told so.
void LLDesignerOeffnen(Application& app, Berichtsformular& formular, const report::DesignerPreview& vorschau);

// Records an engine status in LLErgebnis; a fault status raises it with the engine's reason.
int LLAufzeichnen(report::ReportEngine& e, int status);

// The output format of an action ("XLS", "PDF" or empty).
QString LLFormat(std::int16_t aktion);
// "Exporte" of the program folder, made when it is missing (the user may have removed it): where the XLSX and PDF
// exports are written and where "Als PDF speichern" of a page preview starts.
QString Exportordner();
// The name of the file an export of that format writes: "<exportname>.xlsx" or "<exportname>.PDF".
QString LLExportdatei(const QString& exportname, const QString& format);
// Sets the started job's output to an export of that format ("XLS" or "PDF"): the file LLExportdatei, in the
// export folder, written without a dialog and opened once written. Stops at the first call that fails and gives
// its status, else 0. Every print run that exports goes through it.
int LLExportEinstellen(report::ReportEngine& e, const QString& exportname, const QString& format);

// The print run of a record report (actions 0, 1, 3, 4, 5).
void LLDrucken(Application& app, Berichtsformular& formular, std::int16_t aktion, const QString& exportname);
// The designer run of a record report.
void LLDesigner(Application& app, Berichtsformular& formular);

// The print run of a query report over the rows of the host's datLL1, repeated `durchlaeufe` times in one job
// (0 counts as 1 and is set to 1).
void LLDruckenAnbauplanHitliste(Application& app, Berichtsformular& formular, std::int16_t aktion,
                                const QString& exportname, std::int16_t& durchlaeufe);
void LLDesignerAnbauplanHitliste(Application& app, Berichtsformular& formular);

// Record writer steps: the progress box with LLFortschrittText, and printing the defined entries (with a page
// step and again while the record does not fit the page).
void LLFortschritt(Application& app, std::int16_t prozent);
void LLDatensatzDrucken(Application& app);
// The percentage of record i of n: i x 100 / n, rounded to a whole number, halves to even.
std::int16_t LLProzent(std::int32_t i, std::int32_t n);

} // namespace fq
