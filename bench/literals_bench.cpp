// What a search pass pays before its first paragraph: the derivation of the necessary literals of a search
// (spellings.h) and the making of the prefilter (its literal sieve), for a list of typed searches in each mode,
// with the literal and group counts. Given a Romanized CR LF collection, it also counts the paragraphs that pass the
// prefilter and those that match exactly (every paragraph converted), so that selectivity can be compared.
//
// Usage: literals_bench [--corpus FILE [--exact]] [--modes all] [--runs N] [--show] [PHRASE ...]
//        (default: a list of short and long searches, the anywhere mode, 20 runs; times are the best run)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/search/match.h"
#include "core/search/paragraph.h"
#include "core/search/paragraph_codes.h"
#include "core/search/prefilter.h"
#include "core/search/spellings.h"
#include "core/translit/scanner.h"

namespace {

using Clock = std::chrono::steady_clock;

const char* const kDefaultPhrases[] = {
    "naan thamizh", "adhirshdavasam", "thamizh", "pazham", "agam", "vaNakkam", "irukkiradhu",
    // long typed searches: phrases, repeated letters, markup, "@" words, digits, a pulli at either end
    "naan thamizh naattil pirandhavan enRu sonnaan",
    "avan sonnaan enRu ellaarum kEttaargaL appoodhu",
    "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
    "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn",
    "\\etsee the house\\bt naan thamizh \\etand more\\bt",
    "@Om @piLLaiyaar @Sri raamajeyam 1234 thamizh",
    "12.34 56 789 0123 thamizh naadu 2026",
    "kthamizh naadu vaazhga", "thamizh naadu vaazhgak",
    "ngnychNnmyrlvzhLRn ngnychNnmyrlvzhLRn ngnych",
};

constexpr const char* kModeNames[] = {"number", "beginning", "anywhere", "at end"};

// The resident memory of this process, in KB.
long resident_kb() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * 4;
}

