// The editor's document buffer under random sequences of edits, motions, copy, cut, paste and loads. After every
// step the buffer is checked against a plain string model of the text and the cursor, and the line table against
// a fresh scan of the bytes: one entry for every line end and no other, L within its bounds, the cursor on no LF,
// the spare lines and the zero byte behind the text.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "editor/document.h"
#include "editor/motion.h"
#include "fuzz_input.h"

namespace {

using editor::Document;
using editor::kCr;
using editor::kLf;

constexpr size_t kMaxSteps = 400;
constexpr size_t kLoadLimit = editor::kMaxDocumentChars;  // the open dialog refuses longer files

struct Model {
  std::string text;          // the document, its final line end included
  uint16_t cursor = 0;       // P
  std::string clip;          // the clip buffer
  int anchor = -1;           // the selection's other end, -1 for none
};

// Line starts of `bytes` as the editor defines them: a CR ends a line and the byte after it is its LF.
std::vector<uint32_t> scan_line_starts(const uint8_t* bytes, uint32_t count) {
  std::vector<uint32_t> starts{0};
  for (uint32_t p = 0; p < count;) {
    if (bytes[p] == kCr) {
      starts.push_back(p + 2);
      p += 2;
    } else {
      ++p;
    }
  }
  return starts;
}

std::vector<uint32_t> model_starts(const Model& m) {
  return scan_line_starts(reinterpret_cast<const uint8_t*>(m.text.data()), static_cast<uint32_t>(m.text.size()));
}

// Index of the line holding `offset`.
size_t line_holding(const std::vector<uint32_t>& starts, uint32_t offset) {
  return static_cast<size_t>(std::upper_bound(starts.begin(), starts.end(), offset) - starts.begin()) - 1;
}

// `max_length`: the limit, or what a step may briefly pass it by (a loaded file's added line end, the character
// or markup pair typed just before the forced save).
void check(const Document& d, const Model& m, size_t max_length) {
  const uint32_t length = d.length;
  FUZZ_CHECK(length >= 2 && length <= max_length);
  FUZZ_CHECK(length == m.text.size());
  FUZZ_CHECK(std::memcmp(d.bytes, m.text.data(), length) == 0);
  for (uint32_t r = 0; r < d.rows; ++r) {
    FUZZ_CHECK(d.bytes[length + 2 * r] == kCr);
    FUZZ_CHECK(d.bytes[length + 2 * r + 1] == kLf);
  }
  const uint32_t tail = length + 2u * d.rows;
  FUZZ_CHECK(d.bytes[tail] == 0);

  const std::vector<uint32_t> starts = scan_line_starts(d.bytes, tail);
  FUZZ_CHECK(starts.back() == tail);
  FUZZ_CHECK(d.last_entry + 1u == starts.size());
  for (size_t i = 0; i < starts.size(); ++i) FUZZ_CHECK(d.line_starts[i] == starts[i]);
  FUZZ_CHECK(d.last_entry >= d.rows + 1u);
  const uint32_t lines = d.last_entry - d.rows;  // N
  FUZZ_CHECK(starts[lines] == length);

  FUZZ_CHECK(d.cursor == m.cursor);
  FUZZ_CHECK(d.cursor <= length - 2);
  const size_t line = line_holding(starts, d.cursor);
  FUZZ_CHECK(line < lines);
  FUZZ_CHECK(d.cursor_line == line);
  FUZZ_CHECK(d.cursor + 1u != starts[line + 1]);  // never on the LF of a line end
}

// The model's edits, written from the editing rules on a plain string.
void model_insert(Model& m, const std::string& s, uint16_t cursor_step) {
  m.text.insert(m.cursor, s);
  m.cursor = static_cast<uint16_t>(m.cursor + cursor_step);
}

void model_backspace(Model& m) {
  const std::vector<uint32_t> starts = model_starts(m);
  const uint32_t start = starts[line_holding(starts, m.cursor)];
  if (m.cursor == start) {
    if (m.cursor == 0) return;
    m.text.erase(m.cursor - 2, 2);
    m.cursor = static_cast<uint16_t>(m.cursor - 2);
  } else {
    m.text.erase(m.cursor - 1, 1);
    --m.cursor;
  }
}

void model_delete(Model& m) {
  if (m.cursor < m.text.size() - 2) {
    const std::vector<uint32_t> starts = model_starts(m);
    const uint32_t next = starts[line_holding(starts, m.cursor) + 1];
    ++m.cursor;
    if (m.cursor + 1u == next) ++m.cursor;
  }
  model_backspace(m);
}

// Fills the buffer with `count` bytes repeating `pattern`, as a file read would, and rebuilds the table.
void load(Document& d, Model& m, const uint8_t* pattern, size_t pattern_length, uint16_t count) {
  for (uint32_t i = 0; i < count; ++i) d.bytes[i] = pattern_length ? pattern[i % pattern_length] : 'a';
  d.length = count;
  editor::rebuild_line_table(d);
  // The text read stays as it was; at most a line end (or the LF of a final lone CR) is added.
  FUZZ_CHECK(d.length >= count && d.length <= count + 2u);
  for (uint32_t i = 0; i < count; ++i) FUZZ_CHECK(d.bytes[i] == (pattern_length ? pattern[i % pattern_length] : 'a'));
  FUZZ_CHECK(d.length >= 2 && d.bytes[d.length - 2] == kCr);
  m.text.assign(reinterpret_cast<const char*>(d.bytes), d.length);
  m.cursor = 0;
  m.anchor = -1;
}

enum Op : uint8_t {
  kType, kEnter, kBackspace, kDelete, kMarkup, kPaste, kAnchor, kCopy, kCut,
  kLeft, kRight, kUp, kDown, kPgUp, kPgDn, kHome, kEnd, kNextSame, kLoad, kNew,
  kOpCount
};

Document g_document;  // large: kept out of the stack

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzInput in(data, size);
  Document& d = g_document;
  Model m;
  editor::new_document(d, static_cast<uint16_t>(6 + in.byte() % 6));
  m.text = "\r\n";
  check(d, m, editor::kMaxDocumentChars);
  size_t loaded_length = 0;  // the length a load gave, which may pass the limit by its added line end

