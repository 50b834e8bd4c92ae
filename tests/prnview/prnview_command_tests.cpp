// The prnview command: its options, the pictures it names and writes, and its exit codes.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs the built prnview program through the shell and judges it from outside, by its exit code,
// its standard output and the files it leaves. The fixture gives each test a folder holding
// job.prn, and prnview() turns one argument string into an Outcome. A code of -1 stands for a run
// that could not start or did not exit normally, which no test expects.
struct Outcome {
  int code = -1;
  std::string out;  // standard output
};

Outcome prnview(const std::string& args) {
  // args reaches the shell unquoted, so a test can pass a redirection or a second command along
  // with the options.
  const std::string command = std::string(KV_BINARY_DIR) + "/tools/prnview/prnview " + args + " 2>/dev/null";
  Outcome r;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return r;
  char buffer[256];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) r.out.append(buffer, n);
  // pclose waits for the shell and gives a wait status, not an exit code, so the code has to be
  // unpacked from it.
  const int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

class PrnviewCommand : public ::testing::Test {
 protected:
  // remove_all clears what a broken-off run left behind, or the checks that a file does not exist
  // could fail. The stream's length is given as 11 because it contains zero bytes: 5 for each
  // graphics command and 1 for the form feed.
  void SetUp() override {
    // One folder a test: ctest runs the tests in parallel.
    dir = fs::path(KV_BINARY_DIR) / ("prnview_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Two Epson pages of one dot each.
    std::ofstream(dir / "job.prn", std::ios::binary) << std::string("\x1BL\x01\x00\x80\f\x1BL\x01\x00\x80", 11);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(PrnviewCommand, DefaultPrefix_IsTheFileWithoutItsExtension) {
  const Outcome r = prnview((dir / "job.prn").string());
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, (dir / "job-1.png").string() + "\n" + (dir / "job-2.png").string() + "\n");
  EXPECT_TRUE(fs::exists(dir / "job-1.png"));
  EXPECT_TRUE(fs::exists(dir / "job-2.png"));
  EXPECT_FALSE(fs::exists(dir / "job-3.png"));
}

TEST_F(PrnviewCommand, OutAndDpi_NameAndSizeThePictures) {
  const Outcome small = prnview("--out=" + (dir / "small").string() + " --dpi=30 " + (dir / "job.prn").string());
  const Outcome large = prnview("--dpi=600 --out=" + (dir / "large").string() + " " + (dir / "job.prn").string());
  // Stops here on failure, because file_size throws when the picture is missing.
  ASSERT_EQ(small.code, 0);
  ASSERT_EQ(large.code, 0);
  EXPECT_LT(fs::file_size(dir / "small-1.png"), fs::file_size(dir / "large-1.png"));
}

TEST_F(PrnviewCommand, PdfAndPrinterResolution_OnePdfOfEveryPage_PicturesAtThePrintersGrid) {
  const Outcome pdf = prnview("--pdf=" + (dir / "job.pdf").string() + " " + (dir / "job.prn").string());
  ASSERT_EQ(pdf.code, 0);
  EXPECT_EQ(pdf.out, (dir / "job.pdf").string() + "\n");
  EXPECT_EQ(prnview("--paper=a4 --dpi=printer --out=" + (dir / "p").string() + " " + (dir / "job.prn").string()).code,
            0);
  // The Epson's grid on A4: 120 x 216 dots per inch, 8.27 x 11.69 inches.
  std::ifstream png(dir / "p-1.png", std::ios::binary);
  // A PNG opens with an 8-byte signature, then the first chunk's 4-byte length and 4-byte type, so
  // the width starts at byte 16 and the height at byte 20.
  unsigned char header[24] = {};
  png.read(reinterpret_cast<char*>(header), sizeof header);
  const auto be32 = [&](int at) { return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3]; };
  // Part pixels round up: 8.27 x 120 = 992.4 gives 993, and 11.69 x 216 = 2525.04 gives 2526.
  EXPECT_EQ(be32(16), 993);   // width
  EXPECT_EQ(be32(20), 2526);  // height
  std::ifstream in(dir / "job.pdf", std::ios::binary);
  std::string start(5, ' ');
  in.read(start.data(), 5);
  EXPECT_EQ(start, "%PDF-");
}

TEST_F(PrnviewCommand, Dash_ReadsStandardInput_AsPagesNamedPageByDefault) {
  const Outcome named = prnview("--out=" + (dir / "in").string() + " - < " + (dir / "job.prn").string());
  EXPECT_EQ(named.code, 0);
  EXPECT_EQ(named.out, (dir / "in-1.png").string() + "\n" + (dir / "in-2.png").string() + "\n");
  // Without --out the pictures land in the current folder, so mv brings them to the test's folder,
  // where TearDown removes them. The && makes code 0 mean that both programs succeeded.
  const Outcome unnamed = prnview("- < " + (dir / "job.prn").string() + " && mv page-1.png page-2.png " + dir.string());
  EXPECT_EQ(unnamed.code, 0);
  EXPECT_EQ(unnamed.out, "page-1.png\npage-2.png\n");
  EXPECT_TRUE(fs::exists(dir / "page-2.png"));
}

TEST_F(PrnviewCommand, BadCommandLinesAndFiles_FailWithTheirCodes) {
  struct Case {
    std::string args;
    int code;
  };
  const std::string file = (dir / "job.prn").string();
  const Case cases[] = {
      {"",                                     2},  // no file
      {"--dpi=10 " + file,                     2},
      {"--dpi=abc " + file,                    2},
      {"--printer=inkjet " + file,             2},
      {"--colour " + file,                     2},
      {file + " " + file,                      2},
      {(dir / "missing.prn").string(),         2},  // files that cannot be read or written: 2 as well
      {dir.string(),                           2},
      {"--out=/nonexistent-folder/p " + file,  2},
      {"--paper=legal " + file,                2},
      {"--pdf=x.pdf --out=p " + file,          2},  // pictures or a PDF, not both
      {"--pdf=/nonexistent-folder/x.pdf " + file, 2},
      {"--printer=laserjet " + file,           0},  // read as PCL: no dots, the form feed's blank sheet
  };
  for (const Case& c : cases) EXPECT_EQ(prnview(c.args).code, c.code) << c.args;
  // The last row alone succeeds, and it writes one sheet. A job-2.png would mean that a refused
  // row had still drawn the two Epson pages.
  EXPECT_TRUE(fs::exists(dir / "job-1.png"));
  EXPECT_FALSE(fs::exists(dir / "job-2.png"));
}

}  // namespace
