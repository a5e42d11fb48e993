/*
 * Runs a two-step dialog that adds plots to a cropping plan, copies plans, proposes main crops and
 * deletes plans. Option buttons pick the job, WeiterKlick shows the panel that belongs to it, and
 * OKKlick runs it through speichern or Loeschen and then has the list window query itself again.
 * The target is the year and variant chosen in the open Anbauplan window, read anew through
 * zielplan. The jobs write inside a transaction that counts only once commit is reached. Rows
 * being walked usually sit in the wizard's own datTemp while lookups go through the list window's
 * datTemp, so an inner query does not replace the rows of the outer loop.
 */
#include "cropplan/AnbauplanAssistent.h"

#include "cropplan/Anbauplan.h"
#include "data/Beschraenkungen.h"
#include "cropplan/Zeilenkopie.h"
#include "data/Datenpfad.h"
#include "data/Datenzugriff.h"
#include "data/Neuanlagen.h"
#include "data/Rechenhilfen.h"
#include "data/Stammnamen.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlValues.h"
#include "platform/forms/Application.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "ui/Verweiscombo.h"
#include "ui/Feldpruefung.h"
#include "ui/Fensterwaechter.h"
#include "ui/Globals.h"
#include "ui/Texte.h"
#include "ui/Uebersetzung.h"

#include <functional>
#include <set>

