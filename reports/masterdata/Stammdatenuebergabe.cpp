/*
 * Turns the current record of a master-data query into the named values of one report row. The row
 * functions address most columns by their place in the built-in schema catalogue, hand over ranges
 * of them through Werte::spalten and replace references by the number and name of the row they
 * point to. Such rows are fetched through nachschlagen, which uses datTemp1 and keeps its results
 * in the window for the pass, so that the printed record stays current. For the slot lists, the
 * functions that find the occupied slots run once per record, and the row function then picks its
 * slot through AktuelleZeile and Belegung.
 */
#include "reports/masterdata/Stammdatenuebergabe.h"

#include "reports/Berichtssprache.h"

#include "data/Datenzugriff.h"
#include "platform/db/DataSource.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/runtime/Conversions.h"
#include "reports/Berichtssprache.h"
#include "reports/Berichtsuebergabe.h"
#include "reports/masterdata/Stammdatenbericht.h"
#include "resources/schema/SchemaCatalogue.h"
#include "ui/Globals.h"

#include <QHash>
#include <optional>

namespace fq {

namespace {

// The column names of every table, read once from the catalogue compiled into the program.
const QHash<QString, QStringList>& katalog()
{
    // Built on the first call and kept for the rest of the run. The names keep the catalogue's
    // field order, because a name's index in the list is the place the row functions count by.
    static const QHash<QString, QStringList> spalten = [] {
        QHash<QString, QStringList> alle;
        const auto k = schema::SchemaCatalogue::load(schema::SchemaCatalogue::builtInFolder());
        for (const schema::SchemaTable& t : k.tables()) {
            QStringList namen;
            for (const schema::SchemaField& f : t.fields)
                namen << f.def.name;
            alle.insert(t.name, namen);
        }
        return alle;
    }();
    return spalten;
}

QString text(const Variant& wert) { return wert.isNull() ? QString() : CStr(wert); }
// A number with its sign position: a blank before zero and positive numbers.
QString vorzeichentext(const Variant& wert) { return wert.isNull() ? QString() : Str(wert); }
// Null becomes 0, so in the report a missing number looks the same as a stored zero.
double zahl(const Variant& wert) { return wert.isNull() ? 0.0 : CDbl(wert); }

// The value at a catalogue place of the row; none where the catalogue has no such column.
std::optional<Variant> anStelle(DataSource& quelle, const QString& tabelle, int position)
{
    // No result and a Null result mean different things to the callers: without the column the
    // report value is not defined at all, with Null in it the value is defined as empty or 0.
    const QString spalte = Katalogspalte(tabelle, position);
    if (spalte.isEmpty())
        return std::nullopt;
    return quelle.recordset().Fields(spalte).Value();
}

Variant feld(DataSource& quelle, const QString& name) { return quelle.recordset().Fields(name).Value(); }

// The row of `tabelle` whose Lnummer is `schluessel`, read on datTemp1 once per pass; false where there is none.
// The row's fields are then those of gefunden().
bool nachschlagen(Stammdatenbericht& fenster, const QString& tabelle, const Variant& schluessel)
{
    // Reset before anything else, so that a failed lookup cannot leave the row of an earlier one
    // in place.
    fenster.Nachschlagzeile = nullptr;
    if (schluessel.isNull())
        return false;
    // The table is part of the key because numbers repeat between tables: "Kulturen/3" and
    // "Saatstufen/3" are different rows.
    const QString kennung = tabelle + QLatin1Char('/') + CStr(schluessel);
    auto it = fenster.Nachschlagungen.find(kennung);
    if (it == fenster.Nachschlagungen.end()) {
        // Stays without a value when no row is found and is stored like that too, so a dangling
        // reference costs one query per pass and not one per report row.
        std::optional<QHash<QString, Variant>> zeile;
        // The key is bound as a parameter; a table name cannot be bound, so it is put into the
        // text in brackets.
        if (DatenOeffnen(tabelle, fenster.datTemp1, QStringLiteral("select * from [%1] where lnummer = ?").arg(tabelle),
                         QStringLiteral("load"), -1, -1, QString(), QString(), {schluessel})) {
            Recordset& rs = fenster.datTemp1.recordset();
            zeile.emplace();
            // The values are copied out under lower-case names, since the next lookup reuses
            // datTemp1. gefunden lowers its name as well, so "Kurzbezeichnung" is found however
            // the database spells it.
            for (int i = 0; i < rs.FieldCount(); ++i)
                zeile->insert(rs.Fields(i).Name().toLower(), rs.Fields(i).Value());
        }
        it = fenster.Nachschlagungen.insert(kennung, zeile);
    }
    // The pointer leads into the hash, and a later insert may move the entries. Callers must
    // therefore read all they need from one lookup before they start the next.
    fenster.Nachschlagzeile = it->has_value() ? &**it : nullptr;
    return fenster.Nachschlagzeile != nullptr;
}

// A field of the row the last lookup found.
Variant gefunden(Stammdatenbericht& fenster, const QString& name)
{
    // To be called only after a lookup that returned true, as the pointer is null otherwise. A
    // field the row does not have comes back as Null.
    return fenster.Nachschlagzeile->value(name.toLower(), Variant::null());
}

// A slot reference other than the default item, looked up; false for the default item, Null or no row.
bool slotNachschlagen(Stammdatenbericht& fenster, const QString& tabelle, const Variant& schluessel,
                      std::int32_t standard)
{
    // Null is tested first, so CLng only ever sees a real value.
    if (schluessel.isNull() || CLng(schluessel) == standard)
        return false;
    return nachschlagen(fenster, tabelle, schluessel);
}

class Werte {
public:
    // Holds the report label, which need not be the name of the catalogue table: the label
    // "Duenger" and the suffix ".Art" give "Duenger.Art".
    Werte(Stammdatenbericht& fenster, const QString& tabelle) : m_app(fenster.app()), m_tabelle(tabelle) {}

