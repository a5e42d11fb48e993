#pragma once

// The field-level nitrogen balance of a crop year (docs/N-BILANZ.md), kept by farms in the areas of Anlage 5 of
// the Nitrate Action Programme Regulation and in the agri-environment programme's groundwater-protection measure,
// as the window says: one report line per plot of the actual plan through the print panel to the preview, the
// printer, PDF and XLSX (project "Stickstoffbilanz_Aufzeichnung.lst", its heads handed over in the chosen
// language), and the same plots exported as CSV and JSON into the export folder. The crop years offered are
// those whose rules have a balance. Beside the choice the window lists every plot the balance names instead of
// (or besides) reckoning it: without a harvest quantity or removal factor, an organic farm's unfertilised plot, a
// legume.

#include "reports/Berichtsfenster.h"
#include "reports/records/Stickstoffbilanz.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace fq {

class AusStickstoffbilanz : public Berichtsfenster {
public:
    explicit AusStickstoffbilanz(Application& app);

    Panel panJahr;
    ComboBox cboJahr;
    Label lblPflicht;
    Frame fraHinweise;
    ListBox lstHinweise;
    CommandButton cmdExport;

    void DatenAufbereiten(const QString& modus) override;

    // The crop year chosen; 0 none.
    int Jahr() const;
    // The balance of the chosen year, read anew.
    std::vector<NbEintrag> Eintraege();
    // Reads the chosen year's balance and lists the plots it names.
    void HinweiseAnzeigen();
    // The export button: writes both files, says where they went or why not.
    void Exportieren();
    // The files the last export wrote.
    QString LetzteCsv, LetzteJson;

protected:
    void FormularLaden() override;

private:
    // The chosen year's balance into `eintraege`; false after a failure was shown.
    bool lesen(std::vector<NbEintrag>& eintraege);
    void schreiben(std::int16_t prozent, const NbEintrag& e);
    QString text(const QString& element, const QString& teil = QString(), const QString& eigenschaft = QString()) const;

    QString m_betrieb, m_betriebsnummer;
    bool m_laedt = false;
};

// The notes of an entry as the window and the printed balance name them, one text per bit, in the chosen language.
QStringList StickstoffbilanzHinweisTexte(unsigned hinweise);

} // namespace fq
