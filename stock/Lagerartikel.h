#pragma once

// The article groups of a stock booking (Lagerbuchungen.Art, list position = the stored value): the master table
// the booking's article key points into and the price field the booking editor reads and writes back. The group's
// names are rows of the text table.

namespace fq {

struct Lagerartikelgruppe {
    const char* tabelle;
    const char* preisfeld;
};

inline constexpr Lagerartikelgruppe Lagerartikelgruppen[] = {
    {"Sorten", "preis1"},
    {"Dünger", "preis"},
    {"Pflanzenschutzmittel", "preis"},
    {"Erntegüter", "preis"},
    {"Ernterückstände", "preis"},
};

} // namespace fq
