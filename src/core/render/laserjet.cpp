// The LaserJet driver. Each band of the strip is transposed in place, 8 columns at a time, so that its 8 pixel
// rows lie in bytes r, r+8, r+16, ...; each row then goes out as one PCL raster row, leftmost dot in bit 7.
// The driver never ejects the page; the form feed belongs to the printer's page handling (printer.h).
#include "core/render/laserjet.h"

#include "core/render/printer.h"

namespace render {
namespace {

constexpr uint16_t kLeftMarginTextCols = (96 + 14) / 15;  // the 96-dot margin in 1/10-inch columns, rounded up: 7
constexpr int kTextBands = 3;

// PCL commands, as sent.
constexpr char kBlankLine[] = "\x1B&a+120V";    // an empty line: down 120 decipoints (1/6 inch)
constexpr char kResolution[] = "\x1B*t150R";    // raster graphics at 150 dots per inch
constexpr char kColumnStart[] = "\x1B&a";       // column position; the column and "C" follow
constexpr char kColumnEnd[] = "C";
constexpr char kRasterStart[] = "\x1B*r1A";     // raster graphics from the cursor's column
constexpr char kRowStart[] = "\x1B*b";          // one raster row; the byte count, "W" and the bytes follow
constexpr char kRowCountEnd[] = "W";
constexpr char kRasterEnd[] = "\x1B*rB";

void send(pc::Machine& m, PrinterState& p, const char* text) {
  for (; *text; ++text) print_byte(m, p, static_cast<uint8_t>(*text));
}

// A number in decimal without leading zeros.
void send_decimal(pc::Machine& m, PrinterState& p, uint16_t n) {
  char digits[6];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  while (count > 0) print_byte(m, p, static_cast<uint8_t>(digits[--count]));
}

}  // namespace

void transpose_block(uint8_t* block) {
  uint8_t rows[8] = {};
  for (int col = 0; col < 8; ++col) {
    for (int row = 0; row < 8; ++row) {
      if (block[col] & (0x80 >> row)) rows[row] |= static_cast<uint8_t>(0x80 >> col);
    }
  }
  for (int row = 0; row < 8; ++row) block[row] = rows[row];
}

void laserjet_print_line(pc::Machine& m, PrinterState& p, LineStrip& strip, uint16_t width) {
  if (width > kStripWidthCols) width = kStripWidthCols;
  if (width == 0) {
    send(m, p, kBlankLine);
    return;
  }
  send(m, p, kResolution);
  send(m, p, kColumnStart);
  const uint16_t pad = static_cast<uint16_t>((8 - width % 8) % 8);
  strip_fill(strip.bytes + width, pad, kLineHeightPx, 0, kStripStride);
  width = static_cast<uint16_t>(width + pad);
  const uint16_t row_bytes = static_cast<uint16_t>(width / 8);
  send_decimal(m, p, kLeftMarginTextCols);
  send(m, p, kColumnEnd);
  send(m, p, kRasterStart);
  for (int band = 0; band < kTextBands; ++band) {
    uint8_t* base = strip.bytes + band * kStripStride;
    for (uint16_t k = 0; k < row_bytes; ++k) transpose_block(base + 8 * k);
    for (int row = 0; row < 8; ++row) {
      send(m, p, kRowStart);
      send_decimal(m, p, row_bytes);
      send(m, p, kRowCountEnd);
      for (uint16_t k = 0; k < row_bytes; ++k) print_byte(m, p, base[row + 8 * k]);
    }
  }
  send(m, p, kRasterEnd);
}

}  // namespace render