    void text(const char* suffix, const QString& wert)
    {
        LLWertDefinieren(m_app, 4, true, m_tabelle + QString::fromUtf8(suffix), 0, 0, wert);
    }
    void zahl(const char* suffix, double wert) { LLWertDefinieren(m_app, 1, true, m_tabelle + QString::fromUtf8(suffix), wert); }

    // The fields of the catalogue places `von` to `bis` (-1: the table's last), those named in `ausser` left out.
    void spalten(DataSource& quelle, const QString& tabelle, int von, int bis = -1, const QStringList& ausser = {})
    {
        // value() returns a copy, which the const reference keeps alive to the end of the method.
        // An unknown table gives an empty list, so the loop does not run.
        const QStringList& namen = katalog().value(tabelle);
        // The end is inclusive and cut to the table's last column: with 10 columns, -1 and 12 both
        // end at place 9.
        const int letzte = bis < 0 ? int(namen.size()) - 1 : std::min(bis, int(namen.size()) - 1);
        Recordset& zeile = quelle.recordset();
        for (int i = von; i <= letzte; ++i) {
            if (ausser.contains(namen[i], Qt::CaseInsensitive))
                continue;
            // Fetched by name, so the query may return its columns in another order than the
            // catalogue. The value goes out under the label of this object, not under the
            // `tabelle` passed in.
            const Field f = zeile.Fields(namen[i]);
            LLFeldUebergeben(m_app, quelle, f.OrdinalPosition(), f.Type(), m_tabelle);
        }
    }

