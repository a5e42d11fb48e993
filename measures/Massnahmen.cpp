/*
 * Shows the stored measures of a harvest year in a list, with filters for plot, crop, measure type
 * and crop kind, and opens or deletes them. Every filter change ends in Anzeige, which turns the
 * filter state into one query with placeholders, fills the grid, sets the buttons and then the
 * nitrogen overview of a chosen plot. The filter lists depend on each other in the order year,
 * measure type, crop, plot and have to be rebuilt in that order. FilterAufbau suppresses Anzeige
 * while the window changes its own controls. Editing is handed to the editor window through global
 * mode variables, whereas deleting runs here in one transaction.
 */
#include "measures/Massnahmen.h"

#include "checks/StickstoffKontrolle.h"
#include "cropplan/Zeilenkopie.h"
#include "data/Auswahllisten.h"
#include "data/Datenpfad.h"
#include "data/Datenzugriff.h"
#include "data/Stadiengruppe.h"
#include "data/Tabellenmeldung.h"
#include "measures/Massnahme.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "shell/Fensterverzeichnis.h"
#include "ui/Einstellungen.h"
#include "ui/Feldpruefung.h"
#include "ui/Fensterposition.h"
#include "ui/Globals.h"
#include "ui/Listenspalten.h"
#include "ui/Texte.h"
#include "ui/Uebersetzung.h"

#include <QDate>
#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace fq {

namespace {

const QString Formular = QStringLiteral("Maßnahmen");
const QString Allgemein = QStringLiteral("Allgemein");
const QString Editor = QStringLiteral("MaßnahmenDetails");
constexpr OleColor Rot = 0x000000FFu;

// Heading, field, width and sort order of the list columns. Other code addresses the columns by
// their position here: Namensfilter, the number formats of 6 and 7 in the constructor, and the
// shown texts of 1, 2 and 12 in anzeigeFormate. A column inserted in between shifts all of these.
constexpr Listenspalte Spalten[] = {
    {"Nr", "Nummer", 450, "Nummer,Datum,Maßnahmenart,Maßnahmenartbezeichnung"},
    {"Datum", "Datum", 1300, "Datum,Nummer,Maßnahmenart,Maßnahmenartbezeichnung"},
    {"Nr", "Maßnahmenart", 450, "Maßnahmenartbezeichnung,Nummer,Datum"},
    {"Maßnahmenart", "Maßnahmenartbezeichnung", 1800, "Maßnahmenartbezeichnung,Maßnahmenart,Nummer,Datum"},
    {"Nr.", "Feldstücknummer", 450, "Feldstücknummer,Kulturbezeichnung,Teil,Fläche"},
    {"Feldstück", "Feldstückbezeichnung", 1800, "Kulturbezeichnung,Feldstücknummer,Teil,Fläche"},
    {"Teil", "Teil", 450, "Teil,Feldstücknummer,Kulturbezeichnung,Fläche"},
    {"Fläche", "bFläche", 700, "Fläche,Feldstücknummer,Kulturbezeichnung,Teil"},
    {"Nr.", "Kulturnummer", 450, "Kulturnummer,Kulturbezeichnung,Datum,Maßnahmenartbezeichnung"},
    {"Kultur", "Kulturbezeichnung", 1600, "Kulturbezeichnung,Kulturnummer,Datum,Maßnahmenartbezeichnung"},
    {"Nr.", "Sortenummer", 450, "Sortenummer,Sortebezeichnung,Datum,Maßnahmenartbezeichnung"},
    {"Sorte", "Sortebezeichnung", 1600, "Sortebezeichnung,Sortenummer,Datum,Maßnahmenartbezeichnung"},
    {"EC", "ECAnzeige", 1500, "EC,Nummer,Datum,Maßnahmenart,Maßnahmenartbezeichnung"},
    {"Text", "Text", 2500, "Text,Nummer,Datum,Maßnahmenart,Maßnahmenartbezeichnung"},
};
// The columns with a filter cell and the field their text restricts.
constexpr std::pair<int, const char*> Namensfilter[] = {
    {3, "Maßnahmenartbezeichnung"}, {5, "Feldstückbezeichnung"}, {9, "Kulturbezeichnung"},
    {11, "Sortebezeichnung"}, {13, "Text"}};
// The order has to match befund.uebersicht, because uebersichtFuellen writes entry i of the check
// into row i under caption i.
const char* const Zeilen[] = {" Wasserrechtsgesetz gesamt:", " Wasserrecht Wirtsch.Dünger:", " Sachgerechte Düngung",
                              " BIO/UBAG:"};
// The growth-stage column shows its stage by the row's own crop: crop number and stage in one value.
constexpr std::int64_t ECStellen = 100000;

QString s(const char* t) { return QString::fromUtf8(t); }

// Pads on the left so that numbers line up in the lists: 12 in width 5 becomes three blanks and
// "12". Null gives blanks alone. A text wider than the width loses its leading characters, so
// 123456 in width 5 would show as 23456.
QString rechtsbuendig(const Variant& v, int breite)
{
    return Right(Space(breite) + CStr(Nz(v, QString())), breite);
}

// Holds FilterAufbau while the window changes its own lists and boxes; afterwards the flag is what it was, so that
// a change inside the opening sequence does not end the opening's hold.
class Aufbau {
public:
    explicit Aufbau(bool& flag) : m_flag(flag), m_vorher(flag) { m_flag = true; }
    // Restores the earlier value instead of false, because holds are nested: MassnahmeBearbeiten
    // holds the flag and calls filterNeuAufbauen, which holds it again. If the inner one cleared
    // it, the remaining filter changes of the outer block could each start a query.
    ~Aufbau() { m_flag = m_vorher; }
    Aufbau(const Aufbau&) = delete;
    Aufbau& operator=(const Aufbau&) = delete;

private:
    bool& m_flag;
    bool m_vorher;
};

} // namespace

