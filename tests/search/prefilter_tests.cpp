// The prefilter against the exact path: a paragraph whose codes match is never ruled out, in any mode, whatever
// spelling, passage or markup gives its codes; and a paragraph that holds no spelling of the search is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "core/encodings/romanized_scan.h"
#include "core/search/input_stream.h"
#include "core/search/match.h"
#include "core/search/match_rule.h"
#include "core/search/paragraph_codes.h"
#include "core/search/prefilter.h"
#include "core/search/read_ahead.h"
#include "core/search/spellings.h"
#include "core/translit/scanner.h"
#include "corpus/romanized_corpus.h"
#include "search/memory_files.h"

namespace {

using search::SearchMode;

constexpr SearchMode kModes[] = {SearchMode::kNumber, SearchMode::kBeginning, SearchMode::kAnywhere,
                                 SearchMode::kAtEnd};

// The pattern as the search prompt makes it from what was typed.
search::CodeSpan pattern_of(const std::string& typed, SearchMode mode, std::vector<uint8_t>& codes) {
  if (mode == SearchMode::kNumber) {
    codes.assign(typed.begin(), typed.end());
    return search::CodeSpan{codes.data(), codes.size()};
  }
  codes.resize(256);
  const uint16_t n = translit::romanized_to_codes(reinterpret_cast<const uint8_t*>(typed.data()),
                                                  static_cast<uint16_t>(typed.size()),
                                                  static_cast<uint32_t>(typed.size()), codes.data(), 255);
  return search::search_pattern(codes.data(), n, mode);
}

bool exact_match(const std::string& paragraph, SearchMode mode, search::CodeSpan pattern) {
  std::vector<uint8_t> codes(search::kCodeBufferBytes);
  const uint32_t n = search::convert_bytes(reinterpret_cast<const uint8_t*>(paragraph.data()),
                                           static_cast<uint32_t>(paragraph.size()),
                                           search::InputFormat::kRomanized, codes.data());
  return search::codes_match(mode, search::CodeSpan{codes.data(), n}, pattern);
}

// The paragraphs laid out one after another with a line end between, marked in one run as a batch is; where
// each candidate settled into `settled`, when given.
std::vector<uint8_t> candidates(const search::Prefilter& filter, const std::vector<std::string>& paragraphs,
                                std::vector<uint16_t>* settled = nullptr) {
  std::string area;
  std::vector<uint32_t> starts, lengths;
  for (const std::string& p : paragraphs) {
    starts.push_back(static_cast<uint32_t>(area.size()));
    lengths.push_back(static_cast<uint32_t>(p.size()));
    area += p + "\r\n\r\n";
  }
  std::vector<uint8_t> marked(paragraphs.size());
  std::vector<uint16_t> own_settled;
  if (settled == nullptr) settled = &own_settled;
  settled->assign(paragraphs.size(), 0);
  filter.mark(reinterpret_cast<const uint8_t*>(area.data()), starts.data(), lengths.data(),
              static_cast<uint32_t>(paragraphs.size()), marked.data(), settled->data());
  return marked;
}

// Paragraphs of words, markup, passages, escapes, breaks, capitals and runs of consonants.
std::vector<std::string> random_paragraphs(corpus::Lcg& rng, int count) {
  const std::vector<std::string> pieces = {
      "naan", "n^aan", "nNaan", "thamizh", "THamiz", "pazham", "Pazham", "vaNakkam", "kkk", "kkkk", "rkk", "ngk",
      "\\et", "\\bt", "\\(ROMAN)", "\\(TAMIL)", "\\rm", "\\old", "\\NEW", "\\x", "\xb5", "\xb4", "\xb3", "_", " ",
      "@Om", "Sri", "shri", "giraan", "kiradhu", "nych", "zh", "Lh", "12", ". ", "ai", "au", "ea", "GnJpO"};
  std::vector<std::string> paragraphs;
  for (int k = 0; k < count; ++k) {
    std::string p;
    const uint32_t n = 1 + rng.next(12);
    for (uint32_t j = 0; j < n; ++j) p += pieces[rng.next(static_cast<uint32_t>(pieces.size()))];
    paragraphs.push_back(p);
  }
  return paragraphs;
}

struct SpellingCase {
  const char* typed;
  SearchMode mode;
  const char* paragraph;
  bool matches;  // by the exact path
};

// Paragraphs that reach the search's codes by another spelling, or by markup that changes how bytes are read.
constexpr SpellingCase kSpellingCases[] = {
    // typed          mode                     paragraph                                   matches
    {"thamizh",      SearchMode::kAnywhere,  "enga THamiz naadu",                         true},   // capitals, z
    {"thamizh",      SearchMode::kAnywhere,  "dhamizh",                                   true},   // dh and th
    {"thamizh",      SearchMode::kAnywhere,  "\\etGnJpO\\bt",                             true},   // codes copied
    {"thamizh",      SearchMode::kAnywhere,  "tha_mizh",                                  false},  // a break between
    {"thamizh",      SearchMode::kAnywhere,  "\\etthamizh\\bt",                           false},  // Roman letters
    {"naan",         SearchMode::kBeginning, "n^aan avan",                                true},
    {"naan",         SearchMode::kBeginning, "nNaan",                                     true},
    {"naan",         SearchMode::kAnywhere,  "avan\\roman naan\\tamil",                   false},
    {"naan",         SearchMode::kAnywhere,  "\\rmX naan",                                true},   // after an escape
    {"a",            SearchMode::kAnywhere,  "\\rma",                                     false},
    {"kkk",          SearchMode::kAnywhere,  "kkkk",                                      true},   // third dropped
    {"akkka",        SearchMode::kAnywhere,  "akkkka",                                    true},
    {"akkka",        SearchMode::kAnywhere,  "akka",                                      false},
    {"thakkk",       SearchMode::kAtEnd,     "paar thakkkk",                              true},
    {"sonnaan",      SearchMode::kAtEnd,     "avan sonnnaan",                             false},
    {"sonnaan",      SearchMode::kAtEnd,     "avan sonnaan.",                             true},
    {"varugiREn",    SearchMode::kAnywhere,  "naan varukiREn",                            true},   // an expansion
    {"Sri",          SearchMode::kAnywhere,  "SRI raaman",                                true},
    {"Sri",          SearchMode::kAnywhere,  "sri raaman",                                true},
    {"jnaanam",      SearchMode::kAnywhere,  "\\old jnaanam \\new",                       true},
    {"\\bt naan",    SearchMode::kAnywhere,  "\\etsee\\bt naan",                          true},
    {"12",           SearchMode::kNumber,    "12. naan avan",                             true},
    {"12",           SearchMode::kNumber,    "\\et12\\bt",                                true},
};

TEST(Prefilter, OtherSpellingsAndMarkup_MatchingParagraphsLetThrough) {
  for (const SpellingCase& c : kSpellingCases) {
    std::vector<uint8_t> codes;
    const search::CodeSpan pattern = pattern_of(c.typed, c.mode, codes);
    ASSERT_EQ(exact_match(c.paragraph, c.mode, pattern), c.matches) << c.typed << " in " << c.paragraph;
    const search::Prefilter filter(pattern, search::InputFormat::kRomanized);
    if (!filter.active()) continue;
    const std::vector<uint8_t> marked = candidates(filter, {c.paragraph, "avan vandhaan"});
    if (c.matches) {
      EXPECT_EQ(marked[0], 1) << c.typed << " in " << c.paragraph;
    }
    EXPECT_EQ(marked[1], 0) << c.typed;
  }
}

// Random paragraphs searched in every mode for pieces of their own text (so that many match, by many
// spellings): the prefilter lets every match through.
TEST(Prefilter, RandomMarkupAndSpellings_NoMatchRuledOut) {
  corpus::Lcg rng{7};
  const std::vector<std::string> paragraphs = random_paragraphs(rng, 3000);
  std::vector<std::vector<uint8_t>> converted;  // each paragraph's codes, converted once
  for (const std::string& p : paragraphs) {
    std::vector<uint8_t> codes(search::kCodeBufferBytes);
    codes.resize(search::convert_bytes(reinterpret_cast<const uint8_t*>(p.data()), static_cast<uint32_t>(p.size()),
                                       search::InputFormat::kRomanized, codes.data()));
    converted.push_back(codes);
  }
  size_t matched = 0;
  for (int k = 0; k < 150; ++k) {
    const std::string& source = paragraphs[rng.next(static_cast<uint32_t>(paragraphs.size()))];
    const uint32_t from = rng.next(static_cast<uint32_t>(source.size()));
    const std::string typed = source.substr(from, 2 + rng.next(12));
    for (SearchMode mode : kModes) {
      std::vector<uint8_t> codes;
      const search::CodeSpan pattern = pattern_of(typed, mode, codes);
      const search::Prefilter filter(pattern, search::InputFormat::kRomanized);
      if (!filter.active()) continue;
      const std::vector<uint8_t> marked = candidates(filter, paragraphs);
      for (size_t p = 0; p < paragraphs.size(); ++p) {
        if (!search::codes_match(mode, search::CodeSpan{converted[p].data(), converted[p].size()}, pattern)) continue;
        ++matched;
        ASSERT_EQ(marked[p], 1) << "searched for \"" << typed << "\" in mode " << static_cast<int>(mode)
                                << ", ruled out: \"" << paragraphs[p] << "\"";
      }
    }
  }
  EXPECT_GT(matched, 5000u);  // the searches do find, so the check above has something to check
}

// A candidate is scanned in two pieces, cut where the scanner may cut a text: the two give the codes of the
// whole, and so a candidate tested from any settled point is found exactly when it matches converted whole.
TEST(Prefilter, CandidateScannedInPieces_SameAsConvertedWholeAtEveryCut) {
  corpus::Lcg rng{13};
  std::vector<std::string> paragraphs = random_paragraphs(rng, 400);
  corpus::Generator g(3);
  std::string generated;
  for (int k = 0; k < 100; ++k) {
    g.next_paragraph(generated);
    paragraphs.push_back(generated.substr(0, generated.find("\r\n\r\n")));
  }
  // Words far into a paragraph after markup that changes how they are read: a Roman passage (by command and
  // by stored switch), an escape, a backslash word, a passage switched back.
  for (const char* far : {"\\et a Roman passage of a few words, then naan thamizh kkk Sri\\bt avan",
                          "\xb4stored switch, then Roman words for a while: naan thamizh kkk Sri 12",
                          "avan \\rm" "n words and words and words, naan thamizh kkk Sri",
                          "\\unknownword then Tamil words for a while: naan thamizh kkk Sri",
                          "\\et a Roman passage\\bt, then Tamil words again: naan thamizh kkk Sri"}) {
    paragraphs.push_back(far);
  }
  std::vector<uint8_t> whole(search::kCodeBufferBytes), pieces(search::kCodeBufferBytes);
  for (const std::string& p : paragraphs) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(p.data());
    const auto length = static_cast<uint32_t>(p.size());
    const uint32_t n = search::convert_bytes(bytes, length, search::InputFormat::kRomanized, whole.data());
    for (uint32_t cut = 1; cut < length; ++cut) {
      if (!encodings::is_piece_end(bytes[cut - 1])) continue;
      translit::ScanState state;
      const uint32_t first = translit::scan_romanized(state, bytes, static_cast<uint16_t>(cut), cut, pieces.data(), 60000);
      const uint32_t rest = translit::scan_romanized(state, bytes + cut, static_cast<uint16_t>(length - cut),
                                                     length - cut, pieces.data() + first, 60000);
      ASSERT_TRUE(first + rest == n && std::equal(whole.begin(), whole.begin() + n, pieces.begin()))
          << p << " cut at " << cut;
    }
  }
  for (const char* typed : {"naan", "thamizh", "kkk", "akkka", "\\bt naan", "Sri", "zh", "12"}) {
    for (SearchMode mode : kModes) {
      std::vector<uint8_t> codes;
      const search::MatchRule rule{search::InputFormat::kRomanized, search::LineEnds::kCrLf, mode,
                                   pattern_of(typed, mode, codes)};
      std::vector<uint8_t> room(search::kCodeBufferBytes);
      for (const std::string& p : paragraphs) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(p.data());
        const auto length = static_cast<uint32_t>(p.size());
        const bool exact = search::matches_rule(rule, bytes, length, room.data());
        for (uint32_t settled = 0; settled <= length; ++settled) {
          ASSERT_EQ(search::matches_candidate(rule, bytes, length, settled, room.data()), exact)
              << typed << " in mode " << static_cast<int>(mode) << " in " << p << " settled at " << settled;
        }
      }
    }
  }
}

