#pragma once

// The names of the master-data set's built-in and reference rows in the program's language. The set and the
// sample farm are shipped in German; a farm made from the set, the sample farm a first start copies and the set
// itself take the names of the language the program speaks (the table resources/schema/row-names.tsv).

#include <QString>

#include <cstdint>

namespace fq {

class Application;

// Gives every name of the farm database at `pfad` that is one of the shipped names in any language (a built-in or
// reference row's name, the copies other tables keep of it, a booking text the program writes) that name in
// language `sprache` (1 German …). Every other name (a user's own, the farm's field pieces) stays as it is. In one
// transaction: after a failure, which is raised, the farm holds its names as before. A farm whose names are all
// in that language is not written to; one whose built-in crop row has that language's name is not even read
// further (it was given them before).
void StammnamenAngleichen(const QString& pfad, std::int16_t sprache);

// StammnamenAngleichen in the program's language; a failure is told in a notice naming the farm, which keeps its
// names (the start and the new-farm dialog go on with it). Whether the names were given.
bool StammnamenGeben(Application& app, const QString& pfad);

// StammnamenGeben for the program folder's master-data set at every start and language change: passed over while
// the set is, by its size and time of change, the file it was when it last got this language's names (kept in the
// settings), so that a start opens it only after it changed or the language did.
void StammdatensatzGeben(Application& app, const QString& pfad);

// The name the current farm gives the built-in row of a master table ("Kulturen", "Sorten"), in the language the
// farm was made in: what a record copies as its "no crop" or "no variety". `ohne` where the farm lacks the row.
QString EingebauterName(const QString& tabelle, const QString& ohne);

} // namespace fq
