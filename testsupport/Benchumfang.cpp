/*
 * Strips "--klein" from the arguments into a process-wide flag, which then picks between the sizes
 * callers offer.
 */
#include "testsupport/Benchumfang.h"

#include <cstring>

namespace fq::bench {

namespace {

bool kleinerLauf = false;

} // namespace

void umfangLesen(int& argc, char** argv)
{
    int behalten = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--klein") == 0)
            kleinerLauf = true;
        else
            argv[behalten++] = argv[i];
    }
    argc = behalten;
    // Keeps the list null-terminated, as main receives it.
    argv[argc] = nullptr;
}

bool klein() { return kleinerLauf; }

int umfang(int voll, int kleinesMass) { return kleinerLauf ? kleinesMass : voll; }

} // namespace fq::bench
