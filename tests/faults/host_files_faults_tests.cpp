// The host's files as users meet them, in scripted runs of the built programs in a folder of the test's own:
// the file named on the command line is the file used (two files sharing one 8.3 name, spaces, UTF-8 letters,
// new names), a name that fits several files is refused and creates nothing, FIFOs, device nodes and symlinks
// are never replaced, a failed screenshot harms no file, closed standard output reaches no file, a save where
// the folder takes no temporary still works, a signal during a large save leaves the old file whole and no
// temporary, and a folder or a device given to the host or a tool is one line with the reason and exit 2.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "faults/fault_run.h"
#include "host/dos_names.h"

namespace {

using host_test::read_file;
using host_test::write_file;
namespace fs = std::filesystem;

std::string tool_path(const char* name) { return std::string(KV_BINARY_DIR) + "/tools/" + name + "/" + name; }

bool is_fifo(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
}

bool is_char_device(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISCHR(st.st_mode);
}

// A /dev/null-like node of the test's own: a character device where the test may make one (root), else a FIFO.
std::string make_device_like(const std::string& path) {
  if (geteuid() == 0 && mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) return "device";
  EXPECT_EQ(mkfifo(path.c_str(), 0666), 0);
  return "fifo";
}

class HostFilesFaults : public ::testing::Test {
 protected:
  void SetUp() override { chmod(folder.path().c_str(), 0755); }  // the unprivileged runs enter it
  host_test::TestFolder folder;
};

// kirnu on the name given: the file named is opened, edited and saved, and no other file appears.
TEST_F(HostFilesFaults, CommandLineName_IsTheFileOpenedAndSaved) {
  struct Case {
    const char* name;
    const char* word;       // the file named on the command line
    const char* old_text;   // its text before the run, nullptr for a new file
    const char* expected;   // its text after the run
  };
  const Case kCases[] = {
      {"two files share one 8.3 name", "thirukkural1.txt", "one\r\n", "Xone\r\n"},
      {"the other of the two",         "thirukkural2.txt", "two\r\n", "Xtwo\r\n"},
      {"spaces and UTF-8, existing",   "my \xe0\xae\x95\xe0\xaf\x81\xe0\xae\xb1\xe0\xae\xb3\xe0\xaf\x8d notes.txt",
                                       "old\r\n", "Xold\r\n"},
      {"spaces and UTF-8, new",        "new \xe0\xae\x95 file.txt", nullptr, "X\r\n"},
      {"a new lower-case name",        "new.txt", nullptr, "X\r\n"},
      {"a long name beside its 8.3 form", "my-tamil-notes.txt", nullptr, "X\r\n"},
      {"a path into a folder",         "sub dir/Long File Name.txt", "deep\r\n", "Xdeep\r\n"},
  };
  for (const Case& c : kCases) {
    fs::remove_all("work");
    fs::create_directories("work/sub dir");
    write_file("work/thirukkural1.txt", "one\r\n");
    write_file("work/thirukkural2.txt", "two\r\n");
    write_file("work/MYTAMILN.TXT", "other file\r\n");
    if (c.old_text != nullptr) write_file(std::string("work/") + c.word, c.old_text);
    std::vector<std::string> before = faults::names_in("work");
    if (c.old_text == nullptr) before.push_back(c.word);
    std::sort(before.begin(), before.end());
    fs::current_path("work");
    // An existing file is asked about before it is overwritten; a new one is not.
    const std::string keys = c.old_text != nullptr ? "{Enter}X{F8}{Enter}{Enter}{Esc}" : "{Enter}X{F8}{Enter}{Esc}";
    const host_test::Outcome run = faults::run(faults::kirnu_path(), keys, {c.word, "VGA"});
    fs::current_path("..");
    EXPECT_EQ(run.code, 0) << c.name << run.err;
    EXPECT_EQ(read_file(std::string("work/") + c.word), c.expected) << c.name;
    EXPECT_EQ(faults::names_in("work"), before) << c.name;
    if (std::string(c.word) != "thirukkural1.txt") {
      EXPECT_EQ(read_file("work/thirukkural1.txt"), "one\r\n") << c.name;
    }
    EXPECT_EQ(read_file("work/MYTAMILN.TXT"), "other file\r\n") << c.name;
  }
}

// Names typed in the dialogs: an existing file found without regard to case or by its 8.3 form, a new one
// created in lower case, and a name that fits two files refused, creating nothing.
TEST_F(HostFilesFaults, DialogName_FoundCreatedInLowerCaseOrRefusedWhenAmbiguous) {
  write_file("Kural Notes.txt", "notes\r\n");
  write_file("thirukkural1.txt", "one\r\n");
  write_file("thirukkural2.txt", "two\r\n");
  const std::vector<std::string> before = faults::names_in(".");

  host_test::Outcome run = faults::run(faults::kirnu_path(), "naan {F8}kuralnotes.txt{Enter}{Enter}{Esc}", {});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(read_file("Kural Notes.txt"), "naan \r\n") << "the one file whose 8.3 form is KURALNOT.TXT";

  run = faults::run(faults::kirnu_path(), "naan{F8}Notes.TXT{Enter}{Esc}", {});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(read_file("notes.txt"), "naan\r\n");
  fs::remove("notes.txt");

  // THIRUKKU.TXT fits both: the save is refused (the panel says so, Enter answers it), Esc then leaves.
  run = faults::run(faults::kirnu_path(), "naan{F8}thirukkural.txt{Enter}{Enter}{Esc}{Esc}", {});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.err.find("could not save THIRUKKU.TXT"), std::string::npos) << run.err;
  EXPECT_EQ(faults::names_in("."), before);
  EXPECT_EQ(read_file("thirukkural1.txt"), "one\r\n");
  EXPECT_EQ(read_file("thirukkural2.txt"), "two\r\n");

