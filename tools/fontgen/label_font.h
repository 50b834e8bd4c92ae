// A 5-row pixel font for the labels of the key-cap glyphs and the codes on the glyph sheet.
#pragma once

#include <string_view>

#include "bitmap.h"

namespace fontgen {

constexpr int kLabelRows = 5;

// Width in columns of text drawn in the label font (one blank column between characters).
int label_width(std::string_view text);

// Draws text with its top-left pixel at (x, y); characters the font lacks are left out.
void draw_label(Bitmap& b, int x, int y, std::string_view text);

// The same for any pixel sink: put(x, y) is called for every ink pixel.
template <typename Put>
void draw_label_with(Put put, int x, int y, std::string_view text);

// One character's picture: rows of '#' (ink) and '.' (paper), all of the same width.
struct LabelChar {
  char c;
  const char* rows[kLabelRows];
};
const LabelChar* find_label_char(char c);

template <typename Put>
void draw_label_with(Put put, int x, int y, std::string_view text) {
  for (char c : text) {
    const LabelChar* lc = find_label_char(c);
    if (!lc) continue;
    int w = 0;
    for (int r = 0; r < kLabelRows; ++r) {
      w = 0;
      for (const char* p = lc->rows[r]; *p; ++p, ++w)
        if (*p == '#') put(x + w, y + r);
    }
    x += w + 1;
  }
}

}  // namespace fontgen
