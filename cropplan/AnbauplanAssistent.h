#pragma once

// The cropping-plan wizard `AnbauplanAssistent`: fills or empties the plan the cropping-plan list shows (its year
// and variant, read afresh whenever needed) in bulk. Step 1 chooses the function, step 2 its sources: new plots
// from the field master data, all plots of another plan without or with their division into parts, a copy of
// other variants (after emptying the target plan), the main crops proposed by a crop rotation, or the deletion of
// plans. Each function writes all or nothing in one transaction; "&OK" then refreshes the list and closes.

#include "cropplan/Planschluessel.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormDataSource.h"
#include "platform/forms/LookupCombo.h"
#include "ui/Verweiscombo.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace fq {

class Anbauplan;
class Database;
class Recordset;

class AnbauplanAssistent : public Form {
public:
    explicit AnbauplanAssistent(Application& app);

    FormDataSource datFruchtfolge;
    FormDataSource datTemp;

    Panel panHeader;
    Panel panHauptfenster;
    OptionButton optAufnahme;
    Panel panAufnahme1;
    OptionButton optAufnahme1;
    OptionButton optAufnahme2;
    OptionButton optAufnahme3;
    OptionButton optAnbauplanKopieren;
    OptionButton optAnbauplanVorschlag;
    OptionButton optAnbauplanLoeschen;

    Panel panAnbau1;
    Frame fraFeldstueck;
    ListBox lstFeldstueck;
    CommandButton cmdFeldstueck;
    Panel panAnbau2;
    Frame fraAnbau2;
    ListBox lstAnbau2;
    Panel panAnbau3;
    Frame fraAnbau3;
    ListBox lstAnbau3;
    Panel panAnbauplanKopieren;
    Frame fraAnbauplanKopieren;
    ListBox lstAnbauplanKopieren;
    Panel panAnbauplanVorschlag;
    Label lblFruchtfolge;
    LookupCombo cboFruchtfolge;
    Panel panAnbauplanLoeschen;
    Frame fraAnbauplanLoeschen;
    ListBox lstAnbauplanLoeschen;

    CommandButton cmdOK;
    CommandButton cmdzurueck;
    CommandButton cmdweiter;
    CommandButton cmdAbbrechen;

    void LadenAuswahlfelder(std::uint8_t modus);
    void Header(std::uint8_t modus);
    void FensterAusblenden();
    void AktiverButton(std::uint8_t modus);
    void AuswahlHauptfunktion(std::uint8_t modus);
    // The functions (mode 3 empties the target plan first, in the same transaction); false when a database error
    // stopped them (reported, nothing written) or there was nothing to work with.
    bool speichern(std::uint8_t modus);
    // Mode 0 deletes the plans chosen in the deletion list, mode 1 empties the target plan; false when the target
    // plan was not emptied (refused, declined or failed).
    bool Loeschen(std::uint8_t modus);

    void WeiterKlick();
    void ZurueckKlick();
    void OKKlick();
    void AlleKlick();

    void onLoad() override;
    void onActivate() override;
    void onKeyPress(int& keyAscii) override;

private:
    Anbauplan* liste() const;
    Plan zielplan() const;
    void planlisteFuellen(ListBox& liste, bool mitZielplan);
    bool planLoeschen(const Plan& plan, bool ueberschreiben);

    QString neueSchlaege(Database& db, const Plan& plan);
    void ohneTeilung(Recordset& ziel, const Plan& plan);
    void mitTeilung(Recordset& ziel, const Plan& plan);
    void varianteKopieren(Recordset& ziel, const Plan& plan);
    void anbauvorschlag(const Plan& plan);
    bool quellplanLaden(const Plan& quelle);
    void quellzeilen(const ListBox& liste, const std::function<void(Recordset& quelle)>& je);
    bool imZielplan(const Plan& plan, const Variant& feldstueck, const Variant* teil);

    Verweiscombo m_fruchtfolge;
};

// One slot of a crop rotation: its crop (Null or the default crop when empty) and its crop kind (1 main crop).
struct Fruchtfolgeplatz {
    Variant kultur;
    Variant art;
};

// The crop that follows the previous crop in the rotation: for every slot that holds the previous crop, the next
// main-crop slot after it, stepping over other kinds; an empty slot on the way, or none, wraps round to slot 1. A
// later occurrence decides over an earlier one. The previous crop not in the rotation gives slot 1; an empty slot 1
// gives the default crop (nothing to propose).
std::int32_t Folgekultur(const std::array<Fruchtfolgeplatz, 10>& plaetze, std::int32_t vorfrucht,
                         std::int32_t standardKultur);

// A main-crop plot of the previous year on the field piece.
struct Vorjahresschlag {
    Variant teil;
    Currency flaeche;
    std::int32_t kultur = 0;
};

// The previous crop of a plot: of the previous year's main crops on its field piece, in query order, the last one
// that lies on the same part or is larger than every one before; the default crop when there is none.
std::int32_t Vorfrucht(const std::vector<Vorjahresschlag>& vorjahr, const Variant& teil, std::int32_t standardKultur);

} // namespace fq
