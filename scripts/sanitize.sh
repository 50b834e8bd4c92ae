#!/usr/bin/env bash
# Builds the whole test suite with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan and runs it.
# Leak detection is on everywhere except in the window tests: the SDL video and D-Bus libraries they load keep
# allocations of their own to the end of the process (some from modules already unloaded, so no suppression can
# name them). Address and undefined-behaviour errors stop those tests as well, except a read past a buffer that
# SDL's own X11 code makes in a string function (scripts/asan-window.supp says which).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
bash scripts/deps.sh "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DKV_SANITIZE=ON -DKV_WERROR="${KV_WERROR:-OFF}" >/dev/null
cmake --build build-asan -j "$(nproc)"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$(nproc)" --timeout 900 -E '^(Window|Layout|Clipboard)Test\.'
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:suppressions=$PWD/scripts/asan-window.supp \
  ctest --test-dir build-asan --output-on-failure --timeout 900 -R '^(Window|Layout|Clipboard)Test\.' --no-tests=ignore
