#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (and AddressSanitizer, UBSan) and runs each for SECONDS (default 20).
# Usage: scripts/fuzz.sh [SECONDS] [TARGET...]      FUZZ_JOBS=N runs N targets at once (default 1).
# The committed seeds in fuzz/corpus/<target>/ are copied, never changed; findings are written to
# build-fuzz/findings/ (the input as <target>-crash-..., the log as <target>.log), and the executions of every
# target to build-fuzz/findings/summary.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
bash scripts/deps.sh "${BUILD_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"
seconds=${1:-20}
shift || true
jobs=${FUZZ_JOBS:-1}
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKV_BUILD_FUZZ=ON \
  -DKV_BUILD_TESTS=OFF -DCMAKE_CXX_FLAGS="" -DKV_WERROR="${KV_WERROR:-OFF}" >/dev/null
cmake --build build-fuzz -j "$(nproc)" >/dev/null
# A library built without coverage counters would leave libFuzzer blind to its code: the build checks itself.
ctest --test-dir build-fuzz --output-on-failure -R '^FuzzBuild\.' >/dev/null ||
  { ctest --test-dir build-fuzz --output-on-failure -R '^FuzzBuild\.' | tail -20; exit 1; }
shopt -s nullglob
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in fuzz/*_fuzz.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi
findings=build-fuzz/findings
mkdir -p "$findings"
rm -f "$findings"/*.status

# The dictionary of each target whose input has keywords (fuzz/dict/NAME.dict).
declare -A dictionary=(
  [translit_fuzz]=markup [layout_fuzz]=markup [document_fuzz]=markup [paragraph_fuzz]=markup
  [read_ahead_fuzz]=markup [prefilter_fuzz]=markup [key_script_fuzz]=key_script
  [terminal_keys_fuzz]=terminal_keys [prnview_stream_fuzz]=printer [command_line_fuzz]=command_line
)

# One target: its seeds copied to a scratch corpus, then libFuzzer for the given time.
fuzz_one() {
  local t=$1 work log dict=()
  work=$(mktemp -d)
  [ -d "fuzz/corpus/$t" ] && cp -r "fuzz/corpus/$t/." "$work/"
  [ -n "${dictionary[$t]:-}" ] && dict=(-dict="$PWD/fuzz/dict/${dictionary[$t]}.dict")
  log=$findings/$t.log
  if (cd "$findings" && ../fuzz/"$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$t-" "${dict[@]}" "$work" >"$t.log" 2>&1); then
    echo ok >"$findings/$t.status"
  else
    echo finding >"$findings/$t.status"
  fi
  rm -rf "$work"
}

echo "== ${#targets[@]} targets for ${seconds}s each, $jobs at a time"
running=0
for t in "${targets[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  fuzz_one "$t" &
  running=$((running + 1))
done
wait

status=0
: >"$findings/summary.txt"
for t in "${targets[@]}"; do
  log=$findings/$t.log
  runs=$(grep -E '^stat::number_of_executed_units' "$log" | awk '{print $2}' || true)
  if [ "$(cat "$findings/$t.status" 2>/dev/null)" = ok ]; then
    printf '%-24s %12s executions, no finding\n' "$t" "${runs:-?}" | tee -a "$findings/summary.txt"
    rm -f "$log"
  else
    printf '%-24s %12s executions, FINDING (see %s)\n' "$t" "${runs:-?}" "$log" | tee -a "$findings/summary.txt"
    tail -20 "$log"
    status=1
  fi
done
rm -f "$findings"/*.status
exit $status
