#pragma once

// The whole-farm nitrogen record of one crop year: one routine over the farm's areas, livestock, farm-manure
// transfers, organic and mineral nitrogen, the annual effect, pre-crops, the crops' demand and the balance, drawn
// box by box on the record-sheet frame. What differs between the programmes (title, page limits, check limits and
// verdicts, yield levels) is its rule set; the Cross Compliance set is CCStickstoffregeln(). The spreading-loss and
// annual-effect factors come from the law of the crop year (data/Rechtsstand.h), the same the nitrogen check reads.
//
// Amounts are the fixed-point type; a row's amount is rounded half away from zero before it is added, so every
// printed total is the sum of the printed rows. A Null field skips the step that needs it.

#include "platform/runtime/Variant.h"
#include "reports/records/Aufzeichnungsfenster.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace fq {

class Application;
class Aufzeichnungsblatt;

// A per-hectare check: a sum divided by the agricultural area against two limits.
struct Hektarkontrolle {
    QString titel;
    double titelX;
    QString summeZeile1;
    double summeX1;
    QString summeZeile2;
    double summeX2;
    double grenze1;          // up to it: complies
    double grenze2;          // up to it: the middle verdict
    QString eingehalten;
    QString mittel;
    QString ueberschritten;
    QString quotientKopf = QStringLiteral("kg N/ha");
    double quotientKopfX = 158;
    QString flaecheZeile1 = QStringLiteral("Landwirtschaftliche");
    QString flaecheZeile2 = QStringLiteral("Nutzfläche in ha");
    bool zweiStellen = false;   // the sum and the quotient to two decimals (livestock units), else whole kilograms
};

// A check a programme adds to the two every set has, with the page test before it.
struct Zusatzkontrolle {
    double seitengrenze;
    Hektarkontrolle kontrolle;
};

// One yield level of the demand table: the crop's need field, where its value stands and the bound that puts a
// plot into it (empty for the level that holds what no bound decides).
struct Ertragsstufe {
    QString beschriftung;
    double beschriftungX;
    QString bedarfsfeld;
    double x;
    QString grenzfeld;
    bool unterGrenze = false;   // below the bound (the lowest level); else from the bound on
};

struct Stickstoffregeln {
    QString titel;
    // The page tests before the sections, in their order: livestock, transfers, stored check, organic, mineral,
    // field check, annual effect, pre-crops, demand, balance.
    std::array<double, 10> seitengrenzen{};
    Hektarkontrolle lagerkontrolle;
    Hektarkontrolle feldkontrolle;
    // The programme whose own annual-effect factors the record prints (the law's rules
    // "Wirkung.jahreswirksam.<programm>.<Spalte>"); empty: those of the law of the year.
    QString wirkungsprogramm;
    // In the order of their columns; tested: the lower bound first, then the others from the highest down.
    std::vector<Ertragsstufe> ertragsstufen;
    QString saldoEingehalten;
    QString saldoUeberschritten;
    // Livestock units per hectare of agricultural area, after the transfers.
    std::optional<Zusatzkontrolle> gvekontrolle{};
    // Field-applied nitrogen per hectare of the area to be fertilised, before the field check.
    std::optional<Zusatzkontrolle> duengungskontrolle{};
};

const Stickstoffregeln& CCStickstoffregeln();
// The ÖPUL 2007 set: the Cross Compliance checks with the livestock-unit and the BIO / UBAG check, its own
// annual-effect factors and four yield levels.
const Stickstoffregeln& Oepul2007Stickstoffregeln();

struct Stickstoffauswahl : Aufzeichnungsauswahl {
    bool stichtag = false;   // livestock on the reference day, else the average stock
    bool geplant = true;     // mineral fertiliser from the planned purchases, else the applied amounts
};

// Draws the record and shows its preview window; an error other than a Null field ends the run and passes on.
void StickstoffberichtZeichnen(Application& app, const Stickstoffregeln& regeln, const Stickstoffauswahl& auswahl);

} // namespace fq
