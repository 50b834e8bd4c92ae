// Keyword lookup, every row of the adapter table, the register tables' geometry, the Hercules set-up and the
// exit restore, on the emulated PC.
#include <gtest/gtest.h>

#include <cstring>

#include "core/render/adapters.h"
#include "pc/bios_data.h"
#include "pc/fake_host.h"
#include "pc/machine.h"

namespace render {
namespace {

// Sets up display adapters on an emulated PC and checks the result from both sides: the Display
// the renderer works from, and the BIOS data, card registers and picture of the machine. A keyword
// goes through lookup(), whose offset set_up_adapter turns into a class, a screen size and a mode.
// The constructor notes the start-up video state before anything changes it, and
// restore_text_screen depends on that note. Each case builds its own Pc, because a set-up changes
// the machine for good.
struct Pc {
  pc::FakeHost host;
  // Declared after host, so that the machine is destroyed first and its host outlives it.
  std::unique_ptr<pc::Machine, void (*)(pc::Machine*)> m;
  Display d;
  explicit Pc(bool mono) : m(pc::make_machine(host, mono)) {
    d.machine = m.get();
    // 0xFF asks for the state without setting a mode. d.machine must be in place before this call.
    d.startup_video_state = set_bios_mode(d, 0xFF);
  }
  uint8_t bios_mode() const { return pc::bda_byte(*m, pc::kBdaVideoMode); }
};

uint16_t lookup(const char* word) { return find_keyword(kAdapterKeywords, kAdapterKeywordsLength, word); }

// The keywords stand in one run without separators, and the answer is a character offset. So "G"
// is found at 8, inside CGA at 7, and "EGAV" at 10, where EGA runs into VGA. A word that is not
// found gives 98, the end of the run just behind PAR at 95. Case counts, so "vga" is not found.
TEST(AdapterKeyword, Scan_GivesOffsetOfFirstMatch) {
  struct Case {
    const char* word;
    uint16_t offset;
  };
  constexpr Case kCases[] = {
      {"LPT1", 0}, {"CON", 4},   {"CGA", 7},  {"EGA", 10},  {"VGA", 13},  {"HGA", 23},   {"EGA960", 29},
      {"TGA", 56}, {"EGA480", 59}, {"VESA", 65}, {"PAR", 95}, {"E", 10},  {"EGAV", 10},  {"EGA9", 29},
      {"G", 8},    {"VESAX", 98}, {"", 0},     {"XYZ", 98}, {"vga", 98}, {"PARX", 98},
  };
  for (const Case& c : kCases) EXPECT_EQ(lookup(c.word), c.offset) << c.word;
}

// The same keyword can lead to different adapters by the start-up screen: EGA gives class 5 in
// colour and class 4 on a monochrome PC, so mono belongs to the key of a row.
struct SetUpCase {
  const char* keyword;
  bool mono;
  uint8_t adapter_class;
  uint16_t width, height;
  uint8_t bios_mode;
  bool graphics;
};

// keyword     mono   class width height BIOS mode graphics
constexpr SetUpCase kSetUps[] = {
    {"HGA",    true,  1,  720, 347, 0x07, true},
    {"EGA",    false, 5,  640, 350, 0x10, true},
    {"EGA",    true,  4,  640, 350, 0x0F, true},
    {"VGA",    false, 6,  640, 480, 0x12, true},
    {"VGA",    true,  4,  640, 350, 0x0F, true},
    {"TGA",    false, 2,  640, 400, 0x74, true},
    {"CGA",    false, 2,  640, 400, 0x74, true},
    {"CON",    false, 2,  640, 400, 0x74, true},
    {"CGA",    true,  0,  640, 350, 0x07, false},
    {"QGA",    false, 8,  752, 410, 0x10, true},
    {"EGA960", false, 8,  960, 350, 0x10, true},
    {"EGA480", false, 8,  640, 480, 0x10, true},
    {"VESA",   false, 9,  800, 600, 0x6A, true},
    {"CHIP",   false, 10, 800, 600, 0x70, true},
    {"GENO",   false, 10, 800, 600, 0x79, true},
    {"ATI",    false, 10, 800, 600, 0x54, true},
    {"OAK",    false, 10, 800, 600, 0x52, true},
    {"TRI",    false, 10, 800, 600, 0x5B, true},
    {"STB",    false, 10, 800, 600, 0x29, true},
    {"TSE",    false, 10, 800, 600, 0x29, true},
    {"NCR",    false, 10, 800, 600, 0x58, true},
    {"PAR",    false, 10, 800, 600, 0x58, true},
};

TEST(AdapterSetUp, EveryRow_ClassScreenSizeAndMode) {
  for (const SetUpCase& c : kSetUps) {
    Pc p(c.mono);
    const AdapterSetUp r = set_up_adapter(p.d, lookup(c.keyword));
    EXPECT_EQ(r.exit_code, 0) << c.keyword;
    EXPECT_EQ(r.monochrome_colours, c.adapter_class == 1) << c.keyword;
    EXPECT_EQ(p.d.adapter_class, c.adapter_class) << c.keyword << " mono " << c.mono;
    EXPECT_EQ(p.d.screen_width_px, c.width) << c.keyword;
    EXPECT_EQ(p.d.screen_height_px, c.height) << c.keyword;
    EXPECT_EQ(p.bios_mode(), c.bios_mode) << c.keyword;
    EXPECT_EQ(pc::in_graphics_mode(*p.m), c.graphics) << c.keyword;
    // Class 1, the Hercules, is left out because its card shows 348 rows while the layout uses
    // 347. A text screen has no picture size to compare.
    if (c.graphics && c.adapter_class != 1) {
      // The picture the host shows has the geometry the layout was computed from, and the blit's bytes per
      // scan line cover the width.
      const pc::Picture pic = pc::screen_picture(*p.m);
      EXPECT_EQ(pic.width_px, c.width) << c.keyword;
      EXPECT_EQ(pic.height_px, c.height) << c.keyword;
      // A character cell is 8 pixels wide, so 752 pixels need 94 columns.
      EXPECT_EQ(pc::bda_word(*p.m, pc::kBdaColumns) * 8, c.width) << c.keyword;
    }
  }
}

TEST(AdapterSetUp, Refused_ExitCode8WithMessage) {
  struct Case {
    const char* keyword;
    bool mono;
    const char* message;
  };
  // Being found is not enough: "G" has a valid offset inside CGA, but no adapter begins there. A
  // refusal must leave class 0 and the text screen, so that there is nothing to restore.
  constexpr Case kCases[] = {
      {"HGA", false, kNotHercules},    {"G", false, kCardNotSupported},    {"", false, kCardNotSupported},
      {"PRN", false, kCardNotSupported}, {"EPSON", true, kCardNotSupported}, {"VESAX", false, kCardNotSupported},
  };
  for (const Case& c : kCases) {
    Pc p(c.mono);
    const AdapterSetUp r = set_up_adapter(p.d, lookup(c.keyword));
    EXPECT_EQ(r.exit_code, 8) << c.keyword;
    EXPECT_STREQ(r.message, c.message) << c.keyword;
    EXPECT_EQ(p.d.adapter_class, 0) << c.keyword;
    EXPECT_FALSE(pc::in_graphics_mode(*p.m)) << c.keyword;
  }
}

TEST(AdapterSetUp, DefaultKeyword_ByStartMode) {
  Pc colour(false), mono(true);
  EXPECT_STREQ(default_adapter_keyword(*colour.m), "VGA");
  EXPECT_STREQ(default_adapter_keyword(*mono.m), "HGA");
  // Once the PC is in a graphics mode, the start mode no longer suggests an adapter.
  pc::video_set_mode(*colour.m, 0x12);
  EXPECT_STREQ(default_adapter_keyword(*colour.m), "");
}

TEST(AdapterSetUp, Hercules_ClearsPageAndProgramsCard) {
  Pc p(true);
  // Filled with a pattern first; otherwise memory that was zero from the start would pass as
  // cleared.
  std::memset(p.m->hercules.memory, 0xAA, 0x8000);
  set_up_adapter(p.d, lookup("HGA"));
  for (uint32_t i = 0; i < 0x8000; ++i) ASSERT_EQ(p.m->hercules.memory[i], 0) << i;
  EXPECT_EQ(p.m->hercules.mode, 0x0A);
  const pc::Picture pic = pc::screen_picture(*p.m);
  EXPECT_EQ(pic.width_px, 720);
  EXPECT_EQ(pic.height_px, 348);  // the card shows 348 rows; the programs use 347
}

TEST(AdapterRegisters, EachTable_GeometryFromCrtController) {
  struct Case {
    uint8_t table;
    uint16_t width, height, columns;
  };
  // Tables 0 to 5 exist, and a higher number falls back to table 0, which is why 6 and 200 expect
  // its geometry.
  constexpr Case kCases[] = {{0, 640, 350, 80}, {1, 960, 350, 120}, {2, 640, 480, 80}, {3, 752, 410, 94},
                             {4, 960, 416, 120}, {5, 960, 410, 120}, {6, 640, 350, 80}, {200, 640, 350, 80}};
  for (const Case& c : kCases) {
    Pc p(false);
    set_register_mode(p.d, c.table);
    EXPECT_EQ(p.d.screen_width_px, c.width) << int(c.table);
    EXPECT_EQ(p.d.screen_height_px, c.height) << int(c.table);
    EXPECT_EQ(pc::bda_word(*p.m, pc::kBdaColumns), c.columns) << int(c.table);
    // Each table is laid out like a BIOS video parameter table: rows less one at 1, character
    // height at 2, the high byte of the page length at 4, the miscellaneous output register at 9
    // and the CRT controller's registers from 10 on.
    const uint8_t* t = kRegisterTable[c.table < 6 ? c.table : 0];
    EXPECT_EQ(pc::bda_byte(*p.m, 0x84), t[1]);
    EXPECT_EQ(pc::bda_byte(*p.m, 0x85), t[2]);
    EXPECT_EQ(pc::bda_byte(*p.m, 0x4D), t[4]);
    EXPECT_EQ(p.m->vga.crtc[0x13], t[10 + 0x13]);
    EXPECT_EQ(p.m->vga.misc, t[9]);
    // Bit 5 of the attribute index gives the palette back to the display; left clear after
    // programming, the screen stays blank.
    EXPECT_EQ(p.m->vga.attr_index & 0x20, 0x20) << "display on at the end";
  }
}

TEST(AdapterBiosMode, QueryAndSet_ReturnPreviousStateWord) {
  Pc p(false);
  // The high byte is twice the columns plus the page, the low byte the mode: 80 x 2 = 160 is 0xA0.
  // On page 1 the same mode reads 0xA103.
  EXPECT_EQ(p.d.startup_video_state, 0xA003);  // mode 3, 80 columns x 2, page 0
  // The argument has the page in its high byte and the mode in its low byte. The result is the
  // state before the change, so page 1 shows only in the next query.
  EXPECT_EQ(set_bios_mode(p.d, 0x0103), 0xA003);
  EXPECT_EQ(pc::video_get_state(*p.m).page, 1);
  EXPECT_EQ(set_bios_mode(p.d, 0xFF), 0xA103);
  EXPECT_EQ(p.d.screen_width_px, 640);
  EXPECT_EQ(p.d.screen_height_px, 200);  // the BIOS size table's value for mode 3
  set_bios_mode(p.d, 0x74);              // above 18: the size stays
  EXPECT_EQ(p.d.screen_height_px, 200);
}

TEST(AdapterRestore, OnlyWhenStateDiffers) {
  {
    Pc p(false);
    set_up_adapter(p.d, lookup("VGA"));
    const uint32_t before = p.host.mode_changes;
    restore_text_screen(p.d);
    EXPECT_EQ(p.bios_mode(), 0x03);
    EXPECT_GT(p.host.mode_changes, before);
    EXPECT_FALSE(pc::in_graphics_mode(*p.m));
  }
  {
    Pc p(false);
    // Set by hand while the machine is still in its start-up mode, so only the comparison of
    // states can hold back the mode change.
    p.d.adapter_class = 6;  // the start-up state is still in force
    const uint32_t before = p.host.mode_changes;
    restore_text_screen(p.d);
    EXPECT_EQ(p.host.mode_changes, before);
  }
  {
    Pc p(false);
    set_up_adapter(p.d, lookup("VGA"));
    // The mode does differ here, yet class 0 takes precedence and the graphics mode stays.
    p.d.adapter_class = 0;  // class 0 restores nothing
    restore_text_screen(p.d);
    EXPECT_EQ(p.bios_mode(), 0x12);
  }
  {
    Pc p(true);
    set_up_adapter(p.d, lookup("HGA"));
    // The BIOS mode reads 7 in Hercules graphics as well as in text, so the mode byte alone could
    // not show that the screen was restored.
    ASSERT_TRUE(pc::in_graphics_mode(*p.m));
    restore_text_screen(p.d);
    EXPECT_FALSE(pc::in_graphics_mode(*p.m));
    EXPECT_EQ(p.bios_mode(), 0x07);
  }
}

}  // namespace
}  // namespace render
