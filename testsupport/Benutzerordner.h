#pragma once

// Where Qt and the libraries under it keep a user's files: settings (the file dialogs' QtProject.conf), caches
// (fontconfig's, Qt's), data, state and the runtime folder, and the home folder itself, where the program keeps
// what stands in for the floppy drive (~/A). A test or benchmark process points every one of them into `ordner`, a
// folder of its own run, before the application starts, so that nothing it does lands in the user's home; the
// programs it starts inherit them.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

namespace fq::test {

inline constexpr const char* Benutzerordnervariablen[] = {"HOME",           "XDG_CONFIG_HOME", "XDG_CACHE_HOME",
                                                          "XDG_DATA_HOME",  "XDG_STATE_HOME",  "XDG_RUNTIME_DIR"};

inline void BenutzerordnerUmlenken(const QString& ordner)
{
    for (const char* variable : Benutzerordnervariablen) {
        const QString pfad = QDir(ordner).filePath(QString::fromLatin1(variable).toLower());
        QDir().mkpath(pfad);
        // Qt refuses a runtime folder that others may enter.
        QFile::setPermissions(pfad, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv(variable, QFile::encodeName(pfad));
    }
}

} // namespace fq::test
