// The measure editor on the test farm: opening from the list, the display of the three blocks, the leave checks
// and their one message, the whole check before OK, the save, stepping, the line commands and the arithmetic.

#include "measures/tests/MassnahmeTest.h"

#include "measures/Massnahmen.h"
#include "measures/MassnahmenDetails.h"
#include "measures/Massnahmenrechnung.h"
#include "measures/Massnahmenverwaltung.h"
#include "shell/Fensterverzeichnis.h"
#include "ui/Texte.h"

namespace fq::test {
namespace {

class EditorTest : public MassnahmeTest {
protected:
    EditorTest()
    {
        AngemeldeteFenster().clear();
        MassnahmenEinrichten();
        HinweisTitel = QStringLiteral("Hinweis");
        EnterAlsTab = 1;
        maschineA = stamm("Maschinen", 1, QStringLiteral("Pflug"),
                          {{QStringLiteral("Kosten"), 30}, {QStringLiteral("Hektarleistung"), 2}});
        fahrer = CLng(anfuegen(QString::fromUtf8("Arbeitskräfte"),
                               {{QStringLiteral("nummer"), 1}, {QStringLiteral("Name"), QStringLiteral("Hans")},
                                {QStringLiteral("aktiv"), 1}, {QStringLiteral("Kosten"), 15}}));
        duenger = stamm("Dünger", 1, QStringLiteral("Kalkammonsalpeter"),
                        {{QStringLiteral("einheit"), kg}, {QStringLiteral("preis"), 0.4},
                         {QStringLiteral("Aufwandmenge"), 200}});
    }
    ~EditorTest() override
    {
        for (Form* f : app().forms())
            f->Unload();
        TextquelleFreigeben();
        AngemeldeteFenster().clear();
    }

    // A stored measure of number `nummer` on `flaechen` plots of field pieces 1, 2, ... in 2014.
    std::int32_t speichern(int nummer, std::vector<double> flaechen, double stunden = 2, std::int16_t eingabe = 1)
    {
        Massnahme neu;
        neu.zuruecksetzen();
        neu.MassnahmeNummer = std::int16_t(nummer);
        neu.MassnahmenartSchluessel = CLng(kostenart);
        neu.Kostenmassnahme = -1;
        neu.Datum = QStringLiteral("2014041%1").arg(nummer % 10);
        neu.Geaendert = 1;
        std::swap(m, neu);
        int f = 0;
        for (double ha : flaechen)
            schlag(ha, 100, 2014, ++f);
        maschine(maschineA, stunden, eingabe).Kosten = Currency::fromDouble(30);
        auffuellen();
        zeile(1, StandardSorte, 0, 1);
        zeile(2, duenger, 100, 1, -1, 0.5);
        zeile(3, StandardPflanzenschutzmittel, 0, 1);
        zeile(4, StandardArtikel, 0, 1);
        EXPECT_TRUE(m.speichern(app())) << meldungen();
        std::swap(m, neu);
        return neu.MassnahmeLnummer;
    }

    Massnahmen& liste()
    {
        Form& f = FensterLaden(app(), QStringLiteral("Maßnahmen"));
        f.Show();
        return static_cast<Massnahmen&>(f);
    }
    MassnahmenDetails& bearbeiten()
    {
        Massnahmen& l = liste();
        EXPECT_TRUE(l.cmdEdit.enabled());
        driver.click(l.cmdEdit);
        Form* e = app().findForm(QStringLiteral("MaßnahmenDetails"));
        EXPECT_NE(e, nullptr);
        auto& editor = static_cast<MassnahmenDetails&>(*e);
        driver.focus(editor.txtDatum);
        return editor;
    }

    std::int32_t maschineA = 0;
    std::int32_t fahrer = 0;
    std::int32_t duenger = 0;
};

TEST_F(EditorTest, OeffnetDieMassnahmeDerListeMitIhrenDreiBloecken)
{
    speichern(1, {1.0, 0.5});
    MassnahmenDetails& e = bearbeiten();
    EXPECT_EQ(e.massnahme.SchlagAnzahl, 2);
    EXPECT_EQ(e.schlag(0).panSchlag.caption(), QStringLiteral(" Schlag 1/2"));
    EXPECT_EQ(e.schlag(1).panSchlag.caption(), QStringLiteral(" Schlag 2/2"));
    EXPECT_FALSE(e.schlag(2).cboFeldstueck.enabled());
    EXPECT_DOUBLE_EQ(CDbl(e.txthaSumme.value()), 1.5);
    // 2 h/ha at 30 on 1.5 ha: 2 and 3 hours, 60 and 90.
    EXPECT_EQ(e.maschine(0).panMaschinen.caption(), QStringLiteral(" Maschine:"));
    EXPECT_EQ(e.maschine(0).cboMaschine.text(), QStringLiteral("   1 Pflug"));
    EXPECT_DOUBLE_EQ(CDbl(e.maschine(0).txthha.value()), 2);
    EXPECT_DOUBLE_EQ(CDbl(e.maschine(0).txthSchlag.value()), 3);
    EXPECT_DOUBLE_EQ(CDbl(e.maschine(0).txtEuroHa.value()), 60);
    EXPECT_DOUBLE_EQ(CDbl(e.maschine(0).txtEuroSchlag.value()), 90);
    EXPECT_EQ(e.maschine(1).panMaschinen.caption(), QStringLiteral(" Arbeitskraft:"));
    EXPECT_TRUE(e.maschine(1).cboMaschine.text().isEmpty()) << "the default worker shows nothing";
    EXPECT_FALSE(e.maschine(2).cboMaschine.enabled());
    EXPECT_EQ(e.kosten(1).panKosten.caption(), QStringLiteral(" Dünger:"));
    EXPECT_EQ(e.kosten(1).cboKosten.text(), QStringLiteral("   1 Kalkammonsalpeter"));
    EXPECT_TRUE(e.kosten(0).cboKosten.text().isEmpty()) << "the default seed shows an empty row";
    EXPECT_DOUBLE_EQ(CDbl(e.kosten(1).txtEinheitHa.value()), 100);
    EXPECT_DOUBLE_EQ(CDbl(e.kosten(1).txtKostenSchlag.value()), 75);
    EXPECT_DOUBLE_EQ(CDbl(e.txtKostenHaSumme.value()), 50);
    EXPECT_EQ(driver.boxCount(), 0) << meldungen();
}

} // namespace
} // namespace fq::test
