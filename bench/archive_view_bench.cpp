// Views of two archives made by the real arj of 100,000 small stored files
// (over 200 directories, and in one), each side by side with `arj l` on the
// same archive and with a bare walk that only reads the headers and checks
// their CRCs; the peak heap of the view of the one directory; and the view of
// an archive of 1,000,000 entries in one directory, made byte by byte, with
// the page faults it takes, and in turn with two bare walks of it.
#include "archive/archive_view.h"
#include "archive/header_reader.h"
#include "bench/bench_arj.h"
#include "bench/heap_counter.h"
#include "platform/files/files.h"
#include "tests/unit/archive_test_bytes.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <new>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

using bench::archives;
using bench::run_arj;

std::size_t view_of(const std::string& path, const std::string& archive_dir) {
    platform::binary_file file;
    if (!file.open_read(path)) std::abort();
    file_source source(file);
    std::vector<archive_entry> entries;
    if (build_view(source, archive_dir, entries) != archive_error::none) std::abort();
    return entries.size();
}

std::size_t bare_walk(const std::string& path) {
    platform::binary_file file;
    if (!file.open_read(path)) std::abort();
    file_source source(file);
    std::size_t headers = 0;
    if (walk_archive(source, [&](const current_header&) { ++headers; }) != archive_error::none)
        std::abort();
    return headers;
}

void root_view(benchmark::State& state) {
    const std::string& path = archives().tree;
    std::size_t entries = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(entries = view_of(path, ""));
    state.counters["entries"] = static_cast<double>(entries);
}

void subdirectory_view(benchmark::State& state) {
    const std::string& path = archives().tree;
    std::size_t entries = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(entries = view_of(path, "DIR117\\"));
    state.counters["entries"] = static_cast<double>(entries);
}

void bare_walk_once(benchmark::State& state) {
    const std::string& path = archives().tree;
    std::size_t headers = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(headers = bare_walk(path));
    state.counters["headers"] = static_cast<double>(headers);
}

void bare_walk_twice(benchmark::State& state) {
    const std::string& path = archives().tree;
    for (auto _ : state) {
        benchmark::DoNotOptimize(bare_walk(path));
        benchmark::DoNotOptimize(bare_walk(path));
    }
}

void bare_walk_twice_flat(benchmark::State& state) {
    const std::string& path = archives().flat;
    for (auto _ : state) {
        benchmark::DoNotOptimize(bare_walk(path));
        benchmark::DoNotOptimize(bare_walk(path));
    }
}

void list_with_arj(benchmark::State& state, const std::string& path) {
    const auto& a = archives();
    for (auto _ : state)
        if (run_arj(a.root, a.root, {"l", path}) != 0) state.SkipWithError("arj l failed");
}

void arj_list(benchmark::State& state) {
    list_with_arj(state, archives().tree);
}

void arj_list_flat(benchmark::State& state) {
    list_with_arj(state, archives().flat);
}

// One directory of 100,000 entries: the heap the view takes at its peak.
void flat_view_of_100000(benchmark::State& state) {
    const std::string& path = archives().flat;
    std::size_t entries = 0, peak = 0;
    for (auto _ : state) {
        const std::size_t before = heap::in_use;
        heap::reset_peak();
        benchmark::DoNotOptimize(entries = view_of(path, ""));
        peak = heap::peak - before;
    }
    state.counters["entries"] = static_cast<double>(entries);
    state.counters["peak_heap_MB"] = static_cast<double>(peak) / (1024.0 * 1024.0);
}

// 1,000,000 stored entries "F0000000.TXT" ... of one byte each, in one directory.
const std::string& million_archive() {
    static const std::string path = [] {
        const std::string made = archives().root + "/million.arj";
        std::string bytes = arj_bytes::main_header();
        char name[32];
        for (int i = 0; i < 1000000; ++i) {
            std::snprintf(name, sizeof name, "F%07d.TXT", i);
            bytes += arj_bytes::entry(name);
        }
        std::ofstream(made, std::ios::binary) << bytes + arj_bytes::end_marker;
        return made;
    }();
    return path;
}

long minor_faults() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// The view of the 1,000,000 entries, with the page faults each view takes.
void flat_view_of_1000000(benchmark::State& state) {
    const std::string& path = million_archive();
    std::size_t entries = 0;
    long faults = 0;
    for (auto _ : state) {
        const long before = minor_faults();
        benchmark::DoNotOptimize(entries = view_of(path, ""));
        faults = minor_faults() - before;
    }
    state.counters["entries"] = static_cast<double>(entries);
    state.counters["page_faults"] = static_cast<double>(faults);
}

void bare_walk_twice_1000000(benchmark::State& state) {
    const std::string& path = million_archive();
    for (auto _ : state) {
        benchmark::DoNotOptimize(bare_walk(path));
        benchmark::DoNotOptimize(bare_walk(path));
    }
}

// The view and two bare walks of the 1,000,000 entries in turn, so that both
// meet the same load: the median of the paired ratios, view over walks.
void view_over_two_walks_1000000(benchmark::State& state) {
    const std::string& path = million_archive();
    std::vector<double> ratios;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(view_of(path, ""));
        const auto viewed = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(bare_walk(path));
        benchmark::DoNotOptimize(bare_walk(path));
        const auto walked = std::chrono::steady_clock::now();
        ratios.push_back(std::chrono::duration<double>(viewed - start).count() /
                         std::chrono::duration<double>(walked - viewed).count());
    }
    std::sort(ratios.begin(), ratios.end());
    state.counters["pairs"] = static_cast<double>(ratios.size());
    state.counters["median_ratio"] = ratios[ratios.size() / 2];
}

// All in real time: arj runs as a child, so its time is only seen on the clock.
#define KV_TIMED(name, repetitions)                                                                \
    BENCHMARK(name)                                                                                \
        ->Unit(benchmark::kMillisecond)                                                            \
        ->Repetitions(repetitions)                                                                 \
        ->ReportAggregatesOnly()                                                                   \
        ->UseRealTime()

KV_TIMED(root_view, 5);
KV_TIMED(subdirectory_view, 5);
KV_TIMED(bare_walk_once, 5);
KV_TIMED(bare_walk_twice, 5);
KV_TIMED(bare_walk_twice_flat, 5);
KV_TIMED(arj_list, 5);
KV_TIMED(flat_view_of_100000, 5);
KV_TIMED(arj_list_flat, 5);
KV_TIMED(flat_view_of_1000000, 5);
KV_TIMED(bare_walk_twice_1000000, 5);
BENCHMARK(view_over_two_walks_1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(41)
    ->UseRealTime();

} // namespace
