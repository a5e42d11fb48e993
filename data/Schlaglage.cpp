#include "data/Schlaglage.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/geo/Geometry.h"
#include "platform/runtime/Conversions.h"

#include <QStringList>

namespace fq {

namespace {

QString Text(Recordset& rs, const char* feld)
{
    return Trim(CStr(Nz(rs.Fields(QString::fromUtf8(feld)).Value(), QString())));
}

// The plot as the farm's lists name it: its field piece's number and name, then its part's name, or its part's
// number where the field piece is divided.
QString Schlagname(const Database& db, int anbau)
{
    auto rs = db.openRecordset(QStringLiteral("SELECT f.nummer, f.bezeichnung, a.Teil, a.Teilbezeichnung FROM Anbau a "
                                              "LEFT JOIN Feldstücke f ON f.Lnummer = a.feldstück WHERE a.Lnummer = ?"),
                               {Variant(anbau)});
    if (rs->IsEOF())
        return QString::number(anbau);
    QString teil = Text(*rs, "Teilbezeichnung");
    if (teil.isEmpty() && CLng(Nz(rs->Fields(QStringLiteral("Teil")).Value(), 0)) > 0)
        teil = Text(*rs, "Teil");
    return QStringList{Text(*rs, "nummer"), Text(*rs, "bezeichnung"), teil}.join(u' ').simplified();
}

} // namespace

Schlaglagen SchlaglagenLesen(const Database& db, const std::set<int>& anbau)
{
    Schlaglagen gelesen;
    for (const int schluessel : anbau) {
        if (schluessel == 0)
            continue;   // Anbau 0 is a field piece's own polygon, no plot's
        // A plot holds one geometry; should an import have left more, the first stands, as the map draws it.
        auto rs = db.openRecordset(QStringLiteral("SELECT Lnummer, EPSG, Kennung, Schlag, Teilschlag, Breite, Laenge "
                                                  "FROM Geometrien WHERE Anbau = ? ORDER BY Lnummer"),
                                   {Variant(schluessel)});
        for (; !rs->IsEOF(); rs->MoveNext()) {
            const Variant breite = rs->Fields(QStringLiteral("Breite")).Value();
            const Variant laenge = rs->Fields(QStringLiteral("Laenge")).Value();
            Schlaglage lage{Text(*rs, "Kennung"), Text(*rs, "Schlag"), Text(*rs, "Teilschlag")};
            if (!breite.isNull() && !laenge.isNull()) {
                lage.breite = breite.toDouble();
                lage.laenge = laenge.toDouble();
                gelesen.lagen[schluessel] = lage;
                break;
            }
            // A row of an import before the stored centroids: computed from the polygon, through the geometry module.
            const Variant lnummer = rs->Fields(QStringLiteral("Lnummer")).Value();
            const auto bytes = db.binaryValues(QStringLiteral("Geometrien"), QStringLiteral("Geometrie"),
                                               QStringLiteral("Lnummer"), QStringLiteral("Lnummer"), lnummer);
            if (bytes.empty() || bytes.front().second.isEmpty())
                continue;
            try {
                const QPointF mitte = geo::centroidWgs84(
                    {bytes.front().second, geo::CoordinateSystem(CLng(Nz(rs->Fields(QStringLiteral("EPSG")).Value(), 0)))});
                lage.breite = mitte.y();
                lage.laenge = mitte.x();
                gelesen.lagen[schluessel] = lage;
            } catch (const geo::GeoError& fehler) {
                gelesen.fehler.push_back({schluessel, Schlagname(db, schluessel), fehler});
            }
            break;
        }
    }
    return gelesen;
}

} // namespace fq
