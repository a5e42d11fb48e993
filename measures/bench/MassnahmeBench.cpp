// The measure list, the measure model and the measure editor on a farm of realistic size: 300 field pieces and
// 20,000 measure rows over ten years. Aims: the list opens (in each of the five languages, as the editor), and runs
// again after a filter change, in under 200 ms; a measure on 50 plots with 12 lines loads in under 100 ms, saves
// (600 child rows, bookings, checks) in under 500 ms and is deleted in under 300 ms; the editor opens on it in
// under 300 ms and shows its blocks afresh in under 50 ms.

#include "data/Datenzugriff.h"
#include "data/Standardwerte.h"
#include "measures/Massnahme.h"
#include "measures/Massnahmen.h"
#include "measures/MassnahmenDetails.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "resources/schema/TemplateBuilder.h"
#include "testsupport/Benchbetrieb.h"
#include "testsupport/Benchfixture.h"
#include "testsupport/Benchsprache.h"
#include "testsupport/Benchumfang.h"
#include "testsupport/TestDriver.h"
#include "ui/Globals.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace fq;
using namespace Qt::StringLiterals;

using Werte = std::vector<std::pair<QString, Variant>>;

void anfuegen(Recordset& rs, const Werte& werte)
{
    rs.AddNew();
    for (const auto& [feld, wert] : werte)
        rs.Fields(feld).setValue(wert);
    rs.Update();
}

struct Betrieb {
    QTemporaryDir ordner;
    TestDriver driver;
    Database db;
    std::int32_t sorte = 0, lager = 0, maschine = 0;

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
        StandardwerteLaden();
        Transaction alle(db);
        auto anbau = db.openRecordset(u"Select * from Anbau where Lnummer = 0"_s);
        auto massnahmen = db.openRecordset(u"Select * from Maßnahmen where Lnummer = 0"_s);
        int nummer = 0;
        // Always with 2014, the year of the large measure.
        for (int jahr = bench::umfang(2010, 2013); jahr <= bench::umfang(2019, 2015); ++jahr)
            for (int f = 1; f <= bench::umfang(300, 60); ++f) {
                anfuegen(*anbau, {{u"Jahr"_s, jahr}, {u"Variante"_s, 0}, {u"feldstück"_s, f}, {u"feldstücknummer"_s, f},
                                  {u"feldstückbezeichnung"_s, u"Schlag %1"_s.arg(f)}, {u"frucht"_s, 1},
                                  {u"kultur"_s, StandardKultur}, {u"teilfläche"_s, 2}, {u"faktor"_s, 100}});
                for (int m = 0; m < 7; ++m)
                    anfuegen(*massnahmen, {{u"Nummer"_s, ++nummer},
                                           {u"Jahr"_s, jahr}, {u"datum"_s, u"%1%2"_s.arg(jahr).arg(401 + m)},
                                           {u"feldstück"_s, f}, {u"feldstücknummer"_s, f},
                                           {u"feldstückbezeichnung"_s, u"Schlag %1"_s.arg(f)}, {u"frucht"_s, 1},
                                           {u"Maßnahmenartbezeichnung"_s, u"Pflügen"_s}, {u"BFläche"_s, 2}});
            }
        auto stamm = [&](const QString& tabelle, const Werte& w) {
            auto rs = db.openRecordset(u"Select * from ["_s + tabelle + u"] where Lnummer = 0"_s);
            anfuegen(*rs, w);
            rs->setBookmark(rs->LastModified());
            return CLng(rs->Fields(u"Lnummer"_s).Value());
        };
        sorte = stamm(u"Sorten"_s, {{u"nummer"_s, 5}, {u"bezeichnung"_s, u"Rübsen"_s}});
        lager = stamm(u"Lagerstellen"_s, {{u"nummer"_s, 5}, {u"bezeichnung"_s, u"Halle"_s}});
        maschine = stamm(u"Maschinen"_s, {{u"nummer"_s, 5}, {u"bezeichnung"_s, u"Schlepper"_s}});
        alle.commit();
    }
    ~Betrieb() { DatenbankFreigeben(driver.app()); }

    // A measure on 50 plots of 2014 with 6 machine lines and 6 seed lines on a real store.
    Massnahme grosse()
    {
        Massnahme m;
        m.zuruecksetzen();
        m.MassnahmeNummer = 30000;
        m.Datum = u"20140501"_s;
        m.Geaendert = 1;
        m.Kostenmassnahme = -1;
        auto anbau = db.openRecordset(u"Select Lnummer from Anbau where Jahr = 2014 order by Lnummer"_s);
        for (int i = 0; i < 50; ++i) {
            anbau->setAbsolutePosition(i);
            Schlagzeile& s = m.schlagzeileAnfuegen();
            s.Jahr = 2014;
            s.Feldstueck = i + 1;
            s.Anbau = CLng(anbau->Fields(0).Value());
            s.BFlaeche = s.Flaeche = Currency::fromDouble(2);
            s.Faktor = Currency::fromDouble(100);
        }
        for (int i = 0; i < 6; ++i) {
            Maschinenzeile& z = m.maschinenzeileAnfuegen();
            z.Posten = maschine;
            z.Stunden = Currency::fromDouble(1.5);
            z.Kosteneingabe = 1;
        }
        m.standardMaschinenzeileAnfuegen(2);
        for (int i = 0; i < 6; ++i) {
            Kostenzeile& z = m.platzhalterAnfuegen(driver.app(), 1);
            z.Artikel = sorte;
            z.Menge = 100;
            z.Preiseingabe = 1;
            z.Lagerstelle = lager;
        }
        for (std::int16_t b = 2; b <= 4; ++b)
            m.platzhalterAnfuegen(driver.app(), b);
        return m;
    }
};

