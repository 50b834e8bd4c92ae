// The shared option parser: operands and options in any order, "--" and "-", the three kinds of value,
// abbreviations, help and version, and the messages of a bad option.
#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs the option parser on small made-up command lines and checks outcome, operands, option
// effects and error text. One table of options covers each kind of value, and its handlers write
// into this structure, so the order of the recorded entries shows the order in which the options
// were applied. The parse helper builds an argv, calls the parser and returns everything a test
// compares. The help text and the whole-number reader are checked directly, without that helper.
struct Settings {
  bool flag = false;
  std::vector<std::string> seen;  // "name=value" per option with a value, in order ("name" when none)
};

// Returns the empty string, which the parser takes as acceptance; a handler's non-empty string
// becomes the error. A null value is recorded as the bare name, so "--printer" stays distinct from
// "--required=", which records "required=".
std::string note(Settings& s, const char* name, const char* value) {
  s.seen.push_back(value ? std::string(name) + "=" + value : std::string(name));
  return "";
}

using cli::Value;

// A letter of 0 means the option has only its long name. The long value name and the line break in
// the help of "printer" are there to exercise the layout of the help text, and "picky" is the one
// handler that can refuse.
constexpr cli::Option<Settings> kOptions[] = {
    // name      letter value               value name  help
    {"flag",      'f',  Value::kNone,        nullptr,    "a flag",
     [](Settings& s, const char*) { s.flag = true; return std::string(); }},
    {"required",  'r',  Value::kRequired,    "X",        "a value, joined or the next word",
     [](Settings& s, const char* v) { return note(s, "required", v); }},
    {"joined",    0,    Value::kAfterEquals, "X",        "a value after =",
     [](Settings& s, const char* v) { return note(s, "joined", v); }},
    {"printer",   0,    Value::kOptional,    "QUEUE-OF-PRINTER", "an optional value\non two lines",
     [](Settings& s, const char* v) { return note(s, "printer", v); }},
    {"picky",     0,    Value::kRequired,    "N",        "refuses anything but 7",
     [](Settings&, const char* v) { return std::string(v) == "7" ? std::string() : "--picky wants 7"; }},
};

const cli::Command kCommand{"tool", "[OPTION]... [FILE]...", "Does things.", "After the options."};

struct Result {
  cli::Parsed parsed;
  Settings settings;
  std::vector<std::string> argv_after;  // the caller's argv after the parse
};

// The words are taken by value because argv needs writable characters that outlive the call to the
// parser. The pointers are collected only after "tool" is inserted, since inserting moves the
// strings and would leave earlier pointers dangling.
Result parse(std::vector<std::string> words) {
  words.insert(words.begin(), "tool");
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  Result r;
  // The count leaves out the closing null pointer, as for a real main.
  r.parsed = cli::parse(static_cast<int>(words.size()), argv.data(), kCommand, kOptions, r.settings);
  // Read back through argv and not from words, so a parser that reordered the pointers would be
  // noticed too. The bound stops before the null.
  for (size_t i = 0; i + 1 < argv.size(); ++i) r.argv_after.push_back(argv[i]);
  return r;
}

using Words = std::vector<std::string>;

// A lone "-" counts as an operand, "-r" takes the following "v1", and the last "--printer" leaves
// "c" among the operands because its value must be joined with "=".
TEST(CommandLine, OptionsAndOperands_InAnyOrder_OperandsKeptInOrder_CallerArgvUntouched) {
  const Result r = parse({"a", "--flag", "-", "-r", "v1", "b", "--required=v2", "--printer=Q", "--printer", "c"});
  ASSERT_EQ(r.parsed.outcome, cli::Outcome::kRun) << r.parsed.error;
  EXPECT_TRUE(r.settings.flag);
  EXPECT_EQ(r.parsed.operands, (Words{"a", "-", "b", "c"}));
  EXPECT_EQ(r.settings.seen, (Words{"required=v1", "required=v2", "printer=Q", "printer"}));
  EXPECT_EQ(r.argv_after,
            (Words{"tool", "a", "--flag", "-", "-r", "v1", "b", "--required=v2", "--printer=Q", "--printer", "c"}));
}

// Only the first "--" is dropped; the second comes back as an operand. An outcome of kRun shows
// that "-h" was not acted on, and the empty list shows the same for "--required=x".
TEST(CommandLine, DoubleDash_EndsTheOptions_EvenHelp) {
  const Result r = parse({"--flag", "--", "--required=x", "-h", "--"});
  ASSERT_EQ(r.parsed.outcome, cli::Outcome::kRun) << r.parsed.error;
  EXPECT_EQ(r.parsed.operands, (Words{"--required=x", "-h", "--"}));
  EXPECT_TRUE(r.settings.seen.empty());
}

