// Writes a deterministic collection of Romanized Tamil text for the benchmarks: CR LF lines, paragraphs
// separated by blank lines, verse-number lines that start paragraphs of their own, and Roman passages.
// The same size and seed always give the same bytes, so runs on different days compare.
//
// Usage: corpus_gen SIZE_MB OUT_FILE [SEED]
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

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
constexpr int kWordCount = sizeof(kWords) / sizeof(kWords[0]);
constexpr int kRomanCount = sizeof(kRoman) / sizeof(kRoman[0]);

struct Lcg {
  uint64_t state;
  uint32_t next(uint32_t n) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<uint32_t>(state >> 33) % n;
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: corpus_gen SIZE_MB OUT_FILE [SEED]\n");
    return 2;
  }
  const uint64_t target = static_cast<uint64_t>(std::strtoull(argv[1], nullptr, 10)) << 20;
  FILE* out = std::fopen(argv[2], "wb");
  if (!out) {
    std::perror(argv[2]);
    return 2;
  }
  Lcg rng{argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 1};
  std::string para;
  uint64_t written = 0;
  uint32_t verse = 1;
  while (written < target) {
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
    if (std::fwrite(para.data(), 1, para.size(), out) != para.size()) {
      std::perror(argv[2]);
      return 2;
    }
    written += para.size();
  }
  if (std::fclose(out) != 0) {
    std::perror(argv[2]);
    return 2;
  }
  return 0;
}
