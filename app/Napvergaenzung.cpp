#include "app/Napvergaenzung.h"

#include "cropplan/Anbauplan.h"
#include "farms/Betriebe.h"
#include "measures/Massnahmen.h"
#include "platform/forms/Application.h"
#include "reports/records/AusNapvAufzeichnung.h"
#include "reports/records/Aufzeichnungsfenster.h"

namespace fq {

void NapvergaenzungEinrichten()
{
    NapvErgaenzen() = [](Application& app, unsigned fehlt, const NaLuecke& luecke) {
        if (fehlt & nafehlt::Wiegeschein) {
            // The number goes into the harvest line's details ("Lfs. / Ws. Nr.") of that measure.
            Massnahmen& liste = app.form<Massnahmen>();
            liste.Show();
            liste.MassnahmeBearbeiten(luecke.massnahme);
            return;
        }
        Anbauplan& plan = app.form<Anbauplan>();
        plan.Show();
        plan.SchlagBearbeiten(luecke.anbau);
    };
    GebietFestlegen() = [](Application& app) { app.form<Betriebe>().NapvGebietFestlegen(); };
}

} // namespace fq
