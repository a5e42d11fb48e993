/*
 * Keeps one farm measure in memory for editing and moves it to and from the farm database. A
 * stored measure is a group of rows in `Maßnahmen` sharing one `Nummer`, one per plot, and each
 * plot row has its own copy of the machine, worker and item rows. Laden folds these copies back
 * into single lines, Neu builds an unsaved measure with placeholder lines, and speichern deletes
 * the stored rows before schreiben shares the lines out over the plots again. Whole-area figures
 * are held as totals, the others per hectare, so the splitting on saving and the division on
 * loading must stay exact opposites.
 */
#include "measures/Massnahme.h"

#include "checks/StickstoffKontrolle.h"
#include "data/Beregnung.h"
#include "data/Betriebslage.h"
#include "data/Buchungsnummer.h"
#include "data/Buchungstexte.h"
#include "data/Datenpfad.h"
#include "data/Datenzugriff.h"
#include "data/Erfassungszeit.h"
#include "data/Rechenhilfen.h"
#include "data/Tabellenmeldung.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/ErrorTable.h"
#include "ui/Globals.h"
#include "ui/Texte.h"

#include <map>
#include <memory>
#include <optional>

namespace fq {

namespace {

// The largest value a 16-bit line counter can hold; `wachsen` refuses to go past it.
constexpr std::int16_t HoechsteZeilenzahl = 32767;

// Indexed directly by block number, so entry 0 only fills the gap and its null pointer must not be
// followed; EingabeblockVon keeps it out of reach. Blocks 1 to 4 are cost items and 5 to 8
// revenues, a split that the loops in Laden, Neu and kostenzeilenLaden build on. The last column
// points at the global placeholder key instead of copying it, so a use reads the global's current
// value.
const std::array<Eingabeblock, 9> bloecke{{
    {0, "", "", "", nullptr},
    {1, "Maßnahmensaatgut", "Saatgut", "Sorten", &StandardSorte},
    {2, "Maßnahmendünger", "dünger", "Dünger", &StandardDuenger},
    {3, "Maßnahmenpflschm", "pflschm", "Pflanzenschutzmittel", &StandardPflanzenschutzmittel},
    {4, "Maßnahmenartikel", "Artikel", "Artikel", &StandardArtikel},
    {5, "Maßnahmenerntegüter", "Erntegut", "Erntegüter", &StandardErntegut},
    {6, "Maßnahmenernterückstände", "Ernterückstand", "Ernterückstände", &StandardErnterueckstand},
    {7, "Maßnahmennebenleistungen", "Nebenleistung", "Nebenleistungen", &StandardNebenleistung},
    {8, "Maßnahmenausgleichszahlungen", "Ausgleichszahlung", "Ausgleichszahlungen", &StandardAusgleichszahlung},
}};

// Table and field names contain umlauts and ß, so the literals are decoded as UTF-8 before they go
// into SQL or a field lookup.
QString q(const char* text)
{
    return QString::fromUtf8(text);
}

// While a measure is read (`Betriebsverbindung`), its several hundred queries share one connection: each would
// otherwise look for the farm file in its folder again. Opened at the first query, as each query opened it before.
struct GehalteneVerbindung {
    // Stays empty until `betrieb` needs it, so a scope that runs no query opens no database.
    std::optional<Database> db;
};
// Points at the connection of the innermost active Betriebsverbindung. It is null outside such a
// scope, and then `betrieb` opens the database anew at each call.
GehalteneVerbindung* gehalten = nullptr;

// Scope guard: the constructor puts its own connection in place and the destructor brings back the
// former one, so guards may nest as long as they end in reverse order. It cannot be copied,
// because `gehalten` holds the address of its member and a copy would reset the pointer at the
// wrong moment.
class Betriebsverbindung {
public:
    Betriebsverbindung() : m_vorher(gehalten) { gehalten = &m_verbindung; }
    ~Betriebsverbindung() { gehalten = m_vorher; }
    Betriebsverbindung(const Betriebsverbindung&) = delete;
    Betriebsverbindung& operator=(const Betriebsverbindung&) = delete;

private:
    GehalteneVerbindung m_verbindung;
    GehalteneVerbindung* m_vorher;
};

Database betrieb()
{
    if (!gehalten)
        return Database::open(Betriebspfad());
    if (!gehalten->db)
        gehalten->db = Database::open(Betriebspfad());
    return *gehalten->db;
}

void wachsen(std::int16_t& zaehler)
{
    // Tested before counting, so on overflow the counter keeps its value and the caller has not
    // yet resized its array.
    if (zaehler >= HoechsteZeilenzahl)
        throw RuntimeError(err::Overflow);
    ++zaehler;
}

// The load's error trap: a failed statement is reported (an empty value silently) and the load goes on.
struct Lader {
    Application& app;
    QString tabelle;

