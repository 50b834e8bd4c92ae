// The table-driven scanner against the scanner as first written (scanner_reference.h): the same codes, the same
// count and the same state after the call, on random text, on every pair of bytes, and on a generated corpus,
// with roomy and cramped output areas.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "corpus/romanized_corpus.h"
#include "core/translit/rules.h"
#include "core/translit/scanner.h"
#include "translit/scanner_reference.h"

namespace {

using namespace std::string_view_literals;

// Pieces that random text is made of: the sequences and commands of the rules, their prefixes, and the bytes
// that steer the scanner (space, digits, punctuation, line ends, stored switch and escape bytes).
constexpr const char* kPieces[] = {
    "a", "aa", "ai", "au", "e", "ei", "eu", "i", "ia", "u", "ua", "ui", "o", "oo", "E", "EE", "O", "OW",
    "k", "ksh", "kiraan", "kira", "giradhu", "g", "G", "n", "N", "Nn", "NG", "n^", "ndr", "ngng", "nyc", "nth",
    "r", "rk", "rkk", "rchch", "rtth", "rp", "t", "tth", "tr", "s", "sri", "sree", "S", "Shri", "SH", "f", "F", "q",
    "Q", "z", "zh", "l", "lh", "L", "Lh", "p", "ph", "P", "y", "Y", "v", "w", "x", "X", "j", "J", "c", "ch", "C",
    "d", "dh", "D", "DH", "T", "Th", "h", "H", "b", "B", "m", "M", "R", "V", "W", "Z", "Zh", "I", "K", "Ks", "U", "A",
    "@", "@piLLaiyaar", "@piLL", "@Om", "@OM", "@s", "@Naa", "@3", "@9", "[", "]", "^", "_", "`",
    "\\", "\\et", "\\bt", "\\(TAMIL)", "\\(ROMAN20)", "\\rm", "\\old", "\\NEW", "\\grantham", "\\x", "\\e",
    " ", " ", " ", "  ", "1", "42", ".", ",", "!", "(", ")", "\r\n", "\r\n\r\n", "\t", "\x7F", "\x80", "\xB3",
    "\xB4", "\xB5", "\xB6", "\xC0", "\xCA", "\xDE", "\xFF",
};
constexpr size_t kPieceCount = sizeof kPieces / sizeof kPieces[0];

struct Lcg {
  uint64_t state;
  uint32_t next(uint32_t n) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<uint32_t>(state >> 33) % n;
  }
};

struct Scan {
  std::vector<uint8_t> codes;
  translit::ScanState state;
};

template <typename ScanFunction>
Scan run(ScanFunction scan, translit::ScanState start, std::string_view text, uint16_t length, uint32_t readable,
         uint16_t capacity) {
  Scan result{std::vector<uint8_t>(capacity + 16u, 0xEE), start};
  const uint16_t n = scan(result.state, reinterpret_cast<const uint8_t*>(text.data()), length, readable,
                          result.codes.data(), capacity);
  // Nothing may be written past the capacity.
  for (size_t k = capacity; k < result.codes.size(); ++k) EXPECT_EQ(result.codes[k], 0xEE) << "byte " << k;
  result.codes.resize(n);
  return result;
}

// Scans with both and reports the first difference.
void expect_same(std::string_view text, uint16_t length, uint32_t readable, uint16_t capacity,
                 translit::ScanState start = {}) {
  const Scan fast = run(translit::scan_romanized, start, text, length, readable, capacity);
  const Scan slow = run(scanner_reference::scan_romanized, start, text, length, readable, capacity);
  ASSERT_EQ(fast.codes, slow.codes) << "text \"" << text << "\" length " << length << " readable " << readable
                                    << " capacity " << capacity;
  ASSERT_EQ(fast.state.passage, slow.state.passage) << text;
  ASSERT_EQ(fast.state.backslash_word, slow.state.backslash_word) << text;
}

TEST(ScannerDifferential, RandomText_SameCodesAndStateAsReference) {
  Lcg r{2024};
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    const uint32_t pieces = 1 + r.next(30);
    for (uint32_t k = 0; k < pieces; ++k) text += kPieces[r.next(kPieceCount)];
    const uint16_t length = static_cast<uint16_t>(1 + r.next(static_cast<uint32_t>(text.size())));
    const uint32_t readable = length + r.next(static_cast<uint32_t>(text.size()) - length + 1);
    // Mostly roomy areas; sometimes cramped ones, which cut the result anywhere.
    const uint16_t capacity = static_cast<uint16_t>(r.next(4) == 0 ? r.next(3u * length + 2) : 3u * length + 1);
    translit::ScanState start;
    if (r.next(4) == 0) start.passage = translit::Passage::kRoman;
    if (r.next(4) == 0) start.backslash_word = true;
    expect_same(text, length, readable, capacity, start);
    if (HasFatalFailure()) return;
  }
}

