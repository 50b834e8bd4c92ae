#!/usr/bin/env python3
"""Character error rate of an OCR reading against the text it was drawn from.

Usage: char_error_rate.py TRUTH.txt READ.txt
Both files are UTF-8. Each text is normalised (NFC, so a vowel sign in two parts equals its one-part form; the
invisible joiners U+200C and U+200D, which Tesseract writes after a pulli, dropped; runs of white space, line ends
included, become one space) and compared as a whole: the edit distance in characters
(insertions, deletions and substitutions), found within a band around the diagonal wide enough for texts of
similar length, divided by the length of the truth. Prints: errors, truth characters, rate in percent.
"""
import sys
import unicodedata


def normalise(text):
    text = unicodedata.normalize("NFC", text).replace("\u200c", "").replace("\u200d", "")
    return " ".join(text.split())


def banded_distance(a, b, band):
    """Levenshtein distance of a and b, looking only at cells within `band` of the diagonal."""
    n, m = len(a), len(b)
    band = max(band, abs(n - m) + 1)
    big = n + m + 1
    previous = {j: j for j in range(0, min(m, band) + 1)}
    for i in range(1, n + 1):
        current = {}
        lo, hi = max(0, i - band), min(m, i + band)
        for j in range(lo, hi + 1):
            if j == 0:
                current[j] = i
                continue
            cost = 0 if a[i - 1] == b[j - 1] else 1
            current[j] = min(previous.get(j, big) + 1, current.get(j - 1, big) + 1, previous.get(j - 1, big) + cost)
        previous = current
    return previous.get(m, big)


def main():
    truth = normalise(open(sys.argv[1], encoding="utf-8").read())
    read = normalise(open(sys.argv[2], encoding="utf-8", errors="replace").read())
    errors = banded_distance(truth, read, 400)
    print(f"{errors} {len(truth)} {100.0 * errors / max(1, len(truth)):.2f}")


if __name__ == "__main__":
    main()
