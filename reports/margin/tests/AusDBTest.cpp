// The margin window on the filter frame: its caption and projects, the shipped projects' names, and prints from
// its button by field and by crop, as scheme and as list, with either fertiliser valuation.

#include "reports/margin/AusDB.h"
#include "reports/margin/tests/DeckungsbeitragTest.h"

#include "platform/pages/PageModel.h"
#include "platform/report/ReportProject.h"
#include "reports/Berichtsuebergabe.h"
#include "ui/Globals.h"

namespace fq::test {
namespace {

// Clicks through the margin window as a user would and reads what lands in the preview. The
// fixture first lays out the shipped projects and a small farm, so that the window has something
// to list and to evaluate. fenster() opens the window on first use, and drucken() picks a project
// in it, presses the print button and returns the preview's texts. Page counts are read from
// ui.letzteVorschau, which holds the latest print, so they must be checked before the next one.
const char* const Projekte[] = {"Deckungsbeitrag_Liste_Schläge.lst",  "Deckungsbeitrag_Liste_Schläge_Details.lst",
                                "Deckungsbeitrag_Liste_Kulturen.lst", "Deckungsbeitrag_Liste_Kulturen_Details.lst",
                                "Deckungsbeitrag_Liste_Sorten.lst",   "Deckungsbeitrag_Liste_Sorten_Details.lst"};

class AusDBTest : public DeckungsbeitragTest {
protected:
    AusDBTest()
    {
        // The window lists these projects by grouping, and the test of the names loads them again
        // from the Reporte folder.
        for (const char* p : Projekte)
            mitgeliefertesProjekt(QString::fromUtf8(p));
        const Variant weizen = kulturAnlegen(10, QStringLiteral("Weizen"), QStringLiteral("WW"), 0);
        const Variant kg = einheit(QStringLiteral("kg"), 1);
        const Variant korn = posten(QStringLiteral("Erntegüter"), QStringLiteral("Weizenkorn"));
        const Variant nac = posten(QStringLiteral("Dünger"), QStringLiteral("NAC"), {{"Art", i16(0)}});
        const Variant capo = posten(QStringLiteral("Sorten"), QStringLiteral("Capo"));
        // Both fields get the same rows on 2 ha each, so a print by field must show everything
        // twice. Prices are entered per hectare: the harvest brings 5000 x 0.2 = 1000 per ha, the
        // fertiliser costs 300 x 0.4 = 120 per ha.
        for (int feld : {3, 4}) {
            anbauAnlegen(2015, feld, QStringLiteral("Feld %1").arg(feld), 0, 1, 2, weizen, 10, QStringLiteral("Weizen"));
            // The record just made has the highest lnummer and so comes first. The recordset stays
            // on it after Update, which is why its lnummer can link the measure below.
            auto a = db.openRecordset(QStringLiteral("Select * from Anbau order by lnummer desc"));
            a->Edit();
            a->Fields(QStringLiteral("Sorte")).setValue(capo);
            a->Fields(QStringLiteral("Sortenummer")).setValue(i16(1));
            a->Fields(QStringLiteral("SorteBezeichnung")).setValue(Variant(QStringLiteral("Capo")));
            a->Update();
            const Variant m = anfuegen(QStringLiteral("Maßnahmen"), {{"Anbau", a->Fields(QStringLiteral("lnummer")).Value()},
                                                                   {"datum", Variant(QStringLiteral("20150720"))},
                                                                   {"Maßnahmenartbezeichnung", Variant(QStringLiteral("Ernte"))},
                                                                   {"fläche", cur(2)},
                                                                   {"BFläche", cur(2)}});
            eingabe(QStringLiteral("Maßnahmenerntegüter"), m, {{"Erntegut", korn}, {"einheit", kg}, {"menge", d(5000)},
                                                              {"preis", d(0.2)}, {"GesamtentzugN", d(2)}});
            eingabe(QStringLiteral("Maßnahmendünger"), m, {{"dünger", nac}, {"einheit", kg}, {"menge", d(300)}, {"preis", d(0.4)}});
        }
    }
    // Calls within one test meet the same window, so a grouping or valuation clicked earlier still
    // holds when drucken() fetches the window again.
    AusDB& fenster()
    {
        AusDB& f = app().form<AusDB>();
        if (!f.visible())
            f.Show();
        return f;
    }
    QStringList drucken(const QString& projekt)
    {
        fenster().cboLLFilter.setText(projekt);
        // Fails here if the box did not take the name, rather than later with a print of some
        // other project.
        EXPECT_EQ(fenster().cboLLFilter.text(), projekt);
        fenster().cmdLL.setTag(QStringLiteral("0"));
        driver.click(fenster().cmdLL);
        return vorschautexte();
    }
};

TEST_F(AusDBTest, TheWindowOpensWithItsCaptionAndTheGroupingsProjects)
{
    AusDB& f = fenster();
    EXPECT_EQ(f.caption().trimmed(), QStringLiteral("Auswertung Deckungsbeitrag"));
    // Reads the box afresh at each call, as a click on another grouping replaces its entries. The
    // names appear there without their .lst ending.
    const auto projekte = [&] {
        QStringList p;
        for (int i = 0; i < f.cboLLFilter.listCount(); ++i)
            p << f.cboLLFilter.list(i);
        return p;
    };
    EXPECT_EQ(projekte(), (QStringList{"Deckungsbeitrag_Liste_Schläge", "Deckungsbeitrag_Liste_Schläge_Details"}));
    driver.click(*f.optGruppierung(1));
    EXPECT_EQ(projekte(), (QStringList{"Deckungsbeitrag_Liste_Kulturen", "Deckungsbeitrag_Liste_Kulturen_Details"}));
}

TEST_F(AusDBTest, TheShippedProjectsUseOnlyTheNamesTheReportHandsOver)
{
    fenster();
    // The general fields and the sample hand-over both come before the loop, so that the names are
    // known when the projects are checked against them.
    LLTabelleUebergeben(app(), 0, QStringLiteral("Allgemein"), 0, nullptr);
    fenster().DatenAufbereiten(QStringLiteral("TestUebergabe"));
    for (const char* p : Projekte) {
        const QString datei = folders.programFile(QStringLiteral("Reporte/") + QString::fromUtf8(p));
        EXPECT_EQ(undefinierteNamen(datei).join(QLatin1Char(' ')).toStdString(), "") << p;
        report::ReportProject projekt;
        ASSERT_TRUE(projekt.load(datei, nullptr));
        // Stricter than the check above: a name must be one of the margin report's own or belong
        // to the general fields.
        for (const QString& name : report::usedNames(projekt))
            EXPECT_TRUE(DeckungsbeitragNamen().contains(name) || name.startsWith(QLatin1String("Allgemein.")))
                << p << " " << name.toStdString();
    }
}

// By field the scheme gives each field a page of its own, ending with its labour hours; the list prints one line
// per section and no labour line. By crop one group holds both fields.
TEST_F(AusDBTest, SchemeAndListByFieldAndByCrop)
{
    AusDB& f = fenster();
    // The grouping by field leaves its first field chosen.
    driver.click(f.cmdSchlag);
    QStringList texte = drucken(QStringLiteral("Deckungsbeitrag_Liste_Schläge_Details"));
    EXPECT_EQ(driver.boxCount(), 0) << (driver.boxCount() ? driver.lastBox().prompt.toStdString() : "");
    // One page for each of the two fields.
    ASSERT_EQ(ui.letzteVorschau.pageCount(), 2) << texte.join(QLatin1Char('\n')).toStdString();
    for (const Page& seite : ui.letzteVorschau.pages) {
        const QStringList zeilen = pageTextLines(seite);
        EXPECT_TRUE(zeilen.filter(QStringLiteral("Arbeitskraftstunden")).size() == 1) << zeilen.join('\n').toStdString();
        EXPECT_EQ(zeilen.filter(QStringLiteral("Summe Düngerkosten")).size(), 1);
    }
    // Item lines are indented by three spaces. The project with details prints them, the plain one
    // below must not.
    EXPECT_TRUE(texte.contains(QStringLiteral("   Weizenkorn")));

    texte = drucken(QStringLiteral("Deckungsbeitrag_Liste_Schläge"));
    EXPECT_FALSE(texte.contains(QStringLiteral("Arbeitskraftstunden")));
    EXPECT_FALSE(texte.contains(QStringLiteral("   Weizenkorn")));
    // One line for each field, as the filter counts lines that contain the text.
    EXPECT_EQ(texte.filter(QStringLiteral("Düngerkosten nach Zuteilung")).size(), 2);

    driver.click(*f.optNaehrstoffentzug());
    driver.click(*f.optGruppierung(1));
    // Clicked again after the change of grouping; the header's "3, 4" below shows that both fields
    // take part.
    driver.click(f.cmdSchlag);
    texte = drucken(QStringLiteral("Deckungsbeitrag_Liste_Kulturen_Details"));
    EXPECT_EQ(ui.letzteVorschau.pageCount(), 1);
    EXPECT_EQ(texte.filter(QStringLiteral("Düngerkosten nach Entzug")).size(), 1);
    EXPECT_TRUE(vorschautexte().join(QLatin1Char(' ')).contains(QStringLiteral("Erntejahr 2015: 3, 4")));
    // The head's year speaks the chosen language.
    Sprache = 2;
    drucken(QStringLiteral("Deckungsbeitrag_Liste_Kulturen_Details"));
    // The language is switched for this one print. The finished preview keeps the text it was
    // printed with, so the check can follow the switch back.
    Sprache = 1;
    EXPECT_TRUE(vorschautexte().join(QLatin1Char(' ')).contains(QStringLiteral("Harvest year 2015: 3, 4")))
        << vorschautexte().join(QLatin1Char(' ')).toStdString();
}

} // namespace
} // namespace fq::test
