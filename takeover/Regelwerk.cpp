/*
 * Static tables and the key arithmetic that drive the copy of an old farm's database. The copy
 * walks the list of tables, and as each key table's row is written, its old and new key go into
 * the key map under that table's block number. References of later tables are then looked up in
 * that map, so the copy order and the rule sets have to agree. A reference that finds nothing
 * becomes 0 and is noted in a report, which turns its findings into text for the user.
 */
#include "takeover/Regelwerk.h"

#include "platform/runtime/RuntimeError.h"
#include "ui/Texte.h"

namespace fq {

using namespace Qt::StringLiterals;

namespace {

// The key tables in the order of their blocks (block = place + 1).
const QStringList Schluesseltabellen = {
    u"Einheiten"_s,       u"Saatstufen"_s,          u"Dünger"_s,
    u"Arbeitskräfte"_s,   u"Artikel"_s,             u"Ausgleichszahlungen"_s,
    u"Düngerplan"_s,      u"Nebenleistungen"_s,     u"Lagerstellen"_s,
    u"Wetter"_s,          u"Eigentümer"_s,          u"Ernterückstände"_s,
    u"Qualitätskriterien"_s, u"Pflanzenschutzmittel"_s, u"Entwicklungsstadiengruppen"_s,
    u"Erntegüter"_s,      u"Kulturen"_s,            u"Maschinen"_s,
    u"OEKLGruppen"_s,     u"Sorten"_s,              u"Fruchtfolgen"_s,
    u"Feldstücke"_s,      u"Grundstücke"_s,         u"Anbau"_s,
    u"Entwicklungsstadien"_s, u"Maßnahmenarten"_s,  u"Bonituren"_s,
    u"Maßnahmen"_s,
};

// Builds the references of a group of numbered fields that point into one table; both ends count.
// `reihe("Kultur", 1, 5, "Kulturen")` gives Kultur1 to Kultur5; a `bis` below `von` gives an empty
// list.
QList<Regelverweis> reihe(const QString& feld, int von, int bis, const QString& tabelle)
{
    QList<Regelverweis> r;
    for (int i = von; i <= bis; ++i)
        r.append({feld + QString::number(i), tabelle});
    return r;
}

// Maps a table's name to its references. The hash is built on the first call and then kept, so
// references into it stay valid. Names must be spelled exactly as in the copy list: a table not
// found here is copied with its old key values unchanged, without any report.
const QHash<QString, QList<Regelverweis>>& Regelsaetze()
{
    static const QHash<QString, QList<Regelverweis>> r = [] {
        const QList<Regelverweis> einheit = {{u"einheit"_s, u"Einheiten"_s}};
        const QList<Regelverweis> massnahme = {{u"Maßnahme"_s, u"Maßnahmen"_s}};
        const QList<Regelverweis> lager = {{u"Lagerstelle"_s, u"Lagerstellen"_s}};
        const QList<Regelverweis> zahlungen = reihe(u"ausgleichszahlung"_s, 1, 8, u"Ausgleichszahlungen"_s);
        const QList<Regelverweis> bonituren = reihe(u"Bonitur"_s, 1, 5, u"Bonituren"_s);
        QHash<QString, QList<Regelverweis>> h;
        for (const QString& t : {u"Dünger"_s, u"Artikel"_s, u"Ausgleichszahlungen"_s, u"Nebenleistungen"_s,
                                 u"Ernterückstände"_s, u"Pflanzenschutzmittel"_s})
            h.insert(t, einheit);
        // One unit and ten quality criteria, so eleven references from a single entry.
        h.insert(u"Erntegüter"_s, einheit + reihe(u"Qualitätskriterium"_s, 1, 10, u"Qualitätskriterien"_s));
        h.insert(u"Dtrans"_s, {{u"dünger"_s, u"Dünger"_s}});
        h.insert(u"Wetterdetails"_s, {{u"monat"_s, u"Wetter"_s}});
        h.insert(u"Eigentümer"_s, {{u"Nebenleistung"_s, u"Nebenleistungen"_s}});
        // Both fields point into the same table; each is looked up on its own, so they may name
        // different rows or the same one.
        h.insert(u"Vieh"_s, {{u"dünger"_s, u"Dünger"_s}, {u"Dünger2"_s, u"Dünger"_s}});
        h.insert(u"Düngerplandetails"_s,
                 {{u"anbau"_s, u"Anbau"_s}, {u"dünger"_s, u"Dünger"_s}, {u"düngerplan"_s, u"Düngerplan"_s}});
        h.insert(u"Wirtschaftsdüngerwirkung"_s, {{u"anbau"_s, u"Anbau"_s}, {u"dünger"_s, u"Dünger"_s}});
        // The store's field is `Lager` here but `Lagerstelle` in the tables of a measure, which is
        // why the shared `lager` list cannot be used.
        h.insert(u"Lagerbuchungen"_s, massnahme + QList<Regelverweis>{{u"Lager"_s, u"Lagerstellen"_s}});
        h.insert(u"Kulturen"_s, QList<Regelverweis>{{u"Erntegut"_s, u"Erntegüter"_s},
                                                    {u"Ernterückstand"_s, u"Ernterückstände"_s},
                                                    {u"ECGruppe"_s, u"Entwicklungsstadiengruppen"_s}}
                                    + zahlungen);
        h.insert(u"Maschinen"_s, {{u"Fahrer"_s, u"Arbeitskräfte"_s}, {u"Oeklgruppe"_s, u"OEKLGruppen"_s}});
        // Eleven references into three tables: the unit, five crops and five seed stages.
        // `Kulturen` and `Saatstufen` must both be copied before this table.
        h.insert(u"Sorten"_s, einheit + reihe(u"Kultur"_s, 1, 5, u"Kulturen"_s) + reihe(u"saatstufe"_s, 1, 5, u"Saatstufen"_s));
        h.insert(u"Ausnutzung"_s, {{u"kultur"_s, u"Kulturen"_s}, {u"dünger"_s, u"Dünger"_s}});
        h.insert(u"Fruchtfolgen"_s, reihe(u"Kultur"_s, 1, 10, u"Kulturen"_s));
        h.insert(u"Feldstücke"_s, {{u"Fruchtfolge"_s, u"Fruchtfolgen"_s}});
        h.insert(u"Grundstücke"_s, {{u"Eigentümer"_s, u"Eigentümer"_s}, {u"feldstück"_s, u"Feldstücke"_s}});
        h.insert(u"Entwicklungsstadien"_s, {{u"gruppe"_s, u"Entwicklungsstadiengruppen"_s}});
        // The stage `EC` of a cropping record is a stage number within its group, no key: it is copied.
        h.insert(u"Anbau"_s, QList<Regelverweis>{{u"feldstück"_s, u"Feldstücke"_s}, {u"kultur"_s, u"Kulturen"_s},
                                                 {u"Sorte"_s, u"Sorten"_s}}
                                 + zahlungen);
        h.insert(u"Maßnahmenarten"_s, reihe(u"Maschine"_s, 1, 5, u"Maschinen"_s) + reihe(u"Ak"_s, 1, 5, u"Arbeitskräfte"_s)
                                          + bonituren);
        h.insert(u"Maßnahmen"_s, QList<Regelverweis>{{u"MaßnahmenArt"_s, u"Maßnahmenarten"_s},
                                                     {u"anbau"_s, u"Anbau"_s},
                                                     {u"feldstück"_s, u"Feldstücke"_s},
                                                     {u"kultur"_s, u"Kulturen"_s},
                                                     {u"Sorte"_s, u"Sorten"_s}}
                                     + bonituren);
        h.insert(u"Maßnahmenarbeitskräfte"_s, massnahme + QList<Regelverweis>{{u"arbeitskraft"_s, u"Arbeitskräfte"_s}});
        h.insert(u"Maßnahmenartikel"_s, massnahme + QList<Regelverweis>{{u"Artikel"_s, u"Artikel"_s}} + einheit);
        h.insert(u"Maßnahmenausgleichszahlungen"_s,
                 massnahme + QList<Regelverweis>{{u"Ausgleichszahlung"_s, u"Ausgleichszahlungen"_s}} + einheit);
        h.insert(u"Maßnahmendünger"_s, massnahme + QList<Regelverweis>{{u"dünger"_s, u"Dünger"_s}} + einheit + lager);
        h.insert(u"Maßnahmenmaschinen"_s, massnahme + QList<Regelverweis>{{u"maschine"_s, u"Maschinen"_s}});
        h.insert(u"Maßnahmennebenleistungen"_s,
                 massnahme + QList<Regelverweis>{{u"Nebenleistung"_s, u"Nebenleistungen"_s}} + einheit);
        h.insert(u"Maßnahmenpflschm"_s,
                 massnahme + QList<Regelverweis>{{u"pflschm"_s, u"Pflanzenschutzmittel"_s}} + einheit + lager);
        h.insert(u"Maßnahmensaatgut"_s, massnahme + QList<Regelverweis>{{u"Saatgut"_s, u"Sorten"_s}} + einheit + lager
                                            + QList<Regelverweis>{{u"saatstufe"_s, u"Saatstufen"_s}});
        h.insert(u"Maßnahmenernterückstände"_s,
                 massnahme + QList<Regelverweis>{{u"Ernterückstand"_s, u"Ernterückstände"_s}} + einheit + lager);
        // Four single references plus Qual1 to Qual10, fourteen in all. Their criteria are the
        // same table as in `Erntegüter`, but the fields carry another name.
        h.insert(u"Maßnahmenerntegüter"_s, massnahme + QList<Regelverweis>{{u"Erntegut"_s, u"Erntegüter"_s}} + einheit + lager
                                               + reihe(u"Qual"_s, 1, 10, u"Qualitätskriterien"_s));
        return h;
    }();
    return r;
}

} // namespace

// The order is binding: a reference is looked up the moment its row is copied. Were
// `Maßnahmenarten` moved ahead of `Bonituren`, the map would hold no keys for the assessments yet,
// and each non-zero Bonitur1 to Bonitur5 would turn into 0. A new table therefore belongs after
// every table its rule set names.
const QList<Kopiertabelle>& Kopierliste()
{
    static const QList<Kopiertabelle> liste = [] {
        // Table, the key of its progress text where it is not "<table> übernehmen".
        const QList<QPair<QString, QString>> reihenfolge = {
            {u"Allgemein"_s, u"betriebsdaten"_s},
            {u"Auswertung"_s, u"auswertungen"_s},
            {u"Bodengehaltsklassen"_s, {}},
            {u"Bonituren"_s, {}},
            {u"Tierarten"_s, {}},
            {u"System"_s, {}},
            {u"Formulare1"_s, {}},
            {u"Formulare2"_s, {}},
            {u"Formulare3"_s, {}},
            {u"Einstellungenspeziell"_s, {}},
            {u"Einstellungenallgemein"_s, {}},
            {u"OEKLwerte"_s, {}},
            {u"OEKLGruppen"_s, {}},
            {u"Einheiten"_s, {}},
            {u"Saatstufen"_s, {}},
            {u"Dünger"_s, {}},
            {u"Dtrans"_s, u"düngertransaktionen"_s},
            {u"Arbeitskräfte"_s, {}},
            {u"Artikel"_s, {}},
            {u"Ausgleichszahlungen"_s, {}},
            {u"Düngerplan"_s, {}},
            {u"Nebenleistungen"_s, {}},
            {u"Lagerstellen"_s, {}},
            {u"Wetter"_s, {}},
            {u"Wetterdetails"_s, {}},
            {u"Eigentümer"_s, {}},
            {u"Ernterückstände"_s, {}},
            {u"Qualitätskriterien"_s, {}},
            {u"Pflanzenschutzmittel"_s, {}},
            {u"Vieh"_s, {}},
            {u"Entwicklungsstadiengruppen"_s, {}},
            {u"Erntegüter"_s, {}},
            {u"Kulturen"_s, {}},
            {u"Maschinen"_s, {}},
            {u"Sorten"_s, {}},
            {u"Ausnutzung"_s, {}},
            {u"Fruchtfolgen"_s, {}},
            {u"Feldstücke"_s, {}},
            {u"Grundstücke"_s, {}},
            {u"Entwicklungsstadien"_s, {}},
            {u"Anbau"_s, {}},
            {u"Maßnahmenarten"_s, {}},
            {u"Maßnahmen"_s, {}},
            {u"Düngerplandetails"_s, {}},
            {u"Wirtschaftsdüngerwirkung"_s, {}},
            {u"Lagerbuchungen"_s, {}},
            {u"Anbauplanauswertung"_s, {}},
            {u"Maßnahmenarbeitskräfte"_s, {}},
            {u"Maßnahmenartikel"_s, {}},
            {u"Maßnahmenausgleichszahlungen"_s, {}},
            {u"Maßnahmendünger"_s, {}},
            {u"Maßnahmenerntegüter"_s, {}},
            {u"Maßnahmenernterückstände"_s, {}},
            {u"Maßnahmenmaschinen"_s, {}},
            {u"Maßnahmennebenleistungen"_s, {}},
            {u"Maßnahmenpflschm"_s, {}},
            {u"Maßnahmensaatgut"_s, {}},
        };
        QList<Kopiertabelle> l;
        // The key table flag is derived from the block number, so it cannot disagree with the key
        // map. `Tierarten` has block 0 and stays unflagged; the copy treats it separately.
        for (const auto& [name, text] : reihenfolge)
            l.append({name, text, Block(name) != 0});
        return l;
    }();
    return liste;
}

// Without a text key of its own, a table gets the common sentence with its name filled in. With
// one, as `Dtrans` has, the whole text comes from that key and the table name does not appear.
QString Fortschrittstext(const Kopiertabelle& tabelle)
{
    // The old table's name is the name the old program showed; only the words around it are translated.
    if (tabelle.fortschritt.isEmpty())
        return TextHolen(u"UeberFQ"_s, u"panfortschritt"_s, QString(), u"tabelle"_s).arg(tabelle.name);
    // text keys: UeberFQ/panfortschritt//*
    return TextHolen(u"UeberFQ"_s, u"panfortschritt"_s, QString(), tabelle.fortschritt);
}

// `indexOf` gives -1 for an unknown name, which the added 1 turns into 0: `Einheiten` is 1,
// `Maßnahmen` 28. Changing the order of the key tables changes the numbers, and adding one also
// needs a larger array in the key map.
int Block(const QString& tabelle)
{
    return int(Schluesseltabellen.indexOf(tabelle)) + 1;
}

// Used both to sort the old rows and to find the key entered in the map. It is also asked for
// `Tierarten`, which is no key table but is sorted the same way.
QString AlterSchluesselFeld(const QString& tabelle)
{
    return tabelle == u"OEKLGruppen"_s ? u"Nummer"_s : u"Lnummer"_s;
}

// The result goes through `Block` to choose the map for the article: kind 1 gives `Dünger` and so
// block 3. An unknown kind gives an empty name, hence block 0, and a non-zero article then becomes
// 0 and is reported.
QString TabellenNameLagerbuchung(std::int16_t art)
{
    static const QStringList tabellen = {u"Sorten"_s, u"Dünger"_s, u"Pflanzenschutzmittel"_s, u"Erntegüter"_s,
                                         u"Ernterückstände"_s};
    // The kind is signed and comes from the old data, so both ends are checked before it is used
    // as an index.
    return art >= 0 && art < tabellen.size() ? tabellen[art] : QString();
}

bool BehaeltLnummer(const QString& tabelle)
{
    // For such a table the copy fills gaps in the numbering with empty rows and deletes them
    // afterwards. After key 3, a row with key 6 needs placeholders 4 and 5 first.
    return tabelle == u"Tierarten"_s;
}

// Runs at the start of each farm's copy. Keys left from another farm would otherwise match by
// number and point to the wrong rows.
void Schluesselzuordnung::leeren()
{
    for (auto& b : m_bloecke)
        b.clear();
}

// An old key entered twice keeps the later new key. Slot 0 stands for "no key table" and is never
// filled; a block outside 1 to 28 is ignored.
void Schluesselzuordnung::eintragen(int block, std::int32_t alt, std::int32_t neu)
{
    if (block > 0 && block < int(m_bloecke.size()))
        m_bloecke[std::size_t(block)].insert(alt, neu);
}

// An empty result means that no copied row had this key, which is not the same as a new key of 0.
// The lookup adds nothing to the map.
std::optional<std::int32_t> Schluesselzuordnung::neuerSchluessel(int block, std::int32_t alt) const
{
    if (block <= 0 || block >= int(m_bloecke.size()))
        return std::nullopt;
    const auto& b = m_bloecke[std::size_t(block)];
    const auto it = b.constFind(alt);
    if (it == b.constEnd())
        return std::nullopt;
    return *it;
}

const QList<Regelverweis>& Verweise(const QString& tabelle)
{
    // A lasting empty list, so that the returned reference stays valid for a table without rules.
    static const QList<Regelverweis> keine;
    const auto& r = Regelsaetze();
    const auto it = r.constFind(tabelle);
    return it == r.constEnd() ? keine : *it;
}

// Gives up to two entries, one for missing fields and one for lost references, and an empty list
// when the copy met neither. The second is a single string of several lines: a heading, then one
// indented line for each field, sorted by field name.
QStringList Uebernahmebericht::abschnitte() const
{
    QStringList z;
    if (!fehlendeFelder.isEmpty())
        z << TextHolen(u"UeberFQ"_s, u"Bericht"_s, QString(), u"felder"_s).arg(fehlendeFelder.join(u", "_s));
    if (!ohneZeile.isEmpty()) {
        QStringList verweise{TextHolen(u"UeberFQ"_s, u"Bericht"_s, QString(), u"verweise"_s)};
        for (auto it = ohneZeile.constBegin(); it != ohneZeile.constEnd(); ++it) {
            QStringList schluessel;
            // At most ten keys are written out. With 12 entries the line shows ten, an ellipsis
            // and the count 12. Entries are not merged, so a missing key used by three rows counts
            // three times.
            for (int i = 0; i < it->size() && i < 10; ++i)
                schluessel << QString::number((*it)[i]);
            if (it->size() > 10)
                schluessel << u"…"_s;
            verweise << u"  "_s + TextHolen(u"UeberFQ"_s, u"Bericht"_s, QString(), u"verweis"_s)
                            .arg(it.key(), schluessel.join(u", "_s), QString::number(it->size()));
        }
        z << verweise.join(u'\n');
    }
    return z;
}

Variant Umschluesseln(const Variant& alt, int block, const Schluesselzuordnung& karte, Uebernahmebericht& bericht,
                      const QString& wo)
{
    // An empty field stays empty and is not reported; this has to come before the conversion to a
    // number.
    if (alt.isNull())
        return alt;
    std::int32_t schluessel = 0;
    bool zahl = true;
    // A value that cannot be read as a number must not stop the copy of the row. `schluessel` then
    // keeps its 0, and that 0 is what the report lists.
    try {
        schluessel = alt.toLong();
    } catch (const RuntimeError&) {
        zahl = false;
    }
    // 0 means "no reference", so it is neither looked up nor reported. A 0 in the report therefore
    // comes from a value that was no number.
    if (zahl && schluessel == 0)
        return Variant(0);
    // With 7 → 3 entered for block 1, an old unit 7 becomes 3; the same 7 under another block is
    // looked up in that block's own map.
    if (zahl)
        if (const auto neu = karte.neuerSchluessel(block, schluessel))
            return Variant(int(*neu));
    // The first miss of a field creates its list; later ones are appended in the order the rows
    // are copied.
    bericht.ohneZeile[wo].append(schluessel);
    return Variant(0);
}

} // namespace fq
