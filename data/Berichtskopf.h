#pragma once

// The header of the programme and compliance field sheets: when exactly one sub-farm code is picked, the sheet
// shows that sub-farm's name and number instead of the farm's own.

#include <QString>
#include <functional>

namespace fq {

class DataSource;
class ListControl;

// Defines a text variable of the current print job; a second definition of a name replaces the first.
using TextvariableDefinieren = std::function<void(const QString& name, const QString& text)>;

// With exactly one code selected in the code list, looks for the first of the ten sub-farms of
// Einstellungenspeziell (TCode1 ... TCode10) whose code equals the current entry's text exactly, and defines
// "Allgemein.Betriebname" and then "Allgemein.Betriebsnummer" with its TName and TNummer. Otherwise nothing is
// defined and the farm's own name and number stay. Binds the data source to the settings; errors (a Null name or
// number raises 94) pass to the caller.
void BerichtKopfDaten(const ListControl& codes, DataSource& quelle, const TextvariableDefinieren& definieren);

} // namespace fq
