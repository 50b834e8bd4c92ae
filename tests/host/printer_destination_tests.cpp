// The printer destination as the host options choose it, and what it tells at the end: where the output went and
// how much, or why the destination failed; a run that printed nothing tells nothing.
#include "host/printer_destination.h"

#include <gtest/gtest.h>

#include <string>

#include "test_folder.h"

namespace {

using host_test::read_file;
using host_test::TestFolder;

host::PrinterSetup to_lpt1(const std::string& lpt1) {
  host::PrinterSetup setup;
  setup.lpt1 = lpt1;
  return setup;
}

void send_all(host::PrinterDestination& p, const std::string& bytes) {
  for (char c : bytes) ASSERT_EQ(p.send(static_cast<uint8_t>(c)), host::kPrinterReady);
}

// One Epson dot, a form feed, another dot: two pages.
const std::string kTwoPages("\x1BL\x01\x00\x80\f\x1BL\x01\x00\x80", 11);

TEST(PrinterDestination, NamesPdfFile_ByItsExtensionInAnyCase) {
  const struct {
    const char* destination;
    bool pdf;
  } cases[] = {
      {"out.pdf", true}, {"OUT.PDF", true}, {"dir/x.Pdf", true}, {"lpt1.prn", false},
      {"pdf", false},    {".pdf", true},    {"|lp x.pdf", false}, {"out.pdf.prn", false},
  };
  for (const auto& c : cases) EXPECT_EQ(host::names_pdf_file(c.destination), c.pdf) << c.destination;
}

TEST(PrinterDestination, EachKind_TellsWhereTheOutputWentAndHowMuch) {
  TestFolder folder;
  const struct {
    const char* lpt1;
    const char* where;
  } cases[] = {
      {"out.prn", "printer output: 11 bytes appended to \"out.prn\""},
      {"|cat > piped.prn", "printer output: 11 bytes fed to the command \"cat > piped.prn\""},
      {"out.pdf", "printer output: 2 pages written to \"out.pdf\""},
  };
  for (const auto& c : cases) {
    host::PrinterDestination p(to_lpt1(c.lpt1));
    send_all(p, kTwoPages);
    const host::PrinterReport report = p.finish();
    EXPECT_EQ(report.where, c.where);
    EXPECT_EQ(report.failure, "") << c.lpt1;
    EXPECT_EQ(p.finish().where, "") << "told once";
  }
  EXPECT_EQ(read_file("out.prn"), kTwoPages);
  EXPECT_EQ(read_file("piped.prn"), kTwoPages);
  EXPECT_EQ(read_file("out.pdf").substr(0, 5), "%PDF-");
}

TEST(PrinterDestination, NothingPrinted_TellsNothingAndMakesNoFile) {
  TestFolder folder;
  for (const char* lpt1 : {"out.prn", "out.pdf"}) {
    host::PrinterDestination p(to_lpt1(lpt1));
    const host::PrinterReport report = p.finish();
    EXPECT_EQ(report.where, "");
    EXPECT_EQ(report.failure, "");
    EXPECT_FALSE(std::filesystem::exists(lpt1));
  }
}

TEST(PrinterDestination, PdfThatCannotBeWritten_IsAFailureWithTheReason) {
  TestFolder folder;
  host::PrinterDestination p(to_lpt1("no/such/folder/out.pdf"));
  send_all(p, kTwoPages);  // the pages are laid out as they come; the file is written at the end
  const host::PrinterReport report = p.finish();
  EXPECT_EQ(report.where, "");
  EXPECT_EQ(report.failure, "the PDF \"no/such/folder/out.pdf\" could not be written (No such file or directory)");
}

TEST(PrinterDestination, MissingCommand_IsAFailureWithItsExitStatus) {
  TestFolder folder;
  host::PrinterDestination p(to_lpt1("|no-such-printer-command -o raw 2>/dev/null"));
  for (char c : kTwoPages) p.send(static_cast<uint8_t>(c));
  const host::PrinterReport report = p.finish();
  EXPECT_NE(report.failure.find("exit status 127"), std::string::npos) << report.failure;
}

}  // namespace