    // The unit of the row's `einheit`: its number (plain digits), name and short name, or "0" and empty texts.
    void einheit(Stammdatenbericht& fenster, DataSource& quelle)
    {
        const bool da = nachschlagen(fenster, QStringLiteral("Einheiten"), feld(quelle, QStringLiteral("einheit")));
        // The member text hides the free function of that name, hence the qualified call.
        text(".EinheitNummer", da ? fq::text(gefunden(fenster, QStringLiteral("nummer"))) : QStringLiteral("0"));
        text(".EinheitBezeichnung", da ? fq::text(gefunden(fenster, QStringLiteral("bezeichnung"))) : QString());
        text(".EinheituKurzBezeichnung", da ? fq::text(gefunden(fenster, QStringLiteral("Kurzbezeichnung"))) : QString());
    }

private:
    Application& m_app;
    QString m_tabelle;
};

// Slots are numbered from 1, as in the column names. If only Kultur2 and Kultur4 hold something
// other than Null or the default item, the result is {2, 4}.
std::vector<int> belegteSlots(Recordset& zeile, const QString& spalte, int anzahl, std::int32_t standard)
{
    std::vector<int> belegt;
    for (int i = 1; i <= anzahl; ++i) {
        const Variant wert = zeile.Fields(spalte + QString::number(i)).Value();
        if (!wert.isNull() && CLng(wert) != standard)
            belegt.push_back(i);
    }
    // Slot 1 stands in for a record without references, so that it still gets its one report row
    // and slot() has an element to read.
    if (belegt.empty())
        belegt.push_back(1);
    return belegt;
}

// Translates the report row into the slot it shows: with Belegung {2, 4}, row 2 shows slot 4. at()
// throws if AktuelleZeile lies outside the list.
int slot(const Stammdatenbericht& fenster) { return fenster.Belegung.at(std::size_t(fenster.AktuelleZeile - 1)); }

// The record's own number and name on its first row, empty on its later ones.
void kopfwerte(Werte& w, const Stammdatenbericht& fenster, DataSource& quelle)
{
    const bool erste = fenster.AktuelleZeile == 1;
    // Later rows define both values as empty instead of leaving them out, so a record with several
    // slots shows its number and name once.
    w.text(".Nummer", erste ? vorzeichentext(feld(quelle, QStringLiteral("nummer"))) : QString());
    w.text(".Bezeichnung", erste ? text(feld(quelle, QStringLiteral("bezeichnung"))) : QString());
}

} // namespace

QString Katalogspalte(const QString& tabelle, int position)
{
    // Places count from 0. A place out of range and an unknown table both give an empty name,
    // which anStelle takes as "no such column".
    const QStringList& namen = katalog().value(tabelle);
    return position >= 0 && position < namen.size() ? namen[position] : QString();
}

std::vector<int> Maschinenslots(Recordset& zeile)
{
    // Occupancy goes by the machine column alone; the worker of the same number follows in the
    // same report row.
    return belegteSlots(zeile, QStringLiteral("Maschine"), 5, StandardMaschine);
}

std::vector<int> Fruchtfolgeslots(Recordset& zeile)
{
    return belegteSlots(zeile, QStringLiteral("Kultur"), 10, StandardKultur);
}

std::vector<int> Sortenslots(Recordset& zeile) { return belegteSlots(zeile, QStringLiteral("Kultur"), 5, StandardKultur); }

QString Fruchtartkuerzel(int art)
{
    switch (art) {
    case 1:
        return QStringLiteral("HF");
    case 2:
        return QStringLiteral("NF");
    case 3:
        return QStringLiteral("ZW");
    default:
        return QString();
    }
}

QString Duengerart(int art)
{
    switch (art) {
    case 0:
        return QStringLiteral("Handelsdünger");
    case 1:
        return QStringLiteral("Wirtschaftsdünger");
    case 2:
        return QStringLiteral("Ernterückstand");
    case 3:
        return QStringLiteral("Sonstiger Dünger");
    default:
        return QString();
    }
}

// Machine and hours alternate from place 6 on, worker and hours from place 16 on. Slot 1 reads
// places 6, 7, 16 and 17, slot 5 reads 14, 15, 24 and 25. A column inserted before these in the
// catalogue shifts the formulas.
void Massnahmenartzeile(Stammdatenbericht& fenster, DataSource& quelle, const QString& tabelle)
{
    const QString t = QStringLiteral("Maßnahmenarten");
    Werte w(fenster, tabelle);
    w.spalten(quelle, t, 0, 2);
    kopfwerte(w, fenster, quelle);
    QString art;
    if (fenster.AktuelleZeile == 1)
        if (const auto a = anStelle(quelle, t, 5))
            art = !a->isNull() && CLng(*a) == 1 ? QStringLiteral("K") : QStringLiteral("E");
    w.text(".Art", art);
    const int s = slot(fenster);
    if (const auto m = anStelle(quelle, t, 2 * s + 4))
        w.text(".Maschine", slotNachschlagen(fenster, QStringLiteral("Maschinen"), *m, StandardMaschine)
                                ? text(gefunden(fenster, QStringLiteral("bezeichnung")))
                                : QString());
    if (const auto h = anStelle(quelle, t, 2 * s + 5))
        w.zahl(".Maschinenstunden", zahl(*h));
    if (const auto a = anStelle(quelle, t, 2 * s + 14))
        w.text(".Arbeitskraft", slotNachschlagen(fenster, QStringLiteral("Arbeitskräfte"), *a, StandardArbeitskraft)
                                    ? text(gefunden(fenster, QStringLiteral("Name")))
                                    : QString());
    if (const auto h = anStelle(quelle, t, 2 * s + 15))
        w.zahl(".Arbeitskraftstunden", zahl(*h));
}

void Fruchtfolgezeile(Stammdatenbericht& fenster, DataSource& quelle, const QString& tabelle)
{
    const QString t = QStringLiteral("Fruchtfolgen");
    Werte w(fenster, tabelle);
    w.spalten(quelle, t, 0, 1);
    kopfwerte(w, fenster, quelle);
    const int s = slot(fenster);
    // The ten crops stand at places 5 to 14 and their kinds at 15 to 24, so slot 10 reads 14 and
    // 24. The kind is handed over even when the crop itself is the default item.
    if (const auto k = anStelle(quelle, t, s + 4))
        w.text(".Kultur", slotNachschlagen(fenster, QStringLiteral("Kulturen"), *k, StandardKultur)
                              ? text(gefunden(fenster, QStringLiteral("bezeichnung")))
                              : QString());
    if (const auto a = anStelle(quelle, t, s + 14))
        w.text(".Art", a->isNull() ? QString() : BerichtsWort(Fruchtartkuerzel(CLng(*a))));
}

void Sortenzeile(Stammdatenbericht& fenster, DataSource& quelle, const QString& tabelle)
{
    const QString t = QStringLiteral("Sorten");
    Werte w(fenster, tabelle);
    w.spalten(quelle, t, 0, 2);
    kopfwerte(w, fenster, quelle);
    w.einheit(fenster, quelle);
    const int s = slot(fenster);
    // Four blocks of five columns follow each other: crops at 6 to 10, seed grades at 11 to 15,
    // amounts at 16 to 20, prices at 21 to 25. Slot 3 therefore reads 8, 13, 18 and 23.
    if (const auto k = anStelle(quelle, t, 5 + s)) {
        const bool da = slotNachschlagen(fenster, QStringLiteral("Kulturen"), *k, StandardKultur);
        w.zahl(".KulturNummer", da ? zahl(gefunden(fenster, QStringLiteral("nummer"))) : 0.0);
        w.text(".KulturBezeichnung", da ? text(gefunden(fenster, QStringLiteral("bezeichnung"))) : QString());
    }
    if (const auto st = anStelle(quelle, t, 10 + s)) {
        const bool da = slotNachschlagen(fenster, QStringLiteral("Saatstufen"), *st, StandardSaatstufe);
        w.zahl(".SaatstufeNummer", da ? zahl(gefunden(fenster, QStringLiteral("nummer"))) : 0.0);
        w.text(".SaatstufeBezeichnung", da ? text(gefunden(fenster, QStringLiteral("bezeichnung"))) : QString());
        w.text(".SaatstufeKurzBezeichnung", da ? text(gefunden(fenster, QStringLiteral("Kurzbezeichnung"))) : QString());
    }
    if (const auto m = anStelle(quelle, t, 15 + s))
        w.zahl(".Aufwandmenge", zahl(*m));
    if (const auto p = anStelle(quelle, t, 20 + s))
        w.zahl(".Preis", zahl(*p));
    // The raw slot columns are skipped; the plain ones resume behind the last price.
    w.spalten(quelle, t, 26);
}

void Kulturzeile(Stammdatenbericht& fenster, DataSource& quelle, const QString& tabelle)
{
    const QString t = QStringLiteral("Kulturen");
    Werte w(fenster, tabelle);
    w.spalten(quelle, t, 0, 5);
    struct Bezug {
        const char* spalte;
        const char* tabelle;
        const char* nummer;
        const char* bezeichnung;
    };
    for (const Bezug& b : {Bezug{"Erntegut", "Erntegüter", ".ErntegutNummer", ".ErntegutBezeichnung"},
                           Bezug{"Ernterückstand", "Ernterückstände", ".ErnterueckstandNummer",
                                 ".ErnterueckstandBezeichnung"},
                           Bezug{"ECGruppe", "Entwicklungsstadiengruppen", ".ECGruppeNummer", ".ECGruppeBezeichnung"}}) {
        // Looked up without a test for a default item, unlike the slots: whatever row the
        // reference finds is printed, and 0 with an empty name if there is none.
        const bool da = nachschlagen(fenster, QString::fromUtf8(b.tabelle), feld(quelle, QString::fromUtf8(b.spalte)));
        w.zahl(b.nummer, da ? zahl(gefunden(fenster, QStringLiteral("nummer"))) : 0.0);
        w.text(b.bezeichnung, da ? text(gefunden(fenster, QStringLiteral("bezeichnung"))) : QString());
    }
    // Places 6 to 8 are not handed over as raw columns.
    w.spalten(quelle, t, 9);
}

void Ertragspostenzeile(Stammdatenbericht& fenster, DataSource& quelle, const QString& tabelle)
{
    // The four revenue items are named towards the report by their own tables.
    Werte w(fenster, tabelle);
    // Here the label also serves as the catalogue's table name, so the two must match in the
    // list's row; a label unknown to the catalogue would hand over no columns.
    w.spalten(quelle, tabelle, 0, 4);
    w.einheit(fenster, quelle);
    w.spalten(quelle, tabelle, 5);
}

void Entwicklungsstadienzeile(Stammdatenbericht& fenster, DataSource& quelle, const QString& tabelle)
{
    // The query's columns by their place: group number and name, stage number and name.
    Recordset& zeile = quelle.recordset();
    Werte w(fenster, tabelle);
    // Group and stage both have a Nummer and a Bezeichnung, so names would not tell them apart.
    // The order of the query's SELECT list is therefore binding.
    const Variant gruppe = zeile.Fields(0).Value();
    const double gruppennummer = zahl(gruppe);
    // Works because the query sorts by group number first, which keeps a group's stages together:
    // groups 1, 1, 2 print the group on the first and third row. A Null number is compared as 0.
    const bool neu = !fenster.LetzteGruppennummer || *fenster.LetzteGruppennummer != gruppennummer;
    w.text(".Entwicklungsstadiengruppennummer", neu ? vorzeichentext(gruppe) : QString());
    w.text(".Entwicklungsstadiengruppenbezeichnung", neu ? text(zeile.Fields(1).Value()) : QString());
    fenster.LetzteGruppennummer = gruppennummer;
    w.text(".Entwicklungsstadiennummer", vorzeichentext(zeile.Fields(2).Value()));
    w.text(".Entwicklungsstadienbezeichnung", text(zeile.Fields(3).Value()));
}

void Duengerzeile(Stammdatenbericht& fenster, DataSource& quelle, const QString& tabelle)
{
    // The kind and the unit reach the report readable only, in place of their raw columns.
    const QString t = QStringLiteral("Dünger");
    const QStringList lesbar{QStringLiteral("Art"), QStringLiteral("einheit")};
    Werte w(fenster, tabelle);
    w.spalten(quelle, t, 0, 4, lesbar);
    // Null is kept apart from 0 here, because 0 is a kind of its own and prints as Handelsdünger.
    const Variant art = feld(quelle, QStringLiteral("Art"));
    w.text(".Art", art.isNull() ? QString() : BerichtsWort(Duengerart(CLng(art))));
    w.einheit(fenster, quelle);
    w.spalten(quelle, t, 5, -1, lesbar);
}

void Pflanzenschutzmittelzeile(Stammdatenbericht& fenster, DataSource& quelle, const QString& tabelle)
{
    const QString t = QStringLiteral("Pflanzenschutzmittel");
    Werte w(fenster, tabelle);
    w.spalten(quelle, t, 0, 4);
    w.einheit(fenster, quelle);
    // Place 5 and everything after place 12 stay out of the report row.
    w.spalten(quelle, t, 6, 12);
}

void Artikelzeile(Stammdatenbericht& fenster, DataSource& quelle, const QString& tabelle)
{
    const QString t = QStringLiteral("Artikel");
    Werte w(fenster, tabelle);
    w.spalten(quelle, t, 0, 4);
    w.einheit(fenster, quelle);
    // Place 5 is not handed over raw; from 6 on the rest of the table follows, including columns
    // added at its end later.
    w.spalten(quelle, t, 6);
}

} // namespace fq
