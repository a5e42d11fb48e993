/*
 * Builds and runs the editor window for one plan of any kind; the Planart it is given decides
 * which controls exist, which tables are read and which limits apply. The plan lives in `modell`,
 * and the window shows one plot of it, `AktuellerSchlag`, through a fixed set of line slots that
 * `m_block` moves over the plot's lines. Data goes from the model to the controls in felderanzeige
 * and back in FelderSpeichern, so entries must be stored before the plot, the line count or the
 * plan changes. Leaving a field runs its check, which stores the value, redraws the line's derived
 * figures and then calls summe. The sums read the shown boxes for lines in a slot and the model
 * for the others. Nothing reaches the database before OK, except that a new plan is first written
 * by the wizard and then loaded like an existing one.
 */
#include "planning/Planeditor.h"

#include "data/Datenpfad.h"
#include "data/Datenzugriff.h"
#include "data/Stammnamen.h"
#include "data/Tabellenmeldung.h"
#include "measures/Massnahmenrechnung.h"
#include "planning/Planassistent.h"
#include "planning/Planliste.h"
#include "planning/Planstatus.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "ui/EscWaechter.h"
#include "ui/Fensterposition.h"
#include "ui/Fensterwaechter.h"
#include "ui/Globals.h"
#include "ui/Texte.h"
#include "ui/Uebersetzung.h"

#include <QDate>
#include <map>
#include <optional>

// The windows of every kind of plan build on these controls.
// text form: DuengerplanungDetails, PSMPlanungDetails, SaatgutPlanungDetails

