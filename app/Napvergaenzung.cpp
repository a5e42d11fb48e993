#include "app/Napvergaenzung.h"

#include "cropplan/Anbauplan.h"
#include "cropplan/AnbauplanDetails.h"
#include "farms/Betriebe.h"
#include "masterdata/frmKulturen.h"
#include "masterdata/stamm.h"
#include "measures/Massnahmen.h"
#include "platform/forms/Application.h"
#include "reports/AusBaum.h"
#include "reports/records/AusDuevAufzeichnung.h"
#include "reports/records/AusNapvAufzeichnung.h"
#include "reports/records/Aufzeichnungsfenster.h"

namespace fq {

namespace {

// The cropping-record editor's page "Kalkulationsdaten", the fifth.
constexpr int Kalkulationsdaten = 4;

// The list a completion opens its editor from comes up over the report tree and the record's window; these come
// back over the list, so that the record stays in view beneath the editor and is in front again when it closes.
void BerichtVorDieListe(Application& app)
{
    for (Form* f : {static_cast<Form*>(app.loadedForm<AusBaum>()), static_cast<Form*>(app.loadedForm<AusNapvAufzeichnung>()),
                    static_cast<Form*>(app.loadedForm<AusDuevAufzeichnung>())})
        if (f && f->visible())
            f->Show();
}

// Opens the measure of a line of a record's list in the measure editor.
void MassnahmeErgaenzen(Application& app, std::int32_t massnahme)
{
    Massnahmen& liste = app.form<Massnahmen>();
    liste.Show();
    BerichtVorDieListe(app);
    liste.MassnahmeBearbeiten(massnahme);
}

// Opens a plot's cropping record in its editor; the editor, none where it did not open.
AnbauplanDetails* AnbauErgaenzen(Application& app, std::int32_t anbau)
{
    Anbauplan& plan = app.form<Anbauplan>();
    plan.Show();
    BerichtVorDieListe(app);
    return plan.SchlagBearbeiten(anbau) ? app.loadedForm<AnbauplanDetails>() : nullptr;
}

} // namespace

void NapvergaenzungEinrichten()
{
    NapvErgaenzen() = [](Application& app, unsigned fehlt, const NaLuecke& luecke) {
        if (fehlt & nafehlt::Wiegeschein) {
            // The number goes into the harvest line's details ("Lfs. / Ws. Nr.") of that measure.
            MassnahmeErgaenzen(app, luecke.massnahme);
            return;
        }
        if (fehlt & nafehlt::Obergrenzenzeile) {
            // The row of the law's table is the crop's, on the fertilisation page of the crops window.
            StammdatenZeileZeigen<frmKulturen>(app, QStringLiteral("Kulturen"), luecke.kulturschluessel);
            return;
        }
        AnbauplanDetails* editor = AnbauErgaenzen(app, luecke.anbau);
        // The yield level follows the expected harvest quantity on the page "Kalkulationsdaten": the caret goes there.
        if (editor && (fehlt & nafehlt::Ertragslage)) {
            editor->tabArbeitskraefte.setCurrentTab(Kalkulationsdaten);
            if (editor->txtMenge.focusable())
                editor->txtMenge.SetFocus();
        }
    };
    // A dressing entered late or lacking its available N is completed in its measure, a plot's need with its
    // cropping record.
    DuevErgaenzen() = [](Application& app, const DaLuecke& luecke) {
        if (luecke.fehlt & dafehlt::Bedarfsermittlung)
            AnbauErgaenzen(app, luecke.anbau);
        else
            MassnahmeErgaenzen(app, luecke.massnahme);
    };
    GebietFestlegen() = [](Application& app) { app.form<Betriebe>().NapvGebietFestlegen(); };
}

} // namespace fq