Betrieb& betrieb() { return bench::einmalig<Betrieb>(); }

void BM_ListeOeffnen(benchmark::State& state)
{
    Betrieb& b = betrieb();
    const bench::Sprachfall sprache(state.range(0));
    for (auto _ : state) {
        Massnahmen& liste = b.driver.app().form<Massnahmen>();
        benchmark::DoNotOptimize(liste.grdMassnahmen.rowCount());
        liste.Unload();
    }
}
// In each of the five languages.
BENCHMARK(BM_ListeOeffnen)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

void BM_FilterWechsel(benchmark::State& state)
{
    Betrieb& b = betrieb();
    Massnahmen& liste = b.driver.app().form<Massnahmen>();
    int i = 0;
    for (auto _ : state)
        liste.grdMassnahmen.userEditFilter(5, ++i % 2 ? u"Schlag 1"_s : QString());
    liste.Unload();
}
BENCHMARK(BM_FilterWechsel)->Unit(benchmark::kMillisecond);

void BM_SpeichernLadenLoeschen(benchmark::State& state)
{
    Betrieb& b = betrieb();
    const int schritt = int(state.range(0));
    Massnahme m = b.grosse();
    m.speichern(b.driver.app());
    for (auto _ : state) {
        if (schritt == 0) {
            m.Geaendert = 1;
            m.speichern(b.driver.app());
        } else if (schritt == 1) {
            Massnahme geladen;
            geladen.Laden(b.driver.app(), m.MassnahmeLnummer);
        } else {
            state.PauseTiming();
            m.Geaendert = 1;
            m.speichern(b.driver.app());
            state.ResumeTiming();
            Transaction t(b.db);
            Massnahme::DatensatzLoeschen(m.MassnahmeNummer);
            t.commit();
        }
    }
}
// 0 save, 1 load, 2 delete.
BENCHMARK(BM_SpeichernLadenLoeschen)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The measure editor on the 50-plot measure: opening it from the list's row (loading and showing every block),
// and showing all three blocks afresh with their lists. Aims: 300 ms and 50 ms.
void BM_EditorOeffnen(benchmark::State& state)
{
    Betrieb& b = betrieb();
    Application& app = b.driver.app();
    Massnahme m = b.grosse();
    m.speichern(app);
    Massnahmen& liste = app.form<Massnahmen>();
    liste.cbojahr.setText(u"2014"_s);
    const bool anzeigen = state.range(0) == 1;
    const bench::Sprachfall sprache(state.range(1));
    auto oeffnen = [&]() -> MassnahmenDetails& {
        liste.datMassnahmen.recordset().FindFirst(u"lnummer = ?"_s, {m.MassnahmeLnummer});
        MassnahmeAufruf = 1;
        MassnahmeModus = 3;
        MassnahmenDetails& e = app.form<MassnahmenDetails>();
        e.Show();
        return e;
    };
    if (anzeigen) {
        MassnahmenDetails& e = oeffnen();
        for (auto _ : state)
            e.felderanzeige(0);
        benchmark::DoNotOptimize(e.massnahme.SchlagAnzahl);
        e.Unload();
    } else {
        for (auto _ : state) {
            MassnahmenDetails& e = oeffnen();
            benchmark::DoNotOptimize(e.massnahme.SchlagAnzahl);
            state.PauseTiming();
            e.Unload();
            state.ResumeTiming();
        }
    }
    liste.Unload();
    Transaction t(b.db);
    Massnahme::DatensatzLoeschen(m.MassnahmeNummer);
    t.commit();
}
// 0 open, 1 show all blocks; in each of the five languages.
BENCHMARK(BM_EditorOeffnen)->ArgsProduct({{0, 1}, benchmark::CreateDenseRange(1, 5, 1)})->Unit(benchmark::kMillisecond);


} // namespace
