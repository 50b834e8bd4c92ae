// tamilconv --png: Romanized Tamil lines drawn as draw_text_line lays them out, black on white, to a PNG.
#pragma once

#include <string>
#include <vector>

#include "core/render/display.h"
#include "pc/pc.h"

namespace tamilconv {

// One 24-row line per text line (transliterated, Roman passages in the Roman font), as wide as the widest
// line (at least one column), every pixel enlarged to scale by scale.
pc::Picture draw_lines_picture(render::Display& d, const std::vector<std::string>& lines, int scale);

// Reads the lines of the named files in order (standard input for "-" or when there are none) and writes their
// picture to out_path, composed in old style if asked. Returns the exit code (0 done, 1 an unreadable input, an unwritable file or a picture too large);
// problems are reported on standard error.
int write_png_output(const std::string& out_path, const std::vector<std::string>& inputs, int scale,
                     bool old_style);

}  // namespace tamilconv
