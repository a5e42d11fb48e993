// The takeover window in the language chosen at the start: its captions, the question for each old farm, the
// closing summary and the program's end speak that language, and German as they always did.

#include "takeover/tests/UebernahmeTest.h"

#include "takeover/UeberFQ.h"
#include "ui/Globals.h"

namespace fq::test {
namespace {

struct Sprachfall {
    const char* name;
    std::int16_t sprache;
    const char* titel;
    const char* betriebe;      // the frame of the farm list
    const char* betrieb;       // the status line's caption of the farm
    const char* frage;         // the question's first line
    const char* uebernehmen;   // the question's last line
    const char* uebernommen;   // the summary's first line, for the farm "Hof %2"
    const char* fertig;        // the end of the run
};

void PrintTo(const Sprachfall& fall, std::ostream* out) { *out << fall.name; }

const Sprachfall Faelle[] = {
    {"Deutsch", 1, "Datenübernahme Velmo-Flurantis 2009", "Vorhandene Betriebe", " Betrieb:",
     "Vorhandener Betrieb in der alten Version:", "Übernehmen?", "Der Betrieb 'Hof %2' ist übernommen: Hof 2.0801",
     "Keine weiteren Betriebe im Ordner vorhanden, das Programm wird nun beendet."},
    {"English", 2, "Data takeover Velmo-Flurantis 2009", "Existing farms", " Farm:", "Farm found in the old version:",
     "Take over?", "The farm 'Hof %2' has been taken over: Hof 2.0801",
     "No more farms in the folder, the program will now end."},
    {"Magyar", 5, "Adatátvétel Velmo-Flurantis 2009", "Meglévő gazdaságok", " Gazdaság:",
     "A régi verzióban található gazdaság:", "Átveszi?", "A(z) 'Hof %2' gazdaság átvétele megtörtént: Hof 2.0801",
     "A mappában nincs több gazdaság, a program most bezárul."},
};

class SprachenTest : public UebernahmeTest, public ::testing::WithParamInterface<Sprachfall> {
protected:
    SprachenTest() { Sprache = GetParam().sprache; }
    static QString s(const char* text) { return QString::fromUtf8(text); }
};

TEST_P(SprachenTest, TheTakeoverSpeaksTheChosenLanguage)
{
    const Sprachfall& fall = GetParam();
    UeberFQ& f = fenster();
    EXPECT_EQ(f.caption(), s(fall.titel));
    EXPECT_EQ(f.fraBetriebe.caption(), s(fall.betriebe));
    EXPECT_EQ(f.panbetriebtext.caption(), s(fall.betrieb));

    // A "%2" in the farm's name stays as it is in the summary that names the farm and its file.
    altSchreiben(QStringLiteral("FQ100001.MDB"), Altbetrieb(QStringLiteral("Hof %2")));
    EXPECT_TRUE(uebernehmen({msg::Yes, msg::OK, msg::OK}));
    ASSERT_EQ(driver.boxes().size(), 3u);
    EXPECT_TRUE(driver.boxes()[0].prompt.startsWith(s(fall.frage) + QStringLiteral("\n\nFQ100001.MDB\n")))
        << driver.boxes()[0].prompt.toStdString();
    EXPECT_TRUE(driver.boxes()[0].prompt.endsWith(QStringLiteral("\n\n") + s(fall.uebernehmen)))
        << driver.boxes()[0].prompt.toStdString();
    EXPECT_EQ(driver.boxes()[1].prompt.section(QStringLiteral("\n\n"), 0, 0), s(fall.uebernommen));
    EXPECT_EQ(driver.boxes()[2].prompt, s(fall.fertig));
}

INSTANTIATE_TEST_SUITE_P(Sprachen, SprachenTest, ::testing::ValuesIn(Faelle),
                         [](const ::testing::TestParamInfo<Sprachfall>& info) { return std::string(info.param.name); });

} // namespace
} // namespace fq::test
