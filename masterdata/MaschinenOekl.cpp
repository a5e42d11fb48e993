#include "masterdata/MaschinenOekl.h"

#include "platform/runtime/Conversions.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"

#include <cmath>

namespace fq {

namespace {

// The fixed rates of the catalogue's fixed costs: interest, and tax with insurance and housing; the rest of the
// fixed-cost rate above 5 is depreciation.
constexpr double ZINS = 3;
constexpr double STEUER_UNTERBRINGUNG = 2;
constexpr double NICHT_ABSCHREIBUNG = ZINS + STEUER_UNTERBRINGUNG;

} // namespace

const QStringList& OeklZellen()
{
    static const QStringList namen = [] {
        QStringList n{QStringLiteral("panÖKLh"), QStringLiteral("panNeuwerth")};
        for (int i = 1; i <= 8; ++i)
            n << QStringLiteral("panOKLProz%1").arg(i) << QStringLiteral("panOKLJahr%1").arg(i);
        for (int i = 1; i <= 4; ++i)
            n << QStringLiteral("panOKLStunde%1").arg(i);
        return n;
    }();
    return namen;
}

std::vector<std::pair<QString, QString>> OeklSpalte(const std::function<Variant(int spalte)>& lesen)
{
    std::vector<std::pair<QString, QString>> zellen;
    auto spalte = [&](int n) { return CDbl(lesen(n)); };
    auto zeigen = [&](const char* name, double wert, const char* maske = "###,###,##0.00  ") {
        if (!std::isfinite(wert))
            raise(err::Overflow);
        zellen.emplace_back(QString::fromUtf8(name), Format(Variant(wert), QString::fromUtf8(maske)));
    };
    // Per hour from a yearly amount: left to right as a / h / 100 * rate; no hours give 0.
    auto proStunde = [](double a, double h, double satz) { return h != 0 ? a / h / 100 * satz : 0.0; };
    try {
        const double a = spalte(2);
        const double h = spalte(3);
        const double p = spalte(4);
        zeigen("panÖKLh", h, "###,###,##0  ");
        zeigen("panNeuwerth", a);
        zeigen("panOKLProz1", p - NICHT_ABSCHREIBUNG);
        zeigen("panOKLProz2", ZINS);
        zeigen("panOKLProz3", STEUER_UNTERBRINGUNG);
        zeigen("panOKLJahr1", a / 100 * (p - NICHT_ABSCHREIBUNG));
        zeigen("panOKLStunde1", proStunde(a, h, p - NICHT_ABSCHREIBUNG));
        zeigen("panOKLJahr2", a / 100 * ZINS);
        zeigen("panOKLStunde2", proStunde(a, h, ZINS));
        zeigen("panOKLJahr3", a / 100 * STEUER_UNTERBRINGUNG);
        zeigen("panOKLStunde3", proStunde(a, h, STEUER_UNTERBRINGUNG));
        zeigen("panOKLJahr4", spalte(5));
        zeigen("panOKLProz4", spalte(6));
        zeigen("panOKLProz5", spalte(7));
        zeigen("panOKLStunde4", spalte(8));
        zeigen("panOKLJahr5", spalte(8) * h);
        zeigen("panOKLProz6", spalte(9));
        zeigen("panOKLJahr6", spalte(9) * h);
        zeigen("panOKLProz7", spalte(8) + spalte(9));
        zeigen("panOKLJahr7", (spalte(8) + spalte(9)) * h);
        zeigen("panOKLProz8", spalte(10));
        zeigen("panOKLJahr8", spalte(10) * h);
    } catch (const RuntimeError&) {
        // What was shown so far stays; the reference row is only a comparison.
    }
    return zellen;
}

} // namespace fq
