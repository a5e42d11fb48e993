#pragma once

// What the report engine's benchmarks that compare runs measure them by: the CPU time of this thread, which a busy
// machine moves less than the time on the clock, and the median of a run's rounds.

#include <algorithm>
#include <ctime>
#include <vector>

namespace fq::report::bench {

inline double threadMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0.0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

} // namespace fq::report::bench
