// A missing item of the plant-protection record opens, on the sample farm, the window where it is completed: the
// product's, the crop's and the field piece's master-data windows on the row of the use, the cropping-record editor
// on the use's plot for the plot's number, the measure editor on the use's measure for its start time and its
// growth stage.

#include "app/Programm.h"
#include "cropplan/Anbauplan.h"
#include "cropplan/AnbauplanDetails.h"
#include "farms/Betriebe.h"
#include "masterdata/frmFeldstuecke.h"
#include "masterdata/frmKulturen.h"
#include "masterdata/frmPflanzenschutzmittel.h"
#include "masterdata/tests/StammdatenTest.h"
#include "measures/Massnahmen.h"
#include "measures/MassnahmenDetails.h"
#include "platform/runtime/Conversions.h"
#include "reports/records/AusPflanzenschutz.h"
#include "shell/Fensterverzeichnis.h"
#include "ui/Globals.h"

using namespace Qt::StringLiterals;

namespace fq::test {
namespace {

class Pflanzenschutzergaenzung : public StammdatenTest {
protected:
    Pflanzenschutzergaenzung() : StammdatenTest(Vorlage::Demobetrieb) { ProgrammEinrichten(); }
    ~Pflanzenschutzergaenzung() override { AngemeldeteFenster().clear(); }

    // A use of the farm: the latest plant-protection line's measure row with its product, crop and field piece,
    // none of them the first row of its table, so that finding the row is seen.
    PsmEintrag einsatz()
    {
        auto rs = db.openRecordset(QStringLiteral(
            "SELECT m.Lnummer, m.kultur, m.feldstück, l.pflschm, m.anbau FROM Maßnahmenpflschm l INNER JOIN Maßnahmen m ON "
            "l.Maßnahme = m.Lnummer ORDER BY m.datum DESC, l.Lnummer DESC"));
        PsmEintrag e;
        e.massnahme = CLng(rs->Fields(0).Value());
        e.kulturschluessel = CLng(rs->Fields(1).Value());
        e.feldstueckschluessel = CLng(rs->Fields(2).Value());
        e.mittelschluessel = CLng(rs->Fields(3).Value());
        e.anbau = CLng(rs->Fields(4).Value());
        return e;
    }

