// tamilconv end to end: the three notations on the worked examples, line ends, unreadable files, binary input
// and very long lines; UTF-8 in (to Romanized and back byte for byte, to codes, to Unicode in one form) and
// UTF-8 where Romanized text is read; run as a user runs it.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct RunResult {
  std::string out;
  std::string err;
  int status;
};

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void write_file(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

class Tamilconv : public testing::Test {
 protected:
  void SetUp() override {
    // A folder of its own, so runs from several build folders at once never share files.
    std::string pattern = (fs::path(testing::TempDir()) / "tamilconv_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs tamilconv with `args`, the input on standard input.
  RunResult run(const std::string& args, const std::string& input) {
    write_file(dir_ / "in", input);
    const std::string command = std::string("'") + TAMILCONV_PATH + "' " + args + " < '" + (dir_ / "in").string() +
                                "' > '" + (dir_ / "out").string() + "' 2> '" + (dir_ / "err").string() + "'";
    const int status = std::system(command.c_str());
    return {read_file(dir_ / "out"), read_file(dir_ / "err"), WIFEXITED(status) ? WEXITSTATUS(status) : -1};
  }

  fs::path dir_;
};

struct LineCase {
  const char* args;
  const char* text;
  const char* output;
};

// Each case is one line in and one line out.
const LineCase kLineCases[] = {
  // args        text                      output
    {"--codes",  "naan",                   "[HoRz]"},
    {"--codes",  "n^aan",                  "[HoRz]"},
    {"--codes",  "nNaan",                  "[HoRz]"},
    {"--codes",  "onru",                   "[wRzQr]"},
    {"--codes",  "onRu",                   "[wRzQr]"},
    {"--codes",  "ingE",                   "[pBzAu]"},
    {"--codes",  "iNGgE",                  "[pBzAu]"},
    {"--codes",  "inggE",                  "[pBzAu]"},
    {"--codes",  "irukkiradhu",            "[pLrAzApQnGr]"},
    {"--codes",  "irukkiRadhu",            "[pLrAzApQnGr]"},
    {"--codes",  "tharkam",                "[GnLzAzAnJz]"},
    {"--codes",  "tharkkam",               "[GnLzAzAnJz]"},
    {"--codes",  "paarpadhu",              "[IoLzIzInGr]"},
    {"--codes",  "paarppadhu",             "[IoLzIzInGr]"},
    {"--codes",  "vetri",                  "[NtQzQp]"},
    {"--codes",  "vet_ri",                 "[NtEz_Lp]"},
    {"--codes",  "thanoon",                "[GnRsRz]"},
    {"--codes",  "than_oon",               "[GnRz_sRz]"},
    {"--codes",  "vaazhaip pazham",        "[NoOvIz] 0x20 [InOnJz]"},
    {"--codes",  "\\etabc\\bt naan",       "0xB4 [abc] 0xB3 0x20 [HoRz]"},
    {"--codes",  "Nnaan",                  "[RoRz]"},
    {"--codes",  "than_nar",               "[GnRz_HnLz]"},
    {"--codes",  "kkk x",                  "[AzAz] 0x20 [Xz]"},
    {"--codes",  "kkkk x",                 "[AzAz] 0x20 [Xz]"},
    {"--codes",  "kkk",                    "[AzAzAz]"},
    {"--codes",  "q",                      "[z]"},
    {"--codes",  "af",                     "[nzIz]"},
    {"--codes",  "kf",                     "[AzIz]"},
    {"--codes",  "\\xyz ab",               "0x5C [xyz] 0x20 [nIz]"},
    {"--codes",  "\\x\\bt",                "0x5C [x] 0x5C [bt]"},
    {"--codes",  "\\etx\\old",             "0xB4 [x] 0x5C [old]"},
    {"--codes",  "@sa",                    "[Sn]"},
    {"--codes",  "\\(TAMIL20)\\(TAMIL)",   "0xB3 0xB3"},
    {"--codes",  "\\Et",                   "0x5C [Et]"},
    {"--codes",  "\xB4naan",               "0xB4 [naan]"},
    {"--codes",  "\xAA",                   "0xAA"},
    {"--glyphs", "naan",                   "6F DE AE"},
    {"--glyphs", "maalai",                 "6D DE F5 6C"},
    {"--glyphs --old", "maalai",           "6D DE DB"},
    {"--glyphs", "kkiradhu",               "AB 4B 66 E4"},
    {"--glyphs", "kau",                    "85 6B 77"},
    {"--glyphs", "kO",                     "A5 6B DE"},
    {"--glyphs --old", "NO",               "A5 BC"},
    {"--glyphs --old", "No",               "85 71 DE"},
    {"--glyphs", "\\etabc\\bt",            "\\(ROMAN) 61 62 63 \\(TAMIL)"},
    {"--glyphs", "@1@9",                   "6B CB"},
    {"--glyphs", "\\bt",                   "\\(TAMIL)"},
    {"--glyphs", "Lai\\oldLai\\newLai",    "F5 77 DC F5 77"},
    {"--glyphs", "au",                     "95 77"},
    {"--glyphs", "\\xy, a",                "\\(ROMAN) 5C 78 79 \\(TAMIL) 2C 20 9F"},
    {"",         "naan vaazhaip pazham thamizh", "நான் வாழைப் பழம் தமிழ்"},
    {"--old",    "Naalai",                 "ணாலை"},
};

TEST_F(Tamilconv, EachNotation_WorkedExamples_PrintsExpectedLine) {
  for (const LineCase& c : kLineCases) {
    const RunResult r = run(c.args, std::string(c.text) + "\n");
    EXPECT_EQ(r.out, std::string(c.output) + "\n") << c.args << " " << c.text;
    EXPECT_EQ(r.status, 0) << c.text;
  }
}

TEST_F(Tamilconv, LineEnds_KeptAsTheyAre_AndEveryLineStartsTamil) {
  EXPECT_EQ(run("", "\\etab\r\nab\nka").out, "ab\r\nஅப்\nக");
  EXPECT_EQ(run("--codes", "\\etab\r\n\nab\n").out, "0xB4 [ab]\r\n\n[nIz]\n");
  EXPECT_EQ(run("--glyphs", "\\old Lai\r\nLai\n").out, "20 DC\r\nF5 77\n");
}

TEST_F(Tamilconv, Files_ConvertedInOrder_UnreadableNamedWithExitTwo) {
  write_file(dir_ / "a.txt", "naan\n");
  write_file(dir_ / "b.txt", "thamizh\n");
  const std::string missing = (dir_ / "missing.txt").string();
  const RunResult r = run("'" + (dir_ / "a.txt").string() + "' '" + missing + "' '" + (dir_ / "b.txt").string() + "'", "");
  EXPECT_EQ(r.out, "நான்\nதமிழ்\n");
  EXPECT_NE(r.err.find(missing), std::string::npos) << r.err;
  EXPECT_EQ(r.status, 2);
  const RunResult d = run("'" + dir_.string() + "'", "");  // a folder opens but cannot be read
  EXPECT_NE(d.err.find(dir_.string()), std::string::npos) << d.err;
  EXPECT_EQ(d.status, 2);
}

TEST_F(Tamilconv, Dash_IsStandardInput_AmongTheFiles_AndDoubleDashEndsTheOptions) {
  write_file(dir_ / "a.txt", "naan\n");
  const std::string a = "'" + (dir_ / "a.txt").string() + "'";
  EXPECT_EQ(run(a + " - " + a, "vaazhai\n").out, "நான்\nவாழை\nநான்\n");
  EXPECT_EQ(run(a + " --codes", "").out, "[HoRz]\n");  // an option after the files counts too
  const RunResult dashed = run("-- " + a + " --codes", "");
  EXPECT_EQ(dashed.out, "நான்\n");
  EXPECT_NE(dashed.err.find("cannot read --codes"), std::string::npos) << "after --, a file: " << dashed.err;
  EXPECT_EQ(dashed.status, 2);
}

TEST_F(Tamilconv, BadOptions_UsageOnStandardErrorWithExitTwo) {
  for (const char* args : {"--codez", "--codes --glyphs"}) {
    const RunResult r = run(args, "naan\n");
    EXPECT_EQ(r.out, "") << args;
    EXPECT_NE(r.err.find("usage: tamilconv"), std::string::npos) << args;
    EXPECT_EQ(r.status, 2) << args;
  }
}

TEST_F(Tamilconv, NulAndBinaryBytes_ConvertedWithoutLoss) {
  EXPECT_EQ(run("--codes", std::string("naan\0naan\n", 10)).out, "[HoRz] 0x00 [HoRz]\n");
  std::string all;
  for (int round = 0; round < 4; ++round) {
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  }
  for (const char* args : {"", "--codes", "--glyphs", "--glyphs --old"}) {
    const RunResult r = run(args, all);
    EXPECT_EQ(r.status, 0) << args;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 4) << args;  // the four LF bytes end four lines
  }
}

// A line far longer than one piece gives what its words give one by one.
TEST_F(Tamilconv, MegabyteLine_SameAsItsWords) {
  std::string line;
  std::string expected;
  while (line.size() < (1u << 20)) {
    line += "naan \\etRoman words\\bt vaazhaip pazham, ";
    expected += "நான் Roman words வாழைப் பழம், ";
  }
  const RunResult r = run("", line + "\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(r.out == expected + "\n") << r.out.size() << " bytes, expected " << expected.size() + 1;
  const RunResult codes = run("--codes", line + "\n");
  EXPECT_EQ(codes.out.rfind("0x2C 0x20\n"), codes.out.size() - 10);
}

// A Roman passage and a backslash word stay in force across the pieces of one long line.
TEST_F(Tamilconv, LongRomanPassage_StaysRomanAcrossPieces) {
  const std::string roman(5000, 'a');
  EXPECT_EQ(run("", "\\et" + roman + "\\bt ka\n").out, roman + " க\n");
  const std::string spaced = "\\et" + std::string(3000, 'b') + " " + std::string(3000, 'c') + "\\bt ka\n";
  EXPECT_EQ(run("", spaced).out, std::string(3000, 'b') + " " + std::string(3000, 'c') + " க\n");
}

TEST_F(Tamilconv, LongRunWithoutBreaks_NoCrash) {
  const RunResult r = run("", std::string(3 << 20, 'q') + "\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.size(), 3u * (3 << 20) + 1);  // ஃ is three bytes
}

// Tamil text of our own, as a UTF-8 file with CR LF, LF and no last line end: through Romanized and back it
// is the same bytes, and the Romanized form reads as Romanized Tamil.
TEST_F(Tamilconv, FromUnicode_ToRomanizedAndBack_SameBytes) {
  const std::string text =
      "நான் வாழைப் பழம் தமிழ்\r\n"
      "பந்து கன்று சங்கு கொஞ்சம் பின்கு கிரான் அவர்கள் க்க்க் அஃது\r\n"
      "ஸ்ரீ க்ஷேத்திரம் ௧௨௩ ௐ ௴ ஜ ஷ ஸ ஹ ஶ\n"
      "Latin words, café… “quote” — 3×4 😀 \\bt <U+2026> _ @1 ^\n"
      "\xEF\xBB\xBFக\u0BC6\u0BBE கொ ஔ \u0B92\u0BD7 க்\u200Cஷ ா கி்\t\x01\x7F\n"
      "\n"
      "last line";
  write_file(dir_ / "text.txt", text);
  const RunResult romanized = run("--from=unicode --to=romanized '" + (dir_ / "text.txt").string() + "'", "");
  EXPECT_EQ(romanized.status, 0) << romanized.err;
  EXPECT_EQ(romanized.out.substr(0, 30), "naan vaazhaip pazham thamizh\r\n");
  const RunResult back = run("", romanized.out);
  EXPECT_EQ(back.status, 0) << back.err;
  EXPECT_TRUE(back.out == text) << back.out;
  // Split vowel signs recorded for the text: they read as letters, the joined ones are kept in escapes.
  const std::string split = "க\u0BC6\u0BBE க\u0BCA\n";
  const RunResult s = run("--from=unicode --to=romanized --vowel-signs=split", split);
  EXPECT_EQ(s.out, "ko ka\\et<U+0BCA>\\bt\n");
  EXPECT_EQ(run("--vowel-signs=split", s.out).out, split);
}

TEST_F(Tamilconv, FromUnicode_ToCodesAndUnicode) {
  // Both forms of ொ are the same letters; Unicode output writes the form asked for.
  EXPECT_EQ(run("--from=unicode --to=codes", "கொ க\u0BC6\u0BBE hi\n").out, "[Aw] 0x20 [Aw] 0x20 0xB4 [hi] 0xB3\n");
  EXPECT_EQ(run("--from=unicode", "கொ க\u0BC6\u0BBE\n").out, "கொ கொ\n");
  EXPECT_EQ(run("--from=unicode --vowel-signs=split", "கொ\r\n").out, "க\u0BC6\u0BBE\r\n");
  const RunResult bad = run("--from=unicode --vowel-signs=both", "x\n");
  EXPECT_NE(bad.err.find("both"), std::string::npos) << bad.err;
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(run("--from=unicode --glyphs", "x\n").status, 2);
}

TEST_F(Tamilconv, InvalidUtf8_NamedWithLineAndOffset_ExitTwo) {
  write_file(dir_ / "bad.txt", "நான்\nok \xFF\nmore\n");
  const std::string bad = (dir_ / "bad.txt").string();
  const RunResult r = run("--from=unicode --to=romanized '" + bad + "'", "");
  EXPECT_EQ(r.out, "naan\n");  // the lines before it
  EXPECT_NE(r.err.find(bad + ": line 2: not UTF-8 at byte offset 16"), std::string::npos) << r.err;
  EXPECT_EQ(r.status, 2);
}

// UTF-8 Tamil where Romanized text is read: named with its file and line, nothing of it converted, exit 2; the
// other files are still converted.
TEST_F(Tamilconv, Utf8TamilReadAsRomanized_NamedWithLine_ExitTwo) {
  write_file(dir_ / "utf8.txt", "naan\r\nthamizh\r\nநான்\r\n");
  write_file(dir_ / "ok.txt", "naan\n");
  const std::string utf8 = (dir_ / "utf8.txt").string();
  for (const char* args : {"", "--codes", "--to=romanized"}) {
    const RunResult r = run(std::string(args) + " '" + utf8 + "' '" + (dir_ / "ok.txt").string() + "'", "");
    EXPECT_NE(r.err.find(utf8 + ": line 3 is UTF-8 Tamil"), std::string::npos) << args << r.err;
    EXPECT_NE(r.err.find("--from=unicode"), std::string::npos) << args;
    EXPECT_EQ(r.status, 2) << args;
  }
  // The lines before it and the next file are converted.
  EXPECT_EQ(run("'" + utf8 + "' '" + (dir_ / "ok.txt").string() + "'", "").out, "நான்\r\nதமிழ்\r\nநான்\n");
  EXPECT_EQ(run("", "ab\nநான்").out, "அப்\n");
  // Code page 437 bytes in a Roman passage are Romanized text, not UTF-8.
  const RunResult cp437 = run("", "\\etcaf\x82\\bt naan\n");
  EXPECT_EQ(cp437.out, "café நான்\n");
  EXPECT_EQ(cp437.status, 0);
}

TEST_F(Tamilconv, Help_TellsTheRomanPassageBytesAndTheEscape) {
  const RunResult r = run("--help", "");
  EXPECT_EQ(r.status, 0);
  for (const char* words : {"--from=", "unicode", "code page 437", "<U+XXXX>", "--vowel-signs"}) {
    EXPECT_NE(r.out.find(words), std::string::npos) << words;
  }
}

}  // namespace
