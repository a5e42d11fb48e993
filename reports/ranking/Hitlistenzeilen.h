#pragma once

// The evaluation of one recorded measure row into the newest ranking row (Zeile): its ten input tables in a fixed
// order, harvest goods, crop residues, side services, compensation payments, seed, fertilisers, plant protection,
// machines, workers and other articles. Revenues, costs, kilograms, hours and nutrients are added for the measured
// plot (a line entered per hectare times the measure's treated area); the seeding data, the harvest date and the
// harvest qualities are set. Each line is valued by the one valuation of an input line (reports/Mengenberechnung.h).
//
// Empty values: an empty operand leaves the column of its figure as it was; an empty key finds no row, as a
// deleted item does. Any other failure of one input line (a query the database refuses) leaves that line out,
// shows its message once per run, and the measure's further lines and tables are still evaluated.

#include "platform/db/DataSource.h"
#include "reports/Mengenberechnung.h"
#include "reports/ranking/Hitlistenspeicher.h"

#include <functional>

namespace fq {

class Recordset;
class RuntimeError;

class Hitlistenzeilen {
public:
    // `datTemp2` for the measure's input lines, `datTemp3` for the master rows; `melden` tells the user of a
    // failed line (once per run is the caller's rule).
    Hitlistenzeilen(DataSource& datTemp2, DataSource& datTemp3, Hitlistenspeicher& speicher,
                    std::function<void(const RuntimeError&)> melden);

    // Adds the measure row current in `massnahme` into the newest ranking row.
    void Zeile(Recordset& massnahme);
    // The measures evaluated next, chosen by `bedingung` with `werte` on Maßnahmen: their input lines are read
    // together, one query per table. A failed query passes to the caller; every measure is then read alone.
    void vorlesen(const QString& bedingung, const QList<Variant>& werte) { m_eingaben.vorlesen(bedingung, werte); }
    // The same for the measures dated `von` to `bis` of the cropping records `anbau` with `werte` chooses.
    void anbauVorlesen(const QString& anbau, const QList<Variant>& werte, const QString& von, const QString& bis)
    {
        m_eingaben.anbauVorlesen(anbau, werte, von, bis);
    }
    // A run starts: master rows and input lines are read again.
    void neuerLauf()
    {
        m_stamm.neuerLauf();
        m_eingaben.vergessen();
    }
    // The master rows of the run, shared with the site values and the hand-over.
    Stammzeilen& stamm() { return m_stamm; }

private:
    struct Massnahme;
    // The measure's rows of `eingabe`; a row that fails leaves out only itself.
    void tabelle(const Massnahme& m, const QString& eingabe, const std::function<void(Recordset&)>& zeile);
    void ernte(const Massnahme& m, Recordset& e);
    void erloes(const Massnahme& m, Recordset& e, int erloesSpalte, int mengenSpalte);
    void saatgut(const Massnahme& m, Recordset& e);
    void duenger(const Massnahme& m, Recordset& e);
    void pflanzenschutz(const Massnahme& m, Recordset& e);
    void maschine(const Massnahme& m, Recordset& e);
    void arbeitskraft(const Massnahme& m, Recordset& e);
    void artikel(const Massnahme& m, Recordset& e);

    DataSource& datTemp2;
    DataSource& datTemp3;
    Hitlistenspeicher& m_speicher;
    std::function<void(const RuntimeError&)> m_melden;
    Stammzeilen m_stamm;
    Massnahmenzeilen m_eingaben;
};

} // namespace fq
