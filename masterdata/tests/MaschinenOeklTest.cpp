// The ÖKL comparison column computed from one reference row: a table of cases and where the column stops.

#include "masterdata/MaschinenOekl.h"

#include <gtest/gtest.h>

#include <map>

namespace fq::test {
namespace {

using Zellen = std::map<QString, QString>;

Zellen rechnen(const std::vector<Variant>& spalten)   // spalte2 ... spalte10
{
    Zellen z;
    for (const auto& [name, text] : OeklSpalte([&](int n) { return spalten.at(size_t(n - 2)); }))
        z[name] = text;
    return z;
}

TEST(MaschinenOekl, CellsFromAReferenceRow)
{
    struct Fall {
        const char* name;
        std::vector<Variant> spalten;
        Zellen erwartet;
    };
    const std::vector<Fall> faelle{
        {"a tractor with cents in its hourly costs",
         {50000, 500, 15, 7500, 15.35, 6, 4.25, 5.5, 24.1},
         {{"panÖKLh", "500  "},           {"panNeuwerth", "50.000,00  "},  {"panOKLProz1", "10,00  "},
          {"panOKLProz2", "3,00  "},      {"panOKLProz3", "2,00  "},        {"panOKLJahr1", "5.000,00  "},
          {"panOKLStunde1", "10,00  "},   {"panOKLJahr2", "1.500,00  "},   {"panOKLStunde2", "3,00  "},
          {"panOKLJahr3", "1.000,00  "},  {"panOKLStunde3", "2,00  "},     {"panOKLJahr4", "7.500,00  "},
          {"panOKLProz4", "15,35  "},     {"panOKLProz5", "6,00  "},       {"panOKLStunde4", "4,25  "},
          {"panOKLJahr5", "2.125,00  "},  {"panOKLProz6", "5,50  "},       {"panOKLJahr6", "2.750,00  "},
          {"panOKLProz7", "9,75  "},      {"panOKLJahr7", "4.875,00  "},   {"panOKLProz8", "24,10  "},
          {"panOKLJahr8", "12.050,00  "}}},
        // No hours: nothing per hour, nothing per year from hourly amounts; a rate below 5 depreciates negatively.
        {"no hours and a low rate",
         {40000, 0, 4, 6000, 12, 6, 4, 5, 20},
         {{"panÖKLh", "0  "},           {"panNeuwerth", "40.000,00  "}, {"panOKLProz1", "-1,00  "},
          {"panOKLProz2", "3,00  "},    {"panOKLProz3", "2,00  "},       {"panOKLJahr1", "-400,00  "},
          {"panOKLStunde1", "0,00  "},  {"panOKLJahr2", "1.200,00  "},  {"panOKLStunde2", "0,00  "},
          {"panOKLJahr3", "800,00  "},  {"panOKLStunde3", "0,00  "},    {"panOKLJahr4", "6.000,00  "},
          {"panOKLProz4", "12,00  "},   {"panOKLProz5", "6,00  "},      {"panOKLStunde4", "4,00  "},
          {"panOKLJahr5", "0,00  "},    {"panOKLProz6", "5,00  "},      {"panOKLJahr6", "0,00  "},
          {"panOKLProz7", "9,00  "},    {"panOKLJahr7", "0,00  "},      {"panOKLProz8", "20,00  "},
          {"panOKLJahr8", "0,00  "}}},
        // Hours with thousands: a / h / 100 * rate from left to right.
        {"thousands of hours", {120000, 1200, 11}, {{"panÖKLh", "1.200  "}, {"panOKLStunde1", "6,00  "}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        std::vector<Variant> spalten = f.spalten;
        spalten.resize(9, 0);
        const Zellen z = rechnen(spalten);
        EXPECT_EQ(z.size(), size_t(OeklZellen().size()));
        for (const auto& [name, text] : f.erwartet)
            EXPECT_EQ(z.count(name) ? z.at(name) : QStringLiteral("<leer>"), text) << name.toStdString();
    }
}

// A column that holds no number ends the display there; what was filled stays.
TEST(MaschinenOekl, AColumnWithoutANumberEndsTheColumn)
{
    const std::vector<std::pair<int, size_t>> faelle{{2, 0}, {4, 0}, {5, 11}, {8, 14}, {10, 20}};
    for (auto [leer, gefuellt] : faelle) {
        SCOPED_TRACE(leer);
        std::vector<Variant> spalten{50000, 500, 15, 7500, 15, 6, 4, 5, 24};
        spalten[size_t(leer - 2)] = Variant::null();
        EXPECT_EQ(rechnen(spalten).size(), gefuellt);
    }
    // Text that is no number stops it the same way.
    std::vector<Variant> text{50000, 500, 15, QStringLiteral("x"), 15, 6, 4, 5, 24};
    EXPECT_EQ(rechnen(text).size(), size_t(11));
}

} // namespace
} // namespace fq::test
