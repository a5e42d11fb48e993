// A year's work on a farm of 300 field pieces that holds one year, and on one that holds twenty: each year 210
// measures of ten plots each (seven per plot, 2,100 plot rows), each plot row with a fertiliser, a plant-protection
// and a machine line. Timed on the last
// year: its measure list, one of its measures loaded and saved, and its general field sheet to PDF. Aim: the
// twenty-year farm within 1.3 times the one-year farm for each.

#include "measures/Massnahme.h"
#include "measures/Massnahmen.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/os/FileSystem.h"
#include "reports/Berichtslauf.h"
#include "reports/Berichtsuebergabe.h"
#include "reports/bench/Berichtsbetrieb.h"
#include "reports/fieldsheet/Schlagblatt.h"
#include "reports/frmAus9.h"
#include "testsupport/Benchfixture.h"
#include "testsupport/Benchbetrieb.h"
#include "testsupport/Benchumfang.h"
#include "testsupport/TestDriver.h"
#include "ui/Einstellungen.h"
#include "ui/Globals.h"

#include <QFile>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace fq;
using namespace Qt::StringLiterals;

// Measures how report and form times grow with the number of stored years. Every benchmark first
// calls betrieb, which makes the farm with the wanted years current and returns the application of
// a new test driver; the query for the measure number, the settings and the selection follow,
// since they belong to that farm. The fill ends at this year whatever the number of years, so both
// farms are timed on the same amount of work and differ only in the older rows around it.
constexpr int LetztesJahr = 2030;

// The least a field sheet needs to be printed: a form that owns the sheet and its selection. The
// selection is handed over anew at each preparation, so what the benchmark writes into auswahl
// before printing takes effect.
class Blatt : public Form, public Berichtsformular {
public:
    explicit Blatt(Application& app) : Form(app, u"BetriebsjahreBench"_s), sb(*this, [] {}) {}
    Schlagblatt sb;
    Schlagblattauswahl auswahl;
    void DatenAufbereiten(const QString& modus) override { sb.DatenAufbereiten(modus, auswahl, KeineDaten); }
};

// The returned value goes into the referring fields of later rows, so a row must be appended
// before those that point to it: units and items first, then cropping record, measure and input
// lines.
Variant zeile(Recordset& rs, const bench::Werte& werte) { return Variant(bench::anfuegen(rs, werte)); }

