#pragma once

// A benchmark's fixture made once per process, so that every repetition measures the same work: made on first use
// and destroyed by the benchmarks' main() after the last benchmark, while the QApplication still stands. A static
// object would be destroyed after main() has ended the QApplication, and the windows of its test driver with it.

#include <functional>

namespace fq::bench {

// Registers what to destroy when the benchmarks are done (the benchmarks' main() runs it).
void amEnde(std::function<void()> aufraeumen);
// Runs what amEnde registered, last registered first.
void endeAusfuehren();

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

} // namespace fq::bench
