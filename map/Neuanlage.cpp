#include "map/Neuanlage.h"

#include "cropplan/AnbauplanAssistent.h"
#include "data/Feldstueckvorgaben.h"
#include "data/Tabellenmeldung.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"
#include "ui/Texte.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace fq {

using namespace Qt::StringLiterals;

namespace {

double Gerundet(double hektar) { return std::round(hektar * 10000.0) / 10000.0; }

// A new field piece of the line's feature, of `flaeche` hectares, with one parcel; its Lnummer.
int FeldstueckAnlegen(Database& db, const Feldstueckvorgaben& vorgaben, const Vorschauzeile& z, double flaeche)
{
    const std::optional<std::int64_t> nummer = NummerVorschlagen(db, u"Feldstücke"_s, HoechsteFeldstuecknummer);
    if (!nummer)
        raise(err::DbDuplicateKey, TextHolen(u"GeometrieImportieren"_s, u"cmdImportieren"_s, u"nummern"_s, u"text"_s));
    // The preview refused a number the farm had; one a field piece has got since is refused here.
    if (z.feldstuecknummer > 0) {
        auto vergeben = db.openRecordset(u"Select bezeichnung from Feldstücke where MFANummer = ?"_s, {Variant(z.feldstuecknummer)});
        if (!vergeben->IsEOF())
            raise(err::DbDuplicateKey, TextHolen(u"GeometrieImportieren"_s, u"cmdImportieren"_s, u"vergeben"_s, u"text"_s)
                                           .arg(QString::number(z.feldstuecknummer), vergeben->Fields(0).Value().toString().trimmed()));
    }
    const QString name = !z.bezeichnung.isEmpty()  ? z.bezeichnung
                         : !z.kennung.isEmpty()    ? z.kennung
                         : z.feldstuecknummer > 0 ? QString::number(z.feldstuecknummer)
                                                  : QString::number(*nummer);
    auto feld = db.openRecordset(u"Select * from Feldstücke where Lnummer = 0"_s);
    feld->AddNew();
    for (const auto& [spalte, wert] : vorgaben.spalten)
        feld->Fields(spalte).setValue(wert);
    feld->Fields(u"Status"_s).setValue(0);
    feld->Fields(u"Aktiv"_s).setValue(1);
    feld->Fields(u"nummer"_s).setValue(Variant(std::int32_t(*nummer)));
    feld->Fields(u"bezeichnung"_s).setValue(name.left(30).trimmed());
    feld->Fields(u"MFANummer"_s).setValue(Variant(z.feldstuecknummer));
    feld->Fields(u"Fruchtfolge"_s).setValue(vorgaben.fruchtfolge != 0 ? Variant(vorgaben.fruchtfolge) : Variant::null());
    feld->Fields(u"fläche"_s).setValue(flaeche);
    feld->Fields(u"grundstücksfläche"_s).setValue(0.0);
    feld->Fields(u"Ertragsmeßzahl"_s).setValue(0.0);
    feld->Fields(u"Anmerkung"_s).setValue(u" "_s);
    feld->Update();
    feld->setBookmark(feld->LastModified());
    const int lnummer = feld->Fields(u"Lnummer"_s).Value().toLong();
    auto parzelle = db.openRecordset(u"Select * from Grundstücke where Lnummer = 0"_s);
    parzelle->AddNew();
    parzelle->Fields(u"Status"_s).setValue(0);
    parzelle->Fields(u"Feldstück"_s).setValue(lnummer);
    parzelle->Fields(u"Aktiv"_s).setValue(1);
    parzelle->Fields(u"Nummer"_s).setValue(QString(10, u' '));
    parzelle->Fields(u"Ertragsmeßzahl"_s).setValue(0.0);
    parzelle->Fields(u"grundstücksfläche"_s).setValue(0.0);
    parzelle->Fields(u"DKMFläche"_s).setValue(0.0);
    parzelle->Fields(u"fläche"_s).setValue(flaeche);
    parzelle->Fields(u"Eigentümer"_s).setValue(vorgaben.eigentuemer);
    parzelle->Fields(u"Katgemeinde"_s).setValue(QString(20, u' '));
    parzelle->Fields(u"Rechtsverhältnis"_s).setValue(vorgaben.rechtsverhaeltnis);
    parzelle->Update();
    return lnummer;
}

// A new main-crop plot of the year's plan on the line's field piece, as the cropping-plan wizard makes one, with the
// file's plot number and area and its crop. A field piece that has records of the year is divided: an undivided one
// becomes part 1, the new plot the next part. Its Lnummer; 0 where the field piece or the crop is gone.
int SchlagAnlegen(Database& db, const Vorschauzeile& z, int kultur, int jahr)
{
    const Plan plan{jahr, 0};
    auto feld = db.openRecordset(u"Select * from Feldstücke where Lnummer = ?"_s, {Variant(z.feldstueck)});
    auto frucht = db.openRecordset(u"Select * from Kulturen where Lnummer = ?"_s, {Variant(kultur)});
    if (feld->IsEOF() || frucht->IsEOF())
        return 0;
    std::int32_t teil = 0;
    for (auto teile = db.openRecordset(u"Select Lnummer, Teil from Anbau where Jahr = ? and Variante = ? and Feldstück = ?"_s,
                                       {Variant(plan.jahr), Variant(plan.variante), Variant(z.feldstueck)});
         !teile->IsEOF(); teile->MoveNext()) {
        const Variant t = teile->Fields(1).Value();
        if (t.isNull() || t.toLong() == 0) {
            teile->Edit();
            teile->Fields(1).setValue(Variant::integer(1));
            teile->Update();
            teil = std::max<std::int32_t>(teil, 1);
        } else {
            teil = std::max(teil, t.toLong());
        }
    }
    auto schlag = db.openRecordset(u"Select * from Anbau where Lnummer = 0"_s);
    NeuerSchlag(*schlag, *feld, plan, Currency::fromDouble(Gerundet(z.dateiflaeche.value_or(*z.polygonflaeche))));
    if (teil > 0)
        schlag->Fields(u"Teil"_s).setValue(Variant(teil + 1));
    schlag->Fields(u"MFASchlagnummer"_s).setValue(Variant(z.schlagnummer));
    KulturUebernehmen(*schlag, *frucht, *feld);
    schlag->Update();
    schlag->setBookmark(schlag->LastModified());
    return schlag->Fields(u"Lnummer"_s).Value().toLong();
}

} // namespace

