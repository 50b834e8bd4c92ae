// The reading loop over a whole stream: which printer language each command belongs to, page ends, dots that
// fall off the page and text bytes that are not drawn.
#include <ostream>

#include "reader.h"

namespace prnview {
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

const char* name_of(Dialect d) { return d == Dialect::kPcl ? "PCL" : "Epson"; }

}  // namespace

Dialect language_of(const Reader& r) {
  if (r.at(0) == kCan) return Dialect::kEpson;
  if (r.at(0) != kEsc || r.left() < 2) return Dialect::kAuto;
  for (const LanguageMark& mark : kLanguageMarks) {
    if (mark.second == r.at(1)) return mark.language;
  }
  return Dialect::kAuto;
}

std::ostream& warn_at(Reader& r, size_t offset) {
  return *r.warnings << "prnview: byte " << offset << ": ";
}

void finish_page(Reader& r) {
  r.pages.push_back(std::move(r.page));
  r.page = Page{};
  r.clip_warned = false;
}

void place_dot(Reader& r, const Dot& dot) {
  if (dot.x < 0 || dot.y < 0 || dot.x + dot.w > kPageWidthUnits || dot.y + dot.h > kPageHeightUnits) {
    if (!r.clip_warned) {
      warn_at(r, r.pos) << "dots beyond the edge of page " << r.pages.size() + 1 << " are not drawn\n";
      r.clip_warned = true;
    }
    return;
  }
  r.page.dots.push_back(dot);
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

std::vector<Page> read_stream(const uint8_t* data, size_t size, Dialect dialect, std::ostream& warnings) {
  Reader r;
  r.data = data;
  r.size = size;
  r.warnings = &warnings;
  pcl_reset_cursor(r.pcl);
  r.language = dialect == Dialect::kPcl ? Dialect::kPcl : Dialect::kEpson;
  if (dialect == Dialect::kAuto) {
    // Until the first command that names a language, read in the language of that command.
    for (r.pos = 0; r.pos < size; ++r.pos) {
      const Dialect found = language_of(r);
      if (found != Dialect::kAuto) {
        r.language = found;
        break;
      }
    }
    r.pos = 0;
  }
  while (r.pos < r.size) {
    if (dialect == Dialect::kAuto) {
      const Dialect found = language_of(r);
      if (found != Dialect::kAuto && found != r.language) {
        warn_at(r, r.pos) << "the stream turns from " << name_of(r.language) << " to " << name_of(found)
                          << "; a new page begins\n";
        if (!r.page.dots.empty()) finish_page(r);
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
  if (!r.page.dots.empty()) finish_page(r);
  return std::move(r.pages);
}

}  // namespace prnview
