// The host options: the words at the front of the command line that begin with "--" (and "-h"). They choose how
// the emulated PC is made real (window or headless, key script, screenshot, printer destination, monochrome card,
// window scale); the first other word, or a lone "--", starts the program's own command line, which is passed on
// untouched. --help shows them and then the program's own usage text; --version the version and licence.
#pragma once

#include <string>
#include <vector>

#include "cli/command_line.h"

namespace host {

struct HostOptions {
  bool headless = false;           // --headless: no window
  bool mono = false;               // --mono: monochrome text mode 7 and a Hercules card
  bool has_keys = false;           // a key script was given (--keys=...)
  std::string keys;                // the key script's text (read from the file for --keys=@FILE)
  std::string screenshot;          // --screenshot=FILE.png, empty for none
  std::string lpt1 = "lpt1.prn";   // --lpt1=PATH: a file appended to, "|command", or FILE.pdf
  bool lpt1_given = false;         // --lpt1 was given
  bool to_queue = false;           // --printer[=QUEUE]: print through CUPS instead
  std::string queue;               // the queue, "" for the default queue
  bool a4 = false;                 // --paper=a4: PDF pages on A4 instead of Letter
  int scale = 0;                   // --scale=N, 0 for the host's choice
  int program_argc = 0;            // the program's command line: argv[0] is the program name
  std::vector<char*> program_argv; // program_argc pointers into the caller's argv, then a null pointer
};

struct OptionsResult {
  bool ok = false;                          // the program is to run
  cli::Outcome outcome = cli::Outcome::kRun;  // else: help, version or a bad option
  std::string error;                        // a clear message for kBadUsage
};

constexpr int kExitBadOption = cli::kExitUsage;  // exit code for an unknown or malformed host option
constexpr int kExitPrinterFailed = 74;  // exit code of a run whose printer destination failed (EX_IOERR)

// Parses argv; the program's argv[0] is argv[0]. Reads the file of --keys=@FILE.
OptionsResult parse_host_options(int argc, char** argv, HostOptions* options);

// Answers --help (the host options, then program_usage, a text with LF or CR LF line ends, when not null),
// --version and a bad option, as the shared parser does; returns the exit code.
int answer_host_options(const OptionsResult& result, const std::string& program_name, const char* program_usage);

}  // namespace host
