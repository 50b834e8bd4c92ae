// The printer failing in the middle of a job: a time-out, out of paper or an I/O error from a chosen byte on,
// answered with keys (any key tries the byte again, Esc gives up the whole job at once), a printer that never
// recovers, and real destinations that fail (a command that ends early or is missing, a full device, a folder that
// does not exist, a FIFO without a reader, a command that stops reading). The program keeps running or ends
// through its exit routine, never by a signal and never hanging; a failed destination makes the exit code
// non-zero with the reason on standard error; the text file is untouched.
#include <sys/stat.h>

#include <string>

#include "editor/startup.h"
#include "faults/fault_run.h"
#include "viewer/program.h"

namespace {

using host_test::read_file;
using host_test::write_file;

constexpr size_t kFaultAt = 100;  // the printer byte (attempt) where the fault starts: inside the first line
const char kText[] = "naan varugiREn\r\navan\r\n";

struct PrinterCase {
  const char* name;
  uint8_t status;
  size_t count;          // attempts that get the fault
  const char* answers;   // the keys pressed while the printer reports it
  bool job_given_up;     // the job ends at kFaultAt: one Esc, and the after-printing prompt follows
};

// case                       status                               count  answers          given up
const PrinterCase kCases[] = {
    {"time-out, retried",     pc::kPrinterTimeOut,                 3,     "xxx",           false},
    {"out of paper, retried", pc::kPrinterOutOfPaper,              2,     "x{Enter}",      false},
    {"I/O error, retried",    pc::kPrinterIoError,                 2,     "xx",            false},
    {"all bits, retried",     pc::kPrinterTimeOut | pc::kPrinterIoError | pc::kPrinterOutOfPaper, 1, "x", false},
    {"time-out, given up",    pc::kPrinterTimeOut | pc::kPrinterIoError, 1, "{Esc}",       true},
    {"out of paper, given up", pc::kPrinterOutOfPaper,             SIZE_MAX, "{Esc}",      true},
};

struct Job {
  faults::Program program;
  const char* file;
  std::string before;  // keys up to the first printer byte
  std::string after;   // keys after the job
};

const Job kJobs[] = {
    // kirnu: print the whole text on the LaserJet or the Epson, eject, leave.
    {editor::kirnu_program, "P.TXT", "{Enter}{F7}h", "e{Esc}"},
    {editor::kirnu_program, "P.TXT", "{Enter}{F7}e", "e{Esc}"},
    // velormi: print the first match on either printer, eject, stop the pass and leave without saving.
    {viewer::velormi_program, "P.TXT", "naan{Enter}ph", "e{Esc}{Esc}{Esc}"},
    {viewer::velormi_program, "P.TXT", "naan{Enter}pe", "e{Esc}{Esc}{Esc}"},
};

faults::InProcess print_job(const Job& job, const std::string& answers, uint8_t status, size_t count) {
  const std::string keys = "--keys=" + job.before + answers + job.after;
  return faults::run_in_process(job.program, {keys, "--lpt1=LPT1.PRN", job.file, "VGA"},
                                [&](faults::FaultyHost& h) {
                                  h.fault_from = kFaultAt;
                                  h.fault_count = count;
                                  h.fault_status = status;
                                });
}

class PrinterFaults : public ::testing::Test {
 protected:
  void SetUp() override { write_file("P.TXT", kText); }
  host_test::TestFolder folder;
};

TEST_F(PrinterFaults, FaultMidJob_RetriedBytesAllArrive_AndOneEscEndsTheJob) {
  for (const Job& job : kJobs) {
    const faults::InProcess clean = print_job(job, "", 0, 0);
    ASSERT_EQ(clean.code, 0) << job.before << clean.messages;
    const std::string reference = read_file("LPT1.PRN");
    ASSERT_GT(reference.size(), kFaultAt + 10) << job.before;
    ASSERT_EQ(reference.back(), '\f') << job.before;  // the eject asked for after the job
    std::remove("LPT1.PRN");
    for (const PrinterCase& c : kCases) {
      const faults::InProcess run = print_job(job, c.answers, c.status, c.count);
      EXPECT_EQ(run.code, 0) << job.before << c.name << run.messages;
      // Given up: the printer is asked once, and the eject after the job (a job of its own) is tried afresh.
      EXPECT_EQ(run.faults_reported, c.job_given_up ? 1 + (c.count > 1) : c.count) << job.before << c.name;
      const std::string expected = c.job_given_up ? reference.substr(0, kFaultAt) + (c.count > 1 ? "" : "\f")
                                                  : reference;
      EXPECT_TRUE(read_file("LPT1.PRN") == expected) << job.before << c.name;
      EXPECT_EQ(read_file("P.TXT"), kText) << c.name;
      std::remove("LPT1.PRN");
    }
  }
}

TEST_F(PrinterFaults, PrinterThatNeverRecovers_EachJobEndsAtItsFirstEsc) {
  for (const Job& job : kJobs) {
    // The script ends in the job: every wait gets Esc. The job, the page fed out at exit and nothing else ask.
    const faults::InProcess run = faults::run_in_process(
        job.program, {"--keys=" + job.before, "--lpt1=LPT1.PRN", job.file, "VGA"}, [](faults::FaultyHost& h) {
          h.fault_from = 0;
          h.fault_count = SIZE_MAX;
          h.fault_status = pc::kPrinterTimeOut | pc::kPrinterIoError;
        });
    EXPECT_EQ(run.code, 0) << job.before << run.messages;
    EXPECT_GE(run.faults_reported, 1u) << job.before;
    EXPECT_LE(run.faults_reported, 2u) << job.before;
    EXPECT_EQ(read_file("LPT1.PRN"), "") << job.before;
    EXPECT_EQ(read_file("P.TXT"), kText);
  }
}

struct ProgramRun {
  std::string path;
  const char* job;    // keys that start a print job
  const char* clean;  // the same job completed, with an eject, then leaving
};
const ProgramRun kProgramRuns[] = {
    {faults::kirnu_path(), "{Enter}{F7}h", "{Enter}{F7}he{Esc}"},
    {faults::velormi_path(), "naan{Enter}ph", "naan{Enter}phe{Esc}{Esc}{Esc}"},
};

TEST_F(PrinterFaults, FailingDestinations_RunEndsByItself_NonZeroWithTheReason) {
  struct Destination {
    const char* option;
    const char* captured;  // a file that holds the bytes the destination took, or ""
    const char* reason;    // in the host's last lines; "" where the failure cannot be seen
  };
  const Destination kDestinations[] = {
      // Bytes the pipe took before the command ended cannot be told from bytes it printed: head reads more than
      // it keeps and ends well; only that the run ends by itself is promised.
      {"--lpt1=|head -c 100 >>PART.PRN", "PART.PRN", ""},
      {"--lpt1=|no-such-printer-command -o raw", "", "exit status 127: command not found"},
      {"--lpt1=/dev/full", "", "could not be written (No space left on device)"},
      {"--lpt1=no/such/folder/LPT1.PRN", "", "could not be opened (No such file or directory)"},
  };
  for (const ProgramRun& p : kProgramRuns) {
    // The bytes the printer should get, from a run on a plain file.
    std::remove("REF.PRN");
    const host_test::Outcome clean = faults::run(p.path, p.clean, {"--lpt1=REF.PRN", "P.TXT", "VGA"});
    ASSERT_EQ(clean.code, 0) << p.path << clean.err;
    const std::string reference = read_file("REF.PRN");
    for (const Destination& d : kDestinations) {
      std::remove("PART.PRN");
      const host_test::Outcome run = faults::run(p.path, p.job, {d.option, "P.TXT", "VGA"});
      if (*d.reason) {
        EXPECT_EQ(run.code, host::kExitPrinterFailed) << p.path << " " << d.option << run.err;
        EXPECT_NE(run.err.find(d.reason), std::string::npos) << p.path << " " << d.option << run.err;
      } else {
        EXPECT_TRUE(run.code == 0 || run.code == host::kExitPrinterFailed) << p.path << " " << d.option << run.err;
      }
      EXPECT_EQ(read_file("P.TXT"), kText) << d.option;
      if (*d.captured) {
        const std::string got = read_file(d.captured);
        EXPECT_GE(got.size(), 100u) << p.path << d.option;
        EXPECT_EQ(got.substr(0, 100), reference.substr(0, 100)) << p.path << d.option;
      }
    }
  }
}

// A printer that does not answer: the fault prompt comes after the printer time-out, and the script's Esc (one
// for the job, then one for each later feed) leaves; nothing blocks.
TEST_F(PrinterFaults, FifoWithoutAReader_FaultPromptThenEsc_RunEnds) {
  ASSERT_EQ(mkfifo("PRINTER.FIFO", 0600), 0);
  for (const ProgramRun& p : kProgramRuns) {
    const host_test::Outcome run = faults::run(p.path, p.job, {"--lpt1=PRINTER.FIFO", "P.TXT", "VGA"});
    EXPECT_EQ(run.code, host::kExitPrinterFailed) << p.path << run.err;
    EXPECT_NE(run.err.find("\"PRINTER.FIFO\" has no reader"), std::string::npos) << p.path << run.err;
    EXPECT_EQ(read_file("P.TXT"), kText);
  }
}

TEST_F(PrinterFaults, CommandThatStopsReading_FaultPromptThenEsc_CommandStopped) {
  // A text long enough that its print job fills the pipe.
  std::string text;
  for (int i = 0; i < 60; ++i) text += "naan varugiREn avan varugiRaan naangaL varugiROm\r\n";
  write_file("P.TXT", text);
  for (const ProgramRun& p : kProgramRuns) {
    const host_test::Outcome run = faults::run(p.path, p.job, {"--lpt1=|sleep 1000", "P.TXT", "VGA"});
    EXPECT_EQ(run.code, host::kExitPrinterFailed) << p.path << run.err;
    EXPECT_NE(run.err.find("had stopped taking printer output and did not end; it was stopped"), std::string::npos)
        << p.path << run.err;
    EXPECT_EQ(read_file("P.TXT"), text);
  }
}

}  // namespace
