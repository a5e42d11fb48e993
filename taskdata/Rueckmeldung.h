#pragma once

// What a returned TASKDATA folder brings into the farm: one row per task for the preview, with the values found and
// the record they go to, and the write of the rows the user ticked. A task of a measure the program wrote (known by
// its LINKLIST key "Massnahme/<number>/<plot>") gives that measure its date and start time (the first effective start), the
// plot row its worked area (DDI 116), the measure its worker (the task's worker by name) and each product line its
// quantity (DDI 80 in litres or 81 in kilograms, in the line's unit, per hectare or for the whole area as the line
// holds it). The write goes through the measure's own save (measures/Massnahme: its rows, its stock bookings), every
// ticked measure in one transaction.
//
// A task from a plan row ("Plan/…") or one the terminal made itself is listed with the plot it belongs to (the plan's
// link, else the partfield's code, the aid application's numbers as the export writes them) and the values found,
// and is not written: such work becomes a measure in the measure editor. A time log's points are counted and its
// extent compared with the plot's polygon; a log that lies elsewhere is named.

#include "taskdata/Isoxmlimport.h"

#include <QString>

#include <optional>
#include <vector>

namespace fq {

class Application;
class Database;

namespace taskdata {

enum class Herkunft {
    Massnahme,   // a measure the program wrote
    Plan,        // a plan's row for a plot
    Terminal,    // made on the terminal, or without the farm's link
};

enum class Hindernis {
    Keins,
    MassnahmeFehlt,   // the measure the link names is no longer in the farm
    NeueMassnahme,    // work of a plan row or of the terminal: recorded in the measure editor
    NichtBeendet,     // no effective time: the task was not worked
};

struct Mengenaenderung {
    int zeile = 0;          // the measure's input line (Massnahme::Kostenzeilen)
    QString artikel;
    QString einheit;
    bool jeHektar = false;
    double alt = 0;
    double neu = 0;
};

struct Rueckzeile {
    int aufgabe = 0;             // its task in Rueckgabe::aufgaben
    QString name;                // the task's designator
    Herkunft herkunft = Herkunft::Terminal;
    Hindernis hindernis = Hindernis::Keins;
    int massnahme = 0;           // Maßnahmen.Lnummer of the plot row
    int schlaegeDerMassnahme = 0;    // the measure's plot rows: its date, start and worker are theirs all
    int anbau = 0;               // the plot's cropping record; 0 none found
    QString schlag;              // the plot's name
    QString datum, altDatum;     // "yyyyMMdd"
    QString uhrzeit, altUhrzeit; // "hh:mm"
    std::optional<double> flaeche;   // ha, four decimals
    double altFlaeche = 0;
    std::optional<int> anwender;     // Arbeitskräfte key of the task's worker, where the farm knows him by name
    int altAnwender = 0;
    QString anwenderName, altAnwenderName;
    std::vector<Mengenaenderung> mengen;
    QStringList ohneMenge;       // products whose total is not taken, by name
    qint64 punkte = 0;           // the time logs' records
    bool ausserhalb = false;     // a time log whose points all lie away from the plot

    bool schreibbar() const { return hindernis == Hindernis::Keins; }
    // Whether writing it replaces a value the farm holds by another one.
    bool ueberschreibt() const;
};

// The rows of the return, in the file's order of tasks. Reads the farm only; a failed read raises RuntimeError.
std::vector<Rueckzeile> RueckzeilenBilden(Application& app, const Rueckgabe& rueckgabe);

// Writes the rows `gewaehlt` (indexes into `zeilen`, each a writable row) in one transaction: every measure is
// loaded, given the row's values and saved by its own save; of several tasks of one measure the earliest start is
// its date and time. Nothing is written when one fails (false; the save has
// said why).
bool RueckzeilenSchreiben(Application& app, const std::vector<Rueckzeile>& zeilen, const std::vector<int>& gewaehlt);

} // namespace taskdata
} // namespace fq
