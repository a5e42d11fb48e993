#pragma once

// The report projects of a report form: the list projects (".lst") of the folder "Reporte" of the program folder
// and of the user's report folder (AuswertungPfad) whose names begin with the form's prefix. The entries of the
// user's folder carry the marker "*** ". The project last chosen in a form is remembered in the settings store
// (section "LL_Auswertung", key form name & "_LL").

#include <QString>
#include <cstdint>

namespace fq {

class ComboBox;
class Form;
struct Druckleiste;

inline const QString LLMarker = QStringLiteral("*** ");
// -1 once the unreadable user report folder was reported in this run.
inline std::int16_t LLPfadFehlerGemeldet = 0;

// Fills cboLLFilter (and the panel's `projekte`) with the form's projects of both folders (appending to what it holds when `anhaengen`) and
// selects the remembered one, else the first. Without any entry the print panel is disabled and the user told
// that the report is missing. A user folder that cannot be listed is reported once per run and ends the fill.
void LLDateienLaden(Form& formular, Druckleiste& leiste, const QString& listenPraefix,
                    const QString& etikettenPraefix = QString(), std::int16_t index = 0, bool anhaengen = false);

// LLProjektPfad for the entry (the chosen one of cboLLFilter when `bericht` is empty); the extension defaults to
// ".lst". Both arguments get the values used.
void LLProjektPfadSetzen(Form& formular, Druckleiste& leiste, QString& erweiterung, QString& bericht);

void LLAuswahlSpeichern(Form& formular, const QString& bericht, std::int16_t auslassen = 0);
QString LLAuswahlLesen(Form& formular, const QString& standard, std::int16_t auslassen = 0);

void LLListeAufklappen(ComboBox& liste);
void LLInstallationsFehler(Form& formular);

// The export base name of an entry: the marker dropped, "/" and control characters as "_", "_" and today's date.
QString LLExportname(const QString& eintrag);

} // namespace fq
