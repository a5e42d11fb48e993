#pragma once

// The one writer of new field pieces, their parcels and new plots, which the geometry import, the cropping-plan
// wizard and the field pieces' window share, so that a field piece, a parcel or a plot starts with the same values
// and columns wherever it is made. A new field piece starts from `FeldstueckVorgaben` with the next free number and
// one parcel of its area; a new plot as a main crop of its plan with its field piece's soil, restriction and nitrogen
// values, the plan's defaults and, given one, its crop. A plot on a field piece that has records of the plan already
// is the next part of it (an undivided one becomes part 1). What is not written is named by its place in the call,
// with the reason, for the caller to show; nothing is left out unsaid.

#include "data/Feldstueckvorgaben.h"
#include "platform/db/Database.h"
#include "platform/runtime/Variant.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace fq {

class Recordset;

// One parcel of a field piece, as `Grundstücke` stores it.
struct Grundstueckszeile {
    QString nummer;                   // at most 10 characters
    double ertragsmesszahl = 0;       // the money columns' four decimals
    double grundstuecksflaeche = 0;
    double dkmflaeche = 0;
    double flaeche = 0;
    std::int32_t eigentuemer = 0;     // Lnummer of the owner, 0: none
    QString katgemeinde;              // at most 20 characters
    std::int16_t rechtsverhaeltnis = 1;   // 1 own, 2 leased in, 3 use, 4 leased out
};

// A text as a fixed-width column of `laenge` characters keeps it: trimmed, cut and padded with blanks.
QString Gepolstert(const QString& text, int laenge);

// The parcel a new field piece starts with: owned by the farm (the first owner), as own property, of `flaeche` ha.
Grundstueckszeile ErsteParzelle(const Feldstueckvorgaben& vorgaben, double flaeche = 0);

// Appends the parcels to the field piece `feldstueck` (its Lnummer), active, in their order.
void ParzellenAnfuegen(Database& db, const Variant& feldstueck, const std::vector<Grundstueckszeile>& parzellen);

struct Neuanlagen {
    // A field piece of the farm to make, with one parcel of its area.
    struct Feldstueck {
        int mfaNummer = 0;      // the aid-application number, 0 for none; refused where a field piece has it
        QString name;           // empty: named by the aid-application number, else by its own number
        double flaeche = 0;     // hectares
    };
    // A main-crop plot of the plan to make.
    struct Schlag {
        int feldstueck = 0;         // Lnummer of the farm's (active) field piece, or 0 and
        int neuesFeldstueck = -1;   // the index of the new field piece of this call it lies on
        std::optional<Currency> flaeche;   // hectares (0 gives one square metre); none: its field piece's area
        int kultur = 0;             // Lnummer of Kulturen; 0 leaves the plan's "no crop"
        int mfaSchlagnummer = 0;    // the plot's aid-application number, 0 for none
    };
    int jahr = 0;
    int variante = 0;
    QList<Feldstueck> feldstuecke;
    QList<Schlag> schlaege;
};

// Why a plot of the call was not made.
enum class Nichtangelegt {
    FeldstueckFehlt,            // its field piece is gone (or inactive)
    KulturFehlt,                // its crop is gone
    FeldstueckNichtAngelegt,    // it names no field piece: its new one was not made
};

struct Angelegt {
    QList<int> feldstuecke;     // the new field pieces' Lnummer, in the call's order
    QList<int> schlaege;        // the new plots' Lnummer in the call's order, 0 for one not made
    QList<std::pair<int, Nichtangelegt>> nicht;   // the plots not made: their index in the call, and why
};

// Writes the field pieces, then the plots, in one transaction (a savepoint in the caller's). Raises what a write
// raises, and then the farm is as it was: every number of the field pieces taken (3022, the text
// GeometrieImportieren/cmdImportieren/nummern), a new field piece's aid-application number a field piece has
// (3022, .../vergeben, naming it).
Angelegt NeuanlagenSchreiben(Database& db, const Neuanlagen& neu);

// The message naming the plots not made, one line each by the caller's name for it, with its reason, in the user's
// language; empty for none.
QString NichtAngelegtText(const QList<std::pair<QString, Nichtangelegt>>& nicht);

// The plan's defaults of a cropping record being added in `ziel`: no crop, no variety, the values at 0, a main crop.
void SchlagVorbelegen(Recordset& ziel, int jahr, int variante);

// The area of a plot being edited in `ziel`, made whole: an area of 0 becomes one square metre; `teilfläche` is
// rounded to two decimals and `qm` the square metres by which the exact area differs from it; `Gesamtfläche` the
// rounded area where `gesamtGerundet`, else the exact one. The record is undivided (part 0).
void SchlagflaecheSetzen(Recordset& ziel, Currency flaeche, bool gesamtGerundet);

// The crop `kultur` (the current row of Kulturen) on the plot being edited in `schlag`: its key, number, name and
// values, and the restrictions of the field piece `feld` and of the crop combined.
void KulturUebernehmen(Recordset& schlag, Recordset& kultur, Recordset& feld);

} // namespace fq
