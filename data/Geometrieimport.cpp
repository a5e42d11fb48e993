#include "data/Geometrieimport.h"

#include "data/Betriebslage.h"
#include "data/Geometriepruefung.h"
#include "platform/db/Recordset.h"
#include "platform/geo/Geometry.h"
#include "resources/schema/GeometryRows.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <tuple>

namespace fq {

namespace {

constexpr double QuadratmeterJeHektar = 10000.0;

// The names a column goes by in the eAMA download and the common German exports.
int Spalte(const QList<geo::FieldInfo>& felder, std::initializer_list<const char*> namen)
{
    for (const char* name : namen) {
        for (int i = 0; i < felder.size(); ++i) {
            if (felder[i].name.compare(QString::fromUtf8(name), Qt::CaseInsensitive) == 0)
                return i;
        }
    }
    return -1;
}

QString Wert(const geo::Feature& objekt, int spalte)
{
    return spalte >= 0 && spalte < objekt.values.size() ? objekt.values[spalte].trimmed() : QString();
}

// A whole number as the files write it ("12", "12.0", "012"); 0 for none.
int Nummer(const QString& text)
{
    bool ok = false;
    const double wert = text.toDouble(&ok);
    return ok && std::isfinite(wert) && wert == std::floor(wert) && std::abs(wert) < 2e9 ? int(wert) : 0;
}

// The area an invalid polygon's repair gives it; none where GEOS cannot repair it (a ring it cannot read at all).
std::optional<double> ReparierteFlaeche(const geo::Geometry& geometrie, geo::CoordinateSystem messsystem)
{
    try {
        return geo::areaSquareMetres(geo::madeValid(geometrie), messsystem) / QuadratmeterJeHektar;
    } catch (const geo::GeoError& fehler) {
        if (fehler.problem() == geo::GeoProblem::ModuleMissing)
            throw;
        return std::nullopt;
    }
}

std::optional<double> Hektar(const QString& text)
{
    bool ok = false;
    const double wert = text.toDouble(&ok);
    if (!ok || !std::isfinite(wert))
        return std::nullopt;
    return wert;
}

struct Betriebsteil {
    Betriebsstelle stelle;
    double flaeche = 0;
    QString teilschlag;     // the Teilschlag the plot's polygon of the year was imported with
};

QList<Betriebsteil> Feldstuecke(const Database& db)
{
    QList<Betriebsteil> alle;
    for (auto rs = db.openRecordset(QStringLiteral("Select Lnummer, MFANummer, bezeichnung, fläche from Feldstücke "
                                                   "where Aktiv <> 0 and nummer > 0 order by nummer"));
         !rs->IsEOF(); rs->MoveNext()) {
        const int lnummer = rs->Fields(0).Value().toLong();
        alle.append({{lnummer, 0, int(rs->Fields(1).Value().isNull() ? 0 : rs->Fields(1).Value().toLong()), 0,
                      rs->Fields(2).Value().isNull() ? QString() : rs->Fields(2).Value().toString()},
                     rs->Fields(3).Value().isNull() ? 0.0 : rs->Fields(3).Value().toDouble(), QString()});
    }
    return alle;
}

QList<Betriebsteil> Schlaege(const Database& db, int jahr)
{
    QHash<int, QString> teilschlaege;
    for (auto rs = db.openRecordset(QStringLiteral("Select Anbau, Teilschlag from Geometrien where Jahr = ? and Anbau <> 0"),
                                    {Variant::integer(std::int16_t(jahr))});
         !rs->IsEOF(); rs->MoveNext())
        teilschlaege.insert(rs->Fields(0).Value().toLong(), rs->Fields(1).Value().isNull() ? QString() : rs->Fields(1).Value().toString());
    QList<Betriebsteil> alle;
    for (auto rs = db.openRecordset(
             QStringLiteral("Select a.Lnummer, a.feldstück, f.MFANummer, a.MFASchlagnummer, f.bezeichnung, a.teilfläche "
                            "from Anbau a inner join Feldstücke f on f.Lnummer = a.feldstück "
                            "where a.Jahr = ? and a.Variante = 0 and a.frucht = 1 order by f.nummer, a.Teil"),
             {Variant::integer(std::int16_t(jahr))});
         !rs->IsEOF(); rs->MoveNext()) {
        const auto zahl = [&](int i) { return rs->Fields(i).Value().isNull() ? 0 : int(rs->Fields(i).Value().toLong()); };
        alle.append({{zahl(1), zahl(0), zahl(2), zahl(3), rs->Fields(4).Value().isNull() ? QString() : rs->Fields(4).Value().toString()},
                     rs->Fields(5).Value().isNull() ? 0.0 : rs->Fields(5).Value().toDouble(), teilschlaege.value(zahl(0))});
    }
    return alle;
}

// The field pieces' identifiers and polygons as imported before: of the year, else of the latest earlier year.
struct Feldstuecklage {
    QHash<int, QString> kennung;            // by the field piece's Lnummer
    QHash<int, geo::Geometry> polygon;
};

Feldstuecklage GespeicherteFeldstuecke(const Database& db, int jahr)
{
    QHash<int, QByteArray> wkb;
    for (const auto& [schluessel, bytes] : db.binaryValues(QStringLiteral("Geometrien"), QStringLiteral("Geometrie"),
                                                           QStringLiteral("Lnummer"), QStringLiteral("Anbau"), Variant(0)))
        wkb.insert(schluessel.toLong(), bytes);
    Feldstuecklage lage;
    for (auto rs = db.openRecordset(QStringLiteral("Select Lnummer, Feldstück, Kennung, EPSG from Geometrien "
                                                   "where Anbau = 0 and Jahr <= ? order by Jahr, Lnummer"),
                                    {Variant::integer(std::int16_t(jahr))});
         !rs->IsEOF(); rs->MoveNext()) {
        const int feldstueck = rs->Fields(1).Value().toLong();
        lage.kennung.insert(feldstueck, rs->Fields(2).Value().isNull() ? QString() : rs->Fields(2).Value().toString().trimmed());
        const QByteArray bytes = wkb.value(rs->Fields(0).Value().toLong());
        if (bytes.isEmpty())
            lage.polygon.remove(feldstueck);
        else
            lage.polygon.insert(feldstueck, {bytes, geo::CoordinateSystem(rs->Fields(3).Value().isNull() ? 0 : int(rs->Fields(3).Value().toLong()))});
    }
    return lage;
}

void StelleSetzen(Vorschauzeile& zeile, const Betriebsteil& teil)
{
    zeile.feldstueck = teil.stelle.feldstueck;
    zeile.anbau = teil.stelle.anbau;
    zeile.feldstuecknummer = teil.stelle.feldstuecknummer;
    zeile.schlagnummer = teil.stelle.schlagnummer;
    zeile.bezeichnung = teil.stelle.bezeichnung;
    zeile.erfasst = teil.flaeche;
}

// The features read into their lines, with per line whether it holds a polygon and the indexes into the farm's
// parts its key names: lists side by side, so that the lines become the preview's without a copy of them.
struct Kandidaturen {
    QList<Vorschauzeile> zeilen;
    QList<bool> polygon;
    QList<QList<int>> teile;

