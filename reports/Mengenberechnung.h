#pragma once

// The one valuation of a measure's input line, shared by every report that values measure lines (the field
// sheets, the contribution margin, the ranking list, the revenue, input and working-hour reports): the quantity
// and the amount per hectare and for the plot, and the kilograms by the unit's weight, from the line's quantity,
// price and entry mode and the measure's treated area. The master rows a line refers to (its item, its unit) are
// read by key, as bound values, and each once within a report run.
//
// An empty database value is an absent number (std::nullopt): every figure formed from it is absent too, so a
// report leaves the target of that figure as it was (a new line's 0, an unchanged sum). A line entered for the
// plot on a treated area of 0 has no per-hectare figures; the result says so, and each report decides whether
// that is 0 (the field sheets) or a fault of the line (the contribution margin).

#include "data/Einheitgewicht.h"
#include "platform/db/DataSource.h"
#include "platform/runtime/Variant.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace fq {

class Recordset;

// A number read from the database; std::nullopt for an empty value.
using Zahl = std::optional<double>;
Zahl Zahlwert(const Variant& v);
// The text form of a value, empty for an empty one.
QString Textwert(const Variant& v);
// The field's value of the current row (3265 when the table lacks the field).
Variant Feldwert(Recordset& rs, const QString& name);

// What the valuation takes of an input line.
struct Eingabewerte {
    Zahl menge;           // the quantity in the line's unit; the hours of a machine or worker line
    Zahl preis;           // the price per unit; the cost per hour
    bool proHa = false;   // the entry-mode field is 1: quantity and price are per hectare, otherwise for the plot
    Zahl flaeche;         // the measure's treated area (BFläche), in hectares
    Zahl faktor;          // kilograms per unit; absent without a unit row or factor and for a count unit
};

// A quantity line (seed, fertiliser, plant protection, articles, harvest goods, residues, side services,
// payments): menge, preis and Preiseingabe of the current row of `eingabe`.
Eingabewerte MengenLesen(Recordset& eingabe, Zahl flaeche, Zahl faktor);
// A machine or worker line: Stunden, Kosten and Kosteneingabe.
Eingabewerte StundenLesen(Recordset& eingabe, Zahl flaeche);

// The figures of one line. Per hectare a line entered per hectare shows its own quantity, a line entered for the
// plot its quantity divided by the treated area; for the plot the other way round. The amounts are quantity
// times price, the kilograms quantity times the unit's factor; a line without weight has no kilograms.
struct Mengen {
    Zahl mengeProHa, mengeProSchlag;
    Zahl betragProHa, betragProSchlag;
    Zahl kgProHa, kgProSchlag;
    // A quantity entered for the plot on a treated area of 0: the per-hectare figures are absent because they
    // cannot be formed.
    bool flaecheNull = false;
};
Mengen MengenBerechnen(const Eingabewerte& e);

// A figure into a line field of the fixed-point type (four decimals, half to even); an absent figure leaves the
// field as it was. False when it was absent.
bool Speichern(Currency& ziel, const Zahl& wert);

// The master rows a report run reads: each row once by table and key, kept until the next run starts. A row
// handed out stays where it is until then, however many rows later lookups add, so a caller may hold it across
// further lookups.
class Stammzeilen {
public:
    using Zeile = QHash<QString, Variant>;

    // The row of `tabelle` whose lnummer is `schluessel`, read through `quelle` when it is not yet known;
    // nullptr for an empty key or a row that does not exist. Good until the next run starts.
    const Zeile* zeile(const QString& tabelle, const Variant& schluessel, DataSource& quelle);
    // A field of the row, by name in any letter case; 3265 when the table has no such field.
    static Variant wert(const Zeile& zeile, const QString& name);

    using Einheit = Einheitangabe;
    // The unit row of the key, read as EinheitLesen reads it; std::nullopt when there is none.
    std::optional<Einheit> einheit(const Variant& schluessel, DataSource& quelle);

    // A run starts: every row is read again.
    void neuerLauf() { m_zeilen.clear(); }

private:
    // Node-based, so that a lookup which adds a row never moves the rows already handed out.
    std::unordered_map<QString, std::optional<Zeile>> m_zeilen;
};

// The rows of `tabelle` whose `feld` equals `wert`, into `quelle`; false without rows and for an empty value,
// which finds nothing.
bool ZeilenOeffnen(DataSource& quelle, const QString& tabelle, const QString& feld, const Variant& wert);

// The input lines of the measures a report evaluates next, read with one query per input table for all of them
// instead of one per measure and table. A measure's lines come in the order of their keys, the order a query of
// that measure alone gives them. A measure outside the ones named is read alone, through the caller's source.
class Massnahmenzeilen {
public:
    // The measures that `bedingung` with `werte` chooses from Maßnahmen (one query for their keys). Lines already
    // read are forgotten; each table is read when it is first asked for. A failed query passes to the caller and
    // leaves no measure named.
    void vorlesen(const QString& bedingung, const QList<Variant>& werte);
    // The measures dated `von` to `bis` of the cropping records that `anbau` with `werte` chooses from Anbau. When
    // their keys cannot be read no measure is named: each is then read alone, and a failure of that is told there.
    void anbauVorlesen(const QString& anbau, const QList<Variant>& werte, const QString& von, const QString& bis);
    // Forgets the measures: from now on every measure is read alone (the lines may change).
    void vergessen();

    // The lines of `tabelle` whose Maßnahme is `massnahme`: the recordset that holds them, and their rows in it
    // (for Recordset::setAbsolutePosition); nullptr without lines. A failed query passes to the caller.
    Recordset* oeffnen(DataSource& einzeln, const QString& tabelle, const Variant& massnahme, std::vector<int>& zeilen);

private:
    struct Tabelle {
        std::unique_ptr<DataSource> quelle;
        QHash<std::int32_t, std::vector<int>> zeilen;   // measure key -> rows
    };
    Tabelle& tabelle(const QString& name);

    QSet<std::int32_t> m_massnahmen;
    QString m_bedingung;
    QList<Variant> m_werte;
    std::map<QString, Tabelle> m_tabellen;
};

} // namespace fq
