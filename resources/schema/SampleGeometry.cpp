#include "resources/schema/SampleGeometry.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/geo/Geometry.h"
#include "resources/schema/GeometryRows.h"

#include <QHash>

#include <cmath>

namespace fq::schema {

namespace {

constexpr geo::CoordinateSystem Austria = geo::CoordinateSystem::austriaLambert();
constexpr double WestOfVillage = 655000;    // easting of the grid's south-west corner
constexpr double SouthOfVillage = 468000;   // northing
constexpr int PiecesPerRow = 5;
constexpr double CellWidth = 450;           // a 5.1 ha piece, twice as long as wide, is 320 m by 160 m
constexpr double CellHeight = 250;

struct Rectangle {
    double x = 0, y = 0, width = 0, height = 0;

    QString wkt() const
    {
        return QStringLiteral("POLYGON ((%1 %2, %3 %2, %3 %4, %1 %4, %1 %2))")
            .arg(x, 0, 'f', 4).arg(y, 0, 'f', 4).arg(x + width, 0, 'f', 4).arg(y + height, 0, 'f', 4);
    }
};

} // namespace

void writeSampleGeometry(const QString& path)
{
    Database db = Database::open(path);
    Transaction all(db);
    QHash<int, Rectangle> pieces;
    int placed = 0;
    for (auto fs = db.openRecordset(QStringLiteral("Select Lnummer, fläche from Feldstücke where Aktiv <> 0 and nummer > 0 order by nummer"));
         !fs->IsEOF(); fs->MoveNext()) {
        const double area = fs->Fields(1).Value().toDouble() * 10000.0;
        const double width = std::sqrt(2.0 * area);
        pieces.insert(fs->Fields(0).Value().toLong(),
                      {WestOfVillage + (placed % PiecesPerRow) * CellWidth, SouthOfVillage + (placed / PiecesPerRow) * CellHeight,
                       width, area / width});
        ++placed;
    }
    auto rows = db.openRecordset(QStringLiteral("Select * from Geometrien where Lnummer = 0"));
    int lastYear = 0, lastPiece = 0;
    double nextStrip = 0;
    for (auto plots = db.openRecordset(QStringLiteral("Select Lnummer, Jahr, feldstück, teilfläche from Anbau "
                                                      "where Variante = 0 and frucht = 1 order by Jahr, feldstück, Teil"));
         !plots->IsEOF(); plots->MoveNext()) {
        const int year = plots->Fields(1).Value().toLong();
        const int piece = plots->Fields(2).Value().toLong();
        const auto it = pieces.constFind(piece);
        if (it == pieces.constEnd())
            continue;
        if (year != lastYear || piece != lastPiece) {
            appendGeometry(db, *rows, {year, piece, 0, geo::fromWkt(it->wkt(), Austria)});
            nextStrip = it->x;
            lastYear = year;
            lastPiece = piece;
        }
        const double width = plots->Fields(3).Value().toDouble() * 10000.0 / it->height;
        const Rectangle strip{nextStrip, it->y, width, it->height};
        appendGeometry(db, *rows, {year, piece, int(plots->Fields(0).Value().toLong()), geo::fromWkt(strip.wkt(), Austria)});
        nextStrip += width;
    }
    all.commit();
}

} // namespace fq::schema
