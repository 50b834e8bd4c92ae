// The place of the paragraph on show (see place.h).
#include "viewer/place.h"

#include "pc/pc.h"

namespace viewer {

std::string shown_place(const Collection& c) {
  if (c.shown_file == kNoneShown || c.shown_file >= c.names.size()) return {};
  return c.names[c.shown_file] + ":" + std::to_string(c.shown_number);
}

void note_shown(Viewer& v) {
  Collection& c = v.collection;
  c.shown_file = c.index;
  c.shown_number = number_in_file(c);
  pc::set_window_title(*v.m, shown_place(c).c_str());
}

void clear_shown_title(Viewer& v) { pc::set_window_title(*v.m, ""); }

}  // namespace viewer
