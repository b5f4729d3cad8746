// The check of the entries before an extraction on the archive of 100,000
// small stored files over 200 directories, side by side with `arj e` of the
// same archive into a scratch directory; and the check when every entry
// climbs out and a list file of as many other names leaves them all out.
#include "archive/extract_check.h"
#include "bench/bench_arj.h"
#include "tests/unit/archive_test_bytes.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

using bench::archives;

std::string fresh_target() {
    char name[] = "/tmp/kvxbenchXXXXXX";
    if (::mkdtemp(name) == nullptr) std::abort();
    return std::string(name) + "/";
}

void remove_tree(const std::string& path) {
    if (std::system(("rm -rf '" + path + "'").c_str()) != 0) std::abort();
}

// The whole check: the file list is the target directory alone, so every entry is selected.
void check_before_extract(benchmark::State& state) {
    const auto& a = archives();
    const std::string target = a.root + "/target/";
    for (auto _ : state)
        if (!extract_entries_safe(a.tree.c_str(), target.c_str(), extract_form::full_paths))
            state.SkipWithError("a clean archive was refused");
}

// 100,000 entries "../F000000.TXT" ..., outside the target for "x -jf", and a list of 100,000 names
// "G000000.TXT" ...
struct climbing_archive {
    std::string archive, list;
    climbing_archive() {
        const auto& a = archives();
        archive = a.root + "/climb.arj";
        list = a.root + "/names.lst";
        std::string bytes = arj_bytes::main_header(), names;
        char name[32];
        for (int i = 0; i < bench::file_count; ++i) {
            std::snprintf(name, sizeof name, "../F%06d.TXT", i);
            bytes += arj_bytes::entry(name);
            std::snprintf(name, sizeof name, "G%06d.TXT\n", i);
            names += name;
        }
        std::ofstream(archive, std::ios::binary) << bytes + arj_bytes::end_marker;
        std::ofstream(list, std::ios::binary) << names;
    }
};

void check_all_climbing_none_selected(benchmark::State& state) {
    static const climbing_archive made;
    const std::string file_list = archives().root + "/target/ !" + made.list;
    for (auto _ : state)
        if (!extract_entries_safe(made.archive.c_str(), file_list.c_str(),
                                  extract_form::found_paths))
            state.SkipWithError("an entry left out was refused");
}

// "e" puts every file in the target itself; the directory is new each time and
// removed outside the timing.
void arj_extract(benchmark::State& state) {
    const auto& a = archives();
    for (auto _ : state) {
        state.PauseTiming();
        const std::string target = fresh_target();
        state.ResumeTiming();
        if (bench::run_arj(a.root, a.root, {"e", "-y", a.tree, target}) != 0)
            state.SkipWithError("arj e failed");
        state.PauseTiming();
        remove_tree(target);
        state.ResumeTiming();
    }
}

BENCHMARK(check_before_extract)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();
BENCHMARK(check_all_climbing_none_selected)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();
BENCHMARK(arj_extract)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->Iterations(1)
    ->ReportAggregatesOnly()
    ->UseRealTime();

} // namespace