TEST(ScannerDifferential, EveryPairOfBytes_SameCodesAsReference) {
  for (int first = 0; first < 256; ++first) {
    for (int second = 0; second < 256; ++second) {
      const char text[3] = {static_cast<char>(first), static_cast<char>(second), 0};
      const std::string_view view(text, 2);
      expect_same(view, 2, 2, 7);
      expect_same(view, 1, 2, 7);  // the second byte only as look-ahead
      expect_same(view, 1, 1, 7);
      if (HasFatalFailure()) return;
    }
  }
}

// Every pair of bytes at the end of a longer text, in a roomy area: the last character as the fast path takes it
// (paired with nothing when no byte after the text may be read) or leaves it to the general path (when one may),
// after a vowel, a consonant and a space.
TEST(ScannerDifferential, EveryPairOfBytesEndingAText_SameCodesAsReference) {
  for (const std::string_view before : {"thamizh pa"sv, "thamizh kk"sv, "thamizh  "sv}) {
    for (int first = 0; first < 256; ++first) {
      for (int second = 0; second < 256; ++second) {
        const std::string text = std::string(before) + static_cast<char>(first) + static_cast<char>(second);
        const auto size = static_cast<uint16_t>(text.size());
        expect_same(text, size, size, 64);
        expect_same(text, size - 1, size - 1, 64);
        expect_same(text, size - 1, size, 64);  // the second byte only as look-ahead
        if (HasFatalFailure()) return;
      }
    }
  }
}

// Every text of up to five characters over letters that make dead consonants, the aaytham, a vowel, a space,
// the word-initial n and a backslash: the pulli rules at the very start of the output.
TEST(ScannerDifferential, EveryShortText_SameCodesAsReference) {
  constexpr char kAlphabet[] = "kqa nN\\rth";
  constexpr uint32_t kLetters = sizeof kAlphabet - 1;
  char text[6] = {};
  for (uint32_t size = 1; size <= 5; ++size) {
    uint32_t combinations = 1;
    for (uint32_t k = 0; k < size; ++k) combinations *= kLetters;
    for (uint32_t index = 0; index < combinations; ++index) {
      for (uint32_t k = 0, rest = index; k < size; ++k, rest /= kLetters) text[k] = kAlphabet[rest % kLetters];
      text[size] = 0;
      expect_same(std::string_view(text, size), static_cast<uint16_t>(size), size, 16);
      if (HasFatalFailure()) return;
    }
  }
}

TEST(ScannerDifferential, GeneratedCorpus_SameCodesAsReference) {
  corpus::Generator g(7);
  std::string para;
  for (int k = 0; k < 5000; ++k) {
    g.next_paragraph(para);
    const auto length = static_cast<uint16_t>(para.size());
    expect_same(para, length, length, static_cast<uint16_t>(3 * length + 2));
    expect_same(para, length, length, static_cast<uint16_t>(length / 2));  // cut in the middle
    if (HasFatalFailure()) return;
  }
}

// ---- Long texts: the fast path over several blocks, and every limit placed anywhere in it ----------------------

// Pieces that put the fast path's exits and limits in the middle of ordinary text: dead-consonant runs, the
// escape in both spellings, backslash words, passages, stored switch bytes, zero bytes, bytes from 0x80, and
// the densest codes (three per character).
constexpr std::string_view kEdgePieces[] = {
    "kkk", "kkkk ", "rkkk", "thth", "kf", "nr", "ndr", "Nnaan", "\\rmk", "\xB5" "a", "\\xyz ", "\\x@sa ",
    "\\et abc \\bt", "\xB4" "ab", "\xB3", "\\(ROMAN)", "\\(TAMIL)", "k\0a"sv, "\x80", "\xFF", "kiraa",
    "@piLLaiyaa", "@piLLaiyaar", "ffffffffffff",
};