    void reserve(qsizetype n)
    {
        zeilen.reserve(n);
        polygon.reserve(n);
        teile.reserve(n);
    }
};

// A feature read into a line of its own at the end of `alle`.
void Lesen(Kandidaturen& alle, const geo::Feature& objekt, int position, const Spaltenzuordnung& spalten, bool schlag,
           geo::CoordinateSystem messsystem)
{
    alle.zeilen.append(Vorschauzeile{});
    alle.teile.append(QList<int>{});
    Vorschauzeile& zeile = alle.zeilen.back();
    zeile.schlag = schlag;
    zeile.objekt = objekt.id;
    zeile.position = position;
    zeile.kennung = Wert(objekt, spalten.kennung);
    zeile.bezeichnung = Wert(objekt, spalten.name);
    zeile.teilschlag = Wert(objekt, spalten.teilschlag);
    zeile.nutzung = Wert(objekt, spalten.nutzung);
    zeile.nutzungsname = Wert(objekt, spalten.bezeichnung);
    zeile.gebiet = GebietAusAttribut(Wert(objekt, spalten.gebiet));
    zeile.dateiflaeche = Hektar(Wert(objekt, spalten.flaeche));
    zeile.feldstuecknummer = Nummer(Wert(objekt, spalten.feldstueck));
    zeile.schlagnummer = schlag ? Nummer(Wert(objekt, spalten.schlag)) : 0;
    zeile.geometrie = objekt.geometry;
    const bool polygon = !objekt.geometry.isEmpty() && geo::isAreal(objekt.geometry);
    alle.polygon.append(polygon);
    if (polygon) {
        zeile.ungueltig = geo::invalidity(objekt.geometry);
        if (!zeile.ungueltig) {
            const geo::Measurement gemessen = geo::measured(objekt.geometry, messsystem);
            zeile.polygonflaeche = gemessen.squareMetres / QuadratmeterJeHektar;
            zeile.mitte = gemessen.centroidWgs84;
        }
        else
            zeile.reparierteFlaeche = ReparierteFlaeche(objekt.geometry, messsystem);
    }
}

// The lines put into the order `reihenfolge` gives (the line at i takes the one at reihenfolge[i]), in place.
void Umordnen(QList<Vorschauzeile>& zeilen, const QList<int>& reihenfolge)
{
    std::vector<bool> gesetzt(size_t(zeilen.size()), false);
    for (int anfang = 0; anfang < reihenfolge.size(); ++anfang) {
        if (gesetzt[size_t(anfang)])
            continue;
        Vorschauzeile erste = std::move(zeilen[anfang]);
        for (int ziel = anfang;;) {
            gesetzt[size_t(ziel)] = true;
            const int quelle = reihenfolge[ziel];
            if (quelle == anfang) {
                zeilen[ziel] = std::move(erste);
                break;
            }
            zeilen[ziel] = std::move(zeilen[quelle]);
            ziel = quelle;
        }
    }
}

// The lines of the candidacies: one part named by one feature alone is matched; a key naming several, or a part
// several features name, is ambiguous; the parts no feature has are listed last. The candidacies' lines become the
// result, so that a large file's lines are not held twice.
QList<Vorschauzeile> Entscheiden(Kandidaturen& alle, const QList<Betriebsteil>& teile)
{
    QHash<int, QList<int>> nennungen;   // part -> the features naming it alone, by position
    for (int i = 0; i < alle.zeilen.size(); ++i)
        if (alle.teile[i].size() == 1)
            nennungen[alle.teile[i].front()].append(alle.zeilen[i].position);
    QList<int> zugeordnet, mehrdeutig, ohne;   // indexes into alle
    QSet<int> vergeben;
    for (int i = 0; i < alle.zeilen.size(); ++i) {
        Vorschauzeile& z = alle.zeilen[i];
        const QList<int>& genannt = alle.teile[i];
        if (genannt.size() == 1 && nennungen.value(genannt.front()).size() == 1) {
            z.art = Zuordnung::Zugeordnet;
            StelleSetzen(z, teile[genannt.front()]);
            if (z.weg != Zuordnungsweg::Lage && z.erfasst && z.polygonflaeche && FlaecheWiderspricht(*z.erfasst, *z.polygonflaeche)) {
                if (!z.widerspruch)
                    z.widerspruch.emplace();
                z.widerspruch->flaeche = true;
            }
            vergeben.insert(genannt.front());
            zugeordnet.append(i);
        } else if (!genannt.isEmpty()) {
            z.art = Zuordnung::Mehrdeutig;
            for (int t : genannt)
                z.kandidaten.append(teile[t].stelle);
            if (genannt.size() == 1)
                z.gleicherSchluessel = nennungen.value(genannt.front());
            z.weg = Zuordnungsweg::Keiner;
            z.widerspruch.reset();
            mehrdeutig.append(i);
        } else {
            z.art = Zuordnung::OhneBetrieb;
            if (z.neuesFeldstueck < 0)
                z.weg = Zuordnungsweg::Keiner;
            z.widerspruch.reset();
            ohne.append(i);
        }
    }
    QList<Vorschauzeile> zeilen = std::move(alle.zeilen);
    alle.zeilen = QList<Vorschauzeile>();
    Umordnen(zeilen, zugeordnet + mehrdeutig + ohne);
    for (int t = 0; t < teile.size(); ++t) {
        if (vergeben.contains(t))
            continue;
        Vorschauzeile z;
        z.art = Zuordnung::OhneGeometrie;
        z.schlag = teile[t].stelle.anbau != 0;
        StelleSetzen(z, teile[t]);
        zeilen.append(std::move(z));
    }
    return zeilen;
}

// What a feature's polygon shares with the farm's field pieces, in square metres.
struct Lage {
    double flaeche = 0;
    QHash<int, double> geteilt;   // field piece (the index its shapes were given) -> the area shared with them
};
struct Lagemessung {
    QList<Lage> objekte;                // per feature, empty for one without a valid polygon
    QHash<int, double> stueckflaeche;   // field piece -> the area of its shapes
};

// The features' polygons (none for a feature without a valid one) against the field pieces' shapes, each shape
// standing for the field piece `stueck` gives it, through the geometry room's spatial index.
Lagemessung LagenMessen(const QList<const geo::Geometry*>& objekte, const QList<geo::Geometry>& formen, const QList<int>& stueck)
{
    Lagemessung m;
    m.objekte.resize(objekte.size());
    QList<geo::Geometry> polygone;
    QList<int> objektVon;
    for (int i = 0; i < objekte.size(); ++i)
        if (objekte[i]) {
            polygone.append(*objekte[i]);
            objektVon.append(i);
        }
    if (polygone.isEmpty() || formen.isEmpty())
        return m;
    const geo::SharedAreas flaechen = geo::sharedAreas(polygone, formen);
    for (int p = 0; p < polygone.size(); ++p)
        m.objekte[objektVon[p]].flaeche = flaechen.pieces[p];
    for (int f = 0; f < formen.size(); ++f)
        m.stueckflaeche[stueck[f]] += flaechen.targets[f];
    for (const geo::Overlap& o : flaechen.shared)
        m.objekte[objektVon[int(o.first)]].geteilt[stueck[int(o.second)]] += o.squareMetres;
    return m;
}

// The field pieces whose shapes the feature covers by more than half.
QList<int> Ueberdeckt(const Lage& lage, const Lagemessung& m)
{
    QList<int> stuecke;
    for (auto g = lage.geteilt.cbegin(); g != lage.geteilt.cend(); ++g)
        if (g.value() > 0.5 * m.stueckflaeche.value(g.key()))
            stuecke.append(g.key());
    std::sort(stuecke.begin(), stuecke.end());
    return stuecke;
}

// The field pieces holding more than half of the feature (one at most, but for an invalid field piece's shapes).
QList<int> Haelt(const Lage& lage)
{
    QList<int> stuecke;
    for (auto g = lage.geteilt.cbegin(); g != lage.geteilt.cend(); ++g)
        if (g.value() > 0.5 * lage.flaeche)
            stuecke.append(g.key());
    std::sort(stuecke.begin(), stuecke.end());
    return stuecke;
}

// The field piece lying under the feature that shares most with it, where it shares more than a tenth of the
// feature or half of itself (a neighbour's edge drawn a little over it shares less); -1 for none.
int Darunter(const Lage& lage, const Lagemessung& m)
{
    int bestes = -1;
    double meistes = 0;
    for (auto g = lage.geteilt.cbegin(); g != lage.geteilt.cend(); ++g)
        if ((g.value() > 0.1 * lage.flaeche || g.value() > 0.5 * m.stueckflaeche.value(g.key()))
            && (g.value() > meistes || (g.value() == meistes && g.key() < bestes))) {
            bestes = g.key();
            meistes = g.value();
        }
    return bestes;
}

// The features' polygons to measure where they lie: the valid ones.
QList<const geo::Geometry*> Lagepolygone(const Kandidaturen& alle)
{
    QList<const geo::Geometry*> polygone;
    for (int i = 0; i < alle.zeilen.size(); ++i)
        polygone.append(alle.polygon[i] && !alle.zeilen[i].ungueltig ? &alle.zeilen[i].geometrie : nullptr);
    return polygone;
}

// Where a match by number or identifier of one field piece (`stueck`) and the location say otherwise.
void LageVergleichen(Vorschauzeile& z, int stueck, const QList<int>& nachLage, const QList<Betriebsteil>& feldstuecke)
{
    if (!nachLage.isEmpty() && !nachLage.contains(stueck))
        z.widerspruch = Widerspruch{feldstuecke[nachLage.front()].stelle, false};
}

// The farm's field pieces where they lie: each one's polygon (of the year, else of the latest year before it; one
// of no known system or an invalid one places nothing), else its plots' polygons of the year; `stueck` the index
// into `feldstuecke` per shape.
struct Feldstueckformen {
    QList<geo::Geometry> formen;
    QList<int> stueck;
};

bool Messbar(const geo::Geometry& g)
{
    return !g.isEmpty() && g.system.hasCode() && g.system.isKnown() && geo::isAreal(g) && geo::isValid(g);
}

Feldstueckformen FormenSammeln(const Database& db, int jahr, const QList<Betriebsteil>& feldstuecke, const QHash<int, geo::Geometry>& polygone,
                               bool mitSchlaegen)
{
    QMultiHash<int, geo::Geometry> schlagpolygone;   // field piece's Lnummer -> its plots' polygons of the year
    if (mitSchlaegen) {
        QHash<int, QByteArray> wkb;
        for (const auto& [schluessel, bytes] : db.binaryValues(QStringLiteral("Geometrien"), QStringLiteral("Geometrie"),
                                                               QStringLiteral("Lnummer"), QStringLiteral("Jahr"),
                                                               Variant::integer(std::int16_t(jahr))))
            wkb.insert(schluessel.toLong(), bytes);
        for (auto rs = db.openRecordset(QStringLiteral("Select Lnummer, Feldstück, EPSG from Geometrien where Jahr = ? and Anbau <> 0"),
                                        {Variant::integer(std::int16_t(jahr))});
             !rs->IsEOF(); rs->MoveNext()) {
            const geo::Geometry g{wkb.value(rs->Fields(0).Value().toLong()),
                                  geo::CoordinateSystem(rs->Fields(2).Value().isNull() ? 0 : int(rs->Fields(2).Value().toLong()))};
            if (Messbar(g))
                schlagpolygone.insert(rs->Fields(1).Value().toLong(), g);
        }
    }
    Feldstueckformen f;
    for (int i = 0; i < feldstuecke.size(); ++i) {
        const int lnummer = feldstuecke[i].stelle.feldstueck;
        if (const auto p = polygone.constFind(lnummer); p != polygone.cend()) {
            f.formen.append(*p);
            f.stueck.append(i);
            continue;
        }
        for (auto s = schlagpolygone.constFind(lnummer); s != schlagpolygone.cend() && s.key() == lnummer; ++s) {
            f.formen.append(*s);
            f.stueck.append(i);
        }
    }
    return f;
}

// The field pieces of the farm a feature names (indexes by identifier, by number, and those its location gives), by
// the first of its keys the farm has, the way noted on its line; sorted.
QList<int> NachSchluessel(Vorschauzeile& z, const QMultiHash<QString, int>& nachKennung, const QMultiHash<int, int>& nachNummer,
                          const QList<int>& nachLage)
{
    QList<int> gefunden;
    if (!z.kennung.isEmpty() && nachKennung.contains(z.kennung)) {
        gefunden = nachKennung.values(z.kennung);
        z.weg = Zuordnungsweg::Kennung;
    } else if (z.feldstuecknummer > 0 && nachNummer.contains(z.feldstuecknummer)) {
        gefunden = nachNummer.values(z.feldstuecknummer);
        z.weg = Zuordnungsweg::Nummer;
    } else if (!nachLage.isEmpty()) {
        gefunden = nachLage;
        z.weg = Zuordnungsweg::Lage;
    }
    std::sort(gefunden.begin(), gefunden.end());
    return gefunden;
}

// The field pieces' candidacies: by the identifier the farm imported, else by the aid-application number the farm
// has, else by location; a feature without any on a field piece of the farm is kept from becoming a new one.
Kandidaturen FeldstueckeSuchen(const geo::LayerContents& inhalt, const Spaltenzuordnung& spalten, const QList<Betriebsteil>& teile,
                               const Feldstuecklage& gespeichert, const Feldstueckformen& formen, geo::CoordinateSystem messsystem,
                               bool& flaechig)
{
    QMultiHash<int, int> nachNummer;
    QMultiHash<QString, int> nachKennung;
    for (int i = 0; i < teile.size(); ++i) {
        if (teile[i].stelle.feldstuecknummer > 0)
            nachNummer.insert(teile[i].stelle.feldstuecknummer, i);
        const QString kennung = gespeichert.kennung.value(teile[i].stelle.feldstueck);
        if (!kennung.isEmpty())
            nachKennung.insert(kennung, i);
    }
    Kandidaturen alle;
    alle.reserve(inhalt.features.size());
    for (int i = 0; i < inhalt.features.size(); ++i) {
        Lesen(alle, inhalt.features[i], i + 1, spalten, false, messsystem);
        flaechig = flaechig || alle.polygon.back();
    }
    const Lagemessung lagen = LagenMessen(Lagepolygone(alle), formen.formen, formen.stueck);
    for (int i = 0; i < alle.zeilen.size(); ++i) {
        if (!alle.polygon[i])
            continue;
        Vorschauzeile& z = alle.zeilen[i];
        QList<int>& genannt = alle.teile[i];
        const QList<int> nachLage = Ueberdeckt(lagen.objekte[i], lagen);
        genannt = NachSchluessel(z, nachKennung, nachNummer, nachLage);
        if (genannt.size() == 1 && z.weg != Zuordnungsweg::Lage)
            LageVergleichen(z, genannt.front(), nachLage, teile);
        if (const int unter = Darunter(lagen.objekte[i], lagen); genannt.isEmpty() && unter >= 0) {
            z.hindernis = Neuanlagehindernis::LiegtAuf;
            z.vergeben = teile[unter].stelle;
        }
    }
    return alle;
}

// Whether a line stands for a field piece the farm lacks: a field piece's feature without one, or the first plot's
// feature of such a field piece.
bool Feldstueckanwaerter(const Vorschauzeile& z)
{
    return z.art == Zuordnung::OhneBetrieb && (!z.schlag || z.feldstueckAusSchlag == z.objekt);
}

// The lines of field pieces the farm lacks whose aid-application number a field piece of the farm has, and the field
// pieces' features that share one with each other.
void NeuanlagenPruefen(const Database& db, QList<Vorschauzeile>& zeilen)
{
    QMultiHash<int, int> nachNummer;   // number -> index into zeilen
    for (int i = 0; i < zeilen.size(); ++i)
        if (Feldstueckanwaerter(zeilen[i]) && zeilen[i].feldstuecknummer > 0 && zeilen[i].hindernis == Neuanlagehindernis::Keines)
            nachNummer.insert(zeilen[i].feldstuecknummer, i);
    if (nachNummer.isEmpty())
        return;
    QHash<int, Betriebsstelle> vergeben;
    for (auto rs = db.openRecordset(QStringLiteral("Select Lnummer, MFANummer, bezeichnung from Feldstücke where MFANummer > 0 "
                                                   "order by nummer"));
         !rs->IsEOF(); rs->MoveNext()) {
        const int nummer = rs->Fields(1).Value().toLong();
        if (nachNummer.contains(nummer) && !vergeben.contains(nummer))
            vergeben.insert(nummer, {int(rs->Fields(0).Value().toLong()), 0, nummer, 0,
                                     rs->Fields(2).Value().isNull() ? QString() : rs->Fields(2).Value().toString().trimmed()});
    }
    for (int nummer : nachNummer.uniqueKeys()) {
        QList<int> mit = nachNummer.values(nummer);
        std::sort(mit.begin(), mit.end());
        QList<int> positionen;   // shared by every line of the number
        for (int i : mit)
            if (!zeilen[i].schlag)
                positionen.append(zeilen[i].position);
        for (int i : mit) {
            Vorschauzeile& z = zeilen[i];
            if (vergeben.contains(nummer)) {
                z.hindernis = Neuanlagehindernis::NummerVergeben;
                z.vergeben = vergeben[nummer];
            } else if (!z.schlag && mit.size() > 1) {
                z.hindernis = Neuanlagehindernis::NummerDoppelt;
                z.gleicheNummer = positionen;
            }
        }
    }
}

} // namespace

bool FeldstueckAnlegbar(const Vorschauzeile& z)
{
    return Feldstueckanwaerter(z) && z.polygonflaeche.has_value() && z.hindernis == Neuanlagehindernis::Keines;
}

bool FlaecheWeichtAb(double erfasst, double polygon)
{
    const double unterschied = std::abs(polygon - erfasst);
    return unterschied > 0.05 || unterschied > 0.01 * std::abs(erfasst);
}

bool FlaecheWiderspricht(double erfasst, double polygon)
{
    return erfasst > 0 && std::abs(polygon - erfasst) > std::max(0.5, 0.1 * erfasst);
}

bool Vorschauzeile::flaecheWeichtAb() const
{
    return erfasst && polygonflaeche && FlaecheWeichtAb(*erfasst, *polygonflaeche);
}

Spaltenzuordnung SpaltenVorschlagen(const QList<geo::FieldInfo>& felder)
{
    Spaltenzuordnung s;
    s.feldstueck = Spalte(felder, {"FS_NR", "FSNR", "FELDSTUECK", "FELDSTÜCK", "FS_NUMMER"});
    s.schlag = Spalte(felder, {"SL_NR", "SLNR", "SCHLAGNR", "SCHLAG_NR", "SCHLAG"});
    s.kennung = Spalte(felder, {"FS_KENNUNG", "FLIK"});
    s.teilschlag = Spalte(felder, {"TEILSCHLAG", "TEILSCHLAGNR"});
    s.nutzung = Spalte(felder, {"SNAR_CODE", "KULTURCODE", "NUTZCODE"});
    s.bezeichnung = Spalte(felder, {"SNAR_BEZEI", "SNAR_BEZEICHNUNG", "KULTURNAME", "KULTUR"});
    s.flaeche = Spalte(felder, {"SL_FLAECHE", "SL_FLAECHE_BRUTTO_HA", "FS_FLAECHE", "FLAECHE_HA", "FLAECHE"});
    s.name = Spalte(felder, {"FS_NAME", "FS_BEZEICHNUNG", "FELDSTUECKSNAME", "FELDSTÜCKSNAME", "NAME"});
    s.gebiet = Spalte(felder, {"DUEV_GEBIET", "GEBIET_13A", "ROTES_GEBIET", "NITRATKULISSE", "KULISSE"});
    return s;
}

QString GebietAusAttribut(const QString& wert)
{
    const QString w = wert.trimmed().toLower();
    if (w == u"rot" || w == u"red" || w == u"n" || w == u"1" || w.startsWith(u"nitrat"))
        return QStringLiteral("rot");
    if (w == u"gelb" || w == u"yellow" || w == u"p" || w == u"2" || w.startsWith(u"phosphat") || w.startsWith(u"eutroph"))
        return QStringLiteral("gelb");
    return QString();
}

QList<geo::CoordinateSystem> AngeboteneSysteme()
{
    return {geo::CoordinateSystem::austriaLambert(), geo::CoordinateSystem::etrs89Utm32(), geo::CoordinateSystem::etrs89Utm33(),
            geo::CoordinateSystem::wgs84()};
}

namespace {

// The lines of a layer of field pieces: matched, decided and checked for those to make new. `flaechig` tells
// whether any feature holds a polygon.
QList<Vorschauzeile> FeldstueckzeilenErstellen(const Database& db, const geo::LayerContents& inhalt, const Spaltenzuordnung& spalten,
                                               int jahr, const QList<Betriebsteil>& feldstuecke, const Feldstuecklage& gespeichert,
                                               const QHash<int, geo::Geometry>& polygone, geo::CoordinateSystem messsystem, bool& flaechig)
{
    Kandidaturen alle = FeldstueckeSuchen(inhalt, spalten, feldstuecke, gespeichert,
                                               FormenSammeln(db, jahr, feldstuecke, polygone, true), messsystem, flaechig);
    QList<Vorschauzeile> zeilen = Entscheiden(alle, feldstuecke);
    NeuanlagenPruefen(db, zeilen);
    return zeilen;
}

// The features of the file's field-piece layer that can become new field pieces, where a plot that finds none of
// the farm's may lie: by their number, identifier and valid polygon (`objekte` the feature of each polygon).
struct NeueFeldstuecke {
    QMultiHash<int, qint64> nachNummer;
    QMultiHash<QString, qint64> nachKennung;
    QList<geo::Geometry> polygone;
    QList<qint64> objekte;
};

// What the field-piece layer's lines give the plots: the features that can be made new, and of the matched ones
// the identifier and polygon of their field piece (into `kennungen` and `polygone`; a match the location or area
// contradicts places no plot).
NeueFeldstuecke EbeneUebernehmen(const QList<Vorschauzeile>& ebene, QHash<int, QString>& kennungen, QHash<int, geo::Geometry>& polygone)
{
    NeueFeldstuecke neue;
    for (const Vorschauzeile& z : ebene) {
        if (FeldstueckAnlegbar(z)) {
            if (z.feldstuecknummer > 0)
                neue.nachNummer.insert(z.feldstuecknummer, z.objekt);
            if (!z.kennung.isEmpty())
                neue.nachKennung.insert(z.kennung, z.objekt);
            if (!z.ungueltig) {
                neue.polygone.append(z.geometrie);
                neue.objekte.append(z.objekt);
            }
        }
        if (z.art != Zuordnung::Zugeordnet || z.widerspruch)
            continue;
        if (!z.kennung.isEmpty())
            kennungen.insert(z.feldstueck, z.kennung);
        if (!z.ungueltig)
            polygone.insert(z.feldstueck, z.geometrie);
    }
    return neue;
}

// The plots of the year, by field piece and by their number.
struct Schlagbestand {
    QList<Betriebsteil> schlaege;
    QMultiHash<int, int> jeFeldstueck;   // field piece's Lnummer -> index into schlaege
    QMultiHash<int, int> nachNummer;

