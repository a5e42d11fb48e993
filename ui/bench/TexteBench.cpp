// One text lookup from the shipped text table, as windows, messages and the platform's texts ask for them: a key
// with its eigenschaft, one with a teil, a platform text and a key without a row, in German and in Hungarian.
// Aim: under 1 µs a lookup. And the reading of the whole table, which the first lookup after the start (or after
// the program folder changed) does once.

#include "platform/runtime/PlatformText.h"
#include "testsupport/TempFolders.h"
#include "ui/Globals.h"
#include "ui/Plattformtexte.h"
#include "ui/Texte.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace fq;

void programmordner()
{
    static QTemporaryDir ordner;
    if (ProgrammPfad == ordner.path())
        return;
    QFile::copy(test::buildDir() + QStringLiteral("/resources/texte.mdb"), ordner.filePath(Textdatenbank));
    ProgrammPfad = ordner.path();
    PlattformtexteEinrichten();
}

void BM_TextHolen(benchmark::State& state)
{
    programmordner();
    Sprache = std::int16_t(state.range(0));
    struct Schluessel {
        QString formular, element, teil, eigenschaft;
    };
    const Schluessel schluessel[] = {
        {QStringLiteral("Betriebsdatei"), QStringLiteral("Pruefung"), {}, QStringLiteral("keinbetrieb")},
        {QStringLiteral("Allgemein"), QStringLiteral("pf2"), {}, {}},
        {QStringLiteral("frmstart"), QStringLiteral("Label1"), {}, QStringLiteral("caption")},
        {QStringLiteral("Allgemein"), QStringLiteral("gibtesnicht"), {}, {}},
    };
    TextHolen(QStringLiteral("Allgemein"), QStringLiteral("pf1"));   // reads the table
    std::size_t i = 0;
    for (auto _ : state) {
        const Schluessel& s = schluessel[i++ % std::size(schluessel)];
        benchmark::DoNotOptimize(TextHolen(s.formular, s.element, s.teil, s.eigenschaft));
    }
    Sprache = 1;
}
BENCHMARK(BM_TextHolen)->Arg(1)->Arg(5)->Unit(benchmark::kNanosecond);

void BM_PlattformtextUngarisch(benchmark::State& state)
{
    programmordner();
    Sprache = 5;
    for (auto _ : state)
        benchmark::DoNotOptimize(platformText("Laufzeitfehler", "75", "Fehler beim Zugriff auf Pfad/Datei"));
    Sprache = 1;
}
BENCHMARK(BM_PlattformtextUngarisch)->Unit(benchmark::kNanosecond);

void BM_TabelleLesen(benchmark::State& state)
{
    programmordner();
    for (auto _ : state) {
        TextquelleFreigeben();
        benchmark::DoNotOptimize(TextHolen(QStringLiteral("Allgemein"), QStringLiteral("pf1")));
    }
}
BENCHMARK(BM_TabelleLesen)->Unit(benchmark::kMillisecond);

} // namespace
