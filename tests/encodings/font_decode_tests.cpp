// The font-encoding decoders: the worked examples, the edge cases of separate and prefix signs, the readings of
// ii, of ள before a following sign, and of ஔ, in both encodings, and English words in the bilingual one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/encodings/font_decode.h"

namespace {

using encodings::Format;

std::string decode(const std::string& bytes, Format format) {
  std::vector<uint8_t> codes(encodings::kFontCodesPerByte * bytes.size() + 1);
  uint32_t n = encodings::font_text_to_codes(reinterpret_cast<const uint8_t*>(bytes.data()),
                                          static_cast<uint32_t>(bytes.size()), codes.data(), format);
  EXPECT_LE(n, encodings::kFontCodesPerByte * bytes.size());
  return std::string(reinterpret_cast<const char*>(codes.data()), n);
}

struct Case {
  const char* note;
  Format format;
  std::string bytes;
  std::string codes;
};

TEST(FontDecode, Cases_GiveCodesInSpokenOrder) {
  const Format M = Format::kMylai;
  const Format Q = Format::kQel;
  const Case kCases[] = {
      // note                          format  bytes                    codes
      {"ke",                           M,      "ek",                    "At"},
      {"ko",                           M,      "eka",                   "Aw"},
      {"kO",                           M,      "Eka",                   "Ax"},
      {"kau",                          M,      "ekq",                   "Ay"},
      {"kai",                          M,      "Ak",                    "Av"},
      {"ki",                           M,      "ki",                    "Ap"},
      {"k pulli",                      M,      "kf",                    "Az"},
      {"kaa",                          M,      "ka",                    "Ao"},
      {"one-glyph naa with e",         M,      "e$",                    "Rw"},
      {"u then aa is uu",              M,      "ua",                    "s"},
      {"separate aa at the start",     M,      "a",                     "o"},
      {"separate i replaces a space",  M,      "k i",                   "Anp"},
      {"e waits past a space",         M,      "e k",                   " At"},
      {"prefix sign left over",        M,      "ke",                    "An"},
      {"bytes above 0x7F literal",     M,      "\x80\xB4",              "\x80\xB4"},
      {"ko, bilingual",                Q,      "\xBC\xA1\xDF",          "Aw"},
      {"naa with e, bilingual",        Q,      "\xBC\xE6",              "Fw"},
      // In the bilingual encoding ASCII letters are English words: Roman passages.
      {"an English word",              Q,      "kA 1",                  "\xB4kA\xB3 1"},
      {"words with their spaces",      Q,      "Hi, you\xA1",           "\xB4Hi, you\xB3" "An"},
      {"a sign never reaches back",    Q,      "ab\xD3",                "\xB4" "ab\xB3p"},
      {"line ends, backslash end it",  Q,      "ab\r\ncd\\e",          "\xB4" "ab\xB3\r\n\xB4" "cd\xB3\xB4\\\xB3\xB4" "e\xB3"},
      // A backslash stands alone in a Roman passage: the letters after it are no backslash word (\rm ...).
      {"backslash before Tamil",       Q,      "\\\xA1",               "\xB4\\\xB3" "An"},
      {"bytes without entry dropped",  Q,      "\x80\xA1\xB6",          "An"},
      {"numerals and direct glyphs",   Q,      "\x9A\x83\x95\x96",      "\xA3Ymm"},
      // ii is its own sign in the MYLAI font (byte 0x49): நீர், வீடு, கீழ்.
      {"kii",                          M,      "kI",                    "Aq"},
      {"neer",                         M,      "nIrf",                  "HqLz"},
      {"veedu",                        M,      "vID",                   "NqEr"},
      {"keezh",                        M,      "kIzf",                  "AqOz"},
      // ள followed by a sign of its own is the letter, not the au mark: வெள்ளம், வெள்ளை, கெளுத்தி.
      {"veLLam",                       M,      "evqfqmf",               "NtPzPnJz"},
      {"veLLai",                       M,      "evqfAq",                "NtPzPv"},
      {"keLuththi",                    M,      "ekQtfti",               "AtPrGzGp"},
      {"veLLam, bilingual",            Q,      "\xBC\xAE\xB0\xD9\xB0\xAA\xD9", "NtPzPnJz"},
      {"kau, bilingual",               Q,      "\xBC\xA1\xB0",          "Ay"},
      // ஔ is drawn as ஒ and the ள-shaped mark.
      {"au alone",                     M,      "oq",                    "y"},
      {"au alone, bilingual",          Q,      "\xFC\xB0",              "y"},
      {"o then the letter L",          M,      "oqf",                   "wPz"},
      {"ko then the letter L",         M,      "ekaq",                  "AwPn"},
  };
  for (const Case& c : kCases) EXPECT_EQ(decode(c.bytes, c.format), c.codes) << c.note;
}

TEST(FontDecode, TtyFiles_DecodeAsMylai) {
  for (const std::string bytes : {"evqfqmf", "ekq", "kI", "e$ ua"}) {
    EXPECT_EQ(decode(bytes, Format::kTty), decode(bytes, Format::kMylai)) << bytes;
  }
}

}  // namespace
