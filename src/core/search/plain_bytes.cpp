// The plain bytes, from the token table (see plain_bytes.h).
#include "core/search/plain_bytes.h"

#include <array>

#include "core/translit/codes.h"
#include "core/translit/rules.h"

namespace search {
namespace {

bool changes_reading(const translit::Token& token) {
  for (int k = 0; k < token.count; ++k) {
    const uint8_t code = token.codes[k];
    if (code == translit::kTamilSwitch || code == translit::kRomanSwitch || code == translit::kRomanEscape ||
        code == translit::kBackslash) {
      return true;
    }
  }
  return false;
}

// A byte is first judged by its token when it stands alone; a sequence can then only clear it, so
// one changing sequence rules out its first byte whatever follows in the text.
std::array<bool, 256> plain_table() {
  const translit::TokenTable& table = translit::kTokenTable;
  std::array<bool, 256> plain{};
  for (int byte = 0; byte < 256; ++byte) plain[byte] = !changes_reading(table.alone[byte]);
  for (const translit::TokenSequence& sequence : table.sequences) {
    // An entry of length 0 is passed over, so that its chars[0] rules out no byte.
    if (sequence.token.length > 0 && changes_reading(sequence.token)) plain[sequence.chars[0]] = false;
  }
  return plain;
}

}  // namespace

bool all_plain(const uint8_t* text, uint32_t length) {
  // Built during the first call; threads that call meanwhile wait for it, and afterwards it is
  // only read.
  static const std::array<bool, 256> plain = plain_table();
  // An empty text is plain.
  for (uint32_t k = 0; k < length; ++k) {
    if (!plain[text[k]]) return false;
  }
  return true;
}

}  // namespace search
