// Scanner: worked examples, edge cases, markup, the Roman escape, bounds of the input and of the output area.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/translit/scanner.h"

namespace {

// The bracket notation: runs of letter, "@", "^" and "_" codes in brackets, other codes as 0xHH.
std::string notation(const std::vector<uint8_t>& codes) {
  std::string s;
  bool in_run = false;
  for (uint8_t c : codes) {
    const bool run = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '@' || c == '^' || c == '_';
    if (run && in_run) {
      s += static_cast<char>(c);
      continue;
    }
    if (in_run) s += ']';
    in_run = run;
    if (!s.empty()) s += ' ';
    if (run) {
      s += '[';
      s += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "0x%02X", c);
      s += hex;
    }
  }
  if (in_run) s += ']';
  return s;
}

std::vector<uint8_t> scan(const std::string& text, uint16_t capacity = 1000) {
  std::vector<uint8_t> out(capacity);
  const uint16_t n = translit::romanized_to_codes(reinterpret_cast<const uint8_t*>(text.c_str()),
                                                  static_cast<uint16_t>(text.size()), out.data(), capacity);
  out.resize(n);
  return out;
}

struct ScanCase {
  const char* text;
  const char* codes;
};

class ScannerTable : public testing::TestWithParam<ScanCase> {};

TEST_P(ScannerTable, Scan_Text_GivesCodes) {
  EXPECT_EQ(notation(scan(GetParam().text)), GetParam().codes) << GetParam().text;
}

// The worked examples: spelling variants give the same codes.
INSTANTIATE_TEST_SUITE_P(WorkedExamples, ScannerTable, testing::Values(
    ScanCase{"naan", "[HoRz]"},
    ScanCase{"n^aan", "[HoRz]"},
    ScanCase{"nNaan", "[HoRz]"},
    ScanCase{"onru", "[wRzQr]"},
    ScanCase{"onRu", "[wRzQr]"},
    ScanCase{"ingE", "[pBzAu]"},
    ScanCase{"iNGgE", "[pBzAu]"},
    ScanCase{"inggE", "[pBzAu]"},
    ScanCase{"irukkiradhu", "[pLrAzApQnGr]"},
    ScanCase{"irukkiRadhu", "[pLrAzApQnGr]"},
    ScanCase{"tharkam", "[GnLzAzAnJz]"},
    ScanCase{"tharkkam", "[GnLzAzAnJz]"},
    ScanCase{"paarpadhu", "[IoLzIzInGr]"},
    ScanCase{"paarppadhu", "[IoLzIzInGr]"},
    ScanCase{"vetri", "[NtQzQp]"},
    ScanCase{"vet_ri", "[NtEz_Lp]"},
    ScanCase{"thanoon", "[GnRsRz]"},
    ScanCase{"than_oon", "[GnRz_sRz]"},
    ScanCase{"vaazhaip pazham", "[NoOvIz] 0x20 [InOnJz]"},
    ScanCase{"\\etabc\\bt naan", "0xB4 [abc] 0xB3 0x20 [HoRz]"}));

INSTANTIATE_TEST_SUITE_P(EdgeCases, ScannerTable, testing::Values(
    ScanCase{"Nnaan", "[RoRz]"},
    ScanCase{"than_nar", "[GnRz_HnLz]"},
    ScanCase{"than nar", "[GnRz] 0x20 [HnLz]"},
    ScanCase{"than1nar", "[GnRz] 0x31 [HnLz]"},
    ScanCase{"kkk ", "[AzAz] 0x20"},
    ScanCase{"kkkk ", "[AzAz] 0x20"},
    ScanCase{"kkk", "[AzAzAz]"},
    ScanCase{"kk ", "[AzAz] 0x20"},
    ScanCase{"q", "[z]"},
    ScanCase{"af", "[nzIz]"},
    ScanCase{"kf", "[AzIz]"},
    ScanCase{"\\xyz ab", "0x5C [xyz] 0x20 [nIz]"},
    ScanCase{"\\x\\bt", "0x5C [x] 0x5C [bt]"},
    ScanCase{"\\etabc\\old", "0xB4 [abc] 0x5C [old]"},
    ScanCase{"@sa", "[Sn]"},
    ScanCase{"k\\bt", "[Az] 0xB3"},
    ScanCase{"\\(TAMIL20)\\(TAMIL)\\Tamil\\tamil\\bt", "0xB3 0xB3 0xB3 0xB3 0xB3"},
    ScanCase{"\\(ROMAN20)\\bt\\roman\\bt\\endtamil\\bt", "0xB4 0xB3 0xB4 0xB3 0xB4 0xB3"},
    ScanCase{"\\Et", "0x5C [Et]"},
    ScanCase{"\\old\\OLD\\new\\NEW\\grantham\\GRANTHAM", "0xB6 0xB6 0xB7 0xB7 0xB8 0xB8"},
    ScanCase{"\xB4naan", "0xB4 [naan]"},
    ScanCase{"\xAA", "0xAA"},
    ScanCase{"@piLLaiyaar @maadham @varudam @mElpadi @Om @OM", "0xAA 0x20 0xAB 0x20 0xAC 0x20 0xAD 0x20 0xAE 0x20 0xAE"},
    ScanCase{"@0@9 @Naa@Raa@naa", "0xA0 0xA9 0x20 0xB0 0xB1 0xB2"},
    ScanCase{"Shri sri sree SRI", "0xAF 0x20 0xAF 0x20 0xAF 0x20 0xAF"},
    ScanCase{"@", "[@]"},
    ScanCase{"kiraan girEn", "[ApQoRz] 0x20 [ApQuRz]"},
    ScanCase{"nk nch nj nd nth", "[BzAz] 0x20 [DzCz] 0x20 [DzWz] 0x20 [FzEz] 0x20 [HzGz]"},
    ScanCase{"ia ua ui ei", "[pKn] 0x20 [rNn] 0x20 [rKp] 0x20 [tKz]"},
    // "e" before o or u stands for the i sound, as "ee" does for the long i: Leo, Romeo, museum.
    ScanCase{"eo eu io iu", "[pKw] 0x20 [pKr] 0x20 [pKw] 0x20 [pKr]"},
    ScanCase{"leo mUseum", "[MpKw] 0x20 [JsCpKrJz]"}));

