// Necessary literals of a code pattern, from the token table.
//
// The scanner writes a paragraph's codes token by token: each token (a run of the paragraph's bytes) writes its
// own codes, maybe after a pending pulli. Its first code [R] may be written as [H] (a word-initial n), and its
// last code may be taken back by the token after it (a third dead consonant in a row; that token then writes no
// pulli). A Roman passage or a backslash word copies each byte as its code, and the Roman escape writes the
// switch, the byte after it and the switch back; the end of the text may add a pulli. So every code a
// paragraph has was written by a token that lies in its bytes, and a run of codes was written by consecutive
// tokens unless a token that lost all its codes lies inside it; such a token follows two pullis with one code
// between (the third dead consonant), so a run without that shape was written by tokens in a row, and the
// paragraph contains their bytes in a row. For a window of the pattern without it, every way of writing it with
// consecutive tokens gives one literal (a Roman passage or a backslash word copies every byte until a token
// changes how the next is read, so transliterated and copied tokens meet only there). The windows are chosen by
// an estimate of how often their literals occur; a paragraph has to contain a literal of each window taken.
#include "core/search/spellings.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string_view>

#include "core/translit/codes.h"
#include "core/translit/rules.h"

namespace search {
namespace {

using translit::kPulli;
constexpr uint8_t kFirstNoPulli = 0x6C;  // [l]: a first code from here to [z] takes the pending pulli's place
const std::string kPulliCode(1, static_cast<char>(kPulli));

// How a token is read: transliterated in a Tamil passage, copied (a Roman passage, a backslash word), or the
// Roman escape with the byte it shows.
enum class Reading : uint8_t { kTamil, kCopied, kEscape };

// One way a token can appear: its bytes, the codes it may contribute (pending pulli left out), how it is read,
// and whether the token after it may be read otherwise: a Tamil token that starts a Roman passage or a
// backslash word, a copied byte below 0x41 (it ends a backslash word).
struct Spelling {
  std::string chars;
  std::string codes;
  Reading reading;
  bool changes_reading;
  bool only_pulli = false;  // it contributes only its pending pulli, its consonant taken back
};

// Whether `next` may follow `before` directly: a transliterated token never follows a copied one within a
// passage or word (except a switch to Tamil, recognised in a Roman passage), nor a copied one a transliterated.
bool may_follow(const Spelling& before, const Spelling& next) {
  if (before.changes_reading) return true;
  switch (before.reading) {
    case Reading::kTamil:
    case Reading::kEscape:
      return next.reading != Reading::kCopied;
    case Reading::kCopied:
      return next.reading == Reading::kCopied ||
             (next.reading == Reading::kTamil && next.codes[0] == static_cast<char>(translit::kTamilSwitch));
  }
  return true;
}

constexpr size_t kMostLiterals = 1500;    // a window whose literals exceed this is not used
constexpr size_t kMostWindowCodes = 12;   // windows of at most this many codes are tried
constexpr double kLetterOdds = 1.0 / 20;  // an estimate of how likely one byte of text is a given letter
constexpr double kMostCost = 0.02;        // literals more likely than this (about one letter) rule out too little
constexpr size_t kMostGroups = 4;         // windows of a long pattern used at most
constexpr double kMostExtraCost = 1e-4;   // a window after the first is used only when this rare: a common one
                                          // costs the scan more than it rules out

// A token's bytes and codes, with the variants the token before or after may give it.
void add_token(std::vector<Spelling>& out, std::string chars, const uint8_t* codes, int count) {
  std::string written(codes, codes + count);
  const uint8_t last = codes[count - 1];
  const bool changes = last == translit::kRomanSwitch || last == translit::kBackslash;
  std::vector<std::string> forms{written};
  if (written[0] == 'R') forms.push_back("H" + written.substr(1));  // a word-initial n
  // The pending pulli before it, unless its first code takes the pulli's place.
  const bool after_pulli = !(codes[0] >= kFirstNoPulli && codes[0] <= kPulli);
  // Its last code may be taken back when it leaves a pulli pending: a letter below [m].
  const bool consonant_last = translit::is_letter(last) && last < translit::kExtraSign;
  for (const std::string& form : forms) {
    for (const std::string& own : {form, form.substr(0, form.size() - 1)}) {
      if (own.size() < form.size() && !consonant_last) continue;
      if (!own.empty()) out.push_back({chars, own, Reading::kTamil, changes});
      if (after_pulli) out.push_back({chars, kPulliCode + own, Reading::kTamil, changes, own.empty()});
    }
  }
}

// Every token the scanner may find, in any passage.
std::vector<Spelling> all_spellings() {
  const translit::TokenTable& table = translit::kTokenTable;
  std::vector<Spelling> out;
  std::vector<std::string> escapes;
  for (int byte = 0; byte < 256; ++byte) {
    const translit::Token& token = table.alone[byte];
    const std::string chars(1, static_cast<char>(byte));
    add_token(out, chars, token.codes, token.count);
    out.push_back({chars, chars, Reading::kCopied, byte < 0x41});  // in a Roman passage or a backslash word
    if (token.codes[0] == translit::kRomanEscape) escapes.push_back(chars);
  }
  for (const translit::TokenSequence& sequence : table.sequences) {
    if (sequence.token.length == 0) continue;
    const std::string chars(sequence.chars, sequence.chars + sequence.token.length);
    add_token(out, chars, sequence.token.codes, sequence.token.count);
    if (sequence.token.codes[0] == translit::kRomanEscape) escapes.push_back(chars);
  }
  // The Roman escape and the byte it shows.
  for (const std::string& escape : escapes) {
    for (int byte = 0; byte < 256; ++byte) {
      const char shown = static_cast<char>(byte);
      const std::string codes{static_cast<char>(translit::kRomanSwitch), shown,
                              static_cast<char>(translit::kTamilSwitch)};
      out.push_back({escape + shown, codes, Reading::kEscape, false});
      out.push_back({escape + shown, kPulliCode + codes, Reading::kEscape, false});
    }
  }
  return out;
}

// The spellings by code: those whose codes start with it, and those that hold it anywhere.
struct SpellingIndex {
  std::vector<std::vector<int>> starting = std::vector<std::vector<int>>(256);
  std::vector<std::vector<int>> holding = std::vector<std::vector<int>>(256);
};

SpellingIndex index_of(const std::vector<Spelling>& spellings) {
  SpellingIndex index;
  for (size_t k = 0; k < spellings.size(); ++k) {
    const std::string& codes = spellings[k].codes;
    index.starting[static_cast<uint8_t>(codes[0])].push_back(static_cast<int>(k));
    bool held[256] = {};
    for (char c : codes) held[static_cast<uint8_t>(c)] = true;
    for (int c = 0; c < 256; ++c) {
      if (held[c]) index.holding[c].push_back(static_cast<int>(k));
    }
  }
  return index;
}

// The literals of one window, collected while they stay few.
class WindowLiterals {
 public:
  WindowLiterals(const std::vector<Spelling>& spellings, const SpellingIndex& index, std::string_view window)
      : spellings_(spellings), index_(index), q_(window) {}

