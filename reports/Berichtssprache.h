#pragma once

// The shipped report projects print in the program's language: their title, column captions and the words of
// their texts come from the text table (form "Bericht", the German text as element), for the run only. A project
// that is not the one the program ships (a user's own or one he changed in the designer) prints as it was saved,
// and so do the authority's record sheets, whose forms are German in every language.

#include <QString>

namespace fq {

namespace report {
struct ReportProject;
}

// Whether the project file's bytes are those of the shipped project of its name.
bool MitgeliefertesProjekt(const QString& projektdatei);

// A word the general reports print themselves (a kind of crop, sowing or fertiliser) in the current language, by
// the same rows as the projects' words; the German word where the table has none.
QString BerichtsWort(const QString& deutsch);

// A unit's short name as the reports print it: a count unit's (St, EH, Pk), which the farm keeps German in every
// language because its weight is known by it, in the current language; any other as the farm holds it.
QString BerichtsEinheit(const QString& kurz);

// The project's words in the current language where it is a shipped project other than a record sheet, and its
// numbers' format (SprachZahlformat) where the project asks it (`numbersInLanguage`).
void BerichtInSprache(report::ReportProject& projekt, const QString& projektdatei);

// The text-table key of a project's text: form and element (the German text without its outer blanks).
inline const QString Berichtstextformular = QStringLiteral("Bericht");

} // namespace fq
