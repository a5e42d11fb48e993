// The general field sheet on the shipped sample farm: the sheet of one plot of 2026 runs through the shipped
// project to the preview with its measures, lines and nitrogen check, and no field of it fails.

#include "reports/fieldsheet/tests/SchlagblattTest.h"

#include "reports/Berichtslauf.h"
#include "reports/Berichtsuebergabe.h"
#include "ui/Globals.h"

namespace fq::test {
namespace {

class SchlagblattDemobetrieb : public SchlagblattTest {
protected:
    SchlagblattDemobetrieb() : SchlagblattTest(Vorlage::Demobetrieb)
    {
        mitgeliefertesProjekt(QStringLiteral("Schlagblatt.lst"));
        LLFortschrittText = QStringLiteral("Drucken");
    }
    Schlagblatthost& form() { return app().form<Schlagblatthost>(); }
};

TEST_F(SchlagblattDemobetrieb, TheSheetOfOnePlotRunsToThePreviewWithoutAFault)
{
    Schlagblattauswahl& w = form().auswahl;
    w.anbau = {QStringLiteral("Variante = 0 and Jahr in (2026) and feldstücknummer = 8"), {}};
    w.datumVon = QStringLiteral("20250801");
    w.datumBis = QStringLiteral("20261231");
    form().sb.schreiber.Gruppen.fill(true);
    LLProjektPfad = folders.programFile(QStringLiteral("Reporte/Schlagblatt.lst"));
    LLTabelleUebergeben(app(), 0, QStringLiteral("Allgemein"), 0, nullptr);
    form().KeineDaten = 0;
    LLDrucken(app(), form(), 0, QStringLiteral("Schlagblatt_Demobetrieb"));
    ASSERT_EQ(ui.vorschauen, 1);
    EXPECT_EQ(engine().problems(), QStringList());
    const QStringList texte = vorschautexte();
    for (const QString& t : texte)
        EXPECT_FALSE(t.contains(QStringLiteral("#FEHLER"))) << t.toStdString();
    // The plot's header with its two previous crops, its six measures, the two dressings of 27 % N (220 and
    // 450 kg) and the harvest of 72 dt on 1.95 ha.
    for (const char* t : {"Erntejahr 2026    Schlag 8 Sandgrube", "Vorfrüchte: 2025: Zuckerrübe / keine Sorte    2024: Sommergerste / keine Sorte    2023: ",
                          "Kalkammonsalpeter 27 % N", "180,9", "BEISPIEL Fungizid", "Mähdrescher (Lohn)/", "kg/ha 7.200   kg 14.040"})
        EXPECT_TRUE(texte.contains(QString::fromUtf8(t))) << t;
}

} // namespace
} // namespace fq::test
