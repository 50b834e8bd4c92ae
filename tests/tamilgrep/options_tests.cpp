// tamilgrep's command line end to end: each option's output over a few small files, the exit codes, a file that
// cannot be read among others, and standard input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tamilgrep_run.h"

namespace {

using tamilgrep_test::tamilgrep;
using tamilgrep_test::write_file;

// Three paragraphs in a CR LF file (the last without a line end), two in an LF file, one without any match.
class TamilgrepOptions : public ::testing::Test {
 protected:
  void SetUp() override {
    write_file("a.txt", "naan varuvEn\r\nnee vaa\r\n\r\n1. avan vandhaan\r\n\r\nmaalai naan");
    write_file("b.txt", "kaalai vaNakkam\n\nnaan thaan\n");
    write_file("c.txt", "ondRum illai\r\n");
  }
  host_test::TestFolder folder_;
};

struct Case {
  const char* name;
  std::vector<std::string> args;
  std::string out;
  int code;
};

TEST_F(TamilgrepOptions, Table_OutputAndExitCode) {
  const Case kCases[] = {
      {"default: FILE:N: and the paragraph, a line end added where it has none",
       {"naan", "a.txt", "b.txt", "c.txt"},
       "a.txt:1:naan varuvEn\r\nnee vaa\r\na.txt:3:maalai naan\nb.txt:2:naan thaan\n", 0},
      {"spellings that sound the same match", {"n^aan", "b.txt"}, "b.txt:2:naan thaan\n", 0},
      {"text in Tamil script", {"நான் தான்", "b.txt"}, "b.txt:2:naan thaan\n", 0},
      {"count per file, zero too", {"-c", "naan", "a.txt", "b.txt", "c.txt"}, "a.txt:2\nb.txt:1\nc.txt:0\n", 0},
      {"count without names", {"-c", "--no-filename", "naan", "a.txt", "c.txt"}, "2\n0\n", 0},
      {"files with a match", {"-l", "naan", "a.txt", "b.txt", "c.txt"}, "a.txt\nb.txt\n", 0},
      {"files ended by NUL", {"-l", "-0", "naan", "a.txt", "b.txt"}, std::string("a.txt\0b.txt\0", 12), 0},
      {"no file name, no number", {"--no-filename", "-N", "vaa", "a.txt"}, "naan varuvEn\r\nnee vaa\r\n", 0},
      {"-n is the default", {"-n", "--no-filename", "thaan", "b.txt"}, "2:naan thaan\n", 0},
      {"matches ended by NUL, nothing added",
       {"-0", "-N", "--no-filename", "naan", "a.txt"}, std::string("naan varuvEn\r\nnee vaa\r\n\0maalai naan\0", 36), 0},
      {"at the beginning", {"--mode=begin", "naan", "a.txt"}, "a.txt:1:naan varuvEn\r\nnee vaa\r\n", 0},
      {"at the end", {"-m", "end", "naan", "a.txt"}, "a.txt:3:maalai naan\n", 0},
      {"at the end, trailing line end ignored", {"-m", "end", "vaa", "a.txt"}, "a.txt:1:naan varuvEn\r\nnee vaa\r\n", 0},
      {"verse number as typed", {"--mode=verse", "1.", "a.txt", "b.txt"}, "a.txt:2:1. avan vandhaan\r\n", 0},
      {"unicode", {"--unicode", "-N", "thaan", "b.txt"}, "b.txt:நான் தான்\n", 0},
      {"json", {"--json", "thaan", "b.txt"},
       "{\"file\":\"b.txt\",\"paragraph\":2,\"offset\":17,\"length\":11,\"text\":\"naan thaan\\n\","
       "\"unicode\":\"நான் தான்\\n\"}\n", 0},
      {"nothing matches", {"pazham", "a.txt", "b.txt"}, "", 1},
      {"quiet with a match", {"-q", "naan", "a.txt"}, "", 0},
      {"quiet without", {"-q", "pazham", "a.txt"}, "", 1},
  };
  for (const Case& c : kCases) {
    const auto run = tamilgrep(c.args);
    EXPECT_EQ(run.out, c.out) << c.name;
    EXPECT_EQ(run.code, c.code) << c.name << ": " << run.err;
    EXPECT_EQ(run.err, "") << c.name;
  }
}

TEST_F(TamilgrepOptions, BadCommandLines_Exit2WithAMessage) {
  struct Bad {
    std::vector<std::string> args;
    std::string message;
  };
  const Bad kBad[] = {
      {{}, "no TEXT given"},
      {{"--mode=middle", "naan", "a.txt"}, "unknown mode: middle"},
      {{"--mode=verse", "3a", "a.txt"}, "a verse number holds only digits"},
      {{"--jobs=0", "naan", "a.txt"}, "bad --jobs"},
      {{"--frobnicate", "naan", "a.txt"}, "frobnicate"},
      {{std::string(12801, 'a'), "a.txt"}, "longer than a paragraph"},
  };
  for (const Bad& b : kBad) {
    const auto run = tamilgrep(b.args);
    EXPECT_EQ(run.code, 2) << b.message;
    EXPECT_EQ(run.out, "") << b.message;
    EXPECT_NE(run.err.find(b.message), std::string::npos) << run.err;
  }
  const auto help = tamilgrep({"--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.out.find("--files-with-matches"), std::string::npos);
  const auto version = tamilgrep({"--version"});
  EXPECT_EQ(version.code, 0);
  EXPECT_EQ(version.out.rfind("tamilgrep ", 0), 0u) << version.out;
}

// A missing file, a folder and a missing list between readable files: each named with its reason, the others
// still searched in order, exit 2 even with matches (0 with -q and a match, as grep).
TEST_F(TamilgrepOptions, UnreadableFilesAmongOthers_NamedAndTheRestSearched) {
  ::mkdir("folder", 0755);
  const auto run = tamilgrep({"-c", "naan", "a.txt", "missing.txt", "folder", "@nolist", "b.txt"});
  EXPECT_EQ(run.out, "a.txt:2\nb.txt:1\n");
  EXPECT_EQ(run.code, 2);
  EXPECT_NE(run.err.find("tamilgrep: missing.txt: No such file or directory\n"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("tamilgrep: folder: Is a directory\n"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("tamilgrep: nolist: No such file or directory\n"), std::string::npos) << run.err;
  EXPECT_EQ(tamilgrep({"-q", "naan", "missing.txt", "a.txt"}).code, 0);
  EXPECT_EQ(tamilgrep({"-q", "pazham", "missing.txt", "a.txt"}).code, 2);
}

TEST_F(TamilgrepOptions, StandardInputAndLists) {
  const std::string lf = "kaalai vaNakkam\n\nnaan thaan\n";
  EXPECT_EQ(tamilgrep({"thaan"}, lf).out, "(standard input):2:naan thaan\n");
  EXPECT_EQ(tamilgrep({"-c", "naan", "a.txt", "-"}, lf).out, "a.txt:2\n(standard input):1\n");
  // A pipe by a name of its own (as the shell's <(...) gives), named twice: read once, searched twice.
  EXPECT_EQ(tamilgrep({"-c", "naan", "/dev/stdin", "/dev/stdin"}, lf).out, "/dev/stdin:1\n/dev/stdin:1\n");
  write_file("list.txt", "c.txt\r\n\r\nb.txt\na.txt");
  EXPECT_EQ(tamilgrep({"-l", "naan", "@list.txt"}).out, "b.txt\na.txt\n");
  write_file("list.txt", "b.txt\r\na.txt\r");  // a CR LF list whose last line lost its LF
  EXPECT_EQ(tamilgrep({"-l", "naan", "@list.txt"}).out, "b.txt\na.txt\n");
  EXPECT_EQ(tamilgrep({"-c", "naan", "@-"}, "a.txt\nb.txt\n").out, "a.txt:2\nb.txt:1\n");
  // Standard input that is a file of its own, read in place.
  const auto run = host_test::run_program("/bin/sh", {"-c", std::string("exec \"") + TAMILGREP_PATH +
                                                              "\" -c naan < a.txt"});
  EXPECT_EQ(run.out, "(standard input):2\n");
}

// A file above the size read whole goes through the read-ahead: its output comes in pieces, in order, between
// the small files' outputs; -l names it once and -q ends at its first match.
TEST_F(TamilgrepOptions, LargeFile_OutputInOrder_ListedOnce) {
  std::string large;
  for (int k = 0; k < 150000; ++k) large += k % 3 == 0 ? "naan " + std::to_string(k) + "\r\n\r\n" : "kal\r\n\r\n";
  write_file("large.txt", large);
  const auto run = tamilgrep({"naan", "a.txt", "large.txt", "b.txt"});
  EXPECT_EQ(run.code, 0);
  std::vector<std::string> lines;
  for (size_t at = 0, end; (end = run.out.find('\n', at)) != std::string::npos; at = end + 1) {
    lines.push_back(run.out.substr(at, end - at + 1));
  }
  ASSERT_EQ(lines.size(), 3u + 50000u + 1u);  // a.txt gives three lines (its first match has two)
  EXPECT_EQ(lines[3], "large.txt:1:naan 0\r\n");
  EXPECT_EQ(lines[3 + 49999], "large.txt:149998:naan 149997\r\n");
  EXPECT_EQ(lines.back(), "b.txt:2:naan thaan\n");
  EXPECT_EQ(tamilgrep({"-c", "naan", "large.txt", "c.txt"}).out, "large.txt:50000\nc.txt:0\n");
  EXPECT_EQ(tamilgrep({"-l", "naan", "c.txt", "large.txt", "a.txt"}).out, "large.txt\na.txt\n");
  EXPECT_EQ(tamilgrep({"-q", "naan", "large.txt", "missing.txt"}).code, 0);
}

}  // namespace
