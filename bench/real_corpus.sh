#!/usr/bin/env bash
# A Romanized collection of real Tamil words: Debian's aspell-ta word list (UTF-8), Romanized by our own
# tamilconv --from=unicode --to=romanized, then laid out as paragraphs of CR LF lines with a blank line after
# each. The words are real; their order is not: each is drawn, with a fixed seed, so that the word of rank r in
# the list comes about 1/r as often as the first (as words of running text do), and every run gives the same
# bytes. Used by compare.sh; the output is written where it is asked for and never committed.
#
# Usage: bash bench/real_corpus.sh TAMILCONV SIZE_MB OUT
set -euo pipefail
tamilconv=$1 size_mb=$2 out=$3
list=/usr/share/aspell/ta.cwl.gz
[ -f "$list" ] || { echo "real_corpus.sh: $list is missing (scripts/packages.sh BENCH_PACKAGES: aspell-ta)" >&2; exit 2; }
zcat "$list" | precat | "$tamilconv" --from=unicode --to=romanized - |
  awk -v bytes=$((size_mb * 1048576)) '
    { words[n++] = $0 }
    function draw() {  # a rank from 1/r odds, by a linear congruential generator with a fixed seed
      seed = (seed * 1103515245 + 12345) % 2147483648
      return int(exp(seed / 2147483648 * log(n)))
    }
    END {
      seed = 1; written = 0
      while (written < bytes) {
        lines = 2 + draw() % 4
        for (l = 0; l < lines; l++) {
          count = 4 + draw() % 7; line = ""
          for (w = 0; w < count; w++) line = line (w ? " " : "") words[draw() - 1]
          printf "%s\r\n", line; written += length(line) + 2
        }
        printf "\r\n"; written += 2
      }
    }' >"$out"
