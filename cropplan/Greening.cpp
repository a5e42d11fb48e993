/*
 * Sums plan rows into area totals and turns two such sums into a percentage. GreeningBerechnen
 * passes once over the rows, looks up the crop and lets the helpers decide which totals a row
 * enters. Empty values fail the tests made on them, so a gap in the data leaves a row out of a sum
 * instead of counting as 0.
 */
#include "cropplan/Greening.h"

namespace fq {

namespace {

// A stored number, or nothing when it is empty (an empty group or status fails every test made on it).
bool zahl(const Variant& v, std::int32_t& aus)
{
    // On false `aus` keeps its old value, so callers test the result before they read it.
    if (v.isNull() || v.isEmpty())
        return false;
    aus = v.toLong();
    return true;
}

bool ist(const Variant& v, std::int32_t wert)
{
    std::int32_t z = 0;
    return zahl(v, z) && z == wert;
}

// Whether the row lies in the reference area the focus-area share is taken of; the rule changed with the years.
bool referenzflaeche(const GreeningZeile& z, const GreeningKultur* k, std::int32_t jahr)
{
    std::int32_t wert = 0;
    // From 2015 the crop's group decides, so a row with an unknown crop or an empty group is
    // outside. Before that the row's own status decides: status 8 counts in 2005 to 2014, but not
    // in 2004.
    if (jahr > 2014)
        return k && zahl(k->kulturgruppe, wert) && wert != 27 && wert != 28;
    if (!zahl(z.praemienstatus, wert))
        return false;
    if (jahr > 2004)
        return wert == 0 || wert == 1 || wert == 8 || wert == 9;
    return wert == 0;
}

// Adds the scaled integers, so long sums gather no floating-point error.
Currency plus(Currency a, Currency b) { return Currency::fromScaled(a.scaled + b.scaled); }

Currency gewichtet(Currency flaeche, const GreeningKultur* k)
{
    if (!k || k->greeningfaktor.isNull() || k->greeningfaktor.isEmpty())
        return Currency();
    return Currency::fromDouble(flaeche.toDouble() * k->greeningfaktor.toDouble());
}

} // namespace

GreeningSummen GreeningBerechnen(const std::vector<GreeningZeile>& zeilen,
                                 const std::map<std::int32_t, GreeningKultur>& kulturen, std::int32_t jahr,
                                 bool biodiversitaet)
{
    GreeningSummen s;
    for (const GreeningZeile& z : zeilen) {
        if (z.flaeche.isNull() || z.flaeche.isEmpty())
            continue;
        const Currency a = z.flaeche.toCurrency();
        const auto it = kulturen.find(z.kultur);
        const GreeningKultur* k = it == kulturen.end() ? nullptr : &it->second;
        const bool stillgelegt = ist(z.stillegung, 1);
        const bool referenz = referenzflaeche(z, k, jahr);
        // Example for 2015 without the biodiversity measure: 2.0 of an arable crop of group 3 with
        // factor 0.3 adds 2.0 to acker, getreide, ebp, gesamt and ebpGesamt, and 0.6 to
        // stilllegung.
        if (ist(z.frucht, 1)) {
            if (k && ist(k->nutzungsart, 0)) {
                s.acker = plus(s.acker, a);
                std::int32_t gruppe = 0;
                if (zahl(k->kulturgruppe, gruppe) && gruppe >= 1 && gruppe <= 5)
                    s.getreide = plus(s.getreide, a);
                if (referenz)
                    s.ebp = plus(s.ebp, a);
                if (biodiversitaet) {
                    if (stillgelegt)
                        s.stilllegung = plus(s.stilllegung, a);
                } else {
                    s.stilllegung = plus(s.stilllegung, gewichtet(a, k));
                }
            }
            if (k && ist(k->nutzungsart, 1)) {
                s.gruenland = plus(s.gruenland, a);
                if (referenz)
                    s.ebpGruenland = plus(s.ebpGruenland, a);
                if (stillgelegt)
                    s.stilllegungGruenland = plus(s.stilllegungGruenland, a);
            }
            // Outside the usage tests, so rows of other usages or unknown crops still reach the
            // whole-plan sums. Set-aside area enters here unweighted, with or without the measure.
            s.gesamt = plus(s.gesamt, a);
            if (referenz)
                s.ebpGesamt = plus(s.ebpGesamt, a);
            if (stillgelegt)
                s.stilllegungGesamt = plus(s.stilllegungGesamt, a);
        } else if (ist(z.frucht, 3) && k) {
            s.zwischenfrucht = plus(s.zwischenfrucht, a);
            if (!biodiversitaet)
                s.stilllegung = plus(s.stilllegung, gewichtet(a, k));
        }
    }
    return s;
}

double GreeningProzent(Currency teil, Currency basis)
{
    if (basis.scaled == 0)
        return 0.0;
    return Currency::fromDouble(teil.toDouble() * 100.0).toDouble() / basis.toDouble();
}

} // namespace fq
