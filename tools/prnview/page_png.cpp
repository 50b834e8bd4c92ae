// Page pictures as 1-bit grey PNG files, ink black on white, with the picture's resolution recorded.
#include "page_png.h"

#include <png.h>

#include <cstdio>
#include <vector>

#include "host/replacing_file.h"

namespace prnview {
namespace {

png_uint_32 per_metre(int32_t dpi) { return static_cast<png_uint_32>(dpi / 0.0254 + 0.5); }

// libpng reports errors by longjmp, so this part keeps no C++ objects that a jump would skip.
bool write_rows(FILE* file, const printout::Bitmap& bitmap, uint8_t* row) {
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
  png_set_pHYs(png, info, per_metre(bitmap.resolution.x_dpi), per_metre(bitmap.resolution.y_dpi),
               PNG_RESOLUTION_METER);
  png_write_info(png, info);
  for (int32_t y = 0; y < bitmap.height_px; ++y) {
    const uint8_t* ink = &bitmap.bits[static_cast<size_t>(y) * bitmap.row_bytes];
    for (size_t i = 0; i < bitmap.row_bytes; ++i) row[i] = static_cast<uint8_t>(~ink[i]);  // 0 is black
    png_write_row(png, row);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool write_png(const printout::Bitmap& bitmap, const std::string& path, std::string* error) {
  // Written by replacement: a failure leaves an old page picture (or whatever the path named) as it was.
  std::vector<uint8_t> row(bitmap.row_bytes);
  std::string why;
  if (host::replace_file_with(path, [&](FILE* file) { return write_rows(file, bitmap, row.data()); }, &why))
    return true;
  *error = "cannot write " + path + ": " + why;
  return false;
}

}  // namespace prnview
