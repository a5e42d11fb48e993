#include "testsupport/Benchfixture.h"
#include "testsupport/Benchumfang.h"
#include "testsupport/Benutzerordner.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <utility>
#include <vector>

namespace fq::bench {

namespace {

std::vector<std::function<void()>>& aufraeumliste()
{
    static std::vector<std::function<void()>> liste;
    return liste;
}

// The console output of a small run, counting the benchmarks that ended in an error (SkipWithError): the small run
// is the test suite's, which such a benchmark fails as one that throws does.
class Fehlerzaehler : public benchmark::ConsoleReporter {
public:
    Fehlerzaehler() : ConsoleReporter(OO_Tabular) {}
    int fehler = 0;
    void ReportRuns(const std::vector<Run>& laeufe) override
    {
        for (const Run& lauf : laeufe)
            if (lauf.error_occurred)
                ++fehler;
        ConsoleReporter::ReportRuns(laeufe);
    }
};

} // namespace

void amEnde(std::function<void()> aufraeumen) { aufraeumliste().push_back(std::move(aufraeumen)); }

Gehaltenes& gehaltenes()
{
    static Gehaltenes gehalten;
    return gehalten;
}

void endeAusfuehren()
{
    Gehaltenes& gehalten = gehaltenes();
    if (gehalten.zerstoeren)
        std::exchange(gehalten.zerstoeren, {})();
    gehalten.art = nullptr;
    auto& liste = aufraeumliste();
    while (!liste.empty()) {
        const std::function<void()> aufraeumen = std::move(liste.back());
        liste.pop_back();
        aufraeumen();
    }
}

} // namespace fq::bench

// The main() of every benchmark: headless, with a QApplication, since the
// layers measured may need fonts, widgets or an event loop.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    fq::bench::umfangLesen(argc, argv);
    const QTemporaryDir benutzer;
    fq::test::BenutzerordnerUmlenken(benutzer.path());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // A flag the library could not read (a figure it reads by the C library, under a locale's decimal comma) stays
    // behind: the run would measure something else than asked.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    int fehler = 0;
    if (fq::bench::klein()) {
        fq::bench::Fehlerzaehler ausgabe;
        benchmark::RunSpecifiedBenchmarks(&ausgabe);
        fehler = ausgabe.fehler;
    } else {
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    fq::bench::endeAusfuehren();
    return fehler == 0 ? 0 : 1;
}
