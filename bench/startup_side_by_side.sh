#!/usr/bin/env bash
# Start to the banner, side by side with a program that prints one line in the
# same kind of pane: each run starts a fresh 80 x 25 tmux server with the
# program in its pane and polls the pane until "KIVOTAL version" shows (the
# steps of bench/startup_to_banner.sh). A round runs every program given and
# the one-line script once, in an order that turns by one each round; the
# figures are medians, and each program's ratio is the median of its ratios to
# the one-line script of the same round (and, after the first program, to the
# first program of the same round: old and new code paired).
#
# Usage: bench/startup_side_by_side.sh [-n ROUNDS] [PROGRAM ...]
#   (default: build-release/kivotal, else build/kivotal; 31 rounds)
# Pin it as a whole to the processors to measure on, e.g.
#   taskset -c 0,1 bench/startup_side_by_side.sh -n 31 build-release/kivotal
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=31
if [ "${1:-}" = -n ]; then
    rounds=$2
    shift 2
fi
programs=("$@")
if [ ${#programs[@]} -eq 0 ]; then
    for p in build-release/kivotal build/kivotal; do
        [ -x "$p" ] && { programs=("$p"); break; }
    done
fi
[ ${#programs[@]} -gt 0 ] || { echo "no kivotal built: build first or name one" >&2; exit 1; }
for i in "${!programs[@]}"; do
    p=${programs[$i]}
    [ -x "$p" ] || { echo "$p is not a program" >&2; exit 1; }
    programs[$i]=$(cd "$(dirname "$p")" && pwd)/$(basename "$p")
done

scratch=$(mktemp -d)
# Each run has a server of its own: one being killed may still hold a socket.
trap 'for s in "$scratch"/sock.*; do tmux -S "$s" kill-server 2>/dev/null; done; rm -rf "$scratch"' EXIT
# The one-line program: the banner's words, then it stays as KIVOTAL does.
line_program=$scratch/one_line.sh
printf '#!/bin/sh\necho "KIVOTAL version"\nexec sleep 3600\n' >"$line_program"
chmod +x "$line_program"
mkdir -p "$scratch/home"

now_us() { local t=${EPOCHREALTIME/./}; echo "$t"; }

# Prints the microseconds from starting the pane to the banner on screen.
time_one() {
    local start end screen sock=$scratch/sock.$2
    rm -rf "$scratch/home"/* "$scratch/home"/.[!.]* 2>/dev/null || true
    start=$(now_us)
    tmux -S "$sock" -f /dev/null new-session -d -x 80 -y 25 \
        "cd $scratch/home && HOME=$scratch/home TMPDIR=$scratch/home $1"
    while :; do
        screen=$(tmux -S "$sock" capture-pane -p -t 0) ||
            { echo "the pane of $1 ended before the banner showed" >&2; exit 1; }
        [[ $screen == *"KIVOTAL version"* ]] && break
        sleep 0.002
    done
    end=$(now_us)
    tmux -S "$sock" kill-server
    echo $((end - start))
}

all=("${programs[@]}" "$line_program")
count=${#all[@]}
declare -A times
for ((r = 0; r < rounds; r++)); do
    for ((k = 0; k < count; k++)); do
        i=$(((k + r) % count))
        times[$r,$i]=$(time_one "${all[$i]}" "$r.$i")
    done
done

median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
line=$((count - 1))
echo "$rounds rounds on CPUs $(taskset -pc $$ | sed 's/.*: //'), load $(cut -d' ' -f1-3 /proc/loadavg)"
for ((i = 0; i < count; i++)); do
    ms=$(for ((r = 0; r < rounds; r++)); do echo "${times[$r,$i]}"; done | median)
    name=${all[$i]}
    [ "$i" -eq "$line" ] && name="one line (sh: echo)"
    if [ "$i" -eq "$line" ]; then
        printf '%-50s %8.1f ms\n' "$name" "$(awk "BEGIN {print $ms / 1000}")"
    else
        ratio=$(for ((r = 0; r < rounds; r++)); do
            awk "BEGIN {print ${times[$r,$i]} / ${times[$r,$line]}}"
        done | median)
        printf '%-50s %8.1f ms  ratio %.3f' "$name" "$(awk "BEGIN {print $ms / 1000}")" "$ratio"
        if [ "$i" -gt 0 ]; then
            paired=$(for ((r = 0; r < rounds; r++)); do
                awk "BEGIN {print ${times[$r,$i]} / ${times[$r,0]}}"
            done | median)
            printf '  to the first %.3f' "$paired"
        fi
        echo
    fi
done
