// The copy of a large old farm: 300 field pieces with their cropping records, 20,000 measures and 60,000 input
// lines (machine, worker and fertiliser lines). Aim: the whole farm under 20 s.

#include "platform/db/Database.h"
#include "platform/db/JetFile.h"
#include "platform/db/Recordset.h"
#include "resources/schema/SchemaCatalogue.h"
#include "resources/schema/TemplateBuilder.h"
#include "takeover/Tabellenkopie.h"
#include "testsupport/Benchumfang.h"
#include "testsupport/JetSchreiber.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace fq;
using namespace fq::test;
using namespace Qt::StringLiterals;

// Finds the table by exact name and returns a reference into the list itself, so rows appended
// through it land in the farm that is written later. An unknown name throws.
JetTabelle& tabelle(QList<JetTabelle>& alt, const QString& name)
{
    for (JetTabelle& t : alt)
        if (t.name == name)
            return t;
    throw std::invalid_argument(name.toStdString());
}

// Appends one row as wide as the table's column list. Values are placed by column name, so their
// order in the call does not matter, and columns not named stay null.
void anfuegen(JetTabelle& t, const QList<QPair<QString, Variant>>& werte)
{
    QList<Variant> z(t.spalten.size(), Variant::null());
    for (const auto& [feld, wert] : werte)
        z[t.spalte(feld)] = wert;
    t.zeilen.append(z);
}

struct Altbetrieb {
    QTemporaryDir ordner;
    QString datei;
    schema::SchemaCatalogue katalog = schema::SchemaCatalogue::load(schema::SchemaCatalogue::builtInFolder());

    Altbetrieb()
    {
        QList<JetTabelle> alt = JetAltbetrieb({schema::SchemaCatalogue::builtInFolder() + u"/builtin-rows.tsv"_s});
        // These references stay valid because the code below adds rows to the tables but no table
        // to the list; growing the list could move its elements.
        JetTabelle& feldstuecke = tabelle(alt, u"Feldstücke"_s);
        JetTabelle& anbau = tabelle(alt, u"Anbau"_s);
        JetTabelle& massnahmen = tabelle(alt, u"Maßnahmen"_s);
        JetTabelle& maschinen = tabelle(alt, u"Maßnahmenmaschinen"_s);
        JetTabelle& arbeit = tabelle(alt, u"Maßnahmenarbeitskräfte"_s);
        JetTabelle& duenger = tabelle(alt, u"Maßnahmendünger"_s);
        // Counts on across all field pieces, so that each measure gets its own key from 5001
        // upwards.
        int m = 0;
        const int massnahmenzahl = bench::umfang(20000, 1000);
        for (int f = 1; f <= bench::umfang(300, 20); ++f) {
            anfuegen(feldstuecke, {{u"Lnummer"_s, 100 + f}, {u"nummer"_s, f}, {u"bezeichnung"_s, u"Schlag %1"_s.arg(f)},
                                   {u"Fläche"_s, 2.5}});
            anfuegen(anbau, {{u"Lnummer"_s, 1000 + f}, {u"Jahr"_s, 2009}, {u"feldstück"_s, 100 + f}, {u"kultur"_s, 1},
                             {u"EC"_s, 0}});
            // The total ends the filling, not the 67. With 300 pieces and 20,000 measures, 298
            // pieces take 67 each (19,966), the 299th takes the last 34 and the 300th none.
            for (int k = 0; k < 67 && m < massnahmenzahl; ++k) {
                ++m;
                anfuegen(massnahmen, {{u"Lnummer"_s, 5000 + m}, {u"anbau"_s, 1000 + f}, {u"feldstück"_s, 100 + f},
                                      {u"Jahr"_s, 2009}, {u"datum"_s, u"20090415"_s}, {u"MaßnahmenArt"_s, 1},
                                      {u"EC"_s, -1}});
                // The three lines carry the measure's old key, 5000 + m, which has to match the
                // Lnummer written above.
                anfuegen(maschinen, {{u"Maßnahme"_s, 5000 + m}, {u"maschine"_s, 1}, {u"Stunden"_s, 1.25}});
                anfuegen(arbeit, {{u"Maßnahme"_s, 5000 + m}, {u"arbeitskraft"_s, 1}, {u"Stunden"_s, 1.25}});
                anfuegen(duenger, {{u"Maßnahme"_s, 5000 + m}, {u"dünger"_s, 1}, {u"einheit"_s, 1},
                                   {u"menge"_s, 150.0}, {u"Lagerstelle"_s, 1}});
            }
        }
        datei = ordner.filePath(u"FQ123456.MDB"_s);
        JetDateiSchreiben(datei, alt);
    }
};

// Built on the first call and kept until the program ends; its temporary folder has to outlive
// every file made in it.
Altbetrieb& betrieb()
{
    static Altbetrieb b;
    return b;
}

void BM_GrosserBetrieb(benchmark::State& state)
{
    Altbetrieb& b = betrieb();
    // Opened before the loop, so the opening is not part of the measured time.
    const JetFile alt = JetFile::open(b.datei);
    Schluesselzuordnung karte;
    int lauf = 0;
    for (auto _ : state) {
        // Creating the empty farm is not timed; opening it, copying and committing are.
        state.PauseTiming();
        const QString ziel = b.ordner.filePath(u"neu%1.0801"_s.arg(++lauf));
        schema::writeDatabase(b.katalog, nullptr, 0, ziel);
        state.ResumeTiming();
        {
            Database neu = Database::open(ziel, {false, true});
            Kopierauftrag auftrag;
            auftrag.alt = &alt;
            auftrag.neu = &neu;
            Transaction schreiben(neu);
            benchmark::DoNotOptimize(UebernahmeTabellen(auftrag, karte));
            schreiben.commit();
            // The row counts need the database still open, so the clock stops here for the queries
            // and runs again before the block closes it.
            state.PauseTiming();
            for (const char* t : {"Maßnahmen", "Maßnahmenmaschinen", "Maßnahmenarbeitskräfte", "Maßnahmendünger"})
                state.counters[t] = neu.openRecordset(u"SELECT Count(*) FROM [%1]"_s.arg(QString::fromUtf8(t)))
                                        ->Fields(0).Value().toDouble();
            state.ResumeTiming();
        }
        state.PauseTiming();
        QFile::remove(ziel);
        state.ResumeTiming();
    }
}
// One pass only, reported in milliseconds: the 20 s aim reads as 20,000.
BENCHMARK(BM_GrosserBetrieb)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
