#include "testsupport/Benchfixture.h"
#include "testsupport/Benchumfang.h"

#include <QApplication>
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
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fq::bench::endeAusfuehren();
    return 0;
}