double since(Clock::time_point start) {
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// The pattern as the search prompt makes it from what was typed.
search::CodeSpan pattern_of(const std::string& typed, search::SearchMode mode, std::vector<uint8_t>& codes) {
  if (mode == search::SearchMode::kNumber) {
    codes.assign(typed.begin(), typed.end());
    return search::CodeSpan{codes.data(), codes.size()};
  }
  codes.resize(3 * typed.size() + 8);
  const uint16_t n = translit::romanized_to_codes(reinterpret_cast<const uint8_t*>(typed.data()),
                                                  static_cast<uint16_t>(typed.size()),
                                                  static_cast<uint32_t>(typed.size()), codes.data(),
                                                  static_cast<uint16_t>(codes.size() - 1));
  return search::search_pattern(codes.data(), n, mode);
}

// A collection's paragraphs, split as the read-ahead splits them.
struct Collection {
  std::string bytes;
  std::vector<uint32_t> starts, lengths;

  explicit Collection(const char* path) {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    std::vector<uint32_t> s(8193), t(8192);
    for (size_t at = 0; at < bytes.size();) {
      const uint32_t available = static_cast<uint32_t>(std::min<size_t>(bytes.size() - at, 1u << 20));
      const bool end = at + available == bytes.size();
      const uint32_t n = search::split_paragraphs(data + at, available, end, search::LineEnds::kCrLf, 8192,
                                                  s.data(), t.data());
      for (uint32_t k = 0; k < n; ++k) {
        starts.push_back(static_cast<uint32_t>(at + s[k]));
        lengths.push_back(t[k]);
      }
      if (n == 0) break;
      at += s[n];
    }
  }
};

// Paragraphs that pass the prefilter, and paragraphs that match exactly (or -1 when not counted).
void count(const Collection& c, const search::Prefilter& filter, search::SearchMode mode, search::CodeSpan pattern,
           bool exact, long& passed, long& matched) {
  const auto* data = reinterpret_cast<const uint8_t*>(c.bytes.data());
  std::vector<uint8_t> marked(8192, 1), codes(search::kCodeBufferBytes);
  std::vector<uint16_t> settled(8192);
  passed = 0;
  matched = exact ? 0 : -1;
  for (size_t first = 0; first < c.starts.size(); first += 8192) {
    const uint32_t n = static_cast<uint32_t>(std::min<size_t>(8192, c.starts.size() - first));
    if (filter.active()) {
      filter.mark(data, &c.starts[first], &c.lengths[first], n, marked.data(), settled.data());
    }
    for (uint32_t k = 0; k < n; ++k) {
      passed += marked[k];
      if (!exact) continue;
      const uint32_t m = search::convert_bytes(data + c.starts[first + k], c.lengths[first + k],
                                               search::InputFormat::kRomanized, codes.data());
      const bool match = search::codes_match(mode, search::CodeSpan{codes.data(), m}, pattern);
      matched += match;
      if (match && !marked[k]) std::printf("  MISSED by the prefilter: paragraph %zu\n", first + k);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const char* corpus_path = nullptr;
  bool all_modes = false, exact = false, show = false;
  int runs = 20;
  std::vector<std::string> phrases;
  for (int k = 1; k < argc; ++k) {
    if (!std::strcmp(argv[k], "--corpus") && k + 1 < argc) {
      corpus_path = argv[++k];
    } else if (!std::strcmp(argv[k], "--modes") && k + 1 < argc) {
      all_modes = !std::strcmp(argv[++k], "all");
    } else if (!std::strcmp(argv[k], "--runs") && k + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++k]));
    } else if (!std::strcmp(argv[k], "--show")) {
      show = true;
    } else if (!std::strcmp(argv[k], "--exact")) {
      exact = true;
    } else {
      phrases.emplace_back(argv[k]);
    }
  }
  if (phrases.empty()) phrases.assign(std::begin(kDefaultPhrases), std::end(kDefaultPhrases));

  // The first call builds the tables every later one uses: a pass pays it once.
  const long before = resident_kb();
  const Clock::time_point first = Clock::now();
  search::necessary_literals(search::CodeSpan{});
  std::printf("tables: %.0f us, %ld KB resident\n", since(first), resident_kb() - before);

  std::vector<Collection> collection;
  if (corpus_path != nullptr) collection.emplace_back(corpus_path);
  if (!collection.empty()) std::printf("collection: %zu paragraphs\n", collection[0].starts.size());
  std::printf("%-10s %6s %10s %10s %8s %6s %10s %10s  %s\n", "mode", "codes", "derive us", "make us", "literals",
              "groups", "passed", "matched", "search");
  for (const std::string& typed : phrases) {
    for (int m = all_modes ? 0 : 2; m <= (all_modes ? 3 : 2); ++m) {
      const auto mode = static_cast<search::SearchMode>(m);
      std::vector<uint8_t> codes;
      const search::CodeSpan pattern = pattern_of(typed, mode, codes);
      double derive = 1e30, whole = 1e30;
      size_t literals = 0, groups = 0;
      for (int r = 0; r < runs; ++r) {
        Clock::time_point start = Clock::now();
        const std::vector<search::LiteralGroup> found = search::necessary_literals(pattern);
        derive = std::min(derive, since(start));
        groups = found.size();
        literals = 0;
        for (const search::LiteralGroup& g : found) literals += g.size();
        start = Clock::now();
        const search::Prefilter filter(pattern, search::InputFormat::kRomanized);
        whole = std::min(whole, since(start));
      }
      long passed = -1, matched = -1;
      if (!collection.empty()) {
        const search::Prefilter filter(pattern, search::InputFormat::kRomanized);
        count(collection[0], filter, mode, pattern, exact, passed, matched);
      }
      std::printf("%-10s %6zu %10.0f %10.0f %8zu %6zu %10ld %10ld  %s\n", kModeNames[m], pattern.count, derive,
                  std::max(0.0, whole - derive), literals, groups, passed, matched, typed.c_str());
      if (!show) continue;
      for (const search::LiteralGroup& g : search::necessary_literals(pattern)) {
        std::printf("  group:");
        for (const std::string& literal : g) std::printf(" [%s]", literal.c_str());
        std::printf("\n");
      }
    }
  }
  return 0;
}