// Creates the controls, handlers and layout; no data is read until onLoad. The control names also
// serve as keys: the sort order is stored under the grid's name, and texts are looked up under the
// names of panUebersicht5 and cboSchlag. Renaming a control therefore loses its stored setting or
// its text.
Massnahmen::Massnahmen(Application& app)
    : Form(app, QStringLiteral("Maßnahmen"))
    , datMassnahmen(this, QStringLiteral("datMaßnahmen"))
    , datTemp(this, QStringLiteral("datTemp"))
    , datTemp1(this, QStringLiteral("datTemp1"))
    , panjahr(this, QStringLiteral("panjahr"))
    , cbojahr(this, QStringLiteral("cbojahr"))
    , panVariante(this, QStringLiteral("panVariante"))
    , cboSchlag(this, QStringLiteral("cboSchlag"))
    , panKultur(this, QStringLiteral("panKultur"))
    , cboKultur(this, QStringLiteral("cboKultur"))
    , panMassnahmenArt(this, QStringLiteral("panMaßnahmenArt"))
    , cboMassnahme(this, QStringLiteral("cboMaßnahme"))
    , fraFruchtart(this, QStringLiteral("fraFruchtart"))
    , chkHauptfrucht(this, QStringLiteral("chkHauptfrucht"))
    , chkNebenfrucht(this, QStringLiteral("chkNebenfrucht"))
    , chkZwischenfrucht(this, QStringLiteral("chkZwischenfrucht"))
    , panMain(this, QStringLiteral("panMain"))
    , grdMassnahmen(this, QStringLiteral("grdMaßnahmen"))
    , panUebersicht(this, QStringLiteral("panUebersicht"))
    , panUebersicht5(this, QStringLiteral("panUebersicht5"))
    , panUngewogen(this, QStringLiteral("panUngewogen"))
    , cmdEdit(this, QStringLiteral("cmdEdit"))
    , cmdNew(this, QStringLiteral("cmdNew"))
    , cmdDelete(this, QStringLiteral("cmdDelete"))
    , cmdschliessen(this, QStringLiteral("cmdschliessen"))
{
    setCaption(QStringLiteral("Maßnahmen"));
    setMdiChild(true);
    setKeyPreview(true);
    setMinimumSize(15250, 6000);

    panjahr.setCaption(QStringLiteral(" Erntejahr:"));
    panVariante.setCaption(QStringLiteral(" Schlag:"));
    panKultur.setCaption(QStringLiteral(" Kultur:"));
    panMassnahmenArt.setCaption(QStringLiteral(" Maßnahmenart:"));
    // Plain combos: the translation looks for no columns.
    for (ComboBox* c : {&cbojahr, &cboSchlag, &cboKultur, &cboMassnahme}) {
        c->setStyle(2);
        c->setTag(QStringLiteral("0"));
    }
    fraFruchtart.setCaption(QStringLiteral(" Fruchtart"));
    chkHauptfrucht.setCaption(QStringLiteral("Hauptfrüchte"));
    chkNebenfrucht.setCaption(QStringLiteral("Nebenfrüchte"));
    chkZwischenfrucht.setCaption(QStringLiteral("Zwischenfrüchte"));
    cmdEdit.setCaption(QStringLiteral("&Editieren"));
    cmdNew.setCaption(QStringLiteral("&Neu"));
    cmdDelete.setCaption(QStringLiteral("&Löschen"));
    cmdschliessen.setCaption(QStringLiteral("&Schließen"));

    // The grid shows whatever recordset datMassnahmen holds. listeAbfragen reopens that source and
    // then calls ReBind, and the edit and delete actions work on its current row.
    grdMassnahmen.setDataSource(&datMassnahmen);
    grdMassnahmen.setAllowUpdate(false);
    grdMassnahmen.setAlternatingRowStyle(true);
    ListenspaltenAnlegen(grdMassnahmen, Spalten);
    for (const auto& [spalte, feld] : Namensfilter)
        grdMassnahmen.column(spalte).filterable = true;
    grdMassnahmen.column(6).numberFormat = QStringLiteral("##0");
    grdMassnahmen.column(6).valueItems = {{Variant(0), QStringLiteral("0")}};
    grdMassnahmen.column(7).numberFormat = QStringLiteral("##0.00");
    grdMassnahmen.column(7).alignment = Alignment::Right;
    grdMassnahmen.columnsChanged();
    grdMassnahmen.setFilterBar(true);
    grdMassnahmen.setColumnFooters(true);

    panUebersicht.setCaption(QString());
    panUebersicht5.setCaption(QStringLiteral("Übersicht Stickstoffdüngung in kg pro ha"));
    // Builds the four rows with names counted from 1: i = 2 gives panUebersicht3, txtUebersicht3,
    // panErlaubt3 and txtErlaubt3. The name panUebersicht5 belongs to the heading above them, so a
    // fifth row would collide with it.
    for (int i = 0; i < 4; ++i) {
        const QString n = QString::number(i + 1);
        panUebersichtZeile[i] = std::make_unique<Panel>(this, QStringLiteral("panUebersicht") + n);
        panUebersichtZeile[i]->setCaption(s(Zeilen[i]));
        txtUebersicht[i] = std::make_unique<TextBox>(this, QStringLiteral("txtUebersicht") + n);
        panErlaubt[i] = std::make_unique<Panel>(this, QStringLiteral("panErlaubt") + n);
        panErlaubt[i]->setCaption(QStringLiteral(" erlaubt:"));
        txtErlaubt[i] = std::make_unique<TextBox>(this, QStringLiteral("txtErlaubt") + n);
        for (TextBox* t : {txtUebersicht[i].get(), txtErlaubt[i].get()}) {
            t->setLocked(true);
            t->setAlignment(Alignment::Right);
        }
    }
    panUngewogen.setWordWrap(true);
    panUngewogen.setVisible(false);

    // --- handlers ------------------------------------------------------------------------------------------
    cbojahr.onClick = [this] {
        // Erntejahr still holds the year of the last query, since listeAbfragen updates it only
        // afterwards. Choosing the same year again thus repeats the query without rebuilding the
        // three dependent lists.
        if (QString::number(gewaehlt(cbojahr)) != Erntejahr)
            filterNeuAufbauen();
        Anzeige();
    };
    cboSchlag.onClick = [this] {
        // The key alone does not tell the entries apart: parts 1 and 2 of plot 7 both carry the
        // key 7 and differ only in their position in the list. For this reason the position is
        // compared and remembered as well.
        if (QString::number(gewaehlt(cboSchlag)) != SchlagWahl || QString::number(cboSchlag.listIndex()) != SchlagIndex) {
            SchlagWahl = QString::number(gewaehlt(cboSchlag));
            SchlagIndex = QString::number(std::max(0, cboSchlag.listIndex()));
        }
        Anzeige();
    };
    cboKultur.onClick = [this] {
        if (gewaehlt(cboKultur) != KulturWahl) {
            // The hold ends with this block, before Anzeige is called. In a wider scope Anzeige
            // would find the flag still set and return without a query. FilterSchlag reads the
            // crop from the list itself, so KulturWahl may follow after it.
            Aufbau halten(FilterAufbau);
            FilterSchlag();
            KulturWahl = gewaehlt(cboKultur);
        }
        Anzeige();
    };
    cboMassnahme.onClick = [this] {
        if (gewaehlt(cboMassnahme) != MassnahmenartWahl) {
            MassnahmenartWahl = gewaehlt(cboMassnahme);
            Aufbau halten(FilterAufbau);
            // A crop or plot chosen before may not occur with the new measure type, so both go
            // back to the first entry. They have to be reset before the two lists are filled,
            // because filling selects by these values, and the crop list comes first because the
            // plot query reads its selection.
            KulturWahl = 0;
            SchlagWahl = QStringLiteral("0");
            SchlagIndex = QStringLiteral("0");
            FilterKultur();
            FilterSchlag();
        }
        Anzeige();
    };
    cbojahr.onKeyPress = [this](int& k) { EnterNaechstesFeld(cboSchlag, std::int16_t(k)); };
    cboSchlag.onKeyPress = [this](int& k) { EnterNaechstesFeld(cboKultur, std::int16_t(k)); };
    cboKultur.onKeyPress = [this](int& k) { EnterNaechstesFeld(cboMassnahme, std::int16_t(k)); };
    cboMassnahme.onKeyPress = [this](int& k) { EnterNaechstesFeld(grdMassnahmen, std::int16_t(k)); };
    for (CheckBox* c : {&chkHauptfrucht, &chkNebenfrucht, &chkZwischenfrucht})
        c->onClick = [this, c] { fruchtartKlick(*c); };

    // A click on a filter's caption resets that filter. The year's caption instead resets the
    // three other lists and ticks all crop kinds, while the year itself stays as chosen.
    panjahr.onClick = [this] {
        for (ComboBox* c : {&cboSchlag, &cboKultur, &cboMassnahme})
            if (c->listCount() > 0)
                c->setListIndex(0);
        for (CheckBox* c : {&chkHauptfrucht, &chkNebenfrucht, &chkZwischenfrucht})
            c->setValue(1);
    };
    panVariante.onClick = [this] { cboSchlag.setListIndex(0); };
    panKultur.onClick = [this] { cboKultur.setListIndex(0); };
    panMassnahmenArt.onClick = [this] { cboMassnahme.setListIndex(0); };

    grdMassnahmen.onFilterChange = [this](int) { Anzeige(); };
    grdMassnahmen.onHeadClick = [this](int spalte) {
        // A column head without a sort order gives no value and leaves the list as it is.
        // Otherwise the order is stored under the grid's name, from where FilterVorgabenLaden
        // reads it at the next opening.
        const std::optional<QString> sortierung = KopfSortierung(Spalten, spalte);
        if (!sortierung)
            return;
        Sortierung = *sortierung;
        SortierungSpeichern(grdMassnahmen.name(), Sortierung);
        Anzeige();
        // listeAbfragen keeps the formerly first row current, and that row can now stand anywhere
        // in the new order. After a sort the list should begin at its top, hence the explicit
        // move.
        if (datMassnahmen.hasRecordset() && datMassnahmen.recordset().RecordCount() > 0)
            datMassnahmen.recordset().MoveFirst();
    };
    grdMassnahmen.onDblClick = [this] {
        // A double click inside a filter cell marks text there and must not open the editor.
        if (grdMassnahmen.filterEditingColumn() >= 0)
            return;
        MassnahmeAufruf = 1;
        if (cmdEdit.enabled()) {
            cmdEdit.SetFocus();
            bearbeiten(3);
        }
    };
    grdMassnahmen.onRowColChange = [](int, int) { MassnahmeAufruf = 1; };
    grdMassnahmen.onLostFocus = [this] { grdMassnahmen.setFilterEditing(-1); };

    cmdEdit.onClick = [this] { bearbeiten(3); };
    cmdNew.onClick = [this] { bearbeiten(4); };
    // Starts a new measure as soon as the button receives the focus when MassnahmeNeuStart is -1,
    // without waiting for a click.
    cmdNew.onGotFocus = [this] {
        if (MassnahmeNeuStart == -1)
            bearbeiten(4);
    };
    cmdDelete.onClick = [this] { LoeschenKlick(); };
    cmdschliessen.onClick = [this] { Unload(); };

    // --- layout: filters on top, the list, the overview and the crop kinds, the buttons ---------------------
    using namespace layout;
    std::vector<LayoutNode> uebersicht{item(panUebersicht5)};
    for (int i = 0; i < 4; ++i)
        uebersicht.push_back(row({item(*panUebersichtZeile[i], 0, 30), item(*txtUebersicht[i], 0, 8),
                                  item(*panErlaubt[i], 0, 8), item(*txtErlaubt[i], 0, 6)}));
    uebersicht.push_back(item(panUngewogen));
    setLayout(column({
        row({field(panjahr, cbojahr, 8), field(panVariante, cboSchlag, 28), field(panKultur, cboKultur, 30),
             field(panMassnahmenArt, cboMassnahme, 34), stretch()}),
        group(panMain, {item(grdMassnahmen, 1, ListenbreiteZeichen(Spalten), 14)}, 1),
        row({group(panUebersicht, {column(std::move(uebersicht))}),
             group(fraFruchtart, {item(chkHauptfrucht), item(chkNebenfrucht), item(chkZwischenfrucht)}), stretch()}),
        buttons({&cmdEdit, &cmdNew, &cmdDelete, &cmdschliessen}),
    }));
}

