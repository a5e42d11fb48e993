#pragma once

#include <QString>

#include <vector>

// Where the program keeps its own files. The program folder is a writable
// per-user folder, filled on first use from the installed resources, which
// the program never writes into.
namespace fq::os {

// The application title: the name of the program folder and of the settings store.
QString applicationTitle();

// FQ_PROGRAM_DIR when set, else "<user data folder>/Velmo Flurantis"
// (~/.local/share/Velmo Flurantis).
QString programFolder();

// The installed resources: FQ_RESOURCE_DIR when set, else
// "<exe folder>/../share/flurantis" when it exists, else "<exe folder>/resources"
// (the build tree).
QString resourceFolder();

// A place of the program folder where a shipped file or folder cannot go, because something of another kind
// lies there under its name (in whatever letter case): a folder where a file goes, a file where a folder goes, a
// pipe, a link to nothing.
struct BlockedPlace {
    QString path;          // the place as it is spelt in the program folder
    bool folder = false;   // a folder goes there
};

// Creates the program folder when missing and copies into it every file and
// folder of the resource folder it does not hold yet (names compared ignoring
// letter case, also inside sub-folders), each copy with the shipped file's time of
// modification. Existing files are never replaced, except those
// that belong to the program (the text database "texte.mdb", the help pages, the code list
// "EPPO.tsv", the JSON Schemas of the exports): a copy that differs from the installed one (left by an earlier version) is
// replaced by it.
// A place where something of another kind lies is left as it is, with nothing copied into it or onto it, and
// told in `blocked`; the others are filled all the same.
// A resource folder with the build's stamp of its set (".shipped-set") is filled from only when the program
// folder's copy of the stamp, written after a filling that passed nothing over, is another (a new version, another
// installation), or when a program-owned copy the stamp keeps is no longer a plain file of the size and time the
// filling left (another tool changed the text database, or a folder took its place): at every other start only
// the status of those copies is looked at.
// Returns the program folder; raises the classic error, with the folder
// named in the description, when it cannot be created or filled.
QString ensureProgramFolder(std::vector<BlockedPlace>* blocked = nullptr);

// Removes what a filling killed part-way left of its copies (removeLeftovers) in the sub-folders of `folder` that
// a filling from the resource folder fills, at every depth: each found as ensureProgramFolder finds it, and only as
// a folder of its own, never through a link (a link in the program folder may lead anywhere). `folder` itself is
// the caller's to clear. Returns how many went; never raises.
int removeFillingLeftovers(const QString& folder);

// The folder that stands in for the floppy drive "A:": the setting
// "Einstellungen"/"Diskettenlaufwerk" of the settings store, else ~/A.
// Created when missing (a failure shows when the folder is written).
QString floppyFolder();

} // namespace fq::os
