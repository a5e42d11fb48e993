#pragma once

// A record tab of the fertiliser-planning window (livestock, farm-manure transfers, fertiliser purchases), a page of
// planning/Duengerplanung: a list of the chosen year's rows beside the fields of the current row, which are edited in
// place. The window's guard checks and saves an edited row before the list leaves it; a refused field or save keeps
// the list on the row. New and copy fill the fields for a row that OK writes. Each tab has its own field-check state
// (ui/Feldpruefung): its touched flag, the armed leave check, the error of the last check.

#include "planning/Duengerplanung.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormDataSource.h"
#include "platform/forms/Grid.h"
#include "platform/forms/Layout.h"
#include "platform/forms/LookupCombo.h"
#include "ui/Feldpruefung.h"
#include "ui/Listenspalten.h"
#include "ui/Verweiscombo.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace fq {

class Form;
class Recordset;
struct SqlTeil;

// The window's editing mode (Bearbeitungsmodus).
namespace satzmodus {
constexpr std::int16_t Loeschen = 2;
constexpr std::int16_t Blaettern = 3;   // browsing and editing the list's row
constexpr std::int16_t Neu = 4;
constexpr std::int16_t Kopie = 5;
} // namespace satzmodus

// The names, texts and list of a kind of record tab.
struct Satzart {
    QString tabelle;                           // "Vieh", "Dtrans"
    QString datenname;                         // the list's data source: "datvieh"
    QString listenname;                        // its grid: "grdVieh"
    QString listentitel;                       // the grid's caption
    std::span<const Listenspalte> spalten;
    QString anzeigeTeil;                       // the message parts under "Allgemein": "Anzeige", "ladenVieh", ...
    QString ladenTeil;
    QString speichernTeil;
    QString loeschenTeil;
};

// A number field of a record: the column it shows and is saved into, its range and mask, and where Enter goes
// (none: OK while it is enabled, else the list).
struct Zahlfeld {
    NumberBox* feld;
    QString spalte;
    double min;
    double max;
    QString maske;
    Control* weiter;
};

class Satzseite : public Duengerplanungsseite {
public:
    // The tab `seite` of the window.
    Satzseite(Duengerplanung& fenster, int seite, const Satzart& art);
    ~Satzseite() override;

    const Satzart& art() const { return m_art; }
    Duengerplanung& fenster() const { return Duengerplanungsseite::fenster; }

    // --- the operations the window calls -------------------------------------------------------------------
    // Binds the tab's data sources to the open farm and takes the text lengths from its catalogue.
    void fensterLaden() override = 0;
    // The list of the chosen year, coding and name filter in the chosen order; then the fields are enabled by
    // whether it has rows, and its current row is shown (the fields of a new record when it has none). Without a
    // chosen year nothing changes. An edited row is saved first; false when it was refused and the list stayed.
    void anzeige() override;
    // The list's current row into the fields.
    void laden() override = 0;
    // The fields of a new record; writes nothing.
    void neu() override = 0;
    // The next free number of the chosen year into the number field.
    void neueNummer() override = 0;
    // The record check of a touched record (number and names, as on leaving them); false when a field was refused.
    bool kontrollieren() override;
    // Writes a touched record: the list's row in browse mode, a new row in new and copy mode. The same number
    // twice is refused with its message and the focus on the number; nothing is written then. False after a
    // refused or failed save.
    bool speichern() override;
    // Asks and deletes the list's current row; the list then stands on the row that took its place. A record whose
    // number reads 0 is not deleted.
    void loeschen() override;
    // Enables the record's fields and the delete and copy buttons when the list has rows or `zwang` is set.
    void aktivieren(bool zwang) override;
    // The control a new record or a copy starts in.
    virtual Control& ersterFokus() = 0;
    Control* ersteEingabe() override { return &ersterFokus(); }
    // The window's captions while the tab is browsed, for a new record, for a copy: the list's rows "titel",
    // "titelneu" and "titelkopie" in the current language.
    QString titel() const override;
    QString titelNeu() const override;
    QString titelKopieren() const override;
    DataSource* liste() override { return &daten; }
    // Cancel: the leave check that the focus moving on would run is skipped.
    void pruefungAbschalten() override { pruefung.disarm(); }
    void listeFreigeben(bool frei) override;
    // Whether the list holds rows.
    bool zeilen() const;
    // Leaving the list's row: checks and saves an edited row in browse mode; false keeps the list on it.
    bool zeileVerlassen();

