#pragma once

#include <QString>

namespace fq::os {

// The file a write found no room for, named with its folder, whose disk is the full one: the words a full disk's
// error (61 of the file layer, 3026 of the database engine) carries after its standard text, " (Datei Hof.0801 im
// Ordner …)". The standard texts name no place, and the user must know where to make room.
QString fullDiskDetail(const QString& path);

} // namespace fq::os
