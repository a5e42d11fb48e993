/*
 * Each query builds a Rechtsstand for 1 January of the application year and reads rules from it
 * under composed keys. A variant's details are read only after its number is found in that year's
 * list of variants. The dates then stored in the struct are what umbruchAb works from when it is
 * given an actual sowing day.
 */
#include "data/Begruenungsvarianten.h"

#include "data/Betriebslage.h"
#include "data/Rechtsstand.h"

#include <algorithm>

namespace fq {

using namespace Qt::StringLiterals;

namespace {

// regel(3, "Anlage") gives "Zwischenfrucht.3.Anlage".
QString regel(int nummer, const char* teil)
{
    return u"Zwischenfrucht.%1.%2"_s.arg(nummer).arg(QString::fromUtf8(teil));
}

// The variant's rules are those of the application year: of its first day.
Rechtsstand regelnIm(int jahr) { return RegelnAm(QDate(jahr, 1, 1), BetriebslageLesen()); }

} // namespace

QDate Begruenungsvariante::umbruchAb(const QDate& anlage) const
{
    if (!anlage.isValid() || mindesttage <= 0)
        return umbruchFruehestens;
    // The later day wins: sown on 1 September with 100 days gives 10 December, even if breaking
    // were allowed from 1 December.
    return std::max(umbruchFruehestens, anlage.addDays(mindesttage));
}

QStringList BegruenungsvariantenIm(int jahr)
{
    const Rechtsstand regeln = regelnIm(jahr);
    return regeln.hat(u"Zwischenfrucht.Varianten"_s) ? regeln.liste(u"Zwischenfrucht.Varianten"_s) : QStringList();
}

std::optional<Begruenungsvariante> BegruenungsvarianteIm(int jahr, int nummer)
{
    if (!BegruenungsvariantenIm(jahr).contains(QString::number(nummer)))
        return std::nullopt;
    const Rechtsstand regeln = regelnIm(jahr);
    // The law's day is month and day as four digits, so "0915" in 2024 is parsed from "20240915".
    const auto tag = [&](const char* teil, int imJahr) {
        return QDate::fromString(QString::number(imJahr) + regeln.tag(regel(nummer, teil)), u"yyyyMMdd"_s);
    };
    Begruenungsvariante v;
    v.nummer = nummer;
    v.anlageSpaetestens = tag("Anlage", jahr);
    v.umbruchFruehestens = tag("Umbruch", jahr);
    // A breaking day before the last sowing day belongs to the winter after it.
    if (v.umbruchFruehestens < v.anlageSpaetestens)
        v.umbruchFruehestens = tag("Umbruch", jahr + 1);
    // Without this rule mindesttage stays 0, which umbruchAb takes as no duration.
    if (regeln.hat(regel(nummer, "Mindesttage")))
        v.mindesttage = int(regeln.zahl(regel(nummer, "Mindesttage")));
    v.pflanzenschutzVerboten = regeln.text(regel(nummer, "Pflanzenschutz")) == u"verboten"_s;
    // This key carries no variant number, so the year's variants share the answer.
    v.mineralstickstoffVerboten = regeln.text(u"Zwischenfrucht.Mineralstickstoff"_s) == u"verboten"_s;
    v.quelle = regeln.quelle(regel(nummer, "Anlage"));
    return v;
}

} // namespace fq
