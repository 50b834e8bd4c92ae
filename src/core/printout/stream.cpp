// The reading loop over a stream that comes in pieces: which printer language each command belongs to, page
// ends, ink beyond the paper and text bytes that are not drawn. Commands are read from a window of the stream
// that always reaches kWindowBytes ahead (or to the stream's end), so the pages are the same however the bytes
// are split into pieces, and only the window is kept.
#include <algorithm>
#include <ostream>
#include <vector>

#include "core/printout/reader.h"

namespace printout {
namespace {

// The second byte of an escape sequence that marks its language; everything else is read in the language in force.
struct LanguageMark {
  uint8_t second;     // the byte after ESC
  Dialect language;
};
constexpr LanguageMark kLanguageMarks[] = {
    // second  language
    {'L',      Dialect::kEpson},  // 120 dots per inch graphics
    {'J',      Dialect::kEpson},  // n/216 inch feed
    {'8',      Dialect::kEpson},  // paper-out detector off
    {'*',      Dialect::kPcl},    // raster graphics
    {'&',      Dialect::kPcl},    // cursor positions
    {'E',      Dialect::kPcl},    // reset
    {'%',      Dialect::kPcl},    // language switch
    {'(',      Dialect::kPcl},    // primary font
    {')',      Dialect::kPcl},    // secondary font
};

constexpr Resolution kEpsonGrid{120, 216};  // a column across, the finest feed down

const char* name_of(Dialect d) { return d == Dialect::kPcl ? "PCL" : "Epson"; }

Dialect mark_language(uint8_t first, uint8_t second) {
  if (first == kCan) return Dialect::kEpson;
  if (first != kEsc) return Dialect::kAuto;
  for (const LanguageMark& mark : kLanguageMarks) {
    if (mark.second == second) return mark.language;
  }
  return Dialect::kAuto;
}

void begin_page(Reader& r) {
  if (r.page_begun) return;
  r.page_begun = true;
  const Resolution pcl{r.pcl.resolution_dpi, r.pcl.resolution_dpi};
  r.sink->page_begin(r.language == Dialect::kPcl ? pcl : kEpsonGrid);
}

// Pages of dots, for read_stream.
class DotCollector : public PageSink {
 public:
  void page_begin(Resolution) override {}
  void dot(const Dot& d) override { page_.dots.push_back(d); }
  void page_end() override {
    pages.push_back(std::move(page_));
    page_ = Page{};
  }
  std::vector<Page> pages;

 private:
  Page page_;
};

}  // namespace

Dialect language_of(const Reader& r) {
  if (r.at(0) == kCan) return Dialect::kEpson;
  if (r.left() < 2) return Dialect::kAuto;
  return mark_language(r.at(0), r.at(1));
}

std::ostream& warn_at(Reader& r, size_t offset) {
  return *r.warnings << "prnview: byte " << r.base + offset << ": ";
}

void finish_page(Reader& r) {
  begin_page(r);
  r.sink->page_end();
  r.page_begun = false;
  r.page_has_ink = false;
  ++r.pages_ended;
}

void place_dot(Reader& r, int64_t x, int64_t y, int32_t w, int32_t h) {
  const int64_t x0 = std::max<int64_t>(x, 0), y0 = std::max<int64_t>(y, 0);
  const int64_t x1 = std::min<int64_t>(x + w, r.paper.width_units);
  const int64_t y1 = std::min<int64_t>(y + h, r.paper.height_units);
  if ((x0 != x || y0 != y || x1 != x + w || y1 != y + h) && !r.clip_warned) {
    warn_at(r, r.pos) << "ink beyond the edge of the paper (page " << r.pages_ended + 1 << ") is cut off\n";
    r.clip_warned = true;
  }
  if (x0 >= x1 || y0 >= y1) return;
  begin_page(r);
  r.page_has_ink = true;
  r.sink->dot(Dot{static_cast<int32_t>(x0), static_cast<int32_t>(y0), static_cast<int32_t>(x1 - x0),
                  static_cast<int32_t>(y1 - y0)});
}

void skip_text(Reader& r) {
  const size_t start = r.pos++;  // the byte at the read position is text to the caller, whatever it is
  while (r.pos < r.size) {
    const uint8_t b = r.data[r.pos];
    if (b == kEsc || b == kCr || b == kLf || b == kFf || b == kCan) break;
    ++r.pos;
  }
  warn_at(r, start) << r.pos - start << " text bytes not drawn\n";
}

struct StreamReader::State {
  Dialect dialect;
  Reader r;
  std::vector<uint8_t> buffer;  // the bytes not yet read, from stream offset r.base
  size_t pos = 0;               // read position in buffer
  bool settled = false;         // the language to start in is known
  size_t scanned = 0;           // buffer bytes looked at for the first language mark

