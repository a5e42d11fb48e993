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
#include "reports/records/AusDuevAufzeichnung.h"
#include "reports/records/AusNaehrstoffvergleich.h"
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
    for (Form* f : {static_cast<Form*>(app.loadedForm<AusBaum>()), static_cast<Form*>(app.loadedForm<AusNapvAufzeichnung>()),
                    static_cast<Form*>(app.loadedForm<AusDuevAufzeichnung>()),
                    static_cast<Form*>(app.loadedForm<AusNaehrstoffvergleich>())})
        if (f && f->visible())
            f->Show();
}

// Opens the measure of a line of a record's list in the measure editor; the editor, none where it did not open.
MassnahmenDetails* MassnahmeErgaenzen(Application& app, std::int32_t massnahme)
{
    Massnahmen& liste = app.form<Massnahmen>();
    liste.Show();
    BerichtVorDieListe(app);
    return liste.MassnahmeBearbeiten(massnahme) ? app.loadedForm<MassnahmenDetails>() : nullptr;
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
        if ((fehlt & (nafehlt::Wiegeschein | nafehlt::Erntemenge)) && luecke.massnahme > 0) {
            // The number goes into the harvest line's details ("Lfs. / Ws. Nr.") of that measure, the weighed
            // quantity into its line.
            MassnahmenDetails* editor = MassnahmeErgaenzen(app, luecke.massnahme);
            if (editor && (fehlt & nafehlt::Erntemenge))
                ErntemengeFokussieren(*editor);
            return;
        }
        if (fehlt & nafehlt::Obergrenzenzeile) {
            // The row of the law's table is the crop's, on the fertilisation page of the crops window.
            StammdatenZeileZeigen<frmKulturen>(app, QStringLiteral("Kulturen"), luecke.kulturschluessel);
            return;
        }
        AnbauplanDetails* editor = AnbauErgaenzen(app, luecke.anbau);
        // The yield level follows the expected harvest quantity on the page "Kalkulationsdaten": the caret goes
        // there. A plot without any harvest line has no line to complete: its cropping record opens.
        if (editor && (fehlt & (nafehlt::Ertragslage | nafehlt::ObergrenzeOhneWert))) {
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
    // A crop without its row of Anlage 7 is completed in the crops window, a harvest's weight or content in the
    // plot's cropping record.
    VergleichErgaenzen() = [](Application& app, const NvLuecke& luecke) {
        if (luecke.fehlt & nvfehlt::Abfuhrzeile)
            StammdatenZeileZeigen<frmKulturen>(app, QStringLiteral("Kulturen"), luecke.kulturschluessel);
        else
            AnbauErgaenzen(app, luecke.anbau);
    };
    GebietFestlegen() = [](Application& app) { app.form<Betriebe>().NapvGebietFestlegen(); };
}

} // namespace fq
