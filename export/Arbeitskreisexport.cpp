/*
 * Writes one year of farm records as a sectioned text file and reports gaps in the data to a
 * protocol. schreiben() creates a Lauf, which holds the state of the run, writes the head from the
 * settings, loads the tables into memory and then writes the sections in a fixed order. Rows are
 * held as Zeile, master tables as Stamm, and the table Bloecke tells both the loading and the
 * diary which input tables exist and how their fields are called. The work is cut into steps by
 * schritt(): an empty value ends just the step it occurs in, another runtime error ends the run.
 * The sections depend on laden() having filled the members, and the grouping into BEGIN and END
 * depends on the sort order of its queries.
 */
#include "export/Arbeitskreisexport.h"

#include "checks/kontrollen.h"
#include "data/Einheitgewicht.h"
#include "data/Rechenhilfen.h"
#include "export/Exportdatei.h"
#include "platform/db/Recordset.h"
#include "platform/forms/TypedText.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

namespace fq {

using namespace Qt::StringLiterals;

namespace {

// Null and Empty count alike as "no value". The helpers below test this before they convert, so a
// missing value does not raise an error.
bool leer(const Variant& v) { return v.isNull() || v.isEmpty(); }
// A comparison with Null is not met.
bool gleich(const Variant& v, double x) { return !leer(v) && CDbl(v) == x; }
// A BALIS code of 0 or none.
bool ohneCode(const Variant& v) { return leer(v) || CDbl(v) == 0; }
QString getrimmt(const Variant& v) { return leer(v) ? QString() : Trim(CStr(v)); }

// A row read from the farm, its values by field name (letter case ignored). A row that was not found has every
// field Null, which gives empty fields in the file.
class Zeile {
public:
    Zeile() = default;
    Zeile(std::shared_ptr<const QHash<QString, int>> spalten, std::vector<Variant> werte)
        : m_spalten(std::move(spalten)), m_werte(std::move(werte))
    {
    }

