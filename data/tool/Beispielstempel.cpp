// Writes the stamp of the shipped sample farm (data/Beispielstempel.h): Beispielstempel FARM STAMP. The stamp file
// is written only when it changes, so that nothing depending on it is made again for nothing.

#include "data/Beispielstempel.h"

#include <QFile>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FARM STAMP\n", argv[0]);
        return 2;
    }
    QFile farm(QString::fromLocal8Bit(argv[1]));
    if (!farm.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], qPrintable(farm.errorString()));
        return 1;
    }
    const QByteArray stamp = fq::BeispielbetriebStempel(farm.readAll());
    if (stamp.isEmpty()) {
        std::fprintf(stderr, "the hash library cannot be started\n");
        return 1;
    }
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (out.open(QIODevice::ReadOnly) && out.readAll() == stamp)
        return 0;
    out.close();
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(stamp) != stamp.size()) {
        std::fprintf(stderr, "%s: %s\n", argv[2], qPrintable(out.errorString()));
        return 1;
    }
    return 0;
}
