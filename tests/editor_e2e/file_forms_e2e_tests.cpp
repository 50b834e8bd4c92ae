// Scripted runs of kirnu on files in forms other than its own Romanized CR LF (LF line ends, UTF-8): each is
// shown and edited as Romanized text and saved back in its own form, byte for byte when nothing was changed,
// with what was typed in that form.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "core/render/display.h"
#include "core/render/glyph_tables.h"
#include "core/render/text_layout.h"
#include "core/translit/composer.h"
#include "core/translit/scanner.h"
#include "editor_e2e/kirnu_run.h"
#include "render/screenshot_rows.h"
#include "host/png_file.h"

using kirnu_test::Folder;

namespace {

// Opens the file, types the keys after Enter, saves over it with F8 and leaves.
std::string saved_after(const std::string& bytes, const std::string& keys) {
  Folder f;
  f.write("t.txt", bytes);
  const auto run = f.kirnu("{Enter}" + keys + "{F8}{Enter}{Enter}{Esc}", {"t.txt", "VGA"});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  return f.read("t.txt");
}

// Whether the screenshot shows `romanized` in Tamil script in the upper window's first row and as typed in the
// lower window's first row (the cursor behind it, at the end of the line).
void expect_both_windows_show(const pc::Picture& p, const std::string& romanized) {
  auto d = std::make_unique<render::Display>();
  render::build_glyph_tables(d->glyphs);
  const auto* typed = reinterpret_cast<const uint8_t*>(romanized.c_str());
  const auto length = static_cast<uint16_t>(romanized.size());
  uint8_t codes[64];
  const uint16_t n = translit::romanized_to_codes(typed, length, codes, sizeof codes);
  translit::ComposerState state;
  uint8_t glyphs[64] = {};
  const uint16_t m = translit::codes_to_glyphs(state, codes, n, glyphs, sizeof glyphs - 1, false);
  const uint16_t upper = render::layout_glyphs(*d, glyphs, m, render::Font::kTamil, true);
  EXPECT_EQ(screenshot_test::row_mismatches(p, d->strip, upper, 0), 0) << "upper window, " << romanized;
  std::memset(d->strip.bytes, 0, sizeof d->strip.bytes);
  const uint16_t lower = render::layout_glyphs(*d, typed, length, render::Font::kRoman, false);
  EXPECT_EQ(screenshot_test::row_mismatches(p, d->strip, lower, 24 * 9), 0) << "lower window, " << romanized;
}

// `fits` opens and is saved unchanged; `over` passes the limit in the form the editor holds it in, so it is
// refused as any file past the limit and left as it was.
void expect_fits_and_over(const std::string& fits, const std::string& over) {
  Folder f;
  f.write("fits.txt", fits);
  f.write("over.txt", over);
  const auto opened = f.kirnu("{Enter}{F8}{Enter}{Enter}{Esc}", {"fits.txt", "VGA"});
  EXPECT_EQ(opened.exit_code, 0) << opened.out;
  EXPECT_EQ(f.read("fits.txt"), fits);
  const auto refused = f.kirnu("{Enter}{Esc}", {"over.txt", "VGA"});
  EXPECT_EQ(refused.exit_code, 8) << refused.err;
  EXPECT_NE(refused.out.find("Can not edit files larger than 65472 characters."), std::string::npos) << refused.out;
  EXPECT_EQ(f.read("over.txt"), over);
}

}  // namespace

// The limit holds for the text as the editor holds it, each line end two characters: an LF file of 65,472
// bytes or fewer can still pass it.
TEST(FileFormsE2E, LfFileWhoseCrLfFormPassesTheLimit_Refused) {
  std::string lines;
  while (lines.size() + 10 <= 40000) lines += "abcdefghi\n";  // 4,000 lines: 44,000 characters with CR LF
  expect_fits_and_over(lines + std::string(65472 - 4000 * 11 - 2, 'a') + "\n",   // 65,472 with CR LF
                       lines + std::string(65472 - 4000 * 11 - 1, 'a') + "\n");  // one more
}

TEST(FileFormsE2E, Utf8File_TamilAboveRomanizedBelow) {
  Folder f;
  f.write("t.txt", "தமிழ் நாடு\n");
  const auto run = f.kirnu("{Enter}{End}{shot t.png}{Esc}", {"t.txt", "VGA"});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  pc::Picture p;
  ASSERT_TRUE(host::read_png(f.file("t.png"), &p));
  expect_both_windows_show(p, "thamizh naadu");
}