    // The column map is missing just for a default-built row, so this tells "no such row" from a
    // row whose fields happen to be Null.
    bool gefunden() const { return m_spalten != nullptr; }
    // A field name unknown to a found row raises an error, but a row that was not found answers
    // Null to whatever name is asked. A misspelt field therefore shows up only once a row exists.
    Variant operator[](const QString& feld) const
    {
        if (!m_spalten)
            return Variant::null();
        const auto it = m_spalten->constFind(feld.toLower());
        if (it == m_spalten->constEnd())
            raise(err::DbItemNotFound, feld);
        return m_werte[size_t(*it)];
    }

private:
    std::shared_ptr<const QHash<QString, int>> m_spalten;
    std::vector<Variant> m_werte;
};

// Reads the whole result before returning, so no recordset stays open while the export runs. The
// rows of one query share a single column map, with names in lower case to match the lookup in
// Zeile.
std::vector<Zeile> lesen(const Database& db, const QString& sql, const QList<Variant>& werte = {})
{
    auto rs = db.openRecordset(sql, werte);
    auto spalten = std::make_shared<QHash<QString, int>>();
    const QStringList namen = rs->fieldNames();
    for (int i = 0; i < namen.size(); ++i)
        spalten->insert(namen.at(i).toLower(), i);
    std::vector<Zeile> zeilen;
    for (; !rs->IsEOF(); rs->MoveNext()) {
        std::vector<Variant> w(size_t(namen.size()));
        for (int i = 0; i < namen.size(); ++i)
            w[size_t(i)] = rs->Fields(i).Value();
        zeilen.emplace_back(spalten, std::move(w));
    }
    return zeilen;
}

// The rows of a master table by their key.
class Stamm {
public:
    Stamm() = default;
    explicit Stamm(std::vector<Zeile> zeilen)
    {
        for (Zeile& z : zeilen) {
            // The key is copied out before the row is moved into the hash. Should a key occur
            // twice, the later row replaces the earlier one.
            const Variant k = z[u"Lnummer"_s];
            if (!leer(k))
                m_zeilen.insert(CLng(k), std::move(z));
        }
    }
    // The row of a key; a Null key or one without row gives the row of Nulls.
    Zeile finden(const Variant& schluessel) const
    {
        // QHash::value() gives a default-built Zeile for an unknown key, which is the row of
        // Nulls.
        return leer(schluessel) ? Zeile() : m_zeilen.value(CLng(schluessel));
    }
    // Whether the key names an item at all (0 and Null name none).
    static bool benannt(const Variant& schluessel) { return !leer(schluessel) && CDbl(schluessel) != 0; }

private:
    QHash<std::int32_t, Zeile> m_zeilen;
};

// Quantity of a line on the plot: per hectare times the worked area, two decimals half away from zero.
Currency Schlagmenge(const Zeile& zeile, const Zeile& massnahme, const QString& mengenfeld, const QString& flaggenfeld)
{
    const Variant menge = zeile[mengenfeld];
    if (leer(menge))
        return {};
    Currency q;
    if (gleich(zeile[flaggenfeld], 1)) {
        const Variant flaeche = massnahme[u"BFläche"_s];
        if (leer(flaeche))
            return {};
        q = CCur(Variant(CDbl(menge) * CDbl(flaeche)));
    } else {
        q = CCur(menge);
    }
    return Runden2(q);
}

// An amount of the quantity at a rate, raised by the tax factor of its line kind at "netto"; empty without rate.
QString Betrag(Currency menge, const Variant& satz, double faktor)
{
    if (leer(satz))
        return QString();
    Currency b = CCur(Variant(menge.toDouble() * faktor * CDbl(satz)));
    return ExportZahl(Runden2(b));
}

// Works on the scaled integer, so no binary fraction comes in. The quantity has two decimals by
// then, so 8.75 dt becomes exactly 875 kg.
Currency Hundertfach(Currency c) { return Currency::fromScaled(c.scaled * 100); }

// --- the ten blocks of a diary entry ---------------------------------------------------------------------------

enum class Blockart { Maschine, Arbeitskraft, Pflanzenschutz, Duenger, Saatgut, Artikel, Ertrag, Ausgleich };

// Describes one input table. The field names are kept per table because the tables name their
// item, name and quantity fields differently.
struct Block {
    Blockart art;
    const char16_t* eingabe;    // the input table
    const char16_t* verweis;    // its field naming the item
    const char16_t* stamm;      // the item's master table
    const char16_t* was;        // the item in a protocol entry (the part of its text row)
    const char16_t* balis;      // the area an entry of an item without code names (its row's part); nullptr: no check
    const char16_t* name;       // the master's name field
    const char16_t* menge;      // the line's quantity
    const char16_t* flagge;     // its per-hectare flag
    double steuerfaktor;        // raises the amount at "netto"
    const char16_t* kennung;    // kind code (machines decide by ownership)
};

// The order of the rows is the order of the lines within a diary entry. Machines and workers have
// no area for the code check here, since maschinenUndArbeitskraefte() checks their codes once per
// item and the diary would repeat that for every line.
const Block Bloecke[] = {
    {Blockart::Maschine, u"Maßnahmenmaschinen", u"maschine", u"Maschinen", u"Maschine", nullptr, u"bezeichnung",
     u"Stunden", u"Kosteneingabe", 1.2, u"1"},
    {Blockart::Arbeitskraft, u"Maßnahmenarbeitskräfte", u"arbeitskraft", u"Arbeitskräfte", u"Arbeitskraft", nullptr,
     u"Name", u"Stunden", u"Kosteneingabe", 1.0, u"2"},
    {Blockart::Pflanzenschutz, u"Maßnahmenpflschm", u"pflschm", u"Pflanzenschutzmittel", u"Pflanzenschutzmittel",
     u"Betriebsmittel-Pflanzenschutzmittel", u"bezeichnung", u"menge", u"Preiseingabe", 1.2,
     u"3"},
    {Blockart::Duenger, u"Maßnahmendünger", u"dünger", u"Dünger", u"Dünger", u"Betriebsmittel-Dünger",
     u"bezeichnung", u"menge", u"Preiseingabe", 1.2, u"4"},
    {Blockart::Saatgut, u"Maßnahmensaatgut", u"Saatgut", u"Sorten", u"Sorte",
     u"Betriebsmittel-Sorten/Saatgut", u"bezeichnung", u"menge", u"Preiseingabe", 1.1, u"5"},
    {Blockart::Artikel, u"Maßnahmenartikel", u"Artikel", u"Artikel", u"Artikel",
     u"Betriebsmittel-Sonstige Artikel", u"bezeichnung", u"menge", u"Preiseingabe", 1.0, u"7"},
    {Blockart::Ertrag, u"Maßnahmenerntegüter", u"Erntegut", u"Erntegüter", u"Erntegut",
     u"Betriebserträge-Erntegüter", u"bezeichnung", u"menge", u"Preiseingabe", 1.12, u"7"},
    {Blockart::Ertrag, u"Maßnahmenernterückstände", u"Ernterückstand", u"Ernterückstände", u"Ernterückstand",
     u"Betriebserträge-Ernterückstand", u"bezeichnung", u"menge", u"Preiseingabe", 1.12, u"7"},
    {Blockart::Ertrag, u"Maßnahmennebenleistungen", u"Nebenleistung", u"Nebenleistungen", u"Nebenleistung",
     u"Betriebserträge-Nebenleistung", u"bezeichnung", u"menge", u"Preiseingabe", 1.12, u"7"},
    {Blockart::Ausgleich, u"Maßnahmenausgleichszahlungen", u"Ausgleichszahlung", u"Ausgleichszahlungen",
     u"Ausgleichszahlung", u"Betriebserträge-Ausgleichszahlung", u"bezeichnung", u"menge",
     u"Preiseingabe", 1.0, u"7"},
};

QString s(const char16_t* t) { return QString::fromUtf16(t); }

// The crop groups whose seed is counted in kilograms (cereals, protein crops, flax and the like).
bool Kilogrammgruppe(const Variant& gruppe)
{
    if (leer(gruppe))
        return false;
    switch (CLng(gruppe)) {
    case 1: case 2: case 3: case 5: case 6: case 7: case 9: case 10:
        return true;
    default:
        return false;
    }
}

struct Saatart {
    const char* text;
    const char* nummer;
};

// The numbers in the file do not follow the stored values: stored 1 becomes 3.00, stored 2 stays
// 2.00. Stored 3 has a text but no number, and an unknown value leaves both empty while
// saatzeilen() still writes its line.
Saatart SaatartVon(const Variant& art)
{
    if (leer(art))
        return {"", ""};
    switch (CLng(art)) {
    case 0: return {"Drillsaat", "1.00"};
    case 1: return {"Einzelkornsaat", "3.00"};
    case 2: return {"Breitsaat", "2.00"};
    case 3: return {"Streuen", ""};
    default: return {"", ""};
    }
}

} // namespace

// One run: the file, the protocol and the rows of the year, read once.
struct Arbeitskreisexport::Lauf {
    Arbeitskreisexport& x;
    Exportdatei& datei;
    Exporttext text;
    int jahr = 0;

