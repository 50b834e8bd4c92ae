// tamilgrep's command line: the options over the shared parser, then TEXT and the files.
#pragma once

#include "settings.h"

namespace tamilgrep {

// Fills `settings`; returns -1 when the search is to run, else the exit code (after --help, --version, or a
// message about a bad command line).
int read_command_line(int argc, char** argv, Settings& settings);

}  // namespace tamilgrep
