// The general field sheet on the shipped sample farm, run from the report tree as a user runs it: the sheet of
// every plot of 2026 and of 2025 through both shipped projects, each year's sheets of all plots to XLSX and PDF,
// and the sheet of the "Sandgrube" 2026 against the reference text kept beside this test.
//
// The reference text is the preview's text, page by page. Whoever changes the sample farm on purpose runs the test
// with FQ_REFERENZ_NEU=1, which writes the text of the run into the reference file instead of comparing, and
// reviews the difference before committing it.

#include "reports/fieldsheet/AusSchlagblatt.h"
#include "reports/fieldsheet/tests/SchlagblattTest.h"
#include "reports/fieldsheet/tests/Seitenkoepfe.h"

#include "platform/runtime/Conversions.h"
#include "reports/Berichte.h"
#include "ui/Globals.h"

#include <QDate>
#include <QFile>
#include <functional>

namespace fq::test {
namespace {

const QString Referenzdatei = QStringLiteral("/reports/fieldsheet/tests/Schlagblatt_Sandgrube_2026.txt");

class SchlagblattDemobetrieb : public SchlagblattTest {
protected:
    SchlagblattDemobetrieb() : SchlagblattTest(Vorlage::Demobetrieb)
    {
        BerichteEinrichten();
        SchlagblattEinrichten();
        mitgeliefertesProjekt(QStringLiteral("Schlagblatt.lst"));
        mitgeliefertesProjekt(QStringLiteral("Schlagblatt_Maschinen.lst"));
    }