    Stamm kulturen, feldstuecke, maschinen, arbeitskraefte, einheiten, saatstufen, qualitaeten, massnahmenarten;
    // Keyed by the table name as spelt in Bloecke, so lookups must go through the same entry.
    QHash<QString, Stamm> stammtabellen;
    Stamm anbau;                                                     // the cropping records of the year's measures
    // Both lists hold the same measures. They start with plot and part in their order, because
    // tagebuch() and ergebnisse() find a new group by comparing with the previous row alone.
    std::vector<Zeile> massnahmenTagebuch;                           // the year's measures by plot and date
    std::vector<Zeile> massnahmenErgebnis;                           // by plot and cropping record
    QHash<QString, QHash<std::int32_t, std::vector<Zeile>>> eingaben; // input lines by table and measure
    // Gives jahresstunden() the worked area that belongs to an input line.
    QHash<std::int32_t, Zeile> massnahmeNachSchluessel;
    // The diary and the results both ask for the cropping record of the same measures. This set
    // keeps the second pass from repeating the entry.
    QSet<std::int32_t> ohneAnbauGemeldet;

    Lauf(Arbeitskreisexport& x, Exportdatei& datei) : x(x), datei(datei)
    {
        // The callback keeps a pointer to this object, so a Lauf must stay where it was built and
        // not be copied or moved.
        text.protokoll = [this](const QString& t) { protokoll(t); };
    }

    // An entry names stored texts as they are but for their control characters: a line break or a tab of a name
    // would break the protocol's lines in the list and on paper.
    void protokoll(const QString& t)
    {
        if (x.protokoll)
            x.protokoll(blankControlCharacters(t));
    }

    // Ends the run after a failed step; no step catches it.
    struct Abbruch {};

    // One step of the run: an empty value passes silently, any other error is reported and ends the run.
    template <class F>
    void schritt(F&& f)
    {
        try {
            f();
        } catch (const RuntimeError& e) {
            if (e.number() == err::InvalidUseOfNull)
                return;
            if (x.fehler)
                x.fehler(ExportFehlertext(e.number()));
            // Abbruch is no RuntimeError, so enclosing steps let it through and the error is
            // reported once. schreiben() catches it.
            throw Abbruch{};
        }
    }

    void zeile(const QString& t, int ebene = 0) { datei.zeile(t, ebene); }

    // "Keine Balis-Zuordnung, <bereich>: <nummer> <name>" for an item without code; nothing when the number or
    // the name is empty, since the entry could not name it.
    void balisPruefen(const Variant& code, const QString& bereich, const Zeile& stamm, const QString& nummerfeld,
                      const QString& namensfeld)
    {
        if (!ohneCode(code))
            return;
        const Variant nummer = stamm[nummerfeld];
        const Variant name = stamm[namensfeld];
        if (leer(nummer) || leer(name))
            return;
        // text keys: akexport/lstprotokoll/*/bereich
        protokoll(ExportProtokolltext(u"balis"_s).arg(ExportProtokolltext(bereich, u"bereich"_s), ExportGanz(nummer),
                                                      Trim(CStr(name))));
    }

    // Plot 12 with part 3 reads "12/3", with part 0 or none just "12".
    static QString plottext(const Variant& nummer, const Variant& teil)
    {
        return gleich(teil, 0) || leer(teil) ? ExportGanz(nummer) : ExportGanz(nummer) + u'/' + ExportGanz(teil);
    }

    // Takes the date as text with year, month and day in a row: "20110405" is cut into "05", "04"
    // and "2011" and gives "05.04.2011".
    static QString datumText(const Variant& datum)
    {
        if (leer(datum))
            return QString();
        const QString d = CStr(datum);
        return d.mid(6, 2) + u'.' + d.mid(4, 2) + u'.' + d.left(4);
    }

    // How a protocol entry names a measure row: its date, its type and its plot.
    static QString massnahmeText(const Zeile& m)
    {
        return ExportProtokolltext(u"massnahme"_s)
            .arg(datumText(m[u"datum"_s]), getrimmt(m[u"Maßnahmenartbezeichnung"_s]),
                 plottext(m[u"feldstücknummer"_s], m[u"Teil"_s]));
    }

    void fehlendMelden(const QString& was, const Zeile& m)
    {
        // text keys: akexport/lstprotokoll/*/was
        protokoll(ExportProtokolltext(u"fehlend"_s).arg(ExportProtokolltext(was, u"was"_s), massnahmeText(m)));
    }

    // The master row a line names; a line whose key names none, or a row that is gone, gets empty fields and an
    // entry naming the measure.
    Zeile stammzeile(const Stamm& tabelle, const Variant& schluessel, const QString& was, const Zeile& m)
    {
        const Zeile z = Stamm::benannt(schluessel) ? tabelle.finden(schluessel) : Zeile();
        if (!z.gefunden())
            fehlendMelden(was, m);
        return z;
    }

    // A unit or seed grade: "none" (0 or Null) is no gap, a key without row is one.
    Zeile nebenzeile(const Stamm& tabelle, const Variant& schluessel, const QString& was, const Zeile& m)
    {
        if (!Stamm::benannt(schluessel))
            return Zeile();
        const Zeile z = tabelle.finden(schluessel);
        if (!z.gefunden())
            fehlendMelden(was, m);
        return z;
    }

