#pragma once

// The rules of a cropping record that its editor applies and that need no window: the yield level from the
// harvest quantity, the fertiliser recommendation from the need and the site assessment, the stored form of the
// record's dates and the worked area of a measure after the plot area changed.

#include "platform/runtime/Variant.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace fq {

// Yield levels as the record stores them (Ertragserwartung).
enum Ertragsstufe : int { Niedrig = 1, Mittel = 2, Hoch1 = 3, Hoch2 = 4, Hoch3 = 5 };

// The level of a quantity against a crop's bounds (Ertragvon, Ertragbis, Ertragbis1, Ertragbis2): below the first
// "niedrig", from the fourth "hoch3", from the third "hoch2", from the second "hoch1", else "mittel", tested in that
// order so that the first test that holds decides. A test with an empty side does not hold.
int ErtragsstufeBestimmen(std::optional<double> menge, std::optional<double> von, std::optional<double> bis,
                          std::optional<double> bis1, std::optional<double> bis2);

// The harvest quantity (per hectare, as the record keeps it) recorded for one year.
struct Jahresertrag {
    int jahr = 0;
    double menge = 0;
};

// The level of a quantity against the yield bounds of a crop's row of the law's table of maxima (NAPV Anlage 3
// Tabelle 1, `Obergrenze.<Zeile>.Ertrag`), in the quantity's unit: "bis 4" is the lowest level, "4–5,5" the next,
// "über 8" the highest, so a quantity at a bound stands in the level below it; a missing bound ends the row's
// levels. A row without bounds (a level of its own only, as the legumes') gives "mittel".
int ErtragsstufeNachTabelle(double menge, const std::vector<std::optional<double>>& grenzen);

// The yield level proposed from the recorded yields of the `jahre` harvest years before `jahr`: the plot's own
// yields of the crop where it has any, else the crop's on the whole farm; their average against the bounds of the
// crop's row of the law's table where the crop year's rules read the table (`tabelle`, ErtragsstufeNachTabelle),
// else against the crop's own bounds as ErtragsstufeBestimmen reads a quantity. Without a yield in those years
// nothing is proposed (stufe 0); a level the row gives no maximum for is named (`ohneWert`), not proposed.
struct Ertragsvorschlag {
    std::vector<Jahresertrag> ertraege;   // the yields the average is made of, by year
    bool vomSchlag = false;               // the plot's own yields, not the crop's
    std::optional<double> mittel;
    int stufe = 0;
    bool ohneWert = false;                // the row of the table has no maximum at `stufe`
};
struct Ertragsgrenzen {
    std::optional<double> von, bis, bis1, bis2;
    std::optional<std::vector<std::optional<double>>> tabelle;   // in the yields' unit
    std::vector<std::optional<double>> hoechstwerte;             // with `tabelle`: the row's maxima by level
};
// The level a quantity stands in as the proposal reads it: by the row of the law's table where `tabelle` is set, else
// by the crop's own bounds; no quantity is "mittel".
int ErtragsstufeNachGrenzen(std::optional<double> menge, const Ertragsgrenzen& grenzen);
// Whether the law's row of `grenzen` lacks a maximum at `stufe` (never where the crop's own bounds hold).
bool ErtragsstufeOhneWert(int stufe, const Ertragsgrenzen& grenzen);
Ertragsvorschlag ErtragslageVorschlagen(const std::vector<Jahresertrag>& schlag,
                                        const std::vector<Jahresertrag>& kultur, int jahr, int jahre,
                                        const Ertragsgrenzen& grenzen);

// Whether a yield level may be chosen on a field piece of the Ackerzahl `ackerzahl` (0: not known) where the law
// allows a high level only from `mindestens` on (0: no such rule).
bool ErtragslageZulaessig(int stufe, int ackerzahl, int mindestens);

// The chosen option of the eleven site groups, group 1 (yield level) first; 0 where none is chosen.
using Standortwahl = std::array<int, 11>;

// The site factors in per cent for N, P2O5 and K2O.
struct Empfehlungsprozente {
    int n = 100;
    int p = 100;
    int k = 100;
};
Empfehlungsprozente EmpfehlungsProzente(const Standortwahl& wahl);

// The amount a record is entitled to of nutrient 0 to 10 (N, P2O5, K2O, Ca, Mg, S, B, Cu, Zn, Mn, Fe): the need
// times its factor, unrounded; nitrogen at most 210 kg. An empty need stays empty.
std::optional<double> Berechtigt(int naehrstoff, std::optional<double> bedarf, const Empfehlungsprozente& prozente);

// A record's date: the stored eight characters "yyyymmdd" become the date field's stored text; "________" (an
// empty field), "0" (a new row of the plan wizard) and an empty column mean no date.
QString DatumAusAnbau(const Variant& gespeichert);
// The date field's stored text ("yyyymmdd" or empty) as the record keeps it: an empty date is "________".
QString DatumInAnbau(const QString& datum);

// A measure's worked area after its plot changed from `alt` to `neu` hectares: moved by the difference when that
// leaves more than 0, else kept; never more than the new plot area. An empty worked area stays empty.
Variant VerschobeneFlaeche(const Variant& bearbeitet, double alt, double neu);

} // namespace fq
