/*
 * Turns the stored figures of machine, worker and input lines and an area g into costs and hours,
 * reading the measure and changing nothing in it. The cost functions know two ways of keeping a
 * line: kind 1 holds per-hectare values and multiplies by g for the whole area, the other holds
 * whole-area values and divides by g. An area of 0 is caught before each such division and
 * answered with an empty value or with zeros, depending on the function. Intermediate results pass
 * through Currency at chosen points, so the order of rounding is part of the result.
 */
#include "measures/Massnahmenrechnung.h"

#include "data/Rechenhilfen.h"

namespace fq {

namespace {

// Four decimals, as the money type holds every figure.
double cy(double wert)
{
    return Currency::fromDouble(wert).toDouble();
}

} // namespace

double Runden2Wert(double wert)
{
    // Rounds twice, to four decimals and then to two: 0.00496 becomes 0.0050 and then 0.01, where
    // a single step would give 0.00.
    Currency c = Currency::fromDouble(wert);
    return Runden2(c).toDouble();
}

Maschinenanzeige MaschinenzeileAnzeigen(const Maschinenzeile& zeile, double g)
{
    const double h = zeile.Stunden.toDouble();
    const double k = zeile.Kosten.toDouble();
    Maschinenanzeige a;
    // With 1.5 hours, a rate of 20 and 10 ha, kind 1 gives 1.5 and 15 hours, costs 30 and 300. A
    // whole-area line with 15 hours gives the same four figures by division.
    if (zeile.Kosteneingabe == 1) {
        a.stundenHa = h;
        a.stundenGesamt = h * g;
        a.kostenHa = cy(h * k);
        a.kostenGesamt = k * (h * g);
    } else {
        a.stundenGesamt = h;
        if (g != 0.0) {
            a.stundenHa = h / g;
            a.kostenHa = cy(h * k) / g;
        }
        a.kostenGesamt = cy(h * k);
    }
    return a;
}

std::optional<Betraege> MaschinenkostenZeile(std::int16_t kosteneingabe, double stunden, std::optional<double> satz,
                                             double g)
{
    if (kosteneingabe == 1) {
        // A missing rate counts as 0 here, so a per-hectare line always gets figures.
        const double r = satz.value_or(0.0);
        return Betraege{r * stunden, r * (stunden * g)};
    }
    // Tested before the area: without a rate the result is 0 and 0 even when g is 0.
    if (!satz)
        return Betraege{0.0, 0.0};
    if (g == 0.0)
        return std::nullopt;
    return Betraege{*satz * stunden / g, *satz * stunden};
}

std::optional<Betraege> MaschinenzeileSumme(const Maschinenzeile& zeile, double g)
{
    const double h = zeile.Stunden.toDouble();
    const double k = zeile.Kosten.toDouble();
    // The total comes from the unrounded product: 0.3333 hours at 10 on 100 ha give 3.33 per
    // hectare but 333.30 in all, not 333.00.
    if (zeile.Kosteneingabe == 1)
        return Betraege{Runden2Wert(h * k), Runden2Wert(h * k * g)};
    if (g == 0.0)
        return std::nullopt;
    return Betraege{Runden2Wert(h * k / g), Runden2Wert(h * k)};
}

Betraege Kostensummen(const Massnahme& m, double g)
{
    Betraege s;
    if (g == 0.0)
        return s;
    for (std::int16_t i = 1; i <= m.KostenzeilenAnzahl[0]; ++i) {
        const Kostenzeile& z = m.Kostenzeilen[std::size_t(i)];
        const double menge = Runden2Wert(z.Menge);
        const double preis = cy(z.Preis);
        if (z.Preiseingabe == 1) {
            s.ha += Runden2Wert(preis * menge);
            // The total starts from the quantity at four decimals, not from the one rounded to
            // cents: 0.126 at a price of 10 on 100 ha adds 1.30 per hectare but 126.00 in all.
            s.gesamt += Runden2Wert(cy(cy(z.Menge) * preis * g));
        } else {
            s.ha += Runden2Wert(preis * (menge / g));
            s.gesamt += Runden2Wert(preis * menge);
        }
    }
    return s;
}

std::optional<Kostenanzeige> KostenZeile(int eingabe, std::optional<double> preis, std::optional<double> mengeHa,
                                         std::optional<double> mengeGesamt, double g)
{
    auto mal = [](std::optional<double> a, std::optional<double> b) -> std::optional<double> {
        if (!a || !b)
            return std::nullopt;
        return *a * *b;
    };
    Kostenanzeige k;
    if (eingabe == 1) {
        k.ha = mal(preis, mengeHa);
        k.gesamt = mal(preis, mengeGesamt);
        return k;
    }
    if (eingabe != 2)
        return std::nullopt;
    // The area matters only once there is a price. Without one the result is present with both
    // boxes empty, which differs from no result at all.
    if (preis) {
        if (g == 0.0)
            return std::nullopt;
        const auto p = mal(preis, mengeGesamt);
        k.ha = p ? std::optional<double>(*p / g) : std::nullopt;
    }
    k.gesamt = mal(preis, mengeGesamt);
    return k;
}

Currency StundenAusHektarstunden(const Massnahme& m, double h, bool maschine, bool faktor, bool jeHektar, double g)
{
    double summe = 0.0;
    for (std::int16_t p = 1; p <= m.SchlagAnzahl; ++p) {
        const Schlagzeile& s = m.Schlagzeilen[std::size_t(p)];
        double term = h * s.BFlaeche.toDouble();
        if (faktor)
            term = h * s.BFlaeche.toDouble() / 100.0 * s.Faktor.toDouble();
        // Three plots of 1 ha at 0.333 hours give 0.99 for a machine, and 0.999, finally rounded
        // to 1.00, for a worker.
        summe = maschine ? cy(summe + Runden2Wert(term)) : cy(summe + term);
    }
    if (jeHektar)
        return Currency::fromDouble(g == 0.0 ? 0.0 : Runden2Wert(summe / g));
    return Currency::fromDouble(Runden2Wert(summe));
}

Currency StundenAusHektarleistung(const Massnahme& m, double hl, bool faktor)
{
    if (hl == 0.0)
        return Currency{};
    double summe = 0.0;
    for (std::int16_t p = 1; p <= m.SchlagAnzahl; ++p) {
        const Schlagzeile& s = m.Schlagzeilen[std::size_t(p)];
        double term = s.BFlaeche.toDouble() / hl;
        if (faktor)
            term *= s.Faktor.toDouble() / 100.0;
        summe = cy(summe + term);
    }
    // Not rounded to cents: 2 ha at an output of 3 stay 0.6667.
    return Currency::fromDouble(summe);
}

} // namespace fq
