// The revenue, input and working-hour windows on a farm of 300 fields over 20 years (6,000 cropping records,
// 20,000 measures, 80,000 input lines: a fertiliser, a harvest good, a machine and a worker each), from the print
// button to the finished preview through the shipped projects: one year's fertilisers (aim 2 s), the harvest
// goods of five years (aim 3 s) and one year's machine hours (aim 1 s).

#include "reports/Berichtslauf.h"
#include "reports/operating/Betriebsauswertungen.h"
#include "testsupport/Benchfixture.h"
#include "testsupport/Benchbetrieb.h"
#include "testsupport/Benchumfang.h"
#include "testsupport/TestDriver.h"
#include "ui/Einstellungen.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>

namespace {

using namespace fq;
using namespace Qt::StringLiterals;

using bench::anfuegen;

// The constructor does all the setting up: folder, print projects, database, rows, then the
// settings. The benchmarks only read the rows, so they can run in any order on the same farm.
struct Betrieb : bench::Benchordner {
    TestDriver driver;

    Betrieb()
    {
        anlegen();
        QDir(ordner.path()).mkpath(u"Reporte"_s);
        // The names without ".lst" are the ones the benchmarks put into cboLLFilter; a new
        // benchmark needs its project in this list too.
        for (const char* p : {"Betriebserträge_Erntegüter.lst", "Betriebsmittel_Düngung.lst", "Einsatzstunden_Maschinen.lst"})
            QFile::copy(QCoreApplication::applicationDirPath() + u"/resources/Reporte/"_s + QString::fromUtf8(p),
                        ordner.filePath(u"Reporte/"_s + QString::fromUtf8(p)));
        db = Database::open(datei());
        // One transaction spans all inserts, about 106,000 rows at full size, instead of one per
        // row. Rows added later in this constructor must come before the commit.
        Transaction zusammen(db);
        const auto tabelle = [&](const QString& name) { return db.openRecordset(u"Select * from [%1]"_s.arg(name)); };
        // With factor 1 a quantity of 100 is also 100 kg, which keeps the sums easy to check by
        // hand.
        const std::int32_t kg = anfuegen(*tabelle(u"Einheiten"_s), {{u"bezeichnung"_s, u"Kilo"_s}, {u"Kurzbezeichnung"_s, u"kg"_s},
                                                                   {u"faktor"_s, Currency::fromDouble(1)}});
        // Returns the new keys in insertion order, so index 0 belongs to number 901. The name
        // column is a parameter because the workers' table calls it "Name" and the others
        // "bezeichnung".
        const auto posten = [&](const QString& name, const QString& namensfeld, int anzahl) {
            auto rs = tabelle(name);
            std::vector<std::int32_t> schluessel;
            for (int i = 1; i <= anzahl; ++i)
                schluessel.push_back(anfuegen(*rs, {{u"nummer"_s, 900 + i}, {namensfeld, u"%1 %2"_s.arg(name).arg(i)}}));
            return schluessel;
        };
        const auto duenger = posten(u"Dünger"_s, u"bezeichnung"_s, 20);
        const auto ernte = posten(u"Erntegüter"_s, u"bezeichnung"_s, 10);
        const auto maschinen = posten(u"Maschinen"_s, u"bezeichnung"_s, 15);
        const auto arbeitskraefte = posten(u"Arbeitskräfte"_s, u"Name"_s, 5);
        auto kulturen = tabelle(u"Kulturen"_s);
        std::vector<std::int32_t> kultur;
        for (int k = 1; k <= 10; ++k)
            kultur.push_back(anfuegen(*kulturen, {{u"Aktiv"_s, 1}, {u"nummer"_s, k * 10}, {u"bezeichnung"_s, u"Kultur %1"_s.arg(k)},
                                                  {u"Nutzungsart"_s, 0}}));
        auto anbau = tabelle(u"Anbau"_s);
        auto massnahmen = tabelle(u"Maßnahmen"_s);
        auto dung = tabelle(u"Maßnahmendünger"_s);
        auto ern = tabelle(u"Maßnahmenerntegüter"_s);
        auto masch = tabelle(u"Maßnahmenmaschinen"_s);
        auto ak = tabelle(u"Maßnahmenarbeitskräfte"_s);
        // Counts measures across all years and fields, not per record; it both caps the total and
        // deals out the items below.
        int massnahme = 0;
        // At least the five years the harvest goods are shown for.
        for (int jahr = 2021 - bench::umfang(20, 5); jahr <= 2020; ++jahr)
            for (int f = 1; f <= bench::umfang(300, 10); ++f) {
                // Each field moves on one crop a year. Field 1 in 2020 gives 2021 % 10 = 1, so it
                // takes kultur[1], which was stored as number 20 and "Kultur 2"; the number and
                // name written below are computed to match that row.
                const int k = (f + jahr) % 10;
                // The record carries field and crop names as copies beside the keys. Every seventh
                // field is stored as part 1, the others as part 0, so both kinds of part occur.
                const std::int32_t satz = anfuegen(
                    *anbau, {{u"Jahr"_s, jahr}, {u"Variante"_s, 0}, {u"feldstück"_s, f}, {u"feldstücknummer"_s, f},
                             {u"feldstückbezeichnung"_s, u"Feld %1"_s.arg(f)}, {u"Teil"_s, f % 7 == 0 ? 1 : 0},
                             {u"frucht"_s, 1}, {u"kultur"_s, kultur[size_t(k)]}, {u"kulturnummer"_s, k * 10 + 10},
                             {u"kulturbezeichnung"_s, u"Kultur %1"_s.arg(k + 1)}, {u"Sorte"_s, 0}, {u"Sortenummer"_s, 0},
                             {u"SorteBezeichnung"_s, u"Sorte"_s}});
                // 20,000 measures: three or four per record, each with four input lines.
                for (int m = 0; m < (f % 3 == 0 ? 4 : 3) && massnahme < 20000; ++m, ++massnahme) {
                    // Field, number, name and part repeat the expressions of the cropping record
                    // and must change together with them. The date is built as "yyyymmdd": m = 0
                    // in 2020 gives "20200310", m = 3 gives "20200610".
                    const std::int32_t id = anfuegen(
                        *massnahmen, {{u"Anbau"_s, satz}, {u"Datum"_s, u"%1%2%3"_s.arg(jahr).arg(3 + m, 2, 10, QLatin1Char('0')).arg(10)},
                                      {u"Maßnahmenartbezeichnung"_s, u"Maßnahme %1"_s.arg(m)}, {u"feldstück"_s, f},
                                      {u"feldstücknummer"_s, f}, {u"feldstückbezeichnung"_s, u"Feld %1"_s.arg(f)},
                                      {u"Teil"_s, f % 7 == 0 ? 1 : 0}, {u"BFläche"_s, Currency::fromDouble(2.5)}});
                    // The fields that the fertiliser and the harvest line have in common; the item
                    // key is added per table.
                    const bench::Werte menge{{u"Maßnahme"_s, id}, {u"einheit"_s, kg}, {u"menge"_s, 100.0}, {u"preis"_s, 0.5},
                                             {u"Preiseingabe"_s, 1}};
                    // Takes the list by value, so menge stays unchanged and can serve the next
                    // table as well.
                    const auto mit = [&](bench::Werte w, const QString& feld, std::int32_t wert) {
                        w.push_back({feld, wert});
                        return w;
                    };
                    // The modulus spreads the lines evenly: the 1,000 measures of a full year give
                    // each of the 20 fertilisers 50 lines. Each modulus here must not exceed the
                    // number of items created for its table, or the index runs past the key
                    // vector.
                    bench::Werte d = mit(menge, u"dünger"_s, duenger[size_t(massnahme % 20)]);
                    // Only fertiliser lines get nutrient values, so that the nutrient columns of
                    // that report have something to sum.
                    d.push_back({u"N"_s, 27.0});
                    d.push_back({u"FaktorAÖPUL2007"_s, 100.0});
                    anfuegen(*dung, d);
                    anfuegen(*ern, mit(menge, u"Erntegut"_s, ernte[size_t(massnahme % 10)]));
                    // Machine and worker lines hold hours and costs instead of quantity, unit and
                    // price, so they are not built from menge.
                    anfuegen(*masch, {{u"Maßnahme"_s, id}, {u"maschine"_s, maschinen[size_t(massnahme % 15)]}, {u"Stunden"_s, 1.5},
                                      {u"Kosten"_s, Currency::fromDouble(30)}, {u"Kosteneingabe"_s, 1}});
                    anfuegen(*ak, {{u"Maßnahme"_s, id}, {u"arbeitskraft"_s, arbeitskraefte[size_t(massnahme % 5)]},
                                   {u"Stunden"_s, 1.0}, {u"Kosten"_s, Currency::fromDouble(15)}, {u"Kosteneingabe"_s, 1}});
                }
            }
        zusammen.commit();
        // 2020 is the last year the loop above writes; the two must stay in step.
        EinstellungSpeichern(u"FQ"_s, u"EinstellungJahr"_s, u"2020"_s);
        LLFortschrittText = u"Drucken"_s;
    }
};

Betrieb& betrieb() { return bench::einmalig<Betrieb>(); }

// The window with its group and `jahre` of the last years chosen, previewed through `projekt` per iteration.
template <class F>
void vorschau(benchmark::State& state, int gruppe, int jahre, const QString& projekt)
{
    // Fetched ahead of the timed loop, so that building the farm is not measured.
    Betrieb& b = betrieb();
    F& f = b.driver.app().form<F>();
    f.Show();
    b.driver.click(*f.optPostengruppe(gruppe));
    // Selects from the end of the list, which has to hold the newest year last. Five years select
    // the entries listCount - 1 down to listCount - 5, so the farm must have at least that many
    // years even at its reduced size.
    for (int i = 0; i < jahre; ++i)
        f.lstJahr.setSelected(f.lstJahr.listCount() - 1 - i, true);
    b.driver.click(f.cmdSorte);
    f.cboLLFilter.setText(projekt);
    f.cmdLL.setTag(u"0"_s);
    // Only the click on the print button is timed; choosing the group, years and project happens
    // once before.
    for (auto _ : state) {
        b.driver.click(f.cmdLL);
        // A run that prints nothing would look very fast, so it is reported as an error rather
        // than as a time. A message box counts as a failure too, since skipped input lines
        // announce themselves that way.
        if (f.KeineDaten != 0 || !b.driver.boxes().empty())
            state.SkipWithError("nothing printed or a message box shown");
    }
    // Puts the length of the item list beside the time, so that a change in the amount of work
    // shows up. It is read before the window is unloaded.
    state.counters["Posten"] = f.lstmodus.listCount();
    f.Unload();
}

// Group and project have to fit each other: the group decides which input table is read, the
// project how its lines are printed.
void BM_DuengerEinJahr(benchmark::State& state) { vorschau<AusBetriebsmittel>(state, 1, 1, u"Betriebsmittel_Düngung"_s); }
void BM_ErntegueterFuenfJahre(benchmark::State& state) { vorschau<AusBetriebsertraege>(state, 0, 5, u"Betriebserträge_Erntegüter"_s); }
void BM_MaschinenEinJahr(benchmark::State& state) { vorschau<AusEinsatzstunden>(state, 1, 1, u"Einsatzstunden_Maschinen"_s); }
// Three fixed iterations replace the library's own choice of a count, which keeps these slow runs
// short. Times appear in milliseconds, so the aim of 2 s reads as 2000.
BENCHMARK(BM_DuengerEinJahr)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ErntegueterFuenfJahre)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MaschinenEinJahr)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
