#pragma once

// A block of N visible rows of entry controls over an in-memory list of any length (a field piece's parcels, a
// measure's items): a scroll bar moves the rows over the list, and the rows are refilled from it rather than
// created per entry. The owner keeps the list and the controls; the block keeps which entry row 0 shows, which
// row last had the focus, which rows the user entered (only those are copied back into their entries) and which
// rows stand below the last entry (locked: emptied and disabled by the owner). Before the rows move, the
// owner's check runs; a failed check leaves rows and scroll bar where they were.

#include <functional>
#include <vector>

namespace fq {

class ScrollBar;

class Zeilenblock {
public:
    Zeilenblock(ScrollBar& leiste, int sichtbar);

    // --- what the owner does for one visible row (rows and entries count from 0) ---------------------------------
    std::function<void(int zeile, int eintrag)> zeigen;        // fills the row's controls from the entry
    std::function<void(int zeile, int eintrag)> uebernehmen;   // copies the row's controls into the entry
    std::function<void(int zeile, bool gesperrt)> sperren;     // unlocks or locks the row (locked: emptied, disabled)
    std::function<void(int a, int b)> tauschen;                // swaps two entries of the list
    std::function<bool()> pruefen;                             // the record check before the rows move
    std::function<void()> berechnen;                           // after every refill (totals)

    // Shows a list of `anzahl` entries from its first one: the scroll range becomes 1 to max(1, anzahl - N + 1)
    // (a tab stop only when there is something to scroll), the rows after the last entry are locked, nothing is
    // marked entered, row 0 is the active row.
    void anzeigen(int anzahl);
    // Refills the rows from the entry that row 0 shows.
    void laden();
    // The list grew or shrank to `anzahl` entries: the scroll range follows, row 0 keeps its entry while the rows
    // below still have entries to show (otherwise the view moves up), rows without an entry are locked, the rows
    // are refilled. The scroll bar is set without running the check.
    void anzahlAendern(int anzahl);
    // Enables the scroll bar when there is something to scroll (it is disabled while it moves the rows).
    void freigeben();
    // Where Enter leads from the last column of a row: to the next row, to the next block after the list's last
    // entry, or, on the last row with entries below it, one line further (the rows move as when the user scrolls;
    // a failed check leaves them, and the answer is still Geblaettert).
    enum class Weiter { NaechsteZeile, NaechsterBlock, Geblaettert };
    Weiter weiter(int zeile);
    // Copies every entered row into its entry and clears its mark.
    void speichern();
    // A control of the row got the focus: the row is entered and becomes the active row.
    void betreten(int zeile);
    // Moves the scroll bar to its end, as the user would, so that the last entry is in the last row.
    void ansEnde();
    // Swaps the active row's entry with the one above (below) within the rows shown; never scrolls. Gives the
    // new active row, or -1 when nothing moved (edge of the view or of the list, or a failed check).
    int hoch();
    int runter();

    int anzahl() const { return m_anzahl; }
    int sichtbar() const { return m_sichtbar; }
    int erster() const { return m_erster; }                    // the entry row 0 shows
    int aktiveZeile() const { return m_aktiv; }
    int eintrag(int zeile) const { return m_erster + zeile; }
    bool gesperrt(int zeile) const { return m_gesperrt[size_t(zeile)]; }
    bool eingegeben(int zeile) const { return m_eingegeben[size_t(zeile)]; }

private:
    void gescrollt();
    void stellen(int wert);

    ScrollBar& m_leiste;
    int m_sichtbar;
    int m_anzahl = 0;
    int m_erster = 0;
    int m_aktiv = 0;
    bool m_scrollen = false;     // false while the block sets the scroll bar itself
    std::vector<bool> m_gesperrt;
    std::vector<bool> m_eingegeben;
};

} // namespace fq
