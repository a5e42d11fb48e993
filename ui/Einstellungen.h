#pragma once

// The per-user settings store as the program uses it: values are texts under the program's application title,
// a section and a key (letter case ignored). Catalogue of what the program keeps there:
//
//   <window name>_Settings   Left, Top, Width, Height          a window's placement (Fensterposition.h)
//   Mdi0_Settings            ... and WindowStateSettings       the main window's placement and state
//   Grd_Sortierung           <grid name>                        a list's sort order, e.g. "Nummer,Datum"
//   FQ                       EinstellungJahr, EinstellungMaßnahme, EinstellungKultur, EinstellungSchlag,
//                            EinstellungSchlagIndex, EinstellungLagerstelle   remembered choices of the lists
//   Anbauplan                EinstellungVariante                the plan variant last shown
//   LL_Auswertung            <report window>_LL                 the report last chosen in a report window
//   Karte                    Kachelquelle, Namensnennung,       the map's base map: the tile server's URL template
//                            Kachelalter                        (none: no base map), the attribution it asks for and
//                                                               the days after which a tile its server gave no
//                                                               expiry is fetched again
//
// A failure of the store is never reported to the user, except the base map's, which its settings page writes.

#include <QString>
#include <cstdint>

namespace fq {

// The application title the store files its values under.
QString EinstellungenTitel();

// Stores a grid's sort order; a failing store is passed over.
void SortierungSpeichern(const QString& schluessel, const QString& wert);
// The stored sort order, the default when none is stored, "" when the store cannot be read.
QString SortierungLaden(const QString& schluessel, const QString& standard);

// -1 when the value was stored, 0 when the store refused it.
std::int16_t EinstellungSpeichern(const QString& abschnitt, const QString& schluessel, const QString& wert);
// The stored value, or "FALSE" when none is stored or the store cannot be read. The third argument is accepted
// and not used: every caller treats "FALSE" as "nothing remembered" and applies its own fallback.
QString EinstellungLesen(const QString& abschnitt, const QString& schluessel, const QString& standard = QString());

// The days a tile of a server that says nothing of its tiles' freshness stays fresh, unless the user set others:
// a month, since the public base maps render theirs anew every few months.
constexpr int KachelalterStandard = 30;
constexpr int KachelalterHoechstens = 3650;

// The base map's tile source as the user set it; an unreadable store gives none, so that nothing is fetched.
struct Kachelquelle {
    QString vorlage;          // the URL template, trimmed; empty: no base map
    QString namensnennung;
    int kachelalter = KachelalterStandard;   // days, 1 to KachelalterHoechstens
    bool operator==(const Kachelquelle&) const = default;
};
Kachelquelle KachelquelleLesen();
// False when the store refused it.
bool KachelquelleSpeichern(const Kachelquelle& quelle);

} // namespace fq
