#pragma once

// The pages of the cropping-record editor `AnbauplanDetails`, each a class of its own with its controls, their
// checks and Enter chain, its layout and its part of the plan row: `AnbauAllgemein` ("Allgemeine Daten"),
// `AnbauStandort`, `AnbauDuengung`, `AnbauBoden`, `AnbauKalkulation`, `AnbauBeschraenkungen`, `AnbauAnmerkungen`.
// The editor is made of its pages (it derives from each, so their controls are the editor's) and deals with a page
// only through `Anbauseite`; a page deals with the editor, and through it with the other pages, only through
// `Anbaurahmen`.

#include "cropplan/Anbauregeln.h"
#include "data/Datenzugriff.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormDataSource.h"
#include "platform/forms/Layout.h"
#include "ui/Feldpruefung.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace fq {

class Recordset;

// Runs one step of a load or a save: false when its error ended the load (a save's step throws then).
using Anbauschritt = std::function<bool(const std::function<void()>&)>;

// The editor as its pages see it: the controls around the pages (the query source they share, the tabs, the
// buttons), the one field check with its protocol, the number-field table that load, save and the record check
// walk, the Enter chain, and the steps one page starts on another, which the editor hands to the page they belong to.
class Anbaurahmen {
public:
    explicit Anbaurahmen(Form& form);
    virtual ~Anbaurahmen();

    // --- steps of one page on another --------------------------------------------------------------------
    // A field got the focus: the record counts as touched, checks are armed.
    virtual void GotFocus() = 0;
    // A field of the master row of the crop the head shows; Null while none is chosen.
    virtual Variant kulturWert(const QString& feld) const = 0;
    // The crop changed: the calculation page takes the new crop's data (the default crop's amounts as 0), the
    // fertilising page its pre-crop values and recommendation, the restrictions page its restrictions combined
    // with the field piece's.
    virtual void kalkulationUebernehmen(bool standardkultur) = 0;
    virtual void empfehlungUebernehmen() = 0;
    virtual void beschraenkungenKombinieren(std::int32_t kultur) = 0;
    // The crop kind was chosen: the fertilising page offers the planning flag or a catch crop's components.
    virtual void fruchtartAnzeigen(bool hauptfrucht) = 0;
    // The site assessment changed: the row "berechtigt" of the page "Düngung".
    virtual void AnzeigenDuengeEmpfehlung() = 0;
    // The option chosen in each site group, for the recommendation.
    virtual Standortwahl standortwahl() const = 0;
    // The harvest quantity changed: the yield-level option follows it and the bounds of the record's crop.
    virtual void AnzeigeErtragserwartung(std::optional<double> menge) = 0;

    // --- the field protocol ------------------------------------------------------------------------------
    // A number field of the table that load, save and the record check walk: an empty column is shown only.
    NumberBox& zahlfeld(NumberBox& feld, const QString& spalte, double min, double max, const QString& anzeige,
                        const QString& eingabe, int seite, bool imGanzen = true);
    // A field that follows the check protocol: entering it touches the record; leaving it runs its check, which is
    // also a step of the record check.
    void feldAnschliessen(Control& feld, std::function<bool()> pruefung = {});
    // A step of the record check that is no field's own leave check.
    void pruefschrittAnfuegen(std::function<bool()> schritt);
    // The leave check of a field under the one protocol; its result is also AnbauPruefen.
    bool pruefe(Control& feld, int seite, const std::function<bool()>& gut);
    // The checks of a range, and of none.
    std::function<bool()> bereich(NumberBox& feld, int seite);
    std::function<bool()> ohnePruefung(Control& feld);
    // An entry the field refuses itself (a number out of its range, a date that is none) is reported like a
    // failed check on the field's page.
    void ablehnen(Control& feld, int seite);
    // Where Enter moves on from a field.
    void weiter(Control& von, std::function<Control*()> nach);
    void weiter(Control& von, Control& nach);

