#pragma once

#include <QString>

#include <optional>
#include <span>

namespace fq {

class Grid;

// A column of a list window: caption, field, width in twips, and the order a click on its head sets.
struct Listenspalte {
    const char* ueberschrift;
    const char* feld;
    int breite;
    const char* sortierung;
};

// Adds the columns to the grid, none of them with a filter cell yet.
void ListenspaltenAnlegen(Grid& grid, std::span<const Listenspalte> spalten);

// The order a click on the head of column `spalte` sets; nothing for a position outside the columns.
std::optional<QString> KopfSortierung(std::span<const Listenspalte> spalten, int spalte);

// The order stored for the grid `schluessel`, when it is one of the orders the column heads set, else `standard`.
// The order goes into the query text, so nothing else from the settings store may reach it.
QString GespeicherteSortierung(std::span<const Listenspalte> spalten, const QString& schluessel,
                               const QString& standard);

} // namespace fq
