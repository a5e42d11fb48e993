#pragma once

// Brings the current farm database to the program's schema version whenever it is opened. The one row of
// System holds the schema version (datenbankversion3) and the version of the program that last upgraded the
// database (programmversion1 to 3); Version is 0 in every database of the current layout, anything else marks a
// database of the previous program generation, which counts as schema version 0.

#include <cstdint>

namespace fq {

class Application;
class RuntimeError;

// The running program's version, stored with every upgrade step and compared with the stored one.
struct Programmversion {
    std::int16_t haupt;
    std::int16_t neben;
    std::int16_t revision;
    // major x 100,000,000 + minor x 10,000 + revision, as a double so that it cannot overflow.
    constexpr double nummer() const { return haupt * 100000000.0 + neben * 10000.0 + revision; }
};
inline constexpr Programmversion ProgrammVersion{2015, 0, 10};

// Reads the stored version into DatenbankVersion, runs the steps from it to the last one, each whole or not at
// all, and warns when a newer program wrote the database or its layout is newer than the program's. A file that
// is no farm (no System row, a version that cannot be read, tables missing) is refused with 3031 before any step
// and left as it was. Every path releases the data sources it bound. Failures are handled here by their number:
// a field defined twice stops the upgrade and the program goes on; a disk error, a database held elsewhere and
// any other failure end the program through ProgrammBeenden after their message. A damaged database (3031)
// passes to the caller, which remembers the master-data set for the next start.
void DatenbankAnpassen(Application& app);

// Raises DatenbankVersion by `schritt` and stores it with the running program's version (and Version 0) in
// System. False when it could not be stored: the failure is reported and DatenbankVersion is raised all the
// same; true also when System has no row to write.
bool VersionSpeichern(Application& app, std::int16_t schritt);

// The message of a failure during the upgrade, then the end of the program where the failure calls for it.
// Returns only after a field defined twice (3191).
void AnpassungsfehlerMelden(Application& app, const RuntimeError& fehler);

} // namespace fq
