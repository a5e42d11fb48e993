// The farm-manure accumulation on the shipped sample farm: the nitrogen run of 2026 with the figures worked out by
// hand from its livestock, both sheets of every livestock year to the preview and to PDF, and the 2026 nitrogen
// sheet after that run against the reference text kept beside this test (FQ_REFERENZ_NEU=1 rewrites it after a
// change on purpose).

#include "reports/records/tests/AufzeichnungTest.h"

#include "data/Mengenanfall.h"
#include "platform/pages/PageRender.h"
#include "platform/report/tests/support/ExportReaders.h"
#include "platform/runtime/Conversions.h"
#include "reports/records/Anfallbericht.h"

#include <cmath>

namespace fq::test {
namespace {

// No test here fills a farm, since the template brings its rows. blatt() draws into the recorded
// preview that dokument(), zeilen() and seitentext() read back; feld() reads what a run stored.
class AnfallberichtDemobetrieb : public AufzeichnungTest {
protected:
    AnfallberichtDemobetrieb() : AufzeichnungTest(Vorlage::Demobetrieb) {}

    void blatt(int jahr, Naehrstoff n)
    {
        // gezeigt grows over the whole test, so one more entry proves that this call showed a
        // sheet. The ASSERT leaves only blatt(); its caller goes on.
        const size_t vorher = vorschauen.gezeigt.size();
        AnfallberichtZeichnen(app(), n, Aufzeichnungsauswahl{std::int16_t(jahr), QString::number(jahr), {}});
        ASSERT_EQ(vorschauen.gezeigt.size(), vorher + 1);
    }
    double feld(const char* duenger, const char* name)
    {
        // A column name cannot be bound as a parameter, so it goes into the text; the manure's
        // name is bound and has to exist in Dünger.
        auto rs = db.openRecordset(QStringLiteral("Select %1 from Dünger where bezeichnung = ?").arg(QString::fromUtf8(name)),
                                   {Variant(QString::fromUtf8(duenger))});
        return CDbl(rs->Fields(0).Value());
    }
};

TEST_F(AnfallberichtDemobetrieb, TheNitrogenRunOf2026GivesTheFiguresWorkedOutByHand)
{
    // Read before the run, because a nitrogen run must leave the phosphorus content as it was.
    const double pVorher = feld("Rindergülle", "p");
    EXPECT_TRUE(MengenanfallSpeichern(2026, Naehrstoff::Stickstoff).isEmpty());
    struct Fall {
        const char* duenger;
        double kg;
        double prozent;
    };
    for (const Fall& f : {Fall{"Rindergülle", 2343.6, 0.411}, Fall{"Rindermist", 609.795, 0.350},
                          Fall{"Rinderjauche", 110.565, 0.376}}) {
        EXPECT_NEAR(feld(f.duenger, "AnfallZ"), f.kg, 1e-9) << f.duenger;
        // The contents are worked out to three decimals, so half of the last digit is allowed:
        // 0.4105 to 0.4115 passes for 0.411.
        EXPECT_NEAR(feld(f.duenger, "N"), f.prozent, 0.0005) << f.duenger;
    }
    // Three rows with a total are just the three checked above, so the run put nothing on another
    // manure.
    auto andere = db.openRecordset(QStringLiteral("Select count(*) from Dünger where AnfallZ <> 0"));
    EXPECT_EQ(CLng(andere->Fields(0).Value()), 3);
    EXPECT_DOUBLE_EQ(feld("Rindergülle", "p"), pVorher);
}

TEST_F(AnfallberichtDemobetrieb, BothSheetsOfEveryLivestockYearToPreviewAndPdf)
{
    const QString pdf = folders.dataFile(QStringLiteral("Anfall.pdf"));
    for (int jahr : {2024, 2025, 2026})
        for (Naehrstoff n : {Naehrstoff::Stickstoff, Naehrstoff::Phosphor}) {
            const std::string fall = std::to_string(jahr) + (n == Naehrstoff::Stickstoff ? " N" : " P");
            // Drawing comes first, since the checks read the last sheet shown. The rounds share
            // one PDF path, so each reads its file back before the next writes.
            blatt(jahr, n);
            EXPECT_EQ(ausserhalbDerRaender(dokument()), QStringList()) << fall;
            EXPECT_EQ(abgeschnitteneTexte(dokument()), QStringList()) << fall;
            EXPECT_TRUE(zeilen().contains("Erntejahr: " + QString::number(jahr))) << fall;
            QString fehler;
            ASSERT_TRUE(writePdf(dokument(), pdf, &fehler)) << fehler.toStdString();
            const QString text = report::test::pdfText(pdf);
            EXPECT_TRUE(text.contains("Verteilung auf Wirtschaftsdünger")) << fall;
            EXPECT_TRUE(text.contains("Kontrollsumme")) << fall;
        }
}

TEST_F(AnfallberichtDemobetrieb, The2026NitrogenSheetAfterItsRunAsTheReferenceText)
{
    // The sheet prints the N contents as stored in Dünger, so the run has to store them first.
    ASSERT_TRUE(MengenanfallSpeichern(2026, Naehrstoff::Stickstoff).isEmpty());
    blatt(2026, Naehrstoff::Stickstoff);
    referenzVergleichen(seitentext(), QStringLiteral("/reports/records/tests/Anfallbericht_Demobetrieb_2026.txt"));
}

} // namespace
} // namespace fq::test