  // False when there are too many.
  bool collect() {
    for (int at : index_.holding[static_cast<uint8_t>(q_[0])]) {  // tokens that write the window's first code
      const Spelling& s = spellings_[at];
      const std::string_view o = s.codes;
      if (o.find(q_) != std::string_view::npos) {  // the whole window in one token
        if (!add(s.chars)) return false;
        continue;
      }
      for (size_t j = 0; j < o.size(); ++j) {  // the token's last codes begin the window
        const std::string_view tail = o.substr(j);
        if (tail == kPulliCode) continue;  // a pulli at the window's start: below
        if (tail.size() < q_.size() && q_.substr(0, tail.size()) == tail && !extend(s, tail.size(), s.chars)) {
          return false;
        }
      }
    }
    // A pulli that a token ends with begins the window: only the tokens after it are needed.
    static const Spelling kAnyToken{"", "", Reading::kTamil, true};
    return q_[0] != static_cast<char>(kPulli) || extend(kAnyToken, 1, "");
  }

  std::set<std::string>& literals() { return literals_; }

 private:
  // The tokens that go on from code `k` of the window, after the bytes `so_far` that end with `before`.
  bool extend(const Spelling& before, size_t k, const std::string& so_far) {
    const std::string_view rest = q_.substr(k);
    // A pulli that ends the window is written before whatever token follows, or at the end of the text: the
    // bytes so far are the literal.
    if (rest == kPulliCode) return add(so_far);
    for (int at : index_.starting[static_cast<uint8_t>(rest[0])]) {
      const Spelling& s = spellings_[at];
      if (!may_follow(before, s)) continue;
      // A token that keeps only its pulli follows a pulli and one code (its consonant was a third dead one);
      // it may be any consonant, so the bytes so far are the literal.
      if (s.only_pulli) {
        if (k >= 2 && q_[k - 2] != static_cast<char>(kPulli)) continue;
        if (!add(so_far)) return false;
        continue;
      }
      const std::string_view o = s.codes;
      if (o.size() >= rest.size()) {
        if (o.substr(0, rest.size()) == rest && !add(so_far + s.chars)) return false;
      } else if (rest.substr(0, o.size()) == o && !extend(s, k + o.size(), so_far + s.chars)) {
        return false;
      }
    }
    return true;
  }

