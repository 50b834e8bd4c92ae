// The PCL commands our LaserJet driver sends: ESC E, ESC *t#R, ESC &a#C, ESC *r1A, ESC *b#W, ESC *rB,
// ESC &a#V, with CR, LF and FF. Any other escape sequence is parsed by the general PCL syntax (ESC, parameter
// character, group character, values each ending in a letter, binary data after W) so that it is skipped whole.
// Page model (portrait letter): the logical page begins 1/4 inch in from the paper's left edge; the cursor starts
// at its left edge and at the top margin, 1/2 inch down; horizontal positions count from the logical page's edge,
// vertical ones in decipoints from the top margin; columns are 1/10 inch; a line feed is 1/6 inch.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/printout/reader.h"

namespace printout {
namespace {

// A byte count as a command announced it; counts too large for an integer are shown as written.
std::string byte_count_text(double value) {
  return value < 1e15 ? std::to_string(static_cast<uint64_t>(value)) : std::to_string(value);
}

constexpr int32_t kLogicalLeftUnits = kUnitsPerInch / 4;
constexpr int32_t kTopMarginUnits = kUnitsPerInch / 2;
constexpr int32_t kDecipointUnits = kUnitsPerInch / 720;
constexpr int32_t kColumnUnits = kUnitsPerInch / 10;
constexpr int32_t kLineFeedUnits = kUnitsPerInch / 6;
constexpr int32_t kBottomMarginUnits = kUnitsPerInch / 2;  // a line feed below this ejects the page

// One parsed command of a parameterized escape sequence, such as *b13W.
struct PclCommand {
  uint8_t parameter = 0;  // '*', '&', ...
  uint8_t group = 0;      // 'b', 'a', ...; 0 when the sequence has none
  uint8_t terminator = 0; // upper case: 'W', 'C', ...
  double value = 0;       // the number, sign included
  bool relative = false;  // the number had a + or - sign
};

bool is_group(uint8_t c) { return c >= 0x60 && c <= 0x7E; }
bool is_final(uint8_t c) { return c >= 0x40 && c <= 0x5E; }

std::string shown(const PclCommand& c) {
  std::string s = "ESC ";
  s += static_cast<char>(c.parameter);
  if (c.group) s += static_cast<char>(c.group);
  s += "#";
  s += static_cast<char>(c.terminator);
  return s;
}

void eject(Reader& r) {
  finish_page(r);
  const int32_t resolution = r.pcl.resolution_dpi;
  pcl_reset_cursor(r.pcl);
  r.pcl.resolution_dpi = resolution;  // a form feed keeps the raster resolution
}

// A raster row of `count` bytes at the read position; the cursor moves down one dot row. Bytes that start beyond
// the paper's right edge are only looked at for ink to report.
void raster_row(Reader& r, size_t count) {
  PclCursor& c = r.pcl;
  if (!c.raster_on) {
    c.raster_on = true;
    c.raster_left = c.x;
  }
  const int32_t dot = kUnitsPerInch / (c.resolution_dpi > 0 ? c.resolution_dpi : 75);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t bits = r.at(i);
    const int64_t x = c.raster_left + static_cast<int64_t>(8 * i) * dot;
    if (x >= r.paper.width_units) {
      for (; i < count && r.at(i) == 0; ++i) {
      }
      if (i < count) place_dot(r, c.raster_left + static_cast<int64_t>(8 * i) * dot, c.y, dot, dot);
      break;
    }
    for (int b = 0; b < 8; ++b) {
      if (bits & (0x80 >> b)) place_dot(r, x + static_cast<int64_t>(b) * dot, c.y, dot, dot);
    }
  }
  c.y += dot;
}

// Positions are kept within a trillion units (some 700 miles) of the page, so that no sum overflows.
constexpr double kFarUnits = 1e12;

int64_t rounded(double v) { return std::llround(std::clamp(v, -kFarUnits, kFarUnits)); }

void position(int64_t& coordinate, const PclCommand& c, int32_t units, int32_t origin) {
  const int64_t moved = rounded(c.value * units);
  coordinate = rounded(static_cast<double>(c.relative ? coordinate + moved : origin + moved));
}

// Carries out one command; `data` bytes follow it in the stream when its terminator is W.
void run(Reader& r, const PclCommand& c, size_t start, size_t data) {
  const uint8_t p = c.parameter, g = c.group, t = c.terminator;
  if (p == '*' && g == 't' && t == 'R') {
    if (c.value >= 1 && c.value <= 1200) r.pcl.resolution_dpi = static_cast<int32_t>(rounded(c.value));
  } else if (p == '&' && g == 'a' && t == 'C') {
    position(r.pcl.x, c, kColumnUnits, kLogicalLeftUnits);
  } else if (p == '&' && g == 'a' && t == 'H') {
    position(r.pcl.x, c, kDecipointUnits, kLogicalLeftUnits);
  } else if (p == '&' && g == 'a' && t == 'V') {
    position(r.pcl.y, c, kDecipointUnits, kTopMarginUnits);
  } else if (p == '*' && g == 'r' && t == 'A') {
    r.pcl.raster_on = true;
    r.pcl.raster_left = rounded(c.value) == 1 ? r.pcl.x : kLogicalLeftUnits;
  } else if (p == '*' && g == 'r' && (t == 'B' || t == 'C')) {
    r.pcl.raster_on = false;
  } else if (p == '*' && g == 'b' && t == 'W') {
    raster_row(r, data);
  } else {
    warn_at(r, start) << "unknown PCL command " << shown(c) << " skipped\n";
  }
}

// ESC, parameter character, then an optional group character and one or more value fields, each ending in a
// letter: lower case when another field of the same sequence follows, upper case for the last.
void parameterized(Reader& r) {
  const size_t start = r.pos;
  const uint8_t parameter = r.at(1);
  r.pos += 2;
  uint8_t group = 0;
  if (r.left() > 0 && is_group(r.at(0))) {
    group = r.at(0);
    ++r.pos;
  }
  for (;;) {
    PclCommand c;
    c.parameter = parameter;
    c.group = group;
    size_t i = 0;
    bool negative = false;
    if (i < r.left() && (r.at(i) == '+' || r.at(i) == '-')) {
      c.relative = true;
      negative = r.at(i++) == '-';
    }
    double scale = 0;  // 0 before the decimal point, then the place value of the next digit
    for (; i < r.left(); ++i) {
      const uint8_t d = r.at(i);
      if (d == '.' && scale == 0) {
        scale = 0.1;
      } else if (d >= '0' && d <= '9') {
        if (scale == 0) {
          c.value = c.value * 10 + (d - '0');
        } else {
          c.value += (d - '0') * scale;
          scale /= 10;
        }
      } else {
        break;
      }
    }
    if (negative) c.value = -c.value;
    if (i >= r.left()) {
      if (r.at_end) {
        warn_at(r, start) << "PCL command cut short at the end of the stream\n";
      } else {
        warn_at(r, start) << "PCL command longer than " << kWindowBytes << " bytes skipped\n";
      }
      r.pos = r.size;
      return;
    }
    const uint8_t letter = r.at(i);
    if (!is_group(letter) && !is_final(letter)) {
      warn_at(r, start) << "malformed PCL command skipped\n";
      r.pos += i;  // the offending byte is read again as the next command
      return;
    }
    ++i;
    c.terminator = is_group(letter) ? static_cast<uint8_t>(letter - 0x20) : letter;
    size_t data = 0;
    bool longer = false;  // the data runs past the window: the rest is skipped as it comes
    if (c.terminator == 'W' && c.value > 0) {
      data = c.value > static_cast<double>(r.left() - i) ? r.left() - i : static_cast<size_t>(c.value);
      if (data < c.value && r.at_end) {
        warn_at(r, start) << shown(c) << " announces " << byte_count_text(c.value) << " bytes, only " << data
                          << " follow\n";
      } else if (data < c.value) {
        longer = true;
        r.skip_left = c.value < 1.8e19 ? static_cast<uint64_t>(c.value) - data : UINT64_MAX;
      }
    }
    r.pos += i;
    run(r, c, start, data);
    r.pos += data;
    if (is_final(letter) || longer) return;
  }
}

}  // namespace

