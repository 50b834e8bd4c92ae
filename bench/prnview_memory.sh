#!/usr/bin/env bash
# prnview's peak memory and time on 20 MB printer streams: kirnu's own Epson and LaserJet output of the sample,
# repeated (mostly blank paper), and Epson lines of solid ink (every pin of every column), drawn as PNG pages at
# 150 dpi and as one PDF at the printers' resolution. /usr/bin/time reports the maximum resident set size.
# REFERENCE=path/to/prnview measures an earlier build on the same streams too.
# Usage: bash bench/prnview_memory.sh [SIZE_MB]     (the build in build/ is used; scripts/build.sh makes it)
set -euo pipefail
cd "$(dirname "$0")/.."
size_mb=${1:-20}
work=$(mktemp -d /tmp/prnview_memory.XXXXXX)
trap 'rm -rf "$work"' EXIT
kirnu=build/src/editor/kirnu
prnview=build/tools/prnview/prnview
[ -x "$kirnu" ] && [ -x "$prnview" ] || { echo "build first: bash scripts/build.sh" >&2; exit 1; }

# One job on each printer, with an eject after it, then copies until the stream has the size asked for.
"$kirnu" --headless --keys='{Enter}{F7}ee{F7}he{Esc}' --lpt1="$work/job.prn" samples/sample.txt VGA >/dev/null 2>&1
job_bytes=$(stat -c %s "$work/job.prn")
copies=$(( size_mb * 1024 * 1024 / job_bytes + 1 ))
for _ in $(seq "$copies"); do cat "$work/job.prn"; done > "$work/stream.prn"
echo "stream: $(( $(stat -c %s "$work/stream.prn") / 1024 / 1024 )) MB, $copies copies of a $job_bytes-byte job"

measure() {  # NAME COMMAND...
  local name=$1
  shift
  /usr/bin/time -f "%M %e" -o "$work/time.txt" "$@" >/dev/null 2>&1 || true
  read -r kb seconds < "$work/time.txt"
  printf '%-34s peak %7d KB  %6.2f s\n' "$name" "$kb" "$seconds"
}
# Solid ink: 960 columns of all eight pins a line, 24/216 inch apart, so the lines touch.
{
  printf '\x1bL\xc0\x03'
  head -c 960 /dev/zero | tr '\0' '\377'
  printf '\r\x1bJ\x18'
} > "$work/line.prn"
line_bytes=$(stat -c %s "$work/line.prn")
for _ in $(seq $(( size_mb * 1024 * 1024 / line_bytes + 1 ))); do cat "$work/line.prn"; done > "$work/solid.prn"
echo "solid: $(( $(stat -c %s "$work/solid.prn") / 1024 / 1024 )) MB of solid Epson lines"

mkdir -p "$work/png"
for stream in stream solid; do
  echo "-- $stream"
  measure "prnview PNG pages at 150 dpi" "$prnview" --dpi=150 --out="$work/png/p" "$work/$stream.prn"
  echo "  $(ls "$work/png" | wc -l) pages"
  rm -f "$work"/png/*
  measure "prnview --pdf (printers' resolution)" "$prnview" --pdf="$work/out.pdf" "$work/$stream.prn"
  echo "  PDF $(( $(stat -c %s "$work/out.pdf") / 1024 )) KB"
  if [ -n "${REFERENCE:-}" ]; then
    measure "reference PNG pages at 150 dpi" "$REFERENCE" --dpi=150 --out="$work/png/p" "$work/$stream.prn"
    echo "  $(ls "$work/png" | wc -l) pages"
    rm -f "$work"/png/*
  fi
done
