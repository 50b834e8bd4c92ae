// text_to_codes, the one entry for any format: each format through its own reader, within the caller's area.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/encodings/encodings.h"

namespace {

using encodings::Format;

// Returns exactly the codes reported written, taking the length from n, so the filler behind them
// never shows. The default capacity is far above what the table's texts need, so nothing is cut
// there.
std::string codes_of(Format format, const std::string& text, uint32_t capacity = 1000) {
  // One byte more than the capacity passed on: it must still hold 0xEE afterwards, which shows a
  // write past the end.
  std::vector<uint8_t> codes(capacity + 1, 0xEE);
  const uint32_t n = encodings::text_to_codes(format, reinterpret_cast<const uint8_t*>(text.data()),
                                              static_cast<uint32_t>(text.size()), codes.data(), capacity);
  EXPECT_LE(n, capacity);
  EXPECT_EQ(codes[capacity], 0xEE) << "written past the area";
  return std::string(reinterpret_cast<const char*>(codes.data()), n);
}

TEST(TextToCodes, EachFormat_ReadByItsOwnReader) {
  struct Case {
    Format format;
    std::string text;
    std::string codes;
  };
  // "\xB4" "ab" is split because a hex escape takes in every hex digit after it, here a and b;
  // "\xB4ok" needs no split.
  const Case kCases[] = {
      // format             text                               codes
      {Format::kRomanized,  "naan \\etab\\bt",                  "HoRz \xB4" "ab\xB3"},
      {Format::kMylai,      "eka",                              "Aw"},
      {Format::kTty,        "eka",                              "Aw"},
      {Format::kQel,        "\xBC\xA1\xDF ok",                  "Aw \xB4ok\xB3"},
      {Format::kUnicode,    "நான் ab",                          "HoRz \xB4" "ab\xB3"},
      {Format::kUnicode,    "க\u0BC6\u0BBE க\u0BCA",            "Aw Aw"},     // both forms the same letters
      {Format::kUnicode,    "நா\xFF",                           "Ho\xB4<U+FFFD>\xB3"},  // never fails
  };
  for (const Case& c : kCases) EXPECT_EQ(codes_of(c.format, c.text), c.codes) << c.text;
}

TEST(TextToCodes, SmallArea_KeepsTheStart) {
  // The whole word gives HoRz, as in the table above, so a capacity of 3 cuts between R and z,
  // inside a letter.
  EXPECT_EQ(codes_of(Format::kUnicode, "நான் தமிழ்", 3), "HoR");
  EXPECT_EQ(codes_of(Format::kQel, "\xA1\xA1\xA1", 3), "AnA");
  EXPECT_EQ(codes_of(Format::kRomanized, "naan", 2), "Ho");
}

}  // namespace
