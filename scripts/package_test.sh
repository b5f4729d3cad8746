#!/usr/bin/env bash
# Builds the Debian package and checks it: its files and relations with
# dpkg-deb, Debian policy with lintian (no error or warning), the manual
# pages with groff, `cmake --install` into a prefix, and
# the installed program run once in tmux (80 x 25) from a scratch DESTDIR
# (an archive ordered with the arjsort beside it, then Quit), exit code 0.
# Exits non-zero on any failure.
set -uo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc 2>/dev/null || echo 2)
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
build=build-package
scratch=$(mktemp -d)
sock="$scratch/tmux.sock"
cleanup() {
    [ -S "$sock" ] && tmux -S "$sock" kill-server 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT
failed=0
fail() { echo "package: $*" >&2; failed=1; }

cmake -S . -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DKV_TESTS=OFF \
    -DKV_WERROR=ON >/dev/null || exit 1
if ! cmake --build "$build" -j "$jobs" >"$scratch/build.log" 2>&1; then
    grep -E -A12 'error|FAILED' "$scratch/build.log" | head -60 >&2
    echo "package: the build failed" >&2
    exit 1
fi
if ! (cd "$build" && cpack -G DEB >"$scratch/cpack.log" 2>&1); then
    cat "$scratch/cpack.log" >&2
    echo "package: cpack failed" >&2
    exit 1
fi
deb=$(ls "$build"/kivotal_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || { echo "package: no .deb made" >&2; exit 1; }
echo "package: $(basename "$deb")"

# The files.
programs=(kivotal kv arjsort)
expected=(./usr/share/doc/kivotal/KIVOTAL.DOC ./usr/share/doc/kivotal/README.md
    ./usr/share/doc/kivotal/copyright ./usr/share/doc/kivotal/changelog.gz)
for p in "${programs[@]}"; do
    expected+=("./usr/bin/$p" "./usr/share/man/man1/$p.1.gz")
done
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in "${expected[@]}"; do
    grep -qxF "$f" <<<"$contents" || fail "$f missing from the package"
done
# Nothing of the build or the tests rides along.
unexpected=$(grep -vE '^\./usr/(bin/|share/(man/man1|doc/kivotal)/|$|share/$|share/man/$|share/doc/$)' \
    <<<"$contents" | grep -vxE '\./|\./usr/share/lintian/(overrides/(kivotal)?)?')
[ -z "$unexpected" ] || fail "unexpected files in the package: $unexpected"

# The relations.
field() { dpkg-deb -f "$deb" "$1"; }
has_relation() { tr ',' '\n' <<<"$(field "$1")" | sed 's/^ *//; s/ .*//' | grep -qxF "$2"; }
# arj, and the package of every shared library a program loads: the C++
# run-time only where a program loads it (it is linked in by default).
dpkg-deb -x "$deb" "$scratch/unpacked"
needed=$(for p in "${programs[@]}"; do
    readelf -d "$scratch/unpacked/usr/bin/$p" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'
done | sort -u)
depends=(arj)
while read -r library; do
    case $library in
    libc.so.6 | libm.so.6 | ld-linux*) depends+=(libc6) ;;
    libstdc++.so.6) depends+=(libstdc++6) ;;
    libgcc_s.so.1) depends+=(libgcc-s1) ;;
    libtinfo.so.6) depends+=(libtinfo6) ;;
    *) fail "a program loads $library, which the package test does not know" ;;
    esac
done <<<"$needed"
for d in "${depends[@]}"; do
    has_relation Depends "$d" || fail "Depends lacks $d: $(field Depends)"
done
grep -qx libtinfo.so.6 <<<"$needed" || fail "KIVOTAL no longer loads libtinfo: $needed"
for r in sensible-utils less; do
    has_relation Recommends "$r" || fail "Recommends lacks $r: $(field Recommends)"
done
for s in clamav lpr; do
    has_relation Suggests "$s" || fail "Suggests lacks $s: $(field Suggests)"
done
[ "$(field Package)" = kivotal ] || fail "package name: $(field Package)"
dpkg-deb -I "$deb" >/dev/null || fail "dpkg-deb -I cannot read the control data"

# Debian policy: lintian finds no error and no warning (docs/packaging.md).
if command -v lintian >/dev/null 2>&1; then
    report=$(lintian --tag-display-limit 0 --fail-on error,warning "$deb" 2>&1)
    status=$?
    findings=$(grep -E '^[EW]: ' <<<"$report")
    [ -z "$findings" ] || fail "lintian: $findings"
    [ "$status" -eq 0 ] || fail "lintian ended with $status: $report"
else
    fail "lintian is not installed (scripts/setup.sh with KV_SETUP_TESTS=1)"
fi
# The copyright file in Debian's machine-readable form.
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/kivotal/copyright 2>/dev/null \
    | head -1 | grep -qF 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    || fail "copyright is not in the machine-readable format"

