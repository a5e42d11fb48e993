#include "DatenTestSupport.h"

#include "data/Kennwort.h"

namespace fq::test {
namespace {

class KennwortTest : public DatenTest {
protected:
    KennwortTest()
    {
        Dienste().kennwortEingabe = [this](Application&, const QString& beschriftung,
                                           const std::function<bool(const QString&)>& istKennwort) {
            beschriftungen << beschriftung;
            for (const QString& eingabe : eingaben)
                if (istKennwort(eingabe))
                    return true;
            return false;
        };
    }

    QStringList beschriftungen;   // one per prompt shown
    QStringList eingaben;         // what the user types, attempt by attempt
};

TEST_F(KennwortTest, TheStoreHoldsASaltedHashNeverThePassword)
{
    const QString a = KennwortSpeicher("Geheim1");
    const QString b = KennwortSpeicher("Geheim1");
    EXPECT_NE(a, b);
    EXPECT_FALSE(a.contains("Geheim1"));
    EXPECT_LE(a.size(), 200);
    EXPECT_TRUE(KennwortPasst(a, "Geheim1"));
    EXPECT_TRUE(KennwortPasst(b, "Geheim1"));
    EXPECT_FALSE(KennwortPasst(a, "geheim1"));
    EXPECT_FALSE(KennwortPasst(a, "Geheim1 "));
    EXPECT_EQ(KennwortSpeicher(""), KeinKennwort);
    EXPECT_EQ(KeinKennwort.size(), 10);
    EXPECT_FALSE(KennwortPasst(KeinKennwort, ""));
}

TEST_F(KennwortTest, AFarmWithoutPasswordOpensWithoutPrompt)
{
    // The field is fixed-width: the marker may come padded.
    KennwortAbfragen(app(), "Hof.0801", KeinKennwort + QString(190, QLatin1Char(' ')));
    EXPECT_TRUE(beschriftungen.isEmpty());
    EXPECT_EQ(beendet, 0);
}

TEST_F(KennwortTest, TheRightPasswordLetsTheStartGoOn)
{
    eingaben = {"falsch", "Geheim1"};
    KennwortAbfragen(app(), "Meier Hof.0801", KennwortSpeicher("Geheim1") + QString(50, QChar(0)));
    EXPECT_EQ(beschriftungen, QStringList({" Betrieb: Meier Hof"}));
    EXPECT_EQ(beendet, 0);
    EXPECT_EQ(driver.boxCount(), 0);
}

TEST_F(KennwortTest, APromptWithoutTheRightPasswordEndsTheProgram)
{
    eingaben = {"GEHEIM1", "geheim1"};
    EXPECT_THROW(KennwortAbfragen(app(), "Hof.0801", KennwortSpeicher("Geheim1")), ProgrammBeendet);
    EXPECT_EQ(beendet, 1);
    EXPECT_EQ(os::readLineFile(folders.programFile("Status.dat")).value_or(""), "0");
}

TEST_F(KennwortTest, WithoutAPromptAProtectedFarmIsNotOpened)
{
    Dienste().kennwortEingabe = nullptr;
    EXPECT_THROW(KennwortAbfragen(app(), "Hof.0801", KennwortSpeicher("Geheim1")), ProgrammBeendet);
}

TEST_F(KennwortTest, AStoreThatCannotBeReadIsNeverNoPassword)
{
    for (const QString& speicher : {QString(), QString(200, QChar(0)), QStringLiteral("3xyzGeheim-alt"),
                                    QStringLiteral("$argon2id$kaputt")}) {
        driver.clearBoxes();
        beendet = 0;
        EXPECT_THROW(KennwortAbfragen(app(), "Hof.0801", speicher), ProgrammBeendet);
        EXPECT_EQ(beendet, 1);
        ASSERT_EQ(driver.boxCount(), 1);
        EXPECT_EQ(driver.lastBox().prompt, "Das Kennwort des Betriebes 'Hof' kann nicht gelesen werden: der "
                                           "Kennwortspeicher ist beschädigt.\n\nLeider muss das Programm beendet "
                                           "werden.");
        EXPECT_EQ(driver.lastBox().title, FehlerTitel);
    }
    EXPECT_TRUE(beschriftungen.isEmpty());
    EXPECT_EQ(os::readLineFile(folders.programFile("FQ.DAT")).value_or(""), "Stammdaten allgemein.0800");
}

} // namespace
} // namespace fq::test
