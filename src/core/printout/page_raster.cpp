// Pages as 1-bit pictures: each dot rounded outwards to whole pixels at the page's resolution, so that every dot
// shows however coarse the resolution.
#include <algorithm>

#include "core/printout/printout.h"

namespace printout {
namespace {

// Division drops the fraction, which rounds down only for units of zero or more; the 64-bit
// product keeps large dpi values from overflowing.
int32_t to_px_floor(int64_t units, int32_t dpi) { return static_cast<int32_t>(units * dpi / kUnitsPerInch); }
int32_t to_px_ceil(int64_t units, int32_t dpi) {
  return static_cast<int32_t>((units * dpi + kUnitsPerInch - 1) / kUnitsPerInch);
}

}  // namespace

void PageRaster::page_begin(Resolution printer) {
  page_.resolution = resolution_.printers ? printer : resolution_.chosen;
  // Rounded up so a partial last pixel still exists: A4 at 150 dpi is 1240.2 pixels, giving 1241
  // and rows of 156 bytes.
  page_.width_px = to_px_ceil(paper_.width_units, page_.resolution.x_dpi);
  page_.height_px = to_px_ceil(paper_.height_units, page_.resolution.y_dpi);
  page_.row_bytes = static_cast<size_t>(page_.width_px + 7) / 8;
  page_.bits.assign(page_.row_bytes * static_cast<size_t>(page_.height_px), 0);
}

void PageRaster::dot(const Dot& d) {
  const Resolution& res = page_.resolution;
  const int32_t x0 = to_px_floor(d.x, res.x_dpi);
  const int32_t y0 = to_px_floor(d.y, res.y_dpi);
  // At 75 dpi a dot at 180 units, 180 wide, spans 0.625 to 1.25 and inks pixels 0 and 1. Even a
  // zero-width dot gets one pixel, unless the page edge cuts it off.
  const int32_t x1 = std::min(std::max(to_px_ceil(int64_t{d.x} + d.w, res.x_dpi), x0 + 1), page_.width_px);
  const int32_t y1 = std::min(std::max(to_px_ceil(int64_t{d.y} + d.h, res.y_dpi), y0 + 1), page_.height_px);
  for (int32_t y = y0; y < y1; ++y) {
    uint8_t* row = &page_.bits[static_cast<size_t>(y) * page_.row_bytes];
    // OR keeps ink from overlapping dots; pixel 10 is mask 0x20 in byte 1.
    for (int32_t x = x0; x < x1; ++x) row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
  }
}

void PageRaster::page_end() {
  // The callback must copy what it keeps, since the bits are cleared next.
  take_page_(page_);
  page_.bits.clear();
  page_.bits.shrink_to_fit();
}

Bitmap rasterize(const Page& page, Resolution resolution, PaperSize paper) {
  Bitmap picture;
  // With `printers` false, page_begin uses the chosen resolution and ignores its argument.
  PageRaster raster(paper, PictureResolution{false, resolution}, [&](const Bitmap& b) { picture = b; });
  raster.page_begin(resolution);
  for (const Dot& d : page.dots) raster.dot(d);
  raster.page_end();
  return picture;
}

}  // namespace printout
