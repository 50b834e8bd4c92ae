// Unicode conversion: letters in spoken order, signs, passages and markup; the glyph table it shares with the
// font generator; whole characters within the output area.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/translit/codes.h"
#include "core/translit/glyph_unicode.h"
#include "core/translit/scanner.h"
#include "core/translit/unicode.h"

namespace {

std::string to_unicode(const std::string& text, uint32_t capacity = 4000) {
  std::vector<uint8_t> codes(3 * text.size() + 1);
  const uint16_t n = translit::romanized_to_codes(reinterpret_cast<const uint8_t*>(text.c_str()),
                                                  static_cast<uint16_t>(text.size()), codes.data(),
                                                  static_cast<uint16_t>(codes.size()));
  translit::ComposerState state;
  std::vector<char> out(capacity);
  const uint32_t m = translit::codes_to_unicode(state, codes.data(), n, out.data(), capacity);
  return std::string(out.data(), m);
}

struct UnicodeCase {
  const char* text;
  const char* unicode;
};

class UnicodeTable : public testing::TestWithParam<UnicodeCase> {};

TEST_P(UnicodeTable, Convert_Text_GivesUnicode) {
  EXPECT_EQ(to_unicode(GetParam().text), GetParam().unicode) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Letters, UnicodeTable, testing::Values(
    UnicodeCase{"naan vaazhaip pazham thamizh", "நான் வாழைப் பழம் தமிழ்"},
    UnicodeCase{"ka kaa ki kee ku koo ke kE kai ko kO kau k", "க கா கி கீ கு கூ கெ கே கை கொ கோ கௌ க்"},
    UnicodeCase{"a aa i ii u uu e E ai o O au q", "அ ஆ இ ஈ உ ஊ எ ஏ ஐ ஒ ஓ ஔ ஃ"},
    UnicodeCase{"xa ksha @sa Sa sha ha ja Ha", "க்ஷ க்ஷ ஶ ஸ ஷ க ஜ ஹ"},
    UnicodeCase{"paarppadhu vetri", "பார்ப்பது வெற்றி"},
    UnicodeCase{"vet_ri", "வெட்ரி"}));  // the zero-width break shows nothing

INSTANTIATE_TEST_SUITE_P(Signs, UnicodeTable, testing::Values(
    UnicodeCase{"@0@1@2@3@4@5@6@7@8@9", "௦௧௨௩௪௫௬௭௮௯"},
    UnicodeCase{"@Om sri @maadham @varudam @mElpadi @piLLaiyaar", "ௐ ஸ்ரீ ௴ ௵ ௸ உ"},
    UnicodeCase{"@Naa@Raa@naa", "ணாறானா"},
    UnicodeCase{"\\oldNaalai\\new", "ணாலை"},  // old style is a way of drawing: the letters are the modern ones
    UnicodeCase{"ka\\grantham ka", "க க"}));

INSTANTIATE_TEST_SUITE_P(Passages, UnicodeTable, testing::Values(
    UnicodeCase{"\\etabc\\bt naan", "abc நான்"},
    UnicodeCase{"\\etcaf\x82 \xAA\xB5\\bt", "café ¬╡"},   // Roman bytes from 0x80 as code page 437
    UnicodeCase{"\\xyz, naan", "\\xyz, நான்"},            // a backslash word as typed
    UnicodeCase{"a\\rmxb", "அxப்"},
    UnicodeCase{"ka\tka", "க\tக"}));

// A consonant's text is the text of its base glyph, and each combined glyph begins with it.
TEST(GlyphUnicode, ConsonantForms_AreTheBaseLetterWithItsSign) {
  const char* const signs[] = {"ி", "ீ", "்", "ூ", "ு"};
  const uint8_t offsets[] = {translit::kOffsetI, translit::kOffsetIi, translit::kOffsetPulli, translit::kOffsetUu,
                             translit::kOffsetU};
  for (uint8_t base : translit::kConsonantBaseGlyph) {
    const char* letter = translit::kTamilGlyphUnicode[base];
    ASSERT_NE(letter, nullptr) << int(base);
    for (int k = 0; k < 5; ++k) {
      const char* form = translit::kTamilGlyphUnicode[static_cast<uint8_t>(base + offsets[k])];
      ASSERT_NE(form, nullptr) << int(base) << " " << k;
      EXPECT_EQ(std::string(form), std::string(letter) + signs[k]) << int(base) << " " << k;
    }
  }
}

// Every glyph the composer can write for a letter, a sign or an old-style form depicts something.
TEST(GlyphUnicode, EveryComposedGlyph_HasAnEntry) {
  std::vector<uint8_t> glyphs(std::begin(translit::kVowelGlyph), std::end(translit::kVowelGlyph));
  glyphs.insert(glyphs.end(), std::begin(translit::kSpecialSignGlyph), std::end(translit::kSpecialSignGlyph));
  for (const translit::OldStyleForm& form : translit::kOldStyleForms) glyphs.push_back(form.glyph);
  for (const translit::VowelSign& sign : translit::kVowelSigns) {
    if (sign.before != translit::kNoGlyph) glyphs.push_back(sign.before);
    if (sign.after != translit::kNoGlyph && sign.after != translit::kExtraSignGlyph) glyphs.push_back(sign.after);
  }
  glyphs.push_back(translit::kAaythamGlyph);
  for (uint8_t g : glyphs) EXPECT_NE(translit::kTamilGlyphUnicode[g], nullptr) << int(g);
}

TEST(GlyphUnicode, RomanFont_IsCodePage437) {
  EXPECT_STREQ(translit::kRomanGlyphUnicode['A'], "A");
  EXPECT_STREQ(translit::kRomanGlyphUnicode[0x82], "é");
  EXPECT_STREQ(translit::kRomanGlyphUnicode[0xB0], "░");
  EXPECT_STREQ(translit::kRomanGlyphUnicode[0xE1], "ß");
  EXPECT_STREQ(translit::kRomanGlyphUnicode[0xFF], "\u00A0");
  for (int c = 0x20; c < 0x100; ++c) EXPECT_NE(translit::kRomanGlyphUnicode[c], nullptr) << c;
}

TEST(CodesToUnicode, SmallArea_WholeCharactersOnly) {
  const std::string full = to_unicode("kau sri");  // கௌ (6 bytes), space, ஸ்ரீ (12 bytes)
  ASSERT_EQ(full.size(), 19u);
  EXPECT_EQ(to_unicode("kau sri", 5), "");
  EXPECT_EQ(to_unicode("kau sri", 6), "கௌ");
  EXPECT_EQ(to_unicode("kau sri", 18), "கௌ ");
  EXPECT_EQ(to_unicode("kau sri", 19), full);
}

}  // namespace
