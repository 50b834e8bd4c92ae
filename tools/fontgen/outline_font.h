// Rasterising text from an outline font with FreeType and HarfBuzz into one glyph of a fixed width.
#pragma once

#include <string>

#include "bitmap.h"

namespace fontgen {

struct OutlineFont;

// How the outlines become pixels: hinted in monochrome (the font's own hinting snaps stems to whole pixels, at
// uneven weights in a complex script), or unhinted in grey with ink wherever the coverage reaches a threshold
// (0-255), which keeps strokes even and loops closed.
struct Rasterising {
  bool hinted = true;  // hinted monochrome; false: unhinted grey cut at `threshold`
  int threshold = 0;
};

// Opens the font file at the given size in pixels per em, rasterised as given; exits with a message if it cannot
// be read.
OutlineFont* open_outline_font(const std::string& path, int ppem, Rasterising rasterising);
void close_outline_font(OutlineFont* font);

// How a glyph was fitted, for fontgen's report.
struct FitNote {
  bool squeezed = false;  // rendered again narrower, horizontally only, to fit its width
  bool shrunk = false;    // drawn at a smaller size because it reached past the 24 rows
  int ppem = 0;           // the size used
  int ink_width = 0;      // columns of ink before fitting
};

// Where ink narrower than its width sits: centred, or against the left or right edge of the cell.
enum class Placement { kCentre, kLeft, kRight };

// Shapes text (no dotted circle before a lone sign), renders it on the baseline and fits it to width columns:
// ink that fits is placed as asked; wider ink is rendered again at a horizontal scale that makes it fit; ink
// reaching above row 0 or below row 23 is rendered again smaller.
Bitmap render_text(OutlineFont* font, const std::u32string& text, int width, FitNote* note = nullptr,
                   Placement placement = Placement::kCentre);

}  // namespace fontgen

namespace fontgen {

// The font's own copyright notice (its name table), in ASCII.
std::string font_copyright(OutlineFont* font);

}  // namespace fontgen