TEST(FileFormsE2E, UnchangedSave_SameBytes) {
  const std::string kFiles[] = {
      "naan\navan\n",                                  // LF line ends
      "naan\n\navan",                                  // the last line without a line end
      "naan\n",                                        // one line
      "naan\r\navan\r\n",                              // the editor's own form
      "நான் வருகிறேன்\nதமிழ் உலகம்\n",                  // UTF-8, LF
      "\xEF\xBB\xBFநான்\r\nஅவன்\r\n",                 // UTF-8 with a byte order mark, CR LF
      "நான்\n\nஅவன்",                                  // UTF-8, the last line without a line end
      "நான்",                                           // UTF-8 without any line end
      "க\u0BC6\u0BBEடு கோடு\n",                        // ொ as two code points, ோ as two as well
      "கொடு க\u0BC6\u0BBEடு\n",                        // both forms of ொ in one text
      "The “quick” fox… தமிழ் 12 × ௧௨\n",             // Latin, characters kept as escapes, numerals
      "ஸ்ரீ க்ஷ ஃ ஞ்ச ங்க ந்த ன்ற நன்றி\n",              // clusters, the aaytham
  };
  for (const std::string& bytes : kFiles) EXPECT_EQ(saved_after(bytes, ""), bytes) << bytes;
}

TEST(FileFormsE2E, LfFile_WhatIsTypedKeepsLf) {
  struct Case {
    std::string bytes, keys, saved;
  };
  const Case kCases[] = {
      {"naan\navan\n", "vaa{Enter}", "vaa\nnaan\navan\n"},                  // a new line at the start
      {"naan\navan\n", "{Down}{End}{Enter}kal", "naan\navan\nkal\n"},       // a new last line
      {"naan\navan", "{Down}{End}{Enter}kal", "naan\navan\nkal"},           // still no final line end
      {"naan\navan\n", "{Down}{Backspace}", "naanavan\n"},                  // lines joined
  };
  for (const Case& c : kCases) EXPECT_EQ(saved_after(c.bytes, c.keys), c.saved) << c.keys;
}

TEST(FileFormsE2E, Utf8File_WhatIsTypedIsSavedAsItsTamil) {
  struct Case {
    std::string bytes, keys, saved;
  };
  const Case kCases[] = {
      {"நான் வருகிறேன்\n", "avan ", "அவன் நான் வருகிறேன்\n"},
      {"நான்\r\n", "{End}{Enter}thamizh", "நான்\r\nதமிழ்\r\n"},         // CR LF kept for the new line
      {"\xEF\xBB\xBFநான்\n", "{End} kal", "\xEF\xBB\xBFநான் கல்\n"},    // the byte order mark kept
      {"நான்", "{End}{Enter}avan", "நான்\nஅவன்"},                      // LF for a file without line ends
  };
  for (const Case& c : kCases) EXPECT_EQ(saved_after(c.bytes, c.keys), c.saved) << c.keys;
}

// The limit holds for the Romanized form: a UTF-8 file of more than 65,472 bytes opens when its Romanized form
// fits.
TEST(FileFormsE2E, Utf8File_LimitCountsItsRomanizedForm) {
  std::string fits, over;
  for (int k = 0; k < 20000; ++k) fits += "அ ";  // 80,000 bytes, 40,000 characters in Romanized form
  for (int k = 0; k < 33000; ++k) over += "அ ";  // 66,000 characters in Romanized form
  expect_fits_and_over(fits + "\n", over + "\n");
}

// Bytes that are not UTF-8 throughout, or UTF-8 without Tamil, are Romanized text as before.
TEST(FileFormsE2E, NotUtf8Tamil_ReadAsRomanized) {
  const std::string kFiles[] = {
      "naan \xB5x\r\n",                  // a Roman-passage byte of the font, not UTF-8
      "நான் \xFF\r\n",                    // UTF-8 Tamil and one byte that is not UTF-8
      "caf\xC3\xA9\r\n",                 // UTF-8 without Tamil
  };
  for (const std::string& bytes : kFiles) {
    EXPECT_EQ(saved_after(bytes, "a"), "a" + bytes) << bytes;
  }
}

// The form goes with the text: F3 to a name that does not exist keeps the text under that name, and saving it
// writes it in the form it was opened in; F3 to a Romanized file takes that file's form.
TEST(FileFormsE2E, F3_FormGoesWithTheText) {
  Folder f;
  f.write("first.txt", "நான்\n");
  f.write("roman.txt", "naan\r\n");
  const auto to_new = f.kirnu("{Enter}{F3}{Esc}second.txt{Enter}{F8}{Enter}{Esc}", {"first.txt", "VGA"});
  EXPECT_EQ(to_new.exit_code, 0) << to_new.err;
  EXPECT_EQ(f.read("second.txt"), "நான்\n");
  const auto to_roman = f.kirnu("{Enter}{F3}{Esc}roman.txt{Enter}{End} avan{F8}{Enter}{Enter}{Esc}", {"first.txt", "VGA"});
  EXPECT_EQ(to_roman.exit_code, 0) << to_roman.err;
  EXPECT_EQ(f.read("roman.txt"), "naan avan\r\n");
  EXPECT_EQ(f.read("first.txt"), "நான்\n");
}
