// The shipped field-sheet projects: they use only the names the field sheet hands over, and a farm's sheet runs
// over several pages to the preview, to PDF and to XLSX with its plot headers, block captions and block sums.

#include "reports/fieldsheet/tests/SchlagblattTest.h"

#include "platform/os/FileSystem.h"
#include "reports/Berichtslauf.h"
#include "reports/Berichtsuebergabe.h"
#include "ui/Globals.h"

#include <QDir>
#include <QFileInfo>

namespace fq::test {
namespace {

// Lays out a farm of twelve plots and runs the shipped projects over it, first for the names they
// use, then for what they print and export. A test calls betrieb() first, since it writes the
// records and puts the selection on the form from which drucken() prints. The checks read what a
// run leaves in the ui and the engine, such as the last preview or the exported file, so each run
// has to be checked before the next one replaces its result.
class SchlagblattProjekteTest : public SchlagblattTest {
protected:
    SchlagblattProjekteTest()
    {
        mitgeliefertesProjekt(QStringLiteral("Schlagblatt.lst"));
        mitgeliefertesProjekt(QStringLiteral("Schlagblatt_Maschinen.lst"));
        LLFortschrittText = QStringLiteral("Drucken");
    }
    Schlagblatthost& form() { return app().form<Schlagblatthost>(); }

