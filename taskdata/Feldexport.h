#pragma once

// The plots of a crop year as ISO 11783-10 partfields: what the farm holds of each plot of the actual plan (its
// main crop) put into the task-data model, its polygon transformed to WGS 84. Reads only; the file is written by
// Taskdatenordner.

#include "platform/geo/GeoError.h"
#include "taskdata/Taskdaten.h"

#include <QString>
#include <QStringList>

#include <map>
#include <set>
#include <vector>

namespace fq {

class Database;

namespace taskdata {

// A plot the export offers: its cropping record and its name as the farm's lists show it ("1 Hausacker 2").
struct Exportschlag {
    int anbau = 0;
    QString name;
};
// The main-crop plots of the actual plan of `jahr`, in the plan's order.
std::vector<Exportschlag> ExportschlaegeLesen(const Database& db, int jahr);

// A plot whose polygon could not be put into WGS 84 (an unknown system, bytes that are no geometry): its name and
// why.
struct Schlagfehler {
    QString name;
    geo::GeoError fehler;
};

// A plot written, for the jobs that go on it: its partfields (one, or in version 3 one per part), its field piece.
struct Exportteilfeld {
    int feldstueck = 0;
    QString feldstueckname;
    QString feldstueckcode;   // the aid application's number of the field piece; empty: none
    QStringList teilfelder;   // PFD ids
};

struct Feldexport {
    Taskdaten daten;
    Kennungen ids;                                  // the file's IDs so far, for the elements added to it
    std::map<int, Exportteilfeld> geschrieben;      // by cropping record
    int schlaege = 0;                    // the plots written
    QStringList ohneGeometrie;           // the plots chosen that have no polygon of the year, by name
    std::vector<Schlagfehler> fehler;    // the plots whose polygon could not be written
};

// The partfields of the plots `anbau` of `jahr` (cropping records; others are passed over): one PFD per plot with a
// polygon, its designator the field piece's and the plot's names cut to the format's length, its code the aid
// application's numbers ("field piece/plot"), its area in whole square metres measured in the farm's projected
// system, its crop and variety; the polygon's outer ring type 1 and its holes type 2, each part of a multipolygon a
// polygon of its own (version 4) or a partfield of its own (version 3); in version 4 each partfield linked to its
// cropping record and each crop with an EPPO code to it (LINKLIST.XML). The customer and the farm from the farm
// record; `sprache` the ISO 639-1 code the file names. Raises geo::GeoError ModuleMissing when geometry cannot be
// handled at all, a RuntimeError when the farm cannot be read.
Feldexport FelderAufbereiten(const Database& db, int jahr, const std::set<int>& anbau, Version version,
                             const QString& sprache);

} // namespace taskdata
} // namespace fq
