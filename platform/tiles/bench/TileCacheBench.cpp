// Opening the base map's MBTiles cache of 5,000 tiles of 20 KB each (about 100 MB, the tiles of a farm's map at
// several zooms): the opening checks the whole file before it writes to it, once per opening of the map. Beside it
// the two checks SQLite offers, each alone on the same file, as the choice between them was made.

#include "platform/tiles/TileCache.h"
#include "testsupport/Benchumfang.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <random>

namespace {

using namespace Qt::StringLiterals;

int tiles() { return fq::bench::umfang(5000, 50); }

// The cache file, written once per process through the cache itself: tiles of bytes that do not compress, as
// PNG and JPEG tiles do not.
const QString& cacheFile()
{
    static QTemporaryDir folder;
    static const QString file = [] {
        const QString path = folder.filePath(u"Grundkarte.mbtiles"_s);
        fq::tiles::TileCache cache(path, u"bench"_s, u"bench"_s);
        std::mt19937 bytes(17);
        QByteArray image(20 * 1024, Qt::Uninitialized);
        const int perRow = 100;
        for (int i = 0; i < tiles(); ++i) {
            for (char& c : image)
                c = char(bytes());
            if (!cache.store({16, 35700 + i % perRow, 22700 + i / perRow}, image, u"png"_s, {1767225600, 1767229200}))
                qFatal("the benchmark's cache refused a tile: %s", qPrintable(cache.problem()));
        }
        return path;
    }();
    return file;
}

void BM_CacheOpening(benchmark::State& state)
{
    const QString& file = cacheFile();
    for (auto _ : state) {
        fq::tiles::TileCache cache(file, u"bench"_s, u"bench"_s);
        if (!cache.isOpen())
            state.SkipWithError(cache.problem().toStdString().c_str());
    }
    state.counters["tiles"] = tiles();
    state.counters["MB"] = double(QFileInfo(file).size()) / (1024 * 1024);
}
BENCHMARK(BM_CacheOpening)->Unit(benchmark::kMillisecond);

void BM_Check(benchmark::State& state, const char* pragma)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(cacheFile().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        state.SkipWithError("the cache file does not open");
        sqlite3_close(db);
        return;
    }
    for (auto _ : state) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, pragma, -1, &s, nullptr);
        if (sqlite3_step(s) != SQLITE_ROW || QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))) != "ok")
            state.SkipWithError("the cache file is damaged");
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
}
BENCHMARK_CAPTURE(BM_Check, quick_check, "PRAGMA quick_check(1)")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Check, integrity_check, "PRAGMA integrity_check(1)")->Unit(benchmark::kMillisecond);

} // namespace
