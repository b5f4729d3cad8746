#!/usr/bin/env bash
# Fails when a C++ file of the project differs from what .clang-format makes of
# it, and names the files; `clang-format -i` on them mends it.
set -uo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
report=$(clang-format --dry-run --Werror "${files[@]}" 2>&1)
if [ -n "$report" ]; then
    echo "not formatted as .clang-format says:"
    grep -o '^[^:]*:[0-9]*:[0-9]*: error' <<<"$report" | cut -d: -f1 | sort -u | sed 's/^/  /'
    exit 1
fi
echo "format: ${#files[@]} files as .clang-format says"
