#pragma once

// The figures of the measure editor that follow from a line and the treated area alone: the cost of a machine
// or worker line, the cost of an input line, the block sums (each line's amount rounded to cents before it is
// added), and the hours a machine or worker line takes from the plots' areas. The editor shows them; nothing here
// touches a control.

#include "measures/Massnahme.h"

#include <optional>

namespace fq {

// A per-hectare and a whole-area figure.
struct Betraege {
    double ha = 0.0;
    double gesamt = 0.0;
};

// Two decimals, half away from zero, through the money type (as every amount of the editor is rounded).
double Runden2Wert(double wert);

// A machine or worker line as its row shows it: hours per ha and for the whole treated area, cost per ha and
// for the whole area. The per-ha figures of a line kept for the whole area cannot be had without an area (empty).
struct Maschinenanzeige {
    std::optional<double> stundenHa;
    double stundenGesamt = 0.0;
    std::optional<double> kostenHa;
    double kostenGesamt = 0.0;
};
Maschinenanzeige MaschinenzeileAnzeigen(const Maschinenzeile& zeile, double gesamtflaeche);

// The cost boxes of a machine row from its hourly rate (empty: no rate) and its line's hours. Empty when the
// figure cannot be had (a line kept for the whole area without an area): the boxes stay as they are.
std::optional<Betraege> MaschinenkostenZeile(std::int16_t kosteneingabe, double stunden, std::optional<double> satz,
                                             double gesamtflaeche);
// A line's share of the machine block's sums: its cost rounded to cents. Empty without an area for a line kept
// for the whole area: the sums then stay as they are.
std::optional<Betraege> MaschinenzeileSumme(const Maschinenzeile& zeile, double gesamtflaeche);

// The input block's sums from the lines alone: each line's quantity to cents first, its amount to cents; no
// area gives 0 and 0.
Betraege Kostensummen(const Massnahme& massnahme, double gesamtflaeche);

// The cost boxes of an input row from its boxes. `eingabe` 1: the per-ha quantity was typed, 2: the whole-area
// one. An empty price or quantity leaves its cost box empty; empty when the per-ha cost of a whole-area entry
// cannot be had without an area.
struct Kostenanzeige {
    std::optional<double> ha;
    std::optional<double> gesamt;
};
std::optional<Kostenanzeige> KostenZeile(int eingabe, std::optional<double> preis, std::optional<double> mengeHa,
                                         std::optional<double> mengeGesamt, double gesamtflaeche);

// The hours of a default slot of the measure type, `h` hours per hectare, over the plot rows: each term a plot's
// treated area × h (× its factor / 100 when `faktor`), machine lines rounding each term to cents, worker lines
// adding them as they are; per hectare (`jeHektar`) the sum is divided by the treated area (0 without one).
Currency StundenAusHektarstunden(const Massnahme& massnahme, double h, bool maschine, bool faktor, bool jeHektar,
                                 double gesamtflaeche);
// The hours a machine with the given hectare output needs for the plot rows (area / output per plot, × factor /
// 100 when `faktor`), held to four decimals after each term; an output of 0 gives 0.
Currency StundenAusHektarleistung(const Massnahme& massnahme, double hektarleistung, bool faktor);

} // namespace fq
