#pragma once

// One step of the farm database upgrade. Step N brings the current farm database (DatenPfad and BetriebDatei)
// from schema version N to N + 1: it adds what the schema catalogue records for version N + 1 (tables with
// their key index, fields appended after the older ones, relations), appends the built-in rows that join at
// N + 1 (builtin-rows.tsv), corrects the rows of its table (UpgradeKorrekturen.h) and stores the new version, all
// in one transaction, so that a failing step leaves the database exactly at version N.

namespace fq {

class Application;

// The number of steps: a database of version 0 runs steps 0 to 28 and ends at the program's version 29.
constexpr int Anpassungsschritte = 29;

// Runs step `schritt` (0 to 28). A failure undoes the step and passes to the caller with DatenbankVersion back
// at `schritt`. False when the new version could not be stored (reported already); the step is undone then too.
bool AnpassungsschrittAusfuehren(Application& app, int schritt);

// What the current layout of the catalogue holds and a farm of it may lack without a row being different: the
// search indexes (they only speed up queries) and the fields that joined a table after farms of the current
// version were made (they come empty, which every reader takes as off or 0; since they are appended, such a farm
// holds them after the table's other fields). Every farm made or upgraded before gets them at its next opening.
// Anbringen adds them in one transaction; no data source may hold the file meanwhile. Fehlen reads the catalogue
// only for a farm that no earlier opening found complete in the state it is in now (Befund::Vollstaendig, kept by
// the catalogue's stamp, so that a build that adds fields gives them to every farm).
bool ErgaenzungenFehlen();
void ErgaenzungenAnbringen();

} // namespace fq
