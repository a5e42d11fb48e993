// The programme field sheets (UBAG, IP, GW 2010, Cross Compliance) on the shipped sample farm, run from the report
// tree to the preview: the sheets of every plot break none of the farm's names over two lines and cut none off
// (the other reports check the same in their own sample-farm runs), and each sheet heads every figure as what it
// is, the unit a quantity was entered in apart from the two kilogram columns. The ÖPUL 2007 sheets are offered for
// that programme's crop years only: the farm's plans of 2024 to 2026 move to 2012 to 2014.

#include "reports/Berichte.h"
#include "reports/fieldsheet/AusSchlagblatt.h"
#include "reports/records/AusCCNDuengung.h"
#include "reports/tests/support/BerichteTest.h"

#include "platform/pages/PageModel.h"

#include <QRegularExpression>

namespace fq::test {
namespace {

class Spaltenbreiten : public BerichteTest {
protected:
    Spaltenbreiten() : BerichteTest(Vorlage::Demobetrieb)
    {
        BerichteEinrichten();
        SchlagblattEinrichten();
        // The records' windows open the group "CC" in which the CC sheet's node stands.
        AufzeichnungenEinrichten();
        for (const char* p : {"UBAG_Schlagblatt.lst", "IP_Schlagblatt.lst", "GW2010_Schlagblatt.lst",
                              "CCSchlagblatt_Schlagblatt.lst"})
            mitgeliefertesProjekt(QString::fromUtf8(p));
        planjahreVerschieben(letztesJahr - 2026);
    }
    static constexpr int letztesJahr = 2014;   // the last year of the moved farm's plans
    void waehlen(ListControl& liste, const QString& eintrag)
    {
        const int i = eintragIndex(liste, eintrag);
        ASSERT_GE(i, 0) << eintrag.toStdString();
        driver.chooseListEntry(liste, i);
    }
    // The preview of the window's report; every text on one line and whole.
    QStringList vorschau(Druckleiste& f)
    {
        driver.clearBoxes();
        aktionWaehlen(f, 0);
        EXPECT_EQ(ausgabefehler(vorschautexte()).join(QLatin1Char('\n')).toStdString(), "");
        EXPECT_EQ(umbrocheneTexte(ui.letzteVorschau).join(QLatin1String(" | ")).toStdString(), "");
        EXPECT_EQ(abgeschnitteneTexte(ui.letzteVorschau).join(QLatin1String(" | ")).toStdString(), "");
        QStringList zeilen;
        for (const Page& seite : ui.letzteVorschau.pages)
            zeilen += pageTextLines(seite);
        return zeilen;
    }
    // The sheet of every plot of the farm's last two years at once.
    template <typename Fenster> void jedesFeld(const char* knoten)
    {
        SCOPED_TRACE(knoten);
        Fenster* f = ausDemBaum<Fenster>(QString::fromUtf8(knoten));
        ASSERT_NE(f, nullptr);
        for (const int jahr : {letztesJahr, letztesJahr - 1}) {
            SCOPED_TRACE(jahr);
            waehlen(f->lstJahr, QString::number(jahr));
            driver.click(f->cmdSchlag);
            EXPECT_GT(vorschau(*f).size(), 20);
        }
    }
    // The sheet of the "Hausacker" of the last year: maize on 3,20 ha with cattle slurry in m³, DAP, a herbicide in litres.
    template <typename Fenster> QStringList hausacker(const char* knoten)
    {
        Fenster* f = ausDemBaum<Fenster>(QString::fromUtf8(knoten));
        EXPECT_NE(f, nullptr);
        waehlen(f->lstJahr, QString::number(letztesJahr));
        waehlen(f->lstSchlag, QStringLiteral("1 Hausacker"));
        return vorschau(*f);
    }
};

TEST_F(Spaltenbreiten, EveryProgrammeSheetOfEveryPlotHoldsTheFarmsNamesOnOneLine)
{
    jedesFeld<AusUBAG>("UBAG");
    jedesFeld<AusIP>("IP");
    jedesFeld<AusGW2010B>("GW2010Bilanz");
    jedesFeld<AusCCSchlagblatt>("Schlagblatt");
}

// Slurry entered in m³ stands in kilograms per hectare and per plot, the m³ apart under "Eingabe in", ahead of the
// treated area; the contents and amounts of phosphate and potash say P2O5 and K2O; a herbicide in litres stands in
// kilograms on every sheet, with the unit it was entered in where the sheet's line carries one (not on the IP
// sheet, whose line names its register number there).
TEST_F(Spaltenbreiten, TheProgrammeSheetsHeadEachQuantityAsTheKilogramsItIs)
{
    const QString duengerKopf = QStringLiteral("Datum Dünger Eingabe in beh. ha kg/ha kg/Schlag N % P2O5 % K2O % Faktoren "
                                               "N kg/ha P2O5 kg/ha K2O kg/ha Σ N");
    struct Fall {
        const char* name;
        QStringList zeilen;
        const char* pflanzenschutzKopf;
        const char* herbizid;
        const char* ernteKopf;
    };
    const Fall faelle[] = {
        {"UBAG", hausacker<AusUBAG>("UBAG"), "Datum Mittel Eingabe in beh. ha kg/ha kg/Schlag",
         "10.05.2026 BEISPIEL Herbizid Mais l 3,20 1,50 4,80", "Datum Erntegut Eingabe in beh. ha kg/ha kg/Schlag"},
        {"IP", hausacker<AusIP>("IP"), "Datum Mittel Reg.-Nr. beh. ha kg/ha kg/Schlag Wartefrist",
         "10.05.2026 BEISPIEL Herbizid Mais BEISPIEL 3,20 1,50 4,80 0", "Datum Erntegut Eingabe in beh. ha kg/ha kg/Schlag"},
        {"GW 2010", hausacker<AusGW2010B>("GW2010Bilanz"), "Datum Mittel Eingabe in beh. ha kg/ha kg/Schlag",
         "10.05.2026 BEISPIEL Herbizid Mais l 3,20 1,50 4,80",
         "Datum Erntegut Eingabe in beh. ha kg/ha kg/Schlag N kg/100 kg N kg/ha Σ N"},
        {"CC", hausacker<AusCCSchlagblatt>("Schlagblatt"), "Datum Mittel Eingabe in beh. ha kg/ha kg/Schlag",
         "10.05.2026 BEISPIEL Herbizid Mais l 3,20 1,50 4,80",
         "Datum Erntegut Eingabe in beh. ha kg/ha kg/Schlag N kg/100 kg N kg/ha Σ N"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const QString text = fall.zeilen.join(QLatin1Char('\n'));
        EXPECT_TRUE(fall.zeilen.contains(duengerKopf)) << text.toStdString();
        // 20 m³ of 1.000 kg per hectare on 3,20 ha, then 25 m³; 150 kg of DAP.
        for (const char* anfang : {"10.12.2025 Rindergülle m³ 3,20 20.000,00 64.000,00 0,35 0,18 0,58 ",
                                   "15.04.2026 Rindergülle m³ 3,20 25.000,00 80.000,00 ",
                                   "25.04.2026 Diammonphosphat 18/46 kg 3,20 150,00 480,00 18,00 46,00 0,00 "})
            EXPECT_FALSE(fall.zeilen.filter(QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(
                                                                   jahre(anfang))))
                             .isEmpty())
                << anfang;
        EXPECT_TRUE(fall.zeilen.contains(QString::fromUtf8(fall.pflanzenschutzKopf))) << text.toStdString();
        EXPECT_TRUE(fall.zeilen.contains(jahre(fall.herbizid))) << text.toStdString();
        EXPECT_TRUE(fall.zeilen.contains(QString::fromUtf8(fall.ernteKopf))) << text.toStdString();
        EXPECT_FALSE(fall.zeilen.filter(QRegularExpression(jahre("^20.10.2026 Körnermais dt 3,20 11.000,00 35.200,00( |$)"))).isEmpty())
            << text.toStdString();
        for (const char* alt : {"Menge/ha", "Einh.", "P %", "P kg/ha"})
            EXPECT_TRUE(fall.zeilen.filter(QString::fromUtf8(alt)).isEmpty()) << alt;
    }
}

} // namespace
} // namespace fq::test
