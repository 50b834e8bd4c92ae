// Start-up, the search cycles and the end of a velormi run.
#include "viewer/program.h"

#include <cstring>
#include <memory>

#include "core/prompt/prompt.h"
#include "core/render/adapters.h"
#include "core/render/glyph_tables.h"
#include "core/render/printer.h"
#include "viewer/exit_routine.h"
#include "viewer/keys.h"
#include "viewer/screens.h"
#include "viewer/viewer_state.h"

namespace viewer {
namespace {

// Carries a run from the command line to its exit code. start_up checks the arguments, then sets
// up the adapter, options, glyph tables and layout in the shared Viewer; search_cycles then
// repeats prompt, file table, search pass and save dialog until Esc. Both normal and fatal ends go
// through viewer_exit, which does not return.
constexpr uint16_t kQueryMode = 0xFF;

}  // namespace

void start_up(Viewer& v, int argc, char** argv) {
  if (argc < 2) viewer_exit(v, kExitUsage, "");
  if (argc == 2) {
    const bool printer = std::strcmp(argv[1], "P") == 0 || std::strcmp(argv[1], "p") == 0;
    viewer_exit(v, kExitUsage, printer ? argv[1] : "");
  }
  char* file = argv[1][0] == '@' ? argv[1] + 1 : argv[1];
  if (!prompt::file_exists(*v.m, file)) viewer_exit(v, kExitFile, file);

  char* keyword = argv[2];
  prompt::upper_case(keyword);
  const uint16_t offset = render::find_keyword(render::kAdapterKeywords, render::kAdapterKeywordsLength, keyword);
  v.display.startup_video_state = render::set_bios_mode(v.display, kQueryMode);
  v.settings.c1 = 14;
  const render::AdapterSetUp setup = render::set_up_adapter(v.display, offset);
  if (setup.exit_code != 0) viewer_exit(v, setup.exit_code, setup.message);
  // Set only once the adapter is up, because viewer_exit restores the text screen when it sees
  // this flag; earlier failures leave the screen alone.
  v.adapter_up = true;
  if (setup.monochrome_colours) set_monochrome_colours(v.settings);

  read_options(v.settings, argc, argv, 3);
  v.display.old_style = v.settings.old_style;
  render::build_glyph_tables(v.display.glyphs);
  v.layout = compute_layout(v.display.screen_width_px, v.display.screen_height_px);
  v.display.right_edge_px = v.layout.width_px;
  v.last_key = 0;
}

namespace {

void search_cycles(Viewer& v, char* argument) {
  for (;;) {
    // Cleared so that a key left from the previous cycle is not taken for Esc after the prompt.
    v.last_key = 0;
    run_search_prompt(v);
    if (v.last_key == kKeyEsc) return;
    prompt::upper_case(argument);
    switch (load_file_table(v.files, argument, v.collection.names)) {
      // No break is needed, as viewer_exit never returns. The message skips the "@" here, while an
      // empty list is reported with it.
      case LoadResult::kListUnopenable: viewer_exit(v, kExitFile, argument + 1);
      case LoadResult::kListEmpty: viewer_exit(v, kExitFile, argument);
      case LoadResult::kLoaded: break;
    }
    reset_pass(v.collection);
    search_pass(v);
    save_dialog(v);
    v.collection.index = 0;
  }
}

}  // namespace

void velormi_program(pc::Machine& m, int argc, char** argv) {
  auto v = std::make_unique<Viewer>(m);
  start_up(*v, argc, argv);
  search_cycles(*v, argv[1]);
  // Has to come before viewer_exit, since nothing after that call runs.
  render::feed_pending_page(m, v->printer);
  viewer_exit(*v, 0, "");
}

}  // namespace viewer
