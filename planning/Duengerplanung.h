#pragma once

// The fertiliser planning: the window `Duengerplanung`, one MDI window with a year and a coding choice above five
// pages and one button row below them whose meaning follows the page shown:
//   0 "Viehbestand", 1 "Wirtschaftsdüngertransfer", 2 "Mengenanfall Wirtschaftsdünger", 3 "Handelsdüngerzukauf"
//   (pages that plug in, see below), 4 "Detailplanung" (the fertiliser plans of the year: the plan engine's list,
//   planning/Planliste, configured with the fertiliser-plan tables).
//
// How a page plugs in. Pages 0 to 3 are classes of their own, derived from Duengerplanungsseite. Each announces a
// factory once at start (DuengerplanungsseiteAnmelden, from PlanungEinrichten; a test announces its own); the window
// builds every announced page in its constructor, where the page creates its controls on the window (Control(&fenster,
// name), so the window's translation and its data-source closing reach them) and hands the window its layout
// (inhalt). A page that is not announced stays disabled. The frame then calls the page's handlers:
//   - the window's load: fensterLaden (bind the data sources, fill the page's filter combo), before the year is
//     chosen; the year choice calls anzeige of every page that folgtJahr, in page order, then the plan list; the
//     coding choice calls anzeige of every page that folgtCodierung;
//   - a page that keeps records hands the frame its list (liste). On it the frame runs "&Neu" (mode 4: titelNeu,
//     aktivieren(true), neu, Funktionen, neueNummer, focus to ersteEingabe), "&Kopieren" (mode 5: titelKopieren,
//     Funktionen, neueNummer, focus), "&Ok" in modes 4 and 5 (kontrollieren, speichern, then anzeige and the list's
//     last row becomes current and is shown with laden), "&Löschen" (mode 2: loeschen, then laden, or neu and
//     aktivieren(false) when the list is empty) and "&Abbrechen" (pruefungAbschalten, mode 3, laden or
//     aktivieren(false)); and the navigation guard of its list: after a move laden, before the list leaves an
//     edited row kontrollieren and speichern (either false cancels the move), only in mode 3 and not while the page's
//     navigationAussetzen is set;
//   - a page without records (the accumulation page) has its own buttons; New, Copy and Delete are off there;
//   - Funktionen calls listeFreigeben of every page (false while a record is new, copied or being deleted);
//   - Überschrift gives the window the page's titel while it is browsed.
// A page reads the window's state through the window: jahr(), codierung(), Bearbeitungsmodus, Funktionen(),
// Ueberschrift(), tab0 (for Feldpruefung::melden), FensterSchliesst (an input field that gets the focus clears it).

#include "planning/Planeditor.h"
#include "planning/Planliste.h"
#include "platform/forms/Layout.h"

#include <array>
#include <functional>
#include <memory>

namespace fq {

class Duengerplanung;

class Duengerplanungsseite {
public:
    explicit Duengerplanungsseite(Duengerplanung& fenster) : fenster(fenster) {}
    virtual ~Duengerplanungsseite() = default;
    Duengerplanungsseite(const Duengerplanungsseite&) = delete;
    Duengerplanungsseite& operator=(const Duengerplanungsseite&) = delete;

    // The page's controls as its tab shows them.
    virtual LayoutNode inhalt() = 0;
    // The window's load, before the year is chosen: data sources bound, the filter combo filled, defaults read.
    virtual void fensterLaden() {}
    // The page's list query for the chosen year and coding (Anzeigevieh, anzeigew, anzeiged).
    virtual void anzeige() {}
    // Whether a year choice and a coding choice query the page's list again.
    virtual bool folgtJahr() const { return true; }
    virtual bool folgtCodierung() const { return true; }
    // The window caption while the page is browsed; while a new record and a copy are entered.
    virtual QString titel() const = 0;
    virtual QString titelNeu() const { return titel(); }
    virtual QString titelKopieren() const { return titel(); }

