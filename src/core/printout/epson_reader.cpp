// The Epson ESC/P 9-pin commands our driver sends: CAN, ESC 8, ESC L (120 dots per inch graphics), CR, LF,
// ESC J (n/216 inch feed) and FF. Paper is continuous: a feed past the foot of a sheet carries on into the next.
#include <cstdio>

#include "core/printout/reader.h"

namespace printout {
namespace {

constexpr int32_t kColumnUnits = kUnitsPerInch / 120;  // one graphics column
constexpr int32_t kPinUnits = kUnitsPerInch / 72;      // pin pitch, also the dot's height
constexpr int32_t kFeedUnits = kUnitsPerInch / 216;    // one ESC J step
constexpr int32_t kLineFeedUnits = kUnitsPerInch / 6;  // LF: the printer's default 1/6-inch line

void feed(Reader& r, int32_t units) {
  r.epson.y += units;
  while (r.epson.y >= r.paper.height_units) {
    finish_page(r);
    r.epson.y -= r.paper.height_units;
  }
}

// ESC L nL nH, then nL + 256 * nH column bytes, bit 7 for the top pin.
void graphics(Reader& r) {
  const size_t start = r.pos;
  if (r.left() < 4) {
    warn_at(r, start) << "ESC L cut short at the end of the stream\n";
    r.pos = r.size;
    return;
  }
  size_t columns = r.at(2) + 256u * r.at(3);
  r.pos += 4;
  if (columns > r.left()) {
    warn_at(r, start) << "ESC L announces " << columns << " columns, only " << r.left() << " bytes follow\n";
    columns = r.left();
  }
  for (size_t c = 0; c < columns; ++c) {
    const uint8_t pins = r.at(c);
    for (int pin = 0; pin < 8; ++pin) {
      if (pins & (0x80 >> pin)) {
        place_dot(r, r.epson.x + static_cast<int64_t>(c) * kColumnUnits, r.epson.y + pin * kPinUnits, kColumnUnits,
                  kPinUnits);
      }
    }
  }
  r.epson.x += static_cast<int64_t>(columns) * kColumnUnits;
  r.pos += columns;
}

}  // namespace

void epson_step(Reader& r) {
  const uint8_t byte = r.at(0);
  if (byte == kCr) {
    r.epson.x = 0;
    ++r.pos;
  } else if (byte == kLf) {
    feed(r, kLineFeedUnits);
    ++r.pos;
  } else if (byte == kFf) {
    finish_page(r);
    r.epson = EpsonHead{};
    ++r.pos;
  } else if (byte == kCan) {
    ++r.pos;  // clears the printer's line buffer; nothing of ours is waiting in it
  } else if (byte != kEsc) {
    skip_text(r);
  } else if (r.left() < 2) {
    warn_at(r, r.pos) << "ESC at the end of the stream\n";
    ++r.pos;
  } else if (r.at(1) == '8') {
    r.pos += 2;  // paper-out detector off
  } else if (r.at(1) == 'L') {
    graphics(r);
  } else if (r.at(1) == 'J') {
    if (r.left() < 3) {
      warn_at(r, r.pos) << "ESC J cut short at the end of the stream\n";
      r.pos = r.size;
      return;
    }
    feed(r, r.at(2) * kFeedUnits);
    r.pos += 3;
  } else {
    char shown[8];
    std::snprintf(shown, sizeof shown, "%02Xh", r.at(1));
    warn_at(r, r.pos) << "unknown Epson command ESC " << shown << " skipped\n";
    r.pos += 2;
  }
}

}  // namespace printout
