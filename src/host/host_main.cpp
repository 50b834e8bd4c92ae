// The program entry (see host_main.h).
#include "host/host_main.h"

#include <csignal>
#include <cstdio>
#include <exception>
#include <string>

#include "host/dos_names.h"
#include "host/key_script.h"
#include "host/linux_host.h"
#include "host/options.h"
#include "pc/pc.h"

namespace host {
namespace {

constexpr int kExitInternalError = 70;

std::string program_name(const char* argv0) {
  std::string name = argv0 != nullptr ? argv0 : "program";
  size_t slash = name.rfind('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

void tell(const std::string& name, const std::string& text) {
  if (text.empty()) return;
  std::fprintf(stderr, "%s: %s%s", name.c_str(), text.c_str(), text.back() == '\n' ? "" : "\n");
  std::fflush(stderr);
}

}  // namespace

int host_main(int argc, char** argv, Program program, const char* usage_text) {
  // Output nobody reads (a closed pipe) fails its writes instead of killing the program, so the exit routine
  // still runs and files are still closed as they should be.
  std::signal(SIGPIPE, SIG_IGN);
  std::string name = program_name(argc > 0 ? argv[0] : nullptr);
  HostOptions options;
  OptionsResult parsed = parse_host_options(argc, argv, &options);
  if (!parsed.ok) return answer_host_options(parsed, name, usage_text);
  ScriptParse script;
  if (options.has_keys) {
    script = parse_key_script(options.keys);
    if (!script.ok) {
      tell(name, script.error);
      return kExitBadOption;
    }
  }
  std::unique_ptr<Window> window;
  if (!options.headless) {
    std::string why;
    window = open_window(upper_ascii(name), options.scale, &why);
    if (window == nullptr) tell(name, why + "; running headless");
  }
  LinuxHost host(options, std::move(script.events), std::move(window));
  auto machine = pc::make_machine(host, options.mono);
  int code = 0;
  bool normal_end = true;
  try {
    program(*machine, options.program_argc, options.program_argv.data());
  } catch (const pc::ProgramExit& exit) {
    code = exit.code;
  } catch (const StillWaiting&) {
    tell(name, "the program still waits for keys after the key script ended; stopped");
    code = kExitStillWaiting;
    normal_end = false;
  } catch (const std::exception& e) {
    tell(name, std::string("internal error: ") + e.what());
    code = kExitInternalError;
    normal_end = false;
  }
  tell(name, host.finish(*machine, normal_end));
  // A printer destination that failed makes a run that otherwise succeeded fail.
  if (code == 0 && host.printer_failed()) code = kExitPrinterFailed;
  return code;
}

}  // namespace host
