// A farm file from elsewhere: the fuzzer's bytes as the farm database the program opens, through the program's
// own opening (the check that the file is a farm, the upgrade), then the reads the windows make: every table
// whole and the statements of the windows (data/tests/Abfragen.sql). Whatever the file holds, the opening refuses
// it with the program's message or opens it, and nothing fails outside the program's own errors. A file the check
// refuses stays byte for byte, and nothing else appears beside it (no journal, no copy); in a farm the opening
// accepted, a measure written and committed reads back as written, with its key.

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

// The data folder's files and the farm file's bytes.
struct Folder {
    QStringList files;
    QByteArray farm;
    bool operator==(const Folder&) const = default;
};

Folder folderNow(const QString& farm)
{
    QFile file(farm);
    return {QDir(fq::DatenPfad).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name),
            file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray()};
}

// A measure as a window writes one: a row of Maßnahmen, its key given by the engine.
const QList<QPair<QString, fq::Variant>>& measure()
{
    static const QList<QPair<QString, fq::Variant>> fields = {
        {QStringLiteral("datum"), fq::Variant(QStringLiteral("20260415"))},
        {QStringLiteral("Text"), fq::Variant(QStringLiteral("Striegeln nach Regen"))},
        {QStringLiteral("Jahr"), fq::Variant(2026)},
        {QStringLiteral("fläche"), fq::Variant(fq::Currency::fromScaled(123456))},
        {QStringLiteral("Anmerkung"), fq::Variant(QStringLiteral("Boden gut abgetrocknet, Unkraut im Keimblatt"))},
    };
    return fields;
}

// Writes the measure and reads it back; a write the engine refuses (a damaged page) is the window's message.
void writeAndReadBack(const QString& pfad)
{
    using namespace fq;
    Variant key;
    try {
        Database db = Database::open(pfad);
        Transaction unit(db);
        const auto rs = db.openRecordset(QStringLiteral("Select * from Maßnahmen"));
        rs->AddNew();
        for (const auto& [name, value] : measure())
            rs->Fields(name).setValue(value);
        rs->Update();
        rs->setBookmark(rs->LastModified());
        key = rs->Fields(QStringLiteral("Lnummer")).Value();
        unit.commit();
    } catch (const RuntimeError& e) {
        if (e.description().isEmpty())
            fuzz::fail(QStringLiteral("a measure refused without a reason"));
        return;
    }
    if (key.isNull() || !key.isNumeric())
        fuzz::fail(QStringLiteral("a measure written without its key"));
    Database again = Database::open(pfad);
    const auto rs = again.openRecordset(QStringLiteral("Select * from Maßnahmen where Lnummer = ?"), {key});
    if (rs->IsEOF())
        fuzz::fail(QStringLiteral("the measure written under key %1 is not there").arg(key.toString()));
    for (const auto& [name, value] : measure())
        if (!rs->Fields(name).Value().sameAs(value))
            fuzz::fail(QStringLiteral("the measure's %1 reads back as '%2'").arg(name, rs->Fields(name).Value().toString()));
    rs->MoveNext();
    if (!rs->IsEOF())
        fuzz::fail(QStringLiteral("two measures under key %1").arg(key.toString()));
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
    const Folder before = folderNow(pfad);
    try {
        BetriebsdateiPruefen(pfad);
    } catch (const RuntimeError& e) {
        if (e.description().isEmpty())
            fuzz::fail(QStringLiteral("a refused farm without a reason"));
        const Folder after = folderNow(pfad);
        if (after.farm != before.farm)
            fuzz::fail(QStringLiteral("a refused farm file changed: ") + e.description());
        if (after.files != before.files)
            fuzz::fail(QStringLiteral("beside a refused farm file lies %1: %2").arg(after.files.join(u'|'), e.description()));
        BetriebsdateiLoeschen(pfad);
        return 0;
    }
    try {
        BetriebsdatenbankOeffnen(desktop().app());
        writeAndReadBack(pfad);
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
