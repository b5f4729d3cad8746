#!/usr/bin/env bash
# Runs every fuzzer (or the ones named) for a given time on several cores and
# prints the executions each reached. Builds the fuzzers with clang first when
# they are missing or out of date (build-fuzz/, -DKV_FUZZ=ON).
#
#   scripts/fuzz.sh [-t SECONDS] [-j JOBS] [NAME ...]   NAME: archive, key_decoder
#
# Each fuzzer runs JOBS workers (default: the cores, at most 8) for SECONDS
# (default 60). A crash leaves its input in build-fuzz/fuzz-out/NAME/ and
# makes the script exit non-zero. The corpus grown goes there too, not into
# the sources.
set -uo pipefail
cd "$(dirname "$0")/.."
seconds=60
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 8 ] && jobs=8
while getopts "t:j:" opt; do
    case $opt in
        t) seconds=$OPTARG ;;
        j) jobs=$OPTARG ;;
        *) echo "usage: $0 [-t SECONDS] [-j JOBS] [NAME ...]" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))

generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
if [ ! -f build-fuzz/CMakeCache.txt ]; then
    CC=clang CXX=clang++ cmake -S . -B build-fuzz "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DKV_FUZZ=ON -DKV_WERROR=ON >/dev/null || exit 1
fi
cmake --build build-fuzz -j "$jobs" --target key_decoder_fuzz archive_fuzz >/dev/null || exit 1

names=("$@")
[ ${#names[@]} -eq 0 ] && names=(archive key_decoder)
failed=0
for name in "${names[@]}"; do
    fuzzer=build-fuzz/fuzz/${name}_fuzz
    [ -x "$fuzzer" ] || { echo "no fuzzer $name" >&2; failed=1; continue; }
    out=build-fuzz/fuzz-out/$name
    mkdir -p "$out/corpus" "$out/logs"
    rm -f "$out"/logs/*
    seeds=()
    [ -d "fuzz/corpus/$name" ] && seeds=("fuzz/corpus/$name")
    # One fuzzing process per worker, each for the whole time; -fork would
    # restart them and cost executions.
    (cd "$out/logs" && "../../../../$fuzzer" -jobs="$jobs" -workers="$jobs" \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="../" ../corpus "${seeds[@]/#/../../../../}" >/dev/null 2>&1)
    status=$?
    runs=0
    for log in "$out"/logs/fuzz-*.log; do
        n=$(grep -E '^stat::number_of_executed_units:' "$log" | awk '{print $2}' | tail -1)
        runs=$((runs + ${n:-0}))
    done
    crashes=$(find "$out" -maxdepth 1 -name 'crash-*' -o -maxdepth 1 -name 'leak-*' \
        -o -maxdepth 1 -name 'timeout-*' -o -maxdepth 1 -name 'oom-*' | wc -l)
    echo "fuzzer $name: $runs executions in ${seconds} s on $jobs workers, $crashes crashes"
    if [ "$status" -ne 0 ] || [ "$crashes" -ne 0 ]; then
        failed=1
        grep -h -A20 'ERROR' "$out"/logs/fuzz-*.log | head -40
    fi
done
exit $failed
