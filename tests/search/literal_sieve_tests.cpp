// The literal sieve against a plain search for every literal, in every form this processor runs: all the
// occurrences, overlapping ones too, reported in order of their ends.
#include "core/search/literal_sieve.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "search/sieve_occurrences.h"

namespace {

using search::LiteralSieve;

void expect_as_plain(const std::vector<std::string>& literals, const std::string& text, const std::string& what) {
  const auto sieve = LiteralSieve::make(literals);
  ASSERT_NE(sieve, nullptr) << what;
  const auto expected = sieve_check::plain_occurrences(literals, text);
  for (uint32_t form = 0; form < LiteralSieve::forms(); ++form) {
    bool in_order = false;
    EXPECT_EQ(sieve_check::sieve_occurrences(*sieve, form, reinterpret_cast<const uint8_t*>(text.data()),
                                                  text.size(), &in_order), expected) << what << ", form " << form;
    EXPECT_TRUE(in_order) << what << ", form " << form;
  }
}

struct Case {
  const char* what;
  std::vector<std::string> literals;
};

// Sets of literals whose buckets and places differ: one literal; more than one bucket can hold apart; every
// length from one byte; one literal the end of another; bytes with the high bit (which share a whole-byte table
// entry with the byte 0x80 below), NUL and bytes that differ only in a half.
const Case kCases[] = {
    {"one literal", {"naan"}},
    {"many spellings of one window",
     {"aan tha", "aan dha", "An tha", "An dha", "ANn Tha", "aaNnq tha", "oRz Gn", "AnQ DHa", "aanq THa"}},
    {"one byte long", {"z", "q"}},
    {"two bytes and longer", {"th", "thamizh", "amizh"}},
    {"one the end of another", {"pazham", "zham", "m"}},
    {"high bytes", {"\xb3" "a", "3a", "\xff\xfe", "~~"}},
    {"NUL and half-byte neighbours", {std::string("a\0b", 3), "Qa", "aQ", "qA"}},
    {"more literals than buckets",
     {"ka", "kaa", "ki", "kee", "ku", "koo", "ke", "kE", "kai", "ko", "kO", "kau", "ga", "gaa", "gi", "gee", "gu"}},
};

// Texts made to hold each literal at every offset around the vectors' edges.
std::string text_around(const std::vector<std::string>& literals, std::mt19937& random, size_t size) {
  const std::string filler = " thaan aan\r\n zq\xb3\x33";
  std::string text;
  while (text.size() < size) {
    if (random() % 3 == 0) {
      text += literals[random() % literals.size()];
    } else {
      text += filler[random() % filler.size()];
    }
  }
  text.resize(size);
  return text;
}

TEST(LiteralSieve, FindsWhatAPlainSearchFindsInEveryForm) {
  std::mt19937 random(7);
  for (const Case& c : kCases) {
    for (size_t size : {0, 1, 2, 7, 8, 9, 31, 32, 33, 63, 64, 65, 66, 127, 128, 129, 200, 1000, 5000}) {
      expect_as_plain(c.literals, text_around(c.literals, random, size),
                      std::string(c.what) + ", " + std::to_string(size) + " bytes");
    }
  }
}

TEST(LiteralSieve, RandomLiteralsOverRandomText) {
  std::mt19937 random(11);
  const std::string alphabet = "aAnNth \r\n\x80\xb3";
  for (int round = 0; round < 300; ++round) {
    std::vector<std::string> literals(1 + random() % 40);
    for (std::string& l : literals) {
      l.resize(1 + random() % 10);
      for (char& ch : l) ch = alphabet[random() % alphabet.size()];
    }
    std::string text(random() % 700, ' ');
    for (char& ch : text) ch = alphabet[random() % alphabet.size()];
    expect_as_plain(literals, text, "round " + std::to_string(round));
  }
}

// A text of near misses: each literal with one byte changed, at every place, before and after the bytes the
// vector scan looks at; only the literals themselves are found.
TEST(LiteralSieve, NearMissesOfLongLiteralsAreNotFound) {
  const std::vector<std::string> literals = {"aaNnq thamizh", "vaazhaip pazham", "naan"};
  for (size_t at : {0, 5, 60, 61, 62, 63, 64, 65}) {
    std::string text(at, ' ');
    for (const std::string& literal : literals) {
      for (size_t k = 0; k < literal.size(); ++k) {
        std::string miss = literal;
        miss[k] = static_cast<char>(miss[k] ^ 0x01);
        text += miss + "|";
      }
      text += literal + "|";
    }
    expect_as_plain(literals, text, "from " + std::to_string(at));
  }
}

TEST(LiteralSieve, NoneWithoutLiterals) {
  EXPECT_EQ(LiteralSieve::make({}), nullptr);
  EXPECT_EQ(LiteralSieve::make({"naan", ""}), nullptr);
}

}  // namespace
