// Whole texts between UTF-8 and Romanized Tamil: a table of Tamil text of our own goes to Romanized and back byte
// for byte, with the spellings it gets where they matter; every unit that codes_to_unicode writes decodes back to
// its codes; invalid UTF-8 is refused at its offset; the UTF-8 Tamil test and the recorded form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/encodings/encodings.h"
#include "core/encodings/utf8.h"
#include "core/translit/codes.h"
#include "core/translit/unicode.h"

namespace {

const uint8_t* bytes(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

std::string to_romanized(const std::string& text, encodings::UnicodeForm* form_out = nullptr) {
  const encodings::UnicodeForm form = encodings::unicode_form_of(bytes(text), text.size());
  if (form_out != nullptr) *form_out = form;
  std::string romanized;
  const encodings::Utf8Result result = encodings::unicode_to_romanized(bytes(text), text.size(), form, romanized);
  EXPECT_TRUE(result.valid) << text;
  return romanized;
}

std::string to_unicode(const std::string& romanized, const encodings::UnicodeForm& form = {}) {
  std::string unicode;
  encodings::romanized_to_unicode(bytes(romanized), romanized.size(), form, unicode);
  return unicode;
}

// Converts to Romanized and back; returns the Romanized form.
std::string round_trip(const std::string& text) {
  encodings::UnicodeForm form;
  const std::string romanized = to_romanized(text, &form);
  EXPECT_EQ(to_unicode(romanized, form), text) << "via \"" << romanized << "\"";
  return romanized;
}

struct Case {
  const char* note;
  std::string unicode;
  std::string romanized;  // empty: any spelling that comes back
};

TEST(UnicodeText, Table_RoundTripsByteForByte) {
  const Case kCases[] = {
      // note                         unicode                                romanized
      {"words",                       "நான் வாழைப் பழம் தமிழ்",              "naan vaazhaip pazham thamizh"},
      {"word-initial and inner n",    "நன்னன் நந்தன் அநேகம் நீர்",           "nannan nandhan anNEgam neer"},
      {"na after a break of words",   "ஆ.நா ௧னா",                           "aa.naa @1Nnaa"},
      {"clusters",                    "பந்து கன்று சங்கு கொஞ்சம் பண்டம்",    "pandhu kanRu sangu koncham pandam"},
      {"clusters that need a cut",    "பின்கு கிரான் அவர்கள் ன்க",           "pin_ku ki_raan avargaL Nnga"},
      {"nga and nya alone",           "ங ஞ ஙா ஞா",                          "NGa NYa NGaa NYaa"},
      {"nya with ja and with cha",    "ஞ்ஜ ஞ்ச",                            "NYja ncha"},
      {"three dead consonants",       "க்க்க் ஸ்ட்ர",                        ""},
      {"r and a dead stop at line ends", "ர்ச் ர்ச்\nர்ச்",                 "rch rch_\nrch_"},  // "rch" would keep ர்ச்ச்
      {"dead, space, aaytham, dead",  "க் ஃக் ",                            "k _qk "},  // looks across the space
      {"aaytham",                     "அஃது எஃகு க்ஃ",                       "aqdhu eqgu k_q"},
      {"grantha",                     "ஜ ஷ ஸ ஹ க்ஷ ஶ ஸ்ரீ க்ஷேத்திரம்",        "ja sha Sa Ha ksha @sa sri kshEththiram"},
      {"numerals and signs",          "௦௧௨௩௪௫௬௭௮௯ ௴ ௵ ௸ ௐ",                 "@0@1@2@3@4@5@6@7@8@9 @maadham @varudam @mElpadi @Om"},
      {"vowels in a row",             "அஆஇஈ கைஉ",                           "a_aai_ee kaiu"},
      {"Latin words",                 "Tamil தமிழ், text 2024.",             "\\etTamil\\bt thamizh, \\ettext 2024.\\bt"},
      {"code page 437",               "café naïve ½° தமிழ்",                 "\\etcaf\x82 na\x8Bve \xAB\xF8\\bt thamizh"},
      {"escapes",                     "நான்… “இது” — 3×4",                  "naan\\et<U+2026> <U+201C>\\btidhu\\et<U+201D> <U+2014> 3<U+00D7>4\\bt"},
      {"zero-width joiners",          "க்\u200Cஷ க\u200D",                   "k\\et<U+200C>\\btsha ka\\et<U+200D>\\bt"},
      {"astral and NUL",              std::string("😀 \0 x", 8),             "\\et<U+1F600> <U+0000> x\\bt"},
      {"markup typed as text",        "\\bt _ @s ^ <U+2026> \\",             "\\et<U+005C>bt _ @s ^ <U+003C>U+2026> <U+005C>\\bt"},
      {"markup beside Tamil",         "ன^ க@1 _க",                           ""},
      {"signs without a consonant",   "ா கி் ௗ ஂ",                           "\\et<U+0BBE>\\bt ki\\et<U+0BCD> <U+0BD7> <U+0B82>\\bt"},
      {"controls, tab, DEL",          "அ\tஆ\x01\x7F",                        "a\taa\x01\\et\x7F\\bt"},
      {"LF lines",                    "ஒன்று\nஇரண்டு\n\nமூன்று",              "onRu\nirandu\n\nmoonRu"},
      {"CR LF, lone CR, no last end", "ஒன்று\r\nEnglish\r\n\r\nஇ\rஈ",         "onRu\r\n\\etEnglish\\bt\r\n\r\ni\ree"},
      {"split vowel signs",           "க\u0BC6\u0BBE க\u0BC7\u0BBE க\u0BC6\u0BD7 \u0B92\u0BD7", "ko kO kow ow"},
      {"joined vowel signs",          "க\u0BCA க\u0BCB க\u0BCC \u0B94",  "ko kO kow ow"},
      {"mixed forms: the minority",   "க\u0BCA க\u0BC6\u0BBE க\u0BCA",   "ko ka\\et<U+0BC6><U+0BBE>\\bt ko"},
      {"mixed forms, split more",     "\u0B94 \u0B92\u0BD7 \u0B92\u0BD7", "\\et<U+0B94>\\bt ow ow"},
      {"byte order mark",             "\xEF\xBB\xBFநான்\n",                  "naan\n"},
      {"byte order mark later",       "நான்\xEF\xBB\xBF",                    "naan\\et<U+FEFF>\\bt"},
  };
  for (const Case& c : kCases) {
    const std::string romanized = round_trip(c.unicode);
    if (!c.romanized.empty()) {
      EXPECT_EQ(romanized, c.romanized) << c.note;
    }
  }
}

// Every consonant with every sign and alone, after a vowel, after a consonant and at the start of a word.
TEST(UnicodeText, EveryConsonantWithEverySign_RoundTrips) {
  const char* const consonants[] = {"க", "ங", "ச", "ஞ", "ட", "ண", "த", "ந", "ப", "ம", "ய", "ர",
                                    "ல", "வ", "ழ", "ள", "ற", "ன", "ஶ", "ஷ", "ஸ", "ஹ", "ஜ", "க்ஷ"};
  const char* const signs[] = {"", "ா", "ி", "ீ", "ு", "ூ", "ெ", "ே", "ை", "ொ", "ோ", "ௌ", "்"};
  std::string text;
  for (const char* before : consonants) {
    for (const char* c : consonants) {
      for (const char* s : signs) text += std::string(c) + s + "அ" + before + "்" + c + s + " ";
    }
    text += "\n";
  }
  round_trip(text);
}

// Random text mostly of the Tamil block (assigned or not), with ASCII, Latin, joiners, line ends and
// astral characters between: every text comes back byte for byte.
TEST(UnicodeText, RandomTamilHeavyTexts_RoundTrip) {
  uint64_t state = 11;
  const auto next = [&](uint32_t n) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<uint32_t>(state >> 33) % n;
  };
  const uint32_t others[] = {' ', ' ', '\n', '\r', 'a', 'n', 'k', '_', '@', '^', '\\', '<', 'U', '+', '1', '>',
                             0xE9, 0xD7, 0x200C, 0x200D, 0x2026, 0xFEFF, 0x1F600, 0x7F, 0x00};
  for (int t = 0; t < 3000; ++t) {
    std::string text;
    const uint32_t length = 1 + next(24);
    for (uint32_t k = 0; k < length; ++k) {
      const uint32_t cp = next(4) != 0 ? 0x0B80 + next(0x80) : others[next(std::size(others))];
      encodings::append_utf8(text, cp);
    }
    round_trip(text);
    if (testing::Test::HasFailure()) break;
  }
}

// Each unit codes_to_unicode writes (a consonant with each vowel code, a vowel, the aaytham, a numeral or sign)
// reads back as the same codes.
TEST(Utf8ToCodes, EveryUnitCodesToUnicodeWrites_ReadsBackAsItsCodes) {
  std::vector<std::string> units;
  for (uint8_t c = translit::kFirstConsonant; c <= translit::kLastConsonant; ++c) {
    for (uint8_t v = translit::kVowelA; v <= translit::kPulli; ++v) units.push_back({char(c), char(v)});
  }
  for (uint8_t v = translit::kVowelA; v <= translit::kPulli; ++v) units.push_back({char(v)});
  for (uint8_t s = 0xA0; s <= 0xAF; ++s) {
    if (s != 0xAA) units.push_back({char(s)});  // the pillaiyaar suzhi is written உ, which reads as the vowel
  }
  for (const std::string& unit : units) {
    translit::ComposerState state;
    char text[64];
    const uint32_t n = translit::codes_to_unicode(state, bytes(unit), static_cast<uint16_t>(unit.size()), text,
                                                  sizeof text);
    std::string codes;
    ASSERT_TRUE(encodings::utf8_to_codes(reinterpret_cast<const uint8_t*>(text), n, {}, codes).valid);
    EXPECT_EQ(codes, unit) << std::string(text, n);
  }
}

TEST(Utf8ToCodes, BothVowelForms_AreTheSameLetters) {
  const std::string joined_text = "க\u0BCA \u0B94", split_text = "க\u0BC6\u0BBE \u0B92\u0BD7";
  std::string joined, split;
  encodings::utf8_to_codes(bytes(joined_text), joined_text.size(), {}, joined);
  encodings::utf8_to_codes(bytes(split_text), split_text.size(), {}, split);
  EXPECT_EQ(joined, "Aw y");
  EXPECT_EQ(split, joined);
}

TEST(UnicodeText, InvalidUtf8_IsRefusedAtItsOffset) {
  struct Bad {
    std::string text;
    size_t offset;
  };
  const Bad kBad[] = {
      {"\x80", 0},                       // a continuation byte alone
      {"நா\xFF", 6},                     // a byte that never starts a sequence
      {"a\xC0\x80", 1},                  // an overlong NUL
      {"\xED\xA0\x80", 0},               // a surrogate
      {"\xF4\x90\x80\x80", 0},           // above U+10FFFF
      {"நான்\nதமிழ\xE0\xAE", 25},        // cut short at the end, on the second line
  };
  for (const Bad& b : kBad) {
    std::string romanized;
    const encodings::Utf8Result r = encodings::unicode_to_romanized(bytes(b.text), b.text.size(), {}, romanized);
    EXPECT_FALSE(r.valid) << b.offset;
    EXPECT_EQ(r.error_offset, b.offset);
  }
  std::string romanized;
  const std::string two_lines = "நான்\n\xFF\n";
  encodings::unicode_to_romanized(bytes(two_lines), two_lines.size(), {}, romanized);
  EXPECT_EQ(romanized, "naan\n");  // the lines before the one with the fault
}

TEST(UnicodeText, HoldsUtf8Tamil) {
  struct Probe {
    std::string bytes;
    bool tamil;
  };
  const Probe kProbes[] = {
      {"நான்", true},
      {"\xEF\xBB\xBFநான்", true},      // a byte order mark first
      {"abc நா\xE0\xAE", true},         // the start of a file, cut in a character
      {"naan thamizh\r\n", false},      // Romanized: ASCII only
      {"\xEF\xBB\xBF" "abc", false},    // UTF-8 without Tamil
      {"café", false},
      {"நான் \x82", false},             // not UTF-8 throughout (a code page 437 byte)
      {"\xE0\xAE", false},              // nothing but a cut character
      {"naan thamizh varuvEn\r\n\r\nநான்", true},       // Tamil after ASCII runs of eight bytes and more
      {"நான் naan thamizh varuvEn \x82", false},          // a bad byte after a long ASCII run
      {"naan thamizh varuvE\xE0\xAE", false},            // a long ASCII run, then a cut character alone
      {"", false},
  };
  for (const Probe& p : kProbes) {
    EXPECT_EQ(encodings::holds_utf8_tamil(bytes(p.bytes), p.bytes.size()), p.tamil) << p.bytes;
  }
}

TEST(UnicodeText, FormOfText_RecordsTheMarkAndTheMajority) {
  const std::string split_more = "க\u0BCA க\u0BC7\u0BBE க\u0BC6\u0BBE";
  const std::string tie = "க\u0BCA க\u0BC6\u0BBE";
  EXPECT_EQ(encodings::unicode_form_of(bytes(split_more), split_more.size()).vowel_signs,
            encodings::VowelSigns::kSplit);
  EXPECT_EQ(encodings::unicode_form_of(bytes(tie), tie.size()).vowel_signs, encodings::VowelSigns::kJoined);
  EXPECT_TRUE(encodings::unicode_form_of(bytes(std::string("\xEF\xBB\xBF")), 3).byte_order_mark);
  EXPECT_FALSE(encodings::unicode_form_of(bytes(tie), tie.size()).byte_order_mark);
}

// Romanized text as a person types it: each line from a Tamil passage, escapes read in Roman passages only.
TEST(UnicodeText, TypedRomanized_ToUnicode) {
  encodings::UnicodeForm split;
  split.vowel_signs = encodings::VowelSigns::kSplit;
  EXPECT_EQ(to_unicode("naan\\et<U+2026> <U+00D7>"), "நான்… ×");
  EXPECT_EQ(to_unicode("naan <U+2026>"), "நான் <ஊ+2026>");  // outside a Roman passage it is text
  EXPECT_EQ(to_unicode("\\etabc\nnaan"), "abc\nநான்");  // a Roman passage ends with its line
  EXPECT_EQ(to_unicode("kodu kau", split), "க\u0BC6\u0BBEடு க\u0BC6\u0BD7");
  split.byte_order_mark = true;
  EXPECT_EQ(to_unicode("a", split), "\xEF\xBB\xBFஅ");
}

}  // namespace