// Fills the years in ascending order, ending at LetztesJahr: 20 years run from 2011 to 2030, 1
// year is 2030 alone. With 300 plots a year adds 300 cropping records, 2,100 measure rows and
// 6,300 input lines.
void jahreFuellen(Database& db, int jahre)
{
    // A multiple of ten: each measure covers ten plots.
    const int schlaege = bench::umfang(300, 20);
    const auto tabelle = [&](const char* name) { return db.openRecordset(u"Select * from [%1]"_s.arg(QString::fromUtf8(name))); };
    const Variant kg = zeile(*tabelle("Einheiten"), {{"bezeichnung", Variant(u"Kilo"_s)}, {"Kurzbezeichnung", Variant(u"kg"_s)},
                                                    {"faktor", Variant(Currency::fromDouble(1))}});
    const Variant duenger = zeile(*tabelle("Dünger"), {{"bezeichnung", Variant(u"NAC"_s)}, {"Art", Variant(std::int16_t(0))}});
    const Variant mittel = zeile(*tabelle("Pflanzenschutzmittel"), {{"bezeichnung", Variant(u"Fungi"_s)}, {"gruppe", Variant(std::int16_t(2))}});
    const Variant maschine = zeile(*tabelle("Maschinen"), {{"bezeichnung", Variant(u"Traktor"_s)}});
    auto anbau = tabelle("Anbau");
    auto massnahmen = tabelle("Maßnahmen");
    auto dung = tabelle("Maßnahmendünger");
    auto psm = tabelle("Maßnahmenpflschm");
    auto masch = tabelle("Maßnahmenmaschinen");
    for (int jahr = LetztesJahr - jahre + 1; jahr <= LetztesJahr; ++jahr) {
        // Measure numbers are the farm's: each of the year's measures covers ten neighbouring plots.
        const int ersteNummer = (jahr - (LetztesJahr - jahre + 1)) * 7 * (schlaege / 10);
        for (int feld = 1; feld <= schlaege; ++feld) {
            const Variant a = zeile(*anbau, {{"Jahr", Variant(std::int16_t(jahr))}, {"Variante", Variant(std::int16_t(0))},
                                             {"feldstück", Variant(std::int32_t(feld))}, {"feldstücknummer", Variant(std::int16_t(feld))},
                                             {"feldstückbezeichnung", Variant(u"Feld %1"_s.arg(feld))},
                                             {"Teil", Variant(std::int16_t(0))}, {"frucht", Variant(std::int16_t(1))},
                                             {"teilfläche", Variant(Currency::fromDouble(2.5))}, {"kultur", Variant(std::int32_t(0))},
                                             {"Sorte", Variant(std::int32_t(0))}, {"faktor", Variant(Currency::fromDouble(100))}});
            for (int m = 0; m < 7; ++m) {
                // Ten neighbouring plots share a number because (feld - 1) / 10 is an integer
                // division: plots 1 to 10 give 0, plots 291 to 300 give 29. In the twentieth year
                // ersteNummer is 19 * 210 = 3990, so the last measure (m = 6, plot 300) gets 3990
                // + 180 + 29 + 1 = 4200, which still fits the 16-bit field. The dates run from
                // 0401 to 0407, one day for each m.
                const Variant id = zeile(*massnahmen, {{"anbau", a}, {"Nummer", Variant(std::int16_t(ersteNummer + m * (schlaege / 10) + (feld - 1) / 10 + 1))},
                                                       {"Jahr", Variant(std::int16_t(jahr))},
                                                       {"datum", Variant(QString::number(jahr * 10000 + 401 + m))},
                                                       {"feldstück", Variant(std::int32_t(feld))}, {"feldstücknummer", Variant(std::int16_t(feld))},
                                                       {"feldstückbezeichnung", Variant(u"Feld %1"_s.arg(feld))}, {"frucht", Variant(std::int16_t(1))},
                                                       {"Maßnahmenartbezeichnung", Variant(u"Düngen"_s)},
                                                       {"fläche", Variant(Currency::fromDouble(2.5))}, {"BFläche", Variant(Currency::fromDouble(2.5))}});
                const bench::Werte menge{{"Maßnahme", id}, {"einheit", kg}, {"menge", Variant(100.0)}, {"preis", Variant(1.0)},
                                         {"Preiseingabe", Variant(std::int16_t(1))}};
                // Works on a copy of the common values, so the fertiliser's reference does not end
                // up in the plant-protection row as well.
                auto mit = [&](const char* feld, const Variant& wert) {
                    auto w = menge;
                    w.push_back({feld, wert});
                    return w;
                };
                zeile(*dung, mit("dünger", duenger));
                zeile(*psm, mit("pflschm", mittel));
                zeile(*masch, {{"Maßnahme", id}, {"maschine", maschine}, {"Stunden", Variant(1.0)},
                               {"Kosten", Variant(Currency::fromDouble(30))}, {"Kosteneingabe", Variant(std::int16_t(1))}});
            }
        }
    }
}

// The farm of `jahre` years (fewer on the small size) as the program's current one (made and filled once per
// process), with a test driver of its own.
Application& betrieb(int volleJahre)
{
    // The small size turns 20 years into 2 and leaves 1 as it is, so there are still two farms to
    // compare. The farm's name carries the reduced number, which keeps the sizes apart.
    const int jahre = bench::umfang(volleJahre, std::min(volleJahre, 2));
    static std::unique_ptr<TestDriver> driver;
    if (!driver)
        bench::amEnde([] { driver.reset(); });
    // The previous driver goes before the farm changes and the new one starts only after it, so no
    // application spans the switch. References from an earlier call end here.
    driver.reset();
    bench::berichtsbetrieb(u"Jahre%1.0801"_s.arg(jahre), [jahre](Database& db) { jahreFuellen(db, jahre); });
    driver = std::make_unique<TestDriver>();
    return driver->app();
}

