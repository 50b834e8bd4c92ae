// End-to-end runs of a small program (key_echo.cpp) through the host: options, key scripts, screenshots, the
// printer destination, DOS files and the terminal, as a user of the real programs meets them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/png_file.h"
#include "run_program.h"
#include "test_folder.h"

namespace {

using host_test::key_echo_path;
using host_test::read_file;
using host_test::Outcome;
using host_test::run_program;
using host_test::TestFolder;
using host_test::write_file;

// Runs key_echo with no extra environment settings. Callers make their TestFolder first, since the
// options, write_file and read_file use names relative to the current folder.
Outcome echo(const std::vector<std::string>& args, const std::string& input = "") {
  return run_program(key_echo_path(), args, input);
}

struct Rgb {
  uint8_t r, g, b;
  bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

// Pixels lie row by row from the top, three bytes each with no padding: (80, 100) in a picture 640
// wide starts at byte (100 * 640 + 80) * 3 = 192240. x and y must lie inside the picture, which is
// why its size is asserted before the first call.
Rgb pixel(const pc::Picture& p, int x, int y) {
  const uint8_t* at = p.rgb.data() + (static_cast<size_t>(y) * p.width_px + x) * 3;
  return Rgb{at[0], at[1], at[2]};
}

TEST(HostRun, UnknownOption_EndsWithCode2_BeforeAnythingRuns) {
  TestFolder folder;
  Outcome r = echo({"--headless", "--colour", "x"});
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("unknown host option \"--colour\""), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("Try \"key_echo --help\""), std::string::npos) << "the message gives the usage hint";
}

TEST(HostRun, BadKeyScript_EndsWithCode2) {
  TestFolder folder;
  Outcome r = echo({"--headless", "--keys=a{Return}"});
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("{Return}"), std::string::npos) << r.err;
}

TEST(HostRun, ScriptedKeys_ArriveAsBiosKeys_OnePerWait) {
  TestFolder folder;
  Outcome r = echo({"--headless", "--keys=aB{F1}{Up}{Alt-A}{Ctrl-2}{Enter}{Esc}"});
  EXPECT_EQ(r.code, 0) << r.err;
  // Each word is the scan code, then the ASCII: a is 1E and 61. F1 and Alt-A have no character, so
  // their ASCII is 00. B typed as a character gives the shifted code 3042 yet leaves the shift
  // state 00, unlike the keys named with a modifier.
  EXPECT_EQ(r.out,
            "ready mode 03\n"
            "key 1E61 shift 00\nkey 3042 shift 00\nkey 3B00 shift 00\nkey 4800 shift 00\n"
            "key 1E00 shift 08\nkey 0300 shift 04\nkey 1C0D shift 00\nkey 011B shift 00\n"  // Alt, then Ctrl held
            "bye\n");
}

TEST(HostRun, Mono_StartsInMode7) {
  TestFolder folder;
  Outcome colour = echo({"--headless", "--keys={Esc}"});
  // key_echo reads the mode before it sets its own, so the first 14 characters, one whole line,
  // tell the mode the host started in, whatever graphics mode follows.
  EXPECT_EQ(colour.out.substr(0, 14), "ready mode 03\n");
  Outcome mono = echo({"--headless", "--mono", "--keys={Esc}", "ega"});
  EXPECT_EQ(mono.out.substr(0, 14), "ready mode 07\n");
}

TEST(HostRun, AheadKey_IsSeenByALookWithoutWaiting) {
  TestFolder folder;
  Outcome r = echo({"--headless", "--keys=a{ahead}{Esc}b", "look"});
  // The first look sees the typed-ahead Esc without taking it, so the next read still gets 011B.
  // The look after that finds nothing because b is not marked ahead, and b is never read since Esc
  // has ended the loop.
  EXPECT_EQ(r.out, "ready mode 03\nkey 1E61 shift 00\nseen 011B\nkey 011B shift 00\nnone\nbye\n");
  Outcome plain = echo({"--headless", "--keys=a{Esc}", "look"});
  EXPECT_EQ(plain.out, "ready mode 03\nkey 1E61 shift 00\nnone\nkey 011B shift 00\nnone\nbye\n");
}

