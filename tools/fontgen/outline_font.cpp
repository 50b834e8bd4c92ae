// The FreeType/HarfBuzz side of fontgen. A horizontal squeeze is a narrower character width at the same
// height (FT_Set_Char_Size with two sizes), so the glyph is rasterised at the size it is drawn at; nothing is
// ever cropped or scaled as a bitmap.
#include "outline_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace fontgen {

// Shapes text, rasterises the shaped glyphs onto an oversized canvas and copies the ink into a
// bitmap of the requested width. render_text works by trial: it starts at the nominal size, goes
// down one pixel per em at a time until the rows fit, then narrows the horizontal size until the
// columns fit, rendering from the outlines each time. The face is shared by all these trials, and
// render_canvas sets its size anew on each call. The struct owns the FreeType library and face,
// from open_outline_font until close_outline_font.
struct OutlineFont {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  // The nominal size. render_text starts from it for each glyph and lowers only its own copy, so
  // one shrunk glyph does not shrink the next.
  int ppem = 0;
  Rasterising rasterising;
};

OutlineFont* open_outline_font(const std::string& path, int ppem, Rasterising rasterising) {
  auto* font = new OutlineFont;
  font->ppem = ppem;
  font->rasterising = rasterising;
  // The short circuit ensures that the face is opened only with a working library. Face index 0
  // takes the first face in the file.
  if (FT_Init_FreeType(&font->library) != 0 || FT_New_Face(font->library, path.c_str(), 0, &font->face) != 0) {
    std::fprintf(stderr, "fontgen: cannot open the font %s\n", path.c_str());
    std::exit(1);
  }
  return font;
}

void close_outline_font(OutlineFont* font) {
  // The face goes first, because closing the library also destroys the faces still open in it.
  FT_Done_Face(font->face);
  FT_Done_FreeType(font->library);
  delete font;
}

namespace {

// A canvas wide enough for any shaped run, with the pen starting well inside it.
constexpr int kCanvasWidth = 256;
constexpr int kCanvasOrigin = 64;
// Glyph row 0 is therefore stored in canvas row 16, and the 56 canvas rows cover glyph rows -16 to
// 39.
constexpr int kCanvasTop = -16;  // canvas row 0 is glyph row -16, so ink above the cell is seen
constexpr int kCanvasRows = kRows + 32;

struct Canvas {
  std::vector<uint8_t> px = std::vector<uint8_t>(kCanvasWidth * kCanvasRows, 0);
  // The bounds start inside out so that the first ink pixel sets the columns; max_x staying at -1
  // is also the test for an empty canvas.
  int min_x = kCanvasWidth, max_x = -1, min_row = kRows, max_row = -1;  // ink bounds, rows in glyph rows

  void ink(int x, int row) {
    const int y = row - kCanvasTop;
    if (x < 0 || x >= kCanvasWidth || y < 0 || y >= kCanvasRows) return;
    px[y * kCanvasWidth + x] = 1;
    min_x = std::min(min_x, x);
    max_x = std::max(max_x, x);
    min_row = std::min(min_row, row);
    max_row = std::max(max_row, row);
  }
  bool empty() const { return max_x < 0; }
  int ink_width() const { return empty() ? 0 : max_x - min_x + 1; }
};

// Renders text at ppem with the horizontal size scaled by x_scale (1.0 none).
Canvas render_canvas(OutlineFont* font, const std::u32string& text, int ppem, double x_scale) {
  // Sizes are in 64ths of a point, and at 72 dpi a point is one pixel. 20 pixels per em gives
  // 1280, and a scale of 0.9 gives a width of 1152.
  const FT_F26Dot6 height = ppem * 64;
  const auto width = static_cast<FT_F26Dot6>(height * x_scale + 0.5);
  FT_Set_Char_Size(font->face, width, height, 72, 72);

  // The same load flags for the advances HarfBuzz reads as for the pictures, so unhinted pictures get unhinted
  // positions.
  const Rasterising& style = font->rasterising;
  const FT_Int32 load = style.hinted ? FT_LOAD_TARGET_MONO : FT_LOAD_NO_HINTING | FT_LOAD_TARGET_NORMAL;
  hb_font_t* hb_font = hb_ft_font_create_referenced(font->face);
  hb_ft_font_set_load_flags(hb_font, load);
  hb_buffer_t* buffer = hb_buffer_create();
  // Without this flag, shaping a lone vowel sign could add a dotted circle, which would count as
  // ink and widen the glyph.
  hb_buffer_set_flags(buffer, HB_BUFFER_FLAG_DO_NOT_INSERT_DOTTED_CIRCLE);
  for (char32_t c : text) hb_buffer_add(buffer, c, 0);
  // hb_buffer_add does not set the content type, and guessing the script and direction requires
  // it.
  hb_buffer_set_content_type(buffer, HB_BUFFER_CONTENT_TYPE_UNICODE);
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(hb_font, buffer, nullptr, 0);

  unsigned count = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
  Canvas canvas;
  int pen_x = 0, pen_y = 0;  // 26.6
  for (unsigned i = 0; i < count; ++i) {
    // After shaping, codepoint holds a glyph index of the font, no longer a character.
    if (FT_Load_Glyph(font->face, info[i].codepoint, FT_LOAD_RENDER | load) != 0) continue;
    const FT_GlyphSlot slot = font->face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    // Adding 32 before dividing by 64 rounds to the nearest pixel: a pen at 700 gives 732 / 64 =
    // 11. Vertical values count upwards from the baseline while rows count downwards, hence the
    // subtractions in gy.
    const int gx = kCanvasOrigin + (pen_x + pos[i].x_offset + 32) / 64 + slot->bitmap_left;
    const int gy = kBaseline - (pen_y + pos[i].y_offset + 32) / 64 - slot->bitmap_top;
    for (unsigned r = 0; r < bm.rows; ++r)
      for (unsigned c = 0; c < bm.width; ++c) {
        // The cast keeps the product signed, because pitch can be negative for bitmaps stored
        // bottom row first.
        const uint8_t* row = bm.buffer + static_cast<long>(r) * bm.pitch;
        // Monochrome rows pack eight pixels to a byte, leftmost in the top bit: column 10 is bit
        // 0x20 of byte 1.
        const bool on = bm.pixel_mode == FT_PIXEL_MODE_MONO ? (row[c / 8] & (0x80 >> (c % 8))) != 0
                                                             : row[c] >= (style.hinted ? 128 : style.threshold);
        if (on) canvas.ink(gx + static_cast<int>(c), gy + static_cast<int>(r));
      }
    // Advances are summed unrounded, so rounding errors do not build up along the run.
    pen_x += pos[i].x_advance;
    pen_y += pos[i].y_advance;
  }
  hb_buffer_destroy(buffer);
  hb_font_destroy(hb_font);
  return canvas;
}

// An empty canvas counts as fitting, so a space is not shrunk.
bool fits_rows(const Canvas& c) { return c.empty() || (c.min_row >= 0 && c.max_row < kRows); }

}  // namespace

