// Screen composition: vertical placement of the windows, the two horizontal offsets, the cursor glyph, and the
// drawing of one line in each window into the line strip. Every line is transliterated anew when it is drawn.
#include "editor/screen.h"

#include <algorithm>
#include <cstring>

#include "core/render/draw.h"
#include "core/render/text_line.h"
#include "core/render/printer.h"
#include "core/render/text_layout.h"
#include "core/translit/composer.h"
#include "core/translit/scanner.h"

namespace editor {
namespace {

constexpr uint16_t kGlyphGapPx = 3;
constexpr uint16_t kTabPx = 64;
constexpr uint8_t kTab = 9;
constexpr uint8_t kUnderscore = 95;

// F1 -udhavi, the arrows, Home, End, PgUp, PgDn, BS, Del, F4, Ins, F7, F6, F2, F8, F3, Esc, as key-cap glyphs.
constexpr char kKeyLegend[] =
    "\x09-udhavi\x18\x19\x1A\x1B\x01\x02\x13\x14 \x08\x11\x16\x1C\x17\x1D\x1E \x12\x1F\x03";

// Distance to the next multiple of 64, from 1 to 64: x = 70 gives 58, and x = 64, already on a
// stop, gives a full 64.
uint16_t tab_advance(uint32_t x) { return kTabPx - x % kTabPx; }

uint8_t* strip_at(Editor& e, uint32_t x) { return e.display.strip.bytes + x; }

// strip_fill over columns x .. x + width - 1, all 24 rows, cut at the strip's right end.
void fill_columns(Editor& e, uint32_t x, uint32_t width, uint8_t value) {
  // Tested before the subtraction below, which would wrap for an x past the strip.
  if (x >= render::kStripWidthCols) return;
  width = std::min<uint32_t>(width, render::kStripWidthCols - x);
  render::strip_fill(strip_at(e, x), width, kRowHeightPx, value, render::kStripStride);
}

void put_glyph(Editor& e, uint32_t x, const render::GlyphEntry& g, bool inverted) {
  const render::GlyphEntry drawn = inverted ? render::invert_glyph(e.display.glyphs, g) : g;
  render::strip_put_glyph(strip_at(e, x), drawn.width_cols, kRowHeightPx, drawn.bitmap, render::kStripStride);
}

// The offset a window takes so that x stays visible.
uint16_t window_offset(const Editor& e, uint32_t x) {
  x = std::min<uint32_t>(x, render::kStripWidthCols);
  const uint16_t w = e.display.screen_width_px;
  // Once x reaches the screen width the window jumps so that x sits 64 columns from the right
  // edge. With w = 640, x = 639 gives 0 and x = 640 gives 64.
  return x < w ? 0 : static_cast<uint16_t>(x - w + 64);
}

// Copies strip columns from `offset` to the row at y and paints the rest of the row in bg.
void show_row(Editor& e, uint32_t x, uint16_t offset, uint16_t y, uint8_t bg) {
  const uint16_t w = e.display.screen_width_px;
  // Columns of the line that are left to show; a line that ends before the offset gives 0, and the
  // whole row is then painted as background.
  const uint32_t v = x > offset ? std::min<uint32_t>(x - offset, w) : 0;
  if (v > 0) {
    render::blit_strip(e.display, strip_at(e, offset), v, kRowHeightPx, 0, y, e.settings.c1, bg,
                       render::kStripStride);
  }
  if (v < w) render::blit_strip(e.display, nullptr, w - v, kRowHeightPx, v, y, e.settings.c1, bg, 0);
}

// An anchor offset of kNone is what marks that there is no selection.
bool has_selection(const Editor& e) { return e.selection.anchor_offset != kNone; }

// Characters of line i that are transliterated: the line, but at most the line buffer's 400.
uint16_t drawn_length(const Document& d, uint16_t line) {
  // The 2 leaves out the line's CR LF.
  const uint16_t length = line_start(d, line + 1) - line_start(d, line) - 2;
  return std::min(length, kLineChars);
}

// The line's glyph codes, zero-terminated, in e.screen.glyphs; returns their count.
// `scan_count` characters are scanned, none read beyond `readable`; the first `code_count_limit` codes composed.
uint16_t compose_line(Editor& e, const uint8_t* text, uint16_t scan_count, uint16_t readable,
                      uint16_t code_count_limit) {
  uint16_t n = translit::romanized_to_codes(text, scan_count, readable, e.screen.codes, kCodeBufferBytes);
  // Cutting the codes before they are composed makes the returned count cover just that prefix,
  // which is how cursor_glyph_index gets Q.
  n = std::min(n, code_count_limit);
  // A new state for each line, starting in Tamil, so no line depends on the passage in which the
  // one before it ended.
  translit::ComposerState state;
  translit::set_tamil_passage(state);
  // One byte of the buffer is held back for the closing zero.
  const uint16_t m = translit::codes_to_glyphs(state, e.screen.codes, n, e.screen.glyphs, kGlyphBufferBytes - 1,
                                               e.display.old_style);
  e.screen.glyphs[m] = 0;
  return m;
}

// Draws the characters as typed, one Roman glyph per byte, so the cursor is found by its column
// rather than by Q. Relies on the cursor line, column and lower offset that redraw_lines has set
// beforehand.
void draw_lower_line(Editor& e, uint16_t line, uint16_t y) {
  const Document& d = *e.document;
  const uint16_t start = line_start(d, line);
  const uint16_t end = line_start(d, line + 1) - 2;
  const bool cursor_line = line == e.screen.cursor_line;
  // Without a selection the anchor is kNone and these bounds mean nothing; has_selection guards
  // their use below.
  const uint16_t lo = std::min(e.selection.anchor_offset, d.cursor);
  const uint16_t hi = std::max(e.selection.anchor_offset, d.cursor);
  uint32_t x = 0;
  for (uint16_t p = start; p < end && x < render::kStripWidthCols; ++p) {
    const uint8_t ch = d.bytes[p];
    const render::GlyphEntry& g = e.display.glyphs.roman[ch];
    uint32_t w = g.width_cols;
    uint32_t a = kGlyphGapPx;
    if (ch == kTab) {
      w = 0;
      a = tab_advance(x);
    }
    const bool highlighted = has_selection(e) && p >= lo && p < hi;
    fill_columns(e, x, a, highlighted ? 0xFF : 0);
    // The bar is the middle column of the 3-column gap before the character. It has to follow the
    // fill above, which would wipe it out.
    if (cursor_line && p - start == e.screen.cursor_column) fill_columns(e, x + 1, 1, 0xFF);
    x += a;
    if (w > 0 && x + w < render::kStripWidthCols) {
      put_glyph(e, x, g, highlighted);
      x += w;
    }
  }
  // At the line's end no character follows to carry the bar, so it gets two columns of its own:
  // one cleared, one filled. Adding them to x makes show_row copy them too.
  if (cursor_line && e.screen.cursor_column == end - start && x + 2 < render::kStripWidthCols) {
    fill_columns(e, x, 1, 0);
    fill_columns(e, x + 1, 1, 0xFF);
    x += 2;
  }
  show_row(e, std::min<uint32_t>(x, render::kStripWidthCols), e.screen.lower_offset_px, y, e.settings.cw2);
}

// The passage marker at g in a zero-terminated glyph line (length 0 for none).
render::PassageMarker marker_at(const uint8_t* g) { return render::passage_marker_at(g, 8); }

// Renders line i of the upper window into the strip; returns its width x. `cursor_glyph` is Q for the cursor
// line. In print mode no cursor and no highlight are drawn.
uint32_t render_upper_line(Editor& e, uint16_t line, int cursor_glyph, bool print_mode) {
  const Document& d = *e.document;
  const uint16_t length = drawn_length(d, line);
  // Overwrites the shared glyph buffer, so anything needed from the previous line's glyphs must be
  // taken before this call. The limit 0xFFFF keeps all the codes.
  compose_line(e, d.bytes + line_start(d, line), length, length, 0xFFFF);
  const uint8_t* g = e.screen.glyphs;
  const bool cursor_line = !print_mode && line == e.screen.cursor_line;
  const bool selection = !print_mode && has_selection(e);
  int q = cursor_glyph;
  // Matches compose_line, which starts its composer in a Tamil passage.
  bool tamil = true;
  uint32_t x = 0;
  for (uint32_t k = 0; g[k] != 0;) {
    // Markers draw nothing. Those before the cursor are counted in Q; one right at the cursor is not, so the
    // bar stays before the glyph that follows it (or at the line's end).
    if (const render::PassageMarker marker = marker_at(g + k); marker.length != 0) {
      tamil = marker.font == render::Font::kTamil;
      k += marker.length;
      if (cursor_line && q > 0) q = std::max(0, q - marker.length);
      continue;
    }
    bool highlighted = false;
    if (selection) {
      const bool after_anchor = line > e.selection.anchor_line ||
                                (line == e.selection.anchor_line && x >= e.selection.anchor_x);
      const bool after_cursor = line > e.screen.cursor_line || (line == e.screen.cursor_line && q <= 0);
      highlighted = after_anchor != after_cursor;
    }
    const uint8_t code = g[k++];
    const render::GlyphEntry& glyph = tamil ? e.display.glyphs.tamil[code] : e.display.glyphs.roman[code];
    uint32_t w = glyph.width_cols;
    uint32_t a = kGlyphGapPx;
    if (code == kTab) {
      w = 0;
      a = tab_advance(x);
    }
    fill_columns(e, x, a, highlighted ? 0xFF : 0);
    if (cursor_line) {
      if (q == 0) {
        // Kept for select_or_copy, which stores it as the anchor's x; the test against anchor_x
        // above compares with the same position, before the gap.
        e.screen.cursor_x = static_cast<uint16_t>(x);
        fill_columns(e, x + 1, 1, 0xFF);
      }
      // Runs on below zero: the bar is drawn once, and q <= 0 goes on marking the glyphs behind
      // the cursor.
      --q;
    }
    x += a;
    if (w > 0 && x + w < render::kStripWidthCols) {
      put_glyph(e, x, glyph, highlighted);
      x += w;
      // Takes back both the gap and the width, so the next glyph starts at the same x: from x = 20
      // with w = 8 it goes 23, 31 and back to 20.
      if (tamil && code == kUnderscore) x -= w + a;
    }
    if (x >= render::kStripWidthCols) break;
  }
  // q is still 0 here when the cursor stands behind the last glyph; had the loop drawn the bar, q
  // would be negative.
  if (cursor_line && q == 0 && x + 2 < render::kStripWidthCols) {
    fill_columns(e, x, 1, 0);
    fill_columns(e, x + 1, 1, 0xFF);
    e.screen.cursor_x = static_cast<uint16_t>(x);
    x += 2;
  }
  return std::min<uint32_t>(x, render::kStripWidthCols);
}

// Q: the glyph codes of the cursor line before the cursor, the codes formed with their following context.
uint16_t cursor_glyph_index(Editor& e) {
  const Document& d = *e.document;
  const uint16_t k = std::min(e.screen.cursor_column, kLineChars);
  if (k == 0) return 0;
  const uint8_t* text = d.bytes + line_start(d, e.screen.cursor_line);
  const uint16_t line_length = drawn_length(d, e.screen.cursor_line);
  // This pass serves to count the codes up to the cursor; its code buffer is overwritten by
  // compose_line below.
  const uint16_t n = translit::romanized_to_codes(text, k, line_length, e.screen.codes, kCodeBufferBytes);
  // Up to 10 characters behind the cursor are scanned as context, within the line: k = 4 in a line
  // of 9 gives 9.
  const uint16_t with_context = std::min<uint16_t>(k + 10, line_length);
  return compose_line(e, text, std::max(with_context, k), line_length, n);
}

// Scrolls the common top line until both `first` and the cursor are in view. Any scroll moves
// every row, so it widens the request to the whole window (off = 0, count = r); otherwise `off` is
// the window row of `first`.
void place_windows(Editor& e, uint16_t& first, uint16_t& count, uint16_t& off) {
  const Document& d = *e.document;
  const uint16_t r = d.rows;
  Screen& s = e.screen;
  // Wraps when `first` is above the top line; the branch below then sets it to 0.
  off = first - s.top_line;
  if (first < s.top_line) {
    s.top_line = first;
    off = 0;
    count = r;
  } else if (first >= s.top_line + r) {
    s.top_line = first - r + 1;
    off = 0;
    count = r;
  }
  // Cuts large counts such as kRedrawToBottom: with r = 10 and off = 3, 100 becomes 7.
  if (count > r - off) count = r - off;
  // The cursor is below the window when the first line under it starts at or before the cursor.
  // The index is held to last_entry near the document's end.
  if (line_start(d, std::min<uint32_t>(s.top_line + r, d.last_entry)) <= d.cursor) {
    off = 0;
    count = r;
    while (line_start(d, std::min<uint32_t>(s.top_line + r, d.last_entry)) <= d.cursor) ++s.top_line;
  }
  if (line_start(d, s.top_line) > d.cursor) {
    off = 0;
    count = r;
    while (line_start(d, s.top_line) > d.cursor) --s.top_line;
  }
  // The top line may have moved, so `first` is derived again from it.
  first = s.top_line + off;
}

void redraw_for_print(Editor& e, uint16_t first, uint16_t count) {
  const Document& d = *e.document;
  for (; count > 0 && first != d.last_entry; ++first, --count) {
    const uint32_t x = render_upper_line(e, first, 0, true);
    // A false result ends the run at once, without drawing the key legend.
    if (!render::print_line(e.display, e.printer, static_cast<uint16_t>(x))) return;
  }
  draw_key_legend(e);
}

}  // namespace

uint16_t window_rows(uint16_t screen_height_px) {
  // One row in both windows takes 2 * 24 = 48 pixels, and 48 more are kept below the windows. A
  // height of 480 gives (480 - 48) / 48 = 9.
  const uint16_t r = screen_height_px > 96 ? (screen_height_px - 48) / 48 : 1;
  return std::min(r, kMaxWindowRows);
}

// Adds up advances without drawing: glyphs 10 and 12 wide give 3 + 10 + 3 + 12 = 28. The sum is
// capped at the strip's width.
uint16_t measure_roman_px(const Editor& e, const uint8_t* text, uint16_t count) {
  uint32_t x = 0;
  for (uint16_t k = 0; k < count && x < render::kStripWidthCols; ++k) {
    x += text[k] == kTab ? tab_advance(x) : kGlyphGapPx;
    x += e.display.glyphs.roman[text[k] == kTab ? kTab : text[k]].width_cols;
  }
  return static_cast<uint16_t>(std::min<uint32_t>(x, render::kStripWidthCols));
}

uint16_t measure_glyphs_px(const Editor& e, const uint8_t* glyphs, uint16_t count) {
  uint32_t x = 0;
  int q = count;
  bool tamil = true;
  for (uint32_t k = 0; q > 0 && glyphs[k] != 0 && x < render::kStripWidthCols;) {
    if (const render::PassageMarker marker = marker_at(glyphs + k); marker.length != 0) {
      tamil = marker.font == render::Font::kTamil;
      k += marker.length;
      // The count includes marker bytes, as Q does, although they add no width. It is signed
      // because a marker may take it below zero.
      q -= marker.length;
      continue;
    }
    const uint8_t code = glyphs[k++];
    --q;
    x += code == kTab ? tab_advance(x) : kGlyphGapPx;
    x += (tamil ? e.display.glyphs.tamil[code] : e.display.glyphs.roman[code]).width_cols;
  }
  return static_cast<uint16_t>(std::min<uint32_t>(x, render::kStripWidthCols));
}

void draw_panel_text(Editor& e, uint16_t y, const char* text, uint16_t cursor, bool transliterate) {
  // Capped before narrowing to 8 bits, or a cursor of 300 would wrap to 44 and put a bar there.
  const uint8_t bar = static_cast<uint8_t>(cursor < render::kNoCursor ? cursor : render::kNoCursor);
  render::draw_text_line(e.display, reinterpret_cast<const uint8_t*>(text), 0, y, e.settings.c1, e.settings.cw3,
                         bar, transliterate);
}

void draw_panel_row(Editor& e, uint16_t y, const char* text, bool transliterate) {
  draw_panel_text(e, y, text, render::kNoCursor, transliterate);
}

void draw_key_legend(Editor& e) { draw_panel_row(e, e.screen.status_y, kKeyLegend, true); }

// Has to run before redraw_lines, which works from the row count and status line position set
// here.
void draw_screen_frame(Editor& e) {
  const uint16_t w = e.display.screen_width_px;
  const uint16_t h = e.display.screen_height_px;
  const uint16_t r = window_rows(h);
  e.document->rows = r;
  e.display.right_edge_px = w;
  e.screen.status_y = h - kRowHeightPx;
  const uint16_t window_px = kRowHeightPx * r;
  render::blit_strip(e.display, nullptr, w, h, 0, 0, 0, 0, 0);
  render::blit_strip(e.display, nullptr, w, window_px, 0, 0, e.settings.c1, e.settings.cw1, 0);
  render::blit_strip(e.display, nullptr, w, window_px, 0, window_px, e.settings.c1, e.settings.cw2, 0);
  // The edges come after the window fills, which would paint over them.
  render::draw_box_edges(e.display, w, window_px, 0, 0, e.settings.c1);
  render::draw_box_edges(e.display, w, window_px, 0, window_px, e.settings.c1);
}

void redraw_lines(Editor& e, uint16_t first, uint16_t count) {
  if (e.printer.print_mode) {
    redraw_for_print(e, first, count);
    return;
  }
  Document& d = *e.document;
  Screen& s = e.screen;
  const uint16_t r = d.rows;
  uint16_t off = 0;
  // May change `first`, `count` and `off`, and has to come before the cursor's place and the
  // offsets are worked out.
  place_windows(e, first, count, off);

  s.cursor_line = line_of(d, d.cursor);
  s.cursor_column = d.cursor - line_start(d, s.cursor_line);
  const uint8_t* line_text = d.bytes + line_start(d, s.cursor_line);

  const uint16_t lower = window_offset(e, measure_roman_px(e, line_text, s.cursor_column));
  // A new offset shifts every row sideways, so the whole window is redrawn even if one line was
  // asked for.
  if (lower != s.lower_offset_px) {
    s.lower_offset_px = lower;
    first = s.top_line;
    count = r;
    off = 0;
  }
  // Leaves the cursor line's glyphs up to the cursor in s.glyphs, which the measuring below reads;
  // the drawing loop then overwrites them, so Q is taken here once.
  const uint16_t q = cursor_glyph_index(e);
  const uint16_t upper = window_offset(e, measure_glyphs_px(e, s.glyphs, q));
  if (upper != s.upper_offset_px) {
    s.upper_offset_px = upper;
    first = s.top_line;
    count = r;
    off = 0;
  }
  uint16_t upper_y = kRowHeightPx * off;
  // The lower window starts r rows down: with r = 9 and off = 2, the upper y is 48 and the lower
  // 216 + 48 = 264.
  uint16_t lower_y = kRowHeightPx * r + kRowHeightPx * off;
  for (; count > 0 && first != d.last_entry; ++first, --count) {
    // Both windows use the one strip, so the lower line is shown on the screen before the upper
    // line is rendered over it.
    draw_lower_line(e, first, lower_y);
    const uint32_t x = render_upper_line(e, first, first == s.cursor_line ? q : 0, false);
    show_row(e, x, s.upper_offset_px, upper_y, e.settings.cw1);
    upper_y += kRowHeightPx;
    lower_y += kRowHeightPx;
  }
  draw_key_legend(e);
}

}  // namespace editor
