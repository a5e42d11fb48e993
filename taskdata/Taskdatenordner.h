#pragma once

// The folder TASKDATA on the stick: what an old one holds, and the write of a new one through the program's one
// safe write (each file whole beside its target under a hidden name before any is moved over the old one), so that
// the old folder stays as it was until the new files are whole.

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

namespace fq::taskdata {

enum class Ordnerinhalt {
    Keiner,           // no TASKDATA in the chosen folder
    Planung,          // a TASKDATA a farm's program wrote: replaced without a question
    Terminalarbeit,   // a TASKDATA a terminal wrote (DataTransferOrigin 2) or one holding time logs: the work done
};

struct Ordnerbefund {
    Ordnerinhalt inhalt = Ordnerinhalt::Keiner;
    QString ordner;   // the TASKDATA folder as it is spelt there; empty when there is none
};

// The folder TASKDATA goes into: the chosen one, or the one it stands in where the user chose a TASKDATA itself (its
// name's letter case ignored), since a terminal looks for TASKDATA at the stick's top level, never for one inside it.
QString Zielordner(const QString& gewaehlt);

// What the folder TASKDATA in `ziel` holds (its name and its files' letter case ignored, as a terminal's stick
// keeps them). Reads only the head of TASKDATA.XML, up to its root element. Never raises.
Ordnerbefund OrdnerPruefen(const QString& ziel);

// The name the old folder keeps when a terminal's work is moved aside: "TASKDATA-20260504-1532" (a number after
// it where that is taken), in `ziel`.
QString BeiseiteName(const QString& ziel, const QString& zeitstempel);

// Writes the files (name in TASKDATA and content) into `ziel`/TASKDATA. With `beiseite` set, the old TASKDATA is
// first renamed to that name, so that a terminal's work is kept whole beside the new folder; should the new files
// then fail, it is renamed back. A LINKLIST.XML of the folder that is not among the files is removed once they are
// whole. Raises the RuntimeError of the failed step.
void OrdnerSchreiben(const QString& ziel, const std::vector<std::pair<QString, QByteArray>>& dateien,
                     const QString& beiseite = QString());

} // namespace fq::taskdata
