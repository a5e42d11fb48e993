#pragma once

// Irrigation: a measure whose kind is of BALIS category 10 ("Beregnung") records its water in m³/ha
// (`Maßnahmen.Wassermenge`) and the water's nitrate in mg NO₃/l (`Maßnahmen.Nitratgehalt`).

namespace fq {

inline constexpr int BalisBeregnung = 10;

// kg N that `kubikmeter` m³ of water with `nitrat` mg NO₃/l bring: nitrate holds 14/62 of its mass as N.
inline double BeregnungsStickstoff(double kubikmeter, double nitrat)
{
    return kubikmeter * nitrat * 14.0 / 62.0 / 1000.0;
}

} // namespace fq
