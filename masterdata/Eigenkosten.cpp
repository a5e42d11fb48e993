/*
 * Computes a machine's yearly cost rows from its inputs and derives the hourly figure of each row
 * from the yearly one. Inputs are first turned into currency values, with missing ones as 0. The
 * rows are then set from top to bottom, because the sums read rows that are already in the result.
 */
#include "masterdata/Eigenkosten.h"

#include "platform/runtime/Conversions.h"

namespace fq {

namespace {

Currency betrag(const Variant& v) { return v.isNull() || v.isEmpty() ? Currency{} : CCur(v); }
Currency gerundet(double v) { return Currency::fromDouble(v); }
Currency plus(Currency a, Currency b) { return Currency::fromScaled(a.scaled + b.scaled); }
Currency minus(Currency a, Currency b) { return Currency::fromScaled(a.scaled - b.scaled); }
Currency mal(Currency a, std::int64_t n) { return Currency::fromScaled(a.scaled * n); }

// The product of two amounts, rounded to four decimals with ties to even, computed exactly.
Currency mal(Currency a, Currency b)
{
    // The raw product carries the scale twice and can exceed 64 bits, so it is held in 128 bits
    // until one scale is divided out.
    const __int128 p = __int128(a.scaled) * b.scaled;
    __int128 q = p / Currency::Scale;
    const __int128 r = p % Currency::Scale;
    const __int128 doppelt = (r < 0 ? -r : r) * 2;
    // Division cuts towards zero, so the remainder decides the rounding. 1.2345 * 0.5 leaves 6172
    // and a remainder of 5000, a tie on an even value, and stays 0.6172; 0.0003 * 0.5 leaves 1
    // with the same tie and becomes 0.0002. The sign comes from p because q may be 0 for a small
    // negative product.
    if (doppelt > Currency::Scale || (doppelt == Currency::Scale && (q % 2) != 0))
        q += p < 0 ? -1 : 1;
    return Currency::fromScaled(std::int64_t(q));
}

} // namespace

Eigenkosten EigenkostenRechnen(const EigenkostenEingaben& e)
{
    const Currency kaufpreis = betrag(e.kaufpreis);
    const Currency restwert = betrag(e.restwert);
    const Currency nutzungsdauer = betrag(e.nutzungsdauer);
    const std::int64_t stunden = e.stunden.isNull() || e.stunden.isEmpty() ? 0 : CLng(e.stunden);
    const Currency zins = betrag(e.zinsanspruch);
    const Currency steuer = betrag(e.steuer);
    const Currency breite = betrag(e.breite);
    const Currency laenge = betrag(e.laenge);
    const Currency rangier = betrag(e.rangierzuschlag);
    const Currency unterbringung = betrag(e.unterbringung);
    const Currency reparatur = betrag(e.reparaturprozent);
    const Currency liter = betrag(e.treibstoffliter);
    const Currency preis = betrag(e.treibstoffpreis);
    const Currency schmier = betrag(e.schmierstoffe);

    Eigenkosten k;
    // Hours of 0 give an hourly figure of 0 instead of a division by zero.
    auto setze = [&](int zeile, Currency jahr) {
        k.jahr[size_t(zeile)] = jahr;
        k.stunde[size_t(zeile)] = stunden != 0 ? jahr.toDouble() / double(stunden) : 0.0;
    };
    // A useful life of 0 gives no depreciation. 50000 less 10000 over 10 years gives 4000.
    setze(Abschreibung, nutzungsdauer.scaled != 0
                            ? gerundet(minus(kaufpreis, restwert).toDouble() / nutzungsdauer.toDouble())
                            : Currency{});
    setze(Verzinsung, gerundet(plus(kaufpreis, restwert).toDouble() / 2 / 100 * zins.toDouble()));
    setze(SteuerVersicherung, steuer);
    const Currency hundert = Currency::fromScaled(100 * Currency::Scale);
    // The surcharge is a percentage on the floor area: 3 * 5 * (100 + 20) / 100 gives 18, and at a
    // rate of 20 the row is 360.
    setze(Unterbringung, gerundet(mal(mal(breite, laenge), plus(hundert, rangier)).toDouble() / 100 *
                                  unterbringung.toDouble()));
    setze(FixSumme, plus(plus(plus(k.jahr[Abschreibung], k.jahr[Verzinsung]), steuer), k.jahr[Unterbringung]));
    // Dividing by 100 twice makes the rate a percentage per 100 hours: 50000 at 1.5 over 200 hours
    // gives 1500.
    setze(Reparatur, gerundet(mal(kaufpreis, stunden).toDouble() / 100 / 100 * reparatur.toDouble()));
    setze(Treibstoff, mal(mal(preis, liter), stunden));
    setze(Schmierstoff, schmier);
    setze(VariabelSumme, plus(plus(k.jahr[Reparatur], k.jahr[Treibstoff]), schmier));
    setze(Gesamt, plus(k.jahr[FixSumme], k.jahr[VariabelSumme]));
    return k;
}

} // namespace fq
