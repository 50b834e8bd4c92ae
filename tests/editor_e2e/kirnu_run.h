// Runs the real kirnu headless with a key script in a temporary folder, and reads back what it left: the exit
// code, standard output, the printer stream, files and the screenshot.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace kirnu_test {

struct Run {
  int exit_code = -1;
  std::string out;      // standard output
  std::string err;      // standard error (host messages)
};

class Folder {
 public:
  Folder() {
    char pattern[] = "/tmp/kirnu_e2e_XXXXXX";
    path_ = mkdtemp(pattern);
  }
  ~Folder() { std::filesystem::remove_all(path_); }
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

  void write(const std::string& name, const std::string& bytes) const {
    std::ofstream(file(name), std::ios::binary) << bytes;
  }
  std::string read(const std::string& name) const {
    std::ifstream in(file(name), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  bool exists(const std::string& name) const { return std::filesystem::exists(file(name)); }

  // kirnu with the host options, then the program's own words.
  Run kirnu(const std::string& keys, const std::vector<std::string>& words,
            const std::vector<std::string>& host_options = {}) const {
    write("keys.txt", keys);
    std::string command = "cd '" + path_ + "' && '" KV_BINARY_DIR "/src/editor/kirnu' --headless --keys=@keys.txt";
    for (const std::string& o : host_options) command += " '" + o + "'";
    for (const std::string& w : words) command += " '" + w + "'";
    command += " >out.txt 2>err.txt </dev/null";
    const int status = std::system(command.c_str());
    Run run;
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = read("out.txt");
    run.err = read("err.txt");
    return run;
  }

 private:
  std::string path_;
};

}  // namespace kirnu_test
