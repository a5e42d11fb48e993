#pragma once

// The printed farm map "Betriebskarte": the plots of a harvest year that have a geometry, drawn to scale in the map
// window's colours and labels with legend, scale bar, north arrow and the geometry's source file, followed by the
// table of those plots (number, name, crop, area), through the print panel to the preview, the printer, PDF and
// XLSX (the table). The paper is the project's: A4 or A3, portrait or landscape ("Betriebskarte_…"). A year whose
// plots have no geometry prints nothing and says so.

#include "reports/Berichtsfenster.h"
#include "reports/karte/Kartenblatt.h"

#include <QString>

namespace fq {

class AusBetriebskarte : public Berichtsfenster {
public:
    explicit AusBetriebskarte(Application& app);

    Panel panJahr;
    ComboBox cboJahr;

    void DatenAufbereiten(const QString& modus) override;

    int gewaehltesJahr() const;
    void jahrWaehlen(int jahr);
    // The map's drawing of the last live pass.
    const Kartenblatt& letztesBlatt() const { return m_blatt; }

protected:
    void FormularLaden() override;
    bool DruckPruefen() override;

private:
    QString text(const QString& element, const QString& eigenschaft) const;
    void kopfDefinieren(int jahr);
    void zeileSchreiben(std::int16_t prozent, const QString& nummer, const QString& schlag, const QString& kultur,
                        double flaeche);
    // Where the year's plot geometries came from: one line per file and day of import.
    QStringList herkunft(int jahr) const;

    Kartenblatt m_blatt;
};

// Announces the window to the report tree.
void BetriebskarteEinrichten();

} // namespace fq
