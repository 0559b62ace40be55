#pragma once
// Clocks and series summaries the benchmarks share.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <ctime>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace benchstats {

// CPU time of this thread: a piece of work's own time, without the moments a busy machine gives the
// core to another program, so on a shared machine it is the steadier figure.
inline double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// CPU time of the whole process, every worker thread included.
inline double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Wall and this thread's CPU time of one piece of work, from construction on.
struct Stopwatch {
    using Clock = std::chrono::steady_clock;
    Clock::time_point wallStart = Clock::now();
    double cpuStart = ThreadCpuSeconds();
    double WallSeconds() const { return std::chrono::duration<double>(Clock::now() - wallStart).count(); }
    double CpuSeconds() const { return ThreadCpuSeconds() - cpuStart; }
};

// Nearest-rank percentile (fraction in (0, 1]) of a sorted, non-empty series.
inline double Percentile(const std::vector<double>& sorted, double fraction) {
    const auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

// The counters a series is reported as; an empty name is left out.
struct SeriesCounters {
    std::string max, p99, mean, p50;
    double scale = 1e3;  // counter units per unit of the series

    // "<prefix>_max_ms", "_p99_ms" and "_mean_ms" of a series of seconds.
    static SeriesCounters Milliseconds(const std::string& prefix) {
        return {prefix + "_max_ms", prefix + "_p99_ms", prefix + "_mean_ms", "", 1e3};
    }
};

// Max, percentiles (nearest rank) and mean of a series; nothing for an empty one.
inline void ReportSeries(benchmark::State& state, std::vector<double> series, const SeriesCounters& counters) {
    if (series.empty()) return;
    std::sort(series.begin(), series.end());
    double sum = 0.0;
    for (double s : series) sum += s;
    if (!counters.max.empty()) state.counters[counters.max] = series.back() * counters.scale;
    if (!counters.p99.empty()) state.counters[counters.p99] = Percentile(series, 0.99) * counters.scale;
    if (!counters.p50.empty()) state.counters[counters.p50] = Percentile(series, 0.5) * counters.scale;
    if (!counters.mean.empty())
        state.counters[counters.mean] = sum / static_cast<double>(series.size()) * counters.scale;
}

} // namespace benchstats
