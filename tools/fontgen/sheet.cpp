// Draws the sheet in RGB and writes it with libpng: two blocks of 16 by 16 cells, Roman above Tamil.
#include "sheet.h"

#include <png.h>

#include <cstdio>
#include <vector>

#include "label_font.h"

namespace fontgen {

namespace {

// Paints both fonts into one RGB picture in memory at single size, then enlarges it while writing
// the PNG by repeating pixels across and rows down. Within a block the high hex digit of a code
// picks the cell's row and the low digit its column. Each glyph lies on a tinted field as wide as
// its bitmap, so blank columns at its sides stay visible.
struct Rgb {
  uint8_t r, g, b;
};

constexpr Rgb kPaper{255, 255, 255}, kInk{0, 0, 0}, kField{255, 244, 196}, kRule{200, 200, 200},
    kCode{90, 90, 160};
// Glyphs start 4 columns into the cell, so the widest ends at column 46 and leaves 5 free before
// the next rule.
constexpr int kCellWidth = 52;   // the widest glyph is 43 columns
constexpr int kCellHeight = 36;  // code label, a gap, the 24 glyph rows and a margin
constexpr int kTitleHeight = 12;
constexpr int kBlockHeight = kTitleHeight + 16 * kCellHeight;

struct Image {
  int width, height;
  std::vector<Rgb> px;
  Image(int w, int h) : width(w), height(h), px(static_cast<size_t>(w) * h, kPaper) {}
  void set(int x, int y, Rgb c) {
    // Pixels outside the picture are ignored, so the drawing code needs no clipping of its own.
    if (x >= 0 && x < width && y >= 0 && y < height) px[static_cast<size_t>(y) * width + x] = c;
  }
};

void draw_block(Image& img, int top, const char* title, const FontGlyphs& glyphs) {
  draw_label_with([&](int x, int y) { img.set(x, y, kInk); }, 4, top + 3, title);
  top += kTitleHeight;
  for (int code = 0; code < 256; ++code) {
    // Code 0x9C falls in column 12 and row 9, so its cell starts at x 624 and 324 rows below the
    // title strip.
    const int x0 = (code % 16) * kCellWidth, y0 = top + (code / 16) * kCellHeight;
    for (int x = 0; x < kCellWidth; ++x) img.set(x0 + x, y0, kRule);
    for (int y = 0; y < kCellHeight; ++y) img.set(x0, y0 + y, kRule);
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02X", code);
    draw_label_with([&](int x, int y) { img.set(x, y, kCode); }, x0 + 3, y0 + 3, hex);
    const Bitmap& b = glyphs[code];
    const int gx = x0 + 4, gy = y0 + 10;
    for (int y = 0; y < kRows; ++y)
      for (int x = 0; x < b.width; ++x) img.set(gx + x, gy + y, b.at(x, y) ? kInk : kField);
  }
}

}  // namespace

bool write_sheet(const std::string& path, const FontGlyphs& roman, const FontGlyphs& tamil, int scale) {
  Image img(16 * kCellWidth + 1, 2 * kBlockHeight + 1);
  draw_block(img, 0, "ROMAN", roman);
  draw_block(img, kBlockHeight, "TAMIL", tamil);

  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back here with a nonzero value, which leads to the cleanup
  // and a false result.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, img.width * scale, img.height * scale, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<uint8_t> row(static_cast<size_t>(img.width) * scale * 3);
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width * scale; ++x) {
      // At scale 3, output columns 0 to 2 read picture column 0 and columns 3 to 5 read column 1.
      const Rgb c = img.px[static_cast<size_t>(y) * img.width + x / scale];
      row[x * 3] = c.r, row[x * 3 + 1] = c.g, row[x * 3 + 2] = c.b;
    }
    for (int k = 0; k < scale; ++k) png_write_row(png, row.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  // Buffered data may reach the disk only on closing, so a full disk can first show up here.
  return std::fclose(f) == 0;
}

}  // namespace fontgen
