#include "app/Programm.h"

#include "app/Napvergaenzung.h"
#include "app/Pflanzenschutzergaenzung.h"

#include "correction/Korrektur.h"
#include "cropplan/Anbauplanung.h"
#include "data/Dienste.h"
#include "export/akexport.h"
#include "farms/Betriebe.h"
#include "farms/Betriebsverwaltung.h"
#include "farms/sichern.h"
#include "map/Kartenverwaltung.h"
#include "masterdata/Wertvorschlaege.h"
#include "masterdata/stamm.h"
#include "measures/Massnahmenverwaltung.h"
#include "planning/Planung.h"
#include "platform/forms/Application.h"
#include "platform/runtime/RuntimeError.h"
#include "reports/AusBaum.h"
#include "reports/Berichte.h"
#include "reports/Berichtslauf.h"
#include "reports/fieldsheet/AusSchlagblatt.h"
#include "reports/margin/AusDB.h"
#include "reports/ranking/AusHitliste.h"
#include "reports/operating/Betriebsauswertungen.h"
#include "reports/stock/Lagerberichte.h"
#include "reports/masterdata/Stammdatenbericht.h"
#include "reports/karte/AusBetriebskarte.h"
#include "reports/records/AusCCNDuengung.h"
#include "settings/Einstellungsdialog.h"
#include "shell/Fensterverzeichnis.h"
#include "shell/MDI0.h"
#include "stock/Lagerverwaltung.h"
#include "takeover/UeberFQ.h"
#include "taskdata/IsoxmlEinlesen.h"
#include "taskdata/IsoxmlExport.h"
#include "ui/Plattformtexte.h"

namespace fq {

void ProgrammEinrichten()
{
    PlattformtexteEinrichten();
    FensterAnmelden(QStringLiteral("Betriebe"), [](Application& app) -> Form& { return BetriebeOeffnen(app); });
    FensterAnmelden(QStringLiteral("sichern"), [](Application& app) -> Form& { return app.form<sichern>(); });
    FensterAnmelden(QStringLiteral("stamm"), [](Application& app) -> Form& { return app.form<stamm>(); });
    BetriebsverwaltungEinrichten();
    // The report tree and the report windows announced with it.
    BerichteEinrichten();
    SchlagblattEinrichten();
    DeckungsbeitragEinrichten();
    HitlisteEinrichten();
    BetriebsauswertungenEinrichten();
    StammdatenberichteEinrichten();
    AufzeichnungenEinrichten();
    BetriebskarteEinrichten();
    PflanzenschutzergaenzungEinrichten();
    NapvergaenzungEinrichten();
    LagerberichteEinrichten();
    FensterAnmelden(QStringLiteral("AusBaum"), [](Application& app) -> Form& { return app.form<AusBaum>(); });
    OffenerBerichtsbaum() = [](Application& app, const QString& ziel) { app.form<AusBaum>().knotensetzen(ziel); };
    for (const auto& [name, lader] : AngemeldeteBerichtsfenster())
        FensterAnmelden(name, lader);
    AnbauplanungEinrichten();
    MassnahmenEinrichten();
    LagerverwaltungEinrichten();
    PlanungEinrichten();
    KarteEinrichten();
    EinstellungenEinrichten();
    KorrekturEinrichten();
    ExportEinrichten();
    TaskdatenEinrichten();
    IsoxmlEinlesenEinrichten();
    UebernahmeEinrichten();
    VorschlagFenster() = Wertvorschlaege::Zeigen;
    RechtslandFenster() = RechtslandErfragen;
    BetriebsfensterDienste().einstellungenLaden = [](Application& app) { app.form<MDI0>().einstellungenladen(); };
    BetriebsfensterDienste().werkzeugleistenEinrichten = [](Application& app) { app.form<MDI0>().MnuVerwaltung(); };
}

QString VorschauPdfOrdner()
{
    try {
        return Exportordner();
    } catch (const RuntimeError&) {
        return QString();
    }
}

} // namespace fq
