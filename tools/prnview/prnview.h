// prnview: reads a captured printer stream (Epson ESC/P 9-pin graphics or PCL raster, as our printer drivers
// send them) and lays its dots out on 8.5 x 11 inch pages, which page_png.cpp turns into pictures.
// Positions are kept in units of 1/21,600 inch, a unit that every printer grid used here divides exactly
// (1/120 and 1/216 inch for the Epson, 1/150 inch, decipoints and 1/10-inch columns for the LaserJet), so a dot's
// place is exact before it is rounded to the pixels of the chosen resolution.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace prnview {

constexpr int32_t kUnitsPerInch = 21600;
constexpr int32_t kPageWidthUnits = kUnitsPerInch * 17 / 2;  // 8.5 inches
constexpr int32_t kPageHeightUnits = kUnitsPerInch * 11;     // 11 inches

// One mark on paper: its top-left corner and size, in units from the page's top-left corner.
struct Dot {
  int32_t x = 0;
  int32_t y = 0;
  int32_t w = 0;
  int32_t h = 0;
  friend bool operator==(const Dot&, const Dot&) = default;
};

struct Page {
  std::vector<Dot> dots;  // in the order the printer placed them
};

// Which printer language the stream is read as; kAuto takes each command as the language it belongs to and starts
// a new page when the stream changes language (one capture file may hold jobs for both printers).
enum class Dialect : uint8_t { kAuto, kEpson, kPcl };

// Interprets the whole stream. Commands it does not know are skipped with one line each on `warnings`.
std::vector<Page> read_stream(const uint8_t* data, size_t size, Dialect dialect, std::ostream& warnings);

// The page as pixels at `dpi` dots per inch: width*height bytes, 1 for ink, 0 for paper.
struct Bitmap {
  int32_t width_px = 0;
  int32_t height_px = 0;
  std::vector<uint8_t> ink;
};
Bitmap rasterize(const Page& page, int32_t dpi);

// Writes a 1-bit grey PNG (ink black). False with `error` set when the file cannot be written.
bool write_png(const Bitmap& bitmap, const std::string& path, std::string* error);

}  // namespace prnview
