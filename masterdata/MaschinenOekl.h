#pragma once

// The ÖKL comparison column of the machine window's cost table: the reference costs of one row of the ÖKL
// catalogue (`OEKLWerte`), shown beside the machine's own calculation. The catalogue gives the new value, the
// yearly hours and a fixed-cost rate, which splits into depreciation (rate - 5 %), interest (3 %) and tax,
// insurance and housing (2 %), plus the repair, fuel and total costs per hour; yearly amounts are hourly ones
// times the hours. Nothing is stored.

#include "platform/runtime/Variant.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

namespace fq {

// Every cell of the column, to empty it before a row is shown.
const QStringList& OeklZellen();

// The cells (name and shown text) in the order they are filled, from the reference row's columns `spalte2` to
// `spalte10` (the reader gets the column number). A column that holds no number, or a result out of range, ends
// the column there: the cells after it stay empty.
std::vector<std::pair<QString, QString>> OeklSpalte(const std::function<Variant(int spalte)>& lesen);

} // namespace fq
