// The stock reports on the shipped sample farm against the reference texts kept beside this test: the stock of
// all stores on 31.12.2026 and the movements of the "Düngerlager" in 2026, each the preview's text page by page
// (today's date written "TT.MM.JJJJ").
//
// Whoever changes the sample farm on purpose runs the test with FQ_REFERENZ_NEU=1, which writes the text of the
// run into the reference file instead of comparing, and reviews the difference before committing it.

#include "reports/stock/AusLagerBestand.h"
#include "reports/stock/AusLagerBewegung.h"
#include "reports/stock/Lagerberichte.h"
#include "reports/tests/support/BerichteTest.h"


namespace fq::test {
namespace {

class LagerberichteDemobetrieb : public BerichteTest {
protected:
    LagerberichteDemobetrieb() : BerichteTest(Vorlage::Demobetrieb)
    {
        LagerberichteEinrichten();
        for (const char* p : {"Lagerbestand_Lagerstellen.lst", "Lagerbewegung_Lagerstellen.lst"})
            mitgeliefertesProjekt(QString::fromUtf8(p));
    }
    void pruefen(const QString& datei)
    {
        EXPECT_EQ(abgeschnitteneTexte(ui.letzteVorschau).join(QLatin1String(" | ")).toStdString(), "");
        referenzVergleichen(seitentext(), QStringLiteral("/reports/stock/tests/") + datei);
    }
};

// Figures checked by hand stand here too, so that a rewritten reference cannot lose them unseen.
TEST_F(LagerberichteDemobetrieb, TheStockOfAllStoresAtTheEndOf2026MatchesTheReferenceText)
{
    AusLagerBestand* f = ausDemBaum<AusLagerBestand>(QStringLiteral("Bestand"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->lstLagerstelle.listCount(), 6);
    f->txtDatum.setStoredText(QStringLiteral("20261231"));
    aktionWaehlen(*f, 0);
    ASSERT_EQ(driver.boxCount(), 0) << driver.lastBox().prompt.toStdString();
    // NPK 20/8/8: 3,000 kg bought, 1,487.5 and 735 kg spread; 300 kg per hectare; the slurry counts in m³ of 1,000 kg.
    const QStringList texte = seitentext().split(QLatin1Char(0x0a));
    for (const char* t : {"Lagerstelle Düngerlager   Bestand am 31.12.2026",
                          "Dünger NPK 20/8/8 777,50 kg 1,00 778 300,00 2,59",
                          "Dünger Kalkammonsalpeter 27 % N 695,00 kg 1,00 695 200,00 3,48",
                          "Dünger Rindergülle 58,65 m³ 1.000,00 58.650 25,00 2,35"})
        EXPECT_TRUE(texte.contains(QString::fromUtf8(t))) << t;
    pruefen(QStringLiteral("Lagerbestand_2026-12-31.txt"));
}

TEST_F(LagerberichteDemobetrieb, TheMovementsOfTheFertiliserStoreIn2026MatchTheReferenceText)
{
    AusLagerBewegung* f = ausDemBaum<AusLagerBewegung>(QStringLiteral("Bewegung"));
    ASSERT_NE(f, nullptr);
    const int duengerlager = eintragIndex(f->lstLagerstelle, QString::fromUtf8("Düngerlager"));
    ASSERT_GE(duengerlager, 0);
    driver.chooseListEntry(f->lstLagerstelle, duengerlager);
    f->txtDatum.setStoredText(QStringLiteral("20260101"));
    f->txtDatumBis.setStoredText(QStringLiteral("20261231"));
    aktionWaehlen(*f, 0);
    ASSERT_EQ(driver.boxCount(), 0) << driver.lastBox().prompt.toStdString();
    // 382.5 kg at 0.45 are 172.125, rounded half away from zero; the values of the six purchases and 13
    // spreadings (their quantities are not added: a store may hold articles of other units).
    const QStringList texte = seitentext().split(QLatin1Char(0x0a));
    for (const char* t : {"01.04.2026 Verbrauch Dünger Kali 60 % 0,00 382,50 0,45 0,00 172,13",
                          "Summe Düngerlager 10.855,00 9.261,15"})
        EXPECT_TRUE(texte.contains(QString::fromUtf8(t))) << t;
    pruefen(QString::fromUtf8("Lagerbewegung_Düngerlager_2026.txt"));
}

} // namespace
} // namespace fq::test
