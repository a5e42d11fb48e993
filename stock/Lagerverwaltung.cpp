/*
 * Lists the stock bookings in a read-only grid, narrowed by store, date range, direction and
 * filter cells, and opens the editor for them or deletes one. Input that changes the selection
 * ends in Anzeige, which runs listeAbfragen: that builds one query with bound values, fills the
 * date, article and unit texts, rebinds the grid and sets the buttons. m_laedt holds Anzeige back
 * while code fills the controls, so onLoad and ExterneKorrektur query once at their end. Two table
 * observers, alive from onLoad to onUnload, bring in later changes. The editor receives its mode
 * through the shared variables of Lagerstatus.h.
 */
#include "stock/Lagerverwaltung.h"

#include "cropplan/Zeilenkopie.h"
#include "data/Datenzugriff.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "shell/Fensterverzeichnis.h"
#include "stock/Lagerartikel.h"
#include "stock/Lagerstatus.h"
#include "stock/LagerverwaltungDetails.h"
#include "ui/Einstellungen.h"
#include "ui/Feldpruefung.h"
#include "ui/Fensterposition.h"
#include "ui/Fensterwaechter.h"
#include "ui/Globals.h"
#include "ui/Listenspalten.h"
#include "ui/Texte.h"
#include "ui/Uebersetzung.h"

#include <QHash>
#include <QSet>
#include <cmath>

