#!/usr/bin/env bash
# Time from starting build/kivotal in a fresh 80 x 25 tmux pane until the
# banner is on the screen, over several runs. Usage: bench/startup_to_banner.sh [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10}
program=$(pwd)/build/kivotal
[ -x "$program" ] || { echo "build/kivotal is missing: build first" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'tmux -S "$scratch/sock" kill-server 2>/dev/null || true; rm -rf "$scratch"' EXIT
total=0
for i in $(seq "$runs"); do
    start=$(date +%s%N)
    tmux -S "$scratch/sock" -f /dev/null new-session -d -x 80 -y 25 \
        "cd $scratch && HOME=$scratch TMPDIR=$scratch $program"
    until tmux -S "$scratch/sock" capture-pane -p -t 0 | grep -q "KIVOTAL version"; do sleep 0.002; done
    end=$(date +%s%N)
    ms=$(( (end - start) / 1000000 ))
    total=$(( total + ms ))
    tmux -S "$scratch/sock" kill-server
done
echo "start to banner: $(( total / runs )) ms (mean of $runs runs; includes starting the tmux server, polled every 2 ms)"
