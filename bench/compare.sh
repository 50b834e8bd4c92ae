#!/usr/bin/env bash
# The viewer's full pass against grep and ripgrep, in one run, on the same generated corpus files.
#
# For each corpus size it runs, best of RUNS:
#   velormi  a headless search for WORD, then the save dialog, which reads, converts and matches every paragraph
#            of the collection and writes the matches to a selections file;
#   grep -c -F WORD and rg -c -F WORD on the same file;
# and prints seconds, MB/s, the ratio to grep, and peak memory (maximum resident set, from /usr/bin/time -v).
#
# Usage: bash bench/compare.sh [SIZE_MB ...]          (default: 32 256)
# Environment:
#   BUILD=dir        the build folder (default build/, configured with -DKV_BUILD_BENCH=ON and built here)
#   CORPUS_DIR=dir   where the corpus files are kept between runs (default: a new temporary folder, removed)
#   WORD=text        the search word (default thamizh)
#   RUNS=n           timed runs per program (default 3)
#   CORES=list       run every program under taskset -c list (for example 0,1 for two cores)
#   REFERENCE=path   another velormi (for example a build of an earlier commit): it runs the same pass, and its
#                    selections file and counts must be byte for byte the same
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
BUILD=${BUILD:-$ROOT/build}
WORD=${WORD:-thamizh}
RUNS=${RUNS:-3}
SIZES=("$@")
[ ${#SIZES[@]} -gt 0 ] || SIZES=(32 256)

source scripts/packages.sh
bash scripts/deps.sh "${BUILD_PACKAGES[@]}" "${BENCH_PACKAGES[@]}"
for tool in grep rg /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "compare.sh: $tool is missing (scripts/packages.sh BENCH_PACKAGES)" >&2; exit 2; }
done

if [ ! -x "$BUILD/bench/corpus_gen" ] || [ ! -x "$BUILD/src/viewer/velormi" ]; then
  cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKV_BUILD_BENCH=ON >/dev/null
fi
cmake --build "$BUILD" -j "$(nproc)" --target corpus_gen velormi >/dev/null
VELORMI=$BUILD/src/viewer/velormi

if [ -n "${CORPUS_DIR:-}" ]; then
  mkdir -p "$CORPUS_DIR"
  WORK=$CORPUS_DIR
else
  WORK=$(mktemp -d)
  trap 'rm -rf "$WORK"' EXIT
fi

PIN=()
[ -n "${CORES:-}" ] && PIN=(taskset -c "$CORES")

# run COMMAND...: the best wall time of RUNS runs in nanoseconds into $best, the peak memory of the last into
# $peak. $fresh, when set, names a file of $WORK removed before each run, as typed and in lower case (a
# selections file, so no overwrite question).
fresh=""
run() {
  best=""
  for _ in $(seq "$RUNS"); do
    local start end
    [ -z "$fresh" ] || rm -f "$WORK/$fresh" "$WORK/${fresh,,}"
    start=$(date +%s%N)
    "${PIN[@]}" /usr/bin/time -v -o "$WORK/time.txt" "$@" >"$WORK/out.txt" 2>"$WORK/err.txt" || {
      echo "compare.sh: failed: $*" >&2; cat "$WORK/err.txt" >&2; exit 1; }
    end=$(date +%s%N)
    local t=$(( end - start ))
    if [ -z "$best" ] || [ "$t" -lt "$best" ]; then best=$t; fi
  done
  peak=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$WORK/time.txt")
}

# selections NAME: the selections file velormi made of NAME, as it was typed or in lower case (the host makes a
# new file's name lower case; an older build kept it as typed).
selections() { if [ -f "$WORK/$1" ]; then echo "$WORK/$1"; else echo "$WORK/${1,,}"; fi; }

# velormi_pass BINARY SELECTIONS: the headless pass run in $WORK, where the selections file is written.
velormi_pass() {
  fresh=$2
  run env -C "$WORK" "$1" --headless "--keys=$WORD{Enter}{ahead}{Esc}$2{Enter}{Esc}" "$CORPUS" VGA
  fresh=""
}

echo "cores: $(nproc)${CORES:+ (pinned to $CORES)}   word: $WORD   runs: best of $RUNS"
printf '%-10s %-22s %9s %10s %9s %12s\n' size program seconds MB/s "vs grep" "peak KB"
for size in "${SIZES[@]}"; do
  CORPUS=$WORK/corpus$size.txt
  [ -f "$CORPUS" ] || "$BUILD/bench/corpus_gen" "$size" "$CORPUS"
  bytes=$(stat -c %s "$CORPUS")
  cat "$CORPUS" >/dev/null  # the file in the page cache for every program alike

  report() {  # NAME NANOSECONDS PEAK
    local mbs ratio
    mbs=$(awk -v b="$bytes" -v t="$2" 'BEGIN { printf "%.0f", b / 1048576 / (t / 1e9) }')
    ratio=$(awk -v g="$grep_ns" -v t="$2" 'BEGIN { printf "%.2f", g / t }')
    printf '%-10s %-22s %9.3f %10s %9s %12s\n' "${size}MB" "$1" "$(awk -v t="$2" 'BEGIN { print t / 1e9 }')" \
      "$mbs" "$ratio" "$3"
  }

  run grep -c -F "$WORD" "$CORPUS"; grep_ns=$best; grep_peak=$peak; grep_count=$(cat "$WORK/out.txt")
  run rg -c -F "$WORD" "$CORPUS"; rg_ns=$best; rg_peak=$peak
  velormi_pass "$VELORMI" NEW.SEL; v_ns=$best; v_peak=$peak
  counts=$(tr -d '\r' <"$WORK/out.txt" | grep -E 'paragraphs searched|matches found' | tr '\n' ' ')
  report "grep -c -F" "$grep_ns" "$grep_peak"
  report "rg -c -F" "$rg_ns" "$rg_peak"
  report "velormi full pass" "$v_ns" "$v_peak"
  echo "           velormi: ${counts}(grep: $grep_count lines)"

  if [ -n "${REFERENCE:-}" ]; then
    cp "$WORK/out.txt" "$WORK/new_out.txt"
    velormi_pass "$REFERENCE" OLD.SEL
    report "reference velormi" "$best" "$peak"
    if cmp -s "$(selections NEW.SEL)" "$(selections OLD.SEL)" && cmp -s "$WORK/new_out.txt" "$WORK/out.txt"; then
      echo "           selections file and output: identical to the reference ($(stat -c %s "$(selections NEW.SEL)") bytes)"
    else
      echo "compare.sh: the selections file or the output differs from the reference" >&2
      exit 1
    fi
  fi
done