    // Needs jahr to be set, since the queries bind it, and has to run before the sections that
    // follow the head. An error here ends the run before any of them is written.
    void laden()
    {
        const Database& db = x.m_db;
        kulturen = Stamm(lesen(db, u"Select * from Kulturen"_s));
        feldstuecke = Stamm(lesen(db, u"Select * from Feldstücke"_s));
        einheiten = Stamm(lesen(db, u"Select * from Einheiten"_s));
        saatstufen = Stamm(lesen(db, u"Select * from Saatstufen"_s));
        qualitaeten = Stamm(lesen(db, u"Select * from Qualitätskriterien"_s));
        massnahmenarten = Stamm(lesen(db, u"Select * from Maßnahmenarten"_s));
        for (const Block& b : Bloecke) {
            // Guards against reading a master table again if two blocks should name the same one.
            if (!stammtabellen.contains(s(b.stamm)))
                stammtabellen.insert(s(b.stamm), Stamm(lesen(db, u"Select * from ["_s + s(b.stamm) + u']')));
            // The reference stays valid through the inner loop because nothing is added to
            // eingaben there.
            auto& nachMassnahme = eingaben[s(b.eingabe)];
            // The order by Lnummer carries over into the lists per measure, and from there into
            // the lines of a diary entry.
            for (Zeile& z : lesen(db, u"Select * from ["_s + s(b.eingabe)
                                          + u"] where Maßnahme in (Select Lnummer from Maßnahmen where Jahr = ?) "
                                            "order by Lnummer"_s,
                                  {Variant(jahr)})) {
                // Read before the row is moved away. A line without a measure belongs to no entry
                // and is dropped.
                const Variant m = z[u"Maßnahme"_s];
                if (!leer(m))
                    nachMassnahme[CLng(m)].push_back(std::move(z));
            }
        }
        massnahmenTagebuch = lesen(db, u"Select * from Maßnahmen where Jahr = ? order by Feldstück, Teil, Datum, Lnummer"_s,
                                   {Variant(jahr)});
        massnahmenErgebnis = lesen(db, u"Select * from Maßnahmen where Jahr = ? order by Feldstück, Teil, Anbau, Lnummer"_s,
                                   {Variant(jahr)});
        for (const Zeile& m : massnahmenTagebuch)
            massnahmeNachSchluessel.insert(CLng(m[u"Lnummer"_s]), m);
        // Chosen by the measures that refer to them and not by their own year, so a measure finds
        // its cropping record even if that record carries another year.
        anbau = Stamm(lesen(db, u"Select * from Anbau where Lnummer in (Select Anbau from Maßnahmen where Jahr = ?)"_s,
                            {Variant(jahr)}));
        // The general section's livestock units stand for the year's livestock rows, which the window proposed
        // them from: a farm whose livestock cannot be read gives no export, whatever the window's field holds.
        lesen(db, u"Select * from Vieh where Jahr = ?"_s, {Variant(jahr)});
    }

    // --- SEKTIDENT, SEKTALLGE --------------------------------------------------------------------------------

    void kopf()
    {
        const Exporteinstellungen& e = x.m_e;
        datei.ueberschrift(u"'VELMO';'Flurantis 2010';'20111215'"_s);
        datei.sektion(u"SEKTIDENT"_s);
        zeile(e.jahr);
        zeile(e.teilnehmernummer);
        zeile(e.arbeitskreisnummer);
        zeile(text.zitiert(e.email));
        datei.sektion(u"SEKTALLGE"_s);
        // The flag is turned round: net is written as 0, gross as 1.
        zeile(e.netto ? u"0"_s : u"1"_s);
        zeile(ExportZahl(e.nutzflaeche));
        zeile(ExportZahl(e.ackerflaeche));
        zeile(ExportZahl(e.gruenlandflaeche));
        zeile(ExportFlagge(!leer(e.viehbestand) && CDbl(e.viehbestand) != 0));
        zeile(ExportZahl(e.viehbestand));
        // The index counts from 0, the file from 1, so the first choice is written as 1.
        zeile(QString::number(e.oepulIndex + 1));
        zeile(ExportFlagge(!Trim(e.erzeugergemeinschaft).isEmpty()));
        zeile(text.zitiert(e.erzeugergemeinschaft));
        // "keine" is replaced by the year 1900, so the field holds a year in that case too.
        zeile(e.umstellung == u"keine"_s ? u"1900"_s : e.umstellung);
    }

    // --- SEKTMASCH, SEKTAKRAF --------------------------------------------------------------------------------

    // Hours of the year of every machine or worker: each line per hectare or per plot, rounded before it is added.
    QHash<std::int32_t, Currency> jahresstunden(const QString& eingabe, const QString& verweis)
    {
        QHash<std::int32_t, Currency> stunden;
        for (auto it = eingaben[eingabe].cbegin(); it != eingaben[eingabe].cend(); ++it) {
            // If the measure has no row, m is the row of Nulls, and its per-hectare lines count 0
            // hours for lack of an area.
            const Zeile m = massnahmeNachSchluessel.value(it.key());
            for (const Zeile& z : it.value())
                schritt([&] {
                    // One step per line, so a line without a machine or worker, or with an empty
                    // value, is passed over and the others still count.
                    const Variant wer = z[verweis];
                    if (leer(wer))
                        return;
                    Currency& summe = stunden[CLng(wer)];
                    summe = Currency::fromScaled(summe.scaled
                                                 + Schlagmenge(z, m, u"Stunden"_s, u"Kosteneingabe"_s).scaled);
                });
        }
        return stunden;
    }

