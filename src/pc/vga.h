// The EGA/VGA board: four 64 KB bit planes (one uint32_t per address, plane p in byte p), the Graphics
// Controller with its latches, the Sequencer, the CRT Controller, the Attribute Controller and the
// Miscellaneous Output register. Registers are kept as written; the 32-bit masks the write path needs are
// derived from them on every write. Not modelled: the DAC (the attribute palette's 6-bit colours are the
// picture's colours), text mode in the planes (colour text lives in its own memory), chain-4 and odd/even.
#pragma once

#include <cstdint>

namespace pc {

constexpr uint32_t kPlaneBytes = 0x10000;

// Port numbers of the board.
constexpr uint16_t kPortAttribute = 0x3C0;      // index/data flip-flop; 3C1h reads data
constexpr uint16_t kPortMiscWrite = 0x3C2;
constexpr uint16_t kPortSeqIndex = 0x3C4;
constexpr uint16_t kPortSeqData = 0x3C5;
constexpr uint16_t kPortFeatureRead = 0x3CA;
constexpr uint16_t kPortMiscRead = 0x3CC;
constexpr uint16_t kPortGcIndex = 0x3CE;
constexpr uint16_t kPortGcData = 0x3CF;
constexpr uint16_t kPortCrtcIndex = 0x3D4;
constexpr uint16_t kPortCrtcData = 0x3D5;
constexpr uint16_t kPortInputStatus = 0x3DA;    // a read resets the attribute flip-flop

// Graphics Controller register numbers.
constexpr uint8_t kGcSetReset = 0;
constexpr uint8_t kGcEnableSetReset = 1;
constexpr uint8_t kGcColourCompare = 2;
constexpr uint8_t kGcDataRotate = 3;
constexpr uint8_t kGcReadMap = 4;
constexpr uint8_t kGcMode = 5;
constexpr uint8_t kGcMisc = 6;
constexpr uint8_t kGcColourDontCare = 7;
constexpr uint8_t kGcBitMask = 8;

constexpr uint8_t kSeqMapMask = 2;

constexpr uint8_t kCrtcHorizontalDisplayEnd = 0x01;
constexpr uint8_t kCrtcOverflow = 0x07;
constexpr uint8_t kCrtcStartHigh = 0x0C;
constexpr uint8_t kCrtcStartLow = 0x0D;
constexpr uint8_t kCrtcVerticalDisplayEnd = 0x12;
constexpr uint8_t kCrtcOffset = 0x13;

constexpr uint8_t kAttrColourPlaneEnable = 0x12;

struct Vga {
  uint32_t planes[kPlaneBytes] = {};  // plane p of an address in bits 8p..8p+7
  uint32_t latch = 0;                 // loaded by every read of video memory

  uint8_t gc_index = 0;
  uint8_t gc[9] = {};
  uint8_t seq_index = 0;
  uint8_t seq[5] = {};
  uint8_t crtc_index = 0;
  uint8_t crtc[25] = {};
  uint8_t attr_index = 0;             // low 5 bits the register, bit 5 the display on (palette address source)
  bool attr_expect_data = false;      // the 3C0h flip-flop: false until an index has been written
  uint8_t attr[21] = {};
  uint8_t misc = 0;

  // Derived on every write of the register each is derived from.
  uint32_t set_reset32 = 0;           // Set/Reset spread over the planes
  uint32_t enable_set_reset32 = 0;
  uint32_t bit_mask32 = 0xFFFFFFFF;
  uint32_t map_mask32 = 0xFFFFFFFF;
};

// The low four bits as four plane bytes of FFh or 00h (a colour over all planes).
inline uint32_t expand_nibble(uint8_t bits) {
  uint32_t out = 0;
  for (int p = 0; p < 4; ++p) {
    if (bits & (1 << p)) out |= 0xFFu << (8 * p);
  }
  return out;
}

void vga_reset(Vga& v);
void vga_port_out(Vga& v, uint16_t port, uint8_t value);
bool vga_port_in(Vga& v, uint16_t port, uint8_t* value);  // false when the port is not the board's

// Video memory through the Graphics Controller, offset within the 64 KB window at A000h.
uint8_t vga_read(Vga& v, uint16_t offset);
void vga_write(Vga& v, uint16_t offset, uint8_t value);
// vga_write(v, offset, vga_read(v, offset)).
void vga_read_write(Vga& v, uint16_t offset);
// vga_read_write of `count` offsets from `offset` upward, wrapping at the end of the planes.
void vga_read_write_run(Vga& v, uint16_t offset, uint16_t count);

// Where the Graphics Controller maps video memory (Miscellaneous register bits 2-3) and whether it is in
// graphics mode (bit 0).
inline bool vga_maps_a000(const Vga& v) { return ((v.gc[kGcMisc] >> 2) & 3) <= 1; }
inline bool vga_maps_b800(const Vga& v) { return ((v.gc[kGcMisc] >> 2) & 3) == 3; }
inline bool vga_graphics(const Vga& v) { return (v.gc[kGcMisc] & 1) != 0; }

// Geometry read back from the CRT Controller.
struct VgaGeometry {
  uint16_t width_px;
  uint16_t height_px;
  uint16_t bytes_per_line;
  uint16_t start;
};
VgaGeometry vga_geometry(const Vga& v);

}  // namespace pc
