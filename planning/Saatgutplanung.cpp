/*
 * Configures the general plan list and plan editor for seed plans. One Planart is filled with the
 * table, field and window names and the status variables of this kind, and both window classes
 * hand that same object to their base class, which does the work.
 */
#include "planning/Saatgutplanung.h"

#include "planning/Planlistendruck.h"
#include "planning/Planstatus.h"
#include "ui/Globals.h"

namespace fq {

namespace {

QString u8(const char* t) { return QString::fromUtf8(t); }

Planart artAnlegen()
{
    Planart a;
    // The same number that selects seed plans in PlanAssistentArt.
    a.art = 2;
    a.liste = u8("Saatgutplanung");
    a.listentitel = u8("Saatgutplanung");
    a.editor = u8("SaatgutPlanungDetails");
    a.editortitel = u8("Saatgutplanung editieren");
    a.assistenttitel = u8("Saatgutplanungs-Assistent");
    a.kopftabelle = u8("Saatplan");
    a.tabellenname = u8("Saatgutplanung");
    a.kopfname = u8("SaatPlan");
    a.zeilentabelle = u8("Saatplandetails");
    a.planfeld = u8("Saatplan");
    a.postenfeld = u8("Saatgut");
    a.postentabelle = u8("Sorten");
    a.postenDerKultur = true;
    a.preisfeld = u8("preis1");
    a.stufenfeld = u8("Saatstufe");
    a.stufentabelle = u8("Saatstufen");
    a.druckpraefix = u8("Saatgutplanung_");
    a.einkaufsfolge = u8("Nummer, Lnummer");
    // Addresses, not values: whoever writes the flag or the mode through the Planart changes the
    // shared variables of planning/Planstatus.h.
    a.aufruf = &SaatplanAufruf;
    a.modus = &SaatplanModus;
    // A lambda, so that the default is read at each call; a plain value would freeze what it was
    // when the Planart was built.
    a.standardposten = [] { return StandardSorte; };
    a.standardstufe = [] { return StandardSaatstufe; };
    a.listenzeilen = SaatplanListenZeilen;
    return a;
}

} // namespace

const Planart& Saatgutplanart()
{
    // Built at the first call and kept until the program ends. Planmodell holds its Planart by
    // reference, so a temporary would not do here.
    static const Planart art = artAnlegen();
    return art;
}

Saatgutplanung::Saatgutplanung(Application& app) : Planliste(app, Saatgutplanart()) {}

SaatgutPlanungDetails::SaatgutPlanungDetails(Application& app) : Planeditor(app, Saatgutplanart()) {}

} // namespace fq
