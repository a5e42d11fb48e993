// The margin evaluation on the shipped sample farm: every measure row of 2026 and 2025 without a message, and the
// group of the "Sandgrube" 2026 holding the figures its field sheet prints for the same lines.

#include "reports/margin/tests/DeckungsbeitragTest.h"

#include "platform/runtime/Conversions.h"

namespace fq::test {
namespace {

class DeckungsbeitragDemobetrieb : public DeckungsbeitragTest {
protected:
    DeckungsbeitragDemobetrieb() : DeckungsbeitragTest(Vorlage::Demobetrieb) {}

    // Each cropping record of the actual plan of `jahr` as a group of its own, its measures in the report's order;
    // the number of measure rows evaluated.
    int jahrAuswerten(int jahr, const QString& nurFeld = QString())
    {
        int massnahmen = 0;
        auto anbau = db.openRecordset(QStringLiteral("Select * from Anbau where Variante = 0 and Jahr = ?"),
                                      {Variant(std::int16_t(jahr))});
        for (; !anbau->IsEOF(); anbau->MoveNext()) {
            if (!nurFeld.isEmpty() && CStr(anbau->Fields(QStringLiteral("feldstückbezeichnung")).Value()) != nurFeld)
                continue;
            puffer().Variablen(*anbau);
            auto m = db.openRecordset(QStringLiteral("Select * from Maßnahmen where Anbau = ? order by Maßnahmenartbezeichnung"),
                                      {anbau->Fields(QStringLiteral("Lnummer")).Value()});
            for (; !m->IsEOF(); m->MoveNext(), ++massnahmen)
                host().zeilen.Zeile(*m);
        }
        return massnahmen;
    }
};

TEST_F(DeckungsbeitragDemobetrieb, EveryMeasureRowOfBothYearsIsEvaluatedWithoutAMessage)
{
    for (int jahr : {2026, 2025}) {
        host().zeilen.neuerLauf();
        EXPECT_GT(jahrAuswerten(jahr), 0) << jahr;
        for (const auto& box : driver.boxes())
            ADD_FAILURE() << jahr << ": " << box.prompt.toStdString();
        driver.clearBoxes();
    }
}

TEST_F(DeckungsbeitragDemobetrieb, TheSandgrubeHoldsItsFieldSheetsFigures)
{
    host().zeilen.neuerLauf();
    ASSERT_GT(jahrAuswerten(2026, QStringLiteral("Sandgrube")), 0);
    EXPECT_TRUE(driver.boxes().empty());
    EXPECT_DOUBLE_EQ(puffer().Flaeche, 1.95);
    struct Summe {
        const char* was;
        double geld;
        double menge;
        int spalte;
    };
    const Summe summen[] = {
        {"seed", 263.25, 351, dbspalte::Saatgut},
        {"fertiliser", 587.925, 1306.5, dbspalte::Duenger},
        {"mineral fertiliser", 587.925, 1306.5, 7},
        {"plant protection", 142.35, 4.29, dbspalte::Pflanzenschutz},
        {"harvest", 3088.80, 14040, dbspalte::Erntegut},
        {"straw", 0, 9750, 2},
        {"side services", 0, 0, 3},
        {"payments", 0, 0, dbspalte::Ausgleichszahlung},
    };
    for (const Summe& s : summen) {
        EXPECT_NEAR(g1(s.spalte), s.geld, 1e-9) << s.was;
        EXPECT_NEAR(g2(s.spalte), s.menge, 1e-9) << s.was;
    }
    EXPECT_NEAR(g1(dbspalte::VariableMaschinen), 464.10, 1e-9);
    EXPECT_NEAR(g1(dbspalte::VariableLohn), 97.11, 1e-9);
    EXPECT_NEAR(g1(dbspalte::Arbeitsstunden), 5.655, 1e-9);
    EXPECT_EQ(g1(dbspalte::FixeMaschinen), 0);
    EXPECT_EQ(g1(dbspalte::SonstigeVariable), 0);
    EXPECT_EQ(g1(dbspalte::SonstigeFixe), 0);
    // The harvest's withdrawal as the sheet shows it: 1.9 / 0.8 / 0.55 kg per 100 kg of 14,040 kg.
    EXPECT_NEAR(g1(dbspalte::EntzugN), 266.76, 1e-9);
    EXPECT_NEAR(g1(dbspalte::EntzugN + 1), 112.32, 1e-9);
    EXPECT_NEAR(g1(dbspalte::EntzugN + 2), 77.22, 1e-9);

    // The lines: one per input line, the machine and labour costs per measure type (two fertilisings, one line).
    EXPECT_EQ(anzahl(dbblock::Saatgut), 1);
    EXPECT_EQ(zeile(dbblock::Saatgut, 1).Bezeichnung3, QStringLiteral("BEISPIEL Weizen Z"));
    EXPECT_EQ(anzahl(dbblock::Mineralduenger), 2);
    EXPECT_EQ(anzahl(dbblock::Herbizide) + anzahl(12), 2);
    EXPECT_EQ(anzahl(dbblock::Erntegut), 1);
    EXPECT_DOUBLE_EQ(wert(zeile(dbblock::Erntegut, 1).BetragProHa), 1584);
    EXPECT_EQ(anzahl(dbblock::Ernterueckstand), 1);
    EXPECT_EQ(anzahl(dbblock::VariableMaschinen), 5);
    EXPECT_EQ(anzahl(dbblock::VariableLohn), 5);
}

} // namespace
} // namespace fq::test
