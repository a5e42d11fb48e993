#pragma once

// The editor of one plan of a kind: the header (number, name, creation date, harvest year), the grid of the
// plan's plots, five line slots over the lines of the chosen plot (ui/Zeilenblock, with a scroll bar), the
// plot's planned cost per hectare and the overview of planned quantities per item. A line's quantity is entered
// per hectare or for the plot: the box the user entered last decides the basis. The item is chosen by number or
// name in the slot's lookup combo; a slot's bulk-fill list enters the item on the other plots of the plan, the
// crop or the variety. Leaving a field checks it (one message, the focus back); OK checks the entered slots and
// saves header and rows in one transaction; a failure keeps the editor open. Cancel never checks; deleting a line
// never checks the line that goes (the plot's last line stays).
//
// The list opens it through the call flag and mode of its kind (planning/Planstatus.h): edit and copy load the
// list's current plan, new starts the planning wizard and loads the plan it wrote, or closes again.

#include "planning/Planart.h"
#include "planning/Planmodell.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormDataSource.h"
#include "platform/forms/Grid.h"
#include "platform/forms/LookupCombo.h"
#include "ui/Feldpruefung.h"
#include "ui/Verweiscombo.h"
#include "ui/Zeilenblock.h"

#include "planning/Duengerbilanz.h"

#include <array>
#include <memory>
#include <optional>

namespace fq {

class Planliste;

// The name the editor proposes for a new plan of the kind with `nummer`, in the program's language.
QString Planvorschlag(const Planart& art, const QString& nummer);

// The controls of one line slot.
struct Planreihe {
    Planreihe(Form* form, int slot, const Planart& art);
    DateBox txtausbringdatum;
    FormDataSource datduenger;
    LookupCombo cboduenger;          // "cbodünger"
    TextBox txtEinheit;
    NumberBox txtEinheitHa;
    NumberBox txtEinheitSchlag;
    NumberBox txtKostenEinheit;
    NumberBox txtKostenHa;
    ComboBox cboopt;
    Verweiscombo posten;
    // The seed grade beside the item, for the kinds with a grade (none otherwise).
    std::unique_ptr<FormDataSource> datstufe;
    std::unique_ptr<LookupCombo> cbostufe;
    std::unique_ptr<Verweiscombo> stufe;
    // The fertiliser plans: the contents ("txtnährstoffe") and what the line brings in kg per hectare (txtnl,
    // txtnf, txtnj, txtp, txtk: N ab Lager, N feldfallend, N jahreswirksam, P2O5, K2O).
    std::unique_ptr<TextBox> txtnaehrstoffe;
    std::array<std::unique_ptr<NumberBox>, 5> naehrstoffe;
};

// The fertiliser plans' nutrient balance of the shown plot, in kg per hectare, as five columns (txtnl1, txtnf1,
// txtnj1, txtp1, txtk1: N ab Lager, N feldfallend, N jahreswirksam, P2O5, K2O) by row: above the lines the need
// 0, its corrections 1 to 3, the total need 4 (their nitrogen in the column of N jahreswirksam) and what recorded
// measures applied 7; below the lines the planned sums 5 and the remaining need 6.
struct Bilanzblock {
    explicit Bilanzblock(Form* form);
    // The cell of a column in a row; nullptr where the column has none.
    NumberBox* zelle(int spalte, int zeile) const { return zellen[std::size_t(spalte)][std::size_t(zeile)].get(); }

    Panel panBilanz;                 // " Berechnung des Nährstoffbedarfes"
    std::array<std::unique_ptr<Panel>, 3> panSpalte;       // "N", "P2O5", "K2O"
    Panel panentzug;
    Panel panbodenuntersuchung;
    Panel panvorfruchtwirkung;
    Panel panernterueckstaende;      // "panernterückstände"
    Panel pansumme;
    Panel panausgebracht;
    Panel panRestbedarf;
    // Beside the remaining need: the fertilisers of the plot's lines and measures that brought no nutrients for
    // want of a weight (UngewogenHinweis); empty when every line was weighed.
    Panel panUngewogen;
    std::array<std::array<std::unique_ptr<NumberBox>, 8>, 5> zellen;
};

class Planeditor : public Form {
public:
    static constexpr int ZEILEN = 5;

    Planeditor(Application& app, const Planart& art);
    ~Planeditor() override;

    const Planart& art() const { return m_art; }
    Planmodell modell;
    // The plot whose lines the slots show (0-based), -1 without plots.
    int AktuellerSchlag = -1;

