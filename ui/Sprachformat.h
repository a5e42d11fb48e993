#pragma once

// Numbers and lists as the language the program speaks writes and sorts them (`Sprache`): an English hover writes
// "1.25 ha", a German one "1,25 ha"; a Hungarian list puts "árpa" before "szója", where the order of the code
// points would put it after "zab".

#include "platform/runtime/Regional.h"

#include <QString>

namespace fq {

class NumberBox;

// The number with `stellen` decimals and the decimal sign of the current language, without grouping.
QString SprachZahl(double wert, int stellen);

// The program's number format with the decimal sign and the thousands separator of the current language, in which a
// report printed in the language writes its numbers ("1,234.56" in English, "1.234,56" in German).
RegionalFormat SprachZahlformat();
// Lets a number field show and take its numbers with the signs of SprachZahlformat instead of the program's
// regional ones, as a window that writes its lines in the language writes its fields.
void SprachlicheZahlzeichen(NumberBox& feld);

// Whether `a` comes before `b` in the alphabet of the current language (letter case ignored): the order of every
// list the program sorts by name for the user to read, the same as a query's (platform/db/ListOrder.h).
bool SprachlichVor(const QString& a, const QString& b);

// Lets the queries' lists and a recordset's sort follow the current language's alphabet, as SprachlichVor does;
// the text lookup (ui/Texte.cpp) does so as the process starts.
void SprachfolgeEinrichten();

} // namespace fq