namespace fq {

namespace {

QString u8(const char* t) { return QString::fromUtf8(t); }

// OLE colours hold blue, green and red from the high byte down: C0, FF, FF is a light yellow. It
// marks the quantity box whose value is stored; the white one is derived.
constexpr OleColor Gelb = 0x00C0FFFFu;
constexpr OleColor Weiss = 0x00FFFFFFu;
const QString Zahlenmaske = QStringLiteral("###,###,##0.00");

// An empty or null box counts as 0, so sums and range checks can use it directly. A check that
// must tell empty from 0 has to look at value() itself, as nummerPruefen does.
double wert(const NumberBox& b) { return b.value().isNull() || b.value().isEmpty() ? 0.0 : CDbl(b.value()); }

// One column of the plot grid: its head, the field it shows and its width. An empty field name
// makes a column without data.
struct Spalte {
    const char* ueberschrift;
    const char* feld;
    int breite;
};
// The position in this list is the column index used further down: 2 is the part, 3 the area, 4
// the colour column, 5 the crop number, 9 the crop kind, 11 the yield level, 14 the premium
// status. A column added in the middle shifts the indexes in the constructor, in the cell style
// handler and in the footers.
constexpr Spalte Schlagspalten[] = {
    {"Nr.", "Feldstücknummer", 450},   {"Feldstück", "Feldstückbezeichnung", 2200}, {"Teil", "Teil", 450},
    {"Fläche", "Teilfläche", 700},      {"F.", "", 300},                             {"Nr.", "Kulturnummer", 450},
    {"Kultur", "Kulturbezeichnung", 1500}, {"Nr.", "Sortenummer", 450},             {"Sorte", "Sortebezeichnung", 1650},
    {"HF", "Frucht", 400},              {"Ertragserw.", "Erntegutmenge", 1000},     {"Stufe", "Ertragserwartung", 700},
    {"Faktor", "Faktor", 600},          {"Code", "Codierung1", 700},                {"Pr.St.", "Prämienstatus", 600},
    {"Anmerkung", "Anmerkung", 2000},
};

// Turns pairs of code and text into the grid's value items, which show the text in place of the
// stored number.
std::vector<ValueItem> texte(std::initializer_list<std::pair<int, const char*>> werte)
{
    std::vector<ValueItem> v;
    for (const auto& [zahl, text] : werte)
        v.push_back({Variant(zahl), u8(text)});
    return v;
}

} // namespace

// One line slot. Its controls share their names with the other slots and differ by the index r.
// The item box looks up either the varieties of the plot's crop or the kind's own item table;
// apart from this the two cases use the same control and the same handlers.
Planreihe::Planreihe(Form* f, int r, const Planart& art)
    : txtausbringdatum(f, QStringLiteral("txtausbringdatum"), r),
      datduenger(f, QStringLiteral("datdünger%1").arg(r)),
      cboduenger(f, u8("cbodünger"), r),
      txtEinheit(f, QStringLiteral("txtEinheit"), r),
      txtEinheitHa(f, QStringLiteral("txtEinheitHa"), r),
      txtEinheitSchlag(f, QStringLiteral("txtEinheitSchlag"), r),
      txtKostenEinheit(f, QStringLiteral("txtKostenEinheit"), r),
      txtKostenHa(f, QStringLiteral("txtKostenHa"), r),
      cboopt(f, QStringLiteral("cboopt"), r),
      posten(cboduenger, datduenger,
             art.postenDerKultur
                 ? SortenDerKultur()
                 : Verweisart{art.postentabelle, u8("bezeichnung"), u8("Bezeichnung"), u8("Lnummer"), true, 3})
{
    // Only kinds with a stage field get this box. For the others the pointers stay null, so code
    // that touches the stage tests `cbostufe` or `stufe` first.
    if (!art.stufenfeld.isEmpty()) {
        datstufe = std::make_unique<FormDataSource>(f, QStringLiteral("datstufe%1").arg(r));
        cbostufe = std::make_unique<LookupCombo>(f, QStringLiteral("cbostufe"), r);
        stufe = std::make_unique<Verweiscombo>(*cbostufe, *datstufe, SaatstufenVerweis());
    }
    if (art.naehrstoffe) {
        txtnaehrstoffe = std::make_unique<TextBox>(f, u8("txtnährstoffe"), r);
        txtnaehrstoffe->setLocked(true);
        txtnaehrstoffe->setTabStop(false);
        // The order is that of the nutrient arrays in figurenZeigen and bilanzSumme: nitrogen
        // nLager, nFeld and nJahr, then p and k. Changing it here alone would put figures under
        // the wrong heads.
        const char* namen[5] = {"txtnl", "txtnf", "txtnj", "txtp", "txtk"};
        for (std::size_t i = 0; i < 5; ++i) {
            naehrstoffe[i] = std::make_unique<NumberBox>(f, u8(namen[i]), r);
            naehrstoffe[i]->setDisplayFormat(u8("###,##0.00"));
            naehrstoffe[i]->setAlignment(Alignment::Right);
            naehrstoffe[i]->setLocked(true);
            naehrstoffe[i]->setTabStop(false);
        }
    }
    for (NumberBox* b : {&txtEinheitHa, &txtKostenEinheit, &txtKostenHa})
        b->setDisplayFormat(u8("###,##0.00"));
    txtEinheitSchlag.setDisplayFormat(Zahlenmaske);
    for (NumberBox* b : {&txtEinheitHa, &txtEinheitSchlag, &txtKostenEinheit, &txtKostenHa})
        b->setAlignment(Alignment::Right);
    // The unit and the costs per hectare are results that figurenZeigen writes, so they are locked
    // and skipped by the Tab key.
    for (Control* c : std::initializer_list<Control*>{&txtEinheit, &txtKostenHa}) {
        c->setLocked(true);
        c->setTabStop(false);
    }
    cboopt.setStyle(2);
    // A plain combo box: the translation gives it no columns.
    cboopt.setTag(QStringLiteral("0"));
}

// The nutrient balance: three head panels, the row captions and a sparse grid of locked boxes,
// addressed by column and row. The boxes are filled in two steps, the rows that depend on the plot
// alone by SchlagSumme and the rows that depend on the planned lines by bilanzSumme.
Bilanzblock::Bilanzblock(Form* f)
    : panBilanz(f, u8("panBilanz")),
      panentzug(f, u8("panentzug")),
      panbodenuntersuchung(f, u8("panbodenuntersuchung")),
      panvorfruchtwirkung(f, u8("panvorfruchtwirkung")),
      panernterueckstaende(f, u8("panernterückstände")),
      pansumme(f, u8("pansumme")),
      panausgebracht(f, u8("panausgebracht")),
      panRestbedarf(f, u8("panRestbedarf")),
      panUngewogen(f, u8("panUngewogen"))
{
    panBilanz.setCaption(u8(" Berechnung des Nährstoffbedarfes (Nährstoffe in kg / ha)"));
    const char* spalten[3] = {"N", "P2O5", "K2O"};
    for (std::size_t i = 0; i < 3; ++i) {
        panSpalte[i] = std::make_unique<Panel>(f, u8("panSpalte"), int(i));
        panSpalte[i]->setCaption(u8(spalten[i]));
    }
    // This caption and the next two are starting values; SchlagSumme replaces them with the texts
    // of the balance it calculated.
    panentzug.setCaption(u8(" Bedarf für"));
    panbodenuntersuchung.setCaption(u8(" Zu/Abschläge lt. Bodenuntersuchung"));
    panvorfruchtwirkung.setCaption(u8(" Vorfruchtwirkung "));
    panernterueckstaende.setCaption(u8(" Ernterückstände"));
    pansumme.setCaption(u8(" Summe Bedarf"));
    panausgebracht.setCaption(u8(" Summe bereits ausgebracht"));
    panRestbedarf.setCaption(u8(" Restbedarf:"));
    // The note of the fertilisers without weight takes the room beside the remaining need, in lines.
    panUngewogen.setWordWrap(true);
    // The rows each column has: N ab Lager the need rows and 5, 7; N feldfallend 5, 7; N jahreswirksam 5 to 7.
    const char* namen[5] = {"txtnl1", "txtnf1", "txtnj1", "txtp1", "txtk1"};
    // The rows are 0 need, 1 soil, 2 previous crop, 3 residues, 4 sum of the need, 5 planned, 6
    // remaining need and 7 already applied. A pair not listed has no box, for example column 0 in
    // row 6, because the remaining nitrogen is shown in column 2.
    const std::vector<int> zeilen[5] = {{0, 1, 2, 3, 4, 5, 7}, {5, 7}, {5, 6, 7}, {0, 1, 2, 3, 4, 5, 6, 7},
                                        {0, 1, 2, 3, 4, 5, 6, 7}};
    for (std::size_t s = 0; s < 5; ++s)
        for (int z : zeilen[s]) {
            auto b = std::make_unique<NumberBox>(f, u8(namen[s]), z);
            b->setDisplayFormat(u8("###,##0.00"));
            b->setAlignment(Alignment::Right);
            b->setLocked(true);
            b->setTabStop(false);
            zellen[s][std::size_t(z)] = std::move(b);
        }
}

// Creates the controls the kind needs, connects their events and lays them out. The data paths and
// the plan itself follow in onLoad and onActivate.
Planeditor::Planeditor(Application& app, const Planart& art)
    : Form(app, art.editor),
      modell(art),
      datschlaege(this, u8("datschläge")),
      panNummer(this, QStringLiteral("panNummer")),
      txtNummer(this, QStringLiteral("txtNummer")),
      panBezeichnung(this, QStringLiteral("panBezeichnung")),
      txtBezeichnung(this, QStringLiteral("txtBezeichnung")),
      panDatum(this, QStringLiteral("panDatum")),
      txtDatum(this, QStringLiteral("txtDatum")),
      panErntejahrText(this, QStringLiteral("panErntejahrText")),
      panerntejahr(this, QStringLiteral("panerntejahr")),
      grdschlaege(this, u8("grdschläge")),
      panUebersicht(this, QStringLiteral("panUebersicht")),
      grduebersicht(this, u8("grdübersicht")),
      vsb1(this, QStringLiteral("vsb1")),
      panBottomBezeichnung(this, QStringLiteral("panBottomBezeichnung")),
      txtKostenSumme(this, QStringLiteral("txtKostenHa"), 6),
      cmdMehrfach(this, QStringLiteral("cmdMehrfach")),
      cmdLoeschen(this, QStringLiteral("cmdLoeschen")),
      cmdOK(this, QStringLiteral("cmdOK")),
      cmdAbbrechen(this, QStringLiteral("cmdAbbrechen")),
      m_art(art),
      m_block(vsb1, ZEILEN)
{
    setCaption(art.editortitel);
    setMdiChild(true);
    setMinimumSize(15300, 8800);
    // The form sees key presses before the focused control does, so Escape reaches onKeyPress from
    // whichever field has the focus.
    setKeyPreview(true);
    panNummer.setCaption(QStringLiteral(" Nummer:"));
    panBezeichnung.setCaption(QStringLiteral(" Bezeichnung:"));
    panDatum.setCaption(QStringLiteral(" Erstellungsdatum:"));
    panErntejahrText.setCaption(QStringLiteral(" Erntejahr:"));
    panerntejahr.setCaption(QString());
    txtNummer.setDisplayFormat(QStringLiteral("##0"));
    txtNummer.setAlignment(Alignment::Right);
    txtBezeichnung.setMaxLength(30);
    // text keys: */panUebersicht//text
    panUebersicht.setCaption(beschriftung(QStringLiteral("panUebersicht"), QStringLiteral("text")));
    panBottomBezeichnung.setCaption(QStringLiteral(" Summe geplant:"));
    // The total carries the control name of the lines' cost boxes with the index 6, so its index
    // must differ from those of the slots, 0 to ZEILEN - 1.
    txtKostenSumme.setDisplayFormat(QStringLiteral("###,##0.00"));
    txtKostenSumme.setAlignment(Alignment::Right);
    txtKostenSumme.setLocked(true);
    txtKostenSumme.setTabStop(false);
    cmdMehrfach.setCaption(QStringLiteral("&Neue Zeile"));
    cmdLoeschen.setCaption(QStringLiteral("Zeile &Löschen"));
    cmdOK.setCaption(QStringLiteral("&OK"));
    cmdAbbrechen.setCaption(QStringLiteral("&Abbrechen"));

    // The plot grid is for choosing only: its rows come from the cropping records, and changing
    // the row changes the plot whose lines are edited below.
    grdschlaege.setDataSource(&datschlaege);
    grdschlaege.setAllowUpdate(false);
    grdschlaege.setAllowAddNew(false);
    grdschlaege.setAllowDelete(false);
    for (const Spalte& s : Schlagspalten)
        grdschlaege.addColumn(u8(s.ueberschrift), u8(s.feld), s.breite);
    grdschlaege.column(2).numberFormat = QStringLiteral("##0");
    // Part 0 means that the field is not divided, and it is shown as an empty cell instead of a 0.
    grdschlaege.column(2).valueItems = {{Variant(0), QString()}};
    grdschlaege.column(3).numberFormat = QStringLiteral("##0.00");
    // The crop kind and the yield level show their words of the current language; the premium status its codes.
    const auto woerter = [this](const QString& eigenschaft, int anzahl) {
        std::vector<ValueItem> v;
        // The codes start at 1 and the number itself is the last part of the text key, so a
        // further code needs a text row of its own.
        for (int i = 1; i <= anzahl; ++i)
            // text keys: */grdschläge/*/*
            v.push_back({Variant(i), beschriftung(u8("grdschläge"), eigenschaft, QString::number(i))});
        return v;
    };
    grdschlaege.column(9).valueItems = woerter(QStringLiteral("frucht"), 3);
    grdschlaege.column(10).numberFormat = QStringLiteral("###,##0.00");
    grdschlaege.column(11).valueItems = woerter(QStringLiteral("stufe"), 5);
    // These codes start at 0 and are the same in every language, so they stand here as literals.
    grdschlaege.column(14).valueItems =
        texte({{0, "A"}, {1, "F"}, {2, "N"}, {3, "T"}, {4, "GI"}, {5, "D"}, {6, "FW"}, {7, "FG"}});
    for (int c : {0, 2, 3, 5, 7, 10, 12})
        grdschlaege.column(c).alignment = Alignment::Right;
    grdschlaege.columnsChanged();
    // Laden fills the footers: the number of plots under column 1 and their total area under
    // column 3.
    grdschlaege.setColumnFooters(true);

    // The overview's columns have no data field: their heads are the rows of their German captions.
    const auto uebersichtsspalte = [this](const char* kopf, int breite) -> GridColumn& {
        // text keys: */grdübersicht/*/spalte
        return grduebersicht.addColumn(beschriftung(u8("grdübersicht"), QStringLiteral("spalte"), u8(kopf)), QString(),
                                       breite);
    };
    uebersichtsspalte("Nr.", 400).alignment = Alignment::Right;
    // The sample farm's names stand whole ("Ammonsulfatsalpeter 26+13S", "BEISPIEL Herbizid Getreide"); the seed
    // plans' overview shares its row with the wider lines of the seed stages.
    uebersichtsspalte("Bezeichnung", art.naehrstoffe ? 2850 : !art.stufenfeld.isEmpty() ? 1900 : 2550);
    uebersichtsspalte("Einheit", 600);
    // The extra column has to match the extra cell in uebersichtFuellen: a row has five cells for
    // kinds with nutrients and four for the others.
    if (art.naehrstoffe)
        uebersichtsspalte("Anfall (WD)", 1250).alignment = Alignment::Right;
    uebersichtsspalte("geplante Menge", 1250).alignment = Alignment::Right;
    grduebersicht.columnsChanged();
    grduebersicht.setAllowUpdate(false);
    grduebersicht.setRecordSelectors(false);

    // The line heads stand without a leading blank: the code sets them from the rows "text" of their indexes.
    const auto kopftext = [this](int i) { return beschriftung(QStringLiteral("panKopf"), QStringLiteral("text"), QString::number(i)); };
    // The line heads form one control array: 0 to 7 exist for every kind, 8 is the stage, 9 to 14
    // are the nutrient heads, 15 and 16 the two heads above them. The index is also the part of
    // the text key, so it cannot be renumbered without the texts.
    for (int i = 0; i < 8; ++i) {
        panKopf[std::size_t(i)] = std::make_unique<Panel>(this, QStringLiteral("panKopf"), i);
        // text keys: */panKopf/*/text
        panKopf[std::size_t(i)]->setCaption(kopftext(i));
    }
    if (!art.stufenfeld.isEmpty()) {
        panKopfStufe = std::make_unique<Panel>(this, QStringLiteral("panKopf"), 8);
        // text keys: */panKopf/*/text
        panKopfStufe->setCaption(kopftext(8));
    }
    // The slots are created once and stay for the life of the window. Scrolling moves other lines
    // of the plot into them and creates no controls.
    for (int r = 0; r < ZEILEN; ++r) {
        reihen[std::size_t(r)] = std::make_unique<Planreihe>(this, r, art);
        reiheAnschliessen(r);
    }
    // Everything in this branch exists only for kinds with nutrients. Later code tests `bilanz`,
    // `chkgw` or `panoepul` for null instead of asking the kind again.
    if (art.naehrstoffe) {
        for (std::size_t i = 0; i < 6; ++i) {
            panKopfNaehrstoffe[i] = std::make_unique<Panel>(this, QStringLiteral("panKopf"), int(9 + i));
            // text keys: */panKopf/*/text
            panKopfNaehrstoffe[i]->setCaption(kopftext(int(9 + i)));
        }
        panKopfProzent = std::make_unique<Panel>(this, QStringLiteral("panKopf"), 15);
        // text keys: */panKopf/*/text
        panKopfProzent->setCaption(kopftext(15));
        panKopfKgHa = std::make_unique<Panel>(this, QStringLiteral("panKopf"), 16);
        // text keys: */panKopf/*/text
        panKopfKgHa->setCaption(kopftext(16));
        chkgw = std::make_unique<CheckBox>(this, QStringLiteral("chkgw"));
        chkgw->setCaption(u8("als Bedarfsplanung für GW2010 verwenden"));
        chkgw->onGotFocus = [this] { m_pruefung.arm(); };
        panoepul = std::make_unique<Panel>(this, u8("panöpul"));
        bilanz = std::make_unique<Bilanzblock>(this);
    }

    // text keys: the field check's, of this window
    m_pruefung.textquelle = [this](const QString& element, const QString& eigenschaft) {
        return beschriftung(element, eigenschaft);
    };
    // The block knows slots and entry numbers but neither controls nor plan lines. These five
    // functions do that part for it: fill a slot, read it back, lock or unlock it, check the
    // entries and renew the sums.
    m_block.zeigen = [this](int r, int e) { reiheZeigen(r, e); };
    m_block.uebernehmen = [this](int r, int e) { reiheUebernehmen(r, e); };
    m_block.sperren = [this](int r, bool gesperrt) { reiheSperren(r, gesperrt); };
    m_block.pruefen = [this] { return Kontrolle(); };
    m_block.berechnen = [this] { summe(); };

    // --- header ---------------------------------------------------------------------------------------------
    txtNummer.onGotFocus = [this] { m_pruefung.arm(); };
    txtNummer.onLostFocus = [this] { nummerPruefen(); };
    // A value the number box itself refuses is reported by the same checker as a failed check, so
    // the user meets one kind of message.
    txtNummer.onRangeError = [this] { m_pruefung.melden(*this, txtNummer, nullptr, 0); };
    txtNummer.onKeyPress = [this](int& k) { enter(k, txtBezeichnung); };
    txtBezeichnung.onGotFocus = [this] {
        m_pruefung.arm();
        TextMarkieren(txtBezeichnung);
    };
    txtBezeichnung.onLostFocus = [this] { bezeichnungPruefen(); };
    txtBezeichnung.onKeyPress = [this](int& k) { enter(k, grdschlaege); };
    grdschlaege.onGotFocus = [this] { m_pruefung.arm(); };
    grdschlaege.onLostFocus = [this] { m_pruefung.arm(); };
    grdschlaege.onRowColChange = [this](int, int) { schlagGewechselt(); };
    grdschlaege.onKeyPress = [this](int& k) {
        // With Enter as Tab the key goes from the grid into the first line. If the first slot is
        // locked, because there is no line, the key is still used up and the focus stays in the
        // grid.
        if (k == key::Return && EnterAlsTab == 1) {
            k = 0;
            if (!m_block.gesperrt(0))
                reihe(0).cboduenger.SetFocus();
        }
    };
    grdschlaege.setFetchRowStyle(false);

    cmdMehrfach.onClick = [this] { neueZeile(); };
    // The line being left is the one the delete drops: its entry is not checked on the way to the button.
    cmdLoeschen.setCausesValidation(false);
    cmdLoeschen.onClick = [this] { zeileLoeschen(); };
    cmdOK.onClick = [this] { okKlick(); };
    // Cancel must not set off the check of the field being left. The button therefore takes no
    // focus when clicked, and pressing the mouse disarms the checks before the click arrives.
    cmdAbbrechen.setTakesFocusOnClick(false);
    cmdAbbrechen.onMouseDown = [this](int, int, int, int) { m_pruefung.disarm(); };
    cmdAbbrechen.onClick = [this] { abbrechen(); };

    using namespace layout;
    // The rows of one common table, from top to bottom. Heads, lines and balance share its
    // columns, so the spans and gaps of every row have to add up to the same places.
    std::vector<LayoutNode> tabelle;
    // The fertiliser plans' need rows stand above the lines, in the columns of their nutrients per hectare; the
    // captions cover the nine columns before them.
    constexpr int vorne = 9;
    // The columns of the seed stage and of the nutrient ratio, as wide as their captions ("Saatstufe",
    // "N  ( %A,  %J )   :   P  :   K"); the stage's head is as long as the language writes it ("Szaporítási fok"),
    // and the ratio's head has room to spare, so that it stays whole beside the unit's head also in a desktop font a
    // point larger than the one the window is laid out in.
    const int Stufenbreite = panKopfStufe ? std::max(10, int(panKopfStufe->caption().trimmed().size()) + 1) : 10;
    constexpr int Naehrstoffbreite = 28;
    // The item column shows a product's number and name ("2 BEISPIEL Herbizid Mais") and a new line's placeholder
    // whole ("0 kein Pflanzenschutzmittel"); the columns of the quantity and of the price per unit give up the room,
    // so that the editor still fits beside the task pane.
    constexpr int Postenbreite = 32;
    // The fertiliser plans' wider rows take narrower item and quantity columns, so that they fit the screen.
    const auto breite = [duenger = bool(bilanz)](int spalte, int normal) {
        // The widths by column in the order of the line heads. The item column, for example, is 24
        // wide here and 32 for the other kinds.
        constexpr int schmal[8] = {10, 24, 5, 9, 12, 3, 7, 8};
        return duenger ? schmal[spalte] : normal;
    };
    if (bilanz) {
        Bilanzblock& b = *bilanz;
        const auto n = [&b](int spalte, int z) { return cell(*b.zelle(spalte, z), 1, 7); };
        // A fertiliser line has 14 columns, nine before the nutrients and five for them. Nine for
        // the caption, a gap of two and three heads make 14, so N, P2O5 and K2O stand over the
        // columns 12 to 14.
        tabelle.push_back(row({cell(b.panBilanz, vorne), gap(2), cell(*b.panSpalte[0], 1, 7), cell(*b.panSpalte[1], 1, 7),
                               cell(*b.panSpalte[2], 1, 7)}));
        Panel* titel[5] = {&b.panentzug, &b.panbodenuntersuchung, &b.panvorfruchtwirkung, &b.panernterueckstaende,
                           &b.pansumme};
        // The need has one nitrogen figure, held in the boxes of column 0. It is placed after the
        // gap of two, under the N head, and so above the nitrogen that works in the year.
        for (int z = 0; z < 5; ++z)
            tabelle.push_back(row({cell(*titel[z], vorne), gap(2), n(0, z), n(3, z), n(4, z)}));
        // The applied amounts have all five nutrients, so no gap is needed: nine and five make 14.
        tabelle.push_back(row({cell(b.panausgebracht, vorne), n(0, 7), n(1, 7), n(2, 7), n(3, 7), n(4, 7)}));
    }
    if (bilanz)
        tabelle.push_back(row({gap(2), cell(*panKopfProzent, 1, Naehrstoffbreite), gap(6), cell(*panKopfKgHa, 5)}));
    // The heads' and the lines' columns: date, item, unit, per hectare, per plot, option, price per unit, per hectare.
    const int breiten[8] = {10, Postenbreite, 5, 9, 12, 3, 8, 10};
    {
        std::vector<LayoutNode> k;
        // The stage or the nutrient ratio comes directly after the item, at index 1. The lines
        // below insert their box at the same place; if only one of the two loops changed, the
        // heads would stand over the wrong fields.
        for (int i = 0; i < 8; ++i) {
            k.push_back(cell(*panKopf[std::size_t(i)], 1, breite(i, breiten[i])));
            if (i == 1 && panKopfStufe)
                k.push_back(cell(*panKopfStufe, 1, Stufenbreite));
            if (i == 1 && bilanz)
                k.push_back(cell(*panKopfNaehrstoffe[0], 1, Naehrstoffbreite));
        }
        if (bilanz)
            for (std::size_t i = 1; i < 6; ++i)
                k.push_back(cell(*panKopfNaehrstoffe[i], 1, 7));
        else
            k.push_back(gap());
        tabelle.push_back(row(std::move(k)));
    }
    for (int r = 0; r < ZEILEN; ++r) {
        Planreihe& z = reihe(r);
        std::vector<LayoutNode> zelle{cell(z.txtausbringdatum, 1, 10), cell(z.cboduenger, 1, breite(1, Postenbreite))};
        if (z.cbostufe)
            zelle.push_back(cell(*z.cbostufe, 1, Stufenbreite));
        if (z.txtnaehrstoffe)
            zelle.push_back(cell(*z.txtnaehrstoffe, 1, Naehrstoffbreite));
        const std::initializer_list<Control*> rest{&z.txtEinheit, &z.txtEinheitHa, &z.txtEinheitSchlag, &z.cboopt,
                                                   &z.txtKostenEinheit, &z.txtKostenHa};
        // The date and the item are already placed, so the remaining controls begin at width index
        // 2. The stage and the ratio have widths of their own and do not count here.
        int spalte = 2;
        for (Control* c : rest) {
            zelle.push_back(cell(*c, 1, breite(spalte, breiten[spalte])));
            ++spalte;
        }
        // For kinds without nutrients the five pointers are null and add no cells.
        for (const auto& b : z.naehrstoffe)
            if (b)
                zelle.push_back(cell(*b, 1, 7));
        tabelle.push_back(row(std::move(zelle)));
    }
    if (bilanz) {
        Bilanzblock& b = *bilanz;
        // The sum's caption is wider than the option and price columns under which it ends: it takes the column
        // of the quantity per plot as well, so that those two columns keep the width of their fields and the
        // editor stands whole in the work area at 1366 × 768.
        std::vector<LayoutNode> summen{gap(vorne - 4), cell(panBottomBezeichnung, 3), cell(txtKostenSumme, 1, 9)};
        // The gap of five, the caption over three and the total make nine columns, so the planned
        // nutrients in row 5 stand exactly under those of the lines.
        for (int s = 0; s < 5; ++s)
            summen.push_back(cell(*b.zelle(s, 5), 1, 7));
        tabelle.push_back(row(std::move(summen)));
        // Six for the note, two for the caption and a gap of three make eleven. The remaining need
        // then falls into the columns 12 to 14, under nitrogen of the year, P and K.
        tabelle.push_back(row({cell(b.panUngewogen, vorne - 3), cell(b.panRestbedarf, 2), gap(3), cell(*b.zelle(2, 6), 1, 7),
                               cell(*b.zelle(3, 6), 1, 7), cell(*b.zelle(4, 6), 1, 7)}));
        setLayout(column({
            row({field(panNummer, txtNummer, 5), field(panBezeichnung, txtBezeichnung, 30), field(panDatum, txtDatum, 10),
                 field(panErntejahrText, panerntejahr, 6), stretch()}),
            row({item(*chkgw), item(*panoepul, 0, 22), stretch()}),
            row({item(grdschlaege, 1, 0, 6), group(panUebersicht, {item(grduebersicht, 1, 78, 6)})}),
            // The need rows, the lines and their sums close together, so that the editor stands whole in the
            // work area at 1366 × 768.
            row({denseTable(std::move(tabelle)), item(vsb1), stretch()}),
            buttons({&cmdMehrfach, &cmdLoeschen, &cmdOK, &cmdAbbrechen}),
        }));
        // The fertiliser layout is complete here; the rest of the constructor lays out the kinds
        // without a balance. Code that every kind needs has to stand before this branch.
        return;
    }
    // The sum stands under the costs per hectare, its caption over the three columns before it.
    const int vorKostenHa = panKopfStufe ? 8 : 7;
    // The seed plans' stage column takes room from the overview beside the lines, so that the editor still fits
    // beside the task pane.
    const int uebersichtsbreite = panKopfStufe ? 52 : 63;
    // With a stage eight columns stand before the costs per hectare: a gap of five and the caption
    // over three. Without it there are seven, so the gap is four.
    tabelle.push_back(row({gap(vorKostenHa - 3), cell(panBottomBezeichnung, 3), cell(txtKostenSumme, 1, 10)}));
    setLayout(column({
        row({field(panNummer, txtNummer, 5), field(panBezeichnung, txtBezeichnung, 30), field(panDatum, txtDatum, 10),
             field(panErntejahrText, panerntejahr, 6), stretch()}),
        item(grdschlaege, 1, 0, 9),
        row({table(std::move(tabelle)), item(vsb1), group(panUebersicht, {item(grduebersicht, 1, uebersichtsbreite, 6)}, 1)}),
        buttons({&cmdMehrfach, &cmdLoeschen, &cmdOK, &cmdAbbrechen}),
    }));
}

Planeditor::~Planeditor() = default;

// Finds the plan list by the form name of the kind. The callers treat it as optional: without a
// list the editor still works, takes the current year for a new plan and has no list to refresh.
Planliste* Planeditor::liste() const
{
    return dynamic_cast<Planliste*>(app().findForm(m_art.liste));
}

// Gives the plan line behind a slot. It may only be called while a plot is chosen and the slot is
// unlocked, since an `AktuellerSchlag` of -1 would turn into a huge index. The reference should be
// fetched again after lines were added or removed or another plot was chosen.
Planzeile& Planeditor::zeile(int slot)
{
    return modell.schlaege[std::size_t(AktuellerSchlag)].zeilen[std::size_t(m_block.eintrag(slot))];
}

// --- opening ---------------------------------------------------------------------------------------------------

void Planeditor::onLoad()
{
    FensterpositionLaden(*this, 1, 0);
    FormularUebersetzen(*this);
    // The window's normal colour is read from a panel before the first felderanzeige, because
    // reiheSperren paints the display boxes of unlocked lines with it.
    m_normalfarbe = panNummer.backColor();
    // The lookup sources need their database before a line loads its choices.
    for (int r = 0; r < ZEILEN; ++r) {
        reihe(r).datduenger.setDatabaseName(Betriebspfad());
        if (reihe(r).datstufe)
            reihe(r).datstufe->setDatabaseName(Betriebspfad());
    }
    if (panoepul) {
        // The participation is kept in the model because the balance calculation takes it as an
        // input; the panel only shows it.
        modell.OepulTeilnahme = OepulTeilnahme();
        // text keys: */panöpul//*
        panoepul->setCaption(beschriftung(u8("panöpul"), modell.OepulTeilnahme ? QStringLiteral("ja") : QStringLiteral("nein")));
    }
    // The item with the number 0 is the placeholder of a line that has none yet. Its key is looked
    // up because lines store Lnummer and not the number. Without such a record it remains 0.
    PlanLeerEintrag = 0;
    auto rs = Database::open(Betriebspfad())
                  .openRecordset(QStringLiteral("Select Lnummer from [%1] where nummer = 0").arg(m_art.postentabelle));
    if (rs->RecordCount() > 0) {
        rs->MoveFirst();
        PlanLeerEintrag = CLng(rs->Fields(0).Value());
    }
    felderanzeige();
}

// Runs whenever the window becomes active, but loads only when the opener has set the kind's call
// flag to 1. The flag is cleared here, so coming back from another window does not load the plan
// again and lose entries.
void Planeditor::onActivate()
{
    setWindowState(WindowState::Normal);
    // Enter either presses OK or moves to the next field, depending on the setting. With both at
    // once an Enter in a field could close the editor.
    cmdOK.setDefault(EnterAlsTab == 0);
    if (*m_art.aufruf != 1)
        return;
    app().DoEvents();
    *m_art.aufruf = 0;
    Planliste* l = liste();
    const std::int16_t modus = *m_art.modus;
    if (modus == PlanNeu) {
        neuerPlan();
        return;
    }
    // A copy loads the source plan like any other. The flag makes Laden propose a new number and
    // makes speichern store the plan as a new one.
    m_neu = modus == PlanKopieren;
    if (l)
        Laden(l->aktuellerPlan());
    txtNummer.SetFocus();
}

// A new plan: its defaults, then the wizard writes its header and first rows; without a plan the editor closes.
void Planeditor::neuerPlan()
{
    // The defaults have to be in the boxes first, because the order for the wizard is read from
    // them below.
    Neu();
    *m_art.modus = PlanBearbeiten;
    m_neu = false;
    Planliste* l = liste();
    panerntejahr.setCaption(QStringLiteral(" ") + QString::number(l ? l->jahr() : QDate::currentDate().year()));
    Planauftrag auftrag;
    auftrag.nummer = CLng(Nz(txtNummer.value(), 0));
    auftrag.bezeichnung = txtBezeichnung.text();
    auftrag.datum = txtDatum.storedText();
    auftrag.planjahr = l ? l->jahr() : 0;
    // The caption has a leading blank, so it is trimmed before it is read as a number: " 2020"
    // gives 2020.
    auftrag.editorjahr = CLng(Val(Trim(panerntejahr.caption())));
    // The header callback below reads the model and not the check box, so the value is copied over
    // before the wizard starts.
    if (chkgw)
        modell.kopfwerte[u8("GW")] = chkgw->value();
    // The two callbacks use this editor's members. They run while Oeffnen shows the wizard
    // modally, so the editor is still there when they are called.
    if (!m_art.kopffelder.empty() || !m_art.kopfFest.empty())
        auftrag.kopfZusatz = [this](Recordset& kopf) {
            // Fields listed in `kopffelder` take the model's value, with null as 0, and are
            // written as 16-bit integers. Fields in `kopfFest` take the constant of the kind.
            for (const QString& feld : m_art.kopffelder)
                kopf.Fields(feld).setValue(Variant::integer(std::int16_t(CLng(Nz(modell.kopfwerte[feld], 0)))));
            for (const auto& [feld, wert] : m_art.kopfFest)
                kopf.Fields(feld).setValue(wert);
        };
    if (!m_art.stufenfeld.isEmpty())
        auftrag.zeilenZusatz = [this](Recordset& zeile) {
            // Every new row gets the kind's default stage, or 0 if the kind names no function for
            // it.
            zeile.Fields(m_art.stufenfeld).setValue(m_art.standardstufe ? m_art.standardstufe() : 0);
        };
    PlanAssistentArt = m_art.art;
    const std::int32_t plan = Planassistent::Oeffnen(app(), m_art, auftrag);
    // Both signs must be good: the wizard ended with result 1 and a header key came back.
    // Otherwise there is no plan to edit, and the editor closes without loading.
    if (PlanAssistentErgebnis != 1 || plan == 0) {
        Unload();
        return;
    }
    // The list moves to the new plan first. Then the editor reads back what the wizard wrote, so
    // that the model matches the stored rows.
    if (l)
        l->planZeigen(plan);
    Laden(plan);
    grdschlaege.SetFocus();
}

// Builds the proposed name from the text of the kind's editor and the number. It takes the form
// name from the kind and so needs no open editor.
QString Planvorschlag(const Planart& art, const QString& nummer)
{
    // text keys: */txtBezeichnung//vorschlag
    return TextHolen(art.editor, QStringLiteral("txtBezeichnung"), QString(), QStringLiteral("vorschlag")).arg(nummer);
}

void Planeditor::Neu()
{
    // Without a proposal the number box keeps its content. The name is set afterwards because it
    // contains the number.
    if (const std::optional<std::int32_t> nummer = nummerVorschlagen())
        txtNummer.setValue(*nummer);
    txtBezeichnung.setText(Planvorschlag(m_art, Trim(txtNummer.text())));
    // The stored form is yyyymmdd, the same form the header and the lines use, whatever the box
    // displays.
    txtDatum.setStoredText(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
}

// The highest number of all plans plus 1; a failure is reported and proposes none.
std::optional<std::int32_t> Planeditor::nummerVorschlagen()
{
    // The failure is handled here, so callers need only decide what an absent number means: Neu
    // leaves the box alone, Laden takes 0.
    try {
        return modell.naechsteNummer();
    } catch (const RuntimeError& fehler) {
        // text keys: */Allgemein/erstellen/fehler
        app().MsgBox(beschriftung(QStringLiteral("Allgemein"), QStringLiteral("fehler"), QStringLiteral("erstellen"))
                         .arg(QString::number(fehler.number()), m_art.kopfname),
                     msg::Critical, FehlerTitel);
        return std::nullopt;
    }
}

// Reads a plan into the model and from there into the header, the plot grid and the slots. It
// replaces the whole content of the window, so entries that were not stored before the call are
// lost.
void Planeditor::Laden(std::int32_t plan)
{
    WaitCursor warten(app());
    try {
        modell.laden(plan);
    } catch (const RuntimeError& fehler) {
        // text keys: */Allgemein/laden/fehler
        app().MsgBox(beschriftung(QStringLiteral("Allgemein"), QStringLiteral("fehler"), QStringLiteral("laden"))
                         .arg(QString::number(fehler.number()), m_art.tabellenname),
                     msg::Critical, FehlerTitel);
    }
    // A copy must not keep the number of its source. If no number could be proposed it becomes 0,
    // which nummerPruefen refuses, so the user has to enter one before saving.
    if (m_neu)
        modell.Nummer = nummerVorschlagen().value_or(0);
    txtNummer.setValue(modell.Nummer);
    txtBezeichnung.setText(modell.Bezeichnung);
    txtDatum.setStoredText(modell.Datum);
    panerntejahr.setCaption(QStringLiteral(" ") + QString::number(modell.Jahr));
    // Any stored value other than 0 ticks the box; null counts as not ticked.
    if (chkgw)
        chkgw->setValue(CLng(Nz(modell.kopfwerte[u8("GW")], 0)) != 0 ? 1 : 0);

    // The crops' colours for the colour column, read once per load.
    std::map<std::int32_t, OleColor> farben;
    auto k = Database::open(Betriebspfad()).openRecordset(QStringLiteral("Select Nummer, FarbeKultur from Kulturen"));
    // Crops without a colour are left out of the map, so their cells keep the normal background.
    for (int i = 0; i < k->RecordCount(); ++i)
        if (!k->valueAt(i, 1).isNull())
            farben[CLng(Nz(k->valueAt(i, 0), 0))] = OleColor(CLng(k->valueAt(i, 1)));
    // The handler keeps its own copy of the colour map, because it is called long after Laden has
    // returned. Each load replaces it and so brings in changed colours.
    grdschlaege.onFetchCellStyle = [farben](int, int col, const std::vector<Variant>& werte, CellStyle& stil) {
        // Only the colour column is painted. The crop number is the row's value at index 5, so a
        // row with fewer than six values is passed over.
        if (col != 4 || werte.size() < 6)
            return;
        const auto it = farben.find(CLng(Nz(werte[5], 0)));
        if (it != farben.end())
            stil.backColor = it->second;
    };
    try {
        // A plan has one row for each line, so a plot with three lines would appear three times in
        // the join; "distinct" brings it down to one grid row. The table and field names come from
        // the kind, the plan key goes in as a parameter.
        DatenOeffnen(m_art.zeilentabelle, datschlaege,
                     QStringLiteral("Select distinct [%1].Anbau, Anbau.* from Anbau INNER JOIN [%1] ON Anbau.Lnummer = "
                                    "[%1].Anbau where [%1].[%2] = ? order by Anbau.feldstücknummer, Anbau.teil")
                         .arg(m_art.zeilentabelle, m_art.planfeld),
                     QStringLiteral("load"), -1, -1, QString(), QString(), {modell.plan});
        grdschlaege.ReBind();
    } catch (const RuntimeError& fehler) {
        FehlerMelden(app(), m_art.zeilentabelle, fehler, Fehlermodus::Laden);
    }
    // The total area adds each plot once, however many lines it has.
    double flaeche = 0;
    for (const Planschlag& s : modell.schlaege)
        flaeche += s.Teilflaeche;
    // text keys: */grdschläge//summe#*
    grdschlaege.setFooterText(1, TextZaehlen(name(), u8("grdschläge"), QString(), QStringLiteral("summe"),
                                             static_cast<long long>(modell.schlaege.size())));
    grdschlaege.setFooterText(3, Format(flaeche, QStringLiteral("###,##0.00")));
    // An empty plan is marked by -1. The methods that read the plot test for it before they index
    // `schlaege`.
    AktuellerSchlag = modell.schlaege.empty() ? -1 : 0;
    felderanzeige();
    m_pruefung.settle();
}

// --- the slots ---------------------------------------------------------------------------------------------------

void Planeditor::felderanzeige()
{
    // Filling the slots can ask for the sums while some of them still show the previous plot. The
    // flag makes summe return at once; the sums are then formed once, when every slot is filled.
    m_anzeigeLaeuft = true;
    const int anzahl = AktuellerSchlag >= 0 ? int(modell.schlaege[std::size_t(AktuellerSchlag)].zeilen.size()) : 0;
    m_block.anzeigen(anzahl);
    m_anzeigeLaeuft = false;
    // The need of the plot comes first, because summe goes on to bilanzSumme, which subtracts the
    // planned amounts from it.
    SchlagSumme();
    summe();
}

// Fills a slot from its plan line. The steps have an order: the choices are loaded before the key
// is shown, since the box can only show what it finds among them.
void Planeditor::reiheZeigen(int r, int)
{
    Planreihe& k = reihe(r);
    const Planzeile& z = zeile(r);
    // 0 stands for no date and leaves the box empty; reiheUebernehmen turns an empty box back into
    // 0.
    if (z.Datum != 0)
        k.txtausbringdatum.setStoredText(QString::number(z.Datum));
    else
        k.txtausbringdatum.setStoredText(QString());
    postenAngebot(r, QString::number(z.Posten));
    // No item, or one that is not found among the choices, leaves the box empty instead of showing
    // the item of the line that was in the slot before.
    if (z.Posten == 0 || !k.posten.anzeigen(Variant(z.Posten)))
        k.posten.leeren();
    if (k.stufe) {
        stufenAngebot(r, z.Stufe);
        if (z.Stufe == 0 || !k.stufe->anzeigen(Variant(z.Stufe)))
            k.stufe->leeren();
    }
    figurenZeigen(r);
}

// Loads the choices of the item box. Where the items are varieties, the list is first limited to
// the crop of the shown plot, so it has to be loaded again when the plot changes.
void Planeditor::postenAngebot(int r, const QString& schluessel)
{
    Planreihe& k = reihe(r);
    if (m_art.postenDerKultur && AktuellerSchlag >= 0)
        k.posten.bedingungSetzen(Variant(modell.schlaege[std::size_t(AktuellerSchlag)].Kultur));
    k.posten.angebotLaden(schluessel);
}

// Loads the stages that fit the line's item. It reads the item from the plan line and not from the
// box, so a newly chosen item must have been stored by postenPruefen.
void Planeditor::stufenAngebot(int r, std::int32_t eigene)
{
    QList<Variant> werte;
    auto sorte = Database::open(Betriebspfad())
                     .openRecordset(QStringLiteral("Select saatstufe1, saatstufe2, saatstufe3, saatstufe4, saatstufe5 "
                                                   "from [%1] where Lnummer = ?")
                                        .arg(m_art.postentabelle),
                                    {zeile(r).Posten});
    // If the item has no record the five places are filled with 0, because the query below expects
    // exactly six parameters.
    for (int i = 0; i < 5; ++i)
        werte << (sorte->RecordCount() > 0 ? Variant(CLng(Nz(sorte->valueAt(0, i), 0))) : Variant(0));
    werte << Variant(eigene);
    // The item's stages are offered only while active, the line's own stage in any case. With the
    // item's stages 3, 5, 0, 0, 0 and an own stage 7, the list has 3 and 5 if they are active, and
    // 7 even if it is not, so an old plan keeps its entry.
    reihe(r).stufe->angebotAbfragen(
        QStringLiteral("Select * from [%1] where (aktiv <> 0 and Lnummer in (?, ?, ?, ?, ?)) or Lnummer = ? "
                       "order by nummer")
            .arg(m_art.stufentabelle),
        werte);
}

// Writes the derived figures of a line into its boxes. It calculates from the plan line, so the
// callers store an entry there first; otherwise the old value would come back over what was typed.
void Planeditor::figurenZeigen(int r)
{
    Planreihe& k = reihe(r);
    const Planzeile& z = zeile(r);
    const Zeilenfiguren f = ZeileBerechnen(z);
    k.txtEinheit.setText(z.Kurzbezeichnung);
    k.txtEinheitHa.setValue(f.ha);
    k.txtEinheitSchlag.setValue(f.schlag);
    k.txtKostenEinheit.setValue(f.preis);
    k.txtKostenHa.setValue(f.kostenHa);
    if (k.txtnaehrstoffe) {
        k.txtnaehrstoffe->setText(Gehaltstext(z));
        const Naehrstoffmengen m = ZeileNaehrstoffe(z);
        const double werte[5] = {m.nLager, m.nFeld, m.nJahr, m.p, m.k};
        for (std::size_t i = 0; i < 5; ++i)
            k.naehrstoffe[i]->setValue(werte[i]);
    }
    // The yellow box is the one whose value is stored: per hectare when kz is 0, else per plot. A
    // locked slot keeps the look that reiheSperren gave it.
    if (!m_block.gesperrt(r)) {
        k.txtEinheitHa.setBackColor(z.kz == 0 ? Gelb : Weiss);
        k.txtEinheitSchlag.setBackColor(z.kz == 0 ? Weiss : Gelb);
    }
}

// Switches a slot between empty and usable. Locking also removes what the slot held, so that
// nothing of an earlier line is left behind in it.
void Planeditor::reiheSperren(int r, bool gesperrt)
{
    Planreihe& k = reihe(r);
    std::initializer_list<Control*> felder{&k.txtausbringdatum, &k.cboduenger,       &k.txtEinheit,      &k.txtEinheitHa,
                                           &k.txtEinheitSchlag, &k.txtKostenEinheit, &k.txtKostenHa};
    // The first two boxes stand in `felder` as well. The loop over this list while locking
    // therefore starts at 2, and the unlocking branch uses the whole list.
    std::vector<Control*> anzeigen{&k.txtEinheit, &k.txtKostenHa};
    if (k.txtnaehrstoffe) {
        anzeigen.push_back(k.txtnaehrstoffe.get());
        for (const auto& b : k.naehrstoffe)
            anzeigen.push_back(b.get());
    }
    if (gesperrt) {
        for (Control* c : felder)
            FeldStatusSetzen(*c, 0, 2, -1);
        for (std::size_t i = 2; i < anzeigen.size(); ++i)
            FeldStatusSetzen(*anzeigen[i], 0, 2, -1);
        k.cboopt.Clear();
        k.cboopt.setEnabled(false);
        // The tag holds the key of the chosen item. It is cleared along with the text, since
        // reiheUebernehmen and postenPruefen read the key from the tag.
        k.cboduenger.setTag(QString());
        if (k.cbostufe) {
            FeldStatusSetzen(*k.cbostufe, 0, 2, -1);
            k.cbostufe->setTag(QString());
        }
        app().DoEvents();
        return;
    }
    if (k.cbostufe)
        FeldStatusSetzen(*k.cbostufe, -1, 0, 0);
    const Planzeile& z = zeile(r);
    FeldStatusSetzen(k.txtausbringdatum, -1, 1, 0);
    FeldStatusSetzen(k.cboduenger, -1, 0, 0);
    // The two quantity boxes take opposite third arguments, decided by kz, so that the stored one
    // differs from the derived one.
    FeldStatusSetzen(k.txtEinheitHa, -1, z.kz == 0 ? 0 : 1, 0);
    FeldStatusSetzen(k.txtEinheitSchlag, -1, z.kz == 0 ? 1 : 0, 0);
    FeldStatusSetzen(k.txtKostenEinheit, -1, 0, 0);
    k.cboopt.setEnabled(true);
    // The display boxes are enabled again but take the window's colour, so they do not look like
    // fields for entry.
    for (Control* c : anzeigen) {
        c->setEnabled(true);
        c->setBackColor(m_normalfarbe);
        c->setForeColor(color::WindowText);
    }
}

// Reads a slot back into its plan line, the reverse of reiheZeigen. It does not check anything;
// the callers that need valid values run Kontrolle first.
void Planeditor::reiheUebernehmen(int r, int)
{
    Planreihe& k = reihe(r);
    Planzeile& z = zeile(r);
    z.Datum = CLng(Val(k.txtausbringdatum.storedText()));
    // The key comes from the tag, not from the typed text. A key of 0 or the item the line already
    // has leaves the item untouched.
    const std::int32_t posten = CLng(Val(k.cboduenger.tag()));
    if (posten != 0 && posten != z.Posten)
        modell.postenSetzen(z, posten);
    if (k.cbostufe) {
        const std::int32_t stufe = CLng(Val(k.cbostufe->tag()));
        if (stufe != 0)
            z.Stufe = stufe;
    }
    // Only the box that kz names is stored, the other quantity follows from it. With 200 per
    // hectare on 1.5 ha and kz 0 the line keeps 200; with kz 1 it keeps the 300 for the plot.
    z.Menge = Betrag(z.kz != 0 ? wert(k.txtEinheitSchlag) : wert(k.txtEinheitHa));
    z.Preis = Betrag(wert(k.txtKostenEinheit));
}

void Planeditor::FelderSpeichern() { m_block.speichern(); }

// Makes the slot the active one. zeileLoeschen removes the line that was entered last, so every
// field of a slot has to come through here when it gets the focus.
void Planeditor::betreten(int r)
{
    m_block.betreten(r);
    m_pruefung.betreten();
}

// Connects the events of one slot. The handlers remember the slot number and not the plan line;
// the line is looked up at the time of the event, so they stay right when the block scrolls.
void Planeditor::reiheAnschliessen(int r)
{
    Planreihe& k = reihe(r);
    k.txtausbringdatum.onGotFocus = [this, r] {
        betreten(r);
        TextMarkieren(reihe(r).txtausbringdatum);
    };
    k.txtausbringdatum.onLostFocus = [this] { m_pruefung.arm(); };
    k.txtausbringdatum.onKeyPress = [this, r](int& t) { enter(t, reihe(r).cboduenger); };

    k.cboduenger.onGotFocus = [this, r] {
        betreten(r);
        postenAngebot(r, Trim(reihe(r).cboduenger.tag()));
        // A line without an item yet: what is typed replaces the placeholder, however the box was entered.
        if (zeile(r).Posten == PlanLeerEintrag)
            TextMarkieren(reihe(r).cboduenger);
    };
    // Typing searches the list, while picking a row shows the item by its bound key.
    k.cboduenger.onChange = [this, r] { reihe(r).posten.suchen(); };
    k.cboduenger.onRowChosen = [this, r] { reihe(r).posten.anzeigen(Variant(reihe(r).cboduenger.boundText())); };
    k.cboduenger.onKeyPress = [this, r](int& t) {
        // Enter follows the order of the fields: to the stage if there is one, otherwise to the
        // quantity box that is in use for this line.
        Planreihe& z = reihe(r);
        if (z.cbostufe)
            enter(t, *z.cbostufe);
        else
            enter(t, zeile(r).kz != 0 ? static_cast<Control&>(z.txtEinheitSchlag) : z.txtEinheitHa);
    };
    k.cboduenger.onLostFocus = [this, r] { postenPruefen(r); };
    if (k.cbostufe) {
        // The stages depend on the item, which may have changed since the slot was filled, so the
        // list is renewed on entering.
        k.cbostufe->onGotFocus = [this, r] {
            betreten(r);
            stufenAngebot(r, CLng(Val(reihe(r).cbostufe->tag())));
        };
        k.cbostufe->onChange = [this, r] { reihe(r).stufe->suchen(); };
        k.cbostufe->onRowChosen = [this, r] {
            reihe(r).stufe->anzeigen(Variant(reihe(r).cbostufe->boundText()));
        };
        k.cbostufe->onKeyPress = [this, r](int& t) {
            Planreihe& z = reihe(r);
            enter(t, zeile(r).kz != 0 ? static_cast<Control&>(z.txtEinheitSchlag) : z.txtEinheitHa);
        };
        k.cbostufe->onLostFocus = [this, r] { stufePruefen(r); };
    }

    k.txtEinheitHa.onGotFocus = [this, r] {
        betreten(r);
        // Entering a quantity box is enough to make it the stored one. Until the box is left,
        // `Menge` still holds the number for the other basis; mengePruefen then replaces it. For
        // 200 per hectare on 2 ha, stepping into the plot box and out again turns the stored 200
        // into 400.
        zeile(r).kz = 0;
        reihe(r).txtEinheitHa.setBackColor(Gelb);
        reihe(r).txtEinheitSchlag.setBackColor(Weiss);
        TextMarkieren(reihe(r).txtEinheitHa);
    };
    k.txtEinheitSchlag.onGotFocus = [this, r] {
        betreten(r);
        // The reverse of the box per hectare: from here on the quantity counts for the whole plot,
        // and the amount per hectare is derived from it.
        zeile(r).kz = 1;
        reihe(r).txtEinheitSchlag.setBackColor(Gelb);
        reihe(r).txtEinheitHa.setBackColor(Weiss);
        TextMarkieren(reihe(r).txtEinheitSchlag);
    };
    k.txtKostenEinheit.onGotFocus = [this, r] {
        betreten(r);
        TextMarkieren(reihe(r).txtKostenEinheit);
    };
    k.txtEinheitHa.onLostFocus = [this, r] { mengePruefen(r, true); };
    k.txtEinheitSchlag.onLostFocus = [this, r] { mengePruefen(r, false); };
    k.txtKostenEinheit.onLostFocus = [this, r] { preisPruefen(r); };
    // The handler keeps the pointer to its box by value; the pointer variable of the loop is gone
    // when the event comes.
    for (NumberBox* b : {&k.txtEinheitHa, &k.txtEinheitSchlag, &k.txtKostenEinheit})
        b->onRangeError = [this, b] { m_pruefung.melden(*this, *b, nullptr, 0); };
    k.txtEinheitHa.onKeyPress = [this, r](int& t) { enter(t, reihe(r).txtKostenEinheit); };
    k.txtEinheitSchlag.onKeyPress = [this, r](int& t) { enter(t, reihe(r).txtKostenEinheit); };
    k.txtKostenEinheit.onKeyPress = [this, r](int& t) {
        // The slot number is tested first, so that the block is never asked about a slot after the
        // last one. From the last line, or before a locked slot, Enter leads back to the plot
        // grid.
        if (r < ZEILEN - 1 && !m_block.gesperrt(r + 1))
            enter(t, reihe(r + 1).cboduenger);
        else
            enter(t, grdschlaege);
    };

    // The options quote the line's item and quantity, so the list is built anew each time the box
    // gets the focus.
    k.cboopt.onGotFocus = [this, r] { optionenAufbauen(r); };
    k.cboopt.onClick = [this, r] { optionAusfuehren(r); };
}

// Moves on with Enter when the setting asks for it. Setting the key to 0 uses it up; in every
// other case the key stays as it is.
void Planeditor::enter(int& taste, Control& naechstes)
{
    if (taste == key::Return && EnterAlsTab == 1) {
        taste = 0;
        naechstes.SetFocus();
    }
}

// --- field checks ------------------------------------------------------------------------------------------------

bool Planeditor::nummerPruefen()
{
    return m_pruefung.pruefen(*this, txtNummer, [this] {
        // Numbers from 1 to 999 pass, 0 and 1000 do not. An empty box is refused by the null test
        // as well as by the range, since wert gives 0 for it.
        const double n = wert(txtNummer);
        return !txtNummer.value().isNull() && n >= 1 && n <= 999;
    }, nullptr, 0);
}

bool Planeditor::bezeichnungPruefen()
{
    return m_pruefung.pruefen(*this, txtBezeichnung, [this] { return Gefuellt(txtBezeichnung); }, nullptr, 0);
}

// Checks the item box and takes its item into the plan line. It returns true for a locked slot or
// without a plot, as there is nothing to refuse. Kontrolle calls it too, so it must work without
// the focus being in the box.
bool Planeditor::postenPruefen(int r)
{
    if (m_block.gesperrt(r) || AktuellerSchlag < 0)
        return true;
    Planreihe& k = reihe(r);
    const bool gut = m_pruefung.pruefen(*this, k.cboduenger, [&k] {
        // The box must have text and the text must belong to an item. The tag is read only after
        // this has succeeded.
        return !Trim(k.cboduenger.text()).isEmpty() && k.posten.pruefen();
    }, nullptr, 0, u8("cbodünger"));
    if (!gut)
        return false;
    const std::int32_t posten = CLng(Val(k.cboduenger.tag()));
    if (posten != 0)
        modell.postenSetzen(zeile(r), posten);
    // The figures are written before the sums are formed, because summe reads the boxes of the
    // shown lines. The other way round the total would lag one entry behind.
    figurenZeigen(r);
    summe();
    m_pruefung.arm();
    return true;
}

// Does for the stage what postenPruefen does for the item. A kind without stages returns true at
// the first test, so Kontrolle can call it for every kind.
bool Planeditor::stufePruefen(int r)
{
    Planreihe& k = reihe(r);
    if (!k.cbostufe || m_block.gesperrt(r) || AktuellerSchlag < 0)
        return true;
    const bool gut = m_pruefung.pruefen(*this, *k.cbostufe, [&k] {
        return !Trim(k.cbostufe->text()).isEmpty() && k.stufe->pruefen();
    }, nullptr, 0, u8("cbostufe"));
    if (!gut)
        return false;
    const std::int32_t stufe = CLng(Val(k.cbostufe->tag()));
    if (stufe != 0)
        modell.stufeSetzen(zeile(r), stufe);
    figurenZeigen(r);
    summe();
    m_pruefung.arm();
    return true;
}

// Checks one of the two quantity boxes. The limit per hectare is fixed, the limit per plot comes
// from the kind; 0 is allowed, a negative quantity is not.
bool Planeditor::mengePruefen(int r, bool jeHektar)
{
    if (m_block.gesperrt(r) || AktuellerSchlag < 0)
        return true;
    NumberBox& box = jeHektar ? reihe(r).txtEinheitHa : reihe(r).txtEinheitSchlag;
    const double hoechstens = jeHektar ? 999999.99 : m_art.schlagmengeHoechstens;
    const bool gut = m_pruefung.pruefen(*this, box, [&] {
        const double w = wert(box);
        return w >= 0 && w <= hoechstens;
    }, nullptr, 0);
    if (!gut)
        return false;
    // The box entered last holds the stored quantity: its value becomes the line's quantity.
    Planzeile& z = zeile(r);
    // Stores only if the checked box is the one in use. For the box per hectare and kz 0 both
    // sides are true and the value is taken; with kz 1 the left side is false, and the derived
    // figure does not overwrite the quantity.
    if ((z.kz == 0) == jeHektar)
        z.Menge = Betrag(wert(box));
    figurenZeigen(r);
    summe();
    m_pruefung.arm();
    return true;
}

// Checks the price, from 0 to 999999.99, and stores it before the figures and sums are renewed.
bool Planeditor::preisPruefen(int r)
{
    if (m_block.gesperrt(r) || AktuellerSchlag < 0)
        return true;
    NumberBox& box = reihe(r).txtKostenEinheit;
    const bool gut = m_pruefung.pruefen(*this, box, [&] {
        const double w = wert(box);
        return w >= 0 && w <= 999999.99;
    }, nullptr, 0);
    if (!gut)
        return false;
    zeile(r).Preis = Betrag(wert(box));
    figurenZeigen(r);
    summe();
    m_pruefung.arm();
    return true;
}

// Checks the header and the lines in the slots and stops at the first failure, so the user gets
// one message at a time. The slot `ausser` is left out, which lets a line be deleted in spite of a
// bad entry. The line checks store what they accept.
bool Planeditor::Kontrolle(int ausser)
{
    m_pruefung.arm();
    if (!nummerPruefen() || !bezeichnungPruefen())
        return false;
    for (int r = 0; r < ZEILEN; ++r) {
        // Locked slots have no line, and slots without an entry have nothing new to check.
        if (r == ausser || m_block.gesperrt(r) || !m_block.eingegeben(r))
            continue;
        // Of the two quantities only the stored one is checked, the other is calculated from it.
        if (!postenPruefen(r) || !stufePruefen(r) || !mengePruefen(r, zeile(r).kz == 0) || !preisPruefen(r))
            return false;
    }
    return true;
}

// --- sums --------------------------------------------------------------------------------------------------------

void Planeditor::summe()
{
    // Shows the planned costs per hectare of the plot, then renews the balance and the overview.
    // It does nothing while felderanzeige fills the slots.
    if (m_anzeigeLaeuft)
        return;
    double s = 0;
    if (AktuellerSchlag >= 0) {
        const Planschlag& schlag = modell.schlaege[std::size_t(AktuellerSchlag)];
        for (int l = 0; l < int(schlag.zeilen.size()); ++l) {
            const int slot = l - m_block.erster();
            if (slot >= 0 && slot < ZEILEN && !m_block.gesperrt(slot)) {
                // A shown line counts with its shown figures.
                s += wert(reihe(slot).txtEinheitHa) * wert(reihe(slot).txtKostenEinheit);
                continue;
            }
            const Planzeile& z = schlag.zeilen[std::size_t(l)];
            // A quantity for the plot is spread over its area: 300 units at 0.50 on 1.5 ha cost
            // 100 per hectare. A line without an area adds nothing, which avoids a division by
            // zero.
            if (z.kz != 0) {
                if (z.Teilflaeche > 0)
                    s += z.Menge * z.Preis / z.Teilflaeche;
            } else {
                s += z.Menge * z.Preis;
            }
        }
    }
    txtKostenSumme.setValue(s);
    if (bilanz)
        bilanzSumme();
    uebersichtFuellen();
}

// The planned nutrients of the shown plot (the shown lines with their shown figures) and the remaining need: the
// total need less the planned and the applied, nitrogen by what works in the year.
void Planeditor::bilanzSumme()
{
    // The five sums in the order of the nutrient boxes. Each addition goes through Betrag, for the
    // shown and for the hidden lines alike.
    double geplant[5] = {};
    if (AktuellerSchlag >= 0) {
        const Planschlag& schlag = modell.schlaege[std::size_t(AktuellerSchlag)];
        for (int l = 0; l < int(schlag.zeilen.size()); ++l) {
            const int slot = l - m_block.erster();
            if (slot >= 0 && slot < ZEILEN && !m_block.gesperrt(slot)) {
                for (std::size_t i = 0; i < 5; ++i)
                    geplant[i] = Betrag(geplant[i] + wert(*reihe(slot).naehrstoffe[i]));
                continue;
            }
            const Naehrstoffmengen m = ZeileNaehrstoffe(schlag.zeilen[std::size_t(l)]);
            const double werte[5] = {m.nLager, m.nFeld, m.nJahr, m.p, m.k};
            for (std::size_t i = 0; i < 5; ++i)
                geplant[i] = Betrag(geplant[i] + werte[i]);
        }
    }
    Bilanzblock& b = *bilanz;
    for (int i = 0; i < 5; ++i)
        b.zelle(i, 5)->setValue(geplant[i]);
    // With a need of 150, 60 planned and 40 already applied 50 remain. More than the need gives a
    // negative figure, which is shown as it is. The indexes 2, 3 and 4 are the year's nitrogen, P
    // and K; the other two nitrogen figures play no part.
    b.zelle(2, 6)->setValue(m_bilanz.summe[0] - geplant[2] - m_bilanz.ausgebracht.nJahr);
    b.zelle(3, 6)->setValue(m_bilanz.summe[1] - geplant[3] - m_bilanz.ausgebracht.p);
    b.zelle(4, 6)->setValue(m_bilanz.summe[2] - geplant[4] - m_bilanz.ausgebracht.k);
    // The note stands only while it names something.
    const QString hinweis =
        AktuellerSchlag >= 0 ? UngewogenHinweis(modell.schlaege[std::size_t(AktuellerSchlag)], m_bilanz) : QString();
    b.panUngewogen.setCaption(hinweis);
    b.panUngewogen.setVisible(!hinweis.isEmpty());
}

// Calculates the balance of the shown plot and fills the rows that do not depend on the lines. It
// runs when the plot is shown anew, not after every entry; the planned amounts and the remaining
// need follow in bilanzSumme.
void Planeditor::SchlagSumme()
{
    if (!bilanz)
        return;
    // The old balance is dropped first. Without a plot, or after a failed calculation, the rows
    // then show an empty balance and not that of the plot before.
    m_bilanz = Duengerbilanz{};
    if (AktuellerSchlag >= 0) {
        try {
            m_bilanz = DuengerbilanzBerechnen(app(), modell.schlaege[std::size_t(AktuellerSchlag)].Anbau,
                                              modell.OepulTeilnahme, modell.lage(),
                                              [this](int jahr, Bodennutzung nutzung, const QDate& tag) {
                                                  return modell.wirkungImErntejahr(jahr, nutzung, tag);
                                              });
        } catch (const RuntimeError& fehler) {
            FehlerMelden(app(), QStringLiteral("Anbau"), fehler, Fehlermodus::Laden);
        }
    }
    Bilanzblock& b = *bilanz;
    b.panentzug.setCaption(m_bilanz.bedarfstext);
    b.panbodenuntersuchung.setCaption(m_bilanz.bodentext);
    b.panvorfruchtwirkung.setCaption(m_bilanz.vorfruchttext);
    // A figure that is missing gives an empty box and so differs from a calculated 0.
    const auto zeigen = [](NumberBox* box, const std::optional<double>& v) {
        if (box)
            box->setValue(v ? Variant(*v) : Variant());
    };
    // The position in this list is the row number, 0 to 3. The three figures of a row go into the
    // columns 0, 3 and 4, because the need has a single nitrogen figure.
    const Duengerbilanz::Spalten* zeilen[4] = {&m_bilanz.bedarf, &m_bilanz.boden, &m_bilanz.vorfrucht,
                                               &m_bilanz.rueckstaende};
    for (int z = 0; z < 4; ++z) {
        zeigen(b.zelle(0, z), (*zeilen[z])[0]);
        zeigen(b.zelle(3, z), (*zeilen[z])[1]);
        zeigen(b.zelle(4, z), (*zeilen[z])[2]);
    }
    zeigen(b.zelle(0, 4), m_bilanz.summe[0]);
    zeigen(b.zelle(3, 4), m_bilanz.summe[1]);
    zeigen(b.zelle(4, 4), m_bilanz.summe[2]);
    const Naehrstoffmengen& a = m_bilanz.ausgebracht;
    const double ausgebracht[5] = {a.nLager, a.nFeld, a.nJahr, a.p, a.k};
    for (int i = 0; i < 5; ++i)
        b.zelle(i, 7)->setValue(ausgebracht[i]);
}

// Fills the overview anew from the model. The cells are formatted text and must come in the order
// of the columns made in the constructor.
void Planeditor::uebersichtFuellen()
{
    grduebersicht.clearRows();
    try {
        for (const Planuebersicht& u : modell.uebersicht()) {
            std::vector<Variant> zelle{QString::number(u.nummer), u.bezeichnung, u.einheit};
            if (m_art.naehrstoffe)
                zelle.push_back(Format(u.anfall, QStringLiteral("###,##0.00")));
            zelle.push_back(Format(u.menge, QStringLiteral("###,##0.00")));
            grduebersicht.addRow(zelle);
        }
    } catch (const RuntimeError& fehler) {
        FehlerMelden(app(), m_art.postentabelle, fehler, Fehlermodus::Laden);
    }
    // One blank row closes the list. It takes its number of cells from the grid, so it fits both
    // kinds of overview, and it is added even if the rows above could not be read.
    grduebersicht.addRow(std::vector<Variant>(std::size_t(grduebersicht.columnCount()), Variant(QString())));
}

// --- plots -------------------------------------------------------------------------------------------------------

void Planeditor::schlagGewechselt()
{
    // Row changes during saving, or without a current record, are no choice by the user and must
    // not switch the plot.
    if (m_pruefung.saving() || !datschlaege.hasRecordset() || datschlaege.recordset().AbsolutePosition() < 0)
        return;
    // The entries are stored while `AktuellerSchlag` still names the old plot. After the switch
    // the slots would be written into the lines of the new one.
    FelderSpeichern();
    // The plot is found by the key of its cropping record, so the grid and the model need not have
    // the same order. If the key is not found, the plot stays as it was.
    const std::int32_t anbau = CLng(Nz(datschlaege.recordset().Fields(QStringLiteral("Lnummer")).Value(), 0));
    for (std::size_t p = 0; p < modell.schlaege.size(); ++p)
        if (modell.schlaege[p].Anbau == anbau) {
            AktuellerSchlag = int(p);
            break;
        }
    felderanzeige();
}

// --- lines -------------------------------------------------------------------------------------------------------

void Planeditor::grenzeMelden()
{
    // text keys: */cmdMehrfach//grenze
    app().MsgBox(beschriftung(QStringLiteral("cmdMehrfach"), QStringLiteral("grenze")).arg(PlanHoechsteZeilen),
                 msg::Critical, HinweisTitel);
}

QString Planeditor::beschriftung(const QString& element, const QString& eigenschaft, const QString& teil) const
{
    // The order differs on purpose: here the part comes last so that it can be left out, while
    // TextHolen expects it before the property.
    return TextHolen(name(), element, teil, eigenschaft);
}

// Adds a line to the shown plot and puts the cursor into it. The existing entries are checked and
// stored first, because the block is then moved to the end and its slots show other lines.
void Planeditor::neueZeile()
{
    app().DoEvents();
    if (AktuellerSchlag < 0 || !Kontrolle())
        return;
    FelderSpeichern();
    // A refusal means that the plot already has the highest number of lines; the user is told the
    // limit and nothing changes.
    if (!modell.zeileAnfuegen(AktuellerSchlag)) {
        grenzeMelden();
        return;
    }
    const int anzahl = int(modell.schlaege[std::size_t(AktuellerSchlag)].zeilen.size());
    m_block.anzahlAendern(anzahl);
    m_block.ansEnde();
    // Looks for the slot that now shows the last line. With nine lines this is the entry 8,
    // whatever slot it is in.
    for (int r = ZEILEN - 1; r >= 0; --r)
        if (!m_block.gesperrt(r) && m_block.eintrag(r) == anzahl - 1) {
            // The placeholder is shown before the focus is set, since the focus handler marks the
            // text to be typed over.
            reihe(r).posten.anzeigen(Variant(PlanLeerEintrag));
            if (reihe(r).stufe)
                reihe(r).stufe->anzeigen(Variant(zeile(r).Stufe));
            reihe(r).cboduenger.SetFocus();
            break;
        }
}

void Planeditor::zeileLoeschen()
{
    // The line to delete is the one entered last, which the block remembers although the focus is
    // now on the button. A plot keeps at least one line, so deleting needs two or more.
    cmdLoeschen.SetFocus();
    app().DoEvents();
    // A plan without plots has no line to lose either.
    if (AktuellerSchlag < 0 || modell.schlaege[std::size_t(AktuellerSchlag)].zeilen.size() < 2) {
        // text keys: */cmdLoeschen//letzte
        app().MsgBox(beschriftung(QStringLiteral("cmdLoeschen"), QStringLiteral("letzte")), msg::Information, InfoTitel);
        return;
    }
    // text keys: */cmdLoeschen//frage
    if (app().MsgBox(beschriftung(QStringLiteral("cmdLoeschen"), QStringLiteral("frage")), msg::YesNo | msg::Question,
                     FrageTitel) != msg::Yes)
        return;
    // The line that goes is never refused for its own entries; the header and the other lines are checked.
    const int slot = m_block.aktiveZeile();
    if (!Kontrolle(slot))
        return;
    // The other lines are stored first, because felderanzeige below redraws the slots from the
    // model and would drop what was typed.
    FelderSpeichern();
    modell.zeileLoeschen(AktuellerSchlag, m_block.eintrag(slot));
    felderanzeige();
    if (!m_block.gesperrt(0))
        reihe(0).cboduenger.SetFocus();
    else
        cmdOK.SetFocus();
}

// --- bulk fill ---------------------------------------------------------------------------------------------------

void Planeditor::optionenAufbauen(int r)
{
    Planreihe& k = reihe(r);
    k.cboopt.Clear();
    if (m_block.gesperrt(r) || AktuellerSchlag < 0)
        return;
    betreten(r);
    const Planzeile& z = zeile(r);
    if (z.Posten == PlanLeerEintrag)
        return;
    const Planschlag& s = modell.schlaege[std::size_t(AktuellerSchlag)];
    const QString p = Trim(k.cboduenger.text());
    const QString menge = Trim(k.txtEinheitHa.text()) + u8(" ") + Trim(k.txtEinheit.text()) + u8("/ha");
    // Actions that carry a quantity along are offered only if there is one.
    const bool mitMenge = wert(k.txtEinheitHa) != 0;
    const bool mitSorte = s.SorteBezeichnung !=
                          EingebauterName(QStringLiteral("Sorten"), QStringLiteral("keine Sorte"));
    // text keys: */panKopf/1/text
    const QString wort = beschriftung(QStringLiteral("panKopf"), QStringLiteral("text"), QStringLiteral("1"));
    // The code is kept with the entry because the list has gaps and the position says nothing.
    // Without a balance and without a quantity the first two entries are the codes 2 and 4.
    const auto neu = [&k](const QString& text, int code) {
        k.cboopt.AddItem(text);
        k.cboopt.setItemData(k.cboopt.newIndex(), code);
    };
    const auto option = [this](int code) {
        return beschriftung(QStringLiteral("cboopt"), QStringLiteral("text"), QString::number(code));
    };
    if (bilanz)
        // text keys: */cboopt/*/text
        neu(option(1), 1);
    // text keys: */cboopt/*/text
    neu(option(2).arg(wort, p), 2);
    if (mitMenge)
        // text keys: */cboopt/*/text
        neu(option(3).arg(wort, p, menge), 3);
    // text keys: */cboopt/*/text
    neu(option(4).arg(wort, p, s.Kulturbezeichnung), 4);
    if (mitMenge)
        // text keys: */cboopt/*/text
        neu(option(5).arg(wort, p, menge, s.Kulturbezeichnung), 5);
    if (mitSorte)
        // text keys: */cboopt/*/text
        neu(option(6).arg(wort, p, s.SorteBezeichnung), 6);
    if (mitSorte && mitMenge)
        // text keys: */cboopt/*/text
        neu(option(7).arg(wort, p, menge, s.SorteBezeichnung), 7);
}

// Carries out the chosen bulk action. Code 1 changes this line alone; the codes 2 to 7 go to the
// model's bulk fill.
void Planeditor::optionAusfuehren(int r)
{
    Planreihe& k = reihe(r);
    if (k.cboopt.listIndex() < 0 || AktuellerSchlag < 0)
        return;
    const int code = k.cboopt.itemData(k.cboopt.listIndex());
    if (code == 1 && bilanz) {
        restbedarfAuffuellen(r);
        return;
    }
    if (code < 2 || code > 7)
        return;
    // The bulk fill works on the model's lines, so what is typed in the slots has to be stored
    // before it.
    FelderSpeichern();
    std::vector<int> fremdeKultur;
    const int abgewiesen = modell.massenfuellen(AktuellerSchlag, m_block.eintrag(r), Massenfuellung(code),
                                                Betrag(wert(k.txtEinheitHa)), &fremdeKultur);
    uebersichtFuellen();
    // Both messages can follow one run: the first if plots had no room for a further line, the
    // second with the plots the item was not entered for because of their crop.
    if (abgewiesen > 0)
        grenzeMelden();
    if (!fremdeKultur.empty())
        fremdeKulturMelden(Trim(k.cboduenger.text()), fremdeKultur);
}

// The line's quantity per hectare grows by what meets the plot's remaining need.
void Planeditor::restbedarfAuffuellen(int r)
{
    Planreihe& k = reihe(r);
    Planzeile& z = zeile(r);
    // The quantity goes in with its present value and comes back raised. The remaining need read
    // below already has this line's amount taken off, so only the difference is added.
    double menge = wert(k.txtEinheitHa);
    const Auffuellung a = RestbedarfAuffuellen(z, wert(*bilanz->zelle(2, 6)), wert(*bilanz->zelle(3, 6)),
                                               wert(*bilanz->zelle(4, 6)), menge);
    if (a == Auffuellung::OhneNaehrstoffe) {
        // text keys: */cboopt//ohnenaehrstoffe
        app().MsgBox(beschriftung(QStringLiteral("cboopt"), QStringLiteral("ohnenaehrstoffe")),
                     msg::Information, HinweisTitel);
        return;
    }
    // Any other result leaves the line as it is, without a message.
    if (a != Auffuellung::Aufgefuellt)
        return;
    // The raised quantity is per hectare, so the line changes to that basis even if a quantity per
    // plot was stored before.
    z.kz = 0;
    z.Menge = Betrag(menge);
    figurenZeigen(r);
    summe();
    k.txtEinheitHa.SetFocus();
}

// One message names every plot the item did not go into for its crop.
void Planeditor::fremdeKulturMelden(const QString& posten, const std::vector<int>& schlaege)
{
    QStringList namen;
    try {
        const Database db = Database::open(Betriebspfad());
        // The list holds positions in the model; the names are read from the cropping records. A
        // record that no longer exists is passed over.
        for (int i : schlaege) {
            auto a = db.openRecordset(QStringLiteral("Select * from Anbau where Lnummer = ?"),
                                      {modell.schlaege[std::size_t(i)].Anbau});
            if (a->RecordCount() == 0)
                continue;
            a->MoveFirst();
            // The entry reads like "12 Hausacker (Mais)"; a part number goes between the name and
            // the crop, but only if it is not 0.
            QString name = Trim(CStr(Nz(a->Fields(u8("Feldstücknummer")).Value(), QString()))) + u8(" ")
                           + Trim(CStr(Nz(a->Fields(u8("Feldstückbezeichnung")).Value(), QString())));
            const std::int32_t teil = CLng(Nz(a->Fields(QStringLiteral("Teil")).Value(), 0));
            if (teil != 0)
                // text keys: */grdschläge//teil
                name += beschriftung(u8("grdschläge"), QStringLiteral("teil")).arg(teil);
            namen << name + u8(" (") + Trim(CStr(Nz(a->Fields(QStringLiteral("Kulturbezeichnung")).Value(), QString())))
                         + u8(")");
        }
    } catch (const RuntimeError& fehler) {
        FehlerMelden(app(), m_art.zeilentabelle, fehler, Fehlermodus::Laden);
        // If the names cannot be read, the error message takes the place of the list.
        return;
    }
    // text keys: */cboopt//fremdekultur
    // text keys: */panKopf/1/text
    app().MsgBox(beschriftung(QStringLiteral("cboopt"), QStringLiteral("fremdekultur"))
                         .arg(beschriftung(QStringLiteral("panKopf"), QStringLiteral("text"), QStringLiteral("1")), posten)
                     + u8("\n\n") + namen.join(u8("\n")),
                 msg::Information, InfoTitel);
}

// --- OK, Cancel, closing -------------------------------------------------------------------------------------------

bool Planeditor::speichern()
{
    if (!visible())
        return false;
    modell.Nummer = CLng(Nz(txtNummer.value(), 0));
    modell.Bezeichnung = txtBezeichnung.text();
    modell.Datum = txtDatum.storedText();
    modell.Jahr = CLng(Val(Trim(panerntejahr.caption())));
    if (chkgw)
        modell.kopfwerte[u8("GW")] = chkgw->value();
    std::int32_t plan = 0;
    try {
        // Marks the time of saving until the end of the try block, also when an error leaves it
        // early. schlagGewechselt ignores row changes meanwhile.
        Feldpruefung::Speichern laeuft(m_pruefung);
        plan = modell.speichern(m_neu);
    } catch (const RuntimeError& fehler) {
        m_pruefung.setSaveFailed(true);
        FehlerMelden(app(), m_art.kopftabelle, fehler, Fehlermodus::Speichern);
        return false;
    }
    m_pruefung.setSaveFailed(false);
    // Once written, a new or copied plan is an existing one; a further save would otherwise create
    // it a second time.
    m_neu = false;
    *m_art.modus = PlanBearbeiten;
    // The tables are reported as changed only after the save has succeeded, and the list then
    // moves to the saved plan.
    TabelleGeaendert(m_art.zeilentabelle);
    TabelleGeaendert(m_art.kopftabelle);
    if (Planliste* l = liste())
        l->planZeigen(plan);
    return true;
}

void Planeditor::okKlick()
{
    // The order matters: renew the sums, check the entries, store the slots in the model, then
    // write. A failed check ends here with the window open.
    summe();
    if (!Kontrolle())
        return;
    FelderSpeichern();
    bool gespeichert = false;
    {
        // The inner block ends the wait cursor before the window is closed.
        WaitCursor warten(app());
        gespeichert = speichern();
    }
    // After a failed save the editor stays open with its entries, so the user can try again.
    if (gespeichert)
        Unload();
}

void Planeditor::abbrechen()
{
    // The checks are switched off first, so that closing does not complain about a field that is
    // half filled in.
    m_pruefung.disarm();
    Unload();
}

void Planeditor::onKeyPress(int& keyAscii)
{
    // Escape is left alone when Windows9x is 1. Otherwise the key is used up here, so the focused
    // control does not act on it as well.
    if (keyAscii != key::Escape || Windows9x == 1)
        return;
    keyAscii = 0;
    EscSchliessen([this] { abbrechen(); });
}

void Planeditor::onUnload(bool&)
{
    // The position is saved here because OK, Cancel and Escape all end in Unload.
    FensterpositionSpeichern(*this, 0);
}

} // namespace fq
