#include "data/Geometriepruefung.h"

#include "data/Geometrieimport.h"
#include "platform/db/Recordset.h"
#include "platform/geo/Geometry.h"

#include <QHash>
#include <QSet>

namespace fq {

namespace {

constexpr double QuadratmeterJeHektar = 10000.0;

struct Polygon {
    int feldstueck = 0;
    int anbau = 0;
    double erfasst = 0;
    geo::Geometry geometrie;
};

} // namespace

QList<Geometriemangel> GeometriePruefen(const Database& db, int jahr)
{
    const Variant jahrWert = Variant::integer(std::int16_t(jahr));
    QHash<int, QByteArray> wkb;
    for (const auto& [schluessel, bytes] :
         db.binaryValues(QStringLiteral("Geometrien"), QStringLiteral("Geometrie"), QStringLiteral("Lnummer"), QStringLiteral("Jahr"), jahrWert))
        wkb.insert(schluessel.toLong(), bytes);
    QList<Polygon> schlaege;
    QHash<int, Polygon> feldstuecke;
    auto rs = db.openRecordset(
        QStringLiteral("Select g.Lnummer, g.Feldstück, g.Anbau, g.EPSG, f.fläche, a.teilfläche from (Geometrien g left join "
                       "Feldstücke f on f.Lnummer = g.Feldstück) left join Anbau a on a.Lnummer = g.Anbau "
                       "where g.Jahr = ? order by g.Feldstück, g.Anbau"),
        {jahrWert});
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QByteArray bytes = wkb.value(rs->Fields(0).Value().toLong());
        if (bytes.isEmpty())
            continue;
        const auto zahl = [&](int i) { return rs->Fields(i).Value().isNull() ? 0.0 : rs->Fields(i).Value().toDouble(); };
        Polygon p{int(zahl(1)), int(zahl(2)), 0, {bytes, int(zahl(3))}};
        p.erfasst = p.anbau == 0 ? zahl(4) : zahl(5);
        if (p.anbau == 0)
            feldstuecke.insert(p.feldstueck, p);
        else
            schlaege.append(p);
    }

    const int messsystem = Messsystem(db);
    QList<Geometriemangel> maengel;
    QList<geo::Geometry> gueltige;
    QList<const Polygon*> zuGueltigen;
    const auto messen = [&](const Polygon& p) {
        // A polygon in a system PROJ does not know cannot be measured; the others are checked all the same.
        if (!geo::isKnownSystem(p.geometrie.epsg)) {
            maengel.append({Geometriebefund::SystemUnbekannt, p.feldstueck, p.anbau, 0, 0, 0, {}, p.geometrie.epsg});
            return false;
        }
        if (const std::optional<geo::Invalidity> grund = geo::invalidity(p.geometrie)) {
            maengel.append({Geometriebefund::Ungueltig, p.feldstueck, p.anbau, 0, 0, 0, *grund});
            return false;
        }
        const double flaeche = geo::areaSquareMetres(p.geometrie, messsystem) / QuadratmeterJeHektar;
        if (FlaecheWeichtAb(p.erfasst, flaeche))
            maengel.append({Geometriebefund::FlaecheWeichtAb, p.feldstueck, p.anbau, 0, p.erfasst, flaeche, {}});
        return true;
    };
    QSet<int> gueltigeFeldstuecke;
    for (const Polygon& f : feldstuecke)
        if (messen(f))
            gueltigeFeldstuecke.insert(f.feldstueck);
    for (const Polygon& s : schlaege) {
        if (!messen(s))
            continue;
        gueltige.append(s.geometrie);
        zuGueltigen.append(&s);
        if (gueltigeFeldstuecke.contains(s.feldstueck)) {
            const double aussen = geo::outsideSquareMetres(s.geometrie, feldstuecke.value(s.feldstueck).geometrie);
            if (aussen > GeringsteAbweichungQuadratmeter)
                maengel.append({Geometriebefund::AusserhalbFeldstueck, s.feldstueck, s.anbau, 0, 0, aussen / QuadratmeterJeHektar, {}});
        }
    }
    for (const geo::Overlap& o : geo::overlaps(gueltige, GeringsteAbweichungQuadratmeter)) {
        const Polygon& a = *zuGueltigen[o.first];
        const Polygon& b = *zuGueltigen[o.second];
        maengel.append({Geometriebefund::Ueberlappung, a.feldstueck, a.anbau, b.anbau, 0, o.squareMetres / QuadratmeterJeHektar, {}});
    }
    return maengel;
}

int Messsystem(const Database& db)
{
    auto rs = db.openRecordset(QStringLiteral("Select EPSG from Geometrien where EPSG > 0 order by Lnummer"));
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const int epsg = int(rs->Fields(0).Value().toLong());
        if (geo::isKnownSystem(epsg) && geo::isProjected(epsg))
            return epsg;
    }
    return 0;
}

} // namespace fq
