// The nitrogen check on farms of realistic size: one record with 40 measures and 120 fertiliser lines (aim:
// under 10 ms), and every record of a 300-field farm year, as the field sheets check them (aim: under 1 s); the
// same farm year under the German ordinance, half its plots in a red area, at 75, 150 and 300 plots: the German
// check's cost grows with the plots alone (aim: at the Austrian one's cost per record); and the Austrian farm year
// of 2014 with a sown seed line on every record at 75, 150 and 300 plots, whose cost grows with the plots alone too
// (aim: the same cost per record at each size).

#include "checks/StickstoffKontrolle.h"
#include "data/Betriebslage.h"
#include "data/Duengeklassen.h"
#include "data/Datenzugriff.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "testsupport/Benchbetrieb.h"
#include "testsupport/Benchfixture.h"
#include "testsupport/Benchumfang.h"
#include "testsupport/TestDriver.h"
#include "platform/runtime/Conversions.h"
#include "resources/schema/TemplateBuilder.h"
#include "ui/Globals.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <tuple>
#include <vector>

namespace {

using namespace fq;
using namespace Qt::StringLiterals;

using Werte = std::vector<std::pair<QString, Variant>>;

Variant anfuegen(Database& db, const QString& tabelle, const Werte& werte)
{
    auto rs = db.openRecordset(u"Select * from ["_s + tabelle + u']');
    rs->AddNew();
    for (const auto& [feld, wert] : werte)
        rs->Fields(feld).setValue(wert);
    rs->Update();
    rs->setBookmark(rs->LastModified());
    return rs->Fields(u"Lnummer"_s).Value();
}

// A farm made from the template, with every check switched on, a crop, a mineral fertiliser and a slurry.
struct Betrieb {
    QTemporaryDir ordner;
    TestDriver driver;
    Database db;
    Variant kultur, mineral, guelle;

    Betrieb()
    {
        ProgrammPfad = DatenPfad = ordner.path();
        bench::TexteAblegen(ordner.path());
        BetriebDatei = u"Bench.0801"_s;
        const auto katalog = schema::SchemaCatalogue::load(schema::SchemaCatalogue::builtInFolder());
        const auto zeilen = schema::BuiltinRows::load(schema::SchemaCatalogue::builtInFolder() + u"/builtin-rows.tsv"_s,
                                                      katalog);
        schema::writeDatabase(katalog, &zeilen, schema::CurrentVersion, ordner.filePath(BetriebDatei));
        db = Database::open(ordner.filePath(BetriebDatei));
        auto allgemein = db.openRecordset(u"Select * from Allgemein"_s);
        allgemein->Edit();
        for (const char16_t* s : {u"Kontrolle1", u"Kontrolle3", u"ÖPUL2007M1"})
            allgemein->Fields(QStringView(s).toString()).setValue(-1);
        allgemein->Update();
        kultur = anfuegen(db, u"Kulturen"_s, {{u"bezeichnung"_s, u"Winterweizen"_s}, {u"NCC3"_s, 170}});
        const Variant kg = db.openRecordset(u"Select Lnummer from Einheiten where nummer = 1"_s)->Fields(0).Value();
        mineral = anfuegen(db, u"Dünger"_s, {{u"bezeichnung"_s, u"NAC"_s}, {u"Art"_s, 0}, {u"einheit"_s, kg}});
        guelle = anfuegen(db, u"Dünger"_s,
                          {{u"bezeichnung"_s, u"Rindergülle"_s}, {u"Art"_s, 1}, {u"wdart"_s, 5}, {u"einheit"_s, kg}});
    }
    ~Betrieb() { DatenbankFreigeben(driver.app()); }

