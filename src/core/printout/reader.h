// The stream reader shared by the Epson and PCL command interpreters: the window of bytes being read, the read
// position, the page sink and each printer's head or cursor position. Positions are 64-bit: a stream may move
// the head as far as it likes, and only dots that land on the paper are drawn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>

#include "core/printout/printout.h"

namespace printout {

constexpr uint8_t kEsc = 0x1B;
constexpr uint8_t kCr = 0x0D;
constexpr uint8_t kLf = 0x0A;
constexpr uint8_t kFf = 0x0C;
constexpr uint8_t kCan = 0x18;

// The longest command read whole; a command longer than this (only PCL's raster data can be) is read in part
// and the rest skipped. An Epson graphics command, at most 65,539 bytes, always fits.
constexpr size_t kWindowBytes = size_t{1} << 17;

struct EpsonHead {
  int64_t x = 0;  // print head, units from the left edge of the paper
  int64_t y = 0;  // top pin, units from the top of the form
};

struct PclCursor {
  int64_t x = 0;                  // units from the left edge of the page
  int64_t y = 0;                  // units from the top edge of the page
  bool raster_on = false;         // between a raster start and a raster end
  int64_t raster_left = 0;        // x of the first dot of every raster row
  int32_t resolution_dpi = 75;    // raster resolution; the printer's default until a resolution command
};

struct Reader {
  const uint8_t* data = nullptr;  // the window: data[0] is byte `base` of the stream
  size_t size = 0;                // bytes in the window
  size_t pos = 0;                 // next byte to interpret, in the window
  uint64_t base = 0;              // stream offset of data[0], for the warnings
  bool at_end = false;            // the window ends where the stream ends
  uint64_t skip_left = 0;         // bytes of a long raster row still to skip
  std::ostream* warnings = nullptr;
  PageSink* sink = nullptr;
  PaperSize paper = kLetter;
  bool page_begun = false;        // the sink has a page open
  bool page_has_ink = false;      // ... with a dot on it
  bool clip_warned = false;       // ink beyond the paper was reported
  size_t pages_ended = 0;
  Dialect language = Dialect::kEpson;  // the language the stream is being read in
  EpsonHead epson;
  PclCursor pcl;

  size_t left() const { return size - pos; }
  uint8_t at(size_t offset) const { return data[pos + offset]; }
};

// Ends the page being laid out (kept even when blank: a form feed feeds a sheet).
void finish_page(Reader& r);
// Puts a mark of w x h units at (x, y) on the page, the part beyond the paper cut off (reported once).
void place_dot(Reader& r, int64_t x, int64_t y, int32_t w, int32_t h);
// Reports a problem at window offset `offset`.
std::ostream& warn_at(Reader& r, size_t offset);

// The language a command at the read position belongs to, kAuto for bytes both printers understand.
Dialect language_of(const Reader& r);

// Skips the byte at the read position and the run of bytes after it that are neither ESC nor CR, LF, FF, CAN
// (text we do not draw), with one warning.
void skip_text(Reader& r);

// Interpret one command or byte at the read position and move past it.
void epson_step(Reader& r);
void pcl_step(Reader& r);
void pcl_reset_cursor(PclCursor& cursor);

}  // namespace printout
