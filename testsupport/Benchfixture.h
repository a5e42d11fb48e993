#pragma once

// A benchmark's fixture made once per process, so that every repetition measures the same work: made on first use
// and destroyed by the benchmarks' main() after the last benchmark, while the QApplication still stands. A static
// object would be destroyed after main() has ended the QApplication, and the windows of its test driver with it.

#include <functional>
#include <utility>

namespace fq::bench {

// Registers what to destroy when the benchmarks are done (the benchmarks' main() runs it).
void amEnde(std::function<void()> aufraeumen);
// Runs what amEnde registered, last registered first, after destroying the fixture nacheinander() holds.
void endeAusfuehren();

// The one fixture nacheinander() holds: its type's mark and how to destroy it.
struct Gehaltenes {
    const void* art = nullptr;
    std::function<void()> zerstoeren;
};
Gehaltenes& gehaltenes();

template <class Fixture>
Fixture& einmalig()
{
    static Fixture* fixture = [] {
        auto* f = new Fixture;
        amEnde([f] { delete f; });
        return f;
    }();
    return *fixture;
}

// A fixture that cannot stand beside another of its kind (each makes its farm the program's current one): made on
// first use and kept while the benchmarks that run one after another ask for it, through every call and repetition
// of theirs; a benchmark that asks for another type destroys it first.
template <class Fixture>
Fixture& nacheinander()
{
    static const char art = 0;
    static Fixture* fixture = nullptr;
    Gehaltenes& gehalten = gehaltenes();
    if (gehalten.art != &art) {
        if (gehalten.zerstoeren)
            std::exchange(gehalten.zerstoeren, {})();
        gehalten.art = nullptr;
        fixture = new Fixture;
        gehalten = {&art, [] { delete std::exchange(fixture, nullptr); }};
    }
    return *fixture;
}

} // namespace fq::bench
