// Faults of the process around the programs: standard output closed, a pipe nobody reads, a full device; and a
// key script that leaves a program waiting for ever. The programs end through their exit routine with the code
// they would give anyway (never by a signal), what they write to files is complete, and a program left waiting
// is stopped with a message and the distinct exit code, its files untouched.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "faults/fault_run.h"

namespace {

using host_test::read_file;
using host_test::write_file;

enum class Stdout { kNormal, kClosed, kBrokenPipe, kFullDevice };

// Runs the program headless with `keys` and standard output as `kind`; returns its exit code (128 + signal when
// a signal ended it). Standard input is empty, standard error is dropped.
int run_with_stdout(Stdout kind, const std::string& program, const std::string& keys,
                    const std::vector<std::string>& words) {
  int unread[2] = {-1, -1};
  if (kind == Stdout::kBrokenPipe && pipe(unread) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    const int null_fd = open("/dev/null", O_RDWR);
    dup2(null_fd, 0);
    dup2(null_fd, 2);
    switch (kind) {
      case Stdout::kNormal: dup2(null_fd, 1); break;
      case Stdout::kClosed: close(1); break;
      case Stdout::kBrokenPipe:
        close(unread[0]);  // nobody will ever read: every write fails
        dup2(unread[1], 1);
        break;
      case Stdout::kFullDevice: dup2(open("/dev/full", O_WRONLY), 1); break;
    }
    signal(SIGPIPE, SIG_DFL);  // as a shell would start it
    std::vector<std::string> args{program, "--headless", "--keys=" + keys};
    args.insert(args.end(), words.begin(), words.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    alarm(60);  // a hung run ends by a signal and fails the test
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  if (kind == Stdout::kBrokenPipe) {
    close(unread[0]);
    close(unread[1]);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

class ProcessFaults : public ::testing::Test {
 protected:
  host_test::TestFolder folder;
};

TEST_F(ProcessFaults, StandardOutputUnusable_SameExitCodeAndFilesComplete) {
  write_file("K.TXT", "naan varugiREn\r\n\r\navan naan\r\n");
  struct Run {
    const char* name;
    std::string program;
    std::string keys;
    std::vector<std::string> words;
    const char* written;   // a file the run writes, or ""
    const char* expected;  // its bytes
  };
  const Run kRuns[] = {
      {"editor usage text", faults::kirnu_path(), "", {"/help"}, "", ""},
      {"editor save and leave", faults::kirnu_path(), "naan{Esc}x.txt{Enter}", {}, "x.txt", "naan\r\n"},
      {"editor fatal end", faults::kirnu_path(), "", {"K.TXT", "NOSUCHCARD"}, "", ""},
      {"viewer usage text", faults::velormi_path(), "", {}, "", ""},
      {"viewer pass and save", faults::velormi_path(), "naan{Enter}{Esc}OUT.SEL{Enter}{Esc}", {"K.TXT", "VGA"},
       "out.sel", "naan varugiREn\r\n\r\navan naan\r\n\r\n"},
  };
  for (const Run& r : kRuns) {
    std::remove("x.txt");
    std::remove("out.sel");
    const int expected_code = run_with_stdout(Stdout::kNormal, r.program, r.keys, r.words);
    EXPECT_LT(expected_code, 128) << r.name;
    for (Stdout kind : {Stdout::kClosed, Stdout::kBrokenPipe, Stdout::kFullDevice}) {
      std::remove("x.txt");
      std::remove("out.sel");
      EXPECT_EQ(run_with_stdout(kind, r.program, r.keys, r.words), expected_code)
          << r.name << " stdout kind " << static_cast<int>(kind);
      if (*r.written) {
        EXPECT_EQ(read_file(r.written), r.expected) << r.name << static_cast<int>(kind);
      }
    }
  }
}

TEST_F(ProcessFaults, ScriptThatNeverEndsTheForcedSave_StoppedWithItsCodeAndTheFileKept) {
  faults::ScratchDisk disk(folder.path() + "/disk", 128 * 1024);
  if (!disk.available()) GTEST_SKIP() << "mounting a tmpfs needs root";
  std::string full;
  while (full.size() < 65470) full += "naan varugiREn\r\n";
  full.resize(65470);
  full += "\r\n";
  write_file("disk/FULL.TXT", full);
  disk.fill();
  // One more character passes the limit: the save that follows cannot succeed and cannot be escaped, so once
  // the script has ended the editor waits for ever.
  const host_test::Outcome run = faults::run(faults::kirnu_path(), "{Enter}Z{Enter}{Enter}{Enter}", {"disk/FULL.TXT", "VGA"});
  EXPECT_EQ(run.code, host::kExitStillWaiting) << run.err;
  EXPECT_NE(run.err.find("still waits"), std::string::npos) << run.err;
  EXPECT_EQ(read_file("disk/FULL.TXT"), full);
  EXPECT_EQ(faults::names_in("disk"), (std::vector<std::string>{"FULL.TXT", "filler"}));
}

TEST_F(ProcessFaults, ScriptEndsInsideAnyDialog_ProgramsEndOnTheirOwn) {
  write_file("K.TXT", "naan varugiREn\r\n\r\navan naan\r\n");
  struct Run {
    std::string program;
    std::string keys;
    std::vector<std::string> words;
  };
  // The script stops in a prompt, a pass, the display loop, the printer choice, the help pages.
  const Run kRuns[] = {
      {faults::kirnu_path(), "abc{F8}na", {}},
      {faults::kirnu_path(), "abc{F6}na", {}},
      {faults::kirnu_path(), "{F1}", {}},
      {faults::kirnu_path(), "abc{F7}", {}},
      {faults::velormi_path(), "naan{Enter}", {"K.TXT", "VGA"}},
      {faults::velormi_path(), "naan{Enter}p", {"K.TXT", "VGA"}},
      {faults::velormi_path(), "na", {"K.TXT", "VGA"}},
  };
  for (const Run& r : kRuns) {
    const host_test::Outcome run = faults::run(r.program, r.keys, r.words);
    EXPECT_TRUE(run.code == 0 || run.code == host::kExitStillWaiting) << r.keys << " " << run.code << run.err;
    EXPECT_EQ(read_file("K.TXT"), "naan varugiREn\r\n\r\navan naan\r\n");
  }
}

}  // namespace
