#pragma once

// The one frame of every master-data window: the list of the table's rows with its filter bar and activity
// filter, the current row's fields on tab pages, the fixed row of buttons, the editing modes, the field checks,
// saving in place (when the list leaves a touched row) or by OK, copying, deleting and bulk (de)activation.
//
// A window is this frame plus its settings (StammdatenEinstellungen) with its field table (Felddefinition rows)
// and its own handlers. From the table the frame creates each field and its caption panel, takes a text's input
// length from the farm database's catalogue, registers the check and the Enter chain, loads and saves the field by
// its kind and lays out every page the window does not lay out itself. A window's own controls (lookup combos,
// option groups) stand in the table as Feldart::Eigene at their place in the check order and are attached with
// anschliessen(); the window loads and saves them in its record hooks (datenLaden, datenSchreiben, felderLeeren).
// The frame itself carries the four fields every master table has: active flag, number, name and note. Every
// save, delete and bulk change ends with the table's change notice (data/Tabellenmeldung.h).
//
// Later windows of the original describe this frame under other names; they are the same operations:
//   PruefungAktiv, FeldPruefung, FeldFehler, Geaendert, SpeicherFehler, SpeichernLaeuft, SchliessenLaeuft,
//   FensterSchliessen: the field-check protocol `pruefung` (ui/Feldpruefung.h);
//   EscGedrueckt, EscapeLaeuft: the Esc guard (ui/EscWaechter.h), run from the window's key preview;
//   Kontrollieren, Laden, speichern, Neu, NeueNummer, Löschen, Aktivieren, Funktionen, Anzeige, Ueberschrift:
//   the operations below of the same names.

#include "masterdata/BalisZuordnung.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormDataSource.h"
#include "platform/forms/Grid.h"
#include "ui/Feldpruefung.h"
#include "ui/Verweiscombo.h"

