// A farm file from elsewhere: the fuzzer's bytes as the farm database the program opens, through the program's
// own opening (the check that the file is a farm, the upgrade), then the reads the windows make: every table
// whole and the statements of the windows (data/tests/Abfragen.sql). Whatever the file holds, the opening refuses
// it with the program's message or opens it, and nothing fails outside the program's own errors.

#include "data/Betriebsdatei.h"
#include "data/Datenpfad.h"
#include "data/Datenzugriff.h"
#include "data/Dienste.h"
#include "data/Programmende.h"
#include "fuzz/FuzzSupport.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/os/FileSystem.h"
#include "platform/runtime/RuntimeError.h"
#include "testsupport/TestDriver.h"
#include "ui/Globals.h"

#include <QDir>
#include <QFile>

namespace {

fq::TestDriver& desktop()
{
    static fq::TestDriver driver;
    return driver;
}

QStringList& windowQueries()
{
    static QStringList queries;
    return queries;
}

void readWhole(fq::Database& db, const QString& sql)
{
    try {
        const auto rs = db.openRecordset(sql);
        for (int row = 0; !rs->IsEOF() && row < 100000; ++row, rs->MoveNext())
            for (int f = 0; f < rs->FieldCount(); ++f)
                (void)rs->Fields(f).Value();
    } catch (const fq::RuntimeError&) {
        // A damaged page or a table of other columns: the window's own message.
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    using namespace fq;
    fuzz::coreApplication();
    fuzz::programFolderWithTexts();
    DatenPfad = fuzz::scratchFolder() + QStringLiteral("/Daten");
    QDir().mkpath(DatenPfad);
    FehlerTitel = QStringLiteral("Flurantis Fehler");
    InfoTitel = QStringLiteral("Flurantis Information");
    WarnTitel = QStringLiteral("Flurantis Warnung");
    FrageTitel = QStringLiteral("Flurantis Frage");
    // The end of the program after a damaged farm returns here as ProgrammBeendet.
    Dienste().prozessBeenden = [] {};
    QFile queries(QStringLiteral(FQ_FUZZ_SOURCE_DIR "/data/tests/Abfragen.sql"));
    if (!queries.open(QIODevice::ReadOnly))
        fuzz::fail(QStringLiteral("no Abfragen.sql"));
    for (const QString& line : QString::fromUtf8(queries.readAll()).split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            windowQueries() << line.trimmed();
    desktop();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace fq;
    BetriebDatei = QStringLiteral("Hof.0801");
    const QString pfad = Betriebspfad();
    fuzz::writeScratchFile(QStringLiteral("Daten/Hof.0801"), data, size);
    desktop().clearBoxes();
    try {
        BetriebsdateiPruefen(pfad);
        BetriebsdatenbankOeffnen(desktop().app());
        Database db = Database::open(pfad);
        for (const QString& table : db.tableNames())
            readWhole(db, QStringLiteral("Select * from [") + table + QLatin1Char(']'));
        for (const QString& sql : windowQueries())
            readWhole(db, sql);
    } catch (const RuntimeError& e) {
        if (e.description().isEmpty())
            fuzz::fail(QStringLiteral("a refused farm without a reason"));
    } catch (const ProgrammBeendet&) {
        // A damaged farm ends the program after its message, as it should.
        if (desktop().boxes().empty())
            fuzz::fail(QStringLiteral("the program ended without a message"));
    }
    DatenbankFreigeben(desktop().app());
    BetriebsdateiLoeschen(pfad);
    return 0;
}
