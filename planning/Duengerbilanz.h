#pragma once

// The nutrient balance of a plot of a fertiliser plan, in kg per hectare: what the crop needs at the plot's yield
// level (by the ÖPUL 2007 columns of the crop on a farm that takes part, else by its Cross Compliance columns), the
// corrections by the soil test, the previous crop and last year's crop residues (checks/kontrollen.h), the total
// need, and what the fertiliser lines of the measures recorded on the plot have already applied. The plan's own
// lines and the remaining need are the editor's sums. Nothing is stored; the balance is read afresh each time.

#include "data/Stickstoffgabe.h"
#include "planning/Planmodell.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace fq {

class Application;

// The balance rows of a plot; the three columns are N, P2O5 and K2O. An empty cell is a value the crop's master
// data does not hold (or a row without a base).
struct Duengerbilanz {
    using Spalten = std::array<std::optional<double>, 3>;
    QString bedarfstext;             // " Bedarf für 8,00 t Weizen (mittel)"
    Spalten bedarf;                  // row 0: the crop's need at the yield level
    QString bodentext;               // " Zu/Abschläge lt. Bodenuntersuchung 2024 (P2O5: 'C', K2O: 'D')"
    Spalten boden;                   // row 1: surcharge (+) or deduction (-) of P2O5 and K2O by the soil classes
    QString vorfruchttext;           // " Vorfruchtwirkung Körnermais"
    Spalten vorfrucht;               // row 2: the previous crop's nitrogen credit (negative)
    Spalten rueckstaende;            // row 3: last year's residues left on the field (negative)
    std::array<double, 3> summe{};   // row 4: rows 0 to 3 added up, never below 0
    Naehrstoffmengen ausgebracht;    // row 7: the fertiliser of the plot's recorded measures, each line by the
                                     // factors the nitrogen check counts it with in the record's crop year
    UngewogenePosten ungewogen;      // the fertilisers of row 7 whose lines have no weight and brought nothing
};

// The soil test's share of a need: its factor in percent of the need above 100 a surcharge, below a deduction;
// nothing without a need.
std::optional<double> Bodenanteil(const std::optional<double>& bedarf, int faktor);
// The total need of rows 0 to 3 per column: the cells that hold a value added up, never below 0 (a surplus of the
// credits is not carried over).
std::array<double, 3> BedarfSummieren(const Duengerbilanz& b);

// Whether the farm takes part in ÖPUL 2007: any of the measures M1 to M5 and M8 of its Allgemein row is set.
bool OepulTeilnahme();

// The law's nitrogen factors of a crop year on land of the plot's use for a dressing's day, as the balance asks
// for them.
using WirkungDesJahres = std::function<std::optional<Wirkungstabelle>(int jahr, Bodennutzung nutzung, const QDate& tag)>;
// The balance of the cropping record `anbau` on a farm in `lage`; the factors of its crop year from `wirkung` (the
// plan editor's: the situation and factors its model read at the plan's load).
Duengerbilanz DuengerbilanzBerechnen(Application& app, std::int32_t anbau, bool oepul,
                                     const Betriebslage& lage = BetriebslageLesen(),
                                     const WirkungDesJahres& wirkung = WirkungImErntejahr);
// The editor's note under the plot's sums: the fertilisers of its plan lines and of its recorded measures that hold
// nutrients but brought none, each with its unit once; empty when every line was weighed.
QString UngewogenHinweis(const Planschlag& schlag, const Duengerbilanz& bilanz);

} // namespace fq