    void maschinenUndArbeitskraefte()
    {
        const bool netto = x.m_e.netto;
        datei.sektion(u"SEKTMASCH"_s);
        const auto maschinenstunden = jahresstunden(u"Maßnahmenmaschinen"_s, u"maschine"_s);
        for (const Zeile& m : lesen(x.m_db, u"Select * from Maschinen order by nummer, Lnummer"_s))
            schritt([&] {
                // Items without hours in the year are left out. They get no code check either, so
                // the protocol speaks just of items that appear in the file.
                const Currency stunden = maschinenstunden.value(CLng(m[u"Lnummer"_s]));
                if (stunden == Currency{})
                    return;
                const Variant gekauft = m[u"Gekauftam"_s];
                // The first four characters of the purchase date are the year: "20080315" gives
                // 2008.
                const QString kaufjahr = leer(gekauft) ? QString() : QString::number(std::int32_t(Val(Left(CStr(gekauft), 4))));
                const Variant preis = m[u"Kaufpreis"_s];
                // At "netto" the price is raised by the same 1.2 that Bloecke has for machines:
                // 10000 becomes 12000. A missing price leaves the field empty.
                const QString kaufpreis =
                    leer(preis) ? QString() : ExportZahl(netto ? CCur(Variant(CDbl(preis) * 1.2)) : CCur(preis));
                zeile(QStringList{ExportGanz(m[u"Balisnummer"_s]), text.zitiertGetrimmt(m[u"bezeichnung"_s]), kaufjahr,
                                  kaufpreis, ExportZahl(stunden), ExportZahl(m[u"Eigentumsanteil"_s]), kaufjahr}
                          .join(u';'));
                balisPruefen(m[u"Balisnummer"_s], u"Betriebsdaten-Maschine"_s, m, u"nummer"_s,
                             u"bezeichnung"_s);
            });
        datei.sektion(u"SEKTAKRAF"_s);
        const auto arbeitsstunden = jahresstunden(u"Maßnahmenarbeitskräfte"_s, u"arbeitskraft"_s);
        for (const Zeile& a : lesen(x.m_db, u"Select * from Arbeitskräfte order by nummer, Lnummer"_s))
            schritt([&] {
                const Currency stunden = arbeitsstunden.value(CLng(a[u"Lnummer"_s]));
                if (stunden == Currency{})
                    return;
                // The rate goes out as stored, whatever "netto" says, in line with the factor 1.0
                // for workers in Bloecke.
                zeile(QStringList{ExportGanz(a[u"Balisnummer"_s]), text.zitiertGetrimmt(a[u"Name"_s]),
                                  ExportZahl(a[u"Kosten"_s]), ExportZahl(stunden)}
                          .join(u';'));
                balisPruefen(a[u"Balisnummer"_s], u"Betriebsdaten-Arbeitskraft"_s, a,
                             u"nummer"_s, u"Name"_s);
            });
    }

    // --- SEKTANBAU -------------------------------------------------------------------------------------------

    QString bodenklimazahl(const Zeile& a)
    {
        const Zeile f = feldstuecke.finden(a[u"feldstück"_s]);
        if (!f.gefunden())
            return QString();
        const Variant grund = f[u"grundstücksfläche"_s];
        // The test for 0 comes first. It prevents a division by zero and gives "0" even where
        // other values are missing, while a missing value with areas other than 0 gives an empty
        // field.
        const Variant ems = f[u"Ertragsmeßzahl"_s];
        if (gleich(f[u"fläche"_s], 0) || gleich(grund, 0))
            return u"0"_s;
        if (leer(grund) || leer(ems))
            return QString();
        Currency zahl = CCur(Variant(CDbl(ems) / CDbl(grund) / 100.0));
        // The value is whole after rounding, so the integer division by the scale loses nothing.
        const std::int64_t index = RundenGanz(zahl).scaled / Currency::Scale;
        const Variant nummer = a[u"feldstücknummer"_s];
        const Variant name = a[u"feldstückbezeichnung"_s];
        if ((index < 5 || index > 99) && !leer(nummer) && !leer(name))
            protokoll(ExportProtokolltext(u"bodenklimazahl"_s)
                          .arg(QString::number(index), ExportGanz(nummer), Trim(CStr(name))));
        return QString::number(index);
    }

    // The code of an earlier crop, checked for its BALIS code; empty when none was found.
    QString fruehereKultur(std::int32_t kultur)
    {
        if (kultur == 0)
            return QString();
        const Zeile k = kulturen.finden(Variant(kultur));
        if (!k.gefunden())
            return QString();
        balisPruefen(k[u"Balisnummer"_s], u"Basisdaten-Kulturen"_s, k, u"nummer"_s,
                     u"bezeichnung"_s);
        return ExportGanz(k[u"Balisnummer"_s]);
    }

    // Builds the fields of one main crop: part, area, code, then three earlier crops and the soil.
    // Positions count here, so a value that is missing adds an empty field instead of being
    // skipped.
    QString fruchtzeile(const Zeile& a)
    {
        const std::int32_t schluessel = CLng(a[u"Lnummer"_s]);
        const Zeile kultur = kulturen.finden(a[u"kultur"_s]);
        QStringList f{ExportGanz(a[u"Teil"_s]), ExportZahl(a[u"teilfläche"_s]), ExportGanz(kultur[u"Balisnummer"_s])};

        // The call leaves its result in VorfruchtKultur, outside this object. It must be used
        // before the call with 2 further down overwrites it.
        VorfruchtText(x.m_app, schluessel, 1, 0);
        if (VorfruchtKultur == 0) {
            // This is the one earlier crop whose absence is reported. A missing catch crop or
            // second previous crop just leaves its field empty.
            const Variant nummer = a[u"feldstücknummer"_s];
            const Variant name = a[u"feldstückbezeichnung"_s];
            if (!leer(nummer) && !leer(name) && !leer(a[u"Teil"_s]))
                protokoll(ExportProtokolltext(u"vorfrucht"_s)
                              .arg(QString::number(jahr - 1), plottext(nummer, a[u"Teil"_s]), Trim(CStr(name))));
            f << QString();
        } else {
            f << fruehereKultur(VorfruchtKultur);
        }
        ZwischenfruchtText(x.m_app, schluessel, 1, 0);
        f << fruehereKultur(ZwischenfruchtKultur);
        VorfruchtText(x.m_app, schluessel, 2, 0);
        f << fruehereKultur(VorfruchtKultur);
        f << QString() << QString() << ExportGanz(a[u"bodenschwere"_s]);
        return f.join(u';');
    }

