// The start from the entry routine to the main window on the screen (offscreen view), on a farm with ten harvest
// years, in each of the five languages (aim: under 1 s; each language within 5 % of German), and the BALIS import of a code list of 100,000 lines (aim: under 2 s).

#include "data/Datenquellen.h"
#include "data/Kennwort.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/os/FileSystem.h"
#include "platform/os/ProgramFolder.h"
#include "platform/os/TextFiles.h"
#include "platform/qt/QtView.h"
#include "platform/runtime/Conversions.h"
#include "shell/MDI0.h"
#include "shell/Referenzimporte.h"
#include "shell/Start.h"
#include "testsupport/Benchumfang.h"
#include "testsupport/Programmzustand.h"
#include "ui/Globals.h"
#include "ui/Texte.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace fq;

// The directory is created on the first call and shared by both benchmarks; as a static it lives
// until the process ends, when QTemporaryDir deletes it with its contents.
QTemporaryDir& ordner()
{
    static QTemporaryDir dir;
    return dir;
}

QString datei(const QString& name) { return os::joinPath(ordner().path(), name); }

// Appends the given number of rows. The callback runs between AddNew and Update, so it may set
// fields but must not move the recordset; it gets the row number counted from 0. Callers hold a
// transaction around it, so thousands of rows are written with one commit.
void zeilen(Database& db, const QString& tabelle, int anzahl, const std::function<void(Recordset&, int)>& fuellen)
{
    auto rs = db.openRecordset(QStringLiteral("Select * from ") + tabelle);
    for (int i = 0; i < anzahl; ++i) {
        rs->AddNew();
        fuellen(*rs, i);
        rs->Update();
    }
}

// The program folder with a farm of ten harvest years: 40 cropping records and 300 measures a year.
void programmordner()
{
    // Both benchmarks call this function; the flag lets the farm be built by whichever runs first
    // and makes the second call return at once.
    static bool fertig = false;
    if (fertig)
        return;
    fertig = true;
    // The variables must be set before ensureProgramFolder runs, as they direct it to the
    // temporary directory. The copy of the master-data set below reads from that directory and
    // needs the folder to be in place.
    qputenv("FQ_PROGRAM_DIR", ordner().path().toLocal8Bit());
    qputenv("FQ_CONFIG_DIR", datei(QStringLiteral("config")).toLocal8Bit());
    os::ensureProgramFolder();
    const QString farm = datei(QStringLiteral("Huber.0801"));
    QFile::copy(datei(QStringLiteral("Stammdaten allgemein.0800")), farm);
    Database db = Database::open(farm);
    Transaction einheit(db);
    auto speziell = db.openRecordset(QStringLiteral("Select * from Einstellungenspeziell"));
    speziell->Edit();
    speziell->Fields(QStringLiteral("Emailadresse")).setValue(Variant(KennwortSpeicher(QString())));
    speziell->Update();
    // The years end with 2025: a count of 10 gives 2016 to 2025, a count of 2 gives 2024 and 2025.
    for (int jahr = 2026 - bench::umfang(10, 2); jahr < 2026; ++jahr) {
        zeilen(db, QStringLiteral("Anbau"), 40, [&](Recordset& rs, int i) {
            rs[QStringLiteral("Jahr")] = Variant(std::int16_t(jahr));
            rs[QStringLiteral("feldstück")] = Variant(std::int32_t(i + 1));
            rs[QStringLiteral("Teil")] = Variant(std::int16_t(1));
        });
        zeilen(db, QStringLiteral("Maßnahmen"), 300, [&](Recordset& rs, int i) {
            rs[QStringLiteral("Jahr")] = Variant(std::int32_t(jahr));
            rs[QStringLiteral("Nummer")] = Variant(std::int16_t(i + 1));
            // The measures go round the 40 parcels of the same year: rows 0 and 40 both belong to
            // parcel 1, so parcels 1 to 20 get eight measures and the others seven.
            rs[QStringLiteral("feldstück")] = Variant(std::int32_t(i % 40 + 1));
            rs[QStringLiteral("Teil")] = Variant(std::int32_t(1));
        });
    }
    einheit.commit();
    os::writeLineFile(datei(QStringLiteral("SPRACHE.DAT")), QStringLiteral("1"));
    os::writeLineFile(datei(QStringLiteral("FQ.DAT")), QStringLiteral("Huber.0801"));
}