Massnahmen::~Massnahmen() = default;

// The first entry of every filter list.
QString Massnahmen::alle() const
{
    return TextHolen(Formular, Allgemein, QStringLiteral("alle"), QStringLiteral("eintrag"));
}

// No selection and the entry for "all" both give 0, so callers can test for 0 to find out whether
// a filter restricts anything.
std::int32_t Massnahmen::gewaehlt(const ComboBox& liste) const
{
    return liste.listIndex() >= 0 ? liste.itemData(liste.listIndex()) : 0;
}

bool Massnahmen::editorAngemeldet() const
{
    return FensterAngemeldet(Editor);
}

// --- opening and closing ---------------------------------------------------------------------------------------

void Massnahmen::onLoad()
{
    // Held by hand for the whole opening: filling the lists and ticking the boxes would otherwise
    // query the database at every step. The stored choices have to be read before the lists are
    // built, because the lists preselect by them. The single Anzeige at the end then runs with the
    // finished filter state.
    FilterAufbau = true;
    StandardFensterHoehe = 8955;
    StandardFensterBreite = 15255;
    FensterpositionLaden(*this, 1, 0);
    FormularUebersetzen(*this);
    setCaption(TextHolen(Formular, Allgemein, QString(), QStringLiteral("titel")));
    // Its caption carries no leading blank, which the panels' translation would put in front.
    panUebersicht5.setCaption(TextHolen(Formular, panUebersicht5.name(), QString(), QStringLiteral("text")));
    FilterVorgabenLaden();
    FilterListenAufbauen();
    FilterAufbau = false;
    Anzeige();
}

