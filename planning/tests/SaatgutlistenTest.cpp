// The printed seed plan lists: the application plan's lines with their grade, the shopping list per variety and
// grade, the progress of a long list, and both lists of the sample farm's plan "Saatgutplanung 2026" as preview,
// XLSX and PDF.

#include "data/Standardwerte.h"
#include "planning/Planlistendruck.h"
#include "planning/Saatgutplanung.h"
#include "planning/tests/PlanlistenBerichteTest.h"
#include "planning/tests/PlanungTest.h"
#include "planning/tests/Saatgutdaten.h"
#include "platform/os/Settings.h"
#include "platform/runtime/Conversions.h"
#include "ui/Einstellungen.h"
#include "ui/Globals.h"

#include <gmock/gmock.h>

namespace fq::test {
namespace {

const QString Ausbringungsplan = QStringLiteral("Saatgutplanung_Liste_Ausbringungsplan");
const QString Einkaufsliste = QStringLiteral("Saatgutplanung_Liste_Einkaufsliste");

class SaatgutlistenTest : public PlanlistenBerichteTest {
protected:
    explicit SaatgutlistenTest(Vorlage vorlage = Vorlage::Eingebaut)
        : PlanlistenBerichteTest(vorlage, {Ausbringungsplan, Einkaufsliste})
    {
        StandardwerteLaden();
        daten.anfuegen = [this](const QString& t, const Saatgutdaten::Werte& w) { return anfuegen(t, w); };
    }

    Variant schlag(double ha, int feldstueck)
    {
        return anfuegen(QStringLiteral("Anbau"), {{QStringLiteral("Jahr"), 2015},
                                                  {QStringLiteral("Variante"), 0},
                                                  {QStringLiteral("feldstück"), feldstueck},
                                                  {QStringLiteral("feldstücknummer"), feldstueck},
                                                  {QStringLiteral("feldstückbezeichnung"), QStringLiteral("Acker")},
                                                  {QStringLiteral("Teil"), 0},
                                                  {QStringLiteral("frucht"), 1},
                                                  {QStringLiteral("kulturnummer"), 3},
                                                  {QStringLiteral("kulturbezeichnung"), QStringLiteral("Weizen")},
                                                  {QStringLiteral("teilfläche"), ha}});
    }
    Variant einheit(double faktor, const QString& kurz = QStringLiteral("dt"))
    {
        return anfuegen(QStringLiteral("Einheiten"), {{QStringLiteral("nummer"), 40},
                                                      {QStringLiteral("Kurzbezeichnung"), kurz},
                                                      {QStringLiteral("faktor"), faktor}});
    }
    Variant kg()
    {
        auto rs = db.openRecordset(QStringLiteral("Select Lnummer from Einheiten where nummer = 1"));
        rs->MoveFirst();
        return rs->Fields(0).Value();
    }
    Saatgutplanung& liste(const QString& jahr)
    {
        Form& f = FensterLaden(app(), QStringLiteral("Saatgutplanung"));
        f.Show();
        auto& l = static_cast<Saatgutplanung&>(f);
        l.cbojahr.setText(jahr);
        return l;
    }

