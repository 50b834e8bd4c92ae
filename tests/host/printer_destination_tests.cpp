#include "host/printer_destination.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "test_folder.h"

namespace {

using host::kPrinterFault;
using host::kPrinterReady;
using host_test::read_file;
using host_test::TestFolder;
using host_test::write_file;

uint8_t send_all(host::PrinterDestination& p, const std::string& bytes) {
  uint8_t status = kPrinterReady;
  for (char c : bytes) {
    status = p.send(static_cast<uint8_t>(c));
    if (status != kPrinterReady) break;
  }
  return status;
}

TEST(PrinterDestination, StatusBits_FaultIsSeenByTheRetryPath) {
  // The programs look at mask 29h for a failure; a fault carries the time-out bit, the one every printer
  // driver of the PC era answers with a wait for a key.
  EXPECT_EQ(kPrinterReady & 0x29, 0);
  EXPECT_NE(kPrinterFault & 0x01, 0);
}

TEST(PrinterDestination, File_IsAppendedTo_AndOnlyCreatedWhenUsed) {
  TestFolder folder;
  {
    host::PrinterDestination unused("lpt1.prn");
  }
  EXPECT_FALSE(std::filesystem::exists("lpt1.prn"));
  write_file("lpt1.prn", "before|");
  host::PrinterDestination p("lpt1.prn");
  EXPECT_EQ(send_all(p, std::string("\x1b@ab\0\xff\x0c", 7)), kPrinterReady);
  EXPECT_EQ(read_file("lpt1.prn"), std::string("before|\x1b@ab\0\xff\x0c", 14));  // each byte there at once
  EXPECT_EQ(p.finish(), "");
}

TEST(PrinterDestination, FileThatCannotBeOpened_IsAFault_UntilItCanBe) {
  TestFolder folder;
  host::PrinterDestination p("out/lpt1.prn");
  EXPECT_EQ(p.send('a'), kPrinterFault);
  EXPECT_EQ(p.send('a'), kPrinterFault);
  std::filesystem::create_directory("out");
  EXPECT_EQ(p.send('a'), kPrinterReady);  // the retry of the same byte reaches it
  EXPECT_EQ(read_file("out/lpt1.prn"), "a");
  // The refusals are still told at the end: the program may have given bytes up meanwhile.
  const std::string message = p.finish();
  EXPECT_NE(message.find("\"out/lpt1.prn\" could not be opened (No such file or directory)"), std::string::npos)
      << message;
  EXPECT_EQ(p.finish(), "");  // told once
}

TEST(PrinterDestination, FileThatCannotBeWritten_IsAFault_AndIsReported) {
  host::PrinterDestination full("/dev/full");
  EXPECT_EQ(full.send('a'), kPrinterFault);
  const std::string message = full.finish();
  EXPECT_NE(message.find("\"/dev/full\" could not be written (No space left on device)"), std::string::npos)
      << message;
}

TEST(PrinterDestination, Command_GetsTheBytesOnItsInput) {
  TestFolder folder;
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
  host::PrinterDestination p("|cat > piped.prn");
  EXPECT_EQ(send_all(p, bytes), kPrinterReady);
  EXPECT_EQ(p.finish(), "");
  EXPECT_EQ(read_file("piped.prn"), bytes);
}

TEST(PrinterDestination, CommandThatEnds_IsAFault_AndIsReported) {
  TestFolder folder;
  host::PrinterDestination p("|exit 3");
  uint8_t status = kPrinterReady;
  // The command is gone once its first bytes are in the pipe; the next byte after that is a fault.
  for (int i = 0; i < 2000 && status == kPrinterReady; ++i) {
    status = p.send('x');
    if (status == kPrinterReady) usleep(1000);
  }
  EXPECT_EQ(status, kPrinterFault);
  std::string message = p.finish();
  EXPECT_NE(message.find("exit 3"), std::string::npos) << message;
  EXPECT_NE(message.find("exit status 3"), std::string::npos) << message;
}

TEST(PrinterDestination, CommandThatFailsAtTheEnd_IsReported) {
  TestFolder folder;
  host::PrinterDestination p("|cat > /dev/null; exit 5");
  EXPECT_EQ(send_all(p, "page"), kPrinterReady);
  EXPECT_NE(p.finish().find("exit status 5"), std::string::npos);
}

}  // namespace
