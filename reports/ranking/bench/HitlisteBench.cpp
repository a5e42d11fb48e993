// The ranking list on the bench farm, from the preparation to the finished preview: 300 fields over 20 years
// (6,000 cropping records of three crops), 20,000 measures and 80,000 input lines (seed, fertiliser or harvest,
// plant protection, a machine and a worker per measure). By plots for one year, 300 rows (aim 2 s); by crops over
// five years (aim 3 s); a chart project's 13 passes over one year by plots (aim 4 s). With "--klein" the farm holds
// 20 fields over the five years ranked.

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/runtime/Conversions.h"
#include "reports/bench/Berichtsbetrieb.h"
#include "reports/Berichtslauf.h"
#include "reports/Berichtsuebergabe.h"
#include "reports/ranking/Hitlistenbericht.h"
#include "testsupport/Benchbetrieb.h"
#include "testsupport/Benchumfang.h"
#include "testsupport/TestDriver.h"

#include <QStringList>
#include <benchmark/benchmark.h>

namespace {

using namespace fq;

// The form that the print run calls back: each row it asks for through Zeilenwerte goes straight
// to UebergabeSpalten of the ranking held here. The ranking takes this form by reference, so the
// two live and end together.
class Bericht : public Form, public Berichtsformular {
public:
    explicit Bericht(Application& app) : Form(app, QStringLiteral("HitlisteBench")), hitliste(*this, [] {}) {}
    Hitlistenbericht hitliste;
    bool Zeilenspalten() const override { return false; }
    void Zeilenwerte(int zeile) override { hitliste.UebergabeSpalten(zeile); }
};

using bench::zeile;

// Read when the farm is filled, after the arguments are read. The years end with 2026.
int felderZahl() { return bench::umfang(300, 20); }
int jahreZahl() { return bench::umfang(20, 5); }
// 350 measures on the small farm's 100 cropping records (20 fields, 5 years) keep about the
// density of the full farm, 3.5 a record against 3.3.
int massnahmenZahl() { return bench::umfang(20000, 350); }

// The keys that the selection needs later: the crops as numbers, the fields already joined by
// commas as the selection takes them.
struct Betrieb {
    std::vector<std::int32_t> kulturen;
    QString felder;
};

// Fills master rows first, then fields, then cropping records with their measures, because each
// later row stores the key of an earlier one. Returns the crop and field keys, with which drucken
// selects the whole farm.
Betrieb betriebFuellen(Database& db)
{
    const int Felder = felderZahl();
    const int Jahre = jahreZahl();
    const int Massnahmen = massnahmenZahl();
    // The last year is 2026 at either size: 20 years start at 2007, 5 years at 2022, so the five
    // years ranked below exist on the small farm too.
    const int erstesJahr = 2027 - Jahre;
    Betrieb b;
    const bench::Stammzeilen stamm = bench::stammzeilenFuellen(db);
    b.kulturen = stamm.kulturen;
    auto feldstuecke = bench::tabelle(db, "Feldstücke");
    QStringList felder;
    std::vector<Variant> feldschluessel;
    for (int f = 1; f <= Felder; ++f) {
        feldschluessel.push_back(zeile(*feldstuecke, {{"nummer", Variant(std::int16_t(f))}, {"bezeichnung", Variant(QStringLiteral("Feld %1").arg(f))},
                                                      {"Entfernung", Variant(std::int32_t(100 + f))}}));
        felder << CStr(feldschluessel.back());
    }
    b.felder = felder.join(QLatin1Char(','));
    const bench::Massnahmentabellen t(db);
    auto arbeit = bench::tabelle(db, "Maßnahmenarbeitskräfte");
    int m = 0;
    int satz = 0;
    for (int jahr = 0; jahr < Jahre; ++jahr)
        for (int f = 1; f <= Felder; ++f, ++satz) {
            // Rotates the three crops over fields and years: field 1 gets index 1, then 2, then 0.
            // Every year therefore holds all three crops, 100 fields each on the full farm.
            const int k = (f + jahr) % 3;
            const Variant a = zeile(*t.anbau, bench::anbauWerte(std::int16_t(erstesJahr + jahr), f, feldschluessel[size_t(f - 1)],
                                                                Variant(b.kulturen[size_t(k)]),
                                                                {{"kulturnummer", Variant(std::int16_t(901 + k))},
                                                                 {"kulturbezeichnung", Variant(QStringLiteral("Kultur %1").arg(k + 1))},
                                                                 {"Sorte", Variant(std::int32_t(0))}, {"Sortenummer", Variant(std::int16_t(0))}}));
            // 20,000 measures over 6,000 records: three or four each, four input lines a measure.
            const int bis = int(std::int64_t(Massnahmen) * (satz + 1) / (Felder * Jahre));
            // m runs on across all records and only i starts again. With 20,000 measures bis is 3,
            // 6, 10 for the first three records, which gives them 3, 3 and 4 measures, and the
            // last record ends exactly at the total.
            for (int i = 0; m < bis; ++m, ++i) {
                // The measures of a record fall on the 10th of successive months from March, for
                // example 20260310 and 20260410; with at most four of them the month stays at two
                // digits and within the cropping year.
                const Variant id = zeile(*t.massnahmen, {{"anbau", a}, {"datum", Variant(QStringLiteral("%1%2%3").arg(erstesJahr + jahr).arg(i + 3, 2, 10, QLatin1Char('0')).arg(10))},
                                                       {"MaßnahmenArt", Variant(std::int32_t(0))},
                                                       {"fläche", Variant(Currency::fromDouble(2.5))}, {"BFläche", Variant(Currency::fromDouble(2.5))}});
                const bench::Eingaben ein{id, stamm.kg};
                // The two flags mark the first and the last measure of the record. As a record has
                // at least three measures, they are never both set.
                t.ersteEingabe(ein, i == 0, m + 1 == bis, stamm.sorte, stamm.ernte, stamm.duenger);
                zeile(*t.psm, ein.menge("pflschm", stamm.mittel));
                zeile(*t.masch, ein.maschine(stamm.maschine));
                zeile(*arbeit, ein.stunde());
            }
        }
    return b;
}

struct Lauf {
    TestDriver* driver = nullptr;
    Betrieb betrieb;