void pcl_reset_cursor(PclCursor& cursor) {
  cursor = PclCursor{};
  cursor.x = kLogicalLeftUnits;
  cursor.y = kTopMarginUnits;
}

void pcl_step(Reader& r) {
  const uint8_t byte = r.at(0);
  if (byte == kCr) {
    r.pcl.x = kLogicalLeftUnits;
    ++r.pos;
  } else if (byte == kLf) {
    r.pcl.y += kLineFeedUnits;
    ++r.pos;
    if (r.pcl.y > r.paper.height_units - kBottomMarginUnits) eject(r);
  } else if (byte == kFf) {
    eject(r);
    ++r.pos;
  } else if (byte != kEsc) {
    skip_text(r);
  } else if (r.left() < 2) {
    warn_at(r, r.pos) << "ESC at the end of the stream\n";
    ++r.pos;
  } else if (r.at(1) >= 0x21 && r.at(1) <= 0x2F) {
    parameterized(r);
  } else if (r.at(1) == 'E') {
    if (r.page_has_ink) finish_page(r);
    pcl_reset_cursor(r.pcl);
    r.pos += 2;
  } else {
    warn_at(r, r.pos) << "unknown PCL command ESC " << static_cast<char>(r.at(1)) << " skipped\n";
    r.pos += r.at(1) >= 0x30 && r.at(1) <= 0x7E ? 2 : 1;
  }
}

}  // namespace printout