    // A record of crop year `jahr` on its own field piece with the measures of the spring and summer before
    // (Austrian) or of the year itself, each with the lines.
    Variant anbau(int feldstueck, int massnahmen, int zeilenJeMassnahme, int jahr = 2014, int massnahmenjahr = 2013)
    {
        const Variant lnummer = anfuegen(db, u"Anbau"_s,
                                         {{u"Jahr"_s, jahr}, {u"feldstück"_s, feldstueck}, {u"feldstücknummer"_s, feldstueck},
                                          {u"feldstückbezeichnung"_s, u"Schlag"_s}, {u"frucht"_s, 1},
                                          {u"kultur"_s, kultur}, {u"teilfläche"_s, 2}, {u"Ertragserwartung"_s, 3},
                                          {u"Stickstoffmenge3"_s, 150}});
        Transaction zusammen(db);
        for (int m = 0; m < massnahmen; ++m) {
            const Variant massnahme = anfuegen(
                db, u"Maßnahmen"_s,
                {{u"anbau"_s, lnummer}, {u"datum"_s, QString::asprintf("%d%02d%02d", massnahmenjahr, 3 + m % 9, 1 + m % 28)},
                 {u"fläche"_s, 2}, {u"BFläche"_s, 2}});
            for (int z = 0; z < zeilenJeMassnahme; ++z)
                anfuegen(db, u"Maßnahmendünger"_s,
                         {{u"Maßnahme"_s, massnahme}, {u"dünger"_s, z % 2 ? mineral : guelle}, {u"menge"_s, 100},
                          {u"N"_s, 20}, {u"Preiseingabe"_s, 1}, {u"FaktorAÖPUL2007"_s, 100}, {u"FaktorCC"_s, 70},
                          {u"FaktorJÖPUL2007"_s, 70}});
        }
        zusammen.commit();
        return lnummer;
    }
};

// The farm of both benchmarks, made once per process (the check writes nothing): the farm year on the field
// pieces 1 to 300, the large record on a field piece of its own.
constexpr std::int32_t EigenesFeldstueck = 1001;

struct Bankbetrieb : Betrieb {
    Variant gross;
    std::vector<std::int32_t> jahr;
    Bankbetrieb()
    {
        gross = anbau(EigenesFeldstueck, 40, 3);
        for (int f = 1; f <= bench::umfang(300, 20); ++f)
            jahr.push_back(CLng(anbau(f, 4, 2)));
    }
};

// Each farm makes itself the program's current one: one stands at a time.
Bankbetrieb& bankbetrieb() { return bench::nacheinander<Bankbetrieb>(); }

void EinDatensatz(benchmark::State& state)
{
    Bankbetrieb& betrieb = bankbetrieb();
    for (auto _ : state)
        benchmark::DoNotOptimize(StickstoffKontrolle(betrieb.driver.app(), CLng(betrieb.gross), 2014, EigenesFeldstueck, 0, 2));
}
BENCHMARK(EinDatensatz)->Unit(benchmark::kMillisecond);

void Betriebsjahr(benchmark::State& state)
{
    Bankbetrieb& betrieb = bankbetrieb();
    for (auto _ : state) {
        // The field sheets read the farm's situation once for their run.
        const Betriebslage lage = BetriebslageLesen();
        for (std::size_t i = 0; i < betrieb.jahr.size(); ++i)
            benchmark::DoNotOptimize(
                StickstoffKontrolle(betrieb.driver.app(), lage, betrieb.jahr[i], 2014, std::int32_t(i + 1), 0, 2));
    }
}
BENCHMARK(Betriebsjahr)->Unit(benchmark::kMillisecond);

// A Hessian farm of crop year 2021 with `Schlaege` plots of the actual plan on their own field pieces, each with 10
// dressings of 3 lines, every second plot in a red area, the crop's and fertilisers' classes set as a German farm's
// are.
template <int Schlaege>
struct Duevbetrieb : Betrieb {
    std::vector<std::int32_t> jahr;
    Duevbetrieb()
    {
        auto allgemein = db.openRecordset(u"Select * from Allgemein"_s);
        allgemein->Edit();
        allgemein->Fields(u"Bundesland"_s).setValue(u"Hessen"_s);
        allgemein->Update();
        for (const auto& [tabelle, schluessel, klasse] :
             {std::tuple{u"Kulturen"_s, kultur, duengeklasse::Wintergerste},
              std::tuple{u"Dünger"_s, mineral, duengeklasse::Mineralisch}, std::tuple{u"Dünger"_s, guelle, duengeklasse::Leicht}}) {
            auto rs = db.openRecordset(u"Select * from ["_s + tabelle + u"] where Lnummer = ?"_s, {schluessel});
            rs->Edit();
            rs->Fields(u"Duengeklasse"_s).setValue(klasse);
            rs->Update();
        }
        for (int f = 1; f <= bench::umfang(Schlaege, Schlaege / 15); ++f) {
            jahr.push_back(CLng(anbau(f, 10, 3, 2021, 2021)));
            if (f % 2) {
                Transaction gebiet(db);
                FeldstueckgebietSchreiben(db, f, 2021, u"rot"_s);
                gebiet.commit();
            }
        }
        // The German rules that sum over the farm's year read the actual plan (variant 0).
        Transaction plan(db);
        for (auto rs = db.openRecordset(u"Select * from Anbau"_s); !rs->IsEOF(); rs->MoveNext()) {
            rs->Edit();
            rs->Fields(u"Variante"_s).setValue(0);
            rs->Update();
        }
        plan.commit();
    }
};

// An Austrian farm of crop year 2014 with `Schlaege` plots on their own field pieces, each sown in the autumn before
// with a seed line and given 4 dressings of 2 lines: the sets up to 2014 find each record's sowing by its seed lines.
template <int Schlaege>
struct Saatbetrieb : Betrieb {
    std::vector<std::int32_t> jahr;
    Saatbetrieb()
    {
        for (int f = 1; f <= bench::umfang(Schlaege, Schlaege / 15); ++f) {
            const Variant satz = anbau(f, 4, 2);
            jahr.push_back(CLng(satz));
            Transaction saat(db);
            const Variant massnahme = anfuegen(db, u"Maßnahmen"_s, {{u"anbau"_s, satz}, {u"datum"_s, u"20131010"_s},
                                                                    {u"fläche"_s, 2}, {u"BFläche"_s, 2}});
            anfuegen(db, u"Maßnahmensaatgut"_s, {{u"Maßnahme"_s, massnahme}, {u"menge"_s, 180}});
            saat.commit();
        }
    }
};

// Every record of a farm year of `Betriebsart` in one run, as the field sheets check them.
template <class Betriebsart>
void jahrPruefen(benchmark::State& state, std::int16_t erntejahr)
{
    Betriebsart& betrieb = bench::nacheinander<Betriebsart>();
    for (auto _ : state) {
        Stickstofflauf lauf(betrieb.driver.app(), BetriebslageLesen());
        for (std::size_t i = 0; i < betrieb.jahr.size(); ++i)
            benchmark::DoNotOptimize(lauf.pruefen(betrieb.jahr[i], erntejahr, std::int32_t(i + 1), 0, 2));
    }
    state.counters["Schlaege"] = double(betrieb.jahr.size());
}

template <int Schlaege>
void SaatBetriebsjahr(benchmark::State& state)
{
    jahrPruefen<Saatbetrieb<Schlaege>>(state, 2014);
}
BENCHMARK(SaatBetriebsjahr<75>)->Unit(benchmark::kMillisecond);
BENCHMARK(SaatBetriebsjahr<150>)->Unit(benchmark::kMillisecond);
BENCHMARK(SaatBetriebsjahr<300>)->Unit(benchmark::kMillisecond);

template <int Schlaege>
void DuevBetriebsjahr(benchmark::State& state)
{
    jahrPruefen<Duevbetrieb<Schlaege>>(state, 2021);
}
// One red record of the 300-plot farm checked alone, as the measure list asks it: its run reads the farm's year.
void DuevEinDatensatz(benchmark::State& state)
{
    Duevbetrieb<300>& betrieb = bench::nacheinander<Duevbetrieb<300>>();
    for (auto _ : state)
        benchmark::DoNotOptimize(StickstoffKontrolle(betrieb.driver.app(), betrieb.jahr[0], 2021, 1, 0, 2));
}
BENCHMARK(DuevEinDatensatz)->Unit(benchmark::kMillisecond);
BENCHMARK(DuevBetriebsjahr<75>)->Unit(benchmark::kMillisecond);
BENCHMARK(DuevBetriebsjahr<150>)->Unit(benchmark::kMillisecond);
BENCHMARK(DuevBetriebsjahr<300>)->Unit(benchmark::kMillisecond);

} // namespace
