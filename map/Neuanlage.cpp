/*
 * Turns the ticked preview lines into one order for new field pieces and plots, has it written,
 * and puts the resulting keys into a copy of the preview from which the polygons are then written.
 * Lines, order entries and created keys are matched by position, so the parallel lists must grow
 * together. One transaction spans both writers, and the change is announced only after its commit.
 */
#include "map/Neuanlage.h"

#include "data/Tabellenmeldung.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace fq {

using namespace Qt::StringLiterals;

namespace {

// Four decimals of a hectare are whole square metres: 1.23456 ha becomes 1.2346.
double Gerundet(double hektar) { return std::round(hektar * 10000.0) / 10000.0; }

} // namespace

bool SchlagAnlegbar(const Vorschauzeile& z)
{
    return z.art == Zuordnung::OhneBetrieb && z.schlag && (z.feldstueck != 0 || z.neuesFeldstueck >= 0 || z.feldstueckAusSchlag >= 0)
           && z.polygonflaeche.has_value();
}

Importergebnis ImportSchreiben(Database& db, const Importvorschau& vorschau, const Importauswahl& auswahl, const Neuanlage& neu,
                               const QString& heute)
{
    Neuanlagen auftrag{vorschau.jahr, 0, {}, {}};
    // The new field pieces by their feature (of the field-piece layer, or the first plot's), as indexes into the
    // writer's list.
    QHash<qint64, int> ausEbene, ausSchlaegen;
    // Entry k is the preview line behind the order's field piece k; lines skipped below get no
    // entry in either list.
    QList<int> feldstueckzeilen;
    for (int i : neu.feldstuecke) {
        const Vorschauzeile& z = vorschau.zeilen[i];
        if (!FeldstueckAnlegbar(z))
            continue;
        double flaeche = z.dateiflaeche.value_or(*z.polygonflaeche);
        if (z.schlag) {
            // A field piece of plots only: as large as they are together, without a polygon of its own.
            flaeche = 0;
            // Sums every plot line naming this feature, ticked or not: plots of 1.25 and 0.75 ha
            // make a field piece of 2 ha.
            for (const Vorschauzeile& s : vorschau.zeilen)
                if (s.schlag && s.feldstueckAusSchlag == z.objekt)
                    flaeche += s.dateiflaeche.value_or(*s.polygonflaeche);
        }
        (z.schlag ? ausSchlaegen : ausEbene).insert(z.objekt, int(auftrag.feldstuecke.size()));
        feldstueckzeilen.append(i);
        auftrag.feldstuecke.append({z.feldstuecknummer, !z.bezeichnung.isEmpty() ? z.bezeichnung : z.kennung, Gerundet(flaeche)});
    }
    QList<int> schlagzeilen;
    for (const auto& [i, kultur] : neu.schlaege) {
        const Vorschauzeile& z = vorschau.zeilen[i];
        if (!SchlagAnlegbar(z))
            continue;
        // An existing field piece wins and needs no index. Otherwise the index comes from the map
        // that fits the feature's origin, since both are keyed by feature number; -1 also results
        // when that field piece was not ordered above.
        const int neues = z.feldstueck != 0         ? -1
                          : z.neuesFeldstueck >= 0 ? ausEbene.value(z.neuesFeldstueck, -1)
                                                   : ausSchlaegen.value(z.feldstueckAusSchlag, -1);
        schlagzeilen.append(i);
        auftrag.schlaege.append({z.feldstueck, neues, Currency::fromDouble(Gerundet(z.dateiflaeche.value_or(*z.polygonflaeche))), kultur,
                                 z.schlagnummer});
    }

    Importergebnis ergebnis;
    Transaction ganz(db);
    if (auftrag.feldstuecke.isEmpty() && auftrag.schlaege.isEmpty()) {
        // Nothing new: the preview is written as it is, without a copy of its lines.
        ergebnis.polygone = GeometrieSchreiben(db, vorschau, auswahl, heute);
        ganz.commit();
        TabelleGeaendert(u"Geometrien"_s);
        return ergebnis;
    }
    // Field pieces and plots come first because the polygons need their new keys.
    const Angelegt angelegt = NeuanlagenSchreiben(db, auftrag);
    Importvorschau mitNeuen = vorschau;
    for (int k = 0; k < feldstueckzeilen.size(); ++k) {
        Vorschauzeile& z = mitNeuen.zeilen[feldstueckzeilen[k]];
        // A plot line that gave rise to a field piece stays a plot line; it gets its keys in the
        // next loop, if it was ordered as a plot too.
        if (!z.schlag) {
            z.feldstueck = angelegt.feldstuecke[k];
            z.art = Zuordnung::Zugeordnet;
        }
    }
    for (int k = 0; k < schlagzeilen.size(); ++k) {
        // Key 0 marks a plot that was not made; its line keeps the preview's state.
        if (angelegt.schlaege[k] == 0)
            continue;
        Vorschauzeile& z = mitNeuen.zeilen[schlagzeilen[k]];
        if (z.feldstueck == 0)
            z.feldstueck = angelegt.feldstuecke[auftrag.schlaege[k].neuesFeldstueck];
        z.anbau = angelegt.schlaege[k];
        z.art = Zuordnung::Zugeordnet;
    }
    for (const auto& [k, grund] : angelegt.nicht)
        ergebnis.nichtAngelegt.append({schlagzeilen[k], grund});
    ergebnis.feldstuecke = int(angelegt.feldstuecke.size());
    ergebnis.schlaege = int(std::count_if(angelegt.schlaege.cbegin(), angelegt.schlaege.cend(), [](int l) { return l != 0; }));
    ergebnis.polygone = GeometrieSchreiben(db, mitNeuen, auswahl, heute);
    ganz.commit();
    // Every window that shows the farm's geometry reads it again.
    TabelleGeaendert(u"Geometrien"_s);
    return ergebnis;
}

} // namespace fq
