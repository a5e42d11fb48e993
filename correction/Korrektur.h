#pragma once

// The window `Korrektur` ("Preis- und Kostenkorrektur"): a wizard of four steps over the correction model. Step 1
// chooses the category and its items, where the starting prices come from (the master data, or the average of
// chosen measures) and where the corrected prices go (the master data, chosen measures, or both); steps 2 and 3
// are the two measure filters (averaged from, written into); step 4 shows the chosen items in a grid of 18 rows
// with one editable price each, paged by a scroll bar. "Ok" asks once per target and writes what was answered
// Yes in one transaction; "Abbrechen", Esc and closing store nothing.

#include "correction/Korrekturmodell.h"
#include "correction/Massnahmenfilter.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormDataSource.h"
#include "ui/Zeilenblock.h"

#include <array>
#include <memory>

namespace fq {

class Korrektur : public Form {
public:
    explicit Korrektur(Application& app);
    ~Korrektur() override;

    static constexpr int Zeilen = 18;

    FormDataSource datTemp;
    FormDataSource datTemp1;

    // Step 1.
    Panel pan1;
    Panel SSPanel1;
    Frame fraModus1;
    OptionButton optMaschinen;
    OptionButton optarbeitskraefte;
    OptionButton optSaatgut;
    OptionButton optDuenger;
    OptionButton optPflanzenschutzmittel;
    OptionButton optSonstigeArtikel;
    OptionButton opterntegueter;
    OptionButton opternterueckstaende;
    OptionButton optnebenleistungen;
    OptionButton optausgleichszahlungen;
    Frame fraModus;
    ListBox lstmodus;
    CommandButton cmdModus;
    Frame Frame1;
    OptionButton optstammdaten;
    OptionButton optmassnahmen;
    Frame Frame2;
    CheckBox chkmassnahmen;
    CheckBox chkstammdaten;

    // Steps 2 and 3.
    Panel pan2;
    Panel pan3;
    Massnahmenfilter seite1;
    Massnahmenfilter seite2;

    // Step 4: the status line, the progress, the column headers, the 18 rows and the scroll bar.
    Panel pan4;
    Panel pan4b;
    Panel pan4bl;
    Panel SSPanel9;
    Panel SSPanel10;
    Panel SSPanel12;
    Panel SSPanel13;
    Panel SSPanel15;
    Panel SSPanel20;
    Panel panue1;
    Panel SSPanel18;
    Panel panue2;
    struct Zeile {
        Zeile(Form* f, int i);
        Panel panBezeichnung;
        Panel pands1;
        Panel pankg1;
        Panel pands2;
        Panel pankg2;
        Panel paneinheit;
        NumberBox txtpreis;
    };
    std::array<std::unique_ptr<Zeile>, Zeilen> zeilen;
    ScrollBar vsb1;

    CommandButton cmdOK;
    CommandButton cmdzurueck;
    CommandButton cmdweiter;
    CommandButton cmdAbbrechen;

    Korrekturmodell modell;
    int Schritt = 1;
    // The entry of the selection (from 1) that row 0 shows.
    int Seitenanfang() const { return m_block.erster() + 1; }
    bool Preisfehler = false;
    bool PreisPruefen = false;
    const Zeilenblock& block() const { return m_block; }

    // Shows the page of `Schritt` and switches the buttons.
    void schrittdarstellung();
    // Fills the item list with the category's active items, all selected.
    void modusladen(std::int16_t modus);
    // Shows the selection from its first entry (step 4).
    void felderanzeige();
    // Runs the leave check of every entered price; false (and Preisfehler) at the first wrong one.
    bool Kontrolle();

    void onLoad() override;
    void onActivate() override;
    void onKeyPress(int& keyAscii) override;
    void onQueryUnload(bool& cancel, UnloadMode mode) override;

private:
    OptionButton& kategorieKnopf(std::int16_t modus);
    void weiter();
    void zurueck();
    void schritt4();
    void zeigen(int zeile, int eintrag);
    void uebernehmen(int zeile, int eintrag);
    void sperren(int zeile, bool gesperrt);
    bool preisVerlassen(int zeile);
    void preisFehler(int zeile);
    void preisTaste(int zeile, int& taste);
    void speichern();
    void laeuft(bool an);
    Korrekturfortschritt fortschritt();

    Zeilenblock m_block;
    std::array<bool, Zeilen> m_getippt{};   // the row's price was typed since the row was filled
    bool m_fuellen = false;                  // the window itself sets the price fields
    bool m_laeuft = false;                   // a count or a save runs: nothing else may start
    QString m_schrittkopf;                   // the title of step 4, which the status line shows between runs
    QString m_maschinenkopf;                 // the item column's heading over machines; the others name their category
};

// Announces the window to the main menu.
void KorrekturEinrichten();

} // namespace fq
