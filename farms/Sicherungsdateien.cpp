/*
 * Copies and replaces database files and handles backups split over several disks. A copy is
 * compacted into a temporary file beside its target, checked, and only then moved into place, so a
 * failed copy or check leaves the target untouched. For a split backup, DiskettenAnzahl gives the
 * number of disks, DisketteVorbereiten empties one, BytesAnhaengen adds a piece of the file, and
 * MarkeSchreiben writes the label that MarkeLesen reads back by line position. Failures are raised
 * as runtime errors for the caller to catch.
 */
#include "farms/Sicherungsdateien.h"

#include "data/Betriebsdatei.h"

#include "platform/db/Database.h"
#include "platform/os/FileSystem.h"
#include "platform/os/TextFiles.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/ErrorTable.h"
#include "platform/runtime/RuntimeError.h"
#include "ui/Texte.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace fq {

namespace {

[[noreturn]] void dateifehler(int errnoWert, const QString& pfad)
{
    // Turns a system error into one of the program's error numbers, with path and system message
    // as text. The cases need no break, since raise does not return.
    const QString text = pfad + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errnoWert));
    switch (errnoWert) {
    case ENOSPC:
    case EDQUOT:
        raise(err::DiskFull, text);
    case EACCES:
    case EPERM:
    case EROFS:
        raise(err::PermissionDenied, text);
    case ENOENT:
        raise(err::FileNotFound, text);
    default:
        raise(err::PathFileAccessError, text);
    }
}

// Beside `ziel`, never a name a farm file or a backup could have.
QString temporaerNeben(const QString& ziel)
{
    // Staying in the target's folder lets the final rename work within one file system:
    // "/d/Hof.0801" gives "/d/~Hof.0801.kopie".
    const QFileInfo info(ziel);
    return os::joinPath(info.path(), QStringLiteral("~") + info.fileName() + QStringLiteral(".kopie"));
}

QString markenzeile(int zahl)
{
    // A non-negative number is written with its sign place and a trailing blank, as the old marker had it.
    return QLatin1Char(' ') + QString::number(zahl) + QLatin1Char(' ');
}

} // namespace

bool GanzerPfad(const QString& pfad)
{
    // Leading blanks are ignored: " /a" counts as a full path, "a/b" and an empty text do not.
    return Trim(pfad).startsWith(QLatin1Char('/'));
}

QString Sicherungstext(const QString& formular, const char* element, const char* eigenschaft)
{
    return TextHolen(formular, QString::fromUtf8(element), QString(), QString::fromUtf8(eigenschaft));
}

QString Kopierstatus(const QString& von, const QString& nach)
{
    // Both paths go in with one arg call, so a "%2" inside the first path is not taken for a
    // placeholder.
    return QStringLiteral(" ") + Sicherungstext("panstatus", "kopieren").arg(von, nach);
}

void DatenbankPruefen(const QString& pfad)
{
    if (!Database::isIntact(pfad))
        raise(err::DbNotADatabase, Sicherungstext("Kopie", "unversehrt").arg(pfad));
}

void DateiErsetzen(const QString& neu, const QString& ziel)
{
    // Comes before the rename, because a journal beside the target belongs to the old file and not
    // to the one taking its name.
    BetriebsjournalErledigen(ziel);
    const QByteArray von = QFile::encodeName(neu);
    const QByteArray nach = QFile::encodeName(ziel);
    if (std::rename(von.constData(), nach.constData()) == 0)
        return;
    // Kept at once, as later calls may overwrite errno.
    const int fehler = errno;
    if (fehler != EXDEV)
        dateifehler(fehler, ziel);
    // Another file system: the copy is itself written beside the target and moved over it when complete.
    os::copyFile(neu, ziel);
    // Reached only when the copy succeeded; if copyFile raises, the new file is still there.
    os::removeFile(neu);
}

