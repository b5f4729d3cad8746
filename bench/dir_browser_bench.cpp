// The directory browser on a directory of 100,000 files, on the headless
// screen: time to its first frame and to its first wait for a key against
// `ls -l` and a bare readdir pass of the same directory, and from a PgDn key to
// its frame. Times are wall-clock per call or per key.
#include "platform/console/video.h"
#include "platform/files/files.h"
#include "platform/headless/headless.h"
#include "select/dir_browser.h"
#include "state/text_fields.h"
#include "ui/screen.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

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

// From the call to the first frame sent to the screen: what the user sees.
// The keys wait in the terminal meanwhile, so whatever follows the frame
// before the first wait for a key is not part of this time.
void browser_first_frame(benchmark::State& state) {
    platform::headless_backend& term = browser_screen();
    for (auto _ : state) {
        bool shown = false;
        const auto start = clock_type::now();
        term.on_present = [&] {
            if (shown) return;
            shown = true;
            state.SetIterationTime(seconds_since(start));
        };
        term.on_input_exhausted = [&] { term.push_key(keys::esc); };
        dir_browser(browse_add, "*.*");
    }
    term.on_present = nullptr;
    term.on_input_exhausted = nullptr;
}

// From the call to the moment the browser waits for its first key.
void browser_first_key_wait(benchmark::State& state) {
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

double median_of(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// A browsing and the bare pass in turn, each browsing against the pass just
// before it: the machine's drift touches both alike. Gives the medians of the
// paired ratios, to the frame shown and to the first key wait.
void over_readdir_paired(benchmark::State& state, int mode, const char* wildcard) {
    platform::headless_backend& term = browser_screen();
    std::vector<double> frame_ratios, wait_ratios;
    for (auto _ : state) {
        auto start = clock_type::now();
        DIR* dir = ::opendir(directory().c_str());
        if (dir == nullptr) std::abort();
        while (::readdir(dir) != nullptr) {
        }
        ::closedir(dir);
        const double pass = seconds_since(start);
        double frame = 0, wait = 0;
        term.on_present = [&] {
            if (frame == 0) frame = seconds_since(start);
        };
        term.on_input_exhausted = [&] {
            wait = seconds_since(start);
            term.push_key(keys::esc);
        };
        start = clock_type::now();
        dir_browser(mode, wildcard);
        state.SetIterationTime(pass + wait);
        frame_ratios.push_back(frame / pass);
        wait_ratios.push_back(wait / pass);
    }
    term.on_present = nullptr;
    term.on_input_exhausted = nullptr;
    state.counters["frame_ratio"] = median_of(frame_ratios);
    state.counters["key_wait_ratio"] = median_of(wait_ratios);
}

void browser_over_readdir_paired(benchmark::State& state) {
    over_readdir_paired(state, browse_add, "*.*");
}

// The archive chooser on "*.ARJ", which matches none of the names.
void chooser_over_readdir_paired(benchmark::State& state) {
    over_readdir_paired(state, browse_archive, "*.ARJ");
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
BENCHMARK(browser_first_key_wait)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(readdir_pass)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(browser_over_readdir_paired)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(21);
BENCHMARK(chooser_over_readdir_paired)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(21);
BENCHMARK(chooser_no_match_first_frame)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);
BENCHMARK(browser_page_down)->Unit(benchmark::kMicrosecond)->UseManualTime();
