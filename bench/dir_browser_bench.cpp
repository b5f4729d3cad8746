// The directory browser on a directory of 100,000 files, on the headless
// screen: time to its first frame against `ls -l` of the same directory, and
// from a PgDn key to its frame. Times are wall-clock per call or per key.
#include "platform/console/video.h"
#include "platform/files/files.h"
#include "platform/headless/headless.h"
#include "select/dir_browser.h"
#include "state/text_fields.h"
#include "ui/screen.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

using clock_type = std::chrono::steady_clock;
constexpr int file_count = 100000;

double seconds_since(clock_type::time_point start) {
    return std::chrono::duration<double>(clock_type::now() - start).count();
}

// The directory of 100,000 empty files, made once and removed at exit.
struct big_directory {
    std::string path;
    big_directory() {
        char name[] = "/tmp/kvbenchXXXXXX";
        if (::mkdtemp(name) == nullptr) std::abort();
        path = name;
        for (int i = 0; i < file_count; ++i) {
            char file[64];
            std::snprintf(file, sizeof file, "%s/file%06d.txt", path.c_str(), i);
            const int fd = ::open(file, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
            if (fd < 0) std::abort();
            ::close(fd);
        }
    }
    ~big_directory() {
        const std::string command = "rm -rf '" + path + "'";
        if (std::system(command.c_str()) != 0) std::perror("rm");
    }
};

const std::string& directory() {
    static const big_directory made;
    return made.path;
}

platform::headless_backend& browser_screen() {
    platform::headless_backend& term = platform::use_headless();
    platform::set_video_mode(platform::video_mode_colour_text);
    platform::change_directory(directory());
    return term;
}

void ls_l(benchmark::State& state) {
    const std::string command = "ls -l '" + directory() + "' > /dev/null";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) state.SkipWithError("ls failed");
}

// From the call to the moment the browser waits for its first key.
void browser_first_frame(benchmark::State& state) {
    platform::headless_backend& term = browser_screen();
    for (auto _ : state) {
        const auto start = clock_type::now();
        term.on_input_exhausted = [&] {
            state.SetIterationTime(seconds_since(start));
            term.push_key(keys::esc);
        };
        dir_browser(browse_add, "*.*");
    }
    term.on_input_exhausted = nullptr;
}

// The floor of any listing: one readdir pass over the directory, nothing kept.
void readdir_pass(benchmark::State& state) {
    std::size_t names = 0;
    for (auto _ : state) {
        DIR* dir = ::opendir(directory().c_str());
        if (dir == nullptr) std::abort();
        names = 0;
        while (::readdir(dir) != nullptr)
            ++names;
        ::closedir(dir);
    }
    state.counters["names"] = static_cast<double>(names);
}

// The archive chooser on "*.ARJ", which matches none of the 100,000 names:
// call to first frame.
void chooser_no_match_first_frame(benchmark::State& state) {
    platform::headless_backend& term = browser_screen();
    for (auto _ : state) {
        const auto start = clock_type::now();
        term.on_input_exhausted = [&] {
            state.SetIterationTime(seconds_since(start));
            term.push_key(keys::esc);
        };
        dir_browser(browse_archive, "*.ARJ");
    }
    term.on_input_exhausted = nullptr;
}

// From a PgDn key to the browser's wait for the next one; Home after the end.
void browser_page_down(benchmark::State& state) {
    platform::headless_backend& term = browser_screen();
    auto mark = clock_type::now();
    bool timing = false;
    int pages = 0;
    term.on_input_exhausted = [&] {
        if (timing) state.SetIterationTime(seconds_since(mark));
        if (!state.KeepRunning()) {
            term.push_key(keys::esc);
            return;
        }
        term.push_key(++pages % (file_count / 20) == 0 ? keys::home : keys::pg_dn);
        timing = true;
        mark = clock_type::now();
    };
    dir_browser(browse_add, "*.*");
    term.on_input_exhausted = nullptr;
}

} // namespace

BENCHMARK(ls_l)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(browser_first_frame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(readdir_pass)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(chooser_no_match_first_frame)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);
BENCHMARK(browser_page_down)->Unit(benchmark::kMicrosecond)->UseManualTime();
