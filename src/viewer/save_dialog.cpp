// The save dialog: a file name, the overwrite question, and the selections file: every recorded match of the
// pass, then every further match found by searching on to the end of the last file. Paragraphs of font-encoded
// files are stored as Romanized text, others byte for byte, each followed by its file's line end (CR LF, or LF
// for a file without CR), which leaves a blank line after it.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/prompt/prompt.h"
#include "core/render/draw.h"
#include "core/render/keyboard.h"
#include "core/render/text_line.h"
#include "pc/pc.h"
#include "viewer/block_writer.h"
#include "viewer/collection.h"
#include "viewer/convert.h"
#include "viewer/exit_routine.h"
#include "core/encodings/font_decode.h"
#include "viewer/keys.h"
#include "core/encodings/romanize.h"
#include "viewer/search_names.h"
#include "viewer/screens.h"

namespace viewer {

bool esc_waiting(Viewer& v);  // search_pass.cpp

namespace {

constexpr uint16_t kNameChars = 31;  // the selections file name's capacity
constexpr uint16_t kConfirmWait = 999;
constexpr uint16_t kWaitForKey = 32766;
constexpr uint8_t kNoCursor = 255;

void draw_lines(Viewer& v, const char* tamil1, const char* tamil2, const char* roman1, const char* roman2) {
  render::Display& d = v.display;
  const uint16_t s = v.layout.status_y_px;
  const uint8_t fg = v.settings.c1;
  const uint8_t bg = v.settings.cw3;
  render::draw_rule(d, s - 125, fg);
  render::draw_text_line(d, tamil1, 0, s - 124, fg, bg, kNoCursor, true);
  render::draw_text_line(d, tamil2, 0, s - 100, fg, bg, kNoCursor, true);
  render::draw_rule(d, s - 76, fg);
  render::draw_text_line(d, roman1, 0, s - 75, fg, bg, kNoCursor, false);
  render::draw_text_line(d, roman2, 0, s - 51, fg, bg, kNoCursor, false);
  render::draw_rule(d, s - 27, fg);
  render::draw_rule(d, s - 1, fg);
}

void draw_name_lines(Viewer& v) {
  draw_lines(v, "thEdiyadhai sEmikka Ettin peyar:", "\x0D-il mudikkavum. vENdaavittaal \x03thodavum",
             "Filename to save the selections:", "Press \x0Dto finish. Press \x03to quit");
}

void draw_confirm_lines(Viewer& v) {
  draw_lines(v, "adhE peyaril irukkum Ettai azhikkalaamaa?", "sari yenRaal \x0D. illaavittaal matredhaavadhu",
             "Can I erase the file with same name?", "Press \x0D" "for OK. Anything else to cancel");
}

// Edits the name until Enter or Esc; false when it ends empty.
bool edit_name(Viewer& v, char* name, uint16_t& cursor) {
  for (;;) {
    const uint16_t cursor_cap = cursor > 254 ? kNoCursor : cursor;
    render::draw_text_line(v.display, name, 0, v.layout.status_y_px - 26, v.settings.c1, v.settings.cw3,
                           static_cast<uint8_t>(cursor_cap), false);
    const uint16_t key = prompt::prompt_key(*v.m, name, kNameChars, &cursor);
    if (key == kKeyEsc) {
      name[0] = 0;
      cursor = 0;
      return false;
    }
    cursor = prompt::clean_file_name(name, cursor);
    if (key == kKeyEnter) return name[0] != 0;
  }
}

// Why a selections file could not be created, by DOS error code, in both languages.
struct CreateFailure {
  uint16_t error;
  const char* tamil;
  const char* english;
};
constexpr CreateFailure kCreateFailures[] = {
    {pc::kDosPathNotFound, "andhak kOppuRai illai.",       "Could not create the file: no such folder."},
    {pc::kDosFileNotFound, "andhak kOppuRai illai.",       "Could not create the file: no such folder."},
    {pc::kDosAccessDenied, "ezhudha anumadhi illai.",      "Could not create the file: access denied."},
    {pc::kDosTooManyFiles, "pala Edugal thiRandhuLLana.",  "Could not create the file: too many open."},
};
constexpr CreateFailure kOtherCreateFailure = {0, "Ettai uruvaakka mudiyavillai.", "Could not create the file."};

// Tells why the file could not be created and waits for a key; the name is then asked for again.
void tell_create_failed(Viewer& v, uint16_t error) {
  const CreateFailure* failure = &kOtherCreateFailure;
  for (const CreateFailure& f : kCreateFailures) {
    if (f.error == error) failure = &f;
  }
  draw_lines(v, "Ettai uruvaakka mudiyavillai; vERu peyar tharavum.", failure->tamil, failure->english,
             "Press a key, then give another name.");
  render::read_key(*v.m, kConfirmWait);
}

// Tells which files of the table the save skipped because they did not open, their names on the status line, and
// waits for a key. The selections file holds the matches of every other file.
void tell_skipped(Viewer& v, const std::vector<std::string>& skipped) {
  draw_lines(v, "thiRakka mudiyaadha Edugal thEdappadavillai:", "mINdum thodara Edhaavadhu oru visai.",
             "Not searched, could not be opened:", "The rest is saved. Press a key.");
  std::string names;
  for (const std::string& name : skipped) names += (names.empty() ? "" : " ") + name;
  const uint16_t s = v.layout.status_y_px;
  render::draw_text_line(v.display, "", 0, s - 26, v.settings.c1, v.settings.cw3, kNoCursor, false);
  render::draw_text_line(v.display, names.c_str(), 0, s, v.settings.c1, v.settings.cw3, kNoCursor, false);
  render::read_key(*v.m, kWaitForKey);
}

// Asks for a name (the one given before, if any, to edit); false when nothing is to be saved.
bool ask_name(Viewer& v, char* name) {
  uint16_t cursor = static_cast<uint16_t>(std::strlen(name));
  for (;;) {
    draw_name_lines(v);
    if (!edit_name(v, name, cursor)) return false;
    if (!prompt::file_exists(*v.m, name)) return true;
    draw_confirm_lines(v);
    const uint16_t key = fold_key(render::read_key(*v.m, kConfirmWait));
    if (key == kKeyEnter) return true;
    if (key == kKeyEsc) return false;
  }
}

constexpr size_t kOutputBlockBytes = 1 << 16;

struct Output {
  uint16_t handle = 0;
  std::vector<char> romanized;  // one re-encoded paragraph
  std::vector<uint8_t> codes;   // one decoded paragraph
  std::vector<char> block = std::vector<char>(kOutputBlockBytes);  // bytes not yet written: the file is written
  size_t held = 0;                                                 // in large blocks; `held` of them so far
  bool failed = false;          // a write did not take all its bytes (a full disk): the file is not replaced
  std::vector<std::string> skipped;  // files of the table that did not open while searching on
  std::unique_ptr<BlockWriter> writer;  // writes the full blocks
};

void flush(Output& out) {
  if (out.held > 0) out.writer->write(out.block, out.held);
  out.held = 0;
}

void put(Output& out, const void* bytes, size_t count) {
  const char* p = static_cast<const char*>(bytes);
  while (count > 0) {
    const size_t n = std::min(count, kOutputBlockBytes - out.held);
    std::memcpy(out.block.data() + out.held, p, n);
    out.held += n;
    p += n;
    count -= n;
    if (out.held == kOutputBlockBytes) flush(out);
  }
}

void close_output(Viewer& v, Output& out) {
  flush(out);
  if (!out.writer->finish()) out.failed = true;
  v.files.close(out.handle);
}

// Writes the `length` bytes of the paragraph `text` of a file in the `format` with `line_ends`: Romanized and
// UTF-8 text as it is (without the byte order mark of a UTF-8 file), font-encoded text as Romanized. `readable`
// bytes may be read at `text` (at least `length`): when the line end follows the text there, as it does where a
// blank line ended the paragraph, the two are put at once.
void write_paragraph(Output& out, InputFormat format, LineEnds line_ends, const uint8_t* text, uint32_t length,
                     uint32_t readable) {
  const char* line_end = line_ends == LineEnds::kLf ? "\n" : "\r\n";
  const uint32_t line_end_bytes = line_ends == LineEnds::kLf ? 1 : 2;
  if (format == InputFormat::kRomanized || format == InputFormat::kUnicode) {
    const uint32_t mark = byte_order_mark_bytes(format, text, length);
    if (readable >= length + line_end_bytes && std::memcmp(text + length, line_end, line_end_bytes) == 0) {
      put(out, text + mark, length + line_end_bytes - mark);
      return;
    }
    put(out, text + mark, length - mark);
  } else {
    const uint32_t n = encodings::font_text_to_codes(text, length, out.codes.data(), format);
    const uint32_t chars = encodings::codes_to_romanized(out.codes.data(), n, out.romanized.data());
    put(out, out.romanized.data(), chars);
  }
  put(out, line_end, line_end_bytes);
}

// Writes the current paragraph.
void write_paragraph(Viewer& v, Output& out) {
  const Collection& c = v.collection;
  write_paragraph(out, c.format, c.line_ends, c.text.data(), c.text_shown, c.text_shown);
}

// Writes the matches among the paragraphs the pass has taken, on the read-ahead's sink thread, so that the pass
// itself only counts, draws the progress line and looks at the keyboard. While the pass runs, only this writes
// to `out`.
class MatchWriter : public AheadSink {
 public:
  explicit MatchWriter(Output& out) : out_(out) {}
  void take(const AheadBatch& b, uint32_t count) override {
    // Most paragraphs do not match: the next that does is looked for many at a time. The bytes were read on
    // other cores: those of the match kLookAhead matches on (`scout`) are fetched while this one is written.
    uint32_t scout = next_match(b, 0, count);
    for (uint32_t k = 1; k < kLookAhead; ++k) scout = next_match(b, scout + 1, count);
    for (uint32_t m = next_match(b, 0, count); m < count; m = next_match(b, m + 1, count)) {
      scout = next_match(b, scout + 1, count);
      if (scout < count) prefetch(b.bytes.data() + b.starts[scout], b.starts[scout + 1] - b.starts[scout]);
      write_paragraph(out_, b.rule.format, b.rule.line_ends, b.bytes.data() + b.starts[m], b.lengths[m],
                      b.starts[m + 1] - b.starts[m]);
    }
  }

