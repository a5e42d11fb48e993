// The geometry import on a farm of realistic size and beyond: 2,500 field pieces of four plots each, 10,000 plots
// of 2026, whose GeoPackage of 10,000 polygons (of 40 points each) is read, matched with every polygon checked and
// measured, and written in one transaction (aim: under 1 s for the whole import); the same with the field pieces'
// layer of the download, the plots finding their field piece by its identifier, both written; the matching alone,
// by the numbers and by location (aim: 10,000 plots under 0.5 s, 50,000 on a farm of 12,500 field pieces under
// 3 s), the field pieces of a download renumbered found by location on the farm's plots, 150,000 features sharing
// 25 field-piece numbers (aim: under 5 s and 500 MB), and the checks of a year's polygons at 2,500 and at 10,000
// plots, apart and touching, which grow linearly with the plots.

#include "data/Geometrieimport.h"
#include "data/Geometriepruefung.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/geo/GeoFile.h"
#include "platform/geo/Geometry.h"
#include "resources/schema/GeometryRows.h"
#include "resources/schema/TemplateBuilder.h"
#include "testsupport/Benchfixture.h"
#include "testsupport/Benchumfang.h"
#include "testsupport/Grossbetrieb.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include <sys/resource.h>
#include <unistd.h>

namespace {

using namespace fq;

using bench::Kreisschlag;
using bench::SchlaegeJeFeldstueck;

// A plot of one hectare whose neighbours share its edges: the `i`-th cell of 100 m on a grid without gaps, sheared
// so that no edge but the east-west ones runs along an axis and the neighbours' boxes overlap, ten points to an edge
// (40 in all, as the circles), so that neighbours share their edges' points.
geo::Geometry Anliegend(int i)
{
    const double x0 = (i % 100) * 100.0, y0 = (i / 100) * 100.0;
    QStringList punkte;
    const auto punkt = [&](double x, double y) {
        punkte << QStringLiteral("%1 %2").arg(600000 + x + 0.3 * y, 0, 'f', 3).arg(480000 + y, 0, 'f', 3);
    };
    for (int k = 0; k < 10; ++k)
        punkt(x0 + k * 10.0, y0);
    for (int k = 0; k < 10; ++k)
        punkt(x0 + 100, y0 + k * 10.0);
    for (int k = 0; k < 10; ++k)
        punkt(x0 + 100 - k * 10.0, y0 + 100);
    for (int k = 0; k < 10; ++k)
        punkt(x0, y0 + 100 - k * 10.0);
    punkt(x0, y0);
    return geo::fromWkt(QStringLiteral("POLYGON ((%1))").arg(punkte.join(QStringLiteral(", "))), geo::CoordinateSystem::austriaLambert());
}

struct Grosshof {
    QTemporaryDir ordner;
    QString vorlage, betrieb, datei, eingetragen;
    QString feldstuecke, nachKennung, nachLage;   // the download's field pieces; its plots by identifier, by location
    QString umnummeriert;                         // the field pieces numbered anew, as an agency may
    int schlaege = 0;

    Grosshof() : Grosshof(bench::umfang(10000, 200), true) {}

