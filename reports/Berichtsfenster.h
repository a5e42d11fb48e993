#pragma once

// The frame of every list report window. It owns what all of them share: the print panel (project list, print
// button, action list and its arrow), the scratch data source datTemp, the close button "&Schließen", the timer
// that keeps the window docked beside the report tree while another window is active, Enter through a short fixed
// order, Esc, the project remembered when the window closes (where its print panel remembers it), and the print button (reports/Druckknopf, whose
// protocol the plan lists share), with the frame's hooks for the window's checks, rows and filter.
//
// A report window derives from it, declares its own controls and layout around Druckbereich(), and implements
// DatenAufbereiten (record reports) or ZeilenOeffnen and Zeilenwerte (query reports).

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormDataSource.h"
#include "reports/Berichtslauf.h"
#include "reports/Druckknopf.h"
#include "reports/Druckleiste.h"
#include "reports/Relationaldruck.h"

#include <vector>

namespace fq {

class Berichtsfenster : public Form, public Druckleiste, public Berichtsformular {
public:
    // `projektMerken`: the project chosen when the window closes is chosen again at its next opening.
    Berichtsfenster(Application& app, const QString& name, const Berichtsart& art, bool projektMerken = true);

    FormDataSource datTemp;
    CommandButton cmdschliessen;
    Timer Timer1;

    const Berichtsart& art() const { return m_druckknopf.art(); }

    // The print button.
    void cmdLL_Click();
    // The master-data reports that hand their records over themselves.
    virtual void DatenUebergabe(DataSource& quelle, const QString& tabelle) {}

protected:
    // The form's own load, after the print panel is ready.
    virtual void FormularLaden() {}
    // Checks before anything is prepared; false stops the print button (the form has told the user).
    virtual bool DruckPruefen() { return true; }
    // Query reports: opens the rows in the host's datLL1; sets KeineDaten to 1 when there is nothing to print.
    virtual void ZeilenOeffnen() {}
    // Relational reports: the restriction of the top-level rows.
    virtual LLTabellenfilter Tabellenfilter() const { return {}; }
    // The nothing-to-print message ("AusBaum"/"Allgemein": `eigenschaft` and "Datensatz1"); KeineDaten is the
    // caller's.
    void KeineDatenMelden(const QString& eigenschaft = QStringLiteral("Datensatz"));
    // Printing and printing with options need a printer; false after telling the user there is none.
    bool DruckerPruefen();
    // Query reports: how often the rows are printed in one job (0: once).
    virtual std::int16_t Durchlaeufe() const { return 0; }

    // The fields Enter moves through before the project list and the print button.
    void Enterfolge(std::vector<Control*> felder);
    // The print panel and the close button, for the form's layout.
    LayoutNode Druckbereich();

    void onLoad() override;
    void onActivate() override;
    void onDeactivate() override;
    void onKeyPress(int& keyAscii) override;
    void onUnload(bool& cancel) override;

private:
    void schliessen();

    Druckknopf m_druckknopf;
};

} // namespace fq