    Lauf()
    {
        // The farm is filled once per process, so that every repetition ranks the same rows.
        bench::berichtsbetrieb(QStringLiteral("Hitliste.0801"), [this](Database& db) { betrieb = betriebFuellen(db); });
        driver = new TestDriver;
        LLFortschrittText = QStringLiteral("Drucken");
    }
};

// Built at the first call from a running benchmark, not at program start, because the farm's size
// depends on arguments that must have been read by then.
Lauf& lauf()
{
    static Lauf l;
    return l;
}

// Selects the whole farm for the given years and times preparation, filter and preview together.
// Filling the farm, opening the form and building the selection stay outside the timed loop.
void drucken(benchmark::State& state, std::int16_t gruppierung, const QString& jahre, const QString& projekt)
{
    Lauf& l = lauf();
    Application& app = l.driver->app();
    Bericht& b = app.form<Bericht>();
    Hitlistenauswahl w;
    w.gruppierung = gruppierung;
    w.jahre = jahre;
    w.schlaege = l.betrieb.felder;
    QStringList kulturen;
    for (std::int32_t k : l.betrieb.kulturen)
        kulturen << QString::number(k);
    w.kulturen = kulturen.join(QLatin1Char(','));
    w.sorten = QStringLiteral("0");
    w.gruppen = l.betrieb.kulturen;
    // Accepts every field and part, and the date range below encloses every measure of the farm,
    // so only the years narrow what is ranked.
    w.schlagGewaehlt = [](std::int32_t, std::int16_t) { return true; };
    w.datumVon = QStringLiteral("20000101");
    w.datumBis = QStringLiteral("20301231");
    w.projekt = projekt;
    LLProjektPfad = bench::berichtsdatei(QStringLiteral("Reporte/") + projekt + QStringLiteral(".lst"));
    // The project's name decides: a chart project walks the rows 13 times, a list project passes
    // 0.
    std::int16_t durchlaeufe = projekt.contains(QStringLiteral("Grafik")) ? 13 : 0;
    int zeilen = 0;
    for (auto _ : state) {
        LLTabelleUebergeben(app, 0, QStringLiteral("Allgemein"));
        // Cleared in each iteration, since the flag is read again after the loop and a value left
        // by one iteration must not reach the next.
        b.KeineDaten = 0;
        b.hitliste.DatenAufbereiten(w, b.KeineDaten);
        b.hitliste.GlobalerFilter(b.KeineDaten);
        LLDruckenAnbauplanHitliste(app, b, 0, QStringLiteral("Hitliste_Bench"), durchlaeufe);
        zeilen = b.hitliste.speicher.HitlisteAnzahl();
    }
    // An empty or failed ranking would finish quickly and look like a good time, so a message box
    // or a set flag turns the result into an error.
    if (!l.driver->boxes().empty() || b.KeineDaten != 0)
        state.SkipWithError("a message box was shown");
    state.counters["Zeilen"] = zeilen;
}

const QString FuenfJahre = QStringLiteral("2022,2023,2024,2025,2026");

void BM_NachSchlaegenEinJahr(benchmark::State& state) { drucken(state, 1, QStringLiteral("2026"), QStringLiteral("Hitliste_Liste_Schläge")); }
void BM_NachKulturenFuenfJahre(benchmark::State& state) { drucken(state, 2, FuenfJahre, QStringLiteral("Hitliste_Liste_Kulturen")); }
// Same grouping and year as the first benchmark, so the two times show what the chart project's
// passes add: 3,900 row hand-overs for 300 rows instead of 300.
void BM_GrafikDreizehnDurchlaeufe(benchmark::State& state)
{
    drucken(state, 1, QStringLiteral("2026"), QStringLiteral("Hitliste_Grafik_Schläge_Schlag"));
}
BENCHMARK(BM_NachSchlaegenEinJahr)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_NachKulturenFuenfJahre)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_GrafikDreizehnDurchlaeufe)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
