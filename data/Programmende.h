#pragma once

// The end of the program. ProgrammBeenden is the one orderly end: the backup reminder, the run marker, then the
// end at once. SofortBeenden ends without any of that (after a damaged database, for example).

#include <QString>

#include <cstdint>

namespace fq {

class Application;

// Thrown by SofortBeenden when the installed process end returned (tests) or none is installed, so that no
// statement after the end runs. Deliberately no RuntimeError: error traps must not catch it.
struct ProgrammBeendet {};

// Ends the process through Dienste().prozessBeenden; never returns.
[[noreturn]] void SofortBeenden();

// Marks the end that follows as one for a fault (a start that cannot go on): the process then exits with the
// status `Endstatus` other than 0, so that whatever started the program can tell it from an orderly end.
void FehlerVermerken();

// Mode 1: the user ends the program; 0: any other end, at once; 2: the system ends it and nobody may be asked
// (a signal to the process, a desktop session's end that lets no question be put).
// With mode 1 every other window is closed first, each through its own close (one that refuses, or whose close is
// under way, returns the call, nothing asked or backed up); then, for a farm that is no master-data set and a
// backup check of more than 0 days, the user is reminded of a backup never made or older than the check. On Yes
// the farm window opens and makes the backup; when it was made the end goes on, otherwise the call returns with
// the farm window open.
// With mode 2 every other window is closed the same way while nobody is asked (Application::NobodyAsked: no box
// is shown): each saves its touched row where its checks pass, one that refuses stays with its row unsaved and
// the end goes on without it; no reminder.
// "Status.dat" then gets "0" and the program ends; nothing from the run marker on stops the end. The report
// folders are not touched.
void ProgrammBeenden(Application& app, std::int16_t modus);

// The run marker "Status.dat" of the program folder: "1" while the program runs, "0" after its orderly end.
inline const QString Laufmarke = QStringLiteral("Status.dat");
// Whether the marker tells an orderly end of the last run: no marker, an empty one, or "0" or "2" before its
// first comma. A marker that cannot be read tells nothing of an orderly end (false).
bool LetzterLaufOrdnungsgemaess();

} // namespace fq
