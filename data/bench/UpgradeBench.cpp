// The farm database upgrade on a farm of realistic size: a farm of the earliest layout with 20,000 measures
// and 2,000 cropping records brought to the current version (aim: under 2 s), and the opening of a current
// farm, where no step runs and every field of every catalogue table is looked up in the file to find the later
// ones it may lack (aim: under 20 ms), with the share of the farm check it begins with (aim: at most 5 %).

#include "data/Betriebsdatei.h"
#include "data/DatenbankAnpassen.h"
#include "data/Datenzugriff.h"
#include "data/UpgradeSchritte.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "resources/schema/TemplateBuilder.h"
#include "testsupport/Benchfixture.h"
#include "testsupport/Benchumfang.h"
#include "testsupport/TestDriver.h"
#include "ui/Globals.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>

namespace {

using namespace fq;

void zeilenAnfuegen(Database& db, const QString& tabelle, int anzahl,
                    const std::function<void(Recordset&, int)>& setzen)
{
    auto rs = db.openRecordset(QStringLiteral("Select * from ") + tabelle);
    for (int i = 0; i < anzahl; ++i) {
        rs->AddNew();
        setzen(*rs, i);
        rs->Update();
    }
}

// The program and data folder with the farm of the earliest layout kept beside the working copy.
struct Umgebung {
    QTemporaryDir ordner;
    TestDriver driver;
    QString vorlage;

    Umgebung()
    {
        ProgrammPfad = ordner.path();
        DatenPfad = ordner.path();
        BetriebDatei = QStringLiteral("Hof.0801");
        vorlage = ordner.filePath(QStringLiteral("Version 0.vorlage"));

        const auto katalog = schema::SchemaCatalogue::load(schema::SchemaCatalogue::builtInFolder());
        const auto zeilen = schema::BuiltinRows::load(schema::SchemaCatalogue::builtInFolder() + QStringLiteral("/builtin-rows.tsv"),
                                                      katalog);
        schema::writeDatabase(katalog, &zeilen, 0, vorlage);
        Database db = Database::open(vorlage);
        Transaction alle(db);
        zeilenAnfuegen(db, QStringLiteral("Anbau"), bench::umfang(2000, 100), [](Recordset& rs, int i) {
            rs[QStringLiteral("Jahr")] = Variant::integer(std::int16_t(2010 + i % 6));
            rs[QStringLiteral("feldstücknummer")] = Variant::integer(std::int16_t(i % 400));
            rs[QStringLiteral("feldstückbezeichnung")] = Variant(QStringLiteral("Feldstück %1").arg(i % 400));
            rs[QStringLiteral("teilfläche")] = Variant(1.25 + i % 17);
        });
        zeilenAnfuegen(db, QStringLiteral("Maßnahmen"), bench::umfang(20000, 500), [](Recordset& rs, int i) {
            rs[QStringLiteral("datum")] = Variant(QStringLiteral("2015%1%2").arg(1 + i % 12, 2, 10, QLatin1Char('0')).arg(1 + i % 28, 2, 10, QLatin1Char('0')));
            rs[QStringLiteral("Nummer")] = Variant::integer(std::int16_t(i / 10));
            rs[QStringLiteral("Text")] = Variant(QStringLiteral("Maßnahme %1").arg(i));
            rs[QStringLiteral("Maßnahmenartbezeichnung")] = Variant(QStringLiteral("Pflügen"));
        });
        alle.commit();
    }

    QString betrieb() const { return QDir(DatenPfad).filePath(BetriebDatei); }

    void betriebAusVorlage() const
    {
        QFile::remove(betrieb());
        QFile::copy(vorlage, betrieb());
    }
};

Umgebung& umgebung() { return bench::einmalig<Umgebung>(); }

void BM_UpgradeFromVersion0(benchmark::State& state)
{
    Umgebung& u = umgebung();
    for (auto _ : state) {
        state.PauseTiming();
        u.betriebAusVorlage();
        state.ResumeTiming();
        DatenbankAnpassen(u.driver.app());
        if (DatenbankVersion != Anpassungsschritte || u.driver.boxCount() > 0)
            state.SkipWithError("the upgrade did not reach the current version");
    }
}
BENCHMARK(BM_UpgradeFromVersion0)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OpenCurrentFarm(benchmark::State& state)
{
    Umgebung& u = umgebung();
    u.betriebAusVorlage();
    DatenbankAnpassen(u.driver.app());
    for (auto _ : state) {
        DatenbankAnpassen(u.driver.app());
        if (DatenbankVersion != Anpassungsschritte)
            state.SkipWithError("the farm is not current");
    }
}
BENCHMARK(BM_OpenCurrentFarm)->Unit(benchmark::kMillisecond);

// The farm check's share of that opening, which runs it first: aim at most 5 %.
void BM_FarmCheckShareOfTheOpening(benchmark::State& state)
{
    using Uhr = std::chrono::steady_clock;
    Umgebung& u = umgebung();
    u.betriebAusVorlage();
    DatenbankAnpassen(u.driver.app());
    Uhr::duration oeffnung{}, pruefung{};
    for (auto _ : state) {
        const auto anfang = Uhr::now();
        DatenbankAnpassen(u.driver.app());
        const auto mitte = Uhr::now();
        BetriebsdateiPruefen(u.betrieb());
        oeffnung += mitte - anfang;
        pruefung += Uhr::now() - mitte;
    }
    state.counters["Pruefung_Prozent"] = 100.0 * double(pruefung.count()) / double(oeffnung.count());
}
BENCHMARK(BM_FarmCheckShareOfTheOpening)->Unit(benchmark::kMillisecond);

} // namespace
