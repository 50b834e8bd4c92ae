// UTF-8 reading and writing (see utf8.h).
#include "core/encodings/utf8.h"

namespace encodings {
namespace {

// Per lead byte range: sequence length, the bits the lead byte carries, the smallest value of that length.
struct Lead {
  uint8_t first, last;
  uint8_t length;
  uint8_t value_mask;
  uint32_t minimum;
};
// first  last  length mask  minimum
constexpr Lead kLeads[] = {
    {0x00, 0x7F, 1, 0x7F, 0x0},
    {0xC2, 0xDF, 2, 0x1F, 0x80},
    {0xE0, 0xEF, 3, 0x0F, 0x800},
    {0xF0, 0xF4, 4, 0x07, 0x10000},
};

}  // namespace

// On a return of 0 the code point is left unwritten, so callers must test the length first.
uint8_t read_utf8(const uint8_t* text, std::size_t available, uint32_t* code_point) {
  if (available == 0) return 0;
  for (const Lead& lead : kLeads) {
    if (text[0] < lead.first || text[0] > lead.last) continue;
    if (available < lead.length) return 0;
    // Each continuation byte adds six bits: E0 AE 95 gives 0, then 0x2E, then 0xB95.
    uint32_t value = text[0] & lead.value_mask;
    for (uint8_t k = 1; k < lead.length; ++k) {
      if ((text[k] & 0xC0) != 0x80) return 0;
      value = (value << 6) | (text[k] & 0x3F);
    }
    // Well-formed bytes can still carry a forbidden value: E0 80 80 gives 0, below the minimum
    // 0x800; ED A0 80 gives the surrogate 0xD800; F4 90 80 80 gives 0x110000.
    if (value < lead.minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    *code_point = value;
    return lead.length;
  }
  // Lead bytes 0x80 to 0xC1 and 0xF5 to 0xFF match no row of the table.
  return 0;
}

// Uses the shortest length that holds the value, so 0xB95 becomes E0 AE 95. Nothing is checked
// here: a surrogate would be written as three bytes that read_utf8 rejects.
void append_utf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace encodings