  // velormi named THIRUKKU.TXT ends on a file it cannot open; the host adds the candidates.
  run = faults::run(faults::velormi_path(), "", {"THIRUKKU.TXT", "VGA"});
  EXPECT_EQ(run.code, 2);
  EXPECT_EQ(run.out.rfind("Value returned:\r\n2THIRUKKU.TXT", 0), 0u) << run.out;
  EXPECT_NE(run.err.find("\"thirukkural1.txt\" \"thirukkural2.txt\""), std::string::npos) << run.err;
  EXPECT_EQ(faults::names_in("."), before);
}

// Saves and selections onto a FIFO or a device are refused like a folder; a symlink's target is written and the
// link kept; a link to nothing is refused.
TEST_F(HostFilesFaults, SaveOntoNodesAndLinks_ReplacesOnlyRegularFiles) {
  ASSERT_EQ(mkfifo("pipe.txt", 0666), 0);
  const std::string device_kind = make_device_like("null.txt");
  fs::create_directory("real");
  write_file("real/target.txt", "old\r\n");
  fs::create_symlink("real/target.txt", "link.txt");
  fs::create_symlink("real/nowhere.txt", "dangling.txt");
  write_file("K.TXT", "naan varugiREn\r\n");
  auto nodes_intact = [&](const std::string& what) {
    EXPECT_TRUE(is_fifo("pipe.txt")) << what;
    EXPECT_TRUE(device_kind == "device" ? is_char_device("null.txt") : is_fifo("null.txt")) << what;
    EXPECT_TRUE(fs::is_symlink("dangling.txt")) << what;
    EXPECT_FALSE(fs::exists("real/nowhere.txt")) << what;
  };
  for (const char* name : {"pipe.txt", "null.txt", "dangling.txt"}) {
    // The save is refused: Enter answers the panel, Esc leaves (the save question), Esc gives it up.
    const host_test::Outcome run =
        faults::run(faults::kirnu_path(), std::string("naan{F8}") + name + "{Enter}{Enter}{Esc}{Esc}", {});
    EXPECT_EQ(run.code, 0) << name << run.err;
    EXPECT_NE(run.err.find(std::string("could not save ") + host::upper_ascii(name) + " (\"" + name + "\")"),
              std::string::npos) << run.err;
    nodes_intact(name);
    const host_test::Outcome view =
        faults::run(faults::velormi_path(), std::string("naan{Enter}{Esc}") + name + "{Enter}{Enter}{Esc}{Esc}",
                    {"K.TXT", "VGA"});
    EXPECT_NE(view.code, faults::kHung) << name;
    nodes_intact(std::string("selections onto ") + name);
  }
  const host_test::Outcome run = faults::run(faults::kirnu_path(), "{Enter}new {F8}{Enter}{Enter}{Esc}", {"link.txt", "VGA"});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_TRUE(fs::is_symlink("link.txt"));
  EXPECT_EQ(read_file("real/target.txt"), "new old\r\n");
  EXPECT_EQ(faults::names_in("real"), std::vector<std::string>{"target.txt"});
}