    Schlagbestand(const Database& db, int jahr) : schlaege(Schlaege(db, jahr))
    {
        for (int i = 0; i < schlaege.size(); ++i) {
            jeFeldstueck.insert(schlaege[i].stelle.feldstueck, i);
            if (schlaege[i].stelle.schlagnummer > 0)
                nachNummer.insert(schlaege[i].stelle.schlagnummer, i);
        }
    }

    // The plots of one field piece that a feature's number (and Teilschlag) names; its only plot without a number.
    QList<int> imFeldstueck(int feldstueck, const Vorschauzeile& z) const
    {
        QList<int> treffer;
        const QList<int> alle = jeFeldstueck.values(feldstueck);
        for (int i : alle)
            if (z.schlagnummer > 0 ? schlaege[i].stelle.schlagnummer == z.schlagnummer : alle.size() == 1)
                treffer.append(i);
        if (treffer.size() > 1 && !z.teilschlag.isEmpty()) {
            QList<int> teil;
            for (int i : treffer)
                if (schlaege[i].teilschlag.compare(z.teilschlag, Qt::CaseInsensitive) == 0)
                    teil.append(i);
            if (!teil.isEmpty())
                treffer = teil;
        }
        return treffer;
    }
};

// A plot's feature placed: its field piece by the first of its keys the farm has (the identifier, the number, the
// location), its plot within it; without a field piece of the farm, in a new field piece of the file.
struct Schlagsuche {
    const QList<Betriebsteil>& feldstuecke;
    const Schlagbestand& bestand;
    const NeueFeldstuecke& neue;
    QMultiHash<QString, int> nachKennung;   // identifier -> index into feldstuecke
    QMultiHash<int, int> nachNummer;