    Saatgutdaten daten;
};

TEST_F(SaatgutlistenTest, AusbringungsplanJeHektarUndJeSchlagMitDerSaatstufe)
{
    const Variant dt = einheit(100);
    const Variant z = daten.stufe(3, QStringLiteral("Z"));
    const Variant sorte = daten.sorte(12, QStringLiteral("Capo"), dt);
    const Variant ohneEinheit = daten.sorte(13, QStringLiteral("Ohne"), dt);
    const Variant a = schlag(2.5, 1);
    const Variant p = daten.plan(1, 2015);
    daten.zeile(p, a, sorte, z, 250, 1, 1, 1);
    daten.zeile(p, a, sorte, z, 100, 1, 0, 2);
    daten.zeile(p, a, ohneEinheit, z, 5, 1, 0, 3);
    const Variant ohneStufe = daten.zeile(p, a, sorte, z, 5, 1, 0, 4);
    const Variant ohneSchlag = daten.zeile(p, a, sorte, z, 5, 1, 0, 5);
    // A unit, a grade and a cropping record that are gone.
    FremdAusfuehren(db.path(), QStringLiteral("update Sorten set einheit = 99999 where Lnummer = %1;"
                              "update Saatplandetails set Saatstufe = 99999 where Lnummer = %2;"
                              "update Saatplandetails set Anbau = 99999 where Lnummer = %3")
                   .arg(CLng(ohneEinheit))
                   .arg(CLng(ohneStufe))
                   .arg(CLng(ohneSchlag)));
    const std::vector<PlanListenZeile> zeilen = SaatplanListenZeilen(CLng(p), 2015, Planlistenart::Ausbringungsplan);
    ASSERT_EQ(zeilen.size(), 4u);
    // Per plot 250 on 2,5 ha with 100 kg a unit, and the same per hectare.
    for (std::size_t i : {0u, 1u}) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(zeilen[i].MengeProHa, 100);
        EXPECT_DOUBLE_EQ(zeilen[i].MengeProSchlag, 250);
        EXPECT_DOUBLE_EQ(zeilen[i].MengeProHaKg.value(), 10000);
        EXPECT_DOUBLE_EQ(zeilen[i].MengeProSchlagKg.value(), 25000);
        EXPECT_EQ(zeilen[i].Saatstufe, QStringLiteral("Z"));
        EXPECT_EQ(zeilen[i].Bezeichnung, QStringLiteral("Capo"));
        EXPECT_EQ(zeilen[i].Einheit, QStringLiteral("dt"));
        EXPECT_DOUBLE_EQ(zeilen[i].Flaeche, 2.5);
    }
    // Without a unit only the grade shows; without a grade row the grade stays empty.
    EXPECT_TRUE(zeilen[2].Bezeichnung.isEmpty());
    EXPECT_DOUBLE_EQ(zeilen[2].MengeProSchlag, 0);
    EXPECT_EQ(zeilen[2].Saatstufe, QStringLiteral("Z"));
    EXPECT_TRUE(zeilen[3].Saatstufe.isEmpty());
    EXPECT_DOUBLE_EQ(zeilen[3].MengeProHa, 5);
}

TEST_F(SaatgutlistenTest, EinkaufslisteJeSorteUndSaatstufe)
{
    const Variant z = daten.stufe(3, QStringLiteral("Z"));
    const Variant z1 = daten.stufe(2, QStringLiteral("Z1"));
    const Variant alt = daten.stufe(4, QStringLiteral("B"), 0);
    const Variant capo = daten.sorte(12, QStringLiteral("Capo"), kg());
    const Variant altsorte = daten.sorte(5, QStringLiteral("Altsorte"), kg(), {{QStringLiteral("aktiv"), 0}});
    const Variant a = schlag(2, 1), b = schlag(1, 2);
    const Variant p = daten.plan(1, 2015);
    // 100 per ha on 2 ha at 0,50 and 50 for the plot at 1,00.
    daten.zeile(p, a, capo, z, 100, 0.5, 0, 1);
    daten.zeile(p, b, capo, z, 50, 1, 1, 1);
    daten.zeile(p, a, capo, z1, 10, 2, 0, 2);
    daten.zeile(p, a, altsorte, alt, 0, 3, 0, 3);
    // The placeholder variety buys nothing; nor do the rows of another plan or year. A variety whose grade is still
    // the placeholder is bought all the same.
    daten.zeile(p, b, StandardSorte, z, 7, 1, 0, 2);
    daten.zeile(p, b, capo, StandardSaatstufe, 7, 0.8, 0, 3);
    daten.zeile(daten.plan(2, 2015), a, capo, z, 9, 9);
    daten.zeile(p, a, capo, z, 9, 9, 0, 4, 2016);
    const std::vector<PlanListenZeile> zeilen = SaatplanListenZeilen(CLng(p), 2015, Planlistenart::Einkaufsliste);
    ASSERT_EQ(zeilen.size(), 4u);
    // By the variety's number, then the grade's; the inactive pair is listed, with no division for its 0 kg.
    EXPECT_EQ(zeilen[0].Bezeichnung, QStringLiteral("Altsorte"));
    EXPECT_EQ(zeilen[0].Saatstufe, QStringLiteral("B"));
    EXPECT_DOUBLE_EQ(zeilen[0].MengeProSchlag, 0);
    EXPECT_DOUBLE_EQ(zeilen[0].PreisProEinheit, 0);
    // 7 per ha on 1 ha at 0,80.
    EXPECT_EQ(zeilen[1].Bezeichnung, QStringLiteral("Capo"));
    EXPECT_EQ(Trim(zeilen[1].Saatstufe), QString());
    EXPECT_DOUBLE_EQ(zeilen[1].MengeProSchlag, 7);
    EXPECT_DOUBLE_EQ(zeilen[1].Kosten, 5.6);
    EXPECT_DOUBLE_EQ(zeilen[1].MengeProSchlagKg.value(), 7);
    EXPECT_EQ(zeilen[2].Saatstufe, QStringLiteral("Z1"));
    EXPECT_DOUBLE_EQ(zeilen[2].MengeProSchlag, 20);
    EXPECT_EQ(zeilen[3].Saatstufe, QStringLiteral("Z"));
    EXPECT_DOUBLE_EQ(zeilen[3].MengeProSchlag, 250);
    EXPECT_DOUBLE_EQ(zeilen[3].Kosten, 150);
    EXPECT_DOUBLE_EQ(zeilen[3].PreisProEinheit, 0.6);
    EXPECT_DOUBLE_EQ(zeilen[3].MengeProSchlagKg.value(), 250);
    EXPECT_DOUBLE_EQ(zeilen[3].Nummer, 12);
    EXPECT_TRUE(zeilen[3].FeldstueckBezeichnung.isEmpty());
    EXPECT_TRUE(zeilen[3].Datum.isEmpty());
}

// Seed in the farm's seed unit "EH" (delivered with the factor 1) has no weight: both lists show its quantity in
// EH and no kilograms; a seed unit the user weighed (50 kg) counts in kilograms.
TEST_F(SaatgutlistenTest, SaatguteinheitenOhneGewichtHabenKeineKilogramm)
{
    auto eh = db.openRecordset(QStringLiteral("Select Lnummer from Einheiten where Kurzbezeichnung = 'EH'"));
    ASSERT_FALSE(eh->IsEOF());
    const Variant z = daten.stufe(3, QStringLiteral("Z"));
    const Variant mais = daten.sorte(12, QStringLiteral("Mais"), eh->Fields(0).Value());
    const Variant rueben = daten.sorte(13, QStringLiteral("Rüben"), einheit(50, QStringLiteral("EH")));
    const Variant a = schlag(2.5, 1);
    const Variant p = daten.plan(1, 2015);
    daten.zeile(p, a, mais, z, 1, 120, 0, 1);
    daten.zeile(p, a, rueben, z, 2, 200, 0, 2);
    for (const Planlistenart liste : {Planlistenart::Ausbringungsplan, Planlistenart::Einkaufsliste}) {
        SCOPED_TRACE(int(liste));
        const std::vector<PlanListenZeile> zeilen = SaatplanListenZeilen(CLng(p), 2015, liste);
        ASSERT_EQ(zeilen.size(), 2u);
        EXPECT_EQ(zeilen[0].Bezeichnung, QStringLiteral("Mais"));
        EXPECT_EQ(zeilen[0].Einheit, QStringLiteral("EH"));
        EXPECT_DOUBLE_EQ(zeilen[0].MengeProSchlag, 2.5);
        EXPECT_FALSE(zeilen[0].MengeProSchlagKg);
        EXPECT_DOUBLE_EQ(zeilen[1].MengeProSchlag, 5);
        EXPECT_DOUBLE_EQ(zeilen[1].MengeProSchlagKg.value(), 250);
        if (liste == Planlistenart::Ausbringungsplan) {
            EXPECT_FALSE(zeilen[0].MengeProHaKg);
            EXPECT_DOUBLE_EQ(zeilen[1].MengeProHaKg.value(), 100);
        }
    }
    // Handed to the report the missing kilograms are numbers without value (Null), which a project's arithmetic
    // carries into an empty cell; the weighed seed's are its kilograms.
    const std::vector<PlanListenZeile> plan = SaatplanListenZeilen(CLng(p), 2015, Planlistenart::Ausbringungsplan);
    ASSERT_EQ(plan.size(), 2u);
    const auto feld = [this](const char* name) { return engine().fields().value(QString::fromUtf8(name)); };
    PlanListenZeileUebergeben(app(), plan[0], 50, true);
    for (const char* name : {"Datenzeile.MengeProHaKg", "Datenzeile.MengeProSchlagKg"}) {
        EXPECT_TRUE(feld(name).isNull()) << name;
        EXPECT_TRUE((feld(name) * feld("Datenzeile.PreisProEinheit")).isNull()) << name;
    }
    PlanListenZeileUebergeben(app(), plan[1], 100, true);
    EXPECT_DOUBLE_EQ(CDbl(feld("Datenzeile.MengeProHaKg")), 100);
    EXPECT_DOUBLE_EQ(CDbl(feld("Datenzeile.MengeProSchlagKg")), 250);
}

// 400 lines are all handed over, line 200 at 50 %.
TEST_F(SaatgutlistenTest, VierhundertZeilenMitIhremFortschritt)
{
    const Variant z = daten.stufe(3, QStringLiteral("Z"));
    const Variant capo = daten.sorte(12, QStringLiteral("Capo"), kg());
    const Variant a = schlag(2, 1);
    const Variant p = daten.plan(1, 2015);
    {
        Transaction alle(db);
        for (int i = 1; i <= 400; ++i)
            daten.zeile(p, a, capo, z, i, 1, 0, i);
        alle.commit();
    }
    Saatgutplanung& l = liste(QStringLiteral("2015"));
    ASSERT_EQ(l.grddpl.rowCount(), 1);
    driver.chooseListEntry(l.cboLLFilter, eintragIndex(l.cboLLFilter, Ausbringungsplan));
    ui.prozente.clear();
    aktionWaehlen(l, 0);
    EXPECT_EQ(driver.boxCount(), 0);
    ASSERT_GE(ui.prozente.size(), 400u);
    const std::vector<int> live(ui.prozente.end() - 400, ui.prozente.end());
    EXPECT_EQ(live[199], 50);
    EXPECT_EQ(live[399], 100);
    EXPECT_EQ(l.PlanListenZeilen.size(), 400u);
}

class SaatgutlistenDemobetrieb : public SaatgutlistenTest {
protected:
    SaatgutlistenDemobetrieb() : SaatgutlistenTest(Vorlage::Demobetrieb) {}
};

TEST_F(SaatgutlistenDemobetrieb, BeideListenAlsVorschauXlsxUndPdf)
{
    Saatgutplanung& l = liste(QStringLiteral("2026"));
    ASSERT_EQ(l.grddpl.rowCount(), 1);
    listenDrucken(l, {Ausbringungsplan, Einkaufsliste}, QStringLiteral("BEISPIEL Soja"));
}

// The shopping list of "Saatgutplanung 2026" matches its reference text line for line; FQ_REFERENZ_NEU=1 rewrites
// the reference instead. By hand: "BEISPIEL Soja" "Z" 130 kg on 2,40, 1,40 and 2,90 ha: 871 kg for 1.132,30 €;
// "BEISPIEL Mais" 1 unit on 3,20 and 2,15 ha: 5,35 units for 642,00 €, and no kilograms.
TEST_F(SaatgutlistenDemobetrieb, DieEinkaufslisteEntsprichtDemReferenztext)
{
    Saatgutplanung& l = liste(QStringLiteral("2026"));
    driver.chooseListEntry(l.cboLLFilter, eintragIndex(l.cboLLFilter, Einkaufsliste));
    aktionWaehlen(l, 0);
    const QStringList texte = vorschautexte();
    for (const char* t : {"BEISPIEL Soja", "871,00", "1.132,30", "BEISPIEL Mais", "5,35", "642,00"})
        EXPECT_TRUE(texte.contains(QString::fromUtf8(t))) << t;
    // The seed units stand under "Eh." only: the kilogram column of the maize is empty.
    EXPECT_TRUE(seitentext().contains(QStringLiteral("\n3 BEISPIEL Mais Z 5,35 EH 120,00 642,00\n"))) << seitentext().toStdString();
    referenzVergleichen(seitentext(), QStringLiteral("/planning/tests/Einkaufsliste_Saatgut_2026.txt"));
}

// The project chosen last is stored under the window's name and chosen again when the window opens.
TEST_F(SaatgutlistenDemobetrieb, DasGewaehlteProjektBleibtGemerkt)
{
    Saatgutplanung& l = liste(QStringLiteral("2026"));
    driver.chooseListEntry(l.cboLLFilter, eintragIndex(l.cboLLFilter, Einkaufsliste));
    l.Unload();
    EXPECT_EQ(GetSetting(EinstellungenTitel(), QStringLiteral("LL_Auswertung"), QStringLiteral("Saatgutplanung_LL")),
              Einkaufsliste);
    EXPECT_EQ(liste(QStringLiteral("2026")).cboLLFilter.text(), Einkaufsliste);
}

// The designer opens with the sample record, which defines every name the project uses, the grade's too.
TEST_F(SaatgutlistenDemobetrieb, DerDesignerMitDemMusterdatensatz)
{
    Saatgutplanung& l = liste(QStringLiteral("2026"));
    driver.chooseListEntry(l.cboLLFilter, eintragIndex(l.cboLLFilter, Ausbringungsplan));
    aktionWaehlen(l, 2);
    EXPECT_TRUE(ui.designerProjekt.endsWith(Ausbringungsplan + QStringLiteral(".lst")))
        << ui.designerProjekt.toStdString();
    EXPECT_THAT(undefinierteNamen(folders.programFile(QStringLiteral("Reporte/")) + Ausbringungsplan
                                  + QStringLiteral(".lst")),
                ::testing::IsEmpty());
    EXPECT_EQ(driver.boxCount(), 0);
}

} // namespace
} // namespace fq::test
