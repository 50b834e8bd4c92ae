#include "host/printer_channel.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

#include <filesystem>
#include <string>

#include "test_folder.h"

namespace {

using host::kPrinterFault;
using host::kPrinterNoAnswer;
using host::kPrinterReady;
using host_test::read_file;
using host_test::TestFolder;
using host_test::write_file;

uint8_t send_all(host::PrinterChannel& p, const std::string& bytes) {
  uint8_t status = kPrinterReady;
  for (char c : bytes) {
    status = p.send(static_cast<uint8_t>(c));
    if (status != kPrinterReady) break;
  }
  return status;
}

TEST(PrinterChannel, StatusBits_FaultIsSeenByTheRetryPath) {
  // The programs look at mask 29h for a failure; a fault carries the time-out bit, the one every printer
  // driver of the PC era answers with a wait for a key.
  EXPECT_EQ(kPrinterReady & 0x29, 0);
  EXPECT_NE(kPrinterFault & 0x01, 0);
}

TEST(PrinterChannel, File_IsAppendedTo_AndOnlyCreatedWhenUsed) {
  TestFolder folder;
  {
    host::PrinterChannel unused("lpt1.prn");
  }
  EXPECT_FALSE(std::filesystem::exists("lpt1.prn"));
  write_file("lpt1.prn", "before|");
  host::PrinterChannel p("lpt1.prn");
  EXPECT_EQ(send_all(p, std::string("\x1b@ab\0\xff\x0c", 7)), kPrinterReady);
  EXPECT_EQ(read_file("lpt1.prn"), std::string("before|\x1b@ab\0\xff\x0c", 14));  // each byte there at once
  EXPECT_EQ(p.finish(), "");
}

TEST(PrinterChannel, FileThatCannotBeOpened_IsAFault_UntilItCanBe) {
  TestFolder folder;
  host::PrinterChannel p("out/lpt1.prn");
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

TEST(PrinterChannel, FileThatCannotBeWritten_IsAFault_AndIsReported) {
  host::PrinterChannel full("/dev/full");
  EXPECT_EQ(full.send('a'), kPrinterFault);
  const std::string message = full.finish();
  EXPECT_NE(message.find("\"/dev/full\" could not be written (No space left on device)"), std::string::npos)
      << message;
}

TEST(PrinterChannel, Command_GetsTheBytesOnItsInput) {
  TestFolder folder;
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
  host::PrinterChannel p("|cat > piped.prn");
  EXPECT_EQ(send_all(p, bytes), kPrinterReady);
  EXPECT_EQ(p.finish(), "");
  EXPECT_EQ(read_file("piped.prn"), bytes);
}

TEST(PrinterChannel, CommandThatEnds_IsAFault_AndIsReported) {
  TestFolder folder;
  host::PrinterChannel p("|exit 3");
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

TEST(PrinterChannel, CommandThatFailsAtTheEnd_IsReported) {
  TestFolder folder;
  host::PrinterChannel p("|cat > /dev/null; exit 5");
  EXPECT_EQ(send_all(p, "page"), kPrinterReady);
  EXPECT_NE(p.finish().find("exit status 5"), std::string::npos);
}


// A destination that takes nothing answers within the time-out with the time-out bit, never blocks, and is
// reported at the end; the byte's next try reaches it once it takes bytes again.
constexpr int kShortTimeOutMs = 200;
constexpr host::PrinterTimes kShortTimes{kShortTimeOutMs, 500};

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST(PrinterChannel, FifoWithoutAReader_AnswersTimeOut_ThenTakesTheByteWhenOneComes) {
  TestFolder folder;
  ASSERT_EQ(mkfifo("printer.fifo", 0600), 0);
  host::PrinterChannel p("printer.fifo", kShortTimes);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(p.send('a'), kPrinterNoAnswer);
  EXPECT_GE(seconds_since(start), kShortTimeOutMs / 1000.0);
  EXPECT_NE(kPrinterNoAnswer & 0x01, 0);  // the time-out bit: the programs' fault prompt
  const int reader = open("printer.fifo", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_EQ(p.send('a'), kPrinterReady);
  char got = 0;
  EXPECT_EQ(read(reader, &got, 1), 1);
  EXPECT_EQ(got, 'a');
  close(reader);
  EXPECT_NE(p.finish().find("has no reader"), std::string::npos);
}

TEST(PrinterChannel, CommandThatStopsReading_AnswersTimeOut_AndIsStoppedAtTheEnd) {
  TestFolder folder;
  host::PrinterChannel p("|sleep 1000", kShortTimes);
  uint8_t status = kPrinterReady;
  size_t taken = 0;
  for (; taken < (size_t{1} << 22) && status == kPrinterReady; ++taken) status = p.send('x');
  EXPECT_EQ(status, kPrinterNoAnswer);  // the pipe filled up
  EXPECT_EQ(p.send('x'), kPrinterNoAnswer);  // and stays full
  const auto start = std::chrono::steady_clock::now();
  const std::string message = p.finish();
  EXPECT_LT(seconds_since(start), 5.0);
  EXPECT_NE(message.find("was stopped"), std::string::npos) << message;
}

TEST(PrinterChannel, CommandThatNeverEnds_IsStoppedAfterItsInputCloses) {
  TestFolder folder;
  // Reads all it gets, then sleeps: every byte is taken, and the end waits for the command, then stops it.
  host::PrinterChannel p("|cat >/dev/null; exec sleep 1000", kShortTimes);
  EXPECT_EQ(send_all(p, "page"), kPrinterReady);
  EXPECT_EQ(p.bytes_taken(), 4u);
  const std::string message = p.finish();
  EXPECT_NE(message.find("was stopped"), std::string::npos) << message;
}

}  // namespace