void DatenbankKopieren(const QString& quelle, const QString& ziel)
{
    const QString temp = temporaerNeben(ziel);
    try {
        // A temporary file may be left from an interrupted run.
        if (QFileInfo::exists(temp))
            os::removeFile(temp);
        Database::compact(quelle, temp);
        DatenbankPruefen(temp);
        // The target's folder was judged before the copy began; a folder swapped for a link to the source's folder
        // since then would have the rename put the copy over its own source, which is no copy at all.
        if (os::sameFile(quelle, ziel))
            raise(err::PathFileAccessError, TextHolen(QStringLiteral("sichern"), QStringLiteral("Kopie"),
                                                      QStringLiteral("selbst"), QStringLiteral("fehler"))
                                                .arg(ziel, quelle));
        DateiErsetzen(temp, ziel);
    } catch (const RuntimeError&) {
        // QFile::remove reports failure by its return value and does not throw, so the first error
        // is the one passed on.
        QFile::remove(temp);
        throw;
    }
}

int DiskettenAnzahl(qint64 laenge)
{
    if (laenge < EinzeldiskettenGrenze)
        return 1;
    // Both divisions drop the remainder, and the 1 added covers the last, partly filled disk: at
    // 100 records per disk, 250 records give 2 + 1 = 3.
    return int((laenge / SatzLaenge) / SaetzeJeDiskette) + 1;
}

void MarkeSchreiben(const QString& laufwerk, int nummer, int anzahl, const int (&version)[3], const QString& datum,
                    const QString& zeit)
{
    const QStringList zeilen{markenzeile(nummer), markenzeile(anzahl), markenzeile(version[0]),
                             markenzeile(version[1]), markenzeile(version[2]), datum, zeit};
    os::writeFileAtomically(os::joinPath(laufwerk, Diskettenmarke),
                            os::encodeWindows1252(zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
}

Markeninhalt MarkeLesen(const QString& laufwerk)
{
    const auto datei = os::findFile(laufwerk, Diskettenmarke);
    if (!datei)
        raise(err::FileNotFound, os::joinPath(laufwerk, Diskettenmarke));
    const QStringList zeilen =
        os::decodeWindows1252(os::readWholeFile(*datei)).split(QStringLiteral("\r\n"));
    // A marker cut short reads as empty lines, so a missing number becomes 0 instead of an access
    // past the end.
    auto zeile = [&zeilen](int i) { return i < zeilen.size() ? Trim(zeilen[i]) : QString(); };
    Markeninhalt m;
    m.nummer = int(Val(zeile(0)));
    m.anzahl = int(Val(zeile(1)));
    m.datum = zeile(5);
    m.zeit = zeile(6);
    return m;
}

void DisketteVorbereiten(const QString& laufwerk)
{
    // Written before anything is deleted, so a disk that cannot be written raises its error with
    // its files still in place.
    os::writeLineFile(os::joinPath(laufwerk, Diskettenmarke), QStringLiteral(" 0 "));
    os::removeMatching(laufwerk, QStringLiteral("*.*"));
}

// Appends to whatever `ziel` already holds, so pieces must be added in their order and a new file
// begun without an old one of that name.
void BytesAnhaengen(const QString& quelle, qint64 ab, qint64 anzahl, const QString& ziel)
{
    QFile ein(quelle);
    if (!ein.open(QIODevice::ReadOnly) || !ein.seek(ab))
        raise(err::FileNotFound, quelle);
    QFile aus(ziel);
    if (!aus.open(QIODevice::WriteOnly | QIODevice::Append))
        raise(err::PermissionDenied, ziel);
    QByteArray satz(int(SatzLaenge), Qt::Uninitialized);
    for (qint64 rest = anzahl; rest > 0;) {
        // The last piece may be shorter: with records of 1000 bytes, 2500 bytes go as 1000, 1000
        // and 500.
        const qint64 n = std::min(rest, SatzLaenge);
        // A short read means the source ends before the range asked for, and is an error.
        if (ein.read(satz.data(), n) != n)
            raise(err::DeviceIoError, quelle);
        if (aus.write(satz.constData(), n) != n) {
            // The free space decides which error is raised: less than this piece needs means a
            // full disk, anything else a device error.
            const auto frei = os::freeDiskSpace(QFileInfo(ziel).path());
            raise(frei && *frei < n ? err::DiskFull : err::DeviceIoError, ziel);
        }
        rest -= n;
    }
    // Writes are buffered, so a full disk may show only here, after the loop has ended without an
    // error.
    if (!aus.flush())
        raise(err::DiskFull, ziel);
}

} // namespace fq
