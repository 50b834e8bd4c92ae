// Video memory of the EGA/VGA board through the Graphics Controller: a read loads the four latches and returns
// one plane (read mode 0) or the colour compare (read mode 1); a write combines the CPU byte, Set/Reset, the
// logical function and the Bit Mask with the latches (write modes 0 to 3) and stores into the planes the
// Sequencer's Map Mask enables.
#include "pc/vga.h"

namespace pc {
namespace {

uint32_t spread_byte(uint8_t b) { return b * 0x01010101u; }

uint8_t rotate_right(uint8_t b, uint8_t count) {
  count &= 7;
  return static_cast<uint8_t>((b >> count) | (b << ((8 - count) & 7)));
}

// The logical function of Data Rotate bits 3-4: replace, AND, OR, XOR with the latches.
uint32_t apply_function(const Vga& v, uint32_t data) {
  switch ((v.gc[kGcDataRotate] >> 3) & 3) {
    case 1: return data & v.latch;
    case 2: return data | v.latch;
    case 3: return data ^ v.latch;
    default: return data;
  }
}

uint8_t plane_byte(uint32_t planes, int p) { return static_cast<uint8_t>(planes >> (8 * p)); }

}  // namespace



uint8_t vga_read(Vga& v, uint16_t offset) {
  v.latch = v.planes[offset];
  if ((v.gc[kGcMode] & 0x08) == 0) return plane_byte(v.latch, v.gc[kGcReadMap] & 3);
  // Read mode 1: a 1 where the pixel's colour equals Colour Compare on the planes Colour Don't Care selects.
  uint8_t differ = 0;
  for (int p = 0; p < 4; ++p) {
    if ((v.gc[kGcColourDontCare] & (1 << p)) == 0) continue;
    const uint8_t want = (v.gc[kGcColourCompare] & (1 << p)) ? 0xFF : 0x00;
    differ |= plane_byte(v.latch, p) ^ want;
  }
  return static_cast<uint8_t>(~differ);
}

void vga_write(Vga& v, uint16_t offset, uint8_t value) {
  uint32_t result;
  switch (v.gc[kGcMode] & 3) {
    case 1:  // the latches as they are
      result = v.latch;
      break;
    case 2: {  // the byte's low four bits are a colour for every pixel the Bit Mask enables
      const uint32_t data = apply_function(v, expand_nibble(value & 0x0F));
      result = (data & v.bit_mask32) | (v.latch & ~v.bit_mask32);
      break;
    }
    case 3: {  // Set/Reset is the colour, the rotated byte ANDed with the Bit Mask the pixels
      const uint32_t mask = v.bit_mask32 & spread_byte(rotate_right(value, v.gc[kGcDataRotate]));
      const uint32_t data = apply_function(v, v.set_reset32);
      result = (data & mask) | (v.latch & ~mask);
      break;
    }
    default: {  // 0: the rotated byte, or Set/Reset on the planes Enable Set/Reset selects
      uint32_t data = spread_byte(rotate_right(value, v.gc[kGcDataRotate]));
      data = (data & ~v.enable_set_reset32) | (v.set_reset32 & v.enable_set_reset32);
      data = apply_function(v, data);
      result = (data & v.bit_mask32) | (v.latch & ~v.bit_mask32);
      break;
    }
  }
  v.planes[offset] = (v.planes[offset] & ~v.map_mask32) | (result & v.map_mask32);
}

void vga_read_write(Vga& v, uint16_t offset) {
  // Write mode 0 with Set/Reset on every plane and no logical function ignores the byte read: the colour goes
  // straight to the pixels the Bit Mask enables. Any other setting takes the general path.
  if ((v.gc[kGcMode] & 3) == 0 && v.enable_set_reset32 == 0xFFFFFFFF && (v.gc[kGcDataRotate] & 0x18) == 0) {
    uint32_t& planes = v.planes[offset];
    v.latch = planes;
    const uint32_t result = (v.set_reset32 & v.bit_mask32) | (planes & ~v.bit_mask32);
    planes = (planes & ~v.map_mask32) | (result & v.map_mask32);
    return;
  }
  vga_write(v, offset, vga_read(v, offset));
}

void vga_read_write_run(Vga& v, uint16_t offset, uint16_t count) {
  if (count == 0) return;
  if ((v.gc[kGcMode] & 3) == 0 && v.enable_set_reset32 == 0xFFFFFFFF && (v.gc[kGcDataRotate] & 0x18) == 0) {
    const uint32_t keep = ~v.bit_mask32 | ~v.map_mask32;         // plane bits the write leaves as they were
    const uint32_t colour = v.set_reset32 & v.bit_mask32 & v.map_mask32;
    uint16_t at = offset;
    for (uint16_t k = 0; k < count; ++k, ++at) {
      v.latch = v.planes[at];
      v.planes[at] = (v.latch & keep) | colour;
    }
    return;
  }
  for (uint16_t k = 0; k < count; ++k) vga_read_write(v, static_cast<uint16_t>(offset + k));
}

}  // namespace pc
