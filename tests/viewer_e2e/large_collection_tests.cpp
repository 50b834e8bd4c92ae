// A generated 50 MB collection of five files searched end to end by the real program, against a slow
// reference of this test's own: a byte-at-a-time paragraph reader and a plain search over the scanner's codes.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "core/translit/scanner.h"
#include "viewer_e2e/velormi_run.h"

namespace {

constexpr const char* kWords[] = {"naan", "n^aan", "avan", "aval", "thamizh", "ulagam", "kal", "kalai", "vetri",
                                  "kadal", "malai", "veedu", "anbu", "\\etroman words\\bt", "nNaan", "ithu"};

struct Lcg {
  uint64_t state = 12345;
  uint32_t next(uint32_t n) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<uint32_t>(state >> 33) % n;
  }
};

// Paragraphs of one to four lines, some starting with a verse number, most ended by a blank line, now and then
// two or three blank lines, and a few very long lines that the reader has to cut.
std::string generate(Lcg& r, size_t bytes) {
  std::string out;
  while (out.size() < bytes) {
    const uint32_t kind = r.next(1000);
    if (kind == 0) {
      out += std::string(13000 + r.next(3000), 'a') + "\r\n\r\n";
      continue;
    }
    const uint32_t lines = 1 + r.next(4);
    for (uint32_t l = 0; l < lines; ++l) {
      if (l == 0 && r.next(7) == 0) out += std::to_string(r.next(50)) + "." + std::to_string(r.next(9)) + " ";
      const uint32_t words = 3 + r.next(8);
      for (uint32_t w = 0; w < words; ++w) {
        if (w) out += ' ';
        out += kWords[r.next(sizeof kWords / sizeof kWords[0])];
      }
      out += "\r\n";
    }
    const uint32_t blanks = r.next(10);
    out += blanks < 7 ? "\r\n" : blanks < 8 ? "\r\n\r\n" : blanks < 9 ? "\r\n\r\n\r\n" : "";
  }
  return out;
}

// The paragraph rules one byte at a time.
std::vector<std::string> reference_paragraphs(const std::string& file) {
  std::vector<std::string> texts;
  size_t pos = 0;
  while (pos < file.size()) {
    std::string p;
    size_t count = 0;
    for (;;) {
      if (pos >= file.size()) break;
      const char b = file[pos++];
      p += b;
      ++count;
      if (count == 12800) {
        // Before the last CR that is not the first byte; else after the last space or LF; else at the limit.
        size_t cut = p.rfind('\r');
        if (cut == 0 || cut == std::string::npos) {
          cut = p.find_last_of(" \n");
          cut = cut == std::string::npos ? 12800 : cut + 1;
        }
        pos -= 12800 - cut;
        p.resize(cut);
        break;
      }
      if (b != '\n') continue;
      if (count > 3 && p.compare(count - 4, 4, "\r\n\r\n") == 0) {
        p.resize(count - 2);
        break;
      }
      if (pos >= file.size() || (file[pos] >= '0' && file[pos] <= '9')) break;
    }
    texts.push_back(p);
  }
  return texts;
}

std::string codes_of(const std::string& text) {
  std::vector<uint8_t> out(3 * text.size() + 2);
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  uint16_t n = translit::romanized_to_codes(bytes, static_cast<uint16_t>(text.size()),
                                            static_cast<uint32_t>(text.size()), out.data(),
                                            static_cast<uint16_t>(out.size() - 1));
  return std::string(reinterpret_cast<const char*>(out.data()), n);
}

TEST(LargeCollection, FiftyMegabytes_CountsAsTheReference) {
  host_test::TestFolder folder;
  Lcg r;
  std::string list;
  uint64_t paragraphs = 0, matches = 0, stored_bytes = 0;
  // "kal" ends in a consonant: the pattern is its codes without the final pulli.
  std::string pattern = codes_of("kal");
  ASSERT_EQ(pattern.back(), 'z');
  pattern.pop_back();
  for (int f = 0; f < 5; ++f) {
    const std::string name = "PART" + std::to_string(f) + ".TXT";
    const std::string file = generate(r, 10u << 20);
    std::ofstream(name, std::ios::binary) << file;
    list += name + (f % 2 ? "\r\n" : " ");
    for (const std::string& p : reference_paragraphs(file)) {
      ++paragraphs;
      const std::string codes = codes_of(p);
      if (!codes.empty() && codes.find(pattern) != std::string::npos) {
        ++matches;
        stored_bytes += p.size() + 2;
      }
    }
  }
  host_test::write_file("ALL.LST", list);
  host_test::Outcome run = viewer_e2e::velormi("kal{Enter}{ahead}{Esc}OUT.SEL{Enter}{Esc}", {"@ALL.LST", "VGA"});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find(viewer_e2e::counts_line(paragraphs, "kal", matches)), std::string::npos)
      << run.out << "\nexpected " << paragraphs << " paragraphs, " << matches << " matches";
  EXPECT_EQ(std::filesystem::file_size("out.sel"), stored_bytes);
}

}  // namespace
