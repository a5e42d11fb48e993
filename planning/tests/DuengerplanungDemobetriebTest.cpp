// The sample farm's fertiliser plan "Düngerplanung Frühjahr 2026": it opens in its editor without a message and,
// saved unchanged, stays as shipped; both its lists print as preview, XLSX and PDF, the shopping list as its
// reference text.

#include "planning/Duengerplanung.h"
#include "planning/Planstatus.h"
#include "platform/runtime/Conversions.h"
#include "planning/tests/PlanlistenBerichteTest.h"

#include <gmock/gmock.h>

namespace fq::test {
namespace {

const QString Ausbringungsplan = QStringLiteral("Düngerplanung_Liste_Ausbringungsplan");
const QString Einkaufsliste = QStringLiteral("Düngerplanung_Liste_Einkaufsliste");

class DuengerplanungDemobetrieb : public PlanlistenBerichteTest {
protected:
    DuengerplanungDemobetrieb() : PlanlistenBerichteTest(Vorlage::Demobetrieb, {Ausbringungsplan, Einkaufsliste})
    {
        DuengerplanAufruf = DuengerplanModus = 0;
    }
    Duengerplanung& liste()
    {
        Form& f = FensterLaden(app(), QStringLiteral("Duengerplanung"));
        f.Show();
        auto& l = static_cast<Duengerplanung&>(f);
        l.cbojahr.setText(QStringLiteral("2026"));
        driver.chooseTab(l.tab0, Duengerplanung::SeitePlaene);
        return l;
    }
    // The plan's header and rows as stored, keys aside.
    std::vector<QString> gespeichert()
    {
        std::vector<QString> r;
        for (const QString& sql : {QStringLiteral("Select Status, nummer, bezeichnung, Jahr, datum, GW, ÖPUL, Anmerkung, "
                                                  "monatvon, monatbis from Düngerplan"),
                                   QStringLiteral("Select Status, Anbau, dünger, Jahr, datum, menge, preis, nummer, kz "
                                                  "from Düngerplandetails order by Anbau, nummer")}) {
            auto rs = db.openRecordset(sql);
            for (int i = 0; i < rs->RecordCount(); ++i) {
                rs->setAbsolutePosition(i);
                QStringList f;
                for (int c = 0; c < rs->FieldCount(); ++c)
                    f << CStr(Nz(rs->Fields(c).Value(), QStringLiteral("NULL")));
                r.push_back(f.join(u'|'));
            }
        }
        return r;
    }
};

TEST_F(DuengerplanungDemobetrieb, DerPlanOeffnetOhneMeldungUndBleibtGespeichertWieGeliefert)
{
    const std::vector<QString> vorher = gespeichert();
    ASSERT_EQ(vorher.size(), 11u);
    Duengerplanung& l = liste();
    ASSERT_EQ(l.grddpl.rowCount(), 1);
    EXPECT_EQ(l.grddpl.cellText(0, 1), QStringLiteral("Düngerplanung Frühjahr 2026"));
    driver.click(l.cmdEditieren);
    auto* e = app().loadedForm<DuengerplanungDetails>();
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->modell.schlaege.size(), 6u);
    for (int i = 0; i < e->grdschlaege.rowCount(); ++i) {
        e->grdschlaege.userChooseCell(i, 1);
        // Every shown line names its own fertiliser.
        EXPECT_EQ(CLng(Val(e->reihe(0).cboduenger.tag())), e->zeile(0).Posten) << i;
    }
    driver.click(e->cmdOK);
    EXPECT_EQ(app().loadedForm<DuengerplanungDetails>(), nullptr);
    EXPECT_EQ(driver.boxCount(), 0) << driver.lastBox().prompt.toStdString();
    EXPECT_EQ(gespeichert(), vorher);
}

TEST_F(DuengerplanungDemobetrieb, BeideListenAlsVorschauXlsxUndPdf)
{
    Duengerplanung& l = liste();
    ASSERT_EQ(l.grddpl.rowCount(), 1);
    listenDrucken(l, {Ausbringungsplan, Einkaufsliste}, QStringLiteral("Kalkammonsalpeter"));
}

// The shopping list matches its reference text line for line; FQ_REFERENZ_NEU=1 rewrites the reference instead.
// By hand from the shipped rows: "Kalkammonsalpeter 27 % N" 3.615 kg for 1.626,75 €.
TEST_F(DuengerplanungDemobetrieb, DieEinkaufslisteEntsprichtDemReferenztext)
{
    Duengerplanung& l = liste();
    driver.chooseListEntry(l.cboLLFilter, eintragIndex(l.cboLLFilter, Einkaufsliste));
    aktionWaehlen(l, 0);
    const QStringList texte = vorschautexte();
    for (const char* t : {"Kalkammonsalpeter 27 % N", "3.615,00", "1.626,75"})
        EXPECT_TRUE(texte.contains(QString::fromUtf8(t))) << t;
    referenzVergleichen(seitentext(), QStringLiteral("/planning/tests/Einkaufsliste_Duengerplanung_2026.txt"));
}

// The application plan heads each nutrient as its figure is, an oxide's share as the oxide's, on screen and in
// the PDF.
TEST_F(DuengerplanungDemobetrieb, DerAusbringungsplanBenenntDieOxideSeinerNaehrstoffe)
{
    Duengerplanung& l = liste();
    driver.chooseListEntry(l.cboLLFilter, eintragIndex(l.cboLLFilter, Ausbringungsplan));
    for (int aktion : {0, 5}) {
        SCOPED_TRACE(aktion);
        aktionWaehlen(l, aktion);
        const QStringList texte = ausgabetexte(aktion);
        const QString alles = QLatin1Char(' ') + texte.join(QLatin1Char(' ')) + QLatin1Char(' ');
        for (const char* kopf : {" N % ", " P2O5 % ", " K2O % ", " MgO % "})
            EXPECT_TRUE(alles.contains(QString::fromUtf8(kopf))) << kopf << "\n" << alles.toStdString();
        for (const char* kopf : {" P % ", " K % ", " Mg % "})
            EXPECT_FALSE(alles.contains(QString::fromUtf8(kopf))) << kopf;
    }
}

} // namespace
} // namespace fq::test
