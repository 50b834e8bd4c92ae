// The stream reader shared by the Epson and PCL command interpreters: the bytes, the read position, the pages
// laid out so far and each printer's head or cursor position.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <vector>

#include "prnview.h"

namespace prnview {

constexpr uint8_t kEsc = 0x1B;
constexpr uint8_t kCr = 0x0D;
constexpr uint8_t kLf = 0x0A;
constexpr uint8_t kFf = 0x0C;
constexpr uint8_t kCan = 0x18;

struct EpsonHead {
  int32_t x = 0;  // print head, units from the left edge of the paper
  int32_t y = 0;  // top pin, units from the top of the form
};

struct PclCursor {
  int32_t x = 0;                  // units from the left edge of the page
  int32_t y = 0;                  // units from the top edge of the page
  bool raster_on = false;         // between a raster start and a raster end
  int32_t raster_left = 0;        // x of the first dot of every raster row
  int32_t resolution_dpi = 75;    // raster resolution; the printer's default until a resolution command
};

struct Reader {
  const uint8_t* data = nullptr;
  size_t size = 0;
  size_t pos = 0;                 // next byte to interpret
  std::ostream* warnings = nullptr;
  std::vector<Page> pages;        // finished pages
  Page page;                      // the page being laid out
  bool clip_warned = false;       // a dot off the page was reported on this page
  Dialect language = Dialect::kEpson;  // the language the stream is being read in
  EpsonHead epson;
  PclCursor pcl;

  size_t left() const { return size - pos; }
  uint8_t at(size_t offset) const { return data[pos + offset]; }
};

// Ends the page being laid out (kept even when blank: a form feed feeds a sheet).
void finish_page(Reader& r);
// Puts a dot on the page, or drops it with a warning when it lies outside the page.
void place_dot(Reader& r, const Dot& dot);
// Reports a problem at byte offset `offset`.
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

}  // namespace prnview
