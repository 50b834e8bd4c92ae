/*
 * Checks how a command line is split between the host and the program it runs. Tests pass a list
 * of words to parse(), which puts a program name in front, calls host::parse_host_options and
 * hands back the result, the options and the program's own words. Host options are taken from the
 * front, up to the first plain word or "--"; the rest is the program's. A refusal shows in
 * result.ok and result.error, a request for help or version in result.outcome.
 */
#include "host/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_folder.h"

namespace {

struct Parsed {
  host::OptionsResult result;
  host::HostOptions options;
  // Copies, because the words live only inside parse(): after it returns, the tests compare these
  // strings and leave the pointers in options.program_argv alone.
  std::vector<std::string> program;  // the program's argv as strings
};

Parsed parse(std::vector<std::string> words) {
  // The name goes in before any pointer is taken, since inserting moves the strings and would
  // leave earlier data() pointers stale.
  words.insert(words.begin(), "kirnu");
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  Parsed p;
  p.result = host::parse_host_options(static_cast<int>(argv.size()), argv.data(), &p.options);
  if (p.result.ok) {
    // program_argv ends with a null that program_argc does not count: FILE.TXT and VGA behind the
    // name give a count of 3 and a size of 4. The loop below stops at the count because a
    // std::string must not be built from a null pointer.
    EXPECT_EQ(p.options.program_argv.size(), static_cast<size_t>(p.options.program_argc) + 1);
    EXPECT_EQ(p.options.program_argv.back(), nullptr);
    for (int i = 0; i < p.options.program_argc; ++i) p.program.push_back(p.options.program_argv[i]);
  }
  return p;
}

TEST(HostOptions, Defaults_NoOptions_ProgramGetsEverything) {
  Parsed p = parse({"FILE.TXT", "VGA"});
  ASSERT_TRUE(p.result.ok);
  EXPECT_FALSE(p.options.headless);
  EXPECT_FALSE(p.options.mono);
  EXPECT_FALSE(p.options.has_keys);
  EXPECT_EQ(p.options.lpt1, "lpt1.prn");
  // 0 means that no scale was given; it cannot be confused with a user's choice, as --scale=0 is
  // refused.
  EXPECT_EQ(p.options.scale, 0);
  EXPECT_EQ(p.program, (std::vector<std::string>{"kirnu", "FILE.TXT", "VGA"}));
}

TEST(HostOptions, AllOptions_AreTaken_AndTheRestPassedUntouched) {
  Parsed p = parse({"--headless", "--mono", "--keys=ab{Enter}", "--screenshot=out.png", "--lpt1=|lp -o raw",
                    "--scale=3", "/help", "--mono", "P"});
  ASSERT_TRUE(p.result.ok) << p.result.error;
  EXPECT_TRUE(p.options.headless);
  EXPECT_TRUE(p.options.mono);
  EXPECT_TRUE(p.options.has_keys);
  EXPECT_EQ(p.options.keys, "ab{Enter}");
  EXPECT_EQ(p.options.screenshot, "out.png");
  EXPECT_EQ(p.options.lpt1, "|lp -o raw");
  EXPECT_EQ(p.options.scale, 3);
  // Host options end at the first other word: a later --mono belongs to the program.
  EXPECT_EQ(p.program, (std::vector<std::string>{"kirnu", "/help", "--mono", "P"}));
}

TEST(HostOptions, PrinterAndPaper_NamedQueue_DefaultQueue_A4) {
  Parsed named = parse({"--printer=Office 2", "--paper=a4", "F.TXT"});
  ASSERT_TRUE(named.result.ok) << named.result.error;
  EXPECT_TRUE(named.options.to_queue);
  EXPECT_EQ(named.options.queue, "Office 2");
  EXPECT_TRUE(named.options.a4);
  // Without "=", the next word is the program's and the queue is the default one.
  Parsed by_default = parse({"--printer", "F.TXT"});
  ASSERT_TRUE(by_default.result.ok) << by_default.result.error;
  EXPECT_TRUE(by_default.options.to_queue);
  EXPECT_EQ(by_default.options.queue, "");
  EXPECT_FALSE(by_default.options.a4);
  EXPECT_EQ(by_default.program, (std::vector<std::string>{"kirnu", "F.TXT"}));
}

TEST(HostOptions, DoubleDash_EndsTheHostOptions) {
  // The "--" itself is dropped: the program's words go straight from its name to --mono.
  Parsed p = parse({"--headless", "--", "--mono", "x"});
  ASSERT_TRUE(p.result.ok);
  EXPECT_TRUE(p.options.headless);
  EXPECT_FALSE(p.options.mono);
  EXPECT_EQ(p.program, (std::vector<std::string>{"kirnu", "--mono", "x"}));
}

TEST(HostOptions, HelpAndVersion_OnlyWhereHostOptionsStand) {
  EXPECT_EQ(parse({"-h"}).result.outcome, cli::Outcome::kHelp);
  EXPECT_EQ(parse({"--headless", "--help", "FILE"}).result.outcome, cli::Outcome::kHelp);
  EXPECT_EQ(parse({"--version"}).result.outcome, cli::Outcome::kVersion);
  // After the first program word, or after "--", they are the program's: a file may be called -h.
  for (const std::vector<std::string>& words : {std::vector<std::string>{"--", "-h"}, {"FILE", "-h"}, {"/help", "--help"}}) {
    Parsed p = parse(words);
    ASSERT_TRUE(p.result.ok) << words[0];
    EXPECT_EQ(p.program.back(), words[1]);
  }
}

TEST(HostOptions, EmptyKeyScript_IsStillAScript) {
  Parsed p = parse({"--keys="});
  ASSERT_TRUE(p.result.ok);
  // The flag, not the length of keys, tells whether a script was given.
  EXPECT_TRUE(p.options.has_keys);
  EXPECT_EQ(p.options.keys, "");
}

TEST(HostOptions, KeysFromFile_AreRead) {
  host_test::TestFolder folder;
  host_test::write_file("script.txt", "abc{Esc}\n");
  Parsed p = parse({"--keys=@script.txt"});
  ASSERT_TRUE(p.result.ok) << p.result.error;
  // The file's text is taken whole, with its closing newline.
  EXPECT_EQ(p.options.keys, "abc{Esc}\n");
}

struct BadCase {
  std::vector<std::string> words;
  const char* message_part;  // the error names what is wrong
};

// For the scale, 0 and 17 are out of range, and 2x shows that a number with text behind it is not
// cut down to 2.
TEST(HostOptions, BadOptions_AreRefusedWithAClearMessage) {
  const BadCase cases[] = {
      {{"--window"},              "unknown host option \"--window\""},
      {{"--headless=yes"},        "takes no value"},
      {{"--keys"},                "needs a value"},
      {{"--keys", "ab"},          "needs a value"},  // the next word is the program's, never a host value
      {{"--scale=0"},             "--scale"},
      {{"--scale=17"},            "--scale"},
      {{"--scale=2x"},            "--scale"},
      {{"--scale="},              "--scale"},
      {{"--screenshot="},         "--screenshot"},
      {{"--lpt1=|"},              "--lpt1"},
      {{"--keys=@/no/such/file"}, "/no/such/file"},
      {{"--mono", "--Mono"},      "--Mono"},
      {{"--paper=legal"},         "--paper is letter or a4"},
      {{"--paper"},               "needs a value"},
      {{"--printer", "--lpt1=x.prn"}, "--printer and --lpt1 do not go together"},
  };
  for (const BadCase& c : cases) {
    Parsed p = parse(c.words);
    EXPECT_FALSE(p.result.ok) << c.words[0];
    // Only a part of the message is compared, so the wording around it can change freely.
    EXPECT_NE(p.result.error.find(c.message_part), std::string::npos) << p.result.error;
  }
}

}  // namespace
