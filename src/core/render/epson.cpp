// The Epson 9-pin driver. The 24 rows of a line go out in two passes of the print head, bands 0-1 and bands 2-3
// (band 3 cleared so the second pass has an empty lower half). Each pass is two sweeps: the even rows, then, 1/216
// inch lower, the odd rows, so eight pins 1/72 inch apart print sixteen rows. The strip is interleaved in place,
// column by column, while the first sweep of a pass is sent.
#include "core/render/epson.h"

#include <cstddef>

#include "core/render/keyboard.h"

namespace render {
namespace {

constexpr uint8_t kEsc = 0x1B;
constexpr uint8_t kCan = 0x18;
constexpr uint8_t kCr = 0x0D;
constexpr uint8_t kEscKey = 27;

constexpr uint16_t kLeftMarginCols = 96;  // blank dot columns before the line's own (0.8 inch)
constexpr int kLineAdvance = 36;          // 1/216-inch steps per text line (1/6 inch)

// Printer commands, as sent.
constexpr uint8_t kStartSequence[] = {kCan, kEsc, '8'};  // clear the line buffer, paper-out detector off
constexpr uint8_t kGraphics[] = {kEsc, 'L'};              // 120 dpi graphics; the column count follows
constexpr uint8_t kFeed[] = {kCr, kEsc, 'J'};             // head back, then feed n/216 inch; n follows

// The four sweeps of a line.
struct Sweep {
  uint8_t upper_band;  // the pass's bands are upper_band and upper_band + 1
  bool odd_rows;       // false: interleave and send the upper band (even rows); true: send the lower band
  uint8_t feed;        // 1/216-inch steps after the sweep; 0 for the last, which feeds what is left of the line
};
constexpr Sweep kSweeps[] = {
    // upper band  odd rows  feed
    {0,            false,    1},
    {0,            true,     23},
    {2,            false,    1},
    {2,            true,     0},
};

template <size_t N>
void send(pc::Machine& m, PrinterState& p, const uint8_t (&bytes)[N]) {
  for (uint8_t b : bytes) print_byte(m, p, b);
}

void send_feed(pc::Machine& m, PrinterState& p, uint8_t steps) {
  send(m, p, kFeed);
  print_byte(m, p, steps);
}

}  // namespace

void interleave_rows(uint8_t& a, uint8_t& b) {
  // The four bits 7, 5, 3, 1 of x, packed into bits 3..0.
  const auto odd_bits = [](uint8_t x) {
    return static_cast<uint8_t>(((x >> 4) & 0x08) | ((x >> 3) & 0x04) | ((x >> 2) & 0x02) | ((x >> 1) & 0x01));
  };
  const uint8_t even = static_cast<uint8_t>(odd_bits(a) << 4 | odd_bits(b));
  const uint8_t odd = static_cast<uint8_t>(odd_bits(static_cast<uint8_t>(a << 1)) << 4 |
                                           odd_bits(static_cast<uint8_t>(b << 1)));
  a = even;
  b = odd;
}

uint8_t epson_print_line(pc::Machine& m, PrinterState& p, LineStrip& strip, uint16_t width) {
  if (width > kStripWidthCols) width = kStripWidthCols;
  if (p.epson_start) {
    send(m, p, kStartSequence);
    p.epson_start = false;
  }
  if (read_key(m, 0) == kEscKey) return kEscKey;  // left waiting: the caller's own check ends the job

  const uint16_t columns = static_cast<uint16_t>(width + kLeftMarginCols);
  const uint8_t n_low = static_cast<uint8_t>(columns % 256);
  const uint8_t n_high = static_cast<uint8_t>(columns / 256);
  int remaining_feed = kLineAdvance;
  uint8_t* band3 = strip.bytes + 3 * kStripStride;
  for (uint16_t c = 0; c < width; ++c) band3[c] = 0;

  for (const Sweep& s : kSweeps) {
    uint8_t* upper = strip.bytes + s.upper_band * kStripStride;
    uint8_t* lower = upper + kStripStride;
    send(m, p, kGraphics);
    print_byte(m, p, n_low);
    print_byte(m, p, n_high);
    for (uint16_t c = 0; c < kLeftMarginCols; ++c) print_byte(m, p, 0);
    for (uint16_t c = 0; c < width; ++c) {
      if (s.odd_rows) {
        print_byte(m, p, lower[c]);
      } else {
        interleave_rows(upper[c], lower[c]);
        print_byte(m, p, upper[c]);
      }
    }
    const int feed = s.feed != 0 ? s.feed : remaining_feed;
    if (feed > 0) send_feed(m, p, static_cast<uint8_t>(feed));
    remaining_feed -= feed;
  }
  return 0;
}

}  // namespace render
