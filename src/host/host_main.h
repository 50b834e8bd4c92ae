// The entry of each program: parses the host options, builds the host and the emulated PC, runs the program with
// the rest of the command line as its DOS command line (argv[0] its name), and returns the exit code the
// program's exit routine gave (0 when it simply returns). Unknown or malformed host options, and a key script
// that cannot be read, end with a message and kExitBadOption before anything else happens; --help shows the host
// options and then usage_text (the program's own usage, when given), --version the version line.
#pragma once

namespace pc {
struct Machine;
}

namespace host {

using Program = void (*)(pc::Machine& m, int argc, char** argv);

int host_main(int argc, char** argv, Program program, const char* usage_text = nullptr);

}  // namespace host
