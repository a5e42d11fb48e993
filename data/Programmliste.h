#pragma once

// A list the program ships in its folder (the EPPO codes, the use codes), read through its reader at its first use
// and again only when the program folder is another one; empty when the file is missing or unreadable.

#include "platform/os/FileSystem.h"
#include "ui/Globals.h"

#include <QByteArrayView>
#include <QFile>
#include <QString>

#include <vector>

namespace fq {

template <auto Lesen>
const auto& Programmliste(const QString& datei)
{
    using Liste = decltype(Lesen(QByteArrayView()));
    static QString gelesenAus;
    static Liste liste;
    const QString pfad = os::joinPath(ProgrammPfad, datei);
    if (pfad != gelesenAus) {
        gelesenAus = pfad;
        QFile f(pfad);
        liste = f.open(QIODevice::ReadOnly) ? Lesen(f.readAll()) : Liste{};
    }
    return liste;
}

} // namespace fq