 private:
  static constexpr uint32_t kLookAhead = 4;
  // The first match from `from` on, or `count` when there is none (also when `from` is past it).
  static uint32_t next_match(const AheadBatch& b, uint32_t from, uint32_t count) {
    if (from >= count) return count;
    const void* next = std::memchr(b.matched.data() + from, 1, count - from);
    return next == nullptr ? count : static_cast<uint32_t>(static_cast<const uint8_t*>(next) - b.matched.data());
  }
  static void prefetch(const uint8_t* bytes, uint32_t length) {
    for (uint32_t at = 0; at < length; at += 64) __builtin_prefetch(bytes + at);
  }

  Output& out_;
};

// The paragraph `p` as the current one.
void take_text(Collection& c, const AheadParagraph& p) {
  std::memcpy(c.text.data(), p.text, p.length);
  c.text[p.length] = 0;
  c.text_shown = p.length;
}

// The codes of the paragraph `p` (if any) in v.codes, as converting it last would leave them.
void leave_codes_of(Viewer& v, const AheadParagraph* p) {
  if (p == nullptr) return;
  v.code_count = convert_bytes(p->text, p->length, v.collection.format, v.codes.data());
  v.codes[v.code_count] = 0;
}

// Counts the paragraphs the pass has taken (their matches are the writer's to write) and draws the progress
// line at its pace; true when Esc is waiting.
bool count_and_look(Viewer& v, ProgressPace& pace, const AheadRun& run) {
  if (run.paragraphs == 0) return false;
  v.collection.paragraph_counter += run.paragraphs;
  v.collection.match_counter += run.matches;
  note_progress(v, pace, false, run.consumed, run.paragraphs);
  return esc_waiting(v);
}

// The first file of the table from index `from` that opens; at an unopenable last file the selections file is
// closed (keeping what was written, after the read-ahead's writer, if any, has written all it was given) and
// the program ends as the pass does.
bool open_next(Viewer& v, Output& out, uint32_t from, ReadAhead* ahead = nullptr) {
  Collection& c = v.collection;
  c.index = from;
  if (c.index >= c.names.size()) return false;
  const OpenResult opened = open_for_pass(c);
  for (uint32_t i = from; i < c.index; ++i) out.skipped.push_back(c.names[i]);
  if (opened == OpenResult::kLastUnopenable) {
    if (ahead != nullptr) ahead->finish();
    close_output(v, out);
    viewer_exit(v, kExitFile, c.names[c.index].c_str());
  }
  return true;
}

// Writes the selections into the file just created as `handle`.
void write_selections(Viewer& v, const char* name, uint16_t handle) {
  Collection& c = v.collection;
  Output out;
  out.handle = handle;
  out.writer = std::make_unique<BlockWriter>(v.files, handle);
  out.codes.resize(encodings::kFontCodesPerByte * kParagraphBytes + 2);
  out.romanized.resize(encodings::kRomanizedCharsPerCode * out.codes.size());

  const uint64_t recorded = c.match_counter;
  c.match_counter = 0;
  stream_close(c.stream);
  if (!open_next(v, out, 0)) {
    close_output(v, out);
    return;
  }
  // The matches already recorded.
  bool wrote = false;
  uint64_t after_last = 0;
  while (c.match_counter < recorded) {
    if (!go_to_match(c, c.match_counter)) break;
    after_last = c.matches[c.match_counter].paragraph + 1;
    ++c.match_counter;
    write_paragraph(v, out);
    wrote = true;
  }
  c.paragraph_counter = wrote ? after_last : 0;
  // Then every further match to the end of the last file, the paragraphs converted ahead on other cores and
  // the matches written on another.
  MatchWriter writer(out);
  ReadAhead ahead(ahead_workers(), &writer);
  ProgressPace pace;
  AheadParagraph p;
  bool taken = false;  // p holds the last paragraph taken: its codes are left in v.codes, as a plain pass would
  for (;;) {
    if (!ahead.next(c.stream, MatchRule{c.format, c.line_ends, v.prompt.mode, v.pattern}, &p)) {
      c.text[0] = 0;  // as the read that found the end leaves it
      c.text_shown = 0;
      leave_codes_of(v, taken ? &p : nullptr);
      taken = false;
      stream_close(c.stream);
      if (!open_next(v, out, c.index + 1, &ahead)) break;
      continue;
    }
    taken = true;
    // The first paragraph of a batch alone, so that keys typed ahead stop the pass there, and then the rest of
    // the batch at once: the keyboard is looked at after each (a fraction of a millisecond apart).
    if (count_and_look(v, pace, AheadRun{1, p.matched, p.consumed}) ||
        count_and_look(v, pace, ahead.take_rest(&p))) {
      take_text(c, p);
      leave_codes_of(v, &p);
      break;
    }
  }
  ahead.finish();  // every match taken is written, and the stream is the pass's again
  draw_progress(v);
  stream_close(c.stream);
  close_output(v, out);
  // Selections that could not be written are lost: say so as for a file that cannot be created.
  if (out.failed) viewer_exit(v, kExitCreate, name);
  if (!out.skipped.empty()) tell_skipped(v, out.skipped);
}

}  // namespace

void save_dialog(Viewer& v) {
  char name[kNameChars + 1] = {};
  // A name that cannot be created (a mistyped folder, a read-only one) is told and asked for again, so the
  // search and its strings are not lost to a typo.
  for (;;) {
    if (!ask_name(v, name)) return;
    uint16_t handle = 0;
    const uint16_t error = v.files.create(name, &handle);
    if (error == 0) {
      write_selections(v, name, handle);
      return;
    }
    tell_create_failed(v, error);
  }
}

}  // namespace viewer
