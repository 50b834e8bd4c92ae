#!/usr/bin/env bash
# The viewer's full pass and tamilgrep against grep and ripgrep, in one run, on the same generated corpus files.
#
# For each generated corpus size, for a rare and a common word, and then the same for the real-text collection of
# bench/real_corpus.sh (aspell-ta's words, Romanized by tamilconv) as large as the largest, it runs, best of RUNS
# (the programs taking turns), on all the cores (or those of CORES) and on one (taskset to the first of them):
#   velormi  a headless search for the word, then the save dialog, which reads, converts and matches every
#            paragraph of the collection and writes the matches to a selections file;
#   grep -c -F and rg -c -F of the word on the same file;
# and prints seconds, MB/s, the ratios to grep's and rg's times on the same cores, and peak memory (maximum
# resident set, from /usr/bin/time -v).
#
# Then tamilgrep -c of the common word against grep -c -F and rg -c -F, on all the cores (or those of CORES) and on one (taskset
# to the first of them): on the largest corpus file, and on the same bytes split into SMALL_FILES files at line
# ends (all three given the same file names); the ratio is to grep on the same cores, and "per file" is what a
# file costs beyond its bytes: (time over the small files - time over the one file) / SMALL_FILES.
#
# Usage: bash bench/compare.sh [SIZE_MB ...]          (default: 32 256)
# Environment:
#   BUILD=dir        the build folder (default build/, configured with -DKV_BUILD_BENCH=ON and built here)
#   CORPUS_DIR=dir   where the corpus files are kept between runs (default: a new temporary folder, removed)
#   RARE_WORD=text, COMMON_WORD=text            the words searched in the generated corpus (default "naan
#                    thamizh", in about 1% of its paragraphs, and thamizh, in 25%); WORD is the common word too
#   REAL_RARE_WORD=text, REAL_COMMON_WORD=text  the same for the real-text collection (default adhirshdavasam,
#                    "luck", in about 1% of its paragraphs, and agam, in 30%)
#   RUNS=n           timed runs per program (default 3)
#   CORES=list       run every program under taskset -c list (for example 0,1 for two cores)
#   REFERENCE=path   another velormi (for example a build of an earlier commit): it runs the same pass, and its
#                    selections file and counts must be byte for byte the same
#   SMALL_FILES=n    how many files the largest corpus is split into for the many-files runs (default 20000)
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
BUILD=${BUILD:-$ROOT/build}
RARE_WORD=${RARE_WORD:-naan thamizh}
COMMON_WORD=${COMMON_WORD:-${WORD:-thamizh}}
REAL_RARE_WORD=${REAL_RARE_WORD:-adhirshdavasam}
REAL_COMMON_WORD=${REAL_COMMON_WORD:-agam}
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
cmake --build "$BUILD" -j "$(nproc)" --target corpus_gen velormi tamilgrep tamilconv >/dev/null
VELORMI=$BUILD/src/viewer/velormi
TAMILGREP=$BUILD/tools/tamilgrep/tamilgrep
TAMILCONV=$BUILD/tools/tamilconv/tamilconv
SMALL_FILES=${SMALL_FILES:-20000}

if [ -n "${CORPUS_DIR:-}" ]; then
  mkdir -p "$CORPUS_DIR"
  WORK=$CORPUS_DIR
else
  WORK=$(mktemp -d)
  trap 'rm -rf "$WORK"' EXIT
fi

PIN=()
[ -n "${CORES:-}" ] && PIN=(taskset -c "$CORES")
# One core: the first of those the runs may use.
ONE_CORE=$(taskset -pc $$ | sed 's/.*: //; s/[,-].*//')
[ -n "${CORES:-}" ] && ONE_CORE=${CORES%%[,-]*}

# once NAME COMMAND...: one timed run of COMMAND; the best wall time of NAME's runs so far in nanoseconds into
# best_ns[NAME], the peak memory of this one into peak_kb[NAME], its output into $WORK/out.txt and $WORK/NAME.out.
# $fresh, when set, names a file removed before the run (a selections file, so no overwrite question), in both
# cases: the host creates a new file under the lower-case form of its DOS name, an older build under the name.
fresh=""
declare -A best_ns peak_kb
once() {
  local name=$1 start end
  shift
  [ -z "$fresh" ] || rm -f "$fresh" "$(dirname "$fresh")/$(basename "$fresh" | tr 'A-Z' 'a-z')"
  start=$(date +%s%N)
  "${PIN[@]}" /usr/bin/time -v -o "$WORK/time.txt" "$@" >"$WORK/out.txt" 2>"$WORK/err.txt" || {
    echo "compare.sh: failed: $*" >&2; cat "$WORK/err.txt" >&2; exit 1; }
  end=$(date +%s%N)
  local t=$(( end - start ))
  if [ -z "${best_ns[$name]:-}" ] || [ "$t" -lt "${best_ns[$name]}" ]; then best_ns[$name]=$t; fi
  peak_kb[$name]=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$WORK/time.txt")
  cp "$WORK/out.txt" "$WORK/$name.out"
}