    void anbauplan()
    {
        datei.sektion(u"SEKTANBAU"_s);
        int hauptfruechte = 0;
        QString letztesFeldstueck;
        for (const Zeile& a : lesen(x.m_db, u"Select * from Anbau where Jahr = ? and variante = 0 "
                                            "order by Feldstück, Teil, Lnummer"_s,
                                    {Variant(jahr)}))
            schritt([&] {
                // Rows other than main crops open no plot and write no line.
                if (!gleich(a[u"frucht"_s], 1))
                    return;
                ++hauptfruechte;
                const QString feldstueck = ExportGanz(a[u"feldstücknummer"_s]);
                // The count covers the first row: a first plot without a number gives an empty
                // text, which equals the initial value of letztesFeldstueck and would otherwise
                // open no block.
                if (hauptfruechte == 1 || feldstueck != letztesFeldstueck) {
                    if (hauptfruechte > 1)
                        zeile(u"END:"_s);
                    // The total area is cut, not rounded, to two decimals.
                    const Variant flaeche = a[u"Gesamtfläche"_s];
                    QString gesamttext;
                    // An area of 3.4567 is written as 3.45.
                    if (!leer(flaeche)) {
                        Currency gesamt = CCur(flaeche);
                        gesamttext = ExportZahl(Abschneiden2(gesamt));
                    }
                    zeile(QStringList{feldstueck, text.zitiertGetrimmt(a[u"feldstückbezeichnung"_s]), gesamttext,
                                      QString(), QString(), bodenklimazahl(a)}
                              .join(u';'));
                    zeile(u"BEGIN:"_s);
                }
                letztesFeldstueck = feldstueck;
                zeile(fruchtzeile(a), 1);
            });
        // Closes the last plot. Without a main crop no block was opened, so none is closed.
        if (hauptfruechte > 0)
            zeile(u"END:"_s);
    }

    // --- SEKTTAGEB -------------------------------------------------------------------------------------------

    // The cropping record of a measure row; a row without one is left out, with an entry (once per row).
    Zeile anbauVon(const Zeile& m)
    {
        const Zeile a = anbau.finden(m[u"Anbau"_s]);
        if (!a.gefunden()) {
            const std::int32_t schluessel = CLng(m[u"Lnummer"_s]);
            if (!ohneAnbauGemeldet.contains(schluessel)) {
                ohneAnbauGemeldet.insert(schluessel);
                protokoll(ExportProtokolltext(u"ohneanbau"_s).arg(massnahmeText(m)));
            }
        }
        return a;
    }

    // Called from eingabezeile() for the first input line of a measure, so a measure without input
    // lines gets no entry. tagebuch() writes the matching END.
    void eintragKopf(const Zeile& m)
    {
        const Variant artSchluessel = m[u"MaßnahmenArt"_s];
        const Zeile art = stammzeile(massnahmenarten, artSchluessel, u"Maßnahmenart"_s, m);
        const QString code = ExportGanz(art[u"Balisnummer"_s]);
        // If the row is missing, stammzeile() has already reported it, so there is no code to
        // check.
        if (art.gefunden())
            balisPruefen(art[u"Balisnummer"_s], u"Basisdaten-Maßnahmenarten"_s, art,
                         u"Nummer"_s, u"Bezeichnung"_s);
        zeile(datumText(m[u"datum"_s]) + u';' + text.zitiertGetrimmt(art[u"Bezeichnung"_s]) + u';' + code + u';'
                  + ExportZahl(m[u"BFläche"_s]) + u';',
              1);
        zeile(u"BEGIN:"_s, 1);
    }

    // Returns the text of the unit and passes back two more results: the unit row, which
    // naehrstoffzeilen() needs for its weight factor, and whether the quantity must be converted
    // from dt to kg. For hours and compensation payments the unit row stays the row of Nulls.
    QString einheitstext(const Block& b, const Zeile& eingabe, const Zeile& stamm, const Zeile& a, const Zeile& m,
                         Zeile& einheit, bool& inKilogramm)
    {
        inKilogramm = false;
        switch (b.art) {
        case Blockart::Maschine:
        case Blockart::Arbeitskraft:
            return u"h"_s;
        case Blockart::Ausgleich:
            return QString();
        default:
            break;
        }
        einheit = nebenzeile(einheiten, eingabe[u"einheit"_s], u"Einheit"_s, m);
        // The unit's BALIS text is its short name ("kg", "dt", "m2").
        const Variant kurz = einheit[u"Kurzbezeichnung"_s];
        if (leer(kurz))
            return QString();
        const bool dezitonnen = CStr(kurz) == u"dt"_s;
        // Fertilizer in dt goes out in kg if its Art is 0. Art 1, which gets the nutrient lines,
        // keeps its own unit.
        if (b.art == Blockart::Duenger && dezitonnen && gleich(stamm[u"Art"_s], 0))
            inKilogramm = true;
        // The crop comes from the cropping record of the measure, not from the variety on the seed
        // line.
        if (b.art == Blockart::Saatgut && dezitonnen
            && Kilogrammgruppe(kulturen.finden(a[u"kultur"_s])[u"Kulturgruppe"_s]))
            inKilogramm = true;
        return inKilogramm ? u"kg"_s : Trim(CStr(kurz));
    }

    // The effective nitrogen, the phosphate and the potash of a farm-manure line, in kilograms.
    void naehrstoffzeilen(const Zeile& eingabe, const Zeile& m, const Zeile& einheit)
    {
        struct Naehrstoff {
            const char* code;
            const char* name;
            const char16_t* gehalt;
            bool wirkung;
        };
        static constexpr Naehrstoff naehrstoffe[] = {
            {"300", "N", u"N", true}, {"301", "P2O5", u"p", false}, {"302", "K2O", u"k", false}};
        for (const Naehrstoff& n : naehrstoffe)
            schritt([&] {
                Currency menge;
                const Variant gehalt = eingabe[s(n.gehalt)];
                const Variant wirkung = eingabe[u"WirkungN"_s];
                // A count unit weighs nothing, so its lines carry no nutrients.
                const std::optional<double> faktor =
                    EinheitLesen([&](const QString& feld) { return einheit[feld]; }).faktor;
                const Variant grund = eingabe[u"menge"_s];
                const bool proHektar = gleich(eingabe[u"Preiseingabe"_s], 1);
                const Variant flaeche = m[u"BFläche"_s];
                // If a value needed for the product is missing, the quantity stays 0 and the line
                // is still written, so the three nutrients keep their place. A missing effect
                // matters for nitrogen alone.
                if (!leer(grund) && !leer(gehalt) && faktor && !(n.wirkung && leer(wirkung))
                    && !(proHektar && leer(flaeche))) {
                    double v = CDbl(grund);
                    if (proHektar)
                        v *= CDbl(flaeche);
                    v = v * CDbl(gehalt) / 100.0;
                    if (n.wirkung)
                        v = v * CDbl(wirkung) / 100.0;
                    v *= *faktor;
                    menge = CCur(Variant(v));
                    Runden2(menge);
                }
                zeile(u"9;"_s + QLatin1String(n.code) + u";'"_s + QLatin1String(n.name) + u"';'kg';"_s
                          + ExportZahl(menge) + u";0.00"_s,
                      2);
            });
    }

