// Necessary literals of a code pattern, from the token table.
//
// The scanner writes a paragraph's codes token by token: each token (a run of the paragraph's bytes) writes its
// own codes, maybe after a pending pulli. Its first code [R] may be written as [H] (a word-initial n), and its
// last code may be taken back by the token after it (a third dead consonant in a row; that token then writes no
// pulli). A Roman passage or a backslash word copies each byte as its code, and the Roman escape writes the
// switch, the byte after it and the switch back; the end of the text may add a pulli. So every code a
// paragraph has was written by a token that lies in its bytes, and a run of codes was written by consecutive
// tokens unless a token that lost all its codes lies inside it. Such a token can only follow one whose last
// code was taken back, which happens only after two pullis with one code between; so the bytes of a run of
// tokens are in a row up to and including such a token, and a literal ends there (as one starts after an
// escape whose byte lies before the pattern, a byte not known). For a window of the pattern, every way of
// writing it with consecutive tokens gives one literal (a Roman passage or a backslash word copies every byte
// until a token changes how the next is read, so transliterated and copied tokens meet only there).
//
// The windows from one start are walked together, one code longer at a time: the ways of writing the codes so
// far that end between two tokens are kept (their bytes, and how the last token leaves the reading) and go on
// with the tokens that write the next codes. The windows are chosen by an estimate of how often their literals
// occur in Romanized text and by how many literals they have (each costs the compile and the scan); a paragraph
// has to contain a literal of each window taken.
#include "core/search/spellings.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "core/translit/codes.h"
#include "core/translit/rules.h"

namespace search {
namespace {

using translit::kPulli;
constexpr char kPulliChar = static_cast<char>(kPulli);
constexpr uint8_t kFirstNoPulli = 0x6C;  // [l]: a first code from here to [z] takes the pending pulli's place

// How a token is read: transliterated in a Tamil passage, copied (a Roman passage, a backslash word), or the
// Roman escape with the byte it shows. With whether the token after it may be read otherwise (a Tamil token
// that starts a Roman passage or a backslash word, a copied byte below 0x41, which ends a backslash word), one
// of six states, kept as one bit each so that ways of writing that differ only in it go on together.
enum class Reading : uint8_t { kTamil, kCopied, kEscape };
using States = uint8_t;
constexpr States kAnyState = 0x3F;
constexpr States state_bit(Reading reading, bool changes_reading) {
  return static_cast<States>(1u << (static_cast<int>(reading) * 2 + (changes_reading ? 1 : 0)));
}

// One way a token can appear: its bytes and the codes it may contribute (pending pulli left out).
struct Spelling {
  std::string chars;
  std::string codes;
  States state;    // what it leaves for the token after it
  States follows;  // the states of the token before that it may follow
  bool only_pulli = false;  // it contributes only its pending pulli, its consonant taken back
  bool taken_back = false;  // its last consonant is taken back (left out of `codes`)
  bool pulli_first = false; // the pending pulli before it; the same spelling without it is there too
  int8_t shown = -1;        // the Roman escape: where in `codes` the byte it shows stands (any code there)
};

// Whether a token read as `next` (its first code `first`) may follow one that left `before`: a transliterated
// token never follows a copied one within a passage or word (except a switch to Tamil, recognised in a Roman
// passage), nor a copied one a transliterated.
States follows_of(Reading next, uint8_t first) {
  States states = 0;
  for (Reading before : {Reading::kTamil, Reading::kCopied, Reading::kEscape}) {
    states |= state_bit(before, true);
    const bool may = before == Reading::kCopied
                         ? next == Reading::kCopied || (next == Reading::kTamil && first == translit::kTamilSwitch)
                         : next != Reading::kCopied;
    if (may) states |= state_bit(before, false);
  }
  return states;
}

Spelling make(std::string chars, std::string codes, Reading reading, bool changes_reading) {
  Spelling s{std::move(chars), std::move(codes), state_bit(reading, changes_reading), 0};
  s.follows = follows_of(reading, static_cast<uint8_t>(s.codes[0]));
  return s;
}

constexpr size_t kMostWindowCodes = 12;  // windows of at most this many codes are tried
constexpr size_t kMostLiterals = 160;    // a window with more literals is not used, nor followed further once
                                         // more ways of writing it than that go on
constexpr size_t kMostSteps = 12000;     // literals put down over all the windows: no more after that
constexpr size_t kMostGroups = 4;        // windows of a long pattern used at most
constexpr double kTypicalParagraphBytes = 128;  // about the bytes of a paragraph of Romanized text
// What one literal costs the compile and the scan, as the share of paragraphs whose conversion costs as much
// in a large collection.
constexpr double kLiteralWeight = 2e-6;
constexpr double kMostShare = 0.3;        // literals that pass more paragraphs than this rule out too little
constexpr double kMostExtraShare = 0.02;  // a window after the first is used only when it lets through at most
                                          // this much, has few literals, and rules out more of what those
                                          // before it let through than its literals cost
constexpr double kGoodShare = 1e-5;       // a window this rare with few literals needs no further search
constexpr size_t kFewLiterals = 16;
constexpr double kCloseToBest = 4;  // a window scored this much worse than the best so far is not kept, unless
                                    // it has few literals
// Words are far more common than the product over their letters says; two words in a row, far less: a literal
// that spans a space (with a byte on each side) counts as this much rarer.
constexpr double kWordPairFactor = 1e-3;
constexpr double kSingleWordShare = 1e-3;  // paragraphs let through at least by a window with a literal that
                                           // lies in one word
constexpr double kRarestInWordByte = 0.1;  // a piece of one word of n bytes is taken as at least as common as
                                           // this to the power n + 2

// A token's bytes and codes, with the variants the token before or after may give it.
void add_token(std::vector<Spelling>& out, const std::string& chars, const uint8_t* codes, int count) {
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
      const bool taken_back = own.size() < form.size();
      if (taken_back && !consonant_last) continue;
      for (bool pulli : {false, true}) {
        if (pulli && !after_pulli) continue;
        const std::string codes_written = (pulli ? std::string(1, kPulliChar) : std::string()) + own;
        if (codes_written.empty()) continue;
        Spelling s = make(chars, codes_written, Reading::kTamil, changes);
        s.taken_back = taken_back;
        s.pulli_first = pulli;
        s.only_pulli = own.empty();
        out.push_back(std::move(s));
      }
    }
  }
}