# run COMMAND...: RUNS runs one after another; the best wall time into $best, the peak memory of the last into
# $peak.
run() {
  unset 'best_ns[run]'
  for _ in $(seq "$RUNS"); do once run "$@"; done
  best=${best_ns[run]}
  peak=${peak_kb[run]}
}

# velormi_pass NAME BINARY SELECTIONS: one headless pass run in $WORK, where the selections file is written.
velormi_pass() {
  fresh=$WORK/$3
  once "$1" env -C "$WORK" "$2" --headless "--keys=$WORD{Enter}{ahead}{Esc}$3{Enter}{Esc}" "$CORPUS" VGA
  fresh=""
}

# report NAME NANOSECONDS PEAK: one row, with the ratios to grep's and rg's times in grep_ns and rg_ns.
report() {
  local mbs seconds vs_grep vs_rg
  mbs=$(awk -v b="$bytes" -v t="$2" 'BEGIN { printf "%.0f", b / 1048576 / (t / 1e9) }')
  seconds=$(awk -v t="$2" 'BEGIN { print t / 1e9 }')
  vs_grep=$(awk -v g="$grep_ns" -v t="$2" 'BEGIN { printf "%.2f", g / t }')
  vs_rg=$(awk -v g="$rg_ns" -v t="$2" 'BEGIN { printf "%.2f", g / t }')
  printf '%-12s %-6s %-16s %-20s %8.3f %7s %8s %6s %10s\n' "$label" "$cores" "$WORD" "$1" "$seconds" "$mbs" \
    "$vs_grep" "$vs_rg" "$3"
}

# compare_velormi: grep, rg and velormi's full pass for $WORD over $CORPUS, on all the cores (or those of CORES)
# and on one; with REFERENCE, the reference build too, whose selections file and output must be the same. The
# programs take turns, RUNS rounds of one run each, so that a machine whose speed drifts (a shared host) moves
# them alike.
compare_velormi() {
  bytes=$(stat -c %s "$CORPUS")
  cat "$CORPUS" >/dev/null  # the file in the page cache for every program alike
  for cores in all one; do
    local saved_pin=("${PIN[@]}")
    [ "$cores" = one ] && PIN=(taskset -c "$ONE_CORE")
    unset 'best_ns[grep]' 'best_ns[rg]' 'best_ns[velormi]' 'best_ns[reference]'
    for _ in $(seq "$RUNS"); do
      once grep grep -c -F "$WORD" "$CORPUS"
      once rg rg -c -F "$WORD" "$CORPUS"
      velormi_pass velormi "$VELORMI" NEW.SEL
      [ -z "${REFERENCE:-}" ] || velormi_pass reference "$REFERENCE" OLD.SEL
    done
    grep_ns=${best_ns[grep]}
    rg_ns=${best_ns[rg]}
    local counts
    counts=$(tr -d '\r' <"$WORK/velormi.out" | grep -E 'paragraphs searched|matches found' | tr '\n' ' ')
    report "grep -c -F" "$grep_ns" "${peak_kb[grep]}"
    report "rg -c -F" "$rg_ns" "${peak_kb[rg]}"
    report "velormi full pass" "${best_ns[velormi]}" "${peak_kb[velormi]}"
    echo "             velormi: ${counts}(grep: $(cat "$WORK/grep.out") lines)"
    if [ -n "${REFERENCE:-}" ]; then
      report "reference velormi" "${best_ns[reference]}" "${peak_kb[reference]}"
      local new_sel=$WORK/new.sel old_sel=$WORK/old.sel
      [ -f "$new_sel" ] || new_sel=$WORK/NEW.SEL
      [ -f "$old_sel" ] || old_sel=$WORK/OLD.SEL
      if cmp -s "$new_sel" "$old_sel" && cmp -s "$WORK/velormi.out" "$WORK/reference.out"; then
        echo "             selections file and output: identical to the reference ($(stat -c %s "$new_sel") bytes)"
      else
        echo "compare.sh: the selections file or the output differs from the reference" >&2
        exit 1
      fi
    fi
    PIN=("${saved_pin[@]}")
  done
}

echo "cores: $(nproc)${CORES:+ (pinned to $CORES)}; one core is core $ONE_CORE   runs: best of $RUNS"
printf '%-12s %-6s %-16s %-20s %8s %7s %8s %6s %10s\n' corpus cores word program seconds MB/s "vs grep" "vs rg" \
  "peak KB"
