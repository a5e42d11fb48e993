#include "app/Napvergaenzung.h"

#include "cropplan/Anbauplan.h"
#include "masterdata/frmKulturen.h"
#include "masterdata/stamm.h"
#include "measures/Massnahmen.h"
#include "platform/forms/Application.h"
#include "reports/records/AusNapvAufzeichnung.h"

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
        if (fehlt & nafehlt::Obergrenzenzeile) {
            // The row of the law's table is the crop's, on the fertilisation page of the crops window.
            StammdatenZeileZeigen<frmKulturen>(app, QStringLiteral("Kulturen"), luecke.kulturschluessel);
            return;
        }
        Anbauplan& plan = app.form<Anbauplan>();
        plan.Show();
        plan.SchlagBearbeiten(luecke.anbau);
    };
}

} // namespace fq