    // --- state and the list ---------------------------------------------------------------------------------
    Feldpruefung pruefung;
    QString Sortierung = QStringLiteral("Nummer");
    FormDataSource daten;
    Grid grid;

protected:
    // The rows of the list besides year, coding and name filter (a transfer's kind).
    virtual SqlTeil listenbedingung() const;
    // The condition that finds another row with the record's number.
    virtual SqlTeil gleicheNummer() const = 0;
    // The fields into the row being written.
    virtual void schreiben(Recordset& rs) = 0;
    // The record's checks, in order, each as on leaving its field.
    virtual bool felderPruefen() = 0;
    // The number the number field shows (0 when empty).
    virtual double gezeigteNummer() const = 0;
    virtual Control& nummernfeld() = 0;
    // After a re-query: the list's display of the chosen year.
    virtual void listeEingerichtet() {}

    std::int32_t jahr() const { return fenster().jahr(); }
    std::int16_t modus() const { return fenster().Bearbeitungsmodus; }
    QString text(const QString& teil, const QString& eigenschaft, std::int16_t nummer = 0,
                 const QString& beschreibung = QString()) const;
    // A field of the record got the focus: the record counts as touched, Esc may close the window again.
    void betreten()
    {
        pruefung.betreten();
        fenster().FensterSchliesst = 0;
    }

    // The standard handlers of the record's fields; `satzfelder` lists what aktivieren switches.
    void zahlfeldAnschliessen(const Zahlfeld& z);
    void namensfeldAnschliessen(TextBox& feld, Control* weiter, const QString& element);
    void codefeldAnschliessen(TextBox& feld, Control& weiter);
    // A reference combo: entering offers its rows, typing narrows them, leaving must name one; `gewaehlt` runs
    // after a leave check that took another row than the one held at focus entry, with `schonBeiWahl` as soon as
    // such a row is chosen from the list.
    void verweisAnschliessen(Verweiscombo& verweis, Control& weiter, std::function<void()> gewaehlt = {},
                             bool schonBeiWahl = false);
    // Enter while `EnterAlsTab` is 1 goes to `weiter` (none: OK while it is enabled, else the list).
    void enter(int& taste, Control* weiter);
    // The leave check of a field: `gut` runs while the check is armed; a refusal shows the element's texts.
    bool feldPruefen(Control& feld, const std::function<bool()>& gut, const QString& element = QString());
    bool zahlPruefen(const Zahlfeld& z);
    bool namePruefen(TextBox& feld, const QString& element);
    const Zahlfeld* zahlfeld(const NumberBox& feld) const;
    // Shows the referenced row in its combo. A row the master table no longer holds shows no name; its key stays,
    // so that a save without a new choice keeps the stored reference.
    static void verweisZeigen(Verweiscombo& verweis, const Variant& schluessel);
    // Asks the question (part, "frage") with Yes and No.
    bool fragen(const QString& teil) const;

    std::vector<Control*> satzfelder;
    std::vector<Zahlfeld> zahlfelder;
    bool laedt = false;              // the fields are being filled: their click handlers propose nothing

    // The list's own moves and writes: the window's guard of the list stands still meanwhile.
    class Eigenbewegung {
    public:
        explicit Eigenbewegung(Satzseite& s) : m_s(s), m_vorher(s.navigationAussetzen) { s.navigationAussetzen = true; }
        ~Eigenbewegung() { m_s.navigationAussetzen = m_vorher; }
        Eigenbewegung(const Eigenbewegung&) = delete;
        Eigenbewegung& operator=(const Eigenbewegung&) = delete;

    private:
        Satzseite& m_s;
        bool m_vorher;
    };

private:
    int m_seite;
    const Satzart& m_art;
    std::int32_t m_verweisBeiFokus = 0;
};

// A number field's value for the record: its number, or Null when it is empty.
Variant Feldwert(const NumberBox& feld);
// Whether a field counts as holding something other than 0 (an empty field does).
bool NichtNull(const NumberBox& feld);

} // namespace fq
