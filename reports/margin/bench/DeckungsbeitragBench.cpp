// The contribution-margin report of one farm year, from the sample pass to the finished PDF: 300 plots of three
// crops with 2,000 measures and 8,000 input rows (seed or harvest, fertiliser, plant protection, a machine); the
// scheme by field (aim 5 s), by crop (aim 2 s) and the list by field (aim 2 s). With "--klein" 20 plots with 140
// measures.

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/os/FileSystem.h"
#include "platform/runtime/Conversions.h"
#include "reports/bench/Berichtsbetrieb.h"
#include "reports/Berichtslauf.h"
#include "reports/Berichtsuebergabe.h"
#include "reports/frmAus9.h"
#include "reports/margin/Deckungsbeitragsbericht.h"
#include "testsupport/Benchfixture.h"
#include "testsupport/Benchbetrieb.h"
#include "testsupport/Benchumfang.h"
#include "testsupport/TestDriver.h"
#include "ui/Globals.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <optional>

namespace {

using namespace fq;

// The report window that drucken hands to LLDrucken. DatenAufbereiten passes the mode on together
// with the auswahl stored here, so the selection has to be complete before the print starts.
class Bericht : public Form, public Berichtsformular {
public:
    // The report's second argument is an empty function, so calling it has no effect in this
    // benchmark.
    explicit Bericht(Application& app) : Form(app, QStringLiteral("DeckungsbeitragBench")), db(*this, [] {}) {}
    Deckungsbeitragsbericht db;
    Deckungsbeitragsauswahl auswahl;
    void DatenAufbereiten(const QString& modus) override { db.DatenAufbereiten(modus, auswahl, KeineDaten); }
};

using bench::zeile;

// Returns the crop keys, which drucken later sets as the report's groups.
std::vector<std::int32_t> betriebFuellen(Database& db)
{
    const int Schlaege = bench::umfang(300, 20);
    const int Massnahmen = bench::umfang(2000, 140);
    const bench::Stammzeilen stamm = bench::stammzeilenFuellen(db);
    const std::vector<std::int32_t>& kulturen = stamm.kulturen;
    const bench::Massnahmentabellen t(db);
    int m = 0;
    for (int feld = 1; feld <= Schlaege; ++feld) {
        // Needs three crop keys. The index starts at 0 but the stored number at 1: plot 1 takes
        // kulturen[1] with kulturnummer 2, plot 3 takes kulturen[0] with kulturnummer 1.
        const std::int32_t k = kulturen[size_t(feld % 3)];
        const Variant a = zeile(*t.anbau, bench::anbauWerte(2015, feld, Variant(std::int32_t(feld)), Variant(k),
                                                          {{"kulturnummer", Variant(std::int16_t(feld % 3 + 1))},
                                                           {"kulturbezeichnung", Variant(QStringLiteral("Kultur %1").arg(feld % 3 + 1))},
                                                           {"Sorte", Variant(std::int32_t(0))}}));
        // 2,000 measures over 300 plots: six or seven each.
        const int bis = Massnahmen * feld / Schlaege;
        // m runs on across the plots while i restarts at 0. The bound is cumulative, so rounding
        // down loses no measure: plots 1, 2 and 3 end at 6, 13 and 20, and plot 300 ends at
        // exactly 2,000.
        for (int i = 0; m < bis; ++m, ++i) {
            // The month is i + 1, padded to two digits: a plot's first measure gets 20150110, its
            // seventh 20150710. More than twelve measures per plot would run past December.
            const Variant id = zeile(*t.massnahmen, {{"anbau", a}, {"datum", Variant(QStringLiteral("2015%1%2").arg(i + 1, 2, 10, QLatin1Char('0')).arg(10))},
                                                   {"Maßnahmenartbezeichnung", Variant(QStringLiteral("Maßnahme"))},
                                                   {"MaßnahmenArt", Variant(std::int32_t(0))},
                                                   {"fläche", Variant(Currency::fromDouble(2.5))}, {"BFläche", Variant(Currency::fromDouble(2.5))}});
            const bench::Eingaben ein{id, stamm.kg};
            // The two flags mark the plot's first and last measure; on plot 1 they are true at m =
            // 0 and m = 5. The three rows added after this call make up 6,000 of the 8,000 input
            // rows.
            t.ersteEingabe(ein, i == 0, m + 1 == bis, stamm.sorte, stamm.ernte, stamm.duenger);
            zeile(*t.psm, ein.menge("pflschm", stamm.mittel));
            zeile(*t.psm, ein.menge("pflschm", stamm.mittel));
            zeile(*t.masch, ein.maschine(stamm.maschine));
        }
    }
    return kulturen;
}

struct Lauf {
    std::vector<std::int32_t> kulturen;
    std::optional<TestDriver> driver;   // made after the farm is filled