// Bytes that end a window, with the states of the token before that they may follow.
using Endings = std::vector<std::pair<std::string, States>>;

// Sorted, without one whose bytes begin with another's that may follow all it may follow.
void minimal_endings(Endings& endings) {
  std::sort(endings.begin(), endings.end());
  std::vector<size_t> prefixes;  // kept ones that begin the current one, shortest first
  size_t kept = 0;
  for (size_t e = 0; e < endings.size(); ++e) {
    const std::string& chars = endings[e].first;
    while (!prefixes.empty() && chars.compare(0, endings[prefixes.back()].first.size(),
                                              endings[prefixes.back()].first) != 0) {
      prefixes.pop_back();
    }
    const bool covered = std::any_of(prefixes.begin(), prefixes.end(), [&](size_t p) {
      return (endings[e].second & ~endings[p].second) == 0;
    });
    if (covered) continue;
    if (kept != e) endings[kept] = std::move(endings[e]);
    prefixes.push_back(kept++);
  }
  endings.resize(kept);
}

// Every token the scanner may find, in any passage, and the spellings by their first code.
struct SpellingTable {
  std::vector<Spelling> spellings;
  std::array<std::vector<uint16_t>, 256> starting;
  // Where each code stands inside a spelling after its first code, and where any code may (the escape's byte).
  struct Inside {
    uint16_t spelling;
    uint8_t at;
  };
  std::array<std::vector<Inside>, 256> holding;
  std::vector<Inside> holding_any;
  // By code: the bytes of the tokens that write it first, as they end a window there.
  std::array<Endings, 256> ending_first;

