#pragma once

// What each window of the report filter frame makes of it: the field sheets, the margin report, the ranking list
// and the groundwater and Cross Compliance sheets share one window (Berichtsfilter) and differ only in these
// settings.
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

// All eight, in that order.
std::vector<const Filterart*> alle();

} // namespace filterarten
} // namespace fq
