#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in a normal build (all
# suites: unit, end-to-end under Xvfb, soak, memcheck), once under AddressSanitizer and
# UndefinedBehaviorSanitizer (the headless suites), each fuzzer briefly over its corpus, and
# the Windows build under Wine (its libraries cached outside the clone after the first run).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --sound-server
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_WERROR=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELMORA_SANITIZE=ON \
      -DVELMORA_WERROR=ON -DVELMORA_BUILD_BENCH=OFF
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-asan --output-on-failure -j "$jobs" -LE 'e2e|fuzz|memcheck'

fuzz/run_fuzzers.sh

scripts/windows/test-windows.sh build
