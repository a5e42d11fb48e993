#pragma once

// Tab 2 "Mengenanfall Wirtschaftsdünger" of the fertiliser-planning window: the active farm manures with their
// annual quantity and nitrogen and phosphorus contents, the two calculations that store the farm's own contents
// from the year's livestock (planning/Mengenanfall) and the two sheets that print them (reports/records/
// Anfallbericht), for the year and coding chosen in the window. The page keeps no records: the window's button
// row offers nothing here but closing, and the year and coding choices leave its list alone. The list follows
// every notice on "Dünger", its own runs' and the fertiliser window's.

#include "data/Tabellenmeldung.h"
#include "data/Wirtschaftsduengeranfall.h"
#include "planning/Duengerplanung.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormDataSource.h"
#include "platform/forms/Grid.h"
#include "reports/records/Aufzeichnungsfenster.h"

namespace fq {

class Mengenanfallseite : public Duengerplanungsseite {
public:
    explicit Mengenanfallseite(Duengerplanung& fenster);

    // The list over the buttons.
    LayoutNode inhalt() override;
    // The list query, when the window loads.
    void fensterLaden() override { Anzeigen(); }
    bool folgtJahr() const override { return false; }
    bool folgtCodierung() const override { return false; }
    QString titel() const override;

    void Anzeigen();
    // The window's year and coding as the sheets take them.
    Aufzeichnungsauswahl Auswahl() const;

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

    Tabellenbeobachtung m_duengerBeobachtung;
};

} // namespace fq
