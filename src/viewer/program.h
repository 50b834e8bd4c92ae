// velormi's program: start-up from the DOS command line, the search cycles, and the end.
#pragma once

namespace pc {
struct Machine;
}

namespace viewer {

struct Viewer;

// Start-up up to the first search cycle: the usage text and the file check, the adapter, the options, the glyph
// tables and the layout. Fatal conditions end the program through the exit routine.
void start_up(Viewer& v, int argc, char** argv);

// argv[0] is the program's name; argv[1] the file or @list, argv[2] the adapter keyword, then the options.
void velormi_program(pc::Machine& m, int argc, char** argv);

}  // namespace viewer