// Every window of a search, not only those the prefilter takes: each matching paragraph contains one of the
// window's literals (searches with dead consonants in a row, escapes and passage switches among them).
TEST(Prefilter, EveryWindowOfRandomSearches_LiteralInEveryMatch) {
  corpus::Lcg rng{13};
  std::vector<std::string> paragraphs = random_paragraphs(rng, 1500);
  for (const char* extra : {"aknckka", "akncka", "\\rmkiradhu\\rm. naan", "\\rm.\\rmx naan", "kkkkkak", "nFkka"}) {
    paragraphs.push_back(extra);
  }
  std::vector<std::vector<uint8_t>> converted;
  for (const std::string& p : paragraphs) {
    std::vector<uint8_t> codes(search::kCodeBufferBytes);
    codes.resize(search::convert_bytes(reinterpret_cast<const uint8_t*>(p.data()), static_cast<uint32_t>(p.size()),
                                       search::InputFormat::kRomanized, codes.data()));
    converted.push_back(codes);
  }
  const std::vector<std::string> chosen = {"\\bt naan", "akncka", "kkkkka", "nFkka", "\\rm. naan"};
  size_t checked = 0;
  for (size_t k = 0; k < 60 + chosen.size(); ++k) {
    const std::string& source = paragraphs[rng.next(1500)];
    const uint32_t from = rng.next(static_cast<uint32_t>(source.size()));
    const std::string typed = k < chosen.size() ? chosen[k] : source.substr(from, 3 + rng.next(10));
    std::vector<uint8_t> codes;
    const search::CodeSpan pattern = pattern_of(typed, SearchMode::kAnywhere, codes);
    std::vector<size_t> matching;
    for (size_t p = 0; p < paragraphs.size(); ++p) {
      if (search::codes_match(SearchMode::kAnywhere, search::CodeSpan{converted[p].data(), converted[p].size()},
                              pattern)) {
        matching.push_back(p);
      }
    }
    for (size_t start = 0; start < pattern.count; ++start) {
      for (size_t end = start + 1; end <= pattern.count && end <= start + 12; ++end) {
        const std::optional<search::LiteralGroup> literals = search::window_literals(pattern, start, end);
        if (!literals) continue;
        for (size_t p : matching) {
          ++checked;
          const bool found = std::any_of(literals->begin(), literals->end(), [&](const std::string& literal) {
            return paragraphs[p].find(literal) != std::string::npos;
          });
          ASSERT_TRUE(found) << "\"" << typed << "\", window " << start << ".." << end << ": no literal in \""
                             << paragraphs[p] << "\"";
        }
      }
    }
  }
  EXPECT_GT(checked, 10000u);
}