void Massnahmen::FilterVorgabenLaden()
{
    // "0" stands for no stored measures. Min and Max over an empty table still return one row, but
    // with null in it, so the null test below and not the row count decides whether there is a
    // year range.
    JahrStart = JahrEnde = QStringLiteral("0");
    try {
        if (DatenOeffnen(Formular, datTemp,
                         QStringLiteral("Select Min(Jahr) AS Erstes, Max(Jahr) AS Letztes from Maßnahmen"),
                         QStringLiteral("load"), 0, 0)) {
            Recordset& rs = datTemp.recordset();
            const Variant erstes = rs.Fields(QStringLiteral("Erstes")).Value();
            if (!erstes.isNull()) {
                JahrStart = QString::number(CLng(erstes));
                JahrEnde = QString::number(CLng(rs.Fields(QStringLiteral("Letztes")).Value()));
            }
        }
    } catch (const RuntimeError&) {
        // Without a readable table the list offers the current year.
    }
    Sortierung = GespeicherteSortierung(Spalten, grdMassnahmen.name(), QStringLiteral("Nummer,Datum"));
    const QString jahr = EinstellungLesen(QStringLiteral("FQ"), QStringLiteral("EinstellungJahr"));
    // The text "FALSE" is treated as a setting that was never stored. Of a stored value the first
    // four characters count as the year. Without one the latest year with measures is taken, which
    // is "0" on an empty table and matches no entry of the year list.
    Erntejahr = jahr != QStringLiteral("FALSE") && !jahr.isEmpty() ? jahr.left(4) : JahrEnde;
    const QString art = EinstellungLesen(QStringLiteral("FQ"), QStringLiteral("EinstellungMaßnahme"));
    MassnahmenartWahl = art != QStringLiteral("FALSE") ? std::int32_t(Val(art)) : 0;
    const QString kultur = EinstellungLesen(QStringLiteral("FQ"), QStringLiteral("EinstellungKultur"));
    KulturWahl = kultur != QStringLiteral("FALSE") ? std::int32_t(Val(kultur)) : 0;
    // Year, type and crop come back from the settings, but the plot filter starts at the first
    // entry, because its position refers to a list that has yet to be built.
    SchlagWahl = SchlagIndex = QStringLiteral("0");
}

void Massnahmen::FilterListenAufbauen()
{
    cbojahr.Clear();
    // Without stored measures the current year is the one entry offered. Otherwise the list runs
    // from one year before the first to one year after the last: measures from 2021 to 2024 give
    // 2020 to 2025, so that the neighbouring years can be chosen too.
    if (Val(JahrStart) == 0) {
        const int jahr = QDate::currentDate().year();
        cbojahr.AddItem(QString::number(jahr));
        cbojahr.setItemData(0, jahr);
    } else {
        for (int jahr = int(Val(JahrStart)) - 1; jahr <= int(Val(JahrEnde)) + 1; ++jahr) {
            cbojahr.AddItem(QString::number(jahr));
            cbojahr.setItemData(cbojahr.listCount() - 1, jahr);
            if (QString::number(jahr) == Erntejahr)
                cbojahr.setListIndex(cbojahr.listCount() - 1);
        }
    }
    // The remembered year may lie outside the range, for example after its measures were deleted.
    // The first entry is then selected, so that the queries below have a year to work with.
    if (cbojahr.listIndex() < 0)
        cbojahr.setListIndex(0);
    // The order matters: the crop query reads the selected measure type, and the plot query reads
    // both type and crop.
    FilterMassnahme();
    FilterKultur();
    FilterSchlag();
    for (CheckBox* c : {&chkHauptfrucht, &chkNebenfrucht, &chkZwischenfrucht})
        c->setValue(1);
}

// Fills the measure type or crop list. Entry 0 is the one for "all" with the key 0, and the
// entries after it carry the record key as item data. The entry with the key `wahl` is selected
// again; if the new list does not hold it, the selection falls back to entry 0.
void Massnahmen::listeFuellen(ComboBox& liste, const QString& sql, const QList<Variant>& werte,
                              const char* schluessel, const char* nummer, const char* name, std::int32_t wahl)
{
    liste.Clear();
    liste.AddItem(alle());
    liste.setItemData(0, 0);
    int auswahl = 0;
    try {
        if (DatenOeffnen(Formular, datTemp1, sql, QStringLiteral("load"), -1, -1, {}, {}, werte)) {
            Recordset& rs = datTemp1.recordset();
            for (int i = 0; i < rs.RecordCount(); ++i) {
                rs.setAbsolutePosition(i);
                const std::int32_t key = CLng(Nz(rs.Fields(s(schluessel)).Value(), 0));
                liste.AddItem(rechtsbuendig(rs.Fields(s(nummer)).Value(), 5) + QStringLiteral(" ")
                              + Trim(CStr(Nz(rs.Fields(s(name)).Value(), QString()))));
                liste.setItemData(liste.listCount() - 1, key);
                // The first match wins. A key can occur more than once, because the crop query
                // also groups by number and name as stored with the measures. A null key was
                // turned into 0, the same as no choice, and is not preselected.
                if (auswahl == 0 && key == wahl && wahl != 0)
                    auswahl = liste.listCount() - 1;
            }
        }
    } catch (const RuntimeError&) {
        // A list that cannot be read offers "Alle" alone.
    }
    liste.setListIndex(auswahl);
}

// Offers the types that occur in the selected year, with number and name from the type table. The
// inner join leaves out measures whose type has no record there. Crops and plots, by contrast, are
// listed with the names held in the measure rows.
void Massnahmen::FilterMassnahme()
{
    listeFuellen(cboMassnahme,
                 QStringLiteral("SELECT Maßnahmen.Maßnahmenart, Maßnahmenarten.Nummer, Maßnahmenarten.Bezeichnung "
                                "FROM Maßnahmenarten INNER JOIN Maßnahmen ON Maßnahmenarten.Lnummer = "
                                "Maßnahmen.Maßnahmenart where Maßnahmen.Jahr = ? GROUP BY Maßnahmen.Maßnahmenart, "
                                "Maßnahmenarten.Nummer, Maßnahmenarten.Bezeichnung ORDER BY Maßnahmenarten.Nummer"),
                 {gewaehlt(cbojahr)}, "Maßnahmenart", "Nummer", "Bezeichnung", MassnahmenartWahl);
}