    // `mitJahren`: the farm with its polygons of four years too, which the checks read.
    Grosshof(int anzahlSchlaege, bool mitJahren) : schlaege(anzahlSchlaege)
    {
        const int anzahl = schlaege;
        vorlage = ordner.filePath(QStringLiteral("Grosshof.vorlage"));
        betrieb = ordner.filePath(QStringLiteral("Grosshof.0801"));
        datei = ordner.filePath(QStringLiteral("schlaege.gpkg"));
        feldstuecke = ordner.filePath(QStringLiteral("feldstuecke.gpkg"));
        nachKennung = ordner.filePath(QStringLiteral("schlaege_kennung.gpkg"));
        nachLage = ordner.filePath(QStringLiteral("schlaege_lage.gpkg"));
        umnummeriert = ordner.filePath(QStringLiteral("feldstuecke_neu.gpkg"));
        eingetragen = ordner.filePath(QStringLiteral("Eingetragen.0801"));
        const auto katalog = schema::SchemaCatalogue::load(schema::SchemaCatalogue::builtInFolder());
        const auto zeilen = schema::BuiltinRows::load(schema::SchemaCatalogue::builtInFolder() + QStringLiteral("/builtin-rows.tsv"), katalog);
        schema::writeDatabase(katalog, &zeilen, schema::CurrentVersion, vorlage);
        Database db = Database::open(vorlage);
        Transaction alle(db);
        auto fs = db.openRecordset(QStringLiteral("Select * from Feldstücke"));
        QList<int> schluessel;
        for (int f = 0; f < anzahl / SchlaegeJeFeldstueck; ++f) {
            fs->AddNew();
            fs->Fields(QStringLiteral("Aktiv")).setValue(Variant::integer(1));
            fs->Fields(QStringLiteral("nummer")).setValue(Variant::integer(std::int16_t(f + 1)));
            fs->Fields(QStringLiteral("MFANummer")).setValue(f + 1);
            fs->Fields(QStringLiteral("fläche")).setValue(9.0);   // the rectangle round its four plots
            fs->Update();
            fs->MoveLast();
            schluessel.append(fs->Fields(QStringLiteral("Lnummer")).Value().toLong());
        }
        auto an = db.openRecordset(QStringLiteral("Select * from Anbau"));
        QList<geo::Feature> objekte;
        for (int i = 0; i < anzahl; ++i) {
            an->AddNew();
            an->Fields(QStringLiteral("Jahr")).setValue(Variant::integer(2026));
            an->Fields(QStringLiteral("Variante")).setValue(Variant::integer(0));
            an->Fields(QStringLiteral("feldstück")).setValue(schluessel[i / SchlaegeJeFeldstueck]);
            an->Fields(QStringLiteral("Teil")).setValue(Variant::integer(std::int16_t(i % SchlaegeJeFeldstueck + 1)));
            an->Fields(QStringLiteral("frucht")).setValue(Variant::integer(1));
            an->Fields(QStringLiteral("MFASchlagnummer")).setValue(i + 1);
            an->Fields(QStringLiteral("teilfläche")).setValue(Currency::fromDouble(1.0));
            an->Update();
            objekte.append({i, {QString::number(i / SchlaegeJeFeldstueck + 1), QString::number(i + 1), QStringLiteral("1.0000")}, Kreisschlag(i)});
        }
        alle.commit();
        // The farm with its polygons: all plots in 2026, the first quarter of them once more in 2025.
        QFile::copy(vorlage, eingetragen);
        if (mitJahren) {
        Database mit = Database::open(eingetragen);
        Transaction eintragen(mit);
        auto geometrien = mit.openRecordset(QStringLiteral("Select * from Geometrien where Lnummer = 0"));
        auto plots = mit.openRecordset(QStringLiteral("Select Lnummer, feldstück from Anbau order by Lnummer"));
        for (int i = 0; !plots->IsEOF(); plots->MoveNext(), ++i) {
            const int plot = plots->Fields(0).Value().toLong(), piece = plots->Fields(1).Value().toLong();
            schema::appendGeometry(mit, *geometrien, {2026, piece, plot, objekte[i].geometry});
            if (i < anzahl / 4)
                schema::appendGeometry(mit, *geometrien, {2025, piece, plot, objekte[i].geometry});
            // 2027 and 2028 draw the plots touching their neighbours, 2028 only a quarter of them.
            schema::appendGeometry(mit, *geometrien, {2027, piece, plot, Anliegend(i)});
            if (i < anzahl / 4)
                schema::appendGeometry(mit, *geometrien, {2028, piece, plot, Anliegend(i)});
        }
        eintragen.commit();
        }
        geo::writeLayer(datei, QStringLiteral("GPKG"), QStringLiteral("schlaege"), geo::CoordinateSystem::austriaLambert(),
                        {QStringLiteral("FS_NR"), QStringLiteral("SL_NR"), QStringLiteral("SL_FLAECHE")}, objekte);
        // Each field piece the rectangle round its four plots, which stand side by side in a row of the grid.
        QList<geo::Feature> stuecke, kennung, lage, neu;
        for (int f = 0; f < anzahl / SchlaegeJeFeldstueck; ++f) {
            const int erster = f * SchlaegeJeFeldstueck;
            const double x = 600000 + (erster % 100) * 150.0 - 75, y = 480000 + (erster / 100) * 150.0 - 75;
            stuecke.append({f, {QStringLiteral("AT-%1").arg(f + 1), QString::number(f + 1)},
                            geo::fromWkt(QStringLiteral("POLYGON ((%1 %2, %3 %2, %3 %4, %1 %4, %1 %2))")
                                             .arg(x, 0, 'f', 1).arg(y, 0, 'f', 1).arg(x + 150.0 * SchlaegeJeFeldstueck, 0, 'f', 1)
                                             .arg(y + 150, 0, 'f', 1),
                                         geo::CoordinateSystem::austriaLambert())});
        }
        for (const geo::Feature& o : stuecke)
            neu.append({o.id, {QString::number(100000 + o.id)}, o.geometry});
        for (const geo::Feature& o : objekte) {
            kennung.append({o.id, {QStringLiteral("AT-%1").arg(o.values[0]), o.values[1]}, o.geometry});
            lage.append({o.id, {o.values[1]}, o.geometry});
        }
        geo::writeLayer(feldstuecke, QStringLiteral("GPKG"), QStringLiteral("feldstuecke"), geo::CoordinateSystem::austriaLambert(),
                        {QStringLiteral("FS_KENNUNG"), QStringLiteral("FS_NR")}, stuecke);
        geo::writeLayer(nachKennung, QStringLiteral("GPKG"), QStringLiteral("schlaege"), geo::CoordinateSystem::austriaLambert(),
                        {QStringLiteral("FS_KENNUNG"), QStringLiteral("SL_NR")}, kennung);
        geo::writeLayer(nachLage, QStringLiteral("GPKG"), QStringLiteral("schlaege"), geo::CoordinateSystem::austriaLambert(), {QStringLiteral("SL_NR")}, lage);
        geo::writeLayer(umnummeriert, QStringLiteral("GPKG"), QStringLiteral("feldstuecke"), geo::CoordinateSystem::austriaLambert(),
                        {QStringLiteral("FS_NR")}, neu);
    }

