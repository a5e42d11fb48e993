// The stock reports on a farm with five stores and 20,000 bookings over five years (4,000 a year) of 200
// fertilisers, each run from the sample pass to the finished PDF. Aims: the stock level of all stores (1,000
// lines) in under 1 s; the movements of a year (4,000 lines) in under 3 s.

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/os/FileSystem.h"
#include "platform/os/ProgramFolder.h"
#include "reports/Berichtslauf.h"
#include "reports/Berichtsuebergabe.h"
#include "reports/frmAus9.h"
#include "reports/stock/AusLagerBestand.h"
#include "reports/stock/AusLagerBewegung.h"
#include "testsupport/Benchfixture.h"
#include "testsupport/Benchbetrieb.h"
#include "testsupport/Benchumfang.h"
#include "testsupport/Programmzustand.h"
#include "testsupport/TestDriver.h"
#include "ui/Globals.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace fq;
using namespace Qt::StringLiterals;

// Adds the unit, the stores and the articles before the bookings, because each booking holds the
// keys of its store and its article, and each article that of its unit.
void betriebFuellen(Database& db)
{
    const auto tabelle = [&](const QString& name) { return db.openRecordset(u"Select * from ["_s + name + u"]"_s); };
    auto einheiten = tabelle(u"Einheiten"_s);
    const std::int32_t dt = bench::anfuegen(*einheiten, {{u"Aktiv"_s, 1}, {u"nummer"_s, 901}, {u"Kurzbezeichnung"_s, u"dt"_s},
                                                          {u"faktor"_s, 100}});
    auto lager = tabelle(u"Lagerstellen"_s);
    std::vector<std::int32_t> lagerstellen;
    for (int l = 1; l <= 5; ++l)
        lagerstellen.push_back(bench::anfuegen(*lager, {{u"Aktiv"_s, 1}, {u"nummer"_s, 900 + l},
                                                        {u"bezeichnung"_s, u"Lager %1"_s.arg(l)}}));
    auto duenger = tabelle(u"Dünger"_s);
    std::vector<std::int32_t> artikel;
    const int artikelzahl = bench::umfang(200, 20);
    for (int a = 1; a <= artikelzahl; ++a)
        artikel.push_back(bench::anfuegen(*duenger, {{u"Aktiv"_s, 1}, {u"nummer"_s, 900 + a},
                                                     {u"bezeichnung"_s, u"Dünger %1"_s.arg(a)}, {u"einheit"_s, dt},
                                                     {u"Aufwandmenge"_s, 2.5}}));
    // This recordset only takes new rows, so it asks for key 0 and not for the whole table.
    auto buchungen = db.openRecordset(u"Select * from Lagerbuchungen where Lnummer = 0"_s);
    // Five years, with as many bookings each.
    const int buchungenJeJahr = bench::umfang(4000, 200);
    // Month and day run with the booking's index and the day stays at 28 or below, so each date
    // exists: with 4,000 bookings a year, index 4,013 falls on 20210610. Each third booking takes
    // goods out.
    for (int b = 0; b < 5 * buchungenJeJahr; ++b) {
        buchungen->AddNew();
        // The article changes with each booking and the store after each round of articles. With
        // 200 articles, indexes 0 to 199 go to the first store and 200 to 399 to the second, so
        // 1,000 bookings meet each pair of store and article once.
        const int a = b % artikelzahl;
        for (const auto& [feld, wert] : bench::Werte{
                 {u"Nummer"_s, b + 1}, {u"Lager"_s, lagerstellen[size_t(b / artikelzahl % 5)]},
                 {u"Datum"_s, u"%1%2%3"_s.arg(2020 + b / buchungenJeJahr).arg(1 + b % 12, 2, 10, QChar(u'0')).arg(1 + b % 28, 2, 10, QChar(u'0'))},
                 {u"ZuAb"_s, b % 3 == 0 ? 1 : 0}, {u"Text"_s, b % 3 == 0 ? u"Verbrauch"_s : u"Kauf"_s}, {u"Art"_s, 1},
                 {u"Artikel"_s, artikel[size_t(a)]}, {u"Artikelnummer"_s, 900 + a + 1},
                 {u"ArtikelBezeichnung"_s, u"Dünger %1"_s.arg(a + 1)}, {u"Menge"_s, 12.5}, {u"Preis"_s, 0.45},
                 {u"Betrag"_s, 5.625}, {u"Kz"_s, 0}, {u"Maßnahme"_s, 0}})
            buchungen->Fields(feld).setValue(wert);
        buchungen->Update();
    }
}