    Schlagsuche(const QList<Betriebsteil>& stuecke, const QHash<int, QString>& kennungen, const Schlagbestand& b, const NeueFeldstuecke& n)
        : feldstuecke(stuecke), bestand(b), neue(n)
    {
        for (int i = 0; i < feldstuecke.size(); ++i) {
            if (feldstuecke[i].stelle.feldstuecknummer > 0)
                nachNummer.insert(feldstuecke[i].stelle.feldstuecknummer, i);
            if (const QString k = kennungen.value(feldstuecke[i].stelle.feldstueck); !k.isEmpty())
                nachKennung.insert(k, i);
        }
    }

    // The one new field piece of the file that the plot lies in, by the first way that finds any; -1 for none.
    qint64 neuesFeldstueckUm(Vorschauzeile& z, const Lage& lageNeu) const
    {
        QList<qint64> gefunden;
        if (z.feldstuecknummer > 0) {
            gefunden = neue.nachNummer.values(z.feldstuecknummer);
            z.weg = Zuordnungsweg::Nummer;
        }
        if (gefunden.isEmpty() && !z.kennung.isEmpty()) {
            gefunden = neue.nachKennung.values(z.kennung);
            z.weg = Zuordnungsweg::Kennung;
        }
        if (gefunden.isEmpty() && !z.ungueltig) {
            for (int n : Haelt(lageNeu))
                gefunden.append(neue.objekte[n]);
            z.weg = Zuordnungsweg::Lage;
        }
        return gefunden.size() == 1 ? gefunden.front() : -1;
    }


