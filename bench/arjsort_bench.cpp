// arjsort on the archive of 100,000 small stored files over 200 directories,
// side by side with cp of the same file: both run as child programs, on a
// fresh copy of the archive each time (the copy is not timed). arjsort syncs
// its new file before the rename, so cp is also timed with a sync of its copy,
// and with the sync and a rename over a copy of the archive.
#include "bench/bench_arj.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using bench::archives;

int run(const std::vector<std::string>& words) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        std::vector<char*> argv;
        for (const std::string& w : words)
            argv.push_back(const_cast<char*>(w.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void sync_file(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) std::abort();
    ::close(fd);
}

// The copy is synced before the clock runs: an archive to be sorted has long
// been on the disk, and the copy's own writing back must not fall into the
// sort's time.
void fresh_copy(const std::string& to) {
    if (run({"/bin/cp", archives().tree, to}) != 0) std::abort();
    sync_file(to);
}

// Reverse file name order moves every entry.
void arjsort_reverse_names(benchmark::State& state) {
    const std::string work = archives().root + "/sorted.arj";
    for (auto _ : state) {
        state.PauseTiming();
        fresh_copy(work);
        state.ResumeTiming();
        if (run({KV_ARJSORT, work, "/F", "/R"}) != 0) state.SkipWithError("arjsort failed");
    }
}

void cp_archive(benchmark::State& state) {
    const std::string work = archives().root + "/copied.arj";
    for (auto _ : state) {
        state.PauseTiming();
        ::unlink(work.c_str());
        state.ResumeTiming();
        if (run({"/bin/cp", archives().tree, work}) != 0) state.SkipWithError("cp failed");
    }
}

// cp, then the copy synced to the disk as arjsort syncs its new file.
void cp_and_sync_archive(benchmark::State& state) {
    const std::string work = archives().root + "/copied.arj";
    for (auto _ : state) {
        state.PauseTiming();
        ::unlink(work.c_str());
        state.ResumeTiming();
        if (run({"/bin/cp", archives().tree, work}) != 0) state.SkipWithError("cp failed");
        const int fd = ::open(work.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || ::fsync(fd) != 0) state.SkipWithError("sync failed");
        if (fd >= 0) ::close(fd);
    }
}

// The least a safe replacement of the archive does, sorting nothing: cp to a
// new file beside a copy of the archive, an fsync of it, and the rename over
// the copy, whose blocks the rename frees as arjsort's does.
void cp_sync_and_rename_archive(benchmark::State& state) {
    const std::string work = archives().root + "/replaced.arj";
    const std::string beside = archives().root + "/replacement.arj";
    for (auto _ : state) {
        state.PauseTiming();
        fresh_copy(work);
        ::unlink(beside.c_str());
        state.ResumeTiming();
        if (run({"/bin/cp", archives().tree, beside}) != 0) state.SkipWithError("cp failed");
        sync_file(beside);
        if (::rename(beside.c_str(), work.c_str()) != 0) state.SkipWithError("rename failed");
    }
}

BENCHMARK(arjsort_reverse_names)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly()
    ->UseRealTime();
BENCHMARK(cp_archive)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly()
    ->UseRealTime();

BENCHMARK(cp_and_sync_archive)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly()
    ->UseRealTime();

BENCHMARK(cp_sync_and_rename_archive)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly()
    ->UseRealTime();

} // namespace