#include <QList>
#include <QString>
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fq {

class Tabellenbeobachtung;

class LookupCombo;
class Recordset;
class RuntimeError;

// One column of the list. Unlike the fixed columns of the other list windows (ui/Listenspalten.h) it may have a
// filter cell, a number format and stored codes shown as texts.
struct Stammdatenspalte {
    QString ueberschrift;    // design caption
    QString feld;            // the table field the column shows
    QString filterfeld;      // the field its filter text restricts; empty: no filter cell
    QString sortierung;      // the order after a click on its header ("Bezeichnung,Nummer")
    QString format;          // number format of the cells
    int breite = 900;        // twips
    std::vector<ValueItem> werte{}; // a stored code shown as its text ("0" as "Herbizide"); empty: the value
};

// A place where other rows refer to a row of this table by its key; a referenced row is not deleted.
struct Verweis {
    QString tabelle;         // the referring table
    QString feld;            // its column holding this table's Lnummer
    bool ohneSichSelbst = false;   // the table refers to itself (a machine as another machine's tractor)
    QString bedingung{};     // a condition on the referring row as program text ("Art = 1"); empty: every row
};

// How a detail field is loaded, saved and emptied for a new row.
enum class Feldart {
    Text,          // a text box; Null shows empty, saved trimmed (an emptied text is stored empty)
    TextOderBlank, // as Text, but a blank text is stored as one blank
    Zahl,          // a number box; Null shows and saves empty, a new row starts at 0
    Datum,         // a date box; stored "yyyymmdd", an empty date as "________"
    Schalter,      // a check box; any value but Null and 0 ticks it, saved 1 or 0
    Wahrheit,      // a check box stored as a true/false value: any value but Null and 0 ticks it, saved -1 or 0
    Liste,         // a drop-down list of fixed entries (Felddefinition::eintraege) storing the chosen position:
                   // Null shows none, none is saved -1, a new row starts on the first entry; a stored position
                   // beyond the entries fails the load
    Eigene,        // the window's own control, attached with anschliessen(); the window loads and saves it
};

// How a detail field is checked when it loses the focus and before every save.
enum class Pruefart {
    Keine,       // no test; leaving only re-arms the checks
    Nummer,      // the user number: 1 up to the highest number
    Name,        // not empty, not beginning with a number
    Bereich,     // a number field within von..bis; empty passes
    Pflicht,     // not empty
    Eigene,      // the window's own test (Detailfeld::test), for instance a lookup combo naming one of its rows
};

// One detail field as its window declares it. Names are the controls' classic names ("txtLänge").
struct Felddefinition {
    const char* name;                  // the control
    const char* feld = "";             // the table field loaded and saved by kind; "" : none
    Feldart art = Feldart::Text;
    int seite = 0;                     // tab page
    Pruefart pruefung = Pruefart::Keine;
    double von = 0;                    // Bereich: the permitted range
    double bis = 0;
    const char* maske = "";            // numbers: display and edit mask
    const char* enterNach = "";        // where Enter moves: a control's name; "" OK when enabled, else the list;
                                       // "-" Enter stays an ordinary key
    const char* beschriftung = "";     // design caption of its caption panel (pan + name without "txt"); "" : none
    const char* meldung = "";          // element of its error texts; "" : the control's name
    bool imGanzen = true;              // the whole-record check runs its check too; false: only leaving it does
    const char* eintraege = "";        // Liste: the entries in their order, separated by "|"
};

// A name composed for a field table row ("txtErntegüterMin7"); it lives as long as the program, as the table's
// pointers need.
const char* Tabellenname(std::string name);

// The frame's own controls and text keys, where a window names them its own way.
struct Rahmennamen {
    QString nummer = QStringLiteral("txtNummer");
    QString bezeichnung = QStringLiteral("txtBezeichnung");
    QString aktiv = QStringLiteral("chkAktiv");
    QString anmerkung = QStringLiteral("txtAnmerkung");
    QString aktivieren = QStringLiteral("cmdAktivieren");
    QString deaktivieren = QStringLiteral("cmdDeaktivieren");
    // Elements of the two bulk buttons' questions; empty: the button's name.
    QString aktivierenFrage;
    QString deaktivierenFrage;
    QString nummerMeldung;             // element of the number's error texts; empty: the control's name
    QString bezeichnungMeldung;        // the same for the name
    QString bezeichnungEnterNach;      // where Enter leaves the name; empty: OK when enabled, else the list
    Pruefart bezeichnungPruefung = Pruefart::Name;   // Pflicht: any text that is not empty
    // Element of the texts ("fehler1", "fehler2") with which a failed number proposal puts "1" into the number;
    // empty: the failure passes to the caller.
    QString neueNummerMeldung;
    // The part words of the ("Allgemein", part, ...) messages.
    QString anzeige = QStringLiteral("Anzeige");
    QString laden = QStringLiteral("laden");
    QString speichern = QStringLiteral("speichern");
    QString loeschen = QStringLiteral("löschen");
};

struct StammdatenEinstellungen {
    QString formular;                 // "frmLagerstellen"; the form name of every text key
    QString wort;                     // subject word of the control names: grd<wort>, dat<wort>, ...
    QString tabelle;                  // the table
    QString meldetabelle;             // table name for the shared opener; empty: the list is requeried directly
    QString entwurfstitel;            // window caption at design time
    std::array<QString, 3> aktivitaet;   // the activity filter's three entries
    std::vector<Stammdatenspalte> spalten;
    int listenbreite = 44;             // the list's width in characters, beside the pages
    QString namensfeld = QStringLiteral("bezeichnung");
    int hoechsteNummer = 999;          // also the number field's width: as many digits as it has
    std::vector<QString> seiten;      // tab pages; the note stands on the last
    std::vector<Verweis> verweise;
    Rahmennamen namen;
    // The detail fields in the order of the whole-record check (the frame's active flag, number and name run
    // first, the note is never checked).
    std::vector<Felddefinition> felder;
};

// The list columns of most master tables: the active flag, the number and the name, each sorting by itself and
// then by number.
std::vector<Stammdatenspalte> Standardspalten();

// A text key as the frame fetches it.
struct Textschluessel {
    QString element;
    QString teil;
    QString eigenschaft;
};

class Stammdatenfenster : public Form {
public:
    // Editing modes.
    enum Modus : std::int16_t {
        ModusKeiner = 0,
        ModusLoeschen = 2,
        ModusBlaettern = 3,
        ModusNeu = 4,
        ModusKopie = 5,
    };

    // The form name of the frame's own texts, which stand for a window that has none of its own.
    static const QString Textheimat;

    Stammdatenfenster(Application& app, StammdatenEinstellungen einstellungen);
    ~Stammdatenfenster() override;

    const StammdatenEinstellungen& einstellungen() const { return m_e; }

    // Sets the check box from a stored flag (Null and 0 clear).
    static void zeigeFlag(CheckBox& box, const Variant& wert);
    // A stored text, Null and Empty as "".
    static QString textOderLeer(const Variant& wert);

    // --- the public operations -----------------------------------------------------------------------------
    virtual void Aktivieren(std::int16_t zwang);
    void Anzeige();
    void Funktionen();
    void Kontrollieren();
    void Laden();
    // Shows the row of key `lnummer` as a click on its list row does. False when the shown row cannot be left or
    // the list, under its activity filter, does not hold the row.
    bool ZeileZeigen(const Variant& lnummer);
    // True when the row was deleted.
    bool Loeschen();
    void Neu();
    void NeueNummer();
    void Positionieren();
    void speichern();
    void Ueberschrift();

    // A text of this window: its own row, else the frame's (Textheimat).
    QString text(const QString& element, const QString& teil = QString(), const QString& eigenschaft = QString(),
                 std::int16_t fehlerNummer = 0, const QString& fehlerText = QString()) const;
    // Every message and caption key the frame fetches for this window, for the walk over all windows' texts.
    std::vector<Textschluessel> rahmenTexte() const;
    // Whether the key has a row of this window's or of the frame's, with its text in each of the five languages.
    bool hatText(const QString& element, const QString& teil, const QString& eigenschaft) const;
    // A detail field bound to a table field, for the walk over all input lengths.
    struct Tabellenfeld {
        Control* feld;
        QString spalte;
    };
    std::vector<Tabellenfeld> tabellenfelder() const;

    // --- form state ----------------------------------------------------------------------------------------
    Modus Bearbeitungsmodus = ModusBlaettern;
    Feldpruefung pruefung;
    QString ListenFilter;
    QString Sortierung;

    // --- controls of the frame (declared data sources first: the bound controls let go of them first) -------
    FormDataSource datTemp;
    FormDataSource datkontrolle;
    FormDataSource datListe;          // dat<wort>
    Grid grdListe;                    // grd<wort>
    ComboBox cboAktivitaet;           // cbo<wort>
    Panel panFilter;
    TabControl tabSeiten;             // tab<wort>
    Panel panAllgemein;
    Panel panNummer;
    NumberBox txtNummer;
    Panel panBezeichnung;
    TextBox txtBezeichnung;
    Panel panAktiv;
    CheckBox chkAktiv;
    Panel panAnmerkung;
    TextBox txtAnmerkung;
    CommandButton cmdNeu;
    CommandButton cmdKopieren;
    CommandButton cmdLoeschen;
    CommandButton cmdOK;
    CommandButton cmdschliessen;
    CommandButton cmdAktivieren;
    CommandButton cmdDeaktivieren;
    Timer Timer1;

    // The button actions, as a click runs them.
    void NeuKlick();
    void KopierenKlick();
    void LoeschenKlick();
    void OKKlick();
    void SchliessenKlick();
    void AlleSetzen(bool aktivieren);

protected:
    // --- what a window fills in ----------------------------------------------------------------------------
    // The current row into the window's own controls (the frame has shown its fields and the table's).
    virtual void datenLaden(Recordset& rs) {}
    // The window's own controls into the row being edited or appended.
    virtual void datenSchreiben(Recordset& rs) {}
    // The window's own controls as a new row starts (the table's fields are emptied already).
    virtual void felderLeeren() {}
    // After the data sources are bound, before the activity filter runs the first query.
    virtual void nachDemBinden() {}
    // Rows of other tables that belong to the row (a field piece's parcels): written after the row, deleted
    // before it, in the same transaction. `lnummer` is the row's key.
    virtual void abhaengigeSchreiben(const Variant& lnummer) {}
    virtual void abhaengigeLoeschen(const Variant& lnummer) {}
    // A failure while a row loads; the frame reports it with the ("Allgemein", laden, "fehler") text.
    virtual void ladefehlerMelden(const RuntimeError& fehler);

    // A detail field: its page, its check and where Enter moves (nullptr keeps Enter an ordinary key). Runs the
    // entry steps on focus gain and the check on focus loss; registration order is the whole-record check order.
    struct Detailfeld {
        Control* feld = nullptr;
        QString name;                            // the control's name (a table row not yet attached)
        const Felddefinition* definition = nullptr;
        int seite = 0;
        Pruefart pruefung = Pruefart::Keine;
        QString meldung;                         // element of its error texts; empty: the control's name
        std::function<Control*()> enterNach;
        std::function<void()> nachDerPruefung;   // runs once the field is left without an error
        std::function<bool()> test;              // Pruefart::Eigene: true when the entry is right
        std::function<void()> beimEintritt;      // after the entry steps (a lookup combo reloads its offer)
    };
    // Attaches the window's own control to its Feldart::Eigene row of the field table.
    Detailfeld& anschliessen(Control& feld);
    // The field of the table with this name, typed; raises at once for a wrong name or kind.
    NumberBox& zahl(const QString& name) const;
    TextBox& textfeld(const QString& name) const;
    DateBox& datum(const QString& name) const;
    CheckBox& schalter(const QString& name) const;
    ComboBox& liste(const QString& name) const;
    // The caption panel the frame made for a table field.
    Panel& beschriftung(const QString& name) const;
    // A reference to a row of another table (a unit, a quality criterion), edited in the one lookup combo and kept
    // in the table field `feld`. The frame attaches the combo to its Feldart::Eigene row (checked: it must name an
    // offered row), binds its data source with the window's, shows a loaded row's reference (nothing when the key
    // names no offered row, so that no earlier row's reference is saved with this one), starts a new row on the
    // first offered row and saves the key (Null when none is chosen).
    // `gezeigt` runs whenever the combo took a row or was emptied: loaded, started, picked or checked (a
    // component's unit beside it).
    Verweiscombo& verweisAnschliessen(LookupCombo& combo, DataSource& daten, Verweisart art, const QString& feld,
                                      std::function<void()> gezeigt = {});
    // A BALIS pair of the window (a variety has two): its two Feldart::Eigene rows attached (a typed code selects its entry, or none),
    // the list filled on load, the stored code shown, saved, and code 0 without an entry for a new row.
    void balisAnschliessen(BalisZuordnung& balis);
    void balisAnschliessen(BalisFelder& balis) { balisAnschliessen(balis.zuordnung); }
    // The last page as most windows show it: the note over the BALIS pair.
    LayoutNode anmerkungsseite(BalisFelder& balis, int listenbreite = 28);
    // A control that Aktivieren switches with the fields but that has no field handling (a take-over button).
    void schalterAnmelden(Control& c) { m_schalter.push_back(&c); }
    // Enter target "OK when it is enabled, otherwise the list".
    std::function<Control*()> okOderListe();
    static std::function<Control*()> nach(Control& c) { return [&c] { return &c; }; }
    // Where Enter in the list goes, per page; nullptr keeps the focus in the list.
    void listenEnterZiele(std::vector<Control*> ziele) { m_listenEnter = std::move(ziele); }
    // The frame's layout around the window's pages; `zusatz` are buttons of the window's own at the right of the
    // filter row.
    LayoutNode rahmenLayout(std::vector<LayoutNode> seiten, std::vector<Control*> zusatz = {});
    // A page of caption-and-field rows of the table's fields on it, as the frame lays out a page by default;
    // page 0 starts with number and name and ends with the active flag, the last page holds the note.
    LayoutNode seitenLayout(int seite);
    // The caption-and-field row of one table field.
    LayoutNode zeile(const QString& name, int breite = 16);
    // A caption on a line of its own above its field: for a list whose entries, beside the page's longest caption,
    // would make the window wider than the room beside the hub.
    static LayoutNode unterDerBeschriftung(Control& beschriftung, Control& feld, int breite);
    // The same for one table field, found as `zeile` finds it.
    LayoutNode zeileDarunter(const QString& name, int breite);
    // Controls (check boxes) `jeZeile` a line in their order, lined up in columns: a group of them no wider than
    // its title.
    static LayoutNode jeZeile(const std::vector<Control*>& controls, int jeZeile);

    // The farm database the window works on.
    QString datenbankPfad() const;
    // The entry steps of every detail field's focus gain.
    void eintritt();
    // The field's check as its focus loss runs it; false when it found an error (already reported).
    // `satzpruefung`: the check of the whole record before its save, not the leave check of the field.
    bool feldPruefen(Detailfeld& f, bool satzpruefung = false);
    // The input-error box of a field: page to the front, the field's two texts, focus back.
    void feldFehlerMelden(Control& feld, int seite);
    Detailfeld* detailfeld(Control& c);

private:
    void nummerVorschlagen();
    Detailfeld& feldAnmelden(Control* feld, const QString& name, int seite, Pruefart pruefung);
    void ereignisseVerbinden(Control& feld);
    void tabelleAufbauen();
    void listenbreitenAnpassen();
    int listenbreite() const;
    void tabelleAufloesen();
    void verbinden();
    // The table's change notice of this window's own writes; another window's notice shows the stored rows anew.
    void tabelleMelden();
    void fremdGeaendert();
    void listeTaste(int& keyCode);
    void zeilenEreignisValidate(ValidateEvent& e);
    // The checks and the save of the touched current row before the user takes the window elsewhere (another
    // row, a new or copied row, other rows or another order); false keeps the row on show with its message.
    bool zeileVerlassen();
    // As zeileVerlassen, for a new query of the list: refused, the filter bar and the activity combo show again
    // what the list was last asked for.
    bool listeDarfWechseln();
    void rahmenUebersetzen();
    // The fixed texts the window sets itself, in the chosen language: the activity filter's entries, the entries
    // of its lists of fixed entries and the texts its list shows for stored codes. Only what is shown changes:
    // the filter and the lists store positions, the list's column the code.
    void festeTexteUebersetzen();
    // The heads of the lookup combos' columns the window's own texts do not translate ("Nummer").
    void verweisspaltenUebersetzen();
    // A text of the window's or the frame's, or `deutsch` where neither has one.
    QString textOder(const QString& element, const QString& teil, const QString& eigenschaft,
                     const QString& deutsch) const;
    QString standardname(const QString& name) const;
    QString eigenerName(const QString& standard) const;
    // The element of a bulk button's question.
    QString frageElement(bool aktivieren) const;
    void laengenAusDemKatalog();
    void tabelleLaden(Recordset& rs);
    void tabelleSchreiben(Recordset& rs);
    void tabelleLeeren();
    Control& tabellenfeld(const QString& name, ControlKind art) const;
    // The referring places of the current row; empty when none refers to it.
    QStringList verwendungen();
    void onLoad() override;
    void onActivate() override;
    void onDeactivate() override;
    void onKeyPress(int& keyAscii) override;

    struct Verweisfeld {
        Verweiscombo verweis;
        DataSource* daten;
        QString feld;
        std::function<void()> gezeigt;
    };
    void verweiseLaden(Recordset& rs);
    void verweiseLeeren();
    void verweiseSchreiben(Recordset& rs);

    StammdatenEinstellungen m_e;
    std::deque<Detailfeld> m_felder;   // a deque: registering a field keeps the references handed out before
    std::deque<Verweisfeld> m_verweisfelder;   // a deque: the combos' handlers point at their entries
    std::vector<BalisZuordnung*> m_balis;     // the window's BALIS pairs
    std::vector<std::unique_ptr<Control>> m_erzeugt;   // the fields and caption panels made from the table
    std::vector<Control*> m_schalter;
    std::vector<Control*> m_listenEnter;
    bool m_aufgeloest = false;
    // What the list was last asked for: the activity combo's entry and the filter bar's texts.
    int m_gezeigteAktivitaet = -1;
    QStringList m_gezeigteFilter;
    bool m_zurueckgesetzt = false;   // the activity combo is being put back: its click asks nothing
    bool m_meldet = false;           // the window sends its own change notice
    std::unique_ptr<Tabellenbeobachtung> m_beobachtung;
};

} // namespace fq
