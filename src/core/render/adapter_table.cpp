// The keyword lookup and the adapter table: which keyword offsets name a display adapter, the adapter class
// each gets (on a monochrome or a colour display) and how it is brought up.
#include "core/render/adapters.h"
#include "pc/pc.h"

namespace render {
namespace {

enum class SetUp : uint8_t {
  kHercules,   // set_hercules to graphics, only on a monochrome display
  kBios,       // a BIOS mode: `mono` on a monochrome display, `colour` otherwise
  kToshiba,    // BIOS mode 74h, 640 x 400
  kCga,        // colour display only: BIOS mode 06h, then as kToshiba
  kRegisters,  // register table `colour`
  kVesa,       // VESA mode 102h
  kVendor,     // vendor BIOS mode `colour`, 800 x 600
};

struct AdapterRow {
  uint16_t offset;  // of the keyword
  SetUp set_up;
  uint8_t colour;   // mode or table number
  uint8_t mono;     // mode on a monochrome display
  uint8_t class_colour;
  uint8_t class_mono;
};

// offset set_up              colour mono  class  class on mono    keyword
constexpr AdapterRow kAdapters[] = {
    {23, SetUp::kHercules,  0x00, 0x00, 1,  1},  // HGA
    {10, SetUp::kBios,      0x10, 0x0F, 5,  4},  // EGA
    {13, SetUp::kBios,      0x12, 0x0F, 6,  4},  // VGA
    {56, SetUp::kToshiba,   0x74, 0x74, 2,  2},  // TGA
    {7,  SetUp::kCga,       0x74, 0x74, 2,  0},  // CGA
    {4,  SetUp::kCga,       0x74, 0x74, 2,  0},  // CON
    {20, SetUp::kRegisters, 3,    3,    8,  8},  // QGA
    {29, SetUp::kRegisters, 1,    1,    8,  8},  // EGA960
    {59, SetUp::kRegisters, 2,    2,    8,  8},  // EGA480
    {65, SetUp::kVesa,      0x00, 0x00, 9,  9},  // VESA
    {69, SetUp::kVendor,    0x70, 0x70, 10, 10}, // CHIP
    {73, SetUp::kVendor,    0x79, 0x79, 10, 10}, // GENO
    {77, SetUp::kVendor,    0x54, 0x54, 10, 10}, // ATI
    {80, SetUp::kVendor,    0x52, 0x52, 10, 10}, // OAK
    {83, SetUp::kVendor,    0x5B, 0x5B, 10, 10}, // TRI
    {86, SetUp::kVendor,    0x29, 0x29, 10, 10}, // STB
    {89, SetUp::kVendor,    0x29, 0x29, 10, 10}, // TSE
    {92, SetUp::kVendor,    0x58, 0x58, 10, 10}, // NCR
    {95, SetUp::kVendor,    0x58, 0x58, 10, 10}, // PAR
};

constexpr uint8_t kCgaMode = 0x06;
constexpr uint16_t kVesa800x600 = 0x102;

const AdapterRow* find_row(uint16_t offset) {
  for (const AdapterRow& row : kAdapters) {
    if (row.offset == offset) return &row;
  }
  return nullptr;
}

void set_toshiba(Display& d, uint8_t mode) {
  set_bios_mode(d, mode);
  d.screen_width_px = 640;
  d.screen_height_px = 400;
}

}  // namespace

uint16_t find_keyword(const char* packed, uint16_t length, const char* word) {
  uint16_t p = 0;
  uint16_t j = 0;
  for (uint16_t k = 0; k <= length; ++k) {
    if (word[j] == '\0') return p;
    if (packed[k] == word[j]) {
      ++j;
    } else {
      j = 0;
      p = static_cast<uint16_t>(k + 1);
    }
  }
  return length;
}

const char* default_adapter_keyword(pc::Machine& m) {
  switch (pc::video_get_state(m).mode) {
    case 0x07: return "HGA";
    case 0x03: return "VGA";
    default: return "";
  }
}

AdapterSetUp set_up_adapter(Display& d, uint16_t offset) {
  AdapterSetUp result;
  const AdapterRow* row = find_row(offset);
  if (!row) {
    result.exit_code = kAdapterExitCode;
    result.message = kCardNotSupported;
    return result;
  }
  const bool mono = (d.startup_video_state & 0xFF) == 0x07;
  switch (row->set_up) {
    case SetUp::kHercules:
      if (!mono) {
        result.exit_code = kAdapterExitCode;
        result.message = kNotHercules;
        return result;
      }
      set_hercules(d, 0);
      result.monochrome_colours = true;
      break;
    case SetUp::kBios: set_bios_mode(d, mono ? row->mono : row->colour); break;
    case SetUp::kToshiba: set_toshiba(d, row->colour); break;
    case SetUp::kCga:
      if (mono) return result;  // nothing set up: the screen stays in text mode
      set_bios_mode(d, kCgaMode);
      set_toshiba(d, row->colour);
      break;
    case SetUp::kRegisters: set_register_mode(d, row->colour); break;
    case SetUp::kVesa: set_vesa_mode(d, kVesa800x600); break;
    case SetUp::kVendor: set_vendor_mode(d, row->colour); break;
  }
  d.adapter_class = mono ? row->class_mono : row->class_colour;
  return result;
}

}  // namespace render
