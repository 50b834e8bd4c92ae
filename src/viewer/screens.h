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

// The progress line during a pass: drawn after a match was shown, and whenever kProgressEvery paragraphs or
// kProgressEveryBytes file bytes have been searched since it was last drawn, whichever comes first; the pass
// draws it once more at its end. Drawing costs about 9 us, what a pass at the speed of grep has for some 80
// paragraphs, so drawing after every paragraph would bound the pass; at this pace it costs under 1% of such a
// pass, while even a machine a hundred times slower than a current PC (a few MB/s) sees the counts climb several
// times a second, and the byte limit keeps that true for files of long paragraphs. The pace counts paragraphs
// and bytes rather than time, so that a key script always sees the same screens.
constexpr uint32_t kProgressEvery = 4096;
constexpr uint32_t kProgressEveryBytes = 1u << 19;

// What was searched since the progress line was last drawn.
struct ProgressPace {
  uint32_t paragraphs = 0;
  uint32_t bytes = 0;
};

// After each paragraph of a pass (`bytes` file bytes; `shown` when it was a match shown to the user), or after
// `paragraphs` of them taken at once.
inline void note_progress(Viewer& v, ProgressPace& pace, bool shown, uint32_t bytes, uint32_t paragraphs = 1) {
  pace.bytes += bytes;
  pace.paragraphs += paragraphs;
  if (!shown && pace.paragraphs < kProgressEvery && pace.bytes < kProgressEveryBytes) return;
  pace = ProgressPace{};
  draw_progress(v);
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
