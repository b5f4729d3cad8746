#!/usr/bin/env bash
# Sets up what is missing and runs every test: the C++ files' format, unit and
# integration tests, the same again under AddressSanitizer and
# UndefinedBehaviorSanitizer (built with clang, which also runs the fuzzers for
# a bounded time), and the end-to-end tests in tmux. Every build treats
# warnings as errors, a Release build is made too (not tested), as a
# packager would, and the Debian package is built and checked (its files,
# relations, manual pages, an install and one run). Exits non-zero on any failure.
set -uo pipefail
cd "$(dirname "$0")/.."
KV_SETUP_TESTS=1 scripts/setup.sh || exit 1

jobs=$(nproc 2>/dev/null || echo 2)
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
failed=0
step() { echo; echo "== $*"; }

step "format"
scripts/check_format.sh || failed=1

step "build (g++)"
cmake -S . -B build "${generator[@]}" -DKV_TESTS=ON -DKV_BENCH=ON -DKV_WERROR=ON \
    >/dev/null || exit 1
cmake --build build -j "$jobs" || exit 1

step "unit and integration tests"
ctest --test-dir build -L 'unit|integration' -j "$jobs" --output-on-failure || failed=1

step "end-to-end tests in tmux"
ctest --test-dir build -L e2e -j "$(( jobs < 4 ? jobs : 4 ))" --output-on-failure || failed=1

step "Debian package: contents, manual pages, install, a run of the installed program"
scripts/package_test.sh || failed=1

step "release build with warnings as errors (g++, build only)"
cmake -S . -B build-release "${generator[@]}" -DCMAKE_BUILD_TYPE=Release \
    -DKV_WERROR=ON -DKV_TESTS=ON -DKV_BENCH=ON >/dev/null || exit 1
cmake --build build-release -j "$jobs" || exit 1

step "build with AddressSanitizer and UndefinedBehaviorSanitizer (clang)"
CC=clang CXX=clang++ cmake -S . -B build-sanitize "${generator[@]}" \
    -DKV_TESTS=ON -DKV_SANITIZE=ON -DKV_FUZZ=ON -DKV_WERROR=ON >/dev/null || exit 1
cmake --build build-sanitize -j "$jobs" || exit 1

step "unit and integration tests under the sanitizers"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-sanitize -L 'unit|integration' -j "$jobs" --output-on-failure || failed=1

step "fuzzers, bounded"
for fuzzer in build-sanitize/fuzz/*_fuzz; do
    [ -x "$fuzzer" ] || continue
    name=$(basename "$fuzzer" _fuzz)
    scratch=$(mktemp -d)
    seeds=()
    [ -d "fuzz/corpus/$name" ] && seeds=("fuzz/corpus/$name")
    if ! "$fuzzer" -max_total_time="${KV_FUZZ_SECONDS:-30}" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$scratch/" "$scratch" "${seeds[@]}" >"$scratch/log" 2>&1; then
        echo "fuzzer $name failed:"; tail -40 "$scratch/log"; failed=1
    else
        echo "fuzzer $name: $(grep -E '^Done|runs in' "$scratch/log" | tail -1)"
    fi
    rm -rf "$scratch"
done

echo
if [ "$failed" -ne 0 ]; then
    echo "== some tests FAILED"
    exit 1
fi
echo "== all tests passed"
