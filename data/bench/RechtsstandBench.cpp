// The reading of the rule tables at their first use, at 10,000 and at 100,000 rules in ten tables: every row of
// its form and kind, the rows of a rule without overlap or gap, a rule in one table only. The time per rule stays
// (aim: the 100,000 rules in under a second; a reading that compared each rule with those before it took 56 s).
// The shipped tables themselves, read and checked. And the one question every check, sheet and record asks,
// RegelnAm over the shipped tables, for an Austrian farm and for a German state's farm (which reads its state's and
// the federal rows).

#include "data/Rechtsstand.h"
#include "testsupport/Benchumfang.h"

#include <benchmark/benchmark.h>

namespace {

using namespace fq;

// `anzahl` rules in ten tables, each rule of two rows that follow each other (a day, a number, a crop row), with
// a class row and a rule that names its class.
std::vector<std::pair<QString, QByteArray>> tabellen(int anzahl)
{
    const QByteArray kopf = "ab\tbis\tland\tgebiet\tregel\twert\tquelle\thinweis\n";
    std::vector<std::pair<QString, QByteArray>> t;
    for (int n = 0; n < 10; ++n) {
        QByteArray inhalt = kopf;
        for (int i = n; i < anzahl; i += 10) {
            const QByteArray nr = QByteArray::number(i);
            const QByteArray art[] = {"Zwischenfrucht." + nr + ".Umbruch", "Entzug.R" + nr, "Obergrenze.z" + nr};
            const QByteArray wert[][2] = {{"1010", "0915"}, {"1.9", "2.1"}, {"105,145,170,180,195", "95,130,150,-,-"}};
            const int k = i % 3;
            inhalt += "\t2022-12-31\tAT\talle\t" + art[k] + '\t' + wert[k][0] + "\tBGBl. II Nr. 1/2000\t\n";
            inhalt += "2023-01-01\t\tAT\talle\t" + art[k] + '\t' + wert[k][1] + "\tBGBl. II Nr. 1/2000\t\n";
        }
        if (n == 0)
            inhalt += "\t\tAT\talle\tKlasse.KurzesEnde\tWinterweizen\tBGBl. II Nr. 1/2000\t\n"
                      "\t\tAT\talle\tVerbot.Ende.kurz.Klassen\tRaps,KurzesEnde\tBGBl. II Nr. 1/2000\t\n";
        t.emplace_back(QStringLiteral("t%1.tsv").arg(n), inhalt);
    }
    return t;
}

void BM_Regeln(benchmark::State& state)
{
    const int anzahl = bench::umfang(int(state.range(0)), int(state.range(0)) / 100);
    const auto t = tabellen(anzahl);
    for (auto _ : state) {
        const Rechtstabelle gelesen = RechtstabellenLesen(t);
        if (!gelesen.fehler.isEmpty())
            state.SkipWithError(gelesen.fehler.first().toStdString().c_str());
        benchmark::DoNotOptimize(gelesen.zeilen.data());
    }
    state.SetItemsProcessed(state.iterations() * anzahl);
}
BENCHMARK(BM_Regeln)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The shipped tables read and checked as a first start of a build or a process's first question of the law does.
void BM_GelieferteTabellen(benchmark::State& state)
{
    const auto t = GelieferteRechtstabellen();
    for (auto _ : state) {
        const Rechtstabelle gelesen = RechtstabellenLesen(t);
        if (!gelesen.fehler.isEmpty())
            state.SkipWithError(gelesen.fehler.first().toStdString().c_str());
        benchmark::DoNotOptimize(gelesen.zeilen.data());
    }
}
BENCHMARK(BM_GelieferteTabellen)->Unit(benchmark::kMillisecond);

void BM_RegelnAm(benchmark::State& state)
{
    Betriebslage lage;
    if (state.range(0) == 1)
        lage.land = QStringLiteral("DE-BY");
    const QDate tag = Erntejahrstichtag(2025);
    Rechtsregeln();
    for (auto _ : state) {
        const Rechtsstand recht = RegelnAm(tag, lage);
        benchmark::DoNotOptimize(recht.hat(QStringLiteral("Kontrolle.Regelwerk")));
    }
}
BENCHMARK(BM_RegelnAm)->ArgName("deutsch")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
