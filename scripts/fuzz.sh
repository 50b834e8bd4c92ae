#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (and AddressSanitizer, UBSan) and runs each for SECONDS (default 20).
# Usage: scripts/fuzz.sh [SECONDS] [TARGET...]
# The committed seeds in fuzz/corpus/<target>/ are copied, never changed; findings are written to build-fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
bash scripts/deps.sh "${BUILD_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"
seconds=${1:-20}
shift || true
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKV_BUILD_FUZZ=ON \
  -DKV_BUILD_TESTS=OFF >/dev/null
cmake --build build-fuzz -j "$(nproc)" >/dev/null
shopt -s nullglob
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in fuzz/*_fuzz.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi
mkdir -p build-fuzz/findings
status=0
for t in "${targets[@]}"; do
  work=$(mktemp -d)
  [ -d "fuzz/corpus/$t" ] && cp -r "fuzz/corpus/$t/." "$work/"
  echo "== $t for ${seconds}s"
  log=build-fuzz/findings/$t.log
  if (cd build-fuzz/findings && ../fuzz/"$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$t-" "$work" >"$t.log" 2>&1); then
    grep -E '^stat::number_of_executed_units' "$log" || true
    rm -f "$log"
  else
    echo "$t: finding (see $log)"; tail -20 "$log"; status=1
  fi
  rm -rf "$work"
done
exit $status
