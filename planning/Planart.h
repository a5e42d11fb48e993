#pragma once

// What tells the three plan kinds apart (fertiliser, plant-protection and seed plans): their tables and fields,
// their windows and captions, their item and its texts. The list frame (Planliste), the editor (Planeditor), the
// wizard (Planassistent) and the plan-list printing (Planlistendruck) are built once and configured by one Planart.

#include "planning/Planlistenzeile.h"
#include "platform/runtime/Variant.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace fq {

struct Planart {
    std::int16_t art = 1;              // the wizard's kind: 0 fertiliser, 1 plant protection, 2 seed
    QString liste;                     // the list window's form name ("PSMplanung")
    QString listentitel;               // its caption ("Pflanzenschutzmittelplanung")
    QString editor;                    // the editor's form name ("PSMPlanungDetails")
    QString editortitel;               // the editor's design caption
    QString assistenttitel;            // the wizard's caption ("Pflanzenschutzmittelplanungs-Assistent")
    QString kopftabelle;               // "PSMplan"
    QString tabellenname;              // the plans as delete and load errors name them ("PSMplanung")
    QString kopfname;                  // the header table as a new plan's error names it ("PSMPlan")
    QString zeilentabelle;             // "PSMplandetails"
    QString planfeld;                  // the row's field that holds the header key ("PSMplan")
    QString postenfeld;                // the row's field that holds the item ("Pflanzenschutzmittel")
    QString postentabelle;             // the item's master table ("Pflanzenschutzmittel")
    // Items offered by the plot's crop (the seed plans' varieties): the item table's Kultur1 to Kultur5 name it.
    bool postenDerKultur = false;
    // The item's price that a line without a price takes when its item is chosen (the seed plans: the variety's
    // price of its first grade, "preis1").
    QString preisfeld = QStringLiteral("Preis");
    // The seed plans' second item of a line, the seed grade: the row's field and its master table; empty for the
    // kinds without. Choosing a grade leaves the line's price as it is.
    QString stufenfeld;                // "Saatstufe"
    QString stufentabelle;             // "Saatstufen"
    // The fertiliser plans: a line brings the item's contents (N, P2O5, K2O) in kg per hectare, nitrogen in three
    // stages by the item's factors; the editor shows them with the plot's nutrient balance and fills a line up to
    // the remaining need; the overview adds the items' yearly accumulation; the printed lists carry the contents
    // (MgO too) and the application plan the row's price and cost.
    bool naehrstoffe = false;
    // The largest quantity for the whole plot ("Eh. / Schlag"); the kind's message for the box names it.
    double schlagmengeHoechstens = 9999999.99;
    // Header fields of the kind beyond number, name, date and year, loaded and saved with the plan as they are
    // (the fertiliser plans' "GW"), and those every save writes with a fixed value.
    std::vector<QString> kopffelder;
    std::vector<std::pair<QString, Variant>> kopfFest;
    QString druckpraefix;              // the report projects of the plan lists ("Pflanzenschutzmittelplanung_")
    QString einkaufsfolge = QStringLiteral("Lnummer");   // the shopping list's order of the items ("Nummer")
    // The list's call flag and mode for the editor (planning/Planstatus.h).
    std::int16_t* aufruf = nullptr;
    std::int16_t* modus = nullptr;
    // The item of every row the wizard writes (the default plant-protection product).
    std::function<std::int32_t()> standardposten;
    // The grade of every row the wizard writes (the kinds with a grade).
    std::function<std::int32_t()> standardstufe;
    // The lines of the printed lists of a plan in a year (planning/Planlistendruck).
    std::function<std::vector<PlanListenZeile>(std::int32_t plan, std::int32_t jahr, Planlistenart art)> listenzeilen;
};

// The plant-protection plans.
const Planart& Pflanzenschutzplanart();
// The seed plans.
const Planart& Saatgutplanart();

} // namespace fq