// A text of about `size` bytes from ordinary words, the pieces above and the random pieces.
std::string long_text(Lcg& r, size_t size) {
  std::string text;
  while (text.size() < size) {
    switch (r.next(4)) {
      case 0: text += kEdgePieces[r.next(sizeof kEdgePieces / sizeof kEdgePieces[0])]; break;
      case 1: text += kPieces[r.next(kPieceCount)]; break;
      default: text += corpus::kWords[r.next(corpus::kWordCount)]; text += ' ';
    }
  }
  return text;
}

// The count of the whole result, by the reference.
uint32_t full_count(std::string_view text, uint16_t length, uint32_t readable, translit::ScanState start = {}) {
  return static_cast<uint32_t>(
      run(scanner_reference::scan_romanized, start, text, length, readable, static_cast<uint16_t>(3 * length + 2))
          .codes.size());
}

TEST(ScannerDifferential, LongText_EveryCapacity_SameAsReference) {
  Lcg r{31};
  for (int round = 0; round < 12; ++round) {
    const std::string text = long_text(r, 150 + r.next(300));
    const auto length = static_cast<uint16_t>(text.size());
    translit::ScanState start;
    if (round % 4 == 1) start.passage = translit::Passage::kRoman;
    if (round % 4 == 2) start.backslash_word = true;
    for (uint32_t capacity = 0; capacity <= full_count(text, length, length, start) + 2; ++capacity) {
      expect_same(text, length, length, static_cast<uint16_t>(capacity), start);
      if (HasFatalFailure()) return;
    }
  }
}

TEST(ScannerDifferential, LongText_EveryLengthAndReadable_SameAsReference) {
  Lcg r{32};
  for (int round = 0; round < 12; ++round) {
    const std::string text = long_text(r, 200 + r.next(200));
    for (uint32_t length = 0; length <= text.size(); ++length) {
      const uint32_t rest = static_cast<uint32_t>(text.size()) - length;
      for (const uint32_t more : {0u, 1u, 2u, 10u, 11u, rest}) {
        const uint16_t capacity = static_cast<uint16_t>(r.next(3) == 0 ? r.next(3 * length + 2) : 3 * length + 2);
        expect_same(text, static_cast<uint16_t>(length), length + std::min(more, rest), capacity);
        if (HasFatalFailure()) return;
      }
    }
  }
}

// Dead-consonant runs, escapes, backslash words and the densest codes at every place across the first block
// boundaries and the end of the text, with every length cut and every capacity.
TEST(ScannerDifferential, LimitsAtEveryPlace_SameAsReference) {
  constexpr std::string_view kTails[] = {"kkkk kkk\\rmkkk ", "rkkk\xB5" "kkk", "\\xkkk kkk", "\\et kkk\\bt kkk",
                                         "kq kkq n^", "nk\0kkk"sv, "ffffffffffffffffffffffffffffff"};
  for (const std::string_view tail : kTails) {
    for (uint32_t offset = 0; offset < 140; ++offset) {
      std::string text;
      while (text.size() < offset) text += "thamizh ";
      text.resize(offset);
      text += tail;
      text += "naan vaazhaip";
      const auto size = static_cast<uint16_t>(text.size());
      for (uint32_t length = offset; length <= size; ++length) {
        expect_same(text, static_cast<uint16_t>(length), size, static_cast<uint16_t>(3 * length + 2));
        if (HasFatalFailure()) return;
      }
      for (uint32_t capacity = 0; capacity <= full_count(text, size, size) + 2; ++capacity) {
        expect_same(text, size, size, static_cast<uint16_t>(capacity));
        if (HasFatalFailure()) return;
      }
    }
  }
}

