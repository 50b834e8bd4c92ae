// kirnu's start-up: the command line, "/help", the display adapter, the colour and style options, the glyph
// tables and the screen frame; then the editor, the pending page and the exit routine.
#pragma once

#include <cstdint>

namespace pc {
struct Machine;
}

namespace editor {

struct Editor;

// The DOS program: argv[0] is the program's name, the other words its command line. Never returns normally:
// every end goes through the exit routine.
void kirnu_program(pc::Machine& m, int argc, char** argv);

// A colour word as the command line gives it: leading blanks and tabs, a sign, digits up to the first other
// character (none gives 0), reduced to its low four bits.
uint8_t parse_colour(const char* word);

// Sets the old-style flag and the colours from the words after the adapter keyword.
void read_options(Editor& e, int argc, char** argv);

}  // namespace editor
