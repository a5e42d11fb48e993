#pragma once

// One row of `Geometrien`, the polygon of a field piece (`Anbau` 0) or a plot in a crop year with its centroid in
// WGS 84 (the one the import's measuring found, else computed as the row is written), as the import and the sample
// farm's generator write it: the fields through a recordset, the WKB through
// Database::setBinary, since no recordset writes a long binary field.

#include "platform/db/Database.h"
#include "platform/geo/Geometry.h"

#include <QPointF>
#include <QString>

#include <optional>

namespace fq {
class Recordset;
}

namespace fq::schema {

struct GeometryRow {
    int year = 0;
    int fieldPiece = 0;     // Lnummer of the field piece
    int plot = 0;           // Lnummer of the plot, 0 for the field piece's own polygon
    geo::Geometry geometry;
    QString identifier{};   // the agency's (FS_KENNUNG, FLIK), cut to the field's 40 characters
    QString plotNumber{};   // Schlag, 20 characters
    QString subPlot{};      // Teilschlag, 20 characters
    QString sourceFile{};   // 255 characters
    QString importDate{};   // "yyyymmdd", empty for none
    std::optional<QPointF> centroid{};   // in WGS 84, where the caller measured it already; else computed here
};

// Appends the row through `rows`, a recordset over the table (any of its rows, or none).
void appendGeometry(Database& db, Recordset& rows, const GeometryRow& row);

} // namespace fq::schema
