#pragma once

// The GW 2010 nitrogen-planning sheet: for every chosen cropping record the crop's nitrogen requirement at the
// record's yield level (block 1) and the supply the year's fertiliser plans for GW 2010 (`GW` not 0) foresee for
// it (block 2): the pre-crop effect, one line per plan row of the record with its nitrogen in total, after the
// fertiliser's availability factor and after its annual factor, and the sum "Summe N-Zufuhr" of the pre-crop
// effect and the last column. The limit mark, handed with every line of the record, says that this supply
// exceeds the requirement; a supply equal to it does not.
//
// The plans are only read. The sheet runs the walk of `Blattlauf`, but its lines come from the record and the
// plans, not from the measures: they are written once per chosen record, so that a planned field without
// measures in the period prints its plan too. Per record the hand-over passes block 0 (the sample line) at 0 per
// cent, block 1 at 50 and block 2 at 100; the sample pass hands the sample line with the mark set.
//
// Other descriptions of this sheet call its line buffer `GWSZeilen`, its header `GWSKopfzeile` and its mark
// `GWSNGrenzeErreicht`: here `Planungspuffer`, `SchlagblattKopf` and `Planungspuffer::NGrenzeErreicht`.

#include "data/Einheitgewicht.h"
#include "platform/forms/FormDataSource.h"
#include "reports/Mengenberechnung.h"
#include "reports/fieldsheet/Blattlauf.h"
#include "reports/fieldsheet/Zeilenbloecke.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace fq {

class Application;
class Form;
class Recordset;

struct Planungszeile {
    QString Bezeichnung;     // the fertiliser, "Vorfruchtwirkung" or "Summe N-Zufuhr"; empty on the requirement
    QString Menge;           // the planned amount per hectare with the unit
    double KgNProHa1 = 0;    // kg N / ha: in the fertiliser (on the requirement line: the requirement)
    double KgNProHa2 = 0;    //   after the availability factor
    double KgNProHa3 = 0;    //   after the annual factor too (pre-crop effect and sum: their figure)
    double KgNProSchlag = 0; // column 3 (the requirement line: column 1) for the plot
};

class Planungspuffer : public Zeilenbloecke<Planungszeile> {
public:
    Planungspuffer();
    bool NGrenzeErreicht = false;
    // The fertilisers of the record's plan lines whose unit has no weight: their nitrogen is not in the supply.
    UngewogenePosten Ungewogen;
    // Blocks 1 to 10 without lines, the mark and the note cleared.
    void Variablen();
};

// The sample line the report designer shows.
Planungszeile Planungsmuster();

// The names every record of the sheet carries, in the order they are handed over (the contract with the report
// projects "GW2010N_*.lst").
QStringList PlanungNamen();

class Planungsblatt : private Blattinhalt {
public:
    // `kopfdaten` defines the farm's name and number of a chosen coding ahead of each record; may be empty.
    Planungsblatt(Form& fenster, std::function<void()> keineDatenMelden, std::function<void()> kopfdaten = {});

    Planungspuffer Zeilen;
    SchlagblattKopf Kopf;

    void DatenAufbereiten(const QString& modus, const Schlagblattauswahl& auswahl, std::int16_t& keineDaten);
    void DatenSchreiben(int prozentWert, int block, int zeile) override;
    // The lines of the record current in `anbau`; an error ends them where it arises, after its message.
    void Datensatz(Recordset& anbau) override;

private:
    SchlagblattKopf& kopf() override { return Kopf; }
    void laufBeginnen() override { m_stammzeilen.neuerLauf(); }
    void datensatzBeginnen() override {}
    void Variablen() override { Zeilen.Variablen(); }
    void musterBeginnen() override { Zeilen.NGrenzeErreicht = true; }
    bool zeilenJeDatensatz() const override { return true; }
    void NeuesObject(int block, int zeile) override { Zeilen.NeuesObject(block, zeile); }
    std::int32_t& zeilenAnzahl(int block) override { return Zeilen.ZeilenAnzahl[size_t(block)]; }
    void zeilenSchreiben(Recordset& anbau);
    // The plan lines of the record into block 2; their column-3 total.
    double planzeilen(Recordset& anbau, double flaeche);

    Application& m_app;
    std::function<void()> m_kopfdaten;
    FormDataSource m_hilfe;
    FormDataSource m_vorjahr;
    FormDataSource m_plaene;
    FormDataSource m_planzeilen;
    Stammzeilen m_stammzeilen;
    Blattlauf m_lauf;
};

// The planning sheet's walk: one pre-crop without variety, the crop's usage type and yield level, the nitrogen
// check of a printed record with measures in the period; lines per record, block 0 at 0 per cent, block 1 at 50,
// block 2 at 100.
const Blattart& PlanungsblattArt();

} // namespace fq