TEST(HostRun, AfterTheScript_WaitsGetEsc) {
  TestFolder folder;
  Outcome r = echo({"--headless", "--keys=x"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "ready mode 03\nkey 2D78 shift 00\nkey 011B shift 00\nbye\n");
  Outcome none = echo({"--headless"});  // headless without a script: nobody to type, so Esc at once
  EXPECT_EQ(none.code, 0);
  EXPECT_EQ(none.out, "ready mode 03\nkey 011B shift 00\nbye\n");
}

TEST(HostRun, ProgramThatKeepsWaiting_IsStoppedWithItsOwnCode) {
  TestFolder folder;
  Outcome r = echo({"--headless", "--keys=a", "keep"});
  // With keep, key_echo does not stop on Esc and would read for ever. The script's a comes first,
  // then each wait gets Esc until the host ends the run itself, with 124 instead of the program's
  // own code.
  EXPECT_EQ(r.code, 124);
  EXPECT_NE(r.err.find("still waits"), std::string::npos) << r.err;
  size_t escs = 0;
  for (size_t at = r.out.find("key 011B"); at != std::string::npos; at = r.out.find("key 011B", at + 1)) ++escs;
  EXPECT_EQ(escs, 100u);
}

TEST(HostRun, Screenshots_ShowWhatWasDrawn) {
  TestFolder folder;
  Outcome r = echo({"--headless", "--screenshot=last.png", "--keys=a{shot mid.png}{Esc}"});
  ASSERT_EQ(r.code, 0) << r.err;
  for (const char* file : {"mid.png", "last.png"}) {
    pc::Picture p;
    ASSERT_TRUE(host::read_png(file, &p)) << file;
    ASSERT_EQ(p.width_px, 640) << file;
    ASSERT_EQ(p.height_px, 480) << file;
    // key_echo fills bytes 10 to 19 of rows 100 to 149, eight pixels a byte, so white covers x
    // 80-159: two opposite corners are tested inside and three points just outside. The
    // parentheses keep the macro from splitting its arguments at the commas in the braces.
    EXPECT_EQ(pixel(p, 80, 100), (Rgb{255, 255, 255})) << file;
    EXPECT_EQ(pixel(p, 159, 149), (Rgb{255, 255, 255})) << file;
    EXPECT_EQ(pixel(p, 79, 100), (Rgb{0, 0, 0})) << file;
    EXPECT_EQ(pixel(p, 160, 120), (Rgb{0, 0, 0})) << file;
    EXPECT_EQ(pixel(p, 80, 150), (Rgb{0, 0, 0})) << file;
    EXPECT_EQ(pixel(p, 323, 3), (Rgb{170, 0, 0})) << file;  // colour 4, red
  }
  // The block drawn after the last key, just before the return to text, is on the final screenshot only.
  pc::Picture mid, last;
  ASSERT_TRUE(host::read_png("mid.png", &mid));
  ASSERT_TRUE(host::read_png("last.png", &last));
  EXPECT_EQ(pixel(mid, 403, 3), (Rgb{0, 0, 0}));
  EXPECT_EQ(pixel(last, 403, 3), (Rgb{0, 170, 0}));  // colour 2, green
}

TEST(HostRun, ShotThatCannotBeWritten_IsReported) {
  TestFolder folder;
  Outcome r = echo({"--headless", "--keys={shot no/such/dir/a.png}{Esc}"});
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.err.find("no/such/dir/a.png"), std::string::npos) << r.err;
  // The text argument never sets a graphics mode, so there is no picture to save: the host says
  // so, makes no file and leaves the exit code at 0.
  Outcome text_only = echo({"--headless", "--screenshot=none.png", "--keys={Esc}", "text"});
  EXPECT_EQ(text_only.code, 0);
  EXPECT_NE(text_only.err.find("no graphics screen"), std::string::npos) << text_only.err;
  EXPECT_FALSE(std::filesystem::exists("none.png"));
}

TEST(HostRun, Printer_DefaultFile_IsAppendedTo) {
  TestFolder folder;
  write_file("lpt1.prn", "old|");
  Outcome r = echo({"--headless", "print", "AB"});
  EXPECT_EQ(r.code, 3);
  EXPECT_EQ(r.out, "status 90\nstatus 90\n");
  EXPECT_EQ(read_file("lpt1.prn"), "old|AB");
}