// A screenshot that cannot be written (a missing folder, a full disk) is told about and leaves every file as it
// was: an old picture stays whole and no temporary is left; through a symlink the target is written.
TEST_F(HostFilesFaults, FailedScreenshot_LeavesEveryOtherFileAsItWas) {
  write_file("K.TXT", "naan\r\n");
  const std::vector<std::string> before = faults::names_in(".");
  host_test::Outcome run = faults::run(faults::kirnu_path(), "{Enter}{shot missing/b.png}{Esc}",
                                       {"--screenshot=missing/a.png", "K.TXT", "VGA"});
  EXPECT_EQ(run.code, 0);
  EXPECT_NE(run.err.find("missing/a.png"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("missing/b.png"), std::string::npos) << run.err;
  EXPECT_EQ(faults::names_in("."), before);

  fs::create_directory("pictures");
  write_file("pictures/real.png", "old picture");
  fs::create_symlink("pictures/real.png", "shot.png");
  run = faults::run(faults::kirnu_path(), "{Enter}{Esc}", {"--screenshot=shot.png", "K.TXT", "VGA"});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_TRUE(fs::is_symlink("shot.png"));
  EXPECT_EQ(read_file("pictures/real.png").substr(1, 3), "PNG");

  faults::ScratchDisk disk(folder.path() + "/disk", 64 * 1024);
  if (!disk.available()) GTEST_SKIP() << "the full-disk case mounts a tmpfs, which needs root";
  write_file("disk/old.png", "old picture");
  disk.fill();
  run = faults::run(faults::kirnu_path(), "{Enter}{shot disk/new.png}{Esc}", {"--screenshot=disk/old.png", "K.TXT", "VGA"});
  EXPECT_EQ(run.code, 0);
  EXPECT_NE(run.err.find("disk/old.png"), std::string::npos) << run.err;
  const host_test::Outcome tool = host_test::run_program(tool_path("tamilconv"), {"--png", "disk/old.png", "K.TXT"});
  EXPECT_EQ(tool.code, 2);
  EXPECT_EQ(read_file("disk/old.png"), "old picture");
  EXPECT_EQ(faults::names_in("disk"), (std::vector<std::string>{"filler", "old.png"}));
}

// With standard output closed, the printer file gets the printed bytes and nothing of the exit texts.
TEST_F(HostFilesFaults, StandardOutputClosed_NothingOfItReachesThePrinterFile) {
  auto print_usage = [](bool close_stdout, const char* printer_file) {
    const pid_t pid = fork();
    if (pid == 0) {
      const int null_fd = open("/dev/null", O_RDWR);
      dup2(null_fd, 0);
      dup2(null_fd, 2);
      if (close_stdout) {
        close(1);
      } else {
        dup2(null_fd, 1);
      }
      close(null_fd);
      const std::string program = faults::kirnu_path();
      const std::string lpt1 = std::string("--lpt1=") + printer_file;
      alarm(60);
      execl(program.c_str(), program.c_str(), "--headless", lpt1.c_str(), "/help", "P", static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  };
  EXPECT_EQ(print_usage(false, "open.prn"), 0);
  EXPECT_EQ(print_usage(true, "closed.prn"), 0);
  const std::string printed = read_file("open.prn");
  EXPECT_GT(printed.size(), 1000u);
  EXPECT_EQ(read_file("closed.prn"), printed);
}

// Where the folder takes no new file but the file may be written, the save writes it in place, keeping a copy
// of the old one in the temporary folder until the new one is on the disk; nothing is left anywhere after.
TEST_F(HostFilesFaults, FolderRefusingATemporary_SavesAWritableFileInPlace) {
  fs::create_directory("tmp");
  chmod("tmp", 0777);
  struct Case {
    const char* name;
    mode_t folder_mode;
    bool needs_root;  // a file someone else owns, in a sticky folder
  };
  for (const Case c : {Case{"read-only folder", 0555, false}, Case{"sticky folder", 01777, true}}) {
    if (c.needs_root && geteuid() != 0) continue;  // the sticky case needs a second user
    fs::remove_all("box");
    fs::create_directory("box");
    write_file("box/T.TXT", "old text\r\n");
    chmod("box/T.TXT", 0666);
    if (!c.needs_root && geteuid() != 0) chmod("box/T.TXT", 0644);  // our own file, the folder our own
    chmod("box", c.folder_mode);
    std::vector<std::string> args{"-s", "KILL", faults::kHangSeconds};
    if (geteuid() == 0)
      for (const char* a : {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"}) args.push_back(a);
    args.insert(args.end(), {"/usr/bin/env", "TMPDIR=" + folder.path() + "/tmp", faults::kirnu_path(), "--headless",
                             "--keys={Enter}new {F8}{Enter}{Enter}{Esc}", "box/T.TXT", "VGA"});
    const host_test::Outcome run = host_test::run_program("/usr/bin/timeout", args);
    EXPECT_EQ(run.code, 0) << c.name << run.err;
    EXPECT_EQ(read_file("box/T.TXT"), "new old text\r\n") << c.name;
    EXPECT_EQ(faults::names_in("box"), std::vector<std::string>{"T.TXT"}) << c.name;
    EXPECT_TRUE(faults::names_in("tmp").empty()) << c.name;
    chmod("box", 0755);
  }
}

// velormi storing the selections of a large collection over an old OUT.SEL; `signal_number` is sent as soon as
// the save's temporary appears. Returns how the run ended (128 + signal).
int signal_during_save(int signal_number) {
  const pid_t pid = fork();
  if (pid == 0) {
    const int null_fd = open("/dev/null", O_RDWR);
    for (int fd = 0; fd <= 2; ++fd) dup2(null_fd, fd);
    for (int s : {SIGTERM, SIGINT, SIGHUP}) signal(s, SIG_DFL);  // as an interactive shell starts it
    const std::string program = faults::velormi_path();
    alarm(60);
    execl(program.c_str(), program.c_str(), "--headless", "--keys=naan{Enter}{ahead}{Esc}OUT.SEL{Enter}{Enter}{Esc}",
          "BIG.TXT", "VGA", static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  for (bool sent = false; !sent;) {
    if (waitpid(pid, &status, WNOHANG) == pid) return -1;  // ended before its save was seen
    for (const std::string& name : faults::names_in("."))
      if (name.starts_with(".OUT.SEL~kv")) sent = kill(pid, signal_number) == 0;
    if (!sent) std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST_F(HostFilesFaults, SignalDuringALargeSave_OldFileWholeAndNoTemporary) {
  std::string collection;
  while (collection.size() < (8u << 20)) collection += "naan varugiREn, avan varugiRaan\r\n\r\n";
  write_file("BIG.TXT", collection);
  write_file("OUT.SEL", "old selections\r\n");
  const std::vector<std::string> before = faults::names_in(".");
  for (int s : {SIGTERM, SIGINT, SIGHUP}) {
    EXPECT_EQ(signal_during_save(s), 128 + s) << strsignal(s);
    EXPECT_EQ(read_file("OUT.SEL"), "old selections\r\n") << strsignal(s);
    EXPECT_EQ(faults::names_in("."), before) << strsignal(s);
  }
  // Killed outright, it leaves its temporary; the next run in that folder recognises it and removes it.
  EXPECT_EQ(signal_during_save(SIGKILL), 128 + SIGKILL);
  EXPECT_EQ(read_file("OUT.SEL"), "old selections\r\n");
  EXPECT_NE(faults::names_in("."), before);
  faults::run(faults::velormi_path(), "", {"BIG.TXT", "NOSUCHCARD"});
  EXPECT_EQ(faults::names_in("."), before);
}

// A folder or a device where the host or a tool expects a file: one line with the path and the system's
// reason, exit 2, no core dump.
TEST_F(HostFilesFaults, FolderOrDeviceAsAFile_OneLineWithTheReasonAndExitTwo) {
  fs::create_directory("DIR");
  const std::string device_kind = make_device_like("node");
  write_file("a.txt", "naan\n");
  write_file("job.prn", "\x0c");  // one blank LaserJet page
  fs::create_directory("pg-1.png");
  struct Case {
    std::string program;
    std::vector<std::string> args;
    const char* named;  // the path the line names
  };
  std::vector<Case> cases = {
      {faults::kirnu_path(),   {"--headless", "--keys=@DIR", "x.txt"}, "DIR"},
      {tool_path("prnview"),   {"DIR"},                             "DIR"},
      {tool_path("tamilconv"), {"DIR"},                             "DIR"},
      {tool_path("tamilconv"), {"--png", "out.png", "DIR"},         "DIR"},
      {tool_path("tamilconv"), {"--png", "DIR", "a.txt"},           "DIR"},
      {tool_path("tamilconv"), {"--png", "node", "a.txt"},          "node"},  // a picture onto a FIFO or device
      {faults::velormi_path(), {"--headless", "DIR", "VGA"},        "DIR"},
      {tool_path("prnview"),   {"--printer=laserjet", "--out=pg", "job.prn"}, "pg-1.png"},
      {tool_path("prnview"),   {"--printer=laserjet", "--pdf=DIR", "job.prn"}, "DIR"},
  };
  // A FIFO is a fine input (the shell's <(...)); a device is not.
  if (device_kind == "device") {
    cases.push_back({tool_path("prnview"),   {"node"},              "node"});
    cases.push_back({tool_path("tamilconv"), {"node"},              "node"});
    cases.push_back({faults::kirnu_path(),   {"--headless", "--keys=@node", "x.txt"}, "node"});
  }
  for (const Case& c : cases) {
    const host_test::Outcome run = host_test::run_program(c.program, c.args);
    const std::string what = c.program + " " + c.args.back();
    EXPECT_EQ(run.code, 2) << what << run.err;
    const std::string first_line = run.err.substr(0, run.err.find('\n'));
    EXPECT_NE(first_line.find(c.named), std::string::npos) << what << ": " << run.err;
    EXPECT_NE(first_line.find(": "), std::string::npos) << what << ": " << run.err;
  }
  EXPECT_TRUE(fs::is_directory("DIR"));
  EXPECT_TRUE(fs::is_directory("pg-1.png"));
  EXPECT_FALSE(fs::exists("out.png"));
}

}  // namespace
