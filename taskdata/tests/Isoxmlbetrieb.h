#pragma once

// The task-data tests' farm: the sample farm with its shipped polygons taken away and three plots of 2026 given
// polygons a swap of latitude and longitude would change (a strip three times as long east-west as north-south, a
// square with a hole, a plot of two parts of different shapes), one plot without a polygon, and one with a polygon
// that the tests leave unchosen. Each plot of another field piece, so that their names differ.

#include "map/tests/Kartenbetrieb.h"
#include "masterdata/tests/StammdatenTest.h"
#include "resources/schema/GeometryRows.h"
#include "taskdata/Feldexport.h"

#include <set>
#include <vector>

namespace fq::test {

struct Isoxmlschlag {
    const char* rolle;
    const char* wkt;   // in Austria's Lambert projection; nullptr: no polygon
};
inline constexpr Isoxmlschlag Isoxmlschlaege[] = {
    {"strip", "POLYGON ((600000 400000, 600300 400000, 600300 400100, 600000 400100, 600000 400000))"},
    {"hole", "POLYGON ((601000 400000, 601200 400000, 601200 400200, 601000 400200, 601000 400000), "
             "(601050 400050, 601050 400100, 601120 400100, 601120 400050, 601050 400050))"},
    {"two parts", "MULTIPOLYGON (((602000 400000, 602100 400000, 602100 400050, 602000 400050, 602000 400000)), "
                  "((602300 400000, 602400 400000, 602400 400080, 602300 400000)))"},
    {"no polygon", nullptr},
    {"not chosen", "POLYGON ((603000 400000, 603100 400000, 603100 400100, 603000 400100, 603000 400000))"},
};
inline constexpr int Gewaehlte = 4;   // the first four are chosen

class Isoxmlbetrieb : public StammdatenTest {
protected:
    Isoxmlbetrieb() : StammdatenTest(Vorlage::Demobetrieb)
    {
        KartengeometrieLeeren(db);
        std::set<int> stuecke;
        for (const Kartenschlag& k : Kartenschlaege(db))
            if (stuecke.insert(k.feldstueck).second && schlaege.size() < std::size(Isoxmlschlaege))
                schlaege.push_back(k);
        auto rs = db.openRecordset(QStringLiteral("Select * from Geometrien where Lnummer = 0"));
        for (size_t i = 0; i < schlaege.size(); ++i)
            if (Isoxmlschlaege[i].wkt)
                schema::appendGeometry(db, *rs, {2026, schlaege[i].feldstueck, schlaege[i].anbau, farmPolygon(i)});
    }

    geo::Geometry farmPolygon(size_t i) const
    {
        return geo::fromWkt(QString::fromLatin1(Isoxmlschlaege[i].wkt), geo::CoordinateSystem::austriaLambert());
    }
    std::set<int> gewaehlt() const
    {
        std::set<int> g;
        for (int i = 0; i < Gewaehlte; ++i)
            g.insert(schlaege[size_t(i)].anbau);
        return g;
    }
    // A cropping record's field as the farm holds it.
    QString feld(int anbau, const QString& name)
    {
        auto rs = db.openRecordset(QStringLiteral("Select * from Anbau where Lnummer = ?"), {Variant(anbau)});
        return Trim(CStr(Nz(rs->Fields(name).Value(), QString())));
    }
    // The plot's name on the terminal: its field piece's and its own, as the farm's lists give them.
    QString designator(int anbau)
    {
        return QStringList{feld(anbau, QStringLiteral("feldstückbezeichnung")), feld(anbau, QStringLiteral("Teilbezeichnung"))}
            .join(u' ')
            .simplified();
    }

    std::vector<Kartenschlag> schlaege;
};

} // namespace fq::test
