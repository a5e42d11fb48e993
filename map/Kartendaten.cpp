/*
 * Reads the areas the map draws: rings from the table Geometrien, names, numbers, crops and sizes
 * from Anbau or Feldstücke. `KartengeometrieLesen` brings the rings into one drawing system and
 * keys them by the plot's or field piece's number. `KartenflaechenLesen` then walks the records,
 * joins the rings by that key, counts the records without rings and puts the label's lines in the
 * chosen order. For the plots it reads the geometries a second time to get the field pieces'
 * outlines.
 */
#include "map/Kartendaten.h"

#include "data/Datenpfad.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/geo/Geometry.h"
#include "platform/runtime/Conversions.h"
#include "ui/Sprachformat.h"
#include "ui/Texte.h"

#include <map>

namespace fq {

using namespace Qt::StringLiterals;

namespace {

// Null and blanks alike become an empty string, so callers can test with isEmpty().
QString feld(Recordset& rs, const QString& name) { return Trim(CStr(Nz(rs.Fields(name).Value(), QString()))); }
// Null becomes 0, which the readers below take as "none": no plot, no system code, no colour.
int zahl(Recordset& rs, const QString& name) { return CLng(Nz(rs.Fields(name).Value(), 0)); }

QString flaechentext(double hektar)
{
    // text keys: Karte/mapKarte/flaeche/text
    return TextHolen(u"Karte"_s, u"mapKarte"_s, u"flaeche"_s, u"text"_s).arg(SprachZahl(hektar, 2));
}

QString kulturtext(const QString& name)
{
    // text keys: Karte/mapKarte/ohneKultur/text
    return name.isEmpty() ? TextHolen(u"Karte"_s, u"mapKarte"_s, u"ohneKultur"_s, u"text"_s) : name;
}

} // namespace

// Two passes over the same rows: the plain columns first, then the binary geometries, matched by
// Lnummer. The result's keys are Anbau or Feldstück numbers, not the Lnummer of Geometrien; an
// area without a usable ring has no entry.
std::map<int, std::vector<MapRing>> KartengeometrieLesen(Database& db, int jahr, Kartenebene ebene,
                                                         geo::CoordinateSystem zeichensystem)
{
    struct Zeile {
        int schluessel;
        geo::CoordinateSystem system;
    };
    std::map<int, Zeile> zeilen;
    // The order makes the choice of the drawing system repeatable: the first row with a projected
    // system decides.
    auto rs = db.openRecordset(u"Select Lnummer, Feldstück, Anbau, EPSG from Geometrien where Jahr = ? order by Lnummer"_s,
                               {Variant(std::int16_t(jahr))});
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const int anbau = zahl(*rs, u"Anbau"_s);
        const geo::CoordinateSystem system(zahl(*rs, u"EPSG"_s));
        // The system is the same for both layers, so that the field pieces' outlines lie around their plots.
        if (!zeichensystem.hasCode() && system.hasCode() && system.isProjected())
            zeichensystem = system;
        // Rows with Anbau 0 are the field pieces' own polygons. When the plots are read, such a
        // row gives false != true and is left out.
        if ((ebene == Kartenebene::Feldstuecke) != (anbau == 0))
            continue;
        zeilen[zahl(*rs, u"Lnummer"_s)] = {anbau == 0 ? zahl(*rs, u"Feldstück"_s) : anbau, system};
    }
    // One projected system for the whole map, in metres: the first the farm's geometries use, else Austria's
    // Lambert projection, so that geographic coordinates are never drawn as degrees.
    if (!zeichensystem.hasCode())
        zeichensystem = geo::CoordinateSystem::austriaLambert();
    std::map<int, std::vector<MapRing>> ringe;
    for (const auto& [lnummer, wkb] :
         db.binaryValues(u"Geometrien"_s, u"Geometrie"_s, u"Lnummer"_s, u"Jahr"_s, Variant(std::int16_t(jahr)))) {
        const auto z = zeilen.find(CLng(lnummer));
        if (z == zeilen.end() || wkb.isEmpty())
            continue;
        try {
            geo::Geometry g{wkb, z->second.system};
            if (g.system != zeichensystem)
                g = geo::transformed(g, zeichensystem);
            // Several rows of one plot add their rings to the same entry. The entry exists before
            // the rings are read, so it can stay empty.
            std::vector<MapRing>& ziel = ringe[z->second.schluessel];
            for (const QList<QPointF>& ring : geo::rings(g))
                ziel.emplace_back(ring.begin(), ring.end());
        } catch (const geo::GeoError& fehler) {
            // A geometry that cannot be drawn in the map's system counts as none: the window says how many lack one.
            // Without the geometry module none could be drawn, and the user is told why.
            if (fehler.problem() == geo::GeoProblem::ModuleMissing)
                throw;
        }
    }
    // Without this an area with no rings would be found by the caller and missing from the count
    // of those without a geometry.
    std::erase_if(ringe, [](const auto& eintrag) { return eintrag.second.empty(); });
    return ringe;
}

