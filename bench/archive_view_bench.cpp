// Views of two archives made by the real arj of 100,000 small stored files
// (over 200 directories, and in one), each side by side with `arj l` on the
// same archive and with a bare walk that only reads the headers and checks
// their CRCs; and the peak heap of the view of the one directory.
#include "archive/archive_view.h"
#include "archive/header_reader.h"
#include "bench/bench_arj.h"
#include "bench/heap_counter.h"
#include "platform/files/files.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <string>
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

} // namespace
