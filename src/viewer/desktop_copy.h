// The paragraph on show copied to the desktop clipboard (the display loop's C): as Romanized text, which the
// host gives the desktop as Unicode Tamil, whatever the file's encoding.
#pragma once

#include "viewer/viewer_state.h"

namespace viewer {

void copy_paragraph_to_desktop(Viewer& v);

}  // namespace viewer