    // The window as the report tree's node opens it, every section switched on.
    AusSchlagblatt& fenster()
    {
        AusSchlagblatt* f = ausDemBaum<AusSchlagblatt>(QStringLiteral("Schlagblaetter"));
        EXPECT_NE(f, nullptr);
        for (int i = 0; i < f->Gruppenanzahl(); ++i)
            if (f->chkGruppen(i).value() != 1)
                driver.click(f->chkGruppen(i));
        return *f;
    }
    void waehlen(ListBox& liste, const QString& eintrag)
    {
        const int i = eintragIndex(liste, eintrag);
        ASSERT_GE(i, 0) << eintrag.toStdString();
        driver.chooseListEntry(liste, i);
    }
    // Runs `aktion` and checks its document; the boxes it showed other than the nitrogen findings (information
    // boxes) are faults.
    QStringList lauf(AusSchlagblatt& f, int aktion)
    {
        driver.clearBoxes();
        const int vorschauen = ui.vorschauen;
        aktionWaehlen(f, aktion);
        for (const auto& box : driver.boxes())
            EXPECT_TRUE(box.icon == MsgIcon::Information && box.title == InfoTitel) << box.prompt.toStdString();
        EXPECT_EQ(ui.vorschauen, vorschauen + (aktion == 0 ? 1 : 0));
        const QStringList texte = ausgabetexte(aktion);
        EXPECT_EQ(ausgabefehler(texte).join(QLatin1Char('\n')), QString());
        return texte;
    }
    // The sheet of one plot of 2026 through the project "Schlagblatt" to the preview.
    void schlag2026(const QString& schlag) { schlagImJahr(2026, schlag); }
    void schlagImJahr(int jahr, const QString& schlag)
    {
        AusSchlagblatt& f = fenster();
        waehlen(f.lstJahr, QString::number(jahr));
        waehlen(f.lstSchlag, schlag);
        // The list names the project in the window's language.
        driver.chooseListEntry(f.cboLLFilter, int(f.projekte.indexOf(QStringLiteral("Schlagblatt"))));
        lauf(f, 0);
    }
    // The sheets of all plots of 2026 and of 2025 through each project to PDF, each read back page by page for
    // `pruefen`; every section switched on, or (`wieGeoeffnet`) those the window opens with.
    void jedesBlattAllerSchlaege(const std::function<void(const QVector<QStringList>& seiten)>& pruefen,
                                 bool wieGeoeffnet = false)
    {
        AusSchlagblatt* offen =
            wieGeoeffnet ? ausDemBaum<AusSchlagblatt>(QStringLiteral("Schlagblaetter")) : &fenster();
        ASSERT_NE(offen, nullptr);
        AusSchlagblatt& f = *offen;
        for (const int jahr : {2026, 2025})
            for (const char* projekt : {"Schlagblatt", "Schlagblatt_Maschinen"}) {
                SCOPED_TRACE(std::string(projekt) + " " + std::to_string(jahr));
                waehlen(f.lstJahr, QString::number(jahr));
                driver.chooseListEntry(f.cboLLFilter, eintragIndex(f.cboLLFilter, QString::fromUtf8(projekt)));
                driver.click(f.cmdSchlag);
                lauf(f, 5);
                const QVector<QStringList> seiten = pdfSeiten(engine().exportedFile());
                ASSERT_GE(seiten.size(), 2);
                pruefen(seiten);
            }
    }
};

// Each plot of the year alone, through each project, to the preview: its own header and no fault; then all plots
// of the year at once to XLSX and PDF. The plots are those the window's field list offers, which must be every
// plot the year's cropping records name.
TEST_F(SchlagblattDemobetrieb, EveryPlotOf2026And2025RunsThroughBothProjectsWithoutAFault)
{
    AusSchlagblatt& f = fenster();
    for (const int jahr : {2026, 2025}) {
        SCOPED_TRACE(jahr);
        waehlen(f.lstJahr, QString::number(jahr));
        auto plots = db.openRecordset(QStringLiteral("Select Feldstücknummer, Feldstückbezeichnung, Teil from Anbau "
                                                     "where Variante = 0 and Frucht = 1 and Jahr = ? "
                                                     "group by Feldstücknummer, Feldstückbezeichnung, Teil"),
                                      {Variant(std::int16_t(jahr))});
        QStringList koepfe;
        for (; !plots->IsEOF(); plots->MoveNext()) {
            const std::int16_t teil = CInt(plots->Fields(2).Value());
            koepfe << QStringLiteral("Erntejahr %1    Schlag %2 %3%4")
                          .arg(jahr)
                          .arg(CStr(plots->Fields(0).Value()), CStr(plots->Fields(1).Value()),
                               teil ? QStringLiteral(" Teil %1").arg(teil) : QString());
        }
        ASSERT_EQ(f.lstSchlag.listCount(), koepfe.size());

        for (const char* projekt : {"Schlagblatt", "Schlagblatt_Maschinen"}) {
            SCOPED_TRACE(projekt);
            driver.chooseListEntry(f.cboLLFilter, eintragIndex(f.cboLLFilter, QString::fromUtf8(projekt)));
            for (int i = 0; i < f.lstSchlag.listCount(); ++i) {
                SCOPED_TRACE(f.lstSchlag.list(i).toStdString());
                driver.chooseListEntry(f.lstSchlag, i);
                const QStringList texte = lauf(f, 0);
                EXPECT_EQ(abgeschnitteneTexte(ui.letzteVorschau).join(QLatin1String(" | ")).toStdString(), "");
                // The sheet of this plot alone: one header of the year's plots.
                QStringList gezeigt;
                for (const QString& kopf : koepfe)
                    if (texte.contains(kopf))
                        gezeigt << kopf;
                EXPECT_EQ(gezeigt.size(), 1) << texte.join(QLatin1Char(0x0a)).toStdString();
            }
            driver.click(f.cmdSchlag);
            for (const int aktion : {4, 5}) {
                SCOPED_TRACE(aktion);
                const QString alles = lauf(f, aktion).join(QLatin1Char(' ')).simplified();
                for (const QString& kopf : koepfe)
                    EXPECT_TRUE(alles.contains(QString(kopf).simplified())) << kopf.toStdString();
            }
        }
    }
}

// The sheets of all plots of a year through each project, read back from the PDF: a plot's header and a section's
// title with its captions stand on the page of their first line.
TEST_F(SchlagblattDemobetrieb, EveryHeaderOfAllPlotsStandsOnThePageOfItsFirstLine)
{
    jedesBlattAllerSchlaege([](const QVector<QStringList>& seiten) {
        EXPECT_EQ(alleinstehendeKoepfe(seiten).join(QLatin1Char('\n')).toStdString(), "");
    });
}

// The same sheets, also with the sections the window opens with: a section's sum stands on the page of its last
// line, never alone under the headers of a page that continues the plot.
TEST_F(SchlagblattDemobetrieb, EverySumOfAllPlotsStandsOnThePageOfItsLastLine)
{
    for (const bool wieGeoeffnet : {true, false}) {
        SCOPED_TRACE(wieGeoeffnet ? "sections as the window opens" : "every section");
        jedesBlattAllerSchlaege(
            [](const QVector<QStringList>& seiten) {
                EXPECT_EQ(abgesetzteSummen(seiten).join(QLatin1Char('\n')).toStdString(), "");
            },
            wieGeoeffnet);
    }
}

// The sheet of the "Sandgrube" 2026 (its measures from the sowing in the autumn before to the harvest, every
// section) matches the reference text line for line; FQ_REFERENZ_NEU=1 rewrites the reference instead.
TEST_F(SchlagblattDemobetrieb, TheSheetOfTheSandgrube2026MatchesTheReferenceText)
{
    schlag2026(QStringLiteral("8 Sandgrube"));
    // The figures checked by hand stand here too, so that a rewritten reference cannot lose them unseen: the
    // header with the two previous crops, the dressings of 27 % N, the fungicide, the harvest of 72 dt on 1.95 ha.
    const QStringList texte = vorschautexte();
    for (const char* t : {"Erntejahr 2026    Schlag 8 Sandgrube",
                          "Vorfrüchte: 2025: Zuckerrübe / keine Sorte    2024: Sommergerste / keine Sorte    2023: ",
                          "Kalkammonsalpeter 27 % N", "180,9", "BEISPIEL Fungizid", "Mähdrescher (Lohn)/",
                          "kg/ha 7.200   kg 14.040"})
        EXPECT_TRUE(texte.contains(QString::fromUtf8(t))) << t;
    referenzVergleichen(seitentext(), Referenzdatei);
}

// The fertiliser block's first nitrogen column counts by the law's factors from 2023 and by the fertilisers' own
// ÖPUL factors before: its heading names what it counts by in the sheet's crop year, the sample farm moved to the
// years around the change. The same farm in Bavaria counts by DüV Anlage 3 and is headed by it in every year, never
// by the Austrian programme.
TEST_F(SchlagblattDemobetrieb, TheFertilisersFirstNitrogenColumnIsHeadedByWhatItCountsByInTheCropYear)
{
    const QString spalten = QStringLiteral("Datum Dünger Art N/P/K Menge/ha Einh. Menge/Schl. %1 N P K €/ha");
    int bisher = 2026;
    struct Fall {
        const char* bundesland;   // "": the sample farm's own
        int jahr;
        const char* kopf;
    };
    for (const Fall& fall : {Fall{"", 2026, "N NAPV"}, {"", 2023, "N NAPV"}, {"", 2022, "N ÖPUL"}, {"", 2016, "N ÖPUL"},
                             {"Bayern", 2016, "N DüV"}, {"Bayern", 2022, "N DüV"}, {"Bayern", 2026, "N DüV"}}) {
        const auto& [bundesland, jahr, kopf] = fall;
        SCOPED_TRACE(std::string(bundesland) + " " + std::to_string(jahr));
        if (*bundesland)
            bundeslandSetzen(QString::fromUtf8(bundesland));
        planjahreVerschieben(jahr - bisher);
        bisher = jahr;
        schlagImJahr(jahr, QStringLiteral("8 Sandgrube"));
        const QStringList zeilen = seitentext().split(QLatin1Char('\n'));
        EXPECT_TRUE(zeilen.contains(spalten.arg(QString::fromUtf8(kopf)))) << seitentext().toStdString();
    }
}

// The same sheet in the other languages: the project's words and the sheet's own in the language, the farm's names
// as the farm holds them, every text whole in its column; the English sheet line for line as its reference text.
TEST_F(SchlagblattDemobetrieb, TheSheetOfTheSandgrube2026SpeaksEachLanguageAndFitsItsColumns)
{
    for (std::int16_t sprache = 2; sprache <= 5; ++sprache) {
        SCOPED_TRACE(sprache);
        Sprache = sprache;
        schlag2026(QStringLiteral("8 Sandgrube"));
        Sprache = 1;
        EXPECT_EQ(abgeschnitteneTexte(ui.letzteVorschau).join(QLatin1String(" | ")).toStdString(), "");
        if (sprache == 2)
            referenzVergleichen(seitentext(), QStringLiteral("/reports/fieldsheet/tests/Schlagblatt_Sandgrube_2026_en.txt"));
        // French sets its blank before every colon, the crop's growth stage and the previous crops' years too.
        if (sprache == 3)
            EXPECT_EQ(ohneLeerzeichenVorDoppelpunkt(seitentext().split(u'\n')).join(QStringLiteral(" | ")).toStdString(), "");
    }
}

// A farm made in another language names its seed grades in it: the sheet's grade column holds the longest of them
// whole, broken only at its blank.
TEST_F(SchlagblattDemobetrieb, TheSeedGradeOfAFarmOfEachLanguageStandsWholeInItsColumn)
{
    QString bisher = QStringLiteral("Z-Saatgut");
    for (const auto& [sprache, stufe] : {std::pair<std::int16_t, const char*>{2, "Certified seed"}, {3, "Semences certifiées"},
                                         {4, "Sementi certificate"}, {5, "Fémzárolt vetőmag"}}) {
        SCOPED_TRACE(sprache);
        auto rs = db.openRecordset(QStringLiteral("Select * from Saatstufen where Bezeichnung = ?"), {bisher});
        ASSERT_FALSE(rs->IsEOF());
        bisher = QString::fromUtf8(stufe);
        rs->Edit();
        rs->Fields(QStringLiteral("Bezeichnung")).setValue(bisher);
        rs->Update();
        Sprache = sprache;
        schlag2026(QStringLiteral("8 Sandgrube"));
        Sprache = 1;
        EXPECT_TRUE(vorschautexte().contains(QString::fromUtf8(stufe))) << vorschautexte().join(u'|').toStdString();
        EXPECT_EQ(abgeschnitteneTexte(ui.letzteVorschau).join(QLatin1String(" | ")).toStdString(), "");
        EXPECT_EQ(imWortGebrocheneTexte(ui.letzteVorschau).join(QLatin1String(" | ")).toStdString(), "");
    }
}

// The Hausacker's maize of 2026 is sown at 1 seed unit (EH) per hectare on 3,20 ha at 120 € a unit. The line shows
// its quantity in EH, in each language that language's short name of the seed unit; a seed unit has no weight, so
// the seed's kilogram totals have no figure (not 0 kg).
TEST_F(SchlagblattDemobetrieb, SeedInSeedUnitsStandsInItsUnitAndAddsNoKilograms)
{
    for (const auto& [sprache, einheit] : {std::pair<std::int16_t, const char*>{1, "EH"}, {2, "SU"}, {3, "US"}, {4, "US"},
                                           {5, "VE"}}) {
        SCOPED_TRACE(sprache);
        Sprache = sprache;
        schlag2026(QStringLiteral("1 Hausacker"));
        Sprache = 1;
        const QStringList zeilen = seitentext().split(QLatin1Char('\n'));
        // Quantity per hectare, unit, quantity for the plot, 100 % of the measure's seed units; no grain weight.
        const QString zeile = QStringLiteral("25.04.2026 BEISPIEL Mais Z-Saatgut 1,00 %1 3,20 100 0,0 0 120,00 120,00");
        EXPECT_TRUE(zeilen.contains(zeile.arg(QString::fromUtf8(einheit)))) << seitentext().toStdString();
        EXPECT_TRUE(zeilen.contains(QStringLiteral("kg/ha    kg    € 384,00"))) << seitentext().toStdString();
    }
}

// --- a fertiliser line without weight ----------------------------------------------------------------------------

// The sample farm's sheet of the Hausacker 2026, with and without a fertiliser line in packs.
class SchlagblattUngewogen : public SchlagblattDemobetrieb {
protected:
    // The Hausacker's sheet of 2026 through `aktion` (0 preview, 4 XLSX, 5 PDF), its texts joined.
    QString hausacker(int aktion)
    {
        AusSchlagblatt& f = fenster();
        waehlen(f.lstJahr, QStringLiteral("2026"));
        waehlen(f.lstSchlag, QStringLiteral("1 Hausacker"));
        driver.chooseListEntry(f.cboLLFilter, eintragIndex(f.cboLLFilter, QStringLiteral("Schlagblatt")));
        return lauf(f, aktion).join(QLatin1Char(' ')).simplified();
    }
};

// The fertiliser block names the fertiliser it could not weigh once, under its sums, in the preview, the PDF read
// back and the XLSX; its figures stay what the weighed lines bring. With every line weighed no note stands there.
TEST_F(SchlagblattUngewogen, TheFertiliserBlockNamesTheLineItCouldNotWeighOnce)
{
    const QString hinweis = QStringLiteral("Nicht gerechnet, Einheit ohne Gewicht: Diammonphosphat 18/46 (Pk)");
    for (const int aktion : {0, 5, 4}) {
        SCOPED_TRACE(aktion);
        EXPECT_FALSE(hausacker(aktion).contains(QStringLiteral("Nicht gerechnet")));
    }
    hausacker(0);
    const QString ohneHinweis = seitentext();
    packungenAufDemHausacker();
    for (const int aktion : {0, 5, 4}) {
        SCOPED_TRACE(aktion);
        EXPECT_EQ(hausacker(aktion).count(hinweis), 1);
    }
    hausacker(0);
    const QStringList zeilen = seitentext().split(QLatin1Char('\n'));
    // The note follows the block's kilograms line, and the block's nutrient sums are those of the sheet before.
    const qsizetype stelle = zeilen.indexOf(hinweis);
    ASSERT_GT(stelle, 0) << seitentext().toStdString();
    EXPECT_TRUE(zeilen[stelle - 1].startsWith(QStringLiteral("kg/ha "))) << zeilen[stelle - 1].toStdString();
    const auto summen = [](const QString& seiten) {
        QStringList s;
        for (const QString& z : seiten.split(QLatin1Char('\n')))
            if (z.startsWith(QStringLiteral("Summe ")))
                s << z;
        return s;
    };
    EXPECT_EQ(summen(seitentext()), summen(ohneHinweis));
}

// The harvest block names the harvest good whose withdrawal it could not weigh once, under its kilograms line, in
// the preview, the PDF read back and the XLSX; the line stands in its own unit and withdraws nothing.
TEST_F(SchlagblattUngewogen, TheHarvestBlockNamesTheGoodWhoseWithdrawalItCouldNotWeighOnce)
{
    const QString hinweis = QStringLiteral("Nicht gerechnet, Einheit ohne Gewicht: Körnermais (St)");
    hausacker(0);
    const QStringList vorher = seitentext().split(QLatin1Char('\n'));
    koernermaisInStueck();
    for (const int aktion : {0, 5, 4}) {
        SCOPED_TRACE(aktion);
        const QString text = hausacker(aktion);
        EXPECT_EQ(text.count(QStringLiteral("Nicht gerechnet")), 1) << text.toStdString();
        EXPECT_EQ(text.count(hinweis), 1);
    }
    hausacker(0);
    const QStringList zeilen = seitentext().split(QLatin1Char('\n'));
    const qsizetype stelle = zeilen.indexOf(hinweis);
    ASSERT_GT(stelle, 0) << seitentext().toStdString();
    EXPECT_TRUE(zeilen[stelle - 1].startsWith(QStringLiteral("kg/ha "))) << zeilen[stelle - 1].toStdString();
    EXPECT_TRUE(zeilen.contains(
        QStringLiteral("20.10.2026 Körnermais 1,35/0,8/0,5 110,00 St 352,00 0,0 0,0 0,0 18,00 1.980,00 6.336,00")))
        << seitentext().toStdString();
    // Every block above the harvest's stands as before.
    const qsizetype ernte = vorher.indexOf(QStringLiteral("Erntegut"));
    ASSERT_GT(ernte, 0);
    EXPECT_EQ(zeilen.mid(0, ernte), vorher.mid(0, ernte));
}

// A note of many items wraps within the margins under the fertiliser block: in the preview no text is cut off,
// and in the PDF read back every item stands once in a note of more than one line.
TEST_F(SchlagblattUngewogen, ALongNoteWrapsWithinTheMargins)
{
    const Variant massnahme = hausackerDuengung();
    QStringList namen;
    for (int i = 1; i <= 12; ++i) {
        namen << QStringLiteral("Spurenelementdünger %1").arg(i);
        packungen(massnahme, posten(QStringLiteral("Dünger"), namen.last()), 2, 1, 0);
    }
    hausacker(0);
    EXPECT_EQ(abgeschnitteneTexte(ui.letzteVorschau).join(QLatin1String(" | ")).toStdString(), "");
    const QString text = hausacker(5);
    for (const QString& name : namen)
        EXPECT_EQ(text.count(name + QStringLiteral(" (Pk)")), 1) << name.toStdString();
    QStringList zeilen;
    for (const QStringList& seite : pdfSeiten(engine().exportedFile()))
        zeilen += seite;
    const auto erste = std::find_if(zeilen.begin(), zeilen.end(), [](const QString& z) {
        return z.startsWith(QStringLiteral("Nicht gerechnet, Einheit ohne Gewicht: "));
    });
    ASSERT_NE(erste, zeilen.end()) << zeilen.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(erste->contains(namen.last())) << erste->toStdString();
    ASSERT_NE(erste + 1, zeilen.end());
    EXPECT_TRUE((erste + 1)->contains(QStringLiteral("Spurenelementdünger"))) << (erste + 1)->toStdString();
}

} // namespace
} // namespace fq::test
