#pragma once

// The data folder, the farm list and the last farm. Each farm is one database file "<name>.08nn" in the data
// folder; the program folder keeps the data folder in "PFAD.DAT" and the last farm's file name in "FQ.DAT", one
// line each. File names are compared without regard to letter case, as the farm files were always named.

#include <QString>

namespace fq {

class Application;
class RuntimeError;

// The general master-data set of the program folder: the fallback farm.
inline const QString StammdatenBetrieb = QStringLiteral("Stammdaten allgemein.0800");
// Written by the password prompt when the user, locked out of a farm, asks for the master-data set at the next
// start; that start opens the set once.
inline const QString StammdatenWunschDatei = QStringLiteral("RE.DAT");
// The sample farm, current when no farm is remembered.
inline const QString DemoBetrieb = QStringLiteral("Demobetrieb.0801");

// Whether two file names are the same name, blanks around them and letter case ignored.
bool DateinameGleich(const QString& a, const QString& b);
// The path of a file in a folder: the existing file whose name matches ignoring case, else folder and name joined.
QString DateiImOrdner(const QString& ordner, const QString& datei);
// The current farm database: BetriebDatei in DatenPfad.
QString Betriebspfad();
// A part of an export's file name: blanks and what a file name cannot hold as "_", the characters that do not
// show left out, at most 60 characters; `ersatz` where nothing is left.
QString ExportNamensteil(const QString& text, const QString& ersatz);
// What a failed write says of the folder it went to, after a blank line: a sound folder only named, under
// `bezeichnung` ("Datenordner: <path>"), since the fault lay elsewhere; any other what is true of it ("Der Ordner
// <path> ist ein schreibgeschützter Ordner.").
QString OrtAngabe(const QString& bezeichnung, const QString& ordner);

// Sets DatenPfad from "PFAD.DAT", which is created with the program folder when missing or empty. One trailing
// separator is dropped; the folder keeps the letter case it was given. A failure is reported and DatenPfad kept.
// Something else under the file's name is named, and the program folder is the data folder.
void DatenpfadLaden(Application& app);

// Sets BetriebDatei from "FQ.DAT" and BetriebVorhanden to 1; without "FQ.DAT" the sample farm and 0. A
// remembered farm missing from the data folder is reported, and the master-data set of the program folder is
// taken (both files rewritten). Something else under the name "FQ.DAT" is named, and the master-data set taken.
void LetztenBetriebLaden(Application& app);

// Writes BetriebDatei into "FQ.DAT"; where something else lies under its name the start has said so, and nothing
// is written. Other failures pass to the caller.
void LetztenBetriebMerken();

// Whether the plain file exists in the folder (name matched literally, ignoring case and blanks around it).
// Never fails: a missing folder gives false.
bool DateiVorhanden(const QString& ordner, const QString& datei);
// For a file DateiVorhanden does not find: where something else lies under its name (in whatever letter case), two
// line feeds and the sentence that names it and says what it is ("… ist ein Ordner, keine Datei."); empty where
// nothing lies there.
QString WasStattDerDateiLiegt(const QString& ordner, const QString& datei);

// Whether something other than a file (a folder, a pipe, …) lies in the program folder under the name of the
// program's own file `datei` ("FQ.DAT", "PFAD.DAT", "SPRACHE.DAT", "Status.dat"): the program neither reads nor
// writes it then, and goes on without what the file keeps.
bool ProgrammdateiVersperrt(const QString& datei);
// The notice that names the place and what lies there, with `folge`, what the program does without the file.
void ProgrammdateiVersperrtMelden(Application& app, const QString& datei, const QString& folge);

// Rebuilds the farm window's list "lstbetriebe" (entry: the farm name, item data: the extension number) from the
// farm files of the data folder and shows the folder in "txtdatenpfad"; master-data and example sets only when
// "chkstamm" is ticked or they are the current farm. Selects the current farm (else the first entry), then sets
// the delete button. An unreachable data folder is reported and the program folder taken instead.
void BetriebslisteFuellen(Application& app);

// Opens and upgrades the current farm database. A damaged database ends the program after its message, with
// the master-data set remembered for the next start; other failures are reported and the caller goes on.
void BetriebsdatenbankOeffnen(Application& app);

// Remembers the master-data set in "FQ.DAT" for the next start; a failure to write is passed over.
void StammdatenbetriebVormerken();
// Remembers the master-data set in "FQ.DAT" and ends the program at once: what follows a damaged farm database,
// so that the next start opens a usable one.
[[noreturn]] void StammdatenbetriebVormerkenUndBeenden();
// A failure that says the farm database is damaged: the message naming BetriebDatei, then the master-data set is
// remembered and the program ends. Any other failure returns, for the caller's own message.
void BeiBeschaedigterDatenbankBeenden(Application& app, const RuntimeError& fehler);

} // namespace fq