void Massnahmen::FilterKultur()
{
    QString sql = QStringLiteral("SELECT Kultur, Kulturnummer, Kulturbezeichnung FROM Maßnahmen where Jahr = ?");
    QList<Variant> werte{gewaehlt(cbojahr)};
    if (gewaehlt(cboMassnahme) != 0) {
        sql += QStringLiteral(" and Maßnahmenart = ?");
        werte << gewaehlt(cboMassnahme);
    }
    sql += QStringLiteral(" GROUP BY Kultur, Kulturnummer, Kulturbezeichnung order by Kulturnummer");
    listeFuellen(cboKultur, sql, werte, "Kultur", "Kulturnummer", "Kulturbezeichnung", KulturWahl);
}

// Offers the plots that occur for the selected year, type and crop, one entry per plot and part.
// It does not use listeFuellen because an entry is identified by two values: the plot key goes
// into the item data, the part into SchlagTeile.
void Massnahmen::FilterSchlag(std::int16_t)
{
    QString sql = QStringLiteral("SELECT Feldstück, Feldstücknummer, Feldstückbezeichnung, Teil FROM Maßnahmen "
                                 "where Jahr = ?");
    QList<Variant> werte{gewaehlt(cbojahr)};
    if (gewaehlt(cboMassnahme) != 0) {
        sql += QStringLiteral(" and Maßnahmenart = ?");
        werte << gewaehlt(cboMassnahme);
    }
    if (gewaehlt(cboKultur) != 0) {
        sql += QStringLiteral(" and Kultur = ?");
        werte << gewaehlt(cboKultur);
    }
    sql += QStringLiteral(" GROUP BY Feldstück, Feldstücknummer, Feldstückbezeichnung, Teil order by Feldstücknummer");

    cboSchlag.Clear();
    cboSchlag.AddItem(alle());
    cboSchlag.setItemData(0, 0);
    // SchlagTeile runs parallel to the list: element n is the part of entry n, and element 0
    // belongs to the entry for "all". Every AddItem needs its push_back, otherwise listeAbfragen
    // restricts by the part of another entry.
    SchlagTeile.assign(1, 0);
    const int position = int(Val(SchlagIndex));
    try {
        if (DatenOeffnen(Formular, datTemp1, sql, QStringLiteral("load"), -1, -1, {}, {}, werte)) {
            Recordset& rs = datTemp1.recordset();
            for (int i = 0; i < rs.RecordCount(); ++i) {
                rs.setAbsolutePosition(i);
                QString text = rechtsbuendig(rs.Fields(QStringLiteral("Feldstücknummer")).Value(), 5)
                               + QStringLiteral(" ")
                               + Trim(CStr(Nz(rs.Fields(QStringLiteral("Feldstückbezeichnung")).Value(), QString())));
                const std::int32_t teil = CLng(Nz(rs.Fields(QStringLiteral("Teil")).Value(), 0));
                if (teil != 0)
                    text += TextHolen(Formular, cboSchlag.name(), QStringLiteral("teil"), QStringLiteral("eintrag"))
                                .arg(teil);
                cboSchlag.AddItem(text);
                cboSchlag.setItemData(cboSchlag.listCount() - 1, CLng(Nz(rs.Fields(QStringLiteral("Feldstück")).Value(), 0)));
                SchlagTeile.push_back(teil);
            }
        }
    } catch (const RuntimeError&) {
        // A list that cannot be read offers "Alle" alone.
    }
    // The selection is restored by position, as the key would not tell the parts of a plot apart.
    // A position beyond the new, shorter list falls back to the first entry.
    cboSchlag.setListIndex(position > 0 && position < cboSchlag.listCount() ? position : 0);
}

// Goes further than filterNeuAufbauen: it also refills the year list and ticks all three crop
// kinds again. The year range comes from JahrStart and JahrEnde, which are not read anew here.
void Massnahmen::ExterneKorrektur()
{
    FilterListenAufbauen();
    Anzeige();
}

void Massnahmen::onActivate()
{
    if (grdMassnahmen.focusable())
        grdMassnahmen.SetFocus();
    // A request for a new measure is good for one activation. It is cleared even when the button
    // is off, so that it does not open the editor unexpectedly at a later activation.
    if (NeuAnlegen == -1) {
        if (cmdNew.enabled())
            bearbeiten(4);
        NeuAnlegen = 0;
    }
}

void Massnahmen::onKeyPress(int& keyAscii)
{
    // Key 27 is Escape. The form sees it before its controls because the constructor switches on
    // key preview; setting it to 0 consumes the key.
    if (keyAscii == 27) {
        keyAscii = 0;
        Unload();
    }
}

void Massnahmen::onUnload(bool&)
{
    // The editor is closed first, while this window and its current row still exist. The settings
    // written afterwards are the filter values of the last query, as listeAbfragen recorded them.
    if (FensterAngemeldet(Editor))
        if (Form* editor = app().findForm(Editor))
            editor->Unload();
    FensterpositionSpeichern(*this, 0);
    EinstellungSpeichern(QStringLiteral("FQ"), QStringLiteral("EinstellungJahr"), Erntejahr);
    EinstellungSpeichern(QStringLiteral("FQ"), QStringLiteral("EinstellungMaßnahme"), QString::number(MassnahmenartWahl));
    EinstellungSpeichern(QStringLiteral("FQ"), QStringLiteral("EinstellungKultur"), QString::number(KulturWahl));
    EinstellungSpeichern(QStringLiteral("FQ"), QStringLiteral("EinstellungSchlag"), SchlagWahl);
    EinstellungSpeichern(QStringLiteral("FQ"), QStringLiteral("EinstellungSchlagIndex"), SchlagIndex);
}

void Massnahmen::fruchtartKlick(CheckBox& geklickt)
{
    {
        // Completing the crop kinds can change the other boxes, whose own click handlers would
        // come back here and query again. The inner block releases the hold before the one Anzeige
        // that is wanted.
        Aufbau halten(FilterAufbau);
        FruchtartErgaenzen(geklickt, chkHauptfrucht, chkNebenfrucht, chkZwischenfrucht);
    }
    Anzeige();
}

// --- the list query --------------------------------------------------------------------------------------------

