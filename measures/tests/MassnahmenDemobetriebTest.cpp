// The measure list and the measure editor on the shipped sample farm: its measures of 2026 list plot by plot and
// open in the editor with their plots, machine, worker and input lines.

#include "checks/tests/KontrolleTest.h"
#include "data/Standardwerte.h"
#include "measures/Massnahmen.h"
#include "measures/MassnahmenDetails.h"
#include "measures/Massnahmenverwaltung.h"
#include "shell/Fensterverzeichnis.h"
#include "ui/Einstellungen.h"
#include "ui/Texte.h"

namespace fq::test {
namespace {

class MassnahmenDemobetrieb : public KontrolleTest {
protected:
    MassnahmenDemobetrieb() : KontrolleTest(Vorlage::Demobetrieb)
    {
        AngemeldeteFenster().clear();
        MassnahmenEinrichten();
        StandardwerteLaden();
        FrageTitel = QStringLiteral("Frage");
        HinweisTitel = QStringLiteral("Hinweis");
        EinstellungSpeichern("FQ", "EinstellungJahr", "2026");
    }
    ~MassnahmenDemobetrieb() override
    {
        for (Form* f : app().forms())
            f->Unload();
        TextquelleFreigeben();
        AngemeldeteFenster().clear();
    }
    QString meldungen() const { return driver.boxCount() ? driver.lastBox().prompt : QString(); }
};

TEST_F(MassnahmenDemobetrieb, TheListAndTheEditorOpenOnTheMeasuresOfTheSampleFarm)
{
    Form& f = FensterLaden(app(), QStringLiteral("Maßnahmen"));
    f.Show();
    auto& liste = static_cast<Massnahmen&>(f);
    EXPECT_EQ(liste.caption(), QStringLiteral("Maßnahmen 2026"));
    // One row per plot of each measure of the year; the plot list names the plots the measures were done on,
    // the parts of the split plot among them.
    EXPECT_EQ(liste.grdMassnahmen.rowCount(), CLng(wert(QStringLiteral("Select count(*) from Maßnahmen where Jahr = 2026"))));
    std::vector<QString> schlaege;
    for (int i = 0; i < liste.cboSchlag.listCount(); ++i)
        schlaege.push_back(liste.cboSchlag.list(i));
    EXPECT_NE(std::find(schlaege.begin(), schlaege.end(), QStringLiteral("    5 Untere Point Teil 1")), schlaege.end());
    EXPECT_NE(std::find(schlaege.begin(), schlaege.end(), QStringLiteral("    8 Sandgrube")), schlaege.end());
    EXPECT_EQ(driver.boxCount(), 0) << meldungen().toStdString();

    ASSERT_TRUE(liste.cmdEdit.enabled());
    driver.click(liste.cmdEdit);
    auto* editor = static_cast<MassnahmenDetails*>(app().findForm(QStringLiteral("MaßnahmenDetails")));
    ASSERT_NE(editor, nullptr);
    const Massnahme& m = editor->massnahme;
    // The editor holds the measure of the list's row with all its plots and the lines they share.
    const Variant nummer = wert(QStringLiteral("Select Nummer from Maßnahmen where Lnummer = %1").arg(m.MassnahmeLnummer));
    EXPECT_EQ(m.SchlagAnzahl, CLng(wert(QStringLiteral("Select count(*) from Maßnahmen where Nummer = %1").arg(CLng(nummer)))));
    EXPECT_GE(m.MaschinenzeilenAnzahl, 2);
    EXPECT_FALSE(editor->maschine(0).cboMaschine.text().trimmed().isEmpty());
    EXPECT_FALSE(editor->kosten(0).cboKosten.text().trimmed().isEmpty() && editor->kosten(1).cboKosten.text().trimmed().isEmpty());
    EXPECT_EQ(driver.boxCount(), 0) << meldungen().toStdString();
}

} // namespace
} // namespace fq::test
