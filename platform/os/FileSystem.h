#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

// Files and folders as the program sees them. The program was written for a
// file system that ignores letter case and whose file commands raise classic
// error numbers; these helpers give it both on Linux. Failures raise
// fq::RuntimeError with the classic number (ErrorTable.h):
//   53 file not found, 76 path not found, 70 permission denied,
//   61 disk full, 58 file already exists, 57 device I/O error,
//   52 bad file name, 75 any other path/file access error.
namespace fq::os {

// folder + "/" + name without doubling the separator. The program's code
// never writes "\" into a path; it builds every path through this.
QString joinPath(const QString& folder, const QString& name);

// A path kept from the old program ("C:\fq2", "Daten\Meier.0801") with its
// separators turned into "/". Nothing else is changed.
QString nativeFromLegacy(const QString& legacyPath);

// The existing path that `path` names when letter case is ignored, component
// by component, with the real spelling of each. An exact spelling wins over
// one that differs only in case. Nothing when no such path exists.
std::optional<QString> resolvePath(const QString& path);

// The full path of the plain file `name` (surrounding blanks ignored) in
// `folder`, letter case ignored in both; nothing when there is none. Never
// raises.
std::optional<QString> findFile(const QString& folder, const QString& name);
bool fileExists(const QString& folder, const QString& name);

// An entry of a folder: its name as spelt there, and whether it is a plain file (a link followed).
struct FolderEntry {
    QString name;
    bool plainFile = false;
};

// The entries of one folder (spelt as it is), read once for a walk that asks after many names in it, as the
// program folder's filling does for every shipped file: file() answers as findFile(folder, name) and entry() as
// resolvePath(joinPath(folder, name)) would while the folder holds what it held when read and what was added()
// since. A folder that cannot be read holds nothing.
class FolderListing {
public:
    explicit FolderListing(const QString& folder);
    std::optional<QString> file(const QString& name) const;
    // The entry of any kind under `name`, letter case ignored, an exact spelling first.
    std::optional<QString> entry(const QString& name) const;
    void added(const QString& name, bool plainFile);

private:
    QString m_folder;
    std::vector<FolderEntry> m_entries;
};

bool folderExists(const QString& path);
// Creates the folder and any missing parents; an existing folder is fine.
void createFolder(const QString& path);

// Matches a file name against a pattern of the classic file commands, letter
// case ignored: "*" stands for any run of characters, "?" for exactly one,
// every other character only for itself. As on the old system, a pattern
// ending in ".*" also matches a name without extension ("*.*" matches all).
bool matchesPattern(const QString& fileName, const QString& pattern);

// Names (without folder) of the plain files of `folder` that match `pattern`,
// sorted by name. Hidden files, folders and special files are left out.
// Raises 76 when the folder is missing, 70 when it cannot be read.
QStringList listFiles(const QString& folder, const QString& pattern);

// Copies a file byte for byte, replacing `destination`. The copy is written
// beside the destination under a hidden name, locked from its creation until
// it is moved over the destination, and moved only when complete, so a failed
// copy leaves an existing destination as it was; a replaced destination keeps
// its permissions (and its owner, when run as an administrator). Its time of
// modification is that of its writing, or with CopyTime::Source the source's.
enum class CopyTime { Written, Source };
void copyFile(const QString& source, const QString& destination, CopyTime time = CopyTime::Written);

// Copies each source (first) to its destination (second) as copyFile does, each destination afterwards whole or as
// it was, at the cost of one sync of the disk for many files instead of one for each.
void copyFiles(const std::vector<std::pair<QString, QString>>& copies, CopyTime time);

// The whole content of a file.
QByteArray readWholeFile(const QString& path);

// Writes `content` as the whole new file `path`, with the same guarantees.
void writeFileAtomically(const QString& path, const QByteArray& content);

// Writes each content as the whole new file at its path, all or none: every file is written whole beside its
// destination under a hidden name before any is moved over its destination, and a move that fails puts back
// those made before it, so that a failure leaves every destination as it was.
void writeFilesTogether(const std::vector<std::pair<QString, QByteArray>>& files);

// Whether anything lies at `path`, a link itself (never followed) included.
bool nameExists(const QString& path);

// What lies at a path, looked at without following a link. Unreachable: a folder on the way cannot be searched.
enum class EntryKind { Nothing, File, Folder, Link, Pipe, Socket, Device, Unreachable, NameTooLong };
EntryKind entryKind(const QString& path);

// Whether `path` is longer than the file system takes, or than `longest` bytes when given (0: none).
bool nameTooLong(const QString& path, qsizetype longest = 0);

// What lies at `path`, in the words that follow "<path> ist" in a message that names it: "nicht vorhanden",
// "eine Datei", "ein Ordner", "eine Verknüpfung", "eine Pipe", "ein Socket", "eine Gerätedatei", "nicht
// zugänglich", "ein zu langer Name"; a file or folder this process cannot write is "eine schreibgeschützte
// Datei" or "ein schreibgeschützter Ordner", a folder without a free byte "ein Ordner auf einem vollen
// Datenträger". A path of more than `longest` bytes is a name too long as well, for a
// reader that takes fewer than the file system does (the database engine); 0 leaves it to the file system.
// The words are those of the language the program speaks (platform/runtime/PlatformText.h): a caller that must
// know what lies there asks entryKind or isPlainFolder, never the words.
QString whatLiesAt(const QString& path, qsizetype longest = 0);
// Whether whatLiesAt says "ein Ordner": a folder this process can write, with room on its disk.
bool isPlainFolder(const QString& path);
// "<path> ist <what>", the clause a message builds of a place and the words of whatLiesAt.
QString placeIs(const QString& path, const QString& what);

// The sentence a message gives of a place where it looked for a file and found none, naming the place and, in the
// words of whatLiesAt, what lies there instead: "<path> ist ein Ordner, keine Datei.", "<path> ist eine Pipe,
// keine Datei.", "<path> ist nicht vorhanden.", "<path> ist nicht zugänglich.". notAFolder is the same for a
// place where a folder was looked for ("<path> ist eine Datei, kein Ordner.").
QString notAFile(const QString& path);
QString notAFolder(const QString& path);

// Whether two paths name one and the same folder, however each is spelt: letter case (as the program's lookup
// ignores it, an exact spelling first), "." and "..", a trailing separator, a link to it.
bool sameFolder(const QString& a, const QString& b);
// Whether two paths name one and the same plain file, by the same rule: a copy onto a target that is its own
// source (through a link, or a folder a link took the place of) would put the file over itself.
bool sameFile(const QString& a, const QString& b);

// Deletes exactly this one file: "*" and "?" in the name are plain characters.
void removeFile(const QString& path);

// Deletes every file of `folder` that matches `pattern` and returns how many
// went. A file that cannot be deleted does not stop the others; the first such
// failure is raised once all have been tried.
int removeMatching(const QString& folder, const QString& pattern);

// The program's hidden files beside a file: ".fq-", the file's name and the
// ending of their kind. No file of the user is named so, listFiles() leaves
// them out, and removeLeftovers() clears what a killed program left of them.
// Each keeps the folder of `path` (none for a bare name).
//
// The lock (FileLock) of the file at `path`: ".fq-<name>.lock".
QString lockFileOf(const QString& path);
// The copy that becomes the file at `path` once it is whole and moved over
// it: ".fq-<name>.tmp". It is made and kept under lockFileOf(path), which
// keeps it from removeLeftovers() until it is moved or removed.
QString copyFileOf(const QString& path);
// The unfinished database a file is built in before it is moved to `path`:
// "<path>.part".
QString unfinishedFileOf(const QString& path);
// The database engine's journal of the database at `path`: "<path>-journal".
QString journalFileOf(const QString& path);

// Removes what a crashed or killed program left in `folder` of its hidden
// files: copies (with the unfinished database of either and the engine's
// journal of each) and locks. It never removes one that a running program
// still holds (a file it locks, the copy of a file whose lock it holds, or a
// file it holds under its own lock, whatever its name, such as a database
// named like a leftover, with its journal), nor anything else, and touches no
// name that is not a plain file (a pipe named like one is not opened: that
// would wait for a writer for ever; a link is never followed nor removed).
// Returns how many went; never raises.
int removeLeftovers(const QString& folder);

// Renames a file or folder; raises 58 when `to` exists already. A file is
// also moved across file systems (copied, then deleted).
void renameFile(const QString& from, const QString& to);

// Bytes free for the user on the file system holding `folder`; nothing when
// that cannot be told (for example a missing folder).
std::optional<qint64> freeDiskSpace(const QString& folder);

// Whether a classic error number says that a file or folder cannot be reached at all (a bad name, no access, a
// path that is not there): 52, 70, 75, 76. A missing file (53) is not one of them.
bool isAccessError(int number);

} // namespace fq::os
