// The NAPV nitrogen record's window at its year's choice: the sample farm's crop year 2026 read and worked out as
// the window does, on the farm as shipped and with each cropping record of 2025 and 2026 standing 4 and 16 times on
// its field piece, so that the cost per plot shows (aim: growing no faster than the plots).

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "reports/bench/Berichtsbetrieb.h"
#include "reports/records/Napvaufzeichnung.h"
#include "testsupport/TestDriver.h"

#include <QDate>
#include <QFile>
#include <benchmark/benchmark.h>

namespace {

using namespace fq;

// The sample farm with every cropping record of the actual plan of 2025 and 2026 `mal` times.
QString vervielfachterBetrieb(int mal)
{
    const QString name = QStringLiteral("Napv%1.0801").arg(mal);
    bench::berichtsbetrieb(QStringLiteral("Vorlage.0801"));
    BetriebDatei = name;
    const QString datei = bench::berichtsdatei(name);
    if (QFile::exists(datei))
        return datei;
    if (!QFile::copy(bench::berichtsdatei(QStringLiteral("Demobetrieb.0801")), datei))
        return {};
    QFile::setPermissions(datei, QFile::ReadOwner | QFile::WriteOwner);
    Database db = Database::open(datei);
    Transaction einheit(db);
    auto quelle = db.openClientRecordset(
        QStringLiteral("SELECT * FROM Anbau WHERE Variante = 0 AND Jahr IN (2025, 2026) ORDER BY Lnummer"));
    auto ziel = db.openRecordset(QStringLiteral("SELECT * FROM Anbau"));
    const QStringList felder = quelle->fieldNames();
    for (; !quelle->IsEOF(); quelle->MoveNext())
        for (int i = 1; i < mal; ++i) {
            ziel->AddNew();
            for (const QString& feld : felder)
                if (feld.compare(QStringLiteral("Lnummer"), Qt::CaseInsensitive) != 0)
                    ziel->Fields(feld).setValue(quelle->Fields(feld).Value());
            ziel->Update();
        }
    einheit.commit();
    return datei;
}

void BM_NapvAufzeichnung(benchmark::State& state)
{
    const QString datei = vervielfachterBetrieb(int(state.range(0)));
    if (datei.isEmpty()) {
        state.SkipWithError("the sample farm is missing from the program folder");
        return;
    }
    TestDriver driver;
    Database db = Database::open(datei);
    std::size_t bedarf = 0;
    for (auto _ : state) {
        const NaAufzeichnung a = NapvAufzeichnungRechnen(NapvBestandLesen(driver.app(), db, 2026), 2026, QDate(2027, 1, 15));
        bedarf = a.bedarf.size();
        benchmark::DoNotOptimize(a.ln);
    }
    state.counters["Bedarfszeilen"] = double(bedarf);
}
BENCHMARK(BM_NapvAufzeichnung)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
