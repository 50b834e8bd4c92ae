#!/usr/bin/env bash
# How well Tesseract's OCR reads text drawn with our bitmap fonts, against the outline fonts they are made from.
#
# WORDS real Tamil words, a fixed sample of Debian's aspell-ta word list (`aspell -l ta dump master | aspell -l ta
# expand`), WORDS_PER_LINE to a line, are drawn twice:
#   ours     converted to Romanized by tamilconv (--from=unicode --to=romanized) and drawn by
#            tamilconv --png --scale=SCALE (24 x SCALE pixel rows a line);
#   outline  set by hb-view in the outline font fontgen renders from, at its size in our font times SCALE, and at
#            the same line height as ours (24 x SCALE pixels from one line to the next);
# then both pictures are read by `tesseract --psm 6`, and the character error rate of each reading against the
# words is printed (edit distance in characters over the length of the words; bench/ocr/char_error_rate.py).
# SCRIPT=tamil (the default) draws the words in Tamil script (Lohit Tamil Classical, 20 pixels per em, read as
# Tamil); SCRIPT=roman draws their Romanized spelling as Roman passages (Liberation Sans, 22 pixels per em, read
# as English), for the Roman font.
#
# Usage: bash bench/ocr/compare_ocr.sh          Environment: BUILD (default build/), SCRIPT (tamil), WORDS (2000),
#        WORDS_PER_LINE (6), LINES_PER_PAGE (40), SCALE (3), KEEP=dir keeps the pictures and readings there.
set -euo pipefail
cd "$(dirname "$0")/../.."
ROOT=$(pwd)
BUILD=${BUILD:-$ROOT/build}
WORDS=${WORDS:-2000}
WORDS_PER_LINE=${WORDS_PER_LINE:-6}
SCALE=${SCALE:-3}
# script  outline font                                                          pixels per em  OCR language
case ${SCRIPT:-tamil} in
  tamil) FONT=/usr/share/fonts/truetype/lohit-tamil-classical/Lohit-Tamil-Classical.ttf PPEM=20 OCR=tam ;;
  roman) FONT=/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf          PPEM=22 OCR=eng ;;
  *) echo "compare_ocr.sh: SCRIPT is tamil or roman" >&2; exit 2 ;;
esac

source scripts/packages.sh
bash scripts/deps.sh "${OCR_PACKAGES[@]}"
TAMILCONV=$BUILD/tools/tamilconv/tamilconv
[ -x "$TAMILCONV" ] || cmake --build "$BUILD" --target tamilconv >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The words: Tamil letters only, one of every so many in the sorted list, so the sample spans the alphabet.
aspell -l ta dump master | aspell -l ta expand | tr ' ' '\n' |
  LC_ALL=C.UTF-8 grep -P '^[\x{0B80}-\x{0BFF}]+$' | LC_ALL=C sort -u >"$work/all"
total=$(wc -l <"$work/all")
step=$(( total / WORDS > 0 ? total / WORDS : 1 ))
awk -v step="$step" -v n="$WORDS" 'NR % step == 0 && count < n { print; count++ }' "$work/all" |
  paste -d ' ' $(printf -- '- %.0s' $(seq "$WORDS_PER_LINE")) | sed 's/ *$//' >"$work/words.txt"
if [ "${SCRIPT:-tamil}" = tamil ]; then
  cp "$work/words.txt" "$work/truth.txt"
else
  "$TAMILCONV" --from=unicode --to=romanized "$work/words.txt" >"$work/truth.txt"
fi

# The outline font's own line pitch at that size (two lines less one), and the spacing that makes it ours.
printf 'x\n' >"$work/one"
printf 'x\nx\n' >"$work/two"
height_of() {
  hb-view --font-file="$FONT" --font-size=$(( PPEM * SCALE )) --margin=0 --output-format=png \
    --output-file="$work/pitch.png" --text-file="$1"
  file "$work/pitch.png" | sed -n 's/.*, [0-9]* x \([0-9]*\),.*/\1/p'
}
line_space=$(( 24 * SCALE - ($(height_of "$work/two") - $(height_of "$work/one")) ))

# Pages of LINES_PER_PAGE lines (a picture of every line at once would be too tall for the tools), each drawn
# both ways and read; the readings of the pages are put together in order.
split -l "${LINES_PER_PAGE:-40}" -d -a 3 "$work/truth.txt" "$work/page-"
: >"$work/ours.txt"
: >"$work/outline.txt"
for page in "$work"/page-???; do
  # Ours: Romanized (or, for the Roman font, each line a Roman passage), then drawn with the built-in fonts.
  if [ "${SCRIPT:-tamil}" = tamil ]; then
    "$TAMILCONV" --from=unicode --to=romanized "$page" >"$page.romanized"
  else
    sed 's/^/\\et /' "$page" >"$page.romanized"
  fi
  "$TAMILCONV" --png "$page.ours.png" --scale="$SCALE" "$page.romanized"
  # The outline font at the same size, black on white with a margin.
  hb-view --font-file="$FONT" --font-size=$(( PPEM * SCALE )) --line-space="$line_space" --margin=$(( 8 * SCALE )) \
    --background=ffffff \
    --foreground=000000 --output-format=png --output-file="$page.outline.png" --text-file="$page"
  for name in ours outline; do
    tesseract "$page.$name.png" "$page.$name" -l "$OCR" --psm 6 >/dev/null 2>&1
    cat "$page.$name.txt" >>"$work/$name.txt"
  done
done

printf '%-8s %8s %8s %8s\n' font errors chars CER%
for name in ours outline; do
  read -r errors chars rate < <(python3 bench/ocr/char_error_rate.py "$work/truth.txt" "$work/$name.txt")
  printf '%-8s %8s %8s %8s\n' "$name" "$errors" "$chars" "$rate"
done
if [ -n "${KEEP:-}" ]; then
  mkdir -p "$KEEP" && cp "$work"/page-* "$work"/truth.txt "$work"/ours.txt "$work"/outline.txt "$KEEP"/
fi
