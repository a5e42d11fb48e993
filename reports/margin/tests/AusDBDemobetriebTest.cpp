// The margin window on the shipped sample farm, run from the report tree as a user runs it: each grouping through
// its scheme and its list project, with both fertiliser valuations, for 2026 and 2025, to the preview, XLSX and
// PDF; and the scheme of the "Sandgrube" 2026 against the reference text kept beside this test.
//
// The reference text is the preview's text, page by page. Whoever changes the sample farm on purpose runs the test
// with FQ_REFERENZ_NEU=1, which writes the text of the run into the reference file instead of comparing, and
// reviews the difference before committing it.

#include "reports/margin/AusDB.h"
#include "reports/margin/tests/DeckungsbeitragTest.h"

#include "platform/pages/PageModel.h"
#include "reports/Berichte.h"
#include "ui/Globals.h"
#include "ui/Texte.h"


namespace fq::test {
namespace {

const QString Referenzdatei = QStringLiteral("/reports/margin/tests/Deckungsbeitrag_Sandgrube_2026.txt");

class AusDBDemobetrieb : public DeckungsbeitragTest {
protected:
    AusDBDemobetrieb() : DeckungsbeitragTest(Vorlage::Demobetrieb)
    {
        BerichteEinrichten();
        DeckungsbeitragEinrichten();
        for (const char* gruppe : {"Schläge", "Kulturen", "Sorten"})
            for (const char* art : {"", "_Details"})
                mitgeliefertesProjekt(QStringLiteral("Deckungsbeitrag_Liste_%1%2.lst").arg(QString::fromUtf8(gruppe), QString::fromUtf8(art)));
    }
    AusDB& fenster()
    {
        AusDB* f = ausDemBaum<AusDB>(QStringLiteral("Deckungsbeitrag"));
        EXPECT_NE(f, nullptr);
        return *f;
    }
    void waehlen(ListControl& liste, const QString& eintrag)
    {
        const int i = eintragIndex(liste, eintrag);
        ASSERT_GE(i, 0) << eintrag.toStdString();
        driver.chooseListEntry(liste, i);
    }
    // The window on the scheme of the "Sandgrube" 2026, fertiliser by allocation.
    AusDB& sandgrube2026()
    {
        AusDB& f = fenster();
        waehlen(f.lstJahr, QStringLiteral("2026"));
        waehlen(f.lstSchlag, QStringLiteral("8 Sandgrube"));
        waehlen(f.cboLLFilter, QStringLiteral("Deckungsbeitrag_Liste_Schläge_Details"));
        driver.click(*f.optZuteilung());
        return f;
    }
    // Runs `aktion` and checks its document: no box but the notice on missing nutrient prices, no fault.
    QStringList lauf(AusDB& f, int aktion)
    {
        driver.clearBoxes();
        aktionWaehlen(f, aktion);
        for (const auto& box : driver.boxes())
            EXPECT_TRUE(box.prompt.startsWith(TextHolen("AusDB", "Allgemein", "", "Nährstoffpreise").section(QLatin1Char('%'), 0, 0)))
                << box.prompt.toStdString();
        const QStringList texte = ausgabetexte(aktion);
        EXPECT_EQ(ausgabefehler(texte).join(QLatin1Char('\n')).toStdString(), "");
        if (aktion == 0)
            EXPECT_EQ(abgeschnitteneTexte(ui.letzteVorschau).join(QLatin1String(" | ")).toStdString(), "");
        return texte;
    }
};

TEST_F(AusDBDemobetrieb, EachGroupingProjectAndValuationOf2026And2025RunsWithoutAFault)
{
    AusDB& f = fenster();
    for (const int jahr : {2026, 2025}) {
        SCOPED_TRACE(jahr);
        for (int gruppierung = 0; gruppierung < 3; ++gruppierung) {
            SCOPED_TRACE(gruppierung);
            waehlen(f.lstJahr, QString::number(jahr));
            driver.click(*f.optGruppierung(gruppierung));
            // Every entry of the grouping's own list.
            driver.click(gruppierung == 0 ? f.cmdSchlag : gruppierung == 1 ? f.cmdKultur : f.cmdSorte);
            const QString liste = f.filterart().gruppierungen[size_t(gruppierung)].listenpraefix;
            for (const QString& projekt : {liste, liste + QStringLiteral("_Details")}) {
                SCOPED_TRACE(projekt.toStdString());
                waehlen(f.cboLLFilter, projekt);
                for (OptionButton* bewertung : {f.optZuteilung(), f.optNaehrstoffentzug()}) {
                    driver.click(*bewertung);
                    for (const int aktion : {0, 4, 5}) {
                        if (bewertung == f.optNaehrstoffentzug() && aktion != 0)
                            continue;
                        SCOPED_TRACE(aktion);
                        const QString alles = lauf(f, aktion).join(QLatin1Char(' '));
                        EXPECT_TRUE(alles.contains(QStringLiteral("Deckungsbeitrag II")));
                        EXPECT_EQ(alles.contains(QStringLiteral("Arbeitskraftstunden")), projekt != liste);
                        EXPECT_TRUE(alles.contains(bewertung == f.optZuteilung() ? QStringLiteral("Düngerkosten nach Zuteilung")
                                                                                 : QStringLiteral("Düngerkosten nach Entzug")));
                    }
                }
            }
        }
    }
}

// The scheme of the "Sandgrube" 2026 holds the figures of its field sheet and matches the reference text line for
// line; FQ_REFERENZ_NEU=1 rewrites the reference instead.
TEST_F(AusDBDemobetrieb, TheSchemeOfTheSandgrube2026MatchesTheReferenceText)
{
    AusDB& f = sandgrube2026();
    lauf(f, 0);
    // Its labour hours end its last page.
    QStringList zeilen;
    for (const Page& seite : ui.letzteVorschau.pages)
        zeilen += pageTextLines(seite);
    ASSERT_FALSE(zeilen.isEmpty());
    EXPECT_TRUE(pageTextLines(ui.letzteVorschau.pages.back()).filter(QStringLiteral("Arbeitskraftstunden")).size() == 1);
    // The sheet's figures on 1.95 ha: harvest, seed, fertiliser, plant protection, machines and labour, and the
    // margins from the unrounded sums.
    for (const char* t : {"Erntejahr 2026 Schlag 8 Sandgrube Fläche 1,9500 ha",
                          "Weizen Korn dt 22,00 72,00 140,40 1.584,00 3.088,80",
                          "BEISPIEL Weizen Z kg 0,75 180,00 351,00 135,00 263,25", "Summe Düngerkosten kg 0,45 670,00 1.306,50 301,50 587,93",
                          "Summe Pfl.Schutzm. kg 33,18 2,20 4,29 73,00 142,35", "Deckungsbeitrag I 1.074,50 2.095,28",
                          "Summe Variable Maschinenkosten 0,00 0,00 0,00 238,00 464,10",
                          "Summe Variable Lohnkosten 0,00 0,00 0,00 49,80 97,11",
                          "Deckungsbeitrag II 786,70 1.534,07", "Arbeitskraftstunden h 2,90 5,66"}) {
        bool gefunden = false;
        for (const QString& z : zeilen)
            gefunden = gefunden || z.simplified().contains(QString::fromUtf8(t));
        EXPECT_TRUE(gefunden) << t;
    }
    referenzVergleichen(seitentext(), Referenzdatei);
}

// The same scheme in the other languages: the scheme's own lines and the project's words in the language, every
// text whole in its column, the figures as in German.
TEST_F(AusDBDemobetrieb, TheSchemeOfTheSandgrube2026SpeaksEachLanguage)
{
    AusDB& f = sandgrube2026();
    const char* zeilen[] = {"Gross margin II 786,70 1.534,07", "Marge brute II 786,70 1.534,07",
                            "Margine lordo II 786,70 1.534,07", "Fedezeti hozzájárulás II 786,70 1.534,07"};
    for (std::int16_t sprache = 2; sprache <= 5; ++sprache) {
        SCOPED_TRACE(sprache);
        Sprache = sprache;
        const QStringList texte = lauf(f, 0);
        Sprache = 1;
        const QString alles = texte.join(QLatin1Char('|')).simplified();
        EXPECT_TRUE(alles.contains(QString::fromUtf8(zeilen[sprache - 2]))) << alles.toStdString();
        EXPECT_FALSE(alles.contains(QStringLiteral("Deckungsbeitrag")));
    }
}

} // namespace
} // namespace fq::test