// Roman passages and backslash words, which are copied a run at a time: the bytes that end a run (backslash
// commands, stored switch and escape bytes, characters below 0x41, bytes from 0x80) at every place of a run, with
// every length cut, look-ahead cut and capacity, from either passage and inside a backslash word.
TEST(ScannerDifferential, CopiedRuns_EveryCutAndCapacity_SameAsReference) {
  constexpr std::string_view kRuns[] = {
      "\\et(Madras, 1932)\\bt", "\\etsee page 12\\bt kkk", "\\et abc\\xyz def\\bt", "\\etab\\bt\\bt",
      "\\et a\xB3" "kkk", "\\et a\xB4" "b\xB5" "c\xB3" "nk", "\\etA\\TamilB", "\\et\\xB\\btC D\\bt",
      "\\et\\rmk\\et\\(TAMIL)q", "\\xabc\xB4" "def\\bt", "\\xab\xB3" "kk", "\\xab\xB5" "cd@k",
      "\\x\\bt\\et k", "\\xy\x80\xFF" "z1k", "\\et\x80\xC0\xFF\\", "\\et\\", "\\etkkkkkkkkkkkkkkkkkkkkkkk\\btkkk ",
      "\\et\0ab\\bt"sv, "\\xzaz@kkk", "\\etzaz\\btkkk",
  };
  for (const std::string_view run : kRuns) {
    for (const std::string_view before : {""sv, "thamizh kk"sv}) {
      const std::string text = std::string(before) + std::string(run) + "naan";
      const auto size = static_cast<uint16_t>(text.size());
      for (const translit::ScanState start :
           {translit::ScanState{}, translit::ScanState{translit::Passage::kRoman, false},
            translit::ScanState{translit::Passage::kTamil, true}, translit::ScanState{translit::Passage::kRoman, true}}) {
        for (uint32_t length = 0; length <= size; ++length) {
          for (uint32_t readable = length; readable <= size; ++readable) {
            expect_same(text, static_cast<uint16_t>(length), readable, static_cast<uint16_t>(3 * length + 2), start);
          }
          if (HasFatalFailure()) return;
        }
        for (uint32_t capacity = 0; capacity <= full_count(text, size, size, start) + 2; ++capacity) {
          expect_same(text, size, size, static_cast<uint16_t>(capacity), start);
          if (HasFatalFailure()) return;
        }
      }
    }
  }
}

// The generated collection as long pieces, as the converter cuts it, at every capacity near their ends.
TEST(ScannerDifferential, CorpusPieces_CapacitiesNearTheResult_SameAsReference) {
  const std::string text = corpus::make_text(40000, 11);
  const std::string_view all(text);
  for (size_t at = 0; at + 4000 < all.size(); at += 4000) {
    const std::string_view piece = all.substr(at, 4000);
    const uint32_t n = full_count(piece, 4000, 4000);
    for (uint32_t capacity = n > 40 ? n - 40 : 0; capacity <= n + 40; ++capacity) {
      expect_same(piece, 4000, 4000, static_cast<uint16_t>(capacity));
      if (HasFatalFailure()) return;
    }
    expect_same(piece, 4000, 4000, static_cast<uint16_t>(n / 3));
  }
}

// Every byte as the third character after the first two of every sequence, then the start of every longer
// sequence of the same two: the sequences that the third character decides and those it leaves to the rest.
TEST(ScannerDifferential, EveryThirdByteAfterASequenceStart_SameAsReference) {
  const translit::TokenTable& table = translit::kTokenTable;
  for (const translit::TokenSequence& sequence : table.sequences) {
    if (sequence.token.length == 0) continue;
    const std::string start(reinterpret_cast<const char*>(sequence.chars), 2);
    for (int third = 0; third < 256; ++third) {
      for (const std::string_view rest : {"aa kk"sv, "raan "sv, "hch "sv, "ng "sv, "hth "sv, "ee "sv, "iLLaiyaar"sv}) {
        const std::string text = "a " + start + static_cast<char>(third) + std::string(rest);
        const auto size = static_cast<uint16_t>(text.size());
        expect_same(text, size, size, static_cast<uint16_t>(3 * size + 2));
        expect_same(text, 4, size, 64);  // the third character only as look-ahead
        if (HasFatalFailure()) return;
      }
    }
  }
}

// The token table gives what the rule-string walk gives, with the expansion written out.
TEST(ScannerDifferential, TokenTable_AgreesWithRuleWalk) {
  Lcg r{99};
  for (int round = 0; round < 50000; ++round) {
    std::string text = std::string(kPieces[r.next(kPieceCount)]) + kPieces[r.next(kPieceCount)];
    const uint8_t c0 = static_cast<uint8_t>(text[0]);
    if (c0 < translit::kFirstRuleChar || c0 > translit::kLastRuleChar) continue;
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const uint32_t readable = 1 + r.next(static_cast<uint32_t>(text.size()));
    const translit::RuleMatch match = translit::match_rule(bytes, readable);
    std::string expected(1, static_cast<char>(match.result));
    if (match.result >= translit::kFirstExpansion && match.result <= translit::kLastExpansion)
      expected = translit::kExpansionStrings[match.result - translit::kFirstExpansion];
    const translit::Token& token = translit::find_token(translit::kTokenTable, bytes, readable);
    EXPECT_EQ(token.length, match.length) << text;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(token.codes), token.count), expected) << text;
  }
}

}  // namespace
