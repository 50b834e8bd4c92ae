// Scanning long Romanized texts in pieces (see romanized_scan.h).
#include "core/encodings/romanized_scan.h"

#include "core/translit/scanner.h"

namespace encodings {

bool is_piece_end(uint8_t c) {
  if (c == '\r' || c == '<' || c == '+') return false;  // CR LF kept together; "<U+" of an escape
  return c < 0x28 || (c >= 0x2A && c < 0x30) || (c >= 0x3A && c < 0x40) || c == '_';
}

void scan_romanized_text(const uint8_t* text, std::size_t length, std::string& codes) {
  translit::ScanState state;
  std::size_t start = 0;
  while (start < length) {
    std::size_t end = length;
    if (end - start > kScanPieceBytes) {
      end = start + kScanPieceBytes;
      while (end > start && !is_piece_end(text[end - 1])) --end;
      if (end == start) end = start + kScanPieceBytes;  // no such byte: cut where it stands
    }
    const std::size_t size = end - start;
    const std::size_t at = codes.size();
    codes.resize(at + 3 * size + 1);
    const uint16_t n = translit::scan_romanized(state, text + start, static_cast<uint16_t>(size),
                                                static_cast<uint32_t>(size), reinterpret_cast<uint8_t*>(&codes[at]),
                                                static_cast<uint16_t>(3 * size + 1));
    codes.resize(at + n);
    start = end;
  }
}

}  // namespace encodings
