#include "platform/os/FileLock.h"
#include "testsupport/OtherProcess.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

namespace fq::test {
namespace {

// One holder at a time across programs; a crashed holder leaves only an empty file that the next one takes
// over and removes; this program's own lock is never "elsewhere"; a refused attempt keeps what was held.
TEST(FileLock, OneHolderAtATimeAcrossProgramsAndNoneAfterACrash)
{
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral(".fq-Hof.0801.lock"));
    const QString anderer = ordner.filePath(QStringLiteral(".fq-Anderer.0801.lock"));

    OtherProcess erstes([&] {
        static os::FileLock sperre;
        if (!sperre.tryLock(pfad))
            throw 1;
    });
    ASSERT_TRUE(erstes.started());
    EXPECT_TRUE(os::isLockedElsewhere(pfad));
    os::FileLock meine;
    EXPECT_FALSE(meine.tryLock(pfad));
    EXPECT_FALSE(meine.isLocked());

    ASSERT_TRUE(meine.tryLock(anderer));
    EXPECT_FALSE(meine.tryLock(pfad));
    EXPECT_TRUE(meine.isLocked()) << "a refused attempt keeps the lock held before";
    EXPECT_EQ(meine.path(), anderer);

    erstes.kill();
    EXPECT_TRUE(QFileInfo::exists(pfad));
    EXPECT_FALSE(os::isLockedElsewhere(pfad));
    ASSERT_TRUE(meine.tryLock(pfad));
    EXPECT_FALSE(QFileInfo::exists(anderer)) << "the lock let go of is removed";
    EXPECT_FALSE(os::isLockedElsewhere(pfad)) << "this program's own lock";
    os::FileLock zweite;
    EXPECT_FALSE(zweite.tryLock(pfad)) << "one holder in this program too";

    OtherProcess spaeter([&] {
        static os::FileLock sperre;
        if (sperre.tryLock(pfad))
            throw 1;
    });
    EXPECT_TRUE(spaeter.started()) << "another program cannot take it while this one holds it";

    meine.release();
    EXPECT_FALSE(QFileInfo::exists(pfad));
    EXPECT_FALSE(os::isLockedElsewhere(pfad));
}

} // namespace
} // namespace fq::test
