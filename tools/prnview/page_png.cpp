// Pages as pictures: dots rounded outwards to whole pixels at the chosen resolution, written as 1-bit PNG.
#include <png.h>

#include <cstdio>
#include <memory>

#include "prnview.h"

namespace prnview {
namespace {

int32_t to_px_floor(int64_t units, int32_t dpi) { return static_cast<int32_t>(units * dpi / kUnitsPerInch); }
int32_t to_px_ceil(int64_t units, int32_t dpi) {
  return static_cast<int32_t>((units * dpi + kUnitsPerInch - 1) / kUnitsPerInch);
}

// libpng reports errors by longjmp, so this part keeps no C++ objects that a jump would skip.
bool write_rows(FILE* file, const Bitmap& bitmap, uint8_t* row, size_t row_bytes) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, bitmap.width_px, bitmap.height_px, 1, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int32_t y = 0; y < bitmap.height_px; ++y) {
    const uint8_t* ink = &bitmap.ink[static_cast<size_t>(y) * bitmap.width_px];
    for (size_t i = 0; i < row_bytes; ++i) row[i] = 0xFF;  // white paper
    for (int32_t x = 0; x < bitmap.width_px; ++x) {
      if (ink[x]) row[x / 8] &= static_cast<uint8_t>(~(0x80 >> (x % 8)));
    }
    png_write_row(png, row);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

Bitmap rasterize(const Page& page, int32_t dpi) {
  Bitmap b;
  b.width_px = to_px_ceil(kPageWidthUnits, dpi);
  b.height_px = to_px_ceil(kPageHeightUnits, dpi);
  b.ink.assign(static_cast<size_t>(b.width_px) * b.height_px, 0);
  for (const Dot& d : page.dots) {
    const int32_t x0 = to_px_floor(d.x, dpi);
    const int32_t y0 = to_px_floor(d.y, dpi);
    int32_t x1 = to_px_ceil(static_cast<int64_t>(d.x) + d.w, dpi);
    int32_t y1 = to_px_ceil(static_cast<int64_t>(d.y) + d.h, dpi);
    if (x1 <= x0) x1 = x0 + 1;  // every dot shows, however coarse the resolution
    if (y1 <= y0) y1 = y0 + 1;
    for (int32_t y = y0; y < y1 && y < b.height_px; ++y) {
      for (int32_t x = x0; x < x1 && x < b.width_px; ++x) b.ink[static_cast<size_t>(y) * b.width_px + x] = 1;
    }
  }
  return b;
}

bool write_png(const Bitmap& bitmap, const std::string& path, std::string* error) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!file) {
    *error = "cannot create " + path;
    return false;
  }
  std::vector<uint8_t> row((bitmap.width_px + 7) / 8);
  if (!write_rows(file.get(), bitmap, row.data(), row.size()) || std::fflush(file.get()) != 0) {
    *error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace prnview
