#!/usr/bin/env bash
# Installs what KIVOTAL needs to build and test, when it is missing.
# As root it uses apt-get; otherwise it says exactly what to install.
set -euo pipefail

need_packages=()
have_cmd() { command -v "$1" >/dev/null 2>&1; }
have_file() { [ -e "$1" ]; }

have_cmd arj || need_packages+=(arj)
have_cmd tmux || need_packages+=(tmux)
have_cmd cmake || need_packages+=(cmake)
have_cmd g++ || need_packages+=(g++)
have_file /usr/include/term.h || need_packages+=(libncurses-dev)
have_file /usr/include/gtest/gtest.h || need_packages+=(googletest libgtest-dev)
have_file /usr/include/benchmark/benchmark.h || need_packages+=(libbenchmark-dev)
if [ "${KV_SETUP_TESTS:-0}" = 1 ]; then
    have_cmd clang++ || need_packages+=(clang)
    have_cmd clang-format || need_packages+=(clang-format)
    ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1 \
        || need_packages+=(libclang-rt-dev)
    # The package check: the manual pages through groff, the library
    # dependencies through dpkg-shlibdeps.
    have_cmd groff || need_packages+=(groff-base)
    have_cmd dpkg-shlibdeps || need_packages+=(dpkg-dev)
    have_cmd lintian || need_packages+=(lintian) # the package's policy check
    # rearj converts zip archives with them (/etc/rearj.cfg).
    have_cmd zip || need_packages+=(zip)
    have_cmd unzip || need_packages+=(unzip)
    have_cmd screen || need_packages+=(screen) # GNU screen as the outer terminal (e2e)
fi

if [ ${#need_packages[@]} -eq 0 ]; then
    exit 0
fi

if [ "$(id -u)" -eq 0 ] && have_cmd apt-get; then
    echo "Installing: ${need_packages[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq "${need_packages[@]}" >/dev/null
else
    echo "KIVOTAL needs these Debian packages: ${need_packages[*]}" >&2
    echo "Install them with: sudo apt-get install ${need_packages[*]}" >&2
    exit 1
fi
