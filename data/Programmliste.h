#pragma once

// The lists the program ships in its folder (the EPPO codes, the use codes): their lines, and the list of the
// program folder read through its reader.

#include "platform/os/FileSystem.h"
#include "ui/Globals.h"

#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

#include <vector>

namespace fq {

// The lines of a list after its header: lines end with LF (a CR before it is dropped); each line from the second on
// that is UTF-8 goes to `je(nummer, felder)` with its number (the header's is 0) and its fields split at tabs (a line
// with a replaced byte would give fields that are not the line). Nothing when the first line is not `kopf`.
template <class Je>
void ListenzeilenLesen(QByteArrayView inhalt, QByteArrayView kopf, Je je)
{
    int nummer = 0;
    qsizetype anfang = 0;
    while (anfang < inhalt.size()) {
        qsizetype ende = inhalt.indexOf('\n', anfang);
        if (ende < 0)
            ende = inhalt.size();
        QByteArrayView zeile = inhalt.sliced(anfang, ende - anfang);
        anfang = ende + 1;
        const int diese = nummer++;
        if (zeile.endsWith('\r'))
            zeile.chop(1);
        if (diese == 0) {
            if (zeile != kopf)
                return;
            continue;
        }
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = utf8(zeile);
        if (!utf8.hasError())
            je(diese, text.split(u'\t'));
    }
}

// The list of the program folder's file `datei`, read through `Lesen` at its first use and again only when the
// program folder is another one; empty when the file is missing or unreadable.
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
