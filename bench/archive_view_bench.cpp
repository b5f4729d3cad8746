// Views of an archive made by the real arj of 100,000 small stored files over
// 200 directories, side by side with `arj l` on the same archive and with a
// bare walk that only reads the headers and checks their CRCs; and the peak
// heap of a view of one directory holding 100,000 entries.
#include "archive/archive_view.h"
#include "archive/header_reader.h"
#include "bench/heap_counter.h"
#include "platform/files.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <new>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int file_count = 100000;
constexpr int directory_count = 200;

int run_arj(const std::string& directory, const std::string& home,
            const std::vector<std::string>& words) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(directory.c_str()) != 0) ::_exit(120);
        ::setenv("HOME", home.c_str(), 1);
        ::unsetenv("ARJ_SW");
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(null, 2);
        std::vector<char*> argv{const_cast<char*>("arj")};
        for (const std::string& w : words)
            argv.push_back(const_cast<char*>(w.c_str()));
        argv.push_back(nullptr);
        ::execv("/usr/bin/arj", argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void write_small_file(const std::string& path, int i) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) std::abort();
    const std::string text = "file " + std::to_string(i) + "\n";
    if (::write(fd, text.data(), text.size()) < 0) std::abort();
    ::close(fd);
}

// The two archives, made once with the real arj (stored, -m0) and removed at exit.
struct bench_archives {
    std::string root, tree, flat;
    bench_archives() {
        char name[] = "/tmp/kvarjbenchXXXXXX";
        if (::mkdtemp(name) == nullptr) std::abort();
        root = name;
        const std::string tree_files = root + "/tree", flat_files = root + "/flat";
        ::mkdir(tree_files.c_str(), 0755);
        ::mkdir(flat_files.c_str(), 0755);
        for (int d = 0; d < directory_count; ++d)
            ::mkdir((tree_files + "/DIR" + std::to_string(d)).c_str(), 0755);
        char file[96];
        for (int i = 0; i < file_count; ++i) {
            std::snprintf(file, sizeof file, "/DIR%d/F%06d.TXT", i % directory_count, i);
            write_small_file(tree_files + file, i);
            std::snprintf(file, sizeof file, "/F%06d.TXT", i);
            write_small_file(flat_files + file, i);
        }
        tree = root + "/tree.arj";
        flat = root + "/flat.arj";
        if (run_arj(tree_files, root, {"a", "-m0", "-r", "-y", tree}) != 0) std::abort();
        if (run_arj(flat_files, root, {"a", "-m0", "-y", flat}) != 0) std::abort();
        if (std::system(("rm -rf '" + tree_files + "' '" + flat_files + "'").c_str()) != 0)
            std::abort();
    }
    ~bench_archives() {
        if (std::system(("rm -rf '" + root + "'").c_str()) != 0) std::perror("rm");
    }
};

const bench_archives& archives() {
    static const bench_archives made;
    return made;
}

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

void arj_list(benchmark::State& state) {
    const bench_archives& a = archives();
    for (auto _ : state)
        if (run_arj(a.root, a.root, {"l", a.tree}) != 0) state.SkipWithError("arj l failed");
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

BENCHMARK(root_view)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(subdirectory_view)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(bare_walk_once)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(bare_walk_twice)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(arj_list)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly()
    ->UseRealTime();
BENCHMARK(flat_view_of_100000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly();

} // namespace
