// The settings dialog on a farm of realistic size: the nitrogen take-over over 300 field pieces, 1,000 crops and
// 2,000 cropping records of one year (aim: under 500 ms), and showing a settings page (aim: under 100 ms).

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/forms/Bar.h"
#include "resources/schema/TemplateBuilder.h"
#include "settings/EinstBaum.h"
#include "settings/EinstBeschraenkungen.h"
#include "settings/tests/Hauptfenster.h"
#include "testsupport/Benchumfang.h"
#include "testsupport/TestDriver.h"
#include "ui/Globals.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace fq;
using namespace Qt::StringLiterals;

void zeilen(Database& db, const QString& tabelle, int anzahl, int jahr = 0)
{
    Transaction t(db);
    auto rs = db.openRecordset(u"Select * from ["_s + tabelle + u']');
    for (int i = 0; i < anzahl; ++i) {
        rs->AddNew();
        if (jahr)
            rs->Fields(u"Jahr"_s).setValue(Variant(jahr));
        rs->Update();
    }
    t.commit();
}

struct Betrieb {
    QTemporaryDir ordner;
    Betrieb()
    {
        ProgrammPfad = DatenPfad = ordner.path();
        BetriebDatei = u"Bench.0801"_s;
        Sprache = 1;
        // The pages fetch their captions from the text database of the program folder.
        QFile::copy(QStringLiteral(FQ_TEXTE_MDB), ordner.filePath(u"texte.mdb"_s));
        const auto katalog = schema::SchemaCatalogue::load(schema::SchemaCatalogue::builtInFolder());
        const auto zeilen0 = schema::BuiltinRows::load(
            schema::SchemaCatalogue::builtInFolder() + u"/builtin-rows.tsv"_s, katalog);
        schema::writeDatabase(katalog, &zeilen0, schema::CurrentVersion, ordner.filePath(BetriebDatei));
        Database db = Database::open(ordner.filePath(BetriebDatei));
        zeilen(db, u"Feldstücke"_s, bench::umfang(300, 20));
        zeilen(db, u"Kulturen"_s, bench::umfang(1000, 50));
        zeilen(db, u"Anbau"_s, bench::umfang(2000, 100), 2015);
        zeilen(db, u"Anbau"_s, bench::umfang(500, 25), 2014);
    }
};

void BM_StickstoffUebernahme(benchmark::State& state)
{
    Betrieb betrieb;
    QString tabelle;
    for (auto _ : state) {
        const auto e = StickstoffUebernehmen(2015, Currency::fromDouble(170), Currency::fromDouble(90),
                                             Currency::fromDouble(210), tabelle);
        benchmark::DoNotOptimize(e);
    }
}
BENCHMARK(BM_StickstoffUebernahme)->Unit(benchmark::kMillisecond);

// Switching between two pages: each switch unloads the page shown and shows the other.
void BM_SeiteZeigen(benchmark::State& state)
{
    Betrieb betrieb;
    TestDriver driver;
    fq::test::Hauptfenster& haupt = driver.app().form<fq::test::Hauptfenster>();
    driver.app().setMainForm(haupt);
    haupt.Show();
    EinstBaum& baum = driver.app().form<EinstBaum>();
    bool erste = false;
    for (auto _ : state) {
        baum.knotensetzen(erste ? u"Beschraenkung"_s : u"Sonstiges"_s);
        erste = !erste;
    }
    baum.Unload();
}
BENCHMARK(BM_SeiteZeigen)->Unit(benchmark::kMillisecond);

} // namespace
