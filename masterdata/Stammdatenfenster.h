#pragma once

// The one frame of every master-data window: the list of the table's rows with its filter bar and activity
// filter, the current row's fields on tab pages, the fixed row of buttons, the editing modes, the field checks,
// saving in place (when the list leaves a touched row) or by OK, copying, deleting and bulk (de)activation.
//
// A window is this frame plus its settings (StammdatenEinstellungen) and its own fields: the subclass creates its
// controls, registers each detail field with feldAnmelden (page, check, Enter successor) in the order in which
// the whole-record check runs them, and fills in the three record hooks datenLaden, datenSchreiben and
// felderLeeren. The frame itself carries the four fields every master table has: active flag, number, name and
// note.

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormDataSource.h"
#include "platform/forms/Grid.h"

#include <QList>
#include <QString>
#include <array>
#include <deque>
#include <cstdint>
#include <functional>
#include <vector>

namespace fq {

class Recordset;

// One column of the list.
struct Listenspalte {
    QString ueberschrift;    // design caption
    QString feld;            // the table field the column shows
    QString filterfeld;      // the field its filter text restricts; empty: no filter cell
    QString sortierung;      // the order after a click on its header ("Bezeichnung,Nummer")
    QString format;          // number format of the cells
    int breite = 900;        // twips
};

// A place where other rows refer to a row of this table by its key; a referenced row is not deleted.
struct Verweis {
    QString tabelle;         // the referring table
    QString feld;            // its column holding this table's Lnummer
    bool ohneSichSelbst = false;   // the table refers to itself (a machine as another machine's tractor)
};

struct StammdatenEinstellungen {
    QString formular;                 // "frmLagerstellen"; the form name of every text key
    QString wort;                     // subject word of the control names: grd<wort>, dat<wort>, ...
    QString tabelle;                  // the table
    QString meldetabelle;             // table name for the shared opener; empty: the list is requeried directly
    QString entwurfstitel;            // window caption at design time
    std::array<QString, 3> aktivitaet;   // the activity filter's three entries
    std::vector<Listenspalte> spalten;
    QString namensfeld = QStringLiteral("bezeichnung");
    int namenslaenge = 20;
    int hoechsteNummer = 999;
    QString ladefehlerTeil;           // part word of the load-error message
    std::vector<QString> seiten;      // tab pages; the note stands on the last
    std::vector<Verweis> verweise;
};

// How a detail field is checked when it loses the focus and before every save.
enum class Pruefart {
    Keine,       // no test; leaving only re-arms the checks
    Nummer,      // the user number: not above the highest number
    Name,        // not empty, not beginning with a number
    Bereich,     // a number field within its MinValue..MaxValue; empty passes
    Eigene,      // the field's own test (a lookup combo naming one of its rows)
};

class Stammdatenfenster : public Form {
public:
    // Editing modes.
    static constexpr std::int16_t ModusKeiner = 0;
    static constexpr std::int16_t ModusLoeschen = 2;
    static constexpr std::int16_t ModusBlaettern = 3;
    static constexpr std::int16_t ModusNeu = 4;
    static constexpr std::int16_t ModusKopie = 5;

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
    // True when the row was deleted.
    bool Loeschen();
    void Neu();
    void NeueNummer();
    void Positionieren();
    void speichern();
    void Ueberschrift();

    // --- form state ----------------------------------------------------------------------------------------
    std::int16_t Bearbeitungsmodus = ModusBlaettern;
    std::int16_t PruefungAktiv = 0;
    std::int16_t FeldFehler = 0;
    std::int16_t SpeicherFehler = 0;
    std::int16_t SchliessenLaeuft = 0;
    std::int16_t Geaendert = 0;
    std::int16_t SpeichernLaeuft = 0;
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
    // The current row into the window's own fields (the frame has shown flag, number, name and note).
    virtual void datenLaden(Recordset& rs) {}
    // The window's own fields into the row being edited or appended.
    virtual void datenSchreiben(Recordset& rs) {}
    // The window's own fields as a new row starts.
    virtual void felderLeeren() {}
    // After the data sources are bound, before the activity filter runs the first query.
    virtual void nachDemBinden() {}

    // A detail field: its page, its check and where Enter moves (nullptr keeps Enter an ordinary key). Runs the
    // entry steps on focus gain and the check on focus loss; registration order is the whole-record check order.
    struct Detailfeld {
        Control* feld = nullptr;
        int seite = 0;
        Pruefart pruefung = Pruefart::Keine;
        std::function<Control*()> enterNach;
        std::function<void()> nachDerPruefung;   // runs once the field is left without an error
        std::function<bool()> test;              // Pruefart::Eigene: true when the entry is right
        std::function<void()> beimEintritt;      // after the entry steps (a lookup combo reloads its offer)
    };
    Detailfeld& feldAnmelden(Control& feld, int seite, Pruefart pruefung, std::function<Control*()> enterNach);
    // A control that Aktivieren switches with the fields but that has no field handling (a take-over button).
    void schalterAnmelden(Control& c) { m_schalter.push_back(&c); }
    // Enter target "OK when it is enabled, otherwise the list".
    std::function<Control*()> okOderListe();
    static std::function<Control*()> nach(Control& c) { return [&c] { return &c; }; }
    // Where Enter in the list goes, per page; nullptr keeps the focus in the list.
    void listenEnterZiele(std::vector<Control*> ziele) { m_listenEnter = std::move(ziele); }
    // The frame's layout pieces, for the window's layout declaration.
    LayoutNode rahmenLayout(std::initializer_list<LayoutNode> seiten);

    // The entry steps of every detail field's focus gain.
    void eintritt();
    // The field's check as its focus loss runs it; false when it found an error (already reported).
    bool feldPruefen(Detailfeld& f);
    // The input-error box of a field: page to the front, the field's two texts, focus back.
    void feldFehlerMelden(Control& feld, int seite);
    Detailfeld* detailfeld(Control& c);


private:
    void verbinden();
    void listeTaste(int& keyCode);
    void zeilenEreignisValidate(ValidateEvent& e);
    // The referring places of the current row; empty when none refers to it.
    QStringList verwendungen();
    QString datenbankPfad() const;
    void onLoad() override;
    void onActivate() override;
    void onDeactivate() override;
    void onKeyPress(int& keyAscii) override;

    StammdatenEinstellungen m_e;
    std::deque<Detailfeld> m_felder;   // a deque: registering a field keeps the references handed out before
    std::vector<Control*> m_schalter;
    std::vector<Control*> m_listenEnter;
};

// The pattern for a filter text: the field's value begins with the text, and every wildcard character of the
// text matches only itself.
QString beginntMitMuster(const QString& text);

} // namespace fq
