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

// The store guards the windows, not the file: one that cannot be checked is reported and the farm opens as one
// without password (until a new one is set), rather than being locked away for good. The farm counts as
// confirmed then, and the next start is not turned away to the master-data set.
TEST_F(KennwortTest, AStoreThatCannotBeReadIsReportedAndTheFarmOpensWithoutPassword)
{
    BetriebDatei = "Hof.0801";
    const QString merkdatei = folders.programFile("FQ.DAT");
    os::writeLineFile(merkdatei, "Hof.0801");
    for (const QString& speicher : {QString(), QString(200, QChar(0)), QStringLiteral("3xyzGeheim-alt"),
                                    QStringLiteral("$argon2id$kaputt")}) {
        SCOPED_TRACE(speicher.toStdString());
        driver.clearBoxes();
        KennwortVergessen();
        KennwortAbfragen(app(), "Hof.0801", speicher);
        EXPECT_EQ(beendet, 0);
        ASSERT_EQ(driver.boxCount(), 1);
        EXPECT_EQ(driver.lastBox().prompt, "Der Kennwortspeicher des Betriebes 'Hof' ist beschädigt und kann nicht "
                                           "gelesen werden.\n\nDer Betrieb wird wie ein Betrieb ohne Kennwort "
                                           "geöffnet, bis Sie ein neues Kennwort vergeben.");
        EXPECT_EQ(driver.lastBox().title, WarnTitel);
        EXPECT_TRUE(KennwortBestaetigt());
    }
    EXPECT_TRUE(beschriftungen.isEmpty());
    EXPECT_EQ(os::readLineFile(merkdatei).value_or(""), "Hof.0801");
}

// Only the password given for the current farm file counts; another farm, or the same one forgotten after a
// switch or a restore, is asked again.
TEST_F(KennwortTest, AGivenPasswordCountsForTheCurrentFarmOnly)
{
    const QString speicher = KennwortSpeicher("Geheim1");
    eingaben = {"Geheim1"};
    BetriebDatei = "Hof.0801";
    KennwortVergessen();
    EXPECT_FALSE(KennwortBestaetigt());
    KennwortAbfragen(app(), BetriebDatei, speicher);
    EXPECT_TRUE(KennwortBestaetigt());
    BetriebDatei = "Anderer.0801";
    EXPECT_FALSE(KennwortBestaetigt());
    BetriebDatei = "Hof.0801";
    EXPECT_TRUE(KennwortBestaetigt());
    KennwortVergessen();
    EXPECT_FALSE(KennwortBestaetigt());
    eingaben = {"falsch"};
    EXPECT_THROW(KennwortAbfragen(app(), BetriebDatei, speicher), ProgrammBeendet);
    EXPECT_FALSE(KennwortBestaetigt());
}

} // namespace
} // namespace fq::test
