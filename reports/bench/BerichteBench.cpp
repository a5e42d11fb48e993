// The report framework's costs: the set-up of every print button on the farm template's tables, the record writer
// with 10,000 records of 20 entries, and the cropping-plan report by field (300 plots over 20 years) and by crop
// (2,000 records of one year), each run from its print button to the finished preview, and the landowner list of
// 200 owners from its window's load to the finished preview. Aims: the set-up 20 ms, the record writer 2 s, by
// field 3 s, by crop 1 s, the landowner list 1 s; registering the 61-table farm 100 ms and the relational run over
// 5,000 plan rows 3 s.

#include "data/Datenquellen.h"
#include "data/Datenzugriff.h"
#include "reports/bench/Berichtsbetrieb.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/os/FileSystem.h"
#include "platform/os/ProgramFolder.h"
#include "reports/AusAnbauplan.h"
#include "reports/AusBaum.h"
#include "reports/AusGrundstueckseigentuemer.h"
#include "reports/Berichte.h"
#include "reports/Berichtslauf.h"
#include "reports/Berichtsuebergabe.h"
#include "reports/Berichtsverbindungen.h"
#include "reports/frmAus9.h"
#include "reports/Relationaldruck.h"
#include "testsupport/Benchsprache.h"
#include "testsupport/Benchumfang.h"
#include "testsupport/Programmzustand.h"
#include "testsupport/TestDriver.h"
#include "ui/Globals.h"
#include "ui/Texte.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace fq;

QString datei(const QString& name) { return bench::berichtsdatei(name); }
void betrieb(const QString& name, const std::function<void(Database&)>& fuellen = {}) { bench::berichtsbetrieb(name, fuellen); }

// Ten crops of usage types 0 and 1, numbered above the master-data set's own crops so that they never collide
// with a crop the set ships, and cropping records through `satz`.
void anbau(Database& db, int anzahl, const std::function<void(Recordset&, int)>& satz)
{
    const int erste = db.openRecordset(QStringLiteral("Select Max(nummer) from Kulturen"))->Fields(0).Value().toLong() + 1;
    auto kulturen = db.openRecordset(QStringLiteral("Select * from Kulturen"));
    QList<Variant> schluessel;
    for (int k = 1; k <= 10; ++k) {
        kulturen->AddNew();
        kulturen->Fields(QStringLiteral("nummer")).setValue(Variant(std::int16_t(erste + k - 1)));
        kulturen->Fields(QStringLiteral("bezeichnung")).setValue(Variant(QStringLiteral("Kultur %1").arg(k)));
        kulturen->Fields(QStringLiteral("Nutzungsart")).setValue(Variant(std::int16_t(k % 2)));
        kulturen->Update();
        kulturen->setBookmark(kulturen->LastModified());
        schluessel << kulturen->Fields(QStringLiteral("Lnummer")).Value();
    }
    auto rs = db.openRecordset(QStringLiteral("Select * from Anbau"));
    for (int i = 0; i < anzahl; ++i) {
        rs->AddNew();
        satz(*rs, i);
        rs->Fields(QStringLiteral("kultur")).setValue(schluessel[i % 10]);
        rs->Fields(QStringLiteral("kulturnummer")).setValue(Variant(std::int16_t(erste + i % 10)));
        rs->Fields(QStringLiteral("kulturbezeichnung")).setValue(Variant(QStringLiteral("Kultur %1").arg(i % 10 + 1)));
        rs->Fields(QStringLiteral("Variante")).setValue(Variant(std::int16_t(0)));
        rs->Fields(QStringLiteral("frucht")).setValue(Variant(std::int16_t(1)));
        rs->Update();
    }
}

void BM_Druckvorbereitung(benchmark::State& state)
{
    betrieb(QStringLiteral("Vorlage.0801"));
    TestDriver driver;
    for (auto _ : state) {
        LLVerbindungenSchliessen();
        LLVerbindungenOeffnen();
        LLTabelleUebergeben(driver.app(), 0, QStringLiteral("Allgemein"));
    }
    state.counters["Tabellen"] = double(LLTabellen().size());
    LLVerbindungenSchliessen();
}
BENCHMARK(BM_Druckvorbereitung)->Unit(benchmark::kMillisecond);

// The report tree opened from the main menu with no report chosen before: its 47 nodes, which of them are there,
// in each of the five languages (aim: under 50 ms).
void BM_BerichtsbaumOeffnen(benchmark::State& state)
{
    betrieb(QStringLiteral("Vorlage.0801"));
    BerichteEinrichten();
    BetriebsEinstellungen.Berichtsziel = QString();
    TestDriver driver;
    const bench::Sprachfall sprache(state.range(0));
    for (auto _ : state) {
        AusBaum& baum = driver.app().form<AusBaum>();
        baum.Show();
        benchmark::DoNotOptimize(baum.tvStammdaten.nodeCount());
        state.PauseTiming();
        baum.Unload();
        state.ResumeTiming();
    }
    DatenbankFreigeben(driver.app());
}
// In each of the five languages.
BENCHMARK(BM_BerichtsbaumOeffnen)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

