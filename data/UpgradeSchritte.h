#pragma once

// One step of the farm database upgrade. Step N brings the current farm database (DatenPfad and BetriebDatei)
// from schema version N to N + 1: it adds what the schema catalogue records for version N + 1 (tables with
// their key index, fields appended after the older ones, relations), corrects the rows of its table
// (UpgradeKorrekturen.h) and stores the new version, all in one transaction, so that a failing step leaves the
// database exactly at version N.

namespace fq {

class Application;

// The number of steps: a database of version 0 runs steps 0 to 16 and ends at the program's version 17.
constexpr int Anpassungsschritte = 17;

// Runs step `schritt` (0 to 16). A failure undoes the step and passes to the caller with DatenbankVersion back
// at `schritt`. False when the new version could not be stored (reported already); the step is undone then too.
bool AnpassungsschrittAusfuehren(Application& app, int schritt);

// The search indexes of the catalogue (indexes that only speed up queries and change no row) that the current
// farm database lacks: every farm made or upgraded before an index joined the catalogue. Ergaenzen adds them in
// one transaction; no data source may hold the file meanwhile.
bool SuchindizesFehlen();
void SuchindizesErgaenzen();

} // namespace fq