namespace fq {

namespace {

// Decodes literals as UTF-8, which the table names with umlauts need.
QString s(const char* t) { return QString::fromUtf8(t); }

const QString Formular = QStringLiteral("AnbauplanAssistent");

// A text of the wizard that its code sets.
QString text(const QString& element, const QString& teil = QString())
{
    return TextHolen(Formular, element, teil, QStringLiteral("text"));
}

// Button text and the dark shadow of three-dimensional elements, as system colours.
constexpr OleColor Schaltflaechentext = 0x80000012u;
constexpr OleColor DunklerSchatten = 0x80000015u;

// Null and empty both count as no value. zahl turns them into 0, so where "no value" and a real 0
// must stay apart, as with Teil, the code asks leer as well.
bool leer(const Variant& v) { return v.isNull() || v.isEmpty(); }
std::int32_t zahl(const Variant& v) { return leer(v) ? 0 : v.toLong(); }

// The plans that hold cropping records, in year and variant order.
constexpr const char* Planabfrage = "Select Jahr,Variante from Anbau group by Jahr,Variante order by Jahr,Variante";

// The rows that keep the key of a cropping record; a plan with such rows is not deleted.
constexpr const char* Verweistabellen[] = {"Maßnahmen", "Düngerplandetails", "PSMplandetails", "Saatplandetails"};

// An area without a value counts as a zero amount, so sums and comparisons need no case of their
// own.
Currency waehrung(const Variant& v) { return leer(v) ? Currency() : CCur(v); }

void ersteWaehlen(ListBox& liste)
{
    // An empty list is disabled. The other branch enables it again, because the same list is
    // refilled whenever the window is activated.
    if (liste.listCount() == 0) {
        liste.setEnabled(false);
        return;
    }
    liste.setEnabled(true);
    liste.setListIndex(0);
    // A multi-select list needs its first row marked as selected too, since gewaehltePlaene and
    // the save loops read selected(i) and not the list index.
    if (liste.multiSelect() != 0)
        liste.setSelected(0, true);
}

// The plans chosen in a list, in list order.
std::vector<Plan> gewaehltePlaene(const ListBox& liste)
{
    // The item data holds the key that Planschluessel made of year and variant; PlanAusSchluessel
    // turns it back. List order matters to mitTeilung, where the first plan with a plot wins.
    std::vector<Plan> plaene;
    for (int i = 0; i < liste.listCount(); ++i)
        if (liste.selected(i))
            plaene.push_back(PlanAusSchluessel(liste.itemData(i)));
    return plaene;
}

} // namespace

// Finds the previous crop in the rotation and takes the next place whose art is 1. With places 5,
// 7, 9, all of art 1, and the rest free, previous crop 7 gives 9, and 9 gives 5, because the free
// place after it leads back to the start. A previous crop that is not in the rotation also gives
// 5.
std::int32_t Folgekultur(const std::array<Fruchtfolgeplatz, 10>& plaetze, std::int32_t vorfrucht,
                         std::int32_t standardKultur)
{
    // A place is free when it has no crop or holds the standard crop.
    const auto frei = [&](const Fruchtfolgeplatz& p) { return leer(p.kultur) || p.kultur.toLong() == standardKultur; };
    // A rotation with a free first place proposes nothing. The caller takes the standard crop as
    // the sign to leave the plot alone.
    if (frei(plaetze[0]))
        return standardKultur;
    const std::int32_t erste = plaetze[0].kultur.toLong();
    std::int32_t vorschlag = erste;
    // The search does not stop at the first hit: when the previous crop stands in the rotation
    // several times, a later place that leads to a result overwrites the earlier one. With 5, 7,
    // 5, 9, all of art 1, previous crop 5 first gives 7 and then 9.
    for (size_t k = 0; k < plaetze.size(); ++k) {
        if (leer(plaetze[k].kultur) || plaetze[k].kultur.toLong() != vorfrucht)
            continue;
        for (size_t m = k + 1; m < plaetze.size(); ++m) {
            if (frei(plaetze[m])) {
                vorschlag = erste;
                break;
            }
            // Places of another art are passed over. After 7, a place with crop 12 and art 2 is
            // skipped and the following 9 with art 1 is taken.
            if (zahl(plaetze[m].art) == 1) {
                vorschlag = plaetze[m].kultur.toLong();
                break;
            }
        }
    }
    // This is still the first crop when the previous crop stands only on the tenth place, as no
    // place follows it there.
    return vorschlag;
}

// Works out which crop stood on a plot the year before from last year's main-crop plots of the
// same field piece. Without any such plot the standard crop comes back.
std::int32_t Vorfrucht(const std::vector<Vorjahresschlag>& vorjahr, const Variant& teil, std::int32_t standardKultur)
{
    std::int32_t vorfrucht = standardKultur;
    Currency groesste;
    for (const Vorjahresschlag& v : vorjahr) {
        // The comparison is strict, so of two equal areas the first one counts, and a plot with
        // area zero does not count by its size.
        if (v.flaeche > groesste) {
            groesste = v.flaeche;
            vorfrucht = v.kultur;
        }
        // Both tests are needed: zahl makes 0 of a part without a value, and only the comparison
        // of leer keeps that part distinct from part 0.
        if (zahl(v.teil) == zahl(teil) && leer(v.teil) == leer(teil))
            vorfrucht = v.kultur;
    }
    return vorfrucht;
}

// Builds the controls with their German captions, wires the events and arranges the panels. The
// option buttons carry two group names, "Hauptfunktion" and "Aufnahme", so a main function and one
// of its sub-choices can be on together. The control names also serve as text keys, as onLoad
// shows, so renaming one changes which text is looked up.
AnbauplanAssistent::AnbauplanAssistent(Application& app)
    : Form(app, QStringLiteral("AnbauplanAssistent"))
    , datFruchtfolge(this, QStringLiteral("datFruchtfolge"))
    , datTemp(this, QStringLiteral("datTemp"))
    , panHeader(this, QStringLiteral("panHeader"))
    , panHauptfenster(this, QStringLiteral("panHauptfenster"))
    , optAufnahme(this, QStringLiteral("optAufnahme"), -1, QStringLiteral("Hauptfunktion"))
    , panAufnahme1(this, QStringLiteral("panAufnahme1"))
    , optAufnahme1(this, QStringLiteral("optAufnahme1"), -1, QStringLiteral("Aufnahme"))
    , optAufnahme2(this, QStringLiteral("optAufnahme2"), -1, QStringLiteral("Aufnahme"))
    , optAufnahme3(this, QStringLiteral("optAufnahme3"), -1, QStringLiteral("Aufnahme"))
    , optAnbauplanKopieren(this, QStringLiteral("optAnbauplanKopieren"), -1, QStringLiteral("Hauptfunktion"))
    , optAnbauplanVorschlag(this, QStringLiteral("optAnbauplanVorschlag"), -1, QStringLiteral("Hauptfunktion"))
    , optAnbauplanLoeschen(this, QStringLiteral("optAnbauplanLoeschen"), -1, QStringLiteral("Hauptfunktion"))
    , panAnbau1(this, QStringLiteral("panAnbau1"))
    , fraFeldstueck(this, QStringLiteral("fraFeldstueck"))
    , lstFeldstueck(this, QStringLiteral("lstFeldstueck"))
    , cmdFeldstueck(this, QStringLiteral("cmdFeldstueck"))
    , panAnbau2(this, QStringLiteral("panAnbau2"))
    , fraAnbau2(this, QStringLiteral("fraAnbau2"))
    , lstAnbau2(this, QStringLiteral("lstAnbau2"))
    , panAnbau3(this, QStringLiteral("panAnbau3"))
    , fraAnbau3(this, QStringLiteral("fraAnbau3"))
    , lstAnbau3(this, QStringLiteral("lstAnbau3"))
    , panAnbauplanKopieren(this, QStringLiteral("panAnbauplanKopieren"))
    , fraAnbauplanKopieren(this, QStringLiteral("fraAnbauplanKopieren"))
    , lstAnbauplanKopieren(this, QStringLiteral("lstAnbauplanKopieren"))
    , panAnbauplanVorschlag(this, QStringLiteral("panAnbauplanVorschlag"))
    , lblFruchtfolge(this, QStringLiteral("lblFruchtfolge"))
    , cboFruchtfolge(this, QStringLiteral("cboFruchtfolge"))
    , panAnbauplanLoeschen(this, QStringLiteral("panAnbauplanLoeschen"))
    , fraAnbauplanLoeschen(this, QStringLiteral("fraAnbauplanLoeschen"))
    , lstAnbauplanLoeschen(this, QStringLiteral("lstAnbauplanLoeschen"))
    , cmdOK(this, QStringLiteral("cmdOK"))
    , cmdzurueck(this, QStringLiteral("cmdzurück"))
    , cmdweiter(this, QStringLiteral("cmdweiter"))
    , cmdAbbrechen(this, QStringLiteral("cmdAbbrechen"))
    , m_fruchtfolge(cboFruchtfolge, datFruchtfolge,
                    {QStringLiteral("Fruchtfolgen"), QStringLiteral("bezeichnung"), QStringLiteral("Bezeichnung"),
                     QStringLiteral("Lnummer"), true, 4})
{
    setCaption(QStringLiteral("Anbauplanungs-Assistent Schritt 1 von 2"));
    setFixedDialog(true);
    setKeyPreview(true);
    Move(left(), top(), 10200, 5400);

    optAufnahme.setCaption(QStringLiteral("Aufnahme von Schlägen in den Anbauplan"));
    optAufnahme1.setCaption(QStringLiteral("ein oder mehrere Schläge aus den Stammdaten der Feldstücke"));
    optAufnahme2.setCaption(QStringLiteral("alle Schläge aus einem anderen Erntejahr/Variante ohne Schlagteilung"));
    optAufnahme3.setCaption(QStringLiteral("alle Schläge aus einem anderen Erntejahr/Variante mit Schlagteilung"));
    optAnbauplanKopieren.setCaption(QStringLiteral("Anbauplan aus einer anderen Variante kopieren"));
    optAnbauplanVorschlag.setCaption(QStringLiteral("Anbauvorschlag Hauptfrüchte"));
    optAnbauplanLoeschen.setCaption(QStringLiteral("Anbauplan löschen"));
    panHauptfenster.setCaption(QString());
    panAufnahme1.setCaption(QString());

    panAnbau1.setCaption(
        QStringLiteral("ein Feldstück oder mehrere Feldstücke aus den Stammdaten in den Anbauplan aufnehmen"));
    panAnbau2.setCaption(QStringLiteral(
        "alle Feldstücke eines Erntejahres/einer Variante ohne Schlagteilung in den Anbauplan aufnehmen"));
    panAnbau3.setCaption(QStringLiteral(
        "alle Feldstücke eines Erntejahres/einer Variante mit Schlagteilung in den Anbauplan aufnehmen"));
    panAnbauplanKopieren.setCaption(QStringLiteral("Anbauplan aus einer anderen Variante kopieren"));
    panAnbauplanVorschlag.setCaption(QStringLiteral("Anbauvorschlag Hauptfrüchte"));
    panAnbauplanLoeschen.setCaption(QStringLiteral("Anbauplan löschen"));
    fraFeldstueck.setCaption(QStringLiteral("Feldstücke"));
    for (Frame* f : {&fraAnbau2, &fraAnbau3, &fraAnbauplanKopieren, &fraAnbauplanLoeschen})
        f->setCaption(QStringLiteral(" Erntejahre/Varianten"));
    cmdFeldstueck.setCaption(QStringLiteral("Alle"));
    lblFruchtfolge.setCaption(QStringLiteral(" Fruchtfolge:"));
    // lstAnbau2 is not in this row and keeps its default mode; the other lists let the user choose
    // several entries for one run.
    for (ListBox* l : {&lstFeldstueck, &lstAnbau3, &lstAnbauplanKopieren, &lstAnbauplanLoeschen})
        l->setMultiSelect(2);

    cmdOK.setCaption(QStringLiteral("&OK"));
    cmdzurueck.setCaption(QStringLiteral("&Zurück"));
    cmdweiter.setCaption(QStringLiteral("&Weiter"));
    cmdAbbrechen.setCaption(QStringLiteral("&Abbrechen"));

    optAufnahme.onClick = [this] { AuswahlHauptfunktion(0); };
    // The sub-options pull their main option along, so that WeiterKlick, which asks optAufnahme
    // first, finds the matching branch.
    for (OptionButton* o : {&optAufnahme1, &optAufnahme2, &optAufnahme3})
        o->onClick = [this] { optAufnahme.setValue(true); };
    for (OptionButton* o : {&optAnbauplanKopieren, &optAnbauplanVorschlag, &optAnbauplanLoeschen})
        o->onClick = [this, o] {
            // A click event that arrives with the button off must not change the choice.
            if (!o->value())
                return;
            AuswahlHauptfunktion(1);
            // The button is set once more at the end because the sub-options' own handlers turn
            // optAufnahme on. Should clearing them have run those handlers, this choice still
            // stands.
            o->setValue(true);
        };
    cmdFeldstueck.onClick = [this] { AlleKlick(); };
    cmdweiter.onClick = [this] { WeiterKlick(); };
    cmdzurueck.onClick = [this] { ZurueckKlick(); };
    cmdOK.onClick = [this] { OKKlick(); };
    cmdAbbrechen.onClick = [this] { Unload(); };

    cboFruchtfolge.onGotFocus = [this] { m_fruchtfolge.angebotLaden(cboFruchtfolge.tag()); };
    cboFruchtfolge.onChange = [this] { m_fruchtfolge.suchen(); };
    // The tag keeps the key of the chosen rotation. speichern and anbauvorschlag read that tag and
    // not the visible text, so it must follow each choice.
    cboFruchtfolge.onRowChosen = [this] {
        cboFruchtfolge.setTag(cboFruchtfolge.boundText());
        m_fruchtfolge.anzeigen(cboFruchtfolge.boundText());
    };
    cboFruchtfolge.onKeyPress = [this](int& k) { TasteBehandeln(cboFruchtfolge, cmdOK, std::int16_t(k), 0); };
    // A text that names no rotation chooses none; OK then asks for one.
    cboFruchtfolge.onLostFocus = [this] {
        if (!m_fruchtfolge.pruefen())
            m_fruchtfolge.leeren();
    };

    using namespace layout;
    const auto planliste = [](Panel& p, Frame& f, ListBox& l) {
        return group(p, {group(f, {item(l, 1, 0, 8)}, 1)}, 1);
    };
    // The first-step panel and the panels of the second step share one column. The layout relies
    // on the others being hidden while one of them is shown.
    setLayout(column({
        item(panHeader),
        group(panHauptfenster,
              {item(optAufnahme), row({gap(), group(panAufnahme1, {item(optAufnahme1), item(optAufnahme2),
                                                                   item(optAufnahme3)}, 1)}),
               item(optAnbauplanKopieren), item(optAnbauplanVorschlag), item(optAnbauplanLoeschen), stretch()},
              1),
        group(panAnbau1, {group(fraFeldstueck, {item(lstFeldstueck, 1, 0, 8), buttons({&cmdFeldstueck})}, 1)}, 1),
        planliste(panAnbau2, fraAnbau2, lstAnbau2),
        planliste(panAnbau3, fraAnbau3, lstAnbau3),
        planliste(panAnbauplanKopieren, fraAnbauplanKopieren, lstAnbauplanKopieren),
        group(panAnbauplanVorschlag, {row({item(lblFruchtfolge), item(cboFruchtfolge, 0, 30), stretch()}), stretch()}, 1),
        planliste(panAnbauplanLoeschen, fraAnbauplanLoeschen, lstAnbauplanLoeschen),
        buttons({&cmdOK, &cmdzurueck, &cmdweiter, &cmdAbbrechen}),
    }));
    FensterAusblenden();
}

// Looks the list window up on each call and gives null when it is not loaded. OKKlick, zielplan,
// planLoeschen and speichern test for that; imZielplan and anbauvorschlag do not, and rely on
// speichern having done so.
Anbauplan* AnbauplanAssistent::liste() const { return app().loadedForm<Anbauplan>(); }

// Gives an empty plan without a list window, and year 0 when the list shows "Alle". OKKlick
// refuses year 0 before anything is written.
Plan AnbauplanAssistent::zielplan() const
{
    const Anbauplan* plan = liste();
    return plan ? Plan{plan->gewaehltesJahrWert(), plan->gewaehlteVarianteWert()} : Plan{};
}

// --- the steps -------------------------------------------------------------------------------------------------

void AnbauplanAssistent::Header(std::uint8_t modus)
{
    // text keys: AnbauplanAssistent/Titel/*/text
    setCaption(text(QStringLiteral("Titel"), modus == 0 ? QStringLiteral("1") : QStringLiteral("2")));
}

// Hides the panels of the second step only. panHauptfenster is not among them, so the callers
// switch it themselves.
void AnbauplanAssistent::FensterAusblenden()
{
    for (Panel* p : {&panAnbau1, &panAnbau2, &panAnbau3, &panAnbauplanKopieren, &panAnbauplanVorschlag,
                     &panAnbauplanLoeschen})
        p->setVisible(false);
}

// Mode 0 is the first step, where only Weiter goes on; any other value is the second step with
// Zurück and OK. OK therefore cannot be pressed before a panel has been shown.
void AnbauplanAssistent::AktiverButton(std::uint8_t modus)
{
    cmdzurueck.setEnabled(modus != 0);
    cmdweiter.setEnabled(modus == 0);
    cmdOK.setEnabled(modus != 0);
}

// Mode 0 opens the sub-options and preselects the first of them; any other mode closes them for
// the remaining main functions.
void AnbauplanAssistent::AuswahlHauptfunktion(std::uint8_t modus)
{
    const bool an = modus == 0;
    panAufnahme1.setEnabled(an);
    if (an) {
        optAufnahme1.setValue(true);
    } else {
        // The sub-options must really be off here, not just disabled: OKKlick asks them before the
        // other main functions, and one left on would add plots where a copy or a delete was
        // chosen.
        for (OptionButton* o : {&optAufnahme1, &optAufnahme2, &optAufnahme3})
            o->setValue(false);
    }
    // Only the surrounding panel is disabled, so the colour of the buttons has to show that they
    // cannot be chosen.
    for (OptionButton* o : {&optAufnahme1, &optAufnahme2, &optAufnahme3})
        o->setForeColor(an ? Schaltflaechentext : DunklerSchatten);
}

// Shows the panel of the chosen job and loads nothing, as onActivate has already filled the lists.
// Under optAufnahme the third sub-option is the remaining case and is not asked for itself.
void AnbauplanAssistent::WeiterKlick()
{
    Header(1);
    AktiverButton(1);
    FensterAusblenden();
    panHauptfenster.setVisible(false);
    Panel* panel = nullptr;
    if (optAufnahme.value())
        panel = optAufnahme1.value() ? &panAnbau1 : optAufnahme2.value() ? &panAnbau2 : &panAnbau3;
    else if (optAnbauplanKopieren.value())
        panel = &panAnbauplanKopieren;
    else if (optAnbauplanVorschlag.value())
        panel = &panAnbauplanVorschlag;
    else if (optAnbauplanLoeschen.value())
        panel = &panAnbauplanLoeschen;
    if (panel)
        panel->setVisible(true);
}

// Returns to the first step without reloading, so what was marked in the lists of the second step
// stays marked.
void AnbauplanAssistent::ZurueckKlick()
{
    Header(0);
    AktiverButton(0);
    FensterAusblenden();
    panHauptfenster.setVisible(true);
}

// Marks each listed field piece. LadenAuswahlfelder has already left out those in the target plan,
// and on an empty list the loop does not run.
void AnbauplanAssistent::AlleKlick()
{
    for (int i = lstFeldstueck.listCount() - 1; i >= 0; --i)
        lstFeldstueck.setSelected(i, true);
}

// --- the lists ---------------------------------------------------------------------------------------------------

void AnbauplanAssistent::planlisteFuellen(ListBox& liste, bool mitZielplan)
{
    // Fills one list with the plans that hold records. With mitZielplan false the target plan is
    // left out: for target 2024, variant 0, the entries 2023/0 and 2024/1 stay and 2024/0 is
    // dropped, so a plan cannot be its own source.
    if (!DatenOeffnen(QStringLiteral("Anbau"), datTemp, s(Planabfrage), QStringLiteral("load")))
        return;
    const Plan ziel = zielplan();
    liste.Clear();
    Recordset& rs = datTemp.recordset();
    for (int i = 0; i < rs.RecordCount(); ++i) {
        // The column numbers follow the order Jahr, Variante in Planabfrage; changing that query
        // means changing them here.
        const Plan p{zahl(rs.valueAt(i, 0)), zahl(rs.valueAt(i, 1))};
        if (!mitZielplan && p.jahr == ziel.jahr && p.variante == ziel.variante)
            continue;
        liste.AddItem(Planeintrag(p));
        // The key goes to newIndex, the row AddItem has just filled, so text and key stay
        // together.
        liste.setItemData(liste.newIndex(), Planschluessel(p));
    }
    // When the target is the only plan, the list is empty by now and is disabled here.
    ersteWaehlen(liste);
}

void AnbauplanAssistent::LadenAuswahlfelder(std::uint8_t modus)
{
    // Only mode 0 loads; with any other value the lists stay as they are.
    if (modus != 0)
        return;
    const Plan ziel = zielplan();
    // A list that cannot be read is reported and stays as it was; the others are filled all the same.
    const auto schritt = [this](const QString& tabelle, const std::function<void()>& fuellen) {
        try {
            fuellen();
        } catch (const RuntimeError& fehler) {
            FehlerMelden(app(), tabelle, fehler, Fehlermodus::Laden);
        }
    };
    schritt(QStringLiteral("Feldstücke"), [&] {
        if (!DatenOeffnen(QStringLiteral("Feldstücke"), datTemp,
                          QStringLiteral("Select * from Feldstücke where aktiv > 0 order by nummer"), QStringLiteral("load")))
            return;
        // The field pieces are copied out first, because the next query runs on the same datTemp
        // and replaces the rows that rs refers to.
        std::vector<std::pair<Variant, QString>> felder;
        Recordset& rs = datTemp.recordset();
        const int schluessel = rs.fieldIndex(QStringLiteral("lnummer"));
        const int nummer = rs.fieldIndex(QStringLiteral("nummer"));
        const int name = rs.fieldIndex(QStringLiteral("bezeichnung"));
        for (int i = 0; i < rs.RecordCount(); ++i)
            felder.emplace_back(rs.valueAt(i, schluessel), Feldeintrag(rs.valueAt(i, nummer), rs.valueAt(i, name)));
        // Holds the field pieces that already have a record of any crop kind in the target plan.
        // When the query brings no rows the set stays empty and all active field pieces are
        // offered.
        std::set<std::int32_t> belegt;
        if (DatenOeffnen(QStringLiteral("Anbau"), datTemp,
                         QStringLiteral("Select Feldstück from Anbau where Jahr = ? and Variante = ? Group by Feldstück"),
                         QStringLiteral("load"), -1, 0, QString(), QString(), {Variant(ziel.jahr), Variant(ziel.variante)}))
            for (int i = 0; i < datTemp.recordset().RecordCount(); ++i)
                belegt.insert(zahl(datTemp.recordset().valueAt(i, 0)));
        lstFeldstueck.Clear();
        for (const auto& [feld, text] : felder) {
            if (belegt.count(zahl(feld)))
                continue;
            lstFeldstueck.AddItem(text);
            lstFeldstueck.setItemData(lstFeldstueck.newIndex(), zahl(feld));
        }
        ersteWaehlen(lstFeldstueck);
    });
    // These lists name source plans, so the target is left out; the list for deleting further down
    // includes it.
    for (ListBox* liste : {&lstAnbau2, &lstAnbau3, &lstAnbauplanKopieren})
        schritt(QStringLiteral("Anbau"), [&] { planlisteFuellen(*liste, false); });
    // The first active rotation is chosen until the user picks another.
    schritt(QStringLiteral("Fruchtfolgen"), [&] {
        m_fruchtfolge.leeren();
        m_fruchtfolge.angebotLaden();
        m_fruchtfolge.anzeigen(Variant(m_fruchtfolge.ersterSchluessel()));
    });
    schritt(QStringLiteral("Anbau"), [&] { planlisteFuellen(lstAnbauplanLoeschen, true); });
}

// --- window events -------------------------------------------------------------------------------------------

void AnbauplanAssistent::onLoad()
{
    // The translation comes first, as the headings set below would otherwise be overwritten by it.
    FormularUebersetzen(*this);
    // The headings of the second step have no leading blank, which the translation of a caption puts in front.
    for (Panel* p : {&panAnbau1, &panAnbau2, &panAnbau3, &panAnbauplanKopieren, &panAnbauplanVorschlag,
                     &panAnbauplanLoeschen})
        // text keys: AnbauplanAssistent/*//text
        p->setCaption(text(p->name()));
    AktiverButton(0);
    optAufnahme.setValue(true);
    optAufnahme1.setValue(true);
    // The data sources need the farm database's path before LadenAuswahlfelder sends its queries
    // through them on activation.
    datFruchtfolge.setDatabaseName(Betriebspfad());
    datTemp.setDatabaseName(Betriebspfad());
}

// Puts the wizard back to the first step and loads its lists again on each activation, so that
// they fit the year and variant now chosen in the list window. Anything marked before is replaced
// by the first entries.
void AnbauplanAssistent::onActivate()
{
    DialogAktivieren(*this, cmdOK);
    Header(0);
    FensterAusblenden();
    panHauptfenster.setVisible(true);
    AktiverButton(0);
    LadenAuswahlfelder(0);
    panHeader.setCaption(Plankopf(zielplan()));
}

// Esc acts as Abbrechen. The form sees the key before its controls do because the constructor
// turns key preview on.
void AnbauplanAssistent::onKeyPress(int& keyAscii)
{
    EscDrueckt(keyAscii, cmdAbbrechen);
}

// --- OK --------------------------------------------------------------------------------------------------------

void AnbauplanAssistent::OKKlick()
{
    // The list window supplies the target plan and the data sources for writing, so without it the
    // wizard can only close.
    Anbauplan* plan = liste();
    if (!plan) {
        Unload();
        return;
    }
    // "Alle" in the list's year list is no plan to work on.
    if (zielplan().jahr == 0) {
        app().MsgBox(TextHolen(Formular, QStringLiteral("cmdOK"), QString(), QStringLiteral("fehler")), msg::Critical,
                     FehlerTitel);
        return;
    }
    // Stays true when no option is on; the wizard then simply closes.
    bool gelungen = true;
    if (optAufnahme1.value())
        gelungen = speichern(0);
    else if (optAufnahme2.value())
        gelungen = speichern(1);
    else if (optAufnahme3.value())
        gelungen = speichern(2);
    else if (optAnbauplanKopieren.value())
        gelungen = speichern(3);
    else if (optAnbauplanVorschlag.value())
        gelungen = speichern(4);
    else if (optAnbauplanLoeschen.value())
        gelungen = Loeschen(0);
    // The refresh also follows a failure. Some plans may already be deleted when a later one
    // fails, and anbauvorschlag leaves the list's data source on a query without the user's
    // filters.
    plan->ExterneKorrektur();
    // After a failure the wizard stays open with the choices made, so the user can try again.
    if (gelungen)
        Unload();
}

// --- deleting plans --------------------------------------------------------------------------------------------

// Empties one plan after its checks and the two questions; false when it was refused or declined.
bool AnbauplanAssistent::planLoeschen(const Plan& plan, bool ueberschreiben)
{
    // When the plan has no records there is nothing to empty, and the result is true without a
    // question. A copy into an empty plan therefore starts at once. The caller owns the
    // transaction and has to commit it.
    if (!DatenOeffnen(QStringLiteral("Anbau"), datTemp, QStringLiteral("Select * from Anbau where Jahr = ? and Variante = ?"),
                      QStringLiteral("load"), -1, 0, QString(), QString(), {Variant(plan.jahr), Variant(plan.variante)}))
        return true;
    Recordset& rs = datTemp.recordset();
    // The keys are collected for the reference checks below; the plan has at least one record
    // here, so the key list is not empty.
    QList<qint64> schluessel;
    const int lnummer = rs.fieldIndex(QStringLiteral("lnummer"));
    for (int i = 0; i < rs.RecordCount(); ++i)
        schluessel << rs.valueAt(i, lnummer).toLong();
    const QString liste = sqlKeyList(schluessel);
    // The messages of an overwrite and of a delete are whole sentences of their own in every language.
    const QString teil = ueberschreiben ? QStringLiteral("überschreiben") : QStringLiteral("löschen");
    const auto meldung = [&teil](const char* eigenschaft) {
        return TextHolen(Formular, QStringLiteral("Allgemein"), teil, s(eigenschaft));
    };

    Anbauplan* anbauplan = this->liste();
    // The checks must not run on datTemp, whose rows are still needed for the deletion at the end.
    // Without a list window datFruchtfolge serves instead.
    DataSource& pruefung = anbauplan ? static_cast<DataSource&>(anbauplan->datTemp) : datFruchtfolge;
    QStringList plaene;
    for (const char* tabelle : Verweistabellen) {
        if (!DatenOeffnen(s(tabelle), pruefung,
                          QStringLiteral("Select Lnummer from [%1] where Anbau in ( %2)").arg(s(tabelle), liste),
                          QStringLiteral("load")))
            continue;
        // A hit here ends the check at once with its own message. Hits in the other tables are
        // gathered first, so a plan used in both Düngerplandetails and Saatplandetails gets one
        // message naming the two.
        if (QByteArray(tabelle) == "Maßnahmen") {
            // text keys: AnbauplanAssistent/Allgemein/*/massnahmen
            app().MsgBox(meldung("massnahmen"), msg::Critical, FehlerTitel);
            return false;
        }
        plaene << TextHolen(QStringLiteral("stamm"), QStringLiteral("verwendet"), s(tabelle), QStringLiteral("text"));
    }
    if (!plaene.isEmpty()) {
        // text keys: AnbauplanAssistent/Allgemein/*/verwendet
        app().MsgBox(meldung("verwendet") + QStringLiteral("\n\n") + plaene.join(u'\n'), msg::Critical, FehlerTitel);
        return false;
    }

    const QString name = QString::number(plan.jahr) + QStringLiteral(" / ") + Variantentext(plan.variante);
    // The second button, No, is the default, so pressing Enter without reading deletes nothing.
    // Both questions must be answered with Yes.
    const int frage = msg::YesNo + msg::Question + msg::DefaultButton2;
    // text keys: AnbauplanAssistent/Allgemein/*/frage1
    if (app().MsgBox(meldung("frage1").arg(name), frage, FrageTitel)
        != msg::Yes)
        return false;
    // text keys: AnbauplanAssistent/Allgemein/*/frage2
    if (app().MsgBox(meldung("frage2").arg(name), frage, FrageTitel)
        != msg::Yes)
        return false;
    // Deleting runs from the last row to the first, so that the positions of the rows still to
    // come do not shift.
    for (int i = rs.RecordCount() - 1; i >= 0; --i) {
        rs.setAbsolutePosition(i);
        rs.Delete();
    }
    return true;
}

// Deletes the plans marked in the list one after another. The result tells OKKlick whether the
// wizard may close.
bool AnbauplanAssistent::Loeschen(std::uint8_t modus)
{
    std::vector<Plan> plaene;
    if (modus == 0)
        plaene = gewaehltePlaene(lstAnbauplanLoeschen);
    else if (modus == 1)
        plaene.push_back(zielplan());
    bool alle = true;
    // A plan that is refused or fails does not keep the next one from being deleted.
    for (const Plan& p : plaene) {
        try {
            // Each plan has its own transaction, so an error undoes only the plan it occurred in
            // and the plans deleted before it stay deleted.
            Database db = Database::open(Betriebspfad());
            Transaction ganzOderGarNicht(db);
            // Without the commit nothing of this plan is written. In mode 0 a refusal or a No
            // leaves the result true, and only an error turns it false.
            if (planLoeschen(p, modus == 1))
                ganzOderGarNicht.commit();
            else if (modus == 1)
                alle = false;
        } catch (const RuntimeError& fehler) {
            FehlerMelden(app(), QStringLiteral("Anbauplanassistent"), fehler, Fehlermodus::Loeschen);
            alle = false;
        }
    }
    return alle;
}

// --- the save procedure -----------------------------------------------------------------------------------------

bool AnbauplanAssistent::speichern(std::uint8_t modus)
{
    // Runs the job of the given mode, 0 to 4, as one transaction: either all its rows are written
    // or none. False means a missing rotation or a reported error, and the wizard then stays open.
    Anbauplan* plan = liste();
    if (!plan || modus > 4)
        return true;
    const Plan ziel = zielplan();
    // The tag holds the rotation's key as text; an empty tag gives 0 and means that no rotation is
    // chosen.
    if (modus == 4 && std::int32_t(Val(cboFruchtfolge.tag())) == 0) {
        app().MsgBox(TextHolen(Formular, QStringLiteral("cboFruchtfolge"), QString(), QStringLiteral("fehler")),
                     msg::Critical, FehlerTitel);
        return false;
    }
    WaitCursor warten(app());
    // Kept until the transaction has ended, so the message about field pieces left out appears
    // only once the others are stored.
    QString nichtAngelegt;
    try {
        Database db = Database::open(Betriebspfad());
        Transaction ganzOderGarNicht(db);
        // Modes 1 to 3 add their rows through the list's own data source, which is opened on the
        // target plan if it has no recordset yet.
        if (!plan->datAnbauplan.hasRecordset())
            DatenOeffnen(QStringLiteral("Anbau"), plan->datAnbauplan,
                         QStringLiteral("Select * from Anbau where Jahr = ? and Variante = ?"), QStringLiteral("load"),
                         -1, 0, QString(), QString(), {Variant(ziel.jahr), Variant(ziel.variante)});
        try {
            // This reference lasts through modes 1 to 3 because their lookups use the two datTemp
            // sources and do not reopen datAnbauplan. Mode 4 does reopen it and so must not be
            // handed this recordset.
            Recordset& neu = plan->datAnbauplan.recordset();
            switch (modus) {
            case 0: nichtAngelegt = neueSchlaege(db, ziel); break;
            case 1: ohneTeilung(neu, ziel); break;
            case 2: mitTeilung(neu, ziel); break;
            case 3:
                // The copy runs only into an emptied plan, and the emptying stays only with the copy. A refused or
                // declined emptying writes nothing and ends the function as the user chose.
                if (!planLoeschen(ziel, true))
                    return true;
                varianteKopieren(neu, ziel);
                break;
            case 4: anbauvorschlag(ziel); break;
            }
        } catch (...) {
            // The list's pending row goes with the rolled-back transaction.
            if (plan->datAnbauplan.hasRecordset() && plan->datAnbauplan.recordset().EditMode() != 0)
                plan->datAnbauplan.recordset().CancelUpdate();
            // Rethrowing leaves the block that owns the transaction without a commit. The handler
            // below therefore reports the error after the transaction is gone.
            throw;
        }
        ganzOderGarNicht.commit();
    } catch (const RuntimeError& fehler) {
        FehlerMelden(app(), QStringLiteral("Anbau"), fehler, Fehlermodus::Speichern);
        return false;
    }
    if (!nichtAngelegt.isEmpty())
        app().MsgBox(nichtAngelegt, msg::Exclamation, HinweisTitel);
    return true;
}

// Mode 0: one main-crop plot, as large as its field piece, for each chosen field piece; the message naming those
// that are gone or inactive by now.
QString AnbauplanAssistent::neueSchlaege(Database& db, const Plan& plan)
{
    // Plots and names are filled in step, so one index fits both lists.
    Neuanlagen neu{plan.jahr, plan.variante, {}, {}};
    QStringList namen;
    for (int i = 0; i < lstFeldstueck.listCount(); ++i) {
        if (!lstFeldstueck.selected(i))
            continue;
        neu.schlaege.append(Neuanlagen::Schlag{.feldstueck = std::int32_t(lstFeldstueck.itemData(i))});
        namen << lstFeldstueck.list(i).trimmed();
    }
    QList<std::pair<QString, Nichtangelegt>> nicht;
    // The index returned for a refused plot leads to its name: with A, B and C chosen and index 1
    // returned, the message names B.
    for (const auto& [i, grund] : NeuanlagenSchreiben(db, neu).nicht)
        nicht.append({namen[i], grund});
    return NichtAngelegtText(nicht);
}

bool AnbauplanAssistent::quellplanLaden(const Plan& quelle)
{
    // Loads one source plan into datTemp, replacing the rows of the plan before it. The sort order
    // puts the parts of a field piece next to each other. False means there is nothing to copy.
    return DatenOeffnen(QStringLiteral("Anbau"), datTemp,
                        QStringLiteral("Select * from Anbau where Jahr = ? and Variante = ? order by Feldstück, Teil"),
                        QStringLiteral("load"), -1, 0, QString(), QString(),
                        {Variant(quelle.jahr), Variant(quelle.variante)});
}

// Whether the target plan holds a record, of any crop kind, on the field piece (and, given one, on the part).
bool AnbauplanAssistent::imZielplan(const Plan& plan, const Variant& feldstueck, const Variant* teil)
{
    // Queries through the list window's datTemp, since the wizard's own holds the source rows the
    // caller is walking through. The query runs again for each row and must see rows added earlier
    // in the same run; both callers rely on that to avoid duplicates.
    Anbauplan* anbauplan = liste();
    QString sql = QStringLiteral("select Lnummer from anbau where Jahr = ? and Variante = ? and Feldstück = ?");
    QList<Variant> werte{Variant(plan.jahr), Variant(plan.variante), feldstueck};
    if (teil) {
        // A part without a value needs "is null", because in SQL a comparison with null by "="
        // matches no row.
        sql += leer(*teil) ? QStringLiteral(" and Teil is null") : QStringLiteral(" and Teil = ?");
        if (!leer(*teil))
            werte << *teil;
    }
    return DatenOeffnen(QStringLiteral("Anbau"), anbauplan->datTemp, sql, QStringLiteral("load"), -1, 0, QString(),
                        QString(), werte);
}

// Mode 1: each field piece with a main crop in the source plan, and none in the target plan, as one undivided
// plot. A divided field piece brings the area of all its main-crop parts.
void AnbauplanAssistent::ohneTeilung(Recordset& ziel, const Plan& plan)
{
    for (int e = 0; e < lstAnbau2.listCount(); ++e) {
        if (!lstAnbau2.selected(e) || !quellplanLaden(PlanAusSchluessel(lstAnbau2.itemData(e))))
            continue;
        Recordset& quelle = datTemp.recordset();
        const int frucht = quelle.fieldIndex(QStringLiteral("frucht"));
        const int feldstueck = quelle.fieldIndex(QStringLiteral("Feldstück"));
        const int teil = quelle.fieldIndex(QStringLiteral("Teil"));
        const int qm = quelle.fieldIndex(QStringLiteral("Teilflächeqm"));
        const int n = quelle.RecordCount();
        for (int i = 0; i < n; ++i) {
            if (zahl(quelle.valueAt(i, frucht)) != 1)
                continue;
            const Variant feld = quelle.valueAt(i, feldstueck);
            // This also skips the remaining parts of a divided field piece: its first main-crop
            // part has written the one plot, and each further part finds it here.
            if (imZielplan(plan, feld, nullptr))
                continue;
            const Variant t = quelle.valueAt(i, teil);
            // Only an explicit part 0 means an undivided field piece. A part without a value
            // counts as a division, like parts 1, 2 and so on.
            const bool ungeteilt = !leer(t) && t.toLong() == 0;
            Currency a;
            if (ungeteilt) {
                a = waehrung(quelle.valueAt(i, quelle.fieldIndex(QStringLiteral("Gesamtfläche"))));
            } else {
                // Starting at i loses nothing, because i is the field piece's first main-crop row;
                // later ones are skipped above. Parts with 10000, 5000 and 2500 in Teilflächeqm
                // add up to 17500.
                for (int j = i; j < n; ++j) {
                    const Variant tj = quelle.valueAt(j, teil);
                    // Rows of other crop kinds on the same field piece are left out, as they would
                    // count the same ground twice.
                    if (zahl(quelle.valueAt(j, frucht)) == 1 && zahl(quelle.valueAt(j, feldstueck)) == zahl(feld)
                        && (leer(tj) || tj.toLong() != 0))
                        a.scaled += waehrung(quelle.valueAt(j, qm)).scaled;
                }
            }
            // valueAt reads by index without moving the recordset, but ZeileKopieren takes the
            // current row, so the source has to be placed on i first.
            quelle.setAbsolutePosition(i);
            ZeileKopieren(quelle, ziel);
            // This must follow the copy, which brings along the year and variant of the source
            // plan.
            SchlagVorbelegen(ziel, plan.jahr, plan.variante);
            // The flag tells where the area came from: true for the sum of Teilflächeqm, false for
            // Gesamtfläche.
            SchlagflaecheSetzen(ziel, a, !ungeteilt);
            ziel.Update();
        }
    }
}

// Runs `je` on every row of every plan chosen in the list, the row current in datTemp.
void AnbauplanAssistent::quellzeilen(const ListBox& liste, const std::function<void(Recordset& quelle)>& je)
{
    // The callback must not query through datTemp, because that would replace the rows of this
    // loop; the lookups in mitTeilung go through the list window for that reason. Plans without
    // records are passed over.
    for (const Plan& q : gewaehltePlaene(liste)) {
        if (!quellplanLaden(q))
            continue;
        Recordset& quelle = datTemp.recordset();
        for (int i = 0; i < quelle.RecordCount(); ++i) {
            quelle.setAbsolutePosition(i);
            je(quelle);
        }
    }
}

// Mode 2: every main-crop plot of the chosen plans with its part and areas, unless the target plan has that plot;
// of two chosen plans with the same plot the first in the list wins.
void AnbauplanAssistent::mitTeilung(Recordset& ziel, const Plan& plan)
{
    quellzeilen(lstAnbau3, [&](Recordset& quelle) {
        if (zahl(quelle.Fields(QStringLiteral("frucht")).Value()) != 1)
            return;
        const Variant teil = quelle.Fields(QStringLiteral("Teil")).Value();
        // The part is compared too, so a field piece may be filled up: if the target has part 1
        // and the source parts 1 and 2, only part 2 is added. Rows copied from an earlier chosen
        // plan are found here as well.
        if (imZielplan(plan, quelle.Fields(QStringLiteral("Feldstück")).Value(), &teil))
            return;
        ZeileKopieren(quelle, ziel);
        SchlagVorbelegen(ziel, plan.jahr, plan.variante);
        ziel.Update();
    });
}

// Mode 3: every record of the chosen plans, as it is, in the target plan.
void AnbauplanAssistent::varianteKopieren(Recordset& ziel, const Plan& plan)
{
    // Needs no check for existing plots because speichern has emptied the target first. Unlike the
    // other copies it takes all crop kinds and does not call SchlagVorbelegen. Several chosen
    // plans all end up in the one target.
    quellzeilen(lstAnbauplanKopieren, [&](Recordset& quelle) {
        ZeileKopieren(quelle, ziel);
        ziel.Fields(QStringLiteral("Status")).setValue(Variant::integer(0));
        // Rows are marked as current only in variant 0; a copy into variant 2 gets 0 whatever the
        // source row held.
        ziel.Fields(QStringLiteral("aktuell")).setValue(Variant::integer(plan.variante == 0 ? 1 : 0));
        ziel.Fields(QStringLiteral("Jahr")).setValue(Variant(plan.jahr));
        ziel.Fields(QStringLiteral("Variante")).setValue(Variant(plan.variante));
        ziel.Update();
    });
}

// Mode 4: each main-crop plot without a crop gets the crop that follows its previous crop in the chosen rotation,
// with the crop's values and the restrictions of field piece and crop combined.
void AnbauplanAssistent::anbauvorschlag(const Plan& plan)
{
    Anbauplan* anbauplan = liste();
    // If the chosen rotation no longer exists, the plan stays unchanged.
    if (!DatenOeffnen(QStringLiteral("Fruchtfolgen"), anbauplan->datTemp,
                      QStringLiteral("Select * from Fruchtfolgen where lnummer = ?"), QStringLiteral("load"), -1, 0,
                      QString(), QString(), {Variant(std::int32_t(Val(cboFruchtfolge.tag())))}))
        return;
    // The ten places are copied out because the same datTemp is queried again for each plot below.
    std::array<Fruchtfolgeplatz, 10> plaetze;
    for (int k = 0; k < 10; ++k) {
        plaetze[size_t(k)].kultur = anbauplan->datTemp.recordset().Fields(QStringLiteral("Kultur%1").arg(k + 1)).Value();
        plaetze[size_t(k)].art = anbauplan->datTemp.recordset().Fields(QStringLiteral("Art%1").arg(k + 1)).Value();
    }
    // The previous year is the entry just before the chosen one in the list window's year list,
    // not the year minus one: where 2021 is followed by 2023, the plots of 2023 look back to 2021.
    // Without an earlier entry it is 0 and the lookup is skipped.
    const int jahrIndex = anbauplan->cbojahr.listIndex();
    const std::int32_t vorjahr = jahrIndex > 0 ? anbauplan->cbojahr.itemData(jahrIndex - 1) : 0;

    // Opens the target plan without the list's filters, so plots the user has filtered out of view
    // get a proposal too.
    if (!DatenOeffnen(QStringLiteral("Anbau"), anbauplan->datAnbauplan,
                      QStringLiteral("Select * from Anbau where Jahr = ? and Variante = ?"), QStringLiteral("load"), -1, 0,
                      QString(), QString(), {Variant(plan.jahr), Variant(plan.variante)}))
        return;
    Recordset& schlag = anbauplan->datAnbauplan.recordset();
    const int n = schlag.RecordCount();
    for (int i = 0; i < n; ++i) {
        schlag.setAbsolutePosition(i);
        // Only main-crop plots without a crop are filled. A crop entered by hand stays, and a
        // second run leaves the plots filled by the first one alone.
        if (zahl(schlag.Fields(QStringLiteral("frucht")).Value()) != 1
            || zahl(schlag.Fields(QStringLiteral("kulturnummer")).Value()) != 0)
            continue;
        const Variant feldstueck = schlag.Fields(QStringLiteral("feldstück")).Value();
        // Filled anew for each plot with last year's main crops on its field piece, in the same
        // variant. If it stays empty, Vorfrucht gives the standard crop.
        std::vector<Vorjahresschlag> vorjahresschlaege;
        if (vorjahr != 0
            && DatenOeffnen(QStringLiteral("Anbau"), anbauplan->datTemp,
                            QStringLiteral("Select frucht, Teil, teilfläche, kultur from Anbau where Jahr = ? and "
                                           "Variante = ? and Feldstück = ?"),
                            QStringLiteral("load"), -1, 0, QString(), QString(),
                            {Variant(vorjahr), Variant(plan.variante), feldstueck})) {
            const Recordset& v = anbauplan->datTemp.recordset();
            for (int j = 0; j < v.RecordCount(); ++j)
                if (zahl(v.valueAt(j, 0)) == 1)
                    vorjahresschlaege.push_back({v.valueAt(j, 1), waehrung(v.valueAt(j, 2)), zahl(v.valueAt(j, 3))});
        }
        const std::int32_t vorfrucht =
            Vorfrucht(vorjahresschlaege, schlag.Fields(QStringLiteral("Teil")).Value(), StandardKultur);
        const std::int32_t vorschlag = Folgekultur(plaetze, vorfrucht, StandardKultur);
        // The rotation has no usable first place, so the plot stays without a crop.
        if (vorschlag == StandardKultur)
            continue;
        // Crop and field piece are needed side by side, so each is loaded into a different
        // datTemp. The list's one is free again because last year's plots have been copied out. If
        // either record is gone, the plot is skipped before an edit has begun.
        if (!DatenOeffnen(QStringLiteral("Kulturen"), anbauplan->datTemp,
                          QStringLiteral("Select * from Kulturen where lnummer = ?"), QStringLiteral("load"), -1, 0,
                          QString(), QString(), {Variant(vorschlag)})
            || !DatenOeffnen(QStringLiteral("Feldstücke"), datTemp,
                             QStringLiteral("Select * from Feldstücke where lnummer = ?"), QStringLiteral("load"), -1, 0,
                             QString(), QString(), {feldstueck}))
            continue;
        // VorschlagEintragen with KulturUebernehmen.
        schlag.Edit();
        // Takes the plot being edited, the crop's row and the field piece's row, in that order;
        // nothing is stored until the Update that follows.
        KulturUebernehmen(schlag, anbauplan->datTemp.recordset(), datTemp.recordset());
        schlag.Update();
    }
}

} // namespace fq
