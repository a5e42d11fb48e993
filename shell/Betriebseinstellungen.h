#pragma once

// The settings record of the current farm (BetriebsEinstellungen and EnterAlsTab) from and into its one-row
// tables Einstellungenallgemein, Allgemein, Einstellungenspeziell and System.

namespace fq {

class Application;
class DataSource;

// Fills the record; asks for the farm password as soon as the Einstellungenspeziell row is open. A table without
// a row and a Null column leave their fields as they were; the first column that cannot be read (missing, or a
// value that does not fit its field) is reported once after the load, which reads every other field all the same.
void einstellungenladen(Application& app, DataSource& quelle);

// Writes the record into Einstellungenallgemein, Allgemein and Einstellungenspeziell as one unit: either all
// three rows take the values or, after a reported failure, none does. A table without a row is passed over.
// False after a failure.
bool EinstellungenSpeichern(Application& app, DataSource& quelle);

} // namespace fq
