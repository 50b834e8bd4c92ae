// The printer failing in the middle of a job: a time-out, out of paper or an I/O error from a chosen byte on,
// answered with keys (any key tries the byte again, Esc gives it up), a printer that never recovers, and real
// destinations that fail (a command that ends early, a full device, a folder that does not exist). The program
// keeps running or ends through its exit routine, never by a signal and never hanging, and its text file is
// untouched.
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
  bool byte_given_up;    // the byte at kFaultAt is missing from the stream
};

// case                       status                               count  answers          given up
const PrinterCase kCases[] = {
    {"time-out, retried",     pc::kPrinterTimeOut,                 3,     "xxx",           false},
    {"out of paper, retried", pc::kPrinterOutOfPaper,              2,     "x{Enter}",      false},
    {"I/O error, retried",    pc::kPrinterIoError,                 2,     "xx",            false},
    {"all bits, retried",     pc::kPrinterTimeOut | pc::kPrinterIoError | pc::kPrinterOutOfPaper, 1, "x", false},
    {"time-out, given up",    pc::kPrinterTimeOut | pc::kPrinterIoError, 1, "{Esc}",       true},
};

struct Job {
  faults::Program program;
  const char* file;
  std::string before;  // keys up to the first printer byte
  std::string after;   // keys after the job
};

const Job kJobs[] = {
    // kirnu: print the whole text on the LaserJet, eject, leave.
    {editor::kirnu_program, "P.TXT", "{Enter}{F7}h", "e{Esc}"},
    // velormi: print the first match on the LaserJet, eject, stop the pass and leave without saving.
    {viewer::velormi_program, "P.TXT", "naan{Enter}ph", "e{Esc}{Esc}{Esc}"},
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

TEST_F(PrinterFaults, FaultMidJob_RetriedBytesAllArriveAndAGivenUpByteIsMissing) {
  for (const Job& job : kJobs) {
    const faults::InProcess clean = print_job(job, "", 0, 0);
    ASSERT_EQ(clean.code, 0) << job.before << clean.messages;
    const std::string reference = read_file("LPT1.PRN");
    ASSERT_GT(reference.size(), kFaultAt + 10) << job.before;
    std::remove("LPT1.PRN");
    for (const PrinterCase& c : kCases) {
      const faults::InProcess run = print_job(job, c.answers, c.status, c.count);
      EXPECT_EQ(run.code, 0) << job.before << c.name << run.messages;
      EXPECT_EQ(run.faults_reported, c.count) << job.before << c.name;
      std::string expected = reference;
      if (c.byte_given_up) expected.erase(kFaultAt, 1);
      EXPECT_TRUE(read_file("LPT1.PRN") == expected) << job.before << c.name;
      EXPECT_EQ(read_file("P.TXT"), kText) << c.name;
      std::remove("LPT1.PRN");
    }
  }
}

TEST_F(PrinterFaults, PrinterThatNeverRecovers_RunEndsAndTheTextStays) {
  for (const Job& job : kJobs) {
    // The script ends in the job: every wait gets Esc and each byte is given up, one wait per byte, so the
    // run is stopped as a program that keeps waiting.
    const faults::InProcess run = faults::run_in_process(
        job.program, {"--keys=" + job.before, "--lpt1=LPT1.PRN", job.file, "VGA"}, [](faults::FaultyHost& h) {
          h.fault_from = 0;
          h.fault_count = SIZE_MAX;
          h.fault_status = pc::kPrinterTimeOut | pc::kPrinterIoError;
        });
    EXPECT_EQ(run.code, host::kExitStillWaiting) << job.before;
    EXPECT_GT(run.faults_reported, host::kMaxWaitsAfterEnd);
    EXPECT_EQ(read_file("LPT1.PRN"), "") << job.before;
    EXPECT_EQ(read_file("P.TXT"), kText);
  }
}

TEST_F(PrinterFaults, FailingDestinations_ProgramEndsByItselfAndTheTextStays) {
  struct Destination {
    const char* option;
    const char* captured;  // a file that holds the bytes the destination took, or ""
    bool never_takes;      // every byte is refused: the run is stopped as a program that keeps waiting
  };
  const Destination kDestinations[] = {
      {"--lpt1=|head -c 100 >>PART.PRN", "PART.PRN", false},  // the command ends after 100 bytes (tried afresh)
      {"--lpt1=/dev/full", "", true},
      {"--lpt1=no/such/folder/LPT1.PRN", "", true},
  };
  struct Program {
    std::string path;
    const char* job;    // keys that start a print job
    const char* clean;  // the same job completed, with an eject, then leaving
  };
  const Program kPrograms[] = {
      {faults::kirnu_path(), "{Enter}{F7}h", "{Enter}{F7}he{Esc}"},
      {faults::velormi_path(), "naan{Enter}ph", "naan{Enter}phe{Esc}{Esc}{Esc}"},
  };
  for (const Program& p : kPrograms) {
    // The bytes the printer should get, from a run on a plain file.
    std::remove("REF.PRN");
    const host_test::Outcome clean = faults::run(p.path, p.clean, {"--lpt1=REF.PRN", "P.TXT", "VGA"});
    ASSERT_EQ(clean.code, 0) << p.path << clean.err;
    const std::string reference = read_file("REF.PRN");
    for (const Destination& d : kDestinations) {
      std::remove("PART.PRN");
      const host_test::Outcome run = faults::run(p.path, p.job, {d.option, "P.TXT", "VGA"});
      if (d.never_takes) {
        EXPECT_EQ(run.code, host::kExitStillWaiting) << p.path << " " << d.option << run.err;
        // The host tells at the end that printer output was refused.
        EXPECT_NE(run.err.find("printer"), std::string::npos) << p.path << " " << d.option << run.err;
      } else {
        // Bytes the pipe took before the command ended cannot be told from bytes it printed: no message is
        // promised, only that the run ends by itself.
        EXPECT_TRUE(run.code == 0 || run.code == host::kExitStillWaiting) << p.path << " " << d.option << run.err;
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

}  // namespace