  // False when there are too many, or the literal is empty (the window then rules nothing out).
  bool add(const std::string& literal) {
    if (literal.empty()) return false;
    literals_.insert(literal);
    return literals_.size() <= kMostLiterals;
  }

  const std::vector<Spelling>& spellings_;
  const SpellingIndex& index_;
  std::string_view q_;
  std::set<std::string> literals_;
};

// The literals without those that contain another (where the longer one occurs, so does the shorter).
std::vector<std::string> without_longer(const std::set<std::string>& literals) {
  std::vector<std::string> sorted(literals.begin(), literals.end());
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
  std::vector<std::string> kept;
  for (const std::string& literal : sorted) {
    const bool covered = std::any_of(kept.begin(), kept.end(), [&](const std::string& shorter) {
      return literal.find(shorter) != std::string::npos;
    });
    if (!covered) kept.push_back(literal);
  }
  return kept;
}

double cost_of(const std::vector<std::string>& literals) {
  double cost = 0;
  for (const std::string& literal : literals) cost += std::pow(kLetterOdds, static_cast<double>(literal.size()));
  return cost;
}

}  // namespace

std::vector<LiteralGroup> necessary_literals(CodeSpan pattern) {
  static const std::vector<Spelling> spellings = all_spellings();
  static const SpellingIndex index = index_of(spellings);

  // Every window worth its scan, with its literals.
  struct Window {
    size_t start, end;
    double cost;
    LiteralGroup literals;
  };
  std::vector<Window> windows;
  const std::string_view codes(reinterpret_cast<const char*>(pattern.codes), pattern.count);
  for (size_t start = 0; start < codes.size(); ++start) {
    for (size_t n = 1; n <= kMostWindowCodes && start + n <= codes.size(); ++n) {
      const std::string_view window = codes.substr(start, n);
      if (n >= 3 && window[n - 1] == static_cast<char>(kPulli) && window[n - 3] == static_cast<char>(kPulli)) {
        break;  // where a token may have lost all its codes
      }
      if (window == kPulliCode) break;  // any consonant makes it
      WindowLiterals found(spellings, index, window);
      if (!found.collect()) break;  // a longer window from here has more still
      LiteralGroup literals = without_longer(found.literals());
      const double cost = cost_of(literals);
      if (cost < kMostCost) windows.push_back({start, start + n, cost, std::move(literals)});
    }
  }
  // The cheapest window first, then the cheapest that overlaps none taken, and so on.
  std::stable_sort(windows.begin(), windows.end(), [](const Window& a, const Window& b) { return a.cost < b.cost; });
  std::vector<LiteralGroup> groups;
  std::vector<std::pair<size_t, size_t>> taken;
  for (Window& w : windows) {
    if (groups.size() == kMostGroups || (!groups.empty() && w.cost > kMostExtraCost)) break;
    const bool overlaps = std::any_of(taken.begin(), taken.end(), [&](const std::pair<size_t, size_t>& t) {
      return w.start < t.second && t.first < w.end;
    });
    if (overlaps) continue;
    taken.emplace_back(w.start, w.end);
    groups.push_back(std::move(w.literals));
  }
  return groups;
}

}  // namespace search
