#pragma once

// The plant-protection record "Pflanzenschutz-Aufzeichnung (EU 2023/564)": every use of a plant-protection
// product dated in a range (both days included) on all or the chosen plots, one report line each, through the
// print panel to the preview, the printer, PDF and XLSX (project "Pflanzenschutz_Aufzeichnung.lst", its heads
// handed over in the chosen language), and exported as CSV and JSON into the export folder. The range starts as
// the first to the last such use of the farm's latest harvest year. Beside the choice the window lists every use
// that lacks an item the record must hold; a double click on one opens the window where it is completed. An
// export with such uses asks first.

#include "reports/Berichtsfenster.h"
#include "reports/records/Pflanzenschutzaufzeichnung.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace fq {

// Opens the window where an item an entry lacks is completed: the product's, the crop's or the field piece's
// master-data window on its row, or the measure editor on the measure. The program's set-up installs it (the
// windows belong to folders the report does not build); unset, a double click does nothing.
using PflanzenschutzErgaenzung = std::function<void(Application&, unsigned fehlt, const PsmEintrag&)>;
PflanzenschutzErgaenzung& PflanzenschutzErgaenzen();

class AusPflanzenschutz : public Berichtsfenster {
public:
    explicit AusPflanzenschutz(Application& app);

    Panel panDatum;
    DateBox txtDatum;
    Panel panbis;
    DateBox txtDatumBis;
    Frame fraSchlag;
    ListBox lstSchlag;
    CommandButton cmdSchlag;
    Frame fraFehlt;
    ListBox lstFehlt;
    CommandButton cmdExport;

    void DatenAufbereiten(const QString& modus) override;

    // The choice the window shows.
    PsmWahl Wahl() const;
    // The record's entries of the choice, read anew.
    std::vector<PsmEintrag> Eintraege();
    // One entry of the missing list: what is missing (one psmfehlt bit) and of which use.
    struct Luecke {
        unsigned fehlt;
        PsmEintrag eintrag;
    };
    const std::vector<Luecke>& Luecken() const { return m_luecken; }
    // Reads the choice's entries and fills the missing list.
    void FehlendeAnzeigen();
    // The export button: asks first when entries lack items, writes both files, says where they went or why not.
    void Exportieren();
    // The files the last export wrote.
    QString LetzteCsv, LetzteJson;

protected:
    void FormularLaden() override;
    // Back in front after a completion, the list is read again: the item completed leaves it.
    void onActivate() override;

private:
    void zeitraumSetzen();
    void schlaegeLaden();
    void lagefehlerMelden();
    void ergaenzen();
    void schreiben(std::int16_t prozent, const PsmEintrag& e);
    QString text(const QString& element, const QString& teil = QString(), const QString& eigenschaft = QString()) const;

    PsmBestand m_bestand;
    std::vector<PsmSchlagwahl> m_schlaege;   // by position in lstSchlag
    std::vector<Luecke> m_luecken;           // by position in lstFehlt
    bool m_laedt = false;
    bool m_ergaenzt = false;                 // a double click opened where an item is completed
    std::vector<int> m_gemeldeteLagen;       // the plots whose place the user was told cannot be reckoned
};

// The missing items of an entry as the window names them, one text per bit, in the chosen language.
QStringList PflanzenschutzFehltTexte(unsigned fehlt);

} // namespace fq
