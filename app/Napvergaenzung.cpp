#include "app/Napvergaenzung.h"

#include "cropplan/Anbauplan.h"
#include "cropplan/AnbauplanDetails.h"
#include "farms/Betriebe.h"
#include "masterdata/frmKulturen.h"
#include "masterdata/stamm.h"
#include "measures/Massnahmen.h"
#include "measures/MassnahmenDetails.h"
#include "platform/forms/Application.h"
#include "reports/AusBaum.h"
#include "reports/records/AusNapvAufzeichnung.h"
#include "reports/records/Aufzeichnungsfenster.h"

#include <vector>

namespace fq {

namespace {

// The cropping-record editor's page "Kalkulationsdaten", the fifth.
constexpr int Kalkulationsdaten = 4;
// The harvest goods' block of a measure's input lines.
constexpr std::int16_t Erntegueter = 5;

// The caret into the quantity of the measure's first harvest line without one (its first harvest line where each
// has one), where the editor's rows show it.
void ErntemengeFokussieren(MassnahmenDetails& editor)
{
    const std::vector<Kostenzeile>& zeilen = editor.massnahme.Kostenzeilen;
    std::size_t gefunden = 0;
    for (std::size_t k = 1; k < zeilen.size(); ++k)
        if (zeilen[k].Block == Erntegueter && (gefunden == 0 || (zeilen[gefunden].Menge > 0 && zeilen[k].Menge <= 0)))
            gefunden = k;
    const int r = int(gefunden) - 1 - editor.kostenblock().erster();
    if (gefunden == 0 || r < 0 || r >= MassnahmenDetails::KOSTENZEILEN)
        return;
    // The quantity stands per hectare or for the measure's area, as the line was entered.
    Kostenreihe& reihe = editor.kosten(r);
    NumberBox& menge = zeilen[gefunden].Preiseingabe == 1 ? reihe.txtEinheitHa : reihe.txtEinheitSchlag;
    if (menge.focusable())
        menge.SetFocus();
}

// The list a completion opens its editor from comes up over the report tree and the record's window; these come
// back over the list, so that the record stays in view beneath the editor and is in front again when it closes.
void BerichtVorDieListe(Application& app)
{
    for (Form* f : {static_cast<Form*>(app.loadedForm<AusBaum>()), static_cast<Form*>(app.loadedForm<AusNapvAufzeichnung>())})
        if (f && f->visible())
            f->Show();
}

} // namespace

void NapvergaenzungEinrichten()
{
    NapvErgaenzen() = [](Application& app, unsigned fehlt, const NaLuecke& luecke) {
        if ((fehlt & (nafehlt::Wiegeschein | nafehlt::Erntemenge)) && luecke.massnahme > 0) {
            // The number goes into the harvest line's details ("Lfs. / Ws. Nr.") of that measure, the weighed
            // quantity into its line.
            Massnahmen& liste = app.form<Massnahmen>();
            liste.Show();
            BerichtVorDieListe(app);
            MassnahmenDetails* editor =
                liste.MassnahmeBearbeiten(luecke.massnahme) ? app.loadedForm<MassnahmenDetails>() : nullptr;
            if (editor && (fehlt & nafehlt::Erntemenge))
                ErntemengeFokussieren(*editor);
            return;
        }
        if (fehlt & nafehlt::Obergrenzenzeile) {
            // The row of the law's table is the crop's, on the fertilisation page of the crops window.
            StammdatenZeileZeigen<frmKulturen>(app, QStringLiteral("Kulturen"), luecke.kulturschluessel);
            return;
        }
        Anbauplan& plan = app.form<Anbauplan>();
        plan.Show();
        BerichtVorDieListe(app);
        AnbauplanDetails* editor = plan.SchlagBearbeiten(luecke.anbau) ? app.loadedForm<AnbauplanDetails>() : nullptr;
        // The yield level follows the expected harvest quantity on the page "Kalkulationsdaten": the caret goes
        // there. A plot without any harvest line has no line to complete: its cropping record opens.
        if (editor && (fehlt & nafehlt::Ertragslage)) {
            editor->tabArbeitskraefte.setCurrentTab(Kalkulationsdaten);
            if (editor->txtMenge.focusable())
                editor->txtMenge.SetFocus();
        }
    };
    GebietFestlegen() = [](Application& app) { app.form<Betriebe>().NapvGebietFestlegen(); };
}

} // namespace fq
