#pragma once

// The 22 nutrient fields that harvest goods and crop residues share: two rows over the eleven nutrients (N, P2O5,
// K2O, CaO, MgO, S, boron, Cu, Zn, Mn, Fe), each a number from 0 to 999.99 with two decimals, checked in the
// order of the rows and walked by Enter along the first row into the second, the last leaving the page. A window
// names its two rows (control and column prefixes, title) and takes the rows of its field table and the page's
// layout from here.

#include "masterdata/Stammdatenfenster.h"

#include <memory>
#include <vector>

namespace fq {

struct Naehrstoffreihe {
    const char* feldpraefix;      // "txtErntegüter1": the controls are the prefix and the nutrient ("…1Zn")
    const char* spaltenpraefix;   // "Fixierung": the table's columns likewise
    const char* titelname;        // the caption panels above the row: the title, then its unit in a panel of the
    const char* titel;            // same name with "Einheit" appended, so that the page stays as narrow as its
    const char* einheit;          // fields
    // The residues' return row spells its phosphate and potash fields "txtp" and "txtk"; their messages keep the
    // capitals ("txtP").
    bool kleinesPK = false;
};

// The field-table rows of the two rows, in check order; names point into storage that lives as long as the
// program.
std::vector<Felddefinition> Naehrstofffelder(int seite, const Naehrstoffreihe& erste, const Naehrstoffreihe& zweite);

// The page: each row's title, then the eleven captions over their fields, `proZeile` to a line (fewer make a
// narrower page). The captions are controls of the window, kept in `eigene`; the fields are the ones the frame made
// from the field table.
LayoutNode Naehrstoffseite(Form& fenster, const Naehrstoffreihe& erste, const Naehrstoffreihe& zweite,
                           std::vector<std::unique_ptr<Control>>& eigene, size_t proZeile);

} // namespace fq
