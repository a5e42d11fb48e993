#pragma once

// The map tests' farm: the plots of the sample farm's actual plan of 2026, its shipped polygons taken away, and square
// polygons stored for them as an import stores them (a row of `Geometrien` in Austria's Lambert projection with its WKB).

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/geo/Geometry.h"
#include "platform/runtime/Conversions.h"

#include <QString>
#include <vector>

namespace fq::test {

struct Kartenschlag {
    int anbau = 0;
    int feldstueck = 0;
    int kultur = 0;
    QString name;
};

// The polygons the sample farm ships removed, so that a test's own squares are all its map holds.
inline void KartengeometrieLeeren(Database& db)
{
    Transaction loeschen(db);
    {
        auto rs = db.openRecordset(QStringLiteral("Select * from Geometrien"));
        for (; !rs->IsEOF(); rs->MoveNext())
            rs->Delete();
    }
    loeschen.commit();
}

// The main-crop plots of the actual plan of 2026, in the plan's order.
inline std::vector<Kartenschlag> Kartenschlaege(Database& db)
{
    std::vector<Kartenschlag> s;
    auto rs = db.openRecordset(QStringLiteral("Select Lnummer, feldstück, kultur, feldstückbezeichnung from Anbau where "
                                              "Jahr = 2026 and Variante = 0 and frucht = 1 order by feldstücknummer, Teil"));
    for (; !rs->IsEOF(); rs->MoveNext())
        s.push_back({CLng(rs->Fields(0).Value()), CLng(rs->Fields(1).Value()), CLng(rs->Fields(2).Value()),
                     Trim(CStr(rs->Fields(3).Value()))});
    return s;
}

// A square of `seite` metres with its south-west corner at (x, y), for the plot `anbau` of 2026 (0: the field
// piece's own geometry).
inline void Kartengeometrie(Database& db, int anbau, int feldstueck, double x, double y, double seite = 200)
{
    const QString wkt = QStringLiteral("POLYGON ((%1 %2, %3 %2, %3 %4, %1 %4, %1 %2))")
                            .arg(x, 0, 'f', 1)
                            .arg(y, 0, 'f', 1)
                            .arg(x + seite, 0, 'f', 1)
                            .arg(y + seite, 0, 'f', 1);
    const geo::Geometry g = geo::fromWkt(wkt, 31287);
    // The row and its bytes together, as an import writes them.
    Transaction schreiben(db);
    auto rs = db.openRecordset(QStringLiteral("Select * from Geometrien"));
    rs->AddNew();
    rs->Fields(QStringLiteral("Jahr")).setValue(Variant(std::int16_t(2026)));
    rs->Fields(QStringLiteral("Feldstück")).setValue(Variant(feldstueck));
    rs->Fields(QStringLiteral("Anbau")).setValue(Variant(anbau));
    rs->Fields(QStringLiteral("EPSG")).setValue(Variant(31287));
    rs->Update();
    auto neu = db.openRecordset(QStringLiteral("Select max(Lnummer) from Geometrien"));
    db.setBinary(QStringLiteral("Geometrien"), QStringLiteral("Geometrie"), QStringLiteral("Lnummer"), neu->Fields(0).Value(),
                 g.wkb);
    rs.reset();
    neu.reset();
    schreiben.commit();
}

} // namespace fq::test
