/*
 * Connects the map windows with the rest of the program in both directions. At start,
 * KarteEinrichten registers three window openers by name and fills the hooks in KartenAufrufe, so
 * callers reach the windows without including their classes. In the other direction,
 * FlaecheOeffnen takes a key from the map side to the window that edits it.
 */
#include "map/Kartenverwaltung.h"

#include "cropplan/Anbauplan.h"
#include "data/Kartenaufrufe.h"
#include "map/GeometrieImportieren.h"
#include "map/Geometriepruefliste.h"
#include "map/Karte.h"
#include "masterdata/frmFeldstuecke.h"
#include "masterdata/stamm.h"
#include "platform/forms/Application.h"
#include "shell/Fensterverzeichnis.h"

namespace fq {

void KarteEinrichten()
{
    FensterAnmelden(QStringLiteral("Karte"), [](Application& app) -> Form& { return app.form<Karte>(); });
    FensterAnmelden(QStringLiteral("GeometrieImportieren"),
                    [](Application& app) -> Form& { return app.form<GeometrieImportieren>(); });
    FensterAnmelden(QStringLiteral("Geometriepruefliste"),
                    [](Application& app) -> Form& { return app.form<Geometriepruefliste>(); });
    // The lambda runs at the call, not here: it shows the window first, then hands it the caller's
    // year and layer.
    KartenAufrufe().karte = [](Application& app, int jahr, bool feldstuecke) {
        Karte& karte = app.form<Karte>();
        karte.Show();
        karte.ebeneWaehlen(jahr, feldstuecke);
    };
    KartenAufrufe().importieren = [](Application& app, int jahr, bool feldstuecke) {
        GeometrieImportieren& import = app.form<GeometrieImportieren>();
        import.Show();
        import.vorbelegen(jahr, feldstuecke);
    };
    KartenAufrufe().pruefliste = [](Application& app, int jahr) {
        Geometriepruefliste& liste = app.form<Geometriepruefliste>();
        liste.Show();
        liste.jahrWaehlen(jahr);
    };
}

void FlaecheOeffnen(Application& app, Kartenebene ebene, int schluessel)
{
    // The layer decides what the key means: 12 is field piece 12 here, but plot 12 of the cropping
    // plan below.
    if (ebene == Kartenebene::Feldstuecke) {
        StammdatenZeileZeigen<frmFeldstuecke>(app, QStringLiteral("Feldstücke"), schluessel);
        return;
    }
    Anbauplan& plan = app.form<Anbauplan>();
    plan.Show();
    plan.SchlagBearbeiten(schluessel);
}

} // namespace fq
