// Converts a stream of Romanized Tamil, line by line, into one of three outputs: Unicode Tamil (UTF-8, with the
// "<U+XXXX>" escapes of Roman passages read back), the phonetic codes in bracket notation, or the glyph codes in
// hexadecimal. Each line starts as a Tamil passage and keeps its own line end (CR LF or LF). Memory stays bounded:
// a long line is converted in pieces cut after a space or punctuation, which carry no spelling context; a run of
// more than kPieceBytes bytes without one is cut where it stands. A line of UTF-8 Tamil is not Romanized text: the
// converter stops there and says on which line it is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/encodings/unicode_decode.h"
#include "core/translit/composer.h"
#include "core/translit/scanner.h"

namespace tamilconv {

enum class OutputMode : uint8_t { kUnicode, kCodes, kGlyphs };

struct Options {
  OutputMode mode = OutputMode::kUnicode;
  bool old_style = false;  // compose in old style
  encodings::VowelSigns vowel_signs = encodings::VowelSigns::kJoined;  // how Unicode output writes ொ ோ ௌ ஔ
};

constexpr std::size_t kPieceBytes = 2048;  // the most bytes of a line converted at once

class LineConverter {
 public:
  LineConverter(Options options, std::FILE* out);
  // Takes the next bytes of the input, split anywhere; false once a line of UTF-8 Tamil was met (nothing of it
  // or after it is converted).
  bool feed(const uint8_t* data, std::size_t size);
  // Ends the input of one file: a last line without a line end is converted and written without one. Returns
  // the line (from 1) that held UTF-8 Tamil, 0 when none did. The next bytes fed start a new file at its line 1.
  uint64_t finish();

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
  std::string text_;
  translit::ScanState scan_;          // carried between the pieces of one line
  translit::ComposerState composer_;  // carried between the pieces of one line
  bool old_style_ = false;            // style in force, changed by 0xB6 / 0xB7 within the line
  bool need_space_ = false;           // codes and glyphs notation: an item was written on this line
  bool in_run_ = false;               // codes notation: a bracketed run is open
  uint64_t line_ = 1;                 // the line being converted, from 1
  uint64_t utf8_tamil_line_ = 0;      // the line that held UTF-8 Tamil, 0 when none did
};

}  // namespace tamilconv
