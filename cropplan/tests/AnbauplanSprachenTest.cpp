// The cropping-plan windows in the language chosen at the start: their captions, fixed entries and messages come
// from the text table, and German keeps its texts.

#include "cropplan/AnbauplanAssistent.h"
#include "cropplan/AnbauplanDetails.h"
#include "cropplan/AnbauplanTeilen.h"
#include "cropplan/tests/AnbauplanTestSupport.h"
#include "ui/Einstellungen.h"

namespace fq::test {
namespace {

class AnbauplanSprachen : public AnbauplanTest {};

struct Sprachfall {
    std::int16_t sprache;
    const char* titel;          // the list's title
    const char* jahr;           // the year filter's caption
    const char* spalte;         // the field piece's column head
    const char* nutzungsart;    // the first usage type after "Alle"
    const char* summe;          // the totals line
    const char* seite;          // the editor's second page
    const char* kopf;           // the editor's title
    const char* assistent;      // the wizard's first step
    const char* teilen;         // the split window's title
    const char* zusammenlegen;  // the refusal of a merge without a partner, its first sentence
};

TEST_F(AnbauplanSprachen, WindowsAndMessagesSpeakTheChosenLanguage)
{
    const std::int32_t weizen = kultur(10, "Weizen", 0, 2);
    const std::int32_t satz = anbau(1, 0, 1.5, weizen);
    EinstellungSpeichern("FQ", "EinstellungJahr", "2015");
    for (const Sprachfall& f :
         {Sprachfall{1, "Anbauplan 2015", " Jahr:", "Feldstück", "Acker", "Summe (1 Schlag):", "Standortverhältnisse",
                     "Schlag editieren: 2015, IST-Variante, 1 Feld 1", "Anbauplanungs-Assistent Schritt 1 von 2",
                     "Anbauplanung-Schlagteilung",
                     "Dieser Schlag kann nicht mit einem anderen Schlag zusammengelegt werden."},
          Sprachfall{2, "Cropping plan 2015", " Year:", "Field piece", "Arable land", "Total (1 plot):",
                     "Site conditions", "Edit plot: 2015, Actual variant, 1 Feld 1", "Cropping plan wizard step 1 of 2",
                     "Cropping plan - split plot", "This plot cannot be merged with another plot."},
          Sprachfall{5, "Vetésterv 2015", " Év:", "Blokk", "Szántó", "Összesen (1 tábla):", "Termőhelyi adottságok",
                     "Tábla szerkesztése: 2015, Tényleges változat, 1 Feld 1", "Vetéstervező varázsló 1/2. lépés",
                     "Vetésterv - táblafelosztás", "Ez a tábla nem vonható össze másik táblával."}}) {
        SCOPED_TRACE(f.sprache);
        Sprache = f.sprache;
        Anbauplan& plan = oeffnen();
        waehlen(plan, satz);
        EXPECT_EQ(plan.caption(), QString::fromUtf8(f.titel));
        EXPECT_EQ(plan.panjahr.caption(), QString::fromUtf8(f.jahr));
        EXPECT_EQ(plan.grdAnbauplan.column(1).caption, QString::fromUtf8(f.spalte));
        EXPECT_EQ(plan.cboNutzungsart.list(1), QString::fromUtf8(f.nutzungsart));
        EXPECT_EQ(plan.grdAnbauplan.column(1).footerText, QString::fromUtf8(f.summe));

        driver.click(plan.cmdZusammenlegen);
        EXPECT_TRUE(driver.lastBox().prompt.startsWith(QString::fromUtf8(f.zusammenlegen)))
            << driver.lastBox().prompt.toStdString();

        driver.click(plan.cmdEdit);
        AnbauplanDetails* editor = app().loadedForm<AnbauplanDetails>();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->tabArbeitskraefte.tabCaption(1), QString::fromUtf8(f.seite));
        EXPECT_EQ(editor->caption(), QString::fromUtf8(f.kopf));
        editor->Unload();

        driver.click(plan.cmdAssistent);
        AnbauplanAssistent* assistent = app().loadedForm<AnbauplanAssistent>();
        ASSERT_NE(assistent, nullptr);
        EXPECT_EQ(assistent->caption(), QString::fromUtf8(f.assistent));
        assistent->Unload();

        driver.click(plan.cmdTeilen);
        AnbauplanTeilen* teilen = app().loadedForm<AnbauplanTeilen>();
        ASSERT_NE(teilen, nullptr);
        EXPECT_EQ(teilen->caption(), QString::fromUtf8(f.teilen));
        teilen->Unload();
        plan.Unload();
    }
}

} // namespace
} // namespace fq::test
