// The viewer's screens: the search prompt, the progress line, the display loop of a match and its paragraph
// renderer, and the save dialog.
#pragma once

#include <cstdint>

#include "viewer/viewer_state.h"

namespace viewer {

// Runs the search prompt until Enter or Esc; leaves that key in v.last_key.
void run_search_prompt(Viewer& v);

// Draws the progress line on the status line.
void draw_progress(Viewer& v);

// The progress line during a pass: drawn after a match was shown and after every kProgressEvery paragraphs, so
// that the counts climb without the drawing costing more than the search.
constexpr uint64_t kProgressEvery = 128;
inline void note_progress(Viewer& v, bool shown) {
  if (shown || v.collection.paragraph_counter % kProgressEvery == 0) draw_progress(v);
}

constexpr uint8_t kRenderCut = 1;     // some line was cut at the right edge
constexpr uint8_t kRenderFilled = 2;  // the screen filled up

// Lays out the paragraph on show from line `line_skip` on, shifted left by `shift` columns, in Tamil script or
// Roman letters; prints it instead when a printer is selected. Returns the render flags.
uint8_t render_paragraph(Viewer& v, uint16_t shift, uint16_t line_skip, bool tamil);

// Shows the match on show and acts on keys until Enter (go on searching) or Esc; returns that key.
uint16_t display_loop(Viewer& v);

// The search pass over the file table; matches go through the display loop.
void search_pass(Viewer& v);

// Offers to store every match of the collection in a selections file, and writes it.
void save_dialog(Viewer& v);

}  // namespace viewer
