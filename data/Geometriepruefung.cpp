/*
 * Reads the polygons stored for one crop year and returns the findings about them as a list. Field
 * pieces are measured before plots, because a plot is compared only with a field piece that came
 * through its own checks. Plots that come through are gathered in one common system, and the
 * search for overlaps runs over them last. A failed conversion becomes a finding, while other
 * errors end the whole check.
 */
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
    // The polygons' bytes are fetched apart from the other columns and joined to them by Lnummer;
    // a row without bytes is passed over below without a finding.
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
        // The left joins keep a polygon whose field piece or plot has no row; its missing numbers
        // read as 0.
        const auto zahl = [&](int i) { return rs->Fields(i).Value().isNull() ? 0.0 : rs->Fields(i).Value().toDouble(); };
        Polygon p{int(zahl(1)), int(zahl(2)), 0, {bytes, geo::CoordinateSystem(int(zahl(3)))}};
        p.erfasst = p.anbau == 0 ? zahl(4) : zahl(5);
        if (p.anbau == 0)
            feldstuecke.insert(p.feldstueck, p);
        else
            schlaege.append(p);
    }

    const geo::CoordinateSystem messsystem = Messsystem(db);
    QList<Geometriemangel> maengel;
    QList<geo::Geometry> gueltige;
    // Runs parallel to gueltige, so that an overlap's two indexes lead back to the plots. The
    // pointers reach into schlaege, which must not grow or shrink from here on.
    QList<const Polygon*> zuGueltigen;
    // One polygon the module cannot bring into a system is named with its plot; the list goes on with the rest.
    const auto umrechenbar = [&](const Polygon& p, geo::CoordinateSystem ziel, const auto& schritt) {
        try {
            schritt();
            return true;
        } catch (const geo::GeoError& fehler) {
            if (fehler.problem() != geo::GeoProblem::TransformFailed)
                throw;
            maengel.append({Geometriebefund::NichtUmrechenbar, p.feldstueck, p.anbau, 0, 0, 0, {}, p.geometrie.system, ziel});
            return false;
        }
    };
    const auto messen = [&](const Polygon& p) {
        // A polygon in a system PROJ does not know cannot be measured; the others are checked all the same.
        if (!p.geometrie.system.isKnown()) {
            maengel.append({Geometriebefund::SystemUnbekannt, p.feldstueck, p.anbau, 0, 0, 0, {}, p.geometrie.system});
            return false;
        }
        if (const std::optional<geo::Invalidity> grund = geo::invalidity(p.geometrie)) {
            maengel.append({Geometriebefund::Ungueltig, p.feldstueck, p.anbau, 0, 0, 0, *grund});
            return false;
        }
        // Recorded areas are in hectares, so 25000 m² becomes 2.5 before the comparison.
        double flaeche = 0;
        if (!umrechenbar(p, messsystem, [&] { flaeche = geo::areaSquareMetres(p.geometrie, messsystem) / QuadratmeterJeHektar; }))
            return false;
        if (FlaecheWeichtAb(p.erfasst, flaeche))
            maengel.append({Geometriebefund::FlaecheWeichtAb, p.feldstueck, p.anbau, 0, p.erfasst, flaeche, {}});
        // A deviating area is reported but does not disqualify the polygon, which still takes part
        // in the later checks.
        return true;
    };
    QSet<int> gueltigeFeldstuecke;
    for (const Polygon& f : feldstuecke)
        if (messen(f))
            gueltigeFeldstuecke.insert(f.feldstueck);
    for (const Polygon& s : schlaege) {
        if (!messen(s))
            continue;
        // The overlaps are measured in the first plot's system: each plot is brought into it here, so that one that
        // cannot be is named and left out rather than ending the search for all.
        geo::Geometry imGemeinsamen = s.geometrie;
        // The first plot to get this far sets the system, so its own conversion has the same
        // source and target.
        const geo::CoordinateSystem gemeinsam = gueltige.isEmpty() ? s.geometrie.system : gueltige.first().system;
        if (!umrechenbar(s, gemeinsam, [&] { imGemeinsamen = geo::transformed(s.geometrie, gemeinsam); }))
            continue;
        gueltige.append(imGemeinsamen);
        zuGueltigen.append(&s);
        if (gueltigeFeldstuecke.contains(s.feldstueck)) {
            const Polygon& stueck = feldstuecke[s.feldstueck];
            double aussen = 0;
            // The field piece is passed here, so a failed conversion is reported under it, with
            // anbau 0 and the plot's system as the target. Only after success is aussen read: 250
            // m² is reported as 0.025 ha, exactly 1 m² not at all.
            if (umrechenbar(stueck, s.geometrie.system,
                            [&] { aussen = geo::outsideSquareMetres(s.geometrie, stueck.geometrie); })
                && aussen > GeringsteAbweichungQuadratmeter)
                maengel.append({Geometriebefund::AusserhalbFeldstueck, s.feldstueck, s.anbau, 0, 0, aussen / QuadratmeterJeHektar, {}});
        }
    }
    for (const geo::Overlap& o : geo::overlaps(gueltige, GeringsteAbweichungQuadratmeter)) {
        const Polygon& a = *zuGueltigen[o.first];
        const Polygon& b = *zuGueltigen[o.second];
        // The finding carries the first plot's field piece only; the second plot is known by its
        // Lnummer.
        maengel.append({Geometriebefund::Ueberlappung, a.feldstueck, a.anbau, b.anbau, 0, o.squareMetres / QuadratmeterJeHektar, {}});
    }
    return maengel;
}

geo::CoordinateSystem Messsystem(const Database& db)
{
    // Looks across all years; the order by Lnummer keeps the choice stable while the rows are
    // unchanged.
    auto rs = db.openRecordset(QStringLiteral("Select EPSG from Geometrien where EPSG > 0 order by Lnummer"));
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const geo::CoordinateSystem system(int(rs->Fields(0).Value().toLong()));
        if (system.isProjected())
            return system;
    }
    return {};
}

} // namespace fq
