#pragma once

#include <QString>

#include <optional>
#include <span>

namespace fq {

class Form;
class Grid;
class RuntimeError;

// A column of a list window: caption, field, width in twips, and the order a click on its head sets.
struct Listenspalte {
    const char* ueberschrift;
    const char* feld;
    int breite;
    const char* sortierung;
};

// The width in characters a list takes to show columns of these widths in twips whole, with its row selector and
// its vertical scroll bar.
int ListenbreiteZeichen(std::span<const Listenspalte> spalten);

// Adds the columns to the grid, none of them with a filter cell yet.
void ListenspaltenAnlegen(Grid& grid, std::span<const Listenspalte> spalten);

// The order a click on the head of column `spalte` sets; nothing for a position outside the columns.
std::optional<QString> KopfSortierung(std::span<const Listenspalte> spalten, int spalte);

// The order stored for the grid `schluessel`, when it is one of the orders the column heads set, else `standard`.
// The order goes into the query text, so nothing else from the settings store may reach it.
QString GespeicherteSortierung(std::span<const Listenspalte> spalten, const QString& schluessel,
                               const QString& standard);

// A step of the list window `formular`'s display run failed: the mouse pointer comes back and the window's
// "Allgemein"/"anzeige" error shows, except for the errors the run passes over without a word (no object yet, a
// list position gone, a query cancelled).
void AnzeigeFehlerMelden(Form& fenster, const QString& formular, const RuntimeError& fehler);

} // namespace fq
