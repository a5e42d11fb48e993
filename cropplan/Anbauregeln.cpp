/*
 * Works out a cropping record's derived values from the arguments alone; nothing is kept between
 * calls. The yield proposal takes the longest path: recorded yields are averaged per year, the
 * years are averaged again, the mean becomes a level by the table or by the crop's bounds, and
 * that level is checked for a maximum. The site options become percentages, which then scale the
 * need for a nutrient.
 */
#include "cropplan/Anbauregeln.h"

#include "platform/runtime/Conversions.h"

#include <algorithm>
#include <map>

namespace fq {

int ErtragsstufeBestimmen(std::optional<double> menge, std::optional<double> von, std::optional<double> bis,
                          std::optional<double> bis1, std::optional<double> bis2)
{
    if (!menge)
        return Mittel;
    const double q = *menge;
    // Only the lower bound is strict, so a quantity at an upper bound already takes the higher
    // level: with bounds 40 and 60, 40 is `Mittel` and 60 is `Hoch1`.
    if (von && q < *von)
        return Niedrig;
    if (bis2 && q >= *bis2)
        return Hoch3;
    if (bis1 && q >= *bis1)
        return Hoch2;
    if (bis && q >= *bis)
        return Hoch1;
    return Mittel;
}

int ErtragsstufeNachTabelle(double menge, const std::vector<std::optional<double>>& grenzen)
{
    // A missing first bound makes the whole row count as one without bounds, even if later bounds
    // are set.
    if (grenzen.empty() || !grenzen.front())
        return Mittel;
    int stufe = Niedrig;
    // Each bound exceeded raises the level by one. With 4, 5.5 and 8, a quantity of 6 passes two
    // bounds and gives 3, while exactly 4 stays at 1.
    for (const std::optional<double>& grenze : grenzen) {
        if (!grenze || menge <= *grenze)
            break;
        ++stufe;
    }
    return stufe;
}

namespace {

// The years' yields of the `jahre` years before `jahr`, one average per year, oldest first.
std::vector<Jahresertrag> jahresmittel(const std::vector<Jahresertrag>& ertraege, int jahr, int jahre)
{
    std::map<int, std::pair<double, int>> summen;
    // The window excludes `jahr` itself: for 2024 and 3 years it takes 2021 to 2023. Quantities of
    // 0 or less are left out, so they do not pull the average down.
    for (const Jahresertrag& e : ertraege)
        if (e.jahr < jahr && e.jahr >= jahr - jahre && e.menge > 0) {
            summen[e.jahr].first += e.menge;
            ++summen[e.jahr].second;
        }
    std::vector<Jahresertrag> mittel;
    // An entry exists only once a yield was counted, so the divisor is at least 1; the map's key
    // order puts the oldest year first.
    for (const auto& [j, summe] : summen)
        mittel.push_back({j, summe.first / summe.second});
    return mittel;
}

} // namespace

Ertragsvorschlag ErtragslageVorschlagen(const std::vector<Jahresertrag>& schlag,
                                        const std::vector<Jahresertrag>& kultur, int jahr, int jahre,
                                        const Ertragsgrenzen& grenzen)
{
    Ertragsvorschlag v;
    v.ertraege = jahresmittel(schlag, jahr, jahre);
    v.vomSchlag = !v.ertraege.empty();
    // The farm's yields step in only when the plot has none left after filtering; the two sources
    // are never mixed.
    if (!v.vomSchlag)
        v.ertraege = jahresmittel(kultur, jahr, jahre);
    if (v.ertraege.empty())
        return v;
    double summe = 0;
    for (const Jahresertrag& e : v.ertraege)
        summe += e.menge;
    // Every year weighs the same however many yields it has: 6 and 8 in one year and 4 in another
    // give 7 and 4, so 5.5 rather than 6.
    v.mittel = summe / double(v.ertraege.size());
    v.stufe = ErtragsstufeNachGrenzen(v.mittel, grenzen);
    v.ohneWert = ErtragsstufeOhneWert(v.stufe, grenzen);
    return v;
}

int ErtragsstufeNachGrenzen(std::optional<double> menge, const Ertragsgrenzen& grenzen)
{
    if (grenzen.tabelle)
        return menge ? ErtragsstufeNachTabelle(*menge, *grenzen.tabelle) : Mittel;
    return ErtragsstufeBestimmen(menge, grenzen.von, grenzen.bis, grenzen.bis1, grenzen.bis2);
}

bool ErtragsstufeOhneWert(int stufe, const Ertragsgrenzen& grenzen)
{
    if (!grenzen.tabelle || stufe < 1)
        return false;
    // The size test must come first because it guards the index: level 5 with four maxima counts
    // as having none.
    return std::size_t(stufe) > grenzen.hoechstwerte.size() || !grenzen.hoechstwerte[std::size_t(stufe - 1)];
}

bool ErtragslageZulaessig(int stufe, int ackerzahl, int mindestens)
{
    // High levels are refused only when both numbers are known and the field piece falls short of
    // the minimum.
    return stufe < Hoch1 || mindestens <= 0 || ackerzahl <= 0 || ackerzahl >= mindestens;
}

namespace {

struct Punkte {
    int n = 0;
    int p = 0;
    int k = 0;
};

// The points each option moves the three factors by, per group and option (1 to 5); the yield level's "niedrig"
// lowers the starting value instead.
constexpr std::array<std::array<Punkte, 5>, 11> ZUSCHLAEGE = {{
    {{{-20, -10, -10}, {}, {25, 15, 15}, {25, 15, 15}, {25, 15, 15}}},   // Ertragserwartung
    {{{0, 5, 5}, {}, {5, -5, -10}}},                                     // Gründigkeit
    {{{-5, -5, 0}, {}, {5, 5, 0}}},                                      // Bodenschwere
    {{{10, 0, 0}, {}, {-15, 0, 0}}},                                     // N-Nachlieferung
    {{{0, 5, 0}, {}, {0, -5, 0}}},                                       // Humusgehalt
    {{{-5, 5, 5}, {}, {-5, 5, 5}}},                                      // Wasserverhältnis
    {{{}, {}, {-5, 5, 5}}},                                              // Grobanteil
    {{{0, 5, 0}, {}, {0, 5, 0}}},                                        // ph-Wert
    {{{}, {}, {0, 0, 5}}},                                               // Kalkgehalt
    {{{0, 0, -10}}},                                                     // K:Mg je 100 g
    {{{0, 0, -10}}},                                                     // K:Mg je 1000 g
}};

} // namespace

Empfehlungsprozente EmpfehlungsProzente(const Standortwahl& wahl)
{
    Empfehlungsprozente e;
    for (size_t g = 0; g < wahl.size(); ++g) {
        const int option = wahl[g];
        if (option < 1 || option > 5)
            continue;
        // Options count from 1, the table from 0. Option 4 in the first group and option 1 in the
        // fifth give 125, 120 and 115 per cent.
        const Punkte& p = ZUSCHLAEGE[g][size_t(option - 1)];
        e.n += p.n;
        e.p += p.p;
        e.k += p.k;
    }
    return e;
}

std::optional<double> Berechtigt(int naehrstoff, std::optional<double> bedarf, const Empfehlungsprozente& prozente)
{
    if (!bedarf)
        return std::nullopt;
    // Nutrients from index 3 on have no site factor and keep their need unchanged.
    const int faktor = naehrstoff == 0 ? prozente.n : naehrstoff == 1 ? prozente.p : naehrstoff == 2 ? prozente.k : 100;
    const double wert = *bedarf * faktor / 100.0;
    // The cap applies after the factor: 180 at 125 per cent would be 225 and becomes 210.
    return naehrstoff == 0 && wert > 210 ? 210.0 : wert;
}

QString DatumAusAnbau(const Variant& gespeichert)
{
    if (gespeichert.isNull() || gespeichert.isEmpty())
        return QString();
    const QString text = Trim(CStr(gespeichert));
    if (text == QStringLiteral("________") || text == QStringLiteral("0"))
        return QString();
    return text;
}

QString DatumInAnbau(const QString& datum) { return datum.isEmpty() ? QStringLiteral("________") : datum; }

Variant VerschobeneFlaeche(const Variant& bearbeitet, double alt, double neu)
{
    if (bearbeitet.isNull() || bearbeitet.isEmpty())
        return bearbeitet;
    const double bisher = bearbeitet.toDouble();
    const double verschoben = bisher - alt + neu;
    // From 5 to 3 hectares, 4 worked hectares become 2; 1 would become -1 and therefore stays 1.
    return Variant(std::min(verschoben > 0 ? verschoben : bisher, neu));
}

} // namespace fq
