#pragma once

// The field-level nitrogen balance of a crop year (docs/N-BILANZ.md), kept by farms in the areas of Anlage 5 of
// the Nitrate Action Programme Regulation and in the agri-environment programme's groundwater-protection measure,
// as the window says: one report line per plot of the actual plan through the print panel to the preview, the
// printer, PDF and XLSX (project "Stickstoffbilanz_Aufzeichnung.lst", its heads handed over in the chosen
// language), and the same plots exported as CSV and JSON into the export folder. The crop years offered are
// those whose rules have a balance. For the chosen year the window says whether this farm must keep the balance
// and why (its area, the programme measures it takes part in, each rule with its source and days:
// AufzeichnungspflichtPruefen), and the printed balance's head says the same. Beside the choice the window lists
// every plot the balance names instead of (or besides) reckoning it: without a harvest quantity or removal
// factor, an organic farm's unfertilised plot, a legume.

#include "data/Aufzeichnungspflicht.h"
#include "reports/Berichtsfenster.h"
#include "reports/records/Stickstoffbilanz.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace fq {

class AusStickstoffbilanz : public Berichtsfenster {
public:
    explicit AusStickstoffbilanz(Application& app);

    Panel panJahr;
    ComboBox cboJahr;
    Frame fraPflicht;
    Label lblPflicht;
    Label lblGruende;
    Frame fraHinweise;
    ListBox lstHinweise;
    CommandButton cmdExport;

    void DatenAufbereiten(const QString& modus) override;

    // The crop year chosen; 0 none.
    int Jahr() const;
    // The balance of the chosen year, read anew.
    std::vector<NbEintrag> Eintraege();
    // Reads the chosen year's balance and lists the plots it names; says whether the farm must keep it.
    void HinweiseAnzeigen();
    // What the window shows of the duty: whether the farm must keep the balance of the chosen year (and that its
    // area is not known), and each rule read with the farm's situation, its source and days; empty before a year
    // is read.
    const QString& PflichtText() const { return m_pflichtText; }
    const QStringList& GrundTexte() const { return m_gruende; }
    // The export button: writes both files, says where they went or why not.
    void Exportieren();
    // The files the last export wrote.
    QString LetzteCsv, LetzteJson;

protected:
    void FormularLaden() override;

private:
    // Decides for the chosen year whether the farm keeps the balance, and words it; after a failed read of the
    // year (`gelesen` false) no decision stands.
    void pflichtPruefen(bool gelesen);
    // The chosen year's balance into `eintraege`; false after a failure was shown.
    bool lesen(std::vector<NbEintrag>& eintraege);
    void schreiben(std::int16_t prozent, const NbEintrag& e);
    QString text(const QString& element, const QString& teil = QString(), const QString& eigenschaft = QString()) const;

    QString m_betrieb, m_betriebsnummer;
    std::optional<Aufzeichnungspflicht> m_pflicht;
    QString m_pflichtText;
    QStringList m_gruende;
    bool m_laedt = false;
};

// The notes of an entry as the window and the printed balance name them, one text per bit, in the chosen language.
QStringList StickstoffbilanzHinweisTexte(unsigned hinweise);

} // namespace fq