for size in "${SIZES[@]}"; do
  CORPUS=$WORK/corpus$size.txt
  [ -f "$CORPUS" ] || "$BUILD/bench/corpus_gen" "$size" "$CORPUS"
  label="gen ${size}MB"
  for WORD in "$RARE_WORD" "$COMMON_WORD"; do compare_velormi; done
done
# The real-text collection, as large as the largest generated one.
CORPUS=$WORK/real${SIZES[-1]}.txt
[ -f "$CORPUS" ] || bash bench/real_corpus.sh "$TAMILCONV" "${SIZES[-1]}" "$CORPUS"
label="real ${SIZES[-1]}MB"
for WORD in "$REAL_RARE_WORD" "$REAL_COMMON_WORD"; do compare_velormi; done
WORD=$COMMON_WORD

# tamilgrep against grep and rg: the largest corpus as one file and split into SMALL_FILES files, on all the cores
# and on one.
LARGEST=$WORK/corpus${SIZES[-1]}.txt
SMALL_DIR=$WORK/small${SIZES[-1]}x$SMALL_FILES
if [ ! -d "$SMALL_DIR" ]; then
  mkdir -p "$SMALL_DIR.part"
  split -n "l/$SMALL_FILES" -a 6 -d --additional-suffix=.txt "$LARGEST" "$SMALL_DIR.part/f"
  mv "$SMALL_DIR.part" "$SMALL_DIR"
fi
SMALL=("$SMALL_DIR"/f*.txt)
bytes=$(stat -c %s "$LARGEST")
cat "$LARGEST" "${SMALL[@]}" >/dev/null

# tg_report INPUT CORES NAME NANOSECONDS PEAK: one row; the ratio is to grep's time in grep_ns.
tg_report() {
  local mbs ratio
  mbs=$(awk -v b="$bytes" -v t="$4" 'BEGIN { printf "%.0f", b / 1048576 / (t / 1e9) }')
  ratio=$(awk -v g="$grep_ns" -v t="$4" 'BEGIN { printf "%.2f", g / t }')
  printf '%-16s %-6s %-16s %9.3f %10s %9s %12s\n' "$1" "$2" "$3" "$(awk -v t="$4" 'BEGIN { print t / 1e9 }')" \
    "$mbs" "$ratio" "$5"
}

echo
echo "tamilgrep -c $WORD: ${SIZES[-1]} MB as one file and as $SMALL_FILES files; one core is core $ONE_CORE"
printf '%-16s %-6s %-16s %9s %10s %9s %12s\n' input cores program seconds MB/s "vs grep" "peak KB"
declare -A one_file_ns
for cores in all one; do
  SAVED_PIN=("${PIN[@]}")
  [ "$cores" = one ] && PIN=(taskset -c "$ONE_CORE")
  for input in "one file" "$SMALL_FILES files"; do
    if [ "$input" = "one file" ]; then files=("$LARGEST"); else files=("${SMALL[@]}"); fi
    run grep -c -F "$WORD" "${files[@]}"; grep_ns=$best; grep_peak=$peak
    grep_total=$(awk -F: '{ s += $NF } END { print s }' "$WORK/out.txt")
    run rg -c -F "$WORD" "${files[@]}"; rg_ns=$best; rg_peak=$peak
    run "$TAMILGREP" -c "$WORD" "${files[@]}"; tg_ns=$best; tg_peak=$peak
    tg_total=$(awk -F: '{ s += $NF } END { print s }' "$WORK/out.txt")
    tg_report "$input" "$cores" "grep -c -F" "$grep_ns" "$grep_peak"
    tg_report "$input" "$cores" "rg -c -F" "$rg_ns" "$rg_peak"
    tg_report "$input" "$cores" "tamilgrep -c" "$tg_ns" "$tg_peak"
    echo "                        tamilgrep: $tg_total paragraphs matched (grep: $grep_total lines)"
    if [ "$input" = "one file" ]; then
      one_file_ns[$cores.grep]=$grep_ns; one_file_ns[$cores.rg]=$rg_ns; one_file_ns[$cores.tg]=$tg_ns
    else
      per_file() { awk -v s="$1" -v o="$2" -v n="$SMALL_FILES" 'BEGIN { printf "%.1f", (s - o) / n / 1000 }'; }
      echo "                        per file (us): grep $(per_file "$grep_ns" "${one_file_ns[$cores.grep]}")," \
        "rg $(per_file "$rg_ns" "${one_file_ns[$cores.rg]}")," \
        "tamilgrep $(per_file "$tg_ns" "${one_file_ns[$cores.tg]}")"
    fi
  done
  PIN=("${SAVED_PIN[@]}")
done
