#pragma once

// What each window of the report filter frame makes of it: the field sheets, the margin report, the ranking list,
// the groundwater and Cross Compliance sheets and the revenue, input and working-hour reports share one window
// (Berichtsfilter) and differ only in these settings.
// The windows themselves come with their reports and are built on the frame with their setting.

#include "reports/Druckknopf.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace fq {

// The list that a grouping narrows to its first entry.
enum class Gruppenliste { Schlag, Kultur, Sorte };

// One grouping option of the margin report or the ranking list.
struct Gruppierungsoption {
    QString name;             // the option button, "optSchlag"
    QString beschriftung;     // "nach Schlägen"
    QString listenpraefix;    // its projects, "Deckungsbeitrag_Liste_Schläge"; its length marks the standard project
    std::int16_t gruppierung; // 1 fields, 2 crops, 3 varieties
    Gruppenliste liste;       // the list left with its first entry
    bool nachfolgendeLaden;   // the lists below follow the one remaining entry
    QString grafikpraefix;    // the chart projects listed after the list projects, "Hitliste_Grafik_Schläge"
};

// One box of the section switches (chkGruppen) that the report's line procedure reads.
struct Gruppenschalter {
    QString beschriftung;
    bool angehakt;            // ticked when the window opens
};

// One group of the item list that ends the cascade of the revenue, input and working-hour reports: its option
// button, the items it lists and the measures' input table they come from.
struct Postengruppe {
    QString name;             // the option button, "optErntegueter"
    QString beschriftung;     // "Erntegüter": the option's caption, and the item list's frame caption while chosen
    QString detailtabelle;    // the measures' input table, "Maßnahmenerntegüter"
    QString verweis;          // its column of the item, "Erntegut"
    QString stammtabelle;     // the item table, "Erntegüter"
    QString namensfeld;       // the item's name in it, "bezeichnung" (the workers': "Name")
    QString projekt;          // the report project the group chooses by exact name, so that a user's copy never
                              // takes its place; empty or not offered: the choice stays
};

struct Filterart {
    QString name;             // the window's form name; the report tree finds its projects by it
    QString beschriftung;     // the design caption (the text database may replace it)
    bool allgemeinVorab;      // the farm data "Allgemein" go to the report before the check run
    // The grouping options (margin report, ranking list); the first is chosen when the window loads.
    std::vector<Gruppierungsoption> gruppierungen;
    std::vector<Gruppenschalter> gruppen;
    bool gruppenSichtbar = true;
    // The margin report's own parts: the fertiliser basis in the options frame, and no refill while the date-from
    // field is empty.
    bool deckungsbeitrag = false;
    // The entries of the sort combo cboSortierung with its direction optAufsteigend/optAbsteigend (the ranking
    // list); the first load fills it together with the date range. Empty: the window has no sort controls.
    QStringList sortierungen{};
    Berichtslauf lauf = Berichtslauf::Datensaetze;
    // The item list after the fields (lstmodus) and the groups it offers, the first chosen when the window opens
    // and choosing its project; a group option reloads from `postenLadestufe` (6 the fields and items, 7 the items
    // only).
    std::vector<Postengruppe> postengruppen{};
    std::int16_t postenLadestufe = 6;
    // A group chooses its project only while the list still shows the project a group chose: one the user chose
    // stays through every group. Otherwise each group chooses its own.
    bool projektDesBenutzersBleibt = false;
    // Each activation ticks all three crop kinds, not the main crops alone.
    bool alleFruchtartenAktivieren = false;
    // The project chosen when the window closes is chosen again at its next opening; a window that does not
    // remember stores nothing when it closes and opens on its first project (or its group's).
    bool projektMerken = false;
    // The rule of the law tables (data/Rechtsstand.h) whose rows give the crop years the sheet's rules were valid:
    // the year list offers a year of the plan when a row holds on its first day. Empty: every year. Its value names
    // the programme of a year, and the window's caption follows the programme of the years chosen
    // (Programmbeschriftung, reports/AusBaum.h).
    QString jahresregel{};
};

namespace filterarten {

const Filterart& Deckungsbeitrag();      // AusDB
const Filterart& Schlagblatt();          // AusSchlagblatt
const Filterart& UBAG();                 // AusUBAG
const Filterart& IP();                   // AusIP
const Filterart& GW2010Bilanz();         // AusGW2010B
const Filterart& GW2010Schlag();         // AusGW2010S
const Filterart& CCSchlagblatt();        // AusCCSchlagblatt
const Filterart& Hitliste();             // AusHitliste

const Filterart& Betriebsertraege();     // AusBetriebsertraege
const Filterart& Betriebsmittel();       // AusBetriebsmittel
const Filterart& Einsatzstunden();       // AusEinsatzstunden

// All eleven, in that order.
std::vector<const Filterart*> alle();

} // namespace filterarten
} // namespace fq
