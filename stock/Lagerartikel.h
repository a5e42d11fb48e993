#pragma once

// The article groups of a stock booking (Lagerbuchungen.Art, list position = the stored value): the master table
// the booking's article key points into, the price field the booking editor reads and writes back, and the group's
// names in the editor's list and in the stock book's column.

namespace fq {

struct Lagerartikelgruppe {
    const char* tabelle;
    const char* preisfeld;
    const char* eintrag;      // the editor's group list
    const char* listentext;   // the stock book's "Gruppe" column
};

inline constexpr Lagerartikelgruppe Lagerartikelgruppen[] = {
    {"Sorten", "preis1", "Saatgut", " Saatgut"},
    {"Dünger", "preis", "Dünger", " Dünger"},
    {"Pflanzenschutzmittel", "preis", "Pflanzenschutzmittel", " Pflanzenschutzmittel"},
    {"Erntegüter", "preis", "Erntegut", " Erntegut"},
    {"Ernterückstände", "preis", "Ernterückstand", " Ernterückstand"},
};

} // namespace fq
