#pragma once

// "NAPV-Aufzeichnung Stickstoff": the window of the whole-farm nitrogen record of the Nitrate Action Programme
// Regulation (Napvaufzeichnung.h), offered for the crop years whose rules ask it (`Aufzeichnung.Frist` of
// resources/law/Aufzeichnungspflicht.tsv, from 2023). Beside the crop year it says whether the record is due for
// the farm, by which thresholds, by which day and for how many years it is kept, and lists the plots that lack an
// item the record needs; a double click opens the window where it is completed (the cropping record, or the harvest
// measure whose line lacks its weighing slip). The record prints through the print panel to the preview, the
// printer, PDF and XLSX (project "NAPV_Aufzeichnung.lst", one line per item of the record, its texts handed over in
// the chosen language).

#include "reports/records/Jahresaufzeichnung.h"
#include "reports/records/Napvaufzeichnung.h"

#include <QString>
#include <functional>
#include <vector>

namespace fq {

// Opens where the item `fehlt` (one nafehlt bit) of a plot is completed: the cropping record for its yield level and
// harvest, the harvest measure for a weighing slip. The program's set-up installs it (the cropping-plan and measure
// windows belong to folders the report does not build); unset, a double click does nothing.
using NapvErgaenzung = std::function<void(Application&, unsigned fehlt, const NaLuecke&)>;
NapvErgaenzung& NapvErgaenzen();

class AusNapvAufzeichnung : public Jahresaufzeichnung {
public:
    explicit AusNapvAufzeichnung(Application& app);

    Frame fraPflicht;
    Label lblPflicht;
    ListBox lstGruende;
    Label lblFrist;
    // Shown where the farm's area is not set: opens the farm window's page "NAPV" (GebietFestlegen()).
    CommandButton cmdGebiet;
    Frame fraFehlt;
    ListBox lstFehlt;

    void DatenAufbereiten(const QString& modus) override;

    // Reads the chosen year anew: the record, whether it is due, the missing list; false when the read failed,
    // which the window has told.
    bool Anzeigen() override;
    const NaAufzeichnung& Aufzeichnung() const { return m_aufzeichnung; }
    // What the window shows of the due decision: whether it is due (and that the farm's area is not known), each
    // threshold read, and by when the record is done and how long it is kept; empty before a year is read.
    QString PflichtText() const;
    QStringList GrundTexte() const;
    QString FristText() const;

private:
    QString text(const QString& element, const QString& teil = QString(), const QString& eigenschaft = QString()) const;
    void ergaenzen();
    void zeile(const QString& abschnitt, const QString& bezeichnung, const std::optional<double>& wert,
               const QString& einheit);

    NaBestand m_bestand;
    NaAufzeichnung m_aufzeichnung;
    std::optional<Aufzeichnungspflicht> m_pflicht;
    std::int32_t m_zeilen = 0;
};

} // namespace fq
