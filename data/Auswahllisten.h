#pragma once

// Multi-selection lists of years, fields, crops and codings turned into key lists and SQL conditions. A key list
// is decimal keys joined by "," (no blanks, no trailing comma), ready for the parentheses of an SQL "in". A coding
// list holds the coding texts found in Anbau.Codierung1 to Codierung6 and the blank entry " " (one blank) for
// rows without a coding. Walks over a list go from the last entry to the first.

#include "platform/runtime/Variant.h"

#include <QList>
#include <QString>
#include <cstdint>

namespace fq {

class Application;
class CheckBox;
class DataSource;
class ListControl;

// Selects every entry and makes the first the current one, which the list shows.
void AlleAuswaehlen(ListControl& liste);

// The item keys of the selected entries, last entry first; "" when none is selected.
QString AuswahlListe(const ListControl& liste);

// -1 when an entry's text equals the text exactly (letter case and blanks count), else 0.
std::int16_t ListeEnthaelt(const ListControl& liste, const QString& text);

// Adds the codings of the data source's current row (columns Codierung1 to Codierung<N>, at most six) to the
// coding list: a text once, untrimmed; a row without any coding (every column Null, empty or blank) as the blank
// entry, unless the flag says it is there (-1). Returns the flag; callers pass the same flag for every row.
std::int16_t CodierungenSammeln(DataSource& quelle, std::int16_t& spalten, ListControl& liste,
                                std::int16_t& leerEintrag);

// The values of one column over all rows of the data source, in row order; a Null leaves an empty place.
// Kinds: 1 feldstück, 2 kultur, 3 lnummer, 4 Erntegut, 5 Ernterückstand, 6 Nebenleistung, 7 Ausgleichszahlung,
// 8 Saatgut, 9 dünger, 10 pflschm, 11 Artikel, 12 arbeitskraft, 13 maschine. Without rows or with another kind
// the result would be empty: that raises 5.
QString SchluesselListe(DataSource& quelle, std::int16_t& art);

// In mode 3, the lnummer of every row that lies on a selected field part of the field list (item key: the
// field's Lnummer; the entry text ends in the part number); a row of part 0 or Null belongs to every selected
// entry of its field, once per entry. Any other mode gives "".
QString SchlagTeilListe(DataSource& quelle, std::int16_t& modus, const ListControl& feldliste);

// A piece of a WHERE clause with the values of its `?` placeholders, in their order.
struct SqlTeil {
    QString text;
    QList<Variant> werte;
    bool isEmpty() const { return text.isEmpty(); }
};

// An SQL condition " (<comparison> or ...)" of coding columns "like ?" with the entries' texts as bound values, or
// nothing. Each value has its pattern characters in brackets, so that it matches exactly its own text.
//   mode 1: each selected entry against Codierung1 to Codierung6;
//   mode 2: each selected entry but the blank one against Anbau.Codierung1 to Anbau.Codierung<N>;
//   mode 3: each entry that is neither selected nor the first against Anbau.Codierung1 to Anbau.Codierung6.
// A list of nothing but the blank entry gives "".
SqlTeil CodierungLikeFilter(const ListControl& liste, std::int16_t& modus, std::int16_t& spalten);

// The SQL fragment a filter window appends to its WHERE clause for the chosen codings, or "" when every entry
// (or none of an empty list) is chosen: "and <records>", "and <codings>" or, with both, "and (<records> or
// <codings>)". A chosen blank entry stands for the cropping records without a coding (Codierung1 to <N> all Null,
// empty or blank), read through the data source with the given WHERE text ("Anbau.lnummer in (...)"); the chosen
// codings are the like condition. Nothing of either gives nothing.
SqlTeil CodierungsFilter(const ListControl& liste, DataSource& quelle, const QString& where,
                         std::int16_t& spalten);

// The condition on the crop kind (1 main, 2 secondary, 3 catch crop) of the ticked kinds: " and <feld>=1 ",
// " and <feld><>3 ", ...; "" when all three or none are ticked.
QString Fruchtartfilter(bool haupt, bool neben, bool zwischen, const QString& feld = QStringLiteral("Frucht"));

// After a click on one of the crop-kind boxes: when none of them is set any more, one is set again, the catch crops
// after clearing the main crops, else the main crops. The caller keeps its own reload quiet meanwhile.
void FruchtartErgaenzen(CheckBox& geklickt, CheckBox& haupt, CheckBox& neben, CheckBox& zwischen);

// Whether `jahr` is the harvest year last chosen (user setting "FQ"/"EinstellungJahr").
bool GemerktesJahr(std::int32_t jahr);
// Selects the entry of the harvest year last chosen, else the last entry.
void JahrVorauswaehlen(ListControl& jahre);

// Stores the field piece and part last chosen in the cropping-plan editor (FeldstueckEinstellung) in
// Einstellungenspeziell. Every failing step is reported ("Einstellungen", "save") and the next step runs.
void FeldstueckEinstellungSpeichern(Application& app);

} // namespace fq
