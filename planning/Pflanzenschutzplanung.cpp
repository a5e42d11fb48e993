/*
 * Configures the shared plan list and plan editor for plant protection by filling one Planart,
 * which both window classes hand to their base class. Everything else these windows do comes from
 * Planliste and Planeditor.
 */
#include "planning/Pflanzenschutzplanung.h"

#include "planning/Planlistendruck.h"
#include "planning/Planstatus.h"
#include "ui/Globals.h"

namespace fq {

namespace {

QString u8(const char* t) { return QString::fromUtf8(t); }

Planart artAnlegen()
{
    Planart a;
    a.art = 1;
    a.liste = u8("PSMplanung");
    a.listentitel = u8("Pflanzenschutzmittelplanung");
    a.editor = u8("PSMPlanungDetails");
    a.editortitel = u8("Pflanzenschutzmittelplanung editieren");
    a.assistenttitel = u8("Pflanzenschutzmittelplanungs-Assistent");
    a.kopftabelle = u8("PSMplan");
    a.tabellenname = u8("PSMplanung");
    a.kopfname = u8("PSMPlan");
    a.zeilentabelle = u8("PSMplandetails");
    a.planfeld = u8("PSMplan");
    a.postenfeld = u8("Pflanzenschutzmittel");
    a.postentabelle = u8("Pflanzenschutzmittel");
    a.druckpraefix = u8("Pflanzenschutzmittelplanung_");
    a.aufruf = &PSMPlanAufruf;
    a.modus = &PSMPlanModus;
    // Wrapped in a lambda so that the default product is read each time a row needs it, not once
    // when the Planart is built.
    a.standardposten = [] { return StandardPflanzenschutzmittel; };
    a.listenzeilen = PSMPlanListenZeilen;
    return a;
}

} // namespace

const Planart& Pflanzenschutzplanart()
{
    // Built on the first call and kept until the program ends, so callers may hold its address, as
    // the wizard does in m_art.
    static const Planart art = artAnlegen();
    return art;
}

PSMplanung::PSMplanung(Application& app) : Planliste(app, Pflanzenschutzplanart()) {}

PSMPlanungDetails::PSMPlanungDetails(Application& app) : Planeditor(app, Pflanzenschutzplanart()) {}

} // namespace fq
