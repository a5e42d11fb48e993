#pragma once

// What the stock level and the stock movement report share: the list of the active stores that hold bookings
// (several may be chosen, "Alle" chooses every one), the switch that turns the window's choices off when there is
// no such store, the article kinds' labels and master tables, and the record writer.

#include "platform/forms/Controls.h"
#include "reports/Berichtsfenster.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace fq {

// The article kind of a booking (Lagerbuchungen.Art): its master table, its label in the reports (German; they
// print it in the language through BerichtsWort) and the field that holds its rate per hectare (for harvest goods
// and crop residues the yield).
struct Lagerberichtsart {
    const char* tabelle;
    const char* kurzname;
    const char* aufwandfeld;
};
inline constexpr Lagerberichtsart Lagerberichtsarten[] = {
    {"Sorten", "Sorten", "Aufwandmenge1"},
    {"Dünger", "Dünger", "Aufwandmenge"},
    {"Pflanzenschutzmittel", "Pflschm.", "Aufwandmenge"},
    {"Erntegüter", "E-Gut", "Ertrag"},
    {"Ernterückstände", "E-Rück", "Ertrag"},
};
// The kind of a booking's article group, or nullptr for a group outside the five.
const Lagerberichtsart* LagerberichtsartVon(std::int32_t art);

class Lagerbericht : public Berichtsfenster {
public:
    // `bezeichnung`: the window's caption, which also names it in its error messages.
    Lagerbericht(Application& app, const QString& name, const QString& bezeichnung);

    Frame fraLagerstelle;
    ListBox lstLagerstelle;
    CommandButton cmdLagerstelle;

protected:
    // Fills the store list and selects every store; false (and the choices off) when no store has bookings.
    bool LagerstellenLaden();
    // The keys of the chosen stores ("3,1"); empty when none is chosen.
    QString GewaehlteLagerstellen() const;
    // Runs a preparation: no store chosen, or `fuellen` finding nothing, tells the user so and stops the print;
    // a failure is reported under the window's caption and stops it too.
    void Aufbereiten(const std::function<bool(const QString& lager)>& fuellen);
    // The record writer: progress, the farm data "Allgemein", the record's values (texts and numbers), print.
    void Schreiben(std::int16_t prozentWert, const std::function<void()>& werte);
    // Runs after the user changed the store choice.
    std::function<void()> onLagerwahl;

private:
    void steuerungSchalten(bool an);
    QString m_bezeichnung;
    bool m_alleLaeuft = false;
};

} // namespace fq
