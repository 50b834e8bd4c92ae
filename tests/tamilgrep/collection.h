// A generated collection in every input format velormi reads, for the tests that compare tamilgrep with
// velormi and with itself spread over job slots: Romanized with CR LF and with LF line ends, the two font
// encodings (bytes of their glyph ranges in words, lines and paragraphs), tiny paragraphs, an empty file, and
// one file above the size that tamilgrep reads whole, so that both of its paths are compared, and UTF-8 (with a
// byte order mark, and without one with LF line ends).
#pragma once

#include <string>
#include <vector>

#include "core/encodings/unicode_text.h"
#include "corpus/romanized_corpus.h"
#include "tamilgrep_run.h"

namespace tamilgrep_test {

struct CollectionFile {
  std::string name;       // upper case, so that velormi's DOS names find it as it is
  std::string line_end;   // of the file, as velormi's selections file ends each paragraph of it
  bool font = false;      // font-encoded: velormi stores its paragraphs as Romanized Tamil
};

// The UTF-8 form of a Romanized text.
inline std::string unicode_of(const std::string& romanized) {
  std::string unicode;
  encodings::romanized_to_unicode(reinterpret_cast<const uint8_t*>(romanized.data()), romanized.size(),
                                  encodings::UnicodeForm{}, unicode);
  return unicode;
}

// Paragraphs of random words from the bytes low to high (no digit, CR or LF among them), with CR LF lines.
inline std::string font_text(uint64_t bytes, uint8_t low, uint8_t high, uint64_t seed) {
  corpus::Lcg rng{seed};
  std::string text;
  int verse = 1;
  while (text.size() < bytes) {
    if (rng.next(5) == 0) text += std::to_string(verse++) + ".2 ";
    const uint32_t lines = 1 + rng.next(3);
    for (uint32_t l = 0; l < lines; ++l) {
      const uint32_t words = 2 + rng.next(6);
      for (uint32_t w = 0; w < words; ++w) {
        if (w) text += ' ';
        for (uint32_t k = 1 + rng.next(5); k > 0; --k) {
          char c = static_cast<char>(low + rng.next(high - low + 1u));
          if ((c >= '0' && c <= '9') || c == '\r' || c == '\n') c = 'a';
          text += c;
        }
      }
      text += "\r\n";
    }
    text += "\r\n";
  }
  return text;
}

inline std::string without_cr(const std::string& crlf) {
  std::string lf;
  for (char c : crlf) {
    if (c != '\r') lf += c;
  }
  return lf;
}

// Writes the collection into the current folder and a list file LIST.TXT naming its files in order.
inline std::vector<CollectionFile> write_collection() {
  const std::vector<std::pair<CollectionFile, std::string>> files = {
      {{"ROMAN.TXT", "\r\n"}, corpus::make_text(60000, 3)},
      {{"MYLAI.MYL", "\r\n", true}, font_text(40000, 0x21, 0x7E, 5)},
      {{"LINUX.TXT", "\n"}, without_cr(corpus::make_text(50000, 7))},
      {{"EMPTY.TXT", "\r\n"}, ""},
      {{"UNICODE.TXT", "\r\n"}, "\xEF\xBB\xBF" + unicode_of(corpus::make_text(40000, 15))},
      {{"TINY.TXT", "\r\n"}, "1 naan\r\n2 thamizh\r\n3\r\n\r\n\r\n\r\n4 kal\r\n"},
      {{"QEL.QEL", "\r\n", true}, font_text(40000, 0x80, 0xFF, 9)},
      {{"UNIXUNI.TXT", "\n"}, without_cr(unicode_of(corpus::make_text(30000, 17)))},
      {{"LARGE.TXT", "\r\n"}, corpus::make_text((1u << 20) + 300000, 11)},
      {{"OLD.TTY", "\r\n", true}, font_text(20000, 0x21, 0x7E, 13)},
  };
  std::vector<CollectionFile> made;
  std::string list;
  for (const auto& [file, bytes] : files) {
    write_file(file.name, bytes);
    list += file.name + "\r\n";
    made.push_back(file);
  }
  write_file("LIST.TXT", list);
  return made;
}

}  // namespace tamilgrep_test
