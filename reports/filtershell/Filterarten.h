#pragma once

// What each window of the report filter frame makes of it: the field sheets, the margin report and the
// groundwater and Cross Compliance sheets share one window (Berichtsfilter) and differ only in these settings.
// The windows themselves come with their reports and are built on the frame with their setting.

#include <QString>
#include <cstdint>
#include <vector>

namespace fq {

// The list that a grouping of the margin report narrows to its first entry.
enum class Gruppenliste { Schlag, Kultur, Sorte };

// One grouping option of the margin report.
struct Gruppierungsoption {
    QString name;             // the option button, "optSchlag"
    QString beschriftung;     // "nach Schlägen"
    QString listenpraefix;    // its projects, "Deckungsbeitrag_Liste_Schläge"; its length marks the standard project
    std::int16_t gruppierung; // 1 fields, 2 crops, 3 varieties
    Gruppenliste liste;       // the list left with its first entry
    bool nachfolgendeLaden;   // the lists below follow the one remaining entry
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
    // The margin report: its grouping options, the fertiliser basis in the options frame, and no refill while the
    // date-from field is empty.
    std::vector<Gruppierungsoption> gruppierungen;
    std::vector<Gruppenschalter> gruppen;
    bool gruppenSichtbar = true;

    bool deckungsbeitrag() const { return !gruppierungen.empty(); }
};

namespace filterarten {

const Filterart& Deckungsbeitrag();      // AusDB
const Filterart& Schlagblatt();          // AusSchlagblatt
const Filterart& UBAG();                 // AusUBAG
const Filterart& IP();                   // AusIP
const Filterart& GW2010Bilanz();         // AusGW2010B
const Filterart& GW2010Schlag();         // AusGW2010S
const Filterart& CCSchlagblatt();        // AusCCSchlagblatt

// All seven, in that order.
std::vector<const Filterart*> alle();

} // namespace filterarten
} // namespace fq
