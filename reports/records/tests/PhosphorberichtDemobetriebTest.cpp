// The phosphorus record on the shipped sample farm, run from the report tree as a user runs it: the years of its
// plans, every coding and both option pairs to the preview and to PDF, and the last year's record with the options
// the window opens on ("tatsächliche Ausbringung", "geplanter Zukauf", no coding) against the reference text kept
// beside this test (FQ_REFERENZ_NEU=1 rewrites it after a change on purpose). The record is offered up to 2022:
// the farm's plans of 2025 and 2026 move to 2021 and 2022, and for the ÖPUL 2007 record, offered up to 2014, to
// 2013 and 2014.

#include "reports/records/tests/AufzeichnungTest.h"

#include "platform/pages/PageRender.h"
#include "platform/report/tests/support/ExportReaders.h"

namespace fq::test {
namespace {

class PhosphorberichtDemobetrieb : public AufzeichnungTest {
protected:
    PhosphorberichtDemobetrieb() : AufzeichnungTest(Vorlage::Demobetrieb) { jahreVerschieben(erntejahr - 2026); }

    void lauf(int jahr, const QString& codierung, bool geplanterAnfall, bool geplant)
    {
        AusCCNDuengung& f = oepul ? oepulFenster() : fenster();
        f.cbojahr.setText(QString::number(jahr));
        if (!codierung.isEmpty())
            f.cbocodierung.setText(codierung);
        driver.click(f.optP);
        driver.click(geplanterAnfall ? f.optstichtag : f.optdurchschnitt);
        driver.click(geplant ? f.optgeplant : f.opttatsaechlich);
        const size_t vorher = vorschauen.gezeigt.size();
        vorschau(f);
        ASSERT_EQ(vorschauen.gezeigt.size(), vorher + 1);
    }

    // Every year of the plans, coding and option pair, to the preview and to PDF.
    void alleLaeufe()
    {
        const QString pdf = folders.dataFile(QStringLiteral("Phosphor.pdf"));
        for (int jahr : {erntejahr - 1, erntejahr})
            for (const QString& codierung : {QString(), QStringLiteral("BB"), QStringLiteral("OD")})
                for (bool geplanterAnfall : {false, true})
                    for (bool geplant : {true, false}) {
                        const std::string fall = QStringLiteral("%1 '%2' %3 %4")
                                                     .arg(jahr)
                                                     .arg(codierung)
                                                     .arg(geplanterAnfall ? "geplanter Anfall" : "ausgebracht")
                                                     .arg(geplant ? "geplant" : "tatsächlich")
                                                     .toStdString();
                        lauf(jahr, codierung, geplanterAnfall, geplant);
                        EXPECT_EQ(ausserhalbDerRaender(dokument()), QStringList()) << fall;
                        EXPECT_TRUE(zeilen().contains("Erntejahr: " + QString::number(jahr))) << fall;
                        QString fehler;
                        ASSERT_TRUE(writePdf(dokument(), pdf, &fehler)) << fehler.toStdString();
                        EXPECT_TRUE(report::test::pdfText(pdf).contains("P-Saldo gesamtbetrieblich")) << fall;
                    }
        EXPECT_EQ(vorschauen.gezeigt.size(), 24u);
    }

    bool oepul = false;   // run from the ÖPUL 2007 window
    int erntejahr = 2022;  // the last year of the farm's moved plans
};

TEST_F(PhosphorberichtDemobetrieb, EveryYearCodingAndOptionToPreviewAndPdf) { alleLaeufe(); }

TEST_F(PhosphorberichtDemobetrieb, TheLastYearsRecordAsTheReferenceText)
{
    lauf(erntejahr, QString(), false, true);
    referenzVergleichen(seitentext(), QStringLiteral("/reports/records/tests/Phosphorbericht_Demobetrieb_2022.txt"));
}

// The record reads no harvest line: with the grain maize kept in pieces, which withdraw nothing on the field
// sheets, the last year's record prints as before, in the preview and in the PDF, and names nothing left out.
TEST_F(PhosphorberichtDemobetrieb, TheMaizeKeptInPiecesLeavesTheLastYearsRecordAsItWas)
{
    unveraendertNach([&](bool geplant) { lauf(erntejahr, QString(), false, geplant); }, [&] { koernermaisInStueck(); });
}

// The contents the record counts are phosphate: Diammonphosphat 18/46 applied in the last year prints its 46 % P2O5 and
// the 787 kg P2O5 of its 1.710 kg, and every head of a content, an amount or a need names P2O5.
TEST_F(PhosphorberichtDemobetrieb, TheHeadsNameThePhosphateTheFiguresCount)
{
    for (bool oepul2007 : {false, true}) {
        SCOPED_TRACE(oepul2007);
        oepul = oepul2007;
        // The programme's record is offered up to 2014: the farm's plans move there.
        if (oepul2007)
            jahreVerschieben(2014 - erntejahr);
        lauf(oepul2007 ? 2014 : erntejahr, QString(), false, false);
        const QStringList text = seitentext().split(QLatin1Char('\n'));
        EXPECT_TRUE(text.contains(QStringLiteral("Diammonphosphat 18/46 1.710 46,00 787"))) << seitentext().toStdString();
        EXPECT_EQ(text.filter(QStringLiteral("Menge P2O5 P2O5")).size(), 2);
        EXPECT_EQ(text.filter(QStringLiteral("Menge P P")), QStringList());
        for (const char* kopf : {"Bedarf kg Menge", "P2O5/ha kg P2O5", "Summe P-Bedarf in kg P2O5 "})
            EXPECT_EQ(text.filter(QString::fromUtf8(kopf)).size(), 1) << kopf;
        EXPECT_EQ(text.filter(QStringLiteral("kg P/ha")), QStringList());
    }
}

class Oepul2007PhosphorberichtDemobetrieb : public PhosphorberichtDemobetrieb {
protected:
    // The programme's record is offered up to 2014: the farm's plans move on to 2013 and 2014.
    Oepul2007PhosphorberichtDemobetrieb()
    {
        oepul = true;
        jahreVerschieben(2014 - erntejahr);
        erntejahr = 2014;
    }
};

TEST_F(Oepul2007PhosphorberichtDemobetrieb, EveryYearCodingAndOptionToPreviewAndPdf) { alleLaeufe(); }

TEST_F(Oepul2007PhosphorberichtDemobetrieb, TheLastYearsRecordAsTheReferenceText)
{
    lauf(erntejahr, QString(), false, true);
    referenzVergleichen(seitentext(),
                        QStringLiteral("/reports/records/tests/Phosphorbericht_Oepul2007_Demobetrieb_2014.txt"));
}

} // namespace
} // namespace fq::test
