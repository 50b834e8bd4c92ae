// The line splitting and the three output notations of tamilconv.
#include "line_converter.h"

#include <cstring>

#include "core/encodings/romanized_scan.h"
#include "core/encodings/unicode_text.h"
#include "core/translit/codes.h"
#include "core/translit/unicode.h"

namespace tamilconv {
namespace {

// Codes written inside brackets in the codes notation.
bool is_run_code(uint8_t c) { return translit::is_letter(c) || c == '@' || c == '^' || c == '_'; }

}  // namespace

// The work buffers are sized here for one piece and then reused. The +1 in the reserve is for the
// byte that feed() adds before it sees that a piece is full.
LineConverter::LineConverter(Options options, std::FILE* out)
    : options_(options),
      out_(out),
      codes_(3 * kPieceBytes + 1),
      glyphs_(UINT16_MAX) {
  pending_.reserve(kPieceBytes + 1);
  start_line();
}

// Resets all that conversion carries along a line, so no line affects the next. old_style_ is
// restored from the options because codes_to_glyphs may have changed it.
void LineConverter::start_line() {
  scan_ = translit::ScanState{};
  translit::set_tamil_passage(composer_);
  old_style_ = options_.old_style;
  need_space_ = false;
  in_run_ = false;
}

bool LineConverter::feed(const uint8_t* data, std::size_t size) {
  for (std::size_t i = 0; i < size && utf8_tamil_line_ == 0; ++i) {
    const uint8_t c = data[i];
    if (c == '\n') {
      // The CR waits in pending_ until the next byte is known, so a CR LF pair split between two
      // feed() calls is still recognised.
      const bool crlf = !pending_.empty() && pending_.back() == '\r';
      if (crlf) pending_.pop_back();
      convert_piece(pending_.data(), pending_.size());
      pending_.clear();
      // A refused line gets no line end, and line_ moves on only after convert_piece has recorded
      // the number.
      if (utf8_tamil_line_ == 0) end_line(crlf ? "\r\n" : "\n");
      ++line_;
      continue;
    }
    pending_.push_back(c);
    if (pending_.size() > kPieceBytes) cut_piece();
  }
  return utf8_tamil_line_ == 0;
}

uint64_t LineConverter::finish() {
  if (!pending_.empty() && utf8_tamil_line_ == 0) {
    convert_piece(pending_.data(), pending_.size());
    if (utf8_tamil_line_ == 0) end_line("");
  }
  pending_.clear();
  const uint64_t tamil_line = utf8_tamil_line_;
  start_line();
  line_ = 1;
  utf8_tamil_line_ = 0;
  return tamil_line;
}

void LineConverter::cut_piece() {
  // Looks back for the last byte that may end a piece and cuts after it; if there is none, the cut
  // falls at kPieceBytes, or one byte earlier when the piece would end in CR. pending_ holds one
  // byte more than that, so the newest byte stays and a CR there can still pair with a coming line
  // feed.
  std::size_t cut = kPieceBytes;
  while (cut > 0 && !encodings::is_piece_end(pending_[cut - 1])) --cut;
  if (cut == 0) cut = pending_[kPieceBytes - 1] == '\r' ? kPieceBytes - 1 : kPieceBytes;
  convert_piece(pending_.data(), cut);
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(cut));
}

void LineConverter::convert_piece(const uint8_t* text, std::size_t size) {
  if (size == 0 || utf8_tamil_line_ != 0) return;
  // Tested before scanning, so nothing of this piece is written, though earlier pieces of a long
  // line may already be out.
  if (encodings::holds_utf8_tamil(text, size)) {
    utf8_tamil_line_ = line_;
    return;
  }
  // The scanner takes 16-bit sizes, so 3 * kPieceBytes + 1 must fit in a uint16_t.
  const uint16_t length = static_cast<uint16_t>(size);
  const uint16_t count = translit::scan_romanized(scan_, text, length, length, codes_.data(),
                                                  static_cast<uint16_t>(codes_.size()));
  switch (options_.mode) {
    case OutputMode::kCodes:
      write_codes(codes_.data(), count);
      break;
    case OutputMode::kGlyphs: {
      const uint16_t n = translit::codes_to_glyphs(composer_, codes_.data(), count, glyphs_.data(),
                                                   static_cast<uint16_t>(glyphs_.size()), old_style_, &old_style_);
      write_glyphs(glyphs_.data(), n);
      break;
    }
    case OutputMode::kUnicode: {
      // append_unicode adds to the string, so the previous piece has to be cleared first.
      text_.clear();
      encodings::append_unicode(composer_, codes_.data(), count, options_.vowel_signs, text_);
      std::fwrite(text_.data(), 1, text_.size(), out_);
      break;
    }
  }
}

void LineConverter::separate() {
  if (need_space_) std::fputc(' ', out_);
  need_space_ = true;
}

void LineConverter::close_run() {
  if (in_run_) std::fputc(']', out_);
  in_run_ = false;
}

// The run and space flags are members, so a bracket left open at a cut continues in the next
// piece; end_line() closes it.
void LineConverter::write_codes(const uint8_t* codes, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const uint8_t c = codes[i];
    if (is_run_code(c)) {
      if (!in_run_) {
        separate();
        std::fputc('[', out_);
        in_run_ = true;
      }
      std::fputc(c, out_);
    } else {
      close_run();
      separate();
      std::fprintf(out_, "0x%02X", c);
    }
  }
}

void LineConverter::write_glyphs(const uint8_t* glyphs, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    separate();
    // Guards both memcmp calls against reading past the end of the glyphs.
    const bool room = count - i >= static_cast<std::size_t>(translit::kMarkerLength);
    if (room && (std::memcmp(glyphs + i, translit::kTamilMarker, translit::kMarkerLength) == 0 ||
                 std::memcmp(glyphs + i, translit::kRomanMarker, translit::kMarkerLength) == 0)) {
      std::fwrite(glyphs + i, 1, translit::kMarkerLength, out_);
      // The loop's own ++i supplies the last step over the marker.
      i += translit::kMarkerLength - 1;
    } else {
      std::fprintf(out_, "%02X", glyphs[i]);
    }
  }
}

void LineConverter::end_line(const char* line_end) {
  close_run();
  std::fputs(line_end, out_);
  start_line();
}

}  // namespace tamilconv