// The program folder with its projects and the farm, filled once per process.
TestDriver& umgebung()
{
    // Constructed before the driver, so the folder is destroyed after it.
    static QTemporaryDir ordner;
    static std::unique_ptr<TestDriver> driver;
    // The second benchmark gets the farm the first one filled.
    if (driver)
        return *driver;
    const QString pfad = ordner.path();
    qputenv("FQ_PROGRAM_DIR", pfad.toLocal8Bit());
    qputenv("FQ_CONFIG_DIR", os::joinPath(pfad, u"config"_s).toLocal8Bit());
    os::ensureProgramFolder();
    GlobaleZuruecksetzen();
    ProgrammPfad = DatenPfad = pfad;
    BetriebDatei = u"Lager.0801"_s;
    Sprache = 1;
    BetriebsEinstellungen.AuswertungPfad = u" "_s;
    // QFile::copy returns false when the source is missing or the target exists, and then nothing
    // is filled. One transaction spans all the inserts instead of one for each row.
    if (QFile::copy(os::joinPath(pfad, u"Stammdaten allgemein.0800"_s), os::joinPath(pfad, BetriebDatei))) {
        Database db = Database::open(os::joinPath(pfad, BetriebDatei));
        Transaction t(db);
        betriebFuellen(db);
        t.commit();
    }
    driver = std::make_unique<TestDriver>();
    bench::amEnde([] { driver.reset(); });
    LLFortschrittText = u"Drucken"_s;
    return *driver;
}

// Shows the window, lets `waehlen` set the dates and times the print alone. `waehlen` comes after
// Show so that its dates replace those the window sets while loading.
template <class F> void pdf(benchmark::State& state, const QString& projekt, const std::function<void(F&)>& waehlen)
{
    // Building the farm happens before the timed loop and does not count.
    TestDriver& driver = umgebung();
    F& f = driver.app().form<F>();
    f.Show();
    waehlen(f);
    LLProjektPfad = os::joinPath(ProgrammPfad, u"Reporte/"_s + projekt);
    for (auto _ : state) {
        // Aufbereiten sets this to 1 when a run fails or finds nothing and does not set it back.
        f.KeineDaten = 0;
        LLDrucken(driver.app(), f, 5, u"Lager_Bench"_s);
    }
    // The size of the file from the last pass; 0 shows that no PDF was written.
    state.counters["PDF-Bytes"] = double(QFile(Berichtshost(driver.app()).ListLabel1().exportedFile()).size());
    f.Unload();
}

// The last booking day is in December 2024 and not after the 28th, so on this reference date all
// the bookings count.
void BM_LagerbestandPdf(benchmark::State& state)
{
    pdf<AusLagerBestand>(state, u"Lagerbestand_Lagerstellen.lst"_s,
                         [](AusLagerBestand& f) { f.txtDatum.setStoredText(u"20241231"_s); });
}
// A fixed number of passes, so the library does not choose one itself.
BENCHMARK(BM_LagerbestandPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

// With 4,000 bookings a year, 2023 holds the indexes 12,000 to 15,999; the stores stay as
// preselected.
void BM_LagerbewegungJahrPdf(benchmark::State& state)
{
    pdf<AusLagerBewegung>(state, u"Lagerbewegung_Lagerstellen.lst"_s, [](AusLagerBewegung& f) {
        f.txtDatum.setStoredText(u"20230101"_s);
        f.txtDatumBis.setStoredText(u"20231231"_s);
    });
}
BENCHMARK(BM_LagerbewegungJahrPdf)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
