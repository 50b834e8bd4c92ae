// A glyph picture while fontgen builds it: width columns by 24 rows, one byte per pixel (1 ink, 0 paper),
// and its conversion to the programs' format of three bands, one byte per column, bit 7 the top row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace fontgen {

constexpr int kRows = 24;      // every glyph is 24 pixel rows
constexpr int kBaseline = 17;  // rows 0-16 lie above the baseline, rows 17-23 below

struct Bitmap {
  int width = 0;
  std::vector<uint8_t> px;  // row after row, width pixels each

  Bitmap() = default;
  explicit Bitmap(int w) : width(w), px(static_cast<size_t>(w) * kRows, 0) {}

  bool in(int x, int y) const { return x >= 0 && x < width && y >= 0 && y < kRows; }
  uint8_t at(int x, int y) const { return in(x, y) ? px[y * width + x] : 0; }
  void set(int x, int y, uint8_t v = 1) {
    if (in(x, y)) px[y * width + x] = v;
  }
  void fill(int x0, int y0, int w, int h) {
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) set(x, y);
  }
};

// Three bands of width bytes, band after band.
inline std::vector<uint8_t> to_bands(const Bitmap& b) {
  std::vector<uint8_t> out(static_cast<size_t>(b.width) * 3, 0);
  for (int band = 0; band < 3; ++band)
    for (int x = 0; x < b.width; ++x) {
      uint8_t byte = 0;
      for (int r = 0; r < 8; ++r)
        if (b.at(x, band * 8 + r)) byte |= static_cast<uint8_t>(0x80 >> r);
      out[band * b.width + x] = byte;
    }
  return out;
}

}  // namespace fontgen
