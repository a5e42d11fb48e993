#pragma once

// The revenue and contribution-margin figures of a crop's or a cropping record's costing data: ten figures from
// nineteen amounts. Pure arithmetic in double precision; nothing is stored. The crop window rounds its
// variable-cost total to the two decimals it shows before the second margin uses it; the cropping record's
// editor rounds nothing.

#include <array>

namespace fq {

struct DeckungsbeitragEingaben {
    double erntegutMenge = 0;
    double erntegutPreis = 0;
    double rueckstandMenge = 0;
    double rueckstandPreis = 0;
    std::array<double, 8> ausgleichszahlungen{};
    double sonstigeErloese = 0;
    double saatgut = 0;
    double duenger = 0;
    double pflanzenschutz = 0;
    double maschinen = 0;
    double arbeitskraefte = 0;
    double sonstigeKosten = 0;
};

struct Deckungsbeitrag {
    double erntegutWert = 0;
    double rueckstandWert = 0;
    double ausgleichszahlungen = 0;   // the payment total
    double rohertrag = 0;
    double betriebsmittel = 0;        // seed, fertiliser and plant protection
    double db1 = 0;
    double produktionsDb1 = 0;        // the first margin without the payments
    double variableKosten = 0;
    double db2 = 0;
    double produktionsDb2 = 0;
};

// With `variableKostenRunden` the variable-cost total is rounded half away from zero to two decimals (the value
// that its display shows) before the second margins are taken from it; the first margin always uses the
// unrounded input total.
Deckungsbeitrag DeckungsbeitragRechnen(const DeckungsbeitragEingaben& e, bool variableKostenRunden);

} // namespace fq