const std::vector<QString>& KartenTabellen()
{
    // The tables the readers here draw on; a query that reads a further table needs it in this
    // list, or its writes will not refresh the map.
    static const std::vector<QString> tabellen{u"Geometrien"_s, u"Anbau"_s, u"Feldstücke"_s, u"Kulturen"_s};
    return tabellen;
}

std::vector<int> KartenJahre(Application&)
{
    std::vector<int> jahre;
    auto rs = Database::open(Betriebspfad())
                  .openRecordset(u"Select distinct Jahr from Anbau where Variante = 0 order by Jahr"_s);
    for (; !rs->IsEOF(); rs->MoveNext())
        jahre.push_back(CLng(Nz(rs->Fields(0).Value(), 0)));
    return jahre;
}

namespace {

// The label's lines: the chosen one first, then the others in their order.
QStringList beschriftungMit(const QString& erste, QStringList andere)
{
    // Removing by text first keeps the chosen line from standing twice: "Weizen" with {"3/1",
    // "Acker", "Weizen"} gives {"Weizen", "3/1", "Acker"}.
    andere.removeAll(erste);
    andere.prepend(erste);
    return andere;
}

} // namespace

Kartenlage KartenflaechenLesen(Application&, int jahr, Kartenebene ebene, geo::CoordinateSystem zeichensystem,
                               Kartenbeschriftung beschriftung)
{
    Database db = Database::open(Betriebspfad());
    const std::map<int, std::vector<MapRing>> ringe = KartengeometrieLesen(db, jahr, ebene, zeichensystem);
    const bool feldstuecke = ebene == Kartenebene::Feldstuecke;
    // The left join keeps plots whose crop is not in Kulturen; their colour is then Null and reads
    // as 0.
    auto rs = feldstuecke
                  ? db.openRecordset(u"Select Lnummer, nummer, bezeichnung, fläche, MFANummer from Feldstücke where Aktiv <> 0 "
                                     "and nummer > 0 order by nummer"_s)
                  : db.openRecordset(
                        u"Select a.Lnummer, a.feldstücknummer, a.feldstückbezeichnung, a.Teil, a.Teilbezeichnung, a.teilfläche, "
                        "a.MFASchlagnummer, a.kultur, a.kulturbezeichnung, k.Kartenfarbe from Anbau a left join Kulturen k on "
                        "k.Lnummer = a.kultur where a.Jahr = ? and a.Variante = 0 and a.frucht = 1 order by a.feldstücknummer, a.Teil"_s,
                        {Variant(std::int16_t(jahr))});
    Kartenlage lage;
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const auto g = ringe.find(zahl(*rs, u"Lnummer"_s));
        if (g == ringe.end()) {
            // Counts records, not geometries: a polygon whose record the query leaves out is
            // neither drawn nor counted.
            ++lage.ohneGeometrie;
            continue;
        }
        Kartenflaeche f;
        f.nummer = g->first;
        f.ringe = g->second;
        QString nummer, antrag, name, flaeche;
        if (feldstuecke) {
            // text keys: Karte/mapKarte/feldstuecke/text
            f.kulturname = TextHolen(u"Karte"_s, u"mapKarte"_s, u"feldstuecke"_s, u"text"_s);
            nummer = QString::number(zahl(*rs, u"nummer"_s));
            antrag = zahl(*rs, u"MFANummer"_s) > 0 ? QString::number(zahl(*rs, u"MFANummer"_s)) : QString();
            name = feld(*rs, u"bezeichnung"_s);
            flaeche = flaechentext(CDbl(Nz(rs->Fields(u"fläche"_s).Value(), 0)));
            f.name = nummer + u' ' + name;
            f.beschriftung = {nummer, name, flaeche};
        } else {
            f.kultur = zahl(*rs, u"kultur"_s);
            f.kulturname = kulturtext(feld(*rs, u"kulturbezeichnung"_s));
            // 0xRRGGBB; 0 leaves the crop the map's palette.
            if (const int farbe = zahl(*rs, u"Kartenfarbe"_s); farbe != 0)
                f.kulturfarbe = MapColour(farbe) & 0xffffffu;
            const int feldstueck = zahl(*rs, u"feldstücknummer"_s);
            const int teil = zahl(*rs, u"Teil"_s);
            // Field piece 12 with part 3 reads "12/3"; with part 0 or Null just "12".
            nummer = teil > 0 ? u"%1/%2"_s.arg(feldstueck).arg(teil) : QString::number(feldstueck);
            antrag = zahl(*rs, u"MFASchlagnummer"_s) > 0 ? QString::number(zahl(*rs, u"MFASchlagnummer"_s)) : QString();
            // The name under the number leaves out the field piece's number the number begins with.
            name = feld(*rs, u"feldstückbezeichnung"_s);
            if (const QString teilname = feld(*rs, u"Teilbezeichnung"_s); !teilname.isEmpty())
                name += u" "_s + teilname;
            flaeche = flaechentext(CDbl(Nz(rs->Fields(u"teilfläche"_s).Value(), 0)));
            f.name = QString::number(feldstueck) + u' ' + name;
            f.beschriftung = {nummer, name, f.kulturname, flaeche};
        }
        switch (beschriftung) {
        case Kartenbeschriftung::Nummer:
            break;
        // A record without this number keeps its lines as they are, so its label begins with the
        // plain number.
        case Kartenbeschriftung::Antragsnummer:
            if (!antrag.isEmpty())
                f.beschriftung = beschriftungMit(antrag, f.beschriftung);
            break;
        // mid(2) drops the number and the bare name, since `f.name` holds both: {"12",
        // "Hauswiese", "2,50 ha"} becomes {"12 Hauswiese", "2,50 ha"}.
        case Kartenbeschriftung::Name:
            // The name as the lists write it, the number in it.
            f.beschriftung = beschriftungMit(f.name, f.beschriftung.mid(2));
            break;
        // Field pieces have no crop; their `kulturname` is the layer's common caption, so it is
        // not put into the label.
        case Kartenbeschriftung::Kultur:
            if (!feldstuecke)
                f.beschriftung = beschriftungMit(f.kulturname, f.beschriftung);
            break;
        case Kartenbeschriftung::Flaeche:
            f.beschriftung = beschriftungMit(flaeche, f.beschriftung);
            break;
        }
        lage.flaechen.push_back(std::move(f));
    }
    // Year and system are passed as in the first read, so outlines and plots share their
    // coordinates. The loop owns the returned map, hence the rings can be moved out of it.
    if (!feldstuecke)
        for (auto& [feldstueck, umriss] : KartengeometrieLesen(db, jahr, Kartenebene::Feldstuecke, zeichensystem))
            lage.feldstueckumrisse.push_back(std::move(umriss));
    return lage;
}

} // namespace fq
