#pragma once

// What the programme field sheets (UBAG, IP) share: their line record, the buffer of lines per block with one
// working record per block, and the line writer that turns a measure's input rows into lines by a table of
// sections (`Abschnitt` rows, as the general field sheet's writer takes them) and joins its assessments.
//
// Quantities are kilograms: the one valuation MengenBerechnen gives the kilograms for the plot (an entry per
// hectare times the treated area), and the sheets show per hectare those kilograms over the plot area of the
// measure row. A line whose unit has no weight (a count unit, KilogrammJeEinheit) has no kilograms: its kilogram
// figures are absent and print empty, its quantity per hectare and for the plot stands in its own unit after the
// item's name, and it adds no nutrients. Harvest lines of a withdrawal section (GW 2010, CC) withdraw per hectare the kilograms times the
// line's GesamtentzugN per 100 kg. Fertiliser lines count their nitrogen as content times the line's factor of
// availability (FaktorAÖPUL2007) and the sheet's annual factor (FaktorJÖPUL2007, on the CC sheet FaktorCC; the CC
// sheet of a crop year from 2023 the law's two factors of the fertiliser's kind), and
// each block adds its lines' nutrients to its balances rounded to cents (into the money type, then half away from
// zero). Working values start again for every line: an empty operand leaves its figure 0, never the line before.

#include "data/Stickstoffgabe.h"
#include "platform/forms/FormDataSource.h"
#include "reports/Mengenberechnung.h"
#include "reports/fieldsheet/Schlagblattpuffer.h"
#include "reports/fieldsheet/Schlagblattschreiber.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace fq {

class Application;
class Form;
class Recordset;

struct Programmzeile {
    QString Datum;
    QString Bezeichnung;
    QString Saatstufe;
    QString Saatform;
    double AufwandmengeInProzent = 0;
    Zahl AufwandmengeProHa = 0;      // kilograms; absent for a line without weight
    Zahl AufwandmengeProSchlag = 0;
    QString Registernummer;
    double Wartefrist = 0;
    double N1 = 0;
    QString N2;
    double P = 0;
    double K = 0;
    double Flaeche = 0;      // held with four decimals, as the areas are stored
    double bFlaeche = 0;
    QString Einheit;
    QString Art;
    double Saldo1 = 0, Saldo2 = 0, Saldo3 = 0;
    double NJahreswKgProHa = 0;
    double P2O5KgProHa = 0;
    double K2OKgProHa = 0;
    QString Text1;           // the nitrogen header's caption and unit (UBAG)
    QString Text2;
    double Vorfruchtwirkung = 0;   // the closing line's nitrogen balance terms (GW 2010), whole kg N / ha
    double Duengung = 0;
    double EntzugErnte = 0;
};

// A block's balances over the record's lines and the figures of the line being written; `ungewogen` names the
// items whose lines its nutrient figures left out for want of a weight.
struct Programmblockwert {
    bool NGrenzeErreicht = false;
    UngewogenePosten ungewogen;
    double Saldo1 = 0, Saldo2 = 0, Saldo3 = 0;
    Zahl AufwandmengeProSchlag = 0;
    Zahl AufwandmengeProHa = 0;
    double NJahreswKgProHa = 0;
    double P2O5KgProHa = 0;
    double K2OKgProHa = 0;
};

// A sheet's lines with one working record per block.
class Programmpuffer : public Zeilenbloecke<Programmzeile> {
public:
    Programmpuffer();

    std::array<Programmblockwert, block::Anzahl> Blockwerte{};

    // As every sheet's, and (0, 0) also sets block 0's limit mark, so that the designer shows the marking.
    void NeuesObject(int block, int zeile);
    // 1 all of the block's working record, 2 the current line's figures, 3 the balances; others nothing.
    void NullDatensatz(int auswahl, int block);
};

// The sample line the report designer shows.
Programmzeile Programmmuster();

// A product of figures over `teiler`; absent when one of them is.
Zahl Produkt(std::initializer_list<Zahl> faktoren, double teiler);

// A cent figure as the balances add it: into the money type (four decimals, half to even), then two decimals
// half away from zero.
double Cent(double wert);

// The programme sheets' line writer over one table of sections. Sections with `box` -1 always run; others when
// their box of `Gruppen` is ticked.
class Programmschreiber {
public:
    // `jahresfaktor` names the fertiliser line's second nitrogen factor. A sheet of the law's rules
    // (`gesetzlicheWirkung`) counts a crop year whose rules give the law's factors by those of the fertiliser's
    // kind instead of the line's two, as the nitrogen check does (WirkungDerZeile).
    Programmschreiber(Form& fenster, Programmpuffer& puffer, std::vector<Abschnitt> abschnitte,
                      QString jahresfaktor = QStringLiteral("FaktorJÖPUL2007"), bool gesetzlicheWirkung = false);

    // The crop year of the cropping record whose measures follow.
    void erntejahr(int jahr);

    std::array<bool, 10> Gruppen{true, true, true, true, true, true, true, true, true, true};

    // A run starts: the master rows are read again.
    void neuerLauf() { m_stammzeilen.neuerLauf(); }
    // The measure's input rows of every section that runs, in the table's order; `nachAbschnitt` is called after
    // each section that ran.
    void Abschnitte(Recordset& massnahme, const std::function<void(const Abschnitt&)>& nachAbschnitt = {});
    // The measure's assessments of the kinds whose `merkmal` is 1, joined by ", ", as one line of `block`; no
    // line when there are none.
    void Bonituren(Recordset& massnahme, int block, const QString& merkmal);

    Stammzeilen& stammzeilen() { return m_stammzeilen; }
    DataSource& hilfe() { return m_hilfe; }

private:
    void abschnitt(Recordset& massnahme, const Abschnitt& a);
    // The line's figures into the block's working record; gives the valuation of the line.
    Mengen mengen(Recordset& massnahme, const Abschnitt& a, Zahl faktor, const Zeilenwirkung& faktoren);

    Application& m_app;
    Programmpuffer& m_puffer;
    std::vector<Abschnitt> m_abschnitte;
    QString m_jahresfaktor;
    bool m_gesetzlicheWirkung = false;
    int m_erntejahr = 0;
    std::optional<Wirkungstabelle> m_wirkung;
    FormDataSource m_eingabe;
    FormDataSource m_hilfe;
    Stammzeilen m_stammzeilen;
};

} // namespace fq
