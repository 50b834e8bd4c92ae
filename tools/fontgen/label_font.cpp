// The label font's characters. H, O and M are the shapes of the HOM key cap, which is fixed bit for bit;
// the others follow their style: capitals 3 to 5 columns wide, lower case on the lower four rows.
#include "label_font.h"

#include <cstring>

namespace fontgen {

namespace {

// clang-format off
constexpr LabelChar kLabelChars[] = {
  //  char  row 0     row 1     row 2     row 3     row 4
  {'A', {".#.",    "#.#",    "###",    "#.#",    "#.#"}},
  {'B', {"##.",    "#.#",    "##.",    "#.#",    "##."}},
  {'C', {".##",    "#..",    "#..",    "#..",    ".##"}},
  {'D', {"##.",    "#.#",    "#.#",    "#.#",    "##."}},
  {'E', {"###",    "#..",    "##.",    "#..",    "###"}},
  {'F', {"###",    "#..",    "##.",    "#..",    "#.."}},
  {'G', {".##",    "#..",    "#.#",    "#.#",    ".##"}},
  {'H', {"#.#",    "#.#",    "###",    "#.#",    "#.#"}},
  {'I', {"###",    ".#.",    ".#.",    ".#.",    "###"}},
  {'L', {"#..",    "#..",    "#..",    "#..",    "###"}},
  {'M', {"#...#",  "##.##",  "#.#.#",  "#...#",  "#...#"}},
  {'N', {"#..#",   "##.#",   "#.##",   "#..#",   "#..#"}},
  {'O', {"####",   "#..#",   "#..#",   "#..#",   "####"}},
  {'P', {"##.",    "#.#",    "##.",    "#..",    "#.."}},
  {'R', {"##.",    "#.#",    "##.",    "#.#",    "#.#"}},
  {'S', {".##",    "#..",    ".#.",    "..#",    "##."}},
  {'T', {"###",    ".#.",    ".#.",    ".#.",    ".#."}},
  {'U', {"#.#",    "#.#",    "#.#",    "#.#",    "###"}},
  {'Z', {"###",    "..#",    ".#.",    "#..",    "###"}},
  {'a', {"...",    "##.",    "..#",    "#.#",    "###"}},
  {'g', {"...",    "###",    "#.#",    "###",    "..#"}},  // its tail is the bottom row: no descender room
  {'n', {"...",    "##.",    "#.#",    "#.#",    "#.#"}},
  {'p', {"...",    "##.",    "#.#",    "##.",    "#.."}},
  {'z', {"...",    "###",    ".#.",    "#..",    "###"}},
  {'-', {"...",    "...",    "###",    "...",    "..."}},
  {'0', {"###",    "#.#",    "#.#",    "#.#",    "###"}},
  {'1', {".#",     "##",     ".#",     ".#",     ".#"}},
  {'2', {"##.",    "..#",    ".#.",    "#..",    "###"}},
  {'3', {"##.",    "..#",    ".#.",    "..#",    "##."}},
  {'4', {"#.#",    "#.#",    "###",    "..#",    "..#"}},
  {'5', {"###",    "#..",    "##.",    "..#",    "##."}},
  {'6', {".##",    "#..",    "###",    "#.#",    "###"}},
  {'7', {"###",    "..#",    ".#.",    ".#.",    ".#."}},
  {'8', {"###",    "#.#",    "###",    "#.#",    "###"}},
  {'9', {"###",    "#.#",    "###",    "..#",    "##."}},
};
// clang-format on

}  // namespace

const LabelChar* find_label_char(char c) {
  for (const LabelChar& lc : kLabelChars)
    if (lc.c == c) return &lc;
  return nullptr;
}

int label_width(std::string_view text) {
  int w = 0;
  for (char c : text)
    if (const LabelChar* lc = find_label_char(c)) w += static_cast<int>(std::strlen(lc->rows[0])) + 1;
  return w > 0 ? w - 1 : 0;
}

void draw_label(Bitmap& b, int x, int y, std::string_view text) {
  draw_label_with([&](int px, int py) { b.set(px, py); }, x, y, text);
}

}  // namespace fontgen
