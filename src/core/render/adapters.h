// Display adapters and video modes: the keyword table that names them on the command line, the set-up of each
// adapter (a BIOS mode, a register table, a VESA mode, a vendor mode or the Hercules ports), the screen size the
// programs lay out their windows by, and the return to the text screen at exit.
#pragma once

#include <cstdint>

#include "core/render/display.h"

namespace render {

// The packed keyword string; a keyword is known by the offset where it starts.
constexpr char kAdapterKeywords[] =
    "LPT1CONCGAEGAVGACOM1QGAHGAPRNEGA960EPSONHPLASERCOM2COLORTGAEGA480VESACHIPGENOATIOAKTRISTBTSENCRPAR";
constexpr uint16_t kAdapterKeywordsLength = sizeof kAdapterKeywords - 1;  // 98, also the "not found" result

constexpr uint8_t kAdapterExitCode = 8;
constexpr char kCardNotSupported[] = "GRAPHIC CARD NOT SUPPORTED";
constexpr char kNotHercules[] = "Not HGC";

// The offset of `word` (already upper-cased) in `packed`, by a single left-to-right scan that restarts the word
// after the character that broke a match; `length` when the scan finds none.
uint16_t find_keyword(const char* packed, uint16_t length, const char* word);

// The keyword the editor takes when its command line names none: "HGA" in BIOS mode 7, "VGA" in mode 3, else
// the empty word (which the lookup finds at offset 0 and the set-up refuses).
const char* default_adapter_keyword(pc::Machine& m);

// What set_up_adapter did. On failure the program ends through its exit routine with exit_code and message.
struct AdapterSetUp {
  uint8_t exit_code = 0;          // 0 when set up (or, CGA/CON on a monochrome display, nothing to do)
  const char* message = nullptr;  // kCardNotSupported or kNotHercules on failure
  bool monochrome_colours = false;  // HGA: colours c1 7, c2 15, cw1-cw3 0 before the colour options are read
};

// Sets up the adapter row of keyword offset `offset`: the adapter class, the video mode and the screen size.
// d.startup_video_state must hold the start-up video state (set_bios_mode(d, 0xFF)).
AdapterSetUp set_up_adapter(Display& d, uint16_t offset);

// Low byte a BIOS mode number or FFh to query only; high byte's low nibble the display page. Returns the state
// before the call: mode in the low byte, columns x 2 ORed with the active page in the high byte.
uint16_t set_bios_mode(Display& d, uint16_t mode_word);
// Brings up register table `table` (6 or more means table 0) over BIOS mode 10h; the screen size is read back
// from the CRT Controller.
void set_register_mode(Display& d, uint8_t table);
void set_vesa_mode(Display& d, uint16_t vesa_mode);
void set_vendor_mode(Display& d, uint8_t bios_mode);
// 0: the Hercules card in graphics, cleared; otherwise BIOS text mode 7. The screen size is 720 x 347 either way.
void set_hercules(Display& d, uint8_t text);
// The exit step: Hercules back to text; a colour set-up back to the start-up state when the state differs.
void restore_text_screen(Display& d);

constexpr int kRegisterTables = 6;
constexpr int kRegisterTableBytes = 64;
extern const uint8_t kRegisterTable[kRegisterTables][kRegisterTableBytes];

}  // namespace render
