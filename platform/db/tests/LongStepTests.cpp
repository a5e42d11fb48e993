// A long step's tick may itself run a statement (a window that reads its rows while it paints): that statement is
// not ticked, so that no tick ever runs inside another.

#include "DbFixture.h"

#include "testsupport/FremdeBetriebsdateien.h"

#include <algorithm>
#include <chrono>

namespace fq::test {

namespace {

using DbLongStep = DbFixture;

const QString Zaehlung = QStringLiteral("Select Sum(Wert) from Zahlen");

TEST_F(DbLongStep, ATickThatRunsStatementsIsNotTickedInsideThem)
{
    FremdAendern(path, QStringLiteral("CREATE TABLE Zahlen (Nr INTEGER PRIMARY KEY, Wert INTEGER); WITH RECURSIVE "
                                      "n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200000) INSERT INTO "
                                      "Zahlen SELECT i, i FROM n"));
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
    EXPECT_EQ(tiefste, 1);
}

} // namespace

} // namespace fq::test
