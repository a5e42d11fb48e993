// The machine's own-cost arithmetic, case by case.

#include "masterdata/Eigenkosten.h"

#include <gtest/gtest.h>

#include <map>

namespace fq::test {
namespace {

// Runs the own-cost calculation over a table of input sets and compares chosen result rows with
// the expected amounts, per year and per hour. A case lists just the rows it is about; rows left
// out are not checked, so an empty map checks nothing on that side. The row constants serve as map
// keys here and as indexes into the result arrays. The case name goes into the trace, so a failure
// tells which entry of the table broke.
struct Fall {
    const char* name;
    EigenkostenEingaben eingaben;
    std::map<int, double> jahr;     // expected yearly amounts (exact to four decimals)
    std::map<int, double> stunde;   // expected hourly amounts
};

double cur(Currency c) { return c.toDouble(); }

TEST(Eigenkosten, WorkedCases)
{
    // The callback sets the fields a case is about; the others keep the state of a fresh input
    // object.
    auto mit = [](auto f) {
        EigenkostenEingaben e;
        f(e);
        return e;
    };
    // Worked by hand: interest is (50000 + 10000) / 2 = 30000 at 4 % = 1200; housing is 2.5 * 4 =
    // 10, plus 20 % = 12, times 10 = 120; repairs are 8 % of 50000 = 4000 per 100 hours, so 8000
    // for 200 hours. Without hours the hourly amounts are 0 even where the yearly one is not.
    const std::vector<Fall> faelle{
        {"all inputs empty", {}, {{Gesamt, 0}, {FixSumme, 0}}, {{Gesamt, 0}}},
        {"depreciation without hours",
         mit([](auto& e) { e.kaufpreis = 10000; e.restwert = 1000; e.nutzungsdauer = 9; }),
         {{Abschreibung, 1000}, {Verzinsung, 0}},
         {{Abschreibung, 0}, {FixSumme, 0}, {Gesamt, 0}}},
        {"interest on the average capital",
         mit([](auto& e) { e.kaufpreis = 50000; e.restwert = 10000; e.zinsanspruch = 4; }), {{Verzinsung, 1200}}, {}},
        {"housing with shunting surcharge",
         mit([](auto& e) { e.breite = 2.5; e.laenge = 4; e.rangierzuschlag = 20; e.unterbringung = 10; }),
         {{Unterbringung, 120}, {FixSumme, 120}}, {}},
        {"repairs per 100 hours",
         mit([](auto& e) { e.kaufpreis = 50000; e.reparaturprozent = 8; e.stunden = 200; }),
         {{Reparatur, 8000}, {VariabelSumme, 8000}}, {{Reparatur, 40}}},
        {"fuel", mit([](auto& e) { e.treibstoffpreis = 1.2; e.treibstoffliter = 10; e.stunden = 200; }),
         {{Treibstoff, 2400}}, {{Treibstoff, 12}}},
        {"residual value above the price", mit([](auto& e) { e.kaufpreis = 1000; e.restwert = 3000; e.nutzungsdauer = 4; }),
         {{Abschreibung, -500}}, {}},
        {"typed tax and lubricants enter the sums",
         mit([](auto& e) { e.steuer = 300; e.schmierstoffe = 150; e.stunden = 100; }),
         {{SteuerVersicherung, 300}, {FixSumme, 300}, {Schmierstoff, 150}, {VariabelSumme, 150}, {Gesamt, 450}},
         {{SteuerVersicherung, 3}, {Schmierstoff, 1.5}, {Gesamt, 4.5}}},
        {"a third rounds to four decimals", mit([](auto& e) { e.kaufpreis = 1; e.nutzungsdauer = 3; }),
         {{Abschreibung, 0.3333}}, {}},
        {"a tie rounds to the even digit", mit([](auto& e) { e.kaufpreis = 0.0005; e.nutzungsdauer = 2; }),
         {{Abschreibung, 0.0002}}, {}},
        {"hourly values are not rounded first", mit([](auto& e) { e.steuer = 100; e.stunden = 3; }), {},
         {{SteuerVersicherung, 100.0 / 3}}},
        {"hours beyond a 16-bit number", mit([](auto& e) { e.treibstoffpreis = 1; e.treibstoffliter = 1; e.stunden = 40000; }),
         {{Treibstoff, 40000}}, {{Treibstoff, 1}}},
        {"a full machine",
         mit([](auto& e) {
             // Fixed costs: 72000 / 12 = 6000, 44000 * 3.5 % = 1540, tax 450 and 12.5 * 1.3 * 4.2
             // = 68.25 make 8058.25. Variable costs: 4800 * 5 = 24000, 12 * 1.35 * 500 = 8100 and
             // 240 make 32340.
             e.kaufpreis = 80000; e.restwert = 8000; e.nutzungsdauer = 12; e.stunden = 500; e.zinsanspruch = 3.5;
             e.steuer = 450; e.breite = 2.5; e.laenge = 5; e.rangierzuschlag = 30; e.unterbringung = 4.2;
             e.reparaturprozent = 6; e.treibstoffliter = 12; e.treibstoffpreis = 1.35; e.schmierstoffe = 240;
         }),
         {{Abschreibung, 6000}, {Verzinsung, 1540}, {Unterbringung, 68.25}, {FixSumme, 8058.25},
          {Reparatur, 24000}, {Treibstoff, 8100}, {VariabelSumme, 32340}, {Gesamt, 40398.25}},
         {{FixSumme, 16.1165}, {VariabelSumme, 64.68}, {Gesamt, 80.7965}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const Eigenkosten k = EigenkostenRechnen(f.eingaben);
        for (const auto& [zeile, wert] : f.jahr)
            EXPECT_EQ(cur(k.jahr[size_t(zeile)]), wert) << "year, row " << zeile;
        // Hourly amounts are unrounded doubles such as 100 / 3, so this comparison allows a few
        // units in the last place, while the yearly currency amounts must match exactly.
        for (const auto& [zeile, wert] : f.stunde)
            EXPECT_DOUBLE_EQ(k.stunde[size_t(zeile)], wert) << "hour, row " << zeile;
    }
}

} // namespace
} // namespace fq::test
