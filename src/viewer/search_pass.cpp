// The search pass: every paragraph of every file of the table is read, converted and compared; each match is
// recorded and shown. At the end of the last file the last match is shown once more. Esc in the display loop,
// or an Esc typed during the pass, ends it.
#include "core/render/keyboard.h"
#include "pc/pc.h"
#include "viewer/collection.h"
#include "viewer/convert.h"
#include "viewer/exit_routine.h"
#include "viewer/keys.h"
#include "viewer/search_names.h"
#include "viewer/screens.h"

namespace viewer {

// The look between paragraphs: a key waiting in the BIOS buffer is seen at once, and only an Esc is taken out.
// It is read_key with the count 0 without its second look for the shift state when nothing waits, whose
// result would only be thrown away: this look runs after every paragraph of a pass.
bool esc_waiting(Viewer& v) {
  pc::Key key{};
  if (!pc::key_waiting(*v.m, &key) || fold_key(render::key_code(key.ascii, key.scan)) != kKeyEsc) return false;
  render::read_key(*v.m, 1);
  return true;
}

void search_pass(Viewer& v) {
  Collection& c = v.collection;
  prepare_pattern(v);
  SearchAhead ahead(v.files, ahead_workers());  // the paragraphs that come next, converted on other cores
  ProgressPace pace;
  while (c.index < c.names.size()) {
    if (open_for_pass(c) == OpenResult::kLastUnopenable) {
      ahead.stop();
      viewer_exit(v, kExitFile, c.names[c.index].c_str());
    }
    for (;;) {
      const uint64_t start = stream_position(c.stream);
      bool again = false;  // the last match read once more
      if (read_next(c) == 0) {
        ahead.pause();  // files are closed and opened now
        ++c.index;
        if (c.index < c.names.size() || c.match_counter == 0) {
          stream_close(c.stream);
          draw_progress(v);
          break;
        }
        // The end of the last file: the last match once more, tested and recorded again at its own index.
        --c.match_counter;
        if (!go_to_match(c, c.match_counter)) {
          ++c.match_counter;
          v.last_key = kKeyEsc;
          stream_close(c.stream);
          return;
        }
        again = true;
      }
      bool matched;
      if (again) {
        matched = paragraph_matches(v);
      } else {
        matched = ahead.matches(c.index, c.names[c.index].c_str(), start, c.text_length, c.text.data(),
                                c.text_shown, MatchRule{c.format, c.line_ends, v.prompt.mode, v.pattern});
        if (matched) convert_paragraph(v);  // the codes the display loop lays out
      }
      if (matched) {
        record_match(c);
        ahead.pause();  // the display loop may move to other files
        v.last_key = display_loop(v);
        ++c.match_counter;
      }
      note_progress(v, pace, matched, c.text_length);
      if (v.last_key == kKeyEsc || esc_waiting(v)) {
        v.last_key = kKeyEsc;
        ahead.stop();  // no reading ahead while the pass closes its file
        stream_close(c.stream);
        draw_progress(v);
        return;
      }
    }
  }
}

}  // namespace viewer
