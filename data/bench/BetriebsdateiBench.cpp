// What a restore and a start add to make sure a file is a farm and no other program has it open, on a farm of
// 100 MB: the farm check alone (the restore's addition) and the check with taking and letting go of the farm's
// lock (the start's and a switch's addition). Aim: under 50 ms each. The check of a file the program has not
// checked in its pages' present state is measured on a file changed before each round; one checked before (the
// opening that follows the list's, the restore's or the start's own check) only compares its schema pages: aim
// under 1 ms. And the check of a farm whose schema holds 10,000 tables of the user's beside the program's, which
// it reads once each: aim under 1 s. And the refusal of one of 100,000 (virtual ones of a tool's module, which the
// engine reads with its schema as it reads tables, in a time that grows with the square of their number): counted
// on the file's pages before the engine reads them, aim under 1 s.

#include "data/Betriebsdatei.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "resources/schema/TemplateBuilder.h"
#include "testsupport/Benchumfang.h"
#include "ui/Globals.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

using namespace fq;

constexpr int Zeilenlaenge = 100 * 1000;

struct Umgebung {
    QTemporaryDir ordner;
    QString hof;
    QString anderer;
    QString vieleTabellen;
    QString hunderttausend;

    Umgebung()
    {
        DatenPfad = ordner.path();
        ProgrammPfad = ordner.path();
        // The refusals' texts in German, as the program's first start has them.
        Sprache = 1;
        QFile::copy(QStringLiteral(FQ_TEXTE_MDB), ordner.filePath(QStringLiteral("texte.mdb")));
        hof = ordner.filePath(QStringLiteral("Hof.0801"));
        anderer = ordner.filePath(QStringLiteral("Anderer.0801"));
        const auto katalog = schema::SchemaCatalogue::load(schema::SchemaCatalogue::builtInFolder());
        const auto zeilen = schema::BuiltinRows::load(
            schema::SchemaCatalogue::builtInFolder() + QStringLiteral("/builtin-rows.tsv"), katalog);
        schema::writeDatabase(katalog, &zeilen, schema::CurrentVersion, hof);
        schema::writeDatabase(katalog, &zeilen, schema::CurrentVersion, anderer);
        vieleTabellen = ordner.filePath(QStringLiteral("Viele.0801"));
        schema::writeDatabase(katalog, &zeilen, schema::CurrentVersion, vieleTabellen);
        // As the sqlite3 shell makes them.
        QString tabellen = QStringLiteral("BEGIN;");
        for (int i = 0; i < bench::umfang(10000, 200); ++i)
            tabellen += QStringLiteral("CREATE TABLE Eigen%1 (Wert INTEGER);").arg(i);
        sqlite3* h = nullptr;
        sqlite3_open(vieleTabellen.toUtf8().constData(), &h);
        sqlite3_exec(h, (tabellen + QStringLiteral("COMMIT")).toUtf8().constData(), nullptr, nullptr, nullptr);
        sqlite3_close(h);
        hunderttausend = ordner.filePath(QStringLiteral("Hunderttausend.0801"));
        schema::writeDatabase(katalog, &zeilen, schema::CurrentVersion, hunderttausend);
        sqlite3_open(hunderttausend.toUtf8().constData(), &h);
        sqlite3_exec(h,
                     "PRAGMA writable_schema = ON; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
                     "i < 100000) INSERT INTO sqlite_master SELECT 'table', 'Eigen' || i, 'Eigen' || i, 0, 'CREATE "
                     "VIRTUAL TABLE Eigen' || i || ' USING werkzeugmodul(Wert)' FROM n",
                     nullptr, nullptr, nullptr);
        sqlite3_close(h);
        Database db = Database::open(hof);
        TableDef ballast{QStringLiteral("Ballast")};
        ballast.fields = {FieldDef::memo(QStringLiteral("Inhalt"), true)};
        db.createTable(ballast);
        Transaction alle(db);
        auto rs = db.openRecordset(QStringLiteral("Select * from Ballast"));
        QString text(Zeilenlaenge, QLatin1Char(' '));
        for (int i = 0; i < bench::umfang(1000, 20); ++i) {
            for (int k = 0; k < text.size(); ++k)
                text[k] = QChar(u'a' + (k * 31 + i * 7) % 26);
            rs->AddNew();
            rs->Fields(0).setValue(Variant(text));
            rs->Update();
        }
        alle.commit();
    }
};

Umgebung& umgebung()
{
    static Umgebung u;
    return u;
}

// As a write of another program changes the file: its header's change counter goes up.
void geaendert(benchmark::State& state, const QString& pfad)
{
    state.PauseTiming();
    QFile datei(pfad);
    datei.open(QIODevice::ReadWrite);
    datei.seek(24);
    const quint32 zaehler = qFromBigEndian<quint32>(datei.read(4).constData());
    const quint32 neu = qToBigEndian(zaehler + 1);
    datei.seek(24);
    datei.write(reinterpret_cast<const char*>(&neu), 4);
    datei.close();
    state.ResumeTiming();
}

void BM_RestoreFarmCheck(benchmark::State& state)
{
    Umgebung& u = umgebung();
    for (auto _ : state) {
        geaendert(state, u.hof);
        BetriebsdateiPruefen(u.hof);
    }
    state.counters["MB"] = double(QFileInfo(u.hof).size()) / 1e6;
}
BENCHMARK(BM_RestoreFarmCheck)->Unit(benchmark::kMillisecond);

void BM_FarmCheckOfAFarmCheckedBefore(benchmark::State& state)
{
    Umgebung& u = umgebung();
    BetriebsdateiPruefen(u.hof);
    for (auto _ : state)
        BetriebsdateiPruefen(u.hof);
}
BENCHMARK(BM_FarmCheckOfAFarmCheckedBefore)->Unit(benchmark::kMillisecond);

void BM_FarmCheckOfTenThousandTables(benchmark::State& state)
{
    Umgebung& u = umgebung();
    for (auto _ : state) {
        geaendert(state, u.vieleTabellen);
        BetriebsdateiPruefen(u.vieleTabellen);
    }
}
BENCHMARK(BM_FarmCheckOfTenThousandTables)->Unit(benchmark::kMillisecond);

void BM_RefusalOfAHundredThousandTables(benchmark::State& state)
{
    Umgebung& u = umgebung();
    for (auto _ : state)
        if (BetriebsdateiMangel(u.hunderttausend).isEmpty())
            state.SkipWithError("the file was not refused");
}
BENCHMARK(BM_RefusalOfAHundredThousandTables)->Unit(benchmark::kMillisecond);

// Each iteration makes the big farm current (check and lock), as a start does that has not checked it yet, and then
// the small one, which lets the big one go.
void BM_StartFarmCheckAndLock(benchmark::State& state)
{
    Umgebung& u = umgebung();
    for (auto _ : state) {
        BetriebDatei = QStringLiteral("Hof.0801");
        geaendert(state, u.hof);
        BetriebsdateiPruefen(u.hof);
        BetriebBelegen();
        state.PauseTiming();
        BetriebDatei = QStringLiteral("Anderer.0801");
        BetriebBelegen();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartFarmCheckAndLock)->Unit(benchmark::kMillisecond);

} // namespace