    // --- a page with records -----------------------------------------------------------------------------
    // The page's list; nullptr for a page without records.
    virtual DataSource* liste() { return nullptr; }
    // Enables the record's fields; `neuerDatensatz` for a record that is being created (Aktivierenvieh(1)).
    virtual void aktivieren(bool neuerDatensatz) { (void)neuerDatensatz; }
    // Empties the fields for a new record.
    virtual void neu() {}
    // Proposes the next free number.
    virtual void neueNummer() {}
    // Shows the list's current record.
    virtual void laden() {}
    // Checks the shown record; false when a field failed (its message is shown, the focus is on it).
    virtual bool kontrollieren() { return true; }
    // Writes the shown record; false when the save failed (its message is shown). It leaves the list's query alone:
    // the guard calls it while the list moves or closes, and after "&Ok" the frame queries the list again.
    virtual bool speichern() { return true; }
    // Asks, then deletes the list's current record.
    virtual void loeschen() {}
    // The field that gets the focus after New and Copy.
    virtual Control* ersteEingabe() { return nullptr; }
    // Cancel drops the page's pending field checks before the stored record shows again.
    virtual void pruefungAbschalten() {}
    // The page's list controls (filter combo, its "..." button, the list's navigation): off while a record is
    // new, copied or being deleted.
    virtual void listeFreigeben(bool frei) { (void)frei; }

    // Set while the page moves its own list: the navigation guard stands still.
    bool navigationAussetzen = false;

protected:
    // The window's text of (element, eigenschaft) in the current language: captions set while the window runs.
    QString beschriftung(const QString& element, const QString& eigenschaft) const;

    Duengerplanung& fenster;
};

using DuengerplanungsseitenFabrik = std::function<std::unique_ptr<Duengerplanungsseite>(Duengerplanung&)>;

// Announces the page with this number (0 to 3); a second call replaces the first. Windows built later get it.
void DuengerplanungsseiteAnmelden(int seite, DuengerplanungsseitenFabrik fabrik);
// Forgets every announced page (tests that start from none).
void DuengerplanungsseitenVergessen();

// The fertiliser plans.
const Planart& Duengerplanart();

// The editor of a fertiliser plan: the plan engine's editor with the fertiliser's contents and nitrogen stages per
// line, the plot's nutrient balance, the fill to the remaining need and the GW 2010 switch.
class DuengerplanungDetails : public Planeditor {
public:
    explicit DuengerplanungDetails(Application& app);
};

class Duengerplanung : public Planliste {
public:
    explicit Duengerplanung(Application& app);
    ~Duengerplanung() override;

    static constexpr int SeiteVieh = 0;
    static constexpr int SeiteTransfer = 1;
    static constexpr int SeiteAnfall = 2;
    static constexpr int SeiteZukauf = 3;
    static constexpr int SeitePlaene = 4;
    static constexpr int Seitenzahl = 5;

    // The page object of a page, nullptr when it is not announced (and for page 4).
    Duengerplanungsseite* seite(int nummer) const;
    // The chosen coding, trimmed; empty for the empty entry (no coding filter).
    QString codierung() const;

    // Button row and list controls for Bearbeitungsmodus and the current page.
    void Funktionen() override;
    // The window caption of the current page while it is browsed.
    void Ueberschrift();

    // 0 none (while OK moves to the only row of a list), 2 deleting, 3 browsing, 4 new record, 5 copy.
    std::int16_t Bearbeitungsmodus = 3;
    // 1 once the close button unloads the window; an input field that gets the focus clears it.
    std::int16_t FensterSchliesst = 0;

    // --- controls of the frame (those of the plan list come from Planliste) --------------------------------
    Panel pancodierung;
    ComboBox cbocodierung;
    CommandButton cmdOK;
    Panel pandpl;                  // " Filter:" of the plan list
    ComboBox cbodpl;
    CommandButton cmddpl;

    void onLoad() override;
    void onActivate() override;
    void onKeyPress(int& keyAscii) override;

private:
    bool imBearbeiten() const { return Bearbeitungsmodus != 0 && Bearbeitungsmodus != 3; }
    Duengerplanungsseite* aktuelleSeite() const { return seite(tab0.currentTab()); }
    bool hatPlaene() const;
    void codierungenLaden();
    void jahrGewaehlt();
    void codierungGewaehlt();
    void seiteGewechselt();
    void neuKlick();
    void kopierenKlick();
    void okKlick();
    void loeschenKlick();
    void schliessenKlick();
    // Shows the stored record again after a cancel or a delete: the list's current one, or empty fields.
    void gespeichertZeigen(Duengerplanungsseite& s, bool leerNeu);
    void navigationBewachen(Duengerplanungsseite& s);

    std::array<std::unique_ptr<Duengerplanungsseite>, 4> m_seiten;
};

} // namespace fq
