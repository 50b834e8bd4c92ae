// Converts a stream of Romanized Tamil, line by line, into one of three outputs: Unicode Tamil (UTF-8), the
// phonetic codes in bracket notation, or the glyph codes in hexadecimal. Each line starts as a Tamil passage and
// keeps its own line end (CR LF or LF). Memory stays bounded: a long line is converted in pieces cut after a
// space or punctuation, which carry no spelling context; a run of more than kPieceBytes bytes without one is cut
// where it stands.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "core/translit/composer.h"
#include "core/translit/scanner.h"

namespace tamilconv {

enum class OutputMode : uint8_t { kUnicode, kCodes, kGlyphs };

struct Options {
  OutputMode mode = OutputMode::kUnicode;
  bool old_style = false;  // compose in old style
};

constexpr std::size_t kPieceBytes = 2048;  // the most bytes of a line converted at once

class LineConverter {
 public:
  LineConverter(Options options, std::FILE* out);
  // Takes the next bytes of the input, split anywhere.
  void feed(const uint8_t* data, std::size_t size);
  // Ends the input of one file: a last line without a line end is converted and written without one.
  void finish();

 private:
  void start_line();
  void cut_piece();
  void convert_piece(const uint8_t* text, std::size_t size);
  void write_codes(const uint8_t* codes, std::size_t count);
  void write_glyphs(const uint8_t* glyphs, std::size_t count);
  void separate();
  void close_run();
  void end_line(const char* line_end);

  Options options_;
  std::FILE* out_;
  std::vector<uint8_t> pending_;  // bytes of the current line not yet converted
  std::vector<uint8_t> codes_;
  std::vector<uint8_t> glyphs_;
  std::vector<char> text_;
  translit::ScanState scan_;          // carried between the pieces of one line
  translit::ComposerState composer_;  // carried between the pieces of one line
  bool old_style_ = false;            // style in force, changed by 0xB6 / 0xB7 within the line
  bool need_space_ = false;           // codes and glyphs notation: an item was written on this line
  bool in_run_ = false;               // codes notation: a bracketed run is open
};

}  // namespace tamilconv