void Massnahmen::Anzeige()
{
    // All filter handlers end here, so this one test is enough to keep them quiet during a
    // rebuild. Code that holds the flag has to call Anzeige itself after releasing it.
    if (FilterAufbau)
        return;
    app().screen().setMousePointer(pointer::Hourglass);
    // Runs a step and reports its RuntimeError on the spot. A failed list query therefore neither
    // skips the overview nor leaves the hourglass standing.
    const auto schritt = [this](const auto& tun) {
        try {
            tun();
        } catch (const RuntimeError& fehler) {
            AnzeigeFehlerMelden(*this, Formular, fehler);
        }
    };
    // Every change in a filter cell runs a new query, which rebinds the grid. Column and open
    // filter cell are noted beforehand and put back afterwards, so that the user can go on typing.
    const int filterZelle = grdMassnahmen.filterEditingColumn();
    const int spalte = grdMassnahmen.col();
    schritt([this] { listeAbfragen(); });
    if (spalte >= 0 && spalte < grdMassnahmen.columnCount())
        grdMassnahmen.setCol(spalte);
    if (filterZelle >= 0)
        grdMassnahmen.setFilterEditing(filterZelle);
    schritt([this] { uebersichtFuellen(); });
    app().screen().setMousePointer(pointer::Default);
}

void Massnahmen::listeAbfragen()
{
    const std::int32_t jahr = gewaehlt(cbojahr);
    // The members take over what the lists show now. The change handlers compare with them, the
    // list rebuilds preselect by them, and onUnload stores them.
    Erntejahr = QString::number(jahr);
    SchlagWahl = QString::number(gewaehlt(cboSchlag));
    SchlagIndex = QString::number(std::max(0, cboSchlag.listIndex()));
    KulturWahl = gewaehlt(cboKultur);
    MassnahmenartWahl = gewaehlt(cboMassnahme);
    if (jahr > 0)
        setCaption(TextHolen(Formular, Allgemein, QString(), QStringLiteral("titeljahr")).arg(Erntejahr));

    // A condition that is always true lets every restriction be appended with " and", whichever of
    // them comes first.
    QString bedingung = QStringLiteral("where 1=1");
    QList<Variant> werte;
    // Adds condition and value in one step, because the values are assigned to the question marks
    // by their order.
    const auto und = [&](const QString& teil, const Variant& wert) {
        bedingung += teil;
        werte << wert;
    };
    if (jahr > 0)
        und(QStringLiteral(" and Jahr = ?"), jahr);
    const int schlag = cboSchlag.listIndex();
    if (schlag > 0) {
        und(QStringLiteral(" and Feldstück = ?"), gewaehlt(cboSchlag));
        // The part is looked up by list position: entry 3 with key 7 and SchlagTeile[3] = 2
        // restricts to plot 7, part 2. An entry with part 0 restricts by the plot alone.
        if (std::size_t(schlag) < SchlagTeile.size() && SchlagTeile[std::size_t(schlag)] != 0)
            und(QStringLiteral(" and Teil = ?"), SchlagTeile[std::size_t(schlag)]);
    }
    if (cboKultur.listIndex() > 0)
        und(QStringLiteral(" and Kultur = ?"), KulturWahl);
    if (cboMassnahme.listIndex() > 0)
        und(QStringLiteral(" and Maßnahmenart = ?"), MassnahmenartWahl);
    // The column names come from the constant table and may be joined into the text. What the user
    // typed is passed as a value; blanks alone count as no filter.
    for (const auto& [spalte, feld] : Namensfilter) {
        const QString text = Trim(grdMassnahmen.filterText(spalte));
        if (!text.isEmpty())
            und(QStringLiteral(" and ") + s(feld) + QStringLiteral(" Like ?"), NamensfilterMuster(text));
    }
    bedingung += Fruchtartfilter(chkHauptfrucht.value() == 1, chkNebenfrucht.value() == 1, chkZwischenfrucht.value() == 1);

    // The row the list stood on first stays the current one when the new result still holds it.
    Variant erster;
    if (datMassnahmen.hasRecordset() && datMassnahmen.recordset().RecordCount() > 0) {
        Recordset& rs = datMassnahmen.recordset();
        rs.MoveFirst();
        // The key has to be read before DatenOeffnen below replaces the recordset it comes from.
        erster = rs.Fields(QStringLiteral("lnummer")).Value();
    }
    // Packs crop number and stage into one value, since a grid column looks up its shown text by a
    // single value: crop 12 at stage 31 gives 12 * 100000 + 31 = 1200031. This holds as long as
    // stages stay below 100000.
    Abfrage = QStringLiteral("select *, Kulturnummer * %1 + EC As ECAnzeige from Maßnahmen ").arg(ECStellen)
              + bedingung + QStringLiteral(" order by ") + Sortierung;
    // Kept together with Abfrage: the query text contains placeholders and cannot be run again
    // without these values in the same order.
    AbfrageWerte = werte;
    const bool zeilen = DatenOeffnen(Formular, datMassnahmen, Abfrage, QStringLiteral("load"), -1, -1, {}, {}, werte);
    grdMassnahmen.ReBind();
    if (zeilen && !erster.isNull() && !erster.isEmpty()) {
        Recordset& rs = datMassnahmen.recordset();
        rs.FindFirst(QStringLiteral("lnummer = ?"), {erster});
        if (rs.NoMatch())
            rs.MoveFirst();
    }
    anzeigeFormate();

    std::int32_t anbauten = 0;
    // The cropping records are counted just for an empty list, where Funktion needs them to decide
    // about new measures. With rows present the count stays 0 and is not looked at.
    if (!zeilen && DatenOeffnen(QStringLiteral("Anbau"), datTemp, QStringLiteral("Select Count(*) AS Anzahl from Anbau where Jahr = ?"),
                                QStringLiteral("load"), -1, -1, {}, {}, {jahr}))
        anbauten = CLng(Nz(datTemp.recordset().Fields(0).Value(), 0));
    Funktion(zeilen ? -1 : 0, anbauten);
}

