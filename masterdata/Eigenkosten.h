#pragma once

// A machine's own costs per year and per hour of use, from its purchase and operating data. Amounts are
// currency values (four decimals): a step that divides or takes a percentage is done in double precision and
// rounded back to four decimals, ties to even; products of two amounts are rounded the same way; sums are exact.
// Only the per-hour figures are plain doubles, shown without rounding them first.

#include "platform/runtime/Variant.h"

#include <array>
#include <cstdint>

namespace fq {

struct EigenkostenEingaben {
    // A field without a value counts as 0.
    Variant kaufpreis, restwert, nutzungsdauer, stunden, zinsanspruch, steuer, breite, laenge, rangierzuschlag,
        unterbringung, reparaturprozent, treibstoffliter, treibstoffpreis, schmierstoffe;
};

// The rows of the cost table, 1 to 10 as the panels are numbered; row 3 (tax and insurance) and row 8
// (lubricants) carry the typed yearly amounts.
enum Kostenzeile : int {
    Abschreibung = 1, Verzinsung, SteuerVersicherung, Unterbringung, FixSumme, Reparatur, Treibstoff, Schmierstoff,
    VariabelSumme, Gesamt,
};

struct Eigenkosten {
    std::array<Currency, 11> jahr{};   // index by Kostenzeile; 0 unused
    std::array<double, 11> stunde{};
};

// The hours of use are held as a whole number wide enough for every value the field accepts (up to 999999).
Eigenkosten EigenkostenRechnen(const EigenkostenEingaben& e);

} // namespace fq
