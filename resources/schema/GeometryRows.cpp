#include "resources/schema/GeometryRows.h"

#include "platform/db/Recordset.h"

namespace fq::schema {

void appendGeometry(Database& db, Recordset& rows, const GeometryRow& row)
{
    rows.AddNew();
    rows.Fields(QStringLiteral("Jahr")).setValue(Variant::integer(std::int16_t(row.year)));
    rows.Fields(QStringLiteral("Feldstück")).setValue(row.fieldPiece);
    rows.Fields(QStringLiteral("Anbau")).setValue(row.plot);
    rows.Fields(QStringLiteral("EPSG")).setValue(row.geometry.system.epsg());
    rows.Fields(QStringLiteral("Kennung")).setValue(row.identifier.left(40));
    rows.Fields(QStringLiteral("Schlag")).setValue(row.plotNumber.left(20));
    rows.Fields(QStringLiteral("Teilschlag")).setValue(row.subPlot.left(20));
    rows.Fields(QStringLiteral("Quelldatei")).setValue(row.sourceFile.left(255));
    rows.Fields(QStringLiteral("Importdatum")).setValue(row.importDate);
    // The centroid for the records that name the plot's place; a geometry that gives none (no known system, empty)
    // leaves the fields empty, and the reader names why.
    try {
        const QPointF centre = row.centroid ? *row.centroid : geo::centroidWgs84(row.geometry);
        rows.Fields(QStringLiteral("Breite")).setValue(centre.y());
        rows.Fields(QStringLiteral("Laenge")).setValue(centre.x());
    } catch (const geo::GeoError&) {
    }
    rows.Update();
    rows.MoveLast();
    db.setBinary(QStringLiteral("Geometrien"), QStringLiteral("Geometrie"), QStringLiteral("Lnummer"),
                 rows.Fields(QStringLiteral("Lnummer")).Value(), row.geometry.wkb);
}

} // namespace fq::schema
