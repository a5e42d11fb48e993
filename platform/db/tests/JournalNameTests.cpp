#include "DbFixture.h"
#include "OddJournals.h"

#include "platform/os/FileSystem.h"
#include "platform/runtime/ErrorTable.h"

#include <QFileInfo>

namespace fq::test {
namespace {

// Anything but a plain file at the journal's name is never opened: a pipe would keep every opening waiting for a
// writer for ever (this test then runs into its time limit), a folder or a link failed with a disk error or the
// message of another user. Each opening refuses the file with a message that names what to remove, and leaves it.
TEST_F(DbFixture, AnythingButAFileAtTheJournalsNameIsNeverOpenedAndNamedInTheRefusal)
{
    db.close();
    const QString journal = os::journalFileOf(path);
    const QString elsewhere = folders.dataFile(QStringLiteral("Anderswo"));
    QFile(elsewhere).open(QIODevice::WriteOnly);
    struct Oeffnung {
        const char* how;
        std::function<void()> open;
    };
    const Oeffnung oeffnungen[] = {
        {"a writable opening", [&] { Database::open(path); }},
        {"the shared read-only opening", [&] { Database::open(path, {.readOnly = true}); }},
        {"a read-only opening of its own", [&] { Database::open(path, {.readOnly = true, .separateConnection = true}); }},
        {"the integrity check", [&] { Database::checkIntegrity(path); }},
        {"the playback of a journal", [&] { Database::rollBackUnfinishedWrite(path); }},
    };
    const QByteArray before = os::readWholeFile(path);
    for (const OddJournal& art : oddJournals) {
        SCOPED_TRACE(art.what);
        ASSERT_TRUE(art.put(journal, elsewhere));
        for (const Oeffnung& oeffnung : oeffnungen) {
            SCOPED_TRACE(oeffnung.how);
            try {
                oeffnung.open();
                ADD_FAILURE() << "opened";
            } catch (const RuntimeError& e) {
                EXPECT_EQ(e.number(), err::PathFileAccessError) << e.description().toStdString();
                EXPECT_TRUE(e.description().contains(journal + QLatin1Char(' ') + QString::fromUtf8(art.named)))
                    << e.description().toStdString();
            }
            EXPECT_EQ(kindAt(journal), art.kind) << "left where it is";
        }
        EXPECT_FALSE(Database::isIntact(path));
        EXPECT_EQ(os::readWholeFile(path), before);
        removeOdd(journal);
        EXPECT_EQ(kindAt(journal), mode_t(0));
        EXPECT_TRUE(Database::isIntact(path)) << "opens again once it is gone";
    }
    EXPECT_TRUE(QFileInfo::exists(elsewhere)) << "a link is never followed to what it names";
}

} // namespace
} // namespace fq::test
