#pragma once

// The greening figures of the cropping-plan list: arable area with its cereal and catch-crop shares, the ecological
// focus area ("ÖV-Fläche", under the 2015 biodiversity measure the "Biodiv.-Fläche") of arable land, grassland and
// the whole plan, each with the reference area its share is taken of. Pure arithmetic on the listed rows.

#include "platform/runtime/Variant.h"

#include <cstdint>
#include <map>
#include <vector>

namespace fq {

// What the figures need of a crop.
struct GreeningKultur {
    Variant nutzungsart;      // 0 arable, 1 grassland, ...; Null for none
    Variant kulturgruppe;     // 1 to 5 cereals and maize, 27 and 28 outside the reference area
    Variant greeningfaktor;   // the share of its area that counts as focus area; Null counts 0
};

// What the figures need of a cropping record.
struct GreeningZeile {
    std::int32_t kultur = 0;
    Variant frucht;           // 1 main crop, 2 secondary crop, 3 catch crop
    Variant flaeche;          // the area of the view (two or four decimals); Null counts nowhere
    Variant praemienstatus;
    Variant stillegung;
};

struct GreeningSummen {
    Currency acker;
    Currency getreide;
    Currency ebp;             // reference area of arable land
    Currency stilllegung;     // arable focus area
    Currency zwischenfrucht;
    Currency gruenland;
    Currency ebpGruenland;
    Currency stilllegungGruenland;
    Currency gesamt;
    Currency ebpGesamt;
    Currency stilllegungGesamt;
};

// The sums of the rows for the plan year; `biodiversitaet` is the farm's ÖPUL 2015 biodiversity measure. A row
// whose crop is unknown counts only in the whole-plan sums.
GreeningSummen GreeningBerechnen(const std::vector<GreeningZeile>& zeilen,
                                 const std::map<std::int32_t, GreeningKultur>& kulturen, std::int32_t jahr,
                                 bool biodiversitaet);

// The share of a part in a base, in percent, 0 for a base of 0.
double GreeningProzent(Currency teil, Currency basis);

} // namespace fq
