#include "DbFixture.h"
#include "OddJournals.h"

#include "platform/os/FileSystem.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/tests/TableTextSource.h"
#include "testsupport/KilledWriter.h"
#include "testsupport/OtherProcess.h"

#include <QDir>
#include <QFileInfo>

namespace fq::test {
namespace {

using namespace std::chrono_literals;

// What lies at a journal's name may change while the farm is open: the engine looks there again at every reading
// and writing and opens what it finds, so that a pipe kept the next step waiting for ever and a folder, a link or
// a socket failed it with a disk error that named neither. Each step runs in a child with a time limit, on a farm
// the child opened and read before the odd file came: refused at once with the message that names the file, the
// farm as it was.
TEST_F(DbFixture, AnOddFileThatComesBesideAnOpenFarmIsRefusedAtTheNextStepAndNamed)
{
    db.close();
    const QString elsewhere = folders.dataFile(QStringLiteral("Anderswo"));
    QFile(elsewhere).open(QIODevice::WriteOnly);
    // The write-ahead log of a file another tool left in that mode, which the engine looks for at every reading.
    const QString besides[] = {os::journalFileOf(path), path + QStringLiteral("-wal")};
    struct Schritt {
        const char* what;
        std::function<void(const QString& beside, const OddJournal& art)> run;
        bool beginsAReading = true;   // where the engine looks at both names; within a transaction at its journal
    };
    const auto put = [&](const QString& beside, const OddJournal& art) {
        if (!art.put(beside, elsewhere))
            throw std::runtime_error("nothing put");
    };
    const Schritt schritte[] = {
        {"a write of one row",
         [&](const QString& beside, const OddJournal& art) {
             put(beside, art);
             addRow(QStringLiteral("Maßnahmen"), {{"Nummer", 3}, {"anbau", 2}, {"Menge", 1.0}});
         }},
        {"a write of 2 MB",
         [&](const QString& beside, const OddJournal& art) {
             put(beside, art);
             addRow(QStringLiteral("Kulturen"), {{"Nummer", 12}, {"Anmerkung", QString(2 << 20, u'x')}});
         }},
        {"a read",
         [&](const QString& beside, const OddJournal& art) {
             put(beside, art);
             db.openRecordset(QStringLiteral("Select * from Anbau"))->Fields(0).Value();
         }},
        // The engine holds the file for the rest of a transaction that has read, and opens the journal at its first
        // write.
        {"the first write of a transaction that has read",
         [&](const QString& beside, const OddJournal& art) {
             db.beginTrans();
             db.openRecordset(QStringLiteral("Select * from Anbau"))->Fields(0).Value();
             put(beside, art);
             addRow(QStringLiteral("Maßnahmen"), {{"Nummer", 3}, {"anbau", 2}, {"Menge", 1.0}});
         },
         false},
    };
    const QStringList rows = rowsOfEveryTable(path);
    for (const QString& beside : besides) {
        SCOPED_TRACE(beside.toStdString());
        for (const OddJournal& art : oddJournals) {
            SCOPED_TRACE(art.what);
            for (const Schritt& schritt : schritte) {
                if (!schritt.beginsAReading && beside != besides[0])
                    continue;
                SCOPED_TRACE(schritt.what);
                const std::optional<QString> answer = answerInChild(
                    [&] {
                        // A connection of the child's own: one of the test process is no use after the fork.
                        db = Database::open(path, OpenOptions{.separateConnection = true});
                        db.openRecordset(QStringLiteral("Select * from Kulturen"))->Fields(0).Value();
                        try {
                            schritt.run(beside, art);
                        } catch (const RuntimeError& e) {
                            return QString::number(e.number()) + QStringLiteral(": ") + e.description();
                        }
                        return QStringLiteral("done");
                    },
                    1s);
                EXPECT_EQ(answer.value_or(QStringLiteral("no answer within a second")), QStringLiteral("%1: Neben der Datenbank %2 liegt an der Stelle ihres Journals %3 %4. "
                                                  "Entfernen Sie bitte %3; erst dann kann die Datenbank verwendet "
                                                  "werden")
                                       .arg(err::PathFileAccessError)
                                       .arg(path, beside, QString::fromUtf8(art.named)));
                EXPECT_EQ(kindAt(beside), art.kind) << "left where it is";
                ASSERT_TRUE(removeOdd(beside));
                EXPECT_EQ(errorOf([&] { Database::checkIntegrity(path); }), 0);
                EXPECT_EQ(rowsOfEveryTable(path), rows);
            }
        }
    }
    EXPECT_TRUE(QFileInfo::exists(elsewhere)) << "a link is never followed to what it names";
}

// The refusal speaks the program's language, as every text of the platform does.
TEST_F(DbFixture, TheRefusalOfAnOddJournalSpeaksTheProgramsLanguage)
{
    db.close();
    const QString journal = os::journalFileOf(path);
    ASSERT_TRUE(QDir().mkdir(journal));
    const test::TableTextSource hungarian(5);
    try {
        Database::open(path).openRecordset(QStringLiteral("Select * from Kulturen"));
        ADD_FAILURE() << "no refusal";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::PathFileAccessError);
        EXPECT_EQ(e.description(), QStringLiteral("A(z) %1 adatbázis mellett a naplója (%2) helyén %3 található. Kérjük, "
                                                  "távolítsa el ezt: %2; csak ezután használható az adatbázis")
                                       .arg(path, journal, QStringLiteral("egy mappa")));
    }
    EXPECT_TRUE(QDir().rmdir(journal));
}

} // namespace
} // namespace fq::test