    void frisch() const
    {
        QFile::remove(betrieb);
        QFile::copy(vorlage, betrieb);
    }
};

const Grosshof& hof()
{
    return bench::einmalig<Grosshof>();
}

// Five times the farm: 12,500 field pieces, 50,000 plots, without the years the checks read.
struct Riesenhof : Grosshof {
    Riesenhof() : Grosshof(bench::umfang(50000, 400), false) {}
};

// The process's largest resident size so far, in MB.
double HoechsterSpeicher()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return double(r.ru_maxrss) / 1024.0;
}

// The whole import on a fresh copy of the farm, its preview made by `vorschau`, which must write `polygone`.
template <typename Vorschau>
void ImportMessen(benchmark::State& state, int polygone, const Vorschau& vorschau)
{
    const Grosshof& h = hof();
    for (auto _ : state) {
        state.PauseTiming();
        h.frisch();
        state.ResumeTiming();
        Database db = Database::open(h.betrieb);
        if (GeometrieSchreiben(db, vorschau(db), {}, QStringLiteral("20260415")) != polygone)
            state.SkipWithError("not every polygon was written");
    }
    state.SetItemsProcessed(state.iterations() * h.schlaege);
}

void BM_GanzerImport(benchmark::State& state)
{
    const Grosshof& h = hof();
    ImportMessen(state, h.schlaege, [&](const Database& db) {
        const geo::LayerContents inhalt = geo::readLayer(h.datei, QStringLiteral("schlaege"));
        return VorschauErstellen(db, inhalt, SpaltenVorschlagen(inhalt.layer.fields), 2026, QStringLiteral("schlaege.gpkg"));
    });
}
BENCHMARK(BM_GanzerImport)->Unit(benchmark::kMillisecond);