  SpellingTable() {
    const translit::TokenTable& table = translit::kTokenTable;
    std::vector<std::string> escapes;
    for (int byte = 0; byte < 256; ++byte) {
      const translit::Token& token = table.alone[byte];
      const std::string chars(1, static_cast<char>(byte));
      add_token(spellings, chars, token.codes, token.count);
      spellings.push_back(make(chars, chars, Reading::kCopied, byte < 0x41));  // a Roman passage, a backslash word
      if (token.codes[0] == translit::kRomanEscape) escapes.push_back(chars);
    }
    for (const translit::TokenSequence& sequence : table.sequences) {
      if (sequence.token.length == 0) continue;
      const std::string chars(sequence.chars, sequence.chars + sequence.token.length);
      add_token(spellings, chars, sequence.token.codes, sequence.token.count);
      if (sequence.token.codes[0] == translit::kRomanEscape) escapes.push_back(chars);
    }
    // The Roman escape and the byte it shows, after a pending pulli or not.
    for (const std::string& escape : escapes) {
      for (bool pulli : {false, true}) {
        std::string codes = pulli ? std::string(1, kPulliChar) : std::string();
        codes += {static_cast<char>(translit::kRomanSwitch), '\0', static_cast<char>(translit::kTamilSwitch)};
        Spelling s = make(escape, codes, Reading::kEscape, false);
        s.shown = static_cast<int8_t>(pulli ? 2 : 1);
        s.pulli_first = pulli;
        spellings.push_back(std::move(s));
      }
    }
    for (size_t k = 0; k < spellings.size(); ++k) {
      const Spelling& s = spellings[k];
      starting[static_cast<uint8_t>(s.codes[0])].push_back(static_cast<uint16_t>(k));
      // (a consonant taken back writes what the spelling with it writes, and less)
      if (!s.only_pulli && !s.taken_back) ending_first[static_cast<uint8_t>(s.codes[0])].emplace_back(s.chars, s.follows);
      // (a window that starts after the pending pulli is written by the spelling without it just the same)
      for (size_t j = s.pulli_first ? 2 : 1; j < s.codes.size(); ++j) {
        const Inside inside{static_cast<uint16_t>(k), static_cast<uint8_t>(j)};
        if (static_cast<int>(j) == s.shown) {
          holding_any.push_back(inside);
        } else {
          holding[static_cast<uint8_t>(s.codes[j])].push_back(inside);
        }
      }
    }
    for (Endings& endings : ending_first) minimal_endings(endings);
  }
};

// How often a byte occurs in Romanized Tamil text, roughly: the estimate of a literal is the product over its
// bytes. Lower-case letters by their share in running text, then classes.
double byte_share(uint8_t byte) {
  static constexpr double kLower[26] = {
      // a     b      c      d      e      f       g      h      i      j      k      l      m
      0.20, 0.008, 0.013, 0.025, 0.018, 0.001, 0.035, 0.05, 0.06, 0.002, 0.025, 0.018, 0.036,
      // n     o      p      q      r      s       t      u      v      w      x      y      z
      0.045, 0.015, 0.022, 0.003, 0.035, 0.012, 0.04, 0.04, 0.02, 0.001, 0.001, 0.009, 0.007};
  if (byte >= 'a' && byte <= 'z') return kLower[byte - 'a'];
  if (byte >= 'A' && byte <= 'Z') return 0.006;
  if (byte == ' ') return 0.1;
  if (byte == '\r' || byte == '\n') return 0.025;
  if (byte >= '0' && byte <= '9') return 0.003;
  if (byte >= 0x80) return 0.0005;
  return 0.003;
}

double share_of(const std::vector<std::string>& literals) {
  double share = 0;
  bool in_word = false;
  for (const std::string& literal : literals) {
    double p = 1;
    for (char c : literal) p *= byte_share(static_cast<uint8_t>(c));
    const size_t space = literal.find(' ', 1);
    if (space != std::string::npos && space + 1 < literal.size() && literal[space - 1] != ' ' &&
        literal[space + 1] != ' ') {
      p *= kWordPairFactor;
    } else {
      double floor = kRarestInWordByte * kRarestInWordByte;
      for (size_t k = 0; k < literal.size(); ++k) floor *= kRarestInWordByte;
      p = std::max(p, floor);
      in_word = true;
    }
    share += p;
  }
  return std::min(1.0, share * kTypicalParagraphBytes + (in_word ? kSingleWordShare : 0));
}

