// The display loop's keys, followed through a whole pass: which paragraph each key brings up, across file ends,
// back to earlier matches and on again; the render flags behind the arrows; printing on both printers.
#include <gtest/gtest.h>

#include "core/render/text_line.h"
#include "viewer/place.h"
#include "viewer/screens.h"
#include "viewer/viewer_fixture.h"

namespace {

using namespace viewer_test;
using Texts = std::vector<std::string>;

// A.TXT: a0 a1 a2, B.TXT: b0 b1; "naan" matches a0, a2 and b1.
class DisplayLoop : public ViewerRun {
 protected:
  void SetUp() override {
    host.files["A.TXT"] = "naan a\r\n\r\nkal b\r\n\r\nnaan c\r\n";
    host.files["B.TXT"] = "kal d\r\n\r\nnaan e\r\n";
    host.files["L.LST"] = "A.TXT B.TXT";
    start("@L.LST");
  }
};

const std::string a0 = "naan a\r\n", a1 = "kal b\r\n", a2 = "naan c\r\n", b0 = "kal d\r\n", b1 = "naan e\r\n";

TEST_F(DisplayLoop, Keys_BringUpTheParagraphsTheyShould) {
  struct Case {
    const char* name;
    std::vector<pc::Key> keys;
    Texts shown;
    uint64_t matches;  // the match counter when the pass ends
  };
  const Case kCases[] = {
      {"M at the first match shows it again; Enter steps forward through earlier matches, then goes on",
       {key('m'), kEnter, key('M'), key('m'), kEnter, kEnter, kEsc},
       {a0, a0, a2, a0, a0, a2, b1}, 3},
      {"PgDn into the next file, then Enter returns after the match and goes on",
       {kEnter, kPgDn, kPgDn, kEnter, kEsc},
       {a0, a2, b0, b1, b1}, 3},
      {"PgUp steps back; Enter shows the newest match again, then goes on",
       {kEnter, kPgUp, kPgUp, kEnter, kEnter, kEsc},
       {a0, a2, a1, a0, a2, b1}, 3},
      {"PgUp at the first paragraph of the pass shows it again",
       {kPgUp, kPgUp, kEsc},
       {a0, a0, a0}, 1},
      {"at the end of the last file the last match is shown again; PgDn there shows it once more",
       {kEnter, kEnter, kEnter, kPgDn, kEsc},
       {a0, a2, b1, b1, b1}, 3},
  };
  for (const Case& c : kCases) {
    host.shown.clear();
    host.typed.assign(c.keys.begin(), c.keys.end());
    EXPECT_EQ(pass("naan"), 27) << c.name;
    EXPECT_EQ(shown_texts(), c.shown) << c.name;
    EXPECT_EQ(v->collection.match_counter, c.matches) << c.name;
  }
}

// The window title names the file and the number in it of each paragraph shown, as tamilgrep numbers it, across
// file ends and back; it names the program alone again once the match screen is left, and the exit counts name
// the paragraph last shown.
TEST_F(DisplayLoop, Place_TitleNamesFileAndParagraphNumber) {
  struct Case {
    std::vector<pc::Key> keys;
    std::vector<std::string> titles;  // at each wait of the match screen
    std::string last;
  };
  const Case kCases[] = {
      {{kEnter, kPgDn, kPgDn, kEnter, kEsc}, {"A.TXT:1", "A.TXT:3", "B.TXT:1", "B.TXT:2", "B.TXT:2"}, "B.TXT:2"},
      {{kEnter, kPgUp, kPgUp, kEnter, kEsc}, {"A.TXT:1", "A.TXT:3", "A.TXT:2", "A.TXT:1", "A.TXT:3"}, "A.TXT:3"},
      {{kEnter, key('m'), kEnter, kEnter, kEsc}, {"A.TXT:1", "A.TXT:3", "A.TXT:1", "A.TXT:3", "B.TXT:2"}, "B.TXT:2"},
  };
  for (const Case& c : kCases) {
    host.shown.clear();
    host.typed.assign(c.keys.begin(), c.keys.end());
    pass("naan");
    std::vector<std::string> titles;
    for (const Shown& s : host.shown) titles.push_back(s.title);
    EXPECT_EQ(titles, c.titles);
    EXPECT_EQ(host.title, "");
    EXPECT_EQ(viewer::shown_place(v->collection), c.last);
  }
}

// Whether the status line has ink in the 27 columns of arrow slot k after column x.
bool arrow_at(const Shown& s, int x, int k) {
  for (int c = x + 27 * k; c < x + 27 * (k + 1) && c < static_cast<int>(s.status_ink.size()); ++c) {
    if (s.status_ink[c]) return true;
  }
  return false;
}

int last_ink(const Shown& s) {
  for (int c = static_cast<int>(s.status_ink.size()) - 1; c >= 0; --c) {
    if (s.status_ink[c]) return c + 1;
  }
  return 0;
}

TEST_F(DisplayLoop, Arrows_ShowOnlyWhenTheyApply) {
  std::string tall;
  for (int i = 0; i < 30; ++i) tall += "naan line\r\n";
  host.files["A.TXT"] = "naan short\r\n\r\n" + tall + "\r\nnaan " + std::string(120, 'w') + "\r\n";
  host.files["L.LST"] = "A.TXT";
  // Roman letters, so that every line has ink whatever the Tamil font holds.
  host.typed = {key('r'), kEnter, key('r'), kDown, kDown, kUp, kEnter, key('r'), kRight, kRight, kLeft, kEsc};
  pass("naan");
  const std::vector<Shown>& s = host.shown;
  ASSERT_EQ(s.size(), 12u);
  const int x = last_ink(s[1]);  // the short paragraph in Roman letters: no arrows
  struct Expect {
    size_t wait;
    bool up, down, right, left;
  };
  const Expect kExpect[] = {
      {1, false, false, false, false},
      {3, false, true, false, false},   // the tall paragraph: down
      {4, true, true, false, false},    // one line skipped: up too
      {6, true, true, false, false},    // Down, Down, Up: still one skipped
      {8, false, false, true, false},   // the wide line: right
      {9, false, false, true, true},    // shifted: left too
      {11, false, false, true, true},   // Right, Right, Left: still shifted
  };
  for (const Expect& e : kExpect) {
    EXPECT_EQ(arrow_at(s[e.wait], x, 0), e.up) << e.wait;
    EXPECT_EQ(arrow_at(s[e.wait], x, 1), e.down) << e.wait;
    EXPECT_EQ(arrow_at(s[e.wait], x, 2), e.right) << e.wait;
    EXPECT_EQ(arrow_at(s[e.wait], x, 3), e.left) << e.wait;
  }
}

// Ink of the 24 rows of a line picture: one flag per pixel.
std::vector<std::vector<bool>> ink_rows(const std::vector<uint8_t>& rgb, uint8_t background_blue) {
  const size_t width = rgb.size() / 3 / 24;
  std::vector<std::vector<bool>> rows(24, std::vector<bool>(width));
  for (size_t y = 0; y < 24; ++y) {
    for (size_t x = 0; x < width; ++x) {
      const uint8_t* px = &rgb[(y * width + x) * 3];
      rows[y][x] = !(px[0] == 0 && px[1] == 0 && px[2] == background_blue);
    }
  }
  return rows;
}

TEST_F(DisplayLoop, ScriptKeys_RomanShowsTheTextAsTyped_TamilComesBack) {
  host.files["A.TXT"] = "naan \\etroman\\bt\r\n";
  host.typed = {key('R'), key('t'), kEsc};
  pass("naan");
  ASSERT_EQ(host.shown.size(), 3u);
  EXPECT_EQ(host.shown[2].first_line, host.shown[0].first_line);  // T: Tamil script again
  EXPECT_NE(host.shown[1].first_line, host.shown[0].first_line);
  // R: the bytes as typed in the Roman font, backslashes included, as a plain Roman text line draws them.
  render::draw_text_line(v->display, "naan \\etroman\\bt", 0, 0, v->settings.c1, v->settings.cw1, 255, false);
  const pc::Picture picture = pc::screen_picture(*machine_);
  EXPECT_EQ(host.shown[1].first_line,
            std::vector<uint8_t>(picture.rgb.begin(), picture.rgb.begin() + 24 * picture.width_px * 3));
}

class MarkerParagraphs : public ViewerRun {};

TEST_F(MarkerParagraphs, SwitchToThePassageInForce_DrawsNothing) {
  host.files["M.TXT"] = "\\btnaan\r\n\r\nnaan\r\n";
  start("M.TXT");
  host.typed = {kEnter, kEsc};
  pass("naan");
  ASSERT_GE(host.shown.size(), 2u);
  EXPECT_EQ(host.shown[0].text, "\\btnaan\r\n");
  EXPECT_EQ(host.shown[1].text, "naan\r\n");
  EXPECT_EQ(host.shown[0].first_line, host.shown[1].first_line);
}

TEST_F(DisplayLoop, Slant_LeansEachPairOfRowsOneColumnMore_NoiKeepsItUpright) {
  host.files["A.TXT"] = "naan thamizh\r\n";
  host.typed = {kEsc};
  pass("naan");
  const auto slanted = ink_rows(host.shown.at(0).first_line, 0xAA);  // on cw1 1, dark blue
  host.shown.clear();
  v->settings.italic = false;
  host.typed = {kEsc};
  pass("naan");
  const auto upright = ink_rows(host.shown.at(0).first_line, 0xAA);
  int ink = 0;
  for (int y = 0; y < 24; ++y) {
    // Band b (0 the top) moves 4 * (2 - b) columns, and inside it each pair of rows one column less downwards.
    const int shift = 4 * (2 - y / 8) + 3 - (y % 8) / 2;
    for (size_t x = 0; x + shift < upright[y].size(); ++x) {
      ASSERT_EQ(slanted[y][x + shift], upright[y][x]) << "row " << y << " column " << x;
      ink += upright[y][x];
    }
  }
  EXPECT_GT(ink, 50);
}

TEST_F(DisplayLoop, Render_FilledWhenTheLastLineTakesTheLastRow) {
  // 480 rows: the status line at 456, so 18 lines of 24 rows fill the screen.
  for (int lines : {17, 18, 19}) {
    std::string text;
    for (int i = 0; i < lines; ++i) text += "line\r\n";
    std::snprintf(reinterpret_cast<char*>(v->collection.text.data()), viewer::kParagraphBytes, "%s", text.c_str());
    v->collection.text_shown = static_cast<uint32_t>(text.size());
    const uint8_t flags = viewer::render_paragraph(*v, 0, 0, false);
    EXPECT_EQ((flags & viewer::kRenderFilled) != 0, lines >= 18) << lines;
    EXPECT_EQ(flags & viewer::kRenderCut, 0) << lines;
  }
}

TEST_F(DisplayLoop, LastMatchAgain_KeepsTheCounts) {
  host.typed = {kEnter, kEnter, kEnter, kEsc};
  pass("naan");
  ASSERT_EQ(host.shown.size(), 4u);
  EXPECT_EQ(host.shown[2].match_counter, 2u);
  EXPECT_EQ(host.shown[3].match_counter, 2u);  // the same match, recorded again at its own index
  EXPECT_EQ(v->collection.match_counter, 3u);
  EXPECT_EQ(v->collection.paragraph_counter, 5u);
}

TEST_F(DisplayLoop, EscTypedDuringThePass_StopsItAfterTheParagraph) {
  host.ahead = {kEsc};
  EXPECT_EQ(pass("zzz"), 27);
  EXPECT_EQ(v->collection.paragraph_counter, 1u);
  EXPECT_TRUE(host.shown.empty());
}

TEST_F(DisplayLoop, Printing_EachPrinterGetsEveryLine) {
  host.files["A.TXT"] = "naan one\r\ntwo\r\nthree\r\n";
  // p e: Epson; the after-printing prompt ends on Esc. Then p h: LaserJet.
  host.typed = {key('p'), key('e'), kEsc, key('p'), key('h'), kEsc, kEsc};
  pass("naan");
  EXPECT_TRUE(v->printer.page_pending);
  EXPECT_FALSE(v->printer.epson_selected || v->printer.laserjet_selected);
  const std::string& out = host.printed;
  size_t pcl = out.find("\x1b*r");
  ASSERT_NE(pcl, std::string::npos) << "no LaserJet raster";
  // The Epson job: two passes of two interleaved sweeps for each of the three lines, all before the LaserJet's.
  size_t sweeps = 0;
  for (size_t at = out.find("\x1bL"); at != std::string::npos && at < pcl; at = out.find("\x1bL", at + 1)) {
    ++sweeps;
  }
  EXPECT_EQ(sweeps, 3u * 4u);
  size_t rows = 0;
  for (size_t at = out.find("\x1b*b", pcl); at != std::string::npos; at = out.find("\x1b*b", at + 1)) ++rows;
  EXPECT_EQ(rows, 3u * 24u);  // three lines of 24 raster rows
}

}  // namespace

// A zero byte in a paragraph hides nothing after it: the paragraph matches a word behind it, and the word is
// drawn on the line after the zero byte as it is drawn on its own.
class ZeroByteParagraph : public ViewerRun {};

TEST_F(ZeroByteParagraph, WordBehindIt_FoundAndDrawn) {
  host.files["Z.TXT"] = std::string("kalai\r\n\r\nnaan") + '\0' + "kalai\r\n";
  start("Z.TXT");
  host.typed = {kEnter, kEsc};
  pass("kalai");
  ASSERT_EQ(host.shown.size(), 2u);
  EXPECT_EQ(host.shown[1].text, std::string("naan") + '\0' + "kalai\r\n");
  const pc::Picture picture = pc::screen_picture(*machine_);  // the second match is still on show
  const size_t row_bytes = 24 * static_cast<size_t>(picture.width_px) * 3;
  EXPECT_EQ(host.shown[0].first_line,
            std::vector<uint8_t>(picture.rgb.begin() + row_bytes, picture.rgb.begin() + 2 * row_bytes));
}