// The shown texts of the date, measure-type and growth-stage columns, built once per query for the values the
// result holds: painting a row never queries the database.
void Massnahmen::anzeigeFormate()
{
    // Sets collect the distinct values, so a date or stage shared by many rows gets one display
    // entry.
    std::set<QString> daten;
    std::set<std::int64_t> stadien;
    if (datMassnahmen.hasRecordset()) {
        Recordset& rs = datMassnahmen.recordset();
        const int datum = rs.fieldIndex(QStringLiteral("Datum"));
        const int ec = rs.fieldIndex(QStringLiteral("ECAnzeige"));
        for (int i = 0; i < rs.RecordCount(); ++i) {
            const Variant d = rs.valueAt(i, datum);
            if (d.isString())
                daten.insert(d.toString());
            const Variant e = rs.valueAt(i, ec);
            if (!e.isNull() && !e.isEmpty())
                stadien.insert(std::int64_t(e.toDouble()));
        }
    }
    std::vector<ValueItem> datumText;
    // Turns the stored year, month, day into the shown form: "20240315" becomes "15.03.2024".
    // Texts of another length get no entry, because cutting them up would give a wrong date.
    for (const QString& d : daten)
        if (d.size() == 8)
            datumText.push_back({Variant(d), d.mid(6, 2) + u'.' + d.mid(4, 2) + u'.' + d.left(4)});
    grdMassnahmen.column(1).valueItems = std::move(datumText);

    Database db = Database::open(Betriebspfad());
    std::vector<ValueItem> arten;
    auto typen = db.openRecordset(QStringLiteral("Select Lnummer, Nummer from Maßnahmenarten"));
    for (int i = 0; i < typen->RecordCount(); ++i)
        arten.push_back({typen->valueAt(i, 0), CStr(Nz(typen->valueAt(i, 1), QString()))});
    grdMassnahmen.column(2).valueItems = std::move(arten);

    // A stage by its number within the group its crop offers: the crop's own, or the general scale where its own
    // has none.
    std::vector<ValueItem> ec;
    std::map<std::int32_t, std::int32_t> gruppeDerKultur;
    // A remainder of 0 means no stage. When no row has one, neither the stage groups nor the crops
    // are read.
    if (std::any_of(stadien.begin(), stadien.end(), [](std::int64_t wert) { return wert % ECStellen != 0; })) {
        const Stadiengruppen angebot = StadiengruppenLesen(db);
        // Keyed by the crop's number and not by its record key, because the packed value was built
        // from Kulturnummer.
        auto kulturen = db.openRecordset(QStringLiteral("Select nummer, ECGruppe from Kulturen"));
        for (int i = 0; i < kulturen->RecordCount(); ++i)
            gruppeDerKultur.emplace(CLng(Nz(kulturen->valueAt(i, 0), 0)), angebot.angeboten(CLng(Nz(kulturen->valueAt(i, 1), 0))));
    }
    // The group and number of each stage the rows show, so that only their names are read.
    const auto stufeVon = [&](std::int64_t wert) -> std::optional<std::pair<std::int32_t, std::int32_t>> {
        // Takes the packed value apart again: 1200031 / 100000 = 12 finds the crop's group, and
        // the remainder 31 is the stage. A crop number missing from the table gives no result, and
        // the row then shows the plain stage number.
        const auto gruppe = gruppeDerKultur.find(std::int32_t(wert / ECStellen));
        if (gruppe == gruppeDerKultur.end())
            return std::nullopt;
        return std::pair{gruppe->second, std::int32_t(wert % ECStellen)};
    };
    std::set<std::pair<std::int32_t, std::int32_t>> gezeigt;
    for (std::int64_t wert : stadien)
        if (const auto stufe = stufeVon(wert))
            gezeigt.insert(*stufe);
    std::map<std::pair<std::int32_t, std::int32_t>, QString> stadium;
    if (!gezeigt.empty()) {
        // Stage 0 is left out, so it has no name and appears as "0". Of the others just the pairs
        // in `gezeigt` are kept, which limits the texts to the groups and stages on display.
        auto stufen = db.openRecordset(QStringLiteral("Select Gruppe, nummer, bezeichnung from Entwicklungsstadien where nummer > 0"));
        for (int i = 0; i < stufen->RecordCount(); ++i) {
            const std::pair stufe{CLng(Nz(stufen->valueAt(i, 0), 0)), CLng(Nz(stufen->valueAt(i, 1), 0))};
            if (gezeigt.count(stufe) > 0)
                stadium.emplace(stufe, rechtsbuendig(stufen->valueAt(i, 1), 4) + QStringLiteral("  ")
                                           + CStr(Nz(stufen->valueAt(i, 2), QString())));
        }
    }
    for (std::int64_t wert : stadien) {
        const auto stufe = stufeVon(wert);
        // The end iterator stands for both cases without a name: an unknown crop and a stage the
        // group does not contain.
        const auto it = stufe ? stadium.find(*stufe) : stadium.end();
        // A stage of 0, or one the group does not know, is shown as stored.
        ec.push_back({Variant(wert), it != stadium.end() ? it->second : QString::number(wert % ECStellen)});
    }
    grdMassnahmen.column(12).valueItems = std::move(ec);
    grdMassnahmen.columnsChanged();
}

// `zeilen` is a yes/no value, -1 for rows and 0 for none, not a count. Deleting does not depend on
// the editor, since it is carried out here. With an empty list a new measure is offered only if
// the year has cropping records, as there would be no plot to work on otherwise.
void Massnahmen::Funktion(std::int16_t zeilen, std::int32_t anbauten)
{
    // Editing and new measures need the measure editor; until it is there both stay off.
    const bool editor = editorAngemeldet();
    if (zeilen == -1) {
        cmdEdit.setEnabled(editor);
        cmdDelete.setEnabled(true);
        cmdNew.setEnabled(editor);
        panUebersicht.setEnabled(true);
    } else {
        cmdEdit.setEnabled(false);
        cmdDelete.setEnabled(false);
        cmdNew.setEnabled(editor && anbauten > 0);
        panUebersicht.setEnabled(false);
    }
}

void Massnahmen::uebersichtFuellen()
{
    // The overview describes one plot, so it is shown only when an entry after the first is chosen
    // in the plot list and the query found rows. With all plots selected the figures would have no
    // single plot to refer to.
    const bool zeigen = cboSchlag.listIndex() >= 1 && datMassnahmen.hasRecordset()
                        && datMassnahmen.recordset().RecordCount() > 0;
    panUebersicht.setVisible(zeigen);
    if (!zeigen)
        return;
    Recordset& rs = datMassnahmen.recordset();
    // Reading a field needs a current row. The plot filter makes the rows belong to the chosen
    // plot, so the first one will do when none is current.
    if (rs.AbsolutePosition() < 0)
        rs.MoveFirst();
    const std::int16_t jahr = CInt(Nz(rs.Fields(QStringLiteral("Jahr")).Value(), 0));
    const std::int32_t anbau = CLng(Nz(rs.Fields(QStringLiteral("anbau")).Value(), 0));
    const std::int32_t feldstueck = CLng(Nz(rs.Fields(QStringLiteral("feldstück")).Value(), 0));
    const std::int16_t teil = CInt(Nz(rs.Fields(QStringLiteral("Teil")).Value(), 0));
    const Stickstoffbefund befund = StickstoffKontrolle(app(), anbau, jahr, feldstueck, teil, 2);
    if (!befund.geprueft)
        return;
    for (std::size_t i = 0; i < 4; ++i) {
        const Uebersichtszeile& z = befund.uebersicht[i];
        txtUebersicht[i]->setText(z.ausgebrachtText);
        txtErlaubt[i]->setText(z.erlaubtText);
        // The colour is set in both cases. If it were set for exceeded limits alone, a red value
        // of the previous plot would stay red for the next.
        txtUebersicht[i]->setForeColor(z.ueberschritten ? Rot : OleColor(0));
    }
    panUngewogen.setCaption(befund.ungewogen);
    panUngewogen.setVisible(!befund.ungewogen.isEmpty());
}

