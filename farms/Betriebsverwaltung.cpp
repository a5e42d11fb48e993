/*
 * Joins the farm windows to their callers: one shared set of callbacks for the main window, two
 * hooks for the data layer, and plain functions that open the windows.
 */
#include "farms/Betriebsverwaltung.h"

#include "data/Dienste.h"
#include "farms/Betriebe.h"
#include "farms/Kennwortfenster.h"
#include "platform/forms/Application.h"

namespace fq {

// --- the door ------------------------------------------------------------------------------------------------------

Hauptfensterdienste& BetriebsfensterDienste()
{
    // Built at the first call and kept for the whole run, so what one caller fills in is seen by
    // the later ones.
    static Hauptfensterdienste dienste;
    return dienste;
}

void BetriebsverwaltungEinrichten()
{
    Dienste().kennwortEingabe = &keingabe::Abfragen;
    Dienste().betriebeZeigen = [](Application& app) { BetriebeOeffnen(app).Show(); };
}

Form& BetriebeOeffnen(Application& app)
{
    return app.form<Betriebe>();
}

void KennwortVergeben(Application& app)
{
    kneu::Zeigen(app, false);
}

void KennwortEntfernen(Application& app)
{
    kneu::Zeigen(app, true);
}

} // namespace fq
