#pragma once

// The print button of every window with a print panel (reports/Druckleiste): the report windows on their frame
// and the plan lists. Its protocol:
//
//   hourglass, KeineDaten = 0, the window's own checks, progress text, project path, export name, the report
//   connections, the farm data "Allgemein" as variables (where the report wants them first), the check run (the
//   sample pass, or opening the rows of a query report), then by the button's Tag the print run (0, 1, 3, 4, 5) or
//   the designer run (2). An error stops the run: the started job is ended and the error shown.
//
// The window hands its form, its panel, its record passes and its scratch data source over, and adds what its kind
// of report needs through the hooks.

#include "reports/Berichtslauf.h"
#include "reports/Relationaldruck.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace fq {

class Application;
class DataSource;
class Form;
struct Druckleiste;

enum class Berichtslauf {
    Datensaetze,   // the form writes its records (LLDrucken, LLDesigner)
    Zeilen,        // the rows of a query in the host's datLL1 (LLDruckenAnbauplanHitliste)
    Relational,    // the farm's tables and relations as the project walks them (LLRelationalDrucken)
};

struct Berichtsart {
    // The farm data "Allgemein" are defined once by the print button, before the check run.
    bool allgemeinVorab = false;
    Berichtslauf lauf = Berichtslauf::Datensaetze;
};

class Druckknopf {
public:
    Druckknopf(Form& form, Druckleiste& leiste, Berichtsformular& formular, DataSource& datTemp, Berichtsart art);

    // Checks before anything is prepared; false stops the run (the window has told the user).
    std::function<bool()> pruefen;
    // Query reports: opens the rows in the host's datLL1; sets KeineDaten to 1 when there is nothing to print.
    std::function<void()> zeilenOeffnen;
    // Relational reports: the restriction of the top-level rows.
    std::function<LLTabellenfilter()> tabellenfilter;
    // Query reports: how often the rows are printed in one job (0: once).
    std::function<std::int16_t()> durchlaeufe;

    const Berichtsart& art() const { return m_art; }

    // The whole protocol; an error is shown and ends the started job.
    void klick();
    // Printing and printing with options need a printer; false after telling the user there is none.
    bool druckerPruefen();

private:
    void drucken();
    void relationalDrucken(const QString& exportname);

    Form& m_form;
    Druckleiste& m_leiste;
    Berichtsformular& m_formular;
    DataSource& m_datTemp;
    Berichtsart m_art;
};

// The six actions in the panel's action list.
void LLAktionenLaden(Druckleiste& leiste);
// The action chosen in the action list goes onto the print button (its Tag and caption).
void LLAktionWaehlen(Druckleiste& leiste);
// The nothing-to-print message ("AusBaum"/"Allgemein": `eigenschaft` and "Datensatz1"); KeineDaten is the caller's.
void KeineDatenMelden(Application& app, const QString& eigenschaft = QStringLiteral("Datensatz"));

} // namespace fq
