// Video BIOS services 00h, 05h and 0Fh and the VESA set-mode function. Mode 74h (640 x 400) is laid out as the
// other planar modes: four planes at A000h, 80 bytes per scan line, 400 scan lines, so that the planar blit
// serves it unchanged. The 800 x 600 modes (VESA 102h, shown as BIOS mode 6Ah, and the vendor numbers) are planar
// with 100 bytes per scan line.
#include "pc/video_bios.h"

#include "pc/bios_data.h"

namespace pc {
namespace {

using K = ModeKind;

// number kind           width height cols rows ch  page    pages misc
constexpr VideoMode kVideoModes[] = {
    {0x03, K::kColourText, 640, 400,  80,  24, 16, 0x1000, 8, 0x67},
    {0x06, K::kCga,        640, 200,  80,  24,  8, 0x4000, 1, 0x63},
    {0x07, K::kMonoText,   720, 350,  80,  24, 14, 0x1000, 1, 0xA6},
    {0x0D, K::kPlanar,     320, 200,  40,  24,  8, 0x2000, 8, 0x63},
    {0x0E, K::kPlanar,     640, 200,  80,  24,  8, 0x4000, 4, 0x63},
    {0x0F, K::kPlanar,     640, 350,  80,  24, 14, 0x8000, 2, 0xA2},
    {0x10, K::kPlanar,     640, 350,  80,  24, 14, 0x8000, 2, 0xA3},
    {0x12, K::kPlanar,     640, 480,  80,  29, 16, 0xA000, 1, 0xE3},
    {0x29, K::kPlanar,     800, 600, 100,  36, 16, 0xEA60, 1, 0xE3},
    {0x52, K::kPlanar,     800, 600, 100,  36, 16, 0xEA60, 1, 0xE3},
    {0x54, K::kPlanar,     800, 600, 100,  36, 16, 0xEA60, 1, 0xE3},
    {0x58, K::kPlanar,     800, 600, 100,  36, 16, 0xEA60, 1, 0xE3},
    {0x5B, K::kPlanar,     800, 600, 100,  36, 16, 0xEA60, 1, 0xE3},
    {0x6A, K::kPlanar,     800, 600, 100,  36, 16, 0xEA60, 1, 0xE3},
    {0x70, K::kPlanar,     800, 600, 100,  36, 16, 0xEA60, 1, 0xE3},
    {0x74, K::kPlanar,     640, 400,  80,  24, 16, 0x7D00, 1, 0xE3},
    {0x79, K::kPlanar,     800, 600, 100,  36, 16, 0xEA60, 1, 0xE3},
};

constexpr uint8_t kVesa800x600Mode = 0x6A;

// The default attribute palette: the 16 standard colours as 6-bit rgbRGB values.
constexpr uint8_t kStandardPalette[16] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
                                          0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};

// Hercules CRT Controller values for the 80 x 25 text mode.
constexpr uint8_t kHerculesTextCrtc[12] = {0x61, 0x50, 0x52, 0x0F, 0x19, 0x06, 0x19, 0x19, 0x02, 0x0D, 0x0B, 0x0C};

void out_indexed(Machine& m, uint16_t index_port, uint8_t index, uint8_t value) {
  port_out(m, index_port, index);
  port_out(m, static_cast<uint16_t>(index_port + 1), value);
}

void program_hercules_text(Machine& m, bool clear) {
  port_out(m, kPortHercMode, 0x20);  // text, display off while programming
  for (uint8_t r = 0; r < sizeof kHerculesTextCrtc; ++r) out_indexed(m, kPortHercIndex, r, kHerculesTextCrtc[r]);
  if (clear) {
    for (uint16_t i = 0; i < kHerculesPageBytes; i += 2) {
      mem_write(m, 0xB000, i, 0x20);
      mem_write(m, 0xB000, static_cast<uint16_t>(i + 1), 0x07);
    }
  }
  port_out(m, kPortHercMode, 0x29);  // text, display on, blinking
}

// The board's registers for a mode: the CRT Controller gets the displayed width, the last displayed scan line
// and the line offset that the mode's geometry needs; the rest are the usual values.
void program_vga(Machine& m, const VideoMode& mode) {
  const bool text = mode.kind == K::kColourText;
  const uint16_t last_line = static_cast<uint16_t>(mode.height_px - 1);
  const uint8_t chars = text ? mode.columns : static_cast<uint8_t>(mode.width_px / 8);

  out_indexed(m, kPortSeqIndex, 0, 0x01);
  out_indexed(m, kPortSeqIndex, 1, 0x01);
  out_indexed(m, kPortSeqIndex, 2, text ? 0x03 : 0x0F);
  out_indexed(m, kPortSeqIndex, 3, 0x00);
  out_indexed(m, kPortSeqIndex, 4, text ? 0x02 : 0x06);
  port_out(m, kPortMiscWrite, mode.misc);
  out_indexed(m, kPortSeqIndex, 0, 0x03);

  for (uint8_t r = 0; r < 25; ++r) out_indexed(m, kPortCrtcIndex, r, 0x00);
  out_indexed(m, kPortCrtcIndex, kCrtcHorizontalDisplayEnd, static_cast<uint8_t>(chars - 1));
  out_indexed(m, kPortCrtcIndex, kCrtcOverflow,
              static_cast<uint8_t>(((last_line >> 8) & 1) << 1 | ((last_line >> 9) & 1) << 6));
  out_indexed(m, kPortCrtcIndex, 0x09, static_cast<uint8_t>(text ? mode.char_height - 1 : 0));
  out_indexed(m, kPortCrtcIndex, kCrtcVerticalDisplayEnd, static_cast<uint8_t>(last_line));
  out_indexed(m, kPortCrtcIndex, kCrtcOffset, static_cast<uint8_t>(mode.columns / 2));

  port_in(m, kPortInputStatus);
  for (uint8_t r = 0; r < 16; ++r) {
    port_out(m, kPortAttribute, r);
    port_out(m, kPortAttribute, kStandardPalette[r]);
  }
  const uint8_t attribute_tail[][2] = {{0x10, static_cast<uint8_t>(text ? 0x0C : 0x01)}, {0x11, 0x00},
                                       {0x12, 0x0F}, {0x13, 0x00}, {0x14, 0x00}};
  for (const auto& reg : attribute_tail) {
    port_out(m, kPortAttribute, reg[0]);
    port_out(m, kPortAttribute, reg[1]);
  }

  // Graphics Controller: no Set/Reset, write mode 0, full Bit Mask; memory map and graphics bit by kind.
  const uint8_t map = mode.kind == K::kPlanar ? 0x05 : mode.kind == K::kCga ? 0x0D : 0x0E;
  const uint8_t gc[9] = {0x00, 0x00, 0x00, 0x00, 0x00, static_cast<uint8_t>(text ? 0x10 : 0x00), map, 0x0F, 0xFF};
  for (uint8_t r = 0; r < 9; ++r) out_indexed(m, kPortGcIndex, r, gc[r]);

  port_in(m, kPortInputStatus);
  port_out(m, kPortAttribute, 0x20);  // display on
}

void clear_memory(Machine& m, const VideoMode& mode) {
  switch (mode.kind) {
    case K::kPlanar:
      for (uint32_t& word : m.vga.planes) word = 0;
      break;
    case K::kColourText:
      for (uint32_t i = 0; i < kColourTextBytes; i += 2) {
        m.colour_text[i] = 0x20;
        m.colour_text[i + 1] = 0x07;
      }
      break;
    case K::kCga:
      for (uint8_t& byte : m.colour_text) byte = 0;
      break;
    case K::kMonoText:
      break;
  }
}

}  // namespace

