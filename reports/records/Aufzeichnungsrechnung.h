#pragma once

// The arithmetic and reads that the whole-farm nutrient records share: amounts in the fixed-point type (a
// product or quotient formed in double and taken back to four decimals before it is rounded), a row's amount
// rounded to whole kilograms half away from zero before it is added, the year's query with the chosen coding
// handed over as a value, and the amount of one fertiliser applied in the year's measures.

#include "platform/runtime/Variant.h"
#include "reports/records/Aufzeichnungsfenster.h"

#include <QList>
#include <QString>
#include <optional>

namespace fq {

class DataSource;
class Recordset;
class UngewogenePosten;

namespace aufzeichnung {

using Betrag = Currency;

// The two text styles of the record sheets, and the mask of their whole kilograms.
inline constexpr std::int16_t Normal = 0;
inline constexpr std::int16_t Fett = 1;
inline const QString KgMaske = QStringLiteral("###,##0");

inline Betrag operator+(Betrag a, Betrag b) { return Betrag::fromScaled(a.scaled + b.scaled); }
inline Betrag operator-(Betrag a, Betrag b) { return Betrag::fromScaled(a.scaled - b.scaled); }
inline Betrag operator-(Betrag a) { return Betrag::fromScaled(-a.scaled); }
inline Betrag& operator+=(Betrag& a, Betrag b) { return a = a + b; }
inline Betrag& operator-=(Betrag& a, Betrag b) { return a = a - b; }

// A computed value taken to four decimals.
Betrag betrag(double wert);
// The same, then whole kilograms half away from zero.
Betrag ganz(double wert);

// A number field of the current row, nothing when it is Null.
std::optional<double> zahl(Recordset& zeile, const QString& feld);

// The rows of `sql` with its values, and with the chosen coding appended as a value where `codierfeld` is given;
// nullptr without rows.
Recordset* oeffnen(DataSource& quelle, const Aufzeichnungsauswahl& auswahl, const QString& tabelle, QString sql,
                   QList<Variant> werte, const QString& codierfeld = QString(), const QString& ordnung = QString());

// What the year's measures applied of one fertiliser: the nutrient in kg and the quantity in kg.
struct Ausbringung {
    Betrag naehrstoff;
    Betrag menge;
    // The nutrient in per cent of the quantity; Null when negative quantities cancel out to 0 kg.
    Variant prozent() const;
};

// The fertiliser lines of `duenger` on measures of the crop year's actual plan (variant 0; planning variants do
// not count) and of the chosen coding, with the line's own nutrient content `naehrstofffeld` (per cent): a
// quantity per hectare (Preiseingabe 1) times the measure's worked area, otherwise for the whole plot, times the
// unit's kilograms. A line without its measure, cropping record or unit is passed over; a line with an empty
// quantity, factor or area adds nothing, nor does one in a unit without weight (a count unit, KilogrammJeEinheit),
// which is noted in `ungewogen` under the fertiliser's name `bezeichnung` when it holds the nutrient; one with an
// empty nutrient content adds only its quantity.
Ausbringung AusgebrachteMenge(const Aufzeichnungsauswahl& auswahl, const Variant& duenger, const QString& bezeichnung,
                              const QString& naehrstofffeld, UngewogenePosten& ungewogen);

} // namespace aufzeichnung
} // namespace fq