    Lauf()
    {
        // The farm is filled once per process, so that every repetition prints the same 2,000 measures.
        bench::berichtsbetrieb(QStringLiteral("Deckungsbeitrag.0801"), [this](Database& db) { kulturen = betriebFuellen(db); });
        driver.emplace();
        LLFortschrittText = QStringLiteral("Drucken");
    }
};

Lauf& lauf() { return bench::einmalig<Lauf>(); }

void drucken(benchmark::State& state, std::int16_t gruppierung, bool liste)
{
    // Fetched before the timed loop, so filling the farm on first use is not measured.
    Lauf& l = lauf();
    Application& app = l.driver->app();
    Bericht& b = app.form<Bericht>();
    b.auswahl.gruppierung = gruppierung;
    b.auswahl.listenModus = liste;
    // The groups are crop keys in both groupings, also where gruppierung is 1 and the project is
    // the one for plots.
    b.auswahl.gruppen = l.kulturen;
    b.auswahl.anbau = {QStringLiteral("Variante = 0 and Jahr in (2015)"), {}};
    // Bounds in the yyyymmdd text form that betriebFuellen writes; its dates, January to July
    // 2015, all lie inside.
    b.auswahl.datumVon = QStringLiteral("20150101");
    b.auswahl.datumBis = QStringLiteral("20151231");
    const QString gruppe = gruppierung == 1 ? QStringLiteral("Schläge") : QStringLiteral("Kulturen");
    // Grouping 1 without liste gives Reporte/Deckungsbeitrag_Liste_Schläge_Details.lst; with liste
    // the suffix _Details is dropped.
    LLProjektPfad = bench::berichtsdatei(QStringLiteral("Reporte/Deckungsbeitrag_Liste_") + gruppe
                                                      + (liste ? QString() : QStringLiteral("_Details")) + QStringLiteral(".lst"));
    for (auto _ : state) {
        LLTabelleUebergeben(app, 0, QStringLiteral("Allgemein"));
        // Reset before each print, because DatenAufbereiten hands this member to the report and an
        // iteration must not start from the previous one's value.
        b.KeineDaten = 0;
        LLDrucken(app, b, 5, QStringLiteral("Deckungsbeitrag_Bench"));
    }
    // The boxes are not cleared here, so one shown in any iteration marks the whole result as an
    // error instead of a time.
    if (!l.driver->boxes().empty())
        state.SkipWithError("a message box was shown");
    // Size of the file from the last iteration; a missing file would count as 0 bytes.
    state.counters["PDF-Bytes"] = double(QFile(Berichtshost(app).ListLabel1().exportedFile()).size());
}

void BM_SchemaNachSchlaegenPdf(benchmark::State& state) { drucken(state, 1, false); }
void BM_SchemaNachKulturenPdf(benchmark::State& state) { drucken(state, 2, false); }
void BM_ListeNachSchlaegenPdf(benchmark::State& state) { drucken(state, 1, true); }
// The iteration count is fixed, so the library does not repeat these long runs until its own
// minimum time is reached.
BENCHMARK(BM_SchemaNachSchlaegenPdf)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_SchemaNachKulturenPdf)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ListeNachSchlaegenPdf)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
