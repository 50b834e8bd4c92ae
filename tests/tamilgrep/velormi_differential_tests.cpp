// tamilgrep against velormi's save pass over a collection in every input format: in each search mode both give
// the same paragraphs in the same order. velormi's selections file holds each matching paragraph as it is in
// its file (font-encoded ones as Romanized) followed by its file's line end; tamilgrep writes the same with
// --romanized, each match ended by NUL, after its file's name.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "collection.h"

namespace {

using tamilgrep_test::CollectionFile;

struct ModeCase {
  const char* mode;   // tamilgrep's --mode
  std::string text;   // searched for
  std::string keys;   // velormi's prompt keys for the mode and text, up to the Enter that starts the pass
};

struct Match {
  std::string file, text;
};

// tamilgrep's matches written as FILE:TEXT, each ended by NUL.
std::vector<Match> matches_of(const std::string& out) {
  std::vector<Match> matches;
  for (size_t at = 0; at < out.size();) {
    const size_t colon = out.find(':', at);
    const size_t end = out.find('\0', colon);
    EXPECT_NE(end, std::string::npos);
    if (colon == std::string::npos || end == std::string::npos) break;
    matches.push_back({out.substr(at, colon - at), out.substr(colon + 1, end - colon - 1)});
    at = end + 1;
  }
  return matches;
}

// The selections file velormi's save pass would write from tamilgrep's matches, in their own form and as
// Romanized: each paragraph as it is, or Romanized for a font-encoded file, followed by its file's line end.
std::string selections_of(const std::vector<Match>& own, const std::vector<Match>& romanized,
                          const std::map<std::string, CollectionFile>& files) {
  std::string selections;
  EXPECT_EQ(own.size(), romanized.size());
  for (size_t k = 0; k < own.size() && k < romanized.size(); ++k) {
    const CollectionFile& f = files.at(own[k].file);
    selections += (f.font ? romanized[k].text : own[k].text) + f.line_end;
  }
  return selections;
}

TEST(VelormiDifferential, EveryMode_SameParagraphsInTheSameOrder) {
  host_test::TestFolder folder;
  const std::vector<CollectionFile> files = tamilgrep_test::write_collection();
  std::map<std::string, CollectionFile> by_name;
  for (const CollectionFile& f : files) by_name[f.name] = f;

  const ModeCase kModes[] = {
      {"anywhere", "thamizh", "thamizh{Enter}"},
      {"anywhere", "ka", "ka{Enter}"},
      {"begin", "naan", "naan{Down}{Left}{Enter}"},
      {"begin", "ka", "ka{Down}{Left}{Enter}"},
      {"end", "kal", "kal{Down}x{Enter}"},
      {"end", "pu", "pu{Down}x{Enter}"},
      {"verse", "2.", "{Down}{Left}{Left}{Down}2.{Enter}"},
  };
  for (const ModeCase& m : kModes) {
    const std::string what = std::string(m.mode) + " " + m.text;
    std::remove("out.sel");  // the host creates a new file under the lower-case form of its DOS name
    const auto velormi = host_test::run_program(
        VELORMI_PATH, {"--headless", "--keys=" + m.keys + "{ahead}{Esc}OUT.SEL{Enter}{Esc}", "@LIST.TXT", "VGA"});
    ASSERT_EQ(velormi.code, 0) << what << "\n" << velormi.out;
    const std::vector<std::string> args{"--mode=" + std::string(m.mode), "-N", "-0", m.text, "@LIST.TXT"};
    const auto own = tamilgrep_test::tamilgrep(args);
    std::vector<std::string> romanized_args = args;
    romanized_args.insert(romanized_args.begin(), "--romanized");
    const auto romanized = tamilgrep_test::tamilgrep(romanized_args);
    ASSERT_EQ(own.code, 0) << what << ": " << own.err;
    const std::vector<Match> found = matches_of(own.out);
    const size_t matches = found.size();
    const std::string expected = selections_of(found, matches_of(romanized.out), by_name);
    EXPECT_TRUE(expected == tamilgrep_test::read_file("out.sel")) << what << ": tamilgrep and velormi differ";
    EXPECT_NE(velormi.out.find("\r\n" + std::to_string(matches) + " matches found"), std::string::npos)
        << what << "\n" << velormi.out;
  }
}

}  // namespace

namespace {

// velormi's exit counts name the paragraph shown last as tamilgrep names the same match.
TEST(VelormiDifferential, ExitCountsNameThePlaceAsTamilgrepDoes) {
  host_test::TestFolder folder;
  tamilgrep_test::write_file("A.TXT", "naan varuvEn\r\n\r\nmaalai\r\n");
  tamilgrep_test::write_file("B.TXT", "kaalai\r\n\r\nmaalai naan\r\n\r\nnaan\r\n");
  tamilgrep_test::write_file("L.TXT", "A.TXT\r\nB.TXT\r\n");
  const auto velormi =
      host_test::run_program(VELORMI_PATH, {"--headless", "--keys=naan{Enter}{Enter}{Esc}{Esc}{Esc}", "@L.TXT", "VGA"});
  EXPECT_NE(velormi.out.find("matches found\r\nlast shown: B.TXT:2\r\n"), std::string::npos) << velormi.out;
  EXPECT_NE(tamilgrep_test::tamilgrep({"naan", "@L.TXT"}).out.find("B.TXT:2:maalai naan"), std::string::npos);
}

}  // namespace