    // The line's plots (`schlaege`, indexes into the plots of the year), from where it lies among the farm's field
    // pieces (`lage`) and the file's new ones (`lageNeu`).
    void suchen(Vorschauzeile& z, QList<int>& schlaege, const Lage& lage, const Lage& lageNeu) const
    {
        const QList<int> nachLage = Haelt(lage);
        const QList<int> gefunden = NachSchluessel(z, nachKennung, nachNummer, nachLage);
        if (gefunden.size() == 1 && z.weg != Zuordnungsweg::Lage)
            LageVergleichen(z, gefunden.front(), nachLage, feldstuecke);
        if (gefunden.isEmpty() && !neue.objekte.isEmpty())
            z.neuesFeldstueck = neuesFeldstueckUm(z, lageNeu);
        if (gefunden.size() == 1) {
            schlaege = bestand.imFeldstueck(feldstuecke[gefunden.front()].stelle.feldstueck, z);
            // A plot its field piece does not have yet keeps the field piece, where it can be made.
            if (schlaege.isEmpty())
                z.feldstueck = feldstuecke[gefunden.front()].stelle.feldstueck;
        } else if (gefunden.size() > 1) {
            // A key naming several field pieces: their plots of the number are the candidates.
            for (int f : gefunden)
                schlaege += bestand.imFeldstueck(feldstuecke[f].stelle.feldstueck, z);
            if (schlaege.size() < 2)
                schlaege.clear();
            for (int f : gefunden)
                if (schlaege.isEmpty())
                    z.kandidaten.append(feldstuecke[f].stelle);
        } else if (z.neuesFeldstueck < 0 && z.schlagnummer > 0 && z.feldstuecknummer == 0) {
            // A plot number without a field piece's number: the one plot of the year that has it.
            schlaege = bestand.nachNummer.values(z.schlagnummer);
            z.weg = Zuordnungsweg::Nummer;
        }
        std::sort(schlaege.begin(), schlaege.end());
    }
};

// The plots that name a field piece neither the farm nor the file's field-piece layer (`ebene`) has, by its number
// or else its identifier: each such field piece stands on the first of its plots. A plot naming a feature of that
// layer (which, where it could be made new, holds the plot already) stands on none.
void FeldstueckeAusSchlaegen(const QList<Vorschauzeile>& ebene, QList<Vorschauzeile>& zeilen)
{
    const auto schluesselVon = [](int nummer, const QString& kennung) {
        return nummer > 0 ? u'N' + QString::number(nummer) : kennung.isEmpty() ? QString() : u'K' + kennung;
    };
    QSet<QString> inEbene;
    for (const Vorschauzeile& f : ebene) {
        if (f.feldstuecknummer > 0)
            inEbene.insert(schluesselVon(f.feldstuecknummer, QString()));
        if (!f.kennung.isEmpty())
            inEbene.insert(schluesselVon(0, f.kennung));
    }
    QHash<QString, qint64> ersteSchlaege;
    for (Vorschauzeile& z : zeilen) {
        const QString schluessel = schluesselVon(z.feldstuecknummer, z.kennung);
        if (z.art == Zuordnung::OhneBetrieb && z.feldstueck == 0 && z.neuesFeldstueck < 0 && z.polygonflaeche && !schluessel.isEmpty()
            && !inEbene.contains(schluessel) && !inEbene.contains(schluesselVon(0, z.kennung))) {
            if (!ersteSchlaege.contains(schluessel))
                ersteSchlaege.insert(schluessel, z.objekt);
            z.feldstueckAusSchlag = ersteSchlaege[schluessel];
        }
    }
}

// The matched plots reaching outside their field piece's polygon, from what their location measured.
void AusserhalbMarkieren(QList<Vorschauzeile>& zeilen, const QList<Betriebsteil>& feldstuecke, const Feldstueckformen& formen,
                         const Lagemessung& lagen)
{
    QHash<int, int> stueckIndex;   // field piece's Lnummer -> index into feldstuecke, of those with a polygon
    for (int f : formen.stueck)
        stueckIndex.insert(feldstuecke[f].stelle.feldstueck, f);
    for (Vorschauzeile& z : zeilen) {
        if (z.art != Zuordnung::Zugeordnet || z.position <= 0 || !stueckIndex.contains(z.feldstueck))
            continue;
        const Lage& lage = lagen.objekte[z.position - 1];
        z.ausserhalb = lage.flaeche > 0 && lage.flaeche - lage.geteilt.value(stueckIndex[z.feldstueck]) > GeringsteAbweichungQuadratmeter;
    }
}

// Every feature of a layer read into its candidacy; NoAreas where none holds a polygon.
Kandidaturen SchlaegeLesen(const geo::LayerContents& inhalt, const Spaltenzuordnung& spalten, geo::CoordinateSystem messsystem,
                           const QString& quelldatei)
{
    Kandidaturen alle;
    alle.reserve(inhalt.features.size());
    bool flaechig = false;
    for (int i = 0; i < inhalt.features.size(); ++i) {
        Lesen(alle, inhalt.features[i], i + 1, spalten, true, messsystem);
        flaechig = flaechig || alle.polygon.back();
    }
    if (!flaechig)
        throw geo::GeoError(geo::GeoProblem::NoAreas, quelldatei, QStringLiteral("no polygon among %1 features").arg(inhalt.features.size()));
    return alle;
}

} // namespace

Importvorschau VorschauErstellen(const Database& db, const geo::LayerContents& inhalt, const Spaltenzuordnung& spalten,
                                 int jahr, const QString& quelldatei, const Feldstueckebene* feldstueckebene)
{
    Importvorschau vorschau{jahr, spalten.schlaege(), quelldatei, spalten.gebiet >= 0, {}};
    const QList<Betriebsteil> feldstuecke = Feldstuecke(db);
    const Feldstuecklage gespeichert = GespeicherteFeldstuecke(db, jahr);
    const geo::CoordinateSystem messsystem = Messsystem(db);
    QHash<int, geo::Geometry> polygone;
    for (auto p = gespeichert.polygon.cbegin(); p != gespeichert.polygon.cend(); ++p)
        if (Messbar(*p))
            polygone.insert(p.key(), *p);
    if (!vorschau.schlaege) {
        bool flaechig = false;
        vorschau.zeilen = FeldstueckzeilenErstellen(db, inhalt, spalten, jahr, feldstuecke, gespeichert, polygone, messsystem, flaechig);
        if (!flaechig)
            throw geo::GeoError(geo::GeoProblem::NoAreas, quelldatei, QStringLiteral("no polygon among %1 features").arg(inhalt.features.size()));
        return vorschau;
    }

    // The field pieces' identifiers and polygons: the file's field-piece layer's where it gives them, else those
    // imported before (a polygon of no known system or an invalid one places no plot).
    QHash<int, QString> kennungen = gespeichert.kennung;
    NeueFeldstuecke neue;
    if (feldstueckebene) {
        bool ebeneFlaechig = false;
        vorschau.zeilen = FeldstueckzeilenErstellen(db, feldstueckebene->inhalt, feldstueckebene->spalten, jahr, feldstuecke, gespeichert,
                                                    polygone, messsystem, ebeneFlaechig);
        neue = EbeneUebernehmen(vorschau.zeilen, kennungen, polygone);
    }
    const Schlagbestand bestand(db, jahr);
    Kandidaturen alle = SchlaegeLesen(inhalt, spalten, messsystem, quelldatei);
    // Where each plot lies: in the farm's field pieces, and in the file's new ones (by their index in neue.polygone).
    const QList<const geo::Geometry*> lagepolygone = Lagepolygone(alle);
    const Feldstueckformen formen = FormenSammeln(db, jahr, feldstuecke, polygone, false);
    const Lagemessung lagen = LagenMessen(lagepolygone, formen.formen, formen.stueck);
    QList<int> neueIndexe(neue.polygone.size());
    std::iota(neueIndexe.begin(), neueIndexe.end(), 0);
    const Lagemessung lagenNeu = LagenMessen(lagepolygone, neue.polygone, neueIndexe);
    const Schlagsuche suche(feldstuecke, kennungen, bestand, neue);
    for (int i = 0; i < alle.zeilen.size(); ++i)
        if (alle.polygon[i])
            suche.suchen(alle.zeilen[i], alle.teile[i], lagen.objekte[i], lagenNeu.objekte[i]);
    QList<Vorschauzeile> zeilen = Entscheiden(alle, bestand.schlaege);
    alle = Kandidaturen();
    // A key that named several field pieces and none of their plots stays ambiguous with the field pieces.
    for (Vorschauzeile& z : zeilen)
        if (z.art == Zuordnung::OhneBetrieb && !z.kandidaten.isEmpty())
            z.art = Zuordnung::Mehrdeutig;
    FeldstueckeAusSchlaegen(vorschau.zeilen, zeilen);
    AusserhalbMarkieren(zeilen, feldstuecke, formen, lagen);
    NeuanlagenPruefen(db, zeilen);
    // The field-piece layer's lines before the plots' of each kind of match, moved rather than copied; the plots'
    // lines alone, already in that order, are taken as they are.
    const auto nachArt = [](const Vorschauzeile& a, const Vorschauzeile& b) { return int(a.art) < int(b.art); };
    if (vorschau.zeilen.isEmpty() && std::is_sorted(zeilen.cbegin(), zeilen.cend(), nachArt)) {
        vorschau.zeilen = std::move(zeilen);
        return vorschau;
    }
    QList<Vorschauzeile> ebene = std::move(vorschau.zeilen);
    vorschau.zeilen.clear();
    vorschau.zeilen.reserve(ebene.size() + zeilen.size());
    for (const Zuordnung art : {Zuordnung::Zugeordnet, Zuordnung::Mehrdeutig, Zuordnung::OhneBetrieb, Zuordnung::OhneGeometrie})
        for (QList<Vorschauzeile>* teil : {&ebene, &zeilen})
            for (Vorschauzeile& z : *teil)
                if (z.art == art)
                    vorschau.zeilen.append(std::move(z));
    return vorschau;
}

namespace {

// The polygons of the preview's lines to write, checked and repaired before anything is written.
QList<std::pair<const Vorschauzeile*, geo::Geometry>> Schreibliste(const Importvorschau& vorschau, const Importauswahl& auswahl)
{
    QList<std::pair<const Vorschauzeile*, geo::Geometry>> schreiben;
    for (int i = 0; i < vorschau.zeilen.size(); ++i) {
        const Vorschauzeile& z = vorschau.zeilen[i];
        if (WirdGeschrieben(vorschau, i, auswahl))
            schreiben.append({&z, z.ungueltig ? geo::madeValid(z.geometrie) : z.geometrie});
    }
    return schreiben;
}

// A field piece's own polygon (its Lnummer, negated) or a plot's (the plot's Lnummer).
int Eigner(int feldstueck, int anbau)
{
    return anbau != 0 ? anbau : -feldstueck;
}

// The farm's polygons of the year and the preview's kinds: which the write removes, and its counts.
struct Bestand {
    QSet<int> loeschen;   // Lnummer of Geometrien
    Ersetzung ersetzung;
};

Bestand BestandPruefen(const Database& db, const Importvorschau& vorschau, const Importauswahl& auswahl,
                       const QList<std::pair<const Vorschauzeile*, geo::Geometry>>& schreiben)
{
    const bool feldstuecke = std::any_of(vorschau.zeilen.cbegin(), vorschau.zeilen.cend(), [](const Vorschauzeile& z) { return !z.schlag; });
    QSet<int> neu;
    QHash<int, geo::Geometry> neueFeldstuecke;   // field piece's Lnummer -> the polygon the write gives it
    for (const auto& [z, geometrie] : schreiben) {
        neu.insert(Eigner(z->feldstueck, z->anbau));
        if (z->anbau == 0)
            neueFeldstuecke.insert(z->feldstueck, geometrie);
    }
    Bestand bestand;
    QSet<int> vorhanden;
    struct Kandidat {
        int lnummer, feldstueck, anbau;
    };
    QList<Kandidat> behalten;
    for (auto rs = db.openRecordset(QStringLiteral("Select Lnummer, Feldstück, Anbau from Geometrien where Jahr = ?"),
                                    {Variant::integer(std::int16_t(vorschau.jahr))});
         !rs->IsEOF(); rs->MoveNext()) {
        const int anbau = rs->Fields(2).Value().isNull() ? 0 : int(rs->Fields(2).Value().toLong());
        if (anbau != 0 ? !vorschau.schlaege : !feldstuecke)
            continue;
        const int feldstueck = rs->Fields(1).Value().isNull() ? 0 : int(rs->Fields(1).Value().toLong());
        const int eigner = Eigner(feldstueck, anbau);
        if (neu.contains(eigner)) {
            ++bestand.ersetzung.ersetzt;
            vorhanden.insert(eigner);
        } else if (auswahl.uebrigeEntfernen) {
            ++bestand.ersetzung.entfernt;
        } else {
            behalten.append({int(rs->Fields(0).Value().toLong()), feldstueck, anbau});
            continue;
        }
        bestand.loeschen.insert(rs->Fields(0).Value().toLong());
    }
    bestand.ersetzung.neu = int(neu.size() - vorhanden.size());
    if (behalten.isEmpty())
        return bestand;
    // The kept polygons named, and a plot's measured against its field piece's polygon as the write leaves it.
    QHash<int, geo::Geometry> polygone;   // Lnummer of Geometrien -> its polygon
    QHash<int, int> feldstueckpolygon;    // field piece's Lnummer -> Lnummer of its row of the year
    {
        QHash<int, QByteArray> wkb;
        for (const auto& [schluessel, bytes] : db.binaryValues(QStringLiteral("Geometrien"), QStringLiteral("Geometrie"),
                                                               QStringLiteral("Lnummer"), QStringLiteral("Jahr"),
                                                               Variant::integer(std::int16_t(vorschau.jahr))))
            wkb.insert(schluessel.toLong(), bytes);
        for (auto rs = db.openRecordset(QStringLiteral("Select Lnummer, Feldstück, Anbau, EPSG from Geometrien where Jahr = ?"),
                                        {Variant::integer(std::int16_t(vorschau.jahr))});
             !rs->IsEOF(); rs->MoveNext()) {
            const int lnummer = rs->Fields(0).Value().toLong();
            polygone.insert(lnummer, {wkb.value(lnummer), geo::CoordinateSystem(rs->Fields(3).Value().isNull() ? 0 : int(rs->Fields(3).Value().toLong()))});
            if (!rs->Fields(2).Value().isNull() && rs->Fields(2).Value().toLong() == 0)
                feldstueckpolygon.insert(rs->Fields(1).Value().toLong(), lnummer);
        }
    }
    QHash<int, Betriebsstelle> stuecke;
    for (auto rs = db.openRecordset(QStringLiteral("Select Lnummer, MFANummer, bezeichnung from Feldstücke")); !rs->IsEOF(); rs->MoveNext())
        stuecke.insert(rs->Fields(0).Value().toLong(), {int(rs->Fields(0).Value().toLong()), 0,
                                                        rs->Fields(1).Value().isNull() ? 0 : int(rs->Fields(1).Value().toLong()), 0,
                                                        rs->Fields(2).Value().isNull() ? QString() : rs->Fields(2).Value().toString().trimmed()});
    QHash<int, int> schlagnummern;
    for (auto rs = db.openRecordset(QStringLiteral("Select Lnummer, MFASchlagnummer from Anbau where Jahr = ?"),
                                    {Variant::integer(std::int16_t(vorschau.jahr))});
         !rs->IsEOF(); rs->MoveNext())
        schlagnummern.insert(rs->Fields(0).Value().toLong(), rs->Fields(1).Value().isNull() ? 0 : int(rs->Fields(1).Value().toLong()));
    const auto ausserhalb = [&](const Kandidat& k) {
        if (k.anbau == 0)
            return false;
        geo::Geometry stueck = neueFeldstuecke.value(k.feldstueck);
        if (stueck.isEmpty() && feldstueckpolygon.contains(k.feldstueck) && !bestand.loeschen.contains(feldstueckpolygon[k.feldstueck]))
            stueck = polygone.value(feldstueckpolygon[k.feldstueck]);
        const geo::Geometry& schlag = polygone[k.lnummer];
        if (stueck.isEmpty() || schlag.isEmpty() || !Messbar(stueck) || !Messbar(schlag))
            return false;
        return geo::outsideSquareMetres(schlag, stueck) > GeringsteAbweichungQuadratmeter;
    };
    for (const Kandidat& k : behalten) {
        Behaltenes b{stuecke.value(k.feldstueck), ausserhalb(k)};
        b.stelle.anbau = k.anbau;
        b.stelle.schlagnummer = schlagnummern.value(k.anbau);
        if (b.ausserhalb && auswahl.ausserhalbEntfernen) {
            ++bestand.ersetzung.entfernt;
            bestand.loeschen.insert(k.lnummer);
            continue;
        }
        ++bestand.ersetzung.behalten;
        bestand.ersetzung.behaltene.append(b);
    }
    std::sort(bestand.ersetzung.behaltene.begin(), bestand.ersetzung.behaltene.end(), [](const Behaltenes& a, const Behaltenes& b) {
        return std::tuple(a.stelle.feldstuecknummer, a.stelle.anbau != 0, a.stelle.schlagnummer, a.stelle.anbau)
               < std::tuple(b.stelle.feldstuecknummer, b.stelle.anbau != 0, b.stelle.schlagnummer, b.stelle.anbau);
    });
    return bestand;
}

} // namespace

bool WirdGeschrieben(const Importvorschau& vorschau, int zeile, const Importauswahl& auswahl)
{
    const Vorschauzeile& z = vorschau.zeilen[zeile];
    return z.art == Zuordnung::Zugeordnet && (!z.ungueltig || auswahl.reparieren.contains(zeile))
           && (!z.widerspruch || auswahl.widerspruechlich.contains(zeile));
}

Ersetzung ErsetzungZaehlen(const Database& db, const Importvorschau& vorschau, const Importauswahl& auswahl)
{
    QList<std::pair<const Vorschauzeile*, geo::Geometry>> schreiben;
    // The polygons as the preview holds them: a kept plot is measured against its field piece's new one.
    for (int i = 0; i < vorschau.zeilen.size(); ++i)
        if (WirdGeschrieben(vorschau, i, auswahl))
            schreiben.append({&vorschau.zeilen[i], vorschau.zeilen[i].geometrie});
    return BestandPruefen(db, vorschau, auswahl, schreiben).ersetzung;
}

int GeometrieSchreiben(Database& db, const Importvorschau& vorschau, const Importauswahl& auswahl, const QString& heute)
{
    // Everything that can fail of the geometry is done before the transaction opens.
    const QList<std::pair<const Vorschauzeile*, geo::Geometry>> schreiben = Schreibliste(vorschau, auswahl);
    Transaction ganz(db);
    const QSet<int> weg = BestandPruefen(db, vorschau, auswahl, schreiben).loeschen;
    for (auto alt = db.openRecordset(QStringLiteral("Select * from Geometrien where Jahr = ?"), {Variant::integer(std::int16_t(vorschau.jahr))});
         !alt->IsEOF(); alt->MoveNext())
        if (weg.contains(alt->Fields(QStringLiteral("Lnummer")).Value().toLong()))
            alt->Delete();
    auto zeilen = db.openRecordset(QStringLiteral("Select * from Geometrien where Lnummer = 0"));
    for (const auto& [z, geometrie] : schreiben)
        schema::appendGeometry(db, *zeilen,
                               {vorschau.jahr, z->feldstueck, z->anbau, geometrie, z->kennung,
                                z->schlagnummer > 0 ? QString::number(z->schlagnummer) : QString(), z->teilschlag,
                                vorschau.quelldatei, heute, z->ungueltig ? std::nullopt : z->mitte});
    for (int i : auswahl.flaecheUebernehmen) {
        if (i < 0 || i >= vorschau.zeilen.size() || !WirdGeschrieben(vorschau, i, auswahl))
            continue;
        const Vorschauzeile& z = vorschau.zeilen[i];
        const std::optional<double> flaeche =
            z.polygonflaeche ? z.polygonflaeche : (auswahl.reparieren.contains(i) ? z.reparierteFlaeche : std::nullopt);
        if (!flaeche)
            continue;
        const double gerundet = std::round(*flaeche * 10000.0) / 10000.0;
        auto satz = z.schlag ? db.openRecordset(QStringLiteral("Select teilfläche from Anbau where Lnummer = ?"), {z.anbau})
                             : db.openRecordset(QStringLiteral("Select fläche from Feldstücke where Lnummer = ?"), {z.feldstueck});
        if (satz->IsEOF())
            continue;
        satz->Edit();
        satz->Fields(0).setValue(z.schlag ? Variant(Currency::fromDouble(gerundet)) : Variant(gerundet));
        satz->Update();
    }
    if (vorschau.mitGebiet) {
        // Red outranks yellow outranks none among a field piece's lines.
        QHash<int, QString> gebiete;
        for (const auto& [z, geometrie] : schreiben)
            if (z->feldstueck > 0) {
                QString& gebiet = gebiete[z->feldstueck];
                if (gebiet != u"rot" && (z->gebiet == u"rot" || gebiet.isEmpty()))
                    gebiet = z->gebiet;
            }
        for (auto g = gebiete.cbegin(); g != gebiete.cend(); ++g)
            FeldstueckgebietSchreiben(db, g.key(), vorschau.jahr, g.value());
    }
    ganz.commit();
    return int(schreiben.size());
}

} // namespace fq