    // Twelve plots of 2015, each with a sowing, two fertiliser dressings, a spraying with machines and a harvest.
    void betrieb()
    {
        const Variant kg = einheit(QStringLiteral("kg"), 1);
        // A dt counts as 100 kg, which turns the harvest of 75 dt per hectare into the 7.500 kg/ha
        // the sheet is expected to show.
        const Variant dt = einheit(QStringLiteral("dt"), 100);
        const Variant sorte = posten(QStringLiteral("Sorten"), QStringLiteral("Capo"));
        const Variant nac = posten(QStringLiteral("Dünger"), QStringLiteral("NAC 27 %"), {{"Art", Variant(std::int16_t(0))}});
        const Variant fungi = posten(QStringLiteral("Pflanzenschutzmittel"), QStringLiteral("Fungizid X"), {{"gruppe", Variant(std::int16_t(2))}});
        const Variant weizen = posten(QStringLiteral("Erntegüter"), QStringLiteral("Weizenkorn"));
        const Variant traktor = posten(QStringLiteral("Maschinen"), QStringLiteral("Traktor"));
        const Variant spritze = posten(QStringLiteral("Maschinen"), QStringLiteral("Spritze"));
        for (int feld = 1; feld <= 12; ++feld) {
            // The divisor is 4.0 so that the fraction survives: the last value runs from 1.25 for
            // plot 1 to 4 for plot 12, while an integer division would give 1 for the first three
            // plots.
            const Variant a = anbau(2015, feld, 0, 1 + feld / 4.0);
            // Sown in the autumn before the crop year, so the plot's measures spread over two
            // calendar years.
            const Variant saat = massnahme(a, "20141010", 2, {{"Maßnahmenartbezeichnung", Variant(QStringLiteral("Saat"))}});
            eingabe(QStringLiteral("Maßnahmensaatgut"), saat, {{"Saatgut", sorte}, {"einheit", kg}, {"menge", Variant(180.0)}, {"preis", Variant(0.6)}});
            for (const char* datum : {"20150310", "20150420"}) {
                const Variant d = massnahme(a, datum, 2);
                eingabe(QStringLiteral("Maßnahmendünger"), d, {{"dünger", nac}, {"einheit", kg}, {"menge", Variant(200.0)},
                                                              {"N", Variant(27.0)}, {"FaktorAÖPUL2007", Variant(std::int16_t(100))},
                                                              {"FaktorCC", Variant(std::int16_t(100))}});
            }
            const Variant s = massnahme(a, "20150515", 2, {{"Maßnahmenartbezeichnung", Variant(QStringLiteral("Pflanzenschutz"))}});
            eingabe(QStringLiteral("Maßnahmenpflschm"), s, {{"pflschm", fungi}, {"einheit", kg}, {"menge", Variant(1.2)}, {"preis", Variant(30.0)}});
            // Both machines belong to the same spraying; the sheet joins their names in one text,
            // "Traktor/Spritze/", in the order entered here.
            eingabe(QStringLiteral("Maßnahmenmaschinen"), s, {{"maschine", traktor}, {"Stunden", Variant(0.5)}, {"Kosten", Variant(Currency::fromDouble(40))}, {"Kosteneingabe", Variant(std::int16_t(1))}});
            eingabe(QStringLiteral("Maßnahmenmaschinen"), s, {{"maschine", spritze}, {"Stunden", Variant(0.5)}, {"Kosten", Variant(Currency::fromDouble(20))}, {"Kosteneingabe", Variant(std::int16_t(1))}});
            const Variant e = massnahme(a, "20150720", 2, {{"Maßnahmenartbezeichnung", Variant(QStringLiteral("Ernte"))}});
            eingabe(QStringLiteral("Maßnahmenerntegüter"), e, {{"Erntegut", weizen}, {"einheit", dt}, {"menge", Variant(75.0)}, {"preis", Variant(17.0)},
                                                              {"GesamtentzugN", Variant(2.1)}});
        }
        Schlagblattauswahl& w = form().auswahl;
        w.anbau = {QStringLiteral("Variante = 0 and Jahr in (2015)"), {}};
        // The period has to begin in 2014: starting it on 20150101 would leave out the sowing of
        // 10.10.2014.
        w.datumVon = QStringLiteral("20140101");
        w.datumBis = QStringLiteral("20151231");
        // Switches on every section, so that no block is missing from the sheet because of its
        // switch.
        form().sb.schreiber.Gruppen.fill(true);
    }
    // Takes 0 for the preview, 4 for XLSX and 5 for PDF. The form is the same for every run of a
    // test, so the no-data flag is cleared before each print.
    void drucken(const QString& projekt, std::int16_t aktion)
    {
        LLProjektPfad = folders.programFile(QStringLiteral("Reporte/") + projekt);
        LLTabelleUebergeben(app(), 0, QStringLiteral("Allgemein"), 0, nullptr);
        form().KeineDaten = 0;
        LLDrucken(app(), form(), aktion, QStringLiteral("Schlagblatt_Test"));
    }
};

TEST_F(SchlagblattProjekteTest, BothProjectsUseOnlyTheNamesTheFieldSheetHandsOver)
{
    betrieb();
    LLTabelleUebergeben(app(), 0, QStringLiteral("Allgemein"), 0, nullptr);
    // The sample pass is enough to make the names known without printing. It has to run before the
    // comparison, because a project's name counts as defined only once it was handed over.
    form().DatenAufbereiten(QStringLiteral("TestUebergabe"));
    for (const char* p : {"Schlagblatt.lst", "Schlagblatt_Maschinen.lst"})
        EXPECT_EQ(undefinierteNamen(folders.programFile(QStringLiteral("Reporte/") + QString::fromUtf8(p))), QStringList()) << p;
}

TEST_F(SchlagblattProjekteTest, AFarmsSheetRunsOverSeveralPagesWithHeadersCaptionsAndSums)
{
    betrieb();
    drucken(QStringLiteral("Schlagblatt.lst"), 0);
    // Stops here if no preview came up, since the checks below read its pages.
    ASSERT_EQ(ui.vorschauen, 1);
    EXPECT_EQ(engine().problems(), QStringList());
    EXPECT_GE(ui.letzteVorschau.pages.size(), 3);
    const QStringList texte = vorschautexte();
    EXPECT_TRUE(texte.contains(QStringLiteral("Erntejahr 2015    Schlag 12 Feld 12")));
    EXPECT_TRUE(texte.contains(QStringLiteral("Dünger")));
    EXPECT_TRUE(texte.contains(QStringLiteral("10.03.2015")));
    EXPECT_TRUE(texte.contains(QStringLiteral("Traktor/Spritze/")));
    EXPECT_TRUE(texte.contains(QStringLiteral("108,0")));         // two dressings of 54 kg N
    EXPECT_TRUE(texte.contains(QStringLiteral("kg/ha 7.500   kg 15.000")));   // the harvest in kilograms
    // "Maresi" is the placeholder in the first line of block 0, which is handed over for every
    // plot; finding it here would mean that the project prints that record.
    EXPECT_FALSE(texte.contains(QStringLiteral("Maresi")));       // block 0 prints no line

    drucken(QStringLiteral("Schlagblatt_Maschinen.lst"), 0);
    EXPECT_EQ(engine().problems(), QStringList());
    // The machine project prints in landscape.
    EXPECT_EQ(ui.letzteVorschau.pages.front().size().width() > ui.letzteVorschau.pages.front().size().height(), true);
    EXPECT_TRUE(vorschautexte().contains(QStringLiteral("Summe Schlag")));
}

TEST_F(SchlagblattProjekteTest, TheSheetExportsToPdfAndXlsx)
{
    betrieb();
    for (std::int16_t aktion : {std::int16_t(5), std::int16_t(4)}) {
        drucken(QStringLiteral("Schlagblatt.lst"), aktion);
        const QFileInfo datei(engine().exportedFile());
        EXPECT_TRUE(datei.exists()) << aktion;
        // The size bound catches a file that was created but holds next to nothing.
        EXPECT_GT(datei.size(), 2000) << aktion;
        // The comparison is case-sensitive: the PDF export writes its suffix in capitals, the XLSX
        // export in small letters.
        EXPECT_EQ(datei.suffix(), aktion == 5 ? QStringLiteral("PDF") : QStringLiteral("xlsx")) << aktion;
    }
}

} // namespace
} // namespace fq::test
