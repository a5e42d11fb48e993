// The row store's totals, per-hectare values, dependent columns and order, and the column names.

#include "reports/ranking/Hitlistenspeicher.h"

#include "reports/tests/support/BerichteTest.h"

#include <QStringList>
#include <optional>
#include <vector>
#include <gtest/gtest.h>

namespace fq {
namespace {

HitlisteKopfsatz kopf(double flaeche, int frucht = 1, const QString& kultur = QString())
{
    HitlisteKopfsatz k;
    k.Flaeche = Currency::fromDouble(flaeche);
    k.Frucht = std::int16_t(frucht);
    if (frucht == 1)
        k.Hauptfruchtflaeche = k.Flaeche;
    k.KulturBezeichnung = kultur;
    return k;
}

// The rows' crop names from row 1 on.
QStringList kulturen(const Hitlistenspeicher& s)
{
    QStringList namen;
    for (int r = 1; r <= s.HitlisteAnzahl(); ++r)
        namen << s.HitlisteKopf[size_t(r)].KulturBezeichnung;
    return namen;
}

TEST(Hitlistenspeicher, RowsBecomePerHectareWithTheirDependentColumnsAndTheTotalsRelateToTheMainCrops)
{
    Hitlistenspeicher s;
    s.zeileAnfuegen(kopf(2));
    Hitlistenwerte& w = s.zeile();
    w[1] = 2000;    // revenue
    w[2] = 10000;   // kilograms
    w[10] = 400;    // payments
    w[15] = 200;
    w[16] = 100;
    w[21] = 60;
    w[34] = 80;
    w[42] = 10;     // hours
    w[43] = 40;
    w[69] = 20150612;
    w[86] = 7;
    s.Summen(0, true);
    const Hitlistenwerte& r = s.HitlisteWerte[1];
    EXPECT_DOUBLE_EQ(r[1], 1000);
    EXPECT_DOUBLE_EQ(r[3], 0.2);
    EXPECT_DOUBLE_EQ(r[6], 0);
    EXPECT_DOUBLE_EQ(r[11], 1000);
    EXPECT_DOUBLE_EQ(r[13], 1200);
    EXPECT_DOUBLE_EQ(r[29], 180);
    EXPECT_DOUBLE_EQ(r[32], 1020);
    EXPECT_DOUBLE_EQ(r[37], 220);
    EXPECT_DOUBLE_EQ(r[40], 980);
    EXPECT_DOUBLE_EQ(r[41], 196);     // per labour hour: 980 / 5
    EXPECT_DOUBLE_EQ(r[48], 960);
    EXPECT_DOUBLE_EQ(r[69], 20150612);
    EXPECT_DOUBLE_EQ(r[86], 7);
    // The absolute totals are the collected amounts.
    EXPECT_DOUBLE_EQ(s.HitlisteGesamt[1], 2000);
    EXPECT_DOUBLE_EQ(s.HitlisteGesamt[40], 1960);
    EXPECT_DOUBLE_EQ(s.HitlisteGesamt[41], 196);

    // Catch crops on 2 ha alone: the totals per hectare relate to the 2 ha; a main crop of 1 ha beside them
    // makes them relate to that 1 ha.
    for (const bool hauptfrucht : {false, true}) {
        Hitlistenspeicher t;
        t.zeileAnfuegen(kopf(2, 3));
        t.zeile()[1] = 600;
        if (hauptfrucht) {
            t.zeileAnfuegen(kopf(1, 1));
            t.zeile()[1] = 300;
        }
        t.Summen(0, true);
        EXPECT_DOUBLE_EQ(t.HitlisteWerte[0][1], hauptfrucht ? 900 : 300) << hauptfrucht;
        EXPECT_DOUBLE_EQ(t.HitlisteKopf[0].Flaeche.toDouble(), hauptfrucht ? 3 : 2);
    }
}

TEST(Hitlistenspeicher, RowsAndTotalsWithoutAreaAreZeroPerHectareAndStillOrdered)
{
    Hitlistenspeicher s;
    for (const char* kultur : {"Weizen", "Gerste", "Mais"}) {
        s.zeileAnfuegen(kopf(0, 1, QString::fromUtf8(kultur)));
        s.zeile()[1] = 500;
        s.zeile()[42] = 5;
    }
    s.Gruppierung = 2;
    s.Summen(0, true);
    for (int r = 0; r <= 3; ++r) {
        EXPECT_EQ(s.HitlisteWerte[size_t(r)][1], 0) << r;
        EXPECT_EQ(s.HitlisteWerte[size_t(r)][14], 0) << r;
    }
    EXPECT_DOUBLE_EQ(s.HitlisteGesamt[1], 1500);
    EXPECT_EQ(kulturen(s), QStringList({"Gerste", "Mais", "Weizen"}));
}

TEST(Hitlistenspeicher, TheOrderFollowsTheChosenKeyAndDirectionAsAnExchangeSort)
{
    struct Fall {
        int sortierung;
        bool aufsteigend;
        std::array<double, 3> schluessel;    // column 13 of rows A, B, C
        QStringList ordnung;
    };
    for (const Fall& f : {Fall{13, true, {2, 2, 1}, {"C", "B", "A"}}, Fall{13, false, {1, 1, 2}, {"C", "B", "A"}},
                          Fall{13, true, {1, 2, 3}, {"A", "B", "C"}}, Fall{-1, true, {3, 2, 1}, {"A", "B", "C"}},
                          Fall{55, true, {3, 2, 1}, {"A", "B", "C"}}}) {
        Hitlistenspeicher s;
        for (int i = 0; i < 3; ++i) {
            s.zeileAnfuegen(kopf(1, 1, QString(QChar('A' + i))));
            // Revenue: the dependent column 13 "Rohertrag" is its sum.
            s.zeile()[1] = f.schluessel[size_t(i)];
            s.zeile()[86] = i;
        }
        s.Summen(f.sortierung, f.aufsteigend);
        EXPECT_EQ(kulturen(s), f.ordnung) << f.sortierung << f.aufsteigend;
        // The pre-crop travels with its row.
        for (int r = 1; r <= 3; ++r)
            EXPECT_EQ(s.HitlisteWerte[size_t(r)][86], s.HitlisteKopf[size_t(r)].KulturBezeichnung.at(0).unicode() - 'A');
    }
    // The text keys sort as the database's collation: letter case and umlauts aside.
    Hitlistenspeicher s;
    for (const char* kultur : {"zwiebel", "Äpfel", "Birne", "Aal"})
        s.zeileAnfuegen(kopf(1, 1, QString::fromUtf8(kultur)));
    s.Summen(53, true);
    EXPECT_EQ(kulturen(s), QStringList({"Aal", "Äpfel", "Birne", "zwiebel"}));
}

TEST(Hitlistenspeicher, KilogramsThatOnlyLinesWithoutWeightMadeHaveNoFigureAfterTheirRowsAreSorted)
{
    // Row "EH": seed in seed units only, its harvest weighed; row "kg": seed in kg; row "gemischt": one line of
    // each; row "ohne": no seed at all. Sorted by revenue descending, the rows keep what they were sown in.
    struct Saat {
        const char* kultur;
        std::vector<std::optional<double>> kgJeEinheit;
        double erloes;
    };
    const Saat zeilen[] = {{"EH", {std::nullopt}, 10}, {"kg", {1.0}, 40}, {"gemischt", {1.0, std::nullopt}, 30},
                           {"ohne", {}, 20}};
    Hitlistenspeicher s;
    for (const Saat& z : zeilen) {
        s.zeileAnfuegen(kopf(2, 1, QString::fromUtf8(z.kultur)));
        for (const auto& kg : z.kgJeEinheit)
            s.kilogrammAddieren(hl::Saatmenge, kg, kg ? std::optional<double>(100) : std::nullopt);
        s.kilogrammAddieren(hl::ErnteMenge, 1.0, 1000);
        s.zeile()[hl::ErnteErloes] = z.erloes;
    }
    s.Summen(1, false);
    ASSERT_EQ(kulturen(s), QStringList({"kg", "gemischt", "ohne", "EH"}));
    EXPECT_EQ(s.wert(1, hl::Saatmenge), std::optional<double>(50));
    EXPECT_EQ(s.wert(2, hl::Saatmenge), std::optional<double>(50));
    EXPECT_EQ(s.wert(3, hl::Saatmenge), std::optional<double>(0));
    EXPECT_EQ(s.wert(4, hl::Saatmenge), std::nullopt);
    EXPECT_EQ(s.wert(4, hl::ErnteMenge), std::optional<double>(500));
    EXPECT_EQ(s.wert(4, hl::ErnteErloes), std::optional<double>(5));
    // The totals of the list have weighed seed.
    EXPECT_EQ(s.wert(0, hl::Saatmenge), std::optional<double>(25));
    EXPECT_EQ(s.wert(-1, hl::Saatmenge), std::optional<double>(200));

    // A harvest without weight has neither kilograms nor a price per kilogram, in its row and in the totals.
    Hitlistenspeicher stueck;
    stueck.zeileAnfuegen(kopf(1));
    stueck.kilogrammAddieren(hl::ErnteMenge, std::nullopt, std::nullopt);
    stueck.zeile()[hl::ErnteErloes] = 300;
    stueck.Summen(0, true);
    for (int zeile : {1, 0, -1}) {
        EXPECT_EQ(stueck.wert(zeile, hl::ErnteMenge), std::nullopt) << zeile;
        EXPECT_EQ(stueck.wert(zeile, hl::ErntePreis), std::nullopt) << zeile;
        EXPECT_EQ(stueck.wert(zeile, hl::ErnteErloes), std::optional<double>(300)) << zeile;
    }
}

TEST(Hitlistenspeicher, TheColumnNamesAreTheReportsNames)
{
    EXPECT_EQ(SpaltenTextSetzen(0), "");
    EXPECT_EQ(SpaltenTextSetzen(87), "");
    EXPECT_EQ(SpaltenTextSetzen(63), "P");
    EXPECT_EQ(SpaltenTextSetzen(1), "Erntegut Erlös");
    EXPECT_EQ(SpaltenTextSetzen(42), "Arbeitskraftstunden");
    EXPECT_EQ(SpaltenTextSetzen(86), "Vorfrucht");
}

} // namespace
} // namespace fq