// Choices made where the rules were left open, and faults mended.
INSTANTIATE_TEST_SUITE_P(Choices, ScannerTable, testing::Values(
    ScanCase{"Ga", "[An]"},                    // a lone "G" behaves like "g"
    ScanCase{"G", "[Az]"},
    ScanCase{"a\\rmxb", "[n] 0xB4 [x] 0xB3 [Iz]"},     // one character in Roman letters
    ScanCase{"k\\rmx", "[Az] 0xB4 [x] 0xB3"},          // the pending pulli comes first
    ScanCase{"\\rmx", "0xB4 [x] 0xB3"},                // at the start nothing is written before the area
    ScanCase{"a\xB5xb", "[n] 0xB4 [x] 0xB3 [Iz]"},     // a stored byte 0xB5 is the same escape
    ScanCase{"ka\\rm", "[An]"},                        // nothing follows: nothing is written
    ScanCase{"\\et\\rmx", "0xB4 0x5C [rmx]"},          // in a Roman passage it is copied as typed
    ScanCase{"\\x\\et abc", "0x5C [x] 0x5C [et] 0x20 [nIzCz]"},  // a command inside a word does not switch
    ScanCase{"\\x@sa", "0x5C [x@Cn]"}));            // the word ends at the first character below 0x41

TEST(Scanner, LengthShorterThanText_SequenceStraddlingTheEndIsTakenWhole) {
  const uint8_t text[] = "ingE";
  uint8_t out[16];
  const uint16_t n = translit::romanized_to_codes(text, 2, out, sizeof out);
  EXPECT_EQ(notation(std::vector<uint8_t>(out, out + n)), "[pBzAz]");
}

TEST(Scanner, ReadableLimit_NoSequenceLooksPastIt) {
  const uint8_t text[4] = {'i', 'n', 'g', 'E'};  // not terminated
  uint8_t out[16];
  EXPECT_EQ(notation(std::vector<uint8_t>(out, out + translit::romanized_to_codes(text, 2, 2, out, 16))), "[pRz]");
  EXPECT_EQ(notation(std::vector<uint8_t>(out, out + translit::romanized_to_codes(text, 2, 4, out, 16))),
            "[pBzAz]");
}

TEST(Scanner, ZeroBytePastLength_EndsTheLookahead) {
  const uint8_t text[] = {'n', 0, 'g', 0};
  uint8_t out[16];
  EXPECT_EQ(notation(std::vector<uint8_t>(out, out + translit::romanized_to_codes(text, 1, out, 16))), "[Hz]");
}

TEST(Scanner, ResumedState_RomanPassageContinuesInTheNextPiece) {
  translit::ScanState state;
  const uint8_t first[] = "\\etab ";
  const uint8_t second[] = "cd\\bt ka";
  uint8_t out[32];
  uint16_t n = translit::scan_romanized(state, first, 6, 6, out, 32);
  EXPECT_EQ(notation(std::vector<uint8_t>(out, out + n)), "0xB4 [ab] 0x20");
  n = translit::scan_romanized(state, second, 8, 8, out, 32);
  EXPECT_EQ(notation(std::vector<uint8_t>(out, out + n)), "[cd] 0xB3 0x20 [An]");
  EXPECT_EQ(state.passage, translit::Passage::kTamil);
}

// Every capacity gives the start of the full result and writes nothing past the area.
TEST(Scanner, EveryCapacity_WritesAPrefixAndNothingBeyond) {
  const std::string texts[] = {"kkkk kkk rkk naan", "\\xyz a\\rmb kiraan", "\\etabc\\bt @piLLaiyaar f"};
  for (const std::string& text : texts) {
    const std::vector<uint8_t> full = scan(text);
    for (uint16_t capacity = 0; capacity <= full.size() + 1; ++capacity) {
      std::vector<uint8_t> area(capacity + 8, 0xEE);
      const uint16_t n = translit::romanized_to_codes(reinterpret_cast<const uint8_t*>(text.c_str()),
                                                      static_cast<uint16_t>(text.size()), area.data(), capacity);
      ASSERT_EQ(n, std::min<size_t>(capacity, full.size())) << text << " capacity " << capacity;
      EXPECT_TRUE(std::equal(area.begin(), area.begin() + n, full.begin())) << text << " capacity " << capacity;
      for (size_t k = capacity; k < area.size(); ++k) ASSERT_EQ(area[k], 0xEE) << text << " capacity " << capacity;
    }
  }
}

TEST(Scanner, AnyByte_IsACodeOfTheSameValueOrARule) {
  for (int b = 0x80; b <= 0xFF; ++b) {
    if (b == 0xB5) continue;  // the Roman escape
    const std::string text(1, static_cast<char>(b));
    EXPECT_EQ(scan(text), std::vector<uint8_t>{static_cast<uint8_t>(b)}) << b;
  }
}

}  // namespace
