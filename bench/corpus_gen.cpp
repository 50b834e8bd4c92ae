// Writes the benchmark collection (see tests/corpus/romanized_corpus.h) to a file: at least SIZE_MB megabytes of
// whole paragraphs. The same size and seed always give the same bytes, so runs on different days compare.
//
// Usage: corpus_gen SIZE_MB OUT_FILE [SEED]
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "corpus/romanized_corpus.h"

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
  corpus::Generator generator(argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 1);
  std::string para;
  uint64_t written = 0;
  while (written < target) {
    generator.next_paragraph(para);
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
