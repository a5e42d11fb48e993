#pragma once

// The large farm of the benchmarks that handle a year's plots with their polygons, drawn as the geometry import's
// benchmark draws its farm: 2,500 field pieces of four plots each at full size, the plots of 2026 main crops of one
// hectare, each a circle of 40 points on a grid in Austria's Lambert projection.

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/geo/Geometry.h"

#include <QStringList>
#include <cmath>
#include <vector>

namespace fq::bench {

inline constexpr int SchlaegeJeFeldstueck = 4;

// A plot of one hectare, a circle of 40 points, the `i`-th on a grid.
inline geo::Geometry Kreisschlag(int i)
{
    const double r = std::sqrt(10000.0 / M_PI);
    const double cx = 600000 + (i % 100) * 150.0, cy = 480000 + (i / 100) * 150.0;
    QStringList punkte;
    for (int k = 0; k <= 40; ++k) {
        const double w = 2 * M_PI * (k % 40) / 40;
        punkte << QStringLiteral("%1 %2").arg(cx + r * std::cos(w), 0, 'f', 3).arg(cy + r * std::sin(w), 0, 'f', 3);
    }
    return geo::fromWkt(QStringLiteral("POLYGON ((%1))").arg(punkte.join(QStringLiteral(", "))), geo::CoordinateSystem::austriaLambert());
}

struct Grossbetrieb {
    std::vector<int> feldstuecke;   // Lnummer, in order
    std::vector<int> schlaege;      // Lnummer of the cropping records, in order
};

// Appends `anzahl` / 4 field pieces (number, name, aid-application number, 4 ha) and `anzahl` main-crop plots of 2026
// (part, name, aid-application plot number, 1 ha) in the caller's transaction.
inline Grossbetrieb GrossbetriebFuellen(Database& db, int anzahl)
{
    Grossbetrieb b;
    auto fs = db.openRecordset(QStringLiteral("Select * from Feldstücke"));
    for (int f = 0; f < anzahl / SchlaegeJeFeldstueck; ++f) {
        fs->AddNew();
        fs->Fields(QStringLiteral("Aktiv")).setValue(Variant::integer(1));
        fs->Fields(QStringLiteral("nummer")).setValue(Variant::integer(std::int16_t(f + 1)));
        fs->Fields(QStringLiteral("bezeichnung")).setValue(QStringLiteral("Feldstück %1").arg(f + 1));
        fs->Fields(QStringLiteral("MFANummer")).setValue(f + 1);
        fs->Fields(QStringLiteral("fläche")).setValue(4.0);
        fs->Update();
        fs->MoveLast();
        b.feldstuecke.push_back(fs->Fields(QStringLiteral("Lnummer")).Value().toLong());
    }
    auto an = db.openRecordset(QStringLiteral("Select * from Anbau"));
    for (int i = 0; i < anzahl; ++i) {
        an->AddNew();
        an->Fields(QStringLiteral("Jahr")).setValue(Variant::integer(2026));
        an->Fields(QStringLiteral("Variante")).setValue(Variant::integer(0));
        an->Fields(QStringLiteral("feldstück")).setValue(b.feldstuecke[size_t(i / SchlaegeJeFeldstueck)]);
        an->Fields(QStringLiteral("feldstückbezeichnung")).setValue(QStringLiteral("Feldstück %1").arg(i / SchlaegeJeFeldstueck + 1));
        an->Fields(QStringLiteral("Teil")).setValue(Variant::integer(std::int16_t(i % SchlaegeJeFeldstueck + 1)));
        an->Fields(QStringLiteral("Teilbezeichnung")).setValue(QString::number(i % SchlaegeJeFeldstueck + 1));
        an->Fields(QStringLiteral("frucht")).setValue(Variant::integer(1));
        an->Fields(QStringLiteral("MFASchlagnummer")).setValue(i + 1);
        an->Fields(QStringLiteral("teilfläche")).setValue(Currency::fromDouble(1.0));
        an->Update();
        an->MoveLast();
        b.schlaege.push_back(an->Fields(QStringLiteral("Lnummer")).Value().toLong());
    }
    return b;
}

} // namespace fq::bench