// The resident memory now, in MiB.
double Resident()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> felder = statm.readAll().split(' ');
    return felder.size() > 1 ? felder[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

// The whole import of 50,000 plots on the farm five times as large, once: run it alone (--benchmark_filter), so that
// the peak is the import's. Its counters: the process's peak resident size; over what the process held before
// reading the file, what the file's features and the preview hold just before the write, what stays once both are
// let go of, and what stays once that is given back (geo::giveBackMemory, as the import window's close does).
void BM_ImportSpeicher(benchmark::State& state)
{
    const Grosshof& h = bench::einmalig<Riesenhof>();
    state.counters["fixture_peak_MiB"] = HoechsterSpeicher();
    for (auto _ : state) {
        h.frisch();
        Database db = Database::open(h.betrieb);
        const double vorher = Resident();
        int geschrieben = 0;
        {
            const geo::LayerContents inhalt = geo::readLayer(h.datei, QStringLiteral("schlaege"));
            const Importvorschau vorschau = VorschauErstellen(db, inhalt, SpaltenVorschlagen(inhalt.layer.fields), 2026, QStringLiteral("schlaege.gpkg"));
            state.counters["held_MiB"] = Resident() - vorher;
            geschrieben = GeometrieSchreiben(db, vorschau, {}, QStringLiteral("20260415"));
        }
        // What the file and the preview held, let go of as a closed import window lets go of it, and then given back.
        state.counters["let_go_MiB"] = Resident() - vorher;
        geo::giveBackMemory();
        state.counters["given_back_MiB"] = Resident() - vorher;
        if (geschrieben != h.schlaege)
            state.SkipWithError("not every polygon was written");
    }
    state.counters["peak_MiB"] = HoechsterSpeicher();
}
BENCHMARK(BM_ImportSpeicher)->Unit(benchmark::kMillisecond)->Iterations(1);

// The download's two layers: the field pieces matched by their numbers, the plots through their field piece's
// identifier, all written in one go.
void BM_ImportMitFeldstuecken(benchmark::State& state)
{
    const Grosshof& h = hof();
    ImportMessen(state, h.schlaege + h.schlaege / SchlaegeJeFeldstueck, [&](const Database& db) {
        Feldstueckebene stuecke;
        stuecke.inhalt = geo::readLayer(h.feldstuecke, QStringLiteral("feldstuecke"));
        stuecke.spalten = SpaltenVorschlagen(stuecke.inhalt.layer.fields);
        const geo::LayerContents inhalt = geo::readLayer(h.nachKennung, QStringLiteral("schlaege"));
        return VorschauErstellen(db, inhalt, SpaltenVorschlagen(inhalt.layer.fields), 2026, QStringLiteral("eama.zip"), &stuecke);
    });
}
BENCHMARK(BM_ImportMitFeldstuecken)->Unit(benchmark::kMillisecond);

// The matching with its checks, at a quarter and at the whole of the plots: the time per plot stays.
void BM_Zuordnung(benchmark::State& state)
{
    const Grosshof& h = hof();
    Database db = Database::open(h.vorlage, {.readOnly = true});
    geo::LayerContents inhalt = geo::readLayer(h.datei, QStringLiteral("schlaege"));
    inhalt.features.resize(inhalt.features.size() * state.range(0) / 4);
    for (auto _ : state)
        benchmark::DoNotOptimize(VorschauErstellen(db, inhalt, SpaltenVorschlagen(inhalt.layer.fields), 2026, QString()));
    state.SetItemsProcessed(state.iterations() * inhalt.features.size());
}
BENCHMARK(BM_Zuordnung)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

// The plots of numbers alone found in the field piece that holds them, at a quarter and at the whole; at 50,000 on
// the farm five times as large.
void BM_ZuordnungNachLage(benchmark::State& state)
{
    const Grosshof& h = state.range(0) > 4 ? bench::einmalig<Riesenhof>() : hof();
    Database db = Database::open(h.vorlage, {.readOnly = true});
    Feldstueckebene stuecke;
    stuecke.inhalt = geo::readLayer(h.feldstuecke, QStringLiteral("feldstuecke"));
    stuecke.spalten = SpaltenVorschlagen(stuecke.inhalt.layer.fields);
    geo::LayerContents inhalt = geo::readLayer(h.nachLage, QStringLiteral("schlaege"));
    inhalt.features.resize(inhalt.features.size() * std::min<qint64>(state.range(0), 4) / 4);
    for (auto _ : state) {
        const Importvorschau v = VorschauErstellen(db, inhalt, SpaltenVorschlagen(inhalt.layer.fields), 2026, QString(), &stuecke);
        const auto lage = std::count_if(v.zeilen.cbegin(), v.zeilen.cend(), [](const Vorschauzeile& z) { return z.weg == Zuordnungsweg::Lage; });
        if (lage != inhalt.features.size())
            state.SkipWithError("a plot was not found by its location");
    }
    state.SetItemsProcessed(state.iterations() * inhalt.features.size());
}
BENCHMARK(BM_ZuordnungNachLage)->Arg(1)->Arg(4)->Arg(20)->Unit(benchmark::kMillisecond);

// A download whose field pieces carry numbers the farm has never given, found by location: each covers its four
// plots' polygons of the year, the farm's shape of a field piece without a polygon of its own.
void BM_FeldstueckeNachLage(benchmark::State& state)
{
    const Grosshof& h = hof();
    Database db = Database::open(h.eingetragen, {.readOnly = true});
    const geo::LayerContents inhalt = geo::readLayer(h.umnummeriert, QStringLiteral("feldstuecke"));
    for (auto _ : state) {
        const Importvorschau v = VorschauErstellen(db, inhalt, SpaltenVorschlagen(inhalt.layer.fields), 2026, QString());
        const auto lage = std::count_if(v.zeilen.cbegin(), v.zeilen.cend(), [](const Vorschauzeile& z) { return z.weg == Zuordnungsweg::Lage; });
        if (lage != inhalt.features.size())
            state.SkipWithError("a field piece was not found by its location");
    }
    state.SetItemsProcessed(state.iterations() * inhalt.features.size());
}
BENCHMARK(BM_FeldstueckeNachLage)->Unit(benchmark::kMillisecond);

// 150,000 features of field pieces sharing 25 numbers, each of the farm's: every one ambiguous with its 6,000
// fellows, which the lines share instead of each holding its own list (aim: under 5 s, the process under 500 MB).
void BM_GemeinsameSchluessel(benchmark::State& state)
{
    const Grosshof& h = hof();
    Database db = Database::open(h.vorlage, {.readOnly = true});
    geo::LayerContents inhalt;
    inhalt.layer.fields = {{QStringLiteral("FS_NR"), QStringLiteral("Integer")}};
    const int anzahl = bench::umfang(150000, 2000);
    const QList<geo::Geometry> formen = {Kreisschlag(0), Kreisschlag(1), Kreisschlag(2), Kreisschlag(3)};
    for (int i = 0; i < anzahl; ++i)
        inhalt.features.append({i, {QString::number(i % 25 + 1)}, formen[i % 4]});
    for (auto _ : state) {
        const Importvorschau v = VorschauErstellen(db, inhalt, SpaltenVorschlagen(inhalt.layer.fields), 2026, QString());
        if (std::any_of(v.zeilen.cbegin(), v.zeilen.cbegin() + anzahl, [](const Vorschauzeile& z) { return z.art != Zuordnung::Mehrdeutig; }))
            state.SkipWithError("a feature of a shared number was not ambiguous");
    }
    state.counters["MB"] = HoechsterSpeicher();
    state.SetItemsProcessed(state.iterations() * anzahl);
}
BENCHMARK(BM_GemeinsameSchluessel)->Unit(benchmark::kMillisecond);

// The checks of a year, 2025 with a quarter of the plots, 2026 with all: the time per plot stays.
void BM_Pruefung(benchmark::State& state)
{
    const Grosshof& h = hof();
    Database db = Database::open(h.eingetragen, {.readOnly = true});
    for (auto _ : state)
        benchmark::DoNotOptimize(GeometriePruefen(db, state.range(0)));
    state.SetItemsProcessed(state.iterations() * (state.range(0) == 2026 ? h.schlaege : h.schlaege / 4));
}
BENCHMARK(BM_Pruefung)->Arg(2025)->Arg(2026)->Unit(benchmark::kMillisecond);

// The checks of plots whose polygons touch their neighbours, as an aid application's plots do: 2028 with a quarter,
// 2027 with all. Each plot's box meets those of its eight neighbours, whose shared edges hold no area.
void BM_PruefungAnliegend(benchmark::State& state)
{
    const Grosshof& h = hof();
    Database db = Database::open(h.eingetragen, {.readOnly = true});
    for (auto _ : state)
        if (!GeometriePruefen(db, state.range(0)).isEmpty())
            state.SkipWithError("touching plots were found at fault");
    state.SetItemsProcessed(state.iterations() * (state.range(0) == 2027 ? h.schlaege : h.schlaege / 4));
}
BENCHMARK(BM_PruefungAnliegend)->Arg(2028)->Arg(2027)->Unit(benchmark::kMillisecond);

} // namespace