// Sorted, without duplicates and without those that begin with another (where the longer one occurs, so does
// the shorter).
void without_extensions(std::vector<std::string>& literals) {
  std::sort(literals.begin(), literals.end());
  size_t kept = 0;
  for (size_t k = 0; k < literals.size(); ++k) {
    if (kept > 0 && literals[k].compare(0, literals[kept - 1].size(), literals[kept - 1]) == 0) continue;
    if (kept != k) literals[kept] = std::move(literals[k]);
    ++kept;
  }
  literals.resize(kept);
}

// The literals without those that contain another anywhere.
std::vector<std::string> without_longer(std::vector<std::string> literals) {
  std::stable_sort(literals.begin(), literals.end(),
                   [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
  std::vector<std::string> kept;
  for (std::string& literal : literals) {
    const bool covered = std::any_of(kept.begin(), kept.end(), [&](const std::string& shorter) {
      return literal.find(shorter) != std::string::npos;
    });
    if (!covered) kept.push_back(std::move(literal));
  }
  return kept;
}

// The literals of the windows of a pattern that start at one place and end at each place after it.
class WindowWalk {
 public:
  WindowWalk(const SpellingTable& table, std::string_view pattern) : table_(table), q_(pattern) {}

  // Walks the windows from `start` that end at most at `last_end`. Afterwards literals(end) are those of the
  // window [start, end), or null when it has none of a useful size.
  // Windows with more than `most` literals are not used, nor followed further when more than that many ways
  // of writing them go on, or once more than `most_put_down` literals have been put down over all walks.
  void walk(size_t start, size_t last_end, size_t most = kMostLiterals, size_t most_put_down = SIZE_MAX) {
    most_ = most;
    most_put_down_ = most_put_down;
    start_ = start;
    last_end_ = last_end;
    windows_.assign(last_end - start, Window{});
    ways_.assign(last_end - start + 1, {});
    ends_after_.clear();
    windows_[0].unusable = true;  // one code: too many literals, and too common
    if (q_[start] == kPulliChar) {
      // A pulli at the window's start: written by any token, or at the text's end; only the tokens after it
      // are needed.
      if (start + 1 < last_end) ways_[1].push_back({std::string(), kAnyState});
    }
    // The token that writes the window's first code, and maybe more before it.
    for (uint16_t at : table_.starting[static_cast<uint8_t>(q_[start])]) first_token(at, 0);
    for (const SpellingTable::Inside& inside : table_.holding[static_cast<uint8_t>(q_[start])]) {
      first_token(inside.spelling, inside.at);
    }
    for (const SpellingTable::Inside& inside : table_.holding_any) first_token(inside.spelling, inside.at);
    for (size_t k = start + 1; k < last_end; ++k) {
      if (all_unusable_after(k)) break;
      std::vector<Way>& ways = ways_[k - start];
      merge(ways);
      if (ways.size() > most_ || put_down_ > most_put_down_) {  // too many to follow: the longer windows
                                                                   // are not used
        for (size_t end = k + 1; end <= last_end; ++end) window(end).unusable = true;
        break;
      }
      for (const Way& way : ways) go_on(way, k);
    }
    for (size_t end = start + 1; end <= last_end; ++end) {
      Window& w = window(end);
      if (w.unusable) continue;
      for (const auto& [after, literal] : ends_after_) {
        if (after < end) w.literals.push_back(literal);
      }
      without_extensions(w.literals);
      if (w.literals.size() > most_) w.unusable = true;
    }
  }

  // Literals put down so far, over every walk.
  size_t put_down() const { return put_down_; }

  const std::vector<std::string>* literals(size_t end) const {
    const Window& w = windows_[end - start_ - 1];
    return w.unusable ? nullptr : &w.literals;
  }

 private:
  // The bytes of a way of writing the window's codes up to a place between two tokens, and the states the
  // last token may have left.
  struct Way {
    std::string bytes;
    States states;
  };
  struct Window {
    std::vector<std::string> literals;
    bool unusable = false;
  };

  Window& window(size_t end) { return windows_[end - start_ - 1]; }

  bool all_unusable_after(size_t k) const {
    for (size_t end = k + 1; end <= last_end_; ++end) {
      if (!windows_[end - start_ - 1].unusable) return false;
    }
    return true;
  }

  void add(size_t end, const std::string& literal) {
    Window& w = window(end);
    if (w.unusable) return;
    ++put_down_;
    if (literal.empty()) {  // the window then rules nothing out
      w.unusable = true;
      return;
    }
    w.literals.push_back(literal);
    if (w.literals.size() > 2 * most_) {
      without_extensions(w.literals);
      if (w.literals.size() > most_) {
        w.unusable = true;
        w.literals.clear();
      }
    }
  }

  // The same literal for every window that ends after `k`.
  void add_from(size_t k, const std::string& literal) {
    ++put_down_;
    if (!literal.empty()) {
      ends_after_.emplace_back(k, literal);
      return;
    }
    for (size_t end = k + 1; end <= last_end_; ++end) window(end).unusable = true;
  }

  // How many codes of spelling `s` from its code `j` on agree with the pattern from place `k` (the escape's
  // byte agrees with any).
  size_t agreeing(const Spelling& s, size_t j, size_t k) const {
    size_t n = 0;
    while (j + n < s.codes.size() && k + n < q_.size() &&
           (static_cast<int>(j + n) == s.shown || s.codes[j + n] == q_[k + n])) {
      ++n;
    }
    return n;
  }

  // The bytes of spelling `s` whose code `j` stands at place `k`, where the pattern is known before `end`: the
  // escape's byte is the pattern's there; left out when it lies after `end`, and then the bytes are whole.
  // When it lies before the pattern, only the bytes before it are known: `whole` is then false.
  std::string chars_of(const Spelling& s, size_t j, size_t k, size_t end, bool* whole = nullptr) const {
    if (whole != nullptr) *whole = true;
    if (s.shown < 0) return s.chars;
    const size_t shown = static_cast<size_t>(s.shown);
    if (shown >= j) return k + (shown - j) < end ? s.chars + q_[k + shown - j] : s.chars;
    if (k >= j - shown) return s.chars + q_[k - (j - shown)];
    if (whole != nullptr) *whole = false;
    return s.chars;
  }

  // Whether the consonant after the codes that end at `end` may have been taken back: the codes 1 and 3 places
  // before are pullis (or lie before the pattern).
  bool may_take_back(size_t end) const {
    return q_[end - 1] == kPulliChar && (end < 3 || q_[end - 3] == kPulliChar);
  }

  // Spelling `at`, its code `j` at the window's start: the window inside it, or its last codes beginning it.
  void first_token(uint16_t at, size_t j) {
    const Spelling& s = table_.spellings[at];
    if (s.only_pulli || s.pulli_first) return;  // a pulli at the start: above
    const size_t own = s.codes.size() - j;
    const size_t agree = agreeing(s, j, start_);
    if (!s.taken_back) {  // (a consonant taken back writes what the spelling with it writes, and less)
      for (size_t end = start_ + 1; end <= std::min(start_ + agree, last_end_); ++end) {
        add(end, chars_of(s, j, start_, end));
      }
    }
    if (agree < own || start_ + own >= last_end_) return;
    if (own == 1 && s.codes[j] == kPulliChar) return;  // a pulli at the start: above
    follow(s, j, start_, std::string(), start_ + own);
  }

  // The tokens that may be written from place `k` on, worked out once for all the windows over it: those
  // written whole inside a window (their ends), and for each count of codes those that end a window there,
  // without one whose bytes begin with another's that may follow all it may follow.
  struct Steps {
    std::vector<uint16_t> whole;
    std::vector<Endings> ending;  // by codes - 1
  };
  struct CachedSteps {
    bool done = false;
    Steps steps;
  };
  const Steps& steps_at(size_t k) {
    if (steps_.size() < q_.size()) steps_.resize(q_.size());
    CachedSteps& steps = steps_[k];
    if (steps.done) return steps.steps;
    steps.done = true;
    steps.steps.ending.resize(std::min(kMostWindowCodes, q_.size() - k));
    steps.steps.ending[0] = table_.ending_first[static_cast<uint8_t>(q_[k])];
    for (uint16_t at : table_.starting[static_cast<uint8_t>(q_[k])]) {
      const Spelling& s = table_.spellings[at];
      if (s.only_pulli) continue;
      const size_t agree = agreeing(s, 0, k);
      if (agree == s.codes.size()) steps.steps.whole.push_back(at);
      if (s.taken_back) continue;  // (a consonant taken back writes what the spelling with it writes, and less)
      for (size_t n = 2; n <= std::min(agree, steps.steps.ending.size()); ++n) {
        steps.steps.ending[n - 1].emplace_back(chars_of(s, 0, k, k + n), s.follows);
      }
    }
    for (size_t n = 2; n <= steps.steps.ending.size(); ++n) minimal_endings(steps.steps.ending[n - 1]);
    return steps.steps;
  }

  // The tokens that go on from place `k` after `way`.
  void go_on(const Way& way, size_t k) {
    // A pulli that ends the window is written before whatever token follows, or at the end of the text: the
    // bytes so far are its literal.
    const bool pulli = q_[k] == kPulliChar;
    if (pulli) add(k + 1, way.bytes);
    // It follows a pulli and one code (its consonant was a third dead one) and may be any consonant: the
    // bytes so far are the literal of every longer window.
    if (q_[k] == kPulliChar && (k < 2 || q_[k - 2] == kPulliChar) &&
        (follows_of(Reading::kTamil, kPulli) & way.states) != 0) {
      add_from(k, way.bytes);
    }
    const Steps& steps = steps_at(k);
    for (size_t n = pulli ? 2 : 1; n <= steps.ending.size() && k + n <= last_end_; ++n) {
      if (window(k + n).unusable) continue;
      for (const auto& [chars, follows] : steps.ending[n - 1]) {
        if ((follows & way.states) != 0) add(k + n, way.bytes + chars);
      }
    }
    for (uint16_t at : steps.whole) {
      const Spelling& s = table_.spellings[at];
      if ((s.follows & way.states) != 0 && k + s.codes.size() < last_end_) follow(s, 0, k, way.bytes, k + s.codes.size());
    }
  }

  // Spelling `s` (its code `j` at place `k`, after `bytes`) written whole, ending at place `end` inside the
  // window: the ways go on from there, unless its last consonant was taken back.
  void follow(const Spelling& s, size_t j, size_t k, const std::string& bytes, size_t end) {
    bool whole = true;
    const std::string through = bytes + chars_of(s, j, k, end, &whole);
    if (!whole) {  // a byte not known lies between: the literal starts after it
      ways_[end - start_].push_back({std::string(), kAnyState});
      return;
    }
    if (s.taken_back) {
      // Tokens that lost all their codes may come next: the literal ends here.
      if (may_take_back(end)) add_from(end, through);
      return;
    }
    ways_[end - start_].push_back({through, s.state});
  }

  // The ways with the same bytes as one, their states together.
  static void merge(std::vector<Way>& ways) {
    std::sort(ways.begin(), ways.end(), [](const Way& a, const Way& b) { return a.bytes < b.bytes; });
    size_t kept = 0;
    for (size_t k = 0; k < ways.size(); ++k) {
      if (kept > 0 && ways[kept - 1].bytes == ways[k].bytes) {
        ways[kept - 1].states |= ways[k].states;
        continue;
      }
      if (kept != k) ways[kept] = std::move(ways[k]);
      ++kept;
    }
    ways.resize(kept);
  }

  const SpellingTable& table_;
  std::string_view q_;
  size_t start_ = 0, last_end_ = 0, most_ = kMostLiterals, put_down_ = 0;
  size_t most_put_down_ = SIZE_MAX;  // literals put down over every walk, at most: then longer windows are cut
  std::vector<std::pair<size_t, std::string>> ends_after_;  // literals of every window that ends after a place
  std::vector<Window> windows_;         // by end - start - 1
  std::vector<std::vector<Way>> ways_;  // by place - start
  std::vector<CachedSteps> steps_;      // by place
};

const SpellingTable& spelling_table() {
  static const SpellingTable table;
  return table;
}

std::string_view codes_of(CodeSpan pattern) {
  return std::string_view(reinterpret_cast<const char*>(pattern.codes), pattern.count);
}

}  // namespace

std::optional<LiteralGroup> window_literals(CodeSpan pattern, size_t start, size_t end) {
  if (start >= end || end > pattern.count) return std::nullopt;
  WindowWalk walk(spelling_table(), codes_of(pattern));
  walk.walk(start, end);
  const std::vector<std::string>* literals = walk.literals(end);
  if (literals == nullptr) return std::nullopt;
  return without_longer(*literals);
}

std::vector<LiteralGroup> necessary_literals(CodeSpan pattern) {
  const SpellingTable& table = spelling_table();
  const std::string_view codes = codes_of(pattern);

  // Every window worth its scan: the share of paragraphs its literals let through, and its score, that share
  // with what its literals cost.
  struct Window {
    size_t start, end;
    double share, score;
    LiteralGroup literals;
  };
  std::vector<Window> windows;
  WindowWalk walk(table, codes);
  // The starts of windows that may span a space first: two words in a row are rarest.
  std::vector<size_t> starts;
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t start = 0; start < codes.size(); ++start) {
      const std::string_view inside = codes.substr(start + 1, kMostWindowCodes - 2);
      const bool spans = codes[start] != ' ' && inside.find(' ') != std::string_view::npos;
      if (spans == (pass == 0)) starts.push_back(start);
    }
  }
  double best = 1e300;  // the best score so far: a window with more literals than that pays for is not tried
  for (size_t start : starts) {
    if (walk.put_down() > kMostSteps) break;
    const size_t last_end = std::min(codes.size(), start + kMostWindowCodes);
    const double affordable = best / kLiteralWeight;
    const size_t most =
        affordable < static_cast<double>(kMostLiterals) ? static_cast<size_t>(affordable) : kMostLiterals;
    walk.walk(start, last_end, most, kMostSteps);
    bool good_enough = false;
    for (size_t end = start + 1; end <= last_end; ++end) {
      const std::vector<std::string>* literals = walk.literals(end);
      if (literals == nullptr) continue;
      double share = share_of(*literals);
      if (share > kMostShare) continue;
      double score = share + kLiteralWeight * static_cast<double>(literals->size());
      if (score > kCloseToBest * best && literals->size() > 4 * kFewLiterals) continue;
      // Close to the best, or few enough for a window after the first: scored again without the literals that
      // contain another.
      LiteralGroup fewer = without_longer(*literals);
      share = share_of(fewer);
      score = share + kLiteralWeight * static_cast<double>(fewer.size());
      windows.push_back({start, end, share, score, std::move(fewer)});
      best = std::min(best, score);
      if (share < kGoodShare && windows.back().literals.size() <= kFewLiterals) good_enough = true;
    }
    if (good_enough) break;
  }
  // The best window first, then the best that overlaps none taken while it rules out enough of what the ones
  // taken let through.
  std::stable_sort(windows.begin(), windows.end(), [](const Window& a, const Window& b) { return a.score < b.score; });
  std::vector<LiteralGroup> groups;
  std::vector<std::pair<size_t, size_t>> taken;
  double passing = 1;
  for (Window& w : windows) {
    if (groups.size() == kMostGroups) break;
    if (!groups.empty() && (w.share > kMostExtraShare || w.literals.size() > kFewLiterals ||
                            passing * (1 - w.share) < w.score - w.share)) {
      continue;
    }
    const bool overlaps = std::any_of(taken.begin(), taken.end(), [&](const std::pair<size_t, size_t>& t) {
      return w.start < t.second && t.first < w.end;
    });
    if (overlaps) continue;
    taken.emplace_back(w.start, w.end);
    passing *= w.share;
    groups.push_back(std::move(w.literals));
  }
  return groups;
}

}  // namespace search
