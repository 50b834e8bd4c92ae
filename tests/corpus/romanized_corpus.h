// A deterministic collection of Romanized Tamil text, paragraph by paragraph: CR LF lines, paragraphs separated
// by blank lines, verse-number lines that start paragraphs of their own, Roman passages, and words typed in
// several spellings of the same sound. The same seed always gives the same bytes, so the benchmark corpus files
// and the tests that compare fast paths with their references see the same kind of text.
#pragma once

#include <cstdint>
#include <string>

namespace corpus {

// Common words, typed as the scanner reads them (several spellings of the same sound on purpose).
constexpr const char* kWords[] = {
    "naan",     "n^aan",      "nNaan",      "avan",      "aval",      "avargaL",  "inggE",     "angE",
    "vaazhaip", "pazham",     "thamizh",    "thamiz",    "ulagam",    "uyir",     "maalai",    "kaalai",
    "iravu",    "pagal",      "vetri",      "vet_ri",    "thOlvi",    "aRam",     "poruL",     "inbam",
    "kaRka",    "kaRRa",      "nanRu",      "onru",      "iraNdu",    "moonRu",   "naangu",    "aindhu",
    "veedu",    "kadal",      "malai",      "aaRu",      "kuLam",     "maram",    "ilai",      "poo",
    "kaN",      "sevi",       "vaay",       "kai",       "kaal",      "thalai",   "neer",      "neruppu",
    "kaaRRu",   "vaanam",     "bhoomi",     "sooriyan",  "santhiran", "naaL",     "vaaram",    "maadham",
    "aaNdu",    "paadal",     "kavidhai",   "kadhai",    "puththagam","ezhuththu","sol",       "mozhi",
    "anbu",     "paasam",     "nattpu",     "uravu",     "thaay",     "thanthai", "magan",     "magaL",
    "oor",      "naadu",      "nagaram",    "kiraamam",  "vayal",     "nel",      "arisi",     "sORu",
    "irukkiradhu", "pOgiREn", "varugiREn",  "paarththEn","sonnaan",   "ezhudhinaaL","padiththaargaL","ketpaar",
    "Sri",      "@Om",        "@piLLaiyaar","@0",        "@5",        "jnaanam",  "shakthi",   "Hari",
};
constexpr const char* kRoman[] = {
    "\\etThe quick brown fox\\bt", "\\etsee page 12\\bt", "\\et(Madras, 1932)\\bt", "\\etISBN 81-7090\\bt",
};
constexpr uint32_t kWordCount = sizeof(kWords) / sizeof(kWords[0]);
constexpr uint32_t kRomanCount = sizeof(kRoman) / sizeof(kRoman[0]);

struct Lcg {
  uint64_t state;
  uint32_t next(uint32_t n) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<uint32_t>(state >> 33) % n;
  }
};

// Hands out the collection one paragraph at a time, with the blank line that ends it where there is one.
struct Generator {
  Lcg rng;
  uint32_t verse = 1;

  explicit Generator(uint64_t seed = 1) : rng{seed} {}

  void next_paragraph(std::string& para) {
    para.clear();
    const bool numbered = rng.next(4) == 0;
    if (numbered) para += std::to_string(verse++) + ". ";
    const uint32_t lines = 1 + rng.next(4);
    for (uint32_t l = 0; l < lines; ++l) {
      const uint32_t words = 3 + rng.next(6);
      for (uint32_t w = 0; w < words; ++w) {
        if (w) para += ' ';
        para += rng.next(40) == 0 ? kRoman[rng.next(kRomanCount)] : kWords[rng.next(kWordCount)];
      }
      para += rng.next(5) == 0 ? ".\r\n" : "\r\n";
    }
    // Numbered verses follow one another directly; other paragraphs end with a blank line.
    if (!numbered || rng.next(2) == 0) para += "\r\n";
  }
};

// The first `bytes` or more of the collection, whole paragraphs.
inline std::string make_text(uint64_t bytes, uint64_t seed = 1) {
  Generator g(seed);
  std::string text, para;
  while (text.size() < bytes) {
    g.next_paragraph(para);
    text += para;
  }
  return text;
}

}  // namespace corpus
