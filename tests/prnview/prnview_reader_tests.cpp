// prnview's reading of printer streams: where dots land, where pages end, and what happens to commands it does not
// know, broken commands and a stream that mixes both printers.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "core/printout/printout.h"

namespace printout {
namespace {

// Feeds hand-built printer streams to the reader and compares the dots, pages and warnings that
// come back with positions worked out from these grid constants. Most tests go through read(),
// which collects whole pages from one call; the last one drives StreamReader piece by piece with a
// sink of its own. Positions are integers in units of 1/kUnitsPerInch inch, so dots can be
// compared exactly, without tolerance.
constexpr int32_t kEpsonCol = kUnitsPerInch / 120;
constexpr int32_t kEpsonPin = kUnitsPerInch / 72;
// The unit of the ESC J feed: its argument 5 moves the paper 5/216 inch.
constexpr int32_t kEpsonStep = kUnitsPerInch / 216;
constexpr int32_t kPclDot = kUnitsPerInch / 150;
// Row 0 of a PCL page lies half an inch below the paper's top edge, so vertical positions are
// counted from here.
constexpr int32_t kPclTop = kUnitsPerInch / 2;
constexpr int32_t kPclLeft = kUnitsPerInch / 4;  // the logical page's left edge

struct Read {
  std::vector<Page> pages;
  std::string warnings;
};

// With kAuto the reader has to tell the printer from the bytes themselves; a test that is about
// one printer's rules passes the dialect instead.
Read read(const std::string& bytes, Dialect dialect = Dialect::kAuto) {
  std::ostringstream warnings;
  Read r;
  r.pages = read_stream(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), dialect, warnings);
  r.warnings = warnings.str();
  return r;
}

// Builds ESC L with the column count as low byte, then high byte: 1,100 columns become 76 and 4,
// as 4 x 256 + 76 = 1,100. Two bytes hold at most 65,535, so longer data must be split over
// several commands.
std::string epson_graphics(const std::string& columns) {
  return std::string("\x1BL") + static_cast<char>(columns.size() % 256) + static_cast<char>(columns.size() / 256) +
         columns;
}

TEST(EpsonReading, GraphicsAndFeeds_PlaceDotsOnTheirGrid) {
  // The literal is broken before "8" because a hex escape takes every hex digit that follows it.
  // In a column byte the highest bit is the top pin, so 0x80 prints pin 0, 0x40 pin 1 and 0x01 pin
  // 7.
  const std::string stream = "\x18\x1B" "8" + epson_graphics(std::string("\x80\x01", 2)) + "\r\x1BJ\x05" +
                             epson_graphics(std::string(1, '\x00') + "\x40") + "\r\n" + epson_graphics("\x80");
  const Read r = read(stream);
  ASSERT_EQ(r.pages.size(), 1u);
  // The dots are listed in the order the stream prints them, since the vectors are compared
  // element by element. The line feed adds to the 5/216 inch already fed.
  const std::vector<Dot> expected = {
      {0, 0, kEpsonCol, kEpsonPin},                                   // column 0, top pin
      {kEpsonCol, 7 * kEpsonPin, kEpsonCol, kEpsonPin},               // column 1, bottom pin
      {kEpsonCol, 5 * kEpsonStep + kEpsonPin, kEpsonCol, kEpsonPin},  // after CR and 5/216 inch, column 1, pin 1
      {0, 5 * kEpsonStep + kUnitsPerInch / 6, kEpsonCol, kEpsonPin},  // LF: 1/6 inch
  };
  EXPECT_EQ(r.pages[0].dots, expected);
  EXPECT_EQ(r.warnings, "");
}

TEST(EpsonReading, WithoutCr_GraphicsContinueToTheRight) {
  const Read r = read(epson_graphics("\x80") + epson_graphics("\x80"), Dialect::kEpson);
  ASSERT_EQ(r.pages.size(), 1u);
  ASSERT_EQ(r.pages[0].dots.size(), 2u);
  // The first command leaves the head one column further on, and only a CR would take it back to
  // column 0.
  EXPECT_EQ(r.pages[0].dots[1].x, kEpsonCol);
}

TEST(PclReading, RasterRowsAndPositions_PlaceDotsOnTheirGrid) {
  // The row 0x80 0x01 sets its first and sixteenth dots, hence the offset of 15, and 0x40 sets the
  // second dot of the next row. After these two rows +120V moves down a further 120 decipoints, at
  // 720 an inch 1/6 inch, and 0C returns to the left edge.
  const std::string stream = std::string("\x1B*t150R\x1B&a7C\x1B*r1A\x1B*b2W\x80\x01\x1B*b1W\x40\x1B*rB") +
                             "\x1B&a+120V\x1B&a0C\x1B*r1A\x1B*b1W\x80\x1B*rB";
  const Read r = read(stream);
  ASSERT_EQ(r.pages.size(), 1u);
  // Column 7 at ten columns an inch, counted from the logical page's edge and not from the
  // paper's.
  const int32_t left = kPclLeft + 7 * kUnitsPerInch / 10;
  const std::vector<Dot> expected = {
      {left, kPclTop, kPclDot, kPclDot},
      {left + 15 * kPclDot, kPclTop, kPclDot, kPclDot},
      {left + kPclDot, kPclTop + kPclDot, kPclDot, kPclDot},
      {kPclLeft, kPclTop + 2 * kPclDot + kUnitsPerInch / 6, kPclDot, kPclDot},
  };
  EXPECT_EQ(r.pages[0].dots, expected);
  EXPECT_EQ(r.warnings, "");
}

// A lower-case final letter keeps the sequence open, so 0V still belongs to ESC &a. Reading c as
// the end would leave "0V" behind as text.
TEST(PclReading, CombinedAndAbsoluteCommands_AreFollowed) {
  // ESC &a7c0V: column 7 and row 0 decipoints in one sequence.
  const std::string stream = "\x1B*t150R\x1B&a7c0V\x1B*r1A\x1B*b1W\x80\x1B*rB";
  const Read r = read(stream);
  ASSERT_EQ(r.pages.size(), 1u);
  ASSERT_EQ(r.pages[0].dots.size(), 1u);
  EXPECT_EQ(r.pages[0].dots[0].x, kPclLeft + 7 * kUnitsPerInch / 10);
  EXPECT_EQ(r.pages[0].dots[0].y, kPclTop);
}

TEST(Pages, FormFeeds_EndPagesAndATrailingBlankPageIsDropped) {
  struct Case {
    const char* name;
    std::string stream;
    // One entry a page, so a 0 is a blank sheet that must be kept. The blank sheet between two
    // form feeds counts, while the one after the last form feed does not. A PCL reset ends a page
    // only once something is on it, and a change of printer ends one too.
    std::vector<size_t> dots_per_page;
  };
  const std::string epson_dot = epson_graphics("\x80");
  const std::string pcl_dot = "\x1B*r1A\x1B*b1W\x80\x1B*rB";
  const Case cases[] = {
      {"epson two pages",       epson_dot + "\f" + epson_dot,            {1, 1}},
      {"epson blank sheet",     epson_dot + "\f\f" + epson_dot + "\f",    {1, 0, 1}},
      {"epson nothing",         "\r\n\r\n",                               {}},
      {"pcl two pages",         pcl_dot + "\f" + pcl_dot,                 {1, 1}},
      {"pcl reset ends a page", pcl_dot + "\x1B" "E" + pcl_dot,           {1, 1}},
      {"pcl reset at start",    "\x1B" "E" + pcl_dot,                     {1}},
      {"mixed printers",        epson_dot + pcl_dot + epson_dot,          {1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Read r = read(c.stream);
    std::vector<size_t> counts;
    for (const Page& p : r.pages) counts.push_back(p.dots.size());
    EXPECT_EQ(counts, c.dots_per_page);
  }
}

TEST(Pages, EpsonFeedPastTheFoot_CarriesOnIntoTheNextSheet) {
  std::string stream;
  for (int i = 0; i < 67; ++i) stream += "\r\n";  // 67/6 inch: past the 11-inch foot by 1/6 inch
  stream += epson_graphics("\x80");
  const Read r = read(stream, Dialect::kEpson);
  // 66 line feeds fill the 11 inches, so the 67th carries 1/6 inch over. The first sheet stays in
  // the result although it has no dots.
  ASSERT_EQ(r.pages.size(), 2u);
  ASSERT_EQ(r.pages[1].dots.size(), 1u);
  EXPECT_EQ(r.pages[1].dots[0].y, kUnitsPerInch / 6);
}

TEST(Robustness, UnknownAndBrokenCommands_AreSkippedWithAWarning) {
  struct Case {
    const char* name;
    std::string stream;
    Dialect dialect;
    size_t dots;           // dots of the valid command after the faulty one (0 when it was eaten)
    const char* warning;   // part of the warning expected
  };
  const std::string epson_dot = epson_graphics("\x80");
  // Six bytes long, which the row "pcl unknown with data" relies on: the unknown command announces
  // 6 data bytes and so swallows the first copy whole, leaving one dot from the second. In the
  // rows with short data the bytes that did arrive are still drawn.
  const std::string pcl_dot = "\x1B*b1W\x80";
  const Case cases[] = {
      {"epson unknown",       "\x1B@" + epson_dot,                        Dialect::kEpson, 1, "unknown Epson command"},
      {"epson text",          "Hello" + epson_dot,                        Dialect::kEpson, 1, "5 text bytes"},
      {"epson short graphics", std::string("\x1BL\x05\x00\x80", 5),        Dialect::kEpson, 1, "only 1 bytes follow"},
      {"epson cut command",   "\x1BL\x05",                                Dialect::kEpson, 0, "cut short"},
      {"epson lone esc",      epson_dot + "\x1B",                         Dialect::kEpson, 1, "ESC at the end"},
      {"pcl unknown",         "\x1B(s1P" + pcl_dot,                       Dialect::kPcl,   1, "unknown PCL command ESC (s#P"},
      {"pcl unknown with data", "\x1B(s6W" + pcl_dot + pcl_dot,          Dialect::kPcl,   1, "unknown PCL command"},
      {"pcl short row",       std::string("\x1B*b5W\x80\x80"),          Dialect::kPcl,   2, "only 2 follow"},
      {"pcl malformed",       std::string("\x1B*b\x01") + pcl_dot,      Dialect::kPcl,   1, "malformed"},
      {"pcl cut command",     "\x1B*b12",                                 Dialect::kPcl,   0, "cut short"},
      {"pcl cancel byte",     "\x18" + pcl_dot,                          Dialect::kPcl,   1, "1 text bytes"},
      {"pcl two-byte unknown", "\x1B" "9" + pcl_dot,                      Dialect::kPcl,   1, "unknown PCL command ESC 9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Read r = read(c.stream, c.dialect);
    size_t dots = 0;
    for (const Page& p : r.pages) dots += p.dots.size();
    EXPECT_EQ(dots, c.dots);
    EXPECT_NE(r.warnings.find(c.warning), std::string::npos) << r.warnings;
  }
}

TEST(Robustness, DotsOffThePage_AreDroppedWithOneWarning) {
  const std::string wide = epson_graphics(std::string(1100, '\x80'));  // 1,100/120 inch: past 8.5 inches
  const Read r = read(wide + "\r" + wide, Dialect::kEpson);
  ASSERT_EQ(r.pages.size(), 1u);
  // Each pass loses 80 of its 1,100 columns. The second pass prints over the first, and its dots
  // are still listed separately, hence the factor 2.
  EXPECT_EQ(r.pages[0].dots.size(), 2u * 1020);  // 8.5 inches of 1/120-inch columns
  // First and last occurrence agree when the text appears once, but also when it is absent, as
  // both are npos then; the next check rules that out.
  EXPECT_EQ(r.warnings.find("beyond the edge"), r.warnings.rfind("beyond the edge"));
  EXPECT_NE(r.warnings.find("beyond the edge"), std::string::npos);
}

TEST(Robustness, ArbitraryBytes_NeverCrash) {
  // A fixed seed and unsigned arithmetic, which wraps by definition, give the same streams in
  // every run, so a failure can be repeated.
  uint32_t x = 2024;
  for (int round = 0; round < 300; ++round) {
    std::string stream(1 + round % 97, '\0');
    for (char& c : stream) {
      x = x * 1103515245u + 12345u;
      const uint8_t pick = static_cast<uint8_t>(x >> 16);
      const char common[] = {'\x1B', '*', '&', 'b', 'W', 'L', 'J', '1', '9', '\f', '\r', '\n', '+', '.', '\x18'};
      // 160 of the 256 values of pick choose a byte that means something in a command, so that
      // many streams get past the first escape; the others go in as they are.
      c = pick < 160 ? common[pick % sizeof common] : static_cast<char>(pick);
    }
    for (Dialect d : {Dialect::kAuto, Dialect::kEpson, Dialect::kPcl}) {
      const Read r = read(stream, d);
      for (const Page& p : r.pages) {
        for (const Dot& dot : p.dots) {
          ASSERT_GE(dot.x, 0);
          ASSERT_LE(dot.x + dot.w, kLetter.width_units);
          ASSERT_GE(dot.y, 0);
          ASSERT_LE(dot.y + dot.h, kLetter.height_units);
        }
      }
    }
  }
}

// Positions far beyond any paper (sums that once overflowed 32 bits): nothing is drawn off the paper, nothing
// wraps round onto it, and ink beyond the edge is reported once.
TEST(Robustness, FarPositionsAndEndlessRows_NoWrapRound_InkCutAtThePaperOnce) {
  using namespace std::string_literals;
  struct Case {
    const char* name;
    // The s suffix keeps the zero bytes inside the literals; a plain literal would be cut at the
    // first one.
    std::string stream;
    size_t dots;  // on the paper
  };
  const std::string row_of_ink = "\x1B*b1000000W" + std::string(1000000, '\xFF');  // 13,000 inches at 75 dpi
  // The moves are chosen close to the 32-bit limit of 2,147,483,647. At 288 units for a 75 dpi
  // dot, an inch is 21,600 units and a decipoint 30. So 71582607.9H plus the left edge's 5,400
  // gives 2,147,483,637: the position still fits, but adding the dot's width does not. In the
  // mile-long row the dot count is rounded up, because the last dot is cut at the edge and kept.
  const Case cases[] = {
      {"relative moves past the range",  "\x1B&a+99999999H\x1B&a+99999999H\x1B*b1W\x80"s,       0},
      {"absolute move past the range",   "\x1B&a71582607.9V\x1B*b1W\x00\x1B*b1W\x80"s,         0},
      {"dot at the far right",           "\x1B&a71582607.9H\x1B*r1A\x1B*b1W\x80"s,              0},
      {"raster columns past the range",  "\x1B&a71582600H\x1B*r1A\x1B*b2W\x00\x80"s,           0},
      {"raster rows down past the range", "\x1B&a71582424.9V\x1B*b1W\x00\x1B*b1W\x80"s,        0},
      {"a row a mile long",              row_of_ink,  static_cast<size_t>((kLetter.width_units - kPclLeft + 287) / 288)},
      {"Epson head far to the right",    [] {
         std::string s;
         // Blank columns move the head without printing: 200 x 65,535 columns of 180 units come to
         // about 2.36 billion units, more than 32 signed bits hold.
         for (int i = 0; i < 200; ++i) s += epson_graphics(std::string(65535, '\0'));
         return s + epson_graphics("\x80");
       }(),                                                                                          0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The dialect hangs on the first letter of the name: a capital E means Epson, so a new PCL row
    // must not start with one.
    const Read r = read(c.stream, c.name[0] == 'E' ? Dialect::kEpson : Dialect::kPcl);
    size_t dots = 0;
    for (const Page& p : r.pages) {
      for (const Dot& d : p.dots) {
        ASSERT_GE(d.x, 0);
        // Added in 64 bits, so that a position near the limit cannot wrap round in the check
        // itself and pass.
        ASSERT_LE(int64_t{d.x} + d.w, kLetter.width_units);
        ASSERT_GE(d.y, 0);
        ASSERT_LE(int64_t{d.y} + d.h, kLetter.height_units);
        ++dots;
      }
    }
    EXPECT_EQ(dots, c.dots);
    EXPECT_NE(r.warnings.find("beyond the edge"), std::string::npos) << r.warnings;
    EXPECT_EQ(r.warnings.find("beyond the edge"), r.warnings.rfind("beyond the edge"));
  }
}

// A stream read in pieces of any size gives the pages read at once, warnings included.
TEST(Pieces, AnySplit_SameDotsAndWarnings) {
  const std::string pcl_row = "\x1B*t150R\x1B&a7C\x1B*r1A\x1B*b2W\xF0\x0F\x1B*rB\f";
  const std::string epson = "\x18\x1B" "8" + epson_graphics("\x81\x42") + "\r\x1BJ\x05text\n\f";
  // Epson, PCL and Epson again, so the reader has to change printers twice. The 300,000-byte row
  // is longer than the largest piece below, so every split cuts through its data.
  std::string stream = epson + pcl_row + "\x1B*b300000W" + std::string(300000, '\x01') + epson;
  struct Collect : PageSink {
    // Starts with one empty page, and each page_end opens another, so the list is always one
    // longer than the number of pages ended.
    std::vector<Page> pages{Page{}};
    std::vector<Resolution> resolutions;
    void page_begin(Resolution r) override { resolutions.push_back(r); }
    void dot(const Dot& d) override { pages.back().dots.push_back(d); }
    void page_end() override { pages.push_back(Page{}); }
  };
  const auto read_split = [&](size_t piece, std::string* warnings) {
    Collect sink;
    std::ostringstream w;
    StreamReader reader(Dialect::kAuto, kLetter, sink, w);
    for (size_t at = 0; at < stream.size(); at += piece) {
      reader.feed(reinterpret_cast<const uint8_t*>(stream.data()) + at, std::min(piece, stream.size() - at));
    }
    // Has to come before the warnings are taken, since a command left incomplete can only be
    // reported once the stream is known to be over.
    reader.finish();
    *warnings = w.str();
    return sink;
  };
  std::string whole_warnings;
  const Collect whole = read_split(stream.size(), &whole_warnings);
  ASSERT_GE(whole.pages.size(), 4u);
  EXPECT_EQ(whole.resolutions.front(), (Resolution{120, 216}));  // the Epson's grid
  EXPECT_EQ(whole.resolutions[1], (Resolution{150, 150}));       // the PCL raster's
  // Pieces of one byte part every command at every possible place; the larger ones are not
  // multiples of the command lengths and cut at varied places.
  for (size_t piece : {size_t{1}, size_t{7}, size_t{4096}, size_t{131073}}) {
    SCOPED_TRACE(piece);
    std::string warnings;
    const Collect split = read_split(piece, &warnings);
    ASSERT_EQ(split.pages.size(), whole.pages.size());
    for (size_t i = 0; i < whole.pages.size(); ++i) EXPECT_TRUE(split.pages[i].dots == whole.pages[i].dots) << i;
    EXPECT_EQ(warnings, whole_warnings);
  }
}

}  // namespace
}  // namespace printout