Bitmap render_text(OutlineFont* font, const std::u32string& text, int width, FitNote* note, Placement placement) {
  FitNote local;
  FitNote& fit = note ? *note : local;
  int ppem = font->ppem;
  Canvas canvas = render_canvas(font, text, ppem, 1.0);
  while (!fits_rows(canvas) && ppem > 8) canvas = render_canvas(font, text, --ppem, 1.0);
  fit.ppem = ppem;
  fit.shrunk = ppem < font->ppem;
  // Taken after the row fit but before any squeeze, so the report shows the width that made
  // squeezing necessary.
  fit.ink_width = canvas.ink_width();
  double x_scale = 1.0;
  while (canvas.ink_width() > width && x_scale > 0.2) {
    // Ink of 30 columns for a width of 24 gives a scale of 0.8; if that still renders 25 columns,
    // the next is 0.768. The fixed step of 0.01 guarantees progress where the ratio alone would
    // change little.
    x_scale = std::min(x_scale - 0.01, x_scale * width / canvas.ink_width());
    canvas = render_canvas(font, text, ppem, x_scale);
    fit.squeezed = true;
  }
  // Either loop may stop at its limit without a fit, so both conditions are tested again.
  if (canvas.ink_width() > width || !fits_rows(canvas)) {
    std::fprintf(stderr, "fontgen: cannot fit U+%04X into %d columns and 24 rows\n", unsigned(text[0]), width);
    std::exit(1);
  }
  Bitmap b(width);
  if (canvas.empty()) return b;
  const int room = width - canvas.ink_width();
  // With 3 spare columns, centring puts 1 on the left and 2 on the right.
  const int left = placement == Placement::kLeft ? 0 : placement == Placement::kRight ? room : room / 2;
  for (int row = 0; row < kRows; ++row)
    for (int x = canvas.min_x; x <= canvas.max_x; ++x)
      if (canvas.px[(row - kCanvasTop) * kCanvasWidth + x]) b.set(left + x - canvas.min_x, row);
  return b;
}

}  // namespace fontgen

#include FT_SFNT_NAMES_H
#include <ft2build.h>

namespace fontgen {

std::string font_copyright(OutlineFont* font) {
  const FT_UInt count = FT_Get_Sfnt_Name_Count(font->face);
  for (FT_UInt i = 0; i < count; ++i) {
    FT_SfntName name;
    if (FT_Get_Sfnt_Name(font->face, i, &name) != 0 || name.name_id != 0) continue;
    std::string text;
    const bool wide = name.platform_id == 3 || name.platform_id == 0;  // UTF-16BE
    // In two-byte text the low byte comes second, so reading starts at 1 and steps by 2: the bytes
    // 00 43 give "C".
    for (FT_UInt k = wide ? 1 : 0; k < name.string_len; k += wide ? 2 : 1) {
      const char c = static_cast<char>(name.string[k]);
      // Dropping control characters also removes line breaks, so the notice comes back as a single
      // line.
      if (c >= 32 && c < 127) text += c;
    }
    if (!text.empty()) return text;
  }
  return "(no copyright notice in the font)";
}

}  // namespace fontgen
