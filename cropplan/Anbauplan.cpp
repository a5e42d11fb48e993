/*
 * Shows the cropping records of a year and plan variant in a filterable, sortable list, with area
 * overviews per crop and area figures below it, and starts the actions on the current record.
 * Changes to the filters end in Anzeige, which turns the controls into SQL conditions with bound
 * values and then refills overviews, totals line, list and figures. That order matters: the
 * overviews append the crop-kind condition that the totals and the list use, and the figures are
 * computed from the rows the list has loaded. LadenAktiv and the counter m_ruhe hold refreshes
 * back while code sets the controls itself. The editor and the assistant are reached through the
 * window registry and through global flags such as AnbauLadenNoetig and NeuAnlegen.
 */
#include "cropplan/Anbauplan.h"

#include "cropplan/Anbaustatus.h"
#include "cropplan/AnbauplanTeilen.h"
#include "cropplan/AnbauplanZ.h"
#include "cropplan/Greening.h"
#include "cropplan/Planschluessel.h"
#include "cropplan/Zeilenkopie.h"
#include "data/Datenpfad.h"
#include "data/Datenzugriff.h"
#include "data/Kartenaufrufe.h"
#include "data/Rechenhilfen.h"
#include "data/Stammnamen.h"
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

namespace fq {

namespace {

const QString Formular = QStringLiteral("Anbauplan");
const QString Allgemein = QStringLiteral("Allgemein");
// An OLE colour holds blue, green and red from the high byte down, so C0 is the blue part and both
// FF are green and red: a pale yellow.
constexpr OleColor Filterfarbe = 0x00C0FFFFu;
// Spalten has sixteen entries with the indexes 0 to 15, so the column the constructor appends
// after them gets 16. A column added to Spalten moves this number, and one inserted in the middle
// also moves Namensfilter and the fixed indexes in the constructor, the totals line and the colour
// handler.
constexpr int KulturSpalte = 16;   // the hidden column with the crop key, for the crop colour

// The list's columns.
// The names of field piece, crop and variety have the room of the window that the overviews below widen: the list
// ends at the right with whole columns and scrolls sideways to the note.
constexpr Listenspalte Spalten[] = {
    {"Nr.", "Feldstücknummer", 500, "Feldstücknummer,Feldstückbezeichnung,Teil,Kulturlaufnummer"},
    {"Feldstück", "Feldstückbezeichnung", 2500, "Feldstückbezeichnung,Feldstücknummer,Teil,Kulturlaufnummer"},
    {"Teil", "Teil", 450, "Teil,Feldstückbezeichnung"},
    {"Fläche", "Teilfläche", 900, "Teilfläche,Feldstückbezeichnung"},
    {"F.", "", 300, "Kulturnummer,Kulturbezeichnung,Feldstücknummer,Teil,Kulturlaufnummer"},
    {"Nr.", "Kulturnummer", 500, "Kulturnummer,Kulturbezeichnung,Feldstücknummer,Teil,Kulturlaufnummer"},
    {"Kultur", "Kulturbezeichnung", 2300, "Kulturbezeichnung,Kulturnummer,Feldstücknummer,Teil,Kulturlaufnummer"},
    {"Nr.", "Sortenummer", 500, "Sortenummer,Sortebezeichnung,Feldstücknummer,Teil,Kulturlaufnummer"},
    {"Sorte", "Sortebezeichnung", 2300, "Sortebezeichnung,Sortenummer,Feldstücknummer,Teil,Kulturlaufnummer"},
    {"HF", "Frucht", 400, "Kulturlaufnummer,Feldstücknummer,Teil"},
    {"Ertragserwartung", "Erntegutmenge", 1400, "Erntegutmenge,Feldstücknummer,Teil,Kulturlaufnummer"},
    // The yield levels of every language show whole ("közepes").
    {"Stufe", "Ertragserwartung", 850, "Ertragserwartung,Feldstücknummer,Teil,Kulturlaufnummer"},
    {"Faktor", "Faktor", 600, "Faktor,Feldstücknummer,Teil,Kulturlaufnummer"},
    {"Code", "Codierung1", 500, "Codierung1,Feldstücknummer,Teil,Kulturlaufnummer"},
    {"Prämienstatus", "Prämienstatus", 1200, "Prämienstatus,Feldstücknummer,Teil,Kulturlaufnummer"},
    {"Anmerkung", "Anmerkung", 2500, "Anmerkung,Feldstücknummer,Teil,Kulturlaufnummer"},
};
// The columns with a filter cell and the field their text restricts.
constexpr int Namensfilter[] = {1, 6, 8};

// The position in the variant list is the stored variant number, 0 to 9. That list has no "Alle"
// in front, so no offset is needed when it is read or set.
constexpr int Varianten = 10;
// The usage types stand at the place of their stored number + 1, after "Alle".
constexpr int Nutzungsarten = 8;
// The premium states are the authority's codes, the same in every language.
const char* const Praemienstati[] = {"A", "F", "N", "T", "GI", "D", "FW", "FG", "B", "E", "S"};

// The names hold umlauts, as in "Prämienstatus", and have to be read as UTF-8 to match the fields
// of the database.
QString s(const char* t) { return QString::fromUtf8(t); }

// A text of the list that its code sets: a fixed entry, a column head, the totals line.
QString text(const QString& element, const QString& teil = QString())
{
    return TextHolen(Formular, element, teil, QStringLiteral("text"));
}

// The shown texts of the stored numbers from `erster` on, from the rows "0", "1", ... of the element.
std::vector<ValueItem> werteliste(const QString& element, int anzahl, int erster)
{
    // Text rows count from 0 while stored numbers start at `erster`. With three texts from 1 on,
    // the stored 1 shows row "0", 2 shows row "1" and 3 shows row "2".
    std::vector<ValueItem> items;
    for (int i = 0; i < anzahl; ++i)
        // text keys: Anbauplan/*/*/text
        items.push_back({Variant(erster + i), text(element, QString::number(i))});
    return items;
}

// The stored number is the position in Praemienstati: 0 shows "A", 1 shows "F", 10 shows "S".
// Reordering that array would relabel existing records. The filter list puts "Alle" in front, so
// there the same state stands one place further on.
std::vector<ValueItem> praemienstati()
{
    std::vector<ValueItem> items;
    int wert = 0;
    for (const char* t : Praemienstati)
        items.push_back({Variant(wert++), s(t)});
    return items;
}

} // namespace

Anbauplan::Anbauplan(Application& app)
    : Form(app, QStringLiteral("Anbauplan"))
    , datAnbauplan(this, QStringLiteral("datAnbauplan"))
    , datTemp(this, QStringLiteral("datTemp"))
    , datAnbauUebersicht(this, QStringLiteral("datAnbauUebersicht"))
    , datanbauuebersicht2(this, QStringLiteral("datanbauuebersicht2"))
    , fraFruchtart(this, QStringLiteral("fraFruchtart"))
    , chkHauptfrucht(this, QStringLiteral("chkHauptfrucht"))
    , chkNebenfrucht(this, QStringLiteral("chkNebenfrucht"))
    , chkZwischenfrucht(this, QStringLiteral("chkZwischenfrucht"))
    , panjahr(this, QStringLiteral("panjahr"))
    , cbojahr(this, QStringLiteral("cbojahr"))
    , panVariante(this, QStringLiteral("panVariante"))
    , cboVariante(this, QStringLiteral("cboVariante"))
    , pancodierung(this, QStringLiteral("pancodierung"))
    , cbocodierung(this, QStringLiteral("cbocodierung"))
    , panNutzungsart(this, QStringLiteral("panNutzungsart"))
    , cboNutzungsart(this, QStringLiteral("cboNutzungsart"))
    , panPraemienstatus(this, QStringLiteral("panPraemienstatus"))
    , cboPraemienstatus(this, QStringLiteral("cboPraemienstatus"))
    , cmdAssistent(this, QStringLiteral("cmdAssistent"))
    , fraM2(this, QStringLiteral("fraM2"))
    , chkM2(this, QStringLiteral("chkM2"))
    , panMain(this, QStringLiteral("panMain"))
    , grdAnbauplan(this, QStringLiteral("grdAnbauplan"))
    , grdAnbauUebersicht(this, QStringLiteral("grdAnbauUebersicht"))
    , grdanbauuebersicht2(this, QStringLiteral("grdanbauuebersicht2"))
    , panUebersicht(this, QStringLiteral("panUebersicht"))
    , panUebersicht1(this, QStringLiteral("panUebersicht1"))
    , txtAcker(this, QStringLiteral("txtAcker"))
    , txtStilllegung(this, QStringLiteral("txtStilllegung"))
    , txtStilllegungProzent(this, QStringLiteral("txtStilllegungProzent"))
    , txtEBP(this, QStringLiteral("txtEBP"))
    , txtGetreide(this, QStringLiteral("txtGetreide"))
    , txtGetreideProzent(this, QStringLiteral("txtGetreideProzent"))
    , txtZwischenfrucht(this, QStringLiteral("txtZwischenfrucht"))
    , txtZwischenfruchtProzent(this, QStringLiteral("txtZwischenfruchtProzent"))
    , txtgruenland(this, QStringLiteral("txtgrünland"))
    , txtstilllegunggruenland(this, QStringLiteral("txtstilllegunggrünland"))
    , txtstilllegungprozentgruenland(this, QStringLiteral("txtstilllegungprozentgrünland"))
    , txtebpgruenland(this, QStringLiteral("txtebpgrünland"))
    , txtGesamt(this, QStringLiteral("txtGesamt"))
    , txtstilllegunggesamt(this, QStringLiteral("txtstilllegunggesamt"))
    , txtstilllegungprozentgesamt(this, QStringLiteral("txtstilllegungprozentgesamt"))
    , cmdEdit(this, QStringLiteral("cmdEdit"))
    , cmdTeilen(this, QStringLiteral("cmdTeilen"))
    , cmdNeueKultur(this, QStringLiteral("cmdNeueKultur"))
    , cmdDelete(this, QStringLiteral("cmdDelete"))
    , cmdZusammenlegen(this, QStringLiteral("cmdZusammenlegen"))
    , cmdKarte(this, QStringLiteral("cmdKarte"))
    , cmdGeometrieImportieren(this, QStringLiteral("cmdGeometrieImportieren"))
    , cmdschliessen(this, QStringLiteral("cmdschliessen"))
{
    setCaption(QStringLiteral("Anbauplan"));
    setMdiChild(true);
    // The form sees a key ahead of the focused control, which lets onKeyPress close the window on
    // Escape from a filter or the list.
    setKeyPreview(true);
    // Narrower or lower than this the filters, the figures and the buttons no longer fit.
    setMinimumSize(14800, 5000);

    fraFruchtart.setCaption(QStringLiteral(" Fruchtart"));
    chkHauptfrucht.setCaption(QStringLiteral("Hauptfrüchte"));
    chkNebenfrucht.setCaption(QStringLiteral("Nebenfrüchte"));
    chkZwischenfrucht.setCaption(QStringLiteral("Zwischenfrüchte"));
    panjahr.setCaption(QStringLiteral(" Jahr:"));
    panVariante.setCaption(QStringLiteral(" Variante:"));
    pancodierung.setCaption(QStringLiteral(" Codierung:"));
    panNutzungsart.setCaption(QStringLiteral(" Nutzungsart:"));
    panPraemienstatus.setCaption(QStringLiteral(" Prämienstatus:"));
    // The five filter lists are set up alike here and get their common click handler further down;
    // a new filter list belongs in both loops.
    for (ComboBox* c : {&cbojahr, &cboVariante, &cbocodierung, &cboNutzungsart, &cboPraemienstatus}) {
        c->setTag(QStringLiteral("0"));   // a plain combo: the translation looks for no columns
        c->setStyle(2);
        c->setBackColor(Filterfarbe);
    }
    cmdAssistent.setCaption(QStringLiteral("Anbauplanungs-Assistent"));
    chkM2.setCaption(QStringLiteral("Flächen in m2 anzeigen"));
    cmdEdit.setCaption(QStringLiteral("&Editieren"));
    cmdTeilen.setCaption(QStringLiteral("Schlag teilen"));
    cmdNeueKultur.setCaption(QStringLiteral("Neue Kultur"));
    cmdDelete.setCaption(QStringLiteral("&Löschen"));
    cmdZusammenlegen.setCaption(QStringLiteral("Zusammenlegen"));
    cmdKarte.setCaption(QStringLiteral("Karte"));
    cmdGeometrieImportieren.setCaption(QStringLiteral("Geometrie importieren …"));
    // The map functions are callbacks that may not be set. The click handlers call them without a
    // test, so the disabled button is what keeps an empty callback from being called. The state is
    // read once here, which means the callbacks must be registered before this window is built.
    cmdKarte.setEnabled(bool(KartenAufrufe().karte));
    cmdGeometrieImportieren.setEnabled(bool(KartenAufrufe().importieren));
    cmdKarte.onClick = [this] { KartenAufrufe().karte(this->app(), gewaehltesJahrWert(), false); };
    cmdGeometrieImportieren.onClick = [this] { KartenAufrufe().importieren(this->app(), gewaehltesJahrWert(), false); };
    cmdschliessen.setCaption(QStringLiteral("&Schließen"));

    // The list.
    grdAnbauplan.setDataSource(&datAnbauplan);
    grdAnbauplan.setAllowUpdate(false);
    ListenspaltenAnlegen(grdAnbauplan, Spalten);
    for (int i : Namensfilter)
        grdAnbauplan.column(i).filterable = true;
    grdAnbauplan.column(2).numberFormat = QStringLiteral("##0");
    // Part 0 shows as an empty cell, so a part number appears just where the record has another
    // one.
    grdAnbauplan.column(2).valueItems = {{Variant(0), QString()}};
    grdAnbauplan.column(3).numberFormat = QStringLiteral("##0.00");
    grdAnbauplan.column(3).alignment = Alignment::Right;
    // The crop kinds are stored as 1 to 3; fruchtartFiltern compares the same numbers with the
    // three boxes.
    grdAnbauplan.column(9).valueItems = werteliste(QStringLiteral("Fruchtart"), 3, 1);
    grdAnbauplan.column(10).numberFormat = QStringLiteral("###,##0.00");
    grdAnbauplan.column(10).alignment = Alignment::Right;
    // Five levels from 1 on, as AnbauStandort stores them: the position of the chosen option plus
    // one. The list therefore has to offer as many texts as that page has yield options.
    grdAnbauplan.column(11).valueItems = werteliste(QStringLiteral("Ertragsstufe"), 5, 1);
    grdAnbauplan.column(14).valueItems = praemienstati();
    // The colour column shows no field, so the translation cannot find it by one.
    grdAnbauplan.column(4).caption = text(QStringLiteral("Farbspalte"));
    // The colour handler gets the values of a row's cells and nothing else, so the crop key has to
    // be a column of the grid even though it is never shown. It must be appended directly after
    // the columns of Spalten to land at KulturSpalte.
    GridColumn& kultur = grdAnbauplan.addColumn(QString(), QStringLiteral("kultur"), 0);
    kultur.visible = false;
    kultur.filterable = false;
    grdAnbauplan.columnsChanged();
    grdAnbauplan.setFilterBar(Windows9x != 1);
    grdAnbauplan.setColumnFooters(true);
    // Paints the colour column with the crop's colour out of m_farben, which GreeningAnzeigen
    // refills on each refresh. A row without a crop key, or a crop without a stored colour, keeps
    // the grid's own background. The size test covers a row that arrives with fewer cells than the
    // hidden column needs.
    grdAnbauplan.onFetchCellStyle = [this](int, int spalte, const std::vector<Variant>& werte, CellStyle& stil) {
        if (spalte != 4 || werte.size() <= size_t(KulturSpalte) || werte[KulturSpalte].isNull()
            || werte[KulturSpalte].isEmpty())
            return;
        const auto it = m_farben.find(werte[KulturSpalte].toLong());
        if (it != m_farben.end())
            stil.backColor = it->second;
    };

    // The overviews: crop, count, crop key (hidden), area, share.
    for (Grid* g : {&grdAnbauUebersicht, &grdanbauuebersicht2}) {
        g->setAllowUpdate(false);
        g->setRecordSelectors(false);
        // Grassland's longest crops ("Mähwiese 3 Schnitte") show whole.
        // text keys: Anbauplan/*/0/text
        g->addColumn(text(g->name(), QStringLiteral("0")), QString(), g == &grdAnbauUebersicht ? 1500 : 1950);
        g->addColumn(text(QStringLiteral("Anzahl")), QString(), 400).alignment = Alignment::Right;
        // The key column stays in the middle although it is hidden: uebersichtenFuellen adds its
        // rows in this order, and the square-metre box reformats the area as column 3.
        g->addColumn(QString(), QString(), 0).visible = false;
        // The area and the share equally wide, for a few hundred with two places ("100,00").
        GridColumn& ha = g->addColumn(QStringLiteral("ha"), QString(), 750);
        ha.numberFormat = QStringLiteral("##0.00");
        ha.alignment = Alignment::Right;
        GridColumn& anteil = g->addColumn(QStringLiteral("%"), QString(), 750);
        anteil.numberFormat = QStringLiteral("##0.00");
        anteil.alignment = Alignment::Right;
        g->columnsChanged();
    }

    // The figures.
    panUebersicht.setCaption(QString());
    panUebersicht1.setCaption(QString());
    // These three panels are the captions of the focus-area rows for arable land, grassland and
    // the total. They must exist before m_kennzahlen is filled, since its rows take pointers to
    // them, and onLoad renames them together when the setting OEPUL2015M1 is on.
    for (int i = 0; i < 3; ++i) {
        panoev.push_back(std::make_unique<Panel>(this, QStringLiteral("panöv"), i));
        panoev.back()->setCaption(i == 0 ? QStringLiteral(" ÖV-Fläche") : QStringLiteral(" ÖV-Fläche:"));
    }
    // The order of the rows is fixed by their users. anordnung puts positions 0 to 4 into the left
    // block and the rest into the right one, and felderanzeigen shows or hides 6, 7 and 9. A row
    // inserted in between moves these numbers.
    m_kennzahlen = {
        kennzahl(QStringLiteral("Acker"), QStringLiteral(" Ackerfläche"), txtAcker, nullptr),
        kennzahl(QStringLiteral("Stilllegung"), QString(), txtStilllegung, &txtStilllegungProzent, panoev[0].get()),
        kennzahl(QStringLiteral("EBP"), QStringLiteral(" von"), txtEBP, nullptr),
        kennzahl(QStringLiteral("Getreide"), QStringLiteral(" Getreide / Mais"), txtGetreide, &txtGetreideProzent),
        kennzahl(QStringLiteral("Zwischenfrucht"), QStringLiteral(" Zwischenfrüchte"), txtZwischenfrucht,
                 &txtZwischenfruchtProzent),
        kennzahl(QStringLiteral("Gruenland"), QStringLiteral(" Grünland"), txtgruenland, nullptr),
        kennzahl(QStringLiteral("StilllegungGruenland"), QString(), txtstilllegunggruenland,
                 &txtstilllegungprozentgruenland, panoev[1].get()),
        kennzahl(QStringLiteral("EBPGruenland"), QStringLiteral(" von"), txtebpgruenland, nullptr),
        kennzahl(QStringLiteral("Gesamt"), QStringLiteral(" Gesamtfläche"), txtGesamt, nullptr),
        kennzahl(QStringLiteral("StilllegungGesamt"), QString(), txtstilllegunggesamt, &txtstilllegungprozentgesamt,
                 panoev[2].get()),
    };

    // --- handlers ------------------------------------------------------------------------------------------
    for (ComboBox* c : {&cbojahr, &cboVariante, &cbocodierung, &cboNutzungsart, &cboPraemienstatus})
        c->onClick = [this] { Anzeige(); };
    // Enter walks from the year through variant, coding, usage type and premium state into the
    // list; from the crop-kind boxes it goes to the year.
    cbojahr.onKeyPress = [this](int& k) { EnterNaechstesFeld(cboVariante, std::int16_t(k)); };
    cboVariante.onKeyPress = [this](int& k) { EnterNaechstesFeld(cbocodierung, std::int16_t(k)); };
    cbocodierung.onKeyPress = [this](int& k) { EnterNaechstesFeld(cboNutzungsart, std::int16_t(k)); };
    cboNutzungsart.onKeyPress = [this](int& k) { EnterNaechstesFeld(cboPraemienstatus, std::int16_t(k)); };
    cboPraemienstatus.onKeyPress = [this](int& k) { EnterNaechstesFeld(grdAnbauplan, std::int16_t(k)); };
    // Entering the coding list starts from "Alle" with the codings of the year now chosen.
    cbocodierung.onGotFocus = [this] {
        if (!cbocodierung.enabled())
            return;
        const bool andere = cbocodierung.listIndex() != 0;
        {
            ++m_ruhe;
            cbocodierung.setListIndex(0);
            FilterCodierung();
            --m_ruhe;
        }
        if (andere)
            Anzeige();
    };
    for (CheckBox* c : {&chkHauptfrucht, &chkNebenfrucht, &chkZwischenfrucht}) {
        c->onClick = [this, c] { fruchtartKlick(*c); };
        c->onKeyPress = [this](int& k) { EnterNaechstesFeld(cbojahr, std::int16_t(k)); };
    }
    // The box changes the field the list shows as well as the number of places. Four places of a
    // hectare reach one square metre, 0.0001 ha, so the captions can go on saying "ha". The
    // overviews are reformatted with the list, and Anzeige has to run because the sums are queried
    // from the field that flaechenfeld names.
    chkM2.onClick = [this] {
        grdAnbauplan.column(3).dataField = flaechenfeld();
        grdAnbauplan.column(3).numberFormat = chkM2.value() == 1 ? QStringLiteral("##0.0000") : QStringLiteral("##0.00");
        for (Grid* g : {&grdAnbauUebersicht, &grdanbauuebersicht2}) {
            g->column(3).numberFormat = grdAnbauplan.column(3).numberFormat;
            g->columnsChanged();
        }
        grdAnbauplan.columnsChanged();
        Anzeige();
    };

    grdAnbauplan.onFilterChange = [this](int) { Anzeige(); };
    // A column without a sort order leaves the list as it is. Otherwise the order is stored under
    // the grid's name, where AuswahlVorbereiten finds it at the next opening. listeAbfragen puts
    // the string straight behind "order by", so it has to be a comma list of Anbau fields.
    grdAnbauplan.onHeadClick = [this](int spalte) {
        const std::optional<QString> sortierung = KopfSortierung(Spalten, spalte);
        if (!sortierung)
            return;
        GridSortierung = *sortierung;
        SortierungSpeichern(grdAnbauplan.name(), GridSortierung);
        Anzeige();
        // Anzeige returns to the record that was current before. After sorting, the list should
        // begin at its top instead, so the move to the first row comes after the refresh.
        if (datAnbauplan.hasRecordset() && datAnbauplan.recordset().RecordCount() > 0)
            datAnbauplan.recordset().MoveFirst();
    };
    grdAnbauplan.onDblClick = [this] {
        // A double click while a filter cell is being edited belongs to the text in that cell and
        // must not open the editor.
        if (grdAnbauplan.filterEditingColumn() >= 0)
            return;
        AnbauLadenNoetig = 1;
        this->app().DoEvents();
        // The button stands for the permission to edit: Funktion turns it off for an empty list or
        // an unregistered editor. It is tested after DoEvents, because events handled there can
        // still change its state.
        if (cmdEdit.enabled() && cmdEdit.focusable()) {
            cmdEdit.SetFocus();
            EditKlick();
        }
    };
    grdAnbauplan.onRowColChange = [](int, int) { AnbauLadenNoetig = 1; };
    grdAnbauplan.onGotFocus = [] { AnbauPruefen = 1; };
    grdAnbauplan.onLostFocus = [this] {
        AnbauPruefen = 1;
        grdAnbauplan.setFilterEditing(-1);
    };
    for (Grid* g : {&grdAnbauplan, &grdAnbauUebersicht, &grdanbauuebersicht2})
        g->onKeyPress = [this, g](int& k) {
            // Funktion disables the button when the list is empty; then Enter has nowhere to go
            // and the key is left alone.
            if (cmdEdit.focusable())
                TasteBehandeln(*g, cmdEdit, std::int16_t(k), -1);
        };
    for (NumberBox* b : {&txtAcker, &txtGetreide, &txtGetreideProzent, &txtZwischenfrucht, &txtZwischenfruchtProzent,
                         &txtEBP, &txtStilllegung, &txtStilllegungProzent})
        b->onKeyPress = [this](int& k) {
            if (cmdEdit.focusable())
                EnterNaechstesFeld(cmdEdit, std::int16_t(k));
        };

    // A click on a filter's caption puts that filter back to its first entry; the year's resets the others.
    panjahr.onClick = [this] {
        // Resetting the filters one by one would start a refresh for each of them. They are set
        // with refreshes held back, and one Anzeige follows. The variant and the texts in the
        // filter cells stay as they are.
        ++m_ruhe;
        andereFilterZuruecksetzen();
        --m_ruhe;
        Anzeige();
    };
    // Setting the list index is enough for a refresh, since it raises the combo's own onClick, and
    // that calls Anzeige.
    panVariante.onClick = [this] { cboVariante.setListIndex(0); };
    panNutzungsart.onClick = [this] { cboNutzungsart.setListIndex(0); };
    panPraemienstatus.onClick = [this] { cboPraemienstatus.setListIndex(0); };
    pancodierung.onClick = [this] { cbocodierung.setListIndex(0); };

    cmdNeueKultur.onClick = [this] { NeueKulturKlick(); };
    cmdEdit.onClick = [this] { EditKlick(); };
    cmdDelete.onClick = [this] { LoeschenKlick(); };
    cmdAssistent.onClick = [this] { AssistentKlick(); };
    cmdschliessen.onClick = [this] { SchliessenKlick(); };
    cmdTeilen.onClick = [this] { TeilenKlick(); };
    cmdZusammenlegen.onClick = [this] { ZusammenlegenKlick(); };

    // The layout comes last, because anordnung walks through m_kennzahlen and the controls created
    // above. felderanzeigen builds it again when the width of the overviews changes.
    setLayout(anordnung());
}

// The filters on top, the list, the band of overviews and figures, the buttons.
LayoutNode Anbauplan::anordnung()
{
    using namespace layout;
    // The split at five follows the order in m_kennzahlen: the arable rows go to the left block,
    // grassland and total to the right one.
    std::vector<LayoutNode> zahlen1;
    std::vector<LayoutNode> zahlen2;
    for (size_t i = 0; i < m_kennzahlen.size(); ++i)
        (i < 5 ? zahlen1 : zahlen2).push_back(kennzahlLayout(m_kennzahlen[i]));
    // The overviews are as wide as their columns with the scroll bar their rows need beside them, so that the
    // share "%" shows whole; the longer "Übersicht Grünland" makes the second one wider. With the focus-area rows
    // of grassland and total the figures take that room at 1366 pixels: the overviews share what is left there.
    const int acker = m_uebersichtenGanz ? 42 : 34;
    const int gruenland = m_uebersichtenGanz ? 45 : 34;
    return column({
        row({group(fraFruchtart, {item(chkHauptfrucht), item(chkNebenfrucht), item(chkZwischenfrucht)}),
             column({field(panjahr, cbojahr, 12), field(pancodierung, cbocodierung, 12)}),
             // "Planungsvariante 9" and "Weingärten außer Ertrag" show whole.
             column({field(panVariante, cboVariante, 23), field(panNutzungsart, cboNutzungsart, 28)}),
             column({item(cmdAssistent), field(panPraemienstatus, cboPraemienstatus, 8)}), stretch(),
             group(fraM2, {item(chkM2)})}),
        group(panMain, {item(grdAnbauplan, 1, 0, 12)}, 1),
        row({item(grdAnbauUebersicht, 3, acker, 7), group(panUebersicht, {table(std::move(zahlen1))}),
             group(panUebersicht1, {table(std::move(zahlen2))}), item(grdanbauuebersicht2, 3, gruenland, 7)}),
        buttons({&cmdEdit, &cmdTeilen, &cmdNeueKultur, &cmdDelete, &cmdZusammenlegen, &cmdKarte, &cmdGeometrieImportieren,
                 &cmdschliessen}),
    });
}

Anbauplan::~Anbauplan() = default;

// Builds one row of figures out of boxes that are members of the form and panels created here. A
// panel passed as `text` is used as it is, and `beschriftung` is then ignored. m_beschriftungen
// owns the created panels while the returned row holds plain pointers, so the panels must stay
// there as long as the row is used; being held by unique_ptr, they keep their address when the
// vector grows.
Anbauplan::Kennzahl Anbauplan::kennzahl(const QString& name, const QString& beschriftung, NumberBox& flaeche,
                                        NumberBox* prozent, Panel* text)
{
    const auto panel = [this](const QString& n, const QString& caption) {
        m_beschriftungen.push_back(std::make_unique<Panel>(this, n));
        m_beschriftungen.back()->setCaption(caption);
        return m_beschriftungen.back().get();
    };
    Kennzahl k;
    k.text = text ? text : panel(QStringLiteral("pan") + name, beschriftung);
    k.flaeche = &flaeche;
    k.ha = panel(QStringLiteral("panHa") + name, QStringLiteral(" ha"));
    k.prozent = prozent;
    if (prozent)
        k.prozentZeichen = panel(QStringLiteral("panProzent") + name, QStringLiteral("%"));
    // A row without a share passes a null `prozent`, so the loop has to skip it. The boxes are
    // locked: their values come from GreeningAnzeigen and are not meant for typing.
    for (NumberBox* b : {&flaeche, prozent}) {
        if (!b)
            continue;
        b->setMinValue(-999999.99);
        b->setMaxValue(999999.99);
        b->setDisplayFormat(QStringLiteral("####,##0.00"));
        b->setEditFormat(QStringLiteral("####,##0.00"));
        b->setLocked(true);
        b->setAlignment(Alignment::Right);
    }
    return k;
}

LayoutNode Anbauplan::kennzahlLayout(const Kennzahl& k) const
{
    using namespace layout;
    // A row of a table: the caption column takes the width of its longest caption in the desktop's font.
    // The units "ha" and "%" take the width of their text as well.
    std::vector<LayoutNode> zeile{cell(*k.text), cell(*k.flaeche, 1, 8), cell(*k.ha)};
    if (k.prozent) {
        zeile.push_back(cell(*k.prozent, 1, 6));
        zeile.push_back(cell(*k.prozentZeichen));
    }
    return row(std::move(zeile));
}

QString Anbauplan::datenbankPfad() const { return Betriebspfad(); }

// The one place that decides which area counts. The name goes into the sums of the overviews and
// the totals line, into the list column and into the figures, so these stay consistent with each
// other when the box is switched.
QString Anbauplan::flaechenfeld() const
{
    return chkM2.value() == 1 ? QStringLiteral("Teilflächeqm") : QStringLiteral("Teilfläche");
}

// Gives 0 when there is no current record: no recordset yet, a position before the first row, or a
// null key. The row actions take 0 as "nothing chosen" and stop.
std::int32_t Anbauplan::aktuellerSchluessel() const
{
    if (!datAnbauplan.hasRecordset())
        return 0;
    Recordset& rs = datAnbauplan.recordset();
    if (rs.AbsolutePosition() < 0)
        return 0;
    const Variant k = rs.Fields(QStringLiteral("lnummer")).Value();
    return k.isNull() ? 0 : k.toLong();
}

// The year is kept as item data, not taken from the shown text; "Alle" carries 0, which
// filterLesen reads as no restriction by year.
std::int32_t Anbauplan::gewaehltesJahrWert() const
{
    return cbojahr.listIndex() >= 0 ? cbojahr.itemData(cbojahr.listIndex()) : 0;
}

// A combo without a selection has the index -1, which becomes variant 0 here.
std::int32_t Anbauplan::gewaehlteVarianteWert() const { return std::max(0, cboVariante.listIndex()); }

// --- opening ---------------------------------------------------------------------------------------------------

void Anbauplan::onLoad()
{
    FormularUebersetzen(*this);
    // Filling and presetting the lists raises their click handlers. With -1 set, Anzeige returns
    // at once, so the opening costs one refresh after the lists are ready and not one per control.
    LadenAktiv = -1;
    StandardFensterBreite = 15285;
    StandardFensterHoehe = 9795;
    FensterpositionLaden(*this, 1, 0);
    // The order counts: this step determines the year range and the stored year and variant, and
    // FilterlistenFuellen builds and presets the lists from them.
    AuswahlVorbereiten();
    FilterlistenFuellen();
    LadenAktiv = 0;
    Anzeige();
    // The first refresh has no earlier record to return to, so the position may still lie before
    // the first row. Without this step aktuellerSchluessel would give 0 and the row actions would
    // do nothing until the user picks a row.
    if (datAnbauplan.hasRecordset() && datAnbauplan.recordset().RecordCount() > 0
        && datAnbauplan.recordset().AbsolutePosition() < 0)
        datAnbauplan.recordset().MoveFirst();
    // This has to follow FormularUebersetzen, which would otherwise set the captions over it.
    if (BetriebsEinstellungen.OEPUL2015M1 != 0)
        for (auto& p : panoev)
            p->setCaption(QStringLiteral(" ") + text(QStringLiteral("Biodiv")));
}

void Anbauplan::AuswahlVorbereiten()
{
    // "0" stands for a table without records. Min and Max over no rows give null, which leaves
    // these values in place, and FilterlistenFuellen then offers the current year.
    ErstesJahr = QStringLiteral("0");
    LetztesJahr = QStringLiteral("0");
    if (DatenOeffnen(QStringLiteral("Anbau"), datTemp,
                     QStringLiteral("Select Min(Jahr) AS Erstes, Max(Jahr) AS Letztes from Anbau"),
                     QStringLiteral("load"), 0, 0)) {
        Recordset& rs = datTemp.recordset();
        const Variant erstes = rs.Fields(QStringLiteral("Erstes")).Value();
        if (!erstes.isNull()) {
            ErstesJahr = QString::number(erstes.toLong());
            LetztesJahr = QString::number(rs.Fields(QStringLiteral("Letztes")).Value().toLong());
        }
    }
    GridSortierung = GespeicherteSortierung(Spalten, grdAnbauplan.name(),
                                            QStringLiteral("Feldstücknummer,Feldstückbezeichnung"));
    const QString jahr = EinstellungLesen(QStringLiteral("FQ"), QStringLiteral("EinstellungJahr"));
    // The code takes "FALSE" as the answer for a setting that was never stored. The year then
    // falls back to the last one with records, and the variant below to 0.
    GewaehltesJahr = jahr != QStringLiteral("FALSE") ? jahr.left(4) : LetztesJahr;
    const QString variante = EinstellungLesen(QStringLiteral("Anbauplan"), QStringLiteral("EinstellungVariante"));
    GewaehlteVariante = variante != QStringLiteral("FALSE") ? variante : QStringLiteral("0");
    CodierungText.clear();
}

void Anbauplan::FilterlistenFuellen()
{
    cbojahr.Clear();
    const QString alle = text(QStringLiteral("Alle"));
    cbojahr.AddItem(alle);
    cbojahr.setItemData(0, 0);
    // Without records the list holds "Alle" and the current calendar year, and that year is
    // chosen, so a first plan can be started.
    if (Val(ErstesJahr) == 0) {
        const int jahr = QDate::currentDate().year();
        cbojahr.AddItem(QString::number(jahr));
        cbojahr.setItemData(1, jahr);
        cbojahr.setListIndex(1);
    } else {
        const int gewaehlt = int(Val(GewaehltesJahr));
        int auswahl = 0;
        // The list reaches one year beyond the records on either side: with records from 2010 to
        // 2012 it offers 2009 to 2013. NeuenPlanBeginnen needs the extra year at the end for the
        // plan that follows the last one. A stored year outside the range leaves the choice on
        // "Alle".
        for (int jahr = int(Val(ErstesJahr)) - 1; jahr <= int(Val(LetztesJahr)) + 1; ++jahr) {
            cbojahr.AddItem(QString::number(jahr));
            cbojahr.setItemData(cbojahr.listCount() - 1, jahr);
            if (jahr == gewaehlt)
                auswahl = cbojahr.listCount() - 1;
        }
        cbojahr.setListIndex(auswahl);
    }

    cboVariante.Clear();
    for (int v = 0; v < Varianten; ++v)
        cboVariante.AddItem(Variantentext(v));
    const int variante = int(Val(GewaehlteVariante));
    // The stored variant is checked against the list, so a number it does not hold falls back to
    // variant 0.
    cboVariante.setListIndex(variante >= 0 && variante < cboVariante.listCount() ? variante : 0);

    cboNutzungsart.Clear();
    cboNutzungsart.AddItem(alle);
    // Nutzungsarten counts "Alle" as well, so seven types follow, numbered 0 to 6. Type 0 stands
    // at position 1, which is why filterLesen subtracts one.
    for (int n = 0; n < Nutzungsarten - 1; ++n)
        // text keys: Anbauplan/Nutzungsart/*/text
        cboNutzungsart.AddItem(text(QStringLiteral("Nutzungsart"), QString::number(n)));
    cboNutzungsart.setListIndex(0);

    cboPraemienstatus.Clear();
    cboPraemienstatus.AddItem(alle);
    for (const char* p : Praemienstati)
        cboPraemienstatus.AddItem(s(p));
    cboPraemienstatus.setListIndex(0);

    // This waits until the year is chosen, because the codings offered are those of the chosen
    // year.
    FilterCodierung();
    for (CheckBox* c : {&chkHauptfrucht, &chkNebenfrucht, &chkZwischenfrucht})
        c->setValue(1);
}

// Refills the coding list with the different codings of the chosen year and restores the choice
// where the year has the same text. If it does not, the list stands on "Alle" and CodierungText is
// emptied, so the next refresh does not filter by a coding that is no longer offered.
void Anbauplan::FilterCodierung()
{
    // The coding is chosen again by its text: the codings of another year stand at other places.
    const QString gewaehlt = cbocodierung.listIndex() > 0 ? cbocodierung.text() : CodierungText;
    // Clearing and presetting the list would start a refresh in the middle of the rebuild. m_ruhe
    // is a counter and not a flag because callers such as ExterneKorrektur have already raised it
    // when they come here; lowering it must not release their hold.
    ++m_ruhe;
    cbocodierung.Clear();
    cbocodierung.AddItem(text(QStringLiteral("Alle")));
    cbocodierung.setItemData(0, 0);
    int auswahl = 0;
    try {
        if (DatenOeffnen(QStringLiteral("Anbau"), datTemp,
                         QStringLiteral("select Codierung1 from Anbau where Jahr = ? Group BY Codierung1 "
                                        "order by Codierung1"),
                         QStringLiteral("load"), -1, -1, QString(), QString(), {Variant(gewaehltesJahrWert())})) {
            Recordset& rs = datTemp.recordset();
            for (int i = 0; i < rs.RecordCount(); ++i) {
                const Variant c = rs.valueAt(i, 0);
                // Records without a coding form a group of their own in the query; an empty entry
                // in the list would be of no use as a filter.
                if (c.isNull() || c.isEmpty())
                    continue;
                cbocodierung.AddItem(c.toString());
                const int pos = cbocodierung.listCount() - 1;
                cbocodierung.setItemData(pos, pos);
                if (!gewaehlt.isEmpty() && c.toString() == gewaehlt)
                    auswahl = pos;
            }
        }
    } catch (const RuntimeError&) {
        // A coding list that cannot be read offers "Alle" alone.
    }
    cbocodierung.setListIndex(auswahl);
    --m_ruhe;
    CodierungText = auswahl > 0 ? cbocodierung.text() : QString();
}

// Shows or hides the focus-area figures of grassland and total by the setting OEPUL2015M1. The
// three numbers are positions in m_kennzahlen. Rows without a share have null pointers for the box
// and its "%" sign, hence the test.
void Anbauplan::felderanzeigen()
{
    const bool zeigen = BetriebsEinstellungen.OEPUL2015M1 != 0;
    for (size_t i : {size_t(6), size_t(7), size_t(9)}) {
        const Kennzahl& k = m_kennzahlen[i];
        for (Control* c : std::initializer_list<Control*>{k.text, k.flaeche, k.ha, k.prozent, k.prozentZeichen})
            if (c)
                c->setVisible(zeigen);
    }
    // The overviews have their full width just when these figures are hidden, so equal values mean
    // that the layout no longer fits. It is rebuilt in that case alone and not on each refresh.
    if (m_uebersichtenGanz == zeigen) {
        m_uebersichtenGanz = !zeigen;
        setLayout(anordnung());
    }
}

// --- filters ---------------------------------------------------------------------------------------------------

void Anbauplan::fruchtartKlick(CheckBox& geklickt)
{
    // With all three boxes off, fruchtartFiltern would add no condition and the list would show
    // every crop kind. So another box is switched on: unticking the main crops as the last one
    // ticks the catch crops, unticking one of the others ticks the main crops. m_ruhe keeps that
    // change from starting a refresh of its own.
    if (chkHauptfrucht.value() == 0 && chkNebenfrucht.value() == 0 && chkZwischenfrucht.value() == 0) {
        ++m_ruhe;
        (&geklickt == &chkHauptfrucht ? chkZwischenfrucht : chkHauptfrucht).setValue(1);
        --m_ruhe;
    }
    Anzeige();
}

// The one entrance to a refresh. During loading, or while code changes several controls under
// m_ruhe, it does nothing; whoever holds it back has to call it again afterwards.
void Anbauplan::Anzeige()
{
    if (LadenAktiv == -1 || m_ruhe > 0) {
        if (LadenAktiv == -1)
            app().screen().setMousePointer(pointer::Default);
        return;
    }
    app().screen().setMousePointer(pointer::Hourglass);
    anzeigen();
    app().screen().setMousePointer(pointer::Default);
}

// Rebuilds the whole window from the current filters. The steps depend on each other: filterLesen
// starts the conditions afresh, uebersichtenFuellen adds the crop kind to them, SummenZeile and
// listeAbfragen use the finished condition, and GreeningAnzeigen reads the rows just loaded.
void Anbauplan::anzeigen()
{
    // Each step reports its own failure and the run goes on with the next, so what can be shown is shown.
    const auto schritt = [this](const auto& tun) {
        try {
            tun();
            return true;
        } catch (const RuntimeError& fehler) {
            AnzeigeFehlerMelden(*this, Formular, fehler);
            return false;
        }
    };
    // The current key, the filter cell being edited and the column are noted before the list is
    // loaded anew, so that the user can go on typing a filter or stay on the same record
    // afterwards.
    const std::int32_t schluessel = aktuellerSchluessel();
    const int filterZelle = grdAnbauplan.filterEditingColumn();
    const int spalte = grdAnbauplan.col();
    filterLesen();
    schritt([this] { uebersichtenFuellen(); });
    schritt([this] { SummenZeile(); });
    schritt([this, schluessel] { listeAbfragen(schluessel); });
    schritt([this] { GreeningAnzeigen(); });
    // The column is set first and the filter cell opened after it, so the cell being typed in has
    // the last word on where the cursor stands.
    if (spalte >= 0 && spalte < grdAnbauplan.columnCount())
        grdAnbauplan.setCol(spalte);
    if (filterZelle >= 0)
        grdAnbauplan.setFilterEditing(filterZelle);
}

void Anbauplan::filterLesen()
{
    const std::int32_t jahr = gewaehltesJahrWert();
    // With "Alle" the title and GewaehltesJahr keep the last single year, and that year is also
    // what onUnload stores.
    if (jahr > 0) {
        GewaehltesJahr = QString::number(jahr);
        setCaption(text(QStringLiteral("Titel")).arg(GewaehltesJahr));
    }
    GewaehlteVariante = QString::number(gewaehlteVarianteWert());
    if (cbocodierung.listIndex() > 0)
        CodierungText = cbocodierung.text();
    else
        CodierungText.clear();

    // The condition that is always true lets each filter be appended with " and ", without asking
    // whether it is the first one.
    FilterAnbau = {QStringLiteral("where 1=1"), {}};
    FilterUebersicht = FilterAnbau;
    // Adds a condition to both filters. The overviews join Anbau with Kulturen, so their fields
    // need the table name: the year 2012 gives " and Jahr = ?" for the list and " and Anbau.Jahr =
    // ?" for the overviews, with 2012 bound to each. The usage type below goes to the list's
    // filter alone, as each overview is fixed to one type.
    const auto beide = [this](const QString& feld, const QString& vergleich, const Variant& wert) {
        FilterAnbau.und(QStringLiteral(" and ") + feld + vergleich, {wert});
        FilterUebersicht.und(QStringLiteral(" and Anbau.") + feld + vergleich, {wert});
    };
    if (jahr > 0)
        beide(QStringLiteral("Jahr"), QStringLiteral(" = ?"), Variant(jahr));
    beide(QStringLiteral("Variante"), QStringLiteral(" = ?"), Variant(gewaehlteVarianteWert()));
    // A usage type keeps the crops of that type; one without crops leaves the list empty.
    if (cboNutzungsart.listIndex() > 0)
        FilterAnbau.und(QStringLiteral(" and Kultur in (select lnummer from Kulturen where Nutzungsart = ?)"),
                        {Variant(cboNutzungsart.listIndex() - 1)});
    // "Alle" takes position 0, so the stored state is the position less one: "F" stands at 2 and
    // is stored as 1.
    if (cboPraemienstatus.listIndex() > 0)
        beide(QStringLiteral("Prämienstatus"), QStringLiteral(" = ?"), Variant(cboPraemienstatus.listIndex() - 1));
    if (cbocodierung.listIndex() > 0)
        beide(QStringLiteral("Codierung1"), QStringLiteral(" = ?"), Variant(cbocodierung.text()));
    // These names run in step with Namensfilter: columns 1, 6 and 8 show these three fields. A
    // change to one array needs the same change in the other.
    const char* const felder[] = {"Feldstückbezeichnung", "Kulturbezeichnung", "Sortebezeichnung"};
    for (int i = 0; i < 3; ++i) {
        const QString text = Trim(grdAnbauplan.filterText(Namensfilter[i]));
        if (!text.isEmpty())
            beide(s(felder[i]), QStringLiteral(" Like ?"), Variant(NamensfilterMuster(text)));
    }
    // Both overviews start from the same conditions; from here on each has its own copy that
    // fruchtartFiltern extends.
    FilterUebersicht2 = FilterUebersicht;
}

// Turns the three boxes into the shortest condition: two ticked boxes exclude the missing kind,
// one asks for its own. With main and secondary crops ticked that is "Frucht<>3". All three ticked
// need no condition, and a record without a crop kind is listed in that case alone, because a
// comparison with null is not true in SQL. It appends to the filters, so it must run once after
// each filterLesen.
void Anbauplan::fruchtartFiltern()
{
    const int h = chkHauptfrucht.value() == 1;
    const int n = chkNebenfrucht.value() == 1;
    const int z = chkZwischenfrucht.value() == 1;
    QString bedingung;
    if (h && n && !z)
        bedingung = QStringLiteral("Frucht<>3");
    else if (h && !n && z)
        bedingung = QStringLiteral("Frucht<>2");
    else if (!h && n && z)
        bedingung = QStringLiteral("Frucht<>1");
    else if (!h && !n && z)
        bedingung = QStringLiteral("Frucht=3");
    else if (!h && n && !z)
        bedingung = QStringLiteral("Frucht=2");
    else if (h && !n && !z)
        bedingung = QStringLiteral("Frucht=1");
    if (bedingung.isEmpty())
        return;
    FilterAnbau.und(QStringLiteral(" and ") + bedingung + QStringLiteral(" "));
    FilterUebersicht.und(QStringLiteral(" and Anbau.") + bedingung + QStringLiteral(" "));
    FilterUebersicht2.und(QStringLiteral(" and Anbau.") + bedingung + QStringLiteral(" "));
}

// The main-crop areas per crop of one usage type; the count column follows the crop-kind boxes, the areas do not.
void Anbauplan::uebersichtenFuellen()
{
    struct Zeile {
        Variant kultur;
        Variant bezeichnung;
        Variant summe;
    };
    std::vector<Zeile> zeilen[2];
    // The conditions are copied before fruchtartFiltern extends them. This keeps the areas and
    // shares independent of the boxes, while the counts further down read the extended filters.
    const Wheretext basis[2] = {FilterUebersicht, FilterUebersicht2};
    Currency* summen[2] = {&SummeAcker, &SummeGruenland};
    const QString feld = QStringLiteral("Anbau.") + flaechenfeld();
    // The index is also the usage type in the query: 0 fills the arable overview and SummeAcker, 1
    // the grassland one and SummeGruenland.
    for (int art = 0; art < 2; ++art) {
        *summen[art] = Currency();
        const QString ende = QStringLiteral(" and Anbau.Frucht=1 and Kulturen.Nutzungsart=") + QString::number(art);
        FormDataSource& quelle = art == 0 ? datAnbauUebersicht : datanbauuebersicht2;
        if (DatenOeffnen(QStringLiteral("Anbau"), quelle,
                         QStringLiteral("select Sum(%1) AS Summe from Kulturen INNER JOIN Anbau ON Kulturen.lnummer = "
                                        "Anbau.Kultur ").arg(feld) + basis[art].text + ende,
                         QStringLiteral("load"), -1, -1, QString(), QString(), basis[art].werte)) {
            const Variant summe = quelle.recordset().Fields(QStringLiteral("Summe")).Value();
            if (!summe.isNull())
                *summen[art] = summe.toCurrency();
        }
        // Without any area there are no rows to show. This also keeps the share below from being
        // divided by a total of zero.
        if (summen[art]->scaled == 0)
            continue;
        DatenOeffnen(QStringLiteral("Anbau"), quelle,
                     QStringLiteral("select Anbau.Kulturbezeichnung, Anbau.Kultur, Sum(%1) AS Summe from Kulturen "
                                    "INNER JOIN Anbau ON Kulturen.lnummer = Anbau.Kultur ").arg(feld)
                         + basis[art].text + ende
                         + QStringLiteral(" GROUP BY Anbau.Kulturbezeichnung, Anbau.Kultur order by "
                                          "Anbau.Kulturbezeichnung"),
                     QStringLiteral("load"), -1, -1, QString(), QString(), basis[art].werte);
        Recordset& rs = quelle.recordset();
        for (int i = 0; i < rs.RecordCount(); ++i)
            zeilen[art].push_back({rs.valueAt(i, 1), rs.valueAt(i, 0), rs.valueAt(i, 2)});
    }

    // From here on the filters carry the crop kind, for the counts below and for the totals line
    // and the list that follow in anzeigen.
    fruchtartFiltern();

    const Wheretext* zaehlfilter[2] = {&FilterUebersicht, &FilterUebersicht2};
    Grid* grids[2] = {&grdAnbauUebersicht, &grdanbauuebersicht2};
    for (int art = 0; art < 2; ++art) {
        // One count query for all rows of the grid, not one per painted cell.
        std::map<std::int32_t, Variant> anzahl;
        // The count asks for main crops on top of the boxes. With the secondary crops alone ticked
        // the condition is both Frucht=2 and Frucht=1, so nothing is counted, and the rows show 0
        // beside their unchanged areas.
        if (!zeilen[art].empty()
            && DatenOeffnen(QStringLiteral("Anbau"), datTemp,
                            QStringLiteral("select Anbau.Kultur, count(Anbau.Teilfläche) AS Anzahl from Anbau ")
                                + zaehlfilter[art]->text + QStringLiteral(" and Anbau.Frucht=1 GROUP BY Anbau.Kultur"),
                            QStringLiteral("load"), -1, -1, QString(), QString(), zaehlfilter[art]->werte)) {
            Recordset& rs = datTemp.recordset();
            for (int i = 0; i < rs.RecordCount(); ++i)
                if (!rs.valueAt(i, 0).isNull())
                    anzahl[rs.valueAt(i, 0).toLong()] = rs.valueAt(i, 1);
        }
        Grid& g = *grids[art];
        g.clearRows();
        for (const Zeile& z : zeilen[art]) {
            Variant flaeche = z.summe;
            Variant anteil;
            // The share is the crop's part of the overview's total: 12.5 ha of 50 ha give 25.00. A
            // crop whose area is null or zero keeps its row, with area and share left blank.
            if (!z.summe.isNull() && !z.summe.isEmpty() && z.summe.toCurrency().scaled != 0) {
                Currency prozent = Currency::fromDouble(z.summe.toDouble() * 100.0 / summen[art]->toDouble());
                anteil = Variant(Runden2(prozent));
            } else {
                flaeche = Variant::null();
            }
            const std::int32_t kultur = z.kultur.isNull() ? 0 : z.kultur.toLong();
            // A crop that the count query did not return has no records under the current boxes
            // and gets 0.
            const auto a = anzahl.find(kultur);
            g.addRow({z.bezeichnung, a == anzahl.end() ? Variant(0) : a->second, z.kultur, flaeche, anteil});
        }
    }
}

// Writes the number of records and their area into the list's footer, below the field piece's name
// and the area. It uses FilterAnbau, which must already hold the crop-kind condition, so that the
// footer agrees with the rows above it.
void Anbauplan::SummenZeile()
{
    const QString feld = flaechenfeld();
    if (!DatenOeffnen(QStringLiteral("Anbau"), datTemp,
                      QStringLiteral("Select Sum(%1) AS flaeche, Count(%1) as Anzahl from Anbau ").arg(feld)
                          + FilterAnbau.text,
                      QStringLiteral("load"), -1, -1, QString(), QString(), FilterAnbau.werte))
        return;
    Recordset& rs = datTemp.recordset();
    const Variant flaeche = rs.Fields(QStringLiteral("Flaeche")).Value();
    // A sum over no rows is null and not 0. The footer then shows its text for an empty list, and
    // the area is cleared so that the one from the previous filter does not remain.
    if (flaeche.isNull()) {
        grdAnbauplan.setFooterText(1, text(QStringLiteral("Summe"), QStringLiteral("leer")));
        grdAnbauplan.setFooterText(3, QString());
        return;
    }
    grdAnbauplan.setFooterText(1, TextZaehlen(Formular, QStringLiteral("Summe"), QStringLiteral("Schläge"),
                                              QStringLiteral("text"), CLng(rs.Fields(QStringLiteral("Anzahl")).Value())));
    grdAnbauplan.setFooterText(3, Format(flaeche, chkM2.value() == 1 ? QStringLiteral("###,##0.0000")
                                                                      : QStringLiteral("###,##0.00")));
}

// Loads the list by the finished filter, returns to the record that was current before and sets
// the buttons by whether there are rows. If that record is no longer listed, the list stands on
// its first row.
void Anbauplan::listeAbfragen(std::int32_t schluessel)
{
    DatenOeffnen(QStringLiteral("Anbau"), datAnbauplan,
                 QStringLiteral("select * from Anbau ") + FilterAnbau.text + QStringLiteral(" order by ") + GridSortierung,
                 QStringLiteral("load"), -1, -1, QString(), QString(), FilterAnbau.werte);
    zurueckAufZeile(schluessel);
    Funktion(datAnbauplan.recordset().RecordCount() > 0 ? -1 : 0);
}

// Both callers raise m_ruhe first, since each of these settings would otherwise start a refresh.
// Year, variant and the texts of the filter cells are not touched; SchlagBearbeiten clears the
// texts itself.
void Anbauplan::andereFilterZuruecksetzen()
{
    cbocodierung.setListIndex(0);
    cboNutzungsart.setListIndex(0);
    cboPraemienstatus.setListIndex(0);
    for (CheckBox* c : {&chkHauptfrucht, &chkNebenfrucht, &chkZwischenfrucht})
        c->setValue(1);
}

// Opens the editor on a given record, whatever the list shows at the moment. It gives false when
// the editor is not registered, when the record cannot be found or read, or when the list cannot
// be brought to it. The filters may already have been changed in that last case.
bool Anbauplan::SchlagBearbeiten(std::int32_t schluessel)
{
    if (!FensterAngemeldet(QStringLiteral("AnbauplanDetails")))
        return false;
    std::int32_t jahr = 0;
    std::int32_t variante = 0;
    try {
        // Year and variant are read from the table directly, because the record may be hidden by
        // the present filters.
        auto rs = Database::open(Betriebspfad())
                      .openRecordset(QStringLiteral("Select Jahr, Variante from Anbau where Lnummer = ?"), {Variant(schluessel)});
        if (rs->IsEOF())
            return false;
        jahr = CLng(Nz(rs->Fields(0).Value(), 0));
        variante = CLng(Nz(rs->Fields(1).Value(), 0));
    } catch (const RuntimeError& fehler) {
        AnzeigeFehlerMelden(*this, Formular, fehler);
        return false;
    }
    ++m_ruhe;
    // A year that the list does not offer leaves the choice as it was; the comparison after the
    // refresh notices that.
    for (int i = 0; i < cbojahr.listCount(); ++i)
        if (cbojahr.itemData(i) == jahr)
            cbojahr.setListIndex(i);
    if (variante >= 0 && variante < cboVariante.listCount())
        cboVariante.setListIndex(variante);
    // The remaining filters are opened as well. Any one of them could still hide the record, and
    // zurueckAufZeile would then not find it.
    andereFilterZuruecksetzen();
    for (int spalte : Namensfilter)
        grdAnbauplan.setFilterText(spalte, QString());
    --m_ruhe;
    Anzeige();
    if (gewaehltesJahrWert() != jahr || !zurueckAufZeile(schluessel))
        return false;
    AnbauLadenNoetig = 1;
    EditKlick();
    return true;
}

// Puts the list on the record with the key; false when it is not listed (the list then stands on its first row).
bool Anbauplan::zurueckAufZeile(std::int32_t schluessel)
{
    // Key 0 means that no record was current; the position is then left alone, and onLoad moves to
    // the first row itself.
    if (schluessel == 0 || !datAnbauplan.hasRecordset())
        return false;
    Recordset& rs = datAnbauplan.recordset();
    if (rs.RecordCount() == 0)
        return false;
    rs.FindFirst(QStringLiteral("lnummer = ?"), {Variant(schluessel)});
    if (!rs.NoMatch())
        return true;
    rs.MoveFirst();
    return false;
}

// Takes -1 for on and 0 for off. With an empty list the row actions and the overviews are off,
// while the assistant depends just on its registration, since it is also the way to a plan that
// has no records yet.
void Anbauplan::Funktion(std::int16_t aktiv)
{
    const bool an = aktiv == -1;
    // The editor opens the current row; until it exists editing stays off.
    cmdEdit.setEnabled(an && FensterAngemeldet(QStringLiteral("AnbauplanDetails")));
    for (Control* c : std::initializer_list<Control*>{&cmdDelete, &cmdTeilen, &cmdZusammenlegen, &cmdNeueKultur,
                                                      &panUebersicht, &grdAnbauUebersicht, &grdanbauuebersicht2})
        c->setEnabled(an);
    cmdAssistent.setEnabled(FensterAngemeldet(QStringLiteral("AnbauplanAssistent")));
}

// Loads the crops' properties and colours and computes the area figures. The rows come from the
// list already loaded, not from a query, so the figures follow each filter, including the usage
// type and the name filters, and listeAbfragen has to run first.
void Anbauplan::GreeningAnzeigen()
{
    const bool m2 = chkM2.value() == 1;
    const QString format = m2 ? QStringLiteral("###,##0.0000") : QStringLiteral("###,##0.00");
    std::map<std::int32_t, GreeningKultur> kulturen;
    // The colours are rebuilt on each refresh, so a crop whose colour was changed or removed shows
    // correctly. The cells take them up with the restyle at the end.
    m_farben.clear();
    if (DatenOeffnen(QStringLiteral("Kulturen"), datTemp,
                     QStringLiteral("select lnummer, Nutzungsart, Kulturgruppe, Greeningfaktor, FarbeKultur from "
                                    "Kulturen"),
                     QStringLiteral("load"), 0, 0)) {
        Recordset& rs = datTemp.recordset();
        for (int i = 0; i < rs.RecordCount(); ++i) {
            const std::int32_t schluessel = rs.valueAt(i, 0).toLong();
            kulturen[schluessel] = {rs.valueAt(i, 1), rs.valueAt(i, 2), rs.valueAt(i, 3)};
            const Variant farbe = rs.valueAt(i, 4);
            if (!farbe.isNull() && !farbe.isEmpty())
                m_farben[schluessel] = OleColor(farbe.toLong());
        }
    }
    std::vector<GreeningZeile> zeilen;
    if (datAnbauplan.hasRecordset()) {
        Recordset& rs = datAnbauplan.recordset();
        // The field positions are looked up once before the loop and not for each row. The area
        // position follows the square-metre box.
        const int kultur = rs.fieldIndex(QStringLiteral("kultur"));
        const int frucht = rs.fieldIndex(QStringLiteral("frucht"));
        const int flaeche = rs.fieldIndex(flaechenfeld());
        const int status = rs.fieldIndex(QStringLiteral("Prämienstatus"));
        const int stillegung = rs.fieldIndex(QStringLiteral("Stillegung"));
        zeilen.reserve(size_t(rs.RecordCount()));
        for (int i = 0; i < rs.RecordCount(); ++i) {
            const Variant k = rs.valueAt(i, kultur);
            // A record without a crop is passed on with key 0 and not left out.
            zeilen.push_back({k.isNull() ? 0 : k.toLong(), rs.valueAt(i, frucht), rs.valueAt(i, flaeche),
                              rs.valueAt(i, status), rs.valueAt(i, stillegung)});
        }
    }
    const bool bio = BetriebsEinstellungen.OEPUL2015M1 != 0;
    const GreeningSummen g = GreeningBerechnen(zeilen, kulturen, gewaehltesJahrWert(), bio);

    const auto flaeche = [&format](NumberBox& box, Currency wert) {
        box.setDisplayFormat(format);
        box.setEditFormat(format);
        box.setValue(Variant(wert));
    };
    const auto prozent = [](NumberBox& box, Currency teil, Currency basis) {
        box.setValue(Variant(GreeningProzent(teil, basis)));
    };
    flaeche(txtAcker, g.acker);
    flaeche(txtGetreide, g.getreide);
    prozent(txtGetreideProzent, g.getreide, g.acker);
    flaeche(txtZwischenfrucht, g.zwischenfrucht);
    prozent(txtZwischenfruchtProzent, g.zwischenfrucht, g.acker);
    flaeche(txtStilllegung, g.stilllegung);
    // With the setting OEPUL2015M1 on, the base of the arable focus area is g.ebp, otherwise the
    // whole arable area. The share in the next line uses the same base, so the "von" row shows
    // what the percentage refers to; the two choices must stay alike.
    flaeche(txtEBP, bio ? g.ebp : g.acker);
    prozent(txtStilllegungProzent, g.stilllegung, bio ? g.ebp : g.acker);
    flaeche(txtgruenland, g.gruenland);
    flaeche(txtebpgruenland, g.ebpGruenland);
    flaeche(txtstilllegunggruenland, g.stilllegungGruenland);
    prozent(txtstilllegungprozentgruenland, g.stilllegungGruenland, g.ebpGruenland);
    flaeche(txtGesamt, g.gesamt);
    flaeche(txtstilllegunggesamt, g.stilllegungGesamt);
    prozent(txtstilllegungprozentgesamt, g.stilllegungGesamt, g.ebpGesamt);
    // The visibility follows after the values, so figures that are hidden are filled too and are
    // right as soon as they are shown.
    felderanzeigen();
    grdAnbauplan.restyle();
}

// --- window events ---------------------------------------------------------------------------------------------

void Anbauplan::onActivate()
{
    if (grdAnbauplan.focusable())
        grdAnbauplan.SetFocus();
    // A request for a new plan arrives as the global NeuAnlegen and is taken up when this window
    // becomes active, whether it was just opened or already there.
    NeuenPlanBeginnen();
}

void Anbauplan::onKeyPress(int& keyAscii)
{
    if (keyAscii != key::Escape)
        return;
    // Zeroing the code uses the key up, so the focused control does not handle Escape as well.
    keyAscii = 0;
    SchliessenKlick();
}

void Anbauplan::onUnload(bool&)
{
    FensterpositionSpeichern(*this, 0);
    // The setting names must match those that AuswahlVorbereiten reads, otherwise the next opening
    // falls back to the last year and variant 0.
    EinstellungSpeichern(QStringLiteral("FQ"), QStringLiteral("EinstellungJahr"), GewaehltesJahr);
    EinstellungSpeichern(QStringLiteral("Anbauplan"), QStringLiteral("EinstellungVariante"), GewaehlteVariante);
}

// --- row actions -----------------------------------------------------------------------------------------------

void Anbauplan::ExterneKorrektur()
{
    // The key is noted before anything is reloaded; afterwards the list would no longer tell which
    // record was current.
    const std::int32_t schluessel = aktuellerSchluessel();
    ++m_ruhe;
    FilterCodierung();
    --m_ruhe;
    Anzeige();
    zurueckAufZeile(schluessel);
}

// Adds a further crop to the current field piece by copying the current record and replacing its
// crop and variety with the built-in "none" entries, for the user to fill in.
void Anbauplan::NeueKulturKlick()
{
    const std::int32_t schluessel = aktuellerSchluessel();
    if (schluessel == 0)
        return;
    try {
        Database db = Database::open(datenbankPfad());
        Transaction ganzOderGarNicht(db);
        if (!DatenOeffnen(QStringLiteral("Anbau"), datTemp, QStringLiteral("select * from Anbau where lnummer = ?"),
                          QStringLiteral("load"), -1, 0, QString(), QString(), {Variant(schluessel)}))
            return;
        Recordset& rs = datTemp.recordset();
        // The same recordset is source and target. The fields set from here on belong to the new
        // record, which is not stored before Update; the commit after it is reached only when none
        // of the steps has failed.
        ZeileKopieren(rs, rs);
        // The record keeps the crop's key, number and name side by side, and the list shows number
        // and name from the record itself. The three must be changed together, as must those of
        // the variety below.
        rs.Fields(QStringLiteral("kultur")).setValue(Variant(StandardKultur));
        rs.Fields(QStringLiteral("kulturnummer")).setValue(Variant::integer(0));
        rs.Fields(QStringLiteral("kulturbezeichnung"))
            .setValue(Variant(EingebauterName(QStringLiteral("Kulturen"), QStringLiteral("keine Kultur"))));
        rs.Fields(QStringLiteral("Sorte")).setValue(Variant(StandardSorte));
        rs.Fields(QStringLiteral("Sortenummer")).setValue(Variant::integer(0));
        rs.Fields(QStringLiteral("SorteBezeichnung"))
            .setValue(Variant(EingebauterName(QStringLiteral("Sorten"), QStringLiteral("keine Sorte"))));
        // The copy starts as a catch crop (3), so its area does not enter the overviews, which sum
        // main crops alone.
        rs.Fields(QStringLiteral("frucht")).setValue(Variant::integer(3));
        rs.Fields(QStringLiteral("aktuell")).setValue(Variant::integer(0));
        rs.Update();
        ganzOderGarNicht.commit();
    } catch (const RuntimeError& fehler) {
        FehlerMelden(app(), QStringLiteral("Anbau"), fehler, Fehlermodus::Speichern);
    }
    ExterneKorrektur();
}

// Opens or shows the editor for the current row. Without a current record, or without a registered
// editor, no window is opened.
void Anbauplan::EditKlick()
{
    WaitCursor warten(app());
    AnbauModus = 3;
    // An editor that opens takes the current row up, whatever the list did since it last closed.
    if (!app().findForm(QStringLiteral("AnbauplanDetails")))
        AnbauLadenNoetig = 1;
    if (aktuellerSchluessel() != 0 && FensterAngemeldet(QStringLiteral("AnbauplanDetails")))
        FensterLaden(app(), QStringLiteral("AnbauplanDetails")).Show();
}

// Measures and plan rows keep the key of their cropping record; deleting it would leave them pointing at nothing.
QStringList Anbauplan::verwendungen(std::int32_t schluessel)
{
    // Collects the places that use the record, one entry per table however many rows refer to it.
    // An empty list means that none of these four tables holds the key. A new table with a field
    // Anbau has to be added here to be respected by the deletion.
    QStringList orte;
    for (const char* tabelle : {"Maßnahmen", "Düngerplandetails", "PSMplandetails", "Saatplandetails"}) {
        if (!DatenOeffnen(s(tabelle), datTemp, QStringLiteral("select Lnummer from [%1] where Anbau = ?").arg(s(tabelle)),
                          QStringLiteral("load"), 0, 0, QString(), QString(), {Variant(schluessel)}))
            continue;
        // text keys: stamm/verwendet/*/text
        const QString ort = TextHolen(QStringLiteral("stamm"), QStringLiteral("verwendet"), s(tabelle),
                                      QStringLiteral("text"));
        // A table without a text of its own is named by its table name, so the message never shows
        // a blank line.
        orte << (ort.isEmpty() ? s(tabelle) : ort);
    }
    return orte;
}

void Anbauplan::LoeschenKlick()
{
    const QString teil = QStringLiteral("löschen");
    const std::int32_t schluessel = aktuellerSchluessel();
    if (schluessel == 0)
        return;
    try {
        // The uses are checked before the question, so the user is not asked to confirm a deletion
        // that would then be refused.
        const QStringList orte = verwendungen(schluessel);
        if (!orte.isEmpty()) {
            app().MsgBox(TextHolen(Formular, Allgemein, teil, QStringLiteral("verwendet")) + QStringLiteral("\n\n")
                             + orte.join(u'\n'),
                         msg::Critical, FehlerTitel);
            return;
        }
        // The second button, No, is the default: pressing Enter by mistake deletes nothing.
        if (app().MsgBox(TextHolen(Formular, Allgemein, teil, QStringLiteral("frage")),
                         msg::YesNo + msg::Question + msg::DefaultButton2, FrageTitel)
            != msg::Yes)
            return;
        if (!DatenOeffnen(QStringLiteral("Anbau"), datTemp, QStringLiteral("Select * from Anbau where lnummer = ?"),
                          QStringLiteral("load"), -1, 0, QString(), QString(), {Variant(schluessel)}))
            return;
        datTemp.recordset().Delete();
    } catch (const RuntimeError& fehler) {
        // Error 3200 has a message of its own, and the list is left as it is. Other errors show
        // their number and description, and the list is still read anew afterwards.
        if (fehler.number() == 3200) {
            app().MsgBox(TextHolen(Formular, Allgemein, teil, QStringLiteral("fehler")), msg::Critical, FehlerTitel);
            return;
        }
        app().MsgBox(TextHolen(Formular, Allgemein, teil, QStringLiteral("fehler0"), std::int16_t(fehler.number()),
                               fehler.description()),
                     msg::Critical, FehlerTitel);
    }
    app().DoEvents();
    ExterneKorrektur();
}

void Anbauplan::AssistentKlick()
{
    if (!FensterAngemeldet(QStringLiteral("AnbauplanAssistent")))
        return;
    Form& assistent = FensterLaden(app(), QStringLiteral("AnbauplanAssistent"));
    assistent.Show();
}

void Anbauplan::SchliessenKlick()
{
    // The editor, the windows for dividing and merging and the assistant are closed before the
    // list, as they work on it. Those that are not open are skipped.
    for (const char* name : {"AnbauplanDetails", "AnbauplanTeilen", "AnbauplanZ", "AnbauplanAssistent"})
        if (Form* f = app().findForm(s(name)))
            f->Unload();
    Unload();
}

void Anbauplan::NeuenPlanBeginnen()
{
    if (NeuAnlegen != -1)
        return;
    // The request is cleared before anything else, so the next activation, for instance when the
    // assistant closes again, does not start another plan.
    NeuAnlegen = 0;
    ++m_ruhe;
    // Proposes the year after the last one of variant 0: with 2012 as the last, 2013 is chosen. If
    // there is no such record or the year is not listed, the last entry of the year list stays
    // chosen.
    int auswahl = cbojahr.listCount() - 1;
    if (DatenOeffnen(QStringLiteral("Anbau"), datTemp, QStringLiteral("Select Max(Jahr) AS Letztes from Anbau where "
                                                                      "Variante = 0"),
                     QStringLiteral("load"), -1, -1)) {
        const Variant letztes = datTemp.recordset().Fields(QStringLiteral("Letztes")).Value();
        if (!letztes.isNull())
            for (int i = 0; i < cbojahr.listCount(); ++i)
                if (cbojahr.itemData(i) == letztes.toLong() + 1)
                    auswahl = i;
    }
    // Year and variant are set with refreshes held back; the single Anzeige then shows the new
    // year before the assistant opens over it.
    cbojahr.setListIndex(auswahl);
    cboVariante.setListIndex(0);
    --m_ruhe;
    Anzeige();
    AssistentKlick();
}

void Anbauplan::TeilenKlick()
{
    WaitCursor warten(app());
    // Dividing needs a current record, so the window does not open on an empty list.
    if (aktuellerSchluessel() == 0)
        return;
    Form& teilen = app().form<AnbauplanTeilen>();
    teilen.Show();
    app().activate(teilen);
}

void Anbauplan::ZusammenlegenKlick()
{
    WaitCursor warten(app());
    // Partner gives 0 when there is nothing the current record could be merged with. The user then
    // gets the two-part explanation, and the merging window stays closed.
    if (AnbauplanZ::Partner(*this) == 0) {
        app().MsgBox(TextHolen(Formular, Allgemein, QStringLiteral("zusammenlegen"), QStringLiteral("fehler1"))
                         + QStringLiteral("\n\n")
                         + TextHolen(Formular, Allgemein, QStringLiteral("zusammenlegen"), QStringLiteral("fehler2")),
                     msg::Critical, FehlerTitel);
        return;
    }
    Form& z = app().form<AnbauplanZ>();
    z.Show();
    app().activate(z);
}

} // namespace fq
