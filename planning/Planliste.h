#pragma once

// The list window of a plan kind: the plans of one harvest year in a grid with a name filter, sorted by number or
// name, and the buttons that create, edit, copy and delete a plan. New, Edit and Copy hand the plan to the kind's
// editor through the call flag and mode of planning/Planstatus.h; the editor reads the current plan from here.
// The list follows every change of the header table (Tabellenbeobachtung) and keeps its current plan. Its print
// panel prints the current plan as the kind's application plan or shopping list (planning/Planlistendruck).

#include "data/Tabellenmeldung.h"
#include "planning/Planart.h"
#include "planning/Planlistenzeile.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormDataSource.h"
#include "platform/forms/Grid.h"
#include "reports/Berichtslauf.h"
#include "reports/Druckknopf.h"
#include "reports/Druckleiste.h"

#include <cstdint>
#include <vector>

namespace fq {

class Planliste : public Form, public Druckleiste, public Berichtsformular {
public:
    Planliste(Application& app, const Planart& art);
    ~Planliste() override;

    const Planart& art() const { return m_art; }

    // Reads the first and last harvest year of the cropping records and the remembered year.
    void JahreLaden();
    // The list query for the chosen year, the name filter and the order; then Funktionen.
    void anzeigedpl();
    // Edit, Copy and Delete need a listed plan. A window that holds the list as one of its pages sets its whole
    // button row here.
    virtual void Funktionen();
    // Asks, then deletes the current plan with all its rows in one transaction.
    void loeschendpl();

    // The current plan's key, 0 without one; the chosen harvest year.
    std::int32_t aktuellerPlan() const;
    std::int32_t jahr() const;
    // Makes the plan with this key the current row, when the list shows it.
    void planZeigen(std::int32_t schluessel);

    // The print button, and the two passes the report framework asks for: the sample record ("TestUebergabe")
    // or every line of the chosen list ("Live").
    void cmdLL_Click();
    void DatenAufbereiten(const QString& modus) override;
    // The list the chosen project prints; kept from one run to the next for a project of neither name.
    Planlistenart ListenArt = Planlistenart::Keine;
    // The lines of the last run.
    std::vector<PlanListenZeile> PlanListenZeilen;

    QString JahrVon = QStringLiteral("0");
    QString JahrBis = QStringLiteral("0");
    QString JahrGemerkt;
    QString Sortierung = QStringLiteral("Nummer");

    // --- controls (data sources first: the bound grid lets go of them first) --------------------------------
    FormDataSource datdpl;
    FormDataSource datTemp;
    Panel panjahr;
    ComboBox cbojahr;
    TabControl tab0;
    Grid grddpl;
    CommandButton cmdNeu;
    CommandButton cmdEditieren;
    CommandButton cmdKopieren;
    CommandButton cmdLoeschen;     // "cmdLöschen"
    CommandButton cmdschliessen;

    void onLoad() override;
    void onActivate() override;
    void onKeyPress(int& keyAscii) override;
    void onUnload(bool& cancel) override;

protected:
    // For a kind whose plan list is one page of a bigger window (the fertiliser plans): the base lays nothing out
    // and the window lays out its own frame around the list's controls.
    struct EigenerRahmen {};
    Planliste(Application& app, const Planart& art, EigenerRahmen);

    void jahreEintragen();
    // The window's text of (element, eigenschaft) in the current language, for what the window sets as it runs.
    QString beschriftung(const QString& element, const QString& eigenschaft) const;
    // Hands the current plan (or a new one) to the kind's editor in this mode.
    void bearbeiten(std::int16_t modus);
    void schliessen();

private:

    const Planart& m_art;
    Druckknopf m_druckknopf;
    Tabellenbeobachtung m_kopfBeobachtung;
};

} // namespace fq
