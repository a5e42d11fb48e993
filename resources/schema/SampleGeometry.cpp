#include "resources/schema/SampleGeometry.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/geo/Geometry.h"

#include <QHash>

#include <cmath>

namespace fq::schema {

namespace {

constexpr int Austria = 31287;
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

void addGeometry(Database& db, Recordset& rows, int year, int piece, int plot, const Rectangle& shape)
{
    rows.AddNew();
    rows.Fields(QStringLiteral("Jahr")).setValue(Variant::integer(std::int16_t(year)));
    rows.Fields(QStringLiteral("Feldstück")).setValue(piece);
    rows.Fields(QStringLiteral("Anbau")).setValue(plot);
    rows.Fields(QStringLiteral("EPSG")).setValue(Austria);
    rows.Fields(QStringLiteral("Kennung")).setValue(QString());
    rows.Fields(QStringLiteral("Schlag")).setValue(QString());
    rows.Fields(QStringLiteral("Teilschlag")).setValue(QString());
    rows.Fields(QStringLiteral("Quelldatei")).setValue(QString());
    rows.Fields(QStringLiteral("Importdatum")).setValue(QString());
    rows.Update();
    rows.MoveLast();
    db.setBinary(QStringLiteral("Geometrien"), QStringLiteral("Geometrie"), QStringLiteral("Lnummer"),
                 rows.Fields(QStringLiteral("Lnummer")).Value(), geo::fromWkt(shape.wkt(), Austria).wkb);
}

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
    auto rows = db.openRecordset(QStringLiteral("Select * from Geometrien"));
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
            addGeometry(db, *rows, year, piece, 0, *it);
            nextStrip = it->x;
            lastYear = year;
            lastPiece = piece;
        }
        const double width = plots->Fields(3).Value().toDouble() * 10000.0 / it->height;
        addGeometry(db, *rows, year, piece, plots->Fields(0).Value().toLong(), {nextStrip, it->y, width, it->height});
        nextStrip += width;
    }
    all.commit();
}

} // namespace fq::schema