// Relies on Lnummer rising with each appended row: the last year is filled last, so the maximum
// lies in it. Call it after betrieb, because it opens the farm that is current.
std::int32_t massnahmeDesLetztenJahres()
{
    const Database db = Database::open(bench::berichtsdatei(BetriebDatei));
    return db.openRecordset(u"Select Max(Lnummer) from Maßnahmen"_s)->Fields(0).Value().toLong();
}

void BM_MassnahmenlisteDesJahres(benchmark::State& state)
{
    Application& app = betrieb(int(state.range(0)));
    EinstellungSpeichern(u"FQ"_s, u"EinstellungJahr"_s, QString::number(LetztesJahr));
    for (auto _ : state) {
        Massnahmen& liste = app.form<Massnahmen>();
        benchmark::DoNotOptimize(liste.grdMassnahmen.rowCount());
        // Unloading is part of the timed pass; it keeps the next pass from meeting a list that is
        // already loaded.
        liste.Unload();
    }
}
BENCHMARK(BM_MassnahmenlisteDesJahres)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond);

// 0 load, 1 save.
void BM_MassnahmeDesJahres(benchmark::State& state)
{
    Application& app = betrieb(int(state.range(0)));
    const std::int32_t lnummer = massnahmeDesLetztenJahres();
    const bool speichern = state.range(1) == 1;
    Massnahme m;
    // Loaded once outside the loop, so the saving case times saving alone.
    m.Laden(app, lnummer);
    for (auto _ : state) {
        if (speichern) {
            // Set before each save, so no pass depends on what the previous save left in the flag.
            m.Geaendert = 1;
            m.speichern(app);
        } else {
            Massnahme geladen;
            geladen.Laden(app, m.MassnahmeLnummer ? m.MassnahmeLnummer : lnummer);
        }
    }
}
// The first argument is the years, the second the mode; both loading runs come before the first
// save.
BENCHMARK(BM_MassnahmeDesJahres)->Args({1, 0})->Args({20, 0})->Args({1, 1})->Args({20, 1})->Unit(benchmark::kMillisecond);

void BM_SchlagblattDesJahres(benchmark::State& state)
{
    Application& app = betrieb(int(state.range(0)));
    Blatt& blatt = app.form<Blatt>();
    // Also switches on the measure's own line and the details, which the writer leaves off by
    // default.
    blatt.sb.schreiber.Gruppen.fill(true);
    blatt.auswahl.anbau = {u"Variante = 0 and Jahr in (%1)"_s.arg(LetztesJahr), {}};
    // The range 20300101 to 20301231 takes in all of the year's measures, dated 20300401 to
    // 20300407.
    blatt.auswahl.datumVon = QString::number(LetztesJahr) + u"0101"_s;
    blatt.auswahl.datumBis = QString::number(LetztesJahr) + u"1231"_s;
    blatt.auswahl.stickstoffPruefen = false;
    LLProjektPfad = bench::berichtsdatei(u"Reporte/Schlagblatt.lst"_s);
    LLFortschrittText = u"Drucken"_s;
    for (auto _ : state) {
        LLTabelleUebergeben(app, 0, u"Allgemein"_s);
        // Reset before each print, so a pass does not start with the previous one's value.
        blatt.KeineDaten = 0;
        LLDrucken(app, blatt, 5, u"Schlagblatt_Jahre"_s);
    }
    // Read after the loop and therefore untimed; it is the size of the last export, and 0 if no
    // file exists.
    state.counters["PDF-Bytes"] = double(QFile(Berichtshost(app).ListLabel1().exportedFile()).size());
}
// Fixes the run at two prints instead of letting the library choose the count.
BENCHMARK(BM_SchlagblattDesJahres)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
