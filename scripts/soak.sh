#!/usr/bin/env bash
# The random-key soak of the program in tmux, with any number of keys and any
# seed (see tests/e2e/soak_e2e_test.cpp). Builds what it needs in build/.
#
#   scripts/soak.sh [KEYS [SEED [RUNS]]]   defaults: 10000 keys, seed 1, 1 run
#
# With RUNS > 1 the seeds SEED, SEED+1, ... follow each other. On a failure it
# prints the seed and the last keys, and exits non-zero.
set -uo pipefail
cd "$(dirname "$0")/.."
keys=${1:-10000}
seed=${2:-1}
runs=${3:-1}
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
if [ ! -f build/CMakeCache.txt ]; then
    cmake -S . -B build "${generator[@]}" -DKV_TESTS=ON >/dev/null || exit 1
fi
cmake --build build -j "$(nproc 2>/dev/null || echo 2)" --target kivotal soak_e2e_test \
    >/dev/null || exit 1
failed=0
for ((i = 0; i < runs; i++)); do
    s=$((seed + i))
    log=$(mktemp)
    if KV_BUILD_DIR="$PWD/build" KV_SOAK_KEYS="$keys" KV_SOAK_SEED="$s" \
        build/tests/soak_e2e_test >"$log" 2>&1; then
        grep '^soak:' "$log"
    else
        cat "$log"
        echo "soak FAILED with seed $s ($keys keys): scripts/soak.sh $keys $s"
        failed=1
    fi
    rm -f "$log"
done
exit $failed
