/*
 * Turns the plots of a crop year into the task-data model in memory. One query supplies the plot
 * rows, both for the list to choose from and for the export, so the two agree in names and order.
 * The export joins each chosen row with its stored geometry, converts the boundary to WGS 84,
 * measures the area and appends a partfield, creating crop types and varieties when a plot first
 * needs them. Customer and farm come first because partfields refer to their ids. Plots that give
 * no boundary are recorded in the result and the rest go on.
 */
#include "taskdata/Feldexport.h"

#include "data/Geometriepruefung.h"
#include "data/Schlaggeometrien.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/geo/Geometry.h"
#include "platform/runtime/Conversions.h"
#include "shell/Hersteller.h"
#include "taskdata/Verknuepfungen.h"

#include <cmath>
#include <map>

namespace fq::taskdata {

using namespace Qt::StringLiterals;

namespace {

// Null becomes an empty string here and 0 in the function below, so columns of a left join without
// a match read as "none"; the `> 0` and `isEmpty` tests further down rely on that.
QString text(Recordset& rs, const QString& name) { return Trim(CStr(Nz(rs.Fields(name).Value(), QString()))); }
int zahl(Recordset& rs, const QString& name) { return CLng(Nz(rs.Fields(name).Value(), 0)); }

// `anbau` is the key that the selection, the geometries and the written partfields share.
struct Schlagzeile {
    int anbau = 0;
    QString listenname;    // "1 Hausacker 2"
    QString name;          // "Hausacker 2": the field piece's and the plot's names
    QString code;          // the aid application's numbers
    int feldstueck = 0;
    QString feldstueckname;
    QString feldstueckcode;
    int kultur = 0;
    QString kulturname;
    QString eppo;
    int sorte = 0;
    QString sortenname;
};

// The left joins keep plots that have no field piece or crop record.
std::vector<Schlagzeile> schlaegeDesJahres(const Database& db, int jahr)
{
    std::vector<Schlagzeile> zeilen;
    auto rs = db.openRecordset(
        u"Select a.Lnummer, a.feldstücknummer, a.feldstückbezeichnung, a.Teilbezeichnung, a.kultur, a.kulturbezeichnung, "
        "a.Sorte, a.SorteBezeichnung, a.MFASchlagnummer, f.MFANummer, a.feldstück, k.EPPOCode from Anbau a left join "
        "Feldstücke f on f.Lnummer = a.feldstück left join Kulturen k on k.Lnummer = a.kultur where a.Jahr = ? and a.Variante = 0 and a.frucht = 1 order by a.feldstücknummer, a.Teil"_s,
        {Variant(std::int16_t(jahr))});
    for (; !rs->IsEOF(); rs->MoveNext()) {
        Schlagzeile z;
        z.anbau = zahl(*rs, u"Lnummer"_s);
        const QString stueck = text(*rs, u"feldstückbezeichnung"_s);
        // `simplified` drops the blank that `join` leaves when one of the names is empty:
        // "Hausacker" and "" give "Hausacker".
        z.name = QStringList{stueck, text(*rs, u"Teilbezeichnung"_s)}.join(u' ').simplified();
        z.listenname = QStringList{text(*rs, u"feldstücknummer"_s), z.name}.join(u' ').simplified();
        const int mfa = zahl(*rs, u"MFANummer"_s);
        const int mfaSchlag = zahl(*rs, u"MFASchlagnummer"_s);
        // Field piece 12 with plot 3 gives "12/3", without a plot number "12"; without a field
        // piece number the code stays empty even if the plot has one.
        if (mfa > 0)
            z.code = mfaSchlag > 0 ? u"%1/%2"_s.arg(mfa).arg(mfaSchlag) : QString::number(mfa);
        z.feldstueck = zahl(*rs, u"feldstück"_s);
        z.feldstueckname = stueck;
        z.feldstueckcode = mfa > 0 ? QString::number(mfa) : QString();
        z.eppo = text(*rs, u"EPPOCode"_s);
        z.kultur = zahl(*rs, u"kultur"_s);
        z.kulturname = text(*rs, u"kulturbezeichnung"_s);
        z.sorte = zahl(*rs, u"Sorte"_s);
        z.sortenname = text(*rs, u"SorteBezeichnung"_s);
        zeilen.push_back(std::move(z));
    }
    return zeilen;
}

// A polygon's rings in WGS 84 (x the longitude, y the latitude) as the model's polygon: the outer ring first.
Polygon polygonAus(const QList<QList<QPointF>>& ringe)
{
    Polygon p;
    for (qsizetype i = 0; i < ringe.size(); ++i) {
        Linienzug ring;
        ring.art = i == 0 ? Linienzug::Aussen : Linienzug::Innen;
        ring.punkte.reserve(ringe[i].size());
        // The axes swap here: a point with x 11.5 and y 48.1 is stored as {48.1, 11.5}, latitude
        // first.
        for (const QPointF& punkt : ringe[i])
            ring.punkte.append({punkt.y(), punkt.x()});
        p.ringe.append(std::move(ring));
    }
    return p;
}

// One part of a multipolygon as a polygon of its own, in its system, to be measured alone.
geo::Geometry teilflaeche(const QList<QList<QPointF>>& ringe, geo::CoordinateSystem system)
{
    // The part goes through WKT, each ring in its own parentheses. 17 significant digits bring
    // every double back unchanged, so the measured part has exactly the stored coordinates.
    QStringList teile;
    for (const QList<QPointF>& ring : ringe) {
        QStringList punkte;
        for (const QPointF& p : ring)
            punkte << QString::number(p.x(), 'g', 17) + u' ' + QString::number(p.y(), 'g', 17);
        teile << u"("_s + punkte.join(u", "_s) + u")"_s;
    }
    return geo::fromWkt(u"POLYGON ("_s + teile.join(u", "_s) + u")"_s, system);
}

quint64 quadratmeter(const geo::Geometry& g, geo::CoordinateSystem messsystem)
{
    return quint64(std::llround(geo::areaSquareMetres(g, messsystem)));
}

} // namespace

// Geometries are not looked at here, so a plot offered in this list can still end up in
// `ohneGeometrie`.
std::vector<Exportschlag> ExportschlaegeLesen(const Database& db, int jahr)
{
    std::vector<Exportschlag> schlaege;
    for (const Schlagzeile& z : schlaegeDesJahres(db, jahr))
        schlaege.push_back({z.anbau, z.listenname});
    return schlaege;
}

// A chosen plot of the year ends in exactly one place: `geschrieben`, `ohneGeometrie` or `fehler`.
// Keys in `anbau` that the year's query does not return are passed over without a note.
Feldexport FelderAufbereiten(const Database& db, int jahr, const std::set<int>& anbau, Version version,
                             const QString& sprache)
{
    Feldexport aus;
    Taskdaten& d = aus.daten;
    d.version = version;
    d.softwarehersteller = u"Flurantis"_s;
    d.softwareversion = hersteller::versionText();
    d.sprache = sprache;

    Kennungen& ids = aus.ids;
    const bool v4 = version == Version::V4;
    {
        // Owner and business name stand in for each other: if only one is filled, customer and
        // farm both carry it. Both elements are created even without a record, since each
        // partfield needs their ids.
        auto rs = db.openRecordset(u"Select Betriebname, Inhabername from Allgemein"_s);
        const QString betrieb = rs->IsEOF() ? QString() : text(*rs, u"Betriebname"_s);
        const QString inhaber = rs->IsEOF() ? QString() : text(*rs, u"Inhabername"_s);
        d.kunde = {ids.naechste(u"CTR"_s), Bezeichnung(inhaber.isEmpty() ? betrieb : inhaber)};
        d.hof = {ids.naechste(u"FRM"_s), Bezeichnung(betrieb.isEmpty() ? inhaber : betrieb), d.kunde.id};
    }

    const std::map<int, geo::Geometry> geometrien = SchlaggeometrienLesen(db, jahr);
    const geo::CoordinateSystem messsystem = Messsystem(db);
    // An index, not a pointer, because appending to `d.kulturarten` may move its elements.
    std::map<int, qsizetype> kulturen;                 // crop key → index into d.kulturarten
    // Varieties are stored inside their crop type, so the same variety number under two crops
    // needs two entries.
    std::map<std::pair<int, int>, QString> sorten;     // (crop, variety) → CVT id
    for (const Schlagzeile& z : schlaegeDesJahres(db, jahr)) {
        if (!anbau.contains(z.anbau))
            continue;
        const auto g = geometrien.find(z.anbau);
        if (g == geometrien.end()) {
            aus.ohneGeometrie << z.listenname;
            continue;
        }
        // All geometry work that can fail comes before the first id or crop type is made for the
        // plot, so a skipped plot leaves nothing behind in the model.
        QList<QList<QList<QPointF>>> teileWgs84;
        std::vector<quint64> flaechen;
        try {
            teileWgs84 = geo::polygonParts(geo::transformed(g->second, geo::CoordinateSystem::wgs84()));
            // Version 3 with several parts needs one area per part, otherwise one area covers the
            // whole plot. Areas are measured on the stored geometry, boundaries come from the
            // transformed one; they are paired by index below, so both must list the parts in the
            // same order.
            if (version == Version::V3 && teileWgs84.size() > 1)
                for (const QList<QList<QPointF>>& teil : geo::polygonParts(g->second))
                    flaechen.push_back(quadratmeter(teilflaeche(teil, g->second.system), messsystem));
            else
                flaechen.push_back(quadratmeter(g->second, messsystem));
        } catch (const geo::GeoError& e) {
            // A missing module is no fault of this plot's geometry, so it ends the export instead
            // of being noted per plot.
            if (e.problem() == geo::GeoProblem::ModuleMissing)
                throw;
            aus.fehler.push_back({z.listenname, e});
            continue;
        }
        if (teileWgs84.isEmpty()) {
            aus.ohneGeometrie << z.listenname;   // a stored geometry that is no polygon gives no boundary
            continue;
        }

        Teilfeld t;
        t.code = Bezeichnung(z.code);
        t.kunde = d.kunde.id;
        t.hof = d.hof.id;
        if (z.kultur > 0) {
            // The size before the append is the index the new crop type will get: with two entries
            // present, the third is stored as 2.
            auto [k, neu] = kulturen.try_emplace(z.kultur, d.kulturarten.size());
            if (neu) {
                d.kulturarten.append({ids.naechste(u"CTP"_s), Bezeichnung(z.kulturname), {}});
                if (v4 && !z.eppo.isEmpty())
                    d.verknuepfungen.append({d.kulturarten.back().id, Verknuepfungswert(QString::fromLatin1(verknuepfung::Eppo), z.eppo)});
            }
            Kulturart& art = d.kulturarten[k->second];
            t.kulturart = art.id;
            if (z.sorte > 0) {
                auto [s, neueSorte] = sorten.try_emplace({z.kultur, z.sorte});
                if (neueSorte) {
                    s->second = ids.naechste(u"CVT"_s);
                    art.sorten.append({s->second, Bezeichnung(z.sortenname)});
                }
                t.sorte = s->second;
            }
        }
        // Reached only once a boundary exists, so `geschrieben` has no entry for skipped plots.
        Exportteilfeld& ziel = aus.geschrieben[z.anbau];
        ziel.feldstueck = z.feldstueck;
        ziel.feldstueckname = z.feldstueckname;
        ziel.feldstueckcode = z.feldstueckcode;
        if (v4) {
            t.id = ids.naechste(u"PFD"_s);
            ziel.teilfelder << t.id;
            d.verknuepfungen.append({t.id, Verknuepfungswert(QString::fromLatin1(verknuepfung::Schlag), QString::number(z.anbau))});
            t.name = Bezeichnung(z.name);
            t.flaeche = flaechen.front();
            for (const QList<QList<QPointF>>& teil : teileWgs84)
                t.polygone.append(polygonAus(teil));
            d.teilfelder.append(std::move(t));
        } else {
            // Version 3 holds one polygon per partfield: each part is a partfield of its own, named by its number.
            for (qsizetype i = 0; i < teileWgs84.size(); ++i) {
                Teilfeld teil = t;
                teil.id = ids.naechste(u"PFD"_s);
                // The name's limit shrinks by the suffix's length, 4 for " (2)", so a long name is
                // cut before the number and the parts stay distinguishable.
                const QString nummer = teileWgs84.size() > 1 ? u" (%1)"_s.arg(i + 1) : QString();
                teil.name = Bezeichnung(z.name, BezeichnungLaenge - int(nummer.size())) + nummer;
                teil.flaeche = flaechen[size_t(i)];
                teil.polygone = {polygonAus(teileWgs84[i])};
                ziel.teilfelder << teil.id;
                d.teilfelder.append(std::move(teil));
            }
        }
        // Counts plots, not partfields: a plot of three parts adds 1 in version 3 too.
        ++aus.schlaege;
    }
    return aus;
}

} // namespace fq::taskdata