// The save pass's read-ahead, which rules paragraphs out with the prefilter, against converting every paragraph
// one at a time: the same paragraphs found, in every mode, over markup and over the generated collection.
TEST(Prefilter, ReadAheadOverMarkup_SameFoundParagraphsInEveryModeAsConvertingEach) {
  corpus::Lcg rng{11};
  std::string text;
  for (const std::string& p : random_paragraphs(rng, 2000)) text += p + "\r\n\r\n";
  text += corpus::make_text(150000, 12);
  search_test::MemorySource files;
  files.files["M.TXT"] = text;
  for (const char* typed : {"thamizh", "naan thamizh", "vaNakkam", "akkka", "\\bt naan", "Sri", "12"}) {
    for (SearchMode mode : kModes) {
      std::vector<uint8_t> codes;
      const search::MatchRule rule{search::InputFormat::kRomanized, search::LineEnds::kCrLf, mode,
                                   pattern_of(typed, mode, codes)};
      std::vector<std::pair<uint64_t, bool>> expected;
      search::InputStream s;
      s.files = &files;
      ASSERT_TRUE(search::stream_open(s, "M.TXT"));
      std::vector<uint8_t> paragraph(search::kParagraphBytes + 1), room(search::kCodeBufferBytes);
      for (uint64_t position = 0;;) {
        const search::ParagraphEnd end = search::read_paragraph(s, rule.line_ends, paragraph.data());
        if (end.consumed == 0) break;
        expected.emplace_back(position, search::matches_rule(rule, paragraph.data(), end.text, room.data()));
        position += end.consumed;
      }
      search::stream_close(s);
      for (unsigned workers : {0u, 3u}) {
        search::ReadAhead ahead(workers);
        ASSERT_TRUE(search::stream_open(s, "M.TXT"));
        std::vector<std::pair<uint64_t, bool>> found;
        search::AheadParagraph p;
        while (ahead.next(s, rule, &p)) found.emplace_back(p.position, p.matched);
        ahead.finish();
        search::stream_close(s);
        EXPECT_TRUE(found == expected) << typed << " in mode " << static_cast<int>(mode) << ", " << workers
                                       << " workers";
      }
    }
  }
}

