// printout: reads a printer stream (Epson ESC/P 9-pin graphics or PCL raster, as our printer drivers send them)
// and lays its dots out on pages, which a page sink takes one by one: as dots (tests), as 1-bit pictures
// (prnview's PNG pages, the PDF of the host's printer destination). The stream may come in pieces as it is
// printed; only a window of it and the page being drawn are kept, so memory stays small whatever its length.
// Positions are kept in units of 1/21,600 inch, a unit that every printer grid used here divides exactly
// (1/120 and 1/216 inch for the Epson, 1/150 inch, decipoints and 1/10-inch columns for the LaserJet), so a dot's
// place is exact before it is rounded to the pixels of the chosen resolution.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <vector>

namespace printout {

constexpr int32_t kUnitsPerInch = 21600;

struct PaperSize {
  int32_t width_units = 0;
  int32_t height_units = 0;
};
constexpr PaperSize kLetter{kUnitsPerInch * 17 / 2, kUnitsPerInch * 11};  // 8.5 x 11 inches
constexpr PaperSize kA4{178583, 252567};                                   // 210 x 297 mm, to the nearest unit

// One mark on paper: its top-left corner and size, in units from the page's top-left corner.
struct Dot {
  int32_t x = 0;
  int32_t y = 0;
  int32_t w = 0;
  int32_t h = 0;
  friend bool operator==(const Dot&, const Dot&) = default;
};

// Which printer language the stream is read as; kAuto takes each command as the language it belongs to and starts
// a new page when the stream changes language (one capture file may hold jobs for both printers).
enum class Dialect : uint8_t { kAuto, kEpson, kPcl };

// Pixels per inch across and down.
struct Resolution {
  int32_t x_dpi = 0;
  int32_t y_dpi = 0;
  friend bool operator==(const Resolution&, const Resolution&) = default;
};

// Takes the pages as the reader lays them out. A page begins at its first dot, or at its end when it is blank;
// `printer` is the resolution of the printer that prints it (the Epson's 120 x 216 grid, the PCL raster's).
class PageSink {
 public:
  virtual ~PageSink() = default;
  virtual void page_begin(Resolution printer) = 0;
  virtual void dot(const Dot& dot) = 0;  // always on the paper
  virtual void page_end() = 0;
};

// The stream reader; bytes come in pieces with feed(), and finish() reads what is left and ends the last page
// when it has ink (a form feed always gives a page, blank or not). Commands it does not know, cut-off commands
// and ink beyond the paper are skipped with a line on `warnings` (the ink once a stream).
class StreamReader {
 public:
  StreamReader(Dialect dialect, PaperSize paper, PageSink& sink, std::ostream& warnings);
  ~StreamReader();
  StreamReader(const StreamReader&) = delete;
  StreamReader& operator=(const StreamReader&) = delete;

  void feed(const uint8_t* data, size_t size);
  void finish();
  size_t pages() const;  // pages ended so far

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// A whole stream as pages of dots, in the order the printer placed them (for tests and small streams).
struct Page {
  std::vector<Dot> dots;
};
std::vector<Page> read_stream(const uint8_t* data, size_t size, Dialect dialect, std::ostream& warnings,
                              PaperSize paper = kLetter);

// A page as a 1-bit picture: rows of row_bytes bytes, the leftmost pixel in bit 7, 1 for ink.
struct Bitmap {
  int32_t width_px = 0;
  int32_t height_px = 0;
  Resolution resolution;
  size_t row_bytes = 0;
  std::vector<uint8_t> bits;
  bool ink_at(int32_t x, int32_t y) const {
    return (bits[static_cast<size_t>(y) * row_bytes + x / 8] & (0x80 >> (x % 8))) != 0;
  }
};

// The printer's own resolution for a page, or one chosen resolution for every page.
struct PictureResolution {
  bool printers = true;
  Resolution chosen;
};

// A sink that draws each page at its resolution, every dot rounded outwards to whole pixels, and hands the
// picture on when the page ends. It holds one page at a time.
class PageRaster : public PageSink {
 public:
  PageRaster(PaperSize paper, PictureResolution resolution, std::function<void(const Bitmap&)> take_page)
      : paper_(paper), resolution_(resolution), take_page_(std::move(take_page)) {}
  void page_begin(Resolution printer) override;
  void dot(const Dot& dot) override;
  void page_end() override;

 private:
  PaperSize paper_;
  PictureResolution resolution_;
  std::function<void(const Bitmap&)> take_page_;
  Bitmap page_;
};

// One page of dots drawn as a picture at `resolution`.
Bitmap rasterize(const Page& page, Resolution resolution, PaperSize paper = kLetter);

}  // namespace printout
