#pragma once

// The file work of backup and restore: a checked copy of a farm database and the set of disks. A farm file is
// never copied raw while the program might hold it, and a copy takes the place of an existing file only once it
// is complete and has passed the engine's own check, so that a failure leaves the old file as it was.
//
// A disk set is the farm's floppy backup: the farm file cut into pieces of 170 records of 8,192 bytes,
// one piece per disk as "<farm file name>" beside the marker "DISK.DAT" (seven lines: disk number, number of
// disks, the program version in three lines, date YYYYMMDD and time HHMMSS of the backup). The disk drive is
// the folder that stands in for "A:" (os::floppyFolder); "the next disk" is whatever that folder holds when the
// user confirms the prompt.

#include <QString>

namespace fq {

// Record size and disk capacity of a disk set, and the file size below which the farm fits one disk whole.
constexpr qint64 SatzLaenge = 8192;
constexpr qint64 SaetzeJeDiskette = 170;
constexpr qint64 EinzeldiskettenGrenze = 1400000;
inline const QString Diskettenmarke = QStringLiteral("DISK.DAT");
// The name the backup and restore windows show and keep for the disk drive.
inline const QString Diskettenlaufwerk = QStringLiteral("A:");

// Whether a backup folder or a backup file is named by its whole path, starting at the root: a relative one
// would be taken from the folder the program was started in, which a start from the desktop's menu never shows
// the user. The disk drive is no path; each window knows how it names the drive.
bool GanzerPfad(const QString& pfad);

// A text of the backup window ("sichern") or the restore window ("rsichern") in the current language; the
// messages both show are the backup window's.
QString Sicherungstext(const QString& formular, const char* element, const char* eigenschaft);
inline QString Sicherungstext(const char* element, const char* eigenschaft)
{
    return Sicherungstext(QStringLiteral("sichern"), element, eigenschaft);
}
// "Kopieren: <von> -> <nach>", for the status line of both windows.
QString Kopierstatus(const QString& von, const QString& nach);

// Raises 3031 (with the file named) unless the file is an intact database of the engine.
void DatenbankPruefen(const QString& pfad);

// Puts `neu` in place of `ziel` in one step (an existing `ziel` is replaced only by the complete file), the
// journal beside `ziel` settled first (BetriebsjournalErledigen): a refusal there replaces nothing.
void DateiErsetzen(const QString& neu, const QString& ziel);

// Writes a consistent copy of the database `quelle` to `ziel`: the engine's online copy into a temporary name
// beside `ziel`, checked, then put in its place. On failure `ziel` is unchanged and no temporary file is left. A
// `ziel` that is `quelle` itself by device and inode, looked at just before the rename, is refused (75).
void DatenbankKopieren(const QString& quelle, const QString& ziel);

// The number of disks a farm file of this many bytes needs.
int DiskettenAnzahl(qint64 laenge);

// What a disk's marker says.
struct Markeninhalt {
    int nummer = 0;
    int anzahl = 0;
    QString datum;   // YYYYMMDD
    QString zeit;    // HHMMSS
};

// Writes the marker of disk `nummer` of `anzahl` into the disk folder.
void MarkeSchreiben(const QString& laufwerk, int nummer, int anzahl, const int (&version)[3], const QString& datum,
                    const QString& zeit);
// Reads the marker of the disk folder; a missing marker raises 53 (no disk or not a backup disk).
Markeninhalt MarkeLesen(const QString& laufwerk);

// Readies the disk in the folder for writing: a marker "0" first (a missing or write-protected disk fails
// there), then every file of the disk is deleted.
void DisketteVorbereiten(const QString& laufwerk);

// Appends `anzahl` bytes of the file `quelle`, read from byte `ab` on, to the file `ziel` (created when missing),
// in records of SatzLaenge through one buffer. Failures raise the classic error (61 on a full disk).
void BytesAnhaengen(const QString& quelle, qint64 ab, qint64 anzahl, const QString& ziel);

} // namespace fq