namespace fq {

namespace {

// First part of this form's keys in the text table; a new name here needs the same change in the
// rows stored there.
const QString Formular = QStringLiteral("Lagerverwaltung");
const QString Allgemein = QStringLiteral("Allgemein");
// LoeschenKlick reports its change under this name and onLoad observes the same name. That pairing
// is what refreshes the list after a deletion.
const QString Tabelle = QStringLiteral("Lagerbuchungen");

// The heads of the unit and kind columns keep the order (an empty order).
constexpr Listenspalte Spalten[] = {
    {"Nr", "Nummer", 600, "Nummer,Datum"},
    {"Datum", "Datum", 1250, "Datum,Nummer"},
    {"Zu/Ab", "ZuAb", 800, "ZuAb,Nummer,Datum"},
    {"Text", "Text", 1300, "Text,Nummer,Datum"},
    {"Nr.", "Artikelnummer", 500, "Artikelnummer,Nummer,Datum"},
    {"Artikel", "Artikelschluessel", 2850, "Artikelbezeichnung,Nummer,Datum"},
    {"Gruppe", "Art", 2350, "Art,Nummer,Datum"},
    {"Menge", "Menge", 1200, "Menge,Nummer,Datum"},
    {"Einheit", "Artikelschluessel", 700, ""},
    {"Preis", "Preis", 1100, "Preis,Nummer,Datum"},
    {"Wert", "Betrag", 1200, "Betrag,Nummer,Datum"},
    {"Art", "Buchungsart", 1350, ""},
};
// Positions in Spalten, counted from 0. The code below also uses 1, 6, 7, 9, 10 and 11 directly,
// so inserting or moving a column means adjusting both the constants and those numbers.
constexpr int SpalteZuAb = 2;
constexpr int SpalteText = 3;
constexpr int SpalteNummer = 4;
constexpr int SpalteArtikel = 5;
constexpr int SpalteEinheit = 8;

// A booking's article as one number, its group above its key, so that the article and unit columns show the
// master row's name and unit of today through their value items (the booking keeps the name it was written with).
// The names are read once per article of the result, not once per booking.
constexpr qint64 Gruppenstelle = qint64(1) << 32;

// The two computed columns that Spalten refers to by name. An article with key 17 in group 2
// becomes 2 * 4294967296 + 17 = 8589934609; anzeigetexte must build its keys by the same formula
// or the names no longer match.
QString listenspalten()
{
    return QStringLiteral("Art * %1 + Artikel As Artikelschluessel, "
                          "IIf(Maßnahme = 0, 'manuell', 'automatisch') As Buchungsart")
        .arg(Gruppenstelle);
}

// The group of an article number (its key may be below zero in a damaged booking).
int artikelgruppe(qint64 artikelschluessel)
{
    // Rounds down, not toward zero: 8589934609 gives 2, while key -3 in group 0 gives -1, a group
    // that does not exist. Integer division would turn that -3 into group 0.
    return int(std::floor(double(artikelschluessel) / double(Gruppenstelle)));
}

// A query of the given mode with the values of its `?` placeholders, its first row current.
OeffnenOptionen abfrage(Oeffnen modus, QList<Variant> werte = {})
{
    OeffnenOptionen o;
    o.modus = modus;
    o.werte = std::move(werte);
    return o;
}

// Pads on the left with blanks: 12 at width 5 becomes three blanks and "12", so numbers line up in
// the combo. Null gives blanks only, and a longer value keeps just its last breite characters.
QString rechtsbuendig(const Variant& v, int breite)
{
    return Right(Space(breite) + CStr(Nz(v, QString())), breite);
}

// A number typed into a filter cell, or nothing when the text is no number (that cell then matches no booking).
std::optional<double> filterzahl(const QString& text)
{
    const Variant v(text);
    // Tested before the conversion, so that CDbl only ever sees text that is a number.
    if (!IsNumeric(v))
        return std::nullopt;
    return CDbl(v);
}

} // namespace

// Sets up the controls, the handlers and the layout but reads no data; that waits for onLoad. The
// handlers are attached after the starting values, so ticking the two direction boxes here does
// not reach richtungKlick.
Lagerverwaltung::Lagerverwaltung(Application& app)
    : Form(app, QStringLiteral("Lagerverwaltung"))
    , datLagerverwaltung(this, QStringLiteral("datLagerverwaltung"))
    , datTemp(this, QStringLiteral("datTemp"))
    , datTemp1(this, QStringLiteral("datTemp1"))
    , pannLagerstelle(this, QStringLiteral("pannLagerstelle"))
    , cboLagerstelle(this, QStringLiteral("cboLagerstelle"))
    , panDatumVon(this, QStringLiteral("panDatumVon"))
    , txtDatumVon(this, QStringLiteral("txtDatumVon"))
    , panDatumBis(this, QStringLiteral("panDatumBis"))
    , txtDatumBis(this, QStringLiteral("txtDatumBis"))
    , fraFruchtart(this, QStringLiteral("fraFruchtart"))
    , chkZugang(this, QStringLiteral("chkZugang"))
    , chkAbgang(this, QStringLiteral("chkAbgang"))
    , panMain(this, QStringLiteral("panMain"))
    , grdLagerverwaltung(this, QStringLiteral("grdLagerverwaltung"))
    , cmdEdit(this, QStringLiteral("cmdEdit"))
    , cmdNew(this, QStringLiteral("cmdNew"))
    , cmdKopieren(this, QStringLiteral("cmdKopieren"))
    , cmdDelete(this, QStringLiteral("cmdDelete"))
    , cmdschliessen(this, QStringLiteral("cmdschliessen"))
{
    setCaption(QStringLiteral("Lagerbuchungen"));
    setMdiChild(true);
    setKeyPreview(true);
    setMinimumSize(15285, 6000);

    pannLagerstelle.setCaption(QStringLiteral(" Lagerstelle:"));
    cboLagerstelle.setStyle(2);
    cboLagerstelle.setTag(QStringLiteral("0"));   // a plain combo: the translation looks for no columns
    panDatumVon.setCaption(QStringLiteral("Zeitraum von"));
    panDatumBis.setCaption(QStringLiteral("bis"));
    fraFruchtart.setCaption(QString());
    chkZugang.setCaption(QStringLiteral("Zugang"));
    chkAbgang.setCaption(QStringLiteral("Abgang"));
    chkZugang.setValue(1);
    chkAbgang.setValue(1);
    cmdEdit.setCaption(QStringLiteral("&Editieren"));
    cmdNew.setCaption(QStringLiteral("&Neu"));
    cmdKopieren.setCaption(QStringLiteral("&Kopieren"));
    cmdDelete.setCaption(QStringLiteral("&Löschen"));
    cmdschliessen.setCaption(QStringLiteral("&Schließen"));

    grdLagerverwaltung.setDataSource(&datLagerverwaltung);
    // Bookings are not changed in the grid itself: editing goes through bearbeiten and deleting
    // through LoeschenKlick.
    grdLagerverwaltung.setAllowUpdate(false);
    grdLagerverwaltung.setAllowAddNew(false);
    grdLagerverwaltung.setAllowDelete(false);
    grdLagerverwaltung.setRecordSelectors(true);
    grdLagerverwaltung.setAlternatingRowStyle(true);
    ListenspaltenAnlegen(grdLagerverwaltung, Spalten);
    // These four are the columns whose filter text listeAbfragen evaluates. Making another column
    // filterable also needs a condition there, otherwise its filter cell has no effect.
    for (int spalte : {SpalteZuAb, SpalteText, SpalteNummer, SpalteArtikel})
        grdLagerverwaltung.column(spalte).filterable = true;
    // Quantity, price and value: two decimals, aligned right.
    for (int spalte : {7, 9, 10}) {
        grdLagerverwaltung.column(spalte).numberFormat = QStringLiteral("###,###,##0.00");
        grdLagerverwaltung.column(spalte).alignment = Alignment::Right;
    }
    // Direct changes to a column's properties are followed by this call, here as well as in
    // beschriften and anzeigetexte.
    grdLagerverwaltung.columnsChanged();
    grdLagerverwaltung.setFilterBar(true);
    grdLagerverwaltung.setColumnFooters(true);

    // --- handlers ------------------------------------------------------------------------------------------
    cboLagerstelle.onClick = [this] {
        // Choosing the same store again keeps the dates the user has typed; only a different store
        // resets the range. The comparison has to come before Anzeige, because listeAbfragen
        // overwrites m_lagerstelle with the new choice.
        if (QString::number(Lagerstellenwahl()) != m_lagerstelle)
            zeitraumZuruecksetzen();
        Anzeige();
    };
    txtDatumVon.onChange = [this] { Anzeige(); };
    txtDatumBis.onChange = [this] { Anzeige(); };
    chkZugang.onClick = [this] { richtungKlick(chkZugang); };
    chkAbgang.onClick = [this] { richtungKlick(chkAbgang); };
    cboLagerstelle.onKeyPress = [this](int& k) { EnterNaechstesFeld(txtDatumVon, std::int16_t(k)); };
    txtDatumVon.onKeyPress = [this](int& k) { EnterNaechstesFeld(txtDatumBis, std::int16_t(k)); };
    txtDatumBis.onKeyPress = [this](int& k) { EnterNaechstesFeld(chkZugang, std::int16_t(k)); };
    chkZugang.onKeyPress = [this](int& k) { EnterNaechstesFeld(chkAbgang, std::int16_t(k)); };
    chkAbgang.onKeyPress = [this](int& k) { EnterNaechstesFeld(grdLagerverwaltung, std::int16_t(k)); };

    grdLagerverwaltung.onFilterChange = [this](int) { Anzeige(); };
    grdLagerverwaltung.onHeadClick = [this](int spalte) {
        // No value means the head does not sort and the click is ignored. An empty text, as for
        // the unit and kind columns, still saves and queries again, but with the order in force.
        const std::optional<QString> sortierung = KopfSortierung(Spalten, spalte);
        if (!sortierung)
            return;
        // Sortierung must not become empty, since listeAbfragen puts it directly after "order by".
        if (!sortierung->isEmpty())
            Sortierung = *sortierung;
        SortierungSpeichern(grdLagerverwaltung.name(), Sortierung);
        Anzeige();
        // Anzeige returns to the booking that was current before the sort; after a click on a head
        // the list is to start at its top instead.
        if (datLagerverwaltung.hasRecordset() && datLagerverwaltung.recordset().RecordCount() > 0)
            datLagerverwaltung.recordset().MoveFirst();
    };
    grdLagerverwaltung.onDblClick = [this] {
        // A double click inside a filter cell belongs to the text being typed there and must not
        // open the editor.
        if (grdLagerverwaltung.filterEditingColumn() >= 0)
            return;
        // cmdEdit is enabled only while the list has rows (see Funktion), so a double click on an
        // empty list does nothing.
        if (cmdEdit.enabled()) {
            cmdEdit.SetFocus();
            bearbeiten(3);
        }
    };
    // -1 ends the editing of a filter cell. Without it, Anzeige would still find an edited cell
    // and put the grid back into it after the focus has gone elsewhere.
    grdLagerverwaltung.onLostFocus = [this] { grdLagerverwaltung.setFilterEditing(-1); };

    cmdEdit.onClick = [this] { bearbeiten(3); };
    cmdNew.onClick = [this] { bearbeiten(4); };
    cmdKopieren.onClick = [this] { bearbeiten(5); };
    cmdDelete.onClick = [this] { LoeschenKlick(); };
    cmdschliessen.onClick = [this] { Unload(); };

    using namespace layout;
    setLayout(column({
        row({field(pannLagerstelle, cboLagerstelle, 26), field(panDatumVon, txtDatumVon, 11),
             field(panDatumBis, txtDatumBis, 11), group(fraFruchtart, {row({item(chkZugang), item(chkAbgang)})}),
             stretch()}),
        group(panMain, {item(grdLagerverwaltung, 1, ListenbreiteZeichen(Spalten), 16)}, 1),
        buttons({&cmdEdit, &cmdNew, &cmdKopieren, &cmdDelete, &cmdschliessen}),
    }));
}

Lagerverwaltung::~Lagerverwaltung() = default;

// The key of the chosen store. 0 stands both for "Alle", whose item data is 0, and for no
// selection at all; the callers treat it as "no condition on the store".
std::int32_t Lagerverwaltung::Lagerstellenwahl() const
{
    const int i = cboLagerstelle.listIndex();
    return i >= 0 ? cboLagerstelle.itemData(i) : 0;
}

// Whether the current booking was produced by a measure: any value but 0 in Maßnahme, with null
// counting as 0. It reads the current row, so callers first check that the list has rows.
bool Lagerverwaltung::automatisch()
{
    return CLng(Nz(datLagerverwaltung.recordset().Fields(QStringLiteral("Maßnahme")).Value(), 0)) != 0;
}

// --- opening and closing ---------------------------------------------------------------------------------------

void Lagerverwaltung::onLoad()
{
    // Held until the store, the range and the order are set, because a query before that would run
    // with half-filled conditions. Sortierung and m_lagerstelle must both be known by the time the
    // flag is cleared.
    m_laedt = true;
    StandardFensterHoehe = 7875;
    StandardFensterBreite = 15285;
    FensterpositionLaden(*this, 1, 0);
    beschriften();
    Sortierung = GespeicherteSortierung(Spalten, grdLagerverwaltung.name(), QStringLiteral("Nummer,Datum"));
    const QString lager = EinstellungLesen(QStringLiteral("FQ"), QStringLiteral("EinstellungLagerstelle"));
    // "FALSE" and an empty text both count as no remembered store and select "Alle". This must
    // precede lagerstellenFuellen, which looks for m_lagerstelle among the entries.
    m_lagerstelle = lager == QStringLiteral("FALSE") || lager.isEmpty() ? QStringLiteral("0") : lager;
    lagerstellenFuellen();
    m_laedt = false;
    Anzeige();
    // Created after the first query, so that no change notice runs one earlier. A changed booking
    // only repeats the query; a changed store also refills the combo.
    m_buchungen = std::make_unique<Tabellenbeobachtung>(Tabelle, [this] { Anzeige(); });
    m_lagerstellen = std::make_unique<Tabellenbeobachtung>(QStringLiteral("Lagerstellen"), [this] { ExterneKorrektur(); });
}

// The window's texts in the current language: the caption, the controls' captions, the column heads, and the
// shown texts of the booking direction, the article group and the booking kind.
void Lagerverwaltung::beschriften()
{
    // Comes first because the lines below replace some of the captions it sets; in the other order
    // they would be lost.
    FormularUebersetzen(*this);
    setCaption(TextHolen(Formular, Allgemein, QString(), QStringLiteral("titel")));
    // The date range's labels stand flush, without the leading blank of the panels' translation.
    for (Panel* p : {&panDatumVon, &panDatumBis})
        // text keys: Lagerverwaltung/*//text
        p->setCaption(TextHolen(Formular, p->name(), QString(), QStringLiteral("text")));
    // The article and the unit column both show the article key: their heads have keys of their own.
    const QString liste = grdLagerverwaltung.name();
    // text keys: Lagerverwaltung/*/Artikel/text
    grdLagerverwaltung.column(SpalteArtikel).caption = TextHolen(Formular, liste, QStringLiteral("Artikel"), QStringLiteral("text"));
    // text keys: Lagerverwaltung/*/Einheit/text
    grdLagerverwaltung.column(SpalteEinheit).caption = TextHolen(Formular, liste, QStringLiteral("Einheit"), QStringLiteral("text"));
    const auto eintrag = [&](const QString& teil) { return TextHolen(Formular, liste, teil, QStringLiteral("eintrag")); };
    // text keys: Lagerverwaltung/*/zugang/eintrag
    // text keys: Lagerverwaltung/*/abgang/eintrag
    grdLagerverwaltung.column(SpalteZuAb).valueItems = {{Variant(0), eintrag(QStringLiteral("zugang"))},
                                                        {Variant(1), eintrag(QStringLiteral("abgang"))}};
    // The group column may name a group shorter than the editor's list does.
    std::vector<ValueItem> gruppen;
    // The index is the stored value of Art, and the text key is built from it: group 2 looks up
    // "gruppe2". A group added to Lagerartikelgruppen therefore needs its own row in the text
    // table.
    for (int art = 0; art < int(std::size(Lagerartikelgruppen)); ++art)
        // text keys: Lagerverwaltung/*/*/eintrag
        gruppen.push_back({Variant(art), QStringLiteral(" ") + eintrag(QStringLiteral("gruppe%1").arg(art))});
    grdLagerverwaltung.column(6).valueItems = std::move(gruppen);
    // The query names the kind in German; the column shows it in the current language.
    // text keys: Lagerverwaltung/*/manuell/eintrag
    // text keys: Lagerverwaltung/*/automatisch/eintrag
    grdLagerverwaltung.column(11).valueItems = {{Variant(QStringLiteral("manuell")), eintrag(QStringLiteral("manuell"))},
                                                {Variant(QStringLiteral("automatisch")), eintrag(QStringLiteral("automatisch"))}};
    grdLagerverwaltung.columnsChanged();
}

void Lagerverwaltung::onActivate()
{
    if (grdLagerverwaltung.focusable())
        grdLagerverwaltung.SetFocus();
    // -1 asks for a new booking as soon as this window becomes active. The request is cleared even
    // when cmdNew is disabled, so it does not come up again at a later activation.
    if (NeuAnlegen == -1) {
        if (cmdNew.enabled())
            bearbeiten(4);
        NeuAnlegen = 0;
    }
}

// Ends the observers first, so that a change reported during closing does not start a query. The
// editor goes along with this window because it works on the list's current row. The unnamed
// parameter is left alone, so closing is not refused here.
void Lagerverwaltung::onUnload(bool&)
{
    m_buchungen.reset();
    m_lagerstellen.reset();
    if (LagerverwaltungDetails* editor = app().loadedForm<LagerverwaltungDetails>())
        editor->Unload();
    FensterpositionSpeichern(*this, 0);
    // Saves the store of the last query; onLoad reads it back under the same name.
    EinstellungSpeichern(QStringLiteral("FQ"), QStringLiteral("EinstellungLagerstelle"), m_lagerstelle);
}

// Reacts to a changed store table. The chosen store survives if it is still active, because
// m_lagerstelle is compared with the new entries; otherwise the choice falls back to "Alle". The
// date range is reset in either case, and the list is queried once at the end.
void Lagerverwaltung::ExterneKorrektur()
{
    m_laedt = true;
    lagerstellenFuellen();
    m_laedt = false;
    Anzeige();
}

// "Alle" and the active stores by number; the built-in store takes no manual bookings and is not offered.
void Lagerverwaltung::lagerstellenFuellen()
{
    // The flag is restored to its former value, not simply cleared: onLoad and ExterneKorrektur
    // call this with it already set and rely on it staying set afterwards.
    const bool vorher = m_laedt;
    m_laedt = true;
    cboLagerstelle.Clear();
    cboLagerstelle.AddItem(TextHolen(Formular, Allgemein, QStringLiteral("alle"), QStringLiteral("eintrag")));
    cboLagerstelle.setItemData(0, 0);
    // Entry 0, "Alle", remains the choice when the remembered store is no longer among the active
    // ones.
    int wahl = 0;
    try {
        if (DatenOeffnen(Formular, datTemp1, QStringLiteral("Select * from Lagerstellen where aktiv = 1 order by nummer"),
                         OeffnenOptionen{})) {
            Recordset& rs = datTemp1.recordset();
            for (int i = 0; i < rs.RecordCount(); ++i) {
                rs.setAbsolutePosition(i);
                cboLagerstelle.AddItem(rechtsbuendig(rs.Fields(QStringLiteral("nummer")).Value(), 5) + QStringLiteral(" ")
                                       + Trim(CStr(Nz(rs.Fields(QStringLiteral("bezeichnung")).Value(), QString()))));
                const std::int32_t schluessel = CLng(rs.Fields(QStringLiteral("Lnummer")).Value());
                // The entry carries the key Lnummer, not the visible number, because
                // Lagerbuchungen.Lager is compared with it. A store with nummer 7 and Lnummer 12
                // is listed under 7 but filters and is remembered as 12.
                cboLagerstelle.setItemData(cboLagerstelle.listCount() - 1, schluessel);
                if (QString::number(schluessel) == m_lagerstelle)
                    wahl = cboLagerstelle.listCount() - 1;
            }
        }
    } catch (const RuntimeError&) {
        // A store list that cannot be read offers "Alle" alone.
    }
    // Selected before the range is reset, since zeitraumZuruecksetzen asks Lagerstellenwahl for
    // the store.
    cboLagerstelle.setListIndex(wahl);
    zeitraumZuruecksetzen();
    m_laedt = vorher;
}

// The range runs from the earliest to the latest booking of the chosen store, whatever order they were entered in.
void Lagerverwaltung::zeitraumZuruecksetzen()
{
    // Filling the two date fields would otherwise start a query from their onChange, the first one
    // with a new start and an old end. The callers run Anzeige once both are set.
    const bool vorher = m_laedt;
    m_laedt = true;
    QString sql = QStringLiteral("Select Min(Datum) As Erstes, Max(Datum) As Letztes from Lagerbuchungen");
    QList<Variant> werte;
    if (const std::int32_t lager = Lagerstellenwahl(); lager != 0) {
        sql += QStringLiteral(" where Lager = ?");
        werte << lager;
    }
    bool gefunden = false;
    try {
        if (DatenOeffnen(Tabelle, datTemp, sql, abfrage(Oeffnen::Laden, werte))) {
            Recordset& rs = datTemp.recordset();
            // Min and Max return one row even when no booking matches, with nulls in it. Only the
            // value tells whether there are bookings, not the number of rows.
            const Variant erstes = rs.Fields(QStringLiteral("Erstes")).Value();
            if (!erstes.isNull() && !erstes.isEmpty()) {
                txtDatumVon.setStoredText(CStr(erstes));
                txtDatumBis.setStoredText(CStr(Nz(rs.Fields(QStringLiteral("Letztes")).Value(), QString())));
                gefunden = true;
            }
        }
    } catch (const RuntimeError&) {
        // An unreadable range leaves the fields as they are.
    }
    // With no bookings in the store there is nothing to narrow down, so the fields are disabled
    // and keep their former contents.
    for (Control* c : std::initializer_list<Control*>{&txtDatumVon, &txtDatumBis, &chkZugang, &chkAbgang})
        c->setEnabled(gefunden);
    // A new range starts with both directions ticked, so no booking of the store stays hidden by
    // an earlier choice.
    if (gefunden) {
        chkZugang.setValue(1);
        chkAbgang.setValue(1);
    }
    m_laedt = vorher;
}

// Moves the end of the range out to datum if it lies beyond it, so that a booking of that date
// falls inside. Dates are compared as stored text, year first: "20250110" is greater than
// "20241231". The start of the range is not touched.
void Lagerverwaltung::KontrolleFilter(const QString& datum)
{
    if (datum > txtDatumBis.storedText())
        txtDatumBis.setStoredText(datum);
}

void Lagerverwaltung::richtungKlick(CheckBox& geklickt)
{
    if (m_laedt)
        return;
    // One direction must stay ticked, since with both off the query would ask for ZuAb = 0 and
    // ZuAb = 1 at once and find nothing. Unticking Zugang while Abgang is off therefore ticks
    // Abgang, and the list switches from receipts to issues.
    if (chkZugang.value() == 0 && chkAbgang.value() == 0) {
        // Keeps a click raised by setValue from entering this method again; the one query follows
        // below.
        m_laedt = true;
        (&geklickt == &chkZugang ? chkAbgang : chkZugang).setValue(1);
        m_laedt = false;
    }
    Anzeige();
}

// --- the list query --------------------------------------------------------------------------------------------

void Lagerverwaltung::Anzeige()
{
    // The single gate for queries: while m_laedt is set, calls from handlers end here without
    // touching the list.
    if (m_laedt) {
        app().screen().setMousePointer(pointer::Default);
        return;
    }
    app().screen().setMousePointer(pointer::Hourglass);
    // Remembered before the query and put back after it, because the grid is rebound in between.
    // Typing in a filter cell triggers this method, and the user must be able to go on typing in
    // the same cell.
    const int filterZelle = grdLagerverwaltung.filterEditingColumn();
    const int spalte = grdLagerverwaltung.col();
    try {
        listeAbfragen();
    } catch (const RuntimeError& fehler) {
        // The error is reported here and not passed on, so the column, the filter cell and the
        // mouse pointer are restored after a failed query too.
        AnzeigeFehlerMelden(*this, Formular, fehler);
    }
    if (spalte >= 0 && spalte < grdLagerverwaltung.columnCount())
        grdLagerverwaltung.setCol(spalte);
    if (filterZelle >= 0)
        grdLagerverwaltung.setFilterEditing(filterZelle);
    app().screen().setMousePointer(pointer::Default);
}

void Lagerverwaltung::listeAbfragen()
{
    const std::int32_t lager = Lagerstellenwahl();
    // From here on this is the store the list stands for: the combo's onClick compares with it and
    // onUnload saves it.
    m_lagerstelle = QString::number(lager);

    // A condition that is always true, so that the parts added below can all begin with " and ".
    QString bedingung = QStringLiteral("where 1=1");
    QList<Variant> werte;
    // Adds a condition and its value together, which keeps the values in the order of the
    // placeholders. Conditions without a placeholder are appended to bedingung directly and must
    // not add a value.
    const auto und = [&](const QString& teil, const Variant& wert) {
        bedingung += teil;
        werte << wert;
    };
    if (lager != 0)
        und(QStringLiteral(" and Lager = ?"), lager);
    // A filter of "12" on the article number adds " and Artikelnummer = ?" with the value 12. For
    // "abc" the condition 1=0 empties the list instead of ignoring the cell. A blank cell adds
    // nothing.
    const auto zahlfilter = [&](int spalte, const char* feld) {
        const QString text = Trim(grdLagerverwaltung.filterText(spalte));
        if (text.isEmpty())
            return;
        if (const std::optional<double> zahl = filterzahl(text))
            und(QStringLiteral(" and ") + QString::fromUtf8(feld) + QStringLiteral(" = ?"), *zahl);
        else
            bedingung += QStringLiteral(" and 1=0");
    };
    const auto namensfilter = [&](int spalte, const char* feld) {
        const QString text = Trim(grdLagerverwaltung.filterText(spalte));
        if (!text.isEmpty())
            und(QStringLiteral(" and ") + QString::fromUtf8(feld) + QStringLiteral(" Like ?"), NamensfilterMuster(text));
    };
    zahlfilter(SpalteZuAb, "ZuAb");
    namensfilter(SpalteText, "Text");
    zahlfilter(SpalteNummer, "Artikelnummer");
    namensfilter(SpalteArtikel, "ArtikelBezeichnung");
    // Both ends belong to the range. The fields hold dates in the stored form, so they compare
    // directly with the column.
    und(QStringLiteral(" and Datum >= ?"), txtDatumVon.storedText());
    und(QStringLiteral(" and Datum <= ?"), txtDatumBis.storedText());
    // Stored 0 is a receipt and 1 an issue, so leaving out one direction means asking for the
    // other.
    if (chkAbgang.value() == 0)
        bedingung += QStringLiteral(" and ZuAb = 0");
    if (chkZugang.value() == 0)
        bedingung += QStringLiteral(" and ZuAb = 1");

    // The booking the list stands on stays the current one when the new result still holds it.
    Variant aktuell;
    // Must be read before the new query replaces this result. Without a current row aktuell stays
    // empty, and no booking is looked for later.
    if (datLagerverwaltung.hasRecordset()) {
        Recordset& rs = datLagerverwaltung.recordset();
        if (rs.RecordCount() > 0 && !rs.IsEOF() && !rs.IsBOF())
            aktuell = rs.Fields(QStringLiteral("Lnummer")).Value();
    }
    // The order consists of column names, which cannot be bound as values, so it goes into the
    // text itself. Abfrage still contains its placeholders and is only usable together with
    // AbfrageWerte.
    Abfrage = QStringLiteral("select Lagerbuchungen.*, ") + listenspalten() + QStringLiteral(" from Lagerbuchungen ")
              + bedingung + QStringLiteral(" order by ") + Sortierung;
    AbfrageWerte = werte;
    const bool zeilen = DatenOeffnen(Tabelle, datLagerverwaltung, Abfrage, abfrage(Oeffnen::Laden, werte));
    // The texts are in place before the grid is rebound, and the former booking is looked up only
    // after that.
    anzeigetexte();
    grdLagerverwaltung.ReBind();
    if (zeilen && !aktuell.isNull() && !aktuell.isEmpty())
        BuchungZeigen(CLng(aktuell));

    // Counted only for an empty list, the one case in which Funktion looks at it. A failed count
    // leaves 0. datTemp is free for this because anzeigetexte has already copied what it read
    // there.
    std::int32_t anbauten = 0;
    if (!zeilen && DatenOeffnen(QStringLiteral("Anbau"), datTemp, QStringLiteral("Select Count(*) AS Anzahl from Anbau"),
                                OeffnenOptionen{}))
        anbauten = CLng(Nz(datTemp.recordset().Fields(0).Value(), 0));
    Funktion(zeilen ? -1 : 0, anbauten);
}

// The texts of the date, article and unit columns for the stored values the result holds, built once per query:
// "dd.mm.yyyy" for each stored date, and the master row's name and unit for each article.
void Lagerverwaltung::anzeigetexte()
{
    QSet<QString> daten;
    QSet<qint64> artikel;
    if (datLagerverwaltung.hasRecordset()) {
        Recordset& rs = datLagerverwaltung.recordset();
        // The columns are found by name once and then read by index for each row.
        const int datum = rs.fieldIndex(QStringLiteral("Datum"));
        const int schluessel = rs.fieldIndex(QStringLiteral("Artikelschluessel"));
        for (int i = 0; i < rs.RecordCount(); ++i) {
            if (const Variant d = rs.valueAt(i, datum); d.isString())
                daten.insert(d.toString());
            // A double holds these keys exactly: the highest group, 4, begins at 17179869184, far
            // below 2^53.
            if (const Variant a = rs.valueAt(i, schluessel); a.isNumeric())
                artikel.insert(qint64(a.toDouble()));
        }
    }
    // A set has no defined order; sorting the stored texts puts the entries in date order.
    QStringList sortiert(daten.begin(), daten.end());
    sortiert.sort();
    std::vector<ValueItem> texte;
    texte.reserve(size_t(sortiert.size()));
    // "20240305" becomes "05.03.2024"; a stored text that is not eight characters long gets an
    // empty display text.
    for (const QString& d : std::as_const(sortiert))
        texte.push_back({Variant(d), d.size() == 8 ? d.mid(6, 2) + u'.' + d.mid(4, 2) + u'.' + d.left(4) : QString()});
    grdLagerverwaltung.column(1).valueItems = std::move(texte);

    // Name and unit of each article of each group the result holds; an article no master row has shows neither.
    QHash<qint64, std::pair<QString, QString>> stamm;
    // Only the master tables of groups that occur in the result are read. A group number outside
    // Lagerartikelgruppen has no table, so its articles end up without name and unit.
    QSet<int> gruppen;
    for (const qint64 a : std::as_const(artikel))
        gruppen.insert(artikelgruppe(a));
    for (int art = 0; art < int(std::size(Lagerartikelgruppen)); ++art) {
        if (!gruppen.contains(art))
            continue;
        const QString tabelle = QString::fromUtf8(Lagerartikelgruppen[art].tabelle);
        // The table name replaces %1 wherever it occurs, in brackets, as a name cannot be a bound
        // value. The left join keeps articles that have no unit. A table that yields nothing is
        // skipped and the other groups are still read.
        if (!DatenOeffnen(Tabelle, datTemp,
                          QStringLiteral("Select [%1].Lnummer, [%1].bezeichnung, Einheiten.Kurzbezeichnung from [%1] "
                                         "LEFT JOIN Einheiten ON Einheiten.Lnummer = [%1].einheit")
                              .arg(tabelle),
                          abfrage(Oeffnen::Laden)))
            continue;
        Recordset& rs = datTemp.recordset();
        // The same key as in listenspalten: Lnummer 17 of group 2 is stored under 8589934609.
        // Gruppenstelle is 64 bits wide, so the product does not overflow.
        for (int i = 0; i < rs.RecordCount(); ++i)
            stamm.insert(art * Gruppenstelle + CLng(rs.valueAt(i, 0)),
                         {cellDisplayText(rs.valueAt(i, 1), QString()), cellDisplayText(rs.valueAt(i, 2), QString())});
    }
    std::vector<ValueItem> namen;
    std::vector<ValueItem> einheiten;
    namen.reserve(size_t(artikel.size()));
    einheiten.reserve(size_t(artikel.size()));
    for (const qint64 a : std::as_const(artikel)) {
        const std::pair<QString, QString> texte = stamm.value(a);
        namen.push_back({Variant(double(a)), texte.first});
        einheiten.push_back({Variant(double(a)), texte.second});
    }
    grdLagerverwaltung.column(SpalteArtikel).valueItems = std::move(namen);
    grdLagerverwaltung.column(SpalteEinheit).valueItems = std::move(einheiten);
    grdLagerverwaltung.columnsChanged();
}

// Makes the booking with this key current and returns true. If the list lacks it, for example
// after a deletion or under a new filter, the first row becomes current and the result is false;
// an empty list also gives false.
bool Lagerverwaltung::BuchungZeigen(std::int32_t lnummer)
{
    if (!datLagerverwaltung.hasRecordset() || datLagerverwaltung.recordset().RecordCount() == 0)
        return false;
    Recordset& rs = datLagerverwaltung.recordset();
    rs.FindFirst(QStringLiteral("Lnummer = ?"), {lnummer});
    if (!rs.NoMatch())
        return true;
    rs.MoveFirst();
    return false;
}

// Sets the buttons after a query; zeilen is -1 when the list has rows and 0 when not. Editing,
// deleting and copying need a row. An empty list disables cmdNew only if anbauten is 0 and
// otherwise leaves it as it was.
void Lagerverwaltung::Funktion(std::int16_t zeilen, std::int32_t anbauten)
{
    const bool mitZeilen = zeilen == -1;
    cmdEdit.setEnabled(mitZeilen);
    cmdDelete.setEnabled(mitZeilen);
    cmdKopieren.setEnabled(mitZeilen);
    if (mitZeilen)
        cmdNew.setEnabled(true);
    else if (anbauten == 0)
        cmdNew.setEnabled(false);
}

// --- editing and deleting --------------------------------------------------------------------------------------

void Lagerverwaltung::bearbeiten(std::int16_t modus)
{
    // Only changing is refused for a booking that came from a measure; copying it or entering a
    // new one is allowed.
    if (modus == 3 && datLagerverwaltung.hasRecordset() && datLagerverwaltung.recordset().RecordCount() > 0
        && automatisch()) {
        app().MsgBox(TextHolen(Formular, Allgemein, QStringLiteral("editieren"), QStringLiteral("fehler")),
                     msg::Exclamation, FehlerTitel);
        return;
    }
    app().screen().setMousePointer(pointer::Hourglass);
    // Both must be set before the editor is shown, because it reads them when it becomes active.
    LagerbuchungAufruf = 1;
    LagerbuchungModus = modus;
    LagerverwaltungDetails& editor = app().form<LagerverwaltungDetails>();
    // text keys: LagerverwaltungDetails/Allgemein//*
    editor.setCaption(TextHolen(QStringLiteral("LagerverwaltungDetails"), Allgemein, QString(),
                                modus == 3   ? QStringLiteral("editieren")
                                : modus == 4 ? QStringLiteral("neu")
                                             : QStringLiteral("kopieren")));
    editor.Show();
    if (editor.txtDatum.focusable())
        editor.txtDatum.SetFocus();
    app().screen().setMousePointer(pointer::Default);
}

void Lagerverwaltung::LoeschenKlick()
{
    if (!datLagerverwaltung.hasRecordset() || datLagerverwaltung.recordset().RecordCount() == 0)
        return;
    // Key and kind are taken before the question is asked, so the deletion does not depend on
    // which row is current after the answer.
    Variant lnummer;
    bool mitMassnahme = false;
    try {
        Recordset& rs = datLagerverwaltung.recordset();
        if (rs.IsEOF() || rs.IsBOF())
            return;
        lnummer = rs.Fields(QStringLiteral("Lnummer")).Value();
        mitMassnahme = automatisch();
    } catch (const RuntimeError& fehler) {
        app().MsgBox(TextHolen(Formular, Allgemein, QStringLiteral("löschen"), QStringLiteral("fehler0"),
                               std::int16_t(fehler.number()), fehler.description()),
                     msg::Critical, FehlerTitel);
        return;
    }
    // A booking that belongs to a measure gets a longer question made of two texts.
    const QString frage = mitMassnahme ? TextHolen(Formular, Allgemein, QStringLiteral("löschen"), QStringLiteral("frage1"))
                                             + QStringLiteral("\n\n")
                                             + TextHolen(Formular, Allgemein, QStringLiteral("löschen"), QStringLiteral("frage2"))
                                : TextHolen(Formular, Allgemein, QStringLiteral("löschen"), QStringLiteral("frage"));
    // The second button, No, is the default, so pressing Enter alone does not delete.
    if (app().MsgBox(frage, msg::YesNo | msg::Question | msg::DefaultButton2, FrageTitel) != msg::Yes)
        return;
    // Only this booking goes: numbers are not unique, and the other bookings of its number may be another
    // measure's or entered by hand.
    if (!DatenLoeschen(app(), Tabelle, datTemp1, QStringLiteral("Select * from Lagerbuchungen where Lnummer = ?"),
                       {lnummer}))
        return;
    // Reached only after a successful deletion. The list is not queried here directly; the
    // observer from onLoad does it, and since the deleted key is no longer found, BuchungZeigen
    // moves to the first row.
    TabelleGeaendert(Tabelle);
}

// Registers both windows by name. The functions passed here fetch a form only when they are
// called, so registering opens nothing.
void LagerverwaltungEinrichten()
{
    FensterAnmelden(QStringLiteral("Lagerverwaltung"), [](Application& app) -> Form& { return app.form<Lagerverwaltung>(); });
    FensterAnmelden(QStringLiteral("LagerverwaltungDetails"),
                    [](Application& app) -> Form& { return app.form<LagerverwaltungDetails>(); });
}

} // namespace fq
