// The EGA/VGA board's I/O ports: Sequencer, Graphics Controller, CRT Controller (colour addresses 3D4h/3D5h),
// the Attribute Controller's index/data flip-flop at 3C0h, and the Miscellaneous Output register.
#include "pc/vga.h"

namespace pc {

namespace {

// Recomputes all four masks from the registers, for vga_reset, which fills the registers directly
// instead of through the port writes that keep each mask in step.
void derive_masks(Vga& v) {
  v.set_reset32 = expand_nibble(v.gc[kGcSetReset] & 0x0F);
  v.enable_set_reset32 = expand_nibble(v.gc[kGcEnableSetReset] & 0x0F);
  // The multiplication repeats the byte in all four plane bytes: 0F becomes 0F0F0F0F.
  v.bit_mask32 = v.gc[kGcBitMask] * 0x01010101u;
  v.map_mask32 = expand_nibble(v.seq[kSeqMapMask] & 0x0F);
}

// After a write of one Graphics Controller register: the mask derived from it, if any.
void derive_gc_mask(Vga& v, uint8_t index) {
  // The write and read paths take the other registers straight from gc, so only these three need a
  // mask; the Map Mask belongs to the Sequencer and is derived in vga_port_out.
  switch (index) {
    case kGcSetReset: v.set_reset32 = expand_nibble(v.gc[kGcSetReset] & 0x0F); break;
    case kGcEnableSetReset: v.enable_set_reset32 = expand_nibble(v.gc[kGcEnableSetReset] & 0x0F); break;
    case kGcBitMask: v.bit_mask32 = v.gc[kGcBitMask] * 0x01010101u; break;
    default: break;
  }
}

void write_attribute(Vga& v, uint8_t value) {
  if (!v.attr_expect_data) {
    v.attr_index = value & 0x3F;
  } else {
    // Bit 5 is the display switch, not part of the number: index 32h selects register 12h. Numbers
    // from 21 up store nothing, yet the flip-flop still turns, so index and data writes stay
    // paired.
    const uint8_t reg = v.attr_index & 0x1F;
    if (reg < sizeof v.attr) v.attr[reg] = value;
  }
  v.attr_expect_data = !v.attr_expect_data;
}

}  // namespace

// The masks are derived last, once the registers hold their start values. The attribute index is
// left at 0, so vga_picture stays dark until an index with bit 5 set is written.
void vga_reset(Vga& v) {
  v = Vga{};
  v.seq[kSeqMapMask] = 0x0F;
  v.gc[kGcBitMask] = 0xFF;
  v.gc[kGcColourDontCare] = 0x0F;
  derive_masks(v);
}

void vga_port_out(Vga& v, uint16_t port, uint8_t value) {
  switch (port) {
    case kPortAttribute: write_attribute(v, value); break;
    case kPortMiscWrite: v.misc = value; break;
    case kPortSeqIndex: v.seq_index = value; break;
    case kPortSeqData:
      // The index is kept as written, so it is checked here: data for a register past the array is
      // dropped, and reads back as 0.
      if (v.seq_index < sizeof v.seq) v.seq[v.seq_index] = value;
      if (v.seq_index == kSeqMapMask) v.map_mask32 = expand_nibble(value & 0x0F);
      break;
    case kPortGcIndex: v.gc_index = value; break;
    case kPortGcData:
      if (v.gc_index < sizeof v.gc) {
        v.gc[v.gc_index] = value;
        derive_gc_mask(v, v.gc_index);
      }
      break;
    case kPortCrtcIndex: v.crtc_index = value; break;
    case kPortCrtcData:
      if (v.crtc_index < sizeof v.crtc) v.crtc[v.crtc_index] = value;
      break;
    default: break;  // 3CAh and 3CCh take the EGA graphics position writes; the VGA ignores them
  }
}

bool vga_port_in(Vga& v, uint16_t port, uint8_t* value) {
  switch (port) {
    case kPortAttribute: *value = v.attr_index; return true;
    case kPortAttribute + 1: {
      const uint8_t reg = v.attr_index & 0x1F;
      *value = reg < sizeof v.attr ? v.attr[reg] : 0;
      return true;
    }
    case kPortMiscRead: *value = v.misc; return true;
    case kPortFeatureRead: *value = 0; return true;
    case kPortSeqIndex: *value = v.seq_index; return true;
    case kPortSeqData: *value = v.seq_index < sizeof v.seq ? v.seq[v.seq_index] : 0; return true;
    case kPortGcIndex: *value = v.gc_index; return true;
    case kPortGcData: *value = v.gc_index < sizeof v.gc ? v.gc[v.gc_index] : 0; return true;
    case kPortCrtcIndex: *value = v.crtc_index; return true;
    case kPortCrtcData: *value = v.crtc_index < sizeof v.crtc ? v.crtc[v.crtc_index] : 0; return true;
    case kPortInputStatus:
      // Whatever was written before, the next write to 3C0h is then taken as an index.
      v.attr_expect_data = false;
      *value = 0x09;  // in retrace, so that waits for it end at once
      return true;
    default: return false;
  }
}

VgaGeometry vga_geometry(const Vga& v) {
  const uint8_t overflow = v.crtc[kCrtcOverflow];
  // Overflow bits 1 and 6 are bits 8 and 9 of the last row: DFh with bit 1 set gives 1DFh, 479, so
  // 480 rows.
  const uint16_t last_row = v.crtc[kCrtcVerticalDisplayEnd] | ((overflow & 0x02) ? 0x100 : 0) |
                            ((overflow & 0x40) ? 0x200 : 0);
  VgaGeometry g;
  // The register holds the last character column, each 8 pixels wide: 4Fh gives 80 columns, 640
  // pixels.
  g.width_px = static_cast<uint16_t>((v.crtc[kCrtcHorizontalDisplayEnd] + 1) * 8);
  g.height_px = static_cast<uint16_t>(last_row + 1);
  g.bytes_per_line = static_cast<uint16_t>(v.crtc[kCrtcOffset] * 2);
  g.start = static_cast<uint16_t>((v.crtc[kCrtcStartHigh] << 8) | v.crtc[kCrtcStartLow]);
  return g;
}

}  // namespace pc
