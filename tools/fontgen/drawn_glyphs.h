// Glyphs fontgen draws itself instead of converting: the Roman symbols (broken bar, circled c, large ring,
// ornament, section mark, small low digits, pair of rings, thick bottom bar), the 3-column glyph that
// stands for no character, and the Tamil font's 9-column bar on row 22.
#pragma once

#include <cstdint>

#include "bitmap.h"

namespace fontgen {

enum class Drawn : uint8_t {
  kBrokenBar,
  kCircledC,
  kLargeRing,
  kOrnament,
  kSectionMark,
  kLowTwo,
  kLowThree,
  kLowFour,
  kRingPair,
  kBottomBar,
  kNoCharacter,
  kLowBar,
};

// The picture, width columns wide (the width table's width for the code it serves).
Bitmap draw_glyph(Drawn which, int width);

}  // namespace fontgen