// "--required=" passes an empty value, which is not the same as a missing one. In "-fr" the f
// takes no value, so the parser goes on to r, which then takes the next word. "--pri" is long
// enough to tell "printer" from "picky"; "--p" would not be.
TEST(CommandLine, Values_TakenByKind) {
  struct Case {
    Words words;
    Words seen;
    Words operands;
  };
  const Case cases[] = {
      {{"--required", "x"},      {"required=x"}, {}},
      {{"-rx", "-r", "y"},       {"required=x", "required=y"}, {}},
      {{"--required="},          {"required="},  {}},
      {{"--joined=x"},           {"joined=x"},   {}},
      {{"--printer", "q"},       {"printer"},    {"q"}},  // an optional value is only taken after "="
      {{"--req=x", "--pri=q"},   {"required=x", "printer=q"}, {}},  // unambiguous abbreviations
      {{"-f", "-fr", "x"},       {"required=x"}, {}},   // bundled letters
  };
  for (const Case& c : cases) {
    const Result r = parse(c.words);
    // An assertion here ends the whole test at the first bad outcome, whereas the expectations
    // below let the remaining cases run.
    ASSERT_EQ(r.parsed.outcome, cli::Outcome::kRun) << c.words[0] << ": " << r.parsed.error;
    EXPECT_EQ(r.settings.seen, c.seen) << c.words[0];
    EXPECT_EQ(r.parsed.operands, c.operands) << c.words[0];
  }
}

// The built-in names can be abbreviated like those of the table, and an operand in front does not
// hide them.
TEST(CommandLine, HelpAndVersion_AnswerWhereverTheyStand) {
  EXPECT_EQ(parse({"-h"}).parsed.outcome, cli::Outcome::kHelp);
  EXPECT_EQ(parse({"file", "--help", "--flag"}).parsed.outcome, cli::Outcome::kHelp);
  EXPECT_EQ(parse({"--he"}).parsed.outcome, cli::Outcome::kHelp);
  EXPECT_EQ(parse({"file", "--version"}).parsed.outcome, cli::Outcome::kVersion);
}

// For bundled letters the message names just the failing one, so "-fx" reports "-x". Unknown and
// ambiguous options are quoted as typed, with any value, while a missing value is reported under
// the long name even for "-r". Candidates of an ambiguous name follow the order of the table.
TEST(CommandLine, BadOptions_NamedInTheMessage) {
  struct Case {
    Words words;
    const char* message;
  };
  const Case cases[] = {
      {{"--nothing"},            "unknown option \"--nothing\""},
      {{"--nothing=1"},          "unknown option \"--nothing=1\""},
      {{"-x"},                   "unknown option \"-x\""},
      {{"-fx"},                  "unknown option \"-x\""},
      {{"--Flag"},               "unknown option \"--Flag\""},
      {{"--p=1"},                "ambiguous option \"--p=1\" (--printer, --picky)"},
      {{"--flag=yes"},           "option --flag takes no value"},
      {{"--help=me"},            "option --help takes no value"},
      {{"--required"},           "option --required needs a value (--required=...)"},
      {{"-r"},                   "option --required needs a value (--required=...)"},
      {{"--joined", "x"},        "option --joined needs a value (--joined=...)"},
      {{"--picky=8"},            "--picky wants 7"},
      {{"--flag", "--picky=8", "--help"}, "--picky wants 7"},  // read in order: the error comes first
  };
  for (const Case& c : cases) {
    const Result r = parse(c.words);
    EXPECT_EQ(r.parsed.outcome, cli::Outcome::kBadUsage) << c.words[0];
    EXPECT_EQ(r.parsed.error, c.message) << c.words[0];
  }
}

// The help column starts at 20, which is where "  -r, --required=X" ends plus two spaces. The
// printer row is 34 characters wide, so its help moves to the next line, and both of its lines are
// indented by 20. Brackets mark the value that may be left out.
TEST(CommandLine, HelpText_ListsEveryRowWithItsValue_ThenHelpAndVersion) {
  const std::string text = cli::help_text(kCommand, cli::specs_of(std::span<const cli::Option<Settings>>(kOptions)));
  EXPECT_EQ(text,
            "usage: tool [OPTION]... [FILE]...\n"
            "Does things.\n"
            "\n"
            "  -f, --flag        a flag\n"
            "  -r, --required=X  a value, joined or the next word\n"
            "      --joined=X    a value after =\n"
            "      --printer[=QUEUE-OF-PRINTER]\n"
            "                    an optional value\n"
            "                    on two lines\n"
            "      --picky=N     refuses anything but 7\n"
            "  -h, --help        show this help and exit\n"
            "      --version     show the version and the licence and exit\n"
            "\n"
            "After the options.\n");
}

TEST(CommandLine, WholeNumbers_InRangeOnly) {
  int n = -1;
  EXPECT_TRUE(cli::parse_int("16", 1, 16, &n));
  EXPECT_EQ(n, 16);
  // The last entry has twenty digits and does not fit in 64 bits, so it must be refused rather
  // than wrapped into the range.
  for (const char* bad : {"0", "17", "", "2x", "+3", "-1", " 3", "99999999999999999999"})
    EXPECT_FALSE(cli::parse_int(bad, 1, 16, &n)) << bad;
  EXPECT_FALSE(cli::parse_int(nullptr, 1, 16, &n));
  // Still the 16 from the successful call: a refused text must leave the caller's number alone.
  EXPECT_EQ(n, 16);
}

}  // namespace