const VideoMode* find_video_mode(uint8_t number) {
  for (const VideoMode& mode : kVideoModes) {
    if (mode.number == number) return &mode;
  }
  return nullptr;
}

void set_video_mode(Machine& m, uint8_t number, bool notify) {
  const bool clear = (number & 0x80) == 0;
  const VideoMode* mode = find_video_mode(number & 0x7F);
  if (!mode || (mode->kind == K::kMonoText && !m.monochrome)) return;
  if (notify) m.host->mode_changing(m);

  if (mode->kind == K::kMonoText) {
    program_hercules_text(m, clear);
  } else {
    program_vga(m, *mode);
    if (clear) clear_memory(m, *mode);
  }
  set_bda_byte(m, kBdaVideoMode, mode->number);
  set_bda_word(m, kBdaColumns, mode->columns);
  set_bda_word(m, kBdaPageSize, mode->page_bytes);
  set_bda_word(m, kBdaPageStart, 0);
  set_bda_byte(m, kBdaActivePage, 0);
  set_bda_word(m, kBdaCrtcPort, mode->kind == K::kMonoText ? kPortHercIndex : kPortCrtcIndex);
  set_bda_byte(m, kBdaRows, mode->rows);
  set_bda_word(m, kBdaCharHeight, mode->char_height);
  if (notify) m.host->mode_changed(m);
}

void video_set_mode(Machine& m, uint8_t mode) { set_video_mode(m, mode, true); }

VideoState video_get_state(Machine& m) {
  return VideoState{bda_byte(m, kBdaVideoMode), static_cast<uint8_t>(bda_word(m, kBdaColumns)),
                    bda_byte(m, kBdaActivePage)};
}

void video_select_page(Machine& m, uint8_t page) {
  const VideoMode* mode = find_video_mode(bda_byte(m, kBdaVideoMode));
  if (!mode || page >= mode->pages) return;
  const uint16_t start = static_cast<uint16_t>(page * mode->page_bytes);
  set_bda_byte(m, kBdaActivePage, page);
  set_bda_word(m, kBdaPageStart, start);
  if (mode->kind == K::kMonoText) return;
  // The CRT Controller counts characters (words) in text mode and bytes in graphics.
  const uint16_t crtc_start = mode->kind == K::kColourText ? static_cast<uint16_t>(start / 2) : start;
  out_indexed(m, kPortCrtcIndex, kCrtcStartHigh, static_cast<uint8_t>(crtc_start >> 8));
  out_indexed(m, kPortCrtcIndex, kCrtcStartLow, static_cast<uint8_t>(crtc_start));
}

uint16_t vesa_set_mode(Machine& m, uint16_t mode) {
  constexpr uint16_t kSupported = 0x004F;
  constexpr uint16_t kFailed = 0x014F;
  const uint8_t keep_memory = (mode & 0x8000) ? 0x80 : 0x00;
  const uint16_t number = mode & 0x01FF;
  if (number < 0x100) {
    if (!find_video_mode(static_cast<uint8_t>(number & 0x7F))) return kFailed;
    set_video_mode(m, static_cast<uint8_t>(number | keep_memory), true);
    return kSupported;
  }
  if (number != 0x102) return kFailed;
  set_video_mode(m, static_cast<uint8_t>(kVesa800x600Mode | keep_memory), true);
  return kSupported;
}

bool in_graphics_mode(const Machine& m) {
  if (m.monochrome && bda_byte(m, kBdaVideoMode) == 0x07) return hercules_graphics(m.hercules);
  return vga_graphics(m.vga);
}

}  // namespace pc
