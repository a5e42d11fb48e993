#pragma once

// The restrictions page: the farm's default nitrogen amounts, permitted fertiliser kinds and plant-protection
// groups and its three codings, which new field pieces start with; and the take-over that writes the three amounts
// into every field piece, every crop and the cropping records of the remembered crop year.

#include "settings/Einstellungsseite.h"

#include <array>

namespace fq {

// The rows the take-over changed, per table.
struct Uebernahmeergebnis {
    int feldstuecke = 0;
    int kulturen = 0;
    int anbau = 0;
};

// Writes the three amounts into Feldstücke, Kulturen and the Anbau rows of `jahr` of the current farm database,
// in one transaction. Raises the failure, with the table it arose in, after undoing every change.
Uebernahmeergebnis StickstoffUebernehmen(int jahr, const Currency& ausWirtschaftsduenger,
                                         const Currency& ausMineralduenger, const Currency& gesamt,
                                         QString& tabelle);

class EinstBeschraenkungen : public Einstellungsseite {
public:
    explicit EinstBeschraenkungen(Application& app);

    Frame Frame1;
    Frame Frame2;
    Frame Frame3;
    Frame Frame4;
    Panel panWirtschaftsduenger;
    NumberBox txtWirtschaftsduenger;
    Panel panMineralduenger;
    NumberBox txtMineralduenger;
    Panel panGesamt;
    NumberBox txtGesamt;
    CommandButton cmdUebernahme;
    // Mineral fertilisers, farm manure, crop residues, other fertilisers.
    std::array<CheckBox, 4> chkDuengerart;
    // Herbicides, insecticides, fungicides, growth regulators, seed dressings, wetting agents, other.
    std::array<CheckBox, 7> chkPflanzenschutz;
    std::array<TextBox, 3> txtCode;

private:
    void eigeneLaden() override;
    void eigeneKopieren() override;
    void uebernehmen();
};

} // namespace fq