  // Until the first command that names a language, read in the language of that command; one that does not come
  // within the first window leaves the Epson's.
  void settle(bool final) {
    for (; scanned + 1 < buffer.size(); ++scanned) {
      const Dialect found = mark_language(buffer[scanned], buffer[scanned + 1]);
      if (found != Dialect::kAuto) {
        r.language = found;
        settled = true;
        return;
      }
    }
    if (scanned + 1 == buffer.size() && buffer[scanned] == kCan) r.language = Dialect::kEpson;
    settled = final || buffer.size() >= kWindowBytes;
  }

  void step() {
    if (dialect == Dialect::kAuto) {
      const Dialect found = language_of(r);
      if (found != Dialect::kAuto && found != r.language) {
        warn_at(r, r.pos) << "the stream turns from " << name_of(r.language) << " to " << name_of(found)
                          << "; a new page begins\n";
        if (r.page_has_ink) finish_page(r);
        r.language = found;
        r.epson = EpsonHead{};
        pcl_reset_cursor(r.pcl);
      }
    }
    if (r.language == Dialect::kPcl) {
      pcl_step(r);
    } else {
      epson_step(r);
    }
  }

  // Reads every command whose window is complete; with `final`, everything.
  void run(bool final) {
    if (!settled) {
      settle(final);
      if (!settled) return;
    }
    for (;;) {
      const size_t available = buffer.size() - pos;
      if (r.skip_left > 0) {
        const size_t skipped = static_cast<size_t>(std::min<uint64_t>(r.skip_left, available));
        pos += skipped;
        r.skip_left -= skipped;
        if (r.skip_left > 0) {
          if (final) {
            r.data = buffer.data();
            r.pos = pos;
            warn_at(r, pos) << "a raster row announces " << r.skip_left << " more bytes than follow\n";
            r.skip_left = 0;
          }
          break;
        }
        continue;
      }
      if (available == 0 || (!final && available < kWindowBytes)) break;
      r.data = buffer.data();
      r.pos = pos;
      r.size = std::min(buffer.size(), pos + kWindowBytes);
      r.at_end = final && r.size == buffer.size();
      step();
      pos = r.pos;
    }
    if (pos >= kWindowBytes || pos == buffer.size()) {
      buffer.erase(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(pos));
      r.base += pos;
      scanned -= std::min(scanned, pos);
      pos = 0;
    }
  }
};

StreamReader::StreamReader(Dialect dialect, PaperSize paper, PageSink& sink, std::ostream& warnings)
    : state_(std::make_unique<State>()) {
  State& s = *state_;
  s.dialect = dialect;
  s.r.warnings = &warnings;
  s.r.sink = &sink;
  s.r.paper = paper;
  pcl_reset_cursor(s.r.pcl);
  s.r.language = dialect == Dialect::kPcl ? Dialect::kPcl : Dialect::kEpson;
  s.settled = dialect != Dialect::kAuto;
}

StreamReader::~StreamReader() = default;

void StreamReader::feed(const uint8_t* data, size_t size) {
  state_->buffer.insert(state_->buffer.end(), data, data + size);
  state_->run(false);
}

void StreamReader::finish() {
  state_->run(true);
  if (state_->r.page_has_ink) finish_page(state_->r);
}

size_t StreamReader::pages() const { return state_->r.pages_ended; }

std::vector<Page> read_stream(const uint8_t* data, size_t size, Dialect dialect, std::ostream& warnings,
                              PaperSize paper) {
  DotCollector pages;
  StreamReader reader(dialect, paper, pages, warnings);
  reader.feed(data, size);
  reader.finish();
  return std::move(pages.pages);
}

}  // namespace printout
