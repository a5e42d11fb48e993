#pragma once

// The whole-farm phosphorus record of one crop year: one routine over the phosphorus of farm manure (planned
// accumulation or applied) and of mineral fertiliser (planned purchases or applied), the supply per hectare of
// main-crop area, the crops' need by yield level and soil content class, and the balance, drawn box by box on
// the record-sheet frame. What differs between the programmes (title, page limits, surcharges of the classes A
// and B, verdicts) is its rule set; the Cross Compliance set is CCPhosphorregeln().
//
// Amounts are the fixed-point type; a row's amount is rounded half away from zero before it is added, so every
// printed total is the sum of the printed rows. A Null field skips the step that needs it.

#include "platform/runtime/Variant.h"
#include "reports/records/Aufzeichnungsfenster.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace fq {

class Application;

struct Phosphorregeln {
    QString titel;
    double seitengrenzeMineral = 150;   // the page test before the mineral-fertiliser box
    double seitengrenzeSaldo = 220;     // the page test before the balance box
    // The need of the classes A and B in per cent of the crop's medium need: arable land, any other usage.
    std::array<double, 2> zuschlagA{};
    std::array<double, 2> zuschlagB{};
    QString saldoEingehalten;
    QString saldoUeberschritten;
};

const Phosphorregeln& CCPhosphorregeln();
// The ÖPUL 2007 set: the Cross Compliance limits and surcharges under the programme's title and verdicts.
const Phosphorregeln& Oepul2007Phosphorregeln();

struct Phosphorauswahl : Aufzeichnungsauswahl {
    bool geplanterAnfall = false;   // farm manure from the planned accumulation, else the applied amounts
    bool geplant = true;            // mineral fertiliser from the planned purchases, else the applied amounts
};

// The cropping record that holds a field piece's soil analysis.
struct Bodenuntersuchung {
    std::int32_t anbau = 0;
    Variant p1;
};

// The soil analysis a cropping record of `jahr` goes by: the first record of the actual plan on its field piece
// that is flagged for fertiliser planning, searched from `jahr` back to `jahr` − 6, within a year from running
// number 5 down to 1 (in `jahr` itself from the record's own running number down, 5 when it has none); of the
// records of one year and running number only the one with the lowest key is looked at, and it holds an analysis
// when the first two characters of its Datum1 read as a number other than 0. None when no such record holds one.
std::optional<Bodenuntersuchung> BodenuntersuchungSuchen(const Variant& feldstueck, const Variant& kulturlaufnummer,
                                                        std::int16_t jahr);

// Draws the record and shows its preview window; an error other than a Null field ends the run and passes on.
void PhosphorberichtZeichnen(Application& app, const Phosphorregeln& regeln, const Phosphorauswahl& auswahl);

} // namespace fq