TEST(HostRun, Printer_CommandAndFaults) {
  TestFolder folder;
  Outcome piped = echo({"--headless", "--lpt1=|cat > piped.prn", "print", "xyz"});
  EXPECT_EQ(piped.out, "status 90\nstatus 90\nstatus 90\n");
  EXPECT_EQ(read_file("piped.prn"), "xyz");
  Outcome missing = echo({"--headless", "--lpt1=no/dir/out.prn", "print", "x"});
  EXPECT_EQ(missing.out, "status 09\n");
  EXPECT_NE(missing.err.find("\"no/dir/out.prn\" could not be opened"), std::string::npos) << missing.err;
  // The host can report this status only after waiting for the command to end, which is also what
  // lets the piped file be read right after its run.
  Outcome failing = echo({"--headless", "--lpt1=|cat >/dev/null; exit 4", "print", "x"});
  EXPECT_NE(failing.err.find("exit status 4"), std::string::npos) << failing.err;
}

TEST(HostRun, DosFiles_ResolveHostNames_AndReplaceAtomically) {
  TestFolder folder;
  std::filesystem::create_directory("Out");
  write_file("thirukkural.txt", "kural text\r\n");
  write_file("Out/copy.txt", "old");
  // THIRUKKU.TXT is the first eight letters of the long host name with its extension, and
  // C:OUT\COPY.TXT must find Out/copy.txt despite the case. The text is 10 characters plus CR LF,
  // hence the 12 bytes written and found.
  Outcome r = echo({"--headless", "copy", "THIRUKKU.TXT", "C:OUT\\COPY.TXT"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "open 0\ncreate 0\nwrote 12\nclose 0\nfind 0 size 12\n");
  EXPECT_EQ(read_file("Out/copy.txt"), "kural text\r\n");
  EXPECT_FALSE(std::filesystem::exists("OUT"));
  Outcome missing = echo({"--headless", "copy", "NONE.TXT", "X.TXT"});
  EXPECT_EQ(missing.out, "open 2\n");
}

TEST(HostRun, TextMode_ReadsKeysFromStandardInput) {
  TestFolder folder;
  // The length 7 counts a, b, the three bytes ESC [ A that a terminal sends for Up, CR and a last
  // ESC. That ESC has nothing after it, so it is read as the Esc key, which ends the loop.
  Outcome r = echo({"--headless", "text"}, std::string("ab\x1b[A\r\x1b", 7));
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "key 1E61 shift 00\nkey 3062 shift 00\nkey 4800 shift 00\nkey 1C0D shift 00\nkey 011B shift 00\n");
}

}  // namespace

namespace {

TEST(HostRun, NoDisplay_FallsBackToHeadless_WithAMessage) {
  TestFolder folder;
  Outcome r = run_program(key_echo_path(), {"--keys=q"}, "", {"DISPLAY=:9999", host_test::window_asan_options()});
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.err.find("running headless"), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "ready mode 03\nkey 1071 shift 00\nkey 011B shift 00\nbye\n");
}

}  // namespace

namespace {

// A person without a display: a program that needs its window says so and ends before touching a file; one that
// only writes text (its usage text) still runs.
TEST(HostRun, NoDisplayAndNoKeyScript_AWindowIsNeeded_UnlessTheProgramStaysInText) {
  TestFolder folder;
  const std::vector<std::string> no_display{"DISPLAY=:9999", host_test::window_asan_options()};
  Outcome graphics = run_program(key_echo_path(), {}, "", no_display);
  EXPECT_EQ(graphics.code, 69);
  EXPECT_NE(graphics.err.find("a window is needed"), std::string::npos) << graphics.err;
  EXPECT_NE(graphics.err.find("--headless --keys="), std::string::npos) << graphics.err;
  EXPECT_EQ(graphics.out, "ready mode 03\n");  // written in text mode, before the graphics screen
  Outcome text = run_program(key_echo_path(), {"text"}, "q\x1b", no_display);
  EXPECT_EQ(text.code, 0) << text.err;
  EXPECT_EQ(text.out, "key 1071 shift 00\nkey 011B shift 00\n");
#ifdef KV_KIRNU_PATH
  host_test::write_file("notes.txt", "naan\r\n");
  Outcome kirnu = run_program(KV_KIRNU_PATH, {"notes.txt", "VGA"}, "", no_display);
  EXPECT_EQ(kirnu.code, 69);
  EXPECT_NE(kirnu.err.find("a window is needed"), std::string::npos) << kirnu.err;
  EXPECT_EQ(host_test::read_file("notes.txt"), "naan\r\n");
  // One entry, notes.txt itself, means the editor left no other file in the folder when it ended
  // for want of a window.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()), 1);
#endif
}

}  // namespace
