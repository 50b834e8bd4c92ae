#!/usr/bin/env bash
# Builds the test suite with ThreadSanitizer in build-tsan and runs the tests whose code uses threads: the
# viewer's read-ahead, save pass and search pass, tamilgrep, and the host's background flush of large files.
# Any data race or lock-order problem reported by the sanitizer fails the test that met it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
bash scripts/deps.sh "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
# The suites that start threads, directly or through the programs they run.
THREADED_SUITES='ReadAhead|SearchAhead|BackgroundFlush|BlockWriter|HostFiles|Collection|CollectionTest|LargeCollection|DisplayLoop|SaveFaults|ListFaults|TamilgrepOptions|VelormiDifferential|ParallelShares'
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKV_SANITIZE_THREAD=ON -DKV_WERROR="${KV_WERROR:-OFF}" >/dev/null
cmake --build build-tsan -j "$(nproc)" >build-tsan/build.log 2>&1 || { tail -50 build-tsan/build.log; exit 1; }
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
ctest --test-dir build-tsan --output-on-failure -j "$(nproc)" --timeout 900 -R "^($THREADED_SUITES)\\."
