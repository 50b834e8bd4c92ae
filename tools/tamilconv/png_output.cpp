// Each line is laid out into the line strip by render::layout_text_line and its bands copied into the picture.
// Lines end at LF; a CR before it is dropped, as in the programs' CR LF files.
#include "png_output.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <iterator>

#include "core/render/text_layout.h"
#include "host/input_file.h"
#include "host/png_file.h"

namespace tamilconv {

namespace {

constexpr int kExitFileError = 2;  // an input that cannot be read, a picture that cannot be written

constexpr int kMaxPictureSide = 65535;  // a picture's sides are 16-bit

// Ink is stored in bands of 8 rows, kStripStride bytes apart, one byte per column with the top row
// in the high bit: row 10 is in band 1, bit 0x80 >> 2 = 0x20.
bool strip_ink(const render::LineStrip& strip, int col, int row) {
  return (strip.bytes[(row / 8) * render::kStripStride + col] & (0x80 >> (row % 8))) != 0;
}

// A line end closes a line and opens none: "a\n" gives one line, "a\r\n\nb" gives "a", "" and "b".
// Empty lines stay, as each takes its place in the picture; empty text gives no lines.
std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

bool read_all(std::istream& in, std::string& text) {
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

pc::Picture draw_lines_picture(render::Display& d, const std::vector<std::string>& lines, int scale) {
  std::vector<std::vector<uint8_t>> rows;  // one 24 x 1,200 ink map per line
  int width = 1;
  for (const std::string& line : lines) {
    // The strip in d is reused for every line, so its ink is copied out before the next layout.
    // The copy has cols columns, not the full strip.
    const uint16_t cols =
        render::layout_text_line(d, reinterpret_cast<const uint8_t*>(line.c_str()), render::kNoCursor, true);
    width = std::max<int>(width, cols);
    std::vector<uint8_t> ink(static_cast<size_t>(render::kLineHeightPx) * cols);
    for (int row = 0; row < render::kLineHeightPx; ++row)
      for (int col = 0; col < cols; ++col) ink[row * cols + col] = strip_ink(d.strip, col, row);
    rows.push_back(std::move(ink));
  }
  pc::Picture picture;
  // The casts to 16 bits hold only because write_png_output checks both sides first; another
  // caller has to do the same.
  picture.width_px = static_cast<uint16_t>(width * scale);
  picture.height_px = static_cast<uint16_t>(lines.size() * render::kLineHeightPx * scale);
  picture.rgb.assign(static_cast<size_t>(picture.width_px) * picture.height_px * 3, 0xFF);
  for (size_t i = 0; i < rows.size(); ++i) {
    // The column count is recovered from the map's size; a line without columns gives 0 and stays
    // white.
    const int cols = static_cast<int>(rows[i].size() / render::kLineHeightPx);
    for (int row = 0; row < render::kLineHeightPx; ++row)
      for (int col = 0; col < cols; ++col) {
        if (!rows[i][row * cols + col]) continue;
        for (int dy = 0; dy < scale; ++dy)
          for (int dx = 0; dx < scale; ++dx) {
            // Row 2 of the second line (i = 1), at scale 3 and dy 1, lands on picture row (24 + 2)
            // * 3 + 1 = 79.
            const size_t y = (i * render::kLineHeightPx + row) * scale + dy, x = col * scale + dx;
            std::fill_n(picture.rgb.begin() + (y * picture.width_px + x) * 3, 3, 0x00);
          }
      }
  }
  return picture;
}

int write_png_output(const std::string& out_path, const std::vector<std::string>& inputs, int scale,
                     bool old_style) {
  std::string text;
  const std::vector<std::string> names = inputs.empty() ? std::vector<std::string>{"-"} : inputs;
  for (const std::string& name : names) {
    std::string part;
    std::string why = "standard input";
    if (name == "-" ? !read_all(std::cin, part) : !host::read_input_file(name, &part, &why)) {
      std::fprintf(stderr, "tamilconv: cannot read %s\n", why.c_str());
      return kExitFileError;
    }
    // Keeps the last line of one file from running into the first line of the next: "a" and "b"
    // become "a\nb".
    if (!text.empty() && text.back() != '\n') text += '\n';
    text += part;
  }
  const std::vector<std::string> lines = split_lines(text);
  if (lines.empty()) {
    std::fprintf(stderr, "tamilconv: no lines to draw\n");
    return 1;
  }
  // The width is tested for a full strip, as the lines are not laid out yet. With 24 rows a line,
  // scale 1 allows 2,730 lines (65,520 pixels) and scale 16 allows 170.
  if (scale < 1 || render::kStripWidthCols * scale > kMaxPictureSide ||
      lines.size() * render::kLineHeightPx * scale > kMaxPictureSide) {
    std::fprintf(stderr, "tamilconv: the picture would be too large (at most %d pixels a side)\n", kMaxPictureSide);
    return 1;
  }
  render::Display display;
  render::build_glyph_tables(display.glyphs);
  display.old_style = old_style;
  std::string why;
  if (!host::write_png(out_path, draw_lines_picture(display, lines, scale), &why)) {
    std::fprintf(stderr, "tamilconv: cannot write %s: %s\n", out_path.c_str(), why.c_str());
    return kExitFileError;
  }
  return 0;
}

}  // namespace tamilconv
