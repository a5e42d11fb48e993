#pragma once

// The own hand-overs of the master-data lists: how one report row of a list reaches the print job where the
// row's keys are replaced by the number and names of the rows they refer to, or where a record prints one row per
// occupied slot. Every name is the list's table label, a point and a suffix; the suffixes (typos included, such as
// ".EinheituKurzBezeichnung") are what the shipped and the users' projects read.
//
// Columns that the lists address by their place in the table are named here by that place and resolved once, to
// their names, from the schema catalogue, which keeps the tables' classic column order; a place the catalogue
// lacks hands nothing over. Lookups bind their key and run on the window's datTemp1; a key that finds no row (a
// deleted item, 0, Null) gives 0 and empty texts. Null numbers and texts are handed over empty.

#include <QString>
#include <QStringList>
#include <vector>

namespace fq {

class DataSource;
class Recordset;
class Stammdatenbericht;

// The column at a 0-based place of a table in the catalogue's order; "" beyond the table's last column.
QString Katalogspalte(const QString& tabelle, int position);

// The occupied slots of the current record (a slot holds another table's Lnummer other than that table's default
// item), in ascending order; {1} when none is.
std::vector<int> Maschinenslots(Recordset& zeile);     // measure types: Maschine1 to Maschine5
std::vector<int> Fruchtfolgeslots(Recordset& zeile);   // crop rotations: Kultur1 to Kultur10
std::vector<int> Sortenslots(Recordset& zeile);        // varieties: Kultur1 to Kultur5

// One report row of each list (the window's AktuelleZeile and Belegung choose the slot).
void Massnahmenartzeile(Stammdatenbericht& fenster, DataSource& quelle, const QString& tabelle);
void Fruchtfolgezeile(Stammdatenbericht& fenster, DataSource& quelle, const QString& tabelle);
void Sortenzeile(Stammdatenbericht& fenster, DataSource& quelle, const QString& tabelle);
void Kulturzeile(Stammdatenbericht& fenster, DataSource& quelle, const QString& tabelle);
// Harvest goods, crop residues, side services and compensation payments: the row with its unit.
void Ertragspostenzeile(Stammdatenbericht& fenster, DataSource& quelle, const QString& tabelle);
// The growth stages, group by group: a group's number and name on its first stage only.
void Entwicklungsstadienzeile(Stammdatenbericht& fenster, DataSource& quelle, const QString& tabelle);
void Duengerzeile(Stammdatenbericht& fenster, DataSource& quelle, const QString& tabelle);
void Pflanzenschutzmittelzeile(Stammdatenbericht& fenster, DataSource& quelle, const QString& tabelle);
void Artikelzeile(Stammdatenbericht& fenster, DataSource& quelle, const QString& tabelle);

// The kind texts of the lists: measure types "K" (with costs, Art 1) or "E"; crop kinds "HF", "NF", "ZW" (1 to
// 3); fertilisers "Handelsdünger", "Wirtschaftsdünger", "Ernterückstand", "Sonstiger Dünger" (0 to 3). A kind
// without a text gives "".
QString Fruchtartkuerzel(int art);
QString Duengerart(int art);

} // namespace fq
