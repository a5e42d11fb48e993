#pragma once

#include <QString>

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

// Creates the program folder when missing and copies into it every file and
// folder of the resource folder it does not hold yet (names compared ignoring
// letter case, also inside sub-folders). Existing files are never replaced, except the
// text database "texte.mdb", which belongs to the program: a copy that differs from the
// installed one (left by an earlier version) is replaced by it.
// Returns the program folder; raises the classic error, with the folder
// named in the description, when it cannot be created or filled.
QString ensureProgramFolder();

// The folder that stands in for the floppy drive "A:": the setting
// "Einstellungen"/"Diskettenlaufwerk" of the settings store, else ~/A.
// Created when missing (a failure shows when the folder is written).
QString floppyFolder();

} // namespace fq::os
