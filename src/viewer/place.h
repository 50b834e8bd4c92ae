// The place of the paragraph on show, named as tamilgrep names a match: its file as the file table names it and
// its number in that file, from 1 ("KURAL.TXT:12"). The match screen puts it in the window title; the exit
// counts name the last one shown.
#pragma once

#include <string>

#include "viewer/viewer_state.h"

namespace viewer {

// "FILE:N" of the paragraph last shown in this pass, empty when none was.
std::string shown_place(const Collection& c);

// After the match screen drew the paragraph just read: remembers its place and names it in the window title.
void note_shown(Viewer& v);

// When the match screen is left: the window title names the program alone again.
void clear_shown_title(Viewer& v);

}  // namespace viewer