// --- editing and deleting --------------------------------------------------------------------------------------

void Massnahmen::bearbeiten(std::int16_t modus)
{
    if (!editorAngemeldet())
        return;
    app().screen().setMousePointer(pointer::Hourglass);
    // Both globals are set before the editor is loaded, so that they already hold the new values
    // while it starts up.
    MassnahmeAufruf = 1;
    MassnahmeModus = modus;
    Form& editor = FensterLaden(app(), Editor);
    // text keys: MaßnahmenDetails/Allgemein//*
    editor.setCaption(TextHolen(Editor, Allgemein, QString(),
                                modus == 3 ? QStringLiteral("editieren") : QStringLiteral("neu")));
    editor.Show();
    app().screen().setMousePointer(pointer::Default);
}

// Opens the editor for the plot row with this key, whatever the window shows at the moment. The
// year is read from the row and selected, and all other filters are removed so that none of them
// hides it. False means that the editor was not opened; the filters may already have been reset by
// then.
bool Massnahmen::MassnahmeBearbeiten(std::int32_t lnummer)
{
    if (!editorAngemeldet())
        return false;
    std::int32_t jahr = 0;
    try {
        auto rs = Database::open(Betriebspfad())
                      .openRecordset(QStringLiteral("Select Jahr from Maßnahmen where Lnummer = ?"), {lnummer});
        if (rs->IsEOF())
            return false;
        jahr = CLng(Nz(rs->Fields(0).Value(), 0));
    } catch (const RuntimeError& fehler) {
        AnzeigeFehlerMelden(*this, Formular, fehler);
        return false;
    }
    {
        Aufbau halten(FilterAufbau);
        for (int i = 0; i < cbojahr.listCount(); ++i)
            if (cbojahr.itemData(i) == jahr && cbojahr.listIndex() != i) {
                // The other lists depend on the year and have to be refilled before they are set
                // to their first entries. When the year is already selected, the lists are current
                // and this is skipped.
                cbojahr.setListIndex(i);
                filterNeuAufbauen();
            }
        for (ComboBox* liste : {&cboMassnahme, &cboKultur, &cboSchlag})
            if (liste->listCount() > 0)
                liste->setListIndex(0);
        for (CheckBox* c : {&chkHauptfrucht, &chkNebenfrucht, &chkZwischenfrucht})
            c->setValue(1);
        for (const auto& [spalte, feld] : Namensfilter)
            grdMassnahmen.setFilterText(spalte, QString());
    }
    Anzeige();
    // If the year is not among the entries of the list, the selection did not change and the rows
    // shown belong to another year, so the search would be pointless.
    if (gewaehlt(cbojahr) != jahr || !datMassnahmen.hasRecordset() || datMassnahmen.recordset().RecordCount() == 0)
        return false;
    Recordset& rs = datMassnahmen.recordset();
    rs.FindFirst(QStringLiteral("lnummer = ?"), {lnummer});
    if (rs.NoMatch())
        return false;
    bearbeiten(3);
    return true;
}

// Deletes the whole measure of the current row: all rows with the same Nummer, that is, every plot
// it was carried out on, and not just the row selected in the list.
void Massnahmen::LoeschenKlick()
{
    if (!datMassnahmen.hasRecordset() || datMassnahmen.recordset().AbsolutePosition() < 0)
        return;
    std::int16_t nummer = 0;
    int schlaege = 0;
    try {
        nummer = CInt(datMassnahmen.recordset().Fields(QStringLiteral("Nummer")).Value());
        auto zeilen = Database::open(Betriebspfad()).openRecordset(
            QStringLiteral("Select Lnummer from Maßnahmen where Nummer = ?"), {nummer});
        // Counted in the table and not in the list, because the filters can hide some of the
        // plots. The question must name the number that will really be deleted.
        schlaege = zeilen->RecordCount();
    } catch (const RuntimeError& fehler) {
        // Error 94 is the invalid use of null, raised by CInt when the row has no number. There is
        // nothing to delete by then, so this case ends without a message.
        if (fehler.number() != 94)
            app().MsgBox(TextHolen(Formular, Allgemein, QStringLiteral("löschen"), QStringLiteral("fehler0"),
                                   std::int16_t(fehler.number()), fehler.description()),
                         msg::Critical, FehlerTitel);
        return;
    }
    // The list can be older than the table. If the measure has been deleted in the meantime, no
    // question is asked.
    if (schlaege == 0)
        return;
    QString frage = TextHolen(Formular, Allgemein, QStringLiteral("löschen"), QStringLiteral("frage"));
    if (schlaege > 1)
        frage += QStringLiteral("\n\n")
                 + TextHolen(Formular, Allgemein, QStringLiteral("löschen"), QStringLiteral("schläge")).arg(schlaege);
    // No is the preselected button, so an accidental Enter deletes nothing.
    if (app().MsgBox(frage, msg::YesNo | msg::Question | msg::DefaultButton2, FrageTitel) != msg::Yes)
        return;

    // All plots, their input rows and their bookings go together, or nothing goes.
    try {
        Database db = Database::open(Betriebspfad());
        // Has to be open before DatensatzLoeschen, which starts no transaction of its own. An
        // error raised there skips the commit and leads to the message below, with the list left
        // unchanged.
        Transaction ganz(db);
        Massnahme::DatensatzLoeschen(nummer);
        ganz.commit();
    } catch (const RuntimeError& fehler) {
        app().MsgBox(TextHolen(Formular, Allgemein, QStringLiteral("löschen"), QStringLiteral("fehler"))
                         .arg(QString::number(fehler.number()), fehler.description()),
                     msg::OKOnly);
        return;
    }
    // Deleting also removed the automatic stock bookings, so their table is reported as changed.
    // This comes after the commit, when the new state is in the database.
    TabelleGeaendert(QStringLiteral("Lagerbuchungen"));
    // The filter lists lose what only the deleted measure offered; then the list follows them.
    filterNeuAufbauen();
    Anzeige();
}

// Refills the three lists that depend on the year and keeps the choices that are still offered;
// the year list stays as it is. It runs no query for the grid, so the caller has to follow up with
// Anzeige.
void Massnahmen::filterNeuAufbauen()
{
    Aufbau halten(FilterAufbau);
    FilterMassnahme();
    FilterKultur();
    FilterSchlag();
}

} // namespace fq
