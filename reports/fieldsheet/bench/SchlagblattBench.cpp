// The field sheets of one farm year, from the sample pass to the finished PDF: 100 plots with 20 measures each
// (2,000 measures) and 8,000 input rows (seed or harvest, fertiliser, plant protection, a machine) and a GW 2010
// fertiliser plan of 300 rows; the general sheet, then the UBAG, IP, GW 2010, CC and N-planning sheets. Aim: each sheet under 5 s.

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/os/FileSystem.h"
#include "reports/Berichtslauf.h"
#include "reports/Berichtsuebergabe.h"
#include "reports/bench/Berichtsbetrieb.h"
#include "reports/fieldsheet/Planungsblatt.h"
#include "reports/fieldsheet/Programmschlagblatt.h"
#include "reports/fieldsheet/Schlagblatt.h"
#include "reports/frmAus9.h"
#include "testsupport/Benchbetrieb.h"
#include "testsupport/Benchumfang.h"
#include "testsupport/TestDriver.h"
#include "ui/Globals.h"

#include <QFile>
#include <benchmark/benchmark.h>

namespace {

using namespace fq;

// Times the printing of one field sheet after another to PDF, each through a small form that owns
// the sheet and its selection. Every benchmark prepares the farm, makes a driver, takes its form
// from the application and hands it to the shared print loop. That loop sets the project path and
// the selection once, then prints on each pass. The forms' DatenAufbereiten only hands the mode on
// to the sheet, together with the selection and KeineDaten, which the sheet can set when there is
// nothing to print.
class Blatt : public Form, public Berichtsformular {
public:
    explicit Blatt(Application& app) : Form(app, QStringLiteral("SchlagblattBench")), sb(*this, [] {}) {}
    Schlagblatt sb;
    Schlagblattauswahl auswahl;
    void DatenAufbereiten(const QString& modus) override { sb.DatenAufbereiten(modus, auswahl, KeineDaten); }
};

// The programme is a template argument, so each one makes a form type of its own and form<...>()
// can tell the UBAG window from the IP window. Art() is called in the constructor for the caption
// and again for the sheet.
template <const Programmart& (*Art)()>
class Programmblatt : public Form, public Berichtsformular {
public:
    explicit Programmblatt(Application& app)
        : Form(app, Art().lauf.caption + QStringLiteral(" Bench")), blatt(*this, Art(), [] {})
    {
    }
    Programmschlagblatt blatt;
    Schlagblattauswahl auswahl;
    void DatenAufbereiten(const QString& modus) override { blatt.DatenAufbereiten(modus, auswahl, KeineDaten); }
};

// The planning sheet is a class of its own and takes no programme, hence a separate form. The
// empty callback stands where a window would tell that there is no data, so no message comes from
// it.
class Planung : public Form, public Berichtsformular {
public:
    explicit Planung(Application& app) : Form(app, QStringLiteral("PlanungBench")), blatt(*this, [] {}) {}
    Planungsblatt blatt;
    Schlagblattauswahl auswahl;
    void DatenAufbereiten(const QString& modus) override { blatt.DatenAufbereiten(modus, auswahl, KeineDaten); }
};

using bench::zeile;

// Fills the tables from parent to child, because each zeile returns the key that the next rows
// refer to: the plan and the cropping record before the plan rows, the measure before its inputs.
void betriebFuellen(Database& db)
{
    const auto tabelle = [&](const char* name) { return bench::tabelle(db, name); };
    const Variant kg = bench::kiloZeile(db);
    const Variant duenger = zeile(*tabelle("Dünger"), {{"bezeichnung", Variant(QStringLiteral("NAC"))}, {"Art", Variant(std::int16_t(0))},
                                                       {"einheit", kg}, {"N", Variant(27.0)},
                                                       {"FaktorAÖPUL2007", Variant(std::int16_t(100))},
                                                       {"FaktorJÖPUL2007", Variant(std::int16_t(100))}});
    const Variant plan = zeile(*tabelle("Düngerplan"), {{"Jahr", Variant(std::int16_t(2015))}, {"GW", Variant(std::int16_t(1))},
                                                        {"bezeichnung", Variant(QStringLiteral("GW 2010"))}});
    // Opened once and used for all plots. Each plot's three rows carry the quantities 100, 101 and
    // 102.
    auto planzeilen = tabelle("Düngerplandetails");
    const Variant mittel = bench::mittelZeile(db);
    const Variant sorte = bench::sortenZeile(db);
    const Variant ernte = bench::ernteZeile(db);
    const Variant maschine = zeile(*tabelle("Maschinen"), {{"bezeichnung", Variant(QStringLiteral("Traktor"))}});
    const bench::Massnahmentabellen t(db);
    for (int feld = 1; feld <= bench::umfang(100, 8); ++feld) {
        const Variant a = zeile(*t.anbau, bench::anbauWerte(2015, feld, Variant(std::int32_t(feld)), Variant(std::int32_t(0)),
                                                          {{"Sorte", Variant(std::int32_t(0))}}));
        // Three rows of the GW 2010 plan per plot: 300 in all.
        for (int r = 0; r < 3; ++r)
            zeile(*planzeilen, {{"Düngerplan", plan}, {"Anbau", a}, {"dünger", duenger},
                                {"menge", Variant(Currency::fromDouble(100 + r))}});
        // Two measures a month from January to October: m = 0 gives 20150110, m = 1 gives 20150111
        // and m = 19 gives 20151011. The dates of a plot thus differ, and all lie within the
        // period that jahr2015 selects.
        for (int m = 0; m < 20; ++m) {
            const Variant id = zeile(*t.massnahmen, {{"anbau", a}, {"datum", Variant(QStringLiteral("2015%1%2").arg(m / 2 + 1, 2, 10, QLatin1Char('0')).arg(m % 2 + 10))},
                                                   {"Maßnahmenartbezeichnung", Variant(QStringLiteral("Maßnahme"))},
                                                   {"fläche", Variant(Currency::fromDouble(2.5))}, {"BFläche", Variant(Currency::fromDouble(2.5))}});
            const bench::Eingaben ein{id, kg};
            // The two flags mark the plot's first and last measure; the 18 between pass false for
            // both.
            t.ersteEingabe(ein, m == 0, m == 19, sorte, ernte, duenger);
            zeile(*t.psm, ein.menge("pflschm", mittel));
            zeile(*t.masch, ein.maschine(maschine));
            // The fourth row: a second fertiliser or plant-protection line.
            zeile(*t.psm, ein.menge("pflschm", mittel));
        }
    }
}

// The program folder with the filled farm, once per process, so that every repetition prints the same measures.
QString betriebVorbereiten()
{
    bench::berichtsbetrieb(QStringLiteral("Schlagblatt.0801"), betriebFuellen);
    LLFortschrittText = QStringLiteral("Drucken");
    return bench::berichtsordner().path();
}

// Covers everything betriebFuellen enters. A change of the year there needs the same change in the
// condition and in both dates here, or the sheets find nothing to print.
Schlagblattauswahl jahr2015()
{
    Schlagblattauswahl w;
    // The year stands in the condition itself, so the list of parameter values stays empty.
    w.anbau = {QStringLiteral("Variante = 0 and Jahr in (2015)"), {}};
    w.datumVon = QStringLiteral("20150101");
    w.datumBis = QStringLiteral("20151231");
    // With the check on, a live run tests records against the nitrogen limits and shows a box for
    // each one exceeding them. Off, the timing holds the printing alone.
    w.stickstoffPruefen = false;
    return w;
}

// A template because the forms share no base that declares auswahl; any form with auswahl and
// KeineDaten fits.
template <typename Fenster>
void pdfDrucken(benchmark::State& state, const QString& pfad, TestDriver& driver, Fenster& fenster,
                const QString& projekt)
{
    // LLDrucken is given no project, so the path goes through this global and has to be set before
    // the first print.
    LLProjektPfad = os::joinPath(pfad, QStringLiteral("Reporte/") + projekt);
    fenster.auswahl = jahr2015();
    for (auto _ : state) {
        LLTabelleUebergeben(driver.app(), 0, QStringLiteral("Allgemein"));
        // Reset before each print, since a run without data leaves 1 here and the next pass would
        // start with it.
        fenster.KeineDaten = 0;
        LLDrucken(driver.app(), fenster, 5, QStringLiteral("Schlagblatt_Bench"));
    }
    // Read after the loop, so it is not timed and gives the size of the last PDF. A size of 0
    // shows that no file was written.
    state.counters["PDF-Bytes"] = double(QFile(Berichtshost(driver.app()).ListLabel1().exportedFile()).size());
}

void BM_SchlagblattPdf(benchmark::State& state)
{
    // Filling the farm comes before the driver and outside the timed loop, so its cost is not part
    // of the result.
    const QString pfad = betriebVorbereiten();
    TestDriver driver;
    Blatt& blatt = driver.app().form<Blatt>();
    // Switches on all groups of the general sheet, so that none of its sections is left out of the
    // timing.
    blatt.sb.schreiber.Gruppen.fill(true);
    pdfDrucken(state, pfad, driver, blatt, QStringLiteral("Schlagblatt.lst"));
}
// The fixed count keeps the library from choosing its own number of passes; the time shown is the
// mean of two prints.
BENCHMARK(BM_SchlagblattPdf)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_UBAGSchlagblattPdf(benchmark::State& state)
{
    const QString pfad = betriebVorbereiten();
    TestDriver driver;
    pdfDrucken(state, pfad, driver, driver.app().form<Programmblatt<&programmarten::UBAG>>(),
               QStringLiteral("UBAG_Schlagblatt.lst"));
}
BENCHMARK(BM_UBAGSchlagblattPdf)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_IPSchlagblattPdf(benchmark::State& state)
{
    const QString pfad = betriebVorbereiten();
    TestDriver driver;
    pdfDrucken(state, pfad, driver, driver.app().form<Programmblatt<&programmarten::IP>>(),
               QStringLiteral("IP_Schlagblatt.lst"));
}
BENCHMARK(BM_IPSchlagblattPdf)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_GW2010SchlagblattPdf(benchmark::State& state)
{
    const QString pfad = betriebVorbereiten();
    TestDriver driver;
    pdfDrucken(state, pfad, driver, driver.app().form<Programmblatt<&programmarten::GW2010Bilanz>>(),
               QStringLiteral("GW2010_Schlagblatt.lst"));
}
BENCHMARK(BM_GW2010SchlagblattPdf)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_CCSchlagblattPdf(benchmark::State& state)
{
    const QString pfad = betriebVorbereiten();
    TestDriver driver;
    pdfDrucken(state, pfad, driver, driver.app().form<Programmblatt<&programmarten::CCSchlagblatt>>(),
               QStringLiteral("CCSchlagblatt_Schlagblatt.lst"));
}
BENCHMARK(BM_CCSchlagblattPdf)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_GW2010PlanungPdf(benchmark::State& state)
{
    const QString pfad = betriebVorbereiten();
    TestDriver driver;
    pdfDrucken(state, pfad, driver, driver.app().form<Planung>(), QStringLiteral("GW2010N_Planung.lst"));
}
// As with the other sheets, two passes in milliseconds, so the figures can be compared directly.
BENCHMARK(BM_GW2010PlanungPdf)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
