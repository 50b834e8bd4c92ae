// Reading text rows off a screenshot of either program: a 24-row line of the picture compared, pixel for pixel,
// with a line strip laid out as draw_text_line lays it out (yellow ink, both programs' default c1, on anything
// else).
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "core/render/display.h"
#include "core/render/glyph_tables.h"
#include "core/render/text_layout.h"
#include "pc/pc.h"

namespace screenshot_test {

constexpr int kVgaStatusY = 456;  // the status line of a 640 x 480 screen; the dialogs draw above it

// The yellow of ink in c1 14.
inline bool is_yellow(const uint8_t* rgb) { return rgb[0] == 255 && rgb[1] == 255 && rgb[2] == 85; }

// A display with the glyph tables, for laying out the lines a screenshot is compared with.
inline std::unique_ptr<render::Display> glyph_display() {
  auto d = std::make_unique<render::Display>();
  render::build_glyph_tables(d->glyphs);
  return d;
}

// Ink pixels of the strip's columns 0 .. width-1 that differ from the picture's yellow, rows y + first_row to
// y + 23 (a prompt panel's rules lie on the first row of some of its rows).
inline int row_mismatches(const pc::Picture& p, const render::LineStrip& strip, uint16_t width, int y,
                          int first_row = 0) {
  int mismatches = 0;
  for (int col = 0; col < width; ++col) {
    for (int row = first_row; row < 24; ++row) {
      const bool ink = (strip.bytes[(row / 8) * render::kStripStride + col] >> (7 - row % 8)) & 1;
      const uint8_t* rgb = &p.rgb[(static_cast<size_t>(y + row) * p.width_px + col) * 3];
      if (ink != is_yellow(rgb)) ++mismatches;
    }
  }
  return mismatches;
}

// Whether the row at y shows all of `text` from x 0, as a prompt row draws it (transliterated or in Roman
// letters); its top pixel row, where a rule may be drawn, is not compared.
inline bool row_shows(const pc::Picture& p, int y, const char* text, bool transliterate) {
  const auto d = glyph_display();
  const uint16_t width =
      render::layout_text_line(*d, reinterpret_cast<const uint8_t*>(text), render::kNoCursor, transliterate);
  return width > 0 && width <= p.width_px && row_mismatches(p, d->strip, width, y, 1) == 0;
}

}  // namespace screenshot_test