    // The number fields of a page: emptied, loaded and written by their columns.
    void zahlfelderLeeren(int seite);
    bool zahlfelderLaden(Recordset& zeile, int seite, const Anbauschritt& schritt);
    void zahlfelderSchreiben(Recordset& zeile, int seite, const Anbauschritt& schritt);

    // --- layout helpers ----------------------------------------------------------------------------------
    // A caption of the layout, kept by the editor.
    Label& titel(const QString& name, const QString& text);
    // A text of the editor that its code sets (a fixed entry, a heading without a leading blank, a title).
    QString text(const QString& element, const QString& teil = QString()) const;
    // A message of the editor's text rows.
    QString meldung(const QString& element, const QString& teil, const QString& eigenschaft) const;
    // A row of number cells after the cells `vorn`.
    static LayoutNode zellen(std::vector<std::unique_ptr<NumberBox>>& felder, std::vector<LayoutNode> vorn);
    // A figure that is shown only: locked, out of the Tab order, on the button face.
    static void anzeigefeld(NumberBox& feld, const QString& format);
    static void textanzeige(TextBox& feld);

    Form& formular() { return m_form; }
    const Feldpruefung& pruefung() const { return m_pruefung; }
    Feldpruefung& pruefung() { return m_pruefung; }

    bool KontrolleLaeuft = false;   // the record check runs the fields' checks
    bool laedt = false;             // the load sets the controls: their events are no entries

    // --- controls around the pages -----------------------------------------------------------------------
    FormDataSource datTemp;         // the query source the pages share
    TabControl tabArbeitskraefte;
    CommandButton cmdOK;
    CommandButton cmdAbbrechen;
    CommandButton cmdzurueck;
    CommandButton cmdweiter;

protected:
    // A number field of the table.
    struct Zahlfeld {
        NumberBox* feld;
        QString spalte;       // empty: shown only, not stored
        int seite;
        bool imGanzen;        // run by the record check
    };

    Form& m_form;
    Feldpruefung m_pruefung;
    std::vector<Zahlfeld> m_zahlfelder;
    // The record check's steps in page order.
    std::vector<std::function<bool()>> m_pruefschritte;
    std::map<const Control*, std::function<Control*()>> m_enter;
    std::vector<std::unique_ptr<Control>> m_beschriftungen;
};

// What the editor does with each of its pages, in page order.
class Anbauseite {
public:
    virtual ~Anbauseite() = default;
    // Once every page stands: the checks, handlers and Enter chain of the page's fields.
    virtual void aufbauen() = 0;
    // The page's controls as its tab shows them.
    virtual LayoutNode anordnen() = 0;
    // Nothing of the record shown before may reach the next one's save.
    virtual void leeren() = 0;
    // Shows the page's part of the row; false when a step's error ended the load.
    virtual bool laden(Recordset& zeile, const Anbauschritt& schritt) = 0;
    // Writes the page's part into the row under edit.
    virtual void schreiben(Recordset& zeile, const Anbauschritt& schritt) = 0;

protected:
    explicit Anbauseite(Anbaurahmen& rahmen) : rahmen(rahmen) {}
    Anbaurahmen& rahmen;
};

namespace anbau {

inline QString s(const char* t) { return QString::fromUtf8(t); }
inline bool leer(const Variant& v) { return v.isNull() || v.isEmpty(); }
// A number of a value or a field; none when empty or not numeric.
std::optional<double> zahl(const Variant& v);
std::optional<double> zahl(const NumberBox& feld);
QString textOderLeer(const Variant& v);
bool angekreuzt(const Variant& v);
// A query that reads rows, its first row current; with `alle` the rows are counted first.
OeffnenOptionen lesen(QList<Variant> werte, bool alle = false);
// The headings of the nutrient columns.
extern const char* const NAEHRSTOFFE[11];

} // namespace anbau

} // namespace fq
