// The hand-drawn glyphs: pixel pictures for the small shapes, circles measured from pixel centres for the
// rings. Rows are glyph rows (the baseline is row 17).
#include "drawn_glyphs.h"

#include <cstring>

namespace fontgen {

namespace {

struct Picture {
  Drawn which;
  int top;              // glyph row of the picture's first row
  const char* rows[18];  // '#' ink, '.' paper; ends at the first null row
};

// clang-format off
constexpr Picture kPictures[] = {
  // which               top  rows
  {Drawn::kSectionMark,   2, {".#####..", "##...##.", "##......", ".###....", "##.###..", "##...##.", "##...##.",
                              ".###.##.", "...###..", "....###.", "......##", ".##...##", "..#####.", nullptr}},
  {Drawn::kLowTwo,       12, {".####.", "##..##", "....##", "...##.", "..##..", ".##...", "##....", "######", nullptr}},
  {Drawn::kLowThree,     12, {".####.", "##..##", "....##", "..###.", "....##", "....##", "##..##", ".####.", nullptr}},
  {Drawn::kLowFour,      12, {"...##.", "..###.", ".####.", "##.##.", "######", "...##.", "...##.", "...##.", nullptr}},
};
// clang-format on

void draw_picture(Bitmap& b, const Picture& p) {
  const int left = (b.width - static_cast<int>(std::strlen(p.rows[0]))) / 2;
  for (int r = 0; p.rows[r] != nullptr; ++r)
    for (int c = 0; p.rows[r][c] != 0; ++c)
      if (p.rows[r][c] == '#') b.set(left + c, p.top + r);
}

// Ink where the pixel centre lies between the two radii around (cx, cy).
void draw_ring(Bitmap& b, double cx, double cy, double outer, double inner) {
  for (int y = 0; y < kRows; ++y)
    for (int x = 0; x < b.width; ++x) {
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy, d2 = dx * dx + dy * dy;
      if (d2 <= outer * outer && d2 >= inner * inner) b.set(x, y);
    }
}

void draw_circled_c(Bitmap& b) {
  draw_ring(b, 10.0, 9.0, 9.6, 8.0);
  Bitmap c(b.width);
  draw_ring(c, 10.0, 9.0, 4.8, 3.2);
  for (int y = 0; y < kRows; ++y)
    for (int x = 0; x < b.width; ++x)
      if (c.at(x, y) && !(x >= 11 && y >= 7 && y <= 10)) b.set(x, y);
}

// Three diamonds on a stem with curls at both ends, 35 columns.
void draw_ornament(Bitmap& b) {
  b.fill(2, 9, 31, 1);
  for (int cx : {8, 17, 26})
    for (int i = -4; i <= 4; ++i) {
      const int half = 4 - (i < 0 ? -i : i);
      b.set(cx - half, 9 + i);
      b.set(cx + half, 9 + i);
    }
  b.fill(17, 8, 1, 3);
  draw_ring(b, 2.0, 7.5, 2.2, 1.2);
  draw_ring(b, 33.0, 11.5, 2.2, 1.2);
}

// A 3-column box from row 7 to row 16, centred: the glyph that stands for no character.
void draw_empty_box(Bitmap& b) {
  const int left = (b.width - 3) / 2;
  b.fill(left, 7, 3, 1);
  b.fill(left, 16, 3, 1);
  b.fill(left, 7, 1, 10);
  b.fill(left + 2, 7, 1, 10);
}

}  // namespace

Bitmap draw_glyph(Drawn which, int width) {
  Bitmap b(width);
  for (const Picture& p : kPictures)
    if (p.which == which) draw_picture(b, p);
  switch (which) {
    case Drawn::kBrokenBar:   b.fill(0, 1, 2, 8); b.fill(0, 12, 2, 9); break;
    case Drawn::kCircledC:    draw_circled_c(b); break;
    case Drawn::kLargeRing:   draw_ring(b, width / 2.0, 9.5, 9.4, 7.2); break;
    case Drawn::kOrnament:    draw_ornament(b); break;
    case Drawn::kRingPair:    draw_ring(b, 4.0, 4.5, 3.8, 2.2); draw_ring(b, width - 4.0, 4.5, 3.8, 2.2); break;
    case Drawn::kBottomBar:   b.fill(0, 18, width, 6); break;
    case Drawn::kNoCharacter: draw_empty_box(b); break;
    case Drawn::kLowBar:      b.fill(0, 22, width, 1); break;
    default: break;  // the pixel pictures above
  }
  return b;
}

}  // namespace fontgen
