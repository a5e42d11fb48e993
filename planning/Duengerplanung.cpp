/*
 * Runs the fertiliser planning window: a frame that puts registered page objects on the first four
 * tabs and the plan list on the fifth. Factories are kept in one program-wide map; the constructor
 * builds the pages from it, and the button handlers then pass New, Copy, OK, Delete and Cancel to
 * the page on show. Bearbeitungsmodus is the state they share: Funktionen derives the enabled
 * buttons and lists from it, and the guard on a page's list loads and saves rows in mode 3 alone.
 * Pages have to be registered before a window is constructed, because later registrations do not
 * reach it.
 */
#include "planning/Duengerplanung.h"

#include "data/Datenpfad.h"
#include "planning/Planeditor.h"
#include "planning/Planlistendruck.h"
#include "planning/Planstatus.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/runtime/Conversions.h"
#include "reports/Berichtskatalog.h"
#include "ui/EscWaechter.h"
#include "ui/Fensterposition.h"
#include "ui/Globals.h"
#include "ui/Texte.h"
#include "ui/Uebersetzung.h"

#include <QStringList>
#include <map>

// The list's own controls of the fertiliser planning's window.
// text form: Duengerplanung

namespace fq {

namespace {

QString u8(const char* t) { return QString::fromUtf8(t); }

// The map is a static inside the function, so it exists on first use even if a page registers
// during static initialisation. Being ordered, it also makes the window build its pages in
// ascending number.
std::map<int, DuengerplanungsseitenFabrik>& seitenFabriken()
{
    static std::map<int, DuengerplanungsseitenFabrik> fabriken;
    return fabriken;
}

Planart artAnlegen()
{
    Planart a;
    a.art = 0;
    a.liste = u8("Duengerplanung");
    a.listentitel = u8("Düngerplanung");
    a.editor = u8("DuengerplanungDetails");
    a.editortitel = u8("Düngerplanung editieren");
    a.assistenttitel = u8("Düngerplanungs-Assistent");
    a.kopftabelle = u8("Düngerplan");
    a.tabellenname = u8("Düngerplanung");
    a.kopfname = u8("Düngerplan");
    a.zeilentabelle = u8("Düngerplandetails");
    a.planfeld = u8("Düngerplan");
    a.postenfeld = u8("Dünger");
    a.postentabelle = u8("Dünger");
    a.naehrstoffe = true;
    a.druckpraefix = u8("Düngerplanung_");
    a.einkaufsfolge = u8("Nummer, Lnummer");
    a.aufruf = &DuengerplanAufruf;
    a.modus = &DuengerplanModus;
    // A lambda reads StandardDuenger at the moment the default is asked for; a plain value would
    // be frozen when this description is first built.
    a.standardposten = [] { return StandardDuenger; };
    a.listenzeilen = DuengerPlanListenZeilen;
    a.kopffelder = {u8("GW")};
    a.kopfFest = {{u8("ÖPUL"), Variant::integer(0)}, {u8("monatvon"), Variant::integer(0)},
                  {u8("monatbis"), Variant::integer(0)}};
    // A plot's quantity has the bound of the quantity per hectare.
    a.schlagmengeHoechstens = 999999.99;
    return a;
}

// Tests in this order because a source may be null or not yet queried; either counts as having no
// rows.
bool hatZeilen(DataSource* liste)
{
    return liste && liste->hasRecordset() && liste->recordset().RecordCount() > 0;
}

} // namespace

// Stores or replaces the factory without checking the number. The window's constructor passes over
// numbers outside 0 to 3 and empty factories.
void DuengerplanungsseiteAnmelden(int seite, DuengerplanungsseitenFabrik fabrik)
{
    seitenFabriken()[seite] = std::move(fabrik);
}

void DuengerplanungsseitenVergessen() { seitenFabriken().clear(); }

QString Duengerplanungsseite::beschriftung(const QString& element, const QString& eigenschaft) const
{
    return TextHolen(fenster.name(), element, QString(), eigenschaft);
}

// Built on the first call and kept until the program ends, so the list and the editor work from
// the same description and may hold on to the reference.
const Planart& Duengerplanart()
{
    static const Planart art = artAnlegen();
    return art;
}

DuengerplanungDetails::DuengerplanungDetails(Application& app) : Planeditor(app, Duengerplanart()) {}

Duengerplanung::Duengerplanung(Application& app)
    : Planliste(app, Duengerplanart(), EigenerRahmen{}),
      pancodierung(this, QStringLiteral("pancodierung")),
      cbocodierung(this, QStringLiteral("cbocodierung")),
      cmdOK(this, QStringLiteral("cmdOK")),
      pandpl(this, QStringLiteral("pandpl")),
      cbodpl(this, QStringLiteral("cbodpl")),
      cmddpl(this, QStringLiteral("cmddpl"))
{
    // Wide enough for the five tab captions side by side.
    setMinimumSize(13800, 7800);
    tab0.setNumTabs(Seitenzahl);
    const char* seitentitel[Seitenzahl] = {"Viehbestand", "Wirtschaftsdüngertransfer",
                                           "Mengenanfall Wirtschaftsdünger", "Handelsdüngerzukauf", "Detailplanung"};
    for (int i = 0; i < Seitenzahl; ++i)
        tab0.setTabCaption(i, u8(seitentitel[i]));
    pancodierung.setCaption(QStringLiteral(" Codierung:"));
    cbocodierung.setStyle(2);
    cbocodierung.setTag(QStringLiteral("0"));
    cmdOK.setCaption(QStringLiteral("&Ok"));
    pandpl.setCaption(QStringLiteral(" Filter:"));
    cbodpl.setStyle(2);
    cbodpl.setTag(QStringLiteral("0"));
    // The plan list has no filter beyond the name; the entry and its button are there and do nothing.
    cmddpl.setCaption(QStringLiteral("..."));
    cmddpl.setEnabled(false);

    using namespace layout;
    std::vector<LayoutNode> seiten;
    // The range is tested on the signed number before the cast, since indexing the array is
    // unchecked. Number 4 is refused too: that tab belongs to the plan list.
    for (const auto& [nummer, fabrik] : seitenFabriken())
        if (nummer >= 0 && nummer < SeitePlaene && fabrik)
            m_seiten[std::size_t(nummer)] = fabrik(*this);
    // A child's position in this vector is its tab number, so an absent page still contributes an
    // empty column. Without it the later pages would slide under the wrong captions.
    for (int i = 0; i < SeitePlaene; ++i)
        seiten.push_back(m_seiten[std::size_t(i)] ? m_seiten[std::size_t(i)]->inhalt() : column({stretch()}, 1));
    // Pushed after the four pages, the plan list lands at index 4, which is SeitePlaene.
    seiten.push_back(row({column({item(grddpl, 1, 50, 14), row({field(pandpl, cbodpl), item(cmddpl, 0, 3), stretch()})}, 1),
                          column({field(panLL, cboLLFilter),
                                  row({item(cmdLL), item(cmdLLDown, 0, 3), item(cboLL), stretch()}), stretch()})},
                         1));
    LayoutNode seitenrahmen = tabs(tab0, {});
    seitenrahmen.children = std::move(seiten);
    setLayout(column({
        row({field(panjahr, cbojahr, 8), field(pancodierung, cbocodierung, 16), stretch()}),
        std::move(seitenrahmen),
        buttons({&cmdNeu, &cmdEditieren, &cmdKopieren, &cmdLoeschen, &cmdOK, &cmdschliessen}),
    }));

    // A page that is not there cannot be chosen; the window opens on the first one that is.
    int erste = SeitePlaene;
    // Counting down leaves the lowest existing page in `erste`. With pages 1 and 3 registered, it
    // becomes 3, then 1, and the window opens on tab 1; with none it stays at the plan list.
    for (int i = SeitePlaene - 1; i >= 0; --i) {
        tab0.setTabEnabled(i, m_seiten[std::size_t(i)] != nullptr);
        if (m_seiten[std::size_t(i)])
            erste = i;
    }
    tab0.setCurrentTab(erste);
    // Sets the same visibility as seiteGewechselt, which cannot have run yet: the tab's click
    // handler is assigned further down.
    cmdEditieren.setVisible(erste == SeitePlaene);
    cmdOK.setVisible(erste != SeitePlaene);
    pancodierung.setVisible(erste != SeitePlaene);
    cbocodierung.setVisible(erste != SeitePlaene);

    // Pages without a list are left out because navigationBewachen dereferences the list at once.
    for (auto& s : m_seiten)
        if (s && s->liste())
            navigationBewachen(*s);

    tab0.onClick = [this] { seiteGewechselt(); };
    cbojahr.onClick = [this] { jahrGewaehlt(); };
    cbocodierung.onClick = [this] { codierungGewaehlt(); };
    cmdNeu.onClick = [this] { neuKlick(); };
    cmdKopieren.onClick = [this] { kopierenKlick(); };
    cmdLoeschen.onClick = [this] { loeschenKlick(); };
    cmdOK.onClick = [this] { okKlick(); };
    cmdschliessen.onClick = [this] { schliessenKlick(); };
    cmdEditieren.onClick = [this] {
        if (tab0.currentTab() == SeitePlaene)
            bearbeiten(PlanBearbeiten);
    };
}

Duengerplanung::~Duengerplanung() = default;

Duengerplanungsseite* Duengerplanung::seite(int nummer) const
{
    // Page 4 gives nullptr like an absent page, so handlers that go through aktuelleSeite must
    // treat the plan list separately before they use the result.
    return nummer >= 0 && nummer < SeitePlaene ? m_seiten[std::size_t(nummer)].get() : nullptr;
}

QString Duengerplanung::codierung() const { return Trim(cbocodierung.text()); }

bool Duengerplanung::hatPlaene() const { return hatZeilen(const_cast<FormDataSource*>(&datdpl)); }

void Duengerplanung::onLoad()
{
    FensterpositionLaden(*this, 1, 0);
    FormularUebersetzen(*this);
    grddpl.setFilterBar(Windows9x != 1);
    JahreLaden();
    Bearbeitungsmodus = 3;
    FensterSchliesst = 0;
    datTemp.setDatabaseName(Betriebspfad());
    // The pages bind their data sources here, ahead of the coding and year choices below that make
    // them query.
    for (auto& s : m_seiten)
        if (s)
            s->fensterLaden();
    Sortierung = QStringLiteral("Nummer");
    cbodpl.Clear();
    // text keys: */cbodpl//alle
    cbodpl.AddItem(beschriftung(QStringLiteral("cbodpl"), QStringLiteral("alle")));
    cbodpl.setListIndex(0);
    // The codes before the year: choosing the empty code queries nothing while no year is chosen, and the year's
    // choice then queries every list once.
    codierungenLaden();
    jahreEintragen();
    if (Duengerplanungsseite* s = aktuelleSeite(); s && s->liste())
        s->aktivieren(false);
    Funktionen();
    Ueberschrift();
    LLAktionenLaden(*this);
    LLDateienLaden(*this, *this, art().druckpraefix);
}

// An empty entry (no filter), then every code of the livestock and the transfer and purchase records once.
void Duengerplanung::codierungenLaden()
{
    cbocodierung.Clear();
    cbocodierung.AddItem(QString());
    QStringList codes;
    Database db = Database::open(Betriebspfad());
    // Transfers and purchases are both stored in DTrans, so two queries cover all three kinds of
    // record. DISTINCT works within one query; codes found in both tables are merged by the test
    // below.
    for (const QString& sql : {QStringLiteral("Select DISTINCT Codierung from Vieh"),
                               QStringLiteral("Select DISTINCT Codierung from DTrans")}) {
        auto rs = db.openRecordset(sql);
        for (int i = 0; i < rs->RecordCount(); ++i) {
            rs->setAbsolutePosition(i);
            const Variant wert = rs->Fields(0).Value();
            // Trimming comes before the comparison, so "A" and "A " give one entry. Null and blank
            // codes are dropped because the empty entry above already stands for no filter.
            const QString code = wert.isNull() ? QString() : Trim(CStr(wert));
            if (!code.isEmpty() && !codes.contains(code))
                codes << code;
        }
    }
    for (const QString& code : codes)
        cbocodierung.AddItem(code);
    cbocodierung.setListIndex(0);
}

void Duengerplanung::jahrGewaehlt()
{
    for (auto& s : m_seiten)
        if (s && s->folgtJahr())
            s->anzeige();
    anzeigedpl();
}

void Duengerplanung::codierungGewaehlt()
{
    // The plan list is not queried on a coding choice; its tab does not even show the combo.
    if (cbojahr.listIndex() < 0)
        return;
    for (auto& s : m_seiten)
        if (s && s->folgtCodierung())
            s->anzeige();
}

// Derives the button row from the mode and the current tab alone, so it can be called again after
// any change of either. The plan tab's settings come last because they override those of the mode.
void Duengerplanung::Funktionen()
{
    const int seite = tab0.currentTab();
    const Duengerplanungsseite* s = aktuelleSeite();
    // The cast is needed because liste() is not const. No page, or a page without a list, switches
    // New, Copy and Delete off.
    const bool datensaetze = s && const_cast<Duengerplanungsseite*>(s)->liste();
    // Modes 2, 4 and 5 count as editing; 0 and 3 do not.
    if (imBearbeiten()) {
        cmdNeu.setEnabled(false);
        cmdKopieren.setEnabled(false);
        cmdLoeschen.setEnabled(false);
        cmdOK.setEnabled(true);
        // text keys: */cmdschliessen//abbrechen
        cmdschliessen.setCaption(beschriftung(QStringLiteral("cmdschliessen"), QStringLiteral("abbrechen")));
    } else {
        cmdNeu.setEnabled(datensaetze);
        cmdKopieren.setEnabled(datensaetze);
        cmdLoeschen.setEnabled(datensaetze);
        cmdEditieren.setEnabled(hatPlaene());
        cmdOK.setEnabled(false);
        // text keys: */cmdschliessen//caption
        cmdschliessen.setCaption(beschriftung(QStringLiteral("cmdschliessen"), QStringLiteral("caption")));
    }
    // The plans are made in their editor, so their buttons work also while a record of another page is pending.
    if (seite == SeitePlaene) {
        cmdNeu.setEnabled(true);
        cmdEditieren.setEnabled(hatPlaene());
        cmdKopieren.setEnabled(hatPlaene());
        cmdLoeschen.setEnabled(hatPlaene());
    }
    for (auto& p : m_seiten) {
        if (!p)
            continue;
        // Locks the lists of all pages, not just the one shown: the mode belongs to the whole
        // window, so a pending record on one page must hold the others still too.
        if (DataSource* l = p->liste())
            l->setEnabled(!imBearbeiten());
        p->listeFreigeben(!imBearbeiten());
    }
}

void Duengerplanung::Ueberschrift()
{
    if (tab0.currentTab() == SeitePlaene)
        // text keys: */tab0//titelplaene
        setCaption(beschriftung(QStringLiteral("tab0"), QStringLiteral("titelplaene")));
    else if (const Duengerplanungsseite* s = aktuelleSeite())
        setCaption(s->titel());
}

void Duengerplanung::seiteGewechselt()
{
    Funktionen();
    const int seite = tab0.currentTab();
    if (Duengerplanungsseite* s = aktuelleSeite(); s && s->liste())
        s->aktivieren(false);
    cmdEditieren.setVisible(seite == SeitePlaene);
    cmdOK.setVisible(seite != SeitePlaene);
    Ueberschrift();
    pancodierung.setVisible(seite != SeitePlaene);
    cbocodierung.setVisible(seite != SeitePlaene);
}

void Duengerplanung::neuKlick()
{
    if (tab0.currentTab() == SeitePlaene) {
        bearbeiten(PlanNeu);
        return;
    }
    Duengerplanungsseite* s = aktuelleSeite();
    if (!s || !s->liste())
        return;
    // The mode changes first: outside mode 3 the list's guard neither loads a stored row over the
    // emptied fields nor saves them into the current row.
    Bearbeitungsmodus = 4;
    setCaption(s->titelNeu());
    s->aktivieren(true);
    s->neu();
    Funktionen();
    // Drawn after neu(), which may clear the number field, as Duengerzufuhr::neu does.
    s->neueNummer();
    if (Control* feld = s->ersteEingabe())
        feld->SetFocus();
}

void Duengerplanung::kopierenKlick()
{
    if (tab0.currentTab() == SeitePlaene) {
        bearbeiten(PlanKopieren);
        return;
    }
    Duengerplanungsseite* s = aktuelleSeite();
    if (!s || !s->liste())
        return;
    // The shown record's values stay; only its number is drawn anew.
    Bearbeitungsmodus = 5;
    setCaption(s->titelKopieren());
    Funktionen();
    s->neueNummer();
    if (Control* feld = s->ersteEingabe())
        feld->SetFocus();
}

void Duengerplanung::okKlick()
{
    // Rows changed while browsing are not confirmed here; the Validate handler in
    // navigationBewachen writes them when the list leaves them.
    if (Bearbeitungsmodus != 4 && Bearbeitungsmodus != 5)
        return;
    Duengerplanungsseite* s = aktuelleSeite();
    if (!s || !s->liste()) {
        Ueberschrift();
        return;
    }
    {
        // The page's own writes move and update its list: the guard stands still meanwhile.
        s->navigationAussetzen = true;
        // A failed check skips the save. On either failure the mode stays 4 or 5, so the entry
        // remains open and OK can be pressed again.
        const bool gut = s->kontrollieren() && s->speichern();
        s->navigationAussetzen = false;
        if (!gut)
            return;
    }
    // The list shows the saved record, which becomes the current row at its end.
    s->navigationAussetzen = true;
    s->anzeige();
    DataSource* l = s->liste();
    if (hatZeilen(l)) {
        Recordset& rs = l->recordset();
        if (rs.RecordCount() == 1) {
            // Mode 0 keeps code that waits for mode 3 quiet during the move to the only row.
            Bearbeitungsmodus = 0;
            rs.MoveFirst();
        }
        Bearbeitungsmodus = 3;
        rs.MoveLast();
        s->navigationAussetzen = false;
        // Reposition was held back during MoveLast, so the record has to be shown explicitly.
        s->laden();
    }
    s->navigationAussetzen = false;
    Bearbeitungsmodus = 3;
    Funktionen();
    Ueberschrift();
}

void Duengerplanung::loeschenKlick()
{
    if (tab0.currentTab() == SeitePlaene) {
        // The plan list stays in browse: the button states its deletion sets are those of browse.
        Bearbeitungsmodus = 3;
        loeschendpl();
        return;
    }
    Duengerplanungsseite* s = aktuelleSeite();
    if (!s || !s->liste())
        return;
    // Mode 2 switches the list's guard off, so the row being deleted is neither checked nor
    // written back when the list moves off it.
    Bearbeitungsmodus = 2;
    s->loeschen();
    // Runs whatever loeschen() did; if the question was declined, the unchanged record simply
    // shows again.
    gespeichertZeigen(*s, true);
    Bearbeitungsmodus = 3;
    Funktionen();
}

void Duengerplanung::gespeichertZeigen(Duengerplanungsseite& s, bool leerNeu)
{
    if (hatZeilen(s.liste())) {
        s.laden();
        return;
    }
    // After a delete the fields would still show the removed record, so they are emptied when no
    // row is left. Cancel passes false and skips this step.
    if (leerNeu)
        s.neu();
    s.aktivieren(false);
}

// One button with two meanings, matching the caption Funktionen gives it: while a record is
// pending it cancels and the window stays open, otherwise it closes the window.
void Duengerplanung::schliessenKlick()
{
    if (imBearbeiten()) {
        Duengerplanungsseite* s = aktuelleSeite();
        if (s)
            s->pruefungAbschalten();
        Bearbeitungsmodus = 3;
        Funktionen();
        if (s && s->liste())
            gespeichertZeigen(*s, false);
        Ueberschrift();
        return;
    }
    // Ends a second call while the window is already closing; the flag is set before schliessen()
    // for that reason.
    if (FensterSchliesst == 1)
        return;
    FensterSchliesst = 1;
    schliessen();
}

// The handlers keep the page and its list by reference, so a page has to return the same list
// object from liste() for as long as the window lives.
void Duengerplanung::navigationBewachen(Duengerplanungsseite& s)
{
    DataSource& l = *s.liste();
    l.Reposition.connect([this, &s, &l] {
        if (!s.navigationAussetzen && Bearbeitungsmodus == 3 && hatZeilen(&l))
            s.laden();
    });
    // An edited row is checked and written before the list leaves it; a failed check or save keeps the list on it,
    // so that the edit is not lost on the way.
    l.Validate.connect([this, &s, &l](ValidateEvent& e) {
        if (s.navigationAussetzen || Bearbeitungsmodus != 3 || !hatZeilen(&l))
            return;
        // Checking and saving may move the list and raise its events again; the flag stops that
        // from re-entering this handler. It is cleared on success and failure alike, or the guard
        // would stay off.
        s.navigationAussetzen = true;
        if (!s.kontrollieren() || !s.speichern())
            e.cancel = true;
        s.navigationAussetzen = false;
    });
}

// Read on each activation, so a changed EnterAlsTab takes effect the next time the window becomes
// active.
void Duengerplanung::onActivate() { cmdOK.setDefault(EnterAlsTab == 0); }

void Duengerplanung::onKeyPress(int& keyAscii)
{
    if (keyAscii != key::Escape || FensterSchliesst != 0 || Windows9x == 1)
        return;
    // Zeroing the code consumes the key, so the focused field does not see it as well.
    keyAscii = 0;
    EscSchliessen([this] {
        // Moving the focus and letting pending events run first makes the field being left finish
        // its own handlers before the cancel or close, as a mouse click on the button would.
        cmdschliessen.SetFocus();
        app().DoEvents();
        schliessenKlick();
    });
}

} // namespace fq