void BM_Datensatzschreiber(benchmark::State& state)
{
    betrieb(QStringLiteral("Vorlage.0801"));
    const QString projekt = datei(QStringLiteral("Reporte/Zwanzig.lst"));
    {
        QString spalten;
        for (int k = 0; k < 20; ++k)
            spalten += QStringLiteral("%1{ \"text\": \"Datenzeile.W%2\", \"width\": 9 }").arg(k ? "," : "").arg(k);
        QFile f(projekt);
        f.open(QIODevice::WriteOnly);
        f.write(QStringLiteral("{ \"format\": \"flurantis-report\", \"version\": 1, \"kind\": \"list\", \"body\": [ "
                               "{ \"type\": \"table\", \"name\": \"T\", \"lines\": [ { \"columns\": [ %1 ] } ] } ] }")
                    .arg(spalten)
                    .toUtf8());
    }
    TestDriver driver;
    Application& app = driver.app();
    report::ReportEngine& e = Berichtshost(app).ListLabel1();
    const int datensaetze = bench::umfang(10000, 500);
    for (auto _ : state) {
        e.reset();
        e.printWithBoxStart(projekt, report::Destination::Preview, QStringLiteral("Test"));
        for (int i = 1; i <= datensaetze; ++i) {
            LLFortschritt(app, LLProzent(i, datensaetze));
            for (int k = 0; k < 20; ++k)
                LLWertDefinieren(app, k % 2 ? 1 : 4, true, QStringLiteral("Datenzeile.W%1").arg(k), i * 0.5, 0,
                                 QStringLiteral("Text %1").arg(i));
            LLDatensatzDrucken(app);
        }
        e.printFieldsEnd();
        e.printEnd();
        e.previewDeleteFiles(projekt);
    }
}
BENCHMARK(BM_Datensatzschreiber)->Unit(benchmark::kMillisecond)->Iterations(3);

// The cropping-plan report from its print button to the preview (kept in memory: no window is shown).
void anbauplanDrucken(benchmark::State& state, const QString& projekt, bool alleJahre)
{
    TestDriver driver;
    AusAnbauplan& f = driver.app().form<AusAnbauplan>();
    f.Show();
    if (alleJahre)
        f.cmdJahr_Click();
    f.cboLLFilter.setText(projekt);
    f.cmdLL.setTag(QStringLiteral("0"));
    for (auto _ : state)
        f.cmdLL_Click();
    state.counters["Boxen"] = double(driver.boxCount());
    f.Unload();
    LLVerbindungenSchliessen();
}

void BM_AnbauplanSchlaege(benchmark::State& state)
{
    betrieb(QStringLiteral("Schlaege.0801"), [](Database& db) {
        const int schlaege = bench::umfang(300, 20);
        anbau(db, schlaege * bench::umfang(20, 3), [schlaege](Recordset& rs, int i) {
            rs.Fields(QStringLiteral("Jahr")).setValue(Variant(std::int16_t(2006 + i / schlaege)));
            rs.Fields(QStringLiteral("feldstücknummer")).setValue(Variant(std::int16_t(i % schlaege + 1)));
            rs.Fields(QStringLiteral("Teil")).setValue(Variant(std::int16_t(0)));
            rs.Fields(QStringLiteral("teilfläche")).setValue(Variant(Currency::fromDouble(1.0 + (i % schlaege) / 100.0)));
        });
    });
    anbauplanDrucken(state, QStringLiteral("Anbauplan_Schläge"), true);
}
BENCHMARK(BM_AnbauplanSchlaege)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AnbauplanKulturen(benchmark::State& state)
{
    betrieb(QStringLiteral("Kulturen.0801"), [](Database& db) {
        anbau(db, bench::umfang(2000, 100), [](Recordset& rs, int i) {
            rs.Fields(QStringLiteral("Jahr")).setValue(Variant(std::int16_t(2025)));
            rs.Fields(QStringLiteral("feldstücknummer")).setValue(Variant(std::int16_t(i + 1)));
            rs.Fields(QStringLiteral("Teil")).setValue(Variant(std::int16_t(0)));
            rs.Fields(QStringLiteral("teilfläche")).setValue(Variant(Currency::fromDouble(2.5)));
            rs.Fields(QStringLiteral("Teilflächeqm")).setValue(Variant(Currency::fromDouble(25000)));
        });
    });
    anbauplanDrucken(state, QStringLiteral("Anbauplan_Kulturen"), false);
}
BENCHMARK(BM_AnbauplanKulturen)->Unit(benchmark::kMillisecond)->Iterations(3);

