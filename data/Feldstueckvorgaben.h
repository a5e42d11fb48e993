#pragma once

// What a new field piece starts with, wherever it is made: the field pieces' window shows it in its fields for the
// user to change, the geometry import writes it for a field piece of the file. A field piece's number in the farm is
// the next free one (NummerVorschlagen, which every master-data window proposes the same way).

#include "platform/db/Database.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>
#include <utility>

namespace fq {

// The highest number a field piece can have in the farm.
constexpr std::int64_t HoechsteFeldstuecknummer = 999;

struct Feldstueckvorgaben {
    // Values of columns of `Feldstücke` as they are stored: the site values 0, the working factor 100, every soil
    // and site class its first code (1), and the farm's default restrictions (`Allgemein`: nitrogen amounts, the kinds of fertiliser
    // and plant protection allowed as 0 or 1, the codes trimmed, a blank code as the one blank the table keeps).
    QList<std::pair<QString, Variant>> spalten;
    std::int32_t fruchtfolge = 0;   // Lnummer of the first active crop rotation by number, 0 for none
    std::int32_t eigentuemer = 0;   // the first parcel's owner: the first active owner by number (the farm), 0 none
    std::int16_t rechtsverhaeltnis = 1;   // the first parcel's tenure: own property
};

// The soil and site classes' columns of `Feldstücke`, in the window's order.
const QList<QString>& Bodenklassenspalten();

Feldstueckvorgaben FeldstueckVorgaben(const Database& db);

// The number after the highest of the table's `nummer`; at `hoechste`, the lowest number from 1 that no row holds
// (the built-in row holds 0, inactive rows count); none when every number is taken.
std::optional<std::int64_t> NummerVorschlagen(const Database& db, const QString& tabelle, std::int64_t hoechste);

} // namespace fq
