#include "data/Schlaglage.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/geo/Geometry.h"
#include "platform/runtime/Conversions.h"

namespace fq {

std::map<int, Schlaglage> SchlaglagenLesen(const Database& db, const std::set<int>& anbau)
{
    std::map<int, Schlaglage> lagen;
    const auto text = [](Recordset& rs, const char* feld) {
        return Trim(CStr(Nz(rs.Fields(QString::fromUtf8(feld)).Value(), QString())));
    };
    for (const int schluessel : anbau) {
        if (schluessel == 0)
            continue;   // Anbau 0 is a field piece's own polygon, no plot's
        const auto bytes = db.binaryValues(QStringLiteral("Geometrien"), QStringLiteral("Geometrie"),
                                           QStringLiteral("Lnummer"), QStringLiteral("Anbau"), Variant(schluessel));
        // A plot holds one geometry; should an import have left more, the first stands, as the map draws it.
        for (const auto& [lnummer, wkb] : bytes) {
            if (wkb.isEmpty())
                continue;
            auto rs = db.openRecordset(
                QStringLiteral("SELECT EPSG, Kennung, Schlag, Teilschlag FROM Geometrien WHERE Lnummer = ?"), {lnummer});
            if (rs->IsEOF())
                continue;
            try {
                const QPointF mitte = geo::centroidWgs84({wkb, CLng(Nz(rs->Fields(0).Value(), 0))});
                lagen[schluessel] = {text(*rs, "Kennung"), text(*rs, "Schlag"), text(*rs, "Teilschlag"), mitte.y(),
                                     mitte.x()};
                break;
            } catch (const geo::GeoError&) {
                // No centroid, no place to name: the plot counts as without a geometry.
            }
        }
    }
    return lagen;
}

} // namespace fq
