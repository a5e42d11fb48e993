/*
 * Shows a long list of records in a fixed number of screen rows, moved by a scroll bar. Row r
 * shows record m_erster + r, counted from 0, and the bar stands at m_erster + 1. Rows marked by
 * betreten are written back by speichern before the block moves or records are swapped, and laden
 * then shows the new state. The window supplies the real work through callbacks, nearly all of
 * which may be left unset.
 */
#include "ui/Zeilenblock.h"

#include "platform/forms/Controls.h"

#include <algorithm>

namespace fq {

Zeilenblock::Zeilenblock(ScrollBar& leiste, int sichtbar)
    : m_leiste(leiste), m_sichtbar(sichtbar), m_gesperrt(size_t(sichtbar), true), m_eingegeben(size_t(sichtbar), false)
{
    m_leiste.setSmallChange(1);
    // A page moves one row less than is visible, so one record stays in view: 9 for 10 rows.
    m_leiste.setLargeChange(std::max(1, sichtbar - 1));
    // The handler holds this object's address, so the object must not move or end while the bar
    // can still report changes.
    m_leiste.onChange = [this] { gescrollt(); };
}

// Moves the bar without scrolling: gescrollt returns at once while m_scrollen is false.
void Zeilenblock::stellen(int wert)
{
    m_scrollen = false;
    m_leiste.setValue(wert);
    m_scrollen = true;
}

void Zeilenblock::anzeigen(int anzahl)
{
    m_anzahl = anzahl;
    m_scrollen = false;
    // With 25 records and 10 rows the range is 1 to 16; at 16 the rows show records 15 to 24.
    m_leiste.setRange(1, std::max(1, anzahl - m_sichtbar + 1));
    m_leiste.setTabStop(anzahl > m_sichtbar);
    stellen(1);
    m_erster = 0;
    for (int r = 0; r < m_sichtbar; ++r) {
        const bool leer = r >= anzahl;
        if (!leer && zeigen)
            zeigen(r, r);
        m_gesperrt[size_t(r)] = leer;
        // Marks are dropped without writing back, so pending input must be saved before this call.
        m_eingegeben[size_t(r)] = false;
        if (sperren)
            sperren(r, leer);
    }
    m_aktiv = 0;
    if (berechnen)
        berechnen();
}

void Zeilenblock::laden()
{
    for (int r = 0; r < std::min(m_sichtbar, m_anzahl); ++r) {
        if (m_gesperrt[size_t(r)] && sperren)
            sperren(r, false);
        m_gesperrt[size_t(r)] = false;
        if (zeigen)
            zeigen(r, m_erster + r);
    }
    if (berechnen)
        berechnen();
}

void Zeilenblock::anzahlAendern(int anzahl)
{
    m_anzahl = anzahl;
    // Keeps the last block filled: with 10 rows, m_erster 15 becomes 10 when 20 records remain,
    // and 0 when fewer than 10 do.
    m_erster = std::max(0, std::min(m_erster, anzahl - m_sichtbar));
    m_leiste.setRange(1, std::max(1, anzahl - m_sichtbar + 1));
    m_leiste.setTabStop(anzahl > m_sichtbar);
    stellen(m_erster + 1);
    for (int r = 0; r < m_sichtbar; ++r) {
        const bool leer = r >= anzahl;
        if (leer != m_gesperrt[size_t(r)] && sperren)
            sperren(r, leer);
        m_gesperrt[size_t(r)] = leer;
        if (leer)
            m_eingegeben[size_t(r)] = false;
        else if (zeigen)
            zeigen(r, m_erster + r);
    }
    m_aktiv = std::min(m_aktiv, std::max(0, std::min(m_sichtbar, anzahl) - 1));
    if (berechnen)
        berechnen();
}

void Zeilenblock::freigeben()
{
    if (m_anzahl > m_sichtbar)
        m_leiste.setEnabled(true);
}

Zeilenblock::Weiter Zeilenblock::weiter(int zeile)
{
    if (zeile < m_anzahl - 1 && zeile < m_sichtbar - 1)
        return Weiter::NaechsteZeile;
    if (m_erster + zeile + 1 >= m_anzahl)
        return Weiter::NaechsterBlock;
    // Goes through onChange to gescrollt, which checks, saves and reloads.
    m_leiste.setValue(m_leiste.value() + 1);
    return Weiter::Geblaettert;
}

void Zeilenblock::speichern()
{
    for (int r = 0; r < m_sichtbar; ++r) {
        // Locked rows are the empty ones at the end, so none after the first can hold input.
        if (m_gesperrt[size_t(r)])
            break;
        if (!m_eingegeben[size_t(r)])
            continue;
        if (uebernehmen)
            uebernehmen(r, m_erster + r);
        m_eingegeben[size_t(r)] = false;
    }
}

void Zeilenblock::betreten(int zeile)
{
    m_eingegeben[size_t(zeile)] = true;
    m_aktiv = zeile;
}

void Zeilenblock::ansEnde() { m_leiste.setValue(m_leiste.max()); }

void Zeilenblock::gescrollt()
{
    if (!m_scrollen)
        return;
    m_leiste.setEnabled(false);
    if (pruefen && !pruefen()) {
        stellen(m_erster + 1);
    } else {
        // Must come before m_erster changes, or the input would go to the wrong records.
        speichern();
        m_erster = m_leiste.value() - 1;
        laden();
    }
    m_leiste.setEnabled(true);
}

int Zeilenblock::hoch()
{
    if (m_aktiv < 1 || (pruefen && !pruefen()))
        return -1;
    // Saving first lets the swap carry the typed values along. The move stays within the visible
    // rows; -1 means nothing moved.
    speichern();
    const int p = m_erster + m_aktiv;
    if (tauschen)
        tauschen(p - 1, p);
    --m_aktiv;
    laden();
    return m_aktiv;
}

int Zeilenblock::runter()
{
    if (m_aktiv >= m_sichtbar - 1 || m_erster + m_aktiv >= m_anzahl - 1 || (pruefen && !pruefen()))
        return -1;
    speichern();
    // With m_erster 5 and m_aktiv 2, records 7 and 8 are swapped and row 3 becomes active.
    const int p = m_erster + m_aktiv;
    if (tauschen)
        tauschen(p, p + 1);
    ++m_aktiv;
    laden();
    return m_aktiv;
}

} // namespace fq
