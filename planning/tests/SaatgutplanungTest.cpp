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

TEST_F(SaatgutplanungTest, DieSaatstufenDerSorteUndDieEigeneWerdenAngeboten)
{
    const Variant weizen = kultur(QStringLiteral("Weizen"));
    const auto stufe = [this](int nummer, const char* kurz, int aktiv) {
        return anfuegen(QStringLiteral("Saatstufen"), {{QStringLiteral("nummer"), nummer},
                                                       {QStringLiteral("bezeichnung"), QString::fromUtf8(kurz)},
                                                       {QStringLiteral("Kurzbezeichnung"), QString::fromUtf8(kurz)},
                                                       {QStringLiteral("aktiv"), aktiv}});
    };
    const Variant z = stufe(1, "Z", 1), z1 = stufe(2, "Z1", 1), alt = stufe(3, "B", 0);
    const Variant sorte = anfuegen(QStringLiteral("Sorten"), {{QStringLiteral("nummer"), 12},
                                                              {QStringLiteral("bezeichnung"), QStringLiteral("Capo")},
                                                              {QStringLiteral("aktiv"), 1},
                                                              {QStringLiteral("einheit"), kg},
                                                              {QStringLiteral("Kultur1"), weizen},
                                                              {QStringLiteral("saatstufe1"), z}});
    const Variant a = anbau(2015, weizen, {{QStringLiteral("teilfläche"), 2}});
    const Variant p = anfuegen(QStringLiteral("Saatplan"), {{QStringLiteral("Status"), 0},
                                                            {QStringLiteral("Nummer"), 3},
                                                            {QStringLiteral("Bezeichnung"), QStringLiteral("Saat")},
                                                            {QStringLiteral("Datum"), QStringLiteral("20150301")},
                                                            {QStringLiteral("Anmerkung"), QStringLiteral(" ")},
                                                            {QStringLiteral("Jahr"), 2015}});
    anfuegen(QStringLiteral("Saatplandetails"),
             {{QStringLiteral("Status"), 0}, {QStringLiteral("Saatplan"), p}, {QStringLiteral("Anbau"), a},
              {QStringLiteral("Saatgut"), sorte}, {QStringLiteral("Saatstufe"), alt}, {QStringLiteral("Jahr"), 2015},
              {QStringLiteral("Datum"), QStringLiteral("20150410")}, {QStringLiteral("Menge"), 100},
              {QStringLiteral("Preis"), 0.5}, {QStringLiteral("Nummer"), 1}, {QStringLiteral("KZ"), 0}});
    Saatgutplanung& l = saatliste();
    l.cbojahr.setText(QStringLiteral("2015"));
    driver.clearBoxes();
    driver.click(l.cmdEditieren);
    SaatgutPlanungDetails* e = saateditor();
    ASSERT_NE(e, nullptr);
    Planreihe& r = e->reihe(0);
    EXPECT_EQ(r.cboduenger.text(), QStringLiteral("  12 Capo"));
    // The inactive grade of its own shows by number and short name; the offer is the variety's active grade
    // and the line's own, not the other active grade.
    EXPECT_EQ(r.cbostufe->text(), QStringLiteral("  3 B"));
    const auto angebot = [&r] {
        std::vector<std::int32_t> v;
        for (int i = 0; i < r.datstufe->recordset().rowCount(); ++i)
            v.push_back(CLng(r.stufe->zelle(i, QStringLiteral("Lnummer"))));
        return v;
    };
    EXPECT_EQ(angebot(), (std::vector<std::int32_t>{CLng(z), CLng(alt)}));
    // A typed letter offers every active grade whose short name begins with it.
    r.cbostufe->setText(QString());
    r.cbostufe->userType(u'Z');
    EXPECT_EQ(angebot(), (std::vector<std::int32_t>{CLng(z), CLng(z1)}));
    EXPECT_EQ(driver.boxCount(), 0) << meldungen();
}

} // namespace
} // namespace fq::test
