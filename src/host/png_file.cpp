// PNG files with libpng (see png_file.h).
#include "host/png_file.h"

#include <png.h>

#include <cstdio>
#include <vector>

#include "host/replacing_file.h"

namespace host {

namespace {

// The picture through libpng into `out`; false when libpng gave up.
bool write_rows(FILE* out, const pc::Picture& picture) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool ok = false;
  // libpng reports an error by jumping back here, where setjmp then returns non-zero: the block is
  // skipped, `ok` is still false, and the structs are freed below. `ok` is set after the last
  // libpng call, so no jump can follow its change.
  if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, out);
    png_set_IHDR(png, info, picture.width_px, picture.height_px, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Rows are packed without padding, 3 bytes a pixel: in a picture 320 wide, row 2 starts at
    // byte 2 * 320 * 3 = 1920.
    for (uint32_t y = 0; y < picture.height_px; ++y)
      png_write_row(png, const_cast<png_bytep>(picture.rgb.data() + static_cast<size_t>(y) * picture.width_px * 3));
    png_write_end(png, nullptr);
    ok = true;
  }
  png_destroy_write_struct(&png, &info);
  return ok;
}

}  // namespace

bool write_png(const std::string& path, const pc::Picture& picture, std::string* why) {
  std::string ignored;
  // replace_file_with stores its reason unconditionally, so it needs a real string even when the
  // caller passed none.
  std::string& reason = why != nullptr ? *why : ignored;
  const size_t expected = static_cast<size_t>(picture.width_px) * picture.height_px * 3;
  // The exact size keeps the row pointers in write_rows inside the buffer: 640 x 400 needs 768000
  // bytes.
  if (picture.width_px == 0 || picture.height_px == 0 || picture.rgb.size() != expected) {
    reason = "there is no picture to write";
    return false;
  }
  return replace_file_with(path, [&](FILE* out) { return write_rows(out, picture); }, &reason);
}

bool read_png(const std::string& path, pc::Picture* picture) {
  FILE* in = std::fopen(path.c_str(), "rb");
  if (in == nullptr) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool ok = false;
  if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, in);
    png_read_info(png, info);
    png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    // The sizes are stored in 16 bits, where a width of 65536 would become 0.
    if (png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB && png_get_bit_depth(png, info) == 8 && w <= 0xFFFF &&
        h <= 0xFFFF) {
      picture->width_px = static_cast<uint16_t>(w);
      picture->height_px = static_cast<uint16_t>(h);
      // A row that fails to decode leaves the new size and a partly filled buffer behind, so the
      // picture means something only when true is returned.
      picture->rgb.assign(static_cast<size_t>(w) * h * 3, 0);
      for (png_uint_32 y = 0; y < h; ++y) png_read_row(png, picture->rgb.data() + static_cast<size_t>(y) * w * 3, nullptr);
      ok = true;
    }
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(in);
  return ok;
}

}  // namespace host