# The manual pages: no warnings from groff, and man reads them.
for page in man/*.1; do
    if command -v groff >/dev/null 2>&1; then
        warnings=$(groff -man -Tutf8 -wall "$page" 2>&1 >/dev/null)
        [ -z "$warnings" ] || fail "$page: $warnings"
    fi
    if command -v man >/dev/null 2>&1; then
        MANWIDTH=80 man -l "$page" >/dev/null 2>&1 || fail "man -l $page failed"
    fi
    # The installed page is the same text, compressed.
    installed=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO "./usr/share/man/man1/$(basename "$page").gz" \
        2>/dev/null | gzip -dc 2>/dev/null)
    [ "$installed" = "$(cat "$page")" ] || fail "the package's $(basename "$page").gz is not $page"
done
grep -q 'share/doc/kivotal/KIVOTAL.DOC' man/kivotal.1 || fail "kivotal(1) does not name KIVOTAL.DOC"

# cmake --install under a prefix.
prefix="$scratch/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install failed"
for f in "${expected[@]}"; do
    [ -e "$prefix/${f#./usr/}" ] || fail "cmake --install left out ${f#./usr/}"
done

# The package unpacked into a scratch DESTDIR, the program run once in tmux:
# an archive sorted, then Quit.
dest="$scratch/dest"
dpkg-deb -x "$deb" "$dest" || fail "dpkg-deb -x failed"
mkdir -p "$scratch/home" "$scratch/tmp" "$scratch/work"
# An archive for "Order files in archive": the arjsort beside the installed
# kivotal sorts it, with no arjsort on PATH.
for name in a c b; do echo "text of $name" >"$scratch/work/$name.txt"; done
(cd "$scratch/work" && HOME="$scratch/home" arj a t.arj a.txt c.txt b.txt >/dev/null) \
    || fail "arj could not make the test archive"
stored() { (cd "$scratch/work" && HOME="$scratch/home" arj l t.arj | grep -oE '^[abc]\.txt' | tr '\n' ' '); }
cat >"$scratch/run.sh" <<EOF
#!/bin/sh
cd "$scratch/work" || exit 1
env -i HOME="$scratch/home" TMPDIR="$scratch/tmp" PATH=/usr/bin:/bin TERM=xterm-256color \\
    "$dest/usr/bin/kivotal"
echo \$? > "$scratch/exit"
while :; do sleep 3600; done
EOF
tmux -S "$sock" -f /dev/null new-session -d -x 80 -y 25 "/bin/sh $scratch/run.sh" \; \
    set -g status off || { echo "package: tmux failed" >&2; exit 1; }
screen() { tmux -S "$sock" capture-pane -p 2>/dev/null; }
wait_for() {
    for _ in $(seq 100); do
        screen | grep -qF "$1" && return 0
        sleep 0.1
    done
    return 1
}
keys() { tmux -S "$sock" send-keys "$@"; sleep 0.3; }
line() {
    keys Home
    for _ in $(seq 2 "$1"); do keys Down; done
    keys Enter
}
bar="<KIVOTAL>  Fast  Add  Extract"
if wait_for "KIVOTAL version 1.01"; then
    keys x
    wait_for "$bar" || fail "no menu bar: $(screen)"
    keys Right Right Right Right Right Enter
    wait_for " Misc ARJ commands " || fail "no Misc pull-down: $(screen)"
    line 5 # Order files in archive
    wait_for "Current working directory" || fail "no browser: $(screen)"
    keys Tab
    keys Tab
    wait_for " Enter " || fail "no typed box: $(screen)"
    tmux -S "$sock" send-keys -l t.arj
    keys Enter
    wait_for " Sort by: " || fail "no sort keys: $(screen)"
    line 5 # Filename
    wait_for "Reverse" || fail "no sort order: $(screen)"
    line 2
    wait_for "Press ENTER to continue" || fail "the sort did not end: $(screen)"
    screen | grep -qF "ARJSORT t.arj /F /R" || fail "no ARJSORT line: $(screen)"
    keys Enter
    wait_for "$bar" || fail "no menu bar after the sort: $(screen)"
    [ "$(stored)" = "c.txt b.txt a.txt " ] || fail "archive not sorted by the installed arjsort: $(stored)"
    keys Q Enter
    wait_for "Quit?" || fail "no Quit menu: $(screen)"
    keys Down Enter
    for _ in $(seq 50); do [ -s "$scratch/exit" ] && break; sleep 0.1; done
    code=$(cat "$scratch/exit" 2>/dev/null)
    [ "$code" = 0 ] || fail "installed kivotal ended with '$code', not 0"
else
    fail "installed kivotal showed no banner: $(screen)"
fi

if [ "$failed" -ne 0 ]; then
    echo "package: FAILED" >&2
    exit 1
fi
echo "package: contents, relations, manual pages, install and a run of the installed program checked"
