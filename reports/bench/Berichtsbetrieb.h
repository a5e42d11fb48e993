#pragma once

// The ground of the report benchmarks: one program folder per benchmark program, filled from the resources, and a
// farm of its own per benchmark made from the master-data set, filled once.

#include "platform/db/Database.h"
#include "platform/os/FileSystem.h"
#include "platform/os/ProgramFolder.h"
#include "testsupport/Programmzustand.h"
#include "ui/Globals.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>

namespace fq::bench {

inline QTemporaryDir& berichtsordner()
{
    static QTemporaryDir dir;
    return dir;
}

inline QString berichtsdatei(const QString& name) { return os::joinPath(berichtsordner().path(), name); }

// The farm `name` opened as the current one; `fuellen` writes its rows, in one transaction, when it is made.
inline void berichtsbetrieb(const QString& name, const std::function<void(Database&)>& fuellen = {})
{
    static bool ordnerDa = false;
    if (!ordnerDa) {
        qputenv("FQ_PROGRAM_DIR", berichtsordner().path().toLocal8Bit());
        qputenv("FQ_CONFIG_DIR", berichtsdatei(QStringLiteral("config")).toLocal8Bit());
        os::ensureProgramFolder();
        ordnerDa = true;
    }
    GlobaleZuruecksetzen();
    ProgrammPfad = berichtsordner().path();
    DatenPfad = berichtsordner().path();
    BetriebDatei = name;
    Sprache = 1;
    BetriebsEinstellungen.AuswertungPfad = QStringLiteral(" ");
    if (QFile::exists(berichtsdatei(name)))
        return;
    QFile::copy(berichtsdatei(QStringLiteral("Stammdaten allgemein.0800")), berichtsdatei(name));
    if (fuellen) {
        Database db = Database::open(berichtsdatei(name));
        Transaction einheit(db);
        fuellen(db);
        einheit.commit();
    }
}

} // namespace fq::bench
