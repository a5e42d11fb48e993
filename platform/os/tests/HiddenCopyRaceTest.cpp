// Another program's start clearing leftovers at the two moments a hidden copy could look like one: right after
// it is created, before its lock is taken, and when it is moved over its destination; and a lock changing hands
// while it is being asked. This test executable stands in for the C library's flock() and rename() to run the
// other program exactly there; at every other call, and in every other test of the executable, they pass
// straight through.
#include "platform/os/FileLock.h"
#include "platform/os/FileSystem.h"

#include "platform/os/tests/TestHelpers.h"
#include "platform/runtime/RuntimeError.h"
#include "testsupport/OtherProcess.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <dlfcn.h>
#include <functional>
#include <optional>
#include <stdio.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace {

// Run once, at the next call on a hidden copy of the kind armed, before the call itself.
std::function<void()> beforeLockingACopy;
std::function<void()> beforeMovingACopy;
std::function<void()> beforeLockingALock;

// Whether `path` is one of the program's hidden files of the kind that ends so.
bool isHidden(const QByteArray& path, const char* ending)
{
    const QByteArray name = path.mid(path.lastIndexOf('/') + 1);
    return name.startsWith(".fq-") && name.endsWith(ending);
}

void runArmed(std::function<void()>& armed, const QByteArray& path, const char* ending)
{
    if (armed && isHidden(path, ending))
        std::exchange(armed, nullptr)();
}

template <class F> F real(const char* name)
{
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" int flock(int fd, int operation) noexcept
{
    static const auto next = real<int (*)(int, int)>("flock");
    if (beforeLockingACopy || beforeLockingALock) {
        char target[4096];
        const ssize_t size = ::readlink(QByteArray("/proc/self/fd/" + QByteArray::number(fd)).constData(), target,
                                        sizeof target);
        if (size > 0) {
            runArmed(beforeLockingACopy, QByteArray(target, int(size)), ".tmp");
            runArmed(beforeLockingALock, QByteArray(target, int(size)), ".lock");
        }
    }
    return next(fd, operation);
}

extern "C" int rename(const char* from, const char* to) noexcept
{
    static const auto next = real<int (*)(const char*, const char*)>("rename");
    runArmed(beforeMovingACopy, QByteArray(from), ".tmp");
    return next(from, to);
}

namespace fq::test {
namespace {

// A file written under a hidden name is its writer's from the moment it is created until it has its own name:
// a start in between neither removes it nor makes the write fail, whether a copy or a whole new file is written.
// Made before it is locked, the new file may go as a leftover; the writer then writes another one.
TEST(HiddenCopy, AnotherStartNeverTakesAFileBeingWrittenForALeftover)
{
    struct Moment {
        const char* name;
        std::function<void()>* armed;
        int mayClear;
    };
    struct Writer {
        const char* name;
        std::function<void(const QString& source, const QString& destination)> write;
    };
    const Writer writers[] = {
        {"copy", [](const QString& source, const QString& destination) { os::copyFile(source, destination); }},
        {"whole file",
         [](const QString& source, const QString& destination) {
             os::writeFileAtomically(destination, os::readWholeFile(source));
         }},
    };
    for (const Moment& moment : {Moment{"created, not yet locked", &beforeLockingACopy, 1},
                                 Moment{"moved over its destination", &beforeMovingACopy, 0}}) {
        for (const Writer& writer : writers) {
            SCOPED_TRACE(std::string(moment.name) + ", " + writer.name);
            QTemporaryDir folder;
            const QString source = folder.filePath(QStringLiteral("Quelle.0801"));
            const QString destination = folder.filePath(QStringLiteral("Hof.0801"));
            const QByteArray content(200000, 'h');
            {
                QFile f(source);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(content);
            }
            int cleared = -2;
            *moment.armed = [&] { cleared = anotherStartClears(folder.path()); };
            int failure = 0;
            try {
                writer.write(source, destination);
            } catch (const RuntimeError& e) {
                failure = e.number();
            }
            *moment.armed = nullptr;
            EXPECT_EQ(failure, 0);
            if (failure != 0)
                continue;
            EXPECT_GE(cleared, 0) << "the other start ran at that moment";
            EXPECT_LE(cleared, moment.mayClear);
            EXPECT_EQ(os::readWholeFile(destination), content);
            EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                      (QStringList{QStringLiteral("Hof.0801"), QStringLiteral("Quelle.0801")}));
        }
    }
}

// A lock file that loses its name while it is being asked (its holder let go and removed it, and another program
// took the lock anew under a new file) is asked again: the new holder holds it, whatever the old file says.
TEST(FileLock, ALockThatChangesHandsWhileItIsAskedIsAskedOfItsNewHolder)
{
    QTemporaryDir folder;
    const QString lock = folder.filePath(QStringLiteral(".fq-Hof.0801.lock"));
    writeBytes(lock, QByteArray());
    std::optional<OtherProcess> newHolder;
    beforeLockingALock = [&] {
        ASSERT_EQ(::unlink(QFile::encodeName(lock).constData()), 0);
        newHolder.emplace([&] {
            static os::FileLock held;
            if (!held.tryLock(lock))
                throw 1;
        });
    };
    const bool held = os::isLockedElsewhere(lock);
    beforeLockingALock = nullptr;
    ASSERT_TRUE(newHolder && newHolder->started()) << "the other program took the lock at that moment";
    EXPECT_TRUE(held);
}

} // namespace
} // namespace fq::test
