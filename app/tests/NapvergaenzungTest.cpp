// A missing item of the whole-farm nitrogen record opens, on the sample farm, the window where it is completed: the
// cropping-record editor on the plot, on its page "Kalkulationsdaten", for its yield level, and for a harvest where the
// plot has no harvest line, the measure editor on the harvest measure for the weighing slip of its line and, with
// the caret in the line's quantity, for the weighed quantity, the crops window on the crop for its row of the law's
// table of maxima.

#include "app/Programm.h"
#include "cropplan/Anbauplan.h"
#include "cropplan/AnbauplanDetails.h"
#include "masterdata/frmKulturen.h"
#include "masterdata/tests/StammdatenTest.h"
#include "measures/MassnahmenDetails.h"
#include "platform/runtime/Conversions.h"
#include "reports/records/AusNapvAufzeichnung.h"
#include "shell/Fensterverzeichnis.h"

using namespace Qt::StringLiterals;

namespace fq::test {
namespace {

class Napvergaenzung : public StammdatenTest {
protected:
    Napvergaenzung() : StammdatenTest(Vorlage::Demobetrieb) { ProgrammEinrichten(); }
    ~Napvergaenzung() override { AngemeldeteFenster().clear(); }

    // A plot of the farm with a harvest line: its cropping record and the line's measure row, not the first of
    // the farm's harvests, so that finding the row is seen.
    NaLuecke geernteterSchlag()
    {
        auto rs = db.openRecordset(u"SELECT m.anbau, m.Lnummer FROM Maßnahmenerntegüter e INNER JOIN Maßnahmen m ON "
                                   "e.Maßnahme = m.Lnummer ORDER BY m.datum DESC, e.Lnummer DESC"_s);
        NaLuecke l;
        l.anbau = CLng(rs->Fields(0).Value());
        l.massnahme = CLng(rs->Fields(1).Value());
        return l;
    }
};

TEST_F(Napvergaenzung, EachMissingItemOpensTheWindowWhereItIsCompleted)
{
    ASSERT_TRUE(NapvErgaenzen());
    const NaLuecke l = geernteterSchlag();
    ASSERT_GT(l.massnahme, 0);

    // The harvest measure: for the slip's number, and for the weighed quantity with the caret in its line's.
    for (unsigned fehlt : {nafehlt::Wiegeschein, nafehlt::Erntemenge}) {
        SCOPED_TRACE(fehlt);
        NapvErgaenzen()(app(), fehlt, l);
        MassnahmenDetails* massnahme = app().loadedForm<MassnahmenDetails>();
        ASSERT_NE(massnahme, nullptr);
        EXPECT_TRUE(massnahme->visible());
        EXPECT_EQ(massnahme->massnahme.MassnahmeLnummer, l.massnahme);
        EXPECT_EQ(driver.boxCount(), 0) << (driver.boxCount() ? driver.lastBox().prompt.toStdString() : "");
        if (fehlt == nafehlt::Erntemenge) {
            bool aufErnte = false;
            for (int r = 0; r < MassnahmenDetails::KOSTENZEILEN; ++r) {
                const Kostenreihe& reihe = massnahme->kosten(r);
                if (massnahme->activeControl() == &reihe.txtEinheitHa || massnahme->activeControl() == &reihe.txtEinheitSchlag)
                    aufErnte = massnahme->massnahme.Kostenzeilen[std::size_t(massnahme->kostenblock().eintrag(r) + 1)].Block == 5;
            }
            EXPECT_TRUE(aufErnte) << "the caret is not in the harvest line's quantity";
        }
        massnahme->Unload();
    }

    // A plot without a harvest line has only its cropping record to open.
    NaLuecke ohneErnte = l;
    ohneErnte.massnahme = 0;
    for (const auto& [fehlt, luecke] : {std::pair{nafehlt::Ertragslage, l}, std::pair{nafehlt::Erntemenge, ohneErnte}}) {
        SCOPED_TRACE(fehlt);
        NapvErgaenzen()(app(), fehlt, luecke);
        AnbauplanDetails* schlag = app().loadedForm<AnbauplanDetails>();
        ASSERT_NE(schlag, nullptr);
        EXPECT_TRUE(schlag->visible());
        EXPECT_EQ(app().form<Anbauplan>().aktuellerSchluessel(), l.anbau);
        EXPECT_EQ(driver.boxCount(), 0) << (driver.boxCount() ? driver.lastBox().prompt.toStdString() : "");
        if (fehlt == nafehlt::Ertragslage) {
            // The yield level follows the expected harvest quantity: its page and field, not the first page.
            EXPECT_EQ(schlag->tabArbeitskraefte.currentTab(), 4);
            EXPECT_EQ(schlag->activeControl(), &schlag->txtMenge);
        }
        schlag->Unload();
    }

    NaLuecke ohneZeile = l;
    ohneZeile.kulturschluessel = CLng(db.openRecordset(u"SELECT Lnummer FROM Kulturen WHERE nummer = 7"_s)->Fields(0).Value());
    NapvErgaenzen()(app(), nafehlt::Obergrenzenzeile, ohneZeile);
    frmKulturen* kulturen = app().loadedForm<frmKulturen>();
    ASSERT_NE(kulturen, nullptr);
    EXPECT_TRUE(kulturen->visible());
    EXPECT_EQ(kulturen->txtBezeichnung.text(), u"Hafer"_s);
    EXPECT_EQ(driver.boxCount(), 0) << (driver.boxCount() ? driver.lastBox().prompt.toStdString() : "");
}

} // namespace
} // namespace fq::test
