// The program entry (see host_main.h).
#include "host/host_main.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <exception>
#include <string>

#include "host/ending_signals.h"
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

// Descriptors 0, 1 and 2 that the caller left closed are opened on /dev/null before anything else is opened,
// so that no file of ours (a printer file, a file the program writes) takes their place and receives what is
// meant for the terminal.
void fill_standard_descriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int null_fd = open("/dev/null", O_RDWR);
    if (null_fd >= 0 && null_fd != fd) {
      dup2(null_fd, fd);
      close(null_fd);
    }
  }
}

// The exit codes with which the programs end on a file of theirs: 2 a file that cannot be opened (the name
// follows "Value returned:"), 9 a selections file that cannot be created.
constexpr int kFileErrorCodes[] = {2, 9};

// The host's line after a program's own file-error message: the host path and the system's reason.
std::string file_failure_line(int code, const FileFailure& failure) {
  if (failure.dos_name.empty()) return "";
  bool file_error = false;
  for (int c : kFileErrorCodes) file_error = file_error || c == code;
  if (!file_error) return "";
  return "cannot " + failure.action + " " + failure.dos_name + " (\"" + failure.host_path + "\"): " + failure.reason;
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
  fill_standard_descriptors();
  install_ending_signal_handler();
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
  std::string no_window;
  if (!options.headless) {
    window = open_window(name, options.scale, &no_window);
    // With a key script the run goes on headless; a person needs the window, which the first graphics screen
    // asks for (a program that only writes text, such as a usage text, runs without one).
    if (window == nullptr && options.has_keys) tell(name, no_window + "; running headless");
  }
  const bool person_without_window = window == nullptr && !options.headless && !options.has_keys;
  LinuxHost host(options, std::move(script.events), std::move(window));
  host.set_program_name(name);
  if (person_without_window) host.need_window(no_window);
  auto machine = pc::make_machine(host, options.mono);
  int code = 0;
  bool normal_end = true;
  try {
    program(*machine, options.program_argc, options.program_argv.data());
  } catch (const pc::ProgramExit& exit) {
    code = exit.code;
  } catch (const WindowNeeded& needed) {
    tell(name, "a window is needed, and " + needed.why +
                   "; for a run without one give a key script: --headless --keys=...");
    code = kExitNoWindow;
    normal_end = false;
  } catch (const StillWaiting&) {
    tell(name, "the program still waits for keys after the key script ended; stopped");
    code = kExitStillWaiting;
    normal_end = false;
  } catch (const std::exception& e) {
    tell(name, std::string("internal error: ") + e.what());
    code = kExitInternalError;
    normal_end = false;
  }
  tell(name, file_failure_line(code, host.last_file_failure()));
  tell(name, host.finish(*machine, normal_end));
  // A printer destination that failed makes a run that otherwise succeeded fail.
  if (code == 0 && host.printer_failed()) code = kExitPrinterFailed;
  return code;
}

}  // namespace host
