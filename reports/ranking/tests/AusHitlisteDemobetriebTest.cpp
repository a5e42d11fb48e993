// The ranking window on the shipped sample farm, run from the report tree as a user runs it: each grouping for
// 2024, 2025, 2026 and all years, each list and chart project, to the preview, XLSX and PDF; and the ranking by
// plots of 2026 against the reference text kept beside this test (FQ_REFERENZ_NEU=1 rewrites it).

#include "reports/ranking/AusHitliste.h"

#include "platform/pages/PageModel.h"
#include "reports/Berichte.h"
#include "reports/tests/support/BerichteTest.h"

namespace fq::test {
namespace {

const QString Referenzdatei = QStringLiteral("/reports/ranking/tests/Hitliste_Schlaege_2026.txt");

const char* const Gruppen[] = {"Schläge", "Kulturen", "Sorten"};
const char* const Grafiken[][2] = {{"Schlag", "Jahr"}, {"Kultur", "Jahr"}, {"Sorte", "Jahr"}};

class AusHitlisteDemobetrieb : public BerichteTest {
protected:
    AusHitlisteDemobetrieb() : BerichteTest(Vorlage::Demobetrieb)
    {
        BerichteEinrichten();
        HitlisteEinrichten();
        for (int g = 0; g < 3; ++g) {
            mitgeliefertesProjekt(QStringLiteral("Hitliste_Liste_%1.lst").arg(QString::fromUtf8(Gruppen[g])));
            for (const char* grafik : Grafiken[g])
                mitgeliefertesProjekt(QStringLiteral("Hitliste_Grafik_%1_%2.lst")
                                          .arg(QString::fromUtf8(Gruppen[g]), QString::fromUtf8(grafik)));
        }
    }
    AusHitliste& fenster()
    {
        AusHitliste* f = ausDemBaum<AusHitliste>(QStringLiteral("Hitliste"));
        EXPECT_NE(f, nullptr);
        return *f;
    }
    void waehlen(ListControl& liste, const QString& eintrag)
    {
        const int i = eintragIndex(liste, eintrag);
        ASSERT_GE(i, 0) << eintrag.toStdString();
        driver.chooseListEntry(liste, i);
    }
    // Runs `aktion` and checks its document: no message, no fault, nothing cut off.
    QStringList lauf(AusHitliste& f, int aktion)
    {
        driver.clearBoxes();
        aktionWaehlen(f, aktion);
        for (const auto& box : driver.boxes())
            ADD_FAILURE() << box.prompt.toStdString();
        const QStringList texte = ausgabetexte(aktion);
        EXPECT_EQ(ausgabefehler(texte).join(QLatin1Char('\n')).toStdString(), "");
        if (aktion == 0) {
            EXPECT_EQ(abgeschnitteneTexte(ui.letzteVorschau).join(QLatin1String(" | ")).toStdString(), "");
            EXPECT_EQ(umbrocheneTexte(ui.letzteVorschau).join(QLatin1String(" | ")).toStdString(), "");
        }
        return texte;
    }
};

TEST_F(AusHitlisteDemobetrieb, EachGroupingYearAndProjectRunsWithoutAFault)
{
    AusHitliste& f = fenster();
    for (const QString& jahr : {QStringLiteral("2024"), QStringLiteral("2025"), QStringLiteral("2026"), QString()}) {
        SCOPED_TRACE(jahr.toStdString());
        for (int gruppierung = 0; gruppierung < 3; ++gruppierung) {
            SCOPED_TRACE(gruppierung);
            if (jahr.isEmpty())
                driver.click(f.cmdJahr);
            else
                waehlen(f.lstJahr, jahr);
            driver.click(*f.optGruppierung(gruppierung));
            // Every entry of the grouping's own list.
            driver.click(gruppierung == 0 ? f.cmdSchlag : gruppierung == 1 ? f.cmdKultur : f.cmdSorte);
            const QString gruppe = QString::fromUtf8(Gruppen[gruppierung]);
            QStringList projekte{QStringLiteral("Hitliste_Liste_") + gruppe};
            for (const char* grafik : Grafiken[gruppierung])
                projekte << QStringLiteral("Hitliste_Grafik_%1_%2").arg(gruppe, QString::fromUtf8(grafik));
            for (const QString& projekt : projekte) {
                SCOPED_TRACE(projekt.toStdString());
                waehlen(f.cboLLFilter, projekt);
                for (const int aktion : {0, 4, 5}) {
                    SCOPED_TRACE(aktion);
                    EXPECT_TRUE(lauf(f, aktion).join(QLatin1Char(' ')).contains(QStringLiteral("DB II")));
                }
            }
        }
    }
}

// The ranking by plots of 2026: the Sandgrube's row holds its field sheet's figures, and the whole list matches
// the reference text line for line.
TEST_F(AusHitlisteDemobetrieb, TheRankingByPlotsOf2026MatchesTheReferenceText)
{
    AusHitliste& f = fenster();
    waehlen(f.lstJahr, QStringLiteral("2026"));
    driver.click(f.cmdSchlag);
    waehlen(f.cboLLFilter, QStringLiteral("Hitliste_Liste_Schläge"));
    lauf(f, 0);
    const QString text = seitentext();
    QStringList zeilen = text.split(QLatin1Char('\n'));
    int sandgrube = -1;
    for (int i = 0; i < zeilen.size(); ++i)
        if (zeilen[i].contains(QStringLiteral("8 Sandgrube")))
            sandgrube = i;
    ASSERT_GE(sandgrube, 0) << text.toStdString();
    ASSERT_LT(sandgrube + 1, zeilen.size());
    // Revenue, seed, fertiliser and plant protection of the plot, on the line below its per-hectare figures.
    const QString gesamt = zeilen[sandgrube + 1].simplified();
    for (const char* t : {"3.088,80", "263,25", "587,93", "142,35"})
        EXPECT_TRUE(gesamt.contains(QString::fromUtf8(t))) << t << " in " << gesamt.toStdString();
    referenzVergleichen(text, Referenzdatei);
}

} // namespace
} // namespace fq::test
