// Scripted runs of kirnu's start-up and exit: the exit routine's output for the fatal ends, the usage text on
// the terminal and on the printer, the colour and old-style options, and the picture of typed text.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "editor_e2e/kirnu_run.h"
#include "host/png_file.h"

using kirnu_test::Folder;

namespace {

const char kClosing[] =
    "\r\nKIRNU <ENTER>\r\nKIRNU File_name EGA/VGA/... [O] [c1 c2 cw1 cw2 cw3] <ENTER>\r\n"
    "KIRNU /help<ENTER>       to print detailed instructions on your screen\r\n"
    "KIRNU /help P<ENTER> to print these instructions on your PRN port printer\r\n";

pc::Picture shot(const Folder& f, const std::string& name) {
  pc::Picture p;
  EXPECT_TRUE(host::read_png(f.file(name), &p)) << name;
  return p;
}

const uint8_t* pixel(const pc::Picture& p, int x, int y) { return &p.rgb[(static_cast<size_t>(y) * p.width_px + x) * 3]; }

// Pixels of a picture's rectangle equal to an RGB colour.
int count_rgb(const pc::Picture& p, int x, int y, int w, int h, int r, int g, int b) {
  int n = 0;
  for (int row = y; row < y + h; ++row) {
    for (int col = x; col < x + w; ++col) {
      const uint8_t* c = pixel(p, col, row);
      if (c[0] == r && c[1] == g && c[2] == b) ++n;
    }
  }
  return n;
}

}  // namespace

TEST(StartupE2E, FatalEnds_WriteValueReturnedMessageClosingAndNotice) {
  struct Case {
    std::vector<std::string> words;
    std::vector<std::string> host;
    std::string expected_start;
  };
  const Case cases[] = {
      {{"x.txt", "FOO"}, {}, "Value returned:\r\n8GRAPHIC CARD NOT SUPPORTED"},
      {{"x.txt", "HGA"}, {}, "Value returned:\r\n8Not HGC"},
      {{"x.txt", "vga"}, {"--mono"}, ""},  // a keyword in lower case is found; on a mono screen VGA is mono EGA/VGA
  };
  for (const Case& c : cases) {
    Folder f;
    const auto run = f.kirnu("{Esc}", c.words, c.host);
    if (c.expected_start.empty()) {
      EXPECT_EQ(run.exit_code, 0) << run.out << run.err;
      EXPECT_EQ(run.out.rfind(kClosing, 0), 0u) << run.out;
      continue;
    }
    EXPECT_EQ(run.exit_code, 8) << run.err;
    EXPECT_EQ(run.out.rfind(c.expected_start + kClosing, 0), 0u) << run.out;
    EXPECT_NE(run.out.find("kirnu:"), std::string::npos) << "notice after the closing text";
  }
}

TEST(StartupE2E, Help_WritesUsageOnTerminalOrPrinter) {
  Folder f;
  const auto screen = f.kirnu("", {"/help"});
  EXPECT_EQ(screen.exit_code, 0) << screen.err;
  EXPECT_EQ(screen.out.rfind("KIRNU 1.0 Tamil text editor\r\n\r\nPURPOSE:", 0), 0u);
  EXPECT_NE(screen.out.find("Graphic Cards supported are:-\r\nHGA\t(720 x 347) Hercules Monochrome Card.\r\n"),
            std::string::npos);
  EXPECT_NE(screen.out.find("Type: KIRNU /help P    to print these instructions on your PRN port printer\r\n"
                            "\r\nKIRNU <ENTER>"),
            std::string::npos);
  EXPECT_EQ(screen.out.find("Value returned"), std::string::npos);

  const auto printer = f.kirnu("", {"/help", "p"}, {"--lpt1=" + f.file("lpt1.prn")});
  EXPECT_EQ(printer.exit_code, 0) << printer.err;
  EXPECT_EQ(printer.out.rfind(kClosing, 0), 0u) << printer.out;
  EXPECT_EQ(f.read("lpt1.prn").rfind("KIRNU 1.0 Tamil text editor\r\n", 0), 0u);

  const auto capital = f.kirnu("{Enter}{Esc}", {"/HELP", "VGA"});  // /HELP is a file name, not the option
  EXPECT_EQ(capital.out.find("PURPOSE:"), std::string::npos);
  EXPECT_EQ(capital.exit_code, 0);
}

TEST(StartupE2E, ColourOptions_PaintWindowsAndStatusLine) {
  Folder f;
  // c1 15 white, c2 4, cw1 2 green, cw2 3 cyan, cw3 5 magenta.
  const auto run = f.kirnu("{shot colours.png}{Esc}", {"", "VGA", "15", "4", "2", "3", "5"});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  const pc::Picture p = shot(f, "colours.png");
  ASSERT_EQ(p.width_px, 640);
  ASSERT_EQ(p.height_px, 480);
  EXPECT_GT(count_rgb(p, 0, 24, 640, 24 * 8, 0, 170, 0), 640 * 24 * 7);          // upper window rows 1-8
  EXPECT_GT(count_rgb(p, 0, 216 + 24, 640, 24 * 8, 0, 170, 170), 640 * 24 * 7);  // lower window rows 1-8
  EXPECT_EQ(count_rgb(p, 0, 432, 640, 24, 0, 0, 0), 640 * 24);                   // outside the windows
  EXPECT_GT(count_rgb(p, 0, 456, 640, 24, 170, 0, 170), 640 * 24 / 3);           // status line background
  EXPECT_GT(count_rgb(p, 0, 456, 640, 24, 255, 255, 255), 0);                    // the legend in c1
}

TEST(StartupE2E, OldStyleOption_ChangesTamilLettersOnly) {
  Folder f;
  f.write("lai.txt", "lai Naa\r\n");
  // With the cursor at the line end, its bar in the upper window stands where the Tamil line ends.
  const auto plain = f.kirnu("{Enter}{End}{shot plain.png}{Esc}", {"lai.txt", "VGA"});
  const auto old = f.kirnu("{Enter}{End}{shot old.png}{Esc}", {"lai.txt", "VGA", "old"});
  EXPECT_EQ(plain.exit_code, 0);
  EXPECT_EQ(old.exit_code, 0);
  const pc::Picture a = shot(f, "plain.png");
  const pc::Picture b = shot(f, "old.png");
  auto row_equal = [&](int y) {
    for (int row = y; row < y + 24; ++row) {
      if (std::memcmp(pixel(a, 0, row), pixel(b, 0, row), 640 * 3) != 0) return false;
    }
    return true;
  };
  EXPECT_FALSE(row_equal(0));   // the Tamil line differs
  EXPECT_TRUE(row_equal(216));  // the typed line is the same
}

TEST(StartupE2E, DefaultAdapter_HerculesOnMonoScreenVgaOnColour) {
  Folder f;
  const auto mono = f.kirnu("{shot mono.png}{Enter}{Esc}", {"x.txt"}, {"--mono"});
  EXPECT_EQ(mono.exit_code, 0) << mono.out << mono.err;
  const pc::Picture hercules = shot(f, "mono.png");
  EXPECT_EQ(hercules.width_px, 720);
  const auto colour = f.kirnu("{shot colour.png}{Esc}", {});
  EXPECT_EQ(colour.exit_code, 0) << colour.err;
  const pc::Picture vga = shot(f, "colour.png");
  EXPECT_EQ(vga.width_px, 640);
  EXPECT_EQ(vga.height_px, 480);
}
