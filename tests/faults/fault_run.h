// Running kirnu and velormi under faults. As processes: the built programs headless with a key script, in a
// folder of the test's, optionally as an unprivileged user (so that permissions hold when the suite runs as
// root), with the exit code and both outputs collected. In-process: the program entry over the real Linux host
// wrapped in FaultyHost, which fails chosen services (a file removed between the existence test and the open,
// printer statuses from a chosen byte on). A ScratchDisk is a small tmpfs the test mounts, to fill up.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/key_script.h"
#include "host/linux_host.h"
#include "host/options.h"
#include "host/run_program.h"
#include "host/script_player.h"
#include "host/test_folder.h"
#include "pc/pc.h"

namespace faults {

inline std::string kirnu_path() { return std::string(KV_BINARY_DIR) + "/src/editor/kirnu"; }
inline std::string velormi_path() { return std::string(KV_BINARY_DIR) + "/src/viewer/velormi"; }

constexpr int kHung = 128 + 9;  // the exit code of a run killed after kHangSeconds
constexpr const char* kHangSeconds = "60";

// The program headless with `keys`; `words` are further host options and the program's own words. A run that
// hangs is killed (code kHung) rather than holding up the suite.
inline host_test::Outcome run(const std::string& program, const std::string& keys,
                              const std::vector<std::string>& words, bool unprivileged = false) {
  std::vector<std::string> args{"-s", "KILL", kHangSeconds};
  if (unprivileged && geteuid() == 0) {
    for (const char* a : {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"}) args.push_back(a);
  }
  args.insert(args.end(), {program, "--headless", "--keys=" + keys});
  args.insert(args.end(), words.begin(), words.end());
  return host_test::run_program("/usr/bin/timeout", args);
}

// A tmpfs of `bytes` mounted on `path` for the test's lifetime; available() is false where mounting is not
// allowed (not root), and the test then skips.
class ScratchDisk {
 public:
  ScratchDisk(const std::string& path, size_t bytes) : path_(path) {
    std::filesystem::create_directories(path_);
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
    mounted_ = mount("tmpfs", path_.c_str(), "tmpfs", 0, options.c_str()) == 0;
  }
  ~ScratchDisk() {
    if (mounted_) umount2(path_.c_str(), MNT_DETACH);
  }
  bool available() const { return mounted_; }
  // Fills the disk up with a file of its own, so that a later write of any size fails.
  void fill() const {
    FILE* f = std::fopen((path_ + "/filler").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::vector<char> block(4096, 'f');
    while (std::fwrite(block.data(), 1, block.size(), f) == block.size()) {
    }
    std::fclose(f);
  }

 private:
  std::string path_;
  bool mounted_ = false;
};

// The names in a folder, to see that no temporary file was left behind.
inline std::vector<std::string> names_in(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// The real host with chosen services failing.
class FaultyHost : public pc::HostPort {
 public:
  explicit FaultyHost(host::LinuxHost& real) : real_(real) {}

  // The host file removed just before the n-th open (from 1) of a DOS name ending in `name`.
  std::string remove_name;
  std::string remove_path;
  int remove_at_open = 2;
  // Printer: from byte `fault_from` (counting attempts from 0) the status `fault_status` for `fault_count`
  // attempts; other attempts go to the real destination.
  size_t fault_from = SIZE_MAX;
  size_t fault_count = 0;
  uint8_t fault_status = 0;
  size_t printer_attempts = 0;
  size_t faults_reported = 0;
  int opens_of_name = 0;  // opens of remove_name so far

  void wait_for_key(pc::Machine& m, uint32_t polls) override { real_.wait_for_key(m, polls); }
  void look_for_key(pc::Machine& m) override { real_.look_for_key(m); }
  uint8_t printer_byte(uint8_t byte) override {
    const size_t attempt = printer_attempts++;
    if (attempt >= fault_from && attempt - fault_from < fault_count) {
      ++faults_reported;
      return fault_status;
    }
    return real_.printer_byte(byte);
  }
  void write_stdout(const void* data, size_t count) override { real_.write_stdout(data, count); }
  uint16_t file_open(const char* dos_name, uint8_t access, pc::HostFile** file) override {
    const std::string n = dos_name;
    if (!remove_name.empty() && n.size() >= remove_name.size() &&
        n.compare(n.size() - remove_name.size(), remove_name.size(), remove_name) == 0 &&
        ++opens_of_name == remove_at_open) {
      std::filesystem::remove(remove_path);
    }
    return real_.file_open(dos_name, access, file);
  }
  uint16_t file_create(const char* dos_name, pc::HostFile** file) override {
    return real_.file_create(dos_name, file);
  }
  uint16_t file_read(pc::HostFile* file, void* buffer, uint32_t count, uint32_t* done) override {
    return real_.file_read(file, buffer, count, done);
  }
  uint16_t file_write(pc::HostFile* file, const void* buffer, uint32_t count, uint32_t* done) override {
    return real_.file_write(file, buffer, count, done);
  }
  uint16_t file_seek(pc::HostFile* file, int64_t offset, uint8_t whence, uint64_t* position) override {
    return real_.file_seek(file, offset, whence, position);
  }
  uint16_t file_close(pc::HostFile* file) override { return real_.file_close(file); }
  uint16_t file_find(const char* dos_name, uint32_t* size) override { return real_.file_find(dos_name, size); }
  void mode_changing(pc::Machine& m) override { real_.mode_changing(m); }
  void mode_changed(pc::Machine& m) override { real_.mode_changed(m); }

 private:
  host::LinuxHost& real_;
};

struct InProcess {
  int code = -1;
  std::string out;       // what the program wrote to standard output
  std::string messages;  // the host's messages at the end
  size_t faults_reported = 0;
  int opens_of_removed = 0;  // opens of the name that FaultyHost removes
};

using Program = void (*)(pc::Machine& m, int argc, char** argv);

// Runs `program` as host_main does, over FaultyHost set up by `arrange`; `words` as on the command line after
// the program name (host options first). Standard output goes to a file in the current folder.
inline InProcess run_in_process(Program program, const std::vector<std::string>& words,
                                const std::function<void(FaultyHost&)>& arrange) {
  std::vector<std::string> storage{"program", "--headless"};
  storage.insert(storage.end(), words.begin(), words.end());
  std::vector<char*> argv;
  for (std::string& s : storage) argv.push_back(s.data());
  argv.push_back(nullptr);
  host::HostOptions options;
  InProcess result;
  const host::OptionsResult parsed = host::parse_host_options(static_cast<int>(storage.size()), argv.data(), &options);
  EXPECT_TRUE(parsed.ok) << parsed.error;
  host::ScriptParse script = host::parse_key_script(options.keys);
  EXPECT_TRUE(script.ok) << script.error;
  const int out_fd = open("stdout.txt", O_CREAT | O_TRUNC | O_WRONLY, 0644);
  {
    host::LinuxHost real(options, std::move(script.events), nullptr, out_fd);
    FaultyHost faulty(real);
    arrange(faulty);
    auto machine = pc::make_machine(faulty, options.mono);
    bool normal_end = true;
    result.code = 0;
    try {
      program(*machine, options.program_argc, options.program_argv.data());
    } catch (const pc::ProgramExit& exit) {
      result.code = exit.code;
    } catch (const host::StillWaiting&) {
      result.code = host::kExitStillWaiting;
      normal_end = false;
    }
    result.messages = real.finish(*machine, normal_end);
    result.faults_reported = faulty.faults_reported;
    result.opens_of_removed = faulty.opens_of_name;
  }
  close(out_fd);
  result.out = host_test::read_file("stdout.txt");
  return result;
}

}  // namespace faults
