#include "BetriebeTestSupport.h"

#include "data/Betriebsdatei.h"
#include "data/Reorganisation.h"
#include "farms/rsichern.h"
#include "testsupport/OtherProcess.h"

#include <QTemporaryDir>

namespace fq::test {
namespace {

// What holds the farm "Hof" for this program.
enum class Halter {
    AnotherProgram,   // another running program has it open
    DanglingLink,     // a link stands at the name of its lock, to nowhere
    LinkToAFile,      // a link stands at the name of its lock, to a file of the user
};

// Another running program has the farm "Hof" open, or a link stands at the name of its lock, which is as good
// as held and never followed; this program works on "Anderer". Nothing here may make "Hof" current, replace it,
// remove it or compact it: each refuses with 3051, the message of a farm in use, and the file stays as it was,
// as does whatever the link points to.
class BelegungTest : public FarmsTest, public ::testing::WithParamInterface<Halter> {
protected:
    BelegungTest()
    {
        hof = betrieb(QStringLiteral("Hof.0801"));
        betrieb(QStringLiteral("Anderer.0801"));
        if (GetParam() == Halter::AnotherProgram) {
            BetriebDatei = QStringLiteral("Hof.0801");
            anderes = std::make_unique<OtherProcess>([] { BetriebBelegen(); });
        } else {
            linkziel = os::joinPath(anderswo.path(), QStringLiteral("Notizen.txt"));
            if (GetParam() == Halter::LinkToAFile)
                os::writeFileAtomically(linkziel, "notiert");
            verlinkt = QFile::link(linkziel, Sperrdatei(hof));
        }
        BetriebDatei = QStringLiteral("Anderer.0801");
        KennwortAbfragen(app(), BetriebDatei, KeinKennwort);
        vorher = os::readWholeFile(hof);
    }
    ~BelegungTest() override { anderes.reset(); }

    bool gehalten() const { return anderes ? anderes->started() : verlinkt; }

    void unveraendert() const
    {
        EXPECT_EQ(os::readWholeFile(hof), vorher);
        if (GetParam() == Halter::AnotherProgram)
            return;
        EXPECT_TRUE(QFileInfo(Sperrdatei(hof)).isSymLink()) << "the link stays where it is";
        if (GetParam() == Halter::DanglingLink)
            EXPECT_FALSE(QFileInfo::exists(linkziel)) << "nothing is made where the link points";
        else
            EXPECT_EQ(os::readWholeFile(linkziel), QByteArray("notiert"));
    }

    QString hof;
    QByteArray vorher;
    std::unique_ptr<OtherProcess> anderes;
    QTemporaryDir anderswo;
    QString linkziel;
    bool verlinkt = false;
};

std::string halterName(Halter halter)
{
    switch (halter) {
    case Halter::AnotherProgram:
        return "AnotherProgram";
    case Halter::DanglingLink:
        return "DanglingLinkAtItsLock";
    case Halter::LinkToAFile:
        return "LinkToAFileAtItsLock";
    }
    return {};
}

void PrintTo(Halter halter, std::ostream* os)
{
    *os << halterName(halter);
}

INSTANTIATE_TEST_SUITE_P(Halter, BelegungTest,
                         ::testing::Values(Halter::AnotherProgram, Halter::DanglingLink, Halter::LinkToAFile),
                         [](const ::testing::TestParamInfo<Halter>& info) { return halterName(info.param); });

TEST_P(BelegungTest, AHeldFarmIsNeitherOpenedNorReplacedNorRemoved)
{
    ASSERT_TRUE(gehalten());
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

TEST_P(BelegungTest, AHeldFarmIsNotReorganised)
{
    ASSERT_TRUE(gehalten());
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