// The landowner list, its window opened and its print button pressed for the preview over the relational run.
void BM_GrundstueckseigentuemerVorschau(benchmark::State& state)
{
    betrieb(QStringLiteral("Eigentuemer.0801"), [](Database& db) {
        auto eigentuemer = bench::tabelle(db, "Eigentümer");
        for (int e = 1; e <= bench::umfang(200, 20); ++e)
            bench::zeile(*eigentuemer, {{"Aktiv", Variant(std::int16_t(1))}, {"nummer", Variant(std::int16_t(100 + e))},
                                        {"Name", Variant(QStringLiteral("Eigentümer %1").arg(e))},
                                        {"Adresse1", Variant(QStringLiteral("Ort %1").arg(e % 7))}});
    });
    TestDriver driver;
    for (auto _ : state) {
        auto& f = driver.app().form<AusGrundstueckseigentuemer>();
        f.Show();
        f.cmdLL.setTag(QStringLiteral("0"));
        f.cmdLL_Click();
        if (driver.boxCount() != 0)
            state.SkipWithError(driver.lastBox().prompt.toStdString().c_str());
        f.Unload();
    }
    LLVerbindungenSchliessen();
    DatenbankFreigeben(driver.app());
}
BENCHMARK(BM_GrundstueckseigentuemerVorschau)->Unit(benchmark::kMillisecond)->Iterations(3);

// The relational run's registration on the farm template (every table's first row, two sorts per column, the
// relations), and a run over one plan of 5,000 rows, each with its cropping record and its product.
struct Relationalformular : Berichtsformular {};

void BM_TabellenRegistrieren(benchmark::State& state)
{
    betrieb(QStringLiteral("Vorlage.0801"));
    TestDriver driver;
    Relationalformular formular;
    LLVerbindungenOeffnen();
    for (auto _ : state)
        LLTabellenRegistrieren(driver.app(), formular);
    state.counters["Tabellen"] = double(LLTabellen().size());
    LLVerbindungenSchliessen();
}
BENCHMARK(BM_TabellenRegistrieren)->Unit(benchmark::kMillisecond);

void BM_RelationalDrucken(benchmark::State& state)
{
    betrieb(QStringLiteral("Plan.0801"), [](Database& db) {
        anbau(db, 1, [](Recordset& rs, int) { rs.Fields(QStringLiteral("Jahr")).setValue(Variant(std::int16_t(2026))); });
        const Variant anbauSchluessel = db.openRecordset(QStringLiteral("Select Lnummer from Anbau"))->Fields(0).Value();
        auto mittel = db.openRecordset(QStringLiteral("Select * from Pflanzenschutzmittel"));
        mittel->AddNew();
        mittel->Fields(QStringLiteral("nummer")).setValue(Variant(std::int16_t(901)));
        mittel->Fields(QStringLiteral("bezeichnung")).setValue(Variant(QStringLiteral("Fungizid")));
        mittel->Update();
        mittel->setBookmark(mittel->LastModified());
        const Variant mittelSchluessel = mittel->Fields(QStringLiteral("Lnummer")).Value();
        auto plan = db.openRecordset(QStringLiteral("Select * from PSMplan"));
        plan->AddNew();
        plan->Fields(QStringLiteral("Bezeichnung")).setValue(Variant(QStringLiteral("Plan")));
        plan->Update();
        plan->setBookmark(plan->LastModified());
        const Variant planSchluessel = plan->Fields(QStringLiteral("Lnummer")).Value();
        auto zeilen = db.openRecordset(QStringLiteral("Select * from PSMplandetails"));
        for (int i = 0; i < bench::umfang(5000, 200); ++i) {
            zeilen->AddNew();
            zeilen->Fields(QStringLiteral("PSMplan")).setValue(planSchluessel);
            zeilen->Fields(QStringLiteral("Anbau")).setValue(anbauSchluessel);
            zeilen->Fields(QStringLiteral("Pflanzenschutzmittel")).setValue(mittelSchluessel);
            zeilen->Fields(QStringLiteral("Nummer")).setValue(Variant(std::int16_t(i % 30000)));
            zeilen->Update();
        }
    });
    LLProjektPfad = datei(QStringLiteral("Reporte/Plan.lst"));
    {
        QFile f(LLProjektPfad);
        f.open(QIODevice::WriteOnly);
        f.write(R"({ "format": "flurantis-report", "version": 1, "body": [
          { "type": "table", "name": "Pläne", "source": "PSMplan", "captions": false,
            "lines": [ { "columns": [ { "text": "PSMplan.Bezeichnung", "width": 60 } ] } ],
            "children": [ { "type": "table", "name": "Zeilen", "source": "PSMplandetails", "sort": "Nummer DESC",
              "captions": false, "lines": [ { "columns": [
                { "text": "PSMplandetails.Anbau@Anbau.Lnummer:Jahr", "width": 20 },
                { "text": "PSMplandetails.Pflanzenschutzmittel@Pflanzenschutzmittel.Lnummer:bezeichnung", "width": 40 } ] } ] } ] } ] })");
    }
    TestDriver driver;
    Relationalformular formular;
    for (auto _ : state) {
        LLVerbindungenSchliessen();
        LLVerbindungenOeffnen();
        std::int16_t kopien = 1;
        LLRelationalDrucken(driver.app(), formular, 0, QStringLiteral("Plan"), {}, kopien);
    }
    state.counters["Boxen"] = double(driver.boxCount());
}
BENCHMARK(BM_RelationalDrucken)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
