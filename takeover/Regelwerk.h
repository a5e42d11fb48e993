#pragma once

// What the takeover of an old farm copies and how: the 57 tables in the order of their copy (a table that others
// refer to comes before them), the 28 key tables with their block numbers, the key map that turns an old key into
// the key the copied row got, and the rule set of each table: the references renumbered through the key map and
// the few fields that take another value on the way.

#include "platform/runtime/Variant.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

namespace fq {

struct Kopiertabelle {
    QString name;
    QString fortschritt;       // the key of its own progress text; empty: "<table> übernehmen"
    bool schluessel = false;   // a key table: read in the order of its old keys, its keys kept in the key map
};

// The text shown while the table is copied, in the current language.
QString Fortschrittstext(const Kopiertabelle& tabelle);

// The copy list, in order.
const QList<Kopiertabelle>& Kopierliste();

// The block of a key table (1 to 28; name compared exactly); 0 for every other name.
int Block(const QString& tabelle);
// The old key of a key table's row: `Nummer` for `OEKLGruppen`, else `Lnummer`.
QString AlterSchluesselFeld(const QString& tabelle);
// The table a stock booking's article belongs to, by the booking's kind: 0 Sorten, 1 Dünger,
// 2 Pflanzenschutzmittel, 3 Erntegüter, 4 Ernterückstände; empty for any other kind.
QString TabellenNameLagerbuchung(std::int16_t art);
// `Tierarten` is no key table, yet `Vieh.TierartL` holds its keys: its rows keep their old `Lnummer`.
bool BehaeltLnummer(const QString& tabelle);

// Old key → the key the copied row really got, per block. Cleared for every farm.
class Schluesselzuordnung {
public:
    void leeren();
    void eintragen(int block, std::int32_t alt, std::int32_t neu);
    std::optional<std::int32_t> neuerSchluessel(int block, std::int32_t alt) const;

private:
    std::array<QHash<std::int32_t, std::int32_t>, 29> m_bloecke;
};

// A reference of a rule set: the field (same name in the old and the new table) and the table it points into.
struct Regelverweis {
    QString feld;
    QString tabelle;
};
// The references a table's rule set renumbers, in their order; empty for a table without any. The reference
// `Artikel` of `Lagerbuchungen`, whose table its kind names, and `Zugmaschine` of `Maschinen`, which points into
// its own table and is renumbered once the whole table is copied, are not among them.
const QList<Regelverweis>& Verweise(const QString& tabelle);

// What the copy of one farm met that the user should know: old fields the new tables lack, and references that
// named no copied row and became 0.
struct Uebernahmebericht {
    QStringList fehlendeFelder;                        // "Tabelle.Feld", once each
    QMap<QString, QList<std::int32_t>> ohneZeile;      // "Tabelle.Feld" → the old keys that found no row

    // The sections of the farm's closing summary (without the password line).
    QStringList abschnitte() const;
};

// The renumbering of one reference value. Null stays Null, 0 stays 0; a key of a copied row gives that row's new
// key; any other value (a deleted row's key, a key of another block, a value that is no key) gives 0 and is
// listed under `wo`.
Variant Umschluesseln(const Variant& alt, int block, const Schluesselzuordnung& karte, Uebernahmebericht& bericht,
                      const QString& wo);

} // namespace fq