    // Seed grade, sowing method and thousand-grain weight of a seed line.
    void saatzeilen(const Zeile& eingabe, const Zeile& m)
    {
        schritt([&] {
            const Zeile stufe = nebenzeile(saatstufen, eingabe[u"saatstufe"_s], u"Saatstufe"_s, m);
            zeile(u"9;105;'Saatgutart';"_s + text.zitiertGetrimmt(stufe[u"bezeichnung"_s]) + u';'
                      + ExportZahl(stufe[u"Balisnummer"_s]) + u";0.00"_s,
                  2);
        });
        schritt([&] {
            const Saatart art = SaatartVon(eingabe[u"Saatart"_s]);
            zeile(u"9;108;'Saatart';'"_s + QString::fromUtf8(art.text) + u"';"_s + QLatin1String(art.nummer)
                      + u";0.00"_s,
                  2);
        });
        schritt([&] {
            const Variant tkg = eingabe[u"TKGewicht"_s];
            if (!leer(tkg) && CDbl(tkg) != 0)
                zeile(u"9;104;'TKG';'Gramm';"_s + ExportZahl(tkg) + u";0.00"_s, 2);
        });
    }

    // Writes one input line, opening the entry of its measure first if that is still to do. offen
    // carries this state between the calls for one measure, and tagebuch() reads it to decide on
    // the END.
    void eingabezeile(const Block& b, const Zeile& eingabe, const Zeile& m, const Zeile& a, bool& offen)
    {
        const Stamm& tabelle = stammtabellen[s(b.stamm)];
        const Variant schluessel = eingabe[s(b.verweis)];
        const Zeile stamm = Stamm::benannt(schluessel) ? tabelle.finden(schluessel) : Zeile();
        // The head comes before the report of a missing item, so protocol entries about the type
        // of the measure precede those about its lines. offen is set after the head is written.
        if (!offen) {
            eintragKopf(m);
            offen = true;
        }
        if (!stamm.gefunden())
            fehlendMelden(s(b.was), m);

        const Variant code = stamm[u"Balisnummer"_s];
        QString kennung = s(b.kennung);
        // A share of exactly 0 changes the code. An unknown share, or a machine whose row is gone,
        // keeps the code of the block.
        if (b.art == Blockart::Maschine && gleich(stamm[u"Eigentumsanteil"_s], 0))
            kennung = u"8"_s;
        if (b.balis)
            balisPruefen(code, s(b.balis), stamm, u"nummer"_s, s(b.name));
        const QString name = text.zitiertGetrimmt(stamm[s(b.name)]);

        Zeile einheit;
        bool inKilogramm = false;
        // Has to come before the line is written and before naehrstoffzeilen(), as it fills
        // einheit and inKilogramm.
        const QString einheitText = text.zitiert(einheitstext(b, eingabe, stamm, a, m, einheit, inKilogramm));
        const Currency menge = Schlagmenge(eingabe, m, s(b.menge), s(b.flagge));

        Variant satz;
        switch (b.art) {
        case Blockart::Maschine: {
            const Variant kosten = eingabe[u"Kosten"_s];
            const Variant fix = stamm[u"FKosten"_s];
            // The machine rate is the cost on the line plus the fixed cost of the machine: 30 +
            // 12.5 is 42.5, so 4 hours cost 170, or 204 with the factor 1.2. If either part is
            // missing the amount stays empty instead of being too low.
            if (!leer(kosten) && !leer(fix))
                satz = Variant(CDbl(kosten) + CDbl(fix));
            else
                satz = Variant::null();
            break;
        }
        case Blockart::Arbeitskraft:
            satz = eingabe[u"Kosten"_s];
            break;
        default:
            satz = eingabe[u"preis"_s];
            break;
        }
        const double faktor = x.m_e.netto ? b.steuerfaktor : 1.0;
        // Just the printed quantity is converted. The amount uses the quantity as entered, because
        // the rate belongs to that unit: 1.5 dt at 40 prints 150 kg and 60, not 6000.
        zeile(QStringList{kennung, ExportGanz(code), name, einheitText,
                          ExportZahl(inKilogramm ? Hundertfach(menge) : menge), Betrag(menge, satz, faktor)}
                  .join(u';'),
              2);

        if (b.art == Blockart::Duenger && gleich(stamm[u"Art"_s], 1))
            naehrstoffzeilen(eingabe, m, einheit);
        if (b.art == Blockart::Saatgut)
            saatzeilen(eingabe, m);
    }

