#pragma once

// The polygons of the sample farm: each active field piece a rectangle in EPSG:31287 of its recorded area, laid
// out on a grid around the made-up village, and each main-crop plot of every plan year a strip of it of the plot's
// recorded area, side by side in the order of the plot numbers. A catch crop shares its plot's ground and has no
// polygon of its own. Written after the rows, since the field pieces' keys and areas come from them.

#include <QString>

namespace fq::schema {

// Writes them into the farm file at `path`, in one transaction.
void writeSampleGeometry(const QString& path);

} // namespace fq::schema
