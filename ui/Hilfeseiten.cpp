#include "ui/Hilfeseiten.h"

#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/os/FileSystem.h"
#include "platform/os/Shell.h"
#include "ui/Globals.h"

#include <optional>

namespace fq {

namespace {

struct Zeile {
    const char* datei;
    const char* titel;
    const char* gruppe;
    std::initializer_list<const char*> fenster;
};

// Each window's page. Windows that are parts of one task share its page (the plan list and its editor, the
// settings tree and its pages, the report windows of one report family).
const Zeile ZEILEN[] = {
    {"Betriebe.HTM", "Betriebe", "Betrieb", {"Betriebe"}},
    {"Betrieb neu.HTM", "Betrieb neu anlegen", "Betrieb", {"Betriebeneu"}},
    {"Daten sichern.HTM", "Daten sichern", "Betrieb", {"sichern"}},
    {"Rücksichern.HTM", "Daten rücksichern", "Betrieb", {"rsichern"}},
    {"Stammdaten.HTM", "Stammdaten", "Stammdaten", {"stamm"}},
    {"Saatgutplanung.HTM", "Saatgutplanung", "Planung", {"Saatgutplanung", "SaatgutPlanungDetails"}},
    {"Pflanzenschutzmittelplanung.HTM", "Pflanzenschutzmittelplanung", "Planung", {"PSMplanung", "PSMPlanungDetails"}},
    {"Lagerverwaltung.HTM", "Lagerverwaltung", "Lager", {"Lagerverwaltung"}},
    {"Lagerbuchung.HTM", "Lagerbuchung", "Lager", {"LagerverwaltungDetails"}},
    {"Auswertungen.HTM", "Auswertungen", "Auswertungen", {"AusBaum"}},
    {"Auswertung Deckungsbeitrag.HTM", "Deckungsbeitrag", "Auswertungen", {"AusDB"}},
    {"Stammdatenauswertung.HTM", "Stammdaten-Auswertungen", "Auswertungen", {"AusStamm*", "AusGrundstueckseigentuemer"}},
    {"Formular Auswertung.HTM", "Seitenvorschau", "Auswertungen", {"frmaus0"}},
    {"Einstellungen.HTM", "Einstellungen", "System", {"EinstBaum", "Einst*"}},
    {"Export.HTM", "Export Arbeitskreis", "System", {"akexport"}},
    {"Preis- und Kostenkorrektur.HTM", "Preis- und Kostenkorrektur", "System", {"Korrektur"}},
    {"Datenübernahme.HTM", "Datenübernahme", "System", {"UeberFQ"}},
};

bool passtZu(const QString& muster, const QString& name)
{
    if (muster.endsWith(QLatin1Char('*')))
        return name.startsWith(muster.chopped(1), Qt::CaseInsensitive);
    return name.compare(muster, Qt::CaseInsensitive) == 0;
}

// Opens the target; when the desktop has no program for it, the message says so, at once or, when the opener
// answers later, from the event loop while the application is still there.
bool oeffnen(Application& app, const QString& ziel, const QString& meldung, int wartenMs)
{
    const std::weak_ptr<const void> lebt = app.lifetime();
    Application* a = &app;
    const auto melden = [lebt, a, meldung] {
        if (!lebt.expired())
            a->MsgBox(meldung, msg::Exclamation, HinweisTitel);
    };
    if (os::openExternally(ziel, melden, wartenMs))
        return true;
    melden();
    return false;
}

} // namespace

const std::vector<Hilfeseite>& Hilfeseiten()
{
    static const std::vector<Hilfeseite> seiten = [] {
        std::vector<Hilfeseite> s;
        for (const Zeile& z : ZEILEN) {
            QStringList fenster;
            for (const char* f : z.fenster)
                fenster << QString::fromUtf8(f);
            s.push_back({QString::fromUtf8(z.datei), QString::fromUtf8(z.titel), QString::fromUtf8(z.gruppe), fenster});
        }
        return s;
    }();
    return seiten;
}

QString HilfeseiteZumFenster(const QString& fenstername)
{
    for (const Hilfeseite& seite : Hilfeseiten())
        for (const QString& muster : seite.fenster)
            if (passtZu(muster, fenstername.trimmed()))
                return seite.datei;
    return Hilfeuebersicht;
}

void HilfeseiteOeffnen(Application& app, const QString& seite)
{
    const std::optional<QString> datei = os::findFile(ProgrammPfad, seite);
    if (!datei) {
        app.MsgBox(QStringLiteral("Die Hilfeseite „") + seite + QStringLiteral("“ fehlt im Programmordner ")
                       + ProgrammPfad + QStringLiteral("."),
                   msg::Exclamation, HinweisTitel);
        return;
    }
    oeffnen(app, *datei,
            QStringLiteral("Die Hilfeseite „") + seite
                + QStringLiteral("“ kann nicht angezeigt werden: Auf diesem Rechner ist kein Programm eingerichtet, "
                                 "das HTML-Seiten anzeigt.\n\nSie finden die Seite unter ")
                + *datei + QStringLiteral("."),
            0);
}

bool AdresseOeffnen(Application& app, const QString& adresse, const QString& was, int wartenMs)
{
    return oeffnen(app, adresse,
                   was + QStringLiteral(" kann nicht geöffnet werden: Auf diesem Rechner ist kein Programm dafür "
                                        "eingerichtet."),
                   wartenMs);
}

void HilfeEinrichten(Application& app)
{
    app.onHelpKey = [&app](Form& fenster) { HilfeseiteOeffnen(app, HilfeseiteZumFenster(fenster.name())); };
}

} // namespace fq
