/*
 * Drives the printed master-data lists from one constant table, so that lists differ by their row
 * there and not by code of their own. StammdatenberichteEinrichten announces one window class per
 * table row; a window fills its filter list in FormularLaden, and Abfragetext turns the chosen
 * entry and project into SQL. DatenAufbereiten opens that query on datTemp, walks the records and
 * calls zeileSchreiben for each report row, while DatenUebergabe passes the row to the list's own
 * function. Those functions read the pass's state from the window, so AktuelleZeile and Belegung
 * must be set before a row is written.
 */
#include "reports/masterdata/Stammdatenbericht.h"

#include "data/Datenpfad.h"
#include "data/Datenzugriff.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/runtime/RuntimeError.h"
#include "reports/AusBaum.h"
#include "reports/Berichtskatalog.h"
#include "reports/masterdata/Stammdatenuebergabe.h"
#include "ui/Texte.h"

#include <algorithm>
#include <iterator>
#include <utility>

// Several windows build on these controls: each window's rows of a control hold its design-time caption.
// text form: *

namespace fq {

namespace {

// Land owners and workers are sorted by Name instead and pass their own clause to alle.
constexpr const char* Sortierung = "order by Nummer, Bezeichnung";

// The usual query of a master table: every column, restricted by the filter list.
constexpr Stammdatenabfrage alle(const char* von, const char* ordnung = Sortierung)
{
    // The third member is not null, which makes Abfragetext add the filter list's condition;
    // nullptr there would switch the filter off.
    return {"SELECT * ", von, "", "", ordnung};
}

// A row's position is the N of its Stammdatenfenster<N>. The rows have static storage, so the
// reference a window keeps and the pointer StammdatenlisteZumKnoten returns stay valid for the
// whole run. Query kinds a row does not give are zero-initialised, and Abfragetext recognises them
// by their null auswahl. The label may differ from the database table: Dünger reports as Duenger,
// Artikel as SonstigeArtikel.
constexpr Stammdatenliste LISTEN[] = {
    {"Einheiten", "Auswertung Basisdaten - Einheiten", "Einheiten", "Einheiten", {alle("FROM Einheiten ")}, nullptr,
     nullptr},
    {"Maßnahmenarten", "Auswertung Basisdaten - Maßnahmenarten", "Maßnahmenarten", "Maßnahmenarten",
     {alle("FROM Maßnahmenarten ")}, Massnahmenartzeile, Maschinenslots},
    {"Bonituren", "Auswertung Basisdaten - Bonituren", "Bonituren", "Bonituren", {alle("FROM Bonituren ")}, nullptr,
     nullptr},
    {"Entwicklungsstadien", "Auswertung Basisdaten - Entwicklungsstadien", "Entwicklungsstadien", "Entwicklungsstadien",
     {{"SELECT Entwicklungsstadiengruppen.Nummer,Entwicklungsstadiengruppen.Bezeichnung,Entwicklungsstadien.Nummer, "
       "Entwicklungsstadien.Bezeichnung,Entwicklungsstadien.Aktiv,Entwicklungsstadiengruppen.Aktiv ",
       "FROM Entwicklungsstadiengruppen INNER JOIN Entwicklungsstadien ON Entwicklungsstadiengruppen.Lnummer = "
       "Entwicklungsstadien.Gruppe ",
       "Entwicklungsstadien.", " and Entwicklungsstadiengruppen.Aktiv <> -1 ",
       "order by Entwicklungsstadiengruppen.Nummer, Entwicklungsstadiengruppen.Bezeichnung,Entwicklungsstadien.Nummer"}},
     Entwicklungsstadienzeile, nullptr},
    {"Fruchtfolgen", "Auswertung Basisdaten - Fruchtfolgen", "Fruchtfolgen", "Fruchtfolgen",
     {alle("FROM Fruchtfolgen ")}, Fruchtfolgezeile, Fruchtfolgeslots},
    {"Saatstufen", "Auswertung Basisdaten - Saatstufen", "Saatstufen", "Saatstufen", {alle("FROM Saatstufen ")},
     nullptr, nullptr},
    {"Kulturen", "Auswertung Basisdaten - Kulturen", "Kulturen", "Kulturen", {alle("FROM Kulturen ")}, Kulturzeile,
     nullptr},
    {"Erntegüter", "Auswertung Basisdaten - Erntegüter", "Erntegüter", "Erntegüter", {alle("FROM Erntegüter ")},
     Ertragspostenzeile, nullptr},
    {"Ernterückstände", "Auswertung Basisdaten - Ernterückstände", "Ernterückstände", "Ernterückstände",
     {alle("FROM Ernterückstände ")}, Ertragspostenzeile, nullptr},
    {"Nebenleistungen", "Auswertung Basisdaten - Nebenleistungen", "Nebenleistungen", "Nebenleistungen",
     {alle("FROM Nebenleistungen ")}, Ertragspostenzeile, nullptr},
    {"Ausgleichszahlungen", "Auswertung Basisdaten - Ausgleichszahlungen", "Ausgleichszahlungen", "Ausgleichszahlungen",
     {alle("FROM Ausgleichszahlungen ")}, Ertragspostenzeile, nullptr},
    {"Sorten", "Auswertung Betriebsmittel - Sorten", "Sorten", "Sorten", {alle("FROM Sorten ")}, Sortenzeile,
     Sortenslots},
    {"Dünger", "Auswertung Betriebsmittel - Duenger", "Dünger", "Duenger", {alle("FROM Dünger ")}, Duengerzeile,
     nullptr},
    {"Pflanzenschutzmittel", "Auswertung Betriebsmittel - Pflanzenschutzmittel", "Pflanzenschutzmittel",
     "Pflanzenschutzmittel", {alle("FROM Pflanzenschutzmittel ")}, Pflanzenschutzmittelzeile, nullptr},
    {"Artikel", "Auswertung Betriebsmittel - sonstige Artikel", "Artikel", "SonstigeArtikel", {alle("FROM Artikel ")},
     Artikelzeile, nullptr},
    {"Grundstückseigentümer", "Auswertung Betriebsdaten - Grundstückseigentümer", "Grundstückseigentümer",
     "Eigentuemer", {alle("FROM Eigentümer ", "order by Nummer, Name")}, nullptr, nullptr},
    {"Lagerstellen", "Auswertung Betriebsdaten - Lagerstellen", "Lagerstellen", "Lagerstellen",
     {alle("FROM Lagerstellen ")}, nullptr, nullptr},
    // The livestock list always shows the stock kept, whatever the filter list shows.
    {"Vieh", "Auswertung Betriebsdaten - Viehbestände", "Viehbestände", "Vieh",
     {{"SELECT * ", "FROM Vieh ", nullptr, "Stück <> 0 and aktiv <> -1 ", Sortierung}}, nullptr, nullptr},
    {"Arbeitskräfte", "Auswertung Betriebsdaten - Arbeitskräfte", "Arbeitskräfte", "Arbeitskräfte",
     {alle("FROM Arbeitskräfte ", "order by Nummer, Name")}, nullptr, nullptr},
    {"Maschinen", "Auswertung Betriebsdaten - Maschinen", "Maschinen", "Maschinen", {alle("FROM Maschinen ")},
     nullptr, nullptr},
    // By the chosen project: the field pieces, the field pieces with their parcels, the parcels by owner.
    {"Feldstücke", "Auswertung Betriebsdaten - Feldstücke", "Feldstücke", "Feldstücke",
     {alle("FROM Feldstücke "),
      {"SELECT Feldstücke.*, Grundstücke.* ",
       "FROM Feldstücke INNER JOIN Grundstücke ON Feldstücke.Lnummer = Grundstücke.Feldstück ", "Feldstücke.", "",
       "order by Feldstücke.Nummer, Feldstücke.Bezeichnung,Grundstücke.Nummer"},
      {"SELECT Feldstücke.*, Grundstücke.*,Eigentümer.* ",
       "FROM Feldstücke INNER JOIN (Eigentümer INNER JOIN Grundstücke ON Eigentümer.Lnummer = Grundstücke.Eigentümer) "
       "ON Feldstücke.Lnummer = Grundstücke.Feldstück ",
       "Feldstücke.", "",
       "order by Eigentümer.Nummer,Feldstücke.Nummer, Feldstücke.Bezeichnung,Grundstücke.Nummer"}},
     nullptr, nullptr},
};
// The windows are generated from the constant, not from the table: a longer table would leave rows
// without a window, a shorter one would be indexed past its end.
static_assert(std::size(LISTEN) == std::size_t(AnzahlStammdatenlisten));

// The literals carry umlauts into captions, table names and SQL, so their bytes must be decoded as
// UTF-8.
QString u8(const char* s) { return QString::fromUtf8(s); }

// The fold expression makes one call per index. Every index gives a class type of its own, which
// is how app.form can tell the lists' windows apart. The announced name is built from the node
// exactly as the constructor builds it for the base class.
template <std::size_t... I> void anmelden(std::index_sequence<I...>)
{
    (BerichtsfensterAnmelden(AusBaum::Berichtsformular(u8(LISTEN[I].knoten)),
                             [](Application& app) -> Form& { return app.form<Stammdatenfenster<int(I)>>(); }),
     ...);
}

} // namespace

std::span<const Stammdatenliste> Stammdatenlisten() { return LISTEN; }

const Stammdatenliste* StammdatenlisteZumKnoten(const QString& knoten)
{
    // The comparison is exact, letter case included. The result points into the table, so the
    // caller must not delete it.
    for (const Stammdatenliste& l : LISTEN)
        if (u8(l.knoten) == knoten)
            return &l;
    return nullptr;
}

void StammdatenberichteEinrichten()
{
    anmelden(std::make_index_sequence<AnzahlStammdatenlisten>());
}

// The list is kept by reference and must outlive the window. The base class is built before
// m_liste, so its name comes from the parameter.
Stammdatenbericht::Stammdatenbericht(Application& app, const Stammdatenliste& liste)
    : Berichtsfenster(app, AusBaum::Berichtsformular(u8(liste.knoten)), Berichtsart{}),
      panFilter(this, QStringLiteral("panFilter")),
      cboFilter(this, QStringLiteral("cboFilter")),
      datTemp1(this, QStringLiteral("datTemp1")),
      m_liste(liste)
{
    setCaption(u8(liste.titel));
    setWidth(7600);
    setHeight(2400);
    panFilter.setCaption(QStringLiteral(" Filter:"));
    panLL.setCaption(QStringLiteral("Formular:"));
    cboFilter.setStyle(2);
    cboFilter.setTag(QStringLiteral("0"));
    cmdLL.setCaption(QStringLiteral("&Vorschau"));
    Enterfolge({&cboFilter});
    setLayout(layout::column({layout::row({layout::field(panFilter, cboFilter)}), Druckbereich()}));
}

void Stammdatenbericht::FormularLaden()
{
    datTemp1.setDatabaseName(Betriebspfad());
    // The German entries are the window's own; the text table gives them in the user's language.
    static const char* const woerter[] = {"Aktive ", "Inaktive ", "Alle "};
    // Emptied first, so that loading the form again does not append the three entries a second
    // time.
    cboFilter.Clear();
    for (int i = 0; i < 3; ++i) {
        // text keys: */cboFilter//Eintrag*
        const QString uebersetzt = TextHolen(name(), QStringLiteral("cboFilter"), QString(),
                                             QStringLiteral("Eintrag") + QString::number(i + 1));
        // The order of the entries is the index into the conditions of Abfragetext, so both must
        // change together. A translation replaces the whole entry, word included; without one the
        // parts are joined, as "Aktive " and "Sorten" to "Aktive Sorten".
        cboFilter.AddItem(uebersetzt.isEmpty() ? u8(woerter[i]) + u8(m_liste.wort) : uebersetzt);
    }
    cboFilter.setListIndex(0);
}

bool Stammdatenbericht::DruckPruefen() { return DruckerPruefen(); }

// The result is used as the index into abfragen, so a further kind needs a place in that array
// too.
int Stammdatenbericht::Abfrageart(const QString& projekt)
{
    const QString name = projekt.startsWith(LLMarker) ? projekt.mid(LLMarker.size()) : projekt;
    if (name.contains(QStringLiteral("_nach_Eigentümer"), Qt::CaseInsensitive))
        return 2;
    if (name.contains(QStringLiteral("_mit_Grundstücken"), Qt::CaseInsensitive))
        return 1;
    return 0;
}

QString Stammdatenbericht::Abfragetext() const
{
    // Active, inactive, or both; the built-in rows (Aktiv -1) never.
    static const char* const bedingungen[] = {"aktiv = 1 ", "aktiv = 0 ", "aktiv <> -1 "};
    // Only a list with a second query looks at the project name. For the others kinds 1 and 2 hold
    // null pointers, so they stay at 0 whatever their project is called.
    int art = m_liste.abfragen[1].auswahl ? Abfrageart(gewaehltesProjekt()) : 0;
    const Stammdatenabfrage& a = m_liste.abfragen[art];
    // An index outside the three entries is pulled to the nearest one: -1 becomes 0, the active
    // rows.
    const int filter = std::clamp(cboFilter.listIndex(), 0, 2);
    QString sql = u8(a.auswahl) + u8(a.von) + QStringLiteral("where ");
    if (a.aktivspalte)
        sql += u8(a.aktivspalte) + u8(bedingungen[filter]);
    // The pieces bring their own blanks. Growth stages with the second entry give "where
    // Entwicklungsstadien.aktiv = 0  and Entwicklungsstadiengruppen.Aktiv <> -1 order by ...". For
    // Vieh the extra condition stands alone: "where Stück <> 0 and aktiv <> -1 order by Nummer,
    // Bezeichnung".
    return sql + u8(a.zusatz) + u8(a.ordnung);
}

void Stammdatenbericht::zeileSchreiben(std::int16_t prozent, bool allgemein)
{
    const QString tabelle = u8(m_liste.tabelle);
    try {
        // The farm data are read once per pass: on 2,000 rows they would cost more than the rows themselves.
        AusBaum::DatenSchreiben(app(), prozent, datTemp, tabelle, m_liste.uebergabe != nullptr, this, allgemein);
    } catch (const RuntimeError& e) {
        // The engine's faults end the run; a row the farm database fails on is reported and left out.
        if (e.number() < 0)
            throw;
        // Nothing is rethrown here, so the loop in DatenAufbereiten goes on with the next report
        // row.
        FehlerMelden(app(), tabelle, e, Fehlermodus::Laden);
    }
}

// Clearing the lookups also ends the life of the row Nachschlagzeile points to; nachschlagen sets
// the pointer anew before gefunden reads it.
void Stammdatenbericht::DatenAufbereiten(const QString& modus)
{
    const QString tabelle = u8(m_liste.tabelle);
    // The rows a pass refers to are read once per pass: nothing changes the farm while a list prints.
    Nachschlagungen.clear();
    bool zeilen = false;
    try {
        zeilen = DatenOeffnen(tabelle, datTemp, Abfragetext(), QStringLiteral("load"), -1, 0);
    } catch (const RuntimeError& e) {
        // A farm file that cannot be read is reported once; the run stops here rather than print nothing.
        FehlerMelden(app(), tabelle, e, Fehlermodus::Laden);
        KeineDaten = 1;
        return;
    }
    if (!zeilen) {
        KeineDatenMelden();
        KeineDaten = 1;
        return;
    }
    Recordset& rs = datTemp.recordset();
    if (modus == QLatin1String("TestUebergabe")) {
        // The sample is the first record's first row, slot 1 whether it is occupied or not.
        AktuelleZeile = 1;
        Belegung = {1};
        zeileSchreiben(100, true);
        return;
    }
    // Without this, a pass that starts with the group the previous one ended on would print its
    // first row without the group's number and name.
    LetzteGruppennummer.reset();
    const int anzahl = rs.RecordCount();
    rs.MoveFirst();
    for (int k = 1; k <= anzahl && !rs.IsEOF(); ++k) {
        // Progress counts records, not report rows: with 4 records, all rows of the second are
        // written with the value for 2 of 4.
        const std::int16_t prozent = LLProzent(k, anzahl);
        Belegung = m_liste.belegung ? m_liste.belegung(rs) : std::vector<int>{1};
        // The counter is a member because the row functions read it to find their slot. A record
        // with slots 2 and 4 occupied runs through rows 1 and 2; only the very first row of the
        // pass asks for the farm data.
        for (AktuelleZeile = 1; AktuelleZeile <= int(Belegung.size()); ++AktuelleZeile)
            zeileSchreiben(prozent, k == 1 && AktuelleZeile == 1);
        // The record may move on only after its last slot row, since all of them read datTemp's
        // current record.
        rs.MoveNext();
    }
}

void Stammdatenbericht::DatenUebergabe(DataSource& quelle, const QString& tabelle)
{
    // For a list without a function nothing is handed over here; zeileSchreiben passes that fact
    // to DatenSchreiben as a flag.
    if (m_liste.uebergabe)
        m_liste.uebergabe(*this, quelle, tabelle);
}

} // namespace fq