    // --- operations -----------------------------------------------------------------------------------------
    // Loads the plan with this key (copy: with the next free number) and shows its first plot.
    void Laden(std::int32_t plan);
    // The new-plan defaults: the next number, the name from it, today's date.
    void Neu();
    // Checks the header and the entered slots but `ausser`; false after the first refused field (its message
    // shown).
    bool Kontrolle(int ausser = -1);
    // The entered slots go back into the model.
    void FelderSpeichern();
    // Writes the plan; false after a failure (rolled back and reported).
    bool speichern();
    // Shows the plot from its first line.
    void felderanzeige();
    // The plot's planned cost per hectare (the fertiliser plans: its planned nutrients and remaining need too) and
    // the overview.
    void summe();
    // The fertiliser plans: the shown plot's need, its corrections and what was applied (rows 0 to 4 and 7).
    void SchlagSumme();
    void uebersichtFuellen();
    Planzeile& zeile(int slot);

    // --- controls -------------------------------------------------------------------------------------------
    FormDataSource datschlaege;      // "datschläge"
    Panel panNummer;
    NumberBox txtNummer;
    Panel panBezeichnung;
    TextBox txtBezeichnung;
    Panel panDatum;
    DateBox txtDatum;
    Panel panErntejahrText;
    Panel panerntejahr;
    Grid grdschlaege;                // "grdschläge"
    Panel panUebersicht;
    Grid grduebersicht;              // "grdübersicht"
    std::array<std::unique_ptr<Panel>, 8> panKopf;
    std::unique_ptr<Panel> panKopfStufe;       // the grade column's caption, for the kinds with a grade
    std::array<std::unique_ptr<Planreihe>, ZEILEN> reihen;
    // The fertiliser plans: the headings of the contents and the nutrient columns with the units over them, the
    // GW 2010 switch, the ÖPUL participation and the balance.
    std::array<std::unique_ptr<Panel>, 6> panKopfNaehrstoffe;
    // Over the contents "Nährstoffe in %", over the five nutrient columns "Nährstoffe in kg / ha".
    std::unique_ptr<Panel> panKopfProzent;
    std::unique_ptr<Panel> panKopfKgHa;
    std::unique_ptr<CheckBox> chkgw;
    std::unique_ptr<Panel> panoepul;
    std::unique_ptr<Bilanzblock> bilanz;
    ScrollBar vsb1;
    Panel panBottomBezeichnung;
    NumberBox txtKostenSumme;        // "txtKostenHa"(6)
    CommandButton cmdMehrfach;
    CommandButton cmdLoeschen;
    CommandButton cmdOK;
    CommandButton cmdAbbrechen;

    Planreihe& reihe(int slot) { return *reihen[std::size_t(slot)]; }
    Zeilenblock& block() { return m_block; }
    Feldpruefung& pruefung() { return m_pruefung; }

    void onLoad() override;
    void onActivate() override;
    void onKeyPress(int& keyAscii) override;
    void onUnload(bool& cancel) override;

private:
    Planliste* liste() const;
    void reiheAnschliessen(int slot);
    void reiheZeigen(int slot, int eintrag);
    void reiheUebernehmen(int slot, int eintrag);
    void reiheSperren(int slot, bool gesperrt);
    void figurenZeigen(int slot);
    void betreten(int slot);
    std::optional<std::int32_t> nummerVorschlagen();
    bool nummerPruefen();
    bool bezeichnungPruefen();
    bool postenPruefen(int slot);
    bool stufePruefen(int slot);
    // The item offer of a slot: the kind's items, or the varieties of the shown plot's crop.
    void postenAngebot(int slot, const QString& schluessel);
    // The grade offer of a slot: the active grades the line's variety names (saatstufe1..5) and the line's own.
    void stufenAngebot(int slot, std::int32_t eigene);
    bool mengePruefen(int slot, bool jeHektar);
    bool preisPruefen(int slot);
    void optionenAufbauen(int slot);
    void optionAusfuehren(int slot);
    void restbedarfAuffuellen(int slot);
    void bilanzSumme();
    void fremdeKulturMelden(const QString& posten, const std::vector<int>& schlaege);
    void neueZeile();
    void zeileLoeschen();
    void schlagGewechselt();
    void neuerPlan();
    void okKlick();
    void abbrechen();
    void grenzeMelden();
    // The window's text of (element, teil, eigenschaft) in the current language, for what the code sets.
    QString beschriftung(const QString& element, const QString& eigenschaft, const QString& teil = QString()) const;
    void enter(int& taste, Control& naechstes);

    const Planart& m_art;
    Zeilenblock m_block;
    Feldpruefung m_pruefung;
    bool m_anzeigeLaeuft = false;
    bool m_neu = false;              // copy: saving adds a header
    OleColor m_normalfarbe = 0;
    Duengerbilanz m_bilanz;          // the shown plot's, as SchlagSumme read it
};

} // namespace fq
