#pragma once

// How the checks and the nutrient calculations treat an empty database value: a step that needs it is passed
// over, a test that meets it is false (the steps under it do not run), and a term that is empty adds nothing.
// Every other failure (a division by an area of 0, a sum that leaves the fixed-point range) passes on.

#include "platform/runtime/Conversions.h"
#include "platform/runtime/Variant.h"

#include <QString>

namespace fq::pruefwerte {

inline bool leer(const Variant& v)
{
    return v.isNull() || v.isEmpty();
}

// The field holds exactly this number.
inline bool gleich(const Variant& v, int wert)
{
    return !leer(v) && v == Variant(wert);
}

// A farm switch: on for any value but 0 (the settings dialog stores a ticked box as -1).
inline bool an(const Variant& v)
{
    return !leer(v) && v != Variant(0);
}

inline bool groesser(const Variant& a, const Variant& b)
{
    return !leer(a) && !leer(b) && a > b;
}

// Adds the term to the running sum, stored with four decimals (halves to even) after the addition.
inline void addieren(Currency& summe, const Variant& term)
{
    if (!leer(term))
        summe = CCur(Variant(summe) + term);
}

// The value as a Double, or Null when empty: products of amounts keep every decimal until a sum stores them.
inline Variant doppelt(const Variant& v)
{
    return leer(v) ? Variant::null() : Variant(CDbl(v));
}

// The value as an amount, or 0 when empty.
inline Currency betrag(const Variant& v)
{
    return leer(v) ? Currency{} : CCur(v);
}

// The value as text with outer blanks removed, or "" when empty.
inline QString text(const Variant& v)
{
    return leer(v) ? QString() : Trim(v.toString());
}

} // namespace fq::pruefwerte
