/*
 * Joins two reads of the same table by row key, one for cropping record and coordinate system, one
 * for the polygon bytes, and keeps one geometry per record.
 */
#include "data/Schlaggeometrien.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"

namespace fq {

std::map<int, geo::Geometry> SchlaggeometrienLesen(const Database& db, int jahr)
{
    const Variant j{std::int16_t(jahr)};
    std::map<int, std::pair<int, geo::CoordinateSystem>> zeilen;   // by the geometry row: the record and the system
    auto rs = db.openRecordset(
        QStringLiteral("Select Lnummer, Anbau, EPSG from Geometrien where Jahr = ? and Anbau <> 0"), {j});
    for (; !rs->IsEOF(); rs->MoveNext())
        zeilen[CLng(rs->Fields(0).Value())] = {CLng(Nz(rs->Fields(1).Value(), 0)),
                                              geo::CoordinateSystem(CLng(Nz(rs->Fields(2).Value(), 0)))};
    std::map<int, std::pair<int, geo::Geometry>> erste;   // by record: the lowest geometry row and its geometry
    for (const auto& [lnummer, wkb] :
         db.binaryValues(QStringLiteral("Geometrien"), QStringLiteral("Geometrie"), QStringLiteral("Lnummer"), QStringLiteral("Jahr"), j)) {
        const int zeile = CLng(lnummer);
        const auto z = zeilen.find(zeile);
        // The byte read filters by year alone, so rows with Anbau 0 come too and drop out here.
        // Empty rows must go before the insert, or one could displace a later row that has bytes.
        if (z == zeilen.end() || wkb.isEmpty())
            continue;
        const auto [stelle, neu] = erste.try_emplace(z->second.first, zeile, geo::Geometry{wkb, z->second.second});
        // Makes the result independent of read order: for one record, row 12 followed by row 7
        // ends with 7, and 7 followed by 12 keeps 7.
        if (!neu && zeile < stelle->second.first)
            stelle->second = {zeile, geo::Geometry{wkb, z->second.second}};
    }
    std::map<int, geo::Geometry> geometrien;
    for (auto& [anbau, g] : erste)
        geometrien.emplace(anbau, std::move(g.second));
    return geometrien;
}

} // namespace fq
