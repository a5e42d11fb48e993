#pragma once

// Irrigation: a measure whose kind is of BALIS category 10 ("Beregnung") records its water in m³/ha
// (`Maßnahmen.Wassermenge`) and the water's nitrate in mg NO₃/l (`Maßnahmen.Nitratgehalt`).

#include "data/Rechtsstand.h"

namespace fq {

inline constexpr int BalisBeregnung = 10;

// kg N that `kubikmeter` m³ of water with `nitrat` mg NO₃/l bring: nitrate holds 14/62 of its mass as N.
inline double BeregnungsStickstoff(double kubikmeter, double nitrat)
{
    return kubikmeter * nitrat * 14.0 / 62.0 / 1000.0;
}

// The rule of the crop year's law that deducts the irrigation water's N from the crop's N need ("ja"), so that
// the nitrogen check counts it against the crop's limit and the NAPV record deducts it from the need.
inline const QString BeregnungsRegel = QStringLiteral("Bedarf.Beregnung");

inline bool BeregnungAbgezogen(const Rechtsstand& recht)
{
    return recht.text(BeregnungsRegel) == QLatin1String("ja");
}

// The irrigation N per hectare that counts against the need: all of it where the year's law deducts it and it
// reaches the law's least amount (`Bedarf.Beregnung.ab`, kg N/ha, where the year has one), else none.
inline double AbzuziehenderBeregnungsStickstoff(const Rechtsstand& recht, double kgJeHa)
{
    const QString ab = BeregnungsRegel + QStringLiteral(".ab");
    if (!BeregnungAbgezogen(recht) || (recht.hat(ab) && kgJeHa < recht.zahl(ab)))
        return 0;
    return kgJeHa;
}

} // namespace fq
