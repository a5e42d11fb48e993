#include "BetriebeTestSupport.h"

#include "data/Betriebsdatei.h"
#include "data/Reorganisation.h"
#include "farms/rsichern.h"
#include "testsupport/OtherProcess.h"

#include <QTemporaryDir>

namespace fq::test {
namespace {

// Another running program has the farm "Hof" open; this one works on "Anderer". Nothing here may make "Hof"
// current, replace it, remove it or compact it under the other program: each refuses with 3051, and the file
// stays as it was.
class BelegungTest : public FarmsTest {
protected:
    BelegungTest()
    {
        hof = betrieb(QStringLiteral("Hof.0801"));
        betrieb(QStringLiteral("Anderer.0801"));
        BetriebDatei = QStringLiteral("Hof.0801");
        anderes = std::make_unique<OtherProcess>([] { BetriebBelegen(); });
        BetriebDatei = QStringLiteral("Anderer.0801");
        KennwortAbfragen(app(), BetriebDatei, KeinKennwort);
        vorher = os::readWholeFile(hof);
    }
    ~BelegungTest() override { anderes.reset(); }

    void unveraendert() const { EXPECT_EQ(os::readWholeFile(hof), vorher); }

    QString hof;
    QByteArray vorher;
    std::unique_ptr<OtherProcess> anderes;
};

TEST_F(BelegungTest, AFarmHeldByAnotherProgramIsNeitherOpenedNorReplacedNorRemoved)
{
    ASSERT_TRUE(anderes->started());
    Betriebe& f = betriebeOeffnen();
    ASSERT_EQ(driver.boxCount(), 0) << driver.lastBox().prompt.toStdString();

    // Switch: refused, the open farm stays.
    int eintrag = 0;
    while (eintrag < f.lstbetriebe.listCount() && f.lstbetriebe.list(eintrag) != QStringLiteral("Hof"))
        ++eintrag;
    ASSERT_LT(eintrag, f.lstbetriebe.listCount());
    driver.focus(f.lstbetriebe);
    driver.chooseListEntry(f.lstbetriebe, eintrag);
    ASSERT_EQ(driver.boxCount(), 1);
    EXPECT_TRUE(driver.lastBox().prompt.startsWith(QStringLiteral("Der Betrieb 'Hof' kann nicht geöffnet werden.")))
        << driver.lastBox().prompt.toStdString();
    EXPECT_TRUE(driver.lastBox().prompt.contains(QStringLiteral("von einem anderen laufenden Programm verwendet")));
    EXPECT_EQ(BetriebDatei, QStringLiteral("Anderer.0801"));
    EXPECT_EQ(f.lstbetriebe.list(f.lstbetriebe.listIndex()), QStringLiteral("Anderer"));
    EXPECT_EQ(f.txtbetriebname.text(), QStringLiteral("Anderer"));

    // Restore over it.
    QTemporaryDir ablage;
    const QString kopie = os::joinPath(ablage.path(), QStringLiteral("Hof.0801"));
    betriebAnlegen(kopie, QStringLiteral("Hof"));
    driver.clearBoxes();
    driver.onModal(QStringLiteral("rsichern"), [&](Form& fenster) {
        auto& r = static_cast<rsichern&>(fenster);
        driver.editText(r.txtpfad, kopie);
        driver.click(r.cmdOK);
        if (r.loaded())
            driver.click(r.cmdAbbrechen);
    });
    driver.click(f.cmdruecksichern);
    ASSERT_GE(driver.boxCount(), 1);
    EXPECT_TRUE(driver.boxes()[0].prompt.startsWith(QStringLiteral("Fehler 3051 beim Rücksichern der Daten.")))
        << driver.boxes()[0].prompt.toStdString();
    unveraendert();

    // Delete it.
    driver.clearBoxes();
    eintrag = 0;
    while (eintrag < f.lstbetriebe.listCount() && f.lstbetriebe.list(eintrag) != QStringLiteral("Hof"))
        ++eintrag;
    f.lstbetriebe.setListIndex(eintrag);
    driver.answer({msg::Yes, msg::Yes});
    driver.click(f.cmdbetriebloeschen);
    EXPECT_TRUE(driver.lastBox().prompt.contains(QStringLiteral("von einem anderen laufenden Programm verwendet")))
        << driver.lastBox().prompt.toStdString();
    EXPECT_TRUE(QFileInfo::exists(hof));
    unveraendert();
}

TEST_F(BelegungTest, AFarmHeldByAnotherProgramIsNotReorganised)
{
    ASSERT_TRUE(anderes->started());
    BetriebDatei = QStringLiteral("Hof.0801");
    std::int16_t abgebrochen = 0;
    BetriebReorganisieren(app(), abgebrochen);
    EXPECT_EQ(abgebrochen, 1);
    EXPECT_TRUE(boxtexte().join(QLatin1Char('|')).contains(QStringLiteral("von einem anderen laufenden Programm")))
        << boxtexte().join(QLatin1Char('|')).toStdString();
    unveraendert();
}

} // namespace
} // namespace fq::test
