// The real arj for the benchmarks, and the archives they share: 100,000
// small stored files made by arj itself.
#pragma once
#include <string>
#include <vector>

namespace bench {

constexpr int file_count = 100000;
constexpr int directory_count = 200;

// Runs /usr/bin/arj in directory with HOME set to home, its output discarded;
// gives its exit status (-1 when it did not exit).
int run_arj(const std::string& directory, const std::string& home,
            const std::vector<std::string>& words);

// The two archives, made once with the real arj (stored, -m0) and removed at exit:
// tree has the files over 200 directories, flat in one.
struct bench_archives {
    std::string root, tree, flat;
    bench_archives();
    ~bench_archives();
};

const bench_archives& archives();

} // namespace bench
