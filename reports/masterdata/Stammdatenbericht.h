#pragma once

// The master-data lists of the report tree: one window class for the 21 lists of units, measure types,
// assessments, growth stages, crop rotations, seed grades, crops, the four revenue items, varieties, fertilisers,
// plant-protection products, other articles and the farm's land owners, stores, livestock, workers, machines and
// field pieces. Each list is a row of the table in Stammdatenbericht.cpp: its tree node (which names the window
// and its project prefix in the report tree's tables), caption, filter word, table label, query and the way its
// rows reach the report.
//
// A row's rows reach the report in one of three ways: every field of the row as "Label.Field" (the plain lists
// and the farm lists), the list's own hand-over of one row (Stammdatenuebergabe.h), or, for tables with numbered
// reference slots (machines of a measure type, crops of a rotation or a variety), one report row per occupied
// slot: the record's own values on its first row, one slot on each.

#include "platform/forms/FormDataSource.h"
#include "reports/Berichtsfenster.h"

#include <QHash>
#include <optional>
#include <span>
#include <vector>

namespace fq {

class Recordset;
class Stammdatenbericht;

// One report row of a list's record handed to the print job (the fields of datTemp's current row).
using Zeilenuebergabe = void (*)(Stammdatenbericht& fenster, DataSource& quelle, const QString& tabelle);
// The occupied slots of datTemp's current record, in ascending order; never empty (a record without one prints
// one row, for slot 1).
using Slotbelegung = std::vector<int> (*)(Recordset& zeile);

// One query of a list: "SELECT ..." "FROM ..." "where " condition, extra condition, "order by ...".
struct Stammdatenabfrage {
    const char* auswahl;
    const char* von;
    const char* aktivspalte;   // the column the filter list restricts; nullptr: the fixed condition instead
    const char* zusatz;        // after the condition ("" for none); the fixed condition where aktivspalte is null
    const char* ordnung;
};

struct Stammdatenliste {
    const char* knoten;        // the report tree's node; it names the window and its project prefix
    const char* titel;         // the caption
    const char* wort;          // the filter list: "Aktive ", "Inaktive ", "Alle " and this word
    const char* tabelle;       // the label of the report's names and of the load-error message
    Stammdatenabfrage abfragen[3];   // by query kind (only the field pieces have three)
    Zeilenuebergabe uebergabe;       // nullptr: every field of the row
    Slotbelegung belegung;              // not nullptr: one report row per occupied slot
};

constexpr int AnzahlStammdatenlisten = 21;
// The lists: the fifteen of the master tables, then the six of the farm's own.
std::span<const Stammdatenliste> Stammdatenlisten();
// The list of a tree node, or nullptr.
const Stammdatenliste* StammdatenlisteZumKnoten(const QString& knoten);

class Stammdatenbericht : public Berichtsfenster {
public:
    Stammdatenbericht(Application& app, const Stammdatenliste& liste);

    Panel panFilter;
    ComboBox cboFilter;
    // The lookups of the own hand-overs, so that datTemp stays on the row being printed.
    FormDataSource datTemp1;

    const Stammdatenliste& liste() const { return m_liste; }

    // The query of the filter list's entry and the chosen project.
    QString Abfragetext() const;
    // The field pieces' query kind by the chosen project's name (its marker aside, letter case ignored):
    // 1 "_mit_Grundstücken", 2 "_nach_Eigentümer" (which wins when both stand in it), else 0.
    static int Abfrageart(const QString& projekt);

    void DatenAufbereiten(const QString& modus) override;
    void DatenUebergabe(DataSource& quelle, const QString& tabelle) override;

    // The slot lists' state of the row being handed over: its 1-based number within the record and the record's
    // occupied slots.
    int AktuelleZeile = 1;
    std::vector<int> Belegung{1};
    // The growth stages: the group whose number and name were handed over last; none at the start of a live pass.
    std::optional<double> LetzteGruppennummer;
    // The rows the lookups of one pass found ("Table/key"; none for a key without a row), and the last one's.
    QHash<QString, std::optional<QHash<QString, Variant>>> Nachschlagungen;
    const QHash<QString, Variant>* Nachschlagzeile = nullptr;

protected:
    void FormularLaden() override;
    bool DruckPruefen() override;

private:
    // Hands one report row to the print job, the farm data with it on the pass's first; a failure of the farm
    // database is reported and the row left out.
    void zeileSchreiben(std::int16_t prozent, bool allgemein);

    const Stammdatenliste& m_liste;
};

// One window class per list, so that each list has its one window.
template <int N> class Stammdatenfenster : public Stammdatenbericht {
public:
    explicit Stammdatenfenster(Application& app) : Stammdatenbericht(app, Stammdatenlisten()[N]) {}
};

// Announces the 21 lists to the report tree, whose nodes and the main window's entry open them.
void StammdatenberichteEinrichten();

} // namespace fq