    // Levels in the file: plot and part at 0, the entry of a measure at 1, its lines at 2.
    // Measures without a main crop are skipped before they can open or close a group.
    void tagebuch()
    {
        datei.sektion(u"SEKTTAGEB"_s);
        int massnahmen = 0;
        QString offenesFeldstueck, offenerTeil;
        for (const Zeile& m : massnahmenTagebuch) {
            Zeile a;
            bool hauptfrucht = false;
            // hauptfrucht starts as false, so a step ended by an empty value leaves the measure
            // out.
            schritt([&] {
                a = anbauVon(m);
                hauptfrucht = a.gefunden() && gleich(a[u"frucht"_s], 1);
            });
            if (!hauptfrucht)
                continue;
            const QString feldstueck = ExportGanz(m[u"Feldstück"_s]);
            const QString teil = ExportGanz(m[u"Teil"_s]);
            if (massnahmen == 0 || feldstueck != offenesFeldstueck || teil != offenerTeil) {
                if (massnahmen > 0)
                    zeile(u"END:"_s);
                // Groups are told apart by the key of the plot, while the line shows its number.
                zeile(ExportGanz(m[u"feldstücknummer"_s]) + u';' + teil);
                zeile(u"BEGIN:"_s);
            }
            bool offen = false;
            const std::int32_t schluessel = CLng(m[u"Lnummer"_s]);
            for (const Block& b : Bloecke)
                for (const Zeile& eingabe : eingaben[s(b.eingabe)].value(schluessel))
                    schritt([&] { eingabezeile(b, eingabe, m, a, offen); });
            if (offen)
                zeile(u"END:"_s, 1);
            // Counted after the skip above, so a count above 0 means that a plot block is open and
            // needs its END.
            ++massnahmen;
            offenesFeldstueck = feldstueck;
            offenerTeil = teil;
        }
        if (massnahmen > 0)
            zeile(u"END:"_s);
    }

    // --- SEKTERGEB -------------------------------------------------------------------------------------------

    void kriterium(const Zeile& ernte, int platz)
    {
        const QString n = QString::number(platz);
        const Variant schluessel = ernte[u"Qual"_s + n];
        if (!Stamm::benannt(schluessel))
            return;
        const Zeile q = qualitaeten.finden(schluessel);
        if (!q.gefunden() || leer(q[u"nummer"_s]) || gleich(q[u"nummer"_s], 0))
            return;
        balisPruefen(q[u"Balisnummer"_s], u"Basisdaten-Qualitätskriterien"_s, q, u"nummer"_s,
                     u"bezeichnung"_s);
        zeile(ExportGanz(q[u"Balisnummer"_s]) + u';' + text.zitiertGetrimmt(q[u"bezeichnung"_s]) + u';'
                  + text.zitiertGetrimmt(q[u"einheit"_s]) + u';' + ExportZahl(ernte[u"Qual"_s + n + u"wert"_s]),
              2);
    }

    // Works like tagebuch(), but a plot opens just when a measure has harvest lines, and it holds
    // one fixed inner block. Closing a plot therefore takes two ENDs, the inner one first.
    void ergebnisse()
    {
        datei.sektion(u"SEKTERGEB"_s);
        int gruppen = 0;
        QString offenesFeldstueck, offenerTeil;
        const auto& ernte = eingaben[u"Maßnahmenerntegüter"_s];
        for (const Zeile& m : massnahmenErgebnis) {
            bool hauptfrucht = false;
            schritt([&] {
                const Zeile a = anbauVon(m);
                hauptfrucht = a.gefunden() && gleich(a[u"frucht"_s], 1);
            });
            const auto zeilen = ernte.value(CLng(m[u"Lnummer"_s]));
            // Tested before the group check, so a measure without harvest lines cannot open an
            // empty plot block.
            if (!hauptfrucht || zeilen.empty())
                continue;
            const QString feldstueck = ExportGanz(m[u"Feldstück"_s]);
            const QString teil = ExportGanz(m[u"Teil"_s]);
            if (gruppen == 0 || feldstueck != offenesFeldstueck || teil != offenerTeil) {
                if (gruppen > 0) {
                    zeile(u"END:"_s, 1);
                    zeile(u"END:"_s);
                }
                // The order by Anbau within a part does not split the group, since just plot and
                // part are compared.
                offenesFeldstueck = feldstueck;
                offenerTeil = teil;
                ++gruppen;
                zeile(ExportGanz(m[u"feldstücknummer"_s]) + u';' + teil);
                zeile(u"BEGIN:"_s);
                zeile(u"1"_s, 1);
                zeile(u"BEGIN:"_s, 1);
            }
            for (const Zeile& z : zeilen)
                for (int platz = 1; platz <= 10; ++platz)
                    schritt([&] { kriterium(z, platz); });
        }
        if (gruppen > 0) {
            zeile(u"END:"_s, 1);
            zeile(u"END:"_s);
        }
    }
};

Arbeitskreisexport::Arbeitskreisexport(Application& app, Database db, Exporteinstellungen einstellungen)
    : m_app(app), m_db(std::move(db)), m_e(std::move(einstellungen))
{
}

// Returns false if a step failed. The file then holds the head and whatever was written up to that
// point, without the closing ENDE section, so the caller must not treat it as complete.
bool Arbeitskreisexport::schreiben(Exportdatei& datei)
{
    Lauf lauf(*this, datei);
    lauf.jahr = std::int32_t(Val(m_e.jahr));
    lauf.kopf();
    try {
        // The order is binding: loading comes first, and the sections follow in the sequence of
        // the file. Each call is wrapped as a step, so errors outside the inner steps are reported
        // as well.
        lauf.schritt([&] { lauf.laden(); });
        lauf.schritt([&] { lauf.maschinenUndArbeitskraefte(); });
        lauf.schritt([&] { lauf.anbauplan(); });
        lauf.schritt([&] { lauf.tagebuch(); });
        lauf.schritt([&] { lauf.ergebnisse(); });
    } catch (const Lauf::Abbruch&) {
        return false;
    }
    // These sections get their headings but no lines.
    datei.sektion(u"SEKTPROBE"_s);
    datei.sektion(u"SEKTBEOBACHT"_s);
    datei.sektion(u"ENDE"_s);
    return true;
}

} // namespace fq
