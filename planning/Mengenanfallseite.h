#pragma once

// Tab 2 "Mengenanfall Wirtschaftsdünger" of the fertiliser-planning window: the active farm manures with their
// annual quantity and nitrogen and phosphorus contents, the two calculations that store the farm's own contents
// from the year's livestock (planning/Mengenanfall) and the two sheets that print them (reports/records/
// Anfallbericht). Its controls belong to the window that holds the tab; the window hands over its year and
// coding choice. The list follows every notice on "Dünger", its own runs' and the fertiliser window's.

#include "data/Tabellenmeldung.h"
#include "data/Wirtschaftsduengeranfall.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormDataSource.h"
#include "platform/forms/Grid.h"
#include "platform/forms/Layout.h"
#include "reports/records/Aufzeichnungsfenster.h"

#include <functional>

namespace fq {

class Mengenanfallseite {
public:
    Mengenanfallseite(Form& fenster, std::function<Aufzeichnungsauswahl()> auswahl);

    // The list query; the window runs it when it loads.
    void Anzeigen();
    // The tab page: the list over the buttons.
    LayoutNode Seite();

    // Data source first: the bound grid lets go of it first.
    FormDataSource datduenger;    // "datdünger"
    Grid grdDuenger;              // "grdDünger"
    CommandButton cmdberechnen;
    CommandButton cmdberechnenp;
    CommandButton cmdauswertung;
    CommandButton cmdauswertungp;

private:
    void berechnen(Naehrstoff naehrstoff);
    void drucken(Naehrstoff naehrstoff);

    Form& m_fenster;
    std::function<Aufzeichnungsauswahl()> m_auswahl;
    Tabellenbeobachtung m_duengerBeobachtung;
};

} // namespace fq
