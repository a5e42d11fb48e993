#pragma once

// The article groups of a stock booking (Lagerbuchungen.Art, list position = the stored value): the master table
// the booking's article key points into and the price field the booking editor reads and writes back. The group's
// shown name is `Lagerartikelgruppenname`.

#include "ui/Texte.h"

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

// The name of an article group in the current language, in the editor's group list and the stock book's column.
inline QString Lagerartikelgruppenname(int art)
{
    return TextHolen(QStringLiteral("Lagerverwaltung"), QStringLiteral("Artikelgruppe"), QString::number(art),
                     QStringLiteral("eintrag"));
}

} // namespace fq
