// The green-cover sheet of a large farm year, drawn and shown with the day table: 300 plot rows on 100 field
// pieces, each with its part of the previous year's whole-field crop and its following crop of the next year,
// and 4,000 measures (aim: under 1 s).

#include "data/Datenzugriff.h"
#include "reports/records/Immergruenbericht.h"
#include "reports/records/bench/Vorschaubank.h"
#include "testsupport/Benchbetrieb.h"
#include "testsupport/TestDriver.h"
#include "ui/Globals.h"
#include "ui/frmaus0.h"

#include <benchmark/benchmark.h>

namespace {

using namespace fq;
using namespace Qt::StringLiterals;

using bench::anfuegen;

struct Betrieb : bench::Vorschaubetrieb {
    Betrieb()
    {
        fuellen([&] {
            auto kulturen = db.openRecordset(u"Select * from Kulturen"_s);
            const std::int32_t kultur = anfuegen(*kulturen, {{u"nummer"_s, 1}, {u"bezeichnung"_s, u"Weizen"_s},
                                                             {u"Nutzungsart"_s, 0}, {u"Dauerkultur"_s, 0}});
            auto arten = db.openRecordset(u"Select * from Maßnahmenarten"_s);
            const std::int32_t aussaat = anfuegen(*arten, {{u"Nummer"_s, 901}, {u"gruppe"_s, 1}, {u"Aktiv"_s, 1}});
            const std::int32_t pflege = anfuegen(*arten, {{u"Nummer"_s, 902}, {u"gruppe"_s, 4}, {u"Aktiv"_s, 1}});
            const std::int32_t ernte = anfuegen(*arten, {{u"Nummer"_s, 903}, {u"gruppe"_s, 5}, {u"Aktiv"_s, 1}});
            auto anbau = db.openRecordset(u"Select * from Anbau"_s);
            auto massnahmen = db.openRecordset(u"Select * from Maßnahmen"_s);
            int zaehler = 0;
            // Every measure goes in through this one helper, so zaehler holds the true number of
            // rows whatever sizes the loops below take.
            const auto massnahme = [&](std::int32_t a, std::int32_t art, const QString& datum) {
                anfuegen(*massnahmen, {{u"anbau"_s, a}, {u"MaßnahmenArt"_s, art}, {u"datum"_s, datum}, {u"BFläche"_s, 1}});
                ++zaehler;
            };
            // Adds one cropping record with a sowing on `von`, `pflegen` care measures on that
            // same day and a harvest on `bis`. Part 0 stands for the whole field piece with an
            // area of 3, the parts 1 to 3 have 1 each, so that they add up to it.
            const auto kulturAnlegen = [&](int jahr, int f, int teil, int lauf, const QString& von, const QString& bis,
                                           int pflegen) {
                const std::int32_t a = anfuegen(
                    *anbau, {{u"Jahr"_s, jahr}, {u"Variante"_s, 0}, {u"feldstück"_s, f}, {u"feldstücknummer"_s, f},
                             {u"Teil"_s, teil}, {u"teilfläche"_s, Variant(Currency::fromDouble(teil == 0 ? 3 : 1))},
                             {u"kultur"_s, kultur}, {u"kulturbezeichnung"_s, u"Weizen"_s}, {u"frucht"_s, 1},
                             {u"Kulturlaufnummer"_s, lauf}});
                massnahme(a, aussaat, von);
                for (int p = 0; p < pflegen; ++p)
                    massnahme(a, pflege, von);
                massnahme(a, ernte, bis);
            };
            // A field piece gets 2 measures in 2025, 3 * (2 + 9) = 33 in 2026 and 3 * 2 = 6 in
            // 2027, together 41, or 4,100 on 100 field pieces. The dates leave the ground without
            // a crop between harvest and next sowing: 57 days from 20 July to 15 September 2025,
            // and 36 days from 15 July to 20 August 2026.
            for (int f = 1; f <= bench::umfang(100, 8); ++f) {
                kulturAnlegen(2025, f, 0, 1, u"20240920"_s, u"20250720"_s, 0);
                for (int teil = 1; teil <= 3; ++teil) {
                    kulturAnlegen(2026, f, teil, teil, u"20250915"_s, u"20260715"_s, 9);
                    kulturAnlegen(2027, f, teil, teil, u"20260820"_s, u"20270710"_s, 0);
                }
            }
            measures = zaehler;
        });
    }
    // The initialiser runs before the constructor's body, so the count stored there is kept.
    int measures = 0;
};

} // namespace

static void BM_Immergruenbericht(benchmark::State& state)
{
    Betrieb betrieb;
    Immergruenauswahl auswahl;
    auswahl.jahr = 2026;
    auswahl.jahrText = u"2026"_s;
    auswahl.tagestabelle = true;
    // A fixed day at the end of the recorded year, so the sheet doesn't change with the date of
    // the run.
    auswahl.heute = u"20261231"_s;
    bench::blaetterZeichnen(state, betrieb, [&] { ImmergruenberichtZeichnen(betrieb.driver.app(), auswahl); });
    // Reported beside the time, so that a result can be read against the number of measures it was
    // drawn from.
    state.counters["Massnahmen"] = betrieb.measures;
}
BENCHMARK(BM_Immergruenbericht)->Unit(benchmark::kMillisecond)->Iterations(3);
