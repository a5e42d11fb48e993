// The leftovers rule of another program's start on the folder given, as a process of its own (a process forked
// from a test would share the test's locks): prints how many files went.
#include "platform/os/FileSystem.h"

#include <QString>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    std::printf("%d\n", fq::os::removeLeftovers(QString::fromLocal8Bit(argv[1])));
    return 0;
}
