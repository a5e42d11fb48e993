// A long step's tick only repaints: in a test build a statement that starts while it runs (a window that reads its
// rows while it paints) ends the process, naming the statement. The program without that switch runs it, not
// ticked, so that no tick ever runs inside another.

#include "DbFixture.h"

#include "testsupport/FremdeBetriebsdateien.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>

namespace fq::test {

namespace {

using DbLongStep = DbFixture;

const QString Zaehlung = QStringLiteral("Select Sum(Wert) from Zahlen");

void zahlenFuellen(const QString& path)
{
    FremdAendern(path, QStringLiteral("CREATE TABLE Zahlen (Nr INTEGER PRIMARY KEY, Wert INTEGER); WITH RECURSIVE "
                                      "n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200000) INSERT INTO "
                                      "Zahlen SELECT i, i FROM n"));
}

TEST_F(DbLongStep, AStatementStartedWhileTheTickPaintsFailsATestBuild)
{
    zahlenFuellen(path);
    // The dying child runs this test alone in a process of its own: the parent's connections and threads stay out.
    const std::string stil = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto imSchritt = [&](const std::function<void(const Database&)>& malen) {
        const Database eigene = Database::open(path, OpenOptions{.readOnly = true, .separateConnection = true});
        bool getickt = false;
        const auto voriger = LongStep::setTick([&] {
            getickt = true;
            malen(eigene);
        });
        {
            const LongStep lang;
            while (!getickt)
                db.openRecordset(Zaehlung);
        }
        LongStep::setTick(voriger);
    };
    // The message names the statement: here the connection's look at the schema before the query.
    EXPECT_DEATH(imSchritt([](const Database& eigene) { eigene.openRecordset(Zaehlung); }),
                 "A statement started while a long step's tick painted: [A-Za-z]");
    GTEST_FLAG_SET(death_test_style, stil);
    // A tick that only paints passes.
    imSchritt([](const Database&) {});
}

TEST_F(DbLongStep, ATickThatRunsStatementsIsNotTickedInsideThem)
{
    zahlenFuellen(path);
    // The program's behaviour, without the test build's switch.
    const bool verboten = LongStep::forbidStatementsInTicks(false);
    // The engine lets nothing run on the statement's own connection inside it: the tick's reads go through one of
    // their own, whose statements call the same handler.
    const Database eigene = Database::open(path, OpenOptions{.readOnly = true, .separateConnection = true});
    int tiefe = 0;
    int tiefste = 0;
    int ticks = 0;
    const auto voriger = LongStep::setTick([&] {
        tiefste = std::max(tiefste, ++tiefe);
        // Statements for longer than two ticks' time, once: a tick that takes longer than the ticks' interval is
        // followed by the next at once.
        const bool erster = ticks++ == 0;
        const auto beginn = std::chrono::steady_clock::now();
        while (erster && std::chrono::steady_clock::now() - beginn < std::chrono::milliseconds(120))
            eigene.openRecordset(Zaehlung);
        --tiefe;
    });
    {
        const LongStep lang;
        while (ticks == 0)
            db.openRecordset(Zaehlung);
    }
    LongStep::setTick(voriger);
    LongStep::forbidStatementsInTicks(verboten);
    EXPECT_EQ(tiefste, 1);
}

} // namespace

} // namespace fq::test
