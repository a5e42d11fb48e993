#pragma once

// The evaluation of one recorded measure row (one plot of a field measure) for the contribution margin: every
// line of its revenue and input tables becomes a line record of its block in the margin buffer and adds to the
// group tables (Zeile: harvest goods, crop residues, side services, compensation payments, seed, fertiliser), and
// then its cost tables do the same (Zeile1: plant protection by product group, variable and fixed machine costs and
// labour per measure type, other articles by their cost kind). Each line is valued by the one valuation of an
// input line (reports/Mengenberechnung.h); a stored line value goes through the fixed-point type, the group sums
// stay double.
//
// Empty values: an empty operand leaves the figure that needs it as it was (a new line's 0, an unchanged sum); an
// empty key finds no row, as a deleted item does. Any other failure of one input line (a per-plot line on a
// treated area of 0, a query the database refuses, a figure out of range) leaves that line out of the sums, shows
// its message once per run, and the measure's further lines, tables and costs are still evaluated.

#include "platform/db/DataSource.h"
#include "reports/Mengenberechnung.h"
#include "reports/margin/Deckungsbeitragspuffer.h"

#include <QString>
#include <functional>
#include <initializer_list>

namespace fq {

class Application;
class Recordset;
class RuntimeError;

class Deckungsbeitragszeilen {
public:
    // The report window lends two of its data sources: `datTemp2` for the measure's input lines, `datTemp3` for
    // the master rows (units and seed grades are read through the report host's). `bericht` names the report in
    // the error message ("Auswertung Deckungsbeitrag").
    Deckungsbeitragszeilen(Application& app, DataSource& datTemp2, DataSource& datTemp3,
                           Deckungsbeitragspuffer& puffer, const QString& bericht);

    // Evaluates the measure row current in `massnahme` into the current group, costs included.
    void Zeile(Recordset& massnahme);
    // The cost tables of the measure row alone.
    void Zeile1(Recordset& massnahme);
    // The measures evaluated next, chosen by `bedingung` with `werte` on Maßnahmen: their input lines are read
    // together, one query per table. A failed query passes to the caller; every measure is then read alone.
    void vorlesen(const QString& bedingung, const QList<Variant>& werte) { m_eingaben.vorlesen(bedingung, werte); }
    // The same for the measures dated `von` to `bis` of the cropping records `anbau` with `werte` chooses.
    void anbauVorlesen(const QString& anbau, const QList<Variant>& werte, const QString& von, const QString& bis)
    {
        m_eingaben.anbauVorlesen(anbau, werte, von, bis);
    }
    // A run starts: master rows and input lines are read again, and a failure is told again.
    void neuerLauf();

    struct Postenart;
    struct Artkosten;

private:
    struct Lauf;
    bool lauf(Recordset& massnahme, Lauf& l);
    // The measure's rows of `eingabe`, walked once for each pass; a row that fails leaves out only itself.
    void tabelle(const Lauf& l, const QString& eingabe, std::initializer_list<std::function<void(Recordset&)>> durchgaenge);
    void posten(const Lauf& l, Recordset& e, const Postenart& p);
    void artkosten(const Lauf& l, Recordset& e, const Artkosten& k);
    DBZeile& artzeile(const Lauf& l, int block);
    void melden(const RuntimeError& fehler);

    Application& m_app;
    Deckungsbeitragspuffer& m_puffer;
    QString m_bericht;
    DataSource& datTemp2;
    DataSource& datTemp3;
    Stammzeilen m_stamm;
    Massnahmenzeilen m_eingaben;
    bool m_gemeldet = false;
};

} // namespace fq
