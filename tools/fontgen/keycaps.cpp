// Key caps: a frame two pixels thick from row 2 to row 21 and from column 2 to the cell's width minus 3,
// the label in the 5-row label font on rows 13 to 17 centred between the frame's sides, or a picture
// (arrows, the bent Enter arrow, the two-line letter key).
#include "keycaps.h"

#include <string_view>

#include "label_font.h"
#include "width_tables.h"

namespace fontgen {

namespace {

enum class Cap : uint8_t { kLabel, kLetters, kArrowUp, kArrowDown, kArrowRight, kArrowLeft, kEnter };

struct KeyCap {
  uint8_t code;
  Cap kind;
  const char* label;
};

// clang-format off
constexpr KeyCap kKeyCaps[] = {
  // code kind               label
  {  1, Cap::kLabel,      "HOM"  }, {  2, Cap::kLabel,      "END"  }, {  3, Cap::kLabel,     "ESC"  },
  {  4, Cap::kLetters,    ""     }, {  5, Cap::kLabel,      "0-9"  }, {  6, Cap::kLabel,     "T"    },
  {  7, Cap::kLabel,      "R"    }, {  8, Cap::kLabel,      "BS"   }, {  9, Cap::kLabel,     "F1"   },
  { 10, Cap::kLabel,      "P"    }, { 11, Cap::kLabel,      "E"    }, { 12, Cap::kLabel,     "H"    },
  { 13, Cap::kEnter,      "ENTER"}, { 14, Cap::kLabel,      "L"    }, { 15, Cap::kLabel,     "N"    },
  { 16, Cap::kLabel,      "S"    }, { 17, Cap::kLabel,      "DEL"  }, { 18, Cap::kLabel,     "F8"   },
  { 19, Cap::kLabel,      "PgUp" }, { 20, Cap::kLabel,      "PgDn" }, { 21, Cap::kLabel,     "M"    },
  { 22, Cap::kLabel,      "F4"   }, { 23, Cap::kLabel,      "F7"   }, { 24, Cap::kArrowUp,   ""     },
  { 25, Cap::kArrowDown,  ""     }, { 26, Cap::kArrowRight, ""     }, { 27, Cap::kArrowLeft, ""     },
  { 28, Cap::kLabel,      "INS"  }, { 29, Cap::kLabel,      "F6"   }, { 30, Cap::kLabel,     "F2"   },
  { 31, Cap::kLabel,      "F3"   },
};
// clang-format on

constexpr int kFrameTop = 2, kFrameBottom = 21, kFrameLeft = 2, kFrameThick = 2;
constexpr int kLabelTop = 13;

void draw_frame(Bitmap& b) {
  const int right = b.width - 3;
  b.fill(kFrameLeft, kFrameTop, right - kFrameLeft + 1, kFrameThick);
  b.fill(kFrameLeft, kFrameBottom - kFrameThick + 1, right - kFrameLeft + 1, kFrameThick);
  b.fill(kFrameLeft, kFrameTop, kFrameThick, kFrameBottom - kFrameTop + 1);
  b.fill(right - kFrameThick + 1, kFrameTop, kFrameThick, kFrameBottom - kFrameTop + 1);
}

// Left column that centres text between the frame's inner sides.
int centred_x(const Bitmap& b, std::string_view text) {
  const int inner_left = kFrameLeft + kFrameThick;
  const int inner_width = (b.width - 3 - kFrameThick) - inner_left + 1;
  return inner_left + (inner_width - label_width(text)) / 2;
}

// An upward arrow in the 24-column cell: a triangular head on rows 5-10 over a 2-column shaft to row 18.
void draw_up_arrow(Bitmap& b) {
  for (int i = 0; i < 6; ++i) b.fill(11 - i, 5 + i, 2 + 2 * i, 1);
  b.fill(11, 11, 2, 8);
}

// Turns the picture inside the square 24-column cell: up becomes down, right or left. The frame is
// symmetric, so it maps onto itself.
Bitmap turned(const Bitmap& up, Cap kind) {
  Bitmap out(up.width);
  for (int y = 0; y < kRows; ++y)
    for (int x = 0; x < up.width; ++x) {
      if (!up.at(x, y)) continue;
      if (kind == Cap::kArrowDown) out.set(x, kRows - 1 - y);
      if (kind == Cap::kArrowLeft) out.set(y, x);
      if (kind == Cap::kArrowRight) out.set(kRows - 1 - y, x);
    }
  return out;
}

// The Enter key: a bent arrow (down from the upper right, then left to a head) over the word ENTER.
void draw_enter(Bitmap& b) {
  b.fill(32, 4, 2, 6);    // the arrow's stem, down
  b.fill(13, 8, 21, 2);   // its bar, to the left
  for (int i = 0; i < 4; ++i) b.fill(9 + i, 8 - i, 1, 2 + 2 * i);  // the head, pointing left
  draw_label(b, centred_x(b, "ENTER"), kLabelTop, "ENTER");
}

}  // namespace

Bitmap draw_keycap(uint8_t code, FontKind font) {
  const uint16_t* widths = font == FontKind::kRoman ? kRomanWidths : kTamilWidths;
  Bitmap b(widths[code]);
  if (b.width == 0) return b;  // Roman code 29: nothing to draw
  const KeyCap& cap = kKeyCaps[code - 1];
  draw_frame(b);
  switch (cap.kind) {
    case Cap::kLabel:
      draw_label(b, centred_x(b, cap.label), kLabelTop, cap.label);
      break;
    case Cap::kLetters:
      draw_label(b, centred_x(b, "a-z"), 6, "a-z");
      draw_label(b, centred_x(b, "A-Z"), kLabelTop, "A-Z");
      break;
    case Cap::kArrowUp:
      draw_up_arrow(b);
      break;
    case Cap::kArrowDown:
    case Cap::kArrowRight:
    case Cap::kArrowLeft: {
      Bitmap up(b.width);
      draw_up_arrow(up);
      const Bitmap arrow = turned(up, cap.kind);
      for (size_t i = 0; i < b.px.size(); ++i) b.px[i] |= arrow.px[i];
      break;
    }
    case Cap::kEnter:
      draw_enter(b);
      break;
  }
  return b;
}

}  // namespace fontgen
