#!/usr/bin/env bash
# Sets up what is missing, builds KIVOTAL and starts it in this terminal.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
if [ ! -f build/CMakeCache.txt ]; then
    cmake -S . -B build "${generator[@]}" -DKV_TESTS=OFF >/dev/null
fi
cmake --build build --target kivotal kv >/dev/null
exec build/kivotal "$@"
