#pragma once

// The two sheets of the farm-manure accumulation (nitrogen, phosphorus) of a harvest year, drawn on the
// record-sheet frame: table 1 the livestock rows that take part in the accumulation (of the chosen coding), each
// with what it puts into its first and second manure and the total; table 2 the active manures (kind not
// mineral) with an annual quantity, each with its unit, that quantity, the year's total from all livestock and its
// stored content, and the control sum. Both tables come from the one accumulation routine
// (data/Wirtschaftsduengeranfall), so the sheet prints the totals that its nutrient's calculation stores,
// whichever nutrient was calculated last. Row amounts are whole kilograms, rounded half away from zero, and the
// sums add the printed figures. The sheet changes no data.

#include "data/Wirtschaftsduengeranfall.h"
#include "reports/records/Aufzeichnungsblatt.h"
#include "reports/records/Aufzeichnungsfenster.h"

#include <unordered_map>

namespace fq {

class Application;

class Anfallbericht {
public:
    // Opens the sheet's preview window; reads the year's livestock.
    Anfallbericht(Application& app, Naehrstoff naehrstoff, const Aufzeichnungsauswahl& auswahl);

    // The block of farm number and year, and table 1.
    void Tierhaltung();
    // The page test after table 1 (y above 150 mm starts a new page), and table 2.
    void Verteilung();
    // Ends the document and shows the window.
    void Ende() { blatt.Ende(); }

    Aufzeichnungsblatt blatt;

private:
    // A text at y + dy in Arial; a Null text prints nothing.
    void text(double x, double dy, const Variant& t, double groesse, std::int16_t stil);
    Variant duengername(std::int32_t duenger) const;

    Naehrstoff m_naehrstoff;
    Aufzeichnungsauswahl m_auswahl;
    Jahresanfall m_anfall;          // all codings: table 2
    Jahresanfall m_codiert;         // the chosen coding: table 1
    std::unordered_map<std::int32_t, Variant> m_duengernamen;
};

// Draws the sheet and shows its preview window; an error ends the run and passes on.
void AnfallberichtZeichnen(Application& app, Naehrstoff naehrstoff, const Aufzeichnungsauswahl& auswahl);

} // namespace fq
