#pragma once

// The order of the lists a user reads: the alphabet of the language the program speaks. German (and a process
// that named no language) keeps the farm files' own order, the FQTEXT collation's (case aside, an accented letter
// beside its base letter: "Äpfel" by "Apfel"); another language sorts by its own alphabet, where Hungarian puts
// "árpa" beside "arpa", "cs" after every "c" and "ö" after every "o". Equal texts of the alphabet (case aside) keep
// the FQTEXT order between them, so that a list's order is one order.
//
// A query's ORDER BY of a text field or text expression sorts by it (the collation FQLIST of every connection);
// comparing, grouping and the farm files' indexes keep FQTEXT, whatever the language.

#include <QString>

#include <functional>

namespace fq {

// The ISO 639-1 code of the language the lists follow ("de", "hu"); the program's language layer installs it.
using ListLanguageSource = std::function<const char*()>;

// Installs the source (an empty function removes it: the lists follow German).
void setListLanguageSource(ListLanguageSource source);

// -1, 0 or 1 as `a` comes before, with or after `b` in the alphabet of `language` (an ISO 639-1 code).
int compareInLanguageOrder(const char* language, const QString& a, const QString& b);

// The same in the language of the installed source.
int compareInListOrder(const QString& a, const QString& b);

} // namespace fq
