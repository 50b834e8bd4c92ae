// The two paths of the blit. The planar path drives the Graphics Controller as on an EGA/VGA board: Set/Reset
// holds the colour on all four planes, the Bit Mask selects the pixels, and a read-then-write of each video byte
// (the read loads the latches) colours up to eight pixels at once; the Bit Mask is written only when it changes,
// and a byte with no pixel to colour is not touched. The strip's bands are turned into screen rows eight by
// eight columns at a time. The Hercules path builds whole bytes from the strip and stores them (opaque) or ORs
// them in (transparent background), keeping the pixels beside the run.
//
// Clipping: the rectangle is cut to the screen first. The strip is never read before `source` (the planar
// re-alignment to a byte boundary masks those columns off instead of reading them).
#include "core/render/draw.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "pc/pc.h"

namespace render {
namespace {

constexpr uint16_t kPlanarSegment = 0xA000;
constexpr uint16_t kHerculesSegment = 0xB000;
constexpr uint16_t kGcIndex = 0x3CE;
constexpr uint16_t kGcData = 0x3CF;
constexpr uint8_t kGcSetReset = 0;
constexpr uint8_t kGcEnableSetReset = 1;
constexpr uint8_t kGcBitMask = 8;
constexpr int kHerculesBytesPerLine = 90;
constexpr int kHerculesBank = 0x2000;

struct Rect {
  const uint8_t* source;  // strip column of the rectangle's first column, band 0
  int first_row;          // strip row of the rectangle's top row
  int width, height, x, y;
};

// Cuts the rectangle to the screen; false when nothing is left.
bool clip(const Display& d, Rect& r) {
  if (r.x < 0) {
    if (r.source) r.source -= r.x;
    r.width += r.x;
    r.x = 0;
  }
  if (r.y < 0) {
    r.first_row -= r.y;
    r.height += r.y;
    r.y = 0;
  }
  r.width = std::min(r.width, static_cast<int>(d.screen_width_px) - r.x);
  r.height = std::min(r.height, static_cast<int>(d.screen_height_px) - r.y);
  return r.width > 0 && r.height > 0;
}


void set_gc(pc::Machine& m, uint8_t index, uint8_t value) {
  pc::port_out(m, kGcIndex, index);
  pc::port_out(m, kGcData, value);
}

// The Bit Mask as last written by this blit, so that runs of bytes with the same mask write it once; after the
// first write the index register still selects it, so a new mask is a write of the data port alone.
struct BitMaskPort {
  pc::Machine& m;
  int written = -1;             // the Bit Mask's value, once this blit has written it
  bool index_selected = false;  // the index register still selects the Bit Mask
  void set(uint8_t mask) {
    if (mask == written) return;
    if (index_selected) {
      pc::port_out(m, kGcData, mask);
    } else {
      set_gc(m, kGcBitMask, mask);
      index_selected = true;
    }
    written = mask;
  }
  // Another Graphics Controller register was written: the index register now selects that one.
  void index_moved() { index_selected = false; }
};

void touch_byte(pc::Machine& m, BitMaskPort& bit_mask, uint32_t offset, uint8_t mask) {
  bit_mask.set(mask);
  pc::mem_read_write(m, kPlanarSegment, static_cast<uint16_t>(offset));
}

// The 8 x 8 bit matrix in `x` (byte 7 - i is row i, bit 7 - j of a row is column j) turned over its diagonal.
uint64_t transpose8(uint64_t x) {
  uint64_t t = (x ^ (x >> 7)) & 0x00AA00AA00AA00AAULL;
  x = x ^ t ^ (t << 7);
  t = (x ^ (x >> 14)) & 0x0000CCCC0000CCCCULL;
  x = x ^ t ^ (t << 14);
  t = (x ^ (x >> 28)) & 0x00000000F0F0F0F0ULL;
  return x ^ t ^ (t << 28);
}

// The screen bytes of eight rows of one group of eight columns: the strip holds a column's eight rows of a band
// in one byte, the screen a row's eight columns, so the block is turned over. Columns outside 0..width-1 of the
// rectangle (left of x, or past its right edge) are not read and give no pixels. Row i is byte 7 - i.
uint64_t band_block(const Rect& r, int stride, int band, int first_col) {
  const uint8_t* columns = r.source + band * stride + first_col;
  uint64_t x = 0;
  if (first_col >= 0 && first_col + 8 <= r.width) {
    std::memcpy(&x, columns, 8);  // column 0 in the top byte
    if constexpr (std::endian::native == std::endian::little) x = __builtin_bswap64(x);
  } else {
    for (int bit = 0; bit < 8; ++bit) {
      const int col = first_col + bit;
      const uint8_t column = col >= 0 && col < r.width ? columns[bit] : 0;
      x |= static_cast<uint64_t>(column) << (8 * (7 - bit));
    }
  }
  return x == 0 ? 0 : transpose8(x);
}

// A byte whose mask is 0 would be read and written back unchanged, so it is left alone.
void blit_planar(Display& d, const Rect& r, uint8_t fg, uint8_t bg, int stride) {
  pc::Machine& m = *d.machine;
  BitMaskPort bit_mask{m};
  const uint32_t bytes_per_line = pc::mem_read(m, 0x40, 0x4A) | (pc::mem_read(m, 0x40, 0x4B) << 8);
  const int shift = r.x % 8;
  const int aligned_width = r.width + shift;  // counted from the byte boundary at or left of x
  const int groups = (aligned_width + 7) / 8;
  const uint8_t left_mask = static_cast<uint8_t>(0xFF >> shift);
  auto group_mask = [&](int g) {
    uint8_t mask = g == 0 ? left_mask : 0xFF;
    const int remaining = aligned_width - g * 8;
    if (remaining < 8) mask &= static_cast<uint8_t>(0xFF << (8 - remaining));
    return mask;
  };
  const uint32_t first_byte = static_cast<uint32_t>(r.y) * bytes_per_line + static_cast<uint32_t>(r.x / 8);

  if (bg != kTransparent) {
    set_gc(m, kGcSetReset, bg);
    set_gc(m, kGcEnableSetReset, 0x0F);
    for (int row = 0; row < r.height; ++row) {
      const uint32_t row_byte = first_byte + row * bytes_per_line;
      for (int g = 0; g < groups;) {
        const uint8_t mask = group_mask(g);
        if (mask != 0xFF) {
          touch_byte(m, bit_mask, row_byte + g, mask);
          ++g;
          continue;
        }
        // The whole bytes of the row, one read-then-write after the other.
        int end = g + 1;
        while (end < groups && group_mask(end) == 0xFF) ++end;
        bit_mask.set(0xFF);
        pc::mem_read_write_run(m, kPlanarSegment, static_cast<uint16_t>(row_byte + g), static_cast<uint16_t>(end - g));
        g = end;
      }
    }
  }
  if (stride != 0) {
    set_gc(m, kGcSetReset, fg);
    set_gc(m, kGcEnableSetReset, 0x0F);
    bit_mask.index_moved();
    for (int g = 0; g < groups; ++g) {
      const uint8_t mask = group_mask(g);
      // Band by band: the rows of the rectangle that lie in strip band `band`.
      for (int row = 0; row < r.height;) {
        const int band = (r.first_row + row) / 8;
        const int band_end = std::min(r.height, (band + 1) * 8 - r.first_row);
        const uint64_t block = band_block(r, stride, band, g * 8 - shift);
        if (block != 0) {
          for (; row < band_end; ++row) {
            const auto pixels = static_cast<uint8_t>((block >> (8 * (7 - (r.first_row + row) % 8))) & mask);
            if (pixels != 0) touch_byte(m, bit_mask, first_byte + row * bytes_per_line + g, pixels);
          }
        }
        row = band_end;
      }
    }
  }
  set_gc(m, kGcSetReset, 0);
  set_gc(m, kGcEnableSetReset, 0);
  set_gc(m, kGcBitMask, 0xFF);
}

// Band by band and byte by byte as on the planar path; a byte all of whose pixels the rectangle covers on an
// opaque background is written without reading it first, since nothing of it is kept.
void blit_hercules(Display& d, const Rect& r, uint8_t bg, int stride) {
  pc::Machine& m = *d.machine;
  const bool merge = bg == kTransparent;
  const int shift = r.x % 8;
  const int aligned_width = r.width + shift;
  const int groups = (aligned_width + 7) / 8;
  auto group_mask = [&](int g) {
    uint8_t mask = g == 0 ? static_cast<uint8_t>(0xFF >> shift) : 0xFF;
    const int remaining = aligned_width - g * 8;
    if (remaining < 8) mask &= static_cast<uint8_t>(0xFF << (8 - remaining));
    return mask;
  };
  for (int row = 0; row < r.height;) {
    const int band = (r.first_row + row) / 8;
    const int band_end = std::min(r.height, (band + 1) * 8 - r.first_row);
    for (int g = 0; g < groups; ++g) {
      const uint8_t run = group_mask(g);
      const uint64_t block = stride != 0 ? band_block(r, stride, band, g * 8 - shift) : 0;
      if (merge && block == 0) continue;  // nothing to OR in
      for (int k = row; k < band_end; ++k) {
        const int screen_row = r.y + k;
        const uint32_t line = (screen_row % 4) * kHerculesBank + (screen_row / 4) * kHerculesBytesPerLine;
        const auto at = static_cast<uint16_t>(line + r.x / 8 + g);
        const auto built = static_cast<uint8_t>((block >> (8 * (7 - (r.first_row + k) % 8))) & run);
        if (merge) {
          if (built != 0) pc::mem_write(m, kHerculesSegment, at, pc::mem_read(m, kHerculesSegment, at) | built);
        } else if (run == 0xFF) {
          pc::mem_write(m, kHerculesSegment, at, built);
        } else {
          pc::mem_write(m, kHerculesSegment, at,
                        static_cast<uint8_t>((pc::mem_read(m, kHerculesSegment, at) & ~run) | built));
        }
      }
    }
    row = band_end;
  }
}

}  // namespace

void blit_strip(Display& d, const uint8_t* source, int width, int height, int x, int y, uint8_t fg, uint8_t bg,
                int stride) {
  if (!source) stride = 0;
  Rect r{stride != 0 ? source : nullptr, 0, width, height, x, y};
  if (!clip(d, r)) return;
  if (d.adapter_class == 1) {
    blit_hercules(d, r, bg, stride);
  } else {
    blit_planar(d, r, fg, bg, stride);
  }
}

void draw_rule(Display& d, int y, uint8_t colour) {
  const int width = std::min<int>(d.screen_width_px, kStripWidthCols);
  std::memset(d.strip.bytes, 0x80, static_cast<size_t>(width));
  blit_strip(d, d.strip.bytes, width, 8, 0, y, colour, kTransparent, kStripStride);
}

void draw_box_edges(Display& d, int width, int height, int x, int y, uint8_t colour) {
  width = std::clamp(width, 0, kStripWidthCols);
  std::memset(d.strip.bytes, 0x80, static_cast<size_t>(width));
  blit_strip(d, d.strip.bytes, width, 8, x, y, colour, kTransparent, kStripStride);
  std::memset(d.strip.bytes, 0x01, static_cast<size_t>(width));
  blit_strip(d, d.strip.bytes, width, 8, x, y + height - 8, colour, kTransparent, kStripStride);
}

}  // namespace render
