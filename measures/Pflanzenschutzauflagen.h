#pragma once

// What a plant-protection use must record beside the product because the product's authorisation restricts it:
// the start time of the use where it restricts the time of day (a product applied only after the bees' daily
// flight), the crop's growth stage on every plot where it restricts the stage. The measure editor refuses a
// measure that lacks one and names the product and what is missing; nothing here touches a control.

#include <QString>
#include <optional>
#include <vector>

namespace fq {

// A product of the measure's plant-protection lines with what its authorisation restricts.
struct Mittelauflage {
    QString bezeichnung;
    bool zeit = false;       // Pflanzenschutzmittel.Zeitauflage
    bool stadium = false;    // Pflanzenschutzmittel.Stadienauflage
};

// The first item a use lacks: the product that asks for it and what it is; the plot row (from 0) for a stage.
struct Auflagenmangel {
    enum class Art { Uhrzeit, Stadium } art = Art::Uhrzeit;
    QString mittel;
    int schlag = 0;
};

// The products in line order, the measure's start time ("hh:mm", empty for none) and the stage of each plot row
// (0 none). The time is looked for first, then the plots in their order.
std::optional<Auflagenmangel> AuflagenPruefen(const std::vector<Mittelauflage>& mittel, const QString& uhrzeit,
                                              const std::vector<int>& stadien);

// A start time as the editor stores it, "hh:mm" from 00:00 to 23:59, from what the user typed: "7:30", "07:30",
// "0730" and "730" alike; an empty entry is none (an empty text). Nothing for anything else.
std::optional<QString> UhrzeitAusEingabe(const QString& eingabe);

} // namespace fq