    // Only RuntimeError is caught; other exceptions end the load. Steps nest: a field that fails
    // inside a loop is handled by its own inner step and the loop goes on, while an error thrown
    // directly in the loop body, such as the overflow from `wachsen`, ends that loop.
    template <class F> void schritt(F&& f)
    {
        try {
            f();
        } catch (const RuntimeError& e) {
            FehlerMelden(app, tabelle, e, Fehlermodus::Laden);
        }
    }
    // Assigns the converted value of a field; an empty field leaves the target as it is.
    template <class T, class C> void lesen(Recordset& rs, const char* feld, T& ziel, C umwandeln)
    {
        schritt([&] {
            const Variant v = rs.Fields(q(feld)).Value();
            // Raised before `ziel` is touched, which is why a caller that reuses an object has to
            // clear or preset the target first.
            if (v.isNull() || v.isEmpty())
                throw RuntimeError(err::InvalidUseOfNull);
            ziel = umwandeln(v);
        });
    }
    // These overloads choose the conversion from the target's type, so changing the type of a
    // member also changes how its column is converted.
    void lesen(Recordset& rs, const char* feld, std::int16_t& ziel) { lesen(rs, feld, ziel, CInt); }
    void lesen(Recordset& rs, const char* feld, std::int32_t& ziel) { lesen(rs, feld, ziel, CLng); }
    void lesen(Recordset& rs, const char* feld, Currency& ziel) { lesen(rs, feld, ziel, CCur); }
    void lesen(Recordset& rs, const char* feld, double& ziel) { lesen(rs, feld, ziel, CDbl); }
    void lesen(Recordset& rs, const char* feld, QString& ziel) { lesen(rs, feld, ziel, CStr); }
};

std::shared_ptr<Recordset> abfrage(const QString& sql, const QList<Variant>& werte = {})
{
    return betrieb().openRecordset(sql, werte);
}

// The rows a child table holds under one plot row, in key order.
std::shared_ptr<Recordset> kindzeilen(const char* tabelle, std::int32_t schluessel)
{
    // The key order carries meaning: schreiben adds the lines in the same order under each plot
    // row, so row j under one plot and row j under another belong to the same line. The table name
    // is put into the text because a name cannot be a bound value; the key is bound.
    return abfrage(QStringLiteral("Select * from [%1] where Maßnahme = ? order by lnummer").arg(q(tabelle)),
                   {schluessel});
}

bool hatZeilen(const char* tabelle, const QList<std::int32_t>& schluessel)
{
    for (std::int32_t s : schluessel)
        if (kindzeilen(tabelle, s)->RecordCount() > 0)
            return true;
    return false;
}

// Reads the same child table under every plot row once, on demand: a line is read from the first plot row whose
// row of that line can be turned back into per-hectare figures.
class Kindzeilen {
public:
    Kindzeilen(const char* tabelle, const std::vector<std::int32_t>& schluessel)
        : m_tabelle(tabelle), m_schluessel(schluessel)
    {
    }
    // The number of lines is taken from the first plot row alone. Without plot rows it is 0, and
    // `zeilen(0)` is not reached.
    int anzahl() { return m_schluessel.empty() ? 0 : zeilen(0)->RecordCount(); }
    // The recordset of plot row `schlag` (0-based) standing on its row `zeile`, or null when it has none.
    Recordset* auf(std::size_t schlag, int zeile)
    {
        Recordset& rs = *zeilen(schlag);
        if (zeile >= rs.RecordCount())
            return nullptr;
        // Moves the cached recordset itself, so a pointer obtained earlier for the same plot row
        // now stands on this row too.
        rs.setAbsolutePosition(zeile);
        return &rs;
    }
    std::size_t schlaege() const { return m_schluessel.size(); }

private:
    std::shared_ptr<Recordset>& zeilen(std::size_t schlag)
    {
        // The first access creates an empty pointer, which triggers the query below. Map entries
        // keep their address, so the returned reference survives later insertions.
        auto& rs = m_cache[schlag];
        if (!rs)
            rs = kindzeilen(m_tabelle, m_schluessel[schlag]);
        return rs;
    }
    // Kept as a bare pointer, so the name must outlive the object; callers pass literals or names
    // from `bloecke`.
    const char* m_tabelle;
    std::vector<std::int32_t> m_schluessel;
    std::map<std::size_t, std::shared_ptr<Recordset>> m_cache;
};

double zahl(const Variant& v)
{
    // An empty column counts as 0. An empty factor therefore makes the divisor 0 in Laden, and the
    // search moves on to the next plot row.
    return v.isNull() || v.isEmpty() ? 0.0 : CDbl(v);
}

} // namespace

QString FesterText(const QString& text, int breite)
{
    // Pads with blanks on the right, then cuts: at width 15 a text of 3 characters gets 12 blanks
    // and one of 18 loses its last 3.
    return Left(text + Space(breite), breite);
}

const Eingabeblock& EingabeblockVon(std::int16_t block)
{
    if (block < 1 || block > 8)
        throw RuntimeError(err::SubscriptOutOfRange);
    return bloecke[std::size_t(block)];
}

// --- state -------------------------------------------------------------------------------------

void Massnahme::DefaultSetting()
{
    // Clears only the change marks of the lines. `Geaendert`, which decides whether speichern
    // writes at all, is left alone.
    SchlagZeileGeaendert.fill(0);
    MaschinenZeileGeaendert.fill(0);
    KostenZeileGeaendert.fill(0);
}

void Massnahme::zuruecksetzen()
{
    // Each array keeps one unused element at index 0 so that lines count from 1. The size is thus
    // the counter plus one, and the append methods rely on that.
    Schlagzeilen.assign(1, {});
    Maschinenzeilen.assign(1, {});
    Kostenzeilen.assign(1, {});
    SchlagAnzahl = MaschinenzeilenAnzahl = MaschinenAnzahl = ArbeitskraefteAnzahl = 0;
    KostenzeilenAnzahl.fill(0);
    SchlagErsteZeile = MaschinenErsteZeile = KostenErsteZeile = 1;
}

Schlagzeile& Massnahme::schlagzeileAnfuegen()
{
    wachsen(SchlagAnzahl);
    // Resizing may move the rows, so the reference returned here holds only until the next append.
    Schlagzeilen.resize(std::size_t(SchlagAnzahl) + 1);
    return Schlagzeilen.back();
}

Maschinenzeile& Massnahme::maschinenzeileAnfuegen()
{
    if (ArbeitskraefteAnzahl > 0)
        throw RuntimeError(err::InvalidProcedureCall);
    return zeileDerArtAnfuegen(1, MaschinenAnzahl);
}

Maschinenzeile& Massnahme::arbeitskraftzeileAnfuegen()
{
    return zeileDerArtAnfuegen(2, ArbeitskraefteAnzahl);
}

Maschinenzeile& Massnahme::zeileDerArtAnfuegen(std::int16_t art, std::int16_t& zaehler)
{
    wachsen(MaschinenzeilenAnzahl);
    // Needs no limit check of its own, because the count of one kind cannot exceed the total just
    // checked.
    ++zaehler;
    Maschinenzeilen.resize(std::size_t(MaschinenzeilenAnzahl) + 1);
    Maschinenzeile& z = Maschinenzeilen.back();
    z.Art = art;
    z.ZeileInArt = zaehler;
    return z;
}

void Massnahme::standardMaschinenzeileAnfuegen(std::int16_t art)
{
    // Gives the kind one line to fill in. schreiben passes over it for as long as `Posten` is
    // still the standard key.
    Maschinenzeile& z = art == 1 ? maschinenzeileAnfuegen() : arbeitskraftzeileAnfuegen();
    z.Posten = art == 1 ? StandardMaschine : StandardArbeitskraft;
    z.Kosteneingabe = CInt(HaEingabe);
    z.Stunden = Currency{};
    z.Kosten = Currency{};
}

Kostenzeile& Massnahme::platzhalterAnfuegen(Application& app, std::int16_t block)
{
    const Eingabeblock& b = EingabeblockVon(block);
    wachsen(KostenzeilenAnzahl[0]);
    // Slot 0 holds the total and slots 1 to 4 the lines per block. Block 5 gives (5 - 1) % 4 + 1 =
    // 1 and block 8 gives 4, so a cost block and a revenue block share each slot. That works
    // because Laden and Neu fill only one of the two halves.
    std::int16_t& imBlock = KostenzeilenAnzahl[std::size_t((block - 1) % 4 + 1)];
    ++imBlock;
    Kostenzeilen.resize(std::size_t(KostenzeilenAnzahl[0]) + 1);
    Kostenzeile& z = Kostenzeilen.back();
    z.Block = block;
    z.ZeileImBlock = imBlock;
    z.Artikel = *b.standard;
    z.Stufe = block == 1 ? StandardSaatstufe : 0;
    z.Einheit = StandardEinheit;
    z.Preiseingabe = CInt(HaEingabe);
    z.Lagerstelle = StandardLagerstelle;
    z.Renummer = FesterText(QString(), 15);
    z.Lfsnummer = FesterText(QString(), 15);
    if (block == 5)
        for (int n = 1; n <= 10; ++n)
            z.Qual[std::size_t(n)] = StandardQualitaetskriterium;
    // Runs last because the lookup needs Block, Artikel and Einheit. If it fails, the error is
    // reported and the line stays in the list with its placeholder keys.
    Lader{app, QStringLiteral("MaßnahmenDetails")}.schritt([&] { artikelangabenLesen(z); });
    return z;
}

void Kostenzeile::postenNehmen(std::int32_t artikel, std::int32_t artikelEinheit)
{
    // A chosen unit survives only when the same item is taken again and the unit is neither 0 nor
    // the standard one. Item 7 with a chosen unit 3, taken again with item unit 5, keeps 3; a
    // change to item 8 takes 5. The comparison needs the old item, so `Artikel` is assigned
    // afterwards.
    if (artikel != Artikel || Einheit == 0 || Einheit == StandardEinheit)
        Einheit = artikelEinheit;
    Artikel = artikel;
}

void Massnahme::artikelangabenLesen(Kostenzeile& zeile)
{
    const Eingabeblock& b = EingabeblockVon(zeile.Block);
    auto artikel = abfrage(QStringLiteral("Select nummer, bezeichnung from [%1] where lnummer = ?").arg(q(b.stammtabelle)),
                           {zeile.Artikel});
    // An item not found in its master table leaves number and name as they were. A unit that is
    // not found, by contrast, sets the short name to 15 blanks.
    if (artikel->RecordCount() > 0) {
        artikel->MoveFirst();
        zeile.Artikelnummer = CInt(Nz(artikel->Fields(0).Value(), 0));
        zeile.ArtikelBezeichnung = CStr(Nz(artikel->Fields(1).Value(), QString()));
    }
    auto einheit = abfrage(QStringLiteral("Select Kurzbezeichnung from Einheiten where lnummer = ?"), {zeile.Einheit});
    QString kurz;
    if (einheit->RecordCount() > 0) {
        einheit->MoveFirst();
        kurz = CStr(Nz(einheit->Fields(0).Value(), QString()));
    }
    zeile.EinheitKurz = FesterText(kurz, 15);
}

void Massnahme::FlaecheSummieren()
{
    // Adds in Currency and converts to double once at the end, so that binary rounding of the
    // single areas does not build up.
    Currency summe;
    for (std::int16_t i = 1; i <= SchlagAnzahl; ++i)
        summe = CCur(Variant(summe) + Variant(Schlagzeilen[std::size_t(i)].BFlaeche));
    Gesamtflaeche = summe.toDouble();
}

// --- loading -----------------------------------------------------------------------------------

void Massnahme::Laden(Application& app, std::int32_t lnummer)
{
    // Declared first so that it is destroyed last: the shared connection is still in place while
    // the recordsets below are used, and it is given up on each way out.
    const Betriebsverbindung verbindung;
    Lader l{app, QStringLiteral("MaßnahmenDetails")};
    DefaultSetting();
    LadenAktiv = -1;

    std::shared_ptr<Recordset> kopf;
    // The key may belong to any plot row of the measure. The header fields come from that row, and
    // its number then collects all the plot rows.
    l.schritt([&] {
        kopf = abfrage(QStringLiteral("Select * from Maßnahmen where lnummer = ?"), {lnummer});
    });
    zuruecksetzen();
    // Without a header row the line arrays stay empty and the header fields keep their former
    // values; `LadenAktiv` has to be reset on this exit too.
    if (!kopf || kopf->RecordCount() == 0) {
        LadenAktiv = 0;
        return;
    }
    kopf->MoveFirst();
    Recordset& k = *kopf;

    // `lesen` leaves a target alone when the column is empty, so without clearing, these would
    // still show the measure loaded before.
    Datum.clear();
    Text.clear();
    Anmerkung.clear();
    MassnahmenartSchluessel = 0;
    l.lesen(k, "datum", Datum);
    l.lesen(k, "nummer", MassnahmeNummer);
    l.lesen(k, "Text", Text);
    l.lesen(k, "MaßnahmenArt", MassnahmenartSchluessel);
    Boniturdaten = {};
    for (int n = 1; n <= 5; ++n) {
        Bonitureintrag& b = Boniturdaten[std::size_t(n)];
        // The temporary from toUtf8 lives until the call has returned, so the pointer stays valid
        // for the whole read.
        l.lesen(k, QStringLiteral("Bonitur%1").arg(n).toUtf8().constData(), b.Bonitur);
        l.lesen(k, QStringLiteral("Boniturwert%1").arg(n).toUtf8().constData(), b.Boniturwert);
        b.Boniturwert = FesterText(b.Boniturwert, 20);
    }
    l.lesen(k, "Anmerkung", Anmerkung);
    // A farm's measures made before the record's fields hold none there: no time, the default user.
    UhrzeitGeladen = k.Fields(q("Uhrzeit")).Value();
    AnwenderGeladen = k.Fields(q("Anwender")).Value();
    // The column values as loaded are kept beside the editable ones, so that schreiben can tell
    // whether they were changed.
    Uhrzeit = Trim(CStr(Nz(UhrzeitGeladen, QString())));
    Anwender = CLng(Nz(AnwenderGeladen, 0));
    Wassermenge = k.Fields(q("Wassermenge")).Value();
    Nitratgehalt = k.Fields(q("Nitratgehalt")).Value();
    Bodenzustand = k.Fields(q("Bodenzustand")).Value();
    Erfasst = k.Fields(q("Erfasst")).Value();
    // A stored measure keeps the recording time it has; Neu is the one that asks speichern to set
    // it.
    ErfasstBeimSpeichern = false;

    // Plot rows in key order.
    std::vector<std::int32_t> schluessel;
    // Runs parallel to `schluessel`: index p in both is the plot row counted from 0, while the
    // same plot is line p + 1 in Schlagzeilen.
    std::vector<Currency> flaechen;
    l.schritt([&] {
        auto schlaege = abfrage(QStringLiteral("Select * from Maßnahmen where Nummer = ? order by lnummer"),
                                {MassnahmeNummer});
        for (int i = 0; i < schlaege->RecordCount(); ++i) {
            schlaege->setAbsolutePosition(i);
            Recordset& s = *schlaege;
            Schlagzeile& z = schlagzeileAnfuegen();
            l.lesen(s, "Jahr", z.Jahr);
            l.lesen(s, "feldstück", z.Feldstueck);
            l.lesen(s, "feldstücknummer", z.Feldstuecknummer);
            l.lesen(s, "feldstückbezeichnung", z.Feldstueckbezeichnung);
            l.lesen(s, "Teil", z.Teil);
            l.lesen(s, "anbau", z.Anbau);
            l.schritt([&] {
                auto anbau = abfrage(QStringLiteral("Select faktor from Anbau where lnummer = ?"), {z.Anbau});
                if (anbau->RecordCount() > 0) {
                    anbau->MoveFirst();
                    z.Faktor = CCur(Nz(anbau->Fields(0).Value(), 0));
                }
            });
            l.lesen(s, "kultur", z.Kultur);
            l.lesen(s, "Sorte", z.Sorte);
            l.lesen(s, "EC", z.EC);
            if (z.EC == -1)
                z.EC = 0;
            l.lesen(s, "BFläche", z.BFlaeche);
            l.lesen(s, "fläche", z.Flaeche);
            l.lesen(s, "Quadratmeter", z.Quadratmeter);
            std::int32_t eigener = 0;
            l.lesen(s, "lnummer", eigener);
            // Pushed even when the key could not be read and stayed 0, so that key, area and plot
            // line keep matching positions.
            schluessel.push_back(eigener);
            flaechen.push_back(z.BFlaeche);
        }
    });

    if (!schluessel.empty()) {
        // Machine and worker lines. A stored row holds the plot's share weighted by its factor; it is turned
        // back into the line's figure on the first plot row where that is possible (treated area and factor
        // not 0), so that a plot without area or cropping record in front does not lose the line's hours.
        for (std::int16_t art : {std::int16_t(1), std::int16_t(2)}) {
            // Kind 1 has to be read before kind 2, since maschinenzeileAnfuegen refuses a machine
            // once a worker line exists.
            Kindzeilen zeilen(art == 1 ? "Maßnahmenmaschinen" : "Maßnahmenarbeitskräfte", schluessel);
            int gelesen = 0;
            l.schritt([&] {
                const int anzahl = zeilen.anzahl();
                for (int j = 0; j < anzahl; ++j) {
                    Recordset* erste = zeilen.auf(0, j);
                    Maschinenzeile& z = art == 1 ? maschinenzeileAnfuegen() : arbeitskraftzeileAnfuegen();
                    // Counts lines begun, not lines completed, so the placeholder below is added
                    // only when the table gave no line at all.
                    ++gelesen;
                    // schreiben stores item, cost and entry mode alike under each plot, so the
                    // first plot row is enough for them. `Kosteneingabe` must be read before the
                    // loop below, which chooses the divisor by it.
                    l.lesen(*erste, art == 1 ? "maschine" : "arbeitskraft", z.Posten);
                    l.lesen(*erste, "Kosteneingabe", z.Kosteneingabe);
                    l.lesen(*erste, "Kosten", z.Kosten);
                    for (std::size_t p = 0; p < zeilen.schlaege(); ++p) {
                        Recordset* rs = zeilen.auf(p, j);
                        if (!rs)
                            continue;
                        const double faktor = zahl(rs->Fields(q("faktor")).Value());
                        // For a whole-area line the stored hours are the plot's part of the total
                        // and grow with area times factor; for a per-hectare line they grow with
                        // the factor alone. Example: 4 hours on 2 ha with stored factor 0.625 give
                        // 4 / (2 * 0.625) = 3.2 hours per hectare, and with 5 ha in total the end
                        // of Laden turns that back into 16.
                        const double teiler =
                            z.Kosteneingabe == 0 ? flaechen[p].toDouble() * faktor : faktor;
                        if (teiler == 0.0)
                            continue;
                        z.Stunden = Currency::fromDouble(zahl(rs->Fields(q("Stunden")).Value()) / teiler);
                        break;
                    }
                }
            });
            if (gelesen == 0)
                standardMaschinenzeileAnfuegen(art);
        }

        // The measure kind from its type; a type that no longer exists leaves the stored rows to tell.
        std::optional<std::int16_t> art;
        // `art` stays unset when the type is not found or the query fails. A type that exists with
        // an empty `Art` counts as 0 and does not reach the fallback.
        l.schritt([&] {
            auto typ = abfrage(QStringLiteral("Select Art from Maßnahmenarten where lnummer = ?"),
                               {MassnahmenartSchluessel});
            if (typ->RecordCount() > 0) {
                typ->MoveFirst();
                art = CInt(Nz(typ->Fields(0).Value(), 0));
            }
        });
        if (!art) {
            const QList<std::int32_t> s(schluessel.begin(), schluessel.end());
            bool kosten = false, erloese = false;
            // Only revenue rows without a single cost row make this a revenue measure; both kinds
            // together, or none, count as costs.
            for (std::int16_t b = 1; b <= 8; ++b)
                (b <= 4 ? kosten : erloese) |= hatZeilen(EingabeblockVon(b).tabelle, s);
            art = erloese && !kosten ? 0 : 1;
        }
        Kostenmassnahme = *art != 0 ? -1 : 0;
        kostenzeilenLaden(app, schluessel, flaechen, *art == 1);
    }

    // The readers above have brought whole-area lines down to a figure per hectare. Multiplying by
    // the total area restores the figure as it was entered, so the sum has to be ready before the
    // two loops. Per-hectare lines stay as read.
    FlaecheSummieren();
    for (std::int16_t i = 1; i <= MaschinenzeilenAnzahl; ++i) {
        Maschinenzeile& z = Maschinenzeilen[std::size_t(i)];
        if (z.Kosteneingabe == 0)
            l.schritt([&] { z.Stunden = Currency::fromDouble(z.Stunden.toDouble() * Gesamtflaeche); });
    }
    for (std::int16_t i = 1; i <= KostenzeilenAnzahl[0]; ++i) {
        Kostenzeile& z = Kostenzeilen[std::size_t(i)];
        if (z.Preiseingabe == 0)
            z.Menge *= Gesamtflaeche;
    }
    LadenAktiv = 0;
}

void Massnahme::kostenzeilenLaden(Application& app, const std::vector<std::int32_t>& schluessel,
                                  const std::vector<Currency>& flaechen, bool kosten)
{
    Lader l{app, QStringLiteral("MaßnahmenDetails")};
    const std::int16_t erster = kosten ? 1 : 5;
    for (std::int16_t block = erster; block < erster + 4; ++block) {
        const Eingabeblock& b = EingabeblockVon(block);
        Kindzeilen zeilen(b.tabelle, schluessel);
        std::int16_t& imBlock = KostenzeilenAnzahl[std::size_t((block - 1) % 4 + 1)];
        // Each block is a step of its own: a failure ends the reading of this block, keeps the
        // lines already read and lets the next block load.
        l.schritt([&] {
            const int anzahl = zeilen.anzahl();
            for (int j = 0; j < anzahl; ++j) {
                Recordset& r = *zeilen.auf(0, j);
                wachsen(KostenzeilenAnzahl[0]);
                ++imBlock;
                Kostenzeilen.resize(std::size_t(KostenzeilenAnzahl[0]) + 1);
                Kostenzeile& z = Kostenzeilen.back();
                z.Block = block;
                z.ZeileImBlock = imBlock;
                l.lesen(r, b.artikelfeld, z.Artikel);
                if (block == 1)
                    l.lesen(r, "saatstufe", z.Stufe);
                // `Stufe` serves two columns, `saatstufe` in block 1 and `Abtransportiert` in
                // block 6; schreiben separates them again by block.
                if (block == 6)
                    l.lesen(r, "Abtransportiert", z.Stufe);
                // Blocks 4, 7 and 8 are stored without a storage place, matching `mitLager` in
                // schreiben, so reading the column for them is avoided.
                if (block == 4 || block >= 7)
                    z.Lagerstelle = StandardLagerstelle;
                else
                    l.lesen(r, "Lagerstelle", z.Lagerstelle);
                l.lesen(r, "einheit", z.Einheit);
                l.lesen(r, "preis", z.Preis);
                if (block == 1 || block == 2 || block == 5) {
                    l.lesen(r, "Renummer", z.Renummer);
                    l.lesen(r, "Lfsnummer", z.Lfsnummer);
                }
                // Stands outside the condition so that lines of the other blocks also hold texts
                // of full width.
                z.Renummer = FesterText(z.Renummer, 15);
                z.Lfsnummer = FesterText(z.Lfsnummer, 15);
                if (block == 1) {
                    l.lesen(r, "Saatart", z.Saatart);
                    l.lesen(r, "Saatform", z.Ausbringungsform);
                    l.lesen(r, "TKGewicht", z.TKGewicht);
                }
                if (block == 2) {
                    l.lesen(r, "Strohrotte", z.Strohrotte);
                    // `Ausbringungsform` holds `Saatform` in block 1 and this column in block 2,
                    // where schreiben uses it to pick the nitrogen effect.
                    l.lesen(r, "WirkungNÖPUL", z.Ausbringungsform);
                    l.lesen(r, "Zwischenfrucht", z.Zwischenfrucht);
                    l.lesen(r, "FaktorAÖPUL2007", z.FaktorAOEPUL2007);
                    l.lesen(r, "FaktorJÖPUL2007", z.FaktorJOEPUL2007);
                    l.lesen(r, "FaktorCC", z.FaktorCC);
                }
                if (block == 5)
                    for (int n = 1; n <= 10; ++n) {
                        l.lesen(r, QStringLiteral("Qual%1").arg(n).toUtf8().constData(), z.Qual[std::size_t(n)]);
                        l.lesen(r, QStringLiteral("Qual%1wert").arg(n).toUtf8().constData(),
                                z.Qualwert[std::size_t(n)]);
                    }
                l.lesen(r, "Preiseingabe", z.Preiseingabe);
                // A quantity per hectare is stored unchanged under each plot, so the first plot
                // row gives it directly.
                if (z.Preiseingabe != 0) {
                    l.lesen(r, "menge", z.Menge);
                    if (block == 8) {
                        Currency gerundet = Currency::fromDouble(z.Menge);
                        z.Menge = Runden2(gerundet).toDouble();
                    }
                } else {
                    // The share of the first plot row with a treated area, back to a quantity per hectare.
                    for (std::size_t p = 0; p < zeilen.schlaege(); ++p) {
                        Recordset* rs = zeilen.auf(p, j);
                        if (!rs || flaechen[p].toDouble() == 0.0)
                            continue;
                        // A stored share of 40 on 2 ha gives 20 per hectare, which Laden
                        // multiplies by a total of 5 ha to get back the 100 entered. If no plot
                        // row has an area, `Menge` keeps its initial value.
                        z.Menge = zahl(rs->Fields(q("menge")).Value()) / flaechen[p].toDouble();
                        break;
                    }
                }
                l.schritt([&] { artikelangabenLesen(z); });
            }
        });
        // A block without rows still gets one line to fill in, just as in a new measure.
        if (imBlock == 0)
            platzhalterAnfuegen(app, block);
    }
}

// --- new measure -------------------------------------------------------------------------------

void Massnahme::Neu(Application& app, std::int32_t jahr, std::int32_t feldstueck, std::int32_t teil)
{
    // Unlike Laden, the whole set-up is one step: the first error is reported and the rest is left
    // out, so the measure stays as far as it had been built.
    try {
        DefaultSetting();
        zuruecksetzen();
        Text.clear();
        Anmerkung.clear();
        Uhrzeit.clear();
        Anwender = 0;
        // Equal to the time and user set just above, so schreiben treats both as unchanged unless
        // they are edited.
        UhrzeitGeladen = QString();
        AnwenderGeladen = 0;
        Wassermenge = Variant::null();
        Nitratgehalt = Variant::null();
        Bodenzustand = Variant::null();
        Erfasst = Variant::null();
        ErfasstBeimSpeichern = true;

        // Max returns one row even for an empty table, and its value is then Null. That is how the
        // first measure of a farm is recognised.
        auto hoechste = abfrage(QStringLiteral("Select Max(Nummer) As Hoechste from Maßnahmen"));
        hoechste->MoveFirst();
        const Variant letzteNummer = hoechste->Fields(0).Value();
        std::int32_t letzteArt = -1;
        if (!letzteNummer.isNull()) {
            auto letzte = abfrage(QStringLiteral("Select * from Maßnahmen where Nummer = ? order by lnummer"),
                                  {letzteNummer});
            letzte->MoveFirst();
            Datum = CStr(Nz(letzte->Fields(q("Datum")).Value(), QString()));
            // The addition is done in 32 bits before the result is narrowed to the 16-bit number.
            // Date and type are carried over from the measure with the highest number, number 41
            // leading to 42.
            MassnahmeNummer = CInt(Variant(CLng(letzteNummer) + 1));
            letzteArt = CLng(Nz(letzte->Fields(q("MaßnahmenArt")).Value(), -1));
        } else {
            const DateValue heute = Today();
            // Year first, then month and day filled up with zeros, so day 5 of month 3 ends in
            // 0305.
            Datum = QString::asprintf("%04d%02d%02d", Year(heute), Month(heute), Day(heute));
            MassnahmeNummer = 1;
        }

        // The last measure's type, listed even when it was made inactive; otherwise the first active type.
        auto typen = abfrage(QStringLiteral("Select * from Maßnahmenarten where aktiv <> 0 or lnummer = ? order by Nummer"),
                             {letzteArt});
        std::shared_ptr<Recordset> typ;
        if (typen->RecordCount() > 0) {
            typen->MoveFirst();
            // The search finds nothing when the last type no longer exists; the first type of the
            // sorted list then takes its place.
            if (letzteArt != -1) {
                typen->FindFirst(QStringLiteral("lnummer = ?"), {letzteArt});
                if (typen->NoMatch())
                    typen->MoveFirst();
            }
            MassnahmenartSchluessel = CLng(typen->Fields(q("lnummer")).Value());
            Kostenmassnahme = CLng(Nz(typen->Fields(q("Art")).Value(), 0)) != 0 ? -1 : 0;
        } else {
            MassnahmenartSchluessel = 0;
            Kostenmassnahme = 0;
        }

        auto standard = abfrage(QStringLiteral("Select * from Bonituren where Aktiv = -1 order by lnummer"));
        if (standard->RecordCount() > 0) {
            standard->MoveFirst();
            // All five entries start with the first active rating; the loop further down replaces
            // single ones.
            for (int n = 1; n <= 5; ++n)
                Boniturdaten[std::size_t(n)] = {CLng(standard->Fields(q("lnummer")).Value()), FesterText({}, 20)};
        }
        if (MassnahmeNummer > 1 && typen->RecordCount() > 0) {
            for (int n = 1; n <= 5; ++n) {
                const Variant eigene = typen->Fields(QStringLiteral("Bonitur%1").arg(n)).Value();
                if (eigene.isNull())
                    continue;
                // An entry that the type leaves empty, or whose key is no longer in `Bonituren`,
                // keeps the default from above. A type that sets only `Bonitur2` therefore changes
                // the second entry alone.
                if (abfrage(QStringLiteral("Select lnummer from Bonituren where lnummer = ?"), {eigene})->RecordCount() > 0)
                    Boniturdaten[std::size_t(n)] = {CLng(eigene), FesterText({}, 20)};
            }
        }

        Schlagzeile& s = schlagzeileAnfuegen();
        s.Jahr = jahr;
        std::shared_ptr<Recordset> anbau;
        if (feldstueck != 0) {
            // `%1` takes an extra condition: the first try asks for the record marked current, and
            // the second repeats the query without the mark when none was found. The bound values
            // must stay in the order year, field, part.
            const QString sql = QStringLiteral("Select * from Anbau where Variante = 0 and jahr = ? and Feldstück = ? "
                                               "and Teil = ?%1 order by Feldstück");
            const QList<Variant> werte{jahr, feldstueck, teil};
            anbau = abfrage(sql.arg(QStringLiteral(" and aktuell = 1")), werte);
            if (anbau->RecordCount() == 0)
                anbau = abfrage(sql.arg(QString()), werte);
        }
        if (anbau && anbau->RecordCount() > 0) {
            anbau->MoveFirst();
            Recordset& a = *anbau;
            s.Feldstueck = feldstueck;
            s.Teil = teil;
            s.Anbau = CLng(a.Fields(q("lnummer")).Value());
            s.Faktor = CCur(Nz(a.Fields(q("faktor")).Value(), 0));
            s.Kultur = CLng(Nz(a.Fields(q("kultur")).Value(), 0));
            s.Sorte = CLng(Nz(a.Fields(q("Sorte")).Value(), 0));
            s.EC = CLng(Nz(a.Fields(q("EC")).Value(), 0));
            if (s.EC == -1)
                s.EC = 0;
            s.BFlaeche = s.Flaeche = CCur(Nz(a.Fields(q("teilfläche")).Value(), 0));
            s.Quadratmeter = CCur(Nz(a.Fields(q("Quadratmeter")).Value(), 0));
            s.Feldstuecknummer = CInt(Nz(a.Fields(q("feldstücknummer")).Value(), 0));
            s.Feldstueckbezeichnung = CStr(Nz(a.Fields(q("feldstückbezeichnung")).Value(), QString()));
        } else {
            // No field chosen, or none with a cropping record in the year: the row waits to be assigned.
            s.Feldstueck = StandardFeldstueck;
            s.Feldstuecknummer = 0;
            s.Feldstueckbezeichnung = QStringLiteral("nicht zugeordnet");
            s.Kultur = StandardKultur;
            s.Sorte = StandardSorte;
        }

        standardMaschinenzeileAnfuegen(1);
        standardMaschinenzeileAnfuegen(2);
        // Only the half that fits the type gets placeholders, one line for each of its four
        // blocks.
        const std::int16_t erster = Kostenmassnahme != 0 ? 1 : 5;
        for (std::int16_t b = erster; b < erster + 4; ++b)
            platzhalterAnfuegen(app, b);
        FlaecheSummieren();
    } catch (const RuntimeError& e) {
        FehlerMelden(app, QStringLiteral("Maßnahmen"), e, Fehlermodus::Laden);
    }
}

// --- save --------------------------------------------------------------------------------------

Massnahme::StundenAnteil Massnahme::stundenJeSchlag(const Maschinenzeile& zeile, const Schlagzeile& schlag,
                                                    double gesamt, double w, std::int16_t haEinstellung)
{
    // `gesamt` is the total area and `w` the sum of area times factor. Take plots of 2 ha at
    // factor 1 and 3 ha at factor 2: `gesamt` is 5 and `w` is 2 + 6 = 8. A total of 16 hours gives
    // the first plot 16 / 8 * 2 * 1 = 4 and the second 12, with stored factors 0.625 and 1.25.
    // Divided by area and stored factor, both come to 3.2, so Laden can use either row.
    const double h = zeile.Stunden.toDouble();
    const double b = schlag.BFlaeche.toDouble();
    const double f = schlag.Faktor.toDouble();
    // Without any factor-weighted area the hours cannot follow the factors; they are shared by area alone.
    if (haEinstellung == 1 && w != 0.0) {
        if (zeile.Kosteneingabe == 0)
            return {h / w * b * f, f * gesamt / w};
        // The result stays per hectare: 3.2 hours become 2 on the first plot and 4 on the second.
        // Times their areas that is 4 + 12 = 16, the same as 3.2 on 5 ha, so the weighting shifts
        // hours between plots without changing the sum.
        return {h * gesamt / w * f, gesamt / w * f};
    }
    // Factor 1 tells Laden that nothing was weighted. Shared by area, 16 hours on 5 ha give a 2 ha
    // plot 6.4; a total area of 0 yields 0 hours instead of a division by zero.
    if (zeile.Kosteneingabe == 0)
        return {gesamt == 0.0 ? 0.0 : h / gesamt * b, 1.0};
    return {h, 1.0};
}

double Massnahme::mengeJeSchlag(const Kostenzeile& zeile, const Schlagzeile& schlag, double gesamt)
{
    if (zeile.Preiseingabe != 0)
        return zeile.Menge;
    // Both formulas below divide by the total area. speichern turns back beforehand when that area
    // is 0 and a line to be written needs the division. Example: 100 on 5 ha gives a 2 ha plot 40.
    const double b = schlag.BFlaeche.toDouble();
    // Compensation payments multiply first, as they always did; the others divide first.
    if (zeile.Block == 8)
        return b * zeile.Menge / gesamt;
    return zeile.Menge / gesamt * b;
}

void Massnahme::DatensatzLoeschen(std::int16_t nummer)
{
    DataSource quelle;
    const QString unter = QStringLiteral(" where Maßnahme in (Select Lnummer from Maßnahmen where Nummer = ?)");
    const QList<Variant> werte{nummer};
    // Deletes from the last row towards the first, stepping back after each Delete until the start
    // is passed. When DatenOeffnen returns false, the table is passed over.
    auto alleLoeschen = [&](const QString& tabelle, const QString& bedingung) {
        if (!DatenOeffnen(tabelle, quelle, QStringLiteral("Select * from [%1]").arg(tabelle) + bedingung,
                          QStringLiteral("load"), -1, -1, {}, {}, werte))
            return;
        Recordset& rs = quelle.recordset();
        rs.MoveLast();
        while (!rs.IsBOF()) {
            rs.Delete();
            rs.MovePrevious();
        }
    };
    // Child rows go first because `unter` finds them through the plot rows in `Maßnahmen`. With
    // those gone, the subquery would match nothing and the children would stay behind.
    for (const char* t : {"Maßnahmenarbeitskräfte", "Maßnahmenmaschinen"})
        alleLoeschen(q(t), unter);
    // All eight blocks are cleared whatever the present kind, since the stored state may have been
    // of the other kind.
    for (std::int16_t b = 1; b <= 8; ++b)
        alleLoeschen(q(EingabeblockVon(b).tabelle), unter);
    // Bookings entered by hand carry 0 and are never among them.
    alleLoeschen(QStringLiteral("Lagerbuchungen"), unter);
    alleLoeschen(QStringLiteral("Maßnahmen"), QStringLiteral(" where Nummer = ?"));
}

std::vector<Mittelauflage> Massnahme::Mittelauflagen() const
{
    std::vector<Mittelauflage> mittel;
    for (std::int16_t j = 1; j <= KostenzeilenAnzahl[0]; ++j) {
        const Kostenzeile& z = Kostenzeilen[std::size_t(j)];
        // Lines still on the placeholder are left out, and so are agents no longer in the master
        // table. An agent used on two lines appears twice.
        if (z.Block != 3 || z.Artikel == StandardPflanzenschutzmittel)
            continue;
        auto p = abfrage(QStringLiteral("Select bezeichnung, Zeitauflage, Stadienauflage from Pflanzenschutzmittel "
                                        "where lnummer = ?"),
                         {z.Artikel});
        if (p->RecordCount() == 0)
            continue;
        p->MoveFirst();
        // Any value other than 0 means yes, so 1 and -1 are alike; an empty column means no.
        const auto an = [](const Variant& v) { return CLng(Nz(v, 0)) != 0; };
        mittel.push_back({Trim(CStr(Nz(p->Fields(0).Value(), QString()))), an(p->Fields(1).Value()),
                          an(p->Fields(2).Value())});
    }
    return mittel;
}

bool Massnahme::Beregnung() const
{
    auto typ = abfrage(QStringLiteral("Select Balisnummer from Maßnahmenarten where lnummer = ?"), {MassnahmenartSchluessel});
    // The end test comes first, so a type that does not exist answers false without a field being
    // read.
    return !typ->IsEOF() && CLng(Nz(typ->Fields(0).Value(), 0)) == BalisBeregnung;
}

std::vector<Massnahme::Anwenderangebot> Massnahme::Anwenderliste(const QString& betrieb) const
{
    // Name "Fahrer" with number "123" becomes "Fahrer (123)"; without a number the name stands
    // alone.
    const auto mitNummer = [](const Variant& name, const Variant& nummer) {
        const QString n = Trim(CStr(Nz(nummer, QString())));
        return Trim(CStr(Nz(name, QString()))) + (n.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(n));
    };
    // Key 0 stands for the farm itself, the same 0 that `Anwender` holds when no user is set. The
    // parameter hides the function `betrieb` here, but the queries still reach the function
    // through `abfrage`.
    std::vector<Anwenderangebot> liste{{0, betrieb}};
    auto farm = abfrage(QStringLiteral("Select Anwender, Sachkundenummer from Allgemein"));
    if (farm->RecordCount() > 0) {
        farm->MoveFirst();
        const QString eigener = mitNummer(farm->Fields(0).Value(), farm->Fields(1).Value());
        // A farm "Hof" with its own user becomes "Hof: Fahrer (123)"; without one the farm name
        // stays alone.
        if (!eigener.isEmpty())
            liste[0].text += QStringLiteral(": ") + eigener;
    }
    // The user already entered in the measure is listed even when inactive, so the present choice
    // does not drop out of the list. The standard worker is only a placeholder and is excluded.
    auto leute = abfrage(QStringLiteral("Select Lnummer, Name, Sachkundenummer from Arbeitskräfte "
                                        "where (Aktiv = 1 or Lnummer = ?) and Lnummer <> ? order by nummer"),
                         {Anwender, StandardArbeitskraft});
    for (int i = 0; i < leute->RecordCount(); ++i) {
        leute->setAbsolutePosition(i);
        liste.push_back({CLng(leute->Fields(0).Value()), mitNummer(leute->Fields(1).Value(), leute->Fields(2).Value())});
    }
    return liste;
}

bool Massnahme::speichern(Application& app)
{
    // Nothing to store counts as success, so callers can go on.
    if (Geaendert == 0)
        return true;
    // Areas may have been edited since the last sum, and the check and the shares below all depend
    // on it.
    FlaecheSummieren();

    // Without an area a whole-area figure cannot be shared out, so the save is refused if at least
    // one line that schreiben would write was entered that way. Placeholders and per-hectare lines
    // do not stop it.
    if (Gesamtflaeche == 0.0) {
        bool ganzeFlaeche = false;
        for (std::int16_t i = 1; i <= MaschinenzeilenAnzahl; ++i) {
            const Maschinenzeile& z = Maschinenzeilen[std::size_t(i)];
            const std::int32_t standard = z.Art == 1 ? StandardMaschine : StandardArbeitskraft;
            ganzeFlaeche |= z.Kosteneingabe == 0 && z.Posten != standard && (z.Art == 1 || z.Art == 2);
        }
        for (std::int16_t i = 1; i <= KostenzeilenAnzahl[0]; ++i) {
            const Kostenzeile& z = Kostenzeilen[std::size_t(i)];
            ganzeFlaeche |= z.Preiseingabe == 0 && z.Block >= 1 && z.Block <= 8 &&
                            z.Artikel != *EingabeblockVon(z.Block).standard;
        }
        if (ganzeFlaeche) {
            app.MsgBox(TextHolen(QStringLiteral("MaßnahmenDetails"), QStringLiteral("Allgemein"),
                                 QStringLiteral("fläche"), QStringLiteral("fehler")),
                       msg::Critical, FehlerTitel);
            KontrolleFehler = 1;
            return false;
        }
    }

    // A new measure is recorded at its first save; a save that fails leaves it new.
    const Variant erfasstVorher = Erfasst;
    if (ErfasstBeimSpeichern)
        Erfasst = ErfassungszeitText(QDateTime::currentDateTime());
    try {
        // Deleting comes first because schreiben only adds rows and would otherwise leave the
        // measure twice under the same number. The commit is reached only once both have returned
        // without an error.
        Database db = betrieb();
        Transaction ganz(db);
        DatensatzLoeschen(MassnahmeNummer);
        schreiben();
        ganz.commit();
    } catch (const RuntimeError& e) {
        // Takes back the new recording time. `ErfasstBeimSpeichern` is still set at this point, so
        // the next attempt takes the time afresh.
        Erfasst = erfasstVorher;
        KontrolleFehler = 1;
        FehlerMelden(app, QStringLiteral("Maßnahmen"), e, Fehlermodus::Speichern);
        return false;
    }
    // The flags change only after the commit, so a failed save leaves `Geaendert` set and can be
    // repeated.
    ErfasstBeimSpeichern = false;
    TabelleGeaendert(QStringLiteral("Lagerbuchungen"));
    KontrolleFehler = 0;
    Geaendert = 0;

    // The findings of each plot's nitrogen check, after the measure is stored; a check that fails says so and
    // leaves the stored measure as it is.
    Stickstofflauf lauf(app, BetriebslageLesen());
    // One run object serves all plots, but each plot has its own try, so an error on one does not
    // keep the others from being checked.
    for (std::int16_t i = 1; i <= SchlagAnzahl; ++i) {
        const Schlagzeile& s = Schlagzeilen[std::size_t(i)];
        try {
            lauf.pruefen(s.Anbau, CInt(s.Jahr), s.Feldstueck, CInt(s.Teil), 1);
        } catch (const RuntimeError& e) {
            FehlerMelden(app, QStringLiteral("Anbau"), e, Fehlermodus::Laden);
        }
    }
    return true;
}

namespace {

// Appends rows to one table through one data source for the whole save.
class Anfueger {
public:
    explicit Anfueger(const char* tabelle) : m_tabelle(q(tabelle)) {}
    Recordset& neu()
    {
        // The first call opens the table with a condition on key 0 and in mode "ADD", after which
        // fields are written straight away; later calls start their row with AddNew on the same
        // recordset. Each neu must be finished by speichern before the next one.
        if (!m_offen) {
            DatenOeffnen(m_tabelle, m_quelle, QStringLiteral("Select * from [%1] where Lnummer = 0").arg(m_tabelle),
                         QStringLiteral("ADD"));
            m_offen = true;
        } else {
            m_quelle.recordset().AddNew();
        }
        Recordset& rs = m_quelle.recordset();
        // Not each table has this column, so its presence is checked before it is set.
        if (rs.fieldIndex(q("Status")) >= 0)
            rs[q("Status")] = Variant::integer(0);
        return rs;
    }
    // Stores the row and gives its key.
    std::int32_t speichern()
    {
        // The order matters: Update stores the row, the bookmark then moves onto it, and only
        // there can its key be read.
        Recordset& rs = m_quelle.recordset();
        rs.Update();
        rs.setBookmark(rs.LastModified());
        return CLng(rs[q("Lnummer")].Value());
    }

private:
    QString m_tabelle;
    DataSource m_quelle;
    bool m_offen = false;
};

void kopieren(Recordset& ziel, Recordset& quelle, std::initializer_list<const char*> felder)
{
    // Values are passed on as they are, so an empty master field stays empty in the copy.
    for (const char* f : felder)
        ziel[q(f)] = quelle[q(f)].Value();
}

std::shared_ptr<Recordset> stammzeile(const char* tabelle, std::int32_t schluessel)
{
    auto rs = abfrage(QStringLiteral("Select * from [%1] where lnummer = ?").arg(q(tabelle)), {schluessel});
    // Null tells the caller that the master row is gone; the copied fields are then left unset and
    // the rest of the row is still stored.
    if (rs->RecordCount() == 0)
        return nullptr;
    rs->MoveFirst();
    return rs;
}

} // namespace

void Massnahme::schreiben()
{
    // Sum of area times factor over all plots, needed in full before the first plot's hours can be
    // worked out.
    double w = 0.0;
    for (std::int16_t i = 1; i <= SchlagAnzahl; ++i)
        w += Schlagzeilen[std::size_t(i)].BFlaeche.toDouble() * Schlagzeilen[std::size_t(i)].Faktor.toDouble();

    QString typname;
    if (auto typ = stammzeile("Maßnahmenarten", MassnahmenartSchluessel))
        typname = CStr(Nz(typ->Fields(q("bezeichnung")).Value(), QString()));

    Anfueger massnahmen("Maßnahmen");
    Anfueger maschinen("Maßnahmenmaschinen");
    Anfueger arbeitskraefte("Maßnahmenarbeitskräfte");
    Anfueger buchungen("Lagerbuchungen");
    // One appender per block for the whole save. A table is opened at its first new row, so unused
    // blocks open nothing.
    std::map<std::int16_t, std::unique_ptr<Anfueger>> eingaben;
    for (std::int16_t b = 1; b <= 8; ++b)
        eingaben[b] = std::make_unique<Anfueger>(EingabeblockVon(b).tabelle);

    for (std::int16_t i = 1; i <= SchlagAnzahl; ++i) {
        const Schlagzeile& s = Schlagzeilen[std::size_t(i)];
        Recordset& m = massnahmen.neu();
        m[q("datum")] = Datum;
        m[q("Beginn")] = Variant::integer(0);
        // One measure on several plots is one use: every row gets its time and user.
        m[q("Uhrzeit")] = Uhrzeit == Trim(CStr(Nz(UhrzeitGeladen, QString()))) ? UhrzeitGeladen : Variant(Uhrzeit);
        // A user equal to the loaded one is written back exactly as loaded, so an empty column
        // stays empty instead of turning into 0. The time above follows the same rule.
        m[q("Anwender")] = Anwender == CLng(Nz(AnwenderGeladen, 0)) ? AnwenderGeladen : Variant(Anwender);
        m[q("Wassermenge")] = Wassermenge;
        m[q("Nitratgehalt")] = Nitratgehalt;
        m[q("Bodenzustand")] = Bodenzustand;
        m[q("Erfasst")] = Erfasst;
        m[q("Nummer")] = Variant::integer(MassnahmeNummer);
        if (!Text.isEmpty())
            m[q("Text")] = Text;
        m[q("MaßnahmenArt")] = MassnahmenartSchluessel;
        m[q("Maßnahmenartbezeichnung")] = typname;
        for (int n = 1; n <= 5; ++n) {
            m[QStringLiteral("Bonitur%1").arg(n)] = Boniturdaten[std::size_t(n)].Bonitur;
            // The text is padded to a fixed width in memory; the blanks are removed again before
            // storing.
            m[QStringLiteral("Boniturwert%1").arg(n)] = Trim(Boniturdaten[std::size_t(n)].Boniturwert);
        }
        m[q("anbau")] = s.Anbau;
        m[q("feldstück")] = s.Feldstueck;
        m[q("feldstücknummer")] = Variant::integer(s.Feldstuecknummer);
        m[q("feldstückbezeichnung")] = s.Feldstueckbezeichnung;
        m[q("Teil")] = s.Teil;
        m[q("EC")] = s.EC;
        m[q("Jahr")] = s.Jahr;
        m[q("fläche")] = s.Flaeche;
        m[q("BFläche")] = s.BFlaeche;
        m[q("Quadratmeter")] = s.Quadratmeter;
        // The crop data are copied into the row, so later changes to the cropping record do not
        // reach the stored measure until it is saved again.
        if (auto anbau = stammzeile("Anbau", s.Anbau))
            kopieren(m, *anbau, {"frucht", "kultur", "kulturnummer", "kulturbezeichnung", "Sorte", "Sortenummer",
                                 "SorteBezeichnung"});
        if (!Trim(Anmerkung).isEmpty())
            m[q("Anmerkung")] = Anmerkung;
        // The plot row has to be stored before its children, because they carry its new key in
        // `Maßnahme`.
        MassnahmeLnummer = massnahmen.speichern();

        for (std::int16_t k = 1; k <= MaschinenzeilenAnzahl; ++k) {
            const Maschinenzeile& z = Maschinenzeilen[std::size_t(k)];
            Anfueger* ziel = nullptr;
            if (z.Art == 1 && z.Posten != StandardMaschine)
                ziel = &maschinen;
            else if (z.Art == 2 && z.Posten != StandardArbeitskraft)
                ziel = &arbeitskraefte;
            // Lines still on the standard key, or of another kind, are not stored; Laden adds the
            // placeholder again when a kind has no rows.
            if (!ziel)
                continue;
            const StundenAnteil anteil = stundenJeSchlag(z, s, Gesamtflaeche, w, HaEinstellung[0]);
            Recordset& r = ziel->neu();
            r[q("Maßnahme")] = MassnahmeLnummer;
            r[q(z.Art == 1 ? "maschine" : "arbeitskraft")] = z.Posten;
            r[q("Stunden")] = anteil.stunden;
            r[q("faktor")] = anteil.faktor;
            r[q("Kosten")] = z.Kosten;
            r[q("Kosteneingabe")] = Variant::integer(z.Kosteneingabe);
            ziel->speichern();
        }

        for (std::int16_t j = 1; j <= KostenzeilenAnzahl[0]; ++j) {
            const Kostenzeile& z = Kostenzeilen[std::size_t(j)];
            // This test must agree with the one in speichern, which relies on it to know which
            // lines need an area.
            if (z.Block < 1 || z.Block > 8 || z.Artikel == *EingabeblockVon(z.Block).standard)
                continue;
            const Eingabeblock& b = EingabeblockVon(z.Block);
            Recordset& r = eingaben[z.Block]->neu();
            r[q("Maßnahme")] = MassnahmeLnummer;
            r[q(b.artikelfeld)] = z.Artikel;
            r[q("menge")] = mengeJeSchlag(z, s, Gesamtflaeche);
            r[q("einheit")] = z.Einheit;
            r[q("preis")] = z.Preis;
            r[q("Preiseingabe")] = Variant::integer(z.Preiseingabe);
            const bool mitLager = z.Block != 4 && z.Block != 7 && z.Block != 8;
            if (mitLager)
                r[q("Lagerstelle")] = z.Lagerstelle;
            if (z.Block == 1 || z.Block == 2 || z.Block == 5) {
                r[q("Renummer")] = FesterText(z.Renummer, 15);
                r[q("Lfsnummer")] = FesterText(z.Lfsnummer, 15);
            }

            if (mitLager && z.Lagerstelle != StandardLagerstelle && i == 1) {
                // One booking of the whole measure's quantity, made with the first plot row.
                static const std::array<int, 9> artikelgruppe{0, 0, 1, 2, 0, 3, 4, 0, 0};
                // Blocks 1 to 3 take goods out of store and blocks 5 and 6 bring them in; the
                // other blocks do not get this far.
                const bool abgang = z.Block <= 3;
                // Uses its own appender, so the item row `r`, still open at this point, is not
                // disturbed.
                Recordset& l = buchungen.neu();
                l[q("Nummer")] = NaechsteBuchungsnummer();
                l[q("Lager")] = z.Lagerstelle;
                l[q("Datum")] = Datum;
                l[q("ZuAb")] = Variant::integer(abgang ? 1 : 0);
                // text keys: Lagerbuchung/Buchungstext//*
                l[q("Text")] = Buchungstext(abgang ? Buchungsart::Verbrauch : Buchungsart::Ernte);
                // The group comes from the array above by block: 1, 2, 3, 5 and 6 give 0, 1, 2, 3
                // and 4. The zeros for blocks 4, 7 and 8 are never read.
                l[q("Art")] = Variant::integer(std::int16_t(artikelgruppe[std::size_t(z.Block)]));
                l[q("Artikel")] = z.Artikel;
                // Number and name come from artikelangabenLesen, so the line must have been
                // through it after its item last changed.
                l[q("Artikelnummer")] = Variant::integer(z.Artikelnummer);
                l[q("ArtikelBezeichnung")] = FesterText(Trim(z.ArtikelBezeichnung), 30);
                // The booking needs the full amount: 20 per hectare on 5 ha is booked as 100,
                // while a whole-area line already holds its total.
                const double menge = z.Preiseingabe != 0 ? z.Menge * Gesamtflaeche : z.Menge;
                l[q("Menge")] = menge;
                l[q("Betrag")] = menge * z.Preis;
                l[q("Kz")] = Variant::integer(0);
                l[q("Maßnahme")] = MassnahmeLnummer;
                l[q("Anmerkung")] = QString();
                l[q("Preis")] = z.Preis;
                buchungen.speichern();
            }

            switch (z.Block) {
            case 1:
                r[q("Saatart")] = Variant::integer(z.Saatart);
                r[q("Saatform")] = Variant::integer(z.Ausbringungsform);
                r[q("TKGewicht")] = z.TKGewicht;
                r[q("saatstufe")] = z.Stufe;
                break;
            case 2:
                // The fertiliser's contents are copied into the row at the time of saving. If the
                // master row is gone, they and `WirkungN` stay unset.
                if (auto d = stammzeile("Dünger", z.Artikel)) {
                    kopieren(r, *d, {"N", "p", "k", "M", "C", "S"});
                    // The farm files name the master's boron column B; older ones called it bor.
                    r[q("B")] = (*d)[q(d->fieldIndex(q("bor")) >= 0 ? "bor" : "B")].Value();
                    kopieren(r, *d, {"Cu", "Zn", "Mn", "Fe"});
                    // For `Art` 1 the effect depends on `Ausbringungsform`: 0 gives 100, 1 to 15
                    // pick a column, so 3 reads `Nw3`, and other values leave the field unset. For
                    // the other kinds it is 100.
                    if (CLng(Nz((*d)[q("Art")].Value(), 0)) == 1) {
                        if (z.Ausbringungsform == 0)
                            r[q("WirkungN")] = Variant::integer(100);
                        else if (z.Ausbringungsform >= 1 && z.Ausbringungsform <= 15)
                            r[q("WirkungN")] = (*d)[QStringLiteral("Nw%1").arg(z.Ausbringungsform)].Value();
                    } else {
                        r[q("WirkungN")] = Variant::integer(100);
                    }
                }
                r[q("Strohrotte")] = Variant::integer(z.Strohrotte);
                r[q("WirkungNÖPUL")] = Variant::integer(z.Ausbringungsform);
                r[q("Zwischenfrucht")] = Variant::integer(z.Zwischenfrucht);
                r[q("FaktorAÖPUL2007")] = Variant::integer(z.FaktorAOEPUL2007);
                r[q("FaktorJÖPUL2007")] = Variant::integer(z.FaktorJOEPUL2007);
                r[q("FaktorCC")] = Variant::integer(z.FaktorCC);
                break;
            case 5:
                for (int n = 1; n <= 10; ++n) {
                    r[QStringLiteral("Qual%1").arg(n)] = z.Qual[std::size_t(n)];
                    r[QStringLiteral("Qual%1wert").arg(n)] = z.Qualwert[std::size_t(n)];
                }
                if (auto e = stammzeile("Erntegüter", z.Artikel)) {
                    kopieren(r, *e, {"TM", "STE", "NEL"});
                    // The column names are put together from both lists, from `GesamtentzugN` to
                    // `FixierungFe`, and must be spelled alike in both tables.
                    for (const char* art : {"Gesamtentzug", "Fixierung"})
                        for (const char* n : {"N", "P", "K", "C", "M", "S", "B", "Cu", "Zn", "Mn", "Fe"}) {
                            const QString f = q(art) + q(n);
                            r[f] = (*e)[f].Value();
                        }
                }
                break;
            case 6:
                // Only a `Stufe` of exactly 1 is stored as 1; other values become 0.
                r[q("Abtransportiert")] = Variant::integer(z.Stufe == 1 ? 1 : 0);
                if (auto e = stammzeile("Ernterückstände", z.Artikel))
                    for (const char* art : {"Rücklieferung", "Entzug"})
                        for (const char* n : {"N", "P", "K", "C", "M", "S", "B", "Cu", "Zn", "Mn", "Fe"}) {
                            const QString f = q(art) + q(n);
                            r[f] = (*e)[f].Value();
                        }
                break;
            default:
                break;
            }
            // Stored only now, since the fields set in the switch belong to the same row and must
            // be in place before Update.
            eingaben[z.Block]->speichern();
        }
    }
}

} // namespace fq
