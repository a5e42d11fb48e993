#include "data/Rechenhilfen.h"

#include "platform/forms/Application.h"
#include "platform/forms/Controls.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"

#include <cmath>

namespace fq {

namespace {

constexpr std::int64_t Einheit = Currency::Scale;   // 1.0 in the fixed-point type
constexpr std::int64_t Halb = Currency::Scale / 2;

struct Datum {
    std::int16_t jahr;
    std::int16_t monat;
    std::int16_t tag;
};

// Each piece is read as a numeric prefix (an empty piece is 0), as the date texts were always read.
Datum datumLesen(const QString& text)
{
    return {CInt(Variant(Val(Left(text, 4)))), CInt(Variant(Val(Mid(text, 5, 2)))), CInt(Variant(Val(Right(text, 2))))};
}

QString ziffern(int wert, int stellen)
{
    const QString text = QString(stellen, QLatin1Char('0')) + CStr(Variant(wert));
    return Right(text, stellen);
}

bool teilbar(int jahr, int teiler)
{
    const double q = double(jahr) / double(teiler);
    return q == std::floor(q);
}

std::int64_t mal100(std::int64_t skaliert)
{
    std::int64_t r = 0;
    if (__builtin_mul_overflow(skaliert, std::int64_t(100), &r))
        raise(err::Overflow);
    return r;
}

std::int64_t plusHalbWegVonNull(std::int64_t skaliert)
{
    const std::int64_t schritt = skaliert > 0 ? Halb : skaliert < 0 ? -Halb : 0;
    std::int64_t r = 0;
    if (__builtin_add_overflow(skaliert, schritt, &r))
        raise(err::Overflow);
    return r;
}

// The whole part, cut toward zero.
std::int64_t ganzerTeil(std::int64_t skaliert)
{
    return skaliert / Einheit;
}

Currency setzen(Currency& betrag, std::int64_t skaliert)
{
    betrag = Currency::fromScaled(skaliert);
    return betrag;
}

} // namespace

void NaechsterTag(QString& datum)
{
    Datum d = datumLesen(datum);
    ++d.tag;
    switch (d.monat) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12:
        if (d.tag == 32) {
            d.tag = 1;
            if (++d.monat == 13) {
                d.monat = 1;
                if (++d.jahr == 10000)
                    d.jahr = 0;
            }
        }
        break;
    case 4: case 6: case 9: case 11:
        if (d.tag == 31) {
            d.tag = 1;
            ++d.monat;
        }
        break;
    case 2: {
        const bool schaltjahr = (teilbar(d.jahr, 4) && !teilbar(d.jahr, 100)) || teilbar(d.jahr, 400);
        if (d.tag == (schaltjahr ? 30 : 29)) {
            d.tag = 1;
            d.monat = 3;
        }
        break;
    }
    default:
        break;
    }
    datum = ziffern(d.jahr, 4) + ziffern(d.monat, 2) + ziffern(d.tag, 2);
}

std::int32_t TageDifferenz(const QString& erstesDatum, const QString& zweitesDatum)
{
    const auto tageszahl = [](const QString& text) {
        const Datum d = datumLesen(text);
        const bool vorMaerz = d.monat < 3;
        const double m = vorMaerz ? d.monat + 13 : d.monat + 1;
        const double y = vorMaerz ? d.jahr - 1 : d.jahr;
        // Civil days: a year divisible by 100 is a leap year only when divisible by 400 (as NaechsterTag counts).
        // The constant 15 keeps the count of 1 March 1900 to 28 February 2100 as it was.
        const double gregorianisch = -std::floor(y / 100) + std::floor(y / 400) + 15;
        return CLng(Variant(std::floor(365.25 * y) + gregorianisch + std::floor(30.6 * m) + d.tag - 621049 - 1));
    };
    return tageszahl(erstesDatum) - tageszahl(zweitesDatum);
}

Currency RundenGanz(Currency& betrag)
{
    return setzen(betrag, ganzerTeil(plusHalbWegVonNull(betrag.scaled)) * Einheit);
}

Currency Runden2(Currency& betrag)
{
    // Hundredfold, half away from zero, cut: the whole hundredths; back in hundredths of the unit.
    return setzen(betrag, ganzerTeil(plusHalbWegVonNull(mal100(betrag.scaled))) * 100);
}

Currency Abschneiden2(Currency& betrag)
{
    return setzen(betrag, ganzerTeil(mal100(betrag.scaled)) * 100);
}

Currency FuenferStufe(Currency& betrag)
{
    const std::int64_t x = betrag.scaled;
    const std::int64_t obergrenze = 3025 * Einheit / 10;   // 302.5
    const std::int64_t stufe = x < 0 || x >= obergrenze ? 0 : (x + 25 * Einheit / 10) / (5 * Einheit) * 5;
    return setzen(betrag, stufe * Einheit);
}

void MinutenUmrechnen(NumberBox& feld, std::int16_t& taste)
{
    if (taste != 77)
        return;
    const Currency hundertfach = CCur(Variant(CDbl(feld.value()) * 100.0));
    const QString text = Trim(CStr(Variant(hundertfach)));
    const double stunden = text.size() > 2 ? Val(Left(text, text.size() - 2)) : 0.0;
    const double minuten = Val(Right(text, 2));
    const Currency anteil = CCur(Variant(minuten * 100.0 / 60.0 / 100.0));
    feld.setValue(Variant(stunden + anteil.toDouble()));
}

void Sanduhr(Application& app, std::int16_t schalter)
{
    if (schalter == -1)
        app.screen().setMousePointer(pointer::Hourglass);
    else if (schalter == 0)
        app.screen().setMousePointer(pointer::Default);
}

} // namespace fq
