#include "app/Pflanzenschutzergaenzung.h"

#include "cropplan/Anbauplan.h"
#include "cropplan/AnbauplanDetails.h"
#include "farms/Betriebe.h"
#include "masterdata/frmFeldstuecke.h"
#include "masterdata/frmKulturen.h"
#include "masterdata/frmPflanzenschutzmittel.h"
#include "masterdata/stamm.h"
#include "measures/Massnahmen.h"
#include "measures/MassnahmenDetails.h"
#include "platform/forms/Application.h"
#include "reports/records/AusPflanzenschutz.h"

namespace fq {

namespace {

void oeffnen(Application& app, unsigned fehlt, const PsmEintrag& e)
{
    if (fehlt & psmfehlt::Anwender) {
        // The farm's default user stands for every measure that names none.
        app.form<Betriebe>().AnwenderErgaenzen();
    } else if (fehlt & psmfehlt::Zulassungsnummer) {
        StammdatenZeileZeigen<frmPflanzenschutzmittel>(app, QStringLiteral("Pflanzenschutzmittel"), e.mittelschluessel);
        // The caret goes into the number the record lacks.
        Form* f = app.loadedForm<frmPflanzenschutzmittel>();
        if (Control* nummer = f ? f->control(QStringLiteral("txtPflanzenschutzmittelRegisternummer")) : nullptr;
            nummer && nummer->focusable())
            nummer->SetFocus();
    } else if (fehlt & psmfehlt::EppoCode) {
        StammdatenZeileZeigen<frmKulturen>(app, QStringLiteral("Kulturen"), e.kulturschluessel);
    } else if (fehlt & psmfehlt::Antragsnummer) {
        StammdatenZeileZeigen<frmFeldstuecke>(app, QStringLiteral("Feldstücke"), e.feldstueckschluessel);
    } else if (fehlt & psmfehlt::Schlagnummer) {
        Anbauplan& plan = app.form<Anbauplan>();
        plan.Show();
        // The editor stands on the plot; the caret goes into the number the record lacks.
        AnbauplanDetails* editor = plan.SchlagBearbeiten(e.anbau) ? app.loadedForm<AnbauplanDetails>() : nullptr;
        if (editor && editor->txtMFASchlagnummer.focusable())
            editor->txtMFASchlagnummer.SetFocus();
    } else if (fehlt & (psmfehlt::Uhrzeit | psmfehlt::Stadium)) {
        Massnahmen& liste = app.form<Massnahmen>();
        liste.Show();
        // The caret goes into the start time the record lacks; the stage has its place on the plots' rows.
        MassnahmenDetails* editor = liste.MassnahmeBearbeiten(e.massnahme) ? app.loadedForm<MassnahmenDetails>() : nullptr;
        if (editor && (fehlt & psmfehlt::Uhrzeit) && editor->txtUhrzeit.focusable())
            editor->txtUhrzeit.SetFocus();
    }
}

} // namespace

void PflanzenschutzergaenzungEinrichten() { PflanzenschutzErgaenzen() = oeffnen; }

} // namespace fq
