#pragma once

// "Aufzeichnungen nach § 10 DüV": the window of a German farm's records of a fertilisation year
// (Duevaufzeichnung.h), offered for the years whose rules ask the farm totals (`Aufzeichnung.Summen.Frist`, from
// 1 May 2020). Beside the year it says by which day the totals are recorded and how long they are kept, and lists
// the dressings and plots the record lacks an item of (entered late, organic without available N, fertilised without
// a need determination, a fertiliser of no line of Anlage 5); a double click opens the measure in its editor, or the
// plot's cropping record. The record prints through the print panel to the preview, the printer, PDF and XLSX
// (project "DueV_Aufzeichnung.lst", one line per item, its texts handed over in the chosen language) as the form of
// Anlage 5 asks: part 1 (the farm, its area, the fertilisation year, the day made, the farm's need), part 2 for
// nitrogen and for phosphate line by line, the plots in the areas of § 13a DüV marked by their area with the red
// plots' sum against their reduced need, and the missing items.

#include "reports/records/Jahresaufzeichnung.h"
#include "reports/records/Duevaufzeichnung.h"

#include <QString>
#include <functional>

namespace fq {

// Opens where a line's item is completed: the measure in its editor, the plot's cropping record for its need. The program's set-up installs it (the measure windows belong to a
// folder the report does not build); unset, a double click does nothing.
using DuevErgaenzung = std::function<void(Application&, const DaLuecke&)>;
DuevErgaenzung& DuevErgaenzen();

class AusDuevAufzeichnung : public Jahresaufzeichnung {
public:
    explicit AusDuevAufzeichnung(Application& app);

    Label lblFrist;
    Frame fraFehlt;
    ListBox lstFehlt;

    void DatenAufbereiten(const QString& modus) override;

    bool Anzeigen() override;
    const DaAufzeichnung& Aufzeichnung() const { return m_aufzeichnung; }
    // By when the totals are recorded and how long they are kept, with the sources; empty before a year is read.
    QString FristText() const;

private:
    QString text(const QString& element, const QString& teil = QString(), const QString& eigenschaft = QString()) const;
    void ergaenzen();
    void zeile(const QString& abschnitt, const QString& bezeichnung, const std::optional<double>& wert,
               const QString& einheit);
    QString bezeichnung(const char* teil) const;
    void teil1Drucken();
    void teil2Drucken();
    void gebieteDrucken();

    DaAufzeichnung m_aufzeichnung;
};

} // namespace fq
