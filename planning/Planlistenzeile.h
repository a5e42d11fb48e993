#pragma once

// One line of a printed plan list (the application plan or the shopping list of any plan kind), as the report
// projects receive it under the 21 "Datenzeile." names (22 with the seed grade of the kinds with a grade).

#include <QString>
#include <optional>

namespace fq {

struct PlanListenZeile {
    QString Datum;                   // the plan row's date as stored (yyyymmdd)
    double Nummer = 0;               // the item's number
    QString Bezeichnung;             // the item's name
    double FeldstueckTeil = 0;
    double FeldstueckNummer = 0;
    QString FeldstueckBezeichnung;
    double KulturNummer = 0;
    QString KulturBezeichnung;
    double Flaeche = 0;              // the plot's area in hectares
    double MengeProHa = 0;           // in the item's unit
    double MengeProSchlag = 0;       // the plot's quantity; in the shopping list the total
    std::optional<double> MengeProHaKg = 0;     // in kilograms; none for an item in a count unit
    std::optional<double> MengeProSchlagKg = 0;
    QString Einheit;
    double N = 0;                    // the nutrients of a fertiliser line
    double P2O5 = 0;
    double K2O = 0;
    double MgO = 0;
    double PreisProEinheit = 0;      // the shopping list's average price per unit
    double Kosten = 0;
    QString Saatstufe;               // the seed grade's short name (the kinds with a grade)
};

// The two lists a plan prints.
enum class Planlistenart { Keine = 0, Ausbringungsplan = 1, Einkaufsliste = 2 };

} // namespace fq
