// The master-data lists' costs: a window's load with its projects, 2,000 varieties with two crops each (unit, crop
// and seed-grade lookups per row) and 300 field pieces with 1,500 parcels by owner, each from its print button to
// the finished preview; and each of the 21 lists on the master-data set's rows, from its window's load through its
// first project to the finished preview (the farm's own lists on 100 rows each). Aims: the load 50 ms, each list 1 s.

#include "data/Standardwerte.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "reports/bench/Berichtsbetrieb.h"
#include "reports/frmAus9.h"
#include "reports/masterdata/Stammdatenbericht.h"
#include "testsupport/Benchumfang.h"
#include "testsupport/TestDriver.h"

#include <array>
#include <benchmark/benchmark.h>
#include <functional>
#include <utility>

namespace {

using namespace fq;

// The farm `name` with its rows, and the master tables' default items read from it.
void betrieb(const QString& name, const std::function<void(Database&)>& fuellen = {})
{
    bench::berichtsbetrieb(name, fuellen);
    StandardwerteLaden();
}

Variant anfuegen(Recordset& rs, const std::vector<std::pair<const char*, Variant>>& werte)
{
    rs.AddNew();
    for (const auto& [feld, wert] : werte)
        rs.Fields(QString::fromUtf8(feld)).setValue(wert);
    rs.Update();
    rs.setBookmark(rs.LastModified());
    return rs.Fields(QStringLiteral("Lnummer")).Value();
}

// The list of `N` opened, its project chosen (the window's own first choice where `projekt` is empty), and its
// print button pressed for the preview.
template <int N> void vorschau(benchmark::State& state, const QString& projekt = {})
{
    TestDriver driver;
    Application& app = driver.app();
    for (auto _ : state) {
        auto& f = app.form<Stammdatenfenster<N>>();
        for (int i = 0; i < f.cboLLFilter.listCount(); ++i)
            if (f.cboLLFilter.list(i) == projekt)
                f.cboLLFilter.setListIndex(i);
        f.cmdLL.setTag(QStringLiteral("0"));
        f.cmdLL_Click();
        if (!Berichtshost(app).ListLabel1().lastError().isEmpty())
            state.SkipWithError(Berichtshost(app).ListLabel1().lastError().toStdString().c_str());
        // A list without rows says so instead of showing its preview.
        if (driver.boxCount() != 0)
            state.SkipWithError(driver.lastBox().prompt.toStdString().c_str());
        f.Unload();
    }
}

void BM_FensterLaden(benchmark::State& state)
{
    betrieb(QStringLiteral("Laden.0801"));
    TestDriver driver;
    for (auto _ : state) {
        auto& f = driver.app().form<Stammdatenfenster<20>>();
        benchmark::DoNotOptimize(f.cboLLFilter.listCount());
        f.Unload();
    }
}
BENCHMARK(BM_FensterLaden)->Unit(benchmark::kMillisecond);

void BM_SortenVorschau(benchmark::State& state)
{
    betrieb(QStringLiteral("Sorten.0801"), [](Database& db) {
        auto kulturen = db.openRecordset(QStringLiteral("Select * from Kulturen"));
        auto stufen = db.openRecordset(QStringLiteral("Select * from Saatstufen"));
        auto einheiten = db.openRecordset(QStringLiteral("Select Lnummer from Einheiten where nummer = 1"));
        const Variant kg = einheiten->Fields(0).Value();
        QList<Variant> kultur, stufe;
        for (int k = 1; k <= 20; ++k) {
            kultur << anfuegen(*kulturen, {{"Aktiv", Variant(std::int16_t(1))}, {"nummer", Variant(std::int16_t(900 + k))},
                                           {"bezeichnung", Variant(QStringLiteral("Kultur %1").arg(k))}});
            stufe << anfuegen(*stufen, {{"Aktiv", Variant(std::int16_t(1))}, {"nummer", Variant(std::int16_t(900 + k))},
                                        {"bezeichnung", Variant(QStringLiteral("Stufe %1").arg(k))},
                                        {"Kurzbezeichnung", Variant(QStringLiteral("S%1").arg(k % 10))}});
        }
        auto sorten = db.openRecordset(QStringLiteral("Select * from Sorten"));
        for (int i = 1; i <= bench::umfang(2000, 100); ++i)
            anfuegen(*sorten, {{"Aktiv", Variant(std::int16_t(1))}, {"nummer", Variant(std::int16_t(10000 + i))},
                               {"bezeichnung", Variant(QStringLiteral("Sorte %1").arg(i))}, {"einheit", kg},
                               {"Kultur1", kultur[i % 20]}, {"saatstufe1", stufe[i % 20]}, {"Aufwandmenge1", Variant(180.0)},
                               {"Kultur3", kultur[(i + 7) % 20]}, {"saatstufe3", stufe[(i + 3) % 20]},
                               {"Aufwandmenge3", Variant(150.0)}});
    });
    vorschau<11>(state, QStringLiteral("Stamm_Betriebsmittel_Sorten"));
}
BENCHMARK(BM_SortenVorschau)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FeldstueckeNachEigentuemer(benchmark::State& state)
{
    betrieb(QStringLiteral("Feldstuecke.0801"), [](Database& db) {
        auto eigentuemer = db.openRecordset(QString::fromUtf8("Select * from Eigentümer"));
        QList<Variant> besitzer;
        for (int e = 1; e <= 10; ++e)
            besitzer << anfuegen(*eigentuemer, {{"Aktiv", Variant(std::int16_t(1))}, {"nummer", Variant(std::int16_t(100 + e))},
                                                {"Name", Variant(QStringLiteral("Eigentümer %1").arg(e))}});
        auto feldstuecke = db.openRecordset(QString::fromUtf8("Select * from Feldstücke"));
        auto grundstuecke = db.openRecordset(QString::fromUtf8("Select * from Grundstücke"));
        for (int f = 1; f <= bench::umfang(300, 20); ++f) {
            const Variant fs = anfuegen(*feldstuecke, {{"Aktiv", Variant(std::int16_t(1))}, {"nummer", Variant(std::int16_t(1000 + f))},
                                                       {"bezeichnung", Variant(QStringLiteral("Feld %1").arg(f))}});
            for (int g = 1; g <= 5; ++g)
                anfuegen(*grundstuecke, {{"Aktiv", Variant(std::int16_t(1))}, {"Feldstück", fs},
                                         {"Nummer", Variant(QStringLiteral("%1/%2").arg(f).arg(g))},
                                         {"Eigentümer", besitzer[(f + g) % 10]},
                                         {"fläche", Variant(Currency::fromDouble(0.5))}});
        }
    });
    vorschau<20>(state, QString::fromUtf8("Stamm_Betriebsdaten_Feldstücke_nach_Eigentümer"));
}
BENCHMARK(BM_FeldstueckeNachEigentuemer)->Unit(benchmark::kMillisecond)->Iterations(3);

// The farm's own rows the master-data set leaves empty: land owners, livestock, workers, machines, field
// pieces with a parcel each.
void eigeneZeilen(Database& db)
{
    for (int i = 1; i <= bench::umfang(100, 20); ++i) {
        const Variant aktiv(std::int16_t(1)), nummer(std::int16_t(100 + i));
        const Variant name(QStringLiteral("Zeile %1").arg(i));
        const Variant eigentuemer =
            anfuegen(*db.openRecordset(QString::fromUtf8("Select * from Eigentümer where Lnummer = 0")),
                     {{"Aktiv", aktiv}, {"nummer", nummer}, {"Name", name}, {"Adresse1", Variant(QStringLiteral("Ort"))}});
        anfuegen(*db.openRecordset(QStringLiteral("Select * from Vieh where Lnummer = 0")),
                 {{"Aktiv", aktiv}, {"Jahr", Variant(std::int32_t(2026))}, {"nummer", Variant(std::int32_t(100 + i))},
                  {"bezeichnung", name}, {"stück", Variant(10.0 + i)}});
        anfuegen(*db.openRecordset(QString::fromUtf8("Select * from Arbeitskräfte where Lnummer = 0")),
                 {{"Aktiv", aktiv}, {"nummer", nummer}, {"Name", name}, {"Kosten", Variant(Currency::fromDouble(15))}});
        anfuegen(*db.openRecordset(QStringLiteral("Select * from Maschinen where Lnummer = 0")),
                 {{"Aktiv", aktiv}, {"nummer", nummer}, {"bezeichnung", name}, {"Kosten", Variant(Currency::fromDouble(30))}});
        const Variant feldstueck = anfuegen(*db.openRecordset(QString::fromUtf8("Select * from Feldstücke where Lnummer = 0")),
                                            {{"Aktiv", aktiv}, {"nummer", nummer}, {"bezeichnung", name}});
        anfuegen(*db.openRecordset(QString::fromUtf8("Select * from Grundstücke where Lnummer = 0")),
                 {{"Aktiv", aktiv}, {"Feldstück", feldstueck}, {"Nummer", Variant(QStringLiteral("%1/1").arg(i))},
                  {"Eigentümer", eigentuemer}, {"fläche", Variant(Currency::fromDouble(1.5))}});
    }
}

// Each list of the report tree on the master-data set's rows and the farm's own above, by its place in the lists
// (argument 0 to 20).
template <std::size_t... I> constexpr auto listenvorschauen(std::index_sequence<I...>)
{
    return std::array<void (*)(benchmark::State&), sizeof...(I)>{[](benchmark::State& state) { vorschau<int(I)>(state); }...};
}

void BM_Liste(benchmark::State& state)
{
    betrieb(QStringLiteral("Listen.0801"), eigeneZeilen);
    static constexpr auto vorschauen = listenvorschauen(std::make_index_sequence<AnzahlStammdatenlisten>());
    vorschauen[std::size_t(state.range(0))](state);
}
BENCHMARK(BM_Liste)->DenseRange(0, AnzahlStammdatenlisten - 1)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
