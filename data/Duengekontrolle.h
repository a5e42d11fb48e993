#pragma once

// The fertilisation check of the farm's law as the user switches it: whether the law of a country holds a check set
// (a row of `Kontrolle.Regelwerk`, the check of checks/), the name the law gives it ("Düngeverordnung" for a German
// farm, the guidelines of proper fertilising for an Austrian one), whether the open farm has it on
// (`Allgemein.Kontrolle3`, the box of "Einstellungen › Kontrollen"), and the note a window of that law shows while it
// is off, with the way to turn it on.

#include <QString>

namespace fq {

class Database;
class Label;

// Whether the law of the country or state (a code of Rechtslaender()) holds a check set on some day.
bool DuengekontrolleImRecht(const QString& land);

// The check's name by the law of the country, in the current language.
QString DuengekontrollName(const QString& land);

// Whether the open farm has the check on; false with no farm open.
bool DuengekontrolleAn();

// Switches the check of the farm file on or off, in the caller's transaction where it holds one.
void DuengekontrolleSetzen(Database& db, bool an);

// The note of a window of the law while the open farm of that country has the check off: that its dressings are
// checked by nothing and where the box is ticked; empty while it is on or the law has no check.
QString DuengekontrolleAusHinweis(const QString& land);

// The note of the open farm's country into a window's label, shown while there is one.
void DuengekontrolleHinweisen(Label& hinweis);

} // namespace fq
