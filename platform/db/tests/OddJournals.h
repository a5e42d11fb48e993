#pragma once

// What the tests put at a journal's name in place of the engine's plain file.

#include <QDir>
#include <QFile>
#include <QString>

#include <algorithm>
#include <functional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace fq::test {

struct OddJournal {
    const char* what;
    const char* named;   // as the refusal names it
    mode_t kind;
    // Puts it at `at`; a link names `target`.
    std::function<bool(const QString& at, const QString& target)> put;
};

inline const OddJournal oddJournals[] = {
    {"a pipe", "eine Pipe", S_IFIFO,
     [](const QString& at, const QString&) { return ::mkfifo(QFile::encodeName(at).constData(), 0600) == 0; }},
    {"a folder", "ein Ordner", S_IFDIR, [](const QString& at, const QString&) { return QDir().mkdir(at); }},
    {"a link to a file", "eine Verknüpfung", S_IFLNK,
     [](const QString& at, const QString& target) { return QFile::link(target, at); }},
    {"a link to nothing", "eine Verknüpfung", S_IFLNK,
     [](const QString& at, const QString& target) { return QFile::link(target + QStringLiteral(".fehlt"), at); }},
    {"a socket", "ein Socket", S_IFSOCK,
     [](const QString& at, const QString&) {
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         const QByteArray name = QFile::encodeName(at);
         if (size_t(name.size()) >= sizeof address.sun_path)
             return false;
         std::copy(name.begin(), name.end(), address.sun_path);
         const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
         const bool bound = ::bind(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
         ::close(s);
         return bound;
     }},
};

// The kind of what lies at a name, a link not followed; 0 for nothing.
inline mode_t kindAt(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

// Takes away what a test put at `at`.
inline bool removeOdd(const QString& at)
{
    return kindAt(at) == S_IFDIR ? QDir().rmdir(at) : QFile::remove(at);
}

} // namespace fq::test
