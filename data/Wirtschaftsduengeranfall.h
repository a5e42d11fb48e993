#pragma once

// The farm-manure accumulation of a harvest year: how many kilograms of nitrogen or phosphorus the year's
// livestock excrete into each farm manure. One rule serves the calculation that stores the totals and contents
// in the fertiliser rows and the two sheets that print them: a livestock row takes part when its reference-day
// count is above 0; it puts its average count times the excretion into its first manure and, independently,
// into its second, wherever that excretion is above 0 and the manure exists. The same manure twice receives both
// amounts. Nothing is rounded.

#include <QString>
#include <cstdint>
#include <optional>
#include <unordered_set>
#include <vector>

namespace fq {

enum class Naehrstoff { Stickstoff, Phosphor };

// One livestock row with the excretion of the chosen nutrient; a Null number reads as 0.
struct Tierbestand {
    QString bezeichnung;
    double stueck = 0;          // reference-day count ("Stück Stichtag")
    double stueck2 = 0;         // average count ("Stück Durchschnitt")
    std::int32_t duenger = 0;   // the first manure's key, 0 for none
    double anfall = 0;          // kg per animal and year into the first manure
    std::int32_t duenger2 = 0;
    double anfall2 = 0;
};

// What one livestock row puts into one manure.
struct Anfallanteil {
    std::int32_t duenger = 0;
    double ausscheidung = 0;    // kg per animal and year
    double menge = 0;           // kg in the year: average count × excretion
};

// A livestock row that takes part, and what it gives each of its two manures (nothing where it gives none).
struct Viehanfall {
    std::size_t zeile = 0;      // its place among the rows handed in
    std::optional<Anfallanteil> erster;
    std::optional<Anfallanteil> zweiter;
};

// A manure's total and the rows that feed it, each once.
struct Duengeranfall {
    std::int32_t duenger = 0;
    double summe = 0;
    std::vector<std::size_t> zeilen;
};

struct Anfallrechnung {
    std::vector<Viehanfall> vieh;          // in the order of the rows handed in
    std::vector<Duengeranfall> duenger;    // in the order of their first amount
    // The total of a manure; 0 for one that nothing feeds.
    double summe(std::int32_t duenger) const;
};

// `vorhanden`: the keys a manure reference may name (a reference to any other key adds nothing).
Anfallrechnung AnfallRechnen(const std::vector<Tierbestand>& vieh, const std::unordered_set<std::int32_t>& vorhanden);

// The year's livestock rows (by number; of one coding when `codierung` is not empty, handed over as a value) and
// the accumulation over them, read from the farm database.
struct Jahresanfall {
    std::vector<Tierbestand> vieh;
    Anfallrechnung rechnung;
};

// The manures a reference may name are the fertiliser rows but the placeholder numbered 0, which the livestock
// tab's manure choice offers for "none". Database errors pass to the caller.
Jahresanfall JahresanfallLesen(std::int32_t jahr, Naehrstoff naehrstoff, const QString& codierung = QString());

} // namespace fq
