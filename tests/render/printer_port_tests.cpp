// print_byte: a printer fault of any kind waits for a key; Esc gives up the whole job, anything else sends the
// byte again.
#include <gtest/gtest.h>

#include <string>

#include "core/render/laserjet.h"
#include "core/render/printer.h"
#include "render/printer_fake_host.h"

namespace render {
namespace {

using render_test::PrinterFakeHost;

class PrintByte : public ::testing::Test {
 protected:
  PrinterFakeHost host;
  PrinterState printer;
  std::unique_ptr<pc::Machine, void (*)(pc::Machine*)> machine = pc::make_machine(host, false);
};

TEST_F(PrintByte, ReadyPrinter_TakesTheByteWithoutWaiting) {
  host.statuses[0] = pc::kPrinterSelected | pc::kPrinterNotBusy | 0x40 | 0x02;  // bits that are not faults
  EXPECT_EQ(print_byte(*machine, printer, 'A'), kPrintDone);
  EXPECT_EQ(host.printed_bytes(), std::vector<uint8_t>{'A'});
  EXPECT_EQ(host.waits, 0u);
}

TEST_F(PrintByte, EachFault_WaitsForAKey_EscAbandonsOtherKeysRetry) {
  struct Case {
    const char* name;
    uint8_t status;
  };
  const Case faults[] = {
      {"time-out",     pc::kPrinterTimeOut},
      {"I/O error",    pc::kPrinterIoError | pc::kPrinterSelected},
      {"out of paper", pc::kPrinterOutOfPaper | pc::kPrinterIoError},
      {"all three",    pc::kPrinterTimeOut | pc::kPrinterIoError | pc::kPrinterOutOfPaper},
  };
  for (const Case& c : faults) {
    SCOPED_TRACE(c.name);
    {
      PrinterFakeHost retry_host;
      auto m = pc::make_machine(retry_host, false);
      PrinterState p;
      retry_host.statuses = {{0, c.status}, {1, c.status}};
      retry_host.typed = {render_test::key_of('x'), render_test::kEnterKey};
      EXPECT_EQ(print_byte(*m, p, 'B'), kPrintDone);
      EXPECT_FALSE(p.job_given_up);
      EXPECT_EQ(retry_host.printed_bytes(), std::vector<uint8_t>{'B'});
      EXPECT_EQ(retry_host.attempts, 3u);
    }
    {
      PrinterFakeHost esc_host;
      auto m = pc::make_machine(esc_host, false);
      PrinterState p;
      esc_host.statuses = {{0, c.status}};
      esc_host.typed = {render_test::kEscKey};
      EXPECT_EQ(print_byte(*m, p, 'B'), kPrintAbandoned);
      EXPECT_TRUE(p.job_given_up);
      // The rest of the job is dropped without reaching the printer or waiting again.
      EXPECT_EQ(print_byte(*m, p, 'C'), kPrintAbandoned);
      EXPECT_TRUE(esc_host.printed.empty());
      EXPECT_EQ(esc_host.attempts, 1u);
      EXPECT_EQ(esc_host.waits, 1u);
    }
  }
}

TEST_F(PrintByte, WaitRunsOutWithoutAKey_SendsTheByteAgain) {
  host.statuses[0] = pc::kPrinterTimeOut;
  EXPECT_EQ(print_byte(*machine, printer, 'C'), kPrintDone);
  EXPECT_EQ(host.printed_bytes(), std::vector<uint8_t>{'C'});
  EXPECT_GE(host.waits, 1u);
}

TEST_F(PrintByte, EscAtAFaultInALine_EndsTheLineThere) {
  host.statuses[2] = pc::kPrinterOutOfPaper;  // the third byte sent: the 'a' of ESC & a + 1 2 0 V
  host.typed = {render_test::kEscKey};
  LineStrip strip;
  laserjet_print_line(*machine, printer, strip, 0);
  EXPECT_EQ(host.printed, "\x1B&");
  EXPECT_EQ(host.attempts, 3u);
}

}  // namespace
}  // namespace render