// Over the generated collection the prefilter lets through about the paragraphs that match, and the exact path
// decides; other formats are not filtered.
TEST(Prefilter, GeneratedCollection_RulesOutWhatHoldsNoSpelling) {
  std::vector<std::string> paragraphs;
  corpus::Generator g(5);
  std::string p;
  for (int k = 0; k < 4000; ++k) {
    g.next_paragraph(p);
    paragraphs.push_back(p.substr(0, p.find("\r\n\r\n")));
  }
  for (const char* word : {"pazham", "naan thamizh", "irukkiradhu"}) {
    std::vector<uint8_t> codes;
    const search::CodeSpan pattern = pattern_of(word, SearchMode::kAnywhere, codes);
    const search::Prefilter filter(pattern, search::InputFormat::kRomanized);
    ASSERT_TRUE(filter.active()) << word;
    const std::vector<uint8_t> marked = candidates(filter, paragraphs);
    size_t exact = 0, passed = 0;
    for (size_t k = 0; k < paragraphs.size(); ++k) {
      const bool match = exact_match(paragraphs[k], SearchMode::kAnywhere, pattern);
      exact += match;
      passed += marked[k];
      if (match) {
        EXPECT_EQ(marked[k], 1) << word << " in " << paragraphs[k];
      }
    }
    EXPECT_GT(exact, 0u) << word;
    EXPECT_LT(passed, exact + paragraphs.size() / 20) << word;
  }
  std::vector<uint8_t> codes;
  const search::CodeSpan pattern = pattern_of("pazham", SearchMode::kAnywhere, codes);
  for (search::InputFormat other : {search::InputFormat::kMylai, search::InputFormat::kQel,
                                    search::InputFormat::kUnicode}) {
    EXPECT_FALSE(search::Prefilter(pattern, other).active());
  }
  EXPECT_FALSE(search::Prefilter(search::CodeSpan{}, search::InputFormat::kRomanized).active());
}

}  // namespace