bool SchlagAnlegbar(const Vorschauzeile& z)
{
    return z.art == Zuordnung::OhneBetrieb && z.schlag && (z.feldstueck != 0 || z.neuesFeldstueck >= 0 || z.feldstueckAusSchlag >= 0)
           && z.polygonflaeche.has_value();
}

Importergebnis ImportSchreiben(Database& db, const Importvorschau& vorschau, const Importauswahl& auswahl, const Neuanlage& neu,
                               const QString& heute)
{
    Importvorschau mitNeuen = vorschau;
    Importergebnis ergebnis;
    Transaction ganz(db);
    // The new field pieces' Lnummer by their feature: of the field-piece layer, or the first plot's.
    QHash<qint64, int> neueFeldstuecke, ausSchlaegen;
    if (!neu.feldstuecke.isEmpty()) {
        const Feldstueckvorgaben vorgaben = FeldstueckVorgaben(db);
        for (int i : neu.feldstuecke) {
            Vorschauzeile& z = mitNeuen.zeilen[i];
            if (!FeldstueckAnlegbar(z))
                continue;
            ++ergebnis.feldstuecke;
            if (!z.schlag) {
                z.feldstueck = FeldstueckAnlegen(db, vorgaben, z, Gerundet(z.dateiflaeche.value_or(*z.polygonflaeche)));
                z.art = Zuordnung::Zugeordnet;
                neueFeldstuecke.insert(z.objekt, z.feldstueck);
                continue;
            }
            // A field piece of plots only: as large as they are together, without a polygon of its own.
            double flaeche = 0;
            for (const Vorschauzeile& s : vorschau.zeilen)
                if (s.schlag && s.feldstueckAusSchlag == z.objekt)
                    flaeche += s.dateiflaeche.value_or(*s.polygonflaeche);
            ausSchlaegen.insert(z.objekt, FeldstueckAnlegen(db, vorgaben, z, Gerundet(flaeche)));
        }
    }
    for (const auto& [i, kultur] : neu.schlaege) {
        Vorschauzeile& z = mitNeuen.zeilen[i];
        if (!SchlagAnlegbar(z))
            continue;
        if (z.feldstueck == 0)
            z.feldstueck = z.neuesFeldstueck >= 0 ? neueFeldstuecke.value(z.neuesFeldstueck) : ausSchlaegen.value(z.feldstueckAusSchlag);
        if (z.feldstueck == 0)
            continue;
        z.anbau = SchlagAnlegen(db, z, kultur, vorschau.jahr);
        if (z.anbau == 0)
            continue;
        z.art = Zuordnung::Zugeordnet;
        ++ergebnis.schlaege;
    }
    ergebnis.polygone = GeometrieSchreiben(db, mitNeuen, auswahl, heute);
    ganz.commit();
    // Every window that shows the farm's geometry reads it again.
    TabelleGeaendert(u"Geometrien"_s);
    return ergebnis;
}

} // namespace fq
