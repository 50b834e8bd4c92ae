// Printing through CUPS, --printer=QUEUE and --printer: a CUPS server of the test's own (its own configuration,
// spool and log folders, listening on a socket in its folder, so it meets no other server) with a virtual PDF
// printer (cups-pdf) whose output folder is the test's; the job lands there as a PDF with the expected pages.
// Debian's cups-pdf reads its settings from /etc/cups only, per queue from cups-pdf-QUEUE.conf: the test writes
// one for a queue named after its process and removes it. It needs root for that and skips otherwise.
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "printing/printing_run.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using host_test::write_file;

constexpr const char* kCupsd = "/usr/sbin/cupsd";
constexpr const char* kLpadmin = "/usr/sbin/lpadmin";
constexpr const char* kBackend = "/usr/lib/cups/backend/cups-pdf";
constexpr const char* kPpd = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";

// A PDF whose name holds `name` that appears in `folder` and is complete (pdfinfo reads it) within `seconds`:
// its page count, or "" when none came.
std::string wait_for_pdf_pages(const fs::path& folder, const std::string& name, int seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < until) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
      if (entry.path().filename().string().find(name) == std::string::npos) continue;
      const std::string pages = printing_test::pdf_info(entry.path().string(), "Pages");
      if (!pages.empty()) return pages;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return "";
}

class CupsServer : public ::testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "the cups-pdf queue's settings must go in /etc/cups, which needs root";
    for (const char* tool : {kCupsd, kLpadmin, kBackend, kPpd}) {
      if (access(tool, R_OK) != 0) GTEST_SKIP() << tool << " is missing (cups, printer-driver-cups-pdf)";
    }
    root_ = folder_.path();
    chmod(root_.c_str(), 0755);  // the filters run as lp
    for (const char* sub : {"conf", "spool", "tmp", "cache", "state", "log", "out", "pdfspool"}) {
      fs::create_directory(root_ / sub);
    }
    chmod((root_ / "tmp").c_str(), 01777);
    chmod((root_ / "out").c_str(), 0777);
    socket_ = (root_ / "cups.sock").string();
    write_file((root_ / "conf/cupsd.conf").string(),
               "Listen " + socket_ + "\nLogLevel warn\nWebInterface No\nBrowsing No\n"
               "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
               "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n");
    const std::string logs = (root_ / "log").string();
    write_file((root_ / "conf/cups-files.conf").string(),
               "ServerRoot " + (root_ / "conf").string() + "\nRequestRoot " + (root_ / "spool").string() +
                   "\nTempDir " + (root_ / "tmp").string() + "\nCacheDir " + (root_ / "cache").string() +
                   "\nStateDir " + (root_ / "state").string() + "\nErrorLog " + logs + "/error_log\nAccessLog " +
                   logs + "/access_log\nPageLog " + logs + "/page_log\n");
    queue_ = "kv-test-" + std::to_string(getpid());
    pdf_conf_ = "/etc/cups/cups-pdf-" + queue_ + ".conf";
    write_file(pdf_conf_, "Out " + (root_ / "out").string() + "\nAnonDirName " + (root_ / "out").string() +
                              "\nSpool " + (root_ / "pdfspool").string() + "\nLog " + logs + "\nUserUMask 0000\n");
    if (!start()) GTEST_SKIP() << "cupsd could not start: " << host_test::read_file(logs + "/error_log");
    const host_test::Outcome added = host_test::run_program(
        kLpadmin, {"-h", socket_, "-p", queue_, "-v", "cups-pdf:/" + queue_, "-E", "-P", kPpd});
    ASSERT_EQ(added.code, 0) << added.err;
  }

  void TearDown() override {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status = 0;
      waitpid(pid_, &status, 0);
    }
    if (!pdf_conf_.empty()) fs::remove(pdf_conf_);
  }

  bool start() {
    const std::string conf = (root_ / "conf/cupsd.conf").string();
    const std::string files = (root_ / "conf/cups-files.conf").string();
    std::vector<std::string> words{kCupsd, "-f", "-c", conf, "-s", files};
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, kCupsd, nullptr, nullptr, argv.data(), environ) != 0) {
      pid_ = -1;
      return false;
    }
    for (int i = 0; i < 100; ++i) {
      if (fs::exists(socket_)) return true;
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }

  std::vector<std::string> client_env() const { return {"CUPS_SERVER=" + socket_}; }

  host_test::TestFolder folder_;
  fs::path root_;
  std::string socket_;
  std::string queue_;
  std::string pdf_conf_;
  pid_t pid_ = -1;
};

TEST_F(CupsServer, JobsThroughANamedAndTheDefaultQueue_LandAsPdfsWithTheirPages) {
  std::string text;
  for (int i = 0; i < 70; ++i) text += "naan thamizh padikkiREn " + std::to_string(i) + "\r\n";
  write_file("T.TXT", text);
  write_file("V.TXT", "naan thamizh padikkiREn\r\navan\r\n");
  // kirnu on the named queue: 70 lines make two pages.
  const host_test::Outcome named = printing_test::run_program_headless(
      printing_test::kirnu_path(), "{Enter}{F7}he{Esc}", {"--printer=" + queue_, "T.TXT", "VGA"}, client_env());
  ASSERT_EQ(named.code, 0) << named.err;
  EXPECT_NE(named.err.find("printer output: 2 pages sent to the CUPS queue \"" + queue_ + "\" as job "),
            std::string::npos)
      << named.err;
  EXPECT_EQ(wait_for_pdf_pages(root_ / "out", "kirnu", 60), "2")
      << host_test::read_file((root_ / "log/error_log").string());

  // velormi on the default queue.
  ASSERT_EQ(host_test::run_program(kLpadmin, {"-h", socket_, "-d", queue_}).code, 0);
  const host_test::Outcome by_default = printing_test::run_program_headless(
      printing_test::velormi_path(), "naan{Enter}phe{Esc}{Esc}{Esc}", {"--printer", "V.TXT", "VGA"}, client_env());
  ASSERT_EQ(by_default.code, 0) << by_default.err;
  EXPECT_NE(by_default.err.find("1 page sent to the CUPS queue \"" + queue_ + "\""), std::string::npos)
      << by_default.err;
  EXPECT_EQ(wait_for_pdf_pages(root_ / "out", "velormi", 60), "1")
      << host_test::read_file((root_ / "log/error_log").string());
}

TEST_F(CupsServer, UnknownQueue_RunFailsWithCupsReason) {
  write_file("V.TXT", "naan thamizh padikkiREn\r\n");
  // A name with shell characters reaches CUPS as a name, never a shell.
  const host_test::Outcome run = printing_test::run_program_headless(
      printing_test::kirnu_path(), "{Enter}{F7}he{Esc}", {"--printer=no-such-queue;touch HACKED", "V.TXT", "VGA"},
      client_env());
  EXPECT_EQ(run.code, 74) << run.err;
  EXPECT_NE(run.err.find("CUPS did not take the print job for the queue \"no-such-queue;touch HACKED\""),
            std::string::npos)
      << run.err;
  EXPECT_FALSE(fs::exists("HACKED"));
}

}  // namespace
