// The main window's title, the About window and the shell's messages speak the language chosen at the start;
// German keeps its texts.

#include "ShellTestSupport.h"

#include "shell/logo.h"
#include "ui/Fensterwaechter.h"

#include <ostream>

namespace fq::test {
namespace {

// Each row pairs the language number that goes into SPRACHE.DAT with the texts expected on screen.
// The texts are UTF-8 bytes, so the test converts them with fromUtf8 before comparing umlauts and
// Hungarian letters.
struct Sprachfall {
    int sprache;
    const char* titel;
    const char* info;
    const char* programmversion;
    const char* systeminfo;
    const char* ok;
    const char* andereFenster;
};

// GoogleTest finds this overload through the namespace of Sprachfall; without it a failing case
// would be printed as raw bytes.
void PrintTo(const Sprachfall& f, std::ostream* os) { *os << "Sprache " << f.sprache; }

const Sprachfall Sprachfaelle[] = {
    {1, "Velmo Flurantis, Stammdatenbetrieb: Stammdaten allgemein", "Velmo-Flurantis - Info", "Programmversion",
     "&Systeminfo...", "&Ok",
     "Diese Funktion können Sie nur aufrufen, wenn alle anderen Fenster geschlossen sind."},
    {2, "Velmo Flurantis, Master-data set: Stammdaten allgemein", "Velmo-Flurantis - Info", "Program version",
     "&System info...", "&OK", "You can only call this function when all other windows are closed."},
    {5, "Velmo Flurantis, Törzsadatkészlet: Stammdaten allgemein", "Velmo-Flurantis - Információ", "Programverzió",
     "&Rendszerinfó...", "&OK", "Ez a funkció csak akkor hívható meg, ha minden más ablak be van zárva."},
};

class Shellsprachen : public ShellTest, public testing::WithParamInterface<Sprachfall> {
protected:
    // The start with the language file holding the case's language.
    MDI0& gestartet()
    {
        // The inherited started() writes "1" here, which would turn each case into German. The
        // number must be in place before start(), which otherwise asks for the language in a modal
        // window.
        os::writeLineFile(programFile(QStringLiteral("SPRACHE.DAT")), QString::number(GetParam().sprache));
        prepareMasterData();
        EXPECT_TRUE(start());
        return app().form<MDI0>();
    }
};

TEST_P(Shellsprachen, TitleAboutWindowAndGuardSpeakTheChosenLanguage)
{
    const Sprachfall& f = GetParam();
    MDI0& haupt = gestartet();
    EXPECT_EQ(haupt.caption(), QString::fromUtf8(f.titel));

    // Besides being checked itself, this loaded window is what the guard below finds open.
    logo& info = app().form<logo>();
    EXPECT_EQ(info.caption(), QString::fromUtf8(f.info));
    EXPECT_EQ(info.Label8.caption(), QString::fromUtf8(f.programmversion));
    EXPECT_EQ(info.cmdSysInfo.caption(), QString::fromUtf8(f.systeminfo));
    EXPECT_EQ(info.Command1.caption(), QString::fromUtf8(f.ok));

    const int vorher = driver.boxCount();
    EXPECT_EQ(AndereFensterOffen(app(), 0, nullptr), -1) << "the About window is open";
    // Counting from vorher ties the box to the guard call, and ASSERT stops before lastBox() could
    // read another one.
    ASSERT_EQ(driver.boxCount(), vorher + 1);
    EXPECT_EQ(driver.lastBox().prompt, QString::fromUtf8(f.andereFenster));
}

// Naming by language number instead of row index gives Sprache1, Sprache2 and Sprache5; a repeated
// number would clash.
INSTANTIATE_TEST_SUITE_P(Sprachen, Shellsprachen, testing::ValuesIn(Sprachfaelle),
                         [](const testing::TestParamInfo<Sprachfall>& i) { return "Sprache" + std::to_string(i.param.sprache); });

} // namespace
} // namespace fq::test
