// The ways a video mode is brought up: a BIOS mode (with the BIOS mode size table), a register table programmed
// into the EGA/VGA registers, a VESA mode, a vendor BIOS mode, the Hercules card; and the exit restore.
#include "core/render/adapters.h"
#include "pc/pc.h"

namespace render {
namespace {

constexpr uint8_t kQueryOnly = 0xFF;
constexpr uint8_t kMonoTextMode = 0x07;
constexpr uint8_t kRegisterBaseMode = 0x10;
constexpr uint16_t kVesa800x600 = 0x102;

// Screen size after BIOS modes 0 to 18, kept as width / 4 and height / 2.
struct ModeSize {
  uint8_t quarter_width;
  uint8_t half_height;
};
//                                 width x height
constexpr ModeSize kBiosModeSizes[19] = {
    {80, 100},   // 0     320 x 200
    {80, 100},   // 1     320 x 200
    {160, 100},  // 2     640 x 200
    {160, 100},  // 3     640 x 200
    {80, 100},   // 4     320 x 200
    {80, 100},   // 5     320 x 200
    {160, 100},  // 6     640 x 200
    {180, 175},  // 7     720 x 350
    {0, 0},      // 8-12  none
    {0, 0},
    {0, 0},
    {0, 0},
    {0, 0},
    {80, 100},   // 0Dh   320 x 200
    {160, 100},  // 0Eh   640 x 200
    {160, 175},  // 0Fh   640 x 350
    {160, 175},  // 10h   640 x 350
    {160, 240},  // 11h   640 x 480
    {160, 240},  // 12h   640 x 480
};

// Table byte offsets.
constexpr int kTableColumns = 0;
constexpr int kTableRows = 1;
constexpr int kTableCharHeight = 2;
constexpr int kTablePageHigh = 4;
constexpr int kTableSequencer = 5;
constexpr int kTableMisc = 9;
constexpr int kTableCrtc = 10;
constexpr int kTableAttribute = 35;
constexpr int kTableGraphics = 55;

// Hercules CRT Controller values for graphics, registers 0 to 11.
constexpr uint8_t kHerculesGraphicsCrtc[12] = {0x38, 0x2D, 0x30, 0x08, 0x5A, 0x00,
                                               0x57, 0x57, 0x02, 0x03, 0x00, 0x00};

void out_indexed(pc::Machine& m, uint16_t index_port, uint8_t index, uint8_t value) {
  pc::port_out(m, index_port, index);
  pc::port_out(m, static_cast<uint16_t>(index_port + 1), value);
}

uint8_t crtc_register(pc::Machine& m, uint8_t index) {
  pc::port_out(m, 0x3D4, index);
  return pc::port_in(m, 0x3D5);
}

}  // namespace

uint16_t set_bios_mode(Display& d, uint16_t mode_word) {
  pc::Machine& m = *d.machine;
  const pc::VideoState state = pc::video_get_state(m);
  const uint16_t previous =
      static_cast<uint16_t>(state.mode | (static_cast<uint8_t>(state.columns * 2 | state.page) << 8));
  const uint8_t mode = static_cast<uint8_t>(mode_word);
  if (mode == kQueryOnly) return previous;
  pc::video_set_mode(m, mode);
  pc::video_select_page(m, static_cast<uint8_t>((mode_word >> 8) & 0x0F));
  if (mode < sizeof kBiosModeSizes / sizeof kBiosModeSizes[0]) {
    d.screen_width_px = static_cast<uint16_t>(kBiosModeSizes[mode].quarter_width * 4);
    d.screen_height_px = static_cast<uint16_t>(kBiosModeSizes[mode].half_height * 2);
  }
  return previous;
}

void set_register_mode(Display& d, uint8_t table_number) {
  pc::Machine& m = *d.machine;
  pc::video_set_mode(m, kRegisterBaseMode);
  const uint8_t* table = kRegisterTable[table_number < kRegisterTables ? table_number : 0];

  // The Sequencer is held in reset while its clocking and the Miscellaneous Output change (on a PC with
  // interrupts disabled; nothing interrupts the emulated one).
  out_indexed(m, 0x3C4, 0, 0x01);
  for (uint8_t r = 1; r <= 4; ++r) out_indexed(m, 0x3C4, r, table[kTableSequencer + r - 1]);
  pc::port_out(m, 0x3C2, table[kTableMisc]);
  out_indexed(m, 0x3C4, 0, 0x03);

  for (uint8_t r = 0; r < 25; ++r) out_indexed(m, 0x3D4, r, table[kTableCrtc + r]);

  pc::port_in(m, 0x3DA);
  for (uint8_t r = 0; r < 20; ++r) {
    pc::port_out(m, 0x3C0, r);
    pc::port_out(m, 0x3C0, table[kTableAttribute + r]);
  }
  pc::port_out(m, 0x3C0, 0x00);  // display off while programming

  pc::port_out(m, 0x3CC, 0x00);  // EGA graphics position registers
  pc::port_out(m, 0x3CA, 0x01);

  for (uint8_t r = 0; r < 9; ++r) out_indexed(m, 0x3CE, r, table[kTableGraphics + r]);

  pc::mem_write(m, 0x40, 0x4A, table[kTableColumns]);
  pc::mem_write(m, 0x40, 0x4B, 0x00);
  pc::mem_write(m, 0x40, 0x84, table[kTableRows]);
  pc::mem_write(m, 0x40, 0x85, table[kTableCharHeight]);
  pc::mem_write(m, 0x40, 0x4D, table[kTablePageHigh]);

  pc::port_in(m, 0x3DA);
  pc::port_out(m, 0x3C0, 0x20);  // display on

  d.screen_width_px = static_cast<uint16_t>((crtc_register(m, 0x01) + 1) * 8);
  d.screen_height_px = static_cast<uint16_t>(crtc_register(m, 0x12) + 1 + ((crtc_register(m, 0x07) & 0x02) ? 256 : 0));
}

void set_vesa_mode(Display& d, uint16_t vesa_mode) {
  pc::vesa_set_mode(*d.machine, vesa_mode);  // the board's answer is not examined
  if (vesa_mode == kVesa800x600) {
    d.screen_width_px = 800;
    d.screen_height_px = 600;
  }
}

void set_vendor_mode(Display& d, uint8_t bios_mode) {
  pc::video_set_mode(*d.machine, bios_mode);
  d.screen_width_px = 800;
  d.screen_height_px = 600;
}

void set_hercules(Display& d, uint8_t text) {
  pc::Machine& m = *d.machine;
  d.screen_width_px = 720;
  d.screen_height_px = 347;
  if (text != 0) {
    pc::video_set_mode(m, kMonoTextMode);
    return;
  }
  pc::port_out(m, 0x3BF, 0x01);  // graphics allowed, page 0 only
  pc::port_out(m, 0x3B8, 0x02);  // graphics, display off
  for (uint8_t r = 0; r < sizeof kHerculesGraphicsCrtc; ++r) out_indexed(m, 0x3B4, r, kHerculesGraphicsCrtc[r]);
  for (uint32_t offset = 0; offset < 0x8000; ++offset) pc::mem_write(m, 0xB000, static_cast<uint16_t>(offset), 0);
  pc::port_out(m, 0x3B8, 0x0A);  // graphics, display on
}

void restore_text_screen(Display& d) {
  if (d.adapter_class == 1) {
    set_hercules(d, 1);
  } else if (d.adapter_class >= 2) {
    if (set_bios_mode(d, kQueryOnly) != d.startup_video_state) set_bios_mode(d, d.startup_video_state);
  }
}

}  // namespace render
