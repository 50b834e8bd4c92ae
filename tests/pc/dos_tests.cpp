// The DOS services over a host: handles, the standard devices, printer faults, the exit closing files.
#include <gtest/gtest.h>

#include "pc/machine.h"
#include "pc/fake_host.h"

namespace pc {
namespace {

struct Dos : ::testing::Test {
  FakeHost host;
  // Declared after host so that it is destroyed first: the machine closes its remaining files
  // through the host, which must still exist then.
  std::unique_ptr<Machine, void (*)(Machine*)> m = make_machine(host, false);
};

TEST_F(Dos, CreateWriteCloseThenOpenRead_RoundTrips) {
  uint16_t h = 0;
  ASSERT_EQ(dos_create(*m, "A.TXT", &h), 0);
  // Handles 0 to 4 belong to the standard devices, so the first file gets 5 or higher.
  EXPECT_GE(h, 5);
  uint32_t done = 0;
  ASSERT_EQ(dos_write(*m, h, "naan\r\n", 6, &done), 0);
  EXPECT_EQ(done, 6u);
  ASSERT_EQ(dos_close(*m, h), 0);
  // The fake host stores the contents under the name only when the file is closed, so this check
  // has to follow dos_close.
  EXPECT_EQ(host.files["A.TXT"], "naan\r\n");

  ASSERT_EQ(dos_open(*m, "A.TXT", 0, &h), 0);
  char buf[16] = {};
  ASSERT_EQ(dos_read(*m, h, buf, sizeof buf, &done), 0);
  EXPECT_EQ(std::string(buf, done), "naan\r\n");
  uint64_t pos = 0;
  ASSERT_EQ(dos_seek(*m, h, 2, 0, &pos), 0);
  EXPECT_EQ(pos, 2u);
  EXPECT_EQ(dos_close(*m, h), 0);
  // The first close freed the handle, so a second one must be refused and not reach the host,
  // which has already deleted the file.
  EXPECT_EQ(dos_close(*m, h), kDosInvalidHandle);
}

TEST_F(Dos, Open_Missing_ReportsHostError) {
  uint16_t h = 0;
  EXPECT_EQ(dos_open(*m, "NONE.TXT", 0, &h), kDosFileNotFound);
  EXPECT_EQ(host.open_files, 0);
}

TEST_F(Dos, HandleTable_Full_TooManyFiles) {
  uint16_t h = 0;
  // Handles 5 to 19 make 15 files. The same name serves for all of them because the fake host
  // makes a separate file for each create, so only the handle table sets the limit.
  for (int i = 5; i < 20; ++i) ASSERT_EQ(dos_create(*m, "X", &h), 0);
  EXPECT_EQ(dos_create(*m, "Y", &h), kDosTooManyFiles);
  // Still 15: the refused create left no file open on the host.
  EXPECT_EQ(host.open_files, 15);
}

TEST_F(Dos, InvalidHandles_Refused) {
  // Starts at a value other than 0 so that the check below proves the failed read cleared it.
  uint32_t done = 7;
  char byte = 0;
  EXPECT_EQ(dos_read(*m, 9, &byte, 1, &done), kDosInvalidHandle);
  EXPECT_EQ(done, 0u);
  // 19 is the last place in the table but is not open, while 200 lies beyond the table. Both must
  // give the same error.
  EXPECT_EQ(dos_write(*m, 19, &byte, 1, &done), kDosInvalidHandle);
  EXPECT_EQ(dos_write(*m, 200, &byte, 1, &done), kDosInvalidHandle);
}

TEST_F(Dos, StandardOutputAndPrn_ReachHost) {
  uint32_t done = 0;
  EXPECT_EQ(dos_write(*m, kStdout, "Value returned:", 15, &done), 0);
  EXPECT_EQ(host.stdout_text, "Value returned:");
  EXPECT_EQ(dos_write(*m, kStdprn, "\x1b@", 2, &done), 0);
  EXPECT_EQ(done, 2u);
  EXPECT_EQ(host.printed, "\x1b@");
}

TEST_F(Dos, Prn_PrinterFault_FailsWithBytesSentSoFar) {
  // With this status the fake host takes no byte, so the write fails at the first one and reports
  // 0 sent.
  host.printer_status = kPrinterTimeOut;
  uint32_t done = 9;
  EXPECT_EQ(dos_write(*m, kStdprn, "abc", 3, &done), kDosAccessDenied);
  EXPECT_EQ(done, 0u);
}

TEST_F(Dos, FindFirst_GivesSize) {
  host.files["LIST.TXT"] = "12345";
  FoundFile f{};
  ASSERT_EQ(dos_find_first(*m, "LIST.TXT", 0, &f), 0);
  EXPECT_EQ(f.size, 5u);
  EXPECT_EQ(dos_find_first(*m, "NO.TXT", 0, &f), kDosNoMoreFiles);
}

TEST_F(Dos, Exit_ClosesOpenFilesAndThrowsCode) {
  uint16_t h = 0;
  ASSERT_EQ(dos_create(*m, "OUT.TXT", &h), 0);
  uint32_t done = 0;
  dos_write(*m, h, "kept", 4, &done);
  // dos_exit ends the program by throwing, so reaching the line after the call is itself a
  // failure.
  try {
    dos_exit(*m, 3);
    FAIL() << "dos_exit returned";
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.code, 3);
  }
  // The text is here only if dos_exit closed the file, since nothing else in the test does.
  EXPECT_EQ(host.files["OUT.TXT"], "kept");
  EXPECT_EQ(host.open_files, 0);
}

TEST(DosMachine, Destroying_ClosesFilesLeftOpen) {
  FakeHost host;
  {
    // The inner block destroys the machine while the host is still alive to be checked.
    auto m = make_machine(host, false);
    uint16_t h = 0;
    ASSERT_EQ(dos_create(*m, "T", &h), 0);
  }
  EXPECT_EQ(host.open_files, 0);
}

}  // namespace
}  // namespace pc