    template <class F> Variant gezeigteZeile()
    {
        F* f = app().loadedForm<F>();
        EXPECT_NE(f, nullptr);
        if (!f || !f->datListe.hasRecordset())
            return Variant::null();
        return f->datListe.recordset().Fields(QStringLiteral("Lnummer")).Value();
    }
};

TEST_F(Pflanzenschutzergaenzung, EachMissingItemOpensTheWindowWhereItIsCompletedOnItsRow)
{
    ASSERT_TRUE(PflanzenschutzErgaenzen());
    const PsmEintrag e = einsatz();
    ASSERT_GT(e.massnahme, 0);

    PflanzenschutzErgaenzen()(app(), psmfehlt::Zulassungsnummer, e);
    EXPECT_EQ(CLng(gezeigteZeile<frmPflanzenschutzmittel>()), e.mittelschluessel);
    EXPECT_TRUE(app().loadedForm<frmPflanzenschutzmittel>()->control(u"txtPflanzenschutzmittelRegisternummer"_s)->hasFocus())
        << "the caret stands in the number the record lacks";
    PflanzenschutzErgaenzen()(app(), psmfehlt::EppoCode, e);
    EXPECT_EQ(CLng(gezeigteZeile<frmKulturen>()), e.kulturschluessel);
    EXPECT_EQ(app().loadedForm<frmPflanzenschutzmittel>(), nullptr) << "the hub shows one window at a time";
    PflanzenschutzErgaenzen()(app(), psmfehlt::Antragsnummer, e);
    EXPECT_EQ(CLng(gezeigteZeile<frmFeldstuecke>()), e.feldstueckschluessel);
    EXPECT_EQ(driver.boxCount(), 0) << (driver.boxCount() ? driver.lastBox().prompt.toStdString() : "");

    for (unsigned fehlt : {psmfehlt::Uhrzeit, psmfehlt::Stadium}) {
        SCOPED_TRACE(fehlt);
        PflanzenschutzErgaenzen()(app(), fehlt, e);
        MassnahmenDetails* editor = app().loadedForm<MassnahmenDetails>();
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(editor->visible());
        EXPECT_EQ(editor->massnahme.MassnahmeLnummer, e.massnahme);
        if (fehlt == psmfehlt::Uhrzeit)
            EXPECT_TRUE(editor->txtUhrzeit.hasFocus()) << "the caret stands in \"Beginn\"";
        EXPECT_EQ(driver.boxCount(), 0) << (driver.boxCount() ? driver.lastBox().prompt.toStdString() : "");
        editor->Unload();
    }
}

// A use without its professional user opens the farm window, modal as from the menu, with the caret in the farm's
// plant-protection user; a later opening of the window puts it into the farm's name again.
TEST_F(Pflanzenschutzergaenzung, AUseWithoutItsUserOpensTheFarmWindowOnTheUser)
{
    BetriebVorhanden = 1;
    bool gezeigt = false;
    driver.onModal(QStringLiteral("Betriebe"), [&](Form& f) {
        gezeigt = true;
        auto& betriebe = static_cast<Betriebe&>(f);
        EXPECT_EQ(betriebe.tabbetriebe.currentTab(), 0);
        EXPECT_TRUE(betriebe.feld(QStringLiteral("Anwender")).hasFocus()) << "the caret stands in the user";
        f.Unload();
    });
    PflanzenschutzErgaenzen()(app(), psmfehlt::Anwender, einsatz());
    EXPECT_TRUE(gezeigt);
    EXPECT_EQ(driver.boxCount(), 0) << (driver.boxCount() ? driver.lastBox().prompt.toStdString() : "");

    driver.onModal(QStringLiteral("Betriebe"), [&](Form& f) {
        EXPECT_TRUE(static_cast<Betriebe&>(f).txtbetriebname.hasFocus());
        f.Unload();
    });
    app().form<Betriebe>().Show(ShowMode::Modal);
}

// The plan list stands on another year, with a name filter that hides every row: the plot's number opens the
// editor all the same, on the use's plot, its year and variant chosen and the filter gone.
TEST_F(Pflanzenschutzergaenzung, APlotWithoutItsNumberOpensTheCroppingRecordEditorOnThatPlot)
{
    const PsmEintrag e = einsatz();
    ASSERT_GT(e.anbau, 0);
    auto zeile = db.openRecordset(QStringLiteral("SELECT Jahr, MFASchlagnummer FROM Anbau WHERE Lnummer = ?"), {e.anbau});
    const std::int32_t jahr = CLng(zeile->Fields(0).Value());
    Anbauplan& plan = app().form<Anbauplan>();
    plan.Show();
    for (int i = 0; i < plan.cbojahr.listCount(); ++i)
        if (plan.cbojahr.itemData(i) == jahr - 1)
            plan.cbojahr.setListIndex(i);
    plan.chkHauptfrucht.setValue(0);
    plan.grdAnbauplan.setFilterText(1, QStringLiteral("keinSolcherName"));
    plan.Anzeige();
    ASSERT_NE(plan.aktuellerSchluessel(), e.anbau);

    PflanzenschutzErgaenzen()(app(), psmfehlt::Schlagnummer, e);
    AnbauplanDetails* editor = app().loadedForm<AnbauplanDetails>();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->visible());
    EXPECT_EQ(plan.gewaehltesJahrWert(), jahr);
    EXPECT_EQ(plan.aktuellerSchluessel(), e.anbau);
    EXPECT_EQ(plan.chkHauptfrucht.value(), 1);
    EXPECT_EQ(plan.grdAnbauplan.filterText(1), QString());
    EXPECT_EQ(CLng(editor->txtMFASchlagnummer.value()), CLng(zeile->Fields(1).Value()));
    EXPECT_TRUE(editor->txtMFASchlagnummer.hasFocus()) << "the caret stands in the number the record lacks";
    EXPECT_EQ(driver.boxCount(), 0) << (driver.boxCount() ? driver.lastBox().prompt.toStdString() : "");
    editor->Unload();
}

} // namespace
} // namespace fq::test
