#include "DbFixture.h"

#include "platform/os/FileSystem.h"
#include "platform/runtime/ErrorTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace fq::test {
namespace {

// The kind of what lies at a name, a link not followed; 0 for nothing.
mode_t kindAt(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

// Anything but a plain file at the journal's name is never opened: a pipe would keep every opening waiting for a
// writer for ever (this test then runs into its time limit), a folder or a link failed with a disk error or the
// message of another user. Each opening refuses the file with a message that names what to remove, and leaves it.
TEST_F(DbFixture, AnythingButAFileAtTheJournalsNameIsNeverOpenedAndNamedInTheRefusal)
{
    db.close();
    const QString journal = os::journalFileOf(path);
    const QString elsewhere = folders.dataFile(QStringLiteral("Anderswo"));
    QFile(elsewhere).open(QIODevice::WriteOnly);
    struct Art {
        const char* what;
        std::function<bool()> make;
        mode_t kind;
    };
    const Art arten[] = {
        {"a pipe", [&] { return ::mkfifo(QFile::encodeName(journal).constData(), 0600) == 0; }, S_IFIFO},
        {"a folder", [&] { return QDir().mkdir(journal); }, S_IFDIR},
        {"a link to a file", [&] { return QFile::link(elsewhere, journal); }, S_IFLNK},
        {"a link to nothing", [&] { return QFile::link(elsewhere + QStringLiteral(".fehlt"), journal); }, S_IFLNK},
        {"a socket",
         [&] {
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             const QByteArray name = QFile::encodeName(journal);
             if (size_t(name.size()) >= sizeof address.sun_path)
                 return false;
             std::copy(name.begin(), name.end(), address.sun_path);
             const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
             const bool bound = ::bind(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
             ::close(s);
             return bound;
         },
         S_IFSOCK},
    };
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
    for (const Art& art : arten) {
        SCOPED_TRACE(art.what);
        ASSERT_TRUE(art.make());
        for (const Oeffnung& oeffnung : oeffnungen) {
            SCOPED_TRACE(oeffnung.how);
            try {
                oeffnung.open();
                ADD_FAILURE() << "opened";
            } catch (const RuntimeError& e) {
                EXPECT_EQ(e.number(), err::PathFileAccessError) << e.description().toStdString();
                EXPECT_TRUE(e.description().contains(journal)) << e.description().toStdString();
            }
            EXPECT_EQ(kindAt(journal), art.kind) << "left where it is";
        }
        EXPECT_FALSE(Database::isIntact(path));
        EXPECT_EQ(os::readWholeFile(path), before);
        if (art.kind == S_IFDIR)
            QDir().rmdir(journal);
        else
            QFile::remove(journal);
        EXPECT_EQ(kindAt(journal), mode_t(0));
        EXPECT_TRUE(Database::isIntact(path)) << "opens again once it is gone";
    }
    EXPECT_TRUE(QFileInfo::exists(elsewhere)) << "a link is never followed to what it names";
}

} // namespace
} // namespace fq::test
