// The editor's drawing costs on an emulated 800 x 600 screen (VESA; the argument 1 runs them on the Hercules
// card instead): typing one character at the end of a document as large as the editor allows, with its one-line
// redraw; a full redraw of both windows; and the picture of the screen the host takes for each window repaint.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>

#include "core/render/adapters.h"
#include "core/render/glyph_tables.h"
#include "corpus/romanized_corpus.h"
#include "editor/command_loop.h"
#include "editor/editor_state.h"
#include "editor/help_pages.h"
#include "editor/screen.h"
#include "pc/fake_host.h"
#include "pc/pc.h"

namespace {

constexpr uint16_t kBackspace = 8;

// The editor on the screen of `keyword` with `text` loaded and drawn, the cursor at the end of the text.
struct EditorScreen {
  pc::FakeHost host;
  std::unique_ptr<pc::Machine, void (*)(pc::Machine*)> machine;
  std::unique_ptr<editor::Editor> editor = std::make_unique<editor::Editor>();

  EditorScreen(const std::string& text, const char* keyword)
      : machine(pc::make_machine(host, std::string(keyword) == "HGA")) {
    editor::Editor& e = *editor;
    render::Display& d = e.display;
    d.machine = machine.get();
    d.startup_video_state = render::set_bios_mode(d, 0xFF);
    render::set_up_adapter(d, render::find_keyword(render::kAdapterKeywords, render::kAdapterKeywordsLength, keyword));
    editor::load_help_text(e);
    render::build_glyph_tables(d.glyphs);
    editor::draw_screen_frame(e);
    editor::Document& doc = *e.document;
    std::memcpy(doc.bytes, text.data(), text.size());
    doc.length = static_cast<uint16_t>(text.size());
    editor::rebuild_line_table(doc);
    editor::perform_key(e, 256 + 0x4F);  // End: the end of the document
    editor::perform_key(e, 256 + 0x4F);
  }
};

// Romanized lines of the collection, CR LF ended, `bytes` in all (the final line end included).
std::string document_text(size_t bytes) {
  std::string text = corpus::make_text(bytes);
  text.resize(bytes - 2);
  for (char& c : text) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  for (size_t at = 70; at + 2 < text.size(); at += 72) {
    text[at] = '\r';
    text[at + 1] = '\n';
  }
  return text + "\r\n";
}

// The document one character short of the limit, so the typed character brings it to exactly the limit.
const char* adapter(const benchmark::State& state) { return state.range(0) == 1 ? "HGA" : "VESA"; }

void BM_TypeAtEndOfFullDocument(benchmark::State& state) {
  EditorScreen s(document_text(editor::kMaxDocumentChars - 1), adapter(state));
  editor::Editor& e = *s.editor;
  for (auto _ : state) {
    editor::perform_key(e, 'a');
    state.PauseTiming();
    editor::perform_key(e, kBackspace);
    state.ResumeTiming();
  }
  state.counters["length"] = e.document->length;
}
BENCHMARK(BM_TypeAtEndOfFullDocument)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_FullRedraw(benchmark::State& state) {
  EditorScreen s(document_text(editor::kMaxDocumentChars - 1), adapter(state));
  editor::Editor& e = *s.editor;
  for (auto _ : state) editor::redraw_lines(e, e.screen.top_line, editor::rows(e));
  state.counters["rows"] = editor::rows(e);
}
BENCHMARK(BM_FullRedraw)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_WindowRepaintPicture(benchmark::State& state) {
  EditorScreen s(document_text(4000), adapter(state));
  for (auto _ : state) benchmark::DoNotOptimize(pc::screen_picture(*s.machine));
}
BENCHMARK(BM_WindowRepaintPicture)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
