// The printed plan lists: the lines of the application plan and the shopping list from a plan's rows, and both
// lists of the sample farm's plan "Pflanzenschutz 2026" as preview, XLSX and PDF.

#include "planning/Planlistendruck.h"
#include "planning/tests/PlanlistenBerichteTest.h"
#include "planning/tests/PlanungTest.h"

#include <gmock/gmock.h>

namespace fq::test {
namespace {

// Checks the figures of plan list lines computed from rows added to a test farm, then prints the
// shipped lists through the list window and looks at what comes out. The first fixture adds two
// plots and one product, small enough to work out each result by hand. The second opens the sample
// farm's window at the year 2026, and its tests choose a project before they start an action on
// it. Both project names stand without ".lst", which the base fixture appends when it brings in
// the project files.
const QString Ausbringungsplan = QStringLiteral("Pflanzenschutzmittelplanung_Liste_Ausbringungsplan");
const QString Einkaufsliste = QStringLiteral("Pflanzenschutzmittelplanung_Liste_Einkaufsliste");

class PlanlistenZeilenTest : public PlanungTest {
protected:
    PlanlistenZeilenTest()
    {
        // One dt counts as 100 kg, so each kilogram figure below is 100 times the quantity in dt.
        const Variant dt = anfuegen(QStringLiteral("Einheiten"), {{QStringLiteral("nummer"), 40},
                                                                 {QStringLiteral("Kurzbezeichnung"), QStringLiteral("dt")},
                                                                 {QStringLiteral("faktor"), 100}});
        mittel = produkt(7, QStringLiteral("Fungizid"), 10, dt);
        const Variant k = kultur(QStringLiteral("Weizen"));
        // Both plots have 1.5 ha and not 1, so that a quantity per hectare and one per plot never
        // give the same figure.
        a1 = anbau(2015, k, {{QStringLiteral("teilfläche"), 1.5}});
        a2 = anbau(2015, k, {{QStringLiteral("teilfläche"), 1.5}, {QStringLiteral("feldstück"), 2}});
        p = plan(1, 2015);
    }
    // Row keys as the database returned them, not the numbers 7 and 1 the product and the plan
    // were created with.
    std::int32_t mittel = 0, p = 0;
    Variant a1, a2;
};

TEST_F(PlanlistenZeilenTest, AusbringungsplanJeHektarUndJeSchlag)
{
    // The last argument is KZ. With 0 the 2 dt are per hectare, so the plot gets 2 * 1.5 = 3 dt;
    // with 1 they are for the whole plot, which makes 2 / 1.5 = 1.33 dt per hectare.
    planzeile(p, a1, mittel, 2, 10, 0);
    planzeile(p, a2, mittel, 2, 10, 1);
    const std::vector<PlanListenZeile> z = PSMPlanListenZeilen(p, 2015, Planlistenart::Ausbringungsplan);
    ASSERT_EQ(z.size(), 2u);
    EXPECT_DOUBLE_EQ(z[0].MengeProHa, 2);
    EXPECT_DOUBLE_EQ(z[0].MengeProSchlag, 3);
    // The kilograms are optional and value() throws when they are absent, so these checks also
    // demand that the line has a weight.
    EXPECT_DOUBLE_EQ(z[0].MengeProHaKg.value(), 200);
    EXPECT_DOUBLE_EQ(z[0].MengeProSchlagKg.value(), 300);
    EXPECT_DOUBLE_EQ(z[1].MengeProHa, 2.0 / 1.5);
    EXPECT_DOUBLE_EQ(z[1].MengeProSchlag, 2);
    EXPECT_DOUBLE_EQ(z[1].MengeProHaKg.value(), 200.0 / 1.5);
    EXPECT_DOUBLE_EQ(z[1].MengeProSchlagKg.value(), 200);
    EXPECT_EQ(z[1].Einheit, QStringLiteral("dt"));
    EXPECT_EQ(z[1].Datum, QStringLiteral("20150410"));
    // The application plan carries no costs, although the row has a price of 10.
    EXPECT_DOUBLE_EQ(z[1].Kosten, 0);
    // A plot without area keeps its line, with nothing per hectare.
    aendern(QStringLiteral("Select * from Anbau where Lnummer = %1").arg(CLng(a2)), {{QStringLiteral("teilfläche"), 0}});
    // Computed anew, because z still holds the lines made with 1.5 ha.
    const std::vector<PlanListenZeile> ohne = PSMPlanListenZeilen(p, 2015, Planlistenart::Ausbringungsplan);
    ASSERT_EQ(ohne.size(), 2u);
    EXPECT_DOUBLE_EQ(ohne[1].MengeProHa, 0);
    EXPECT_DOUBLE_EQ(ohne[1].MengeProSchlag, 2);
}

TEST_F(PlanlistenZeilenTest, EinkaufslisteSummiertMengeUndKosten)
{
    // 2 dt per hectare on 1.5 ha make 3 dt at 10, and the next row adds 4 dt for its plot at 12:
    // together 7 dt for 30 + 48 = 78.
    planzeile(p, a1, mittel, 2, 10, 0);
    planzeile(p, a2, mittel, 4, 12, 1);
    // Rows of another plan, and of the placeholder product, buy nothing here.
    planzeile(plan(2, 2015), a1, mittel, 9, 9, 0);
    planzeile(p, a2, StandardPflanzenschutzmittel, 0, 0, 0, 2);
    const std::vector<PlanListenZeile> z = PSMPlanListenZeilen(p, 2015, Planlistenart::Einkaufsliste);
    ASSERT_EQ(z.size(), 1u);
    EXPECT_DOUBLE_EQ(z[0].MengeProSchlag, 7);
    EXPECT_DOUBLE_EQ(z[0].Kosten, 78);
    // The price is weighted by quantity, 78 / 7 = 11.14, and not the plain mean 11 of the two
    // prices.
    EXPECT_DOUBLE_EQ(z[0].PreisProEinheit, 78.0 / 7);
    EXPECT_DOUBLE_EQ(z[0].MengeProSchlagKg.value(), 700);
    // This 7 is the product's number from the fixture; that the quantity is 7 too is a
    // coincidence.
    EXPECT_DOUBLE_EQ(z[0].Nummer, 7);
    // One line sums up several plots, so it names none of them.
    EXPECT_DOUBLE_EQ(z[0].FeldstueckNummer, 0);
    EXPECT_TRUE(z[0].FeldstueckBezeichnung.isEmpty());
}

TEST(Planlistenart, NachDemProjektnamen)
{
    const QString p = QStringLiteral("Pflanzenschutzmittelplanung_");
    EXPECT_EQ(PlanlistenartDesProjekts(Ausbringungsplan, p, Planlistenart::Keine), Planlistenart::Ausbringungsplan);
    // A shipped name is still recognised with text before and after it.
    EXPECT_EQ(PlanlistenartDesProjekts(QStringLiteral("*** ") + Einkaufsliste + QStringLiteral(" groß"), p,
                                       Planlistenart::Keine),
              Planlistenart::Einkaufsliste);
    // A name that fits neither list yields the third argument, here the shopping list and below
    // Keine.
    EXPECT_EQ(PlanlistenartDesProjekts(p + QStringLiteral("Eigene"), p, Planlistenart::Einkaufsliste),
              Planlistenart::Einkaufsliste);
    EXPECT_EQ(PlanlistenartDesProjekts(p + QStringLiteral("Eigene"), p, Planlistenart::Keine), Planlistenart::Keine);
}

// The sample farm's plan through the list window, as the user prints it.
class PlanlistendruckDemobetrieb : public PlanlistenBerichteTest {
protected:
    PlanlistendruckDemobetrieb() : PlanlistenBerichteTest(Vorlage::Demobetrieb, {Ausbringungsplan, Einkaufsliste}) {}
    PSMplanung& liste()
    {
        // The cast relies on this name being announced for a PSMplanung, which the base fixture's
        // constructor sees to.
        Form& f = FensterLaden(app(), QStringLiteral("PSMplanung"));
        f.Show();
        auto& l = static_cast<PSMplanung&>(f);
        l.cbojahr.setText(QStringLiteral("2026"));
        return l;
    }
};

TEST_F(PlanlistendruckDemobetrieb, BeideListenAlsVorschauXlsxUndPdf)
{
    PSMplanung& l = liste();
    ASSERT_EQ(l.grddpl.rowCount(), 1);
    listenDrucken(l, {Ausbringungsplan, Einkaufsliste}, QStringLiteral("BEISPIEL Fungizid"));
}

// The shopping list of "Pflanzenschutz 2026" matches its reference text line for line; FQ_REFERENZ_NEU=1 rewrites
// the reference instead. By hand: "BEISPIEL Fungizid" 9,48 l for 379,20 €, the four products 851,65 €.
TEST_F(PlanlistendruckDemobetrieb, DieEinkaufslisteEntsprichtDemReferenztext)
{
    PSMplanung& l = liste();
    driver.chooseListEntry(l.cboLLFilter, eintragIndex(l.cboLLFilter, Einkaufsliste));
    aktionWaehlen(l, 0);
    const QStringList texte = vorschautexte();
    // On a string list, contains compares whole entries: "9,48" must be printed as a text of its
    // own, not as part of "19,48".
    for (const char* t : {"BEISPIEL Fungizid", "9,48", "379,20", "851,65"})
        EXPECT_TRUE(texte.contains(QString::fromUtf8(t))) << t;
    referenzVergleichen(seitentext(), QStringLiteral("/planning/tests/Einkaufsliste_Pflanzenschutz_2026.txt"));
}

// The designer opens on the chosen project with the sample record, which defines every name it uses.
TEST_F(PlanlistendruckDemobetrieb, DerDesignerMitDemMusterdatensatz)
{
    PSMplanung& l = liste();
    driver.chooseListEntry(l.cboLLFilter, eintragIndex(l.cboLLFilter, Einkaufsliste));
    aktionWaehlen(l, 2);
    EXPECT_TRUE(ui.designerProjekt.endsWith(Einkaufsliste + QStringLiteral(".lst"))) << ui.designerProjekt.toStdString();
    EXPECT_THAT(undefinierteNamen(folders.programFile(QStringLiteral("Reporte/")) + Einkaufsliste + QStringLiteral(".lst")),
                ::testing::IsEmpty());
    EXPECT_EQ(driver.boxCount(), 0);
}

TEST_F(PlanlistendruckDemobetrieb, OhneZeilenNurDieMeldung)
{
    PSMplanung& l = liste();
    // Replaces the 2026 that liste() has set with a year that has nothing to print.
    l.cbojahr.setText(QStringLiteral("2025"));
    driver.chooseListEntry(l.cboLLFilter, eintragIndex(l.cboLLFilter, Ausbringungsplan));
    aktionWaehlen(l, 0);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_EQ(ui.vorschauen, 0);
    // Nor does the designer open.
    aktionWaehlen(l, 2);
    // The count runs on from the preview's message, so 2 means that the designer's refusal added
    // exactly one.
    EXPECT_EQ(driver.boxCount(), 2);
    EXPECT_TRUE(ui.designerProjekt.isEmpty());
}

} // namespace
} // namespace fq::test