  for (size_t step = 0; step < kMaxSteps && !in.empty(); ++step) {
    const uint8_t op = in.byte() % (kOpCount + 4);  // the extra values type characters
    bool grows = false;
    const std::string before = m.text;
    d.modified = false;
    switch (op < kOpCount ? op : kType) {
      case kType: {
        uint8_t ch = in.byte();
        if (ch == 0 || ch == kCr) ch = 'a';  // the command loop types neither
        editor::type_char(d, ch);
        model_insert(m, std::string(1, static_cast<char>(ch)), 1);
        grows = true;
        break;
      }
      case kEnter:
        editor::line_break(d);
        model_insert(m, "\r\n", 2);
        grows = true;
        break;
      case kBackspace:
        editor::backspace(d);
        model_backspace(m);
        break;
      case kDelete:
        editor::delete_forward(d);
        model_delete(m);
        break;
      case kMarkup:
        editor::markup_pair(d);
        model_insert(m, "\\et\\bt", 3);
        grows = true;
        break;
      case kPaste: {
        const uint16_t free = m.text.size() < editor::kMaxDocumentChars
                                  ? static_cast<uint16_t>(editor::kMaxDocumentChars - m.text.size()) : 0;
        uint16_t expected = static_cast<uint16_t>(std::min<size_t>(m.clip.size(), free));
        // A shortened paste never ends between a line end's CR and its LF.
        if (expected < m.clip.size()) {
          const std::vector<uint32_t> clip_starts =
              scan_line_starts(reinterpret_cast<const uint8_t*>(m.clip.data()), expected);
          if (clip_starts.back() == expected + 1u) --expected;
        }
        const uint16_t done = editor::paste(d, reinterpret_cast<const uint8_t*>(m.clip.data()),
                                            static_cast<uint16_t>(m.clip.size()));
        FUZZ_CHECK(done == expected);
        m.clip.resize(done);
        model_insert(m, m.clip, done);
        break;
      }
      case kAnchor:
        m.anchor = m.cursor;
        break;
      case kCopy:
      case kCut: {
        if (m.anchor < 0) break;
        const uint16_t a = static_cast<uint16_t>(std::min<int>(m.anchor, m.cursor));
        const uint16_t b = static_cast<uint16_t>(std::max<int>(m.anchor, m.cursor));
        std::vector<uint8_t> clip(editor::kMaxDocumentChars + editor::kLimitOvershoot);
        const uint16_t n = editor::copy_range(d, clip.data(), m.cursor, static_cast<uint16_t>(m.anchor));
        FUZZ_CHECK(n == b - a);
        m.clip = m.text.substr(a, b - a);
        FUZZ_CHECK(std::memcmp(clip.data(), m.clip.data(), n) == 0);
        if (op == kCut) {
          d.cursor = a;
          editor::delete_range(d, a, n);
          d.cursor_line = editor::line_of(d, d.cursor);
          m.text.erase(a, n);
          m.cursor = a;
        }
        m.anchor = -1;
        break;
      }
      case kLeft: editor::move_left(d); break;
      case kRight: editor::move_right(d); break;
      case kUp: editor::move_up(d); break;
      case kDown: editor::move_down(d); break;
      case kPgUp: editor::page_up(d); break;
      case kPgDn: editor::page_down(d); break;
      case kHome: editor::move_home(d); break;
      case kEnd: editor::move_end(d); break;
      case kNextSame: editor::move_to_next_same_char(d); break;
      case kLoad: {
        const uint8_t* pattern = nullptr;
        const size_t pattern_length = in.take(1 + in.byte() % 16, &pattern);
        // Mostly short files; one load in sixteen is up to the largest the editor opens.
        const bool large = in.byte() < 16;
        const uint16_t count = static_cast<uint16_t>(in.u16() % (large ? kLoadLimit + 1 : 1024));
        load(d, m, pattern, pattern_length, count);
        break;
      }
      case kNew:
        editor::new_document(d, static_cast<uint16_t>(6 + in.byte() % 6));
        m.text = "\r\n";
        m.cursor = 0;
        m.anchor = -1;
        break;
    }
    if (op >= kLeft && op <= kNextSame) {
      m.cursor = d.cursor;  // motions are checked for where they may land, not re-derived
    } else if (op != kAnchor && op != kCopy) {
      m.anchor = -1;        // an edit ends the selection
    }
    // Every edit that changed the text marks the document modified; loading leaves the flag as it was.
    if (op == kLoad || op == kNew) {
      FUZZ_CHECK(!d.modified);
    } else if (m.text != before) {
      FUZZ_CHECK(d.modified);
    }
    if (op == kLoad) loaded_length = d.length;
    if (op == kNew) loaded_length = 0;
    const size_t allowed = std::max<size_t>(editor::kMaxDocumentChars, loaded_length);
    check(d, m, grows ? allowed + 6 : allowed);
    // Past the limit the editor insists on a save and ends; nothing more is typed into this buffer.
    if (grows && m.text.size() > editor::kMaxDocumentChars) break;
  }
  return 0;
}
