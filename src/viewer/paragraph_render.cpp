// The paragraph renderer: the paragraph on show laid out line by line into the line strip (Tamil script from
// its codes, with Roman passages in the Roman font, or its raw Roman letters), slanted, then blitted to the
// screen below one another or sent to the selected printer.
#include <algorithm>
#include <cstring>
#include <string>

#include "core/render/draw.h"
#include "core/render/epson.h"
#include "core/render/glyph_tables.h"
#include "core/render/laserjet.h"
#include "core/render/strip.h"
#include "core/render/text_layout.h"
#include "core/translit/composer.h"
#include "viewer/convert.h"
#include "viewer/screens.h"
#include "viewer/slant.h"

namespace viewer {
namespace {

constexpr uint16_t kGlyphGapCols = 3;
constexpr uint16_t kTabCols = 64;
constexpr uint16_t kLinePx = 24;
constexpr uint8_t kTab = 0x09;
constexpr uint8_t kZeroWidthGlyph = '_';  // in the Tamil font the next glyph covers it

bool ends_line(uint8_t byte) { return byte < 0x20 && byte != kTab; }

// Lays out `count` glyph codes into the strip from column 0 and returns the columns used. A glyph that would
// reach the strip's end drops the rest of the line; a glyph code 0 ends it.
uint16_t lay_out(render::Display& d, const uint8_t* glyphs, uint32_t count, render::Font font, bool markers) {
  uint8_t* strip = d.strip.bytes;
  uint32_t column = 0;
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t g = glyphs[i];
    if (g == 0) break;
    if (markers) {
      const render::PassageMarker marker = render::passage_marker_at(glyphs + i, count - i);
      if (marker.length != 0) {
        font = marker.font;
        i += marker.length - 1;
        continue;
      }
    }
    const bool tab = g == kTab;
    const uint32_t advance = tab ? kTabCols - column % kTabCols : kGlyphGapCols;
    const render::GlyphEntry& glyph = render::glyph_lookup(d.glyphs, font, g);
    const uint32_t width = tab ? 0 : glyph.width_cols;
    if (column + advance + width >= render::kStripWidthCols) break;
    render::strip_fill(strip + column, static_cast<uint16_t>(advance), kLinePx, 0, render::kStripStride);
    column += advance;
    if (tab) continue;
    if (width != 0) render::strip_put_glyph(strip + column, static_cast<uint16_t>(width), kLinePx, glyph.bitmap,
                                            render::kStripStride);
    column += width;
    if (font == render::Font::kTamil && g == kZeroWidthGlyph) column -= width + advance;
  }
  return static_cast<uint16_t>(column);
}

}  // namespace

uint8_t render_paragraph(Viewer& v, uint16_t shift, uint16_t line_skip, bool tamil) {
  render::Display& d = v.display;
  const Settings& s = v.settings;
  const uint16_t screen_w = v.layout.width_px;
  const uint16_t status_y = v.layout.status_y_px;
  const bool printing = v.printer.epson_selected || v.printer.laserjet_selected;
  if (printing) line_skip = 0;

  const std::string roman_view = tamil ? std::string() : roman_view_of_paragraph(v);
  const uint8_t* source = tamil ? v.codes.data() : reinterpret_cast<const uint8_t*>(roman_view.data());
  const uint32_t length = tamil ? v.code_count : static_cast<uint32_t>(roman_view.size());
  uint8_t* glyphs = v.glyph_line.data();
  translit::set_tamil_passage(d.composer);

  uint8_t flags = 0;
  uint16_t y = 0;
  uint32_t i = 0;
  while (i < length) {
    while (i < length && ends_line(source[i])) ++i;
    if (i >= length) break;
    uint32_t start = i;
    while (i < length && !ends_line(source[i])) ++i;
    const uint32_t line_length = i - start;
    uint16_t x;
    if (tamil) {
      // The composer's passage state carries from line to line even for lines not shown.
      uint32_t composed = 0;
      for (uint32_t done = 0; done < line_length;) {
        uint16_t piece = static_cast<uint16_t>(std::min<uint32_t>(line_length - done, 0xFFFF));
        uint16_t room = static_cast<uint16_t>(kGlyphCapacity - composed);
        composed += translit::codes_to_glyphs(d.composer, source + start + done, piece, glyphs + composed, room,
                                              s.old_style);
        done += piece;
      }
      if (line_skip != 0) {
        --line_skip;
        continue;
      }
      x = lay_out(d, glyphs, composed, render::Font::kTamil, true);
      if (s.italic) x = static_cast<uint16_t>(x + slant(d.strip.bytes, x, 3, render::kStripStride, render::kStripWidthCols));
      if (x > render::kStripWidthCols) x = render::kStripWidthCols;
    } else {
      if (line_skip != 0) {
        --line_skip;
        continue;
      }
      x = lay_out(d, source + start, line_length, render::Font::kRoman, false);
    }
    if (printing) {
      if (v.printer.epson_selected) render::epson_print_line(*v.m, v.printer, d.strip, x);
      if (v.printer.laserjet_selected) render::laserjet_print_line(*v.m, v.printer, d.strip, x);
      if (v.printer.job_given_up) break;  // Esc at a printer fault: the after-printing prompt comes at once
      continue;
    }
    if (x >= shift && x - shift >= screen_w) {
      x = static_cast<uint16_t>(shift + screen_w - 1);
      flags |= kRenderCut;
    }
    uint16_t drawn = 0;
    if (x > shift) {
      drawn = static_cast<uint16_t>(x - shift);
      render::blit_strip(d, d.strip.bytes + shift, drawn, kLinePx, 0, y, s.c1, s.cw1, render::kStripStride);
    }
    render::blit_strip(d, nullptr, screen_w - drawn, kLinePx, drawn, y, s.c1, s.cw1, 0);
    y = static_cast<uint16_t>(y + kLinePx);
    if (y + kLinePx >= status_y) {
      render::blit_strip(d, nullptr, screen_w, status_y - y, 0, y, s.c1, s.cw1, 0);
      return flags | kRenderFilled;
    }
  }
  if (printing) {
    render::after_print_prompt(d, v.printer, status_line(v));
    return flags;
  }
  if (y < status_y) render::blit_strip(d, nullptr, screen_w, status_y - y, 0, y, s.c1, s.cw1, 0);
  return flags;
}

}  // namespace viewer
