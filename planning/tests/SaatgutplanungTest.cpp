// The seed plans on the plan engine: a line keeps its variety and its seed grade through load and save, a new
// grade brings the variety's price of that grade, and the sample farm's plan "Saatgutplanung 2026" opens without
// a message and, saved unchanged, stays as shipped (row keys aside).

#include "planning/Saatgutplanung.h"
#include "planning/tests/PlanungTest.h"

namespace fq::test {
namespace {

class SaatgutplanungTest : public PlanungTest {
protected:
    explicit SaatgutplanungTest(Vorlage vorlage = Vorlage::Eingebaut) : PlanungTest(vorlage) {}

    std::vector<QString> zeilen()
    {
        return zeilenTexte(QStringLiteral(
            "Select Saatplan, Anbau, Saatgut, Saatstufe, Jahr, Datum, Menge, Preis, Nummer, KZ, Status from "
            "Saatplandetails order by Anbau, Nummer"));
    }
    Saatgutplanung& saatliste()
    {
        Form& f = FensterLaden(app(), QStringLiteral("Saatgutplanung"));
        f.Show();
        return static_cast<Saatgutplanung&>(f);
    }
    SaatgutPlanungDetails* saateditor() { return app().loadedForm<SaatgutPlanungDetails>(); }
};

class SaatgutplanungDemobetriebTest : public SaatgutplanungTest {
protected:
    SaatgutplanungDemobetriebTest() : SaatgutplanungTest(Vorlage::Demobetrieb) {}
};

TEST_F(SaatgutplanungDemobetriebTest, DerPlanBleibtUnveraendertGespeichertWieGeliefert)
{
    const std::vector<QString> vorher = zeilen();
    ASSERT_EQ(vorher.size(), 7u);
    Saatgutplanung& l = saatliste();
    l.cbojahr.setText(QStringLiteral("2026"));
    ASSERT_EQ(l.grddpl.rowCount(), 1);
    EXPECT_EQ(l.grddpl.cellText(0, 1), QStringLiteral("Saatgutplanung 2026"));
    ASSERT_TRUE(l.cmdEditieren.enabled());
    // The list's own report panel is not what this test is about; the editor opens and saves without a box.
    driver.clearBoxes();
    driver.click(l.cmdEditieren);
    SaatgutPlanungDetails* e = saateditor();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->caption(), QStringLiteral("Saatgutplanung bearbeiten"));
    ASSERT_EQ(e->modell.schlaege.size(), 7u);
    for (int i = 0; i < e->grdschlaege.rowCount(); ++i) {
        e->grdschlaege.userChooseCell(i, 1);
        // Every shown line names its own variety and grade.
        const Planzeile& z = e->zeile(0);
        EXPECT_EQ(CLng(Val(e->reihe(0).cboduenger.tag())), z.Posten) << i;
        EXPECT_EQ(CLng(Val(e->reihe(0).cbostufe->tag())), z.Stufe) << i;
        EXPECT_FALSE(Trim(e->reihe(0).cbostufe->text()).isEmpty()) << i;
    }
    driver.click(e->cmdOK);
    EXPECT_EQ(saateditor(), nullptr);
    EXPECT_EQ(driver.boxCount(), 0) << meldungen();
    EXPECT_EQ(zeilen(), vorher);
}

TEST_F(SaatgutplanungTest, DieSaatstufeEinerZeileBleibtUndBringtDenPreisDerSorte)
{
    const Variant stufe = anfuegen(QStringLiteral("Saatstufen"), {{QStringLiteral("nummer"), 7},
                                                                  {QStringLiteral("bezeichnung"), QStringLiteral("Z-Saatgut")},
                                                                  {QStringLiteral("Kurzbezeichnung"), QStringLiteral("Z")},
                                                                  {QStringLiteral("aktiv"), 1}});
    const Variant sorte = anfuegen(QStringLiteral("Sorten"), {{QStringLiteral("nummer"), 12},
                                                              {QStringLiteral("bezeichnung"), QStringLiteral("Capo")},
                                                              {QStringLiteral("aktiv"), 1},
                                                              {QStringLiteral("einheit"), kg},
                                                              {QStringLiteral("saatstufe2"), stufe},
                                                              {QStringLiteral("preis2"), 0.85}});
    Planmodell m(Saatgutplanart());
    Planzeile z;
    ASSERT_TRUE(m.postenSetzen(z, CLng(sorte)));
    EXPECT_EQ(z.Preis, 0.0);
    ASSERT_TRUE(m.stufeSetzen(z, CLng(stufe)));
    EXPECT_EQ(z.Stufe, CLng(stufe));
    EXPECT_DOUBLE_EQ(z.Preis, 0.85);
    // A price of its own stays.
    z.Preis = 1.1;
    m.stufeSetzen(z, CLng(stufe));
    EXPECT_DOUBLE_EQ(z.Preis, 1.1);
    EXPECT_FALSE(Planmodell(Pflanzenschutzplanart()).stufeSetzen(z, CLng(stufe)));
}

} // namespace
} // namespace fq::test
