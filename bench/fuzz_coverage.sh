#!/usr/bin/env bash
# Coverage that libFuzzer reaches on each target: runs every target of a fuzz build for SECONDS with JOBS
# parallel workers (libFuzzer's -fork mode, one merged corpus) from the committed seeds and dictionaries, and
# prints the final "cov:" (edges seen), "ft:" (features) and the executions.
# Usage: bench/fuzz_coverage.sh [BUILD_DIR] [SECONDS] [JOBS] [TARGET...]   (defaults: build-fuzz 600 6, all)
# Build the fuzz build first (scripts/fuzz.sh 1 builds it). DICTS=0 runs without the dictionaries.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build-fuzz}")
seconds=${2:-600}
jobs=${3:-6}
shift 3 2>/dev/null || shift $#
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in fuzz/*_fuzz.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi
dict_of() { sed -n "s/.*\[$1\]=\([a-z_]*\).*/\1/p" scripts/fuzz.sh | head -1; }

printf '%-24s %8s %8s %14s\n' target cov ft executions
for t in "${targets[@]}"; do
  [ -x "$build/fuzz/$t" ] || { printf '%-24s %8s\n' "$t" "not built"; continue; }
  work=$(mktemp -d)
  [ -d "fuzz/corpus/$t" ] && cp -r "fuzz/corpus/$t/." "$work/corpus"
  mkdir -p "$work/corpus"
  dict=()
  d=$(dict_of "$t")
  [ -n "$d" ] && [ "${DICTS:-1}" = 1 ] && dict=(-dict="$PWD/fuzz/dict/$d.dict")
  (cd "$work" && "$build/fuzz/$t" -fork="$jobs" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 "${dict[@]}" corpus >log 2>&1) || true
  last=$(grep -E 'cov: [0-9]+' "$work/log" | tail -1)
  cov=$(sed -n 's/.*cov: \([0-9]*\).*/\1/p' <<<"$last")
  ft=$(sed -n 's/.*ft: \([0-9]*\).*/\1/p' <<<"$last")
  runs=$(sed -n 's/^#\([0-9]*\).*/\1/p' <<<"$last")
  printf '%-24s %8s %8s %14s\n' "$t" "${cov:-?}" "${ft:-?}" "${runs:-?}"
  rm -rf "$work"
done