void BM_StartBisHauptfenster(benchmark::State& state)
{
    programmordner();
    // The benchmark argument, 1 to 5, becomes the language number of this run and replaces the 1
    // that the folder was built with.
    os::writeLineFile(datei(QStringLiteral("SPRACHE.DAT")), QString::number(state.range(0)));
    for (auto _ : state) {
        // The status file and the globals are put back before the start, so an iteration does not
        // find what the previous one left.
        os::writeLineFile(datei(QStringLiteral("Status.dat")), QStringLiteral("0"));
        GlobaleZuruecksetzen();
        QtView view(QStringLiteral("Velmo Flurantis"));
        Start(view.app());
        // Handles the events the start has posted, so that their work counts in the measured time.
        QApplication::processEvents();
        benchmark::DoNotOptimize(view.app().loadedForm<MDI0>());
        state.PauseTiming();
        Hauptdaten().datTemp.release();
        Hauptdaten().datSystem.release();
        TextquelleFreigeben();
        // Objects given to deleteLater are not deleted by processEvents; sending the
        // DeferredDelete events here clears them before the next iteration, with the clock
        // stopped.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
// Each start builds the whole main window; a handful of runs gives a steady figure.
BENCHMARK(BM_StartBisHauptfenster)->DenseRange(1, 5)->Unit(benchmark::kMillisecond)->Iterations(10);

// The import works on its own copy of the farm, which leaves the one used by the start benchmark
// unchanged. Building the rows and the list lies before the loop and is not timed.
void BM_BalisImport(benchmark::State& state)
{
    programmordner();
    const QString farm = datei(QStringLiteral("Balis.0801"));
    QFile::copy(datei(QStringLiteral("Huber.0801")), farm);
    {
        Database db = Database::open(farm);
        Transaction einheit(db);
        const auto namen = [](const char* tabelle, int anzahl) {
            return std::make_pair(QString::fromUtf8(tabelle), anzahl);
        };
        for (const auto& [tabelle, anzahl] :
             {namen("Kulturen", bench::umfang(300, 30)), namen("Dünger", bench::umfang(300, 30)),
              namen("Pflanzenschutzmittel", bench::umfang(1500, 50)), namen("Sorten", bench::umfang(2000, 200))})
            zeilen(db, tabelle, anzahl, [&](Recordset& rs, int i) {
                // Names are the first six letters of the table and a multiple of 37, such as
                // "Kultur74" or "Sorten74" for row 2.
                rs[QStringLiteral("bezeichnung")] = Variant(tabelle.left(6) + QString::number(i * 37));
            });
        einheit.commit();
    }
    const char* kategorien[] = {"006", "551", "005", "083", "003", "120", "700", "099"};
    QStringList liste;
    const int zeilenzahl = bench::umfang(100000, 5000);
    for (int i = 0; i < zeilenzahl; ++i)
        liste << QLatin1Char(' ') + QString::number(i).rightJustified(7) + QStringLiteral("  ")
                     + (QStringLiteral("EINTRAG") + QString::number(i)).leftJustified(50)
                     + QString::fromLatin1(kategorien[i % 8]);
    for (int i = 0; i < zeilenzahl / 25; ++i)
        liste[i * 25] = QLatin1Char(' ') + QString::number(i).rightJustified(7) + QStringLiteral("  ")
                        + (QStringLiteral("SORTEN") + QString::number(i * 37)).leftJustified(50)
                        + QString::fromLatin1(kategorien[i % 8]);
    const QString pfad = datei(QStringLiteral("balis.txt"));
    {
        // The inner scope closes the file, which writes out its buffer before the loop reads it.
        QFile f(pfad);
        f.open(QIODevice::WriteOnly);
        f.write(os::encodeWindows1252(liste.join(QStringLiteral("\r\n"))));
    }
    for (auto _ : state)
        BalisNummernSetzen(Database::open(farm), BalisListeLesen(TextdateiZeilen(pfad)));
}
BENCHMARK(BM_BalisImport)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
